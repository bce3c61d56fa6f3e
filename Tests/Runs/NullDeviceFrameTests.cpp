#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Core/CallbackArray.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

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

// The built game's content played on the null device for ten frames; the ninth frame's calls are the result (the
// frames before it warm up the pools; the shaders warm up once the menu shows).
NullFrameCounts PlayOnTheNullDevice()
{
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        return {};
    RunEntryCleanup cleanup;
    TempFolder temp("grum-null-frame");
    s_NullFrameCalls.clear();
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 10, &StartRecordingNullFrames);
    EXPECT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    EXPECT_GE(s_NullFrameCalls.size(), 9u);
    return s_NullFrameCalls.size() >= 9 ? CountNullFrame(s_NullFrameCalls[8]) : NullFrameCounts();
}

// The engine starts once per process: each case runs in a child that runs it alone.
bool RunInNullFrameChild(const char* testName)
{
    if (std::getenv("GRUM_NULL_FRAME_CHILD") != nullptr)
        return false;
    const RunResult child = RunSelfInChild("GRUM_NULL_FRAME_CHILD", "NullDeviceFrameTest." + std::string(testName));
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}

constexpr int kClearAll = 7;

// A frame of the first level, whose sun casts no shadow: the LOD camera clears colour and depth over the screen
// for the far part of the view, the main camera only the depth before it draws the near part over it, and there
// is no shadow-map work at all (an unshadowed frame used to clear a 4096 x 4096 viewport of the screen
// target as well). The counts are the frame's whole traffic to the device: a change in them is a change in what
// every frame costs.
TEST(NullDeviceFrameTest, FirstLevelFrame)
{
    if (RunInNullFrameChild("FirstLevelFrame"))
        return;
    const NullFrameCounts counts = PlayOnTheNullDevice();
    // The main camera and the front end's camera clear depth and stencil only, over the picture before them.
    EXPECT_EQ(counts.clears,
              (std::vector<std::string>{std::to_string(kClearAll) + "@750x1334", "6@750x1334", "6@750x1334"}));
    // The front end's camera draws the loading page and the fade over it in three draws, with state of its own.
    // The shipped level holds no canvas of its own: no stencil state is set, and no draw of a canvas's badge.
    const std::map<NullGfxCall, int> expected = {
        {NullGfxCall::BeginFrame, 1},
        {NullGfxCall::SetRenderTargets, 3},
        // The last of them the canvases' overlay pass, which sets the screen's viewport with no canvas to draw.
        {NullGfxCall::SetViewport, 7},
        {NullGfxCall::SetScissorRect, 3},
        {NullGfxCall::DisableScissor, 9},
        {NullGfxCall::SetProjectionMatrix, 3},
        // Both cameras', for each particle draw the identity its view-space quads are drawn under and the
        // camera's again after it, and the front end's.
        {NullGfxCall::SetViewMatrix, 21},
        {NullGfxCall::Clear, 3},
        // Sixteen of them the hero's pickup effects (twelve bursts, the coin bag's, the witch's and the board
        // powers' among them, and four glows), waiting to be played, and one the heel dust, which rises only once
        // he runs: their renderers are set up and draw nothing.
        {NullGfxCall::SetAmbient, 35},
        // The particle materials' unlit passes, the sky's and the front end's.
        {NullGfxCall::DisableLights, 10},
        {NullGfxCall::DisableFog, 13},
        {NullGfxCall::SetShaders, 13},
        {NullGfxCall::SetColor, 13},
        // Two of them for the heel dust's material.
        {NullGfxCall::SetBlendState, 5},
        {NullGfxCall::SetRasterState, 2},
        // The world's and the front end's, whose widgets draw without a depth test.
        {NullGfxCall::SetDepthState, 4},
        {NullGfxCall::SetWorldMatrix, 16},
        {NullGfxCall::SetNormalizationBackface, 16},
        // The ninth frame is still loading: the game controller makes the track a frame after start and builds
        // it over the frames that follow, so only the hero is drawn (his skinned body and clothing, his head and
        // cap in the avatar skin, the board hidden on foot; the chase boss stays hidden until a chase, where it
        // stood in his legs), the coin's particles, the sky with its skyline in one draw under them all, and the
        // front end's three. The hero waits at the origin, where the track starts, so the start's
        // coin and the particles about it, before him there, add four draws with their state.
        {NullGfxCall::Draw, 14},
        {NullGfxCall::EndFrame, 1},
        {NullGfxCall::PresentToScreen, 1},
    };
    EXPECT_EQ(counts.calls, expected);
}
} // namespace
