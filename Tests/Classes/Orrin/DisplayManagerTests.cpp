#include "Classes/Orrin/GlesHelper.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
OrrinDisplaySurfaceBase Stored(uint32_t sw, uint32_t sh, uint32_t tw, uint32_t th, int samples, bool c32, bool d24,
                               bool cv)
{
    OrrinDisplaySurfaceBase s{};
    s.systemWidth = sw, s.systemHeight = sh, s.targetWidth = tw, s.targetHeight = th;
    s.msaaSamples = samples, s.use32BitColor = c32, s.use24BitDepth = d24, s.useCVTextureCache = cv;
    return s;
}

bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class DisplayManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetOrrinGraphicsDevice(ChosenDevice(apiOpenGLES3));
        OrrinRenderingView::InitializeForAPI(apiOpenGLES3);
        ASSERT_TRUE(CreateEAGLContext(3));
        InitRenderingGLES(apiOpenGLES3);
        DisplayManager::Initialize();
    }
    void TearDown() override
    {
        for (HostScreen* s : HostScreenList::Shared().GetScreens())
            if (!s->isMain)
                HostScreenList::Shared().Disconnect(s);
    }

    HostScreen* ConnectExternal(float w, float h)
    {
        HostScreen screen;
        screen.name = "external";
        screen.bounds = MakeHostRect(0, 0, w, h);
        screen.currentMode.size = {w, h};
        return HostScreenList::Shared().Connect(screen);
    }

    ShellFixture shell;
};
} // namespace

// The re-creation rules decide which parts of a surface are made again; re-creating too little shows stale
// buffers, too much costs a frame. Sizes are stored in pixels, the screen is 100 by 200.
TEST(SurfaceRecreationTest, RulesTable)
{
    struct Case
    {
        const char* name;
        OrrinDisplaySurfaceBase stored;
        RenderingSurfaceParams params;
        bool msaaSupported;
        bool system, target, depth;
    } cases[] = {
        {"unchanged", Stored(100, 200, 100, 200, 0, 1, 1, 0), {0, -1, -1, true, true, false}, true, false, false, false},
        {"screen size changed", Stored(100, 100, 100, 100, 0, 1, 1, 0), {0, -1, -1, true, true, false}, true, true, true, true},
        {"render size requested", Stored(100, 200, 100, 200, 0, 1, 1, 0), {0, 50, 60, true, true, false}, true, false, true, true},
        {"render size back to screen", Stored(100, 200, 50, 60, 0, 1, 1, 0), {0, 0, 0, true, true, false}, true, false, true, true},
        {"sample count changed", Stored(100, 200, 100, 200, 0, 1, 1, 0), {4, -1, -1, true, true, false}, true, false, true, true},
        {"sample count without support", Stored(100, 200, 100, 200, 0, 1, 1, 0), {4, -1, -1, true, true, false}, false, false, false, false},
        {"depth changed", Stored(100, 200, 100, 200, 0, 1, 1, 0), {0, -1, -1, true, false, false}, true, false, false, true},
        {"texture cache changed", Stored(100, 200, 100, 200, 0, 1, 1, 0), {0, -1, -1, true, true, true}, true, false, true, false},
        {"scale changed (more pixels, same points)", Stored(50, 100, 50, 100, 0, 1, 1, 0), {0, -1, -1, true, true, false}, true, true, true, true},
        {"colour depth changed", Stored(100, 200, 100, 200, 0, 1, 1, 0), {0, -1, -1, false, true, false}, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SurfaceRecreation r = DecideSurfaceRecreation(c.stored, c.params, {100, 200}, c.msaaSupported);
        EXPECT_EQ(r.recreateSystem, c.system);
        EXPECT_EQ(r.recreateTarget, c.target);
        EXPECT_EQ(r.recreateDepth, c.depth);
    }
}

// Without external screens there is exactly the main display; its surface appears on the first query at the
// screen's size.
TEST_F(DisplayManagerTest, MainDisplayOnly)
{
    DisplayManager* m = DisplayManager::Instance();
    EXPECT_EQ(OrrinDisplayManagerDisplayCount(), 1);
    ASSERT_NE(m->mainDisplay(), nullptr);
    EXPECT_EQ(m->mainDisplay()->screen(), HostScreenList::Shared().GetMain());
    int w = 0, h = 0;
    OrrinDisplaySystemResolution(HostScreenList::Shared().GetMain(), &w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(GLContext::GetCurrent(), OrrinMainDisplayGLESContext());
    // The record knows its interface and is the OpenGL ES variant.
    ASSERT_NE(m->mainDisplay()->surface(), nullptr);
    EXPECT_EQ(m->mainDisplay()->surface()->api, apiOpenGLES3);
    ASSERT_NE(m->mainDisplay()->surfaceGLES(), nullptr);
    EXPECT_EQ(m->mainDisplay()->surfaceGLES()->context, OrrinMainDisplayGLESContext());
}

// A screen that connects while running gets a bare connection at once and its view and surface on the first
// query; a rendering resolution takes effect after the next present, and -1 by -1 returns to the screen size.
// Disconnecting hands the engine the surfaces its cameras must leave, then drops the display.
TEST_F(DisplayManagerTest, ExternalScreenLifecycle)
{
    shell.engine.Take();
    HostScreen* external = ConnectExternal(64, 32);
    DisplayManager* m = DisplayManager::Instance();
    ASSERT_TRUE(m->displayAvailable(external));
    EXPECT_EQ(OrrinDisplayManagerDisplayCount(), 2);
    EXPECT_TRUE(Has(shell.engine.Take(), "UpdateDisplayList"));
    DisplayConnection* c = m->display(external);
    EXPECT_EQ(c->view(), nullptr);
    EXPECT_EQ(c->surface(), nullptr);

    ShellRenderSurface* color = nullptr;
    ShellRenderSurface* depth = nullptr;
    OrrinDisplayRenderingBuffers(external, &color, &depth);
    ASSERT_NE(c->surface(), nullptr);
    EXPECT_NE(color, nullptr);
    EXPECT_NE(dynamic_cast<OrrinRenderingView*>(c->view()), nullptr);
    OrrinDisplaySurfaceGLES* s = SurfaceOf<OrrinDisplaySurfaceGLES>(c);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->targetWidth, 64u);
    EXPECT_EQ(s->msaaSamples, 0);

    OrrinDisplaySetRenderingResolution(external, 16, 8);
    EXPECT_EQ(s->targetWidth, 64u) << "only after the next present";
    m->present();
    EXPECT_EQ(s->targetWidth, 16u);
    EXPECT_EQ(s->targetHeight, 8u);
    EXPECT_NE(s->targetFB, 0u);
    EXPECT_NE(s->systemColorBuffer, nullptr);
    EXPECT_EQ(c->requestedRenderingSize().width, 16);

    OrrinDisplaySetRenderingResolution(external, -1, -1);
    m->present();
    EXPECT_EQ(s->targetWidth, 64u);
    EXPECT_EQ(s->targetFB, 0u);
    EXPECT_EQ(s->systemColorBuffer, nullptr);

    ShellRenderSurface* engineColor = s->engineColorBuffer;
    shell.engine.Take();
    HostScreenList::Shared().Disconnect(external);
    std::vector<std::string> calls = shell.engine.Take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ScreenDidDisconnect");
    EXPECT_EQ(calls[1], "UpdateDisplayList");
    EXPECT_EQ(shell.engine.disconnectedColor, engineColor);
    EXPECT_EQ(OrrinDisplayManagerDisplayCount(), 1);
    EXPECT_FALSE(OrrinDisplayManagerDisplayAvailable(external));
}

// A fractional pixel size drops its fraction rather than rounding up past the drawable.
TEST_F(DisplayManagerTest, FractionalScreenSizeIsTruncated)
{
    HostScreen* external = ConnectExternal(10.25f, 5);
    external->scale = external->nativeScale = 2;
    int w = 0, h = 0;
    OrrinDisplaySystemResolution(external, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
}

// A second Initialize keeps the first manager (and its connections).
TEST_F(DisplayManagerTest, InitializeTwiceKeepsTheFirst)
{
    DisplayManager* first = DisplayManager::Instance();
    EXPECT_DEBUG_DEATH(DisplayManager::Initialize(), "called after creating handler");
    EXPECT_EQ(DisplayManager::Instance(), first);
}
