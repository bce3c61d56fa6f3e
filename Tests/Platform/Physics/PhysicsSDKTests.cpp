#include "Platform/Physics/PhysicsKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Reports : PhysicsErrorStream
{
    void ReportError(int, const char* message, const char*, int) override { errors.push_back(message); }
    bool ReportAssertViolation(const char*, const char*, int) override { return true; }
    void Print(const char*) override {}
    std::vector<std::string> errors;
};

PhysicsSceneDesc FixedSteps(float step, uint32_t iterations)
{
    PhysicsSceneDesc desc;
    desc.gravity = {0, -10, 0};
    desc.maxTimestep = step;
    desc.maxIterations = iterations;
    desc.timeStepMethod = kPhysicsTimeStepFixed;
    return desc;
}

// A body falling without damping: its speed tells how much time the scene stepped.
PhysicsActor* Faller(PhysicsScene& scene)
{
    PhysicsBodyDesc body;
    body.angularDamping = 0;
    PhysicsActorDesc desc;
    desc.body = &body;
    PhysicsShapeDesc sphere;
    sphere.type = kPhysicsSphereShape;
    sphere.dimensions = {0.5f, 0, 0};
    desc.shapes.push_back(sphere);
    return scene.CreateActor(desc);
}

class PhysicsSDKTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sdk = PhysicsSDK::Create(kPhysicsKitVersion, nullptr, nullptr, PhysicsSDKDesc());
        ASSERT_NE(sdk, nullptr);
    }
    void TearDown() override
    {
        if (sdk != nullptr)
            sdk->Release();
    }

    PhysicsSDK* sdk = nullptr;
};

// Another version, a refused descriptor and a second SDK while one lives get none, and say why; a later patch of
// the version is the same kit.
TEST_F(PhysicsSDKTest, RefusedCreations)
{
    Reports reports;
    PhysicsSDKDesc odd;
    odd.acceleratorPageSize = 3;
    EXPECT_EQ(PhysicsSDK::Create(0x02070000, nullptr, &reports, PhysicsSDKDesc()), nullptr);
    EXPECT_EQ(PhysicsSDK::Create(kPhysicsKitVersion, nullptr, &reports, odd), nullptr);
    EXPECT_EQ(PhysicsSDK::Create(kPhysicsKitVersion, nullptr, &reports, PhysicsSDKDesc()), nullptr);
    EXPECT_EQ(reports.errors.size(), 3u);
    EXPECT_TRUE(InitPhysicsCooking(nullptr, nullptr));
    Reports other;
    EXPECT_FALSE(InitPhysicsCooking(nullptr, &other)) << "the kit has one report sink";
    sdk->Release();
    EXPECT_FALSE(InitPhysicsCooking(nullptr, nullptr)) << "no SDK";
    sdk = PhysicsSDK::Create(kPhysicsKitVersion + 1, nullptr, nullptr, PhysicsSDKDesc());
    EXPECT_NE(sdk, nullptr) << "made again after the release";
}

// Parameters are the SDK's: a change reaches every scene made from it, and a scene made later starts with it. The
// bounce threshold is stored negated and the sleep speeds squared; refused values change nothing.
TEST_F(PhysicsSDKTest, ParametersReachEveryScene)
{
    PhysicsScene* first = sdk->CreateScene(FixedSteps(0.02f, 8));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(sdk->SetParameter(kPhysicsParamBounceThreshold, -3.0f));
    EXPECT_TRUE(sdk->SetParameter(kPhysicsParamSleepLinearVelocitySquared, 0.3f * 0.3f));
    EXPECT_TRUE(sdk->SetParameter(kPhysicsParamSkinWidth, 0.05f));
    EXPECT_FALSE(sdk->SetParameter(kPhysicsParamSkinWidth, -1.0f));
    EXPECT_FALSE(sdk->SetParameter(5, 1.0f)) << "unknown";
    EXPECT_EQ(sdk->GetParameter(5), 0.0f);
    PhysicsScene* second = sdk->CreateScene(FixedSteps(0.02f, 8));
    ASSERT_NE(second, nullptr);
    for (PhysicsScene* scene : {first, second})
    {
        EXPECT_EQ(scene->GetBounceThreshold(), 3.0f);
        EXPECT_EQ(scene->GetSleepLinearVelocity(), 0.3f);
        EXPECT_EQ(scene->GetSkinWidth(), 0.05f);
    }
    EXPECT_EQ(sdk->GetSceneCount(), 2);
    sdk->ReleaseScene(*first);
    EXPECT_EQ(sdk->GetSceneCount(), 1);
    PhysicsSceneDesc noSteps = FixedSteps(0, 8);
    EXPECT_EQ(sdk->CreateScene(noSteps), nullptr) << "fixed steps of no length";
}

// Fixed timing steps whole steps only, at most the iterations of them, and keeps the rest for the next call;
// variable timing steps once by the time given.
TEST_F(PhysicsSDKTest, FixedAndVariableTiming)
{
    PhysicsScene* scene = sdk->CreateScene(FixedSteps(0.02f, 3));
    ASSERT_NE(scene, nullptr);
    PhysicsActor* body = Faller(*scene);
    ASSERT_NE(body, nullptr);
    scene->Simulate(0.05f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -0.4f, 1e-4f) << "two steps, 0.01 s kept";
    scene->Simulate(0.01f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -0.6f, 1e-4f) << "the kept time makes the third";
    scene->Simulate(1.0f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -1.2f, 1e-4f) << "three steps at most";
    scene->SetTiming(1.0f, 8, kPhysicsTimeStepVariable);
    scene->Simulate(0.05f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -1.7f, 1e-4f) << "one step of the time given";
    scene->FlushCaches();
}
} // namespace
