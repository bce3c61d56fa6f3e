/*
 * Keeps the main view's size, the engine's idea of that size in pixels and the main display's
 * surface in step. Layout reports a new size and marks the surface stale; didRotate or
 * recreateGLESSurfaceIfNeeded rebuilds it later, outside the layout pass. The layer kind is shared
 * by the whole program and read while a view is constructed, so it has to be chosen first for a
 * view to get a drawable.
 */
#include "Classes/UI/OrrinView.h"

#include "Classes/OrrinAppController.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/OrientationSupport.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostScreen.h"

OrrinRenderingView::OrrinRenderingView(const HostRect& frame, const HostScreen* screen) : HostView(frame)
{
    if (HasLayerClass())
    {
        m_Drawable = std::make_unique<GLDrawable>(screen && screen->isMain ? GetShellGLWindow() : nullptr);
        SetLayer(m_Drawable.get());
    }
}

OrrinRenderingView::~OrrinRenderingView()
{
    // The base class outlives m_Drawable during destruction, so the layer is detached here, before
    // the drawable it points to is freed.
    SetLayer(nullptr);
}

namespace
{
OrrinRenderingView::LayerClass g_LayerClass = OrrinRenderingView::kNoLayer;
} // namespace

void OrrinRenderingView::InitializeForAPI(int api)
{
    // The null device takes the OpenGL ES row of the choice: its views get a drawable that nothing draws into.
    g_LayerClass = api == apiOpenGLES2 || api == apiOpenGLES3 ? kGLDrawableLayer
                   : api == apiMetal                         ? kMetalLayer
                                                             : kNoLayer;
}

OrrinRenderingView::LayerClass OrrinRenderingView::layerClass()
{
    return g_LayerClass;
}

int ShellWantedMSAASamples()
{
    ShellEngine* engine = ShellEngine::Get();
    // Without an engine the answer is 0. A setting of 8 is cut to 4, and -1 is raised to 0.
    int samples = engine ? engine->ShellAntiAliasing(0) : 0;
    return samples < 0 ? 0 : (samples > 4 ? 4 : samples);
}

OrrinView::OrrinView(const HostRect& frame, float scaleFactor)
    : EngineTouchView(frame, HostScreenList::Shared().GetMain())
{
    initImpl(frame, scaleFactor);
}

OrrinView* OrrinView::initFromMainScreen()
{
    HostScreen* main = HostScreenList::Shared().GetMain();
    if (!main)
        return new OrrinView(HostRect(), 1.0f);
    return new OrrinView(main->bounds, main->nativeScale > 0 ? main->nativeScale : main->scale);
}

void OrrinView::initImpl(const HostRect& frame, float scale)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    // The scale has to be set before the size is reported, because onUpdateSurfaceSize reads it
    // back to work out the pixels.
    SetContentScaleFactor(scale);
    onUpdateSurfaceSize(frame.size);
}

void OrrinView::onUpdateSurfaceSize(HostSize size)
{
    _surfaceSize = size;
    float scale = GetContentScaleFactor();
    // Pixels are cut down to whole numbers, not rounded: 414 points at scale 2.608 is 1079.7 and
    // gives 1079. With no engine, the size in points is still remembered.
    unsigned w = (unsigned)(size.width * scale), h = (unsigned)(size.height * scale);
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellUpdateSurfaceSize(w, h, ConvertToEngineOrientation(_curOrientation, nullptr));
}

void OrrinView::LayoutSubviews()
{
    HostSize b = GetBounds().size;
    // This comparison must come before onUpdateSurfaceSize, which overwrites _surfaceSize. The
    // flag is just raised here; it stays up until recreateGLESSurface lowers it.
    if (b.width != _surfaceSize.width || b.height != _surfaceSize.height)
        _recreateView = true;
    onUpdateSurfaceSize(b);
}

void OrrinView::willRotateTo(int orientation)
{
    // Stored first, so that plugins and observers called below already read the new value from
    // contentOrientation(). Plugins get the address of the parameter, which is gone once this
    // method returns.
    _curOrientation = orientation;
    PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::kOnOrientationChange, &orientation);
    HostNotificationCenter::Default().Post(kOrrinViewWillRotate, this);
}

void OrrinView::didRotate()
{
    if (_recreateView)
    {
        recreateGLESSurface();
        ShellEngine* engine = ShellEngine::Get();
        // The repaint inside recreateGLESSurface runs with SkipPresent set, so a second one is
        // made here without it, before observers hear that the rotation is over.
        if (EngineReady && engine && !engine->ShellIsPaused())
            OrrinRepaint(false);
    }
    HostNotificationCenter::Default().Post(kOrrinViewDidRotate, this);
}

void OrrinView::recreateGLESSurfaceIfNeeded()
{
    ShellEngine* engine = ShellEngine::Get();
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    if (!engine || !main || !main->surface())
        return;
    const OrrinDisplaySurfaceBase* s = main->surface();
    int requestedW = 0, requestedH = 0;
    engine->ShellTargetResolution(requestedW, requestedH);
    unsigned viewW = 0, viewH = 0;
    engine->ShellSurfaceSize(viewW, viewH);
    // Each axis falls back to the view by itself: a requested 1280x0 on a 2048x1536 view wants
    // 1280x1536.
    unsigned wantW = requestedW > 0 ? (unsigned)requestedW : viewW;
    unsigned wantH = requestedH > 0 ? (unsigned)requestedH : viewH;
    // The sample count is compared only where multisampling is supported, since elsewhere the
    // wanted count could differ from the surface's on each call and force endless rebuilds.
    // _recreateView forces a rebuild even when the numbers all match.
    bool differs = (s->use32BitColor != 0) != engine->ShellUse32BitDisplayBuffer() ||
                   (s->use24BitDepth != 0) != engine->ShellUse24BitDepthBuffer() || s->targetWidth != wantW ||
                   s->targetHeight != wantH || s->systemWidth != viewW || s->systemHeight != viewH ||
                   (supportsMSAA && s->msaaSamples != ShellWantedMSAASamples()) || _recreateView;
    if (differs)
        recreateGLESSurface();
}

void OrrinView::recreateGLESSurface()
{
    ShellEngine* engine = ShellEngine::Get();
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    if (RenderingInited && engine && main)
    {
        int requestedW = 0, requestedH = 0;
        engine->ShellTargetResolution(requestedW, requestedH);
        unsigned viewW = 0, viewH = 0;
        engine->ShellSurfaceSize(viewW, viewH);
        RenderingSurfaceParams params = {ShellWantedMSAASamples(),
                                         requestedW > 0 ? requestedW : (int32_t)viewW,
                                         requestedH > 0 ? requestedH : (int32_t)viewH,
                                         engine->ShellUse32BitDisplayBuffer(),
                                         engine->ShellUse24BitDepthBuffer(),
                                         false};
        // Plugins are told before the old surface goes, and they get the same struct that
        // recreateSurface then takes, so a change made through the pointer carries into the new
        // surface.
        PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::kOnBeforeMainDisplaySurfaceRecreate, &params);
        main->recreateSurface(params);
        // The surface is looked up again after the rebuild, and the engine is given the back
        // buffer before it hears the new size. The size reported is the surface's own, not the
        // requested one.
        if (main->surface())
        {
            main->surface()->SetMainBackBuffer(*engine);
            engine->ShellScreenSurfaceRecreated(main->surface()->targetWidth, main->surface()->targetHeight);
        }
        PerformRenderDelegateSelector(RenderPluginDelegate::kOnAfterMainDisplaySurfaceRecreate);
        if (EngineReady)
        {
            // The frame fills the new buffers; showing it would flash a half-made picture.
            SkipPresent = true;
            if (!engine->ShellIsPaused())
                OrrinRepaint(false);
            SkipPresent = false;
        }
    }
    // Lowered even when rendering was not ready and nothing was rebuilt, so a size change made
    // before then leaves no rebuild pending.
    _recreateView = false;
}

void ForwardTouchesToEngine(ShellTouchPhase phase, const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all)
{
    // Touches that arrive while there is no engine are dropped, not queued.
    ShellEngine* engine = ShellEngine::Get();
    if (engine == nullptr)
        return;
    switch (phase)
    {
    case ShellTouchPhase::Began: engine->ShellHandleTouchesBegan(touches, all); break;
    case ShellTouchPhase::Moved: engine->ShellHandleTouchesMoved(touches, all); break;
    case ShellTouchPhase::Ended: engine->ShellHandleTouchesEnded(touches, all); break;
    case ShellTouchPhase::Cancelled: engine->ShellHandleTouchesCancelled(touches, all); break;
    }
}
