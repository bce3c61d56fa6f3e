#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/ElCrocoSplineWalker.h"
#include "Game/RunFlow/ReturnFireObject.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

// The chase's pieces on the frame-stepped scene: the projectile's flight to its target and the crocodile
// walker's one switch from running to rolling.

namespace
{
namespace OE = OrrinEngine;

class ReturnFireObjectTest : public GameSceneTest
{
protected:
    // Progress over normalised time from 0 to `end`, a straight line.
    static OE::AnimationCurve* Line(float end)
    {
        auto* keys = OE::AnimationCurve::KeyArray::New(2);
        (*keys)[0] = OE::Keyframe(0.0f, 0.0f, end, end);
        (*keys)[1] = OE::Keyframe(1.0f, end, end, end);
        return ScriptRuntime::New<OE::AnimationCurve>(keys);
    }
    void Fire(float end, float duration)
    {
        projectile->StartReturnFire(Line(end), duration, target,
                                    Game::ReturnFireObject::AttackComplete::FromLambda(
                                        [this](Game::ReturnFireObject*) { ++hits; }));
    }
    OE::Vector3 Position() { return projectile->get_transform()->get_position(); }

    void SetUp() override
    {
        GameSceneTest::SetUp();
        projectile = Add<Game::ReturnFireObject>("Projectile");
        target = AddChild("Target", nullptr);
        target->set_position(OE::Vector3(10.0f, 0.0f, 0.0f));
    }

    Game::ReturnFireObject* projectile = nullptr;
    OE::Transform* target = nullptr;
    int hits = 0;
};

// Half way through the flight the projectile is half way; it arrives on the target, reports once and is switched
// off two seconds later.
TEST_F(ReturnFireObjectTest, FliesToTheTargetAndReportsOnce)
{
    Fire(1.0f, 1.0f);
    Step(5);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(hits, 0);
    Step(5);
    EXPECT_NEAR(Position().x, 10.0f, 1e-3f);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(projectile->started);
    Step(21);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(projectile->started);
}

// A frame longer than the whole flight still lands the projectile on the target and reports the hit once; a
// curve ending below 1 stops short of the target.
TEST_F(ReturnFireObjectTest, AFrameLongerThanTheFlightReportsOnce)
{
    // The frame clock lets a frame last up to a third of a second.
    Fire(1.0f, 0.1f);
    Step(1, 0.3);
    EXPECT_NEAR(Position().x, 10.0f, 1e-3f);
    EXPECT_EQ(hits, 1);
    Step(3, 0.3);
    EXPECT_EQ(hits, 1);

    projectile->get_transform()->set_position(OE::Vector3());
    Fire(0.8f, 0.05f);
    Step(1, 0.3);
    EXPECT_NEAR(Position().x, 8.0f, 1e-3f);
    EXPECT_EQ(hits, 2);
}

// The walker rolls only once it has walked past its drawn distance, and stays rolling.
TEST_F(ReturnFireObjectTest, WalkerRollsPastItsDistanceOnly)
{
    auto* walker = Add<Game::ElCrocoSplineWalker>("Walker");
    walker->m_DistanceChange = 20.0f;
    walker->totalDistanceTravelled = 19.0f;
    Step();
    EXPECT_EQ(walker->animState, Game::EAnimStates::Running);
    walker->totalDistanceTravelled = 20.5f;
    Step();
    EXPECT_EQ(walker->animState, Game::EAnimStates::Rolling);
    walker->totalDistanceTravelled = 0.0f;
    Step();
    EXPECT_EQ(walker->animState, Game::EAnimStates::Rolling);
}

}
