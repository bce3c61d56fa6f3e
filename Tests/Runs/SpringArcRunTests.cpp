#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

// The low barrier's spring arc, a second arc of coins over its other barrier, shows only while the spring boots (the
// double jump) run. In the recorded run the hero runs past two low barriers, taking the boots in a lane block's slot
// between them: the first comes before the boots and shows no spring arc, the second while they run and shows it;
// the boots run out as he reaches it, and the arc keeps its coins for the second the rules give a hiding path.

namespace
{
namespace fs = std::filesystem;

const std::string kSpringArcInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/spring-arc.input";
// Past the tutorial with no start boost; the score multiplier, the coin multiplier, the rocket and the magnet held
// back (each placed just before the last run ended), so the lane block's slot at 282 m holds the boots, upgraded
// nine times (32.5 s: they run out as the hero reaches the second barrier, 620 m on).
const std::string kSpringArcPreferences = "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                          "s\tPickupData:ScoreMultiplier\t{\"interval\":-3000}\n"
                                          "s\tPickupData:CoinMultiplier\t{\"interval\":-3000}\n"
                                          "s\tPickupData:Rocket\t{\"interval\":-3000}\n"
                                          "s\tPickupData:Magnet\t{\"interval\":-3000}\n"
                                          "i\tUpgrade_DoubleJump\t9\n";
// Second 14 of a minute: a track whose second low barriers come 850 m after the first.
constexpr long long kSpringArcStart = 1767225614;
constexpr int kDelayFrames = 30; // the hiding delay, 1 s at 30 frames a second

// One placement of a spring arc: the frame it was laid and whether it showed then, the frames it changed, and the
// frame it left the track (-1 while it is on it).
struct ArcPlacement
{
    int laid = -1;
    bool shownWhenLaid = false;
    std::vector<std::pair<int, bool>> changes;
    int removed = -1;
};

struct SpringArcRunWatch
{
    int frame = 0;
    int bootsOn = -1, bootsOff = -1;
    std::set<OrrinEngine::Transform*> roots;                // the layers' roots where the pooled views are
    std::map<Game::JumpPathTrackView*, size_t> onTrack;      // view -> its placement
    std::vector<ArcPlacement> placements;
};
SpringArcRunWatch s_SpringArcRunWatch;

bool IsSpringArc(Game::JumpPathTrackView* view)
{
    return view->parentTrack != nullptr && ScriptRuntime::ToUtf8(view->data->get_name()) == "Spring Coins Over";
}

void WatchSpringArcRun()
{
    SpringArcRunWatch& watch = s_SpringArcRunWatch;
    ++watch.frame;
    Game::IRunState* game = Game::GetRunState();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!game || !pickups || game->State() != Game::GameControllerState::Endless)
        return;
    const bool boots = pickups->IsPickupEnabled(Game::ePickups::DoubleJump);
    if (boots && watch.bootsOn < 0)
        watch.bootsOn = watch.frame;
    if (!boots && watch.bootsOn >= 0 && watch.bootsOff < 0)
        watch.bootsOff = watch.frame;

    // A hidden view is found below the root of its layer, which a shown view of the same layer leads to.
    auto* shown = reinterpret_cast<ScriptRuntime::ArrayOf<Game::JumpPathTrackView*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<Game::JumpPathTrackView>()));
    for (int32_t v = 0; v < shown->get_Length(); ++v)
        watch.roots.insert((*shown)[v]->get_transform()->get_root());
    std::map<Game::JumpPathTrackView*, bool> now;
    for (OrrinEngine::Transform* root : watch.roots)
    {
        auto* views = reinterpret_cast<ScriptRuntime::ArrayOf<Game::JumpPathTrackView*>*>(
            root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<Game::JumpPathTrackView>(), true));
        for (int32_t v = 0; v < views->get_Length(); ++v)
            if (IsSpringArc((*views)[v]))
                now[(*views)[v]] = (*views)[v]->get_gameObject()->get_activeSelf();
    }
    for (auto it = watch.onTrack.begin(); it != watch.onTrack.end();)
        if (now.find(it->first) == now.end())
        {
            watch.placements[it->second].removed = watch.frame;
            it = watch.onTrack.erase(it);
        }
        else
            ++it;
    for (const auto& [view, active] : now)
    {
        auto found = watch.onTrack.find(view);
        if (found == watch.onTrack.end())
        {
            watch.onTrack[view] = watch.placements.size();
            watch.placements.push_back({watch.frame, active, {}, -1});
            continue;
        }
        ArcPlacement& placement = watch.placements[found->second];
        const bool last = placement.changes.empty() ? placement.shownWhenLaid : placement.changes.back().second;
        if (last != active)
            placement.changes.emplace_back(watch.frame, active);
    }
}

void StartWatchingSpringArcRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchSpringArcRun);
}
} // namespace

TEST(SpringArcRunTest, TheArcFollowsTheSpringBoots)
{
    if (std::getenv("GRUM_SPRING_ARC_RUN_CHILD") == nullptr)
    {
        const RunResult child = RunSelfInChild("GRUM_SPRING_ARC_RUN_CHILD", "SpringArcRunTest.TheArcFollowsTheSpringBoots");
        EXPECT_EQ(child.status, 0) << child.output;
        // The boots ran out with the arc ahead of the hero: the arc says when it will hide.
        EXPECT_NE(child.output.find("Deactivating jump path in 1\n"), std::string::npos) << child.output;
        return;
    }
    RunEntryCleanup cleanup;
    TempFolder temp("grum-spring-arc-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kSpringArcPreferences;
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(folder, 2400, &StartWatchingSpringArcRun, kSpringArcInput,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads",
                                                          kSpringArcStart);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const SpringArcRunWatch& watch = s_SpringArcRunWatch;
    ASSERT_GT(watch.bootsOn, 0);
    ASSERT_GT(watch.bootsOff, watch.bootsOn);
    ASSERT_EQ(watch.placements.size(), 2u);
    // Laid and passed before the boots: hidden all along.
    const ArcPlacement& before = watch.placements[0];
    EXPECT_LT(before.removed, watch.bootsOn);
    EXPECT_FALSE(before.shownWhenLaid);
    EXPECT_TRUE(before.changes.empty());
    // Laid while they ran: shown, and still shown for the delay after they ran out, so the hero passing it keeps
    // its coins; the track takes it off as the delay ends.
    const ArcPlacement& during = watch.placements[1];
    EXPECT_GT(during.laid, watch.bootsOn);
    EXPECT_LT(during.laid, watch.bootsOff);
    EXPECT_TRUE(during.shownWhenLaid);
    EXPECT_GE(during.removed, watch.bootsOff + kDelayFrames - 1);
    for (const auto& [frame, active] : during.changes)
        EXPECT_GE(frame, watch.bootsOff + kDelayFrames - 1) << "hidden at frame " << frame << ", before the delay";
}
