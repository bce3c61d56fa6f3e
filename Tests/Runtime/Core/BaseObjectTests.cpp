#include "Runtime/Core/BaseObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/LoadedObjectMap.h"
#include "Runtime/Core/ObjectRegistryPrivate.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// Stands in for the persistent manager and records what the registry asks of it.
class FakeStore : public PersistentObjectStore
{
public:
    Object* LoadObjectByInstanceID(int instanceID) override
    {
        loads.push_back(instanceID);
        return loadResult;
    }
    Object* ReadObjectThreaded(int) override { return nullptr; }
    void DetachObjectFromFile(int instanceID, bool removeFromFileTable) override
    {
        detaches.push_back({instanceID, removeFromFileTable});
    }
    bool IsInstanceIDLoadable(int instanceID) override { return instanceID == 5000; }
    bool InstanceIDToFileReference(int, int&, int&) override { return false; }
    int FileReferenceToInstanceID(int, int) override { return 0; }

    std::vector<int> loads;
    std::vector<std::pair<int, bool>> detaches;
    Object* loadResult = nullptr;
};

class BaseObjectTest : public testing::Test
{
protected:
    // Global managers register their base on demand; none exists yet in the list, so tests do it.
    void SetUp() override { RegisterTestClasses<GlobalGameManager>(); }
    void TearDown() override { SetPersistentObjectStore(nullptr); }

    static EditorExtension* NewObject() { return CreateObjectFromCode<EditorExtension>(); }
};

struct ListenerCall
{
    void* userData;
    Object* sender;
    int kind;
};
std::vector<ListenerCall> g_ListenerCalls;
void RecordListener(void* userData, Object* sender, int kind)
{
    g_ListenerCalls.push_back({userData, sender, kind});
}
} // namespace

// Runtime IDs must be negative, even, and handed out in steps of 2 from the counter; in a fresh
// process the first one is -12.
TEST_F(BaseObjectTest, RuntimeInstanceIDsStepDownByTwo)
{
    const int counter = Object::GetInstanceIDCounter();
    EditorExtension* a = NewObject();
    EditorExtension* b = NewObject();
    EXPECT_EQ(a->GetInstanceID(), counter - 2);
    EXPECT_EQ(b->GetInstanceID(), counter - 4);
    if (counter == -10)
    {
        EXPECT_EQ(a->GetInstanceID(), -12);
    }
    EXPECT_EQ(a->GetClassID(), EditorExtension::kClassID);
    EXPECT_EQ(a->GetMemoryLabel(), kMemBaseObject);
    DestroyObjectNow(a);
    DestroyObjectNow(b);
}

// After the global managers load, runtime IDs continue below -10000; a counter already lower stays.
TEST_F(BaseObjectTest, PersistentRangeMovesCounterOnlyDownwards)
{
    const int before = Object::GetInstanceIDCounter();
    Object::StartPersistentInstanceIDRange();
    const int expected = std::min(before, -10000);
    EXPECT_EQ(Object::GetInstanceIDCounter(), expected);
    EditorExtension* a = NewObject();
    EXPECT_EQ(a->GetInstanceID(), expected - 2);
    Object::StartPersistentInstanceIDRange();
    EXPECT_EQ(Object::GetInstanceIDCounter(), expected - 2);
    DestroyObjectNow(a);
}

// The map starts small (a start-up must not fill megabytes of empty buckets) and grows as objects register:
// every object stays findable by its ID across the growth, and a destroyed one is gone.
TEST_F(BaseObjectTest, LoadedObjectMapStartsSmallAndGrows)
{
    ASSERT_NE(GetLoadedObjectMap(), nullptr);
    LoadedObjectMap fresh(kLoadedObjectMapInitialItems);
    EXPECT_LE(fresh.bucket_count(), 2048u);
    std::vector<EditorExtension*> objects;
    for (int i = 0; i < 5000; ++i)
        objects.push_back(NewObject());
    EXPECT_GE(GetLoadedObjectMap()->bucket_count(), 8192u);
    for (EditorExtension* object : objects)
        EXPECT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
    const int gone = objects.back()->GetInstanceID();
    for (EditorExtension* object : objects)
        DestroyObjectNow(object);
    EXPECT_EQ(Object::IDToPointer(gone), nullptr);
}

// Creation by class ID: abstract classes give null and register nothing; an unknown class is refused
// with an error; a concrete class gives a registered object.
TEST_F(BaseObjectTest, CreateByClassIDRefusesAbstractAndUnknownClasses)
{
    struct Case
    {
        int classID;
        bool created;
        bool logged;
    };
    const Case cases[] = {{GameManager::kClassID, false, false},
                          {LevelGameManager::kClassID, false, false},
                          {GlobalGameManager::kClassID, false, false},
                          {Object::kClassID, false, false},
                          {200, false, true},
                          {-3, false, true},
                          {5000, false, true},
                          {EditorExtension::kClassID, true, false}};
    for (const Case& c : cases)
    {
        LogCapture log;
        const int countBefore = Object::GetLoadedObjectCount();
        Object* object = Object::CreateByClassID(c.classID, 0, kMemBaseObject, kCreateObjectRegistered);
        EXPECT_EQ(object != nullptr, c.created) << c.classID;
        EXPECT_EQ(!log.Messages().empty(), c.logged) << c.classID;
        EXPECT_EQ(Object::GetLoadedObjectCount(), countBefore + (c.created ? 1 : 0)) << c.classID;
        if (object)
        {
            EXPECT_LT(object->GetInstanceID(), 0);
            EXPECT_EQ(FindLoadedObject(object->GetInstanceID()), object);
            DestroyObjectNow(object);
        }
    }
}

// A given instance ID is kept; mode 1 leaves the object out of the map; an ID already present keeps
// its first object, and removing the second one leaves the first findable.
TEST_F(BaseObjectTest, CreateWithInstanceIDAndModes)
{
    Object* registered = Object::CreateByClassID(18, 4242, kMemBaseObject, kCreateObjectRegistered);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->GetInstanceID(), 4242);
    EXPECT_EQ(registered->GetClassID(), 18);
    EXPECT_EQ(FindLoadedObjectLocked(4242), registered);

    Object* loose = Object::CreateByClassID(18, 4244, kMemBaseObject, kCreateObjectUnregistered);
    EXPECT_EQ(FindLoadedObject(4244), nullptr);
    loose->AddToIDMapLocked();
    EXPECT_EQ(FindLoadedObject(4244), loose);
    DestroySingleObject(loose);

    Object* duplicate = Object::CreateByClassID(18, 4242, kMemBaseObject, kCreateObjectRegistered);
    EXPECT_EQ(FindLoadedObject(4242), registered);
    DestroyObjectNow(duplicate);
    EXPECT_EQ(FindLoadedObject(4242), registered);
    DestroyObjectNow(registered);
    EXPECT_EQ(FindLoadedObject(4242), nullptr);
}

// Destroying twice, or a listener destroying its sender during destruction, must be refused with an
// error and never free memory twice; the map stays consistent.
TEST_F(BaseObjectTest, DoubleDestructionIsRefused)
{
    EditorExtension* object = NewObject();
    const int id = object->GetInstanceID();
    const int count = Object::GetLoadedObjectCount();
    DestroyObjectNow(object);
    EXPECT_EQ(FindLoadedObject(id), nullptr);
    EXPECT_EQ(Object::GetLoadedObjectCount(), count - 1);
    {
        LogCapture log;
        DestroyObjectNow(object);
        DestroySingleObject(object);
        DeleteObjectWithoutUnregistering(object);
        EXPECT_EQ(log.Messages().size(), 3u);
        EXPECT_TRUE(log.ContainsPart("already destroyed"));
    }
    EXPECT_EQ(Object::GetLoadedObjectCount(), count - 1);

    EditorExtension* selfDestroying = NewObject();
    selfDestroying->AddEventListener([](void*, Object* sender, int) { DestroyObjectNow(sender); }, nullptr);
    {
        LogCapture log;
        DestroyObjectNow(selfDestroying);
        EXPECT_TRUE(log.ContainsPart("already destroyed"));
    }
    EXPECT_EQ(Object::GetLoadedObjectCount(), count - 1);
    DestroyObjectNow(nullptr);
    DestroySingleObject(nullptr);
}

// Removal notifies every listener with kind 2, most recently added first, then clears the ID.
TEST_F(BaseObjectTest, RemovalNotifiesListenersHeadFirst)
{
    EditorExtension* object = NewObject();
    const int id = object->GetInstanceID();
    int first = 1, second = 2;
    object->AddEventListener(&RecordListener, &first);
    object->AddEventListener(&RecordListener, &second);
    g_ListenerCalls.clear();
    object->RemoveFromIDMap();
    ASSERT_EQ(g_ListenerCalls.size(), 2u);
    EXPECT_EQ(g_ListenerCalls[0].userData, &second);
    EXPECT_EQ(g_ListenerCalls[1].userData, &first);
    EXPECT_EQ(g_ListenerCalls[0].kind, kObjectWillBeDestroyedEvent);
    EXPECT_EQ(g_ListenerCalls[0].sender, object);
    EXPECT_EQ(object->GetInstanceID(), 0);
    EXPECT_EQ(FindLoadedObject(id), nullptr);
    EXPECT_FALSE(object->HasEventListener(&RecordListener, &first));
    DeleteObjectWithoutUnregistering(object);
}

// Listener bookkeeping: duplicates allowed, removal takes the first match, a missing pair changes
// nothing, and a listener may remove itself while being notified.
TEST_F(BaseObjectTest, ListenerAddRemoveAndSelfRemoval)
{
    EditorExtension* object = NewObject();
    int data = 0;
    object->AddEventListener(&RecordListener, &data);
    object->AddEventListener(&RecordListener, &data);
    object->RemoveEventListener(&RecordListener, &data);
    EXPECT_TRUE(object->HasEventListener(&RecordListener, &data));
    object->RemoveEventListener(&RecordListener, nullptr);
    EXPECT_TRUE(object->HasEventListener(&RecordListener, &data));
    object->RemoveEventListener(&RecordListener, &data);
    EXPECT_FALSE(object->HasEventListener(&RecordListener, &data));

    static int calls;
    calls = 0;
    Object::EventCallback selfRemoving = [](void* user, Object* sender, int) {
        ++calls;
        sender->RemoveEventListener(reinterpret_cast<Object::EventCallback>(user), user);
    };
    object->AddEventListener(selfRemoving, reinterpret_cast<void*>(selfRemoving));
    object->AddEventListener(&RecordListener, &data);
    g_ListenerCalls.clear();
    object->NotifyEventListeners(7);
    object->NotifyEventListeners(7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_ListenerCalls.size(), 2u);
    DestroyObjectNow(object);
}

// Listener nodes are pointer-sized records from the "EventManager" pool of 4 KiB bubbles; the pool's blocks are sized from the node itself, and more
// listeners than one pool chunk holds all work and all go back to the pool.
TEST_F(BaseObjectTest, ListenerPoolIsSizedFromTheNode)
{
    EXPECT_EQ(GetEventListenerPoolBlockSize(), sizeof(Object::EventListenerNode));
    EXPECT_EQ(GetEventManager().GetBubbleSize(), 4096);
    EXPECT_EQ(GetEventManager().GetLabel(), kMemPoolAlloc);
    EXPECT_EQ(sizeof(Object::EventListenerNode), 3 * sizeof(void*));
    const size_t before = GetEventListenerNodesInUse();
    EditorExtension* object = NewObject();
    std::vector<int> data(1000);
    for (int& d : data)
        ASSERT_TRUE(object->AddEventListener(&RecordListener, &d));
    EXPECT_EQ(GetEventListenerNodesInUse(), before + data.size());
    g_ListenerCalls.clear();
    object->NotifyEventListeners(1);
    EXPECT_EQ(g_ListenerCalls.size(), data.size());
    DestroyObjectNow(object);
    EXPECT_EQ(GetEventListenerNodesInUse(), before);
}

// Collection follows the derivation matrix and sorts ascending on request.
TEST_F(BaseObjectTest, CollectObjectsOfClassFiltersAndSorts)
{
    std::vector<Object*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(NewObject());
    Object* persistentID = Object::CreateByClassID(18, 7000, kMemBaseObject, kCreateObjectRegistered);
    made.push_back(persistentID);

    std::vector<int> ids;
    const int count = Object::CollectObjectIDsOfClass(EditorExtension::kClassID, &ids, true);
    EXPECT_EQ(count, int(ids.size()));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (Object* o : made)
        EXPECT_NE(std::find(ids.begin(), ids.end(), o->GetInstanceID()), ids.end());
    EXPECT_EQ(Object::CollectObjectIDsOfClass(EditorExtension::kClassID, nullptr, false), count);
    EXPECT_EQ(Object::CollectObjectIDsOfClass(GameManager::kClassID, nullptr, false), 0);

    std::vector<Object*> objects;
    Object::CollectObjectsOfClass(Object::kClassID, &objects, true);
    EXPECT_TRUE(std::is_sorted(objects.begin(), objects.end(), [](Object* a, Object* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    }));
    for (Object* o : made)
        DestroyObjectNow(o);
}

// Lookups reach the persistent store only for positive IDs that are not loaded.
TEST_F(BaseObjectTest, ResolutionAsksTheStoreOnlyForPositiveIDs)
{
    FakeStore store;
    SetPersistentObjectStore(&store);
    EXPECT_EQ(ResolveObjectPPtr(0), nullptr);
    EXPECT_EQ(LoadPersistentObject(-20), nullptr);
    EXPECT_EQ(ResolveObjectPPtr(-20), nullptr);
    EXPECT_TRUE(store.loads.empty());
    EXPECT_EQ(ResolveObjectPPtr(5000), nullptr);
    EXPECT_EQ(store.loads, std::vector<int>{5000});
    EXPECT_TRUE(IsObjectAvailable(5000));
    EXPECT_FALSE(IsObjectAvailable(5002));

    EditorExtension* object = NewObject();
    EXPECT_EQ(FindObjectByIDFromAnyThread(object->GetInstanceID()), object);
    int ids[3] = {object->GetInstanceID(), 5000, 0};
    ClearLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 5000);
    DestroyObjectNow(object);
}

// Destroying a persistent object detaches it from its file first; unloading by ID detaches without
// removing it from the file's table.
TEST_F(BaseObjectTest, DestructionDetachesPersistentObjects)
{
    FakeStore store;
    SetPersistentObjectStore(&store);
    Object* object = Object::CreateByClassID(18, 8000, kMemBaseObject, kCreateObjectRegistered);
    object->SetIsPersistent(true);
    EXPECT_TRUE(object->IsPersistent());
    DestroyObjectNow(object);
    ASSERT_EQ(store.detaches.size(), 1u);
    EXPECT_EQ(store.detaches[0], std::make_pair(8000, true));

    Object* unloaded = Object::CreateByClassID(18, 8002, kMemBaseObject, kCreateObjectRegistered);
    (void)unloaded;
    UnloadObjectByInstanceID(8002);
    ASSERT_EQ(store.detaches.size(), 2u);
    EXPECT_EQ(store.detaches[1], std::make_pair(8002, false));
    EXPECT_EQ(FindLoadedObject(8002), nullptr);
}

// The flags word packs label, hide flags and persistence without disturbing each other.
TEST_F(BaseObjectTest, FlagsWordFieldsAreIndependent)
{
    Object* object = Object::CreateByClassID(18, 0, kMemTempOverflow, kCreateObjectRegistered);
    object->SetHideFlags(kHideAndDontSave | 0xF0);
    object->SetIsPersistent(true);
    EXPECT_EQ(object->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(object->GetMemoryLabel(), kMemTempOverflow);
    EXPECT_EQ(object->GetClassID(), 18);
    object->SetIsPersistent(false);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_STREQ(object->GetClassName(), "EditorExtension");
    DestroyObjectNow(object);
}

namespace
{
struct FakeWrapper
{
    void* klass;
    ReferenceData data;
};
int g_HandlesAlive = 0;
const ScriptingWrapperHooks kWrapperHooks = {
    [](ScriptingObject*) -> uintptr_t { return uintptr_t(++g_HandlesAlive); },
    [](uintptr_t) { --g_HandlesAlive; },
    [](ScriptingObject* w) { return &reinterpret_cast<FakeWrapper*>(w)->data; },
};
ScriptingObject* AsWrapper(FakeWrapper& w)
{
    return reinterpret_cast<ScriptingObject*>(&w);
}

// A stand-in for a script behaviour: only its class ID matters here.
class FakeScriptBehaviour : public EditorExtension
{
public:
    FakeScriptBehaviour() : EditorExtension(kMemBaseObject, kCreateObjectRegistered) {}
    int GetClassIDOfInstance() const override { return 114; }
};
} // namespace

// Script-side equality: dead means null or not resolvable (or a script behaviour without its cached
// pointer); two dead sides compare equal, a dead and a live one differ, live ones compare by ID.
TEST_F(BaseObjectTest, CompareBaseObjectsTable)
{
    SetScriptingWrapperHooks(&kWrapperHooks);
    EditorExtension* live = NewObject();
    FakeScriptBehaviour* script = new FakeScriptBehaviour();
    script->AssignNewInstanceID();

    FakeWrapper liveA{nullptr, {live->GetInstanceID(), live}};
    FakeWrapper liveB{nullptr, {live->GetInstanceID(), nullptr}};
    FakeWrapper destroyed{nullptr, {-1234567, nullptr}};
    FakeWrapper scriptWithoutPointer{nullptr, {script->GetInstanceID(), nullptr}};

    struct Case
    {
        ScriptingObject* left;
        ScriptingObject* right;
        bool equal;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {nullptr, AsWrapper(destroyed), true},
        {AsWrapper(destroyed), AsWrapper(liveA), false},
        {AsWrapper(liveA), AsWrapper(liveB), true},
        {AsWrapper(scriptWithoutPointer), nullptr, true},
        {AsWrapper(liveA), nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareBaseObjects(c.left, c.right), c.equal);
    EXPECT_FALSE(IsScriptReferenceAlive(AsWrapper(scriptWithoutPointer)));

    // Dropping the wrapper frees its handle and tells the script side the object is gone.
    live->SetCachedScriptingObject(AsWrapper(liveA));
    EXPECT_EQ(g_HandlesAlive, 1);
    EXPECT_NE(live->GetScriptingGCHandle(), 0u);
    live->SetCachedScriptingObject(AsWrapper(liveB));
    EXPECT_EQ(g_HandlesAlive, 1);
    EXPECT_EQ(liveA.data.cachedPtr, nullptr);
    liveB.data.cachedPtr = live;
    DestroyObjectNow(live);
    EXPECT_EQ(g_HandlesAlive, 0);
    EXPECT_EQ(liveB.data.cachedPtr, nullptr);
    delete script;
    SetScriptingWrapperHooks(nullptr);
}

// A stray delete of a registered object must not leave it findable.
TEST_F(BaseObjectTest, DeleteExpressionUnregisters)
{
    FakeScriptBehaviour* object = new FakeScriptBehaviour();
    object->AssignNewInstanceID();
    const int id = object->GetInstanceID();
    EXPECT_EQ(FindLoadedObject(id), object);
    delete object;
    EXPECT_EQ(FindLoadedObject(id), nullptr);
}

// The walks in ID order go through the class index: after a duplicate ID, a destruction and a delete expression
// they find exactly what a walk of the whole map finds, and each object under its own ID.
TEST_F(BaseObjectTest, WalksInIDOrderFindWhatTheMapHolds)
{
    std::vector<Object*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(NewObject());
    Object* first = Object::CreateByClassID(18, 4342, kMemBaseObject, kCreateObjectRegistered);
    Object* duplicate = Object::CreateByClassID(18, 4342, kMemBaseObject, kCreateObjectRegistered);
    DestroyObjectNow(duplicate);
    const int destroyedID = made[1]->GetInstanceID();
    DestroyObjectNow(made[1]);
    made.erase(made.begin() + 1);
    FakeScriptBehaviour* deleted = new FakeScriptBehaviour();
    deleted->AssignNewInstanceID();
    const int deletedID = deleted->GetInstanceID();
    delete deleted;

    for (int classID : {int(Object::kClassID), int(EditorExtension::kClassID), 18})
    {
        std::vector<int> inOrder, walked;
        const int count = Object::CollectObjectIDsOfClass(classID, &inOrder, true);
        EXPECT_EQ(Object::CollectObjectIDsOfClass(classID, &walked, false), count);
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(inOrder, walked) << classID;
        std::vector<Object*> objects;
        EXPECT_EQ(Object::CollectObjectsOfClass(classID, &objects, true), count);
        ASSERT_EQ(objects.size(), inOrder.size());
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i], FindLoadedObject(inOrder[i]));
    }
    std::vector<int> ids;
    Object::CollectObjectIDsOfClass(Object::kClassID, &ids, true);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 4342), ids.end()) << "the first object keeps its ID";
    EXPECT_EQ(std::find(ids.begin(), ids.end(), destroyedID), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), deletedID), ids.end());
    for (Object* o : made)
        EXPECT_NE(std::find(ids.begin(), ids.end(), o->GetInstanceID()), ids.end());
    DestroyObjectNow(first);
    for (Object* o : made)
        DestroyObjectNow(o);
}

// The no-immediate-destroy byte is a plain save/set/restore value.
TEST_F(BaseObjectTest, DisallowDestroyImmediateRoundTrips)
{
    const uint8_t old = GetDisallowDestroyImmediate();
    SetDisallowDestroyImmediate(1);
    EXPECT_EQ(GetDisallowDestroyImmediate(), 1);
    SetDisallowDestroyImmediate(old);
    EXPECT_EQ(GetDisallowDestroyImmediate(), old);
}
