#include "Runtime/Core/GameObjectConsistency.h"

#include <gtest/gtest.h>

#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/TransformLinks.h"
#include "Runtime/Math/Vector2.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::Component;
using Orrin::GameObject;

namespace consistency_test
{
// Stands in for the canvas system's rect transform: a transform of class 224.
class RectTransform : public Transform
{
    DECLARE_OBJECT_CLASS(RectTransform, Transform, 224)

    RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {}
};
IMPLEMENT_OBJECT_CLASS(RectTransform)
} // namespace consistency_test

namespace
{
class GameObjectConsistencyTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterTestClasses<consistency_test::RectTransform>();
    }
    // A game object without components, as a file could hold it.
    GameObject* Bare(const char* name)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::CreateByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectRegistered));
        gameObject->SetName(name);
        return gameObject;
    }
    template <class C>
    C* Append(GameObject* gameObject, int classID)
    {
        auto* component =
            static_cast<C*>(Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectRegistered));
        gameObject->AppendComponentUnchecked(component);
        return component;
    }
};
} // namespace

// A game object read without components gets a transform, and says so.
TEST_F(GameObjectConsistencyTest, AddsAMissingTransform)
{
    LogCapture log;
    GameObject* gameObject = Bare("empty");
    CheckGameObjectConsistency(*gameObject);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), Transform::kClassID);
    const std::optional<LogCapture::Entry> entry = log.Find("Transform component could not be found on game object. Adding one!");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->instanceID, gameObject->GetInstanceID());
}

// Entries that cannot load, belong elsewhere or lost their owner are repaired one by one.
TEST_F(GameObjectConsistencyTest, RepairsEntriesByOwnership)
{
    LogCapture log;
    GameObject* gameObject = Make("holder");
    GameObject* other = Make("other");
    MessageRecorder* foreign = AddRecorder(other);
    MessageRecorder* orphan = AddRecorder(gameObject);
    orphan->SetGameObjectInternal(nullptr);
    gameObject->AppendComponentUnchecked(foreign);
    foreign->SetGameObjectInternal(other);

    CheckGameObjectConsistency(*gameObject);
    EXPECT_EQ(gameObject->IndexOfComponent(foreign), -1);
    EXPECT_EQ(foreign->GetGameObjectPtr(), other);
    EXPECT_EQ(foreign->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(other->IndexOfComponent(foreign), 1);
    EXPECT_EQ(orphan->GetGameObjectPtr(), gameObject);
    EXPECT_EQ(gameObject->IndexOfComponent(orphan), 1);
    EXPECT_EQ(log.Count("Failed to load component (MessageRecorder)! Removing it!"), 1);
    EXPECT_EQ(log.Count("Component (MessageRecorder) has a broken GameObject reference. Fixing!"), 1);
}

// A component its game object does not list is appended there and attached.
TEST_F(GameObjectConsistencyTest, ComponentMissingFromItsListIsAttached)
{
    LogCapture log;
    GameObject* gameObject = Make("lister");
    auto* recorder = static_cast<MessageRecorder*>(
        Object::CreateByClassID(MessageRecorder::kClassID, 0, kMemBaseObject, kCreateObjectRegistered));
    recorder->SetGameObjectInternal(gameObject);
    CheckComponentConsistency(*recorder);
    EXPECT_EQ(gameObject->IndexOfComponent(recorder), 1);
    EXPECT_EQ(log.Count("CheckConsistency: GameObject does not reference component MessageRecorder. Fixing."), 1);
}

// Two plain transforms: the second is merged into the first (links only, no local values) and destroyed.
TEST_F(GameObjectConsistencyTest, DuplicateTransformsMergeIntoTheFirst)
{
    GameObject* parent = Make("parent");
    GameObject* gameObject = Bare("twice");
    auto* first = Append<Transform>(gameObject, Transform::kClassID);
    auto* second = Append<Transform>(gameObject, Transform::kClassID);
    GameObject* child = Make("child");
    T(child).SetParent(second, Transform::kLocalPositionStays);
    second->SetParent(&T(parent), Transform::kLocalPositionStays);
    first->SetLocalPosition(Vector3f(1, 1, 1));
    second->SetLocalPosition(Vector3f(9, 9, 9));
    const int secondID = second->GetInstanceID();

    CheckGameObjectConsistency(*gameObject);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0), first);
    EXPECT_EQ(FindLoadedObject(secondID), nullptr);
    EXPECT_EQ(first->GetParent(), &T(parent));
    ASSERT_EQ(T(parent).GetChildrenCount(), 1);
    EXPECT_EQ(T(parent).GetChild(0), first);
    ASSERT_EQ(first->GetChildrenCount(), 1);
    EXPECT_EQ(first->GetChild(0), &T(child));
    EXPECT_EQ(T(child).GetParent(), first);
    EXPECT_EQ(first->GetLocalPosition(), Vector3f(1, 1, 1));
}

// Mixed transforms: on load the rect transform wins; added at run time the one just added wins. The winner
// takes the loser's links and local values and moves to the front.
TEST_F(GameObjectConsistencyTest, MixedTransformsResolveByRule)
{
    struct Case
    {
        bool preferLater;
        int winnerClass;
    };
    for (const Case& c : {Case{false, 224}, Case{true, Transform::kClassID}})
    {
        GameObject* gameObject = Bare("mixed");
        MessageRecorder* recorder = Append<MessageRecorder>(gameObject, MessageRecorder::kClassID);
        auto* rect = Append<Transform>(gameObject, 224);
        auto* plain = Append<Transform>(gameObject, Transform::kClassID);
        GameObject* child = Make("child");
        T(child).SetParent(rect, Transform::kLocalPositionStays);
        rect->SetLocalPosition(Vector3f(3, 4, 5));
        plain->SetLocalPosition(Vector3f(7, 8, 9));
        Transform* loser = c.winnerClass == 224 ? plain : rect;
        const Vector3f loserPosition = loser->GetLocalPosition();

        EnsureUniqueTransform(*gameObject, c.preferLater, true);
        ASSERT_EQ(gameObject->GetComponentCount(), 2);
        EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), c.winnerClass);
        EXPECT_EQ(gameObject->GetComponentAtIndex(1), recorder);
        auto* winner = static_cast<Transform*>(gameObject->GetComponentAtIndex(0));
        EXPECT_EQ(winner->GetLocalPosition(), loserPosition);
        ASSERT_EQ(winner->GetChildrenCount(), 1);
        EXPECT_EQ(T(child).GetParent(), winner);
        DestroyAllGameObjects();
    }
}

// A persistent game object (an asset) keeps duplicate transforms at load time.
TEST_F(GameObjectConsistencyTest, PersistentGameObjectIsLeftAloneWithoutForce)
{
    GameObject* gameObject = Bare("asset");
    Append<MessageRecorder>(gameObject, MessageRecorder::kClassID);
    Append<Transform>(gameObject, Transform::kClassID);
    Append<Transform>(gameObject, Transform::kClassID);
    gameObject->SetIsPersistent(true);
    EnsureUniqueTransform(*gameObject, false, false);
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), MessageRecorder::kClassID);
    gameObject->SetIsPersistent(false);
}

TEST(Vector2ApproximatelyEqual, UsesAnAbsoluteFloorAndARelativeTolerance)
{
    struct Case
    {
        Vector2f a, b;
        bool equal;
    };
    for (const Case& c : {Case{{0, 0}, {0.00007f, 0}, true}, Case{{0, 0}, {0.0001f, 0}, false},
                          Case{{100000, 0}, {100000.05f, 0}, true}, Case{{0, 1}, {0, 1.001f}, false}})
        EXPECT_EQ(Vector2ApproximatelyEqual(c.a, c.b), c.equal);
}

// Two transforms that a damaged file links as each other's parent and child once sent destruction and
// notification walks round the loop until the stack ran out. The load's check cuts the loop, once, with an
// error, so both game objects can be destroyed.
TEST_F(GameObjectConsistencyTest, LoadCheckCutsAParentLoop)
{
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Transform& ta = T(a);
    Transform& tb = T(b);
    SetTransformLinks(ta, tb.GetInstanceID(), {tb.GetInstanceID()});
    SetTransformLinks(tb, ta.GetInstanceID(), {ta.GetInstanceID()});
    LogCapture log;
    LoadedObjectQueues queues;
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b), static_cast<Object*>(&ta),
                           static_cast<Object*>(&tb)})
        queues.Add(object);
    queues.CheckConsistencyAll();
    ASSERT_TRUE(log.Find("Transform parent links form a loop; the parent link is removed"));
    const bool aIsRoot = ta.GetParent() == nullptr;
    EXPECT_NE(aIsRoot, tb.GetParent() == nullptr);
    Transform& root = aIsRoot ? ta : tb;
    Transform& child = aIsRoot ? tb : ta;
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(child.GetChildrenCount(), 0);
    ASSERT_EQ(root.GetChildrenCount(), 1);
    ta.InvalidateCachesRecursive();
    DestroyObjectImmediately(root.GetGameObjectPtr());
    EXPECT_EQ(FindLoadedObject(a->GetInstanceID()), nullptr);
}

// A damaged component count left a scene game object with an empty list while its transform, still in the
// hierarchy, named it as owner. The game object's check added a new transform, the old one's check then
// attached it as a second, and destruction reached the game object through both and freed it twice. Merging
// the loaded one away inside its own check then left that check running on a freed transform, and lost the
// loaded position: the loaded transform is the one kept.
TEST_F(GameObjectConsistencyTest, LoadedTransformReclaimedAfterAMadeUpOneLeavesOne)
{
    GameObject* parent = Make("parent");
    GameObject* child = Make("child");
    Transform& loaded = T(child);
    loaded.SetParent(&T(parent), Transform::kLocalPositionStays);
    loaded.SetLocalPosition(Vector3f(2, 3, 4));
    loaded.SetLocalScale(Vector3f(2, 2, 2));
    while (child->GetComponentCount() > 0)
        child->RemoveComponentAtIndex(child->GetComponentCount() - 1);
    loaded.SetGameObjectInternal(child);

    LogCapture log;
    LoadedObjectQueues queues;
    queues.Add(child);
    queues.Add(&loaded);
    queues.CheckConsistencyAll();
    ASSERT_EQ(child->GetComponentCount(), 1);
    Transform& kept = T(child);
    EXPECT_EQ(&kept, &loaded);
    ASSERT_EQ(T(parent).GetChildrenCount(), 1);
    EXPECT_EQ(T(parent).GetChild(0), &kept);
    EXPECT_EQ(kept.GetParent(), &T(parent));
    EXPECT_EQ(kept.GetLocalPosition(), Vector3f(2, 3, 4));
    EXPECT_EQ(kept.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(log.Count("Transform component could not be found on game object. Adding one!"), 1);

    const int childID = child->GetInstanceID();
    DestroyObjectImmediately(parent);
    EXPECT_EQ(FindLoadedObject(childID), nullptr);
    EXPECT_EQ(log.Count("Destroying an object that was already destroyed: the request is ignored"), 0);
}

// A reference resolved during one transform's check loaded another transform of the same game object, whose
// claim merged the first away and destroyed it while its check was still running further up. Inside repair
// scopes the removed transform is only taken off its game object; the outermost scope destroys it.
TEST_F(GameObjectConsistencyTest, TransformRemovedInsideRepairScopesLivesUntilTheOutermostEnds)
{
    GameObject* gameObject = Make("owner");
    Transform& running = T(gameObject);
    const int runningID = running.GetInstanceID();
    auto* claiming = static_cast<Transform*>(
        Object::CreateByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectRegistered));
    claiming->SetGameObjectInternal(gameObject);
    LogCapture log;
    {
        ConsistencyRepairScope outer;
        {
            ConsistencyRepairScope nested;
            CheckComponentConsistency(*claiming);
        }
        EXPECT_EQ(FindLoadedObject(runningID), &running);
        EXPECT_EQ(running.GetGameObjectPtr(), nullptr);
        CheckComponentConsistency(running);
        ASSERT_EQ(gameObject->GetComponentCount(), 1);
    }
    EXPECT_EQ(FindLoadedObject(runningID), nullptr);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0), claiming);
}
