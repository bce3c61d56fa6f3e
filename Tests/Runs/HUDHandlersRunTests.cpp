#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The HUD's scene handlers reached by the first level's own content on the null device: the board button, the
// intro's last event, and the track's triggers at the lane blocks and the riding walls.

namespace
{
namespace fs = std::filesystem;

struct HUDHandlersWatch
{
    int endlessFrames = 0;          // frames of the run proper
    int introPlayingInRun = 0;      // of them, frames with a cutscene still current after its last event
    bool nearMissShown = false;     // the near-miss panel showed
    bool trickFlashed = false;      // the trick camera's fade ran
    bool onRunsBoard = false;       // the run's own board, taken at its start, still runs
    bool runsBoardLost = false;     // the run's own board ended
    bool boardRidden = false;       // the hero rode a board after the run's own
    int32_t usedOnRunsBoard = -1;   // boards used while the run's own board ran
    int32_t usedSkateboards = 0;
    int32_t skateboardsLeft = -1;
    int staticBatchSeen = 0;        // frames whose last cull saw a renderer of a combined mesh
};
HUDHandlersWatch s_HUDHandlersWatch;

bool HUDHandlersPanelShows(Game::UI* ui, const char* name)
{
    UiToolkit::UIPanel* panel = ui->GetPanel(System::String::New(name));
    return OrrinEngine::Object::op_Implicit(panel) && panel->get_gameObject()->get_activeInHierarchy();
}

// The last frame's cull: a renderer of a combined mesh that a camera saw (the day tunnel's walls and roof).
void WatchStaticBatches(HUDHandlersWatch& watch)
{
    std::vector<::Object*> renderers;
    ::Object::CollectObjectsOfClass(MeshRenderer::kClassID, &renderers, false);
    for (::Object* object : renderers)
        if (const auto* renderer = static_cast<const MeshRenderer*>(object);
            renderer->IsStaticBatched() && renderer->IsVisible() && renderer->GetEnabled())
        {
            ++watch.staticBatchSeen;
            return;
        }
}

void WatchHUDHandlers()
{
    Game::IRunState* game = Game::GetRunState();
    Game::UI* ui = Game::UI::get_Instance();
    if (game == nullptr || ui == nullptr || game->State() != Game::GameControllerState::Endless)
        return;
    HUDHandlersWatch& watch = s_HUDHandlersWatch;
    ++watch.endlessFrames;
    // The intro's last event comes 2.5 s in; a second later nothing may still play.
    Game::CutsceneManager* cutscenes = Game::CutsceneManager::get_Instance();
    if (watch.endlessFrames > 60 && cutscenes && cutscenes->get_IsPlaying())
        ++watch.introPlayingInRun;
    watch.nearMissShown = watch.nearMissShown || HUDHandlersPanelShows(ui, "NearMiss");
    if (UiToolkit::UISprite* camera = ui->GetSprite(System::String::New("ManagedSprite TrickCamera"));
        OrrinEngine::Object::op_Implicit(camera))
    {
        UiToolkit::TweenAlpha* fade = camera->GetComponent<UiToolkit::TweenAlpha>().Get();
        watch.trickFlashed = watch.trickFlashed || (OrrinEngine::Object::op_Implicit(fade) && fade->get_enabled());
    }
    if (Game::GrumHero* hero = Game::GrumHero::Live())
    {
        const bool riding = hero->get_UsingSkateboard();
        if (watch.runsBoardLost)
            watch.boardRidden = watch.boardRidden || riding;
        else if (watch.onRunsBoard && !riding)
            watch.runsBoardLost = true;
        watch.onRunsBoard = watch.onRunsBoard || riding;
    }
    if (!watch.runsBoardLost)
        watch.usedOnRunsBoard = ui->get_UsedSkateboards();
    watch.usedSkateboards = ui->get_UsedSkateboards();
    watch.skateboardsLeft = ui->m_Skateboards;
    WatchStaticBatches(watch);
}

void StartWatchingHUDHandlers()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchHUDHandlers);
}

// Second 1 of 1 January 2026: the endless track is seeded from the clock's second, and that second's track brings
// the boards, blocks and riding wall the scripts meet.
const long long kHUDHandlersStart = 1767225601;

// The input played past the tutorial (or from the first launch) with the given preferences; the watch afterwards.
const HUDHandlersWatch& HUDHandlersPlay(const char* name, long frames, const char* input, const std::string& preferences)
{
    TempFolder temp(name);
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << preferences;
    const NullDeviceRun run = PlayShippedGameOnNullDevice(folder, frames, &StartWatchingHUDHandlers, input,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads",
                                                          kHUDHandlersStart);
    EXPECT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    return s_HUDHandlersWatch;
}

// The board button tapped on the run's own board and again after the first crash took it (board-button.input), with
// this many boards in stock: a child of its own, as the engine starts once per process. Nothing when this is the
// parent.
void HUDHandlersBoardButton(const char* child, int32_t stock)
{
    if (RanInChildProcess(child))
        return;
    RunEntryCleanup cleanup;
    const std::string preferences =
        "i\tTutorialComplete\t1\n" + kNoStartBoost + "i\tBoost_Skateboard\t" + std::to_string(stock) + "\n";
    const HUDHandlersWatch& watch = HUDHandlersPlay(
        "grum-hud-board-button", 900, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/board-button.input", preferences);
    ASSERT_GT(watch.endlessFrames, 600);
    EXPECT_EQ(watch.introPlayingInRun, 0);
    ASSERT_TRUE(watch.onRunsBoard);
    ASSERT_TRUE(watch.runsBoardLost);
    EXPECT_EQ(watch.usedOnRunsBoard, 0);
    const int32_t taken = stock > 0 ? 1 : 0;
    EXPECT_EQ(watch.usedSkateboards, taken);
    EXPECT_EQ(watch.skateboardsLeft, stock - taken);
    EXPECT_EQ(watch.boardRidden, taken == 1);
}
} // namespace

// The board button had no handler on the controller, so a tap did nothing; and the intro's cutscene stayed current
// into the run. A tap while the run's own board runs takes nothing; one after the crash that took that board takes
// one board of two, and the hero rides it.
TEST(HUDHandlersRunTest, TheBoardButtonTakesABoardAfterTheIntroStops)
{
    HUDHandlersBoardButton("GRUM_HUD_BOARD_BUTTON_CHILD", 2);
}

// Without boards the taps take nothing: the counters stay and the hero runs on foot once the run's board is gone.
TEST(HUDHandlersRunTest, TheBoardButtonWithoutBoardsTakesNothing)
{
    HUDHandlersBoardButton("GRUM_HUD_NO_BOARD_CHILD", 0);
}

// The track's own triggers reach the front end's handlers: the lane blocks' as the hero steers round the tunnel's
// blocks, and the riding wall's as he reaches it (tunnel-duck.input).
TEST(HUDHandlersRunTest, TheTrackShowsTheNearMissAndFlashesTheTrickCamera)
{
    if (RanInChildProcess("GRUM_HUD_TRACK_HANDLERS_CHILD"))
        return;
    RunEntryCleanup cleanup;
    const HUDHandlersWatch& watch =
        HUDHandlersPlay("grum-hud-track-handlers", 1500, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/tunnel-duck.input",
                        "i\tTutorialComplete\t1\n" + kNoStartBoost);
    EXPECT_TRUE(watch.nearMissShown);
    EXPECT_TRUE(watch.trickFlashed);
    // The day tunnel's walls and roof, one combined mesh in the built data, kept by each pooled copy and seen.
    EXPECT_GT(watch.staticBatchSeen, 30);
}

namespace
{
// The row of the picture's first pixel of the hero's orange jacket from the top, or the height when none shows.
uint32_t JacketTopRow(const ImageRGBA8& picture)
{
    for (uint32_t y = 0; y < picture.height; ++y)
    {
        int jacket = 0;
        for (uint32_t x = picture.width / 4; x < 3 * picture.width / 4; ++x)
        {
            const uint8_t* p = picture.pixels.data() + (size_t(y) * size_t(picture.width) + size_t(x)) * 4;
            jacket += p[0] > 190 && p[1] > 100 && p[1] < 165 && p[2] < 70;
        }
        if (jacket >= 3)
            return y;
    }
    return picture.height;
}
} // namespace

// The near-miss panel over the run as the hero passes the tunnel's middle block (frame 530 of tunnel-duck.input),
// the board button at the foot of the right side; and the top of his jump along the riding wall in the side view
// (349), which leaves room over his cap and raised hands (his jacket, under his head, stood at 7% of the height
// there and his cap at the edge while the view hung lower than the height a jump reaches).
TEST_F(HeroRunTest, TheNearMissPanelAndAJumpInTheSideView)
{
    undrawnRecording = true;
    Seed("hud-near-miss-gles3-", "i\tTutorialComplete\t1\n" + kNoStartBoost);
    RunResult run;
    std::map<int, ImageRGBA8> frames = PlayFrames({530, 349}, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/tunnel-duck.input",
                                                  "--gles 3" + kNoVideoAds, "hud-near-miss-gles3-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& [frame, reference] :
         std::vector<std::pair<int, std::string>>{{530, "hud-near-miss-gles3"}, {349, "jump-side-gles3"}})
    {
        SCOPED_TRACE(reference);
        const ImageComparison result = CompareWithReference(frames[frame], reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
    EXPECT_GT(JacketTopRow(frames[349]), frames[349].height / 8);
}

// The hero on the board the button took after the first crash, the board's bar counting the one left (frame 820 of
// board-button.input).
TEST_F(HeroRunTest, TheBoardButtonPutsTheHeroOnABoard)
{
    undrawnRecording = true;
    Seed("hud-board-button-gles3-", "i\tTutorialComplete\t1\n" + kNoStartBoost + "i\tBoost_Skateboard\t2\n");
    ExpectFrame(820, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/board-button.input", "hud-board-button-gles3",
                "--gles 3" + kNoVideoAds);
}

// The flame board with its first upgrade bought: the board's trail effect follows it and streams flames behind the
// hero while he rides (frame 270 of board-button.input).
TEST_F(HeroRunTest, TheFlameBoardsUpgradeTrailsFlames)
{
    undrawnRecording = true;
    Seed("board-trail-gles3-", "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                   "i\tBoost_Skateboard\t2\ns\tOutfit_Zandor_Skateboard\tSkateboard_Flame\n"
                                   "i\tSkateboard_Setting_Skateboard_Flame\t1\n");
    ExpectFrame(270, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/board-button.input", "board-trail-gles3",
                "--gles 3" + kNoVideoAds);
}
