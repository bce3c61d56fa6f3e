#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GenericVisuals.h"
#include "Game/RunFlow/ScreenCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

#include <gtest/gtest.h>

#include <vector>

// The scene decorations stepped on the frame clock: bursts of toggles, curve-driven swings and turns, random
// flashes.

namespace GenericVisualsTestsLocal
{
namespace OE = OrrinEngine;

class GenericVisualsTest : public GameSceneTest
{
protected:
    OE::GameObject* Target()
    {
        return AddChild("Target", nullptr)->get_gameObject();
    }
};

// A burst of three toggles leaves the target in the opposite state; the next burst brings it back.
TEST_F(GenericVisualsTest, FlickerBurstFlipsTheTarget)
{
    auto* flicker = Add<Game::GenericFlicker>("Flicker");
    flicker->_flickerDelayTime = 1.0f;
    flicker->_flickerToggleTime = 0.05f;
    flicker->_flickerToggleCount = 3;
    flicker->_target = Target();
    Step(10);
    EXPECT_TRUE(flicker->_target->get_activeSelf()) << "still resting";
    Step(4);
    EXPECT_FALSE(flicker->_target->get_activeSelf());
    EXPECT_EQ(flicker->_state, Game::GenericFlickerState::DELAY);
    Step(14);
    EXPECT_TRUE(flicker->_target->get_activeSelf());
}

// A curve 0 -> 1 -> 0 over 2 s with distances 1 and 3 along up moves from 1 to 3 and back every 2 s.
TEST_F(GenericVisualsTest, MoverFollowsItsCurve)
{
    auto* mover = Add<Game::GenericMover>("Mover");
    auto* keys = OE::AnimationCurve::KeyArray::New(3);
    (*keys)[0] = OE::Keyframe(0.0f, 0.0f);
    (*keys)[1] = OE::Keyframe(0.5f, 1.0f);
    (*keys)[2] = OE::Keyframe(1.0f, 0.0f);
    mover->_movementCurve = ScriptRuntime::New<OE::AnimationCurve>(keys);
    mover->_axis = OE::Vector3(0.0f, 1.0f, 0.0f);
    mover->_lowerDistance = 1.0f;
    mover->_upperDistance = 3.0f;
    mover->_movementTime = 2.0f;
    std::vector<float> heights;
    for (int frame = 0; frame < 40; ++frame)
    {
        Step(1);
        heights.push_back(mover->get_transform()->get_localPosition().y);
    }
    // Frame k's timer is (k + 1) x 0.1 s modulo 2 s.
    EXPECT_NEAR(heights[9], 3.0f, 1e-4f);
    EXPECT_NEAR(heights[19], 1.0f, 1e-4f);
    EXPECT_NEAR(heights[29], 3.0f, 1e-4f);
    for (float h : heights)
    {
        EXPECT_GE(h, 1.0f - 1e-4f);
        EXPECT_LE(h, 3.0f + 1e-4f);
    }
}

// A rotator turns from its rest by its curve between the two angles each cycle, about its axis only.
TEST_F(GenericVisualsTest, RotatorTurnsByItsCurve)
{
    auto* rotator = Add<Game::GenericRotator>("Rotator");
    rotator->get_transform()->set_localRotation(OE::Quaternion::Euler(OE::Vector3(10.0f, 0.0f, 0.0f)));
    auto* keys = OE::AnimationCurve::KeyArray::New(2);
    (*keys)[0] = OE::Keyframe(0.0f, 0.0f, 1.0f, 1.0f);
    (*keys)[1] = OE::Keyframe(1.0f, 1.0f, 1.0f, 1.0f);
    rotator->_rotationCurve = ScriptRuntime::New<OE::AnimationCurve>(keys);
    rotator->_axis = OE::Vector3(0.0f, 1.0f, 0.0f);
    rotator->_minAngle = 20.0f;
    rotator->_maxAngle = 100.0f;
    rotator->_rotationTime = 2.0f;
    Step(10);
    // 1 s of the 2 s cycle: halfway from 20 to 100 degrees.
    EXPECT_NEAR(rotator->_angle, 60.0f, 1e-3f);
    const OE::Vector3 euler = rotator->get_transform()->get_localRotation().get_eulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-2f);
    EXPECT_NEAR(euler.y, 60.0f, 1e-2f);
    Step(15);
    // 2.5 s: a quarter into the next cycle.
    EXPECT_NEAR(rotator->_angle, 40.0f, 1e-3f);
}

// A flash shows its target from the end of each countdown for its duration, then hides it for a new countdown.
TEST_F(GenericVisualsTest, FlashShowsForItsDuration)
{
    OE::GameObject* target = Target();
    auto* flash = Add<Game::RandomFlash>("Flash");
    flash->minTime = flash->maxTime = 0.35f;
    flash->duration = 0.2f;
    flash->target = target;
    flash->OnEnable();
    std::vector<bool> shown;
    for (int frame = 0; frame < 12; ++frame)
    {
        Step(1);
        shown.push_back(target->get_activeSelf());
    }
    // 0.35 s of rest, then shown until the countdown passes -0.2 (the frame that passes it still shows).
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, true, false, false, false, true, true,
                                        true}));
}

// A capture into an existing 256 x 256 texture keeps its size whatever size is asked, names it, and leaves an
// inactive camera inactive and the active render target as it was.
TEST_F(GenericVisualsTest, CaptureKeepsTheTexturesSize)
{
    RegisterTestClasses<::RenderTexture>();
    RenderTargetTestDevice device;
    OE::GameObject* eye = Target();
    auto* camera = reinterpret_cast<OE::Camera*>(eye->AddComponent(ScriptRuntime::TypeObjectOf<OE::Camera>()));
    ASSERT_NE(camera, nullptr);
    eye->SetActive(false);
    auto* texture = ScriptRuntime::New<OE::Texture2D>(256, 256);
    EXPECT_EQ(Game::ScreenCapture::DoCapture(camera, texture, 64), texture);
    EXPECT_EQ(texture->get_width(), 256);
    EXPECT_EQ(texture->get_name()->ToUtf8(), "ScreenCapture");
    EXPECT_FALSE(eye->get_activeSelf());
    EXPECT_EQ(OE::RenderTexture::get_active(), nullptr);
    OE::Texture2D* made = Game::ScreenCapture::DoCapture(camera, nullptr, 32);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_width(), 32);
}

}
