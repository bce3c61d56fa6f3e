/*
 * Runs the null display surface through its whole life: creation, a resize, one frame, a refused
 * read of the picture and teardown. An engine that logs surface calls is installed in place of the
 * fixture's own, so a stray call from any of these steps leaves its name in a list. The closing
 * check expects that list to be empty. The order matters: the engine and the device choice are set
 * before the display manager starts, and the log is read only after it is destroyed.
 */
#include "Classes/Orrin/OrrinDisplaySurfaceNull.h"
#include "Classes/UI/OrrinView.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/GL/GLContext.h"
#include "Platform/Image/ImageRGBA8.h"

#include <gtest/gtest.h>

namespace
{
// Records every call that reaches the entries of a drawing device's surfaces: the real engine takes what they
// are given for its own surfaces, and the null device's records are not.
class DeviceEntryEngine : public FakeShellEngine
{
public:
    // The call is logged first and then forwarded, so a caller still gets the base fake's result
    // and the mistake shows up in the log check.
    ShellRenderSurface* ShellCreateRenderColorSurfaceGLES(int api, ShellRenderSurface* previous, unsigned texture,
                                                          unsigned renderbuffer, unsigned width, unsigned height,
                                                          bool use32Bit, int samples, bool backBuffer) override
    {
        entries.push_back("CreateRenderColorSurfaceGLES");
        return FakeShellEngine::ShellCreateRenderColorSurfaceGLES(api, previous, texture, renderbuffer, width, height,
                                                                  use32Bit, samples, backBuffer);
    }
    ShellRenderSurface* ShellCreateRenderDepthSurfaceGLES(int api, ShellRenderSurface* previous, unsigned renderbuffer,
                                                          unsigned width, unsigned height, bool use24Bit, int samples,
                                                          bool backBuffer) override
    {
        entries.push_back("CreateRenderDepthSurfaceGLES");
        return FakeShellEngine::ShellCreateRenderDepthSurfaceGLES(api, previous, renderbuffer, width, height, use24Bit,
                                                                  samples, backBuffer);
    }
    void ShellDestroyRenderColorSurfaceGLES(int api, ShellRenderSurface* surface) override
    {
        entries.push_back("DestroyRenderColorSurfaceGLES");
        FakeShellEngine::ShellDestroyRenderColorSurfaceGLES(api, surface);
    }
    void ShellDestroyRenderDepthSurfaceGLES(int api, ShellRenderSurface* surface) override
    {
        entries.push_back("DestroyRenderDepthSurfaceGLES");
        FakeShellEngine::ShellDestroyRenderDepthSurfaceGLES(api, surface);
    }
    // This entry and the two after it return nothing and are only logged; the base fake's versions
    // do not run.
    void ShellSetBackBufferSurfacesGLES(int, unsigned, ShellRenderSurface*, ShellRenderSurface*) override
    {
        entries.push_back("SetBackBufferSurfacesGLES");
    }
    void ShellSetRenderTargetGLES(int, ShellRenderSurface*, ShellRenderSurface*) override
    {
        entries.push_back("SetRenderTargetGLES");
    }
    void ShellSetMainBackBuffer(ShellRenderSurface*, ShellRenderSurface*) override
    {
        entries.push_back("SetMainBackBuffer");
    }

    // Names in call order, so a failed comparison shows which entries were reached and in what
    // sequence.
    std::vector<std::string> entries;
};
} // namespace

// The null device's surface has its sizes and buffer records without a context, a drawable or any entry of a
// drawing device's surfaces (the real engine would take its records for its own), frames have somewhere to go,
// and a read of the display says why there is nothing to read.
TEST(NullSurfaceTest, SizesAndRecordsWithoutADevice)
{
    ShellFixture shell;
    DeviceEntryEngine engine;
    ShellEngine::Set(&engine);
    ShellGraphicsDevice device = ChosenDevice(apiOpenGLES3);
    // The API stays OpenGL ES 3; this flag alone asks for the null device, and it has to be in the
    // record before the record is handed over on the next line.
    device.nullDevice = true;
    SetOrrinGraphicsDevice(device);
    OrrinRenderingView::InitializeForAPI(apiOpenGLES3);
    DisplayManager::Initialize();
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);

    // Both start as null, so the later checks prove that the call filled them in.
    ShellRenderSurface* color = nullptr;
    ShellRenderSurface* depth = nullptr;
    OrrinDisplayRenderingBuffers(main->screen(), &color, &depth);
    OrrinDisplaySurfaceNull* s = SurfaceOf<OrrinDisplaySurfaceNull>(main);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(color, nullptr);
    EXPECT_NE(depth, nullptr);
    EXPECT_EQ(s->systemWidth, 24u);
    EXPECT_EQ(s->targetHeight, 40u);
    // Halves the 24 by 40 surface to 12 by 20; the target width below must then read 12.
    main->recreateSurface({0, 12, 20, true, true, false});
    // Compares with the pointer fetched before the resize, so a holder of the old pointer still
    // has the current record.
    EXPECT_EQ(s->engineColorBuffer, color) << "records are refreshed in place";
    EXPECT_EQ(s->targetWidth, 12u);

    EXPECT_TRUE(s->CanShowFrame());
    DisplayManager* manager = DisplayManager::Instance();
    manager->prepareFrameRendering();
    manager->startFrameRendering();
    manager->present();
    manager->teardownRendering();
    // The logging engine is passed in directly, so a surface that forwarded to it would leave
    // "SetMainBackBuffer" in the log.
    s->SetMainBackBuffer(engine);
    // Checked after the full frame, so a context left current by any of its steps would be caught.
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);
    EXPECT_EQ(OrrinMainDisplayGLESContext(), nullptr);
    ImageRGBA8 image;
    std::string error;
    EXPECT_FALSE(s->ReadShownPicture(image, &error));
    EXPECT_EQ(error, "the null graphics device draws nothing, so there is no frame to save");
    // Destroyed before the log is compared, so that calls made during teardown count as well.
    DisplayManager::Destroy();
    EXPECT_EQ(engine.entries, std::vector<std::string>{});
    // The local engine is destroyed before the fixture, which was declared earlier, so the global
    // pointer must go back to the fixture's engine first.
    ShellEngine::Set(&shell.engine);
}
