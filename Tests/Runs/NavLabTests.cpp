#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// The game's content with the developer's navigation lab (Content/Developer/NavLab) as its first level, built and
// played headless by the real data builder and player.
class NavLabTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        std::ifstream in(content / "Build.manifest");
        std::stringstream text;
        text << in.rdbuf();
        std::string manifest = text.str();
        const std::string first = "  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        ASSERT_NE(at, std::string::npos);
        manifest.replace(at, first.size(), "  - Developer/NavLab/NavLab.scene");
        std::ofstream(content / "Build.manifest") << manifest;
        RunResult built =
            RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" + content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }
    std::string Play(int frames, int workers)
    {
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                                   "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram +
                                   " --null-gfx --state-hash --workers " + std::to_string(workers) + " --frames " +
                                   std::to_string(frames) + " --data '" + folder / "Data" + "' --input '" +
                                   GRUM_SOURCE_DIR + "/Tests/Fixtures/runs/navlab-pad.input'");
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    static std::string HashOf(const std::string& output)
    {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)"))) << output;
        return match.size() > 1 ? std::string(match[1]) : std::string();
    }

    TempFolder folder;
};

// Every agent walks over the hill on the first tile on the terrain's heights, crosses the gap by one of the links,
// passes the post and the swept carver, and arrives in time; the crowd's jobs do not change where anyone walks.
// Meanwhile a tap and a swipe land on the pad in front of the camera.
TEST_F(NavLabTest, EveryAgentArrivesAndTheRunDoesNotDependOnTheWorkers)
{
    const std::string one = Play(1200, 1);
    const std::regex arrival(R"(\[NavLab\] arrived (\d+) of 20 at frame (\d+)\n)");
    int arrived = 0, last = 0;
    for (std::sregex_iterator it(one.begin(), one.end(), arrival), end; it != end; ++it)
    {
        EXPECT_EQ(std::stoi((*it)[1]), arrived + 1);
        arrived = std::stoi((*it)[1]);
        last = std::stoi((*it)[2]);
    }
    EXPECT_EQ(arrived, 20) << one;
    EXPECT_LE(last, 1200);
    EXPECT_EQ(one.find("Failed to create agent"), std::string::npos) << one;
    EXPECT_EQ(one.find("has no road"), std::string::npos) << one;
    // Every row crosses the hill's ridge at x 4, a quarter of a metre high at its lowest and 0.4 m at the top.
    std::smatch foot;
    ASSERT_TRUE(std::regex_search(one, foot, std::regex(R"(\[NavLab\] highest foot at y (-?[0-9.]+)\n)"))) << one;
    EXPECT_GE(std::stof(foot[1]), 0.25f);
    EXPECT_LE(std::stof(foot[1]), 0.41f);
    const std::string hash = HashOf(one);
    ASSERT_FALSE(hash.empty());
    const std::string four = Play(1200, 4);
    EXPECT_EQ(HashOf(four), hash);
    // The arrival lines, frame for frame.
    std::smatch a, b;
    std::string lhs, rhs;
    for (std::sregex_iterator it(one.begin(), one.end(), arrival), end; it != end; ++it)
        lhs += it->str();
    for (std::sregex_iterator it(four.begin(), four.end(), arrival), end; it != end; ++it)
        rhs += it->str();
    EXPECT_EQ(lhs, rhs);
    // The tap on the pad sends it every mouse message in the player's order; the swipe that starts on it and leaves
    // it ends its press elsewhere, without the up-as-button. Over and drag are logged the first time only.
    const std::regex mouse(R"(MouseEventLogger: 'Pad' (\w+)\n)");
    std::string messages;
    for (std::sregex_iterator it(one.begin(), one.end(), mouse), end; it != end; ++it)
        messages += (*it)[1].str() + " ";
    EXPECT_EQ(messages, "OnMouseDown OnMouseEnter OnMouseOver OnMouseDrag OnMouseUpAsButton OnMouseUp OnMouseDown "
                        "OnMouseExit OnMouseUp ")
        << one;
}
} // namespace
