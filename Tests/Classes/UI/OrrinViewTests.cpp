#include "Classes/Orrin/GlesHelper.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Tests/Classes/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// An engine that asks for more samples than the surface may take.
class EightSampleEngine : public FakeShellEngine
{
public:
    int ShellAntiAliasing(int) override { return 8; }
};

class CacheRequestingDelegate : public RenderPluginDelegate
{
public:
    int before = 0, after = 0;
    bool RespondsToSelector(Selector s) const override
    {
        return s == kOnBeforeMainDisplaySurfaceRecreate || s == kOnAfterMainDisplaySurfaceRecreate;
    }
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* p) override
    {
        ++before;
        p->useCVTextureCache = true;
    }
    void onAfterMainDisplaySurfaceRecreate() override { ++after; }
};

// A plug-in that draws on the resolved frame with the graphics interface itself.
class FrameDrawingDelegate : public RenderPluginDelegate
{
public:
    int frames = 0;
    bool RespondsToSelector(Selector s) const override { return s == kOnFrameResolved; }
    void onFrameResolved() override { ++frames; }
};
} // namespace

// The engine hears the view's size in whole pixels: fractions of points times the scale are dropped.
TEST(OrrinViewTest, ReportsPixelSize)
{
    ShellFixture shell;
    OrrinView view(MakeHostRect(0, 0, 320.5f, 568), 2.0f);
    unsigned w = 0, h = 0;
    shell.engine.ShellSurfaceSize(w, h);
    EXPECT_EQ(w, 641u);
    EXPECT_EQ(h, 1136u);
}

// No layer kind until one is installed; each interface installs its own.
TEST(OrrinViewTest, LayerClassIsInstalledPerInterface)
{
    ShellFixture shell;
    EXPECT_EQ(OrrinRenderingView::layerClass(), OrrinRenderingView::kNoLayer);
    const struct
    {
        int api;
        OrrinRenderingView::LayerClass layer;
    } cases[] = {
        {apiOpenGLES2, OrrinRenderingView::kGLDrawableLayer},
        {apiOpenGLES3, OrrinRenderingView::kGLDrawableLayer},
        {apiMetal, OrrinRenderingView::kMetalLayer},
        {0, OrrinRenderingView::kNoLayer},
    };
    for (const auto& c : cases)
    {
        OrrinRenderingView::InitializeForAPI(c.api);
        EXPECT_EQ(OrrinRenderingView::layerClass(), c.layer) << c.api;
        EXPECT_EQ(OrrinRenderingView::HasLayerClass(), c.layer == OrrinRenderingView::kGLDrawableLayer) << c.api;
    }
}

// A layout with unchanged bounds only re-reports; a new size marks the surface for re-creation, which the next
// check carries out at the new system size.
TEST(OrrinViewTest, LayoutMarksAndCheckRecreates)
{
    ShellFixture shell;
    OrrinAppController controller(shell.application, shell.engine);
    shell.application.SetDelegate(&controller);
    shell.application.Launch();
    shell.application.BecomeActive();
    shell.loop.RunOneTurn();
    OrrinView* view = controller.orrinView();
    // The launch installed the chosen interface's layer kind before the view was made.
    EXPECT_EQ(OrrinRenderingView::layerClass(), OrrinRenderingView::kGLDrawableLayer);
    EXPECT_NE(view->GetLayer(), nullptr);
    view->SetNeedsLayout();
    view->LayoutIfNeeded();
    EXPECT_FALSE(view->needsRecreate());
    view->SetFrame(MakeHostRect(0, 0, 40, 24));
    view->LayoutIfNeeded();
    EXPECT_TRUE(view->needsRecreate());
    view->recreateGLESSurfaceIfNeeded();
    EXPECT_FALSE(view->needsRecreate());
    EXPECT_EQ(controller.mainDisplay()->surface()->systemWidth, 40u);
    EXPECT_EQ(controller.mainDisplay()->surface()->targetWidth, 40u);
    shell.application.SetDelegate(nullptr);
}

// A quality level asking for 8 samples gets 4; a render plug-in may ask for the texture cache before the
// re-creation and hears when it is done.
TEST(OrrinViewTest, SampleLimitAndPluginParameters)
{
    ShellFixture shell;
    EightSampleEngine engine;
    ShellEngine::Set(&engine);
    OrrinAppController controller(shell.application, engine);
    shell.application.SetDelegate(&controller);
    CacheRequestingDelegate plugin;
    controller.setRenderDelegate(&plugin);
    shell.application.Launch();
    shell.application.BecomeActive();
    shell.loop.RunOneTurn();
    const OrrinDisplaySurfaceBase* s = controller.mainDisplay()->surface();
    EXPECT_EQ(s->msaaSamples, 4);
    EXPECT_EQ(s->useCVTextureCache, 1);
    EXPECT_NE(s->cvTextureCache, nullptr);
    EXPECT_GT(plugin.before, 0);
    EXPECT_EQ(plugin.before, plugin.after);
    shell.application.SetDelegate(nullptr);
    ShellEngine::Set(&shell.engine);
}

// After a plug-in has had the resolved frame, the engine's cached graphics state is reset before the engine
// draws again, once a frame; without such a plug-in it never is.
TEST(OrrinViewTest, FrameResolvingPluginResetsTheEnginesState)
{
    ShellFixture shell;
    OrrinAppController controller(shell.application, shell.engine);
    shell.application.SetDelegate(&controller);
    shell.application.Launch();
    shell.application.BecomeActive();
    shell.loop.RunOneTurn();
    auto resets = [&] { return std::count(shell.engine.calls.begin(), shell.engine.calls.end(), "ResetGfxState"); };
    EXPECT_EQ(resets(), 0);
    FrameDrawingDelegate plugin;
    controller.setRenderDelegate(&plugin);
    const int framesBefore = shell.engine.framesRun;
    for (int i = 0; i < 3; ++i)
        OrrinRepaint(false);
    EXPECT_EQ(shell.engine.framesRun - framesBefore, 3);
    EXPECT_EQ(plugin.frames, 3);
    EXPECT_EQ(resets(), 3);
    controller.setRenderDelegate(nullptr);
    shell.application.SetDelegate(nullptr);
}
