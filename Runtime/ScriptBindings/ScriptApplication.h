#pragma once

#include "Platform/Host/HostSystemUtilities.h"

#include <cstdint>
#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

struct NetReachabilityFlags;

// The application services behind the script Application class that are more than one call deep.

// True for an http or https URL (scheme in any case, then "://" and a host) without blanks or control
// characters; nothing else is handed to the platform.
bool IsOpenableURL(const std::string& url);
// Checks the URL and hands it to the platform's opener; a refused URL or a missing opener is logged.
void PlatformOpenURL(const std::string& url);

// The documents folder joined with a relative file name that stays inside it; false (logged) for an empty,
// absolute or ".." name, or when there is no documents folder.
bool ScriptScreenshotPath(const std::string& fileName, std::string& path);

// The SystemLanguage code of a language setting ("pt-BR", "en_US.UTF-8", "de:en"): its first entry's first two
// letters; 40 (Unknown) when nothing matches.
int32_t LanguageCodeToSystemLanguage(const std::string& code);
// The user's preferred language, read once: a change while the application runs shows at the next launch.
int32_t GetSystemLanguage();

// Sets the RuntimePlatform code Application.platform answers (GetRuntimePlatform); tests set a desktop code to
// take the paths of devices without an on-screen keyboard.
void SetScriptPlatform(int32_t platform);

// What Application.isPlaying answers: true in the player; the data builder turns it off while it runs the game's
// authoring operations, which, as in an editor, then remove what they replace at once.
bool GetScriptIsPlaying();
void SetScriptIsPlaying(bool playing);

// NotReachable 0 when the flags cannot be read, the address is not reachable, or a route other than a cellular
// one must first be brought up; ReachableViaCarrierDataNetwork 1 over a cellular route; else
// ReachableViaLocalAreaNetwork 2. Read again on every call.
int32_t GetInternetReachability();
int32_t ReachabilityFromFlags(const NetReachabilityFlags& flags);

// Installs or removes the log hook that forwards engine log messages to Application.CallLogCallback.
void SetScriptLogCallbackDefined(bool defined, bool threaded);


// Starts a level load for Application.LoadLevelAsync and returns its script AsyncOperation (null on failure).
using ScriptLevelLoadStarter = ScriptingObjectPtr (*)(const std::string& levelPath,
                                                      const std::string& sharedAssetsPath, int levelIndex,
                                                      bool additive, bool mustCompleteNextFrame);
void SetScriptLevelLoadStarter(ScriptLevelLoadStarter starter);
ScriptLevelLoadStarter GetScriptLevelLoadStarter();
