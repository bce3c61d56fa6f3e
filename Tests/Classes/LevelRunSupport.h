#pragma once

#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"
#include "Tests/Support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

// Tests that play built content in the real engine. The engine starts once per process, so such a test runs
// itself again in a child process that runs that case alone; the parent only checks how the child ended.

// True in the parent, after it ran the current test in a child with the variable set; the test then returns.
inline bool RanInChildProcess(const char* variable)
{
    if (std::getenv(variable) != nullptr)
        return false;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const RunResult child =
        RunCommand(std::string(variable) + "=1 '" + std::filesystem::read_symlink("/proc/self/exe").string() +
                   "' --gtest_filter='" + test->test_suite_name() + "." + test->name() + "'");
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}

// The data builder of this build, empty when it is not built.
inline std::filesystem::path DataBuilderProgram()
{
    const std::filesystem::path program =
        std::filesystem::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    return std::filesystem::exists(program) ? program : std::filesystem::path();
}

// Builds <folder>/Content into <folder>/Data.
inline RunResult BuildLevelData(const std::filesystem::path& dataBuilder, const std::filesystem::path& folder)
{
    return RunCommand(dataBuilder.string() + " --out '" + (folder / "Data").string() + "' --content '" +
                      (folder / "Content").string() + "'");
}

// The shell's options and environment for playing <folder>/Data: its own bundle, preferences and saves, a screenshot
// of the last frame at <folder>/<screenshot>.
struct LevelPlay
{
    ShellOptions options;
    OrrinRunEnvironment environment;

    LevelPlay(const std::filesystem::path& folder, int frames, int gles, const std::filesystem::path& profile,
              const char* screenshot)
    {
        options.dataFolder = (folder / "Data").string();
        options.frames = frames;
        options.glesVersion = gles;
        options.deviceProfile = profile.string();
        options.screenshot = (folder / screenshot).string();
        environment.bundlePath = folder.string();
        environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    }
    int Run() const
    {
        const char* argv[] = {"grum"};
        return OrrinRunApplication(1, argv, options, environment);
    }
};

// Makes the level the content folder's manifest lists first the one given ("Levels/<name>.scene").
inline void PlayFirst(const std::filesystem::path& content, const std::string& level)
{
    std::ifstream in(content / "Build.manifest");
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    const std::string first = "  - Levels/FirstLevel.scene";
    const size_t at = manifest.find(first);
    ASSERT_NE(at, std::string::npos) << manifest;
    manifest.replace(at, first.size(), "  - " + level);
    std::ofstream(content / "Build.manifest") << manifest;
}

// One run of a level test: the OpenGL ES version to try and the reference picture of what it draws.
struct LevelRun
{
    int gles;
    const char* image;
};

inline void PrintTo(const LevelRun& run, std::ostream* out)
{
    *out << "OpenGL ES " << run.gles;
}

inline std::string LevelRunName(const testing::TestParamInfo<LevelRun>& info)
{
    return "OpenGLES" + std::to_string(info.param.gles);
}
