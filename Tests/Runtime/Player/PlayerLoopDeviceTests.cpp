#include <thread>
#include <vector>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A device that lost its context for good.
class LostDevice : public NullGfxDevice
{
public:
    bool IsReadyToBeginFrame() override { return false; }
    bool HandleInvalidState() override { return false; }
};

class PlayerLoopDeviceTest : public PlayerLoopTest
{
protected:
    void SetUp() override
    {
        PlayerLoopTest::SetUp();
        s_Presents.clear();
        s_ClosedAtPresent.clear();
        s_RenderTimes.clear();
        SetPresentCallback([](const FrameTimings&) {
            const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
            s_Presents.push_back(stats.GetCounters().drawCalls);
            s_ClosedAtPresent.push_back(!stats.IsInsideFrameStats());
            s_RenderTimes.push_back(stats.GetRenderTime());
        });
    }
    void TearDown() override
    {
        SetPresentCallback(nullptr);
        SetGfxDevice(nullptr);
        PlayerLoopTest::TearDown();
    }

    static std::vector<int> s_Presents;
    static std::vector<bool> s_ClosedAtPresent;
    static std::vector<float> s_RenderTimes;
};
std::vector<int> PlayerLoopDeviceTest::s_Presents;
std::vector<bool> PlayerLoopDeviceTest::s_ClosedAtPresent;
std::vector<float> PlayerLoopDeviceTest::s_RenderTimes;

std::vector<NullGfxCall> FrameCalls(const NullGfxDevice& device)
{
    std::vector<NullGfxCall> calls;
    for (const NullGfxCallRecord& record : device.GetCalls())
        if (record.call == NullGfxCall::BeginFrame || record.call == NullGfxCall::EndFrame ||
            record.call == NullGfxCall::PresentToScreen || record.call == NullGfxCall::Draw)
            calls.push_back(record.call);
    return calls;
}

// The frame is bracketed by the device, presented through it to the shell, and its figures are read before
// they are cleared for the next frame.
TEST_F(PlayerLoopDeviceTest, TheDeviceBracketsAndPresentsTheFrame)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    StartRunning();
    device.ClearCalls();
    s_Presents.clear();
    SetPerFrameHook(kHookCanvasRenderOverlays, [] {
        static_cast<NullGfxDevice&>(GetGfxDevice()).RecordDraw(kPrimitiveTriangles, 2, 4);
    });
    ASSERT_EQ(Frame(0.02), 0);
    EXPECT_EQ(FrameCalls(device), (std::vector<NullGfxCall>{NullGfxCall::BeginFrame, NullGfxCall::Draw,
                                                             NullGfxCall::EndFrame, NullGfxCall::PresentToScreen}));
    EXPECT_EQ(s_Presents, std::vector<int>{1});
    EXPECT_EQ(device.GetFrameStats().GetCounters().drawCalls, 0);
    EXPECT_FALSE(device.IsInsideFrame());
}

// Each frame's figures are closed before the present reads them, adding the frame's time to the render time,
// and the next frame's are open again once the loop has cleared them.
TEST_F(PlayerLoopDeviceTest, EachFramesFiguresCloseBeforeThePresent)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    StartRunning();
    device.BeginFrameStats(); // as the first level's loading opens them
    s_Presents.clear();
    s_ClosedAtPresent.clear();
    s_RenderTimes.clear();
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_EQ(Frame(0.02), 0);
        EXPECT_TRUE(device.GetFrameStats().IsInsideFrameStats()) << frame;
    }
    EXPECT_EQ(s_ClosedAtPresent, std::vector<bool>(3, true));
    ASSERT_EQ(s_RenderTimes.size(), 3u);
    EXPECT_GT(s_RenderTimes[0], 0.0f);
    EXPECT_LE(s_RenderTimes[0], s_RenderTimes[1]);
    EXPECT_LE(s_RenderTimes[1], s_RenderTimes[2]);
}

// A texture read on a loading thread only queues its upload; the next frame uploads it, through the step the
// graphics module adds.
TEST_F(PlayerLoopDeviceTest, TexturesQueuedByLoadingThreadsAreUploadedByTheNextFrame)
{
    EnsureEngineClassesRegistered();
    TextureTestDevice device;
    for (const EngineFrameStep& step : GetGraphicsModule().frameSteps)
        if (step.service != kPlayerLoopServiceCount)
            SetPlayerLoopService(step.service, step.function);
    StartRunning();
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(4, 4, TextureFormat::RGBA32, 0));
    std::thread loader([&] { texture->ThreadAwake(); });
    loader.join();
    ASSERT_EQ(Texture2D::GetPendingUploadCount(), 1u);
    ASSERT_EQ(Frame(0.02), 0);
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 0u);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].texture, texture->GetScaledTextureID());
    DestroyObjectNow(texture);
}

TEST_F(PlayerLoopDeviceTest, ALostDeviceSkipsTheFrame)
{
    LogCapture log;
    LostDevice device;
    SetGfxDevice(&device);
    EXPECT_FALSE(PlayerLoop(false, true, nullptr));
    EXPECT_TRUE(log.Contains("Skipped frame because GfxDevice is in invalid state (device lost)"));
    EXPECT_EQ(device.CountCalls(NullGfxCall::PresentToScreen), 0);
}
} // namespace
