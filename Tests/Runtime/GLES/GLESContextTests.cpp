#include "Platform/GL/GLContext.h"
#include "Runtime/GLES/GLESContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The shell's side: a display whose surface context is there from the second request on.
struct FakeDisplay
{
    static inline GLContext* surface = nullptr;
    static inline int requests = 0;
    static inline int setUps = 0;
    static inline float windowWidth = 0, windowHeight = 0;

    static void InitRendering(int& width, int& height)
    {
        ++setUps;
        width = 320;
        height = 480;
    }
    static GLContext* SurfaceContext() { return ++requests == 1 ? nullptr : surface; }
    static void SetWindow(float width, float height)
    {
        windowWidth = width;
        windowHeight = height;
    }
};
} // namespace

// The device's creation sets the display up, keeps the context it is given at the second request and makes it
// current, and tells the window its size; handing the device between threads leaves no context current and takes
// the kept one back without asking the display again.
TEST(GLESContextTest, TheDisplaysSurfaceContextIsKeptAndHandedOver)
{
    std::string error;
    std::unique_ptr<GLContext> surface = GLContext::Create(kGLES3, nullptr, nullptr, &error);
    ASSERT_NE(surface, nullptr) << error;
    FakeDisplay::surface = surface.get();
    GLESContextHooks hooks;
    hooks.initMainDisplayRendering = &FakeDisplay::InitRendering;
    hooks.getMainDisplaySurfaceContext = &FakeDisplay::SurfaceContext;
    hooks.setWindowRect = &FakeDisplay::SetWindow;
    SetGLESContextHooks(hooks);

    GLContext::ClearCurrent();
    InitGLESDeviceContext();
    EXPECT_EQ(GLContext::GetCurrent(), surface.get());
    EXPECT_EQ(FakeDisplay::setUps, 1);
    EXPECT_EQ(FakeDisplay::requests, 2);
    EXPECT_EQ(FakeDisplay::windowWidth, 320.0f);
    EXPECT_EQ(FakeDisplay::windowHeight, 480.0f);

    ReleaseGLESContext();
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);
    AcquireGLESContext();
    EXPECT_EQ(GLContext::GetCurrent(), surface.get());
    GLContext::ClearCurrent();
    MakeGLESSurfaceContextCurrent();
    EXPECT_EQ(GLContext::GetCurrent(), surface.get());
    EXPECT_EQ(FakeDisplay::requests, 2);

    bool lost = true;
    EXPECT_TRUE(CheckGLESContextLost(lost));
    EXPECT_FALSE(lost);
    EXPECT_TRUE(IsGLESContextReady());

    // Without a shell the context current at the creation stands in for the display's.
    SetGLESContextHooks(GLESContextHooks());
    std::unique_ptr<GLContext> own = GLContext::Create(kGLES3, nullptr, nullptr, &error);
    ASSERT_NE(own, nullptr) << error;
    ASSERT_TRUE(own->MakeCurrent(&error)) << error;
    InitGLESDeviceContext();
    EXPECT_EQ(GLContext::GetCurrent(), own.get());
    ReleaseGLESContext();
    AcquireGLESContext();
    EXPECT_EQ(GLContext::GetCurrent(), own.get());
    GLContext::ClearCurrent();
}
