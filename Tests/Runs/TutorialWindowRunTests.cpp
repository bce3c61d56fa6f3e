#include "Tests/Runs/HeroRunFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

// The first run's tutorial played in a window, where the frame clock runs in real time and a frame lasts as long
// as the machine takes to draw it.

namespace
{
const std::string kTutorialWindowInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/tutorial-window.input";
// A frame bound well past the tutorial's end at any pace: the input quits once it has ended.
constexpr int kTutorialWindowFrames = 1500;
} // namespace

class TutorialWindowRunTest : public HeroRunTest
{
protected:
    // One windowed run of the tutorial from fresh preferences, with the environment and options given, on a virtual
    // display of its own: a window beside another on one display may lose the focus, and the game then waits.
    RunResult PlayInWindow(const std::string& profile, const std::string& environment, const std::string& options)
    {
        // One literal for the script's path: g++ 12 warns falsely on a literal appended to a temporary string.
        return RunCommand(std::string(GRUM_SOURCE_DIR "/scripts/with-xvfb env ") + environment + " XDG_CONFIG_HOME='" +
                          folder / (profile + "config") + "' XDG_DATA_HOME='" + folder / (profile + "saves") +
                          "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --window --frames " +
                          std::to_string(kTutorialWindowFrames) + " --data '" + folder / "Data" + "' --input '" +
                          kTutorialWindowInput + "' " + options);
    }
};

// A slow window's frames are long, and the hero went further in one than a trigger is thick: he passed the hints
// and respawn points unseen, and a hit put him back at a point whose piece the track had recycled, where he ran on
// in a void with no track and the tutorial never ended (once in three starts). Played at three paces at once, the
// null device's steady 30 frames a second, a small window drawn as fast as the rasteriser goes, and the full
// screen drawn on the rasteriser's one thread (a few frames a second), each run meets every hint, ends its tutorial
// and stores it as done. The two drawn runs are on a device the performance table does not list, so the detector
// measures their frame rate while the level loads, and the tutorial still ends at the level it decides on.
TEST_F(TutorialWindowRunTest, TheTutorialEndsAtEveryFramePace)
{
    if (RunCommand("command -v Xvfb").status != 0)
        GTEST_SKIP() << "needs Xvfb (Debian package xvfb)";
    folder.Write("small.profile", "model = Desktop1,1\nscreenWidth = 375\nscreenHeight = 667\nscale = 1\n");
    folder.Write("unlisted.profile", "model = Desktop1,1\n");
    struct Pace
    {
        std::string name, environment, options;
        const char* decision; // what the detector must have said, or null where the device table decided
    };
    const std::vector<Pace> paces = {
        {"steady-", "", "--null-gfx", nullptr},
        {"drawn-", "", "--device '" + folder / "small.profile" + "'", "Performance detection: "},
        {"slow-", "LP_NUM_THREADS=0", "--device '" + folder / "unlisted.profile" + "'", "Performance detection: "}};
    std::vector<std::future<RunResult>> runs;
    for (const Pace& pace : paces)
        runs.push_back(std::async(std::launch::async, [this, pace] {
            return PlayInWindow(pace.name, pace.environment, pace.options);
        }));
    for (size_t i = 0; i < paces.size(); ++i)
    {
        SCOPED_TRACE(paces[i].name);
        const RunResult run = runs[i].get();
        EXPECT_EQ(run.status, 0) << run.output;
        // Every hint's trigger is met, however far a frame carries the hero.
        for (const char* hint : {"Tutorial_Steer", "Tutorial_Jump", "Tutorial_Roll", "Tutorial_SkateboardEnd",
                                 "Tutorial_Rail", "Tutorial_End"})
            EXPECT_NE(run.output.find(std::string("[UI]DisplayPanel ") + hint + " = True"), std::string::npos)
                << hint << "\n" << run.output;
        EXPECT_EQ(run.output.find("grum: " + std::to_string(kTutorialWindowFrames) + " frames"), std::string::npos)
            << "the run played to the frame bound without the tutorial's end\n" << run.output;
        EXPECT_NE(Stored(folder / (paces[i].name + "config/grum/Preferences.txt")).find("i\tTutorialComplete\t1\n"),
                  std::string::npos);
        if (paces[i].decision != nullptr)
            EXPECT_NE(run.output.find(paces[i].decision), std::string::npos) << run.output;
        else
            EXPECT_EQ(run.output.find("Performance detection: "), std::string::npos) << run.output;
    }
}
