#pragma once

#include "Classes/Orrin/OrrinDisplaySurface.h"
#include "Platform/Host/HostGeometry.h"
#include "Platform/Host/HostNotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class GLContext;
class OrrinDisplaySurfaceGLES;
class OrrinDisplaySurfaceMTL;
class HostView;
class HostWindow;
struct HostScreen;

// One screen with its window, its view and its rendering surface.
class DisplayConnection
{
public:
    explicit DisplayConnection(HostScreen* screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    DisplayConnection* createView(bool useForRendering) { return createView(useForRendering, true); }
    DisplayConnection* createView(bool useForRendering, bool showRightAway);
    void shouldShowWindow(bool show);
    void updateScreenSize();
    // Makes the surface of the device the shell chose, once.
    void initRendering();
    void recreateSurface(RenderingSurfaceParams params);
    void present();
    void requestRenderingResolution(HostSize size);

    HostScreen* screen() const { return _screen; }
    HostWindow* window() const { return _window.get(); }
    HostView* view() const { return _view.get(); }
    HostSize screenSize() const { return _screenSize; }
    HostSize requestedRenderingSize() const { return _requestedRenderingSize; }
    bool needRecreateSurface() const { return _needRecreateSurface; }
    OrrinDisplaySurface* surface() const { return _surface.get(); }
    // The surface as the variant of its interface (null before it is made, and for the null device's); asking a
    // surface for the other interface's variant is a programming error.
    OrrinDisplaySurfaceGLES* surfaceGLES() const;
    OrrinDisplaySurfaceMTL* surfaceMTL() const;

    // The view and window are made on first need, the surface with the first query; the C entry functions
    // go through this.
    void ensureInitialized();

private:
    bool _needRecreateSurface = false;
    HostSize _requestedRenderingSize{-1, -1};
    HostScreen* _screen;
    std::unique_ptr<HostWindow> _window;
    std::unique_ptr<HostView> _view;
    HostSize _screenSize;
    std::unique_ptr<OrrinDisplaySurface> _surface;
};

// Every connected screen's connection; one per process.
class DisplayManager
{
public:
    static void Initialize();
    static DisplayManager* Instance();
    // Whether the manager has been made (Instance makes it).
    static bool Exists();
    // Drops the instance and its connections (process end, tests).
    static void Destroy();

    void registerScreen(HostScreen* screen);
    int displayCount() const { return (int)_displayConnection.size(); }
    DisplayConnection* mainDisplay() const { return _mainDisplay; }
    bool displayAvailable(HostScreen* screen) const { return display(screen) != nullptr; }
    DisplayConnection* display(HostScreen* screen) const;
    void updateDisplayListInOrrin();
    void enumerateDisplaysWithBlock(const std::function<void(DisplayConnection*)>& block);

    // A frame: prepared on the main display's surface, started on every display's (when the device begins it),
    // drawn before the present and presented on every display's, then torn down on every display's and finished
    // on the main display's.
    void prepareFrameRendering();
    void startFrameRendering();
    void drawBeforePresent();
    void present();
    void teardownRendering();

    void screenDidConnect(const HostNotification& notification);
    void screenDidDisconnect(const HostNotification& notification);

private:
    DisplayManager();
    ~DisplayManager();

    // Connections in registration order, so the frame steps run the same way every time.
    std::map<HostScreen*, std::unique_ptr<DisplayConnection>> _displayConnection;
    std::vector<HostScreen*> _order;
    DisplayConnection* _mainDisplay = nullptr;
    std::vector<HostObserverId> _observers;
};

// C entry functions for the engine. A screen is an opaque pointer.
int OrrinDisplayManagerDisplayCount();
int OrrinDisplayManagerDisplayAvailable(void* screen);
void OrrinDisplaySystemResolution(void* screen, int* width, int* height);
void OrrinDisplayRenderingBuffers(void* screen, ShellRenderSurface** color, ShellRenderSurface** depth);
void OrrinDisplaySetRenderingResolution(void* screen, int width, int height);
GLContext* OrrinMainDisplayGLESContext();
// The main display's system framebuffer (OpenGL ES); 0 before its surface exists.
unsigned MainDisplayFramebufferHandle();
void OrrinStartFrameRendering();
