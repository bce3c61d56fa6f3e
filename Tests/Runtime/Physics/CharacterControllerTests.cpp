#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>
#include <functional>

#include "Platform/Physics/PhysicsController.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Tests/Support/LogCapture.h"

namespace
{

class CharacterControllerTest : public PhysicsSceneTest
{
protected:
    // The default controller (radius 0.3, height 2, step 0.3, slope 45) standing with its centre there.
    CharacterController* MakeController(const Vector3f& position, const char* name = "Walker")
    {
        return Add<CharacterController>(MakeAt(name, position));
    }
    // A static box of that size, centred there and turned about Z by the angle in degrees.
    Orrin::GameObject* MakeBlock(const char* name, const Vector3f& center, const Vector3f& size, float degrees = 0)
    {
        Orrin::GameObject* go = MakeAt(name, center);
        T(go).SetRotation(EulerToQuaternion(Vector3f(0, 0, degrees * kPI / 180)));
        AddBox(go, size);
        return go;
    }
    // A ramp 6 long rising at the angle along X; its top surface starts on the floor at x = 2.
    void MakeRamp(float degrees)
    {
        const float a = degrees * kPI / 180;
        MakeBlock("Ramp", Vector3f(2 + 3 * std::cos(a) + 0.1f * std::sin(a), 3 * std::sin(a) - 0.1f * std::cos(a), 0),
                  Vector3f(6, 0.2f, 4), degrees);
    }
};

// What a walk does in the test scene: it slides along walls and stops under ceilings, climbs steps up to the step
// offset and slopes up to the slope limit, and stays on the ground it presses down on.
TEST_F(CharacterControllerTest, WalksThroughTheScene)
{
    struct Case
    {
        const char* name;
        std::function<void()> build;
        Vector3f move;
        int moves;
        uint32_t lastFlags;
        // The bounds of the centre after the walk.
        float minX, maxX, minY, maxY;
    };
    const float ground = 1.0f + 0.08f;
    const Case cases[] = {
        {"presses down on the floor", [] {}, {0, -0.2f, 0}, 10,
         CharacterController::kCollidedBelow, -0.01f, 0.01f, ground - 0.03f, ground + 0.03f},
        {"walks along the floor", [] {}, {0.1f, -0.1f, 0}, 30,
         CharacterController::kCollidedBelow, 2.99f, 3.01f, ground - 0.03f, ground + 0.03f},
        {"stops at a wall", [this] { MakeBlock("Wall", {2.5f, 1.5f, 0}, {1, 3, 4}); },
         {0.1f, -0.1f, 0}, 30, CharacterController::kCollidedSides | CharacterController::kCollidedBelow, 1.55f,
         1.7f, ground - 0.03f, ground + 0.03f},
        {"stops under a ceiling", [this] { MakeBlock("Ceiling", {0, 3, 0}, {4, 1, 4}); },
         {0, 0.2f, 0}, 10, CharacterController::kCollidedAbove, -0.01f, 0.01f, 1.35f, 1.5f},
        {"climbs a step of 0.2", [this] { MakeBlock("Step", {4, 0.1f, 0}, {4, 0.2f, 4}); },
         {0.1f, -0.1f, 0}, 30, CharacterController::kCollidedBelow, 2.99f, 3.01f, ground + 0.17f, ground + 0.23f},
        {"climbs a step just under the offset", [this] { MakeBlock("Step", {4, 0.14f, 0}, {4, 0.28f, 4}); },
         {0.1f, -0.1f, 0}, 30, CharacterController::kCollidedBelow, 2.99f, 3.01f, ground + 0.25f, ground + 0.31f},
        {"stops at a step of 0.4", [this] { MakeBlock("Step", {4, 0.2f, 0}, {4, 0.4f, 4}); },
         {0.1f, -0.1f, 0}, 30, CharacterController::kCollidedSides | CharacterController::kCollidedBelow, 1.55f,
         1.7f, ground - 0.03f, ground + 0.03f},
        {"climbs a slope of 30", [this] { MakeRamp(30); }, {0.1f, -0.1f, 0}, 40,
         CharacterController::kCollidedBelow, 3.9f, 4.1f, ground + 0.9f, ground + 1.4f},
        {"stays below a slope of 50", [this] { MakeRamp(50); }, {0.1f, -0.1f, 0}, 40,
         CharacterController::kCollidedSides | CharacterController::kCollidedBelow, 1.0f, 2.2f, ground - 0.03f,
         ground + 0.35f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeFloor(0);
        c.build();
        CharacterController* controller = MakeController(Vector3f(0, ground, 0));
        ASSERT_NE(controller->GetKitController(), nullptr);
        uint32_t flags = 0;
        for (int i = 0; i < c.moves; ++i)
            flags = controller->Move(c.move);
        const Vector3f p = T(&controller->GetGameObject()).GetPosition();
        EXPECT_EQ(flags, c.lastFlags);
        EXPECT_EQ(controller->GetCollisionFlags(), c.lastFlags);
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.y, c.minY);
        EXPECT_LE(p.y, c.maxY);
        DestroyAllGameObjects();
    }
}

// The move's velocity is its distance over the frame time; a zero move collides with nothing and stands still.
// The transform follows the centre, which may sit off the transform's origin.
TEST_F(CharacterControllerTest, VelocityAndTheCentre)
{
    const float dt = StartFrameClock(0.05);
    ASSERT_GT(dt, 0.0f);
    CharacterController* controller = MakeController(Vector3f(0, 5, 0));
    EXPECT_EQ(controller->Move(Vector3f(0, 0, 0)), 0u);
    EXPECT_EQ(controller->GetVelocity(), Vector3f(0, 0, 0));
    EXPECT_EQ(controller->Move(Vector3f(0.5f, 0, 0)), 0u);
    EXPECT_NEAR(controller->GetVelocity().x, 0.5f / dt, 1e-3f);
    EXPECT_NEAR(T(&controller->GetGameObject()).GetPosition().x, 0.5f, 1e-5f);

    controller->SetCenter(Vector3f(0, 1, 0));
    controller->Move(Vector3f(0, 0, 0.25f));
    // The kit's centre stays where it was, (0.5, 5, 0) moved along Z; the transform goes 1 below it.
    const Vector3f p = T(&controller->GetGameObject()).GetPosition();
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.25f, 1e-5f);
}

// The kit values: the scaled capsule, the slope limit as a cosine never below 0, the step offset passed on; a
// moved transform moves the capsule and a turned one leaves it upright.
TEST_F(CharacterControllerTest, KitCapsuleAndTransformChanges)
{
    CharacterController* controller = MakeController(Vector3f(0, 0, 0));
    PhysicsController* kit = controller->GetKitController();
    ASSERT_NE(kit, nullptr);
    EXPECT_NEAR(kit->GetRadius(), 0.3f, 1e-6f);
    EXPECT_NEAR(kit->GetHeight(), 1.4f, 1e-6f);
    EXPECT_NEAR(kit->GetSlopeLimit(), std::cos(kPI / 4), 1e-6f);
    controller->SetSlopeLimit(100);
    EXPECT_EQ(controller->GetKitSlopeLimit(), 0.0f);
    controller->SetStepOffset(0.45f);
    EXPECT_EQ(kit->GetStepOffset(), 0.45f);

    T(&controller->GetGameObject()).SetLocalScale(Vector3f(2, 3, 1));
    EXPECT_NEAR(kit->GetRadius(), 0.6f, 1e-6f);
    EXPECT_NEAR(kit->GetHeight(), 6 - 1.2f, 1e-5f);
    T(&controller->GetGameObject()).SetLocalScale(Vector3f(1, 0.1f, 1));
    EXPECT_NEAR(kit->GetHeight(), 0.00001f, 1e-9f);

    T(&controller->GetGameObject()).SetPosition(Vector3f(3, 4, 5));
    EXPECT_NEAR(kit->GetPosition().x, 3.0, 1e-6);
    EXPECT_NEAR(kit->GetPosition().y, 4.0, 1e-6);
    T(&controller->GetGameObject()).SetRotation(EulerToQuaternion(Vector3f(0, 0, kPI / 2)));
    EXPECT_NEAR(kit->GetPosition().y, 4.0, 1e-6);
    const AABB bounds = controller->GetBounds();
    EXPECT_NEAR(bounds.GetExtent().y, 0.00001f * 0.5f + 0.3f, 1e-5f);

    LogCapture log;
    controller->SetIsTrigger(true);
    EXPECT_FALSE(controller->GetIsTrigger());
    EXPECT_TRUE(log.Contains("A Character Controller cannot be a trigger."));
    controller->SetEnabled(false);
    EXPECT_EQ(controller->GetKitController(), nullptr);
    EXPECT_EQ(controller->Move(Vector3f(0, -1, 0)), 0u);
}

// The size from the object's bounds (a renderer's or a mesh's): the widest horizontal reach as radius and twice
// the top as height; without bounds the defaults.
TEST_F(CharacterControllerTest, SmartResetSizes)
{
    Orrin::GameObject* go = MakeAt("Body", Vector3f(0, 0, 0));
    SetLocalBounds(go, AABB(Vector3f(0, 1, 0), Vector3f(0.4f, 1, 0.2f)));
    auto* controller = Add<CharacterController>(go);
    controller->SmartReset();
    EXPECT_NEAR(controller->GetRadius(), 0.4f, 1e-6f);
    EXPECT_NEAR(controller->GetHeight(), 4.0f, 1e-6f);
    CharacterController* bare = MakeController(Vector3f(5, 0, 0), "Bare");
    bare->SmartReset();
    EXPECT_EQ(bare->GetRadius(), 0.5f);
    EXPECT_EQ(bare->GetHeight(), 2.0f);
}

// Each touched collider is heard of once per move pass while someone listens; a listener that takes the
// controller away ends the move there, and the transform stays where it was.
TEST_F(CharacterControllerTest, HitMessages)
{
    MakeFloor(0);
    MakeBlock("Wall", {1, 1.5f, 0}, {1, 3, 4});
    CharacterController* controller = MakeController(Vector3f(0, 1.08f, 0));
    Orrin::GameObject& go = controller->GetGameObject();
    SceneEvents().clear();
    controller->Move(Vector3f(0.3f, -0.1f, 0));
    EXPECT_TRUE(SceneEvents().empty());

    ContactRecorder* recorder = AddContactRecorder(&go);
    controller->Move(Vector3f(0.3f, -0.1f, 0));
    EXPECT_FALSE(SceneEventsWith("Walker:OnControllerColliderHit").empty());

    SceneEvents().clear();
    recorder->react = [&](const char*) { controller->SetEnabled(false); };
    const Vector3f before = T(&go).GetPosition();
    controller->Move(Vector3f(0, -0.5f, 0));
    EXPECT_EQ(SceneEvents().size(), 1u);
    EXPECT_EQ(T(&go).GetPosition(), before);
}

// Root motion: the animation's horizontal delta, and a vertical one mixed with the fall by the gravity weight;
// landing ends the fall, and a moved transform forgets it.
TEST_F(CharacterControllerTest, RootMotionFalls)
{
    const float dt = StartFrameClock(0.05);
    ASSERT_GT(dt, 0.0f);
    MakeFloor(0);
    CharacterController* controller = MakeController(Vector3f(0, 10, 0));
    Orrin::GameObject& go = controller->GetGameObject();
    auto deliver = [&](const Vector3f& delta, float weight) {
        AnimatorMoveRecord record{delta, EulerToQuaternion(Vector3f(0, kPI / 2, 0)), weight, 0};
        MessagePayload payload;
        payload.type = kMessageParameterAnimatorMove;
        payload.pointerValue = &record;
        go.SendEngineMessage(kOnAnimatorMoveBuiltin, payload);
        return record.handled;
    };
    EXPECT_EQ(deliver(Vector3f(0.1f, 0.4f, 0), 0.25f), 1);
    const float fall = -9.81f * dt;
    EXPECT_NEAR(controller->GetFallSpeed(), fall, 1e-5f);
    const Vector3f p = T(&go).GetPosition();
    EXPECT_NEAR(p.x, 0.1f, 1e-5f);
    EXPECT_NEAR(p.y, 10 + dt * fall * 0.25f + 0.4f * 0.75f, 1e-4f);
    EXPECT_NEAR(QuaternionAngle(T(&go).GetRotation(), EulerToQuaternion(Vector3f(0, kPI / 2, 0))), 0.0f, 1e-3f);

    for (int i = 0; i < 200 && (controller->GetCollisionFlags() & CharacterController::kCollidedBelow) == 0; ++i)
        deliver(Vector3f(0, 0, 0), 1);
    EXPECT_EQ(controller->GetFallSpeed(), 0.0f);
    EXPECT_NEAR(T(&go).GetPosition().y, 1.08f, 0.03f);

    T(&go).SetPosition(Vector3f(0, 5, 0));
    EXPECT_EQ(controller->GetFallSpeed(), 0.0f);
    controller->SetEnabled(false);
    EXPECT_EQ(deliver(Vector3f(1, 0, 0), 1), 0);
}
} // namespace
