#include "Tests/Support/PhysicsSceneTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Vector3f Dimensions(const Collider& collider)
{
    const PhysicsVec3 d = collider.GetShape()->GetDimensions();
    return Vector3f(d.x, d.y, d.z);
}

// The kit sizes from the collider's values and its world scale.
TEST_F(PhysicsSceneTest, ShapeSizesTakeTheScale)
{
    struct Case
    {
        const char* name;
        Vector3f scale;
        int kind;  // 0 box, 1 sphere, 2 capsule
        Vector3f values;  // box size; sphere radius in x; capsule radius, height, direction
        Vector3f expected;  // box half extents; sphere radius in x; capsule radius, cylinder length
    };
    const Case cases[] = {
        {"mirrored, squashed box", {1, -1, 0.5f}, 0, {2, 4, 6}, {1, 2, 1.5f}},
        {"sphere by the largest axis", {2, 3, -4}, 1, {1, 0, 0}, {4, 0, 0}},
        {"sphere of no size", {1, 1, 1}, 1, {0, 0, 0}, {0.00001f, 0, 0}},
        {"capsule whose caps touch", {1, 1, 1}, 2, {0.5f, 1, 1}, {0.5f, 0.00001f, 0}},
        {"capsule with a cylinder", {1, 1, 1}, 2, {0.5f, 3, 1}, {0.5f, 2, 0}},
        {"capsule along x: radius by x, height by y", {3, 1, 1}, 2, {0.5f, 4, 0}, {1.5f, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orrin::GameObject* go = MakeAt("Shape", Vector3f(0, 0, 0));
        T(go).SetLocalScale(c.scale);
        Collider* collider = nullptr;
        if (c.kind == 0)
            collider = AddBox(go, c.values);
        else if (c.kind == 1)
            collider = AddSphere(go, c.values.x);
        else
        {
            auto* capsule = Add<CapsuleCollider>(go);
            capsule->SetRadius(c.values.x);
            capsule->SetHeight(c.values.y);
            capsule->SetDirection(int(c.values.z));
            collider = capsule;
        }
        ASSERT_NE(collider->GetShape(), nullptr);
        const Vector3f d = Dimensions(*collider);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        if (c.kind != 1)
        {
            EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
        }
        if (c.kind == 0)
        {
            EXPECT_NEAR(d.z, c.expected.z, 1e-5f);
        }
        DestroyAllGameObjects();
    }
}

// The stored forms: the box and the sphere are at class version 2, the capsule has none; their own fields follow
// the collider's in this order.
TEST_F(PhysicsSceneTest, PrimitiveColliderStoredForms)
{
    Orrin::GameObject* go = MakeAt("Shapes", Vector3f(0, 0, 0));
    const struct
    {
        Collider* collider;
        int version;
        std::vector<std::string> last;
    } cases[] = {
        {AddBox(go, Vector3f(1, 1, 1)), 2, {"m_Size", "m_Center"}},
        {AddSphere(go, 1), 2, {"m_Radius", "m_Center"}},
        {Add<CapsuleCollider>(go), 1, {"m_Radius", "m_Height", "m_Direction", "m_Center"}},
    };
    for (const auto& c : cases)
    {
        TypeTree tree;
        BuildObjectTypeTree(*c.collider, tree, 0);
        SCOPED_TRACE(tree.m_Type);
        EXPECT_EQ(tree.m_Version, c.version);
        std::vector<std::string> names;
        for (const TypeTree& child : tree.m_Children)
            names.push_back(child.m_Name);
        ASSERT_GE(names.size(), c.last.size());
        EXPECT_EQ(std::vector<std::string>(names.end() - c.last.size(), names.end()), c.last);
    }
    DestroyAllGameObjects();
}

// The kit's capsule lies along its Y axis: the shape is turned onto the collider's axis, and along Y half round
// about X (the same capsule, in a frame turned from its transform's).
TEST_F(PhysicsSceneTest, CapsulesLieAlongTheirAxis)
{
    const Vector3f axes[] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (int direction = 0; direction < 3; ++direction)
    {
        SCOPED_TRACE(direction);
        Orrin::GameObject* go = MakeAt("Capsule", Vector3f(0, 0, 0));
        auto* capsule = Add<CapsuleCollider>(go);
        capsule->SetDirection(direction);
        ASSERT_NE(capsule->GetShape(), nullptr);
        const PhysicsQuat q = capsule->GetShape()->GetGlobalPose().rotation;
        const Vector3f along = RotateVectorByQuat(Quaternionf(q.x, q.y, q.z, q.w), Vector3f(0, 1, 0));
        EXPECT_NEAR(std::fabs(Dot(along, axes[direction])), 1.0f, 1e-5f);
        if (direction == 1)
        {
            EXPECT_EQ(std::fabs(q.x), 1.0f);
            EXPECT_EQ(q.w, 0.0f);
        }
        DestroyAllGameObjects();
    }
}

// A collider has a shape only while enabled on an active object; without one it measures as a point and no ray
// hits it. Each enable after a disable builds a new shape.
TEST_F(PhysicsSceneTest, EnabledAndActiveColliders)
{
    Orrin::GameObject* go = MakeAt("Box", Vector3f(1, 2, 3));
    BoxCollider* box = AddBox(go, Vector3f(1, 1, 1));
    ASSERT_NE(box->GetShape(), nullptr);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    const AABB bounds = box->GetBounds();
    EXPECT_EQ(bounds.GetCenter(), Vector3f(1, 2, 3));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0));
    RaycastHit hit;
    EXPECT_FALSE(box->Raycast(Ray(Vector3f(1, 10, 3), Vector3f(0, -1, 0)), 100, hit));
    box->SetEnabled(true);
    EXPECT_NE(box->GetShape(), nullptr);
    EXPECT_TRUE(box->Raycast(Ray(Vector3f(1, 10, 3), Vector3f(0, -1, 0)), 100, hit));
    go->SetActive(false);
    EXPECT_EQ(box->GetShape(), nullptr);
}

// A body added above a collider takes its shape; removed, the shape goes back to a static actor. A collider moved
// under another body moves to that body's actor. A trigger leaves the body's mass distribution alone.
TEST_F(PhysicsSceneTest, ShapesFollowTheBodiesAboveThem)
{
    Orrin::GameObject* carrier = MakeAt("Carrier", Vector3f(0, 0, 0));
    Orrin::GameObject* part = MakeAt("Part", Vector3f(0, 1, 0), carrier);
    BoxCollider* box = AddBox(part, Vector3f(1, 1, 1));
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    Rigidbody* body = AddBody(carrier);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    const PhysicsPose massPose = body->GetActor()->GetCMassLocalPose();
    EXPECT_NEAR(massPose.position.y, 1.0f, 1e-5f);

    Orrin::GameObject* trigger = MakeAt("Trigger", Vector3f(0, -5, 0), carrier);
    AddBox(trigger, Vector3f(1, 1, 1))->SetIsTrigger(true);
    EXPECT_NEAR(body->GetActor()->GetCMassLocalPose().position.y, 1.0f, 1e-5f);

    Orrin::GameObject* other = MakeAt("Other", Vector3f(5, 0, 0));
    Rigidbody* otherBody = AddBody(other);
    T(part).SetParent(&T(other));
    EXPECT_EQ(box->GetAttachedRigidbody(), otherBody);

    DestroyObjectImmediately(otherBody);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_FALSE(box->GetShape()->GetActor().IsDynamic());
}

// Shapes of a continuously colliding body carry an inner skeleton at half their size (the box's nearest face,
// the octahedron's faces at r/sqrt(3), the capsule's waist), made anew when the size changes and gone when the
// body goes back to discrete collision.
TEST_F(PhysicsSceneTest, ContinuousBodiesSweepTheirShapesSkeletons)
{
    Orrin::GameObject* crate = MakeAt("Crate", Vector3f(0, 5, 0));
    BoxCollider* box = AddBox(crate, Vector3f(2, 4, 6));
    Rigidbody* body = AddBody(crate);
    EXPECT_EQ(box->GetShape()->GetCCDSkeleton(), nullptr) << "discrete";
    body->SetCollisionDetectionMode(1);
    ASSERT_NE(box->GetShape()->GetCCDSkeleton(), nullptr);
    EXPECT_NEAR(box->GetShape()->GetCCDSkeleton()->GetInnerRadius(), 0.5f, 1e-5f);
    box->SetSize(Vector3f(4, 4, 6));
    EXPECT_NEAR(box->GetShape()->GetCCDSkeleton()->GetInnerRadius(), 1.0f, 1e-5f);

    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(5, 5, 0));
    SphereCollider* sphere = AddSphere(ball, 2.0f);
    AddBody(ball)->SetCollisionDetectionMode(2);
    ASSERT_NE(sphere->GetShape()->GetCCDSkeleton(), nullptr);
    EXPECT_NEAR(sphere->GetShape()->GetCCDSkeleton()->GetInnerRadius(), 1.0f / std::sqrt(3.0f), 1e-5f);

    Orrin::GameObject* pill = MakeAt("Pill", Vector3f(-5, 5, 0));
    CapsuleCollider* capsule = Add<CapsuleCollider>(pill);
    capsule->SetRadius(1.0f);
    capsule->SetHeight(4.0f);
    AddBody(pill)->SetCollisionDetectionMode(1);
    ASSERT_NE(capsule->GetShape()->GetCCDSkeleton(), nullptr);
    // Waist vertices at a = 0.5 about the axis: the side faces lie 0.5 / sqrt(2) from it.
    EXPECT_NEAR(capsule->GetShape()->GetCCDSkeleton()->GetInnerRadius(), 0.5f / std::sqrt(2.0f), 1e-5f);

    body->SetCollisionDetectionMode(0);
    EXPECT_EQ(box->GetShape()->GetCCDSkeleton(), nullptr);
}

// A fast continuous body stops at thin static geometry; at a thin moving body only when it collides continuously
// with dynamic shapes as well, and a discrete one passes through both.
TEST_F(PhysicsSceneTest, ContinuousModesChooseWhatASweepMeets)
{
    struct Case
    {
        const char* name;
        int mode;
        bool movingPlate;
        bool stops;
    };
    const Case cases[] = {
        {"discrete through a static plate", 0, false, false},
        {"continuous at a static plate", 1, false, true},
        {"continuous through a moving plate", 1, true, false},
        {"continuous with dynamic shapes at a moving plate", 2, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orrin::GameObject* plate = MakeAt("Plate", Vector3f(0, 0, 5));
        AddBox(plate, Vector3f(4, 4, 0.05f));
        if (c.movingPlate)
        {
            Rigidbody* body = AddBody(plate);
            body->SetUseGravity(false);
            body->SetMass(10);
        }
        Orrin::GameObject* dart = MakeAt("Dart", Vector3f(0, 0, 0));
        AddSphere(dart, 0.1f);
        Rigidbody* body = AddBody(dart);
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(c.mode);
        body->SetVelocity(Vector3f(0, 0, 100));
        Step(10);
        // The moving plate is pushed along by a dart it stops.
        const float plateZ = T(plate).GetPosition().z;
        EXPECT_EQ(body->GetPosition().z < plateZ, c.stops) << body->GetPosition().z << " " << plateZ;
        DestroyAllGameObjects();
    }
}

// A fast continuous body's sweep leaves a predictive contact for the step; a body destroyed after that step
// takes it along, so the next step's look over the contacts (here after a change of the layer matrix) meets
// none of a body that is gone.
TEST_F(PhysicsSceneTest, ASweptContactGoesWithItsBody)
{
    MakeFloor(0);
    Orrin::GameObject* dart = MakeAt("Dart", Vector3f(0, 1, 0));
    AddSphere(dart, 0.1f);
    Rigidbody* body = AddBody(dart);
    body->SetCollisionDetectionMode(1);
    body->SetVelocity(Vector3f(0, -200, 0));
    Step(1);
    DestroyObjectImmediately(dart);
    manager->IgnoreLayerCollision(3, 4, true);
    Step(1);
    manager->IgnoreLayerCollision(3, 4, false);
}

// A collider under a body whose transform is not finite logs on each attempt to build its shape, and has none.
TEST_F(PhysicsSceneTest, NonFinitePosesMakeNoShape)
{
    Orrin::GameObject* carrier = MakeAt("Carrier", Vector3f(0, 0, 0));
    AddBody(carrier);
    Orrin::GameObject* part = MakeAt("Part", Vector3f(0, 0, 0), carrier);
    T(part).SetLocalPosition(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    LogCapture log;
    BoxCollider* box = Add<BoxCollider>(part);
    EXPECT_EQ(box->GetShape(), nullptr);
    ASSERT_FALSE(log.All().empty());
    for (const auto& entry : log.All())
        EXPECT_EQ(entry.message, "Invalid parameter because it was infinity or nan.");
    EXPECT_TRUE(log.ContainsPart("Invalid parameter because it was infinity or nan."));
}

// Constraints keep the six freeze bits; a body of triggers alone has its own mass with unit inertia at the
// origin; a body keeps its velocity across deactivation.
TEST_F(PhysicsSceneTest, BodyConstraintsMassAndActivation)
{
    Orrin::GameObject* go = MakeAt("Body", Vector3f(0, 10, 0));
    Rigidbody* body = AddBody(go);
    body->SetConstraints(0x81);
    EXPECT_EQ(body->GetConstraints(), 0);
    body->SetMass(3);
    AddBox(go, Vector3f(1, 1, 1))->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(body->GetActor()->GetMass(), 3.0f);
    const PhysicsVec3 inertia = body->GetActor()->GetMassSpaceInertiaTensor();
    EXPECT_EQ(Vector3f(inertia.x, inertia.y, inertia.z), Vector3f(1, 1, 1));

    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(1, 2, 3));
    go->SetActive(false);
    EXPECT_FALSE(body->IsInMainScene());
    go->SetActive(true);
    EXPECT_TRUE(body->IsInMainScene());
    EXPECT_EQ(body->GetVelocity(), Vector3f(1, 2, 3));
}

// The colliders of a body are built again only when its collision detection mode changes: neither setting the
// same mode nor a later awake rebuilds them (a rebuilt shape would lose the group marked on it here).
TEST_F(PhysicsSceneTest, SameCollisionDetectionModeKeepsTheShapes)
{
    Orrin::GameObject* go = MakeAt("Body", Vector3f(0, 10, 0));
    BoxCollider* box = AddBox(go, Vector3f(1, 1, 1));
    Rigidbody* body = AddBody(go);
    body->SetCollisionDetectionMode(1);
    ASSERT_NE(box->GetShape(), nullptr);
    box->GetShape()->SetGroup(5);
    body->SetCollisionDetectionMode(1);
    body->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(box->GetShape()->GetGroup(), 5);
    body->SetCollisionDetectionMode(2);
    EXPECT_EQ(box->GetShape()->GetGroup(), 0);
    EXPECT_NE(box->GetShape()->GetFlags() & kPhysicsDynamicContinuous, 0u);
}

// A sphere pressed into a flat mesh beside the seam of its two triangles also touches the far triangle's edge,
// whose contact leans off the face; a mesh with smooth sphere collisions gives it the face's normal, whichever of
// the two is made first.
TEST_F(PhysicsSceneTest, SmoothSphereCollisionsHideTheSeams)
{
    struct Case
    {
        const char* name;
        bool smooth;
        bool meshFirst;
    };
    const Case cases[] = {
        {"rough, mesh first", false, true},
        {"smooth, mesh first", true, true},
        {"smooth, sphere first", true, false},
    };
    // Two triangles facing up, their seam along x + z = 0.
    Mesh* mesh = MakeMesh({{-2, 0, -2}, {2, 0, -2}, {-2, 0, 2}, {2, 0, 2}}, {0, 2, 1, 1, 2, 3});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto makeGround = [&] {
            Orrin::GameObject* ground = MakeAt("Ground", Vector3f(0, 0, 0));
            auto* collider = Add<MeshCollider>(ground);
            collider->SetSmoothSphereCollisions(c.smooth);
            collider->SetSharedMesh(mesh->GetInstanceID());
            ASSERT_NE(collider->GetShape(), nullptr);
        };
        if (c.meshFirst)
            makeGround();
        Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0.05f, 0.45f, 0.05f));
        AddSphere(ball, 0.5f);
        AddBody(ball)->SetUseGravity(false);
        ContactRecorder* recorder = AddContactRecorder(ball, 1);
        if (!c.meshFirst)
            makeGround();
        Step(1);
        ASSERT_FALSE(recorder->records.empty());
        float lean = 0;
        for (const ContactPointRecord& contact : recorder->records.back().contacts)
            lean = std::max(lean, std::sqrt(contact.normal.x * contact.normal.x + contact.normal.z * contact.normal.z));
        if (c.smooth)
            EXPECT_LT(lean, 0.01f);
        else
            EXPECT_GT(lean, 0.05f);
        DestroyAllGameObjects();
    }
}
} // namespace
