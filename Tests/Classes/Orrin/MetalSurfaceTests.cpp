#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/MetalHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceMTL.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/UI/OrrinView.h"

#include "Tests/Classes/ShellTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Player/ShellEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace
{
RenderSurfaceBase* MetalSurfaceTestEngineSurface(ShellRenderSurface* surface)
{
    return reinterpret_cast<RenderSurfaceBase*>(surface);
}

ShellRenderSurface* MetalSurfaceTestShellSurface(RenderSurfaceBase* surface)
{
    return reinterpret_cast<ShellRenderSurface*>(surface);
}

// The fake engine with the real engine's Metal surface entries, as the player's engine forwards them.
class MetalShellEngine : public FakeShellEngine
{
public:
    void ShellSetMetalDevice(MetalDevice* device, int width, int height, void (*frameStart)()) override
    {
        SetShellMetalDevice(device, width, height);
        SetMetalFrameStartFunction(frameStart);
    }
    ShellRenderSurface* ShellCreateRenderColorSurfaceMTL(ShellRenderSurface* previous, MetalTexture* texture,
                                                         MetalTexture* resolve, unsigned width, unsigned height,
                                                         int samples, bool backBuffer) override
    {
        return MetalSurfaceTestShellSurface(::ShellCreateRenderColorSurfaceMTL(
            MetalSurfaceTestEngineSurface(previous), texture, resolve, int(width), int(height), samples, backBuffer));
    }
    ShellRenderSurface* ShellCreateRenderDepthSurfaceMTL(ShellRenderSurface* previous, MetalTexture* depth,
                                                         MetalTexture* stencil, unsigned width, unsigned height,
                                                         int samples, bool backBuffer) override
    {
        return MetalSurfaceTestShellSurface(::ShellCreateRenderDepthSurfaceMTL(
            MetalSurfaceTestEngineSurface(previous), depth, stencil, int(width), int(height), samples, backBuffer));
    }
    ShellRenderSurface* ShellCreateEmptyRenderSurfaceMTL(ShellRenderSurface* previous, bool color, unsigned width,
                                                         unsigned height, int samples, bool backBuffer) override
    {
        return MetalSurfaceTestShellSurface(::ShellCreateEmptyRenderSurfaceMTL(
            MetalSurfaceTestEngineSurface(previous), color, int(width), int(height), samples, backBuffer));
    }
    void ShellDestroyRenderSurfaceMTL(ShellRenderSurface* surface) override
    {
        ::ShellDestroyRenderSurfaceMTL(MetalSurfaceTestEngineSurface(surface));
    }
    void ShellSetRenderTargetMTL(ShellRenderSurface* color, ShellRenderSurface* depth) override
    {
        ::ShellSetRenderTargetMTL(MetalSurfaceTestEngineSurface(color), MetalSurfaceTestEngineSurface(depth));
    }
    void ShellSetBackBufferMTL(ShellRenderSurface* color, ShellRenderSurface* depth) override
    {
        ::ShellSetBackBufferMTL(MetalSurfaceTestEngineSurface(color), MetalSurfaceTestEngineSurface(depth));
    }
    void ShellStartFrameMTL(ShellRenderSurface* color, ShellRenderSurface* depth, int frame) override
    {
        ::ShellStartFrameMTL(MetalSurfaceTestEngineSurface(color), MetalSurfaceTestEngineSurface(depth), frame);
    }
    MetalCommandBuffer* ShellTakeCommandBufferMTL() override { return ::ShellTakeCommandBufferMTL(); }
    void ShellFrameCompletedMTL(int frame) override { ::ShellFrameCompletedMTL(frame); }
    void ShellPresentDrawableMTL(MetalDrawable* drawable) override { ::ShellPresentDrawableMTL(drawable); }
    // The copy at another size is the engine's (its copy blit, which this fixture does not load): recorded.
    void ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight,
                                  unsigned systemWidth, unsigned systemHeight) override
    {
        if (renderWidth != systemWidth || renderHeight != systemHeight)
            scaledCopies.push_back({target, renderWidth, renderHeight, systemWidth, systemHeight});
        else
            ::ShellBlitToBackBufferMTL(target, renderWidth, renderHeight, systemWidth, systemHeight);
    }
    struct ScaledCopy
    {
        MetalTexture* target;
        unsigned renderWidth, renderHeight, systemWidth, systemHeight;
    };
    std::vector<ScaledCopy> scaledCopies;
};

class MetalSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellEngine::Set(&engine);
        MetalDeviceOptions options;
        options.validation = true;
        options.onMessage = [this](const std::string& message) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Messages.push_back(message);
        };
        ASSERT_TRUE(LoadMetal(options));
        SetOrrinGraphicsDevice(ChosenDevice(apiMetal));
        OrrinRenderingView::InitializeForAPI(apiMetal);
        InitRenderingMTL();
        GetGfxDeviceModule().registerClasses();
        ResetGraphicsCaps();
        {
            LogCapture log;
            m_Gfx = CreateGfxDeviceMetal(GetMetalDevice(), 24, 40);
        }
        ASSERT_NE(m_Gfx, nullptr);
        SetGfxDevice(m_Gfx);
        engine.ShellSetMetalDevice(GetMetalDevice(), 24, 40, &OrrinMetalFrameStart);
        main = DisplayManager::Instance()->mainDisplay();
        ASSERT_NE(main, nullptr);
        main->createView(true, false);
    }

    void TearDown() override
    {
        DisplayManager::Destroy();
        engine.ShellSetMetalDevice(nullptr, 0, 0, nullptr);
        SetGfxDevice(nullptr);
        delete m_Gfx;
        ResetGraphicsCaps();
        supportsMSAA = false;
        ResetRenderingAPISelection();
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& m : m_Messages)
            ADD_FAILURE() << "validation: " << m;
    }

    OrrinDisplaySurfaceMTL* S() { return main->surfaceMTL(); }

    void Recreate(int samples, int w, int h, bool cvCache)
    {
        main->recreateSurface({samples, w, h, true, true, cvCache});
    }

    // One frame as the player draws it: prepared, the render target cleared, drawn before the present, presented,
    // torn down; returns what the display shows.
    ImageRGBA8 Frame(float r, float g, float b)
    {
        DisplayManager::Instance()->prepareFrameRendering();
        const float color[4] = {r, g, b, 1};
        m_Gfx->Clear(7, color, 1.0f, 0);
        DisplayManager::Instance()->drawBeforePresent();
        DisplayManager::Instance()->present();
        DisplayManager::Instance()->teardownRendering();
        ImageRGBA8 image;
        std::string error;
        EXPECT_TRUE(ReadShownPictureMTL(S(), image, &error)) << error;
        return image;
    }

    ShellFixture shell;
    MetalShellEngine engine;
    GfxDeviceMetal* m_Gfx = nullptr;
    DisplayConnection* main = nullptr;
    std::mutex m_Mutex;
    std::vector<std::string> m_Messages;
};
} // namespace

// Each configuration makes the textures and engine handles the rules ask for, and the display shows exactly
// the colour the device drew: a lost resolve, a missed copy or a handle on a stale texture shows as a wrong pixel.
TEST_F(MetalSurfaceTest, EveryConfigurationShowsTheDrawnColour)
{
    struct Case
    {
        const char* name;
        int samples, renderW, renderH;
        bool cvCache;
        bool target, msaa;
    } cases[] = {
        {"layer size", 0, -1, -1, false, false, false},
        {"multisampled at the layer size", 4, -1, -1, false, false, true},
        {"smaller target", 0, 12, 20, false, true, false},
        {"multisampled smaller target", 4, 12, 20, false, true, true},
        {"texture cache asked for", 0, -1, -1, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recreate(c.samples, c.renderW, c.renderH, c.cvCache);
        OrrinDisplaySurfaceMTL* s = S();
        EXPECT_EQ(s->systemWidth, 24u);
        EXPECT_EQ(s->systemHeight, 40u);
        EXPECT_EQ(s->colorFormat, 80u);
        EXPECT_EQ(s->targetColorRT != nullptr, c.target);
        EXPECT_EQ(s->targetAAColorRT != nullptr, c.msaa);
        // Without an offscreen target there are no system handles: the engine renders into the drawable.
        EXPECT_EQ(s->systemColorBuffer != nullptr, c.target);
        EXPECT_EQ(s->systemDepthBuffer != nullptr, c.target);
        ASSERT_NE(s->depthRB, nullptr);
        ASSERT_NE(s->stencilRB, nullptr);
        EXPECT_EQ(uint32_t(s->depthRB->GetPixelFormat()), 252u);
        EXPECT_EQ(uint32_t(s->stencilRB->GetPixelFormat()), 253u);
        EXPECT_EQ(s->depthRB->GetSampleCount(), c.msaa ? 4u : 1u);
        if (c.target)
        {
            EXPECT_EQ(s->targetColorRT->GetWidth(), uint32_t(c.renderW > 0 ? c.renderW : 24));
            EXPECT_EQ(uint32_t(s->targetColorRT->GetPixelFormat()), 80u);
        }
        if (c.msaa)
        {
            EXPECT_EQ(s->targetAAColorRT->GetSampleCount(), 4u);
        }

        engine.scaledCopies.clear();
        ImageRGBA8 shown = Frame(0, 1, 0);
        EXPECT_EQ(shown.width, 24u);
        EXPECT_EQ(shown.height, 40u);
        const bool scaled = c.renderW > 0;
        // A smaller frame is the engine's to scale up, once a frame, from the target into the displayed buffer.
        ASSERT_EQ(engine.scaledCopies.size(), scaled ? 1u : 0u);
        if (scaled)
        {
            const auto& copy = engine.scaledCopies[0];
            EXPECT_EQ(copy.target, s->targetColorRT);
            EXPECT_EQ(copy.renderWidth, unsigned(c.renderW));
            EXPECT_EQ(copy.renderHeight, unsigned(c.renderH));
            EXPECT_EQ(copy.systemWidth, 24u);
            EXPECT_EQ(copy.systemHeight, 40u);
        }
        else
        {
            EXPECT_TRUE(ShellImageIsUniform(shown, 0x00FF00FF)) << std::hex << shown.PixelFromTop(0, 0);
        }
        // Between frames no drawable is held.
        EXPECT_EQ(s->drawable, nullptr);
        EXPECT_EQ(s->systemColorRB, nullptr);
        // The next frame (another drawable) must show nothing of the previous one.
        const ImageRGBA8 next = Frame(0, 0, 1);
        if (!scaled)
        {
            EXPECT_TRUE(ShellImageIsUniform(next, 0x0000FFFF));
        }
    }
}

// Frames are numbered from 1, the device starts each one once with the number, and the GPU's completion of the
// committed frame comes back to the device with it.
TEST_F(MetalSurfaceTest, FramesAreNumberedAndTheirCompletionReachesTheDevice)
{
    Recreate(0, -1, -1, false);
    const int32_t before = MetalFrameNumber();
    Frame(1, 0, 0);
    EXPECT_EQ(MetalFrameNumber(), before + 1);
    EXPECT_EQ(m_Gfx->GetCurrentFrame(), uint32_t(before + 1));
    Frame(1, 0, 0);
    ForgetLastFrameMTL();
    EXPECT_EQ(m_Gfx->GetCompletedFrame(), uint32_t(before + 2));
    EXPECT_EQ(S()->layer->GetPresentedCount(), 2);
}

// The texture cache is the Metal device's: the target is its texture, and what was drawn into it reaches the
// pixel buffer at a flush, top row first. Turning the cache off again clears every cache handle and leaves an
// ordinary target only when the sizes differ.
TEST_F(MetalSurfaceTest, TextureCacheGivesAReadableTargetAndClearsItsHandles)
{
    Recreate(0, -1, -1, true);
    ASSERT_NE(S()->cvTextureCache, nullptr);
    ASSERT_NE(S()->cvTextureCacheTexture, nullptr);
    EXPECT_NE(S()->targetColorRT, nullptr);
    EXPECT_EQ(GetTextureFromCVTextureCache(S()->cvTextureCacheTexture), reinterpret_cast<uintptr_t>(S()->targetColorRT));
    EXPECT_FALSE(IsCVTextureFlipped(S()->cvTextureCacheTexture));
    EXPECT_TRUE(ShellImageIsUniform(Frame(1, 0, 0), 0xFF0000FF));
    FlushCVTextureCache(S()->cvTextureCache);
    const uint8_t* bgra = CVPixelBufferGetBaseAddress(S()->cvPixelBuffer);
    ASSERT_NE(bgra, nullptr);
    EXPECT_EQ(bgra[0], 0);
    EXPECT_EQ(bgra[2], 255);
    Recreate(0, -1, -1, false);
    EXPECT_EQ(S()->cvTextureCache, nullptr);
    EXPECT_EQ(S()->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(S()->cvPixelBuffer, nullptr);
    EXPECT_EQ(S()->targetColorRT, nullptr);
    EXPECT_EQ(S()->systemColorBuffer, nullptr);
    EXPECT_TRUE(ShellImageIsUniform(Frame(1, 0, 1), 0xFF00FFFF));
}

// A layer that gives no drawable in time: the frame is skipped for that display (nothing drawn or presented, no
// validation message), said once for the stretch, and the display shows again once drawables come back.
TEST_F(MetalSurfaceTest, NoDrawableSkipsTheFrameAndSaysSoOnce)
{
    Recreate(0, -1, -1, false);
    Frame(0, 1, 0);
    MetalLayer* layer = S()->layer;
    layer->SetDrawableTimeout(0.0);
    // Every drawable held elsewhere: the next one times out at once.
    std::vector<MetalRef<MetalDrawable>> held;
    for (int i = 0; i < MetalLayer::kMaximumDrawableCount; ++i)
        if (MetalDrawable* drawable = layer->NextDrawable())
            held.push_back(MetalRef<MetalDrawable>::Adopt(drawable));
    ASSERT_EQ(held.size(), size_t(MetalLayer::kMaximumDrawableCount));
    const int64_t presented = layer->GetPresentedCount();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame)
    {
        DisplayManager::Instance()->prepareFrameRendering();
        const float red[4] = {1, 0, 0, 1};
        m_Gfx->Clear(7, red, 1.0f, 0);
        EXPECT_EQ(m_Gfx->GetRenderEncoder(), nullptr);
        DisplayManager::Instance()->present();
        DisplayManager::Instance()->teardownRendering();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ForgetLastFrameMTL();
    EXPECT_EQ(layer->GetPresentedCount(), presented);
    size_t lines = 0;
    for (size_t at = said.find("gave no drawable"); at != std::string::npos; at = said.find("gave no drawable", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << said;
    held.clear();
    layer->SetDrawableTimeout(-1.0);
    EXPECT_TRUE(ShellImageIsUniform(Frame(0, 0, 1), 0x0000FFFF));
    EXPECT_EQ(layer->GetPresentedCount(), presented + 1);
}

// Two displays: both take a drawable when the device begins its frame and present it, but only the main
// display's buffers are the frame's back buffer.
TEST_F(MetalSurfaceTest, TwoDisplaysTakeDrawablesInOneDeviceFrame)
{
    Recreate(0, -1, -1, false);
    HostScreen screen;
    screen.name = "external";
    screen.bounds = MakeHostRect(0, 0, 16, 8);
    screen.currentMode.size = {16, 8};
    HostScreen* external = HostScreenList::Shared().Connect(screen);
    ShellRenderSurface* color = nullptr;
    ShellRenderSurface* depth = nullptr;
    OrrinDisplayRenderingBuffers(external, &color, &depth);
    DisplayConnection* second = DisplayManager::Instance()->display(external);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->surface(), nullptr);
    OrrinDisplaySurfaceMTL* other = second->surfaceMTL();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->layer, nullptr);
    EXPECT_EQ(other->targetWidth, 16u);

    DisplayManager::Instance()->prepareFrameRendering();
    ASSERT_NE(S()->drawable, nullptr);
    ASSERT_NE(other->drawable, nullptr);
    EXPECT_EQ(m_Gfx->GetBackBufferColor().texture.Get(), S()->systemColorRB);
    const float color4[4] = {1, 1, 0, 1};
    m_Gfx->Clear(7, color4, 1.0f, 0);
    DisplayManager::Instance()->present();
    DisplayManager::Instance()->teardownRendering();
    EXPECT_EQ(other->drawable, nullptr);
    ImageRGBA8 shown;
    std::string error;
    ASSERT_TRUE(ReadShownPictureMTL(S(), shown, &error)) << error;
    EXPECT_TRUE(ShellImageIsUniform(shown, 0xFFFF00FF));
    EXPECT_EQ(other->layer->GetPresentedCount(), 1);
    HostScreenList::Shared().Disconnect(external);
}
