#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/CameraController.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GenericVisuals.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/LetterPickup.h"
#include "Game/Screens/TweenAlphaMaterial.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Text/TextMesh.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

// The first level's content through the game's own flow: the loading shows the letter pickup with all its letters
// once and hides them again, the verges' scenery flickers, bobs, turns, flashes and signals as the hero runs, and
// the front end's best-score sign fades in with the main menu and is put away as the run begins.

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
    Game::IRunState* game = Game::GetRunState();
    if (game == nullptr)
        return;
    LoadingRunWatch& watch = s_LoadingRunWatch;
    if (game->State() == Game::GameControllerState::Loading)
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
    else if (game->State() == Game::GameControllerState::MainMenu && !watch.menuReached && watch.presented)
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

// A flash's run of frames in one state, while it stays enabled: the first run after enabling is partial (the
// target keeps its old state until the flash's first update), so only runs that began with a change count.
struct FlashTrack
{
    bool lit = false;
    bool changed = false;
    float seconds = 0.0f;
};

struct SceneryRunWatch
{
    std::set<int32_t> lampsSeenOff; // flickers whose lamp went dark in a burst
    bool lampLitAgain = false;      // one of those lamps lit again after its burst
    float balloonRise = 0.0f;       // most a balloon rose above its rest
    float balloonLowest = 1.0f;     // least, once it had risen
    float signTurn = 0.0f;          // most a sign turned, degrees
    float signPoseError = 0.0f;     // most a sign's pose strayed from its rotator's angle, degrees
    std::map<int32_t, FlashTrack> flashes; // each active flash by instance
    std::vector<float> litSeconds;  // each whole flash a beacon showed
    std::vector<float> darkSeconds; // each whole wait between flashes
    float flashDuration = 0.0f, flashMinTime = 0.0f, flashMaxTime = 0.0f;
    bool signalCleared = false;     // a signal playing its clearing clip
    float signalArmRaised = 0.0f;   // most its arm rose, degrees
    bool signalStoppedAgain = false;
    float signalArmAfter = 90.0f;   // its arm's angle back at danger
    int signalStatesBefore = -1;    // the signal's clip states before and after a second entry mid-clip
    int signalStatesAfter = -1;
    float signalClipTimeBefore = -1.0f;
    float signalClipTimeAfter = -1.0f;
    bool reenteredOnce = false;     // a signal entered a second time mid-clip
    int32_t reentered = 0;          // and its instance
    float dustFirstDrift = 0.0f;    // the start dust's mean sideways speed when first seen
    float dustDriftGain = 0.0f;     // most it gained since, with the street's breeze from the left
    bool dustSeen = false;
    int occlusionFrames = 0;        // frames both level cameras rendered with the scene's baked occlusion data
    int frustumFrames = 0;          // frames after the first on which one of them culled by its frustum alone
};
SceneryRunWatch s_SceneryRunWatch;

float SceneryAngleBetween(const OrrinEngine::Quaternion& a, const OrrinEngine::Quaternion& b)
{
    const float dot = std::min(1.0f, std::fabs(OrrinEngine::Quaternion::Dot(a, b)));
    return 2.0f * std::acos(dot) * 57.29578f;
}

void WatchSceneryFlickers(SceneryRunWatch& watch)
{
    auto* flickers = SceneryRunFind<Game::GenericFlicker>();
    for (int32_t i = 0; flickers != nullptr && i < flickers->get_Length(); ++i)
        if (OrrinEngine::GameObject* lamp = (*flickers)[i]->_target)
        {
            const int32_t id = (*flickers)[i]->GetInstanceID();
            if (!lamp->get_activeSelf() && (*flickers)[i]->_state == Game::GenericFlickerState::FLICKER)
                watch.lampsSeenOff.insert(id);
            else if (watch.lampsSeenOff.count(id) != 0 && lamp->get_activeSelf() &&
                     (*flickers)[i]->_state == Game::GenericFlickerState::DELAY)
                watch.lampLitAgain = true;
        }
}

void WatchSceneryMovers(SceneryRunWatch& watch)
{
    auto* movers = SceneryRunFind<Game::GenericMover>();
    for (int32_t i = 0; movers != nullptr && i < movers->get_Length(); ++i)
    {
        Game::GenericMover* mover = (*movers)[i];
        const float rise = mover->get_transform()->get_localPosition().y - mover->_positionRoot.y;
        watch.balloonRise = std::max(watch.balloonRise, rise);
        if (watch.balloonRise > 0.9f)
            watch.balloonLowest = std::min(watch.balloonLowest, rise);
    }
    auto* rotators = SceneryRunFind<Game::GenericRotator>();
    for (int32_t i = 0; rotators != nullptr && i < rotators->get_Length(); ++i)
    {
        Game::GenericRotator* rotator = (*rotators)[i];
        if (!rotator->get_isActiveAndEnabled())
            continue;
        watch.signTurn = std::max(watch.signTurn, rotator->_angle);
        const OrrinEngine::Quaternion pose = rotator->get_transform()->get_localRotation();
        watch.signPoseError = std::max(
            watch.signPoseError, SceneryAngleBetween(pose, OrrinEngine::Quaternion::Euler(rotator->_t_rotation)));
    }
}

// Each frame shows what the flashes' last updates left: a change of the beacon's state closes a run of the other.
// Only active flashes are found: one missing for a frame starts again as new.
void WatchSceneryFlashes(SceneryRunWatch& watch)
{
    auto* flashes = SceneryRunFind<Game::RandomFlash>();
    std::map<int32_t, FlashTrack> seen;
    for (int32_t i = 0; flashes != nullptr && i < flashes->get_Length(); ++i)
    {
        Game::RandomFlash* flash = (*flashes)[i];
        if (!flash->get_isActiveAndEnabled() || flash->target == nullptr)
            continue;
        watch.flashDuration = flash->duration;
        watch.flashMinTime = flash->minTime;
        watch.flashMaxTime = flash->maxTime;
        const bool lit = flash->target->get_activeSelf();
        auto found = watch.flashes.find(flash->GetInstanceID());
        FlashTrack track = found != watch.flashes.end() ? found->second : FlashTrack{lit, false, 0.0f};
        if (lit != track.lit)
        {
            if (track.changed)
                (track.lit ? watch.litSeconds : watch.darkSeconds).push_back(track.seconds);
            track = FlashTrack{lit, true, 0.0f};
        }
        track.seconds += OrrinEngine::Time::get_deltaTime();
        seen[flash->GetInstanceID()] = track;
    }
    watch.flashes = seen;
}

// Halfway through the clearing clip the hero enters again (the trigger's own entry, called once): the clip goes
// on and nothing more is queued.
void WatchScenerySignals(SceneryRunWatch& watch)
{
    auto* triggers = SceneryRunFind<Game::AnimationTrigger>();
    for (int32_t i = 0; triggers != nullptr && i < triggers->get_Length(); ++i)
    {
        Game::AnimationTrigger* trigger = (*triggers)[i];
        if (trigger->target == nullptr || !trigger->get_isActiveAndEnabled())
            continue;
        OrrinEngine::Transform* arm = trigger->get_transform()->Find(System::String::New("Arm"));
        const float armAngle =
            arm != nullptr ? SceneryAngleBetween(arm->get_localRotation(), OrrinEngine::Quaternion::get_identity())
                           : 0.0f;
        if (trigger->target->IsPlaying(trigger->triggerAnim))
        {
            watch.signalCleared = true;
            watch.signalArmRaised = std::max(watch.signalArmRaised, armAngle);
            OrrinEngine::AnimationState* clip = trigger->target->get_Item(trigger->triggerAnim);
            if (watch.reenteredOnce && watch.reentered == trigger->GetInstanceID() && watch.signalStatesAfter < 0)
            {
                watch.signalStatesAfter = trigger->target->GetStateCount();
                watch.signalClipTimeAfter = clip->get_time();
            }
            else if (!watch.reenteredOnce && clip != nullptr && clip->get_time() > 0.8f)
            {
                watch.reenteredOnce = true;
                watch.reentered = trigger->GetInstanceID();
                watch.signalStatesBefore = trigger->target->GetStateCount();
                watch.signalClipTimeBefore = clip->get_time();
                trigger->OnTriggerEnter(nullptr);
            }
        }
        else if (watch.signalCleared && trigger->target->IsPlaying(trigger->defaultAnim))
        {
            watch.signalStoppedAgain = true;
            watch.signalArmAfter = std::min(watch.signalArmAfter, armAngle);
        }
    }
}

// The start's dust puff lives under the street's breeze: its particles gain speed along +x as they fly.
void WatchSceneryDust(SceneryRunWatch& watch)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> dust = OrrinEngine::GameObject::Find(System::String::New("Start Dust"));
    if (dust.Get() == nullptr)
        return;
    ScriptRuntime::Ref<OrrinEngine::ParticleSystem> system = dust->GetComponent<OrrinEngine::ParticleSystem>();
    if (system.Get() == nullptr)
        return;
    auto* particles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(64);
    const int32_t count = system->GetParticles(particles);
    if (count == 0)
        return;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        sum += (*particles)[i].get_velocity().x;
    const float mean = sum / float(count);
    if (!watch.dustSeen)
        watch.dustFirstDrift = mean;
    watch.dustSeen = true;
    watch.dustDriftGain = std::max(watch.dustDriftGain, mean - watch.dustFirstDrift);
}

// A camera's cull takes the occlusion path when its flag is on and the renderer scene holds the level's data,
// which it rebuilds at the first camera render after a load, with the baked street at the head of its static list.
void WatchSceneryOcclusion(SceneryRunWatch& watch)
{
    const SceneSettings* settings = GetSceneSettings();
    const RendererScene& scene = GetRendererScene();
    if (settings == nullptr || settings->GetOcclusionData() == nullptr)
        return;
    bool occluded = scene.GetOcclusionData() == settings->GetOcclusionData() && scene.GetStaticCullList().count == 4;
    for (const char* name : {"Main Camera", "LOD Camera"})
    {
        ScriptRuntime::Ref<OrrinEngine::GameObject> go = OrrinEngine::GameObject::Find(System::String::New(name));
        if (go.Get() == nullptr)
            return;
        ScriptRuntime::Ref<OrrinEngine::Camera> camera = go->GetComponent<OrrinEngine::Camera>();
        const auto* native = camera.Get() != nullptr
                                 ? dynamic_cast<const ::Camera*>(::Object::IDToPointer(camera->GetInstanceID()))
                                 : nullptr;
        if (native == nullptr || !native->GetEnabled())
            return;
        occluded = occluded && native->GetOcclusionCulling();
    }
    if (occluded)
        ++watch.occlusionFrames;
    else if (watch.occlusionFrames > 0)
        ++watch.frustumFrames;
}

void WatchSceneryRun()
{
    if (Game::GrumHero* hero = Game::GrumHero::Live())
        hero->set_DebugInvincible(true);
    SceneryRunWatch& watch = s_SceneryRunWatch;
    WatchSceneryFlickers(watch);
    WatchSceneryMovers(watch);
    WatchSceneryFlashes(watch);
    WatchScenerySignals(watch);
    WatchSceneryDust(watch);
    WatchSceneryOcclusion(watch);
}

void StartWatchingSceneryRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchSceneryRun);
}

struct BestScoreSignWatch
{
    bool shownInMenu = false;
    bool drawnInMenu = false;  // active, and on a layer the main camera draws there
    float menuAlpha = -1.0f;   // the board's alpha on the menu's last frame
    float firstAlpha = -1.0f;  // and on the first frame it showed
    bool shownInRun = false;   // seen once the endless run had begun
    bool runReached = false;
};
BestScoreSignWatch s_BestScoreSignWatch;

void WatchBestScoreSign()
{
    Game::IRunState* game = Game::GetRunState();
    Game::UI* ui = Game::UI::get_Instance();
    if (game == nullptr || ui == nullptr || !OrrinEngine::Object::op_Implicit(ui->m_ScoreTextMesh))
        return;
    ScriptRuntime::Ref<OrrinEngine::GameObject> sign = ui->m_ScoreTextMesh->get_transform()->get_parent()->get_gameObject();
    ScriptRuntime::Ref<Game::TweenAlphaMaterial> fade = sign->GetComponent<Game::TweenAlphaMaterial>();
    BestScoreSignWatch& watch = s_BestScoreSignWatch;
    const bool shown = sign->get_activeSelf();
    if (game->State() == Game::GameControllerState::MainMenu && shown && fade.Get() != nullptr)
    {
        if (!watch.shownInMenu)
            watch.firstAlpha = fade->get_value();
        watch.shownInMenu = true;
        watch.menuAlpha = fade->get_value();
        Game::CameraController* cameras = Game::CameraController::get_Instance();
        if (cameras != nullptr && OrrinEngine::Object::op_Implicit(cameras->mainCamera))
            watch.drawnInMenu = (cameras->mainCamera->get_cullingMask() & (1 << sign->get_layer())) != 0;
    }
    if (game->State() == Game::GameControllerState::Endless)
    {
        watch.runReached = true;
        watch.shownInRun = watch.shownInRun || shown;
    }
}

void StartWatchingBestScoreSign()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchBestScoreSign);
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
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 240, &StartWatchingLoadingRun);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const LoadingRunWatch& watch = s_LoadingRunWatch;
    EXPECT_EQ(watch.lettersShownWhileLoading, Game::LetterPickup::kLetterCount);
    EXPECT_TRUE(watch.menuReached);
    EXPECT_EQ(watch.lettersShownAfter, 1);
    EXPECT_TRUE(watch.currentLetterShownAfter);
}

// An invincible hero runs the streamed track past the verges: a lamp flickers off and lit again, a balloon rises its
// metre and sinks, a sign turns on its post, a beacon flashes for its duration after each random wait, and a
// signal's arm rises as he comes near and falls back to danger, a second entry mid-clip changing nothing; the
// street's breeze carries the start's dust.
TEST(SceneryRunTest, VergeSceneryMoves)
{
    if (RanInChildProcess("GRUM_SCENERY_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-scenery-run");
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 1500, &StartWatchingSceneryRun,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const SceneryRunWatch& watch = s_SceneryRunWatch;
    EXPECT_FALSE(watch.lampsSeenOff.empty());
    EXPECT_TRUE(watch.lampLitAgain) << "six toggles a burst leave the lamp lit";
    EXPECT_NEAR(watch.balloonRise, 1.0f, 0.05f);
    EXPECT_LT(watch.balloonLowest, 0.05f) << "and sinks back";
    EXPECT_GT(watch.signTurn, 180.0f);
    EXPECT_LT(watch.signPoseError, 0.5f) << "the sign stands at its rotator's angle";
    // At 30 frames a second a flash ends on the first update past its duration.
    const float frame = 1.0f / 30.0f;
    ASSERT_GE(watch.litSeconds.size(), 3u);
    ASSERT_GE(watch.darkSeconds.size(), 2u);
    for (float lit : watch.litSeconds)
        EXPECT_TRUE(lit >= watch.flashDuration - 0.001f && lit <= watch.flashDuration + 2.0f * frame + 0.001f) << lit;
    for (float dark : watch.darkSeconds)
        EXPECT_TRUE(dark >= watch.flashMinTime - frame - 0.001f && dark <= watch.flashMaxTime + frame + 0.001f)
            << dark;
    EXPECT_TRUE(watch.signalCleared);
    EXPECT_NEAR(watch.signalArmRaised, 45.0f, 1.0f);
    EXPECT_TRUE(watch.signalStoppedAgain);
    EXPECT_LT(watch.signalArmAfter, 1.0f) << "back at danger, the arm level";
    ASSERT_TRUE(watch.reenteredOnce);
    EXPECT_EQ(watch.signalStatesAfter, watch.signalStatesBefore) << "a second entry queues nothing";
    EXPECT_GT(watch.signalClipTimeAfter, watch.signalClipTimeBefore) << "nor restarts the clip";
    ASSERT_TRUE(watch.dustSeen);
    EXPECT_GT(watch.dustDriftGain, 0.1f) << "the street's breeze carries the start's dust along +x";
    // The level's cameras cull with its baked occlusion data the whole run.
    EXPECT_GT(watch.occlusionFrames, 1000);
    EXPECT_EQ(watch.frustumFrames, 0);
}

// The controller reaches the level's best-score sign through its text: the sign shows with the main menu, its
// board fading in from clear to the tween's end, drawn on the menu's own layer (so the pages that hide the menu, the
// showroom among them, leave it out), and is put away before the endless run.
TEST(FrontEndSignRunTest, BestScoreSignFadesInWithTheMenuAndLeavesTheRun)
{
    if (RanInChildProcess("GRUM_BEST_SCORE_SIGN_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-best-score-sign-run");
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 400, &StartWatchingBestScoreSign,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const BestScoreSignWatch& watch = s_BestScoreSignWatch;
    ASSERT_TRUE(watch.shownInMenu);
    EXPECT_LT(watch.firstAlpha, 0.2f) << "the board starts clear";
    EXPECT_NEAR(watch.menuAlpha, 0.85f, 0.001f);
    EXPECT_TRUE(watch.drawnInMenu);
    ASSERT_TRUE(watch.runReached);
    EXPECT_FALSE(watch.shownInRun);
}
