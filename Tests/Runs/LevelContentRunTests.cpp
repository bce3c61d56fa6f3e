#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GenericVisuals.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/LetterPickup.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The first level's content through the game's own flow: the loading shows the letter pickup with all its letters
// once and hides them again, and the verges' scenery flickers, bobs, turns, flashes and signals as the hero runs.

namespace
{
template <class T>
ScriptRuntime::ArrayOf<T*>* SceneryRunFind()
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
}

int LetterModelsShown(Game::LetterPickup* pickup)
{
    int shown = 0;
    for (int32_t i = 0; pickup->letters != nullptr && i < pickup->letters->get_Length(); ++i)
        if ((*pickup->letters)[i] != nullptr && (*pickup->letters)[i]->get_activeSelf())
            ++shown;
    return shown;
}

struct LoadingRunWatch
{
    Game::LetterPickup* presented = nullptr; // the warm-up's letter pickup
    int lettersShownWhileLoading = 0;
    int lettersShownAfter = -1;
    bool currentLetterShownAfter = false; // the letter the pickup holds is the one left showing
    bool menuReached = false;
};
LoadingRunWatch s_LoadingRunWatch;

void WatchLoadingRun()
{
    Game::GameController* game = Game::GameController::get_Instance();
    if (game == nullptr)
        return;
    LoadingRunWatch& watch = s_LoadingRunWatch;
    if (game->get_state() == Game::GameControllerState::Loading)
    {
        auto* pickups = SceneryRunFind<Game::LetterPickup>();
        for (int32_t i = 0; pickups != nullptr && i < pickups->get_Length(); ++i)
        {
            Game::LetterPickup* pickup = (*pickups)[i];
            const int shown = LetterModelsShown(pickup);
            if (shown > watch.lettersShownWhileLoading)
            {
                watch.lettersShownWhileLoading = shown;
                watch.presented = pickup;
            }
        }
    }
    else if (game->get_state() == Game::GameControllerState::MainMenu && !watch.menuReached && watch.presented)
    {
        watch.menuReached = true;
        watch.lettersShownAfter = LetterModelsShown(watch.presented);
        const int32_t current = watch.presented->currentLetterId;
        watch.currentLetterShownAfter = current >= 0 && watch.presented->letters != nullptr &&
                                        current < watch.presented->letters->get_Length() &&
                                        (*watch.presented->letters)[current]->get_activeSelf();
    }
}

void StartWatchingLoadingRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchLoadingRun);
}

struct SceneryRunWatch
{
    bool lampOff = false;       // a flickering lamp caught dark in a burst
    bool lampLitAgain = false;  // and lit again after it
    float balloonRise = 0.0f;   // most a balloon rose above its rest
    float signTurn = 0.0f;      // most a sign turned, degrees
    bool beaconFlashed = false; // a beacon seen lit
    bool beaconDark = false;    // and dark
    bool signalCleared = false; // a signal playing its clearing clip
    bool signalStoppedAgain = false;
};
SceneryRunWatch s_SceneryRunWatch;

void WatchSceneryRun()
{
    Game::GrumController* hero = Game::GrumController::get_Instance();
    if (hero != nullptr)
        hero->m_DebugInvincible = true;
    SceneryRunWatch& watch = s_SceneryRunWatch;
    auto* flickers = SceneryRunFind<Game::GenericFlicker>();
    for (int32_t i = 0; flickers != nullptr && i < flickers->get_Length(); ++i)
        if (OrrinEngine::GameObject* lamp = (*flickers)[i]->_target)
        {
            if (!lamp->get_activeSelf() && (*flickers)[i]->_state == Game::GenericFlickerState::FLICKER)
                watch.lampOff = true;
            else if (watch.lampOff && lamp->get_activeSelf())
                watch.lampLitAgain = true;
        }
    auto* movers = SceneryRunFind<Game::GenericMover>();
    for (int32_t i = 0; movers != nullptr && i < movers->get_Length(); ++i)
    {
        Game::GenericMover* mover = (*movers)[i];
        const float rise = mover->get_transform()->get_localPosition().y - mover->_positionRoot.y;
        watch.balloonRise = std::max(watch.balloonRise, rise);
    }
    auto* rotators = SceneryRunFind<Game::GenericRotator>();
    for (int32_t i = 0; rotators != nullptr && i < rotators->get_Length(); ++i)
        watch.signTurn = std::max(watch.signTurn, (*rotators)[i]->_angle);
    auto* flashes = SceneryRunFind<Game::RandomFlash>();
    for (int32_t i = 0; flashes != nullptr && i < flashes->get_Length(); ++i)
        if (OrrinEngine::GameObject* beacon = (*flashes)[i]->target)
        {
            watch.beaconFlashed = watch.beaconFlashed || beacon->get_activeSelf();
            watch.beaconDark = watch.beaconDark || !beacon->get_activeSelf();
        }
    auto* triggers = SceneryRunFind<Game::AnimationTrigger>();
    for (int32_t i = 0; triggers != nullptr && i < triggers->get_Length(); ++i)
    {
        Game::AnimationTrigger* trigger = (*triggers)[i];
        if (trigger->target == nullptr)
            continue;
        if (trigger->target->IsPlaying(trigger->triggerAnim))
            watch.signalCleared = true;
        else if (watch.signalCleared && trigger->target->IsPlaying(trigger->defaultAnim))
            watch.signalStoppedAgain = true;
    }
}

void StartWatchingSceneryRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchSceneryRun);
}
} // namespace

// The warm-up shows every pooled asset once: the letter pickup's components hear it, show all 26 letters for that
// frame and hide them again before the main menu, all but the one letter the pickup holds.
TEST(LoadingWarmUpRunTest, PresentedPickupsShowAllTheirModelsOnce)
{
    if (RanInChildProcess("GRUM_LOADING_WARM_UP_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-loading-warm-up-run");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 240, &StartWatchingLoadingRun);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const LoadingRunWatch& watch = s_LoadingRunWatch;
    EXPECT_EQ(watch.lettersShownWhileLoading, Game::LetterPickup::kLetterCount);
    EXPECT_TRUE(watch.menuReached);
    EXPECT_EQ(watch.lettersShownAfter, 1);
    EXPECT_TRUE(watch.currentLetterShownAfter);
}

// An invincible hero runs the streamed track past the verges: a lamp flickers off and on, a balloon rises about
// its metre, a sign turns, a beacon flashes, and a signal clears as he comes near and returns to danger.
TEST(SceneryRunTest, VergeSceneryMoves)
{
    if (RanInChildProcess("GRUM_SCENERY_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-scenery-run");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 1500, &StartWatchingSceneryRun,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const SceneryRunWatch& watch = s_SceneryRunWatch;
    EXPECT_TRUE(watch.lampOff);
    EXPECT_TRUE(watch.lampLitAgain);
    EXPECT_NEAR(watch.balloonRise, 1.0f, 0.05f);
    EXPECT_GT(watch.signTurn, 180.0f);
    EXPECT_TRUE(watch.beaconFlashed);
    EXPECT_TRUE(watch.beaconDark);
    EXPECT_TRUE(watch.signalCleared);
    EXPECT_TRUE(watch.signalStoppedAgain);
}
