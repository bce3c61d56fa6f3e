#include "Classes/Orrin/DisplayManager.h"

#include "Classes/OrrinAppController.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/MetalHelper.h"
#include "Classes/ShellEngine.h"
#include "Classes/UI/OrrinView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
DisplayManager* g_Instance = nullptr;

bool IsMetal(const OrrinDisplaySurfaceBase* s)
{
    return s->api == apiMetal;
}

// The record takes the parameters' settings and sizes (the target at the screen's size unless one is asked for).
void ApplyDisplaySurfaceParams(OrrinDisplaySurfaceBase& s, const RenderingSurfaceParams& params, HostSize screen)
{
    s.useCVTextureCache = params.useCVTextureCache;
    s.use32BitColor = params.use32BitColor;
    s.use24BitDepth = params.use24BitDepth;
    s.systemWidth = (uint32_t)screen.width;
    s.systemHeight = (uint32_t)screen.height;
    s.targetWidth = params.renderW > 0 ? (uint32_t)params.renderW : s.systemWidth;
    s.targetHeight = params.renderH > 0 ? (uint32_t)params.renderH : s.systemHeight;
    s.msaaSamples = supportsMSAA ? params.msaaSampleCount : 0;
}

float ScreenScale(const HostScreen* screen)
{
    return screen->nativeScale > 0 ? screen->nativeScale : screen->scale;
}
} // namespace

SurfaceRecreation DecideSurfaceRecreation(const OrrinDisplaySurfaceBase& s, const RenderingSurfaceParams& p,
                                          HostSize screenSize, bool msaaSupported)
{
    SurfaceRecreation r{};
    r.screenSizeChanged = (float)s.systemWidth != screenSize.width || (float)s.systemHeight != screenSize.height;
    bool samplesChanged = msaaSupported && p.msaaSampleCount != s.msaaSamples;
    bool sizesUnchanged = s.targetWidth == (p.renderW > 0 ? (uint32_t)p.renderW : s.systemWidth) &&
                          s.targetHeight == (p.renderH > 0 ? (uint32_t)p.renderH : s.systemHeight) &&
                          !r.screenSizeChanged;
    if (sizesUnchanged)
    {
        r.recreateDepth = samplesChanged || (int32_t)p.use24BitDepth != s.use24BitDepth;
        r.recreateTarget = samplesChanged || (int32_t)p.useCVTextureCache != s.useCVTextureCache;
    }
    else
    {
        r.recreateDepth = r.recreateTarget = true;
    }
    // Buffers keep the colour format they were made with, so a new colour depth re-creates the colour
    // buffers; kept, a multisampled resolve into a target of the other format would fail every frame.
    bool colorChanged = (int32_t)p.use32BitColor != s.use32BitColor;
    r.recreateSystem = r.screenSizeChanged || colorChanged;
    r.recreateTarget = r.recreateTarget || colorChanged;
    return r;
}

DisplayConnection::DisplayConnection(HostScreen* screen) : _screen(screen)
{
    if (screen->hasPreferredMode)
        screen->currentMode = screen->preferredMode;
    if (screen->supportsOverscanCompensation)
        screen->overscanCompensation = 2;
    _screenSize = screen->hasCurrentMode ? screen->currentMode.size : HostSize{0, 0};
}

DisplayConnection::~DisplayConnection()
{
    if (_surface)
    {
        if (!IsMetal(_surface))
        {
            OrrinGraphicsThreadScope graphics;
            OrrinDisplaySurfaceGLES* s = surfaceGLES();
            DestroySystemSurfaceGLES(s);
            DestroyTargetSurfaceGLES(s);
            DestroyDepthBufferGLES(s);
            DestroyEngineBuffersGLES(s);
            if (GLContext::GetCurrent() == s->context)
                GLContext::ClearCurrent();
            delete s->context;
            s->context = nullptr;
            s->layer = nullptr;
        }
        else
        {
            OrrinDisplaySurfaceMTL* s = surfaceMTL();
            ForgetLastFrameMTL();
            EndFrameRenderingMTL(s);
            DestroySystemSurfaceMTL(s);
            DestroyTargetSurfaceMTL(s);
            DestroyDepthBufferMTL(s);
            DestroyEngineBuffersMTL(s);
            if (s->commandQueue)
                s->commandQueue->Release();
            if (s->device)
                s->device->Release();
            s->commandQueue = nullptr;
            s->device = nullptr;
            s->layer = nullptr;
        }
        ::operator delete(_surface);
        _surface = nullptr;
    }
    if (_metalLayer)
        _metalLayer->Release();
    _metalLayer = nullptr;
    _view.reset();
    _window.reset();
}

OrrinDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    assert(_surface->api != apiMetal && "_surface->api != apiMetal");
    return static_cast<OrrinDisplaySurfaceGLES*>(_surface);
}

OrrinDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const
{
    assert(_surface->api == apiMetal && "_surface->api == apiMetal");
    return static_cast<OrrinDisplaySurfaceMTL*>(_surface);
}

DisplayConnection* DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    if (_view)
        return this;
    _window = std::make_unique<HostWindow>(_screen);
    if (_screen->isMain)
    {
        OrrinAppController* controller = GetAppController();
        HostView* view = controller ? controller->initOrrinView() : OrrinView::CreateFromMainScreen();
        assert(dynamic_cast<OrrinView*>(view) && "You MUST use OrrinView subclass as orrin view");
        _view.reset(view);
    }
    else if (useForRendering)
        _view = std::make_unique<OrrinRenderingView>(_screen->bounds, _screen);
    else
        _view = std::make_unique<HostView>(_screen->bounds);
    _view->SetContentScaleFactor(ScreenScale(_screen));
    updateScreenSize();
    if (showRightAway)
    {
        _window->AddSubview(_view.get());
        _window->MakeKeyAndVisible();
    }
    return this;
}

void DisplayConnection::shouldShowWindow(bool show)
{
    if (!_window)
        return;
    _window->SetHidden(!show);
    _window->SetScreen(show ? _screen : nullptr);
}

void DisplayConnection::updateScreenSize()
{
    if (!_view)
        return;
    HostSize points = _view->GetBounds().size;
    float scale = ScreenScale(_screen);
    _screenSize = {points.width * scale, points.height * scale};
}

void DisplayConnection::initRendering()
{
    if (_surface)
        return;
    void* memory = ::operator new(kOrrinDisplaySurfaceSize);
    memset(memory, 0, kOrrinDisplaySurfaceSize);
    _surface = static_cast<OrrinDisplaySurfaceBase*>(memory);
    _surface->api = OrrinSelectedRenderingAPI();
    if (IsMetal(_surface))
    {
        OrrinDisplaySurfaceMTL* s = surfaceMTL();
        s->device = GetMetalDevice();
        if (!s->device)
            return;
        s->device->Retain();
        s->commandQueue = s->device->NewCommandQueue();
        // The display's layer: the window's, when the shell has one, else headless drawables of its own.
        if (!_metalLayer)
        {
            _metalLayer = GetShellMetalLayer();
            if (_metalLayer)
                _metalLayer->Retain();
            else
                _metalLayer = MetalLayer::CreateHeadless(s->device);
        }
        s->layer = _metalLayer;
        return;
    }
    OrrinDisplaySurfaceGLES* s = surfaceGLES();
    s->layer = _view ? _view->GetLayer() : nullptr;
    if (OrrinNullGraphics())
        return;
    s->context = CreateSurfaceContextGLES(MainGLContext());
    if (!s->context)
        fprintf(stderr, "OpenGLES context for the display could not be created\n");
}

void DisplayConnection::recreateSurface(RenderingSurfaceParams params)
{
    OrrinGraphicsThreadScope graphics;
    initRendering();
    updateScreenSize();
    if (IsMetal(_surface))
    {
        recreateSurfaceMTL(params);
        return;
    }
    OrrinDisplaySurfaceGLES* s = surfaceGLES();
    if (!s->context && !OrrinNullGraphics())
        return; // nothing can be made without a context; frames skip this display
    SurfaceRecreation r = DecideSurfaceRecreation(*s, params, _screenSize, supportsMSAA);

    ApplyDisplaySurfaceParams(*s, params, _screenSize);
    if (s->layer)
        s->layer->SetSize(s->systemWidth, s->systemHeight);
    // The null device's surface is its sizes and the engine's records of them; there are no GL objects to make.
    if (OrrinNullGraphics())
    {
        CreateEngineBuffersGLES(s);
        return;
    }

    bool systemCreated = r.recreateSystem || !s->systemFB;
    if (systemCreated)
        CreateSystemSurfaceGLES(s);
    if (r.recreateTarget)
        CreateTargetSurfaceGLES(s);
    // A new system surface takes the depth buffer with it when that belonged to the system framebuffer.
    if (r.recreateDepth || !s->depthRB)
        CreateDepthBufferGLES(s);
    // Buffers asked for before the graphics device existed were not made; they are made once it does.
    if (r.recreateTarget || systemCreated || !s->engineColorBuffer)
        CreateEngineBuffersGLES(s);
}

void DisplayConnection::recreateSurfaceMTL(const RenderingSurfaceParams& params)
{
    OrrinDisplaySurfaceMTL* s = surfaceMTL();
    if (!s->device)
        return; // nothing can be made without a device; frames skip this display
    SurfaceRecreation r = DecideSurfaceRecreation(*s, params, _screenSize, supportsMSAA);
    ApplyDisplaySurfaceParams(*s, params, _screenSize);
    bool systemCreated = r.recreateSystem || s->colorFormat == 0;
    if (systemCreated)
        CreateSystemSurfaceMTL(s);
    if (r.recreateTarget || systemCreated)
        CreateTargetSurfaceMTL(s);
    if (r.recreateDepth || !s->depthRB)
        CreateDepthBufferMTL(s);
    // Buffers asked for before the graphics device existed were not made; they are made once it does.
    if (r.recreateTarget || systemCreated || r.recreateDepth || !s->engineColorBuffer || !s->engineDepthBuffer)
        CreateEngineBuffersMTL(s);
}

void DisplayConnection::present()
{
    if (!_surface)
        return;
    if (IsMetal(_surface))
    {
        OrrinDisplaySurfaceMTL* m = surfaceMTL();
        PreparePresentMTL(m);
        PresentMTL(m);
    }
    else if (!OrrinNullGraphics())
    {
        PreparePresentGLES(surfaceGLES());
        PresentGLES(surfaceGLES());
    }
    OrrinDisplaySurfaceBase* s = _surface;
    if (_needRecreateSurface)
    {
        RenderingSurfaceParams params = {s->msaaSamples,
                                         (int32_t)_requestedRenderingSize.width,
                                         (int32_t)_requestedRenderingSize.height,
                                         s->use32BitColor != 0,
                                         s->use24BitDepth != 0,
                                         s->cvTextureCache != nullptr};
        recreateSurface(params);
        _needRecreateSurface = false;
        _requestedRenderingSize = {(float)s->targetWidth, (float)s->targetHeight};
    }
}

void DisplayConnection::requestRenderingResolution(HostSize size)
{
    _requestedRenderingSize = size;
    _needRecreateSurface = true;
}

void DisplayConnection::ensureInitialized()
{
    if (!_view)
        createView(true);
    bool ready = _surface && (IsMetal(_surface) || OrrinNullGraphics() ? _surface->engineColorBuffer != nullptr
                                                                         : surfaceGLES()->systemFB != 0);
    if (!ready)
    {
        ShellEngine* engine = ShellEngine::Get();
        RenderingSurfaceParams params = {0, -1, -1, engine ? engine->ShellUse32BitDisplayBuffer() : true,
                                         engine ? engine->ShellUse24BitDepthBuffer() : true, false};
        recreateSurface(params);
    }
    // The worker, when it holds the context, holds the main display's.
    if (GLContext* main = OrrinMainDisplayGLESContext(); main && !OrrinGraphicsOnWorker())
        main->MakeCurrent();
}

DisplayManager::DisplayManager()
{
    HostNotificationCenter& center = HostNotificationCenter::Default();
    _observers.push_back(center.AddObserver(this, HostScreenList::kScreenDidConnect, nullptr,
                                            [this](const HostNotification& n) { screenDidConnect(n); }));
    _observers.push_back(center.AddObserver(this, HostScreenList::kScreenDidDisconnect, nullptr,
                                            [this](const HostNotification& n) { screenDidDisconnect(n); }));
    HostScreenList& list = HostScreenList::Shared();
    for (HostScreen* screen : list.GetScreens())
        registerScreen(screen);
    if (_displayConnection.empty() && list.GetMain())
        registerScreen(list.GetMain());
    _mainDisplay = display(list.GetMain());
}

DisplayManager::~DisplayManager()
{
    for (HostObserverId id : _observers)
        HostNotificationCenter::Default().RemoveObserver(id);
    // The main display goes last: the others' contexts share its objects.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        _displayConnection.erase(*it);
}

void DisplayManager::Initialize()
{
    if (g_Instance)
    {
        assert(!"[DisplayManager Initialize] called after creating handler");
        return;
    }
    g_Instance = new DisplayManager;
}

DisplayManager* DisplayManager::Instance()
{
    if (!g_Instance)
        g_Instance = new DisplayManager;
    return g_Instance;
}

void DisplayManager::Destroy()
{
    delete g_Instance;
    g_Instance = nullptr;
}

void DisplayManager::registerScreen(HostScreen* screen)
{
    if (!screen || _displayConnection.count(screen))
        return;
    _displayConnection[screen] = std::make_unique<DisplayConnection>(screen);
    _order.push_back(screen);
}

DisplayConnection* DisplayManager::display(HostScreen* screen) const
{
    auto it = _displayConnection.find(screen);
    return it == _displayConnection.end() ? nullptr : it->second.get();
}

void DisplayManager::updateDisplayListInOrrin()
{
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellUpdateDisplayList();
}

void DisplayManager::enumerateDisplaysWithBlock(const std::function<void(DisplayConnection*)>& block)
{
    std::vector<HostScreen*> order = _order;
    for (HostScreen* screen : order)
        if (DisplayConnection* c = display(screen); c && c->surface())
            block(c);
}

void DisplayManager::prepareFrameRendering()
{
    if (OrrinSelectedRenderingAPI() == apiMetal)
        PrepareFrameRenderingMTL();
    else if (!OrrinNullGraphics())
        PrepareFrameRenderingGLES();
}

void DisplayManager::startFrameRendering()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) {
        if (c->surface()->api == apiMetal)
            StartFrameRenderingMTL(c->surfaceMTL());
        else
            StartFrameRenderingGLES(c->surfaceGLES());
    });
}

void DisplayManager::present()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) { c->present(); });
}

void DisplayManager::teardownRendering()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) {
        if (c->surface()->api == apiMetal)
            EndFrameRenderingMTL(c->surfaceMTL());
        else
            EndFrameRenderingGLES(c->surfaceGLES());
    });
    if (OrrinSelectedRenderingAPI() == apiMetal)
        TeardownRenderingMTL();
    else
        TeardownRenderingGLES();
}

void DisplayManager::screenDidConnect(const HostNotification& notification)
{
    // The worker's present tasks read the display list.
    OrrinGraphicsThreadScope graphics;
    registerScreen(static_cast<HostScreen*>(const_cast<void*>(notification.sender)));
    updateDisplayListInOrrin();
}

void DisplayManager::screenDidDisconnect(const HostNotification& notification)
{
    OrrinGraphicsThreadScope graphics;
    HostScreen* screen = static_cast<HostScreen*>(const_cast<void*>(notification.sender));
    DisplayConnection* c = display(screen);
    if (c && c == _mainDisplay)
        return;
    if (c && c->surface())
        if (ShellEngine* engine = ShellEngine::Get())
            engine->ShellScreenDidDisconnect(c->surface()->engineColorBuffer, c->surface()->engineDepthBuffer);
    if (c)
    {
        _displayConnection.erase(screen);
        _order.erase(std::remove(_order.begin(), _order.end(), screen), _order.end());
    }
    updateDisplayListInOrrin();
}

int OrrinDisplayManagerDisplayCount()
{
    return DisplayManager::Instance()->displayCount();
}

int OrrinDisplayManagerDisplayAvailable(void* screen)
{
    return DisplayManager::Instance()->displayAvailable(static_cast<HostScreen*>(screen)) ? 1 : 0;
}

void OrrinDisplaySystemResolution(void* screen, int* width, int* height)
{
    DisplayConnection* c = DisplayManager::Instance()->display(static_cast<HostScreen*>(screen));
    if (!c)
        return;
    c->ensureInitialized();
    if (width)
        *width = (int)c->surface()->systemWidth;
    if (height)
        *height = (int)c->surface()->systemHeight;
}

void OrrinDisplayRenderingBuffers(void* screen, ShellRenderSurface** color, ShellRenderSurface** depth)
{
    DisplayConnection* c = DisplayManager::Instance()->display(static_cast<HostScreen*>(screen));
    if (!c)
        return;
    c->ensureInitialized();
    if (color)
        *color = c->surface()->engineColorBuffer;
    if (depth)
        *depth = c->surface()->engineDepthBuffer;
}

void OrrinDisplaySetRenderingResolution(void* screen, int width, int height)
{
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* c = manager->display(static_cast<HostScreen*>(screen));
    if (!c)
        return;
    c->ensureInitialized();
    if (c == manager->mainDisplay())
    {
        if (ShellEngine* engine = ShellEngine::Get())
            engine->ShellRequestResolution((unsigned)width, (unsigned)height);
    }
    else
        c->requestRenderingResolution({(float)width, (float)height});
}

GLContext* OrrinMainDisplayGLESContext()
{
    DisplayManager* manager = g_Instance;
    DisplayConnection* main = manager ? manager->mainDisplay() : nullptr;
    if (!main || !main->surface() || main->surface()->api == apiMetal)
        return nullptr;
    return main->surfaceGLES()->context;
}

unsigned MainDisplayFramebufferHandle()
{
    DisplayConnection* main = g_Instance ? g_Instance->mainDisplay() : nullptr;
    if (!main || !main->surface() || main->surface()->api == apiMetal)
        return 0;
    return main->surfaceGLES()->systemFB;
}

void OrrinStartFrameRendering()
{
    DisplayManager::Instance()->startFrameRendering();
}
