#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

// The process and its player: quitting, levels, platform, paths, frame rate, URLs, language, reachability, and
// the route by which engine log messages reach a script handler.

namespace OrrinEngine
{

// The values of LogType, for the enum and its script class.
#define ORRIN_ENUM_LogType(ENTRY) \
    ENTRY(Error, 0) \
    ENTRY(Assert, 1) \
    ENTRY(Warning, 2) \
    ENTRY(Log, 3) \
    ENTRY(Exception, 4)
enum class LogType : int32_t
{
    ORRIN_ENUM_LogType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LogType);

// The values of RuntimePlatform, for the enum and its script class.
#define ORRIN_ENUM_RuntimePlatform(ENTRY) \
    ENTRY(OSXEditor, 0) \
    ENTRY(OSXPlayer, 1) \
    ENTRY(WindowsPlayer, 2) \
    ENTRY(OSXWebPlayer, 3) \
    ENTRY(OSXDashboardPlayer, 4) \
    ENTRY(WindowsWebPlayer, 5) \
    ENTRY(WindowsEditor, 7) \
    ENTRY(IPhonePlayer, 8) \
    ENTRY(PS3, 9) \
    ENTRY(XBOX360, 10) \
    ENTRY(Android, 11) \
    ENTRY(NaCl, 12) \
    ENTRY(LinuxPlayer, 13) \
    ENTRY(FlashPlayer, 15) \
    ENTRY(MetroPlayerX86, 18) \
    ENTRY(MetroPlayerX64, 19) \
    ENTRY(MetroPlayerARM, 20) \
    ENTRY(WP8Player, 21) \
    ENTRY(BB10Player, 22) \
    ENTRY(BlackBerryPlayer, 22) \
    ENTRY(TizenPlayer, 23) \
    ENTRY(PSP2, 24) \
    ENTRY(PS4, 25) \
    ENTRY(PSMPlayer, 26) \
    ENTRY(XboxOne, 27) \
    ENTRY(SamsungTVPlayer, 28)
enum class RuntimePlatform : int32_t
{
    ORRIN_ENUM_RuntimePlatform(SCRIPT_ENUM_VALUE)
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

// The values of SystemLanguage, for the enum and its script class.
#define ORRIN_ENUM_SystemLanguage(ENTRY) \
    ENTRY(Afrikaans, 0) \
    ENTRY(Arabic, 1) \
    ENTRY(Basque, 2) \
    ENTRY(Belarusian, 3) \
    ENTRY(Bulgarian, 4) \
    ENTRY(Catalan, 5) \
    ENTRY(Chinese, 6) \
    ENTRY(Czech, 7) \
    ENTRY(Danish, 8) \
    ENTRY(Dutch, 9) \
    ENTRY(English, 10) \
    ENTRY(Estonian, 11) \
    ENTRY(Faroese, 12) \
    ENTRY(Finnish, 13) \
    ENTRY(French, 14) \
    ENTRY(German, 15) \
    ENTRY(Greek, 16) \
    ENTRY(Hebrew, 17) \
    ENTRY(Hungarian, 18) \
    ENTRY(Icelandic, 19) \
    ENTRY(Indonesian, 20) \
    ENTRY(Italian, 21) \
    ENTRY(Japanese, 22) \
    ENTRY(Korean, 23) \
    ENTRY(Latvian, 24) \
    ENTRY(Lithuanian, 25) \
    ENTRY(Norwegian, 26) \
    ENTRY(Polish, 27) \
    ENTRY(Portuguese, 28) \
    ENTRY(Romanian, 29) \
    ENTRY(Russian, 30) \
    ENTRY(SerboCroatian, 31) \
    ENTRY(Slovak, 32) \
    ENTRY(Slovenian, 33) \
    ENTRY(Spanish, 34) \
    ENTRY(Swedish, 35) \
    ENTRY(Thai, 36) \
    ENTRY(Turkish, 37) \
    ENTRY(Ukrainian, 38) \
    ENTRY(Vietnamese, 39) \
    ENTRY(Unknown, 40) \
    ENTRY(Hugarian, Hungarian)
enum class SystemLanguage : int32_t
{
    ORRIN_ENUM_SystemLanguage(SCRIPT_ENUM_VALUE)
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
    // The player settings' bundle identifier; empty without player settings.
    static System::String* get_bundleIdentifier();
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
