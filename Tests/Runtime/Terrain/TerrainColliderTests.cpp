#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/PhysicsEngineModule.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Tests/Runtime/Terrain/TreeTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class TerrainColliderTest : public TreeTest
{
protected:
    TerrainCollider* AddCollider(Orrin::GameObject* go, TerrainData* data, bool trees = true)
    {
        auto* collider = Add<TerrainCollider>(go);
        collider->SetCreateTreeColliders(trees);
        collider->SetTerrainData(data->GetInstanceID());
        return collider;
    }
};

// The height field shape: the heightmap's scales, the default material's bits above the low seven, the terrain's
// position without its rotation, and a link in the heightmap's list.
TEST_F(TerrainColliderTest, HeightFieldShapeFollowsTheHeightmap)
{
    TerrainData* data = MakeTerrainData(0, 2.0f, 30.0f, [](int, int) { return 0.5f; });
    auto* material = CreateObjectFromCode<PhysicMaterial>();
    assets.push_back(material);
    material->SetKitMaterial(130, true);
    data->GetHeightmap().SetDefaultPhysicMaterialID(material->GetInstanceID());
    Orrin::GameObject* go = MakeAt("Terrain", Vector3f(10, 2, -5));
    T(go).SetRotation(EulerToQuaternion(Vector3f(0, 0.7f, 0.2f)));
    TerrainCollider* collider = AddCollider(go, data);
    PhysicsShape* shape = collider->GetShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetType(), kPhysicsHeightFieldShape);
    EXPECT_EQ(shape->GetHeightField(), data->GetHeightmap().GetExistingNxHeightField());
    float height = 0, row = 0, column = 0;
    shape->GetHeightFieldScales(height, row, column);
    EXPECT_FLOAT_EQ(height, 30.0f / 32766.0f);
    EXPECT_FLOAT_EQ(row, 2.0f);
    EXPECT_FLOAT_EQ(column, 2.0f);
    EXPECT_EQ(shape->GetMaterialIndexHighBits(), 128);
    EXPECT_EQ(shape->GetMaterial(), 130);
    const PhysicsPose pose = shape->GetGlobalPose();
    EXPECT_EQ(pose.position.x, 10.0f);
    EXPECT_EQ(pose.position.z, -5.0f);
    EXPECT_EQ(pose.rotation.w, 1.0f);
    EXPECT_TRUE(collider->IsLinkedToHeightmap());
    EXPECT_TRUE(CompareApproximately(collider->GetInverseSize(), Vector3f(1 / 32.0f, 1 / 30.0f, 1 / 32.0f)));
    // A ray from above lands on the half-height plane, moved with the terrain.
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(Ray(Vector3f(20, 100, 5), Vector3f(0, -1, 0)), 200, hit, -1));
    EXPECT_NEAR(hit.point.y, 2 + 15.0f, 0.01f);
    EXPECT_EQ(hit.collider, collider);

    // Setting the asset it already has rebuilds nothing; the asset's end drops the shapes, other flags do not.
    collider->SetTerrainData(data->GetInstanceID());
    EXPECT_EQ(collider->GetShape(), shape);
    for (int flags : {int(kTerrainHeightmap), kTerrainWillBeDestroyed | kTerrainHeightmap})
    {
        MessagePayload payload = MessagePayload::Int(flags);
        go->SendEngineMessage(kOnTerrainChanged, payload);
        EXPECT_EQ(collider->GetShape(), shape) << flags;
    }
    MessagePayload end = MessagePayload::Int(kTerrainWillBeDestroyed);
    go->SendEngineMessage(kOnTerrainChanged, end);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->IsLinkedToHeightmap());
}

// One upright static capsule per tree whose prefab has a capsule collider: radius |width| x r, the cylinder between
// the caps what is left of |height| x L (at least 0.00001), the centre scaled and mirrored with a negative width;
// trees without a capsule are skipped, and none are made when the collider is told not to.
TEST_F(TerrainColliderTest, TreesStandAsCapsules)
{
    TerrainData* data = MakeTerrainData(0, 4.0f, 20.0f, [](int, int) { return 0.0f; });
    Orrin::GameObject* pine = MakePrefab("Pine", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)), treeShader, true);
    auto* capsule = static_cast<CapsuleCollider*>(pine->FindComponentDerivedFrom(CapsuleCollider::kClassID));
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetCenter(Vector3f(0.25f, 2.0f, 0.0f));
    pine->SetLayer(9);
    Orrin::GameObject* stub = MakePrefab("Stub", AABB(Vector3f(0, 0.5f, 0), Vector3f(1, 0.5f, 1)), treeShader, true);
    auto* short_ = static_cast<CapsuleCollider*>(stub->FindComponentDerivedFrom(CapsuleCollider::kClassID));
    short_->SetRadius(1.0f);
    short_->SetHeight(1.0f);
    Orrin::GameObject* bush = MakePrefab("Bush", AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)), treeShader, false);
    AddPrototype(*data, pine);
    AddPrototype(*data, stub);
    AddPrototype(*data, bush);
    data->GetTreeDatabase().GetInstances() = {Tree(0.25f, 0.5f, 0, 2.0f, 1.5f), Tree(0.75f, 0.5f, 0, -2.0f, 1.5f),
                                              Tree(0.5f, 0.5f, 1), Tree(0.5f, 0.25f, 2)};
    Orrin::GameObject* go = MakeAt("Terrain", Vector3f(100, 0, 0));
    TerrainCollider* collider = AddCollider(go, data);
    const std::vector<PhysicsShape*>& shapes = collider->GetTreeShapes();
    ASSERT_EQ(shapes.size(), 3u);
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[size_t(i)]->GetType(), kPhysicsCapsuleShape);
        EXPECT_FLOAT_EQ(shapes[size_t(i)]->GetDimensions().x, 1.0f);
        EXPECT_FLOAT_EQ(shapes[size_t(i)]->GetDimensions().y, 6.0f - 2.0f);
        EXPECT_EQ(shapes[size_t(i)]->GetGroup(), 9);
        EXPECT_EQ(shapes[size_t(i)]->GetUserData(), collider);
    }
    const PhysicsPose a = shapes[0]->GetGlobalPose();
    const PhysicsPose b = shapes[1]->GetGlobalPose();
    EXPECT_FLOAT_EQ(a.position.x, 100 + 16 + 0.5f);
    EXPECT_FLOAT_EQ(b.position.x, 100 + 48 - 0.5f);
    EXPECT_FLOAT_EQ(a.position.y, 3.0f);
    EXPECT_FLOAT_EQ(shapes[2]->GetDimensions().y, 0.00001f);

    collider->SetCreateTreeColliders(false);
    collider->Create(nullptr);
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    EXPECT_NE(collider->GetShape(), nullptr);
}

// A ball dropped onto a slope rolls on the height field and stays on its surface: after 300 steps its centre is
// its radius from the ground along the ground's normal, within 0.01.
TEST_F(TerrainColliderTest, BallRestsOnTheSurface)
{
    TerrainData* data = MakeTerrainData(2, 1.0f, 20.0f, [](int x, int z) {
        const float dx = float(x) - 32.0f;
        const float dz = float(z) - 32.0f;
        return 0.2f + 0.0002f * (dx * dx + dz * dz);
    });
    AddCollider(MakeAt("Terrain", Vector3f(0, 0, 0)), data);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(45, 14, 40));
    AddSphere(ball, 1.0f);
    Rigidbody* body = AddBody(ball);
    Step(300);
    const Vector3f centre = body->GetPosition();
    const Heightmap& h = data->GetHeightmap();
    const float u = centre.x / 64.0f;
    const float v = centre.z / 64.0f;
    ASSERT_TRUE(u > 0 && u < 1 && v > 0 && v < 1) << "the ball left the terrain";
    const Vector3f ground(centre.x, h.GetInterpolatedHeight(u, v), centre.z);
    const float along = Dot(centre - ground, h.GetInterpolatedNormal(u, v));
    EXPECT_NEAR(along, 1.0f, 0.01f);
}

// The classes a module's registration queues, in its order: with every class already queued, each entry it adds
// is logged as a duplicate under its ID.
std::vector<int> QueuedClassIDs(const EngineModule& module)
{
    LogCapture log;
    module.registerClasses();
    std::vector<int> ids;
    for (const std::string& message : log.Messages())
        if (int id = 0; std::sscanf(message.c_str(), "ClassID: %d is already registered", &id) == 1)
            ids.push_back(id);
    return ids;
}

// Physics queues its classes in a fixed order, the terrain's collider last, which the terrain module hands it
// before registration; without that hand-over physics leaves the collider out, and the terrain never queues it.
TEST(TerrainColliderRegistration, LastOfThePhysicsClasses)
{
    EnsureEngineClassesRegistered();
    ASSERT_TRUE(ClassRegistry::IsRegistered(TerrainCollider::kClassID));
    EXPECT_EQ(ClassRegistry::GetSuperClassID(TerrainCollider::kClassID), Collider::kClassID);
    std::vector<int> order = {54, 55, 56, 57, 59, 64, 65, 75, 134, 135, 136, 138, 140, 143, 144, 145, 146, 153, 154};
    EXPECT_EQ(QueuedClassIDs(GetPhysicsEngineModule()), order);
    const std::vector<int> terrain = QueuedClassIDs(GetTerrainModule());
    EXPECT_FALSE(terrain.empty());
    EXPECT_EQ(std::count(terrain.begin(), terrain.end(), TerrainCollider::kClassID), 0);

    SetTerrainColliderRegistration(nullptr);
    order.pop_back();
    EXPECT_EQ(QueuedClassIDs(GetPhysicsEngineModule()), order);
    GetTerrainModule().beforeClassRegistration();
}
} // namespace
