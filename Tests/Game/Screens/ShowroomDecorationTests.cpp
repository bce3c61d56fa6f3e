/*
 * Drives scroller, drifter and particle effects frame by frame with Step, then reads back
 * transforms and particle counts. The tests write component fields directly to reach exact
 * positions. Time scale is shared engine state, so the test that changes it also puts it back.
 */
#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/Screens/ShowroomDecorations.h"
#include "Game/Shared/AccountExtensions.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <utility>

// The front end's decorations: a cloud layer wrapping with its scroll view, a drifting cloud turning once past
// the screen's half width, and effects that run in real time while the game is paused.

namespace ShowroomDecorationTestsLocal
{
using ShowroomDecorationTest = ParticleSceneTest;

TEST_F(ShowroomDecorationTest, CloudLayerWrapsWithItsScrollView)
{
    OrrinEngine::Transform* content = AddChild("Content", nullptr);
    OrrinEngine::Transform* clouds = AddChild("Clouds", nullptr);
    // Inactive while the component is added, so the scroller wakes only after m_ScrollView is set.
    clouds->get_gameObject()->SetActive(false);
    auto* scroller = clouds->get_gameObject()->AddComponent<Game::UICloudScroller>().Get();
    scroller->m_ScrollView = content;
    clouds->get_gameObject()->SetActive(true);
    // Returning to 0 last shows the layer follows the current scroll position rather than adding
    // up moves.
    for (const auto& [y, layer] : {std::pair{700.0f, 120.0f}, std::pair{-700.0f, -120.0f}, std::pair{0.0f, 0.0f}})
    {
        content->set_localPosition(OrrinEngine::Vector3(0, y, 0));
        Step(1, kFrame);
        EXPECT_FLOAT_EQ(clouds->get_localPosition().y, layer) << y;
    }
}

TEST_F(ShowroomDecorationTest, CloudTurnsOncePastHalfTheScreen)
{
    OrrinEngine::Transform* cloud = AddChild("Cloud", nullptr);
    auto* drifter = cloud->get_gameObject()->AddComponent<Game::UICloudDrifter>().Get();
    Step(1, kFrame);
    // Whole-number division: a width of 1001 gives 500.
    const float half = float(OrrinEngine::Screen::get_width() / 2);
    EXPECT_EQ(drifter->m_MaxX, half);
    EXPECT_GE(drifter->m_Speed, 25.0f);
    EXPECT_LT(drifter->m_Speed, 50.0f);
    // The starting speed is known only as a range, so 40 is forced to make distances exact: a
    // frame of 0.125 s moves the cloud 5.
    drifter->m_Speed = 40.0f;
    drifter->m_Direction = true;
    drifter->m_Position = OrrinEngine::Vector3(half - 1, 0, 0);
    Step(1, kFrame);
    // The move comes before the turn: half - 1 + 5 overshoots to half + 4, then the direction
    // flips and the next frame returns to half - 1.
    EXPECT_FLOAT_EQ(cloud->get_localPosition().x, half + 4);
    EXPECT_FALSE(drifter->m_Direction);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(cloud->get_localPosition().x, half - 1);
}

TEST_F(ShowroomDecorationTest, EffectsRunWhileTheGameIsPaused)
{
    ScriptBehaviour* realTime = AddEffect("Real Time", ScriptRuntime::ClassOf<Game::UnscaledTimeParticles>());
    ScriptBehaviour* gameTime = AddEffect("Game Time", ScriptRuntime::ClassOf<Game::Note>());
    for (ScriptBehaviour* effect : {realTime, gameTime})
    {
        SystemOf(effect).GetEmissionModule().rate.SetScalar(40.0f);
        // Ten seconds outlasts all twelve frames, so no particle dies and a count changes only
        // through emission.
        SystemOf(effect).GetInitialModule().startLifetime.SetScalar(10.0f);
        effect->GetGameObjectPtr()->Activate();
    }
    Step(4, kFrame);
    const uint32_t realBefore = SystemOf(realTime).GetParticleCount();
    const uint32_t gameBefore = SystemOf(gameTime).GetParticleCount();
    // Without particles here, the unchanged count below would prove nothing.
    ASSERT_GT(gameBefore, 0u);
    OrrinEngine::Time::set_timeScale(0.0f);
    Step(8, kFrame);
    EXPECT_GT(SystemOf(realTime).GetParticleCount(), realBefore);
    EXPECT_EQ(SystemOf(gameTime).GetParticleCount(), gameBefore);
    OrrinEngine::Time::set_timeScale(1.0f);
}

}
