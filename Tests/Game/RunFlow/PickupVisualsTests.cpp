#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/PickupVisuals.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// The animators of pickup models play their curves on the frame clock: a bob that kept its time across enables
// would start a reused pickup mid-bounce, a glow that waited for a camera would stand still.

namespace
{
using OrrinEngine::Keyframe;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

class PickupVisualsTest : public GameSceneTest
{
protected:
    void TearDown() override
    {
        Game::PickupGlow::m_Camera = nullptr;
        GameSceneTest::TearDown();
    }
    static float AngleZ(OrrinEngine::Transform* t)
    {
        const float z = t->get_localRotation().get_eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};
} // namespace

// The bob stands at its curve's height and turn after each frame, and starts over when enabled again.
TEST_F(PickupVisualsTest, BobFollowsItsCurvesAndRestartsOnEnable)
{
    auto* bob = Add<Game::PickupBob>("Bob");
    bob->m_YAxisCurve = MakeTestCurve({Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Keyframe(1.0f, 2.0f, 2.0f, 2.0f)});
    bob->m_YRotCurve = MakeTestCurve({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)});
    Step(2, 0.125);
    EXPECT_NEAR(bob->get_transform()->get_localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(bob->get_transform()->get_localPosition().x, 0.0f);
    EXPECT_NEAR(bob->get_transform()->get_localRotation().get_eulerAngles().y, 90.0f, 1e-2f);
    bob->get_gameObject()->SetActive(false);
    bob->get_gameObject()->SetActive(true);
    Step(1, 0.125);
    EXPECT_NEAR(bob->get_transform()->get_localPosition().y, 0.25f, 1e-4f);
}

// The roll keeps its time across enables and scales its curve.
TEST_F(PickupVisualsTest, RollKeepsItsTime)
{
    auto* roll = Add<Game::PickupZRotate>("Roll");
    roll->m_ZRotate = MakeTestCurve({Keyframe(0.0f, 0.0f, 8.0f, 8.0f), Keyframe(1.0f, 8.0f, 8.0f, 8.0f)});
    Step(1, 0.125);
    EXPECT_NEAR(AngleZ(roll->get_transform().Get()), 5.0f, 1e-3f);
    roll->get_gameObject()->SetActive(false);
    roll->get_gameObject()->SetActive(true);
    Step(1, 0.125);
    EXPECT_NEAR(AngleZ(roll->get_transform().Get()), 10.0f, 1e-3f);
}

// Without a camera the glow does not turn but its "Glowy_1" still spins 50 degrees a second and pulses by its
// curve; with one shared camera every glow faces it.
TEST_F(PickupVisualsTest, GlowSpinsAndFacesTheSharedCamera)
{
    ScriptBehaviour* native = AddInactive("Glow", ScriptRuntime::ClassOf<Game::PickupGlow>());
    auto* glow = InstanceOf<Game::PickupGlow>(native);
    OrrinEngine::Transform* inner = AddChild("Glowy_1", glow->get_transform().Get());
    glow->m_ScaleCurve = MakeTestCurve({Keyframe(0.0f, 1.0f, 1.0f, 1.0f), Keyframe(1.0f, 2.0f, 1.0f, 1.0f)});
    glow->get_gameObject()->SetActive(true);
    Step(3, 0.1);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(glow->get_transform()->get_rotation(), Quaternion::get_identity())), 1.0f,
                1e-6f);
    EXPECT_NEAR(AngleZ(inner), 15.0f, 1e-2f);
    EXPECT_NEAR(inner->get_localScale().x, 1.2f, 1e-4f) << "the curve at the time before the last frame";

    OrrinEngine::Transform* camera = AddChild("Camera", nullptr);
    camera->set_position(Vector3(10.0f, 0.0f, 0.0f));
    Game::PickupGlow::m_Camera = camera;
    Step(1, 0.1);
    const Vector3 facing = glow->get_transform()->get_forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(facing.z), 0.0f, 1e-4f);
}
