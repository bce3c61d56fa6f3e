#pragma once

#include "Classes/UI/EngineTouchView.h"
#include "Platform/Host/HostView.h"

#include <memory>

class GLDrawable;
struct HostScreen;

// A view rendered into: its layer is a drawable of the selected rendering interface.
class OrrinRenderingView : public HostView
{
public:
    // `screen` decides where the drawable shows: the main screen's is the shell's window when there is one.
    OrrinRenderingView(const HostRect& frame, const HostScreen* screen);
    ~OrrinRenderingView() override;

    enum LayerClass
    {
        kNoLayer,
        kGLDrawableLayer,
        // The Metal surface keeps its own layer: the view holds none.
        kMetalLayer,
    };
    // Installs the layer kind of the interface for every view made afterwards: a GL drawable for both OpenGL ES
    // versions, the Metal layer for Metal, none for anything else. Once, after the interface is chosen.
    static void InitializeForAPI(int api);
    static LayerClass layerClass();
    static bool HasLayerClass() { return layerClass() == kGLDrawableLayer; }

private:
    std::unique_ptr<GLDrawable> m_Drawable;
};

// The main view: the game's full-screen view, which tracks its size in pixels, its content orientation and
// whether the main display's surface must follow the engine's wishes, and forwards touches to the engine.
class OrrinView : public EngineTouchView<OrrinRenderingView>
{
public:
    static constexpr const char* kOrrinViewWillRotate = "kOrrinViewWillRotate";
    static constexpr const char* kOrrinViewDidRotate = "kOrrinViewDidRotate";

    OrrinView(const HostRect& frame, float scaleFactor);
    explicit OrrinView(const HostRect& frame) : OrrinView(frame, 1.0f) {}
    // The main screen's bounds and scale (native scale where the screen offers one).
    static OrrinView* initFromMainScreen();

    void onUpdateSurfaceSize(HostSize size);
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return _curOrientation; }
    HostSize surfaceSize() const { return _surfaceSize; }
    bool needsRecreate() const { return _recreateView; }

    // Compares the main display's surface with what the engine wants now; any difference re-creates it.
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();

protected:
    void LayoutSubviews() override;

private:
    void initImpl(const HostRect& frame, float scale);

    HostSize _surfaceSize;
    int _curOrientation = 1;
    bool _recreateView = false;
};

// The wanted multisample count: the quality level's, limited to 0 to 4.
int ShellWantedMSAASamples();
