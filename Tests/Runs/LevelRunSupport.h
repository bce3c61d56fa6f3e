#pragma once

#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Misc/PlayerState.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

// The place of a lane walker's lane in its piece's lane list, counted from the left; -1 without one.
inline int HeroLaneIndex(Game::TrackLane* lane)
{
    Game::TrackBase* track = lane != nullptr ? lane->GetTrack() : nullptr;
    if (!OrrinEngine::Object::op_Implicit(track) || track->laneSplines == nullptr)
        return -1;
    return track->laneSplines->IndexOf(lane->get_lane());
}

// Tests that play built content in the real engine run in a child process of their own (RanInChildProcess).

// The data builder of this build, empty when it is not built.
inline std::filesystem::path DataBuilderProgram()
{
    const std::filesystem::path program =
        std::filesystem::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    return std::filesystem::exists(program) ? program : std::filesystem::path();
}

// Builds <folder>/Content into <folder>/Data (a developer build with `developer`).
inline RunResult BuildLevelData(const std::filesystem::path& dataBuilder, const std::filesystem::path& folder,
                                bool developer = false)
{
    return RunCommand(dataBuilder.string() + " --out '" + (folder / "Data").string() + "' --content '" +
                      (folder / "Content").string() + "'" + (developer ? " --developer" : ""));
}

// One run of a level test: the OpenGL ES version to try, or the Metal device, and the reference picture of what it
// draws (on Metal the OpenGL ES 3 one).
struct LevelRun
{
    int gles;
    const char* image;
    bool metal = false;
    // On Metal, single pixels on triangle and line edges may fall apart: the two-device rule (at most 1% of the
    // pixels beyond 2) in place of the tolerance.
    bool twoDeviceRule = false;

    // The image tests' tolerance; the Metal programs run on another driver, which may round colours apart.
    int Tolerance() const { return metal ? 2 : 1; }
};

// A run's picture against its reference, within the run's tolerance or by the two-device rule.
inline ImageComparison CompareLevelPicture(const ImageRGBA8& picture, const LevelRun& run)
{
    if (!run.twoDeviceRule)
        return CompareWithReference(picture, run.image, run.Tolerance());
    ImageRGBA8 reference;
    std::string error;
    if (!ReadPngRGBA8(std::string(GRUM_TEST_FIXTURES) + "/images/" + run.image + ".png", reference, &error))
    {
        ImageComparison missing;
        missing.message = "no reference: " + error;
        return missing;
    }
    return CompareDevicePictures(picture, reference);
}

inline void PrintTo(const LevelRun& run, std::ostream* out)
{
    if (run.metal)
        *out << "Metal";
    else
        *out << "OpenGL ES " << run.gles;
}

inline std::string LevelRunName(const testing::TestParamInfo<LevelRun>& info)
{
    return info.param.metal ? std::string("Metal") : "OpenGLES" + std::to_string(info.param.gles);
}

inline int g_LevelPlayRenderer = -1;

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
        // Only the last frames are drawn for the screenshot; the others play in full with their drawing discarded.
        if (frames > 0 && screenshot[0] != '\0')
            options.drawAhead = 2;
        environment.bundlePath = folder.string();
        environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    }
    // The same on the run's device.
    LevelPlay(const std::filesystem::path& folder, int frames, const LevelRun& run,
              const std::filesystem::path& profile, const char* screenshot)
        : LevelPlay(folder, frames, run.gles, profile, screenshot)
    {
        options.metal = run.metal;
    }
    // A run asked to try Metal fails when the shell fell back to OpenGL ES.
    int Run() const
    {
        const char* argv[] = {"grum"};
        CallbackArray& graphics = GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized];
        g_LevelPlayRenderer = -1;
        const CallbackArray::Function note = [] { g_LevelPlayRenderer = GetGfxDevice().GetRenderer(); };
        const bool noted = options.metal && graphics.Register(note);
        const int status = OrrinRunApplication(1, argv, options, environment);
        if (noted)
        {
            graphics.Unregister(note);
            EXPECT_EQ(g_LevelPlayRenderer, kGfxRendererMetal) << "the run did not draw with the Metal device";
        }
        return status;
    }
};

// Adds a line to the content folder's manifest right after the line (or heading) given, which must be there.
inline void InsertManifestLine(const std::filesystem::path& content, const std::string& after, const std::string& line)
{
    std::ifstream in(content / "Build.manifest");
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    const size_t at = manifest.find(after);
    ASSERT_NE(at, std::string::npos) << manifest;
    manifest.insert(at + after.size(), line);
    std::ofstream(content / "Build.manifest") << manifest;
}

// A level load watch for a test's level: the start scene, level 0, loads first and hands over to the level at build
// index 1 a frame later; its own load is not the test's.
template <void (*Watch)()>
void PastTheStartScene()
{
    if (GetLoadedLevelInfo().levelIndex != 0)
        Watch();
}

// Makes the given level ("Levels/<name>.scene") the run's first, the one the start scene loads.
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

