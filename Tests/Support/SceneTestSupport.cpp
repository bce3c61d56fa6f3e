/*
 * Runs scene tests against real game objects and writes what their components are told into one
 * shared list of text lines. Set-up registers the classes, builds the lists, managers and message
 * table, and connects the recorder's handlers; components then append lines as notifications
 * arrive, and tests query the list by prefix or content. Tear-down works the other way: it
 * silences the hooks, destroys the objects, and only then takes down the managers and lists.
 */
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

#include <algorithm>

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/TagManager.h"

using Orrin::GameObject;

IMPLEMENT_OBJECT_CLASS(MessageRecorder)
IMPLEMENT_OBJECT_CLASS(DerivedRecorder)
IMPLEMENT_OBJECT_CLASS(TestBehaviour)
IMPLEMENT_OBJECT_CLASS(TestNamedAsset)

std::vector<std::string>& SceneEvents()
{
    // Built on first use and returned by reference, so a caller's clear or edit changes the list
    // that the recorders write to.
    static std::vector<std::string> events;
    return events;
}

void RecordSceneEvent(const std::string& line)
{
    SceneEvents().push_back(line);
}

// Returns copies, which outlive a later clear. Include the colon to single out one object: "a"
// also matches "ab:Update", while "a:" does not. An empty prefix matches every line.
std::vector<std::string> SceneEventsWith(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& e : SceneEvents())
        if (e.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e);
    return out;
}

std::vector<std::string> SceneEventsHolding(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& e : SceneEvents())
        if (e.find(text) != std::string::npos)
            out.push_back(e);
    return out;
}

std::string MessageRecorder::Label() const
{
    // A recorder without a game object has no name to borrow, so a fixed label keeps its events
    // recordable.
    return GetGameObjectPtr() != nullptr ? GetName() : "(detached)";
}

void MessageRecorder::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The line is written before the hook runs, so events caused by the hook come after the
    // notification that set them off.
    Record("Awake" + std::to_string(int(mode)));
    if (onAwake)
        onAwake(*this);
}

void MessageRecorder::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Record("Deactivate" + std::to_string(int(operation)));
    if (onDeactivate)
        onDeactivate(*this);
}

void MessageRecorder::WillDestroyComponent()
{
    Record("WillDestroy");
    if (onWillDestroy)
        onWillDestroy(*this);
}

void MessageRecorder::StoreMessageMask(uint32_t mask)
{
    // The mask is written in decimal: a mask of 5 gives "StoreMask5".
    Record("StoreMask" + std::to_string(mask));
}

void MessageRecorder::OnTransformChanged(MessagePayload& payload)
{
    // The longest text is 9 characters of prefix, 8 hex digits and the terminator, 18 bytes in
    // all, so 32 is enough.
    char text[32];
    snprintf(text, sizeof(text), "Changed0x%x", unsigned(payload.intValue));
    Record(text);
}

void MessageRecorder::OnLayersChanged()
{
    Record("LayersChanged");
    if (onLayersChanged)
        onLayersChanged(*this);
}

void MessageRecorder::OnDidAddComponent(MessagePayload& payload)
{
    auto* added = static_cast<Object*>(payload.pointerValue);
    // The line holds the added component's class name and then the payload's type number; a null
    // pointer is written as "null".
    Record(std::string("DidAdd:") + (added != nullptr ? added->GetClassName() : "null") + ":" +
           std::to_string(payload.type));
}

void MessageRecorder::OnTransformParentChanged()
{
    Record("ParentChanged");
}

void MessageRecorder::OnTransformChildrenChanged()
{
    Record("ChildrenChanged");
}

void MessageRecorder::OnBeforeTransformParentChanged()
{
    Record("BeforeParentChanged");
}

void MessageRecorder::OnApplicationPause(MessagePayload& payload)
{
    Record(std::string("Pause:") + (payload.boolValue ? "1" : "0"));
    if (onApplicationPause)
        onApplicationPause(*this);
}

void TestBehaviour::Update()
{
    // Uses the behaviour's own name field, not the game object's, so the default line is
    // "b:Update".
    RecordSceneEvent(name + ":Update");
    if (onUpdate)
        onUpdate(*this);
}

void TestBehaviour::FixedUpdate()
{
    RecordSceneEvent(name + ":FixedUpdate");
}

void TestBehaviour::LateUpdate()
{
    RecordSceneEvent(name + ":LateUpdate");
}

void TestBehaviour::AddToManager()
{
    // The join flags and executionOrder are read only here, so changing them later has no effect
    // until the behaviour is added again.
    if (joinsUpdate)
        GetBehaviourManager().InsertIntoOrderList(executionOrder, updateNode);
    if (joinsFixed)
        GetFixedBehaviourManager().InsertIntoOrderList(executionOrder, fixedNode);
    if (joinsLate)
        GetLateBehaviourManager().InsertIntoOrderList(executionOrder, lateNode);
}

void TestBehaviour::RemoveFromManager()
{
    // Unlinks all three nodes whatever the flags say, so a flag switched off after joining cannot
    // leave a node in its list. This relies on RemoveFromList accepting a node that is in no list.
    updateNode.RemoveFromList();
    fixedNode.RemoveFromList();
    lateNode.RemoveFromList();
}

void SceneTest::SetUp()
{
    // Registration comes first because the steps below work with these classes.
    RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, DelayedCallManager, TagManager,
                        NamedObject, MessageRecorder, DerivedRecorder, TestBehaviour, TestNamedAsset>();
    GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    CreateMessageDispatchTable();
    const int recorder = MessageRecorder::kClassID;
    AddMessageCallback(recorder, kOnTransformChanged,
                       &MessageHandlerWithPayload<MessageRecorder, &MessageRecorder::OnTransformChanged>,
                       kMessageParameterInt);
    AddMessageCallback(recorder, kOnLayersChanged,
                       &MessageHandlerNoPayload<MessageRecorder, &MessageRecorder::OnLayersChanged>, 0);
    AddMessageCallback(recorder, kOnDidAddComponent,
                       &MessageHandlerWithPayload<MessageRecorder, &MessageRecorder::OnDidAddComponent>, 0);
    AddMessageCallback(recorder, kOnTransformParentChanged,
                       &MessageHandlerNoPayload<MessageRecorder, &MessageRecorder::OnTransformParentChanged>, 0);
    AddMessageCallback(recorder, kOnTransformChildrenChanged,
                       &MessageHandlerNoPayload<MessageRecorder, &MessageRecorder::OnTransformChildrenChanged>, 0);
    AddMessageCallback(recorder, kOnBeforeTransformParentChanged,
                       &MessageHandlerNoPayload<MessageRecorder, &MessageRecorder::OnBeforeTransformParentChanged>,
                       0);
    AddMessageCallback(recorder, kOnApplicationPause,
                       &MessageHandlerWithPayload<MessageRecorder, &MessageRecorder::OnApplicationPause>,
                       kMessageParameterBool);
    // Comes after the last AddMessageCallback, so that resolving sees the recorder's full set of
    // handlers.
    ResolveClassMessageHandlers();
    // Drops whatever set-up recorded, so each test starts with an empty list.
    SceneEvents().clear();
}

void SceneTest::TearDown()
{
    // Objects a test left half-destroyed are refused by the normal path; those refusals are expected here.
    LogCapture quiet;
    DestroyAllGameObjects();
    std::vector<Object*> leftovers;
    // Picks up components that went with no hierarchy, such as ones that were never attached.
    Object::CollectObjectsOfClass(Orrin::Component::kClassID, &leftovers, false);
    for (Object* object : leftovers)
        DestroyObjectNow(object);
    // Behaviours may be linked into the managers' lists until they are destroyed, so the managers
    // go after the objects.
    DestroyBehaviourManagers();
    GameObject::CleanupClass();
    // Destruction itself records events; clearing last keeps them out of the next test.
    SceneEvents().clear();
}

void SceneTest::DestroyAllGameObjects()
{
    std::vector<Object*> recorders;
    Object::CollectObjectsOfClass(MessageRecorder::kClassID, &recorders, false);
    for (Object* object : recorders)
    {
        auto* recorder = static_cast<MessageRecorder*>(object);
        // Hooks may capture locals of a test body that has already returned, and the destruction
        // below would call them.
        recorder->onAwake = recorder->onDeactivate = recorder->onWillDestroy = recorder->onLayersChanged = nullptr;
        recorder->onApplicationPause = nullptr;
    }
    DestroyGameObjectHierarchies();
}

void DestroyGameObjectHierarchies()
{
    for (;;)
    {
        // Collects afresh on each pass, because destroying one hierarchy leaves dangling pointers
        // to its members in the old list.
        std::vector<Object*> objects;
        Object::CollectObjectsOfClass(GameObject::kClassID, &objects, true);
        if (objects.empty())
            return;
        // A root takes its whole hierarchy with it.
        GameObject* root = static_cast<GameObject*>(objects.front());
        // Climbs to the topmost ancestor that has a game object: for c under b under a, starting
        // at c ends at a. An object without a transform is its own root.
        for (Transform* t = root->GetTransformComponent(); t != nullptr && t->GetParent() != nullptr;
             t = t->GetParent())
            if (t->GetParent()->GetGameObjectPtr() != nullptr)
                root = t->GetParent()->GetGameObjectPtr();
        int before = Object::GetLoadedObjectCount();
        // An unchanged count of loaded objects is taken as a refusal.
        DestroyObjectImmediately(root);
        // A refused destruction must not keep the tear-down looping.
        if (Object::GetLoadedObjectCount() == before)
            DestroyObjectNow(root);
    }
}

GameObject* SceneTest::Make(const char* name, GameObject* parent, bool active)
{
    // Created inactive and parented first, so that activation happens at the object's final place
    // in the hierarchy.
    GameObject* gameObject = CreateGameObjectWithTransform(name, false);
    if (parent != nullptr)
        T(gameObject).SetParent(&T(parent), Transform::kLocalPositionStays);
    if (active)
        gameObject->Activate();
    return gameObject;
}

MessageRecorder* SceneTest::AddRecorder(GameObject* gameObject)
{
    // Recorders are probes, not engine components: a game object may carry several, so the one-per-game-object
    // rule of planning is left out.
    return static_cast<MessageRecorder*>(
        CreateAndAttachComponent(*gameObject, MessageRecorder::kClassID, nullptr, nullptr));
}

int CountListMembers(const Orrin::GameObjectListNode* head)
{
    int count = 0;
    // The list is circular and the head is a marker, not a member; an empty list's head points to
    // itself and gives 0.
    for (const Orrin::GameObjectListNode* n = head->next; n != head; n = n->next)
        ++count;
    return count;
}

bool ListContains(const Orrin::GameObjectListNode* head, const GameObject* gameObject)
{
    for (const Orrin::GameObjectListNode* n = head->next; n != head; n = n->next)
        if (n->owner == gameObject)
            return true;
    return false;
}
