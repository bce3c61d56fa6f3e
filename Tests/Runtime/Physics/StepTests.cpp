#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// A dropped sphere falls g·dt²·n(n+1)/2 after n steps while in the air, then comes to rest on the floor.
TEST_F(PhysicsSceneTest, ADroppedSphereFallsByTheStepFormulaThenRests)
{
    MakeFloor(0);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 5, 0));
    AddSphere(ball, 0.5f);
    Rigidbody* body = AddBody(ball);
    for (int n = 1; n <= 30; ++n)
    {
        Step();
        const float fallen = 5.0f - T(ball).GetPosition().y;
        const float expected = kGravity * kStep * kStep * n * (n + 1) / 2;
        ASSERT_NEAR(fallen, expected, expected * 0.001f) << "step " << n;
    }
    Step(300);
    EXPECT_NEAR(T(ball).GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.05f);
}

// The constant force pushes its body before each fixed step: the world force and torque as given, the relative ones
// turned with the body; a kinematic body takes nothing and nothing is logged.
TEST_F(PhysicsSceneTest, ConstantForcePushesItsBodyEveryFixedStep)
{
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 10, 0));
    T(ball).SetRotation(EulerToQuaternion(Vector3f(0, kPI / 2, 0)));
    AddSphere(ball, 0.5f);
    Rigidbody* body = AddBody(ball);
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    body->SetAngularDrag(0.0f);
    ConstantForce* push = Add<ConstantForce>(ball);
    push->force = Vector3f(4, 0, 0);
    push->relativeForce = Vector3f(0, 0, 2);
    // A solid ball of mass 2 and radius 0.5 has the inertia 0.2 about every axis.
    push->torque = Vector3f(0, 0.2f, 0);
    push->relativeTorque = Vector3f(0.2f, 0, 0);
    const Quaternionf turn = body->GetRotation();
    LogCapture log;
    for (int n = 1; n <= 3; ++n)
    {
        GetFixedBehaviourManager().Update();
        Step();
        const Vector3f velocity = (Vector3f(4, 0, 0) + turn * Vector3f(0, 0, 2)) * (kStep * n / 2.0f);
        const Vector3f spin = (Vector3f(0, 1, 0) + turn * Vector3f(1, 0, 0)) * (kStep * n);
        ASSERT_LT(Magnitude(body->GetVelocity() - velocity), 1e-4f) << "step " << n;
        ASSERT_LT(Magnitude(body->GetAngularVelocity() - spin), 1e-3f) << "step " << n;
    }

    body->SetIsKinematic(true);
    const Vector3f still = body->GetPosition();
    GetFixedBehaviourManager().Update();
    Step();
    EXPECT_EQ(body->GetPosition(), still);
    EXPECT_TRUE(log.All().empty());
}

// A kinematic body keeps the place its transform gives it: gravity and the write-back leave it, and only a move
// takes it elsewhere.
TEST_F(PhysicsSceneTest, AKinematicBodyMovesOnlyWhenMoved)
{
    Orrin::GameObject* lift = MakeAt("Lift", Vector3f(0, 2, 0));
    AddBox(lift, Vector3f(1, 1, 1));
    Rigidbody* body = AddBody(lift);
    body->SetIsKinematic(true);
    Step(10);
    EXPECT_EQ(T(lift).GetPosition(), Vector3f(0, 2, 0));
    body->MovePosition(Vector3f(0, 3, 0));
    Step();
    EXPECT_NEAR(body->GetPosition().y, 3.0f, 1e-4f);
}

// Parents are written back before the bodies nested in them; a hierarchy deeper than the last list is put in
// it with one error.
TEST_F(PhysicsSceneTest, WriteBackListsByDepth)
{
    PhysicsListNode<Rigidbody> deep(nullptr), deeper(nullptr);
    LogCapture log;
    manager->AddRigidbodyToDepthList(62, deep);
    EXPECT_TRUE(log.All().empty());
    manager->AddRigidbodyToDepthList(63, deeper);
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("Too deep hierarchy to perform rigidbody ordering"));
    EXPECT_EQ(manager->GetDepthListSize(62), 1);
    EXPECT_EQ(manager->GetDepthListSize(63), 1);
    deep.Unlink();
    deeper.Unlink();

    Orrin::GameObject* parent = MakeAt("Parent", Vector3f(0, 10, 0));
    AddBody(parent);
    Orrin::GameObject* child = MakeAt("Child", Vector3f(0, 10, 0), parent);
    AddBody(child);
    EXPECT_EQ(manager->GetDepthListSize(0), 1);
    EXPECT_EQ(manager->GetDepthListSize(1), 1);
}

// While time stands still no fixed step runs, but the zero-length step still finds new contacts and delivers
// their messages.
TEST_F(PhysicsSceneTest, ZeroTimeStepDeliversWithoutMoving)
{
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 0, 0));
    AddBox(zone, Vector3f(2, 2, 2))->SetIsTrigger(true);
    AddContactRecorder(zone);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0.5f, 0));
    AddSphere(ball, 0.25f);
    AddBody(ball);
    SceneEvents().clear();
    PhysicsManager::SimulateZeroTime();
    EXPECT_EQ(T(ball).GetPosition(), Vector3f(0, 0.5f, 0));
    EXPECT_EQ(SceneEvents(), std::vector<std::string>{"Zone:OnTriggerEnter:Ball"});
}

// A virtual clock and the time manager in its slot, driving frames as the player loop does: the undo of the last
// interpolated poses before the frame's first fixed step, the fixed steps, then the interpolation.
class InterpolationTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        RegisterTestClasses<TimeManager>();
        TimeManager::SetRealtimeClock(&ReadClock, this);
        time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, time);
    }
    void TearDown() override
    {
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(time);
        TimeManager::SetRealtimeClock(nullptr, nullptr);
        PhysicsSceneTest::TearDown();
    }
    static double ReadClock(void* self) { return static_cast<InterpolationTest*>(self)->clock; }
    int Frame(double seconds)
    {
        clock += seconds;
        time->Update();
        int steps = 0;
        while (time->StepFixedTime())
        {
            if (steps++ == 0)
                PhysicsManager::RestoreInterpolatedPoses();
            PhysicsManager::FixedStep();
        }
        PhysicsManager::InterpolateRigidbodies();
        return steps;
    }
    float Factor() const
    {
        return float((time->GetCurTime() - time->GetFixedTime()) / time->GetFixedDeltaTime());
    }

    double clock = 100.0;
    TimeManager* time = nullptr;
};

// Between fixed steps the transform lies on the line from the pose before the last step to the pose after it, by
// the part of a step elapsed; past a whole step it is the simulated pose, and inside a step the previous one. A
// teleported body is not blended that frame and is blended again after the next step.
TEST_F(InterpolationTest, BlendsBetweenStepsAndSkipsATeleport)
{
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 50, 0));
    AddSphere(ball, 0.5f);
    Rigidbody* body = AddBody(ball);
    body->SetInterpolation(Rigidbody::kInterpolate);
    Frame(0.5);
    Frame(0.5);
    ASSERT_GT(Frame(0.1), 0);

    for (double seconds : {0.013, 0.007, 0.031, 0.002})
    {
        Frame(seconds);
        const float after = body->GetPosition().y;
        const float f = Factor();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float previous = body->GetInterpolationEntry()->previousPosition.y;
        EXPECT_NEAR(T(ball).GetPosition().y, previous * (1 - f) + after * f, 1e-4f) << seconds;
    }

    // Past a whole step with no step run: the factor is 1.
    clock += 0.05;
    time->Update();
    PhysicsManager::InterpolateRigidbodies();
    EXPECT_NEAR(T(ball).GetPosition().y, body->GetPosition().y, 1e-5f);
    // Inside a step the elapsed part is 0: the pose before the step.
    ASSERT_TRUE(time->StepFixedTime());
    PhysicsManager::RestoreInterpolatedPoses();
    PhysicsManager::FixedStep();
    PhysicsManager::InterpolateRigidbodies();
    EXPECT_NEAR(T(ball).GetPosition().y, body->GetInterpolationEntry()->previousPosition.y, 1e-5f);
    while (time->StepFixedTime())
        PhysicsManager::FixedStep();

    body->SetPosition(Vector3f(10, 20, 0));
    T(ball).SetPosition(Vector3f(10, 20, 0));
    PhysicsManager::InterpolateRigidbodies();
    EXPECT_EQ(T(ball).GetPosition(), Vector3f(10, 20, 0)) << "a teleport is not blended";
    Frame(0.021);
    EXPECT_NE(body->GetInterpolationEntry()->skip, 1);
    EXPECT_LT(T(ball).GetPosition().y, 20.0f);
    EXPECT_GT(T(ball).GetPosition().y, body->GetPosition().y - 1e-5f);
}
} // namespace
