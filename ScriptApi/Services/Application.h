#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

// The process and its player: quitting, levels, platform, paths, frame rate, URLs, language, reachability, and
// the route by which engine log messages reach a script handler.

namespace OrrinEngine
{

enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};
SCRIPT_ENUM(LogType);

enum class RuntimePlatform : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    PS3 = 9,
    XBOX360 = 10,
    Android = 11,
    NaCl = 12,
    LinuxPlayer = 13,
    FlashPlayer = 15,
    MetroPlayerX86 = 18,
    MetroPlayerX64 = 19,
    MetroPlayerARM = 20,
    WP8Player = 21,
    BB10Player = 22,
    BlackBerryPlayer = 22,
    TizenPlayer = 23,
    PSP2 = 24,
    PS4 = 25,
    PSMPlayer = 26,
    XboxOne = 27,
    SamsungTVPlayer = 28,
};
SCRIPT_ENUM(RuntimePlatform);

enum class NetworkReachability : int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

enum class UserAuthorization : int32_t
{
    WebCam = 1,
    Microphone = 2,
};

enum class SystemLanguage : int32_t
{
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown,
    Hugarian = Hungarian,
};
SCRIPT_ENUM(SystemLanguage);

class LogCallback : public ScriptRuntime::DelegateOf<void(System::String*, System::String*, LogType)>
{
    SCRIPT_CLASS(LogCallback)
};

class AsyncOperation;

class Application : public System::Object
{
    SCRIPT_CLASS(Application)
public:
    static void Quit();
    static System::String* get_loadedLevelName();
    static int32_t get_levelCount();
    static void LoadLevel(int32_t index);
    static void LoadLevel(System::String* name);
    static void LoadLevelAdditive(int32_t index);
    static void LoadLevelAdditive(System::String* name);
    // Null when the level is not in the build (logged).
    static System::Object* LoadLevelAsync(System::String* monoLevelName, int32_t index, bool additive,
                                          bool mustCompleteNextFrame);
    static int32_t get_streamedBytes();
    static bool get_isPlaying();
    static bool get_isEditor();
    static bool get_isWebPlayer();
    static bool get_webSecurityEnabled();
    static RuntimePlatform get_platform();
    // The file goes into the documents folder; names that would leave it are refused.
    static void CaptureScreenshot(System::String* filename, int32_t superSize = 0);
    static bool get_runInBackground();
    static System::String* get_dataPath();
    static System::String* get_persistentDataPath();
    static void ExternalCall(System::String*, ScriptRuntime::ArrayOf<System::Object*>*) {}
    static System::String* get_orrinVersion();
    // Only http and https URLs are opened, and never through a shell.
    static void OpenURL(System::String* url);
    static int32_t get_targetFrameRate();
    static void set_targetFrameRate(int32_t value);
    static SystemLanguage get_systemLanguage();
    static NetworkReachability get_internetReachability();
    static void RegisterLogCallback(LogCallback* handler);
    static void SetLogCallbackDefined(bool defined, bool threaded);
    // Called by the engine's log hook.
    static void CallLogCallback(System::String* logString, System::String* stackTrace, LogType type);
    static void ReplyToUserAuthorizationRequest(bool reply, bool remember = false);
    static int32_t GetUserAuthorizationRequestMode();

    static LogCallback* s_LogCallback;
};

}
