#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/Track/Objects/TrackObstacleEffects.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

// The obstacle effects that answer only the hero's own body ("Kart"): its kinematic body carries a trigger, and so
// do the effects, so they are set off only when the physics pairs a body's trigger with a static one and the body
// stands on a layer the effects' layer meets. The crates' stretch holds a banner that swings and a block that
// sheds dust and grit as the hero runs by.

namespace
{
namespace fs = std::filesystem;

template <class T>
ScriptRuntime::ArrayOf<T*>* KartRunFind()
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
}

struct KartEffectsWatch
{
    std::set<int32_t> bannersSwung;     // banners whose clip played during the run
    std::map<int32_t, bool> blockArmed; // each block's switch as last seen in the run
    int sheds = 0;                      // a block's switch going off, its particles playing
    int shedsWithoutParticles = 0;
    int rearmed = 0;                    // and on again once the hero has left it
};
KartEffectsWatch s_KartEffectsWatch;

void WatchKartEffects()
{
    Game::IRunState* game = Game::GetRunState();
    if (game == nullptr || game->State() != Game::GameControllerState::Endless)
        return;
    KartEffectsWatch& watch = s_KartEffectsWatch;
    if (auto* banners = KartRunFind<Game::AnimatedTrackObstacle>())
        for (Game::AnimatedTrackObstacle* banner : *banners)
        {
            OrrinEngine::Animation* clip = banner->GetComponent<OrrinEngine::Animation>().Get();
            if (clip != nullptr && clip->get_isPlaying())
                watch.bannersSwung.insert(banner->GetInstanceID());
        }
    if (auto* blocks = KartRunFind<Game::TrackFallParticles>())
        for (Game::TrackFallParticles* block : *blocks)
        {
            const int32_t id = block->GetInstanceID();
            auto seen = watch.blockArmed.find(id);
            if (seen != watch.blockArmed.end() && seen->second && !block->lTriggerSwitch)
            {
                ++watch.sheds;
                bool playing = false;
                for (OrrinEngine::ParticleSystem* system : *block->trackParticles)
                    playing = playing || system->get_isPlaying();
                watch.shedsWithoutParticles += playing ? 0 : 1;
            }
            if (seen != watch.blockArmed.end() && !seen->second && block->lTriggerSwitch)
                ++watch.rearmed;
            watch.blockArmed[id] = block->lTriggerSwitch;
        }
}

void StartWatchingKartEffects()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchKartEffects);
}

// Second 1 of 1 January 2026, whose track (seeded from the clock's second) holds the banners and the crates.
const long long kKartEffectsStart = 1767225601;
} // namespace

// A fault here leaves the effects still: the physics never pairing two triggers, the hero's body without the tag or
// on a layer the effects' layer does not meet, or a block that sheds again before the hero has left it.
TEST(KartEffectsRunTest, TheCratesStretchAnswersTheHerosBody)
{
    if (RanInChildProcess("GRUM_KART_EFFECTS_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-kart-effects-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\n" << kNoStartBoost;
    const NullDeviceRun run =
        PlayCachedBuildOnNullDevice(folder, 2300, &StartWatchingKartEffects,
                                    GRUM_SOURCE_DIR "/Tests/Fixtures/runs/tunnel-duck.input",
                                    GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads", kKartEffectsStart);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const KartEffectsWatch& watch = s_KartEffectsWatch;
    EXPECT_FALSE(watch.bannersSwung.empty());
    EXPECT_GT(watch.sheds, 0);
    EXPECT_EQ(watch.shedsWithoutParticles, 0);
    EXPECT_EQ(watch.rearmed, watch.sheds) << "each shed armed again as the hero left the block";
}
