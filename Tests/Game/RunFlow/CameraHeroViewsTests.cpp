#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/RunFlow/CameraBehaviourFollow.h"
#include "Game/RunFlow/CameraBehaviourViews.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
        // Swung out to the hero's right, as the run's side view.
        m_Side = AddView<Game::CameraBehaviourFollow>("Camera_Side");
        m_Side->height = 3.5f;
        m_Side->distance = 4.6666667f;
        m_Side->pitch = 11.0f;
        m_Side->m_YRoataionOffset = -35.0f;
        // Sideways behind the hero wherever he runs.
        m_Side->m_LaneDistanceCurve = OE::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 100.0f);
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
    Game::CameraBehaviourFollow* m_Side = nullptr;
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

// The side view keeps to the side it is tuned for (the hero's right) unless a wall or a train there would stand
// between it and him, now or a few metres ahead: then it takes his left, from the start when the wall is there as
// it begins, else swinging across behind him. With both sides blocked it stays.
TEST_F(CameraHeroViewsTest, SideViewSwingsAwayFromAWallBetweenItAndTheHero)
{
    struct Case
    {
        const char* what;
        std::vector<Vector3> walls; // centres of 2.5 m high, 40 m long walls, from the hero
        bool later;                 // the walls come up a few frames after the view begins
        bool left;                  // where the view ends up
    };
    const Case cases[] = {
        {"nothing beside him", {}, false, false},
        {"a wall on his right", {Vector3(1.0f, 1.25f, 10.0f)}, false, true},
        {"a wall coming up ahead on his right", {Vector3(1.0f, 1.25f, 30.0f)}, true, true},
        {"a wall on his left only", {Vector3(-1.0f, 1.25f, 10.0f)}, false, false},
        {"walls either side", {Vector3(1.0f, 1.25f, 10.0f), Vector3(-1.0f, 1.25f, 10.0f)}, false, false},
    };
    int placed = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<OE::Collider*> walls;
        auto build = [&]
        {
            for (const Vector3& at : c.walls)
                walls.push_back(AddCollider(("Wall " + std::to_string(placed++)).c_str(), 8, "Obstacle",
                                            m_Hero->m_Lanes.m_InterpolatedLanePosition + at, Vector3(0.4f, 2.5f, 40.0f)));
        };
        if (!c.later)
            build();
        m_Rig->BeginUse(System::String::New("Side"), false);
        bool behind = false;
        for (int i = 0; i < 30; ++i)
        {
            if (i == 5 && c.later)
                build();
            Frame();
            const float side = CameraAt().x - m_Hero->m_Lanes.m_InterpolatedLanePosition.x;
            behind = behind || std::fabs(side) < 0.5f;
            if (i == 0 && !c.later)
            {
                EXPECT_EQ(side < 0.0f, c.left) << "from its first frame";
            }
        }
        const float side = CameraAt().x - m_Hero->m_Lanes.m_InterpolatedLanePosition.x;
        EXPECT_NEAR(std::fabs(side), 4.0f, 0.1f) << "swung all the way out, 7 m off at 35 degrees";
        EXPECT_EQ(side < 0.0f, c.left) << side;
        EXPECT_EQ(behind, c.later) << "a swing passes behind him; a view that starts on its side does not";
        for (OE::Collider* wall : walls)
            wall->get_gameObject()->SetActive(false);
        m_Rig->BeginUse(System::String::New("Track"), false);
        Frame();
    }
}
}
