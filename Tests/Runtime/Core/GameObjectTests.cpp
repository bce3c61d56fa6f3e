#include "Runtime/Core/GameObject.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
class GameObjectTest : public SceneTest
{
protected:
    // root > child > grandchild, each with a recorder; only the root's own switch is off.
    void MakeInactiveChain()
    {
        root = Make("root", nullptr, false);
        child = Make("child", root);
        grandchild = Make("grandchild", child);
        for (GameObject* g : {root, child, grandchild})
            AddRecorder(g);
        SceneEvents().clear();
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

MessageRecorder* RecorderOf(GameObject* gameObject)
{
    return static_cast<MessageRecorder*>(gameObject->FindComponentOfExactClass(MessageRecorder::kClassID));
}
} // namespace

// The walk must process the deepest descendants first and wake components only after the whole walk,
// so a component never sees a half-activated hierarchy.
TEST_F(GameObjectTest, ActivationAwakesDeepestFirstAfterTheWholeWalk)
{
    MakeInactiveChain();
    EXPECT_TRUE(child->IsActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    bool rootWasListedAtFirstAwake = false;
    RecorderOf(grandchild)->onAwake = [&](MessageRecorder&) { rootWasListedAtFirstAwake = root->IsInActiveList(); };
    root->SetActive(true);

    EXPECT_EQ(SceneEventsHolding(":Awake"),
              (std::vector<std::string>{"grandchild:Awake8", "child:Awake8", "root:Awake8"}));
    EXPECT_TRUE(rootWasListedAtFirstAwake);
    for (GameObject* g : {root, child, grandchild})
        EXPECT_TRUE(g->IsActiveInHierarchy()) << g->GetName();
    EXPECT_EQ(CountListMembers(Orrin::GetActiveGameObjectLists().untagged), 3);
}

// Switching a child on under an inactive parent only stores the switch; nothing wakes until the parent does.
TEST_F(GameObjectTest, ChildSwitchUnderInactiveParentWakesNothing)
{
    MakeInactiveChain();
    child->SetActive(false);
    SceneEvents().clear();
    child->SetActive(true);
    EXPECT_TRUE(child->IsActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(SceneEvents().empty());
    EXPECT_FALSE(child->IsInActiveList());
}

// Deactivating a parent tells descendants' components before the ancestors' and empties the lists; an
// already inactive object only has its switch cleared.
TEST_F(GameObjectTest, DeactivationTellsDescendantsFirst)
{
    MakeInactiveChain();
    root->SetActive(true);
    SceneEvents().clear();
    root->SetActive(false);
    EXPECT_EQ(SceneEventsHolding(":Deactivate"),
              (std::vector<std::string>{"grandchild:Deactivate0", "child:Deactivate0", "root:Deactivate0"}));
    EXPECT_EQ(CountListMembers(Orrin::GetActiveGameObjectLists().untagged), 0);

    SceneEvents().clear();
    child->SetActive(false);
    EXPECT_FALSE(child->IsActive());
    EXPECT_TRUE(SceneEvents().empty());
}

// Activating the same game object from inside its own deactivation must be refused, not recurse: the
// outer walk finishes the deactivation.
TEST_F(GameObjectTest, ReentrantActivationIsRefusedAndOuterWalkFinishes)
{
    GameObject* g = Make("g");
    MessageRecorder* recorder = AddRecorder(g);
    recorder->onDeactivate = [&](MessageRecorder&) { g->SetActive(true); };
    LogCapture log;
    g->SetActive(false);
    const std::optional<LogCapture::Entry> entry = log.Find("GameObject is already being activated or deactivated.");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->instanceID, g->GetInstanceID());
    EXPECT_FALSE(g->IsActiveInHierarchy());
    EXPECT_FALSE(g->IsInActiveList());
    EXPECT_FALSE(g->IsActivating());
}

// An object that belongs to a data file is never active in a scene hierarchy.
TEST_F(GameObjectTest, PersistentGameObjectIsNeverActiveInHierarchy)
{
    GameObject* g = Make("asset", nullptr, false);
    g->SetIsPersistent(true);
    g->SetActive(true);
    EXPECT_TRUE(g->IsActive());
    EXPECT_FALSE(g->IsActiveInHierarchy());
    g->SetIsPersistent(false);
}

// Layers outside 0..31 are refused with the engine's message, nothing changes and nobody is told.
TEST_F(GameObjectTest, SetLayerRange)
{
    struct Case
    {
        uint32_t layer;
        bool accepted;
    };
    const Case cases[] = {{0, true}, {31, true}, {32, false}, {0xFFFFFFFFu, false}};
    GameObject* g = Make("g");
    AddRecorder(g);
    for (const Case& c : cases)
    {
        g->SetLayer(7);
        SceneEvents().clear();
        LogCapture log;
        g->SetLayer(c.layer);
        EXPECT_EQ(g->GetLayer(), c.accepted ? c.layer : 7u) << c.layer;
        EXPECT_EQ(SceneEventsHolding("LayersChanged").size(), c.accepted ? 1u : 0u) << c.layer;
        const std::optional<LogCapture::Entry> entry =
            log.Find("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        EXPECT_EQ(entry.has_value(), !c.accepted) << c.layer;
        if (entry.has_value())
        {
            EXPECT_EQ(entry->instanceID, 0);
        }
    }
}

// A tag change moves an active object between the tagged and untagged lists and sends OnLayersChanged;
// an inactive one only stores it; a tag too large for 16 bits is refused.
TEST_F(GameObjectTest, SetTagMovesBetweenActiveLists)
{
    Orrin::ActiveGameObjectLists lists = Orrin::GetActiveGameObjectLists();
    GameObject* active = Make("active");
    GameObject* inactive = Make("inactive", nullptr, false);
    AddRecorder(active);
    SceneEvents().clear();

    active->SetTag(5);
    EXPECT_TRUE(ListContains(lists.tagged, active));
    EXPECT_FALSE(ListContains(lists.untagged, active));
    EXPECT_EQ(SceneEventsHolding("LayersChanged"), (std::vector<std::string>{"active:LayersChanged"}));

    inactive->SetTag(5);
    EXPECT_EQ(inactive->GetTag(), 5);
    EXPECT_FALSE(inactive->IsInActiveList());

    active->SetTag(0);
    EXPECT_TRUE(ListContains(lists.untagged, active));

    LogCapture log;
    active->SetTag(70000);
    EXPECT_EQ(active->GetTag(), 0);
    EXPECT_EQ(log.Count("tag needs to be in the range"), 1);
}

// Attaching wakes the component with mode 8 on an active object and 0 on an inactive one, then tells
// every component (the new one included) which component was added.
TEST_F(GameObjectTest, AttachComponentAwakeModeAndAnnouncement)
{
    GameObject* active = Make("active");
    GameObject* inactive = Make("inactive", nullptr, false);
    AddRecorder(active);
    SceneEvents().clear();

    MessageRecorder* second = CreateObjectFromCode<MessageRecorder>();
    active->AttachComponent(second);
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"active:Awake8", "active:DidAdd:MessageRecorder:2",
                                                       "active:DidAdd:MessageRecorder:2"}));
    EXPECT_EQ(active->GetComponentAtIndex(2), second);

    SceneEvents().clear();
    inactive->AttachComponent(CreateObjectFromCode<MessageRecorder>());
    EXPECT_EQ(SceneEventsHolding(":Awake"), (std::vector<std::string>{"inactive:Awake0"}));
}

// The mask is the OR of every component's bits; a change is stored on each component, and a game object
// being destroyed reports 0 and stores nothing.
TEST_F(GameObjectTest, MessageMaskFollowsComponentsUntilDestruction)
{
    GameObject* g = Make("g");
    MessageRecorder* recorder = AddRecorder(g);
    // The recorder answers OnTransformChanged, so the transform contributes bit 3.
    EXPECT_EQ(g->GetMessageMask(), 8u);
    EXPECT_TRUE(T(g).IsListeningForChanges());

    recorder->contributedMask = 0x10;
    SceneEvents().clear();
    g->RecomputeMessageMask();
    EXPECT_EQ(g->GetMessageMask(), 0x18u);
    EXPECT_EQ(SceneEventsHolding("StoreMask"), (std::vector<std::string>{"g:StoreMask24"}));

    SceneEvents().clear();
    g->WillDestroyGameObject();
    g->RecomputeMessageMask();
    EXPECT_EQ(g->GetMessageMask(), 0u);
    EXPECT_TRUE(SceneEventsHolding("StoreMask").empty());
}

// Lookups compare the class IDs stored in the entries and follow the derivation matrix.
TEST_F(GameObjectTest, ComponentQueries)
{
    GameObject* g = Make("g");
    MessageRecorder* base = AddRecorder(g);
    DerivedRecorder* derived = Add<DerivedRecorder>(g);

    EXPECT_EQ(g->GetTransformComponent(), g->GetComponentAtIndex(0));
    EXPECT_EQ(g->FindComponentOfExactClass(DerivedRecorder::kClassID), derived);
    EXPECT_EQ(g->FindComponentDerivedFrom(MessageRecorder::kClassID), base);
    EXPECT_EQ(g->CountComponentsDerivedFrom(MessageRecorder::kClassID), 2);
    EXPECT_EQ(g->CountComponentsDerivedFrom(Component::kClassID), 3);
    EXPECT_EQ(g->IndexOfComponent(derived), 2);
    EXPECT_EQ(g->IndexOfComponent(nullptr), -1);
    EXPECT_EQ(g->GetComponentAtIndex(3), nullptr);
    EXPECT_EQ(g->FindConflictingComponent(MessageRecorder::kClassID), nullptr);
    SetConflictingComponentClasses(TestBehaviour::kClassID, {MessageRecorder::kClassID});
    EXPECT_EQ(g->FindConflictingComponent(TestBehaviour::kClassID), base);
    SetConflictingComponentClasses(TestBehaviour::kClassID, {});

    g->RemoveComponentAtIndex(1);
    EXPECT_EQ(base->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(g->FindComponentDerivedFrom(MessageRecorder::kClassID), derived);
    DestroyObjectNow(base);
}

// A detached component answers its class name; attached, it shares its game object's name.
TEST_F(GameObjectTest, ComponentNameFollowsGameObject)
{
    MessageRecorder* detached = CreateObjectFromCode<MessageRecorder>();
    EXPECT_STREQ(detached->GetName(), "MessageRecorder");
    detached->SetName("ignored");
    EXPECT_STREQ(detached->GetName(), "MessageRecorder");
    DestroyObjectNow(detached);

    GameObject* g = Make("Hero");
    MessageRecorder* recorder = AddRecorder(g);
    recorder->SetName("Villain");
    EXPECT_STREQ(g->GetName(), "Villain");
    EXPECT_STREQ(T(g).GetName(), "Villain");
}

// Hide flags reach every component.
TEST_F(GameObjectTest, HideFlagsReachComponents)
{
    GameObject* g = Make("g");
    MessageRecorder* recorder = AddRecorder(g);
    g->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(recorder->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(T(g).GetHideFlags(), kHideAndDontSave);
}

// Refused additions: a second transform, an abstract class, a game object that is being destroyed. Each is
// logged and leaves the component list as it was.
TEST_F(GameObjectTest, RefusedComponentAdditions)
{
    GameObject* g = Make("g");
    LogCapture log;
    std::string error;
    EXPECT_EQ(AddComponentToGameObject(g, Transform::kClassID, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Transform' to g because such a component is already added to the game "
                     "object!");
    EXPECT_EQ(AddComponentToGameObject(g, Behaviour::kClassID, &error), nullptr);
    EXPECT_EQ(error, "Cannot add component of type 'Behaviour' because it is abstract. Add component of type that is "
                     "derived from 'Behaviour' instead.");
    EXPECT_EQ(AddComponentToGameObject(g, 199, &error), nullptr);
    EXPECT_EQ(AddComponentToGameObject(nullptr, MessageRecorder::kClassID, &error), nullptr);
    EXPECT_EQ(g->GetComponentCount(), 1);

    // A component already listed, here or on another game object, is not listed a second time.
    GameObject* other = Make("other");
    MessageRecorder* taken = AddRecorder(other);
    g->AttachComponent(taken);
    other->AttachComponent(taken);
    EXPECT_EQ(log.Count("Can't add a component that is already attached to a game object."), 2);
    EXPECT_EQ(g->GetComponentCount(), 1);
    EXPECT_EQ(other->GetComponentCount(), 2);
    EXPECT_EQ(taken->GetGameObjectPtr(), other);

    GameObject* doomed = Make("doomed");
    MessageRecorder* recorder = AddRecorder(doomed);
    Component* added = reinterpret_cast<Component*>(1);
    recorder->onWillDestroy = [&](MessageRecorder&) {
        added = AddComponentToGameObject(doomed, MessageRecorder::kClassID, &error);
    };
    int instanceID = doomed->GetInstanceID();
    DestroyObjectImmediately(doomed);
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(error, "Can't add component to a game object that is being destroyed.");
    EXPECT_EQ(FindLoadedObject(instanceID), nullptr);
    // Only the recorder of "other" is left.
    EXPECT_EQ(Object::CollectObjectIDsOfClass(MessageRecorder::kClassID, nullptr, false), 1);
}

// Destroying from inside a destruction, destroying a transform on its own and destroying during an
// activation are refused with the engine's messages; the scene stays whole.
TEST_F(GameObjectTest, RefusedDestructions)
{
    GameObject* parent = Make("parent");
    GameObject* g = Make("g", parent);
    MessageRecorder* recorder = AddRecorder(g);
    LogCapture log;

    DestroyObjectImmediately(&T(g));
    EXPECT_EQ(log.Count("Can't destroy Transform component of 'g'."), 1);
    EXPECT_EQ(g->GetTransformComponent(), &T(g));

    recorder->onDeactivate = [&](MessageRecorder&) { DestroyObjectImmediately(g); };
    parent->SetActive(false);
    EXPECT_EQ(log.Count("Cannot destroy GameObject while it is being activated or deactivated."), 1);
    recorder->onDeactivate = [&](MessageRecorder& r) { DestroyObjectImmediately(&r); };
    parent->SetActive(true);
    parent->SetActive(false);
    EXPECT_EQ(log.Count("Cannot destroy Component while GameObject is being activated or deactivated."), 1);
    EXPECT_EQ(g->GetComponentCount(), 2);
    recorder->onDeactivate = nullptr;
    parent->SetActive(true);

    recorder->onWillDestroy = [&](MessageRecorder& r) {
        DestroyObjectImmediately(g);
        DestroyObjectImmediately(&r);
    };
    int parentID = parent->GetInstanceID();
    DestroyObjectImmediately(parent);
    EXPECT_EQ(log.Count("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                        "OnDisable or OnDestroy."),
              2);
    EXPECT_EQ(FindLoadedObject(parentID), nullptr);
    EXPECT_EQ(Object::CollectObjectIDsOfClass(GameObject::kClassID, nullptr, false), 0);
    EXPECT_EQ(Object::CollectObjectIDsOfClass(Component::kClassID, nullptr, false), 0);
    EXPECT_EQ(CountListMembers(Orrin::GetActiveGameObjectLists().untagged), 0);
    // Asking again through the ID finds nothing to destroy.
    DestroyObjectImmediately(FindLoadedObject(parentID));
}

// Destroying one component takes it out of its game object after deactivating it and running its destroy
// hook (a script behaviour's OnDestroy).
TEST_F(GameObjectTest, DestroyingAComponentDetachesIt)
{
    GameObject* g = Make("g");
    MessageRecorder* recorder = AddRecorder(g);
    SceneEvents().clear();
    DestroyObjectImmediately(recorder);
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"g:Deactivate2", "g:WillDestroy"}));
    EXPECT_EQ(g->GetComponentCount(), 1);
    EXPECT_EQ(g->GetMessageMask(), 0u);
}

// The binary form, byte for byte: components as (class ID, instance ID, 0) without the remap flag, then
// layer, name padded to 4, tag and the active byte without alignment; reading gives an equal object.
TEST_F(GameObjectTest, BinaryRoundTrip)
{
    GameObject* source = Make("Hero");
    MessageRecorder* recorder = AddRecorder(source);
    source->SetLayer(5);
    source->SetTag(3);

    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { source->WriteBinary(t); });
    auto word = [&](size_t offset) {
        int32_t v;
        std::memcpy(&v, &bytes[offset], 4);
        return v;
    };
    ASSERT_EQ(bytes.size(), 4u + 2 * 12 + 4 + 4 + 4 + 2 + 1);
    EXPECT_EQ(word(0), 2);
    EXPECT_EQ(word(4), Transform::kClassID);
    EXPECT_EQ(word(8), T(source).GetInstanceID());
    EXPECT_EQ(word(12), 0);
    EXPECT_EQ(word(16), MessageRecorder::kClassID);
    EXPECT_EQ(word(20), recorder->GetInstanceID());
    EXPECT_EQ(word(28), 5);
    EXPECT_EQ(word(32), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[36]), 4), "Hero");
    EXPECT_EQ(bytes[40] | (bytes[41] << 8), 3);
    EXPECT_EQ(bytes[42], 1);

    GameObject* copy = CreateObjectFromCode<GameObject>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    ASSERT_EQ(copy->GetComponentCount(), 2);
    EXPECT_EQ(copy->GetComponentList().capacity(), 2u);
    EXPECT_FALSE(copy->GetComponentList()[1].component.IsResolved());
    EXPECT_EQ(copy->GetComponentList()[1].component.GetInstanceID(), recorder->GetInstanceID());
    EXPECT_EQ(copy->GetComponentClassIDAtIndex(1), MessageRecorder::kClassID);
    EXPECT_EQ(copy->GetLayer(), 5u);
    EXPECT_EQ(copy->GetTag(), 3);
    EXPECT_STREQ(copy->GetName(), "Hero");
    EXPECT_TRUE(copy->IsActive());
    DestroyObjectNow(copy);

    // A copy made with the clone flag carries no component list and reading it keeps the reader's own.
    std::vector<uint8_t> cloned =
        WriteBytes(kCloneTransfer, [&](BinaryWriteTransfer& t) { source->WriteBinary(t); });
    EXPECT_EQ(cloned.size(), bytes.size() - 28);
    GameObject* target = Make("Target");
    ReadBytes(cloned, kCloneTransfer, [&](BinaryReadTransfer& t) { target->ReadBinary(t); });
    EXPECT_EQ(target->GetComponentCount(), 1);
    EXPECT_EQ(target->GetTransformComponent()->GetGameObjectPtr(), target);
    EXPECT_STREQ(target->GetName(), "Hero");
}

// The type tree as the serialized layout defines it: names, types, sizes, meta flags, arrays.
TEST_F(GameObjectTest, TypeTreeFieldTable)
{
    GameObject* g = Make("g");
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    g->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Version, 4);
    const std::vector<TypeTreeRow> expected = {
        {0, "Base", "GameObject", -1, 0x8000, 0},
        {1, "m_Component", "vector", -1, 0x10041, 0},
        {2, "Array", "Array", -1, 0x10041, 1},
        {3, "size", "int", 4, 0x10041, 0},
        {3, "data", "pair", 12, 0x10041, 0},
        {4, "first", "int", 4, 0x10041, 0},
        {4, "second", "PPtr<Component>", 8, 0x10041, 0},
        {5, "m_FileID", "int", 4, 0x10041, 0},
        {5, "m_PathID", "int", 4, 0x10041, 0},
        {1, "m_Layer", "unsigned int", 4, 0, 0},
        {1, "m_Name", "string", -1, 0x8000, 0},
        {2, "Array", "Array", -1, 0x4001, 1},
        {3, "size", "int", 4, 1, 0},
        {3, "data", "char", 1, 1, 0},
        {1, "m_Tag", "UInt16", 2, 0, 0},
        {1, "m_IsActive", "bool", 1, 0, 0},
    };
    ExpectTypeTreeRows(root, expected);

    TypeTree cloneRoot;
    TypeTreeBuilder cloneBuilder(cloneRoot, kCloneTransfer);
    g->BuildTypeTree(cloneBuilder);
    EXPECT_EQ(cloneRoot.FindChildByPath("m_Component"), nullptr);
    EXPECT_NE(cloneRoot.FindChildByPath("m_Layer"), nullptr);
}

// A component's only field is its owner reference, left out when cloning; reading stores it unresolved.
TEST_F(GameObjectTest, ComponentTransferAndTypeTree)
{
    GameObject* g = Make("g");
    MessageRecorder* recorder = AddRecorder(g);
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { recorder->WriteBinary(t); });
    ASSERT_EQ(bytes.size(), 8u);
    MessageRecorder* copy = CreateObjectFromCode<MessageRecorder>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_FALSE(copy->GetGameObjectReference().IsResolved());
    EXPECT_EQ(copy->GetGameObjectReference().GetInstanceID(), g->GetInstanceID());
    copy->SetGameObjectInternal(nullptr);
    DestroyObjectNow(copy);
    EXPECT_TRUE(WriteBytes(kCloneTransfer, [&](BinaryWriteTransfer& t) { recorder->WriteBinary(t); }).empty());

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    recorder->BuildTypeTree(builder);
    std::vector<TypeTreeRow> actual;
    FlattenTypeTree(root, 0, actual);
    const std::vector<TypeTreeRow> expected = {
        {0, "Base", "MessageRecorder", 8, 0, 0},
        {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041, 0},
        {2, "m_FileID", "int", 4, 0x10041, 0},
        {2, "m_PathID", "int", 4, 0x10041, 0},
    };
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_STREQ(actual[i].name, expected[i].name) << i;
        EXPECT_STREQ(actual[i].type, expected[i].type) << i;
        EXPECT_EQ(actual[i].byteSize, expected[i].byteSize) << i;
        EXPECT_EQ(actual[i].metaFlags, expected[i].metaFlags) << i;
    }
}

namespace
{
class KeepEveryID : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t) override { return instanceID; }
};
}

// A read-mode remap visits only references; it must leave the names of game objects and named assets alone.
TEST_F(GameObjectTest, ReadModeRemapKeepsNames)
{
    GameObject* gameObject = Make("kept name");
    TestNamedAsset* asset = CreateObjectFromCode<TestNamedAsset>();
    asset->SetName("asset name");
    KeepEveryID functor;
    PPtrRemapTransfer transfer(kCloneTransfer, true);
    transfer.SetGenerateIDFunctor(&functor);
    gameObject->RemapReferences(transfer);
    asset->RemapReferences(transfer);
    EXPECT_STREQ(gameObject->GetName(), "kept name");
    EXPECT_STREQ(asset->GetName(), "asset name");
    DestroyObjectNow(asset);
}

namespace
{
// Records the (ID, meta flags) of every reference it visits and hands each one a new ID.
class RecordAndShiftIDs : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        return instanceID + 1000;
    }
    std::vector<std::pair<int, uint32_t>> seen;
};
} // namespace

// Every entry of the component list is remapped under the hierarchy flags, the stack unwound after it; in read
// mode the new IDs are stored unresolved.
TEST_F(GameObjectTest, ComponentListRemapCarriesTheHierarchyFlags)
{
    GameObject* gameObject = Make("remapped");
    MessageRecorder* recorder = AddRecorder(gameObject);
    const int transformID = T(gameObject).GetInstanceID();
    const int recorderID = recorder->GetInstanceID();
    for (bool readMode : {false, true})
    {
        SCOPED_TRACE(readMode);
        RecordAndShiftIDs functor;
        PPtrRemapTransfer transfer(0, readMode);
        transfer.SetGenerateIDFunctor(&functor);
        gameObject->RemapReferences(transfer);
        EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
        const std::vector<std::pair<int, uint32_t>> expected = {{transformID, kHierarchyReferenceMetaFlags},
                                                                {recorderID, kHierarchyReferenceMetaFlags}};
        EXPECT_EQ(functor.seen, expected);
    }
    const GameObject::ComponentList& list = gameObject->GetComponentList();
    EXPECT_FALSE(list[1].component.IsResolved());
    EXPECT_EQ(list[1].component.GetInstanceID(), recorderID + 1000);
    EXPECT_EQ(list[0].component.GetInstanceID(), transformID + 1000);
    // The list points nowhere real now: put the IDs back so the scene's teardown finds its components.
    struct Restore : GenerateIDFunctor
    {
        int MapInstanceID(int instanceID, uint32_t) override { return instanceID - 1000; }
    } restore;
    PPtrRemapTransfer undo(0, true);
    undo.SetGenerateIDFunctor(&restore);
    gameObject->RemapReferences(undo);
    EXPECT_EQ(gameObject->GetComponentList()[1].component.Get(), recorder);
}
