#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/DataChecksums.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/SuiteBuiltData.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"

namespace
{
// The bundle logger's download, its two level loads and their reports take seven frames headless.
constexpr int kBundleRunFrames = 10;

void Truncate(const std::string& path, std::uintmax_t size)
{
    std::filesystem::resize_file(path, size);
}

// The player started the way the shell starts it, on data the builder wrote. The data is built once for the
// suite; each test plays its own copy, which it may damage.
class GrumStartupTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_Data.Build(); }
    static void TearDownTestSuite()
    {
        s_Data.Remove();
        s_DeveloperData.Remove();
    }
    void SetUp() override
    {
        if (!s_Data.Programs())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        ASSERT_EQ(s_Data.Built().status, 0) << s_Data.Built().output;
        FreshData();
    }
    // The test's data folder as the builder wrote it.
    void FreshData()
    {
        std::filesystem::remove_all(folder / "Data");
        std::filesystem::copy(s_Data.Data(), folder / "Data", std::filesystem::copy_options::recursive);
    }
    // The player's preferences, save data and program cache stay in the test's folder: a cache that another
    // run on the machine wrote can be refused, which the first run here would report and the second not.
    RunResult Play(const std::string& dataFolder, int frames, const std::string& more = "", bool withErrors = true,
                   const std::string& environment = "")
    {
        return RunCommand(environment + " XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" +
                              folder / "saves" + "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram +
                              " --frames " + std::to_string(frames) + " --data '" + dataFolder + "' " + more,
                          withErrors);
    }

    // The developer build of the content, which alone holds the engine's loggers and the annex they add; built
    // once for the suite, and only played.
    std::string DeveloperData()
    {
        if (!s_DeveloperData.Programs())
            s_DeveloperData.Build("--developer");
        EXPECT_EQ(s_DeveloperData.Built().status, 0) << s_DeveloperData.Built().output;
        return s_DeveloperData.Data();
    }

    static SuiteBuiltData s_Data;
    static SuiteBuiltData s_DeveloperData;
    TempFolder folder;
};
SuiteBuiltData GrumStartupTest::s_Data;
SuiteBuiltData GrumStartupTest::s_DeveloperData;

// A bounded run starts, loads the first level and plays; its fixed steps are what the time manager owes
// for the time simulated: one at time 0, then one per whole 0.02 s step. No picture is looked at, so the run draws
// on a small screen.
TEST_F(GrumStartupTest, PlaysTheBuiltData)
{
    const int frames = 300;
    RunResult run =
        Play(folder / "Data", frames, std::string("--device '") + GRUM_TEST_FIXTURES + "/gui/Phone.profile'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::regex summary(R"(grum: (\d+) frames \(\d+ presented\), OpenGL ES \d .*, (\d+) fixed steps, )"
                             R"((\d+) objects loaded, ([0-9.]+) s of game time simulated\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, summary)) << run.output;
    EXPECT_EQ(std::stoi(match[1]), frames);
    const double simulated = std::stod(match[4]);
    EXPECT_GT(simulated, (frames - 3) / 60.0);
    EXPECT_EQ(std::stoi(match[2]), 1 + int(std::floor(simulated / 0.02 + 1e-6))) << run.output;
    // Other content adds objects to the level; the skeleton of the first level alone has ten.
    EXPECT_GE(std::stoi(match[3]), 10) << run.output;
    EXPECT_NE(run.output.find("Initialize engine version: "), std::string::npos);
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(grum: [0-9.]+ s of wall time for 300 frames\n)")))
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "config/grum/Preferences.txt")) << "in the configuration folder";
    // No line names a file by an absolute path (log lines once carried the build machine's source paths): source
    // locations are named from the top of the tree, data files from the data folder.
    std::smatch absolute;
    EXPECT_FALSE(std::regex_search(run.output, absolute, std::regex(R"((^|[\s'"(=\[])/[^\s/]+/)"))) << absolute.str();
    // The shader warm-up, spread over the menu's first frames, has ended within the run.
    EXPECT_NE(run.output.find("Shader warmup: "), std::string::npos) << run.output;
}

// The first frame is drawn before the shaders warm up: warmed before it, they kept a window black for the whole
// warm-up (seconds to a minute with a software driver and an empty program cache). A run of two small frames saves
// the first (the last frame is not presented): it shows the level behind the loading screen, and the warm-up,
// begun once the menu shows, has not ended.
TEST_F(GrumStartupTest, FirstFrameIsDrawnBeforeTheShadersWarmUp)
{
    const std::string frames = folder.MakeFolder("frames");
    RunResult run = Play(folder / "Data", 2,
                         std::string("--device '") + GRUM_TEST_FIXTURES + "/gui/Phone.profile' --frames-dir '" +
                             frames + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Shader warmup: "), std::string::npos) << run.output;
    ImageRGBA8 image;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(frames + "/frame-000001.png", image, &error)) << error;
    uint32_t lit = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint32_t pixel = image.PixelFromTop(x, y);
            lit += (pixel >> 24) + ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) > 48;
        }
    EXPECT_GT(lit, image.width * image.height / 3);
}

// A replay check: the same data played twice prints the same standard output, state hash included, and the
// hash does not depend on the number of worker threads. Played on the null device, as no picture is compared (the
// drawn runs' hashes are held by the recorded runs' tests). Each launch starts without preferences, since a launch
// keeps what it saw there (the rating prompt counts the main menu's showings).
TEST_F(GrumStartupTest, ReplaysToTheSameStateHash)
{
    const std::string data = folder / "Data";
    const auto fresh = [this] { std::filesystem::remove_all(folder / "config"); };
    RunResult first = Play(data, 300, "--null-gfx --state-hash", false);
    ASSERT_EQ(first.status, 0) << first.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(first.output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)")))
        << first.output;
    const std::string hash = match[1];
    fresh();
    RunResult second = Play(data, 300, "--null-gfx --state-hash", false);
    EXPECT_EQ(second.output, first.output);
    for (const char* workers : {"--workers 0", "--workers 1", "--workers 4", "--workers 8"})
    {
        fresh();
        RunResult run = Play(data, 300, std::string("--null-gfx --state-hash ") + workers, false);
        EXPECT_NE(run.output.find("grum: state hash " + hash + "\n"), std::string::npos) << workers << run.output;
    }
    // A different number of frames is a different state.
    fresh();
    RunResult shorter = Play(data, 299, "--null-gfx --state-hash", false);
    EXPECT_EQ(shorter.output.find("grum: state hash " + hash + "\n"), std::string::npos);
    // After the tutorial's fixed pieces the track is drawn from a seed taken from the date, which a headless run
    // reads from its own clock: once the tutorial is done, another start instant is another track.
    std::string hashes[2];
    const char* const starts[] = {"--start-time 1767225601", "--start-time 1767312001"};
    for (int i = 0; i < 2; ++i)
    {
        fresh();
        std::filesystem::create_directories(folder / "config/grum");
        std::FILE* prefs = std::fopen((folder / "config/grum/Preferences.txt").c_str(), "w");
        ASSERT_NE(prefs, nullptr);
        std::fputs("i\tTutorialComplete\t1\n", prefs);
        std::fclose(prefs);
        RunResult run = Play(data, 300, std::string("--null-gfx --state-hash ") + starts[i], false);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(std::regex_search(run.output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)")))
            << run.output;
        hashes[i] = match[1];
    }
    EXPECT_NE(hashes[0], hashes[1]);
}

// Both GL devices draw each frame into the shell's own framebuffer: a headless context has no framebuffer 0, and
// a device that cleared that one left a GL error every frame and a frame it had not drawn.
TEST_F(GrumStartupTest, BothDevicesDrawIntoTheShellsSurface)
{
    // The level's cameras draw the sky on both devices, its deep blue at the top of the picture over the haze the far
    // camera clears to, paler further down, and the track below.
    const struct
    {
        const char* version;
    } cases[] = {{"2"}, {"3"}};
    for (const auto& [version] : cases)
    {
        SCOPED_TRACE(std::string("--gles ") + version);
        const std::string shot = folder / (std::string("gles") + version + ".png");
        // The track is built over the first frames of the level; by frame 60 it is there.
        RunResult run = Play(folder / "Data", 60,
                             std::string("--gles ") + version + " --draw-ahead 2 --screenshot '" + shot + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string("OpenGL ES ") + version + " ("), std::string::npos) << run.output;
        ImageRGBA8 image;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, image, &error)) << error;
        const uint32_t top = image.PixelFromTop(image.width / 2, 0);
        EXPECT_NEAR(int(top >> 24), 110, 2);
        EXPECT_NEAR(int((top >> 16) & 0xFF), 156, 2);
        EXPECT_NEAR(int((top >> 8) & 0xFF), 227, 2);
        const uint32_t lower = image.PixelFromTop(image.width / 2, image.height * 3 / 10);
        EXPECT_GT(int(lower >> 24), int(top >> 24) + 40);
        // The hero waits in the main menu at the start of the track, whose near end is above the picture's foot.
        EXPECT_NE(image.PixelFromTop(image.width / 2, image.height * 3 / 5), top);
    }
}

// The null device is for machines without a GL driver: with EGL given no driver to load, the default run cannot
// make a context, while a --null-gfx run plays every frame without asking EGL or GL for anything.
TEST_F(GrumStartupTest, NullDeviceNeedsNoGLDriver)
{
    const std::string noDriver =
        "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/none.json LIBGL_DRIVERS_PATH=/nonexistent "
        "XDG_CONFIG_HOME='" +
        folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" + "' " + kGrumProgram + " --frames 30 --data '" +
        folder / "Data" + "'";
    RunResult withGL = RunCommand(noDriver);
    ASSERT_EQ(withGL.status, 1) << "the environment no longer hides the GL driver:\n" << withGL.output;
    EXPECT_NE(withGL.output.find("gfx device intialization failed"), std::string::npos) << withGL.output;

    RunResult null = RunCommand(noDriver + " --null-gfx");
    ASSERT_EQ(null.status, 0) << null.output;
    EXPECT_NE(null.output.find("grum: 30 frames ("), std::string::npos) << null.output;
    EXPECT_NE(null.output.find(" presented), the null graphics device, 750x1334"), std::string::npos) << null.output;
    EXPECT_EQ(null.output.find("context could not be created"), std::string::npos) << null.output;
    EXPECT_EQ(null.output.find("Skipping frames"), std::string::npos) << null.output;
}

// A window of the null device is made for no drawing: with the GL driver hidden the windowed run still plays,
// and the loader maps no GL driver for it (only the dispatch libraries every run links), only the window's. The
// run has a display of its own: on the suite's shared one another test's window could take the focus, and the game
// then paused for good (nothing gave the focus back) and the entry hung.
TEST_F(GrumStartupTest, NullDeviceWindowOpensNoGL)
{
    if (RunCommand("command -v Xvfb").status != 0)
        GTEST_SKIP() << "needs Xvfb (Debian package xvfb)";
    RunResult run = Play(folder / "Data", 10, "--window --null-gfx", true,
                         GRUM_SOURCE_DIR "/scripts/with-xvfb env LD_DEBUG=files "
                         "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/none.json LIBGL_DRIVERS_PATH=/nonexistent");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("grum: 10 frames ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("file=libSDL2"), std::string::npos) << "no window was made:\n" << run.output;
    for (const char* library : {"libEGL_mesa", "libGLX_mesa", "_dri.so", "libGL.so"})
        EXPECT_EQ(run.output.find(library), std::string::npos) << library;
}

// The libraries only some runs need are opened on first use: linked, libcurl and FFmpeg alone brought dozens of
// shared objects into every start-up, mapped and relocated before the first frame. A headless run plays its audio
// on the no-sound output and decodes nothing compressed, so neither the sound nor the codec libraries load. The
// crypto library does: the front end registers for remote notifications, and the device's token is a digest.
TEST_F(GrumStartupTest, HeadlessRunMapsNoLibraryItDoesNotUse)
{
    // The loader names every object it maps, linked or opened later.
    RunResult run = Play(folder / "Data", 30, "--null-gfx", true, "LD_DEBUG=files");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("file=libc.so"), std::string::npos) << "the loader lists no objects:\n" << run.output;
    for (const char* library :
         {"libcurl", "libavformat", "libavcodec", "libavutil", "libswscale", "libSDL2"})
        EXPECT_EQ(run.output.find(std::string("file=") + library), std::string::npos) << library;
}

// A window needs a display: without one the run fails at once instead of playing unseen.
TEST_F(GrumStartupTest, WindowWithoutADisplayFails)
{
    // No X display, and no Wayland socket where a compositor would leave its default one.
    const std::string runtime = folder.MakeFolder("runtime");
    RunResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + runtime +
                               "' XDG_CONFIG_HOME='" + folder / "config" + "' " + kGrumProgram +
                               " --window --frames 5 --data '" + folder / "Data" + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("grum: cannot open a window: no display"), std::string::npos) << run.output;
}

// The level's loggers (developer data's) run in the engine's order: Awake, OnEnable and Start before the first per-frame entry;
// the disabled one is awakened and nothing more while the game plays. Every script class the script manager
// looks up at start-up is there (a missing one is reported as a crash to come).
TEST_F(GrumStartupTest, RunsTheLevelsScriptBehaviours)
{
    RunResult run = Play(DeveloperData(), 5);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("corrupted"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Position out of bounds"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("couldn't be found! This might lead to random crashes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unable to find type"), std::string::npos) << run.output;

    auto entries = [&](const std::string& name) {
        std::vector<std::string> found;
        const std::regex line("LifecycleLogger '" + name + "': (\\w+)\n");
        for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator();
             ++it)
            found.push_back((*it)[1]);
        return found;
    };
    const std::vector<std::string> enabled = entries("Lifecycle Logger");
    ASSERT_GE(enabled.size(), 6u) << run.output;
    const std::vector<std::string> first(enabled.begin(), enabled.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}))
        << run.output;
    // The level's frame count (3, where the class starts with 2) reached the running instance.
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), "Update"), 3) << run.output;

    std::vector<std::string> disabled = entries("Disabled Lifecycle Logger");
    // Destroying the level at exit tells an awakened behaviour too.
    if (!disabled.empty() && disabled.back() == "OnDestroy")
        disabled.pop_back();
    EXPECT_EQ(disabled, std::vector<std::string>{"Awake"}) << run.output;
}

// With a backend named, the developer bundle comes from its host into the bundle cache on the first start only:
// the second start reads it from the cache, downloading nothing. Each start shows the bundle's main asset and its
// text by name, then the bundle's level added to the scene and loaded alone.
TEST_F(GrumStartupTest, FetchesTheDeveloperBundleThroughTheCache)
{
    const std::string data = DeveloperData();
    std::filesystem::create_directories(folder / "backend/bundles");
    std::filesystem::copy_file(data + "/DeveloperCrate.orrin3d", folder / "backend/bundles/DeveloperCrate.orrin3d");
    LocalBackendProcess backend(folder / "backend");
    ASSERT_NE(backend.Port(), 0);
    const std::string url = "http://" + backend.Node() + "/bundles/DeveloperCrate.orrin3d";
    for (int start = 0; start < 2; ++start)
    {
        RunResult run = Play(data, kBundleRunFrames, "--null-gfx --backend " + backend.Node());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find(url + " cached to OrrinCache/Shared/") != std::string::npos, start == 0)
            << "start " << start << "\n" << run.output;
        size_t at = 0;
        for (const char* line : {"BundleLoadLogger: 'DeveloperCrate' main asset: Note\n",
                                 "BundleLoadLogger: 'Developer/Bundle/Note.txt': \"A note packed into the developer "
                                 "bundle.\n\"\n",
                                 "BundleLoadLogger: added level 'CrateRoom': 'Crate Room Marker' is in the scene, level "
                                 "'FirstLevel' still loaded\n",
                                 "BundleLoadLogger: loaded level 'CrateRoom' alone: 'Crate Room Marker' is in the "
                                 "scene\n"})
        {
            at = run.output.find(line, at);
            ASSERT_NE(at, std::string::npos) << "start " << start << ", no " << line << run.output;
        }
        // The single load took the first level's behaviours away.
        EXPECT_NE(run.output.find("LifecycleLogger 'Lifecycle Logger': OnDestroy"), std::string::npos) << run.output;
    }
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "local-backend: bundle DeveloperCrate.orrin3d"), 1);
}

// A level behaviour of developer data loads the built data's resources by path at Start: the text up to its zero byte with all
// its bytes, the prefab as its transform; unloading unused assets resumes its coroutine a frame later.
TEST_F(GrumStartupTest, LoadsTheBuiltResourcesByPath)
{
    RunResult run = Play(DeveloperData(), 5);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ResourceLoadLogger: Config/Greeting: \"Hello from the resources!\", 28 bytes\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ResourceLoadLogger: Prefabs/Pickup as Transform: Pickup\n"), std::string::npos)
        << run.output;
    for (const char* line : {"ResourceLoadLogger: Animation/GrumAvatar: GrumAvatar\n",
                             "ResourceLoadLogger: Animation/GrumController: GrumController\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ResourceLoadLogger: unused assets unloaded\n"), std::string::npos) << run.output;
}

// A level behaviour of developer data adds the annex level by name at Start; by the next frame its objects are in the scene and
// the first level is still the loaded one.
TEST_F(GrumStartupTest, AddsALevelFromAScript)
{
    RunResult run = Play(DeveloperData(), 3);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("LevelLoadLogger: 'Annex Marker' is in the scene, level 'FirstLevel' still loaded\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("lightmaps mode"), std::string::npos) << run.output;
}

// A developer build's settings page ends with the overlay's row, which opens the overlay; release data has no such row
// (its page is the reference picture of the settings tests). The same run carries developer data's tearing cloth: its
// tearable hold lets go and the cloth tears, each reported once; its 2D carrier, whose trigger meets the ledge and
// whose box lands on it, each reported once; its sparks, which hit their ledge at the cached collision quality; its
// message queued from a thread as a native plug-in sends one; its reminder, scheduled at the start and shown while
// the game is out of the front; and the overlay's lab menu, whose row loads the navigation lab in place of the
// running level (its agents set off once it is in).
TEST_F(GrumStartupTest, DeveloperSettingsRowOpensTheOverlay)
{
    std::filesystem::create_directories(folder / "config/grum");
    std::ofstream(folder / "config/grum/Preferences.txt") << "i\tTutorialComplete\t1\n";
    const std::string input = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/settings-developer.input";
    RunResult run = Play(DeveloperData(), 240, "--null-gfx --input '" + input + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Vorrel] Opened\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ClothTearLogger: 'Tearing Flag' hangs by "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ClothTearLogger: 'Tearing Flag' hangs by 0 particles"), std::string::npos) << run.output;
    for (const char* line : {"ClothTearLogger: 'Tearing Flag' let go of ", "ClothTearLogger: 'Tearing Flag' tore\n",
                             "Contact2DLogger: 'Score Carrier' trigger met 'Carrier Ledge'\n",
                             "Contact2DLogger: 'Score Carrier' hit 'Carrier Ledge' at ",
                             "ParticleCollisionLogger: 'Cached Sparks' hit 'Sparks Ledge'\n",
                             "PluginMessageLogger: 'Plugin Messages' got \"hello from a plug-in thread\"\n",
                             "[ReminderTester] Scheduled \"Grum is waiting for you!\" in 8 s\n",
                             "grum: notification \"Grum is waiting for you!\"\n",
                             // The signal board's clip, played and sampled, through the renderers' and scripts'
                             // own bindings.
                             "AnimatedBindingLogger: 'Signal Board/Lamp' wears 'Gem' in place of 'Coin'\n",
                             "AnimatedBindingLogger: 'Signal Board/Lamp' tints _Color in its own properties\n",
                             "AnimatedBindingLogger: 'Signal Board/Glow' shows 'SignalGlowHalf' in place of "
                             "'SignalGlow'\n",
                             "AnimatedBindingLogger: 'Signal Board/Spinner' RotateY turned off\n",
                             "AnimatedBindingLogger: 'Sampled Board/Lamp' wears 'Gem' in place of 'Coin'\n",
                             "AnimatedBindingLogger: 'Sampled Board/Lamp' tints _Color in its own properties\n",
                             "AnimatedBindingLogger: 'Sampled Board/Glow' shows 'SignalGlowHalf' in place of "
                             "'SignalGlow'\n",
                             "AnimatedBindingLogger: 'Sampled Board/Spinner' RotateY turned off\n",
                             // The legacy signal's clip, through the legacy binder's material, active-flag and
                             // blend-shape kinds.
                             "AnimatedBindingLogger: 'Legacy Signal/Shade' wears 'Coin (Instance)' in place of "
                             "'Coin'\n",
                             "AnimatedBindingLogger: 'Legacy Signal/Shade' sets _Reflectivity in its own material\n",
                             "AnimatedBindingLogger: 'Legacy Signal/Shade' moves _MainTex's offset in its own "
                             "material\n",
                             "AnimatedBindingLogger: 'Legacy Signal/Bulb' switched off\n",
                             "AnimatedBindingLogger: 'Legacy Signal/Blob' weighs its blend shape 'Stretch'\n",
                             "[LabMenu] Opening 'NavLab'\n", "[NavLab] 20 agents set off at frame "})
    {
        const size_t at = run.output.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "once: " << line;
    }
    // The legacy clip's curve on the glow's sprite binds to a reference, which no float sets: the sprite stays.
    EXPECT_EQ(run.output.find("AnimatedBindingLogger: 'Legacy Signal/Glow'"), std::string::npos) << run.output;
}

// The data folder's checksum list written again to match its files as they are now.
std::string MatchChecksums(const std::string& data)
{
    std::string text;
    DataChecksumTable table;
    EXPECT_TRUE(ReadFileToString(text, data + "/" + kDataChecksumsFile));
    EXPECT_EQ(table.Parse(text), "");
    std::vector<std::string> names;
    for (const auto& file : table.GetFiles())
        names.push_back(file.first);
    std::string error;
    EXPECT_TRUE(WriteDataChecksums(data, names, &error)) << error;
    return data;
}

// Every broken data folder ends the start-up with its message and status 1, never a crash.
TEST_F(GrumStartupTest, BrokenDataFailsWithItsMessage)
{
    const std::string data = folder / "Data";
    struct Case
    {
        const char* name;
        std::function<std::string()> prepare;
        const char* message;
        const char* shellMessage;
    };
    const Case cases[] = {
        {"no data folder", [&] { return folder / "Missing"; }, "No mainData file was found, quitting player!",
         "   engine intialization failed"},
        {"no mainData",
         [&] {
             std::filesystem::remove(data + "/mainData");
             return data;
         },
         "No mainData file was found, quitting player!", "   engine intialization failed"},
        {"truncated mainData, the list matched",
         [&] {
             Truncate(data + "/mainData", 1000);
             return MatchChecksums(data);
         },
         "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #0   i=0",
         "   engine intialization failed"},
        // Every file the build wrote is found with its length before anything is read.
        {"truncated shared assets",
         [&] {
             Truncate(data + "/sharedassets0.assets", 30);
             return data;
         },
         "The data file 'sharedassets0.assets' is missing or damaged: it is 30 bytes long where the build wrote ",
         "   engine intialization failed"},
        // The files' own readers still refuse what their list was made to match: the start scene's files, the
        // first level's shared assets (the start scene's managers name them: the content's shaders lie there), and
        // the level the start scene hands over to, opened at start-up, not left to load as an empty one.
        {"truncated shared assets, the list matched",
         [&] {
             Truncate(data + "/sharedassets0.assets", 30);
             return MatchChecksums(data);
         },
         "The first level could not be loaded: 'sharedassets0.assets' is missing or damaged",
         "   first level loading failed"},
        {"truncated first level's shared assets, the list matched",
         [&] {
             Truncate(data + "/" + kFirstLevelAssets, 30);
             return MatchChecksums(data);
         },
         "The first level could not be loaded: 'sharedassets1.assets' is missing or damaged",
         "   first level loading failed"},
        {"truncated first level, the list matched",
         [&] {
             Truncate(data + "/" + kFirstLevelFile, 30);
             return MatchChecksums(data);
         },
         "The first level could not be loaded: 'level0' is missing or damaged", "   first level loading failed"},
        // The streamed audio beside the first level's shared assets, which the game once played without in silence.
        {"truncated streamed audio",
         [&] {
             Truncate(data + "/" + kFirstLevelAssets + ".resS", 100);
             return data;
         },
         "The data file 'sharedassets1.assets.resS' is missing or damaged: it is 100 bytes long where the build "
         "wrote ",
         "   engine intialization failed"},
        // Bytes overwritten inside a file keep its length and its reader's checks.
        {"bytes overwritten inside the first level's shared assets",
         [&] {
             std::fstream file(data + "/" + kFirstLevelAssets, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(std::streamoff(std::filesystem::file_size(data + "/" + kFirstLevelAssets) / 2));
             std::mt19937 random(3);
             for (int i = 0; i < 4000; ++i)
                 file.put(char(random() & 0xFF));
             return data;
         },
         "'sharedassets1.assets' is missing or damaged: its bytes differ from what the build wrote",
         "   first level loading failed"},
        // The reason is the file's own, not that of a missing one.
        {"a folder for the first level",
         [&] {
             std::filesystem::remove(data + "/" + kFirstLevelFile);
             std::filesystem::create_directory(data + "/" + kFirstLevelFile);
             return data;
         },
         "The data file 'level0' is missing or damaged: it is a folder, not a file", "   engine intialization failed"},
        {"no checksum list",
         [&] {
             std::filesystem::remove(data + "/DataChecksums.txt");
             return data;
         },
         "The data folder's 'DataChecksums.txt' is missing or damaged: the file is missing",
         "   engine intialization failed"},
        {"a damaged checksum list",
         [&] {
             std::ofstream(data + "/DataChecksums.txt", std::ios::app) << "12345678 9 mainData\n";
             return data;
         },
         "The data folder's 'DataChecksums.txt' is missing or damaged: line ", "   engine intialization failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshData();
        RunResult run = Play(c.prepare(), 5);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.shellMessage), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(" fixed steps, "), std::string::npos);
    }
}

// Each data file start-up reads, cut short or made of random bytes, ends the start-up with status 1 and a message
// naming it (a damaged resources file once gave a black screen and status 0). A few copies a file; the script
// scripts/damage-sweep --startup plays thirty.
TEST_F(GrumStartupTest, DamagedStartupFilesAreNamed)
{
    const std::string data = folder / "Data";
    std::mt19937 random(5);
    for (const char* name : {"mainData", "sharedassets0.assets", "resources.assets", "orrin default resources",
                             "level0", "sharedassets1.assets", "sharedassets1.assets.resS",
                             "Resources/orrin_builtin_extra"})
    {
        const std::string path = data + "/" + name;
        const std::uintmax_t size = std::filesystem::file_size(path);
        const std::string kept = folder / "kept";
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
        for (int copy = 0; copy < 4; ++copy)
        {
            SCOPED_TRACE(testing::Message() << name << ", copy " << copy);
            std::filesystem::copy_file(kept, path, std::filesystem::copy_options::overwrite_existing);
            if (copy < 3)
                Truncate(path, size * std::uintmax_t(copy) / 3 + std::uintmax_t(copy));
            else
            {
                std::FILE* file = std::fopen(path.c_str(), "wb");
                ASSERT_NE(file, nullptr);
                for (std::uintmax_t i = 0; i < size; ++i)
                    std::fputc(int(random() & 0xFF), file);
                std::fclose(file);
            }
            RunResult run = Play(data, 5, "--null-gfx");
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(name), std::string::npos) << run.output;
        }
        std::filesystem::copy_file(kept, path, std::filesystem::copy_options::overwrite_existing);
    }
}

// A data file start-up needs that is gone, or is a pipe or a device in the file's place, ends the start-up with
// status 1 and its name: once the files the start scene's files refer to, and the levels' streamed audio, were
// taken as optional, and the game waited for a menu that never came, played with error shaders or without its
// music. A pipe is not opened (its read would wait for ever).
TEST_F(GrumStartupTest, MissingStartupFilesAreNamed)
{
    const std::string data = folder / "Data";
    const struct
    {
        const char* how;
        std::function<void(const std::string&)> replace;
    } replacements[] = {
        {"removed", [](const std::string&) {}},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; }},
        {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const char* name : {"resources.assets", "orrin default resources", "sharedassets1.assets", "level0",
                             "sharedassets1.assets.resS", "Resources/orrin_builtin_extra"})
        for (const auto& [how, replace] : replacements)
        {
            SCOPED_TRACE(testing::Message() << name << ", " << how);
            FreshData();
            std::filesystem::remove(data + "/" + name);
            replace(data + "/" + name);
            RunResult run = Play(data, 5, "--null-gfx");
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(std::string("'") + name + "'"), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find(" fixed steps, "), std::string::npos);
        }
}

// A data file that cannot be read gives the system's reason, not that of a missing file. Root reads any file, so
// as root the run is made as another user, where one can reach the data and the program (a checkout inside a
// private folder hides the program from every other user).
TEST_F(GrumStartupTest, UnreadableDataFileGivesItsReason)
{
    const std::string data = folder / "Data";
    std::string as;
    if (geteuid() == 0)
    {
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups env ";
        // The user makes its preferences and caches in the test's folder.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
        if (RunCommand(as + "test -r '" + data + "/mainData' -a -x '" + kGrumProgram + "'").status != 0)
            GTEST_SKIP() << "as root, and no other user can reach the data and the program (or setpriv is missing)";
    }
    std::filesystem::permissions(data + "/" + kFirstLevelFile, std::filesystem::perms::none);
    RunResult run = Play(data, 5, "--null-gfx", true, as);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("The data file 'level0' is missing or damaged: it cannot be opened: Permission denied"),
              std::string::npos)
        << run.output;
}

// A "mainData" that lacks one of the managers preloaded before graphics names that manager's slot.
TEST_F(GrumStartupTest, MainDataWithoutARequiredManager)
{
    RegisterPlayerClasses();
    // Slot 0 is the player settings, slot 1 the input manager.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{InputManager::kClassID, TimeManager::kClassID}, "global game manager #0   i=0"},
        {{PlayerSettings::kClassID, TimeManager::kClassID}, "global game manager #1   i=1"},
    };
    for (const auto& [classes, message] : cases)
    {
        TempFolder data;
        DataFileSet builder;
        for (int classID : classes)
            builder.Add("mainData", *Object::CreateByClassID(classID, 0, kMemManager, kCreateObjectRegistered));
        ASSERT_TRUE(builder.WriteAll(data.Path()));
        ASSERT_TRUE(WriteDataChecksums(data.Path(), {"mainData"}, nullptr));
        builder.DestroyObjects();
        RunResult run = Play(data.Path(), 5);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("PlayerInitEngineNoGraphics settings: Could..... not preload ") +
                                  message),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("   engine intialization failed"), std::string::npos) << run.output;
    }
}
} // namespace
