#include "Tests/Runtime/Physics/PhysicsSceneTest.h"

#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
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
} // namespace
