#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/RunFlow/GrumMotion.h"

#include <gtest/gtest.h>

namespace
{
using Game::GrumController;

class GrumDrivingTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Hero = Add<GrumController>("Hero");
        Step(1);
    }
    GrumController* m_Hero = nullptr;
};

// Distance is awarded in whole units, and only once the gain since the last award is above 1: a gain of exactly 1
// waits; the award keeps the fraction for the next one.
TEST_F(GrumDrivingTest, DistanceAwardsWholeUnitsAboveOne)
{
    struct Case
    {
        float old, now;
        int points;
        float oldAfter;
    };
    const Case cases[] = {{0.0f, 1.0f, 0, 0.0f}, {0.0f, 1.5f, 1, 1.0f}, {10.0f, 13.75f, 3, 13.0f}, {13.0f, 13.9f, 0, 13.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.now);
        m_Hero->m_OldDistance = c.old;
        m_Hero->m_Distance = c.now;
        EXPECT_EQ(Game::AwardDistanceScore(*m_Hero), c.points);
        EXPECT_FLOAT_EQ(m_Hero->m_OldDistance, c.oldAfter);
    }
}

// The driving speed approaches the track's target: up by the acceleration and held at the target, down by the
// deceleration without a hold; the start boost climbs to its peak, then falls back to the base speed and holds
// it; the rocket boost holds its own speed from either side.
TEST_F(GrumDrivingTest, SpeedFollowsTheTargetAndTheBoosts)
{
    GrumController& hero = *m_Hero;
    hero.m_CurrentVelocity = 20.0f;
    hero.m_DrivingVelocity = 19.0f;
    EXPECT_FLOAT_EQ(Game::NextDrivingVelocity(hero, 1.0f), 20.0f) << "held at the target";
    hero.m_DrivingVelocity = 21.0f;
    EXPECT_FLOAT_EQ(Game::NextDrivingVelocity(hero, 0.1f), 21.0f - 1.6f) << "slowing down may pass the target";

    hero.m_BoostState = Game::eBoostState::StartBoost;
    hero.m_StartBoost_TargetVelocity = hero.m_BoostStartPeakVelocity;
    hero.m_StartBoost_CurrentAcceleration = hero.m_BoostStartAcceleration;
    hero.m_StartBoost_CurrentDecceleration = hero.m_BoostStartDeceleration;
    hero.m_DrivingVelocity = 55.0f;
    hero.m_DrivingVelocity = Game::NextDrivingVelocity(hero, 1.0f);
    EXPECT_FLOAT_EQ(hero.m_DrivingVelocity, 60.0f) << "the peak";
    EXPECT_FLOAT_EQ(hero.m_StartBoost_TargetVelocity, hero.m_BoostStartBaseVelocity) << "then the base speed";
    for (int i = 0; i < 10; ++i)
        hero.m_DrivingVelocity = Game::NextDrivingVelocity(hero, 1.0f);
    EXPECT_FLOAT_EQ(hero.m_DrivingVelocity, hero.m_BoostStartBaseVelocity);
    EXPECT_FLOAT_EQ(Game::DistanceScale(hero), hero.m_BoostStartDistanceMultiplier);

    hero.m_BoostState = Game::eBoostState::RocketBoost;
    hero.m_DrivingVelocity = 25.0f;
    EXPECT_FLOAT_EQ(Game::NextDrivingVelocity(hero, 1.0f), hero.m_RocketBoostSpeed);
    hero.m_DrivingVelocity = 40.0f;
    EXPECT_FLOAT_EQ(Game::NextDrivingVelocity(hero, 1.0f), hero.m_RocketBoostSpeed);
    EXPECT_FLOAT_EQ(Game::DistanceScale(hero), 1.0f);
}

// Without a lane the hero does not move and scores nothing, whatever his speed; the developer top-speed flag
// starts both speeds at the maximum.
TEST_F(GrumDrivingTest, NoLaneNoDistanceAndTopSpeedReset)
{
    m_Hero->StartRunning();
    m_Hero->m_DrivingVelocity = 30.0f;
    Game::Advance(*m_Hero, 10.0f);
    EXPECT_EQ(m_Hero->m_Distance, 0.0f);
    EXPECT_EQ(Game::GetCurrentTrackBase(*m_Hero), nullptr);
    m_Hero->m_DebugTopSpeed = true;
    Game::ResetVelocity(*m_Hero);
    EXPECT_EQ(m_Hero->m_CurrentVelocity, m_Hero->m_MaxVelocity);
    EXPECT_EQ(m_Hero->m_DrivingVelocity, m_Hero->m_MaxVelocity);
    Game::SetCurrentVelocity(*m_Hero, 12.0f);
    EXPECT_EQ(m_Hero->m_CurrentVelocity, m_Hero->m_MaxVelocity);
}

}
