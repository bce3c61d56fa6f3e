#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Files/FileUtilities.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The game's content with a fixture level in place of the first one, built into data in a temporary folder and
// played by grum headless: what a level looks like through the whole engine.
class GrumLevelRun
{
public:
    // Copies the game's content, then each of the fixture folder's files to its place under the content
    // (pairs of file name and content folder), and makes Levels/<level> the first level.
    void Prepare(const std::string& fixtures, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& level)
    {
        namespace fs = std::filesystem;
        const fs::path content = folder / "Content";
        fs::copy(GRUM_SOURCE_DIR "/Content", content, fs::copy_options::recursive);
        for (const auto& [file, to] : files)
        {
            fs::create_directories(content / to);
            fs::copy(fixtures + "/" + file, content / to);
        }
        MakeFirstAndBuild("Levels/" + level);
    }
    // The same with a fixture tree laid over the game's content (its folders merged into the content's).
    void PrepareTree(const std::string& tree, const std::string& level)
    {
        namespace fs = std::filesystem;
        const fs::path content = folder / "Content";
        fs::copy(GRUM_SOURCE_DIR "/Content", content, fs::copy_options::recursive);
        fs::copy(tree, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        MakeFirstAndBuild("Levels/" + level);
    }
    // The game's content alone, with the level (a path in it, such as a developer lab's) as its first level.
    void PrepareContent(const std::string& levelPath)
    {
        std::filesystem::copy(GRUM_SOURCE_DIR "/Content", folder / "Content", std::filesystem::copy_options::recursive);
        MakeFirstAndBuild(levelPath);
    }

    // Plays the built data for the frames on the device profile and saves the last frame at shot.
    RunResult Play(int frames, int gles, const std::string& profile, const std::string& shot)
    {
        return Run(frames, "--gles " + std::to_string(gles) + " --device '" + profile + "' --screenshot '" + shot + "'");
    }
    // Plays the built data for the frames with grum's further options, with the run's own preferences and saves.
    RunResult Run(int frames, const std::string& options)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                          "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                          std::to_string(frames) + " --data '" + folder / "Data" + "' " + options);
    }

    static bool ProgramsBuilt() { return FileExists(kGrumProgram) && FileExists(kDataBuilderProgram); }

    TempFolder folder;

private:
    void MakeFirstAndBuild(const std::string& levelPath)
    {
        const std::filesystem::path content = folder / "Content";
        std::string manifest = ReadWholeFile((content / "Build.manifest").string());
        // The start scene goes too, so the level is the player's first and loads at start-up.
        const std::string first = "  - Levels/Landing.scene\n  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        ASSERT_NE(at, std::string::npos) << manifest;
        manifest.replace(at, first.size(), "  - " + levelPath);
        folder.Write("Content/Build.manifest", manifest);
        const RunResult built = RunCommand(kDataBuilderCommand + " --content '" + content.string() + "' --out '" +
                                           (folder / "Data") + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }
};
