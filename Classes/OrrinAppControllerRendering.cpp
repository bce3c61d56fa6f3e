#include "Classes/OrrinAppController.h"

#include "Classes/DeviceSettings.h"
#include "Classes/GameControllers.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/OrrinSensors.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/ShellScriptServices.h"
#include "Classes/UI/OrrinView.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Services/AdProvider.h"
#include "Platform/Services/AdVideoView.h"

#include <cassert>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

int OrrinAppController::selectRenderingAPI()
{
    assert(OrrinSelectedRenderingAPI() == 0 && "[OrrinAppController selectRenderingApi] called twice");
    if (OrrinSelectedRenderingAPI() != 0)
        return OrrinSelectedRenderingAPI();
    int ceiling = m_GLESCeiling;
    auto allowed = [this, ceiling](int api) {
        if (!m_Engine.ShellIsRenderingAPIAllowed(api))
            return false;
        return api == apiMetal || api <= ceiling;
    };
    // Made once here: the shell makes its surfaces from its record, the engine gets it handed down.
    ShellGraphicsDevice device;
    device.api = SelectRenderingAPIFromTable(DefaultRenderingAPICandidates(m_NullGraphics), allowed);
    device.nullDevice = m_NullGraphics;
    device.threaded = m_GfxThread;
    SetOrrinGraphicsDevice(device);
    m_Engine.ShellSetGraphicsDevice(device);
    if (device.api == apiMetal)
        m_Engine.ShellSetMetalDevice(GetMetalDevice(), 0, 0, &OrrinMetalFrameStart);
    return device.api;
}

int OrrinAppController::renderingAPI() const
{
    int api = OrrinSelectedRenderingAPI();
    assert(api != 0 && "[OrrinAppController renderingAPI] called before [OrrinAppController selectRenderingApi]");
    return api;
}

void OrrinAppController::createDisplayLink()
{
    int interval = StartupFrameInterval(ShellTargetFrameRate());
    assert(interval >= 1 && "animationFrameInterval >= 1");
    _displayLink = std::make_unique<HostFrameClock>([this](HostFrameClock&) { repaintDisplayLink(); });
    _displayLink->SetFrameInterval(interval);
    _displayLink->AddToRunLoop(m_Application.GetRunLoop());
}

void OrrinAppController::repaintDisplayLink()
{
    // At most one frame outstanding: ticks that come while it waits are dropped.
    _displayLink->SetPaused(true);
    m_Application.GetRunLoop().Post([this] {
        if (!DidResignActive)
            repaint();
        if (_displayLink)
            _displayLink->SetPaused(false);
        if (m_FrameHook)
            m_FrameHook();
    });
}

namespace
{
// The ad provider's playing video in pixels of the displayed buffer; empty while none plays.
std::vector<SurfaceOverlayRect> AdVideoOverlay(const OrrinDisplaySurface& surface)
{
    AdVideoFrame frame;
    const HostScreen* screen = HostScreenList::Shared().GetMain();
    if (!screen || screen->bounds.size.width <= 0 || screen->bounds.size.height <= 0 ||
        !AdProvider::Shared().GetVideoFrame(frame))
        return {};
    const float sx = float(surface.systemWidth) / screen->bounds.size.width;
    const float sy = float(surface.systemHeight) / screen->bounds.size.height;
    std::vector<SurfaceOverlayRect> rects;
    rects.reserve(frame.rects.size());
    for (const AdVideoRect& r : frame.rects)
    {
        // Edges rounded on their own, so rectangles that meet in points meet in pixels.
        const int left = int(std::lround(r.rect.origin.x * sx));
        const int top = int(std::lround(r.rect.origin.y * sy));
        const int right = int(std::lround((r.rect.origin.x + r.rect.size.width) * sx));
        const int bottom = int(std::lround((r.rect.origin.y + r.rect.size.height) * sy));
        if (right > left && bottom > top)
            rects.push_back({left, top, right - left, bottom - top, r.rgba});
    }
    return rects;
}
} // namespace

void OrrinAppController::repaint()
{
    // A frame that ended the run (the frame limit, a served quit) has cleaned the engine up: nothing may
    // reach it any more, not even a surface check that would rebuild the buffers for settings that are gone.
    if (m_Application.GetState() == HostApplication::kTerminated)
        return;
    // The platform lays views out between frames; layouts mark a changed view size.
    if (_window)
        _window->LayoutIfNeeded();
    checkOrientationRequest();
    if (_orrinView)
        _orrinView->recreateGLESSurfaceIfNeeded();
    // A playing video is the ad layer's own view over the game. The engine is mostly paused under it, so the
    // view is then shown on frames of its own.
    OrrinDisplaySurface* surface = _mainDisplay ? _mainDisplay->surface() : nullptr;
    if (surface)
        surface->SetOverlay(AdVideoOverlay(*surface));
    if (!m_Engine.ShellIsPaused())
        OrrinRepaint(false);
    else if (surface)
        surface->PresentOverlay();
}

void OrrinAppController::callbackGfxInited()
{
    // The shell builds its surfaces on the main thread; a render worker has the context meanwhile handed over.
    OrrinGraphicsThreadScope graphics;
    DisplayConnection* main = _mainDisplay;
    if (main)
        main->initRendering();
    OrrinDisplaySurface* surface = main ? main->surface() : nullptr;
    // The capabilities come before anything is made at a size.
    if (surface)
        surface->InitCapabilities();
    RenderingInited = true;
    shouldAttachRenderDelegate();
    PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::kMainDisplayInited,
                                            static_cast<OrrinDisplaySurfaceBase*>(surface));
    if (_orrinView)
        _orrinView->recreateGLESSurface();
    if (!surface)
        return;
    surface->allowScreenshot = 1;
    surface->RecordGraphicsCaps(m_Engine);
    const std::string line = surface->StartupLine();
    if (!line.empty())
        printf("%s\n", line.c_str());
}

namespace
{
bool FrameStepsOnWorker()
{
    DisplayConnection* main = DisplayManager::Exists() ? DisplayManager::Instance()->mainDisplay() : nullptr;
    return main && main->surface() && main->surface()->FrameStepsOnWorker();
}

void PresentFrameStep(void* controller)
{
    static_cast<OrrinAppController*>(controller)->presentDisplays();
}
} // namespace

void OrrinAppController::callbackPresent(const void*)
{
    if (SkipPresent || DidResignActive)
        return;
    DisplayManager::Instance()->drawBeforePresent();
    if (FrameStepsOnWorker())
    {
        RunGraphicsTaskGLES(&PresentFrameStep, this);
        return;
    }
    presentDisplays();
}

void OrrinAppController::presentDisplays()
{
    DisplayManager::Instance()->present();
    // On Metal the drawable is shown when the frame's command buffer is committed, after the player loop; read
    // before that, the shown picture is the frame before (and there is none on the first frame).
    if (_mainDisplay && _mainDisplay->surface() && _mainDisplay->surface()->ShownAfterFinish())
    {
        m_ShownPending = true;
        return;
    }
    frameShown();
}

void OrrinAppController::frameShown()
{
    m_ShownPending = false;
    if (m_PresentHook)
        m_PresentHook();
    CapturePendingScriptScreenshot(m_Engine);
}

void OrrinAppController::callbackFramerateChange(int rate)
{
    if (_displayLink)
        _displayLink->SetFrameInterval(FramerateChangeInterval(rate));
}

namespace
{
void RunFrameStep(void (*step)(void*), OrrinAppController* controller)
{
    if (FrameStepsOnWorker())
        RunGraphicsTaskGLES(step, controller);
    else
        step(controller);
}

void PrepareFrameStep(void*)
{
    DisplayManager::Instance()->prepareFrameRendering();
}

void TeardownFrameStep(void* data)
{
    DisplayManager::Instance()->teardownRendering();
    auto* controller = static_cast<OrrinAppController*>(data);
    if (controller->shownPending())
        controller->frameShown();
}
} // namespace

void OrrinFrameInputStep()
{
    // The host events gathered since the last frame reach scripts together, before the engine's input step: the
    // motion readings, the touch snapshot with the mouse made from it, then the game controllers.
    OrrinAppController* controller = GetAppController();
    ShellEngine* engine = ShellEngine::Get();
    MotionSensorsSample();
    if (controller && engine)
        engine->ShellInputBeginFrame(controller->application().GetRunLoop().Now());
    GameControllersPoll();
}

void OrrinRepaint(bool paused)
{
    OrrinAppController* controller = GetAppController();
    ShellEngine* engine = ShellEngine::Get();
    // After a served quit or a termination nothing may reach the engine any more.
    if (!controller || !engine || controller->application().GetState() == HostApplication::kTerminated)
        return;
    DisplayConnection* main = controller->mainDisplay();
    // A frame without a drawable to show would draw into nothing: skip it and say why.
    static bool s_Reported = false;
    if (!main || !main->surface() || !main->surface()->CanShowFrame())
    {
        // Once per stretch of skipped frames, not sixty lines a second.
        if (!s_Reported)
            fprintf(stderr, "Skipping frames: the main display has no rendering surface (no context or no drawable)\n");
        s_Reported = true;
        return;
    }
    s_Reported = false;
    const auto frameStart = std::chrono::steady_clock::now();
    const double waitedBefore = engine->ShellGraphicsThreadWaitSeconds();
    engine->ShellFrameInput();
    RunFrameStep(&PrepareFrameStep, controller);
    int status = 0;
    if (paused)
        engine->ShellPlayerLoopNoQuitCheck();
    else
    {
        status = engine->ShellPlayerLoop();
        if (status == 0 || status == ShellEngine::kPlayerLoopQuit)
            controller->countFrame();
        if (status == 0)
            controller->framePlayed();
    }
    RunFrameStep(&TeardownFrameStep, controller);
    // A frame that ends the run waits for the worker to have shown it: what comes after reads the engine.
    const bool ending = status == ShellEngine::kPlayerLoopQuit || controller->frameLimitReached();
    if (ending)
    {
        OrrinGraphicsThreadScope finished;
    }
    if (!paused && status == 0)
        controller->playedFrameShown();
    if (!paused && status == 0)
        controller->recordFrameTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                                    engine->ShellGraphicsThreadWaitSeconds() - waitedBefore);
    if (status == ShellEngine::kPlayerLoopQuit)
        controller->quitFromFrame();
    else if (controller->frameLimitReached())
        controller->application().Terminate();
}

double OrrinAppController::medianFrameTime() const
{
    return m_FrameTimes.Median();
}

double OrrinAppController::medianFrameWait() const
{
    return m_FrameWaits.Median();
}

void OrrinCallbackGfxInited()
{
    if (OrrinAppController* controller = GetAppController())
        controller->callbackGfxInited();
}

void OrrinCallbackPresent(const void* frameStats)
{
    if (OrrinAppController* controller = GetAppController())
        controller->callbackPresent(frameStats);
}

void OrrinCallbackFramerateChange(int rate)
{
    if (OrrinAppController* controller = GetAppController())
        controller->callbackFramerateChange(rate);
}

bool InitMainDisplayRendering(int* outWidth, int* outHeight)
{
    int width = 0, height = 0;
    ComputeTargetResolution(&width, &height);
    ShellEngine* engine = ShellEngine::Get();
    if (engine)
        engine->ShellRequestResolution((unsigned)width, (unsigned)height);
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    if (main)
        main->initRendering();
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
    return main && main->surface()->StartEngineDevice(engine, width, height);
}

void OrrinMetalFrameStart()
{
    DisplayManager::Instance()->startFrameRendering();
}
