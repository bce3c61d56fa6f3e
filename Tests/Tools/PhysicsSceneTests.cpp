/*
 * Runs the built data builder and player as separate processes and compares the state hashes the
 * player prints. The setup assembles a content folder, points its manifest at the playground level
 * and builds it; the test then plays that data twice with different worker counts. A missing
 * program skips the test.
 */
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
// The game's content with the physics playground as its only level, built and played by the real data builder
// and player.
class PhysicsSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        // Laid over the copied content, so it must come second; without overwrite_existing the
        // copy throws on a file both folders hold.
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Tests/Fixtures/content/physics", content,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(content / "Build.manifest");
        std::stringstream text;
        text << in.rdbuf();
        std::string manifest = text.str();
        const std::string first = "  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        // A manifest that could not be read gives an empty string and also stops here, before
        // replace is called with npos.
        ASSERT_NE(at, std::string::npos);
        manifest.replace(at, first.size(), "  - Levels/PhysicsPlayground.scene");
        // The temporary stream closes at the end of this statement, so the manifest is on disk
        // before the builder starts.
        std::ofstream(content / "Build.manifest") << manifest;
        RunResult built =
            RunCommand(kDataBuilderProgram + " --out '" + folder / "Data" + "' --content '" + content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }
    std::string HashAfter(int frames, int workers)
    {
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                                   "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                                   std::to_string(frames) + " --data '" + folder / "Data" +
                                   "' --state-hash --workers " + std::to_string(workers));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Could not create actor"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("illegal parameters"), std::string::npos) << run.output;
        std::smatch match;
        EXPECT_TRUE(std::regex_search(run.output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)")))
            << run.output;
        // Without a match the size is 0 and the result is empty; the caller checks for that, since
        // two empty hashes would compare equal.
        return match.size() > 1 ? std::string(match[1]) : std::string();
    }

    TempFolder folder;
};

// The bodies' fall, contacts and rest come out the same with one job worker and with four.
TEST_F(PhysicsSceneTest, SameStateWithOneAndFourWorkers)
{
    const std::string one = HashAfter(240, 1);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(HashAfter(240, 4), one);
}
} // namespace
