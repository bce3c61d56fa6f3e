#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

#include "ScriptApi/Maths/BoneWeight.h"

// The screen (resolution, size, density, orientation, sleep time-out) and the displays the engine reports.

namespace OrrinEngine
{

enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    Landscape = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen
{
public:
    static Resolution get_currentResolution();
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen) { SetResolution(width, height, fullscreen, 0); }
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static bool get_fullScreen();
    // Nothing happens when the value is the current one.
    static void set_fullScreen(bool value);
    static ScreenOrientation get_orientation();
    static int32_t get_sleepTimeout();
    static void set_sleepTimeout(int32_t value);
};

class DisplaysUpdatedDelegate : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(DisplaysUpdatedDelegate)
};

class Display : public System::Object
{
    SCRIPT_CLASS(Display)
public:
    Display() = default;
    explicit Display(void* display) : nativeDisplay(display) {}

    // Exists before any display list arrives, with the zero handle.
    static Display* get_main();
    static ScriptRuntime::ArrayOf<Display*>* get_displays();
    // From the engine: one display per handle, the first the main one. An empty list raises
    // IndexOutOfRangeException.
    static void RecreateDisplayList(ScriptRuntime::ArrayOf<void*>* nativeDisplay);
    static void FireDisplaysUpdated();
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    void* get_colorBuffer();
    void* get_depthBuffer();
    void Activate();
    void SetRenderingResolution(int32_t w, int32_t h);

    void* nativeDisplay = nullptr;

    static ScriptRuntime::ArrayOf<Display*>* displays;
    static Display* _mainDisplay;
    static ScriptRuntime::Event<DisplaysUpdatedDelegate> onDisplaysUpdated;

private:
    static void EnsureDisplays();
};

class iPhone
{
public:
    static int32_t get_generation();
    static System::String* get_vendorIdentifier();
};

}
