/*
 * Keeps one connection for each registered host screen and runs the steps of a frame across them.
 * Connections come from the screen list and from connect notifications; their window, view and
 * surface are made later, when an entry function first needs them. Frame calls walk the
 * connections in registration order and skip those without a surface. The free functions at the
 * end mostly look a connection up by its screen pointer. Recreating a surface and handling a
 * connect or disconnect first take the graphics thread, because a render worker may be using them.
 */
#include "Classes/Orrin/DisplayManager.h"

#include "Classes/OrrinAppController.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"
#include "Classes/Orrin/OrrinDisplaySurfaceMTL.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"
#include "Classes/UI/OrrinView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"

#include <algorithm>
#include <cassert>

namespace
{
DisplayManager* g_Instance = nullptr;

float ScreenScale(const HostScreen* screen)
{
    return screen->nativeScale > 0 ? screen->nativeScale : screen->scale;
}
} // namespace

DisplayConnection::DisplayConnection(HostScreen* screen) : _screen(screen)
{
    // The mode is switched before the size is read below, so _screenSize starts from the preferred
    // mode. Without a current mode it stays 0 by 0 until a view exists and updateScreenSize runs.
    if (screen->hasPreferredMode)
        screen->currentMode = screen->preferredMode;
    if (screen->supportsOverscanCompensation)
        screen->overscanCompensation = 2;
    _screenSize = screen->hasCurrentMode ? screen->currentMode.size : HostSize{0, 0};
}

DisplayConnection::~DisplayConnection()
{
    // Gone before the view whose drawable it may use; surface() is null meanwhile.
    _surface.reset();
    _view.reset();
    _window.reset();
}

// Later calls return at once, so the flags of the first call decide the kind of view and whether
// it is shown.
DisplayConnection* DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    if (_view)
        return this;
    _window = std::make_unique<HostWindow>(_screen);
    // The main screen's view comes from the app controller, or from OrrinView itself when there is
    // no controller, and _view takes ownership of the raw pointer. Other screens get a rendering
    // view or a plain one.
    if (_screen->isMain)
    {
        OrrinAppController* controller = GetAppController();
        HostView* view = controller ? controller->initOrrinView() : OrrinView::initFromMainScreen();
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
    // Points become pixels here: a view of 400 by 300 points at scale 2 gives 800 by 600.
    HostSize points = _view->GetBounds().size;
    float scale = ScreenScale(_screen);
    _screenSize = {points.width * scale, points.height * scale};
}

void DisplayConnection::initRendering()
{
    if (_surface)
        return;
    _surface = OrrinDisplaySurface::Create(OrrinGraphicsDevice());
    _surface->Init(_view.get());
}

OrrinDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    return dynamic_cast<OrrinDisplaySurfaceGLES*>(_surface.get());
}

OrrinDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const
{
    return dynamic_cast<OrrinDisplaySurfaceMTL*>(_surface.get());
}

void DisplayConnection::recreateSurface(RenderingSurfaceParams params)
{
    // Taken first so the worker is not drawing while the surface is rebuilt. The size is refreshed
    // before Recreate, which is handed the current pixel size.
    OrrinGraphicsThreadScope graphics;
    initRendering();
    updateScreenSize();
    _surface->Recreate(params, _screenSize);
}

void DisplayConnection::present()
{
    if (!_surface)
        return;
    // The finished frame goes out before a pending resize is applied, since the rebuild may
    // replace the buffers that hold it.
    _surface->Present();
    OrrinDisplaySurface* s = _surface.get();
    if (_needRecreateSurface)
    {
        // Apart from the size, the surface's current settings are carried over. The requested size
        // was stored as floats and is cut to whole pixels.
        RenderingSurfaceParams params = {s->msaaSamples,
                                         (int32_t)_requestedRenderingSize.width,
                                         (int32_t)_requestedRenderingSize.height,
                                         s->use32BitColor != 0,
                                         s->use24BitDepth != 0,
                                         s->cvTextureCache != nullptr};
        recreateSurface(params);
        _needRecreateSurface = false;
        // recreateSurface keeps the same surface object, so s is still valid; the stored request
        // becomes the size the surface really took.
        _requestedRenderingSize = {(float)s->targetWidth, (float)s->targetHeight};
    }
}

void DisplayConnection::requestRenderingResolution(HostSize size)
{
    // Nothing is rebuilt until the next present(); of several requests before it the last one
    // counts.
    _requestedRenderingSize = size;
    _needRecreateSurface = true;
}

void DisplayConnection::ensureInitialized()
{
    if (!_view)
        createView(true);
    // A surface that exists but is not made is rebuilt too. Without an engine the 32-bit colour
    // and 24-bit depth flags are both true.
    if (!_surface || !_surface->IsMade())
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
    // Observers are added before the list is read; a screen that turns up both ways is registered
    // once, as registerScreen skips known screens.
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
    // A plain pointer into the map, set once here. It is null if the main screen was not
    // registered, so its users test it first.
    _mainDisplay = display(list.GetMain());
}

DisplayManager::~DisplayManager()
{
    // No notification may reach the manager once its connections start to go.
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

bool DisplayManager::Exists()
{
    return g_Instance != nullptr;
}

DisplayManager* DisplayManager::Instance()
{
    if (!g_Instance)
        g_Instance = new DisplayManager;
    return g_Instance;
}

void DisplayManager::Destroy()
{
    // g_Instance stays set during the delete, so a call to Instance() from the teardown does not
    // make a second manager. After this, Instance() starts a new one.
    delete g_Instance;
    g_Instance = nullptr;
}

void DisplayManager::registerScreen(HostScreen* screen)
{
    if (!screen || _displayConnection.count(screen))
        return;
    // The map and _order must change together: the frame steps walk _order and look each screen up
    // in the map.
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
    // Walks a copy, since a block may add or remove screens; each screen is looked up again, so
    // one removed on the way is skipped.
    std::vector<HostScreen*> order = _order;
    for (HostScreen* screen : order)
        if (DisplayConnection* c = display(screen); c && c->surface())
            block(c);
}

void DisplayManager::prepareFrameRendering()
{
    if (_mainDisplay && _mainDisplay->surface())
        _mainDisplay->surface()->PrepareFrame();
}

void DisplayManager::startFrameRendering()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) { c->surface()->StartFrame(); });
}

void DisplayManager::drawBeforePresent()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) {
        if (c->surface())
            c->surface()->DrawBeforePresent();
    });
}

void DisplayManager::present()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) { c->present(); });
}

void DisplayManager::teardownRendering()
{
    enumerateDisplaysWithBlock([](DisplayConnection* c) { c->surface()->EndFrame(); });
    if (_mainDisplay && _mainDisplay->surface())
        _mainDisplay->surface()->FinishFrame();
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
    // The main connection is kept even when its screen goes, which keeps _mainDisplay valid.
    if (c && c == _mainDisplay)
        return;
    // The engine hears of the loss while the surface still exists, because the buffer handles are
    // read from it.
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
    // An unknown screen leaves width and height untouched; either pointer may be null.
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
    // The main display's size goes through the engine's own resolution request; another display is
    // rebuilt after its next present.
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
    // Reads g_Instance directly: Instance() would build the manager, and a graphics scope may ask
    // for this context when there is none yet.
    DisplayConnection* main = g_Instance ? g_Instance->mainDisplay() : nullptr;
    return main && main->surface() ? main->surface()->GetContext() : nullptr;
}

unsigned MainDisplayFramebufferHandle()
{
    DisplayConnection* main = g_Instance ? g_Instance->mainDisplay() : nullptr;
    return main && main->surface() ? main->surface()->GetSystemFramebuffer() : 0;
}

void OrrinStartFrameRendering()
{
    DisplayManager::Instance()->startFrameRendering();
}
