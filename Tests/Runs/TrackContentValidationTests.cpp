#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The track's built content passes the asset checks of its own components: every model, collision and layer
// of the loaded themes is instantiated and validated once the first level has loaded them, so a collision that
// lacks its death name or crash cutscene marker, a breakable without its relays or a record off its rules fails
// here instead of in a run.

namespace
{
namespace fs = std::filesystem;

struct TrackValidationResult
{
    bool ran = false;
    std::vector<std::string> errors;
    std::vector<std::string> lines;
};
TrackValidationResult s_TrackValidation;

void ValidateOnceInTheMenu()
{
    Game::IRunState* game = Game::GetRunState();
    if (s_TrackValidation.ran || game == nullptr || game->State() != Game::GameControllerState::MainMenu)
        return;
    s_TrackValidation.ran = true;
    LogCapture log;
    Game::TrackSystemHelper::ValidateResManResources(nullptr, nullptr);
    s_TrackValidation.errors = log.Errors();
    s_TrackValidation.lines = log.Messages();
}

void StartTrackValidationHook()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &ValidateOnceInTheMenu);
}
} // namespace

// The engine starts once per process, so the level plays in a child process of its own.
TEST(TrackContentValidationTest, LoadedThemesPassTheirAssetChecks)
{
    if (RanInChildProcess("GRUM_TRACK_VALIDATION_CHILD"))
        return;
    if (!fs::exists(fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder"))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-validation");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 120, &StartTrackValidationHook);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(s_TrackValidation.ran) << "the menu never came up";
    EXPECT_EQ(s_TrackValidation.errors, std::vector<std::string>());
    bool closed = false;
    for (const std::string& line : s_TrackValidation.lines)
        if (line.rfind("[Track] Validated ", 0) == 0)
        {
            closed = true;
            EXPECT_NE(line.find(" prefabs: 0 failed"), std::string::npos) << line;
            // The Core theme's models, collisions and layers: dozens of them.
            EXPECT_GT(std::stoi(line.substr(18)), 30) << line;
        }
    EXPECT_TRUE(closed);
}
