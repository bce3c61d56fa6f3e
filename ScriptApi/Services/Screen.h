#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

#include "ScriptApi/Maths/BoneWeight.h"

// The screen (resolution, size, density, orientation, sleep time-out) and the displays the engine reports.

namespace OrrinEngine
{

#define ORRIN_ENUM_ScreenOrientation(ENTRY) \
    ENTRY(Unknown, 0) \
    ENTRY(Portrait, 1) \
    ENTRY(PortraitUpsideDown, 2) \
    ENTRY(LandscapeLeft, 3) \
    ENTRY(Landscape, 3) \
    ENTRY(LandscapeRight, 4) \
    ENTRY(AutoRotation, 5)
enum class ScreenOrientation : int32_t
{
    ORRIN_ENUM_ScreenOrientation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScreenOrientation);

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

// A render target as scripts see it: the display's buffers carry only the native handle.
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID = 0;
    void* m_BufferPtr = nullptr;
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
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    void Activate();
    void SetRenderingResolution(int32_t w, int32_t h);

    void* nativeDisplay = nullptr;

    static ScriptRuntime::ArrayOf<Display*>* displays;
    static Display* _mainDisplay;
    static ScriptRuntime::Event<DisplaysUpdatedDelegate> onDisplaysUpdated;

private:
    static void EnsureDisplays();
};

// The values of iPhoneGeneration, for the enum and its script class; the text form is the member name.
#define ORRIN_ENUM_iPhoneGeneration(ENTRY) \
    ENTRY(Unknown, 0)                      \
    ENTRY(iPhone, 1)                       \
    ENTRY(iPhone3G, 2)                     \
    ENTRY(iPhone3GS, 3)                    \
    ENTRY(iPodTouch1Gen, 4)                \
    ENTRY(iPodTouch2Gen, 5)                \
    ENTRY(iPodTouch3Gen, 6)                \
    ENTRY(iPad1Gen, 7)                     \
    ENTRY(iPhone4, 8)                      \
    ENTRY(iPodTouch4Gen, 9)                \
    ENTRY(iPad2Gen, 10)                    \
    ENTRY(iPhone4S, 11)                    \
    ENTRY(iPad3Gen, 12)                    \
    ENTRY(iPhone5, 13)                     \
    ENTRY(iPodTouch5Gen, 14)               \
    ENTRY(iPadMini1Gen, 15)                \
    ENTRY(iPad4Gen, 16)                    \
    ENTRY(iPhone5C, 17)                    \
    ENTRY(iPhone5S, 18)                    \
    ENTRY(iPad5Gen, 19)                    \
    ENTRY(iPadMini2Gen, 20)                \
    ENTRY(iPhone6, 21)                     \
    ENTRY(iPhone6Plus, 22)                 \
    ENTRY(iPadMini3Gen, 23)                \
    ENTRY(iPadAir2, 24)                    \
    ENTRY(iPhoneUnknown, 10001)            \
    ENTRY(iPadUnknown, 10002)              \
    ENTRY(iPodTouchUnknown, 10003)
enum class iPhoneGeneration : int32_t
{
    ORRIN_ENUM_iPhoneGeneration(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(iPhoneGeneration);

class iPhone
{
public:
    static int32_t get_generation();
    static System::String* get_vendorIdentifier();
};

}
