/*
 * Answers script calls about the running player, mostly by forwarding them to an engine service
 * and turning the result into a script string, number or object. RegisterApplicationBindings ties
 * each function to the name under which scripts call it, so it has to run before a script uses
 * one. Two values are kept here between calls: the playing flag, which native code sets, and the
 * target frame rate, which scripts set. Everything else is read from its service at the time of
 * the call. Text goes out through NewString, except that of a TextAsset, which has its own
 * conversion.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/SystemInformation.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/TextEncoding.h"
#include "Runtime/Utilities/UserAuthorization.h"

// Native side of Application, iPhone and TextAsset; the notifications are in NotificationBindings.cpp.

namespace
{
// Starts true, so scripts see a playing application even when SetScriptIsPlaying is never called.
bool s_ApplicationIsPlaying = true;
}

bool GetScriptIsPlaying()
{
    return s_ApplicationIsPlaying;
}

// Changes what Application.isPlaying answers from the next call on; nothing else here depends on
// the flag.
void SetScriptIsPlaying(bool playing)
{
    s_ApplicationIsPlaying = playing;
}

// The number is not kept here: Application_GetPlatform and Application_GetIsWebPlayer ask
// GetRuntimePlatform on each call.
void SetScriptPlatform(int32_t platform)
{
    SetRuntimePlatform(platform);
}

namespace
{

// What scripts read before they first set a rate. This starting value is not sent to
// applyTargetFrameRate from here.
int32_t g_TargetFrameRate = 30;

// Passes the length along with the bytes, so a zero byte inside the text does not mark its end and
// an empty text goes out as length 0.
ScriptingStringPtr NewString(const std::string& text)
{
    return ScriptingStringNewLength(text.data(), text.size());
}

// Only leaves a request with the input manager and returns, so the calling script runs on. Without
// an input manager the request is dropped.
void Application_Quit()
{
    if (InputManager* input = GetInputManager())
        input->SetQuitRequested(true);
}

ScriptingStringPtr Application_GetLoadedLevelName()
{
    return NewString(GetLoadedLevelName());
}

int32_t Application_GetLevelCount()
{
    return GetLevelCount();
}

// Finds the level first and starts the load second. Null means that no load was started: either
// the level was not found, or the player has no starter.
ScriptingObjectPtr Application_LoadLevelAsync(ScriptingStringPtr levelName, int32_t index, bool additive,
                                              bool mustCompleteNextFrame)
{
    // A null name becomes an empty one, which is enough when the level is chosen by index.
    std::string name = levelName ? ScriptingStringToUTF8(levelName) : std::string();
    std::string levelPath, sharedAssetsPath;
    int resolvedIndex = -1;
    // By the name when the index is -1, else by the index.
    if (!GetLevelAndAssetPath(name, index, levelPath, sharedAssetsPath, resolvedIndex))
        return nullptr;
    // Asked for only once the level is known, so an unknown level returns null without the error
    // below.
    ScriptLevelLoadStarter starter = GetScriptLevelLoadStarter();
    if (!starter)
    {
        ErrorString("Level '" + name + "' cannot be loaded: the player has no level loading.");
        return nullptr;
    }
    // Passes the resolved index, not the one from the script: for a load by name the script's
    // index is just -1.
    return starter(levelPath, sharedAssetsPath, resolvedIndex, additive, mustCompleteNextFrame);
}

// A fixed answer; no bytes are counted here.
int32_t Application_GetStreamedBytes() { return 0; }
bool Application_GetIsPlaying() { return GetScriptIsPlaying(); }
// Fixed at false, so script branches meant for the editor are not taken.
bool Application_GetIsEditor() { return false; }
// The web player platforms are 3 and 5; never this player's own.
bool Application_GetIsWebPlayer()
{
    const int32_t platform = GetRuntimePlatform();
    return platform == 3 || platform == 5;
}
int32_t Application_GetPlatform() { return GetRuntimePlatform(); }
bool Application_GetWebSecurityEnabled() { return false; }

// ScriptScreenshotPath turns the script's file name into the path to write and can refuse it; then
// no screenshot is requested and the script is not told.
void Application_CaptureScreenshot(ScriptingStringPtr fileName, int32_t superSize)
{
    std::string path;
    if (!ScriptScreenshotPath(ScriptingStringToUTF8(fileName), path))
        return;
    RequestScreenshot(path, superSize);
}

bool Application_GetRunInBackground()
{
    return GetRunInBackground();
}

ScriptingStringPtr Application_GetDataPath() { return NewString(GetScriptPlatformServices().dataPath); }
// Comes from the documents directory, not from the platform services that supply dataPath.
ScriptingStringPtr Application_GetPersistentDataPath()
{
    return NewString(GetDocumentsDirectory());
}
ScriptingStringPtr Application_GetOrrinVersion() { return NewString(GetScriptPlatformServices().engineVersion); }
// Without player settings the script gets an empty string, not null.
ScriptingStringPtr Application_GetBundleIdentifier()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return NewString(settings ? settings->iPhoneBundleIdentifier : std::string());
}

// A null URL is passed on as an empty string, so PlatformOpenURL is called either way.
void Application_OpenURL(ScriptingStringPtr url)
{
    PlatformOpenURL(url ? ScriptingStringToUTF8(url) : std::string());
}

// The rate last asked for, not a measured one.
int32_t Application_GetTargetFrameRate()
{
    return g_TargetFrameRate;
}

// Stores the rate before telling the player, and the hook is optional. After setting 60 the getter
// answers 60 even where no hook is installed. The value is neither clamped nor checked, so -1 is
// stored and passed on as -1.
void Application_SetTargetFrameRate(int32_t rate)
{
    g_TargetFrameRate = rate;
    if (GetScriptPlatformServices().applyTargetFrameRate)
        GetScriptPlatformServices().applyTargetFrameRate(rate);
}

int32_t Application_GetSystemLanguage()
{
    return GetSystemLanguage();
}

int32_t Application_GetInternetReachability()
{
    return GetInternetReachability();
}

// Only the two flags cross over to native code; the callback itself is not passed.
void Application_SetLogCallbackDefined(bool defined, bool threaded)
{
    SetScriptLogCallbackDefined(defined, threaded);
}

void Application_ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    ReplyToUserAuthorizationRequest(GetUserAuthorizationState(), reply, remember);
}

int32_t Application_GetUserAuthorizationRequestMode()
{
    return GetUserAuthorizationRequestMode(GetUserAuthorizationState());
}

int32_t iPhone_GetGeneration()
{
    return GetiPhoneGeneration();
}

ScriptingStringPtr iPhone_GetVendorIdentifier()
{
    return NewString(ShellVendorIdentifier());
}

// Up to the first zero byte; bytes that are not UTF-8 become U+FFFD rather than failing the call.
ScriptingStringPtr TextAsset_GetText(ScriptingObjectPtr self)
{
    const std::string& text = ScriptingObjectToNativeOrThrow<TextAsset>(self)->GetScriptText();
    // The count stops at the first zero byte: for the five bytes 'a', 'b', 0, 'c', 'd' it is 2,
    // and the script gets "ab".
    return System::String::NewLenient(text.data(), std::strlen(text.c_str()));
}

// Copies the whole content, zero bytes included, so the array can be longer than the text: the
// five bytes that read as "ab" in TextAsset_GetText give an array of 5 here.
ScriptingArrayPtr TextAsset_GetBytes(ScriptingObjectPtr self)
{
    const std::string& text = ScriptingObjectToNativeOrThrow<TextAsset>(self)->GetScriptText();
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(text.size()));
    // An empty asset skips the copy and returns an array of length 0, not null.
    if (!text.empty())
        std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

}

// Each name has to match the script class and member exactly; a property is registered under its
// accessor, such as get_platform for the platform property.
void RegisterApplicationBindings()
{
    RegisterInternalCall("OrrinEngine.Application::Quit", &Application_Quit);
    RegisterInternalCall("OrrinEngine.Application::get_loadedLevelName", &Application_GetLoadedLevelName);
    RegisterInternalCall("OrrinEngine.Application::LoadLevelAsync", &Application_LoadLevelAsync);
    RegisterInternalCall("OrrinEngine.Application::get_levelCount", &Application_GetLevelCount);
    RegisterInternalCall("OrrinEngine.Application::get_streamedBytes", &Application_GetStreamedBytes);
    RegisterInternalCall("OrrinEngine.Application::get_isPlaying", &Application_GetIsPlaying);
    RegisterInternalCall("OrrinEngine.Application::get_isEditor", &Application_GetIsEditor);
    RegisterInternalCall("OrrinEngine.Application::get_isWebPlayer", &Application_GetIsWebPlayer);
    RegisterInternalCall("OrrinEngine.Application::get_platform", &Application_GetPlatform);
    RegisterInternalCall("OrrinEngine.Application::CaptureScreenshot", &Application_CaptureScreenshot);
    RegisterInternalCall("OrrinEngine.Application::get_runInBackground", &Application_GetRunInBackground);
    RegisterInternalCall("OrrinEngine.Application::get_dataPath", &Application_GetDataPath);
    RegisterInternalCall("OrrinEngine.Application::get_persistentDataPath", &Application_GetPersistentDataPath);
    RegisterInternalCall("OrrinEngine.Application::get_orrinVersion", &Application_GetOrrinVersion);
    RegisterInternalCall("OrrinEngine.Application::get_bundleIdentifier", &Application_GetBundleIdentifier);
    RegisterInternalCall("OrrinEngine.Application::get_webSecurityEnabled", &Application_GetWebSecurityEnabled);
    RegisterInternalCall("OrrinEngine.Application::OpenURL", &Application_OpenURL);
    RegisterInternalCall("OrrinEngine.Application::get_targetFrameRate", &Application_GetTargetFrameRate);
    RegisterInternalCall("OrrinEngine.Application::set_targetFrameRate", &Application_SetTargetFrameRate);
    RegisterInternalCall("OrrinEngine.Application::get_systemLanguage", &Application_GetSystemLanguage);
    RegisterInternalCall("OrrinEngine.Application::SetLogCallbackDefined", &Application_SetLogCallbackDefined);
    RegisterInternalCall("OrrinEngine.Application::get_internetReachability", &Application_GetInternetReachability);
    RegisterInternalCall("OrrinEngine.Application::ReplyToUserAuthorizationRequest", &Application_ReplyToUserAuthorizationRequest);
    // The registered name ends in _Internal, unlike that of the native function.
    RegisterInternalCall("OrrinEngine.Application::GetUserAuthorizationRequestMode_Internal",
             &Application_GetUserAuthorizationRequestMode);

    RegisterInternalCall("OrrinEngine.iPhone::get_generation", &iPhone_GetGeneration);
    RegisterInternalCall("OrrinEngine.iPhone::get_vendorIdentifier", &iPhone_GetVendorIdentifier);
    RegisterInternalCall("OrrinEngine.TextAsset::get_text", &TextAsset_GetText);
    RegisterInternalCall("OrrinEngine.TextAsset::get_bytes", &TextAsset_GetBytes);
}
