#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// The processes of the group still running (zombies have ended: whoever adopted them reaps them in its own time).
int RunningInGroup(int group)
{
    int running = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        // After the command name: state, parent, process group.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state = 0;
        int parent = 0, processGroup = 0;
        if (rest >> state >> parent >> processGroup && processGroup == group && state != 'Z' && state != 'X')
            ++running;
    }
    return running;
}

// A killed process is gone once the system has run its exit, a moment after the signal.
int RunningInGroupSoon(int group)
{
    int running = RunningInGroup(group);
    for (int i = 0; i < 200 && running != 0; ++i)
    {
        std::this_thread::sleep_for(10ms);
        running = RunningInGroup(group);
    }
    return running;
}

int ReadNumber(const std::string& path)
{
    std::ifstream file(path);
    int number = 0;
    file >> number;
    return number;
}
} // namespace

// What a command printed and how it exited come back as they did through the shell, standard error only when asked.
TEST(RunCommandTest, ReturnsTheOutputAndStatus)
{
    const struct
    {
        bool withErrors;
        const char* output;
    } cases[] = {{true, "out\nerr\n"}, {false, "out\n"}};
    for (const auto& c : cases)
    {
        const RunResult run = RunCommand("sh -c 'echo out; echo err >&2; exit 3'", c.withErrors);
        EXPECT_EQ(run.status, 3) << c.withErrors;
        EXPECT_EQ(run.output, c.output) << c.withErrors;
    }
}

// A command that never ends, or that ends but leaves a child holding its output, fails the test within its bound,
// naming the command and what it printed, and nothing it started (a grandchild included) is left running. So does
// a command that ended with something still running in the background: that is ended when the command is done.
TEST(RunCommandTest, EndsEverythingTheCommandStarted)
{
    TempFolder folder;
    // The command's process group, and a grandchild in it.
    const std::string group = folder / "group";
    const std::string record = "read -r _ _ _ _ g _ < /proc/\\$\\$/stat; echo \\$g > '" + group + "'; sleep 1000 & ";
    for (const std::string tail : {"echo started; sleep 1000", "echo started"})
    {
        const std::string command = "sh -c \"" + record + tail + "\"";
        testing::TestPartResultArray failures;
        const auto start = std::chrono::steady_clock::now();
        RunResult run{0, {}};
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            run = RunCommand(command, true, 300ms);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << tail;
        EXPECT_EQ(run.status, -1) << tail;
        ASSERT_EQ(failures.size(), 1) << tail;
        const std::string message = failures.GetTestPartResult(0).message();
        EXPECT_NE(message.find("did not end within 0.3 s"), std::string::npos) << message;
        EXPECT_NE(message.find(command), std::string::npos) << message;
        EXPECT_NE(message.find("its output so far:\nstarted\n"), std::string::npos) << message;
        ASSERT_GT(ReadNumber(group), 1) << tail;
        EXPECT_EQ(RunningInGroupSoon(ReadNumber(group)), 0) << tail;
    }

    const RunResult background =
        RunCommand("sh -c \"" + record + "echo started\" > /dev/null; echo done", true, 30s);
    EXPECT_EQ(background.status, 0);
    EXPECT_EQ(background.output, "done\n");
    EXPECT_EQ(RunningInGroupSoon(ReadNumber(group)), 0);
}
