/*
 * Declares the table of SDL2 functions the host code calls through, together with the ways to
 * obtain it. A single macro list names the functions, and each expansion supplies its own X: here
 * X declares a pointer member, and in the loader it looks up the symbol of the same name. Code
 * that may be first to need SDL calls HostSdlLoad and checks for null. Code that should act only
 * if SDL is already open uses HostSdlIfLoaded, and code running after a successful load uses
 * HostSdl.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_vulkan.h>

#include <string>

// SDL2 is opened on first use (a window, game controllers) instead of being linked: it and the audio and
// windowing libraries it pulls in cost several MiB of resident memory that headless runs never use.

#define HOST_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_ClearQueuedAudio)                                                                                     \
    X(SDL_CloseAudioDevice)                                                                                     \
    X(SDL_CreateWindow)                                                                                         \
    X(SDL_DestroyWindow)                                                                                        \
    X(SDL_GL_CreateContext)                                                                                     \
    X(SDL_GL_DeleteContext)                                                                                     \
    X(SDL_GL_GetDrawableSize)                                                                                   \
    X(SDL_GL_GetProcAddress)                                                                                    \
    X(SDL_GL_LoadLibrary)                                                                                       \
    X(SDL_GL_MakeCurrent)                                                                                       \
    X(SDL_GL_ResetAttributes)                                                                                   \
    X(SDL_GL_SetAttribute)                                                                                      \
    X(SDL_GL_SetSwapInterval)                                                                                   \
    X(SDL_GL_SwapWindow)                                                                                        \
    X(SDL_GameControllerClose)                                                                                  \
    X(SDL_GameControllerGetAttached)                                                                            \
    X(SDL_GameControllerGetAxis)                                                                                \
    X(SDL_GameControllerGetButton)                                                                              \
    X(SDL_GameControllerGetJoystick)                                                                            \
    X(SDL_GameControllerHasAxis)                                                                                \
    X(SDL_GameControllerName)                                                                                   \
    X(SDL_GameControllerOpen)                                                                                   \
    X(SDL_GameControllerUpdate)                                                                                 \
    X(SDL_GetAudioDeviceName)                                                                                   \
    X(SDL_GetAudioDeviceSpec)                                                                                   \
    X(SDL_GetCurrentVideoDriver)                                                                                \
    X(SDL_GetError)                                                                                             \
    X(SDL_GetNumAudioDevices)                                                                                   \
    X(SDL_GetQueuedAudioSize)                                                                                   \
    X(SDL_GetWindowFlags)                                                                                       \
    X(SDL_GetWindowID)                                                                                          \
    X(SDL_GetWindowSize)                                                                                        \
    X(SDL_HideWindow)                                                                                           \
    X(SDL_InitSubSystem)                                                                                        \
    X(SDL_IsGameController)                                                                                     \
    X(SDL_JoystickCurrentPowerLevel)                                                                            \
    X(SDL_JoystickGetDeviceInstanceID)                                                                          \
    X(SDL_NumJoysticks)                                                                                         \
    X(SDL_OpenAudioDevice)                                                                                      \
    X(SDL_PauseAudioDevice)                                                                                     \
    X(SDL_PollEvent)                                                                                            \
    X(SDL_QueueAudio)                                                                                           \
    X(SDL_QuitSubSystem)                                                                                        \
    X(SDL_SetHint)                                                                                              \
    X(SDL_SetWindowTitle)                                                                                       \
    X(SDL_ShowWindow)                                                                                           \
    X(SDL_StartTextInput)                                                                                       \
    X(SDL_StopTextInput)                                                                                        \
    X(SDL_Vulkan_CreateSurface)                                                                                 \
    X(SDL_Vulkan_GetDrawableSize)                                                                               \
    X(SDL_Vulkan_GetInstanceExtensions)                                                                         \
    X(SDL_WasInit)

// Each member bears the name of the SDL function it points to, so a call reads like the ordinary
// one: sdl->SDL_PollEvent(&event). The members start as null and are published together after the
// whole list has been resolved, so a table obtained through a non-null result has every entry set.
// The HostSdl reference carries no such signal: before a successful load its entries are null and
// calling one is undefined behaviour. The struct holds only pointers, so copying it is cheap and
// does not open the library again.
struct HostSdlFunctions
{
// The type comes from SDL's own header, so a pointer cannot drift from the declared signature, and
// a misspelt name fails to compile. SDL_NumJoysticks, for example, becomes a pointer to a function
// that takes nothing and returns int, initially null. The leading :: picks the global function,
// not the member being declared with the same name. decltype does not evaluate its operand, so
// naming the function here creates no reference for the linker to satisfy, and SDL2 can stay
// unlinked.
#define HOST_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    // To call another SDL function through the table, add its name to the list; the member here
    // and the lookup in the loader both follow from that one entry. Every entry is mandatory: if
    // the installed library lacks even one, the load fails as a whole and windows and controllers
    // are both unavailable. Lookup follows the list order, so the reported reason names the first
    // missing function. A function left off the list has no member, and a call to it through the
    // table does not compile.
    HOST_SDL_FUNCTIONS(HOST_SDL_MEMBER)
#undef HOST_SDL_MEMBER
};

// Opens SDL2 once and resolves every function; null (with the reason) when the library or one of its functions
// is missing. A failure is remembered: later calls give the same answer.
const HostSdlFunctions* HostSdlLoad(std::string* error = nullptr);
// The functions when SDL2 has been opened by an earlier HostSdlLoad, else null; never opens it.
const HostSdlFunctions* HostSdlIfLoaded();
// The functions of the opened library, for code that runs only after a successful HostSdlLoad (a window or
// the controller subsystem exists).
const HostSdlFunctions& HostSdl();
