#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/RunFlow/CameraBehaviourViews.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "ScriptApi/Rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

// The rig's views that stand before the running hero and look back at him.

namespace
{
namespace OE = OrrinEngine;
using OE::Vector3;

class CameraHeroViewsTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        PlaceHero(2);
        m_Rig = Add<Game::CameraController>("Rig");
        OE::Transform* eye = AddChild("Main Camera", m_Rig->get_transform().Get());
        m_Rig->mainCamera = eye->get_gameObject()->AddComponent<OE::Camera>().Get();
        m_Rig->mainCameraTransform = eye;
        m_Rig->focusTransform = m_Hero->get_transform().Get();
        m_Track = AddView<Game::CameraBehaviourFollowTrack>("Camera_Track");
        m_Track->m_Height = 2.0f;
        m_Track->m_Distance = 5.0f;
        m_Boss = AddView<Game::CameraBehaviourFollowBoss>("Camera_Boss");
        m_Boss->yOffset = 1.0f;
        m_Boss->distance = 4.0f;
        Frame();
    }
    template <class B>
    B* AddView(const char* name)
    {
        OE::Transform* at = AddChild(name, m_Rig->get_transform().Get());
        return at->get_gameObject()->template AddComponent<B>().Get();
    }
    Vector3 CameraAt() { return m_Rig->mainCameraTransform->get_localPosition(); }
    Vector3 CameraLooks() { return m_Rig->mainCameraTransform->get_localRotation() * Vector3::get_forward(); }

    Game::CameraController* m_Rig = nullptr;
    Game::CameraBehaviourFollowTrack* m_Track = nullptr;
    Game::CameraBehaviourFollowBoss* m_Boss = nullptr;
};

// The track view stands its distance ahead of the hero's lane point and its height above it, turned to him.
TEST_F(CameraHeroViewsTest, TrackViewStandsAheadAndLooksAtTheHero)
{
    // His body, which the hero places over his lane point as he runs.
    m_Hero->m_GrumTransform = AddChild("Grum", m_Hero->get_transform().Get());
    m_Rig->BeginUse(System::String::New("Track"), false);
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        const Vector3 lane = m_Hero->m_Lanes.m_InterpolatedLanePosition;
        EXPECT_NEAR(Vector3::Distance(CameraAt(), lane + Vector3(0.0f, 2.0f, 5.0f)), 0.0f, 1e-3f);
        const Vector3 toHero = (m_Hero->m_GrumTransform->get_position() - CameraAt()).get_normalized();
        EXPECT_NEAR(Vector3::Distance(CameraLooks(), toHero), 0.0f, 1e-3f);
    }
}

// The boss view, without lane switching, keeps to the track's middle lane at the hero's place along it, however
// far to the side he runs, and faces back at him.
TEST_F(CameraHeroViewsTest, BossViewHoldsTheMiddleLaneAndFacesBack)
{
    m_Rig->BeginUse(System::String::New("Boss"), false);
    Frame();
    const Vector3 lane = m_Hero->m_Lanes.m_InterpolatedLanePosition;
    const Vector3 middle = m_Piece->GetCachedSpline(m_Piece->laneSplines->get_Item(1))
                               ->InterpolateFast(m_Hero->m_Lanes.m_CurrentLane->lanePosition);
    ASSERT_GT(std::fabs(lane.x - middle.x), 1.0f) << "the hero runs on a side lane";
    EXPECT_NEAR(Vector3::Distance(CameraAt(), middle + Vector3(0.0f, 1.0f, 4.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(CameraLooks(), Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
}

}
