#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// The address space a short null-device run keeps well within, and a read of an endless file runs out of. The
// address sanitizer reserves far more than any limit: its runs go without one.
#if defined(__SANITIZE_ADDRESS__)
const std::string kMemoryLimit;
#else
const std::string kMemoryLimit = "ulimit -v 4000000; ";
#endif

// grum on the build's data with outputs and inputs a failing or hostile machine gives it: a full disk, a device
// or a FIFO where a file belongs. Each run is bounded, so a run that spins or blocks fails with its output.
class GrumFailingMachineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (BuildsPlayerData().empty())
            GTEST_SKIP() << "the build's data is not made in " << GRUM_BUILD_DIR;
        ASSERT_TRUE(folder.Valid());
    }

    // A short null-device run with its own user folders, under the memory limit; `redirect` goes after the command
    // (its standard output may go elsewhere, its standard error still comes back).
    RunResult Play(const std::string& more, const std::string& redirect = "")
    {
        // In the foreground, timeout passes a signal it gets to grum once; otherwise it sends it again to its
        // process group, and grum, asked twice, ends at once as it should when its loop does not get to the first.
        return RunCommand("{ " + kMemoryLimit + "XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" +
                          folder / "saves" + "' XDG_CACHE_HOME='" + folder / "cache" + "' timeout --foreground 60 " +
                          kGrumProgram +
                          " --null-gfx --frames 20 --data '" + BuildsPlayerData().string() + "' " + more + " 2>&1 " +
                          redirect + "; }");
    }

    TempFolder folder{"grum-failing-machine"};
};
} // namespace

// An output on a full disk ends the run with status 1 and a line naming it, as a frame that cannot be written
// does: the sound once stopped counting what it wrote and spun for good, and the frame log and standard output
// ended with status 0, the result lines lost.
TEST_F(GrumFailingMachineTest, FullOutputsEndTheRunNamingThem)
{
    const struct
    {
        const char* more;
        const char* redirect;
        const char* message;
    } cases[] = {
        {"--audio-out /dev/full", "", "grum: cannot write the sound '/dev/full': No space left on device"},
        {"--frame-log /dev/full", "", "grum: cannot write the frame log '/dev/full': No space left on device"},
        {"--state-hash", ">/dev/full", "grum: cannot write the standard output"},
    };
    for (const auto& c : cases)
    {
        const RunResult run = Play(c.more, c.redirect);
        EXPECT_EQ(run.status, 1) << c.more << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.more << "\n" << run.output;
    }
}

// Files that never end or block where a settings file, the input script or the preferences belong are refused at
// once, under a memory limit that a read of them whole once ran into (or hung): the settings and the script with
// status 1 and their names, the preferences set aside with the game started from the defaults, as is a
// preferences file larger than any the game writes.
TEST_F(GrumFailingMachineTest, EndlessAndBlockingFilesAreRefusedNamingThem)
{
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    for (const char* file : {"zero", "fifo"})
    {
        const std::string path = folder / file;
        for (const auto& [option, what] : {std::pair{"--ads", "cannot read the ad settings '"},
                                           std::pair{"--social", "cannot read the social network settings '"},
                                           std::pair{"--input", "cannot read input script '"}})
        {
            const RunResult run = Play("--workers 1 " + std::string(option) + " '" + path + "'", "");
            EXPECT_EQ(run.status, 1) << option << " " << path << "\n" << run.output;
            EXPECT_NE(run.output.find(what + path + "': not a regular file"), std::string::npos)
                << option << " " << path << "\n"
                << run.output;
        }
    }

    const std::filesystem::path preferences = folder / "config/grum/Preferences.txt";
    std::filesystem::create_directories(preferences.parent_path());
    for (const char* reason : {"not a regular file", "larger than 16 MiB"})
    {
        std::filesystem::remove(preferences);
        std::filesystem::remove(preferences.string() + ".unreadable");
        if (reason[0] == 'n')
            std::filesystem::create_symlink("/dev/zero", preferences);
        else
        {
            std::ofstream(preferences) << "s\tkey\tvalue\n";
            std::filesystem::resize_file(preferences, (std::uintmax_t(16) << 20) + 1);
        }
        const RunResult run = Play("", "");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("cannot be read: " + std::string(reason) + "; the original was kept as '" +
                                  preferences.string() + ".unreadable'"),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(preferences.string() + ".unreadable")));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(preferences)))
            << "the run saved its preferences in its place";
    }
}

// SIGTERM ends a run at once while a frame waits for a backend that holds its request: the wait once went on
// until the network limits ended the transfer (a minute), and a run that spun writing its sound never saw it.
TEST_F(GrumFailingMachineTest, ASignalEndsARunThatWaitsForTheBackend)
{
    TempFolder state{"grum-failing-machine-state"};
    state.Write("hang", "600\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string go = folder / "go";
    // The script sends the signal once the test has seen the request held, and waits at most 10 s for the exit.
    RunResult run{-1, ""};
    std::thread player(
        [&]
        {
            run = Play("--frames 100000 --backend " + backend.Node(),
                       "& pid=$!; for i in $(seq 600); do [ -e '" + go +
                           "' ] && break; sleep 0.05; done; kill -TERM $pid; "
                           "for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; "
                           "kill -0 $pid 2>/dev/null && { echo 'still running 10 s after SIGTERM'; kill -KILL $pid; }; "
                           "wait $pid; echo \"exit $?\"");
        });
    const auto held = [&]
    {
        const std::vector<std::string> lines = backend.Lines();
        return std::find(lines.begin(), lines.end(), "local-backend: holding a request") != lines.end();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!held() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(held());
    std::ofstream(go) << "go";
    player.join();
    EXPECT_NE(run.output.find("exit 0"), std::string::npos) << run.output;
}
