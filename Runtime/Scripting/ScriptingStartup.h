#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <vector>

// Start-up of the script runtime, its images and threads.

// Registers every internal call (the registration list, then each module hook), then starts the runtime with
// its root domain and the saved command line. Later calls only register again.
void StartScriptingRuntime();
using ScriptingRegistrationFunction = void (*)();
// The generated registration list and the modules' internal-call hooks, installed before start-up.
void ScriptingSetInternalCallRegistration(ScriptingRegistrationFunction registerAll);
void ScriptingAddInternalCallHook(ScriptingRegistrationFunction hook);
void ScriptingSetCommandLine(int argc, const char* const* argv);
// Always succeeds.
bool ScriptingSetDataDirectory(const char* path);

// The assembly by name, with or without ".dll" or ".exe"; null when the runtime has none.
ScriptingImagePtr ScriptingOpenAssembly(const char* name);
// The images the script manager opened, in its order; the first is the engine's script assembly.
void ScriptingSetAssemblyImages(const std::vector<ScriptingImagePtr>& images);
std::vector<ScriptingImagePtr> ScriptingGetAssemblyImages();

// How ScriptingObjectNewForClassID finds classes: the script manager's class-ID table and the class
// registry's base class IDs, installed by their owners.
using ScriptingClassForClassIDFunction = ScriptingClassPtr (*)(int32_t classID);
using ScriptingSuperClassIDFunction = int32_t (*)(int32_t classID);
void ScriptingSetClassIDBindings(ScriptingClassForClassIDFunction classForID, ScriptingSuperClassIDFunction superClassID);

// The calling thread's runtime thread object, attaching it first when needed.
ScriptingThreadPtr ScriptingAttachCurrentThread();
ScriptingThreadPtr ScriptingAttachCurrentThread(ScriptingDomainPtr domain);
void ScriptingDetachThread(ScriptingThreadPtr thread);
void ScriptingThreadDetach(ScriptingThreadPtr thread);
// Null when the calling thread is not attached.
ScriptingThreadPtr ScriptingGetCurrentThread();
bool ScriptingIsMainThread();
