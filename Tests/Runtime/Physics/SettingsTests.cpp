#include "Tests/Support/PhysicsSceneTest.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstdint>
#include <string>
#include <utility>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
PhysicMaterial* MakeMaterial(const char* name, float bounciness)
{
    auto* material = static_cast<PhysicMaterial*>(
        Object::CreateByClassID(PhysicMaterial::kClassID, 0, kMemManager, kCreateObjectRegistered));
    material->Reset();
    material->SetName(name);
    material->bounciness = bounciness;
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}

PhysicsMaterialDesc KitMaterial(const PhysicMaterial& material)
{
    PhysicsMaterialDesc desc;
    EXPECT_TRUE(GetMainScene()->SaveMaterial(material.GetMaterialIndex(), desc));
    return desc;
}

// The kit's memory is the engine's, under the physics label, from the start-up on: a block the kit takes and
// gives back shows in that label's allocator and leaves nothing behind.
TEST_F(PhysicsSceneTest, KitMemoryComesFromThePhysicsLabel)
{
    BaseAllocator* physics = GetAllocationManager().GetAllocator(kMemPhysics);
    ASSERT_NE(physics, nullptr);
    const size_t before = physics->GetUsedBytes();
    void* block = btAlignedAlloc(4096, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_GE(physics->GetUsedBytes(), before + 4096);
    btAlignedFree(block);
    EXPECT_EQ(physics->GetUsedBytes(), before);
}

// The solver's iterations read from data are kept within 1 to 100.
TEST_F(PhysicsSceneTest, SolverIterationsReadWithinRange)
{
    for (auto [stored, used] : {std::pair{0, 1}, std::pair{500, 100}, std::pair{12, 12}})
    {
        TextNode fields;
        fields.Add("m_SolverIterationCount") = TextNode::MakeScalar(std::to_string(stored));
        TextReadTransfer transfer(fields, "PhysicsManager.asset", nullptr);
        manager->ReadText(transfer);
        EXPECT_EQ(manager->GetSolverIterationCount(), used) << stored;
    }
}

// Data stored under the old keys still loads: the manager's bounce threshold and a material's bounciness.
TEST_F(PhysicsSceneTest, OldKeysStillRead)
{
    TextNode settings;
    settings.Add("m_BounceTreshold") = TextNode::MakeScalar("4.5");
    TextReadTransfer managerRead(settings, "PhysicsManager.asset", nullptr);
    managerRead.SetRootTypeName(manager->GetClassName());
    manager->ReadText(managerRead);
    EXPECT_EQ(GetMainScene()->GetBounceThreshold(), 4.5f);
    GetPhysicsSDK()->SetParameter(kPhysicsParamBounceThreshold, -2.0f);

    PhysicMaterial* material = MakeMaterial("Old", 0.0f);
    TextNode fields;
    fields.Add("bouncyness") = TextNode::MakeScalar("0.25");
    TextReadTransfer materialRead(fields, "Old.physicMaterial", nullptr);
    materialRead.SetRootTypeName(material->GetClassName());
    material->ReadText(materialRead);
    EXPECT_EQ(material->bounciness, 0.25f);
    managerRead.ReportUnknownFields();
    materialRead.ReportUnknownFields();
    EXPECT_FALSE(managerRead.HasErrors());
    EXPECT_FALSE(materialRead.HasErrors());
}

// The settings the kit keeps are the SDK's parameters, which every scene follows: the bounce threshold negated, the
// sleep speeds squared, read back as they were written.
TEST_F(PhysicsSceneTest, KitSettingsAreTheSDKsParameters)
{
    TextNode settings;
    settings.Add("m_BounceThreshold") = TextNode::MakeScalar("3");
    settings.Add("m_SleepVelocity") = TextNode::MakeScalar("0.3");
    settings.Add("m_SleepAngularVelocity") = TextNode::MakeScalar("0.7");
    TextReadTransfer read(settings, "PhysicsManager.asset", nullptr);
    manager->ReadText(read);
    PhysicsSDK& sdk = *GetPhysicsSDK();
    EXPECT_EQ(sdk.GetParameter(kPhysicsParamBounceThreshold), -3.0f);
    EXPECT_EQ(sdk.GetParameter(kPhysicsParamSleepLinearVelocitySquared), 0.3f * 0.3f);
    EXPECT_EQ(sdk.GetParameter(kPhysicsParamContinuousCollision), 1.0f) << "set by the manager";
    EXPECT_EQ(sdk.GetParameter(kPhysicsParamImprovedSpringSolver), 0.0f) << "set at start-up";
    PhysicsScene* cloth = PhysicsManager::GetLeastLoadedClothScene();
    for (PhysicsScene* scene : {GetMainScene(), GetInactiveScene(), cloth})
    {
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetBounceThreshold(), 3.0f);
        EXPECT_EQ(scene->GetSleepLinearVelocity(), 0.3f);
        EXPECT_EQ(scene->GetSleepAngularVelocity(), 0.7f);
    }
    TextNode written;
    TextWriteTransfer write(written, nullptr);
    manager->WriteText(write);
    for (auto [key, value] : {std::pair{"m_BounceThreshold", 3.0f}, std::pair{"m_SleepVelocity", 0.3f},
                              std::pair{"m_SleepAngularVelocity", 0.7f}})
    {
        const TextNode* node = written.Find(key);
        ASSERT_NE(node, nullptr) << key;
        EXPECT_EQ(std::stof(node->value), value) << key;
    }
    // Back to the defaults for the tests after this one.
    sdk.SetParameter(kPhysicsParamBounceThreshold, -2.0f);
    sdk.SetParameter(kPhysicsParamSleepLinearVelocitySquared, 0.15f * 0.15f);
    sdk.SetParameter(kPhysicsParamSleepAngularVelocitySquared, 0.14f * 0.14f);
}

// Without the kit (here another SDK holds it) the start-up says so and goes on: the interfaces are there, the
// scenes are not, and the hooks and the manager's operations do nothing.
TEST_F(PhysicsSceneTest, StartsWithoutTheKit)
{
    PhysicsManager::CleanupClass();
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    EXPECT_EQ(GetPhysicsInterface(), nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    PhysicsSDK* holder = PhysicsSDK::Create(kPhysicsKitVersion, nullptr, nullptr, PhysicsSDKDesc());
    ASSERT_NE(holder, nullptr);
    {
        LogCapture log;
        PhysicsManager::InitializeClass();
        EXPECT_TRUE(log.ContainsPart("Couldn't load physics"));
    }
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    EXPECT_EQ(GetMainScene(), nullptr);
    EXPECT_EQ(GetInactiveScene(), nullptr);
    EXPECT_NE(GetPhysicsInterface(), nullptr);
    EXPECT_NE(GetRaycastInterface(), nullptr);
    EXPECT_EQ(PhysicsManager::GetLeastLoadedClothScene(), nullptr);
    PhysicsManager::RestoreInterpolatedPoses();
    PhysicsManager::FixedStep();
    PhysicsManager::InterpolateRigidbodies();
    PhysicsManager::SimulateZeroTime();
    PhysicsManager::ResetScenesAfterUnload();
    manager->Reset();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    PhysicsManager::CleanupClass();
    holder->Release();
    PhysicsManager::InitializeClass();
    ASSERT_NE(GetPhysicsSDK(), nullptr);
    ASSERT_NE(GetMainScene(), nullptr);
}

// The manager's class hooks physics into the row that runs after a replaced level's objects went (scene
// destruction runs it): the emptied scene is rebuilt. Its clean-up takes the hook away.
TEST_F(PhysicsSceneTest, ObjectsUnloadedRebuildsTheScene)
{
    CallbackArray& unloaded = GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded];
    ASSERT_EQ(GetMainScene()->GetActorCount(), 0);
    GetMainScene()->SetGroupCollisionFlag(30, 31, false);
    unloaded.Invoke();
    ASSERT_NE(GetMainScene(), nullptr);
    EXPECT_TRUE(GetMainScene()->GetGroupCollisionFlag(30, 31)) << "a new scene";

    const int hooked = unloaded.GetCount();
    PhysicsManager::CleanupClass();
    EXPECT_EQ(unloaded.GetCount(), hooked - 1);
    PhysicsManager::InitializeClass();
    ASSERT_NE(GetMainScene(), nullptr);
    EXPECT_EQ(unloaded.GetCount(), hooked);
}

// Layer pairs: numbers outside 0..31 are refused with an error; a pair's bits are cleared on both rows, and the
// scene stops colliding the two layers.
TEST_F(PhysicsSceneTest, LayerPairsIgnoredBothWays)
{
    {
        LogCapture log;
        manager->IgnoreLayerCollision(5, 40, true);
        EXPECT_TRUE(log.ContainsPart("layer numbers must be between 0 and 31"));
    }
    manager->IgnoreLayerCollision(3, 7, true);
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[3], ~(1u << 7));
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[7], ~(1u << 3));
    EXPECT_FALSE(GetMainScene()->GetGroupCollisionFlag(7, 3));

    Orrin::GameObject* floor = MakeFloor(0);
    floor->SetLayer(3);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0.6f, 0));
    ball->SetLayer(7);
    AddSphere(ball, 0.5f);
    AddBody(ball);
    Step(20);
    EXPECT_LT(T(ball).GetPosition().y, 0.0f) << "falls through";
    manager->IgnoreLayerCollision(3, 7, false);
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[3], ~0u);
}

// Restitution is the bounciness within 0..1, the stored value left as set; after a level unload leaves the scene
// empty it is made again and the materials keep their values.
TEST_F(PhysicsSceneTest, MaterialsClampAndSurviveTheRebuild)
{
    PhysicMaterial* high = MakeMaterial("High", 1.5f);
    PhysicMaterial* low = MakeMaterial("Low", -0.2f);
    EXPECT_EQ(KitMaterial(*high).restitution, 1.0f);
    EXPECT_EQ(KitMaterial(*low).restitution, 0.0f);
    EXPECT_EQ(high->bounciness, 1.5f);

    ASSERT_EQ(GetMainScene()->GetActorCount(), 0);
    PhysicsScene* before = GetMainScene();
    GetPhysicsSDK()->SetParameter(kPhysicsParamBounceThreshold, -3.0f);
    // Marks the old scene: the rebuild applies the manager's layer matrix to the new one.
    before->SetGroupCollisionFlag(30, 31, false);
    high->dynamicFriction = 0.25f;
    high->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(before->GetTriggerReport(), nullptr);
    PhysicsManager::ResetScenesAfterUnload();
    ASSERT_NE(GetMainScene(), nullptr);
    EXPECT_TRUE(GetMainScene()->GetGroupCollisionFlag(30, 31)) << "a new scene";
    // The new scene reports into the manager's queues like the old one did.
    EXPECT_NE(dynamic_cast<TriggerMessage*>(GetMainScene()->GetTriggerReport()), nullptr);
    EXPECT_NE(dynamic_cast<ContactMessage*>(GetMainScene()->GetContactReport()), nullptr);
    EXPECT_NE(dynamic_cast<BrokenJointMessage*>(GetMainScene()->GetUserNotify()), nullptr);
    EXPECT_EQ(GetMainScene()->GetBounceThreshold(), 3.0f) << "the SDK's settings";
    GetPhysicsSDK()->SetParameter(kPhysicsParamBounceThreshold, -2.0f);
    ASSERT_TRUE(high->HasKitMaterial());
    EXPECT_EQ(KitMaterial(*high).dynamicFriction, 0.25f);
    EXPECT_EQ(KitMaterial(*high).restitution, 1.0f);

    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 3, 0));
    SphereCollider* sphere = AddSphere(ball, 0.5f);
    sphere->SetMaterial(high->GetInstanceID());
    EXPECT_EQ(sphere->GetShape()->GetMaterial(), high->GetMaterialIndex());
    DestroyObjectImmediately(high);
    DestroyObjectImmediately(low);
}

// The per-collider copy: made once, named after the shared material, or "Default (Instance)" without one.
TEST_F(PhysicsSceneTest, InstantiatedMaterials)
{
    PhysicMaterial* shared = MakeMaterial("Ice", 0.1f);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0, 0));
    SphereCollider* sphere = AddSphere(ball, 0.5f);
    PhysicMaterial* copy = PhysicMaterial::GetInstantiatedMaterial(shared, *sphere);
    EXPECT_STREQ(copy->GetName(), "Ice (Instance)");
    EXPECT_EQ(copy->bounciness, 0.1f);
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(copy, *sphere), copy);
    PhysicMaterial* none = PhysicMaterial::GetInstantiatedMaterial(nullptr, *sphere);
    EXPECT_STREQ(none->GetName(), "Default (Instance)");
    for (PhysicMaterial* m : {shared, copy, none})
        DestroyObjectImmediately(m);
}
} // namespace

// A collider's filter follows its layer when the layer changes after the collider joined the scene: a ball asleep
// on the floor moved onto an ignored layer falls through it, and a falling one moved off that layer lands.
TEST_F(PhysicsSceneTest, LayerChangeAfterJoiningRefilters)
{
    manager->IgnoreLayerCollision(3, 7, true);
    Orrin::GameObject* floor = MakeFloor(0);
    floor->SetLayer(3);
    Orrin::GameObject* ignored = MakeAt("Ignored", Vector3f(-3, 0.5f, 0));
    AddSphere(ignored, 0.5f);
    Rigidbody* sleeper = AddBody(ignored);
    Step(300);
    ASSERT_TRUE(sleeper->IsSleeping());
    Orrin::GameObject* kept = MakeAt("Kept", Vector3f(3, 0.6f, 0));
    kept->SetLayer(7);
    AddSphere(kept, 0.5f);
    AddBody(kept);
    Step(2);
    ignored->SetLayer(7);
    kept->SetLayer(0);
    Step(30);
    EXPECT_LT(T(ignored).GetPosition().y, 0.0f) << "falls through";
    EXPECT_GT(T(kept).GetPosition().y, 0.3f) << "lands";
    manager->IgnoreLayerCollision(3, 7, false);
}
