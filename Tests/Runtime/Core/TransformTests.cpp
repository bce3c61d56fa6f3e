#include "Runtime/Core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

using Orrin::GameObject;

namespace
{
class TransformTest : public SceneTest
{
protected:
    GameObject* MakeRecorded(const char* name, GameObject* parent = nullptr, bool active = true)
    {
        GameObject* g = Make(name, parent, active);
        AddRecorder(g);
        return g;
    }
    // The transform notifications only.
    static std::vector<std::string> Notifications()
    {
        std::vector<std::string> out;
        for (const std::string& e : SceneEvents())
            if (e.find("Changed") != std::string::npos)
                out.push_back(e);
        return out;
    }
};

void ExpectNearVector(const Vector3f& a, const Vector3f& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b, float tolerance = 1e-5f)
{
    EXPECT_TRUE(CompareApproximately(a, b, tolerance)) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

Quaternionf AxisAngle(const Vector3f& axis, float degrees)
{
    return AxisAngleToQuaternion(Normalize(axis), degrees * kDeg2Rad);
}

// A transform's binary form with a hand-made hierarchy part, for the load-time repairs.
std::vector<uint8_t> TransformBytes(int gameObjectID, const Quaternionf& q, const Vector3f& t, const Vector3f& s,
                                    const std::vector<int>& children, int father)
{
    std::vector<uint8_t> bytes;
    auto put = [&](const void* p, size_t n) {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    auto putInt = [&](int32_t v) { put(&v, 4); };
    putInt(gameObjectID);
    putInt(0);
    put(&q, 16);
    put(&t, 12);
    put(&s, 12);
    putInt(int32_t(children.size()));
    for (int child : children)
    {
        putInt(child);
        putInt(0);
    }
    putInt(father);
    putInt(0);
    return bytes;
}
} // namespace

// Mode 1 keeps the world position and rotation under a rotated, scaled parent; the local scale becomes
// the diagonal of the needed local matrix, so a non-uniform parent scale under rotation is lossy.
TEST_F(TransformTest, SetParentKeepingWorldValues)
{
    GameObject* parent = Make("parent");
    T(parent).SetLocalPosition(Vector3f(1, 2, 3));
    T(parent).SetLocalRotation(AxisAngle(Vector3f::zAxis, 45));
    T(parent).SetLocalScale(Vector3f(1, 2, 1));
    GameObject* child = Make("child");
    T(child).SetLocalPosition(Vector3f(5, 0, 0));

    ASSERT_TRUE(T(child).SetParent(&T(parent), Transform::kWorldPositionStays));
    ExpectNearVector(T(child).GetPosition(), Vector3f(5, 0, 0));
    ExpectSameRotation(T(child).GetRotation(), Quaternionf::identity());
    ExpectSameRotation(T(child).GetLocalRotation(), AxisAngle(Vector3f::zAxis, -45));
    // diag(R45 * diag(1, 1/2, 1) * R-45): the exact local matrix is not diagonal.
    ExpectNearVector(T(child).GetLocalScale(), Vector3f(0.75f, 0.75f, 1));
    Vector3f lossy = T(child).GetWorldScaleLossy();
    EXPECT_GT(std::fabs(lossy.x - 1.0f), 0.1f);
    EXPECT_EQ(T(child).GetParent(), &T(parent));
    EXPECT_EQ(T(parent).GetChild(0), &T(child));
}

// Mode 2 keeps the local values, so the world values follow the new parent.
TEST_F(TransformTest, SetParentKeepingLocalValues)
{
    GameObject* parent = Make("parent");
    T(parent).SetLocalPosition(Vector3f(10, 0, 0));
    T(parent).SetLocalRotation(AxisAngle(Vector3f::yAxis, 90));
    GameObject* child = Make("child");
    T(child).SetLocalPosition(Vector3f(0, 0, 1));

    ASSERT_TRUE(T(child).SetParent(&T(parent), Transform::kLocalPositionStays));
    EXPECT_EQ(T(child).GetLocalPosition(), Vector3f(0, 0, 1));
    ExpectNearVector(T(child).GetPosition(), Vector3f(11, 0, 0));

    ASSERT_TRUE(T(child).SetParent(nullptr, Transform::kLocalPositionStays));
    EXPECT_EQ(T(child).GetParent(), nullptr);
    EXPECT_EQ(T(parent).GetChildrenCount(), 0);
}

// A transform cannot become its own descendant: the change is refused, silently, and nothing moves.
TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused)
{
    GameObject* a = MakeRecorded("a");
    GameObject* b = MakeRecorded("b", a);
    GameObject* c = MakeRecorded("c", b);
    SceneEvents().clear();
    LogCapture log;
    for (GameObject* target : {a, b, c})
        EXPECT_FALSE(T(a).SetParent(&T(target))) << target->GetName();
    EXPECT_TRUE(SceneEvents().empty());
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(T(a).GetParent(), nullptr);
    EXPECT_EQ(T(b).GetParent(), &T(a));
    EXPECT_EQ(T(a).GetChildrenCount(), 1);
    EXPECT_EQ(T(c).GetDepth(), 2);
    EXPECT_TRUE(T(c).IsChildOf(&T(a)));
    EXPECT_FALSE(T(a).IsChildOf(&T(c)));
}

// Re-parenting announces itself in a fixed order: before-change to the subtree, the change with the
// activation re-run for every game object of the subtree, then the old and the new parent.
TEST_F(TransformTest, ReparentMessageOrder)
{
    GameObject* oldParent = MakeRecorded("old");
    GameObject* newParent = MakeRecorded("new");
    GameObject* moved = MakeRecorded("moved", oldParent);
    MakeRecorded("inner", moved);
    SceneEvents().clear();

    ASSERT_TRUE(T(moved).SetParent(&T(newParent)));
    EXPECT_EQ(Notifications(), (std::vector<std::string>{
                                   "moved:BeforeParentChanged", "inner:BeforeParentChanged", "moved:Changed0x20",
                                   "moved:ParentChanged", "inner:Changed0x121", "inner:ParentChanged",
                                   "old:ChildrenChanged", "new:ChildrenChanged"}));

    // The same parent again moves the transform to the last sibling position.
    GameObject* sibling = Make("sibling", newParent);
    ASSERT_TRUE(T(moved).SetParent(&T(newParent)));
    EXPECT_EQ(T(newParent).GetChild(0), &T(sibling));
    EXPECT_EQ(T(newParent).GetChild(1), &T(moved));
}

// Moving an active object under an inactive parent deactivates its components; moving it back wakes them.
TEST_F(TransformTest, ReparentUnderInactiveParentDeactivates)
{
    GameObject* inactive = Make("inactive", nullptr, false);
    GameObject* moved = MakeRecorded("moved");
    MakeRecorded("inner", moved);
    SceneEvents().clear();
    ASSERT_TRUE(T(moved).SetParent(&T(inactive)));
    EXPECT_EQ(SceneEventsHolding("Deactivate"),
              (std::vector<std::string>{"inner:Deactivate0", "moved:Deactivate0"}));
    EXPECT_FALSE(moved->IsActiveInHierarchy());

    SceneEvents().clear();
    ASSERT_TRUE(T(moved).SetParent(nullptr));
    EXPECT_EQ(SceneEventsHolding("Awake"), (std::vector<std::string>{"inner:Awake8", "moved:Awake8"}));
    EXPECT_TRUE(moved->IsActiveInHierarchy());
}

// Each setter notifies with its own mask; descendants receive it with 0x101 added.
TEST_F(TransformTest, ChangeMasksOfTheSetters)
{
    struct Case
    {
        const char* name;
        std::function<void(Transform&)> change;
        const char* own;
        const char* inherited;
    };
    const Case cases[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition(Vector3f(1, 0, 0)); }, "Changed0x1", "Changed0x101"},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(AxisAngle(Vector3f::xAxis, 10)); }, "Changed0x2",
         "Changed0x103"},
        {"local euler", [](Transform& t) { t.SetLocalEulerAngles(Vector3f(0, 20, 0)); }, "Changed0x2",
         "Changed0x103"},
        {"local scale", [](Transform& t) { t.SetLocalScale(Vector3f(2, 2, 2)); }, "Changed0xb", "Changed0x10b"},
        {"position", [](Transform& t) { t.SetPosition(Vector3f(0, 3, 0)); }, "Changed0x1", "Changed0x101"},
        {"rotation", [](Transform& t) { t.SetRotation(AxisAngle(Vector3f::yAxis, 30)); }, "Changed0x2",
         "Changed0x103"},
        {"normalized rotation", [](Transform& t) { t.SetRotationNormalized(Quaternionf(0, 0, 2, 2)); }, "Changed0x2",
         "Changed0x103"},
        {"position and rotation",
         [](Transform& t) { t.SetPositionAndRotation(Vector3f(1, 1, 1), AxisAngle(Vector3f::zAxis, 5)); },
         "Changed0x3", "Changed0x103"},
        {"rotate around", [](Transform& t) { t.RotateAround(Vector3f::yAxis, 0.5f); }, "Changed0x2", "Changed0x103"},
    };
    GameObject* parent = MakeRecorded("parent");
    MakeRecorded("child", parent);
    for (const Case& c : cases)
    {
        SceneEvents().clear();
        c.change(T(parent));
        EXPECT_EQ(Notifications(),
                  (std::vector<std::string>{std::string("parent:") + c.own, std::string("child:") + c.inherited}))
            << c.name;
        EXPECT_TRUE(T(parent).GetHasChanged());
    }
}

// A sibling-order change reaches the moved transform and its descendants with 0x80; only game objects
// that listen for transform changes hear about it. The only child cannot move.
TEST_F(TransformTest, FirstSibling)
{
    GameObject* parent = Make("parent");
    GameObject* first = Make("first", parent);
    GameObject* quiet = Make("quiet", parent);
    MakeRecorded("inner", quiet);
    SceneEvents().clear();
    T(quiet).SetAsFirstSibling();
    EXPECT_EQ(T(parent).GetChild(0), &T(quiet));
    EXPECT_EQ(T(parent).GetChild(1), &T(first));
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"inner:Changed0x181", "inner:ParentChanged"}));

    SceneEvents().clear();
    T(quiet).SetAsFirstSibling();
    T(quiet).GetChild(0)->SetAsFirstSibling();
    EXPECT_TRUE(SceneEvents().empty());
}

// A pending deferred change is folded into the next notification that reaches the transform, which then
// reports its own change without the ancestor bit.
TEST_F(TransformTest, PendingMaskDropsTheAncestorBit)
{
    GameObject* parent = MakeRecorded("parent");
    GameObject* child = MakeRecorded("child", parent);
    MakeRecorded("grandchild", child);
    T(child).SetLocalPositionDeferred(Vector3f(0, 1, 0));
    EXPECT_EQ(T(child).GetPendingChangeMask(), kPositionChanged);
    SceneEvents().clear();
    T(parent).SetLocalRotation(AxisAngle(Vector3f::xAxis, 3));
    EXPECT_EQ(Notifications(),
              (std::vector<std::string>{"parent:Changed0x2", "child:Changed0x3", "grandchild:Changed0x103"}));
    EXPECT_EQ(T(child).GetPendingChangeMask(), 0);
}

// Hierarchy changes are refused while a parent is being activated or deactivated, with the error naming the
// transform, and silently for game objects being destroyed.
TEST_F(TransformTest, HierarchyChangesRefusedDuringActivationAndDestruction)
{
    GameObject* parent = Make("parent");
    GameObject* child = MakeRecorded("child", parent);
    GameObject* other = Make("other");
    bool result = true;
    auto* recorder = static_cast<MessageRecorder*>(child->GetComponentAtIndex(1));
    recorder->onDeactivate = [&](MessageRecorder&) { result = T(child).SetParent(&T(other)); };
    LogCapture log;
    parent->SetActive(false);
    EXPECT_FALSE(result);
    const std::optional<LogCapture::Entry> entry =
        log.Find("Cannot change GameObject hierarchy while activating or deactivating the parent.");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->instanceID, T(child).GetInstanceID());
    EXPECT_EQ(T(child).GetParent(), &T(parent));

    recorder->onDeactivate = nullptr;
    recorder->onWillDestroy = [&](MessageRecorder&) { result = T(other).SetParent(&T(child)); };
    result = true;
    size_t logged = log.All().size();
    DestroyObjectImmediately(parent);
    EXPECT_FALSE(result);
    EXPECT_EQ(log.All().size(), logged);
    EXPECT_EQ(T(other).GetParent(), nullptr);
}

// Removing from a parent leaves the own parent link (destruction relies on that); RemoveChild and
// FindChild work on the child list.
TEST_F(TransformTest, RemoveFromParentAndChildQueries)
{
    GameObject* parent = MakeRecorded("parent");
    GameObject* a = Make("a", parent);
    GameObject* b = MakeRecorded("b", parent);
    EXPECT_EQ(T(parent).FindChild(&T(b)), 1);
    SceneEvents().clear();
    T(b).RemoveFromParent(Transform::kWorldPositionStays);
    EXPECT_EQ(Notifications(),
              (std::vector<std::string>{"b:BeforeParentChanged", "b:Changed0x20", "b:ParentChanged",
                                        "parent:ChildrenChanged"}));
    EXPECT_EQ(T(parent).FindChild(&T(b)), T(parent).GetChildrenCount());
    EXPECT_EQ(T(b).GetParent(), &T(parent));
    // Put it back so the hierarchy is whole again.
    ASSERT_TRUE(T(b).SetParent(nullptr));
    T(parent).RemoveChild(&T(a));
    EXPECT_EQ(T(parent).GetChildrenCount(), 0);
    ASSERT_TRUE(T(a).SetParent(nullptr));
}

// Broadcasts go depth first in sibling order.
TEST_F(TransformTest, BroadcastDepthFirst)
{
    GameObject* root = MakeRecorded("root");
    GameObject* a = MakeRecorded("a", root);
    MakeRecorded("a1", a);
    MakeRecorded("b", root);
    SceneEvents().clear();
    MessagePayload payload;
    T(root).BroadcastMessageToHierarchy(kOnTransformParentChanged, payload);
    EXPECT_EQ(SceneEvents(),
              (std::vector<std::string>{"root:ParentChanged", "a:ParentChanged", "a1:ParentChanged",
                                        "b:ParentChanged"}));
}

// Search by path: exact names, "..", later children with the same name, roots only with a leading "/".
TEST_F(TransformTest, FindByPath)
{
    GameObject* level = Make("Level");
    GameObject* firstRoom = Make("Room", level);
    GameObject* secondRoom = Make("Room", level);
    GameObject* door = Make("Door", secondRoom);
    GameObject* roomRoot = Make("Room");
    Make("Hidden", level, false);
    (void)firstRoom;

    struct Case
    {
        const char* path;
        Transform* expected;
    };
    const Case fromLevel[] = {
        {"", &T(level)},
        {"Room", &T(firstRoom)},
        {"Room/Door", &T(door)},
        {"Room/Door/..", &T(secondRoom)},
        {"Room/Door/../..", &T(level)},
        {"..", nullptr},
        {"Roo", nullptr},
        {"Rooms", nullptr},
        {"Room/Window", nullptr},
    };
    for (const Case& c : fromLevel)
        EXPECT_EQ(T(level).FindByPath(c.path), c.expected) << c.path;

    const Case fromRoots[] = {
        {"Level", &T(level)},
        {"/Level", &T(level)},
        {"Level/Room/Door", &T(door)},
        {"/Room", &T(roomRoot)},
        {"Lev", nullptr},
        {"Levels", nullptr},
        {"/", nullptr},
        {"", nullptr},
        {"Level/Hidden", nullptr},
        {"/Door", nullptr},
    };
    for (const Case& c : fromRoots)
        EXPECT_EQ(GameObject::FindByPath(c.path), c.expected) << c.path;
    EXPECT_EQ(T(door).FindByPath("/Level/Room"), &T(firstRoom));
}

// The load-time repair: bad numbers zeroed, the rotation normalised, the parent's list completed, and lost,
// foreign and duplicate children removed with their errors.
TEST_F(TransformTest, CheckConsistencyRepairs)
{
    GameObject* parent = Make("parent");
    GameObject* foreign = Make("foreign");
    GameObject* other = Make("other");
    ASSERT_TRUE(T(foreign).SetParent(&T(other)));
    GameObject* own = Make("own", parent);
    GameObject* target = Make("target");

    const float nan = std::nanf("");
    const float inf = INFINITY;
    std::vector<int> children = {-999998, T(foreign).GetInstanceID(), T(own).GetInstanceID(), T(own).GetInstanceID()};
    std::vector<uint8_t> bytes =
        TransformBytes(target->GetInstanceID(), Quaternionf(nan, 0, 0, 0), Vector3f(inf, 2, -inf),
                       Vector3f(1, nan, 1), children, T(parent).GetInstanceID());
    Transform& t = T(target);
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& transfer) { t.ReadBinary(transfer); });
    // The parent link of "own" must name the repaired transform for it to stay.
    ASSERT_TRUE(T(own).SetParent(nullptr, Transform::kLocalPositionStays));
    ReadBytes(TransformBytes(own->GetInstanceID(), Quaternionf::identity(), Vector3f::zero, Vector3f::one, {},
                             t.GetInstanceID()),
              0, [&](BinaryReadTransfer& transfer) { T(own).ReadBinary(transfer); });

    LogCapture log;
    t.CheckConsistency();
    EXPECT_EQ(t.GetLocalPosition(), Vector3f(0, 2, 0));
    EXPECT_EQ(t.GetLocalScale(), Vector3f(1, 0, 1));
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::identity());
    EXPECT_EQ(T(parent).GetChild(T(parent).GetChildrenCount() - 1), &t);
    ASSERT_EQ(t.GetChildrenCount(), 1);
    EXPECT_EQ(t.GetChild(0), &T(own));

    const std::optional<LogCapture::Entry> lost = log.Find("CheckConsistency: Transform child can't be loaded");
    ASSERT_TRUE(lost.has_value());
    EXPECT_EQ(lost->instanceID, t.GetInstanceID());
    const std::optional<LogCapture::Entry> stranger = log.Find("CheckConsistency: Transform child has another parent");
    ASSERT_TRUE(stranger.has_value());
    EXPECT_EQ(stranger->instanceID, T(foreign).GetInstanceID());
    EXPECT_EQ(log.Count("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous "
                        "links from parent"),
              1);
    EXPECT_EQ(log.Find("linked multiple times")->instanceID, T(own).GetInstanceID());

    // Undo the hand-made links so tear-down sees a sound hierarchy.
    ASSERT_TRUE(T(own).SetParent(nullptr, Transform::kLocalPositionStays));
    ASSERT_TRUE(t.SetParent(nullptr, Transform::kLocalPositionStays));
}

// Links read from a damaged file can form a loop (a transform its own parent, or two parents of each other);
// waking such a transform cuts the loop at it instead of walking the loop for ever.
TEST_F(TransformTest, LoadedParentLoopIsCut)
{
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    const int ida = T(a).GetInstanceID();
    const int idb = T(b).GetInstanceID();
    LogCapture log;

    T(a).SetLinksWithoutNotification(ida, &ida, 1);
    T(a).AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(T(a).GetParent(), nullptr);

    T(a).SetLinksWithoutNotification(idb, &idb, 1);
    T(b).SetLinksWithoutNotification(ida, &ida, 1);
    T(a).AwakeFromLoad(kDidLoadFromDisk);
    T(b).AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(T(a).GetParent(), nullptr);
    EXPECT_EQ(T(b).GetParent(), &T(a));
    EXPECT_EQ(log.Count("Transform parent links form a loop; the parent link is removed"), 2);

    // Sound links again for tear-down.
    T(a).SetLinksWithoutNotification(0, nullptr, 0);
    T(b).SetLinksWithoutNotification(0, nullptr, 0);
}

// The binary form: the component's reference, ten floats, then children and father unless cloning;
// reading recomputes the scale kind and stores the references unresolved.
TEST_F(TransformTest, BinaryRoundTrip)
{
    GameObject* parent = Make("parent");
    GameObject* g = Make("g", parent);
    Make("c", g);
    T(g).SetLocalPosition(Vector3f(1, 2, 3));
    T(g).SetLocalRotation(AxisAngle(Vector3f::yAxis, 40));
    T(g).SetLocalScale(Vector3f(2, 3, 4));

    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { T(g).WriteBinary(t); });
    ASSERT_EQ(bytes.size(), 8u + 40 + 4 + 8 + 8);
    std::vector<uint8_t> expected = TransformBytes(g->GetInstanceID(), T(g).GetLocalRotation(), Vector3f(1, 2, 3),
                                                   Vector3f(2, 3, 4), {T(g).GetChild(0)->GetInstanceID()},
                                                   T(parent).GetInstanceID());
    EXPECT_EQ(bytes, expected);

    Transform* copy = CreateObjectFromCode<Transform>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_EQ(copy->GetLocalPosition(), T(g).GetLocalPosition());
    EXPECT_EQ(copy->GetLocalRotation(), T(g).GetLocalRotation());
    EXPECT_EQ(copy->GetLocalScale(), T(g).GetLocalScale());
    EXPECT_EQ(copy->GetScaleKind(), kNonUniformScaleTransform);
    ASSERT_EQ(copy->GetChildrenCount(), 1);
    EXPECT_FALSE(copy->GetChildrenInternal()[0].IsResolved());
    EXPECT_EQ(copy->GetChildrenInternal()[0].GetInstanceID(), T(g).GetChild(0)->GetInstanceID());
    EXPECT_EQ(copy->GetParent(), &T(parent));
    DestroyObjectNow(copy);

    std::vector<uint8_t> cloned = WriteBytes(kCloneTransfer, [&](BinaryWriteTransfer& t) { T(g).WriteBinary(t); });
    EXPECT_EQ(cloned.size(), 40u);
}

// The type tree as the serialized layout defines it.
TEST_F(TransformTest, TypeTreeFieldTable)
{
    GameObject* g = Make("g");
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    T(g).BuildTypeTree(builder);
    const std::vector<TypeTreeRow> expected = {
        {0, "Base", "Transform", -1, 0, 0},
        {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041, 0},
        {2, "m_FileID", "int", 4, 0x10041, 0},
        {2, "m_PathID", "int", 4, 0x10041, 0},
        {1, "m_LocalRotation", "Quaternionf", 16, 0x800, 0},
        {2, "x", "float", 4, 0x800, 0},
        {2, "y", "float", 4, 0x800, 0},
        {2, "z", "float", 4, 0x800, 0},
        {2, "w", "float", 4, 0x800, 0},
        {1, "m_LocalPosition", "Vector3f", 12, 0x800, 0},
        {2, "x", "float", 4, 0x800, 0},
        {2, "y", "float", 4, 0x800, 0},
        {2, "z", "float", 4, 0x800, 0},
        {1, "m_LocalScale", "Vector3f", 12, 0x800, 0},
        {2, "x", "float", 4, 0x800, 0},
        {2, "y", "float", 4, 0x800, 0},
        {2, "z", "float", 4, 0x800, 0},
        {1, "m_Children", "vector", -1, 0x10041, 0},
        {2, "Array", "Array", -1, 0x10041, 1},
        {3, "size", "int", 4, 0x10041, 0},
        {3, "data", "PPtr<Transform>", 8, 0x10041, 0},
        {4, "m_FileID", "int", 4, 0x10041, 0},
        {4, "m_PathID", "int", 4, 0x10041, 0},
        {1, "m_Father", "PPtr<Transform>", 8, 0x10001, 0},
        {2, "m_FileID", "int", 4, 0x10001, 0},
        {2, "m_PathID", "int", 4, 0x10001, 0},
    };
    ExpectTypeTreeRows(root, expected);

    TypeTree cloneRoot;
    TypeTreeBuilder cloneBuilder(cloneRoot, kCloneTransfer);
    T(g).BuildTypeTree(cloneBuilder);
    EXPECT_EQ(cloneRoot.m_Children.size(), 3u);
}
