#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraBehaviourFollowVariants.h"
#include "Game/RunFlow/CameraBehaviourViews.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
namespace OE = OrrinEngine;
using Game::CameraBehaviour;
using Game::CameraController;

// A rig with a main camera and three plain behaviours whose poses the tests set by hand.
class CameraRigTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Rig = Add<CameraController>("Rig");
        OE::Transform* eye = AddChild("Main Camera", m_Rig->get_transform().Get());
        m_Rig->mainCamera = eye->get_gameObject()->AddComponent<OE::Camera>().Get();
        m_Rig->mainCameraTransform = eye;
        m_Rig->defaultBehaviour = System::String::New("Near");
        m_Near = AddBehaviour("Camera_Near");
        m_Far = AddBehaviour("Camera_Far_Wide");
        m_Unkeyed = AddBehaviour("Overhead");
        Step(1);
    }
    CameraBehaviour* AddBehaviour(const char* name)
    {
        OE::Transform* at = AddChild(name, m_Rig->get_transform().Get());
        return at->get_gameObject()->AddComponent<CameraBehaviour>().Get();
    }
    OE::Vector3 CameraAt() { return m_Rig->mainCameraTransform->get_localPosition(); }

    CameraController* m_Rig = nullptr;
    CameraBehaviour* m_Near = nullptr;
    CameraBehaviour* m_Far = nullptr;
    CameraBehaviour* m_Unkeyed = nullptr;
};

// The key of a behaviour is the text between the first and second '_' of its object's name; a name without
// one registers nothing.
TEST_F(CameraRigTest, BehavioursAreFoundByTheKeyInTheirNames)
{
    struct Case
    {
        const char* name;
        const char* key; // null: none
    };
    const Case cases[] = {{"Camera_Follow", "Follow"}, {"Camera_FollowDuck_Low", "FollowDuck"}, {"Follow", nullptr},
                          {"_Side", "Side"}, {"Camera__x", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        System::String* key = CameraController::BehaviourKey(System::String::New(c.name));
        if (c.key == nullptr)
        {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(System::String::Equals(key, System::String::New(c.key)));
    }
    EXPECT_EQ(m_Rig->GetBehaviour(System::String::New("Near")), m_Near);
    EXPECT_EQ(m_Rig->GetBehaviour(System::String::New("Far")), m_Far);
    EXPECT_EQ(m_Rig->GetBehaviour(System::String::New("Overhead")), nullptr);
    EXPECT_EQ(m_Rig->get_CurrentBehaviour(), m_Near) << "the default behaviour is begun at start";
    EXPECT_TRUE(m_Near->inUse);
}

// A switch with a transition blends the camera from the last behaviour's pose to the new one's over the new
// one's transitionTime and then ends the last; asking again for the current behaviour does not restart the
// blend; a behaviour with no transition time is shown at once.
TEST_F(CameraRigTest, SwitchesBlendOverTheNewBehavioursTime)
{
    constexpr double kFrame = 0.1;
    m_Near->position = OE::Vector3(0.0f, 0.0f, 0.0f);
    m_Far->position = OE::Vector3(10.0f, 0.0f, 0.0f);
    m_Far->fieldOfView = 80.0f;
    m_Far->transitionTime = 1.0f;
    m_Rig->BeginUse(System::String::New("Far"), true);
    EXPECT_TRUE(m_Rig->get_InTransition());
    Step(6, kFrame);
    // The sixth late update blends at 0.5 before it moves the weight on.
    EXPECT_NEAR(CameraAt().x, 5.0f, 1e-3f);
    EXPECT_NEAR(m_Rig->mainCamera->get_fieldOfView(), 70.0f, 1e-3f);
    m_Rig->BeginUse(System::String::New("Far"), true);
    EXPECT_NEAR(m_Rig->m_TransitionWeight, 0.6f, 1e-4f) << "the current behaviour again changes nothing";
    Step(6, kFrame);
    EXPECT_FALSE(m_Rig->get_InTransition());
    EXPECT_FALSE(m_Near->inUse);
    EXPECT_NEAR(CameraAt().x, 10.0f, 1e-4f);

    m_Near->transitionTime = 0.0f;
    m_Rig->BeginUse(System::String::New("Near"), true);
    EXPECT_FALSE(m_Rig->get_InTransition());
    EXPECT_FALSE(m_Far->inUse);
    Step(1, kFrame);
    EXPECT_NEAR(CameraAt().x, 0.0f, 1e-4f);
    m_Rig->BeginUse(System::String::New("Overhead"), true);
    EXPECT_EQ(m_Rig->get_CurrentBehaviour(), m_Near) << "a name no behaviour carries is ignored";

    // A cut to the behaviour being blended into ends the blend there (the intro's end cuts to the camera the
    // run's board has just begun to blend to).
    m_Rig->BeginUse(System::String::New("Far"), true);
    Step(3, kFrame);
    ASSERT_TRUE(m_Rig->get_InTransition());
    m_Rig->BeginUse(System::String::New("Far"), false);
    EXPECT_FALSE(m_Rig->get_InTransition());
    EXPECT_FALSE(m_Near->inUse);
    Step(1, kFrame);
    EXPECT_NEAR(CameraAt().x, 10.0f, 1e-4f);
}

}

namespace
{
// A shake of fade 1 moves the pose at full strength until its amount falls below 1 and then fades out; the
// follow-and-shake behaviour hands back to the behaviour it came from once its time is up.
TEST_F(CameraRigTest, ShakesFadeAndHandBack)
{
    auto* curve = ScriptRuntime::New<OE::AnimationCurve>();
    curve->AddKey(OE::Keyframe(0.0f, 1.0f));
    curve->AddKey(OE::Keyframe(100.0f, 1.0f));
    m_Near->m_Shake = curve;
    m_Near->m_ShakeAmplify = OE::Vector3(1.0f, 0.0f, 0.0f);
    m_Near->m_ShakeFade = 1.5f;
    m_Near->set_CamersShake(true);
    EXPECT_TRUE(m_Near->get_CamersShake());
    std::vector<float> offsets;
    for (int i = 0; i < 16; ++i)
    {
        Step(1);
        m_Near->position = OE::Vector3();
        m_Near->DoShake();
        offsets.push_back(m_Near->position.x);
    }
    EXPECT_FLOAT_EQ(offsets[2], 1.0f) << "full strength while the amount is 1 or more";
    EXPECT_NEAR(offsets[9], 0.5f, 1e-4f) << "then linear";
    EXPECT_EQ(offsets[15], 0.0f);
    EXPECT_FALSE(m_Near->get_CamersShake());

    OE::Transform* at = AddChild("Camera_Shake", m_Rig->get_transform().Get());
    auto* shake = at->get_gameObject()->AddComponent<Game::CameraBehaviourFollowShake>().Get();
    shake->set_controller(m_Rig);
    shake->returnBehaviour = m_Far;
    shake->shakeDuration = 0.25f;
    m_Rig->BeginUse(shake, false);
    Step(2);
    EXPECT_EQ(m_Rig->get_CurrentBehaviour(), shake);
    Step(2);
    EXPECT_EQ(m_Rig->get_CurrentBehaviour(), m_Far);
}

// The behaviours in use bend the world between them: each lays its bend on the bent world at its weight in the
// blend, a steady one the middle of its range, one with a curve running it over its duration and starting again.
TEST_F(CameraRigTest, BehavioursBendTheWorldAtTheirWeights)
{
    constexpr double kFrame = 0.1;
    auto* world = m_Rig->get_gameObject()->AddComponent<Game::GrumBentWorldController>().Get();
    m_Rig->set_BentWorldController(world);
    m_Near->XAxisBendMin = m_Near->XAxisBendMax = -2.0f;
    m_Near->YAxisBendMin = 0.0f;
    m_Near->YAxisBendMax = 2.0f;
    m_Far->XAxisBendMin = m_Far->XAxisBendMax = 4.0f;
    m_Far->transitionTime = 1.0f;
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(world->_BW_X_Bend_Size_GLOBAL, -2.0f);
    EXPECT_FLOAT_EQ(world->_BW_Y_Bend_Size_GLOBAL, 1.0f) << "without a curve, the middle of the range";
    m_Rig->BeginUse(System::String::New("Far"), true);
    Step(6, kFrame);
    EXPECT_NEAR(world->_BW_X_Bend_Size_GLOBAL, 1.0f, 1e-4f) << "half of each at the blend's middle";
    EXPECT_NEAR(world->_BW_Y_Bend_Size_GLOBAL, 0.5f, 1e-4f);
    Step(6, kFrame);
    EXPECT_FLOAT_EQ(world->_BW_X_Bend_Size_GLOBAL, 4.0f) << "the last behaviour ended";
    EXPECT_FLOAT_EQ(world->_BW_Y_Bend_Size_GLOBAL, 0.0f);

    // A curve from -1 to 1 over 1 s sweeps Min..Max; its timer starts again past the duration.
    m_Near->YAxisBendCurve = OE::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 1.0f);
    m_Near->YAxisBendDuration = 1.0f;
    m_Rig->BeginUse(System::String::New("Near"), false);
    constexpr double kEighth = 0.125; // adds up exactly
    Step(3, kEighth);
    EXPECT_NEAR(world->_BW_Y_Bend_Size_GLOBAL, 0.75f, 1e-4f);
    Step(5, kEighth);
    EXPECT_NEAR(world->_BW_Y_Bend_Size_GLOBAL, 2.0f, 1e-4f) << "at its duration the sweep is at Max";
    Step(1, kEighth);
    EXPECT_NEAR(world->_BW_Y_Bend_Size_GLOBAL, 0.0f, 1e-4f) << "past its duration the sweep starts again";
    Step(1, kEighth);
    EXPECT_NEAR(world->_BW_Y_Bend_Size_GLOBAL, 0.25f, 1e-4f);
}


// The orbit circles the rig's focus at its distance and height, from its start angle, at its speed in degrees,
// looking at the point its car height above the focus; beginning it again starts the circle again.
TEST_F(CameraRigTest, PanAroundOrbitsTheFocus)
{
    constexpr double kFrame = 0.25;
    OE::Transform* focus = AddChild("Focus", m_Rig->get_transform().Get());
    focus->set_localPosition(OE::Vector3(1.0f, 0.0f, 2.0f));
    m_Rig->focusTransform = focus;
    OE::Transform* at = AddChild("Camera_PanAround", m_Rig->get_transform().Get());
    auto* pan = at->get_gameObject()->AddComponent<Game::CameraBehaviourPanAround>().Get();
    pan->set_controller(m_Rig);
    pan->m_Speed = 90.0f;
    pan->m_Distance = 2.0f;
    pan->m_Height = 3.0f;
    pan->m_CarHeight = 1.0f;
    pan->m_StartAngle = 90.0f;
    pan->Reset();
    pan->InternalUpdate();
    EXPECT_FLOAT_EQ(pan->angle, 90.0f) << "still while not in use";

    m_Rig->BeginUse(pan, false);
    pan->BeginUse();
    EXPECT_FLOAT_EQ(pan->angle, 90.0f) << "begun at its start angle";
    const float expected[] = {112.5f, 135.0f, 157.5f};
    for (float degrees : expected)
    {
        SCOPED_TRACE(degrees);
        Step(1, kFrame);
        const float rad = degrees * float(M_PI) / 180.0f;
        const OE::Vector3 want(1.0f + 2.0f * std::cos(rad), 3.0f, 2.0f + 2.0f * std::sin(rad));
        EXPECT_NEAR(OE::Vector3::Distance(CameraAt(), want), 0.0f, 1e-4f);
        const OE::Vector3 look = m_Rig->mainCameraTransform->get_localRotation() * OE::Vector3::get_forward();
        const OE::Vector3 toTarget = (OE::Vector3(1.0f, 1.0f, 2.0f) - want).get_normalized();
        EXPECT_NEAR(OE::Vector3::Distance(look, toTarget), 0.0f, 1e-4f);
    }
}

}
