#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Core/CallbackArray.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The device calls of each frame, from one frame's time update to the next one's.
std::vector<std::vector<NullGfxCallRecord>> s_NullFrameCalls;

void RecordNullFrame()
{
    auto& device = static_cast<NullGfxDevice&>(GetGfxDevice());
    s_NullFrameCalls.push_back(device.GetCalls());
    device.ClearCalls();
}

void StartRecordingNullFrames()
{
    if (GetGfxDevice().GetRenderer() == kGfxRendererNull)
        SetPerFrameHook(kHookAfterTimeUpdate, &RecordNullFrame);
}

// One frame's calls by kind, with each clear as "flags@widthxheight" of the viewport it clears.
struct NullFrameCounts
{
    std::map<NullGfxCall, int> calls;
    std::vector<std::string> clears;
};

NullFrameCounts CountNullFrame(const std::vector<NullGfxCallRecord>& frame)
{
    NullFrameCounts counts;
    std::string viewport = "?";
    for (const NullGfxCallRecord& record : frame)
    {
        ++counts.calls[record.call];
        if (record.call == NullGfxCall::SetViewport)
            viewport = std::to_string(record.a) + "x" + std::to_string(record.b);
        if (record.call == NullGfxCall::Clear)
            counts.clears.push_back(std::to_string(record.a) + "@" + viewport);
    }
    return counts;
}

// The built game's content played on the null device for four frames; the third frame's calls (the first two
// warm up the shaders and the pools) are the result.
NullFrameCounts PlayOnTheNullDevice()
{
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        return {};
    RunEntryCleanup cleanup;
    TempFolder temp("grum-null-frame");
    const fs::path folder = temp.Path();
    RunResult built = RunCommand(dataBuilder.string() + " --out '" + (folder / "Data").string() + "'");
    EXPECT_EQ(built.status, 0) << built.output;

    ShellOptions options;
    options.dataFolder = (folder / "Data").string();
    options.frames = 4;
    options.nullGfx = true;
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    CallbackArray& afterGraphics = GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized];
    EXPECT_TRUE(afterGraphics.Register(&StartRecordingNullFrames));
    s_NullFrameCalls.clear();
    const char* argv[] = {"grum"};
    EXPECT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    afterGraphics.Unregister(&StartRecordingNullFrames);
    EXPECT_GE(s_NullFrameCalls.size(), 3u);
    return s_NullFrameCalls.size() >= 3 ? CountNullFrame(s_NullFrameCalls[2]) : NullFrameCounts();
}

// The engine starts once per process: each case runs in a child that runs it alone.
bool RunInNullFrameChild(const char* testName)
{
    if (std::getenv("GRUM_NULL_FRAME_CHILD") != nullptr)
        return false;
    const RunResult child = RunCommand("GRUM_NULL_FRAME_CHILD=1 '" + fs::read_symlink("/proc/self/exe").string() +
                                       "' --gtest_filter=NullDeviceFrameTest." + testName);
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}

constexpr int kClearAll = 7;

// A frame of the first level, whose sun casts no shadow: one clear of the camera's colour and depth over the
// screen and no shadow-map work at all (an unshadowed frame used to clear a 4096 x 4096 viewport of the screen
// target as well). The counts are the frame's whole traffic to the device: a change in them is a change in what
// every frame costs.
TEST(NullDeviceFrameTest, FirstLevelFrame)
{
    if (RunInNullFrameChild("FirstLevelFrame"))
        return;
    const NullFrameCounts counts = PlayOnTheNullDevice();
    EXPECT_EQ(counts.clears, (std::vector<std::string>{std::to_string(kClearAll) + "@750x1334"}));
    // The overlay canvas's badge adds one draw with its own viewport, projection, view and world matrices,
    // stencil, depth and blend state, shaders and colour.
    const std::map<NullGfxCall, int> expected = {
        {NullGfxCall::BeginFrame, 1},
        {NullGfxCall::SetRenderTargets, 1},
        {NullGfxCall::SetViewport, 3},
        {NullGfxCall::SetScissorRect, 1},
        {NullGfxCall::DisableScissor, 3},
        {NullGfxCall::SetProjectionMatrix, 2},
        // The camera's, and for each particle draw the identity its view-space quads are drawn under and the
        // camera's again after it.
        {NullGfxCall::SetViewMatrix, 12},
        {NullGfxCall::Clear, 1},
        {NullGfxCall::SetAmbient, 8},
        // The particle materials' unlit passes.
        {NullGfxCall::DisableLights, 5},
        {NullGfxCall::DisableFog, 8},
        {NullGfxCall::SetShaders, 8},
        {NullGfxCall::SetColor, 8},
        {NullGfxCall::SetBlendState, 5},
        {NullGfxCall::SetRasterState, 2},
        {NullGfxCall::SetDepthState, 3},
        {NullGfxCall::SetStencilState, 2},
        {NullGfxCall::SetWorldMatrix, 9},
        {NullGfxCall::SetNormalizationBackface, 7},
        // The hero, the streamed track's first pieces, the coin, the particles drawn by the third frame (the
        // pickup burst and its sparks are empty, the still hero has no trail) and the badge.
        {NullGfxCall::Draw, 6},
        {NullGfxCall::EndFrame, 1},
        {NullGfxCall::PresentToScreen, 1},
    };
    EXPECT_EQ(counts.calls, expected);
}
} // namespace
