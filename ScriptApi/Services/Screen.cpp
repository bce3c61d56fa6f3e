/*
 * Connects Screen, Display and iPhone to the engine through internal calls. Screen and iPhone hold
 * nothing and forward each request, while a Display holds a native handle and passes it along with
 * its queries. The display list is shared static state: EnsureDisplays makes a one-entry list with
 * a null handle on first read, and RecreateDisplayList replaces the whole list with one built from
 * the engine's handles. The tables at the end describe the delegate, Display and the enums to the
 * script runtime.
 */
#include "ScriptApi/Services/Screen.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

Resolution Screen::get_currentResolution()
{
    return SCRIPT_INTERNAL_CALL(Resolution (*)(), "OrrinEngine.Screen::get_currentResolution()")();
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    using Fn = void (*)(int32_t, int32_t, bool, int32_t);
    // The three-argument overload in the header arrives here with a refresh rate of 0.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,"
                             "System.Int32)")(width, height, fullscreen, preferredRefreshRate);
}

int32_t Screen::get_width() { return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Screen::get_width()")(); }
int32_t Screen::get_height() { return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Screen::get_height()")(); }
float Screen::get_dpi() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Screen::get_dpi()")(); }
bool Screen::get_fullScreen() { return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Screen::get_fullScreen()")(); }

void Screen::set_fullScreen(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(bool), "OrrinEngine.Screen::set_fullScreen(System.Boolean)")(value);
}

ScreenOrientation Screen::get_orientation()
{
    // The engine gives a plain integer, which is cast without a range check. A value of 3 equals
    // both LandscapeLeft and Landscape, which share that number.
    return ScreenOrientation(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Screen::get_orientation()")());
}

int32_t Screen::get_sleepTimeout()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Screen::get_sleepTimeout()")();
}

void Screen::set_sleepTimeout(int32_t value)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.Screen::set_sleepTimeout(System.Int32)")(value);
}

ScriptRuntime::ArrayOf<Display*>* Display::displays = nullptr;
Display* Display::_mainDisplay = nullptr;
ScriptRuntime::Event<DisplaysUpdatedDelegate> Display::onDisplaysUpdated;

// The static constructor's work, done on first use.
void Display::EnsureDisplays()
{
    // A list that the engine has already delivered is kept; without this test a read would replace
    // it with the null-handle display.
    if (displays)
        return;
    displays = ScriptRuntime::ArrayOf<Display*>::New(1);
    displays->Data()[0] = ScriptRuntime::New<Display>();
    _mainDisplay = displays->Data()[0];
}

Display* Display::get_main()
{
    EnsureDisplays();
    return _mainDisplay;
}

ScriptRuntime::ArrayOf<Display*>* Display::get_displays()
{
    EnsureDisplays();
    // The shared array itself is returned, not a copy, so a caller that writes to it changes the
    // list for everyone.
    return displays;
}

void Display::RecreateDisplayList(ScriptRuntime::ArrayOf<void*>* nativeDisplay)
{
    // Tested before anything is assigned, so a null argument leaves the current list in place.
    if (!nativeDisplay)
        RaiseNullReferenceExceptionEmpty();
    int32_t count = nativeDisplay->get_Length();
    // New Display objects are made in handle order: two handles give entries 0 and 1, and entry 0
    // becomes the main display. Display objects that a caller already holds are not updated and
    // keep their old handle.
    auto* list = ScriptRuntime::ArrayOf<Display*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        list->Data()[i] = ScriptRuntime::New<Display>(nativeDisplay->Data()[i]);
    displays = list;
    // The checked index, unlike Data(), is what raises the exception for an empty list.
    _mainDisplay = (*list)[0];
}

void Display::FireDisplaysUpdated()
{
    // RecreateDisplayList does not raise the event itself, so the list has to be rebuilt before
    // this call if handlers are to read the new one.
    onDisplaysUpdated.Invoke();
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    onDisplaysUpdated.add(handler);
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    onDisplaysUpdated.remove(handler);
}

namespace
{
using SizeFn = void (*)(void*, int32_t&, int32_t&);
}

int32_t Display::get_renderingWidth()
{
    // One engine call fills both sizes; the zeros are what the caller gets if it writes nothing.
    int32_t w = 0, h = 0;
    SCRIPT_INTERNAL_CALL(SizeFn, "OrrinEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,"
                                 "System.Int32&)")(nativeDisplay, w, h);
    return w;
}

int32_t Display::get_renderingHeight()
{
    int32_t w = 0, h = 0;
    SCRIPT_INTERNAL_CALL(SizeFn, "OrrinEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,"
                                 "System.Int32&)")(nativeDisplay, w, h);
    return h;
}

int32_t Display::get_systemWidth()
{
    int32_t w = 0, h = 0;
    SCRIPT_INTERNAL_CALL(SizeFn, "OrrinEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)")(
        nativeDisplay, w, h);
    return w;
}

int32_t Display::get_systemHeight()
{
    int32_t w = 0, h = 0;
    SCRIPT_INTERNAL_CALL(SizeFn, "OrrinEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)")(
        nativeDisplay, w, h);
    return h;
}

RenderBuffer Display::get_colorBuffer()
{
    // Both buffers come from one call, so the unused depth buffer still needs a variable.
    RenderBuffer color;
    RenderBuffer depth;
    using Fn = void (*)(void*, RenderBuffer&, RenderBuffer&);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Display::GetRenderingBuffersImpl(System.IntPtr,OrrinEngine.RenderBuffer&,"
                             "OrrinEngine.RenderBuffer&)")(nativeDisplay, color, depth);
    return color;
}

RenderBuffer Display::get_depthBuffer()
{
    RenderBuffer color;
    RenderBuffer depth;
    using Fn = void (*)(void*, RenderBuffer&, RenderBuffer&);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Display::GetRenderingBuffersImpl(System.IntPtr,OrrinEngine.RenderBuffer&,"
                             "OrrinEngine.RenderBuffer&)")(nativeDisplay, color, depth);
    return depth;
}

void Display::Activate()
{
    // The display made by EnsureDisplays passes a null handle here and in the other instance
    // calls.
    SCRIPT_INTERNAL_CALL(void (*)(void*), "OrrinEngine.Display::ActivateDisplayImpl(System.IntPtr)")(nativeDisplay);
}

void Display::SetRenderingResolution(int32_t w, int32_t h)
{
    using Fn = void (*)(void*, int32_t, int32_t);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,"
                             "System.Int32)")(nativeDisplay, w, h);
}

int32_t iPhone::get_generation()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.iPhone::get_generation()")();
}

System::String* iPhone::get_vendorIdentifier()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.iPhone::get_vendorIdentifier()")();
}

}

// The slash marks a type nested in Display on the script side, although the C++ class stands at
// namespace level.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::DisplaysUpdatedDelegate, System::MulticastDelegate, "OrrinEngine",
                          "Display/DisplaysUpdatedDelegate", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<OrrinEngine::DisplaysUpdatedDelegate>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Display, System::Object, "OrrinEngine", "Display", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::Display;
    builder.Field<&Display::nativeDisplay>("nativeDisplay", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&Display::displays>("displays");
    builder.StaticField<&Display::_mainDisplay>("_mainDisplay", ScriptRuntime::kFieldPrivate);
    // Only the parameterless constructor is registered; the one taking a handle is used from C++
    // by RecreateDisplayList.
    builder.Constructor<>(ScriptRuntime::kMethodPrivate);
    builder.Method<&Display::RecreateDisplayList>("RecreateDisplayList", ScriptRuntime::kMethodPrivate);
    builder.Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated", ScriptRuntime::kMethodPrivate);
}

// Expands the same list that defines the C++ enum, so a value added there reaches both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, iPhoneGeneration, "OrrinEngine", "iPhoneGeneration", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_iPhoneGeneration)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ScreenOrientation, "OrrinEngine", "ScreenOrientation", OrrinEngine::GetScriptImage, ORRIN_ENUM_ScreenOrientation)
