#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/HeroRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

// Power-ups the player takes on the streamed track, played from recorded input: the score multiplier doubles the
// multiplier the score counts with, the coin multiplier pays two for every coin, the rocket carries the hero up to
// the sky coins and sets him down on the track again (each ends by itself), and the magnet pulls coins in.

namespace
{
namespace fs = std::filesystem;

const std::string kPowerUpsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/power-ups.input";
const std::string kJumpPowerUpsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/jump-power-ups.input";
const std::string kPowerUpsNoVideo =
    " --ads '" + std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/no-video.ads'";
// Past the tutorial with no start boost, the coin jump and the double jump held back (each placed just before the
// last run ended) and the rocket placed 1400 m before it ended, so the slots power-ups.input takes hold the
// multipliers, the magnet and, past 1800 m, the rocket; the rocket upgraded eight times (14 s), so the hero lands
// beside the ride wall that follows the sky coins.
const std::string kPowerUpsPreferences = "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                         "s\tPickupData:DoubleJump\t{\"interval\":-3000}\n"
                                         "s\tPickupData:CoinJump\t{\"interval\":-3000}\n"
                                         "s\tPickupData:Rocket\t{\"interval\":-1400}\n"
                                         "i\tUpgrade_Rocket\t8\n";
// Second 59 of a minute: a track with a ride wall at 2331 m, beside the rocket's landing.
constexpr long long kPowerUpsStart = 1767225659;
constexpr int kPowerUpsFrames = 4200;

// What one power-up did while it ran, and whether it ended.
struct PowerUpSpell
{
    int frames = 0;
    bool ended = false;
};

struct PowerUpRunWatch
{
    PowerUpSpell score, coins, rocket, magnet;
    int magnetised = 0;           // most coins the magnet pulled at once
    bool scoreDoubled = true;     // the multiplier the score counts with is twice its own sum in every frame
    bool scoreReverted = false;   // and no longer once the power-up ended
    int coinGains = 0;            // coin gains while the coin multiplier ran
    bool coinGainsEven = true;
    int singleCoinGains = 0;      // gains of one coin before it ran
    float rocketMaxHeight = 0.0f;
    int skyCoins = 0;             // coins gained at the sky coins' height
    bool landed = false;          // on the ground again after the rocket
    int coinsBefore = -1;
    int barsMost = 0;             // most power-up bars in the HUD's left column at once
    bool barLeft = false;         // a bar went back to its pool as its power-up ended
    bool barRanDown = false;      // a running bar's fill fell below full
    int barsBefore = 0;
    bool magnetGlowed = false;    // the magnet's looping effect played on the hero while it ran
    bool magnetHummed = false;    // its pick-up sound's source went over to the looped hum
    bool burstPlayed = false;     // the score multiplier's burst played on the hero when he took it
    bool burstPutAway = false;    // and switched itself off once its sparks had died
    Game::RingPickup* ring = nullptr; // the first ring of sky coins taken
    int ringCoinsAtTaking = -1;       // its coins still out when it was taken
    bool ringEmptied = false;         // every one of them collected since
    int largestGain = 0;              // the most coins one frame paid
    // The ride wall's rolling coins, whose rule holds them back while the rocket flies.
    // Placed, and hidden with their coins, during the flight (a pooled view is told by the piece it stands on).
    std::set<std::pair<Game::LaneWalkerTrackViewV2*, Game::TrackBase*>> walkersHeld;
    bool walkerShownInFlight = false;                   // one of them showing while the rocket ran
    int walkersBack = 0;                                // held ones showing their coins again once it ended
    // Where their offset curves take them, seen from the meeting point: out of the middle lane with a hop, and
    // back in their own lane by the time they meet the hero.
    float walkerMostAside = 0.0f;
    float walkerHighestHop = 0.0f;
    float walkerMostAsideAtMeeting = 0.0f;
    // Each placed coin's distance from its meeting point and the hero's distance when it was last seen: as the hero
    // runs it only closes, even where it started past the end of the lanes built so far (one that stopped at their
    // end would stand there, then jump on).
    struct Sighting
    {
        float z, heroDistance;
        int frame;
    };
    std::map<std::pair<Game::LaneWalkerTrackViewV2*, Game::TrackBase*>, Sighting> walkerLastSeen;
    int walkerFrame = 0;
    int walkerStalls = 0;
};
PowerUpRunWatch s_PowerUpRunWatch;

void WatchPowerUpEffects(PowerUpRunWatch& watch, Game::PickupManager* pickups, bool magnet)
{
    if (magnet)
    {
        OrrinEngine::ParticleSystem* glow = pickups->GetPickupLoopingEffect(System::String::New("Pickup_Magnet"));
        watch.magnetGlowed = watch.magnetGlowed || (glow != nullptr && glow->get_isPlaying());
        Game::Pickup* record = pickups->FindPickupFromTag(System::String::New("Pickup_Magnet"));
        Game::PickupHandler* handler = pickups->GetActivePickupHandler(Game::ePickups::Magnet);
        OrrinEngine::AudioSource* source = handler != nullptr ? handler->get_SoundEffect() : nullptr;
        watch.magnetHummed = watch.magnetHummed || (source != nullptr && record != nullptr && record->m_AudioLoop &&
                                                    source->get_clip() == record->m_AudioLoop->m_Clip &&
                                                    source->get_isPlaying());
    }
    OrrinEngine::ParticleSystem* burst = pickups->GetPickupEffect(System::String::New("Pickup_ScoreMultiplier"));
    if (burst == nullptr)
        return;
    if (burst->get_isPlaying())
        watch.burstPlayed = true;
    else if (watch.burstPlayed && !burst->get_gameObject()->get_activeSelf())
        watch.burstPutAway = true;
}

void WatchPowerUpBars(PowerUpRunWatch& watch)
{
    Game::HUDEndlessPage* hud = Game::HUDEndlessPage::Find();
    if (!hud || !OrrinEngine::Object::op_Implicit(hud->m_leftGrid))
        return;
    OrrinEngine::Transform* column = hud->m_leftGrid->get_transform().Get();
    int bars = 0;
    for (int32_t i = 0; i < column->get_childCount(); ++i)
    {
        OrrinEngine::Transform* bar = column->GetChild(i);
        if (!bar->get_gameObject()->get_activeSelf())
            continue;
        ++bars;
        OrrinEngine::Transform* slide = bar->FindChild(System::String::New("Slide"));
        OrrinEngine::Transform* progress = slide ? slide->FindChild(System::String::New("Progress")) : nullptr;
        UiToolkit::UISprite* fill = progress ? progress->GetComponent<UiToolkit::UISprite>().Get() : nullptr;
        watch.barRanDown = watch.barRanDown || (fill && fill->get_fillAmount() < 1.0f && fill->get_fillAmount() > 0.0f);
    }
    watch.barsMost = std::max(watch.barsMost, bars);
    watch.barLeft = watch.barLeft || bars < watch.barsBefore;
    watch.barsBefore = bars;
}

int ActiveRingCoins(Game::RingPickup* ring)
{
    int active = 0;
    for (int32_t i = 0; ring->coins != nullptr && i < ring->coins->get_Length(); ++i)
        active += (*ring->coins)[i]->get_gameObject()->get_activeSelf() ? 1 : 0;
    return active;
}

void WatchSkyRing(PowerUpRunWatch& watch)
{
    if (watch.ring != nullptr)
    {
        watch.ringEmptied = watch.ringEmptied || (watch.ring->isPickedUp && ActiveRingCoins(watch.ring) == 0);
        return;
    }
    auto* rings = reinterpret_cast<ScriptRuntime::ArrayOf<Game::RingPickup*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<Game::RingPickup>()));
    for (int32_t i = 0; rings != nullptr && i < rings->get_Length(); ++i)
        if ((*rings)[i]->isPickedUp)
        {
            watch.ring = (*rings)[i];
            watch.ringCoinsAtTaking = ActiveRingCoins(watch.ring);
            return;
        }
}

// The lane walkers on the live pieces whose record has a pickup rule.
void WatchRuledWalkers(PowerUpRunWatch& watch, bool rocket)
{
    ++watch.walkerFrame;
    for (Game::TrackNode* node : *GameRunHooks::Track()->builder->activeTracks)
        for (Game::TrackNodeLayerMgr* mgr : *node->layerMgrs)
            for (int32_t v = 0; mgr != nullptr && mgr->views != nullptr && v < mgr->views->get_Length(); ++v)
            {
                auto* walker =
                    ScriptRuntime::As<Game::LaneWalkerTrackViewV2>(reinterpret_cast<System::Object*>((*mgr->views)[v]));
                if (walker == nullptr || walker->data == nullptr || !walker->data->HasPickupBehaviours() ||
                    walker->modelToken == nullptr)
                    continue;
                const bool shown = walker->get_gameObject()->get_activeSelf() &&
                                   walker->modelToken->assetGameObject->get_activeInHierarchy();
                if (shown)
                {
                    // The view stands on the piece's middle spline, the record's offset away from its lane.
                    OrrinEngine::Vector3 local = walker->get_transform()->InverseTransformPoint(
                        walker->modelToken->assetTransform->get_position());
                    local.x -= walker->data->get_splineOffsetPos().x;
                    local.y -= walker->data->get_splineOffsetPos().y;
                    watch.walkerMostAside = std::max(watch.walkerMostAside, std::fabs(local.x));
                    watch.walkerHighestHop = std::max(watch.walkerHighestHop, local.y);
                    if (std::fabs(local.z) < 1.0f)
                        watch.walkerMostAsideAtMeeting = std::max(watch.walkerMostAsideAtMeeting, std::fabs(local.x));
                    const float heroDistance = Game::GrumHero::Live()->get_DistanceUnscaled();
                    const PowerUpRunWatch::Sighting now{local.z, heroDistance, watch.walkerFrame};
                    auto [last, placed] = watch.walkerLastSeen.try_emplace({walker, walker->parentTrack}, now);
                    // Out of the asset range (far ahead, or well past the hero) a walker stands still; one not seen
                    // in the frame before is a pooled view placed again.
                    const bool walking = local.z > 0.5f && local.z < 100.0f;
                    if (!placed && walking && last->second.frame == watch.walkerFrame - 1 &&
                        heroDistance > last->second.heroDistance + 0.01f && local.z > last->second.z - 1e-4f)
                        ++watch.walkerStalls;
                    last->second = now;
                }
                if (rocket && shown)
                    watch.walkerShownInFlight = true;
                else if (rocket)
                    watch.walkersHeld.insert({walker, walker->parentTrack});
                else if (shown && watch.walkersHeld.erase({walker, walker->parentTrack}) > 0)
                    ++watch.walkersBack;
            }
}

void NoteSpell(PowerUpSpell& spell, bool on)
{
    if (on)
        ++spell.frames;
    else if (spell.frames > 0)
        spell.ended = true;
}

void WatchPowerUpRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!game || !hero || !pickups || game->State() != Game::GameControllerState::Endless)
        return;
    PowerUpRunWatch& watch = s_PowerUpRunWatch;
    const bool score = pickups->IsPickupEnabled(Game::ePickups::ScoreMultiplier);
    const bool coins = pickups->IsPickupEnabled(Game::ePickups::CoinMultiplier);
    const bool rocket = pickups->IsPickupEnabled(Game::ePickups::Rocket);
    const int32_t sum = HeroRunHooks::StoredScoreMultiplier() + HeroRunHooks::SessionScoreBoost();
    if (score)
        watch.scoreDoubled = watch.scoreDoubled && hero->get_CurrentScoreMultiplier() == 2 * sum;
    else if (watch.score.frames > 0 && !watch.score.ended)
        watch.scoreReverted = hero->get_CurrentScoreMultiplier() == sum;
    NoteSpell(watch.score, score);
    NoteSpell(watch.coins, coins);
    NoteSpell(watch.rocket, rocket);
    const bool magnet = pickups->IsPickupEnabled(Game::ePickups::Magnet);
    NoteSpell(watch.magnet, magnet);
    if (magnet)
    {
        int pulled = 0;
        for (auto* list : {pickups->m_ActiveCollectionStatic, pickups->m_ActiveCollection})
            for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
                if (Game::PickupBase* pickup = list->get_Item(i); pickup && pickup->m_AttractMagnet)
                    ++pulled;
        watch.magnetised = std::max(watch.magnetised, pulled);
    }

    const int gain = watch.coinsBefore >= 0 ? game->Result().m_Coins - watch.coinsBefore : 0;
    if (coins && gain > 0)
    {
        ++watch.coinGains;
        watch.coinGainsEven = watch.coinGainsEven && gain % 2 == 0;
    }
    else if (watch.coins.frames == 0 && gain == 1)
        ++watch.singleCoinGains;
    if (rocket)
    {
        watch.rocketMaxHeight = std::max(watch.rocketMaxHeight, hero->get_Height());
        if (hero->get_Height() >= hero->get_SkyCoinsHeight() - 0.5f)
            watch.skyCoins += gain;
    }
    else if (watch.rocket.ended && !watch.landed)
        watch.landed = hero->get_Height() < 0.1f && hero->get_BoostState() == Game::eBoostState::None;
    watch.largestGain = std::max(watch.largestGain, gain);
    watch.coinsBefore = game->Result().m_Coins;
    WatchSkyRing(watch);
    WatchRuledWalkers(watch, rocket);
    WatchPowerUpBars(watch);
    WatchPowerUpEffects(watch, pickups, magnet);
}

void StartWatchingPowerUpRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchPowerUpRun);
}

class PowerUpRunReplayTest : public HeroRunTest
{
protected:
    // The run's result line and state hash, the same on one worker and on four.
    std::string Outcome(const std::string& preferences, const std::string& input, int frames = 3300,
                        const std::string& more = "")
    {
        std::string outcomes[2];
        for (int i = 0; i < 2; ++i)
        {
            const std::string profile = i == 0 ? "one-" : "four-";
            std::filesystem::create_directories(folder / (profile + "config/grum"));
            std::ofstream(folder / (profile + "config/grum/Preferences.txt")) << preferences;
            const RunResult run = Play(frames, input,
                                       "--null-gfx --state-hash --workers " + std::string(i == 0 ? "1" : "4") +
                                           kPowerUpsNoVideo + more,
                                       profile);
            EXPECT_EQ(run.status, 0) << run.output;
            outcomes[i] = ResultOf(run.output) + " " + HashOf(run.output);
        }
        EXPECT_EQ(outcomes[0], outcomes[1]) << "4 workers";
        return outcomes[0];
    }
};
} // namespace

TEST(PowerUpRunTest, TakenPowerUpsDoWhatTheyOffer)
{
    if (RanInChildProcess("GRUM_POWER_UP_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-power-up-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kPowerUpsPreferences;
    const NullDeviceRun run =
        PlayCachedBuildOnNullDevice(folder, kPowerUpsFrames, &StartWatchingPowerUpRun, kPowerUpsInput,
                                    GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads", kPowerUpsStart);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const PowerUpRunWatch& watch = s_PowerUpRunWatch;
    for (const PowerUpSpell* spell : {&watch.score, &watch.coins, &watch.rocket})
    {
        EXPECT_GT(spell->frames, 0);
        EXPECT_TRUE(spell->ended);
    }
    EXPECT_TRUE(watch.scoreDoubled);
    EXPECT_TRUE(watch.scoreReverted);
    EXPECT_GT(watch.singleCoinGains, 0);
    EXPECT_GT(watch.coinGains, 0);
    EXPECT_TRUE(watch.coinGainsEven) << "every coin pays two while the coin multiplier runs";
    EXPECT_GE(watch.rocketMaxHeight, 15.5f);
    EXPECT_GT(watch.skyCoins, 0);
    EXPECT_TRUE(watch.landed);
    // The ride wall placed during the flight holds its rolling coins back, and rolls them once the rocket is spent.
    EXPECT_FALSE(watch.walkerShownInFlight);
    EXPECT_EQ(watch.walkersBack, 3);
    EXPECT_GT(watch.walkerMostAside, 2.5f);
    EXPECT_GT(watch.walkerHighestHop, 0.6f);
    EXPECT_LT(watch.walkerMostAsideAtMeeting, 0.05f);
    EXPECT_FALSE(watch.walkerLastSeen.empty());
    EXPECT_EQ(watch.walkerStalls, 0);
    // Over the rocket's flight: a ring of coins in the sky, taken whole, lets its eight coins go to be collected one
    // by one (a coin the pickups test after the ring may go in the ring's own frame); a bag at the end of a long
    // straight pays the first upgrade level's 50 coins at once.
    ASSERT_NE(watch.ring, nullptr);
    ASSERT_NE(watch.ring->coins, nullptr);
    EXPECT_EQ(watch.ring->coins->get_Length(), 8);
    EXPECT_GE(watch.ringCoinsAtTaking, 7);
    EXPECT_TRUE(watch.ringEmptied);
    EXPECT_GE(watch.largestGain, 50);
    // The magnet, taken before the rocket, pulls coins in while it runs.
    EXPECT_GT(watch.magnet.frames, 0);
    EXPECT_GT(watch.magnetised, 0);
    // Each timed power-up has its bar in the HUD's left column, running down, and leaving when it ends.
    EXPECT_GE(watch.barsMost, 2);
    EXPECT_TRUE(watch.barRanDown);
    EXPECT_TRUE(watch.barLeft);
    // The power-ups' effects on the hero: a burst as one is taken, put away once spent; the magnet's glow and hum.
    EXPECT_TRUE(watch.burstPlayed);
    EXPECT_TRUE(watch.burstPutAway);
    EXPECT_TRUE(watch.magnetGlowed);
    EXPECT_TRUE(watch.magnetHummed);
}

// The run ends in its result line and the same state on one worker and on four.
TEST_F(PowerUpRunReplayTest, KeepsItsResult)
{
    EXPECT_EQ(Outcome(kPowerUpsPreferences, kPowerUpsInput, kPowerUpsFrames,
                      " --start-time " + std::to_string(kPowerUpsStart)),
              "[GameController] Result: score 6656, coins 1006, distance 2639 m, death LaneBlock "
              "acda99e2850f07a9f112dd893d336a71");
}

// A run by a player whose saved intervals hold the score multiplier, the coin multiplier, the rocket and the magnet
// back (each was placed just before his last run ended), jump-power-ups.input: the slots the hero takes hold the
// coin jump and the double jump. The coin jump throws him up over the coins and lands him, the double jump puts spring boots
// on him while it runs and takes them off when it ends.
namespace
{
struct JumpPowerUpRunWatch
{
    PowerUpSpell coinJump, doubleJump;
    float coinJumpMaxHeight = 0.0f;
    float coinJumpHeight = 0.0f;
    bool coinJumpLanded = false;
    int springBootFrames = 0;     // frames on foot in spring boots while the double jump ran
    bool bootsOff = false;        // on foot without them once it ended
    int arcCoins = 0;             // most coins the coin jump's arcs held at once
    int arcsDecided = 0;          // arcs shown whose landing's power-up was decided
    int arcCoinsTaken = 0;        // coins gained in flight
    int coinsBefore = -1;
};
JumpPowerUpRunWatch s_JumpPowerUpRunWatch;

// The coin jump's arcs shown on the live pieces: their coins, and how many have decided what lands at their end.
void WatchCoinJumpArcs(JumpPowerUpRunWatch& watch)
{
    int coins = 0, decided = 0;
    for (Game::TrackNode* node : *GameRunHooks::Track()->builder->activeTracks)
        for (Game::TrackNodeLayerMgr* mgr : *node->layerMgrs)
            for (int32_t v = 0; mgr != nullptr && mgr->views != nullptr && v < mgr->views->get_Length(); ++v)
            {
                auto* arc = ScriptRuntime::As<Game::JumpPathTrackView>(reinterpret_cast<System::Object*>((*mgr->views)[v]));
                if (arc == nullptr || arc->parentTrack == nullptr ||
                    arc->data->get_jumpType() != Game::eJumpType::BoostJump || !arc->get_gameObject()->get_activeSelf())
                    continue;
                const int32_t count = arc->localJumpPos->get_Count();
                for (int32_t i = 0; i < count - 1; ++i)
                    coins += (*arc->modelTokens)[i] != nullptr;
                decided += arc->jumpPathState == Game::JumpPathState::Created &&
                           arc->pickupState != Game::PlaceholderPickupState::PendingSelection;
            }
    watch.arcCoins = std::max(watch.arcCoins, coins);
    watch.arcsDecided = std::max(watch.arcsDecided, decided);
}

void WatchJumpPowerUpRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!game || !hero || !pickups || game->State() != Game::GameControllerState::Endless)
        return;
    JumpPowerUpRunWatch& watch = s_JumpPowerUpRunWatch;
    const bool coinJump = pickups->IsPickupEnabled(Game::ePickups::CoinJump);
    const bool doubleJump = pickups->IsPickupEnabled(Game::ePickups::DoubleJump);
    NoteSpell(watch.coinJump, coinJump);
    NoteSpell(watch.doubleJump, doubleJump);
    const int coins = game->Result().m_Coins;
    if (coinJump)
    {
        watch.coinJumpMaxHeight = std::max(watch.coinJumpMaxHeight, hero->get_Height());
        watch.coinJumpHeight = hero->get_CoinJumpHeight();
        if (watch.coinsBefore >= 0 && hero->get_Height() > 2.0f)
            watch.arcCoinsTaken += coins - watch.coinsBefore;
    }
    else if (watch.coinJump.ended && !watch.coinJumpLanded)
        watch.coinJumpLanded = hero->get_Height() < 0.1f;
    if (doubleJump && hero->get_AnimationPrefix() == Game::eAnimationPrefix::SpringBoots)
        ++watch.springBootFrames;
    else if (!doubleJump && watch.doubleJump.ended && !watch.bootsOff)
        watch.bootsOff = hero->get_AnimationPrefix() != Game::eAnimationPrefix::SpringBoots;
    watch.coinsBefore = coins;
    WatchCoinJumpArcs(watch);
}

void StartWatchingJumpPowerUpRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchJumpPowerUpRun);
}
} // namespace

TEST(PowerUpRunTest, TakenJumpPowerUpsDoWhatTheyOffer)
{
    if (RanInChildProcess("GRUM_JUMP_POWER_UP_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-jump-power-up-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kJumpPowerUpsPreferences;
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(folder, 3300, &StartWatchingJumpPowerUpRun, kJumpPowerUpsInput,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const JumpPowerUpRunWatch& watch = s_JumpPowerUpRunWatch;
    for (const PowerUpSpell* spell : {&watch.coinJump, &watch.doubleJump})
    {
        EXPECT_GT(spell->frames, 0);
        EXPECT_TRUE(spell->ended);
    }
    EXPECT_GE(watch.coinJumpMaxHeight, watch.coinJumpHeight * 0.5f);
    EXPECT_TRUE(watch.coinJumpLanded);
    EXPECT_GT(watch.springBootFrames, 0);
    EXPECT_TRUE(watch.bootsOff);
    // The coin jump taken at a wall's slot shows that slot's arc: coins from the coin-jump table along his flight,
    // which he collects up there, and the power-up of its landing decided as the landing comes near.
    EXPECT_GT(watch.arcCoins, 0) << "no coin jump arc shown";
    EXPECT_GT(watch.arcCoinsTaken, 0);
    EXPECT_GT(watch.arcsDecided, 0);
}

TEST_F(PowerUpRunReplayTest, JumpPowerUpsKeepTheirResult)
{
    EXPECT_EQ(Outcome(kJumpPowerUpsPreferences, kJumpPowerUpsInput),
              "[GameController] Result: score 1182, coins 203, distance 979 m, death LaneBlock "
              "7ac0497eeabe58773d48e3c1b61558ad");
}
