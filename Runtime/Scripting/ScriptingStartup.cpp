/*
 * Holds what must be known before the script runtime starts, and drives that start. Other code
 * installs the registration list, module hooks and command line; StartScriptingRuntime then copies
 * the functions and runs them before it initialises the runtime. The assembly images and class-ID
 * functions sit in the same mutex-guarded state, and ScriptingObjectNewForClassID uses those
 * functions to find a class. The thread functions forward to the runtime.
 */
#include "Runtime/Scripting/ScriptingStartup.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingObjects.h"

#include <mutex>
#include <string>
#include <vector>

namespace SR = ScriptRuntime;

namespace
{
struct StartupState
{
    std::mutex mutex;
    ScriptingRegistrationFunction registerAll = nullptr;
    std::vector<ScriptingRegistrationFunction> hooks;
    std::vector<std::string> commandLine;
    std::vector<ScriptingImagePtr> assemblyImages;
    ScriptingClassForClassIDFunction classForID = nullptr;
    ScriptingSuperClassIDFunction superClassID = nullptr;
};

// Created on first use and never deleted, so the mutex and lists stay usable even while other
// static objects are being destroyed at exit.
StartupState& State()
{
    static StartupState* s_State = new StartupState;
    return *s_State;
}

// The runtime's name followed by " Root Domain".
constexpr const char* kRootDomainName = "Orrin Root Domain";
}

void ScriptingSetInternalCallRegistration(ScriptingRegistrationFunction registerAll)
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.registerAll = registerAll;
}

void ScriptingAddInternalCallHook(ScriptingRegistrationFunction hook)
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hooks.push_back(hook);
}

void ScriptingSetCommandLine(int argc, const char* const* argv)
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.commandLine.clear();
    // A null `argv` yields an empty command line, and a null entry becomes an empty string so that
    // later arguments keep their positions.
    for (int i = 0; i < argc && argv; ++i)
        state.commandLine.emplace_back(argv[i] ? argv[i] : "");
}

void StartScriptingRuntime()
{
    StartupState& state = State();
    ScriptingRegistrationFunction registerAll;
    std::vector<ScriptingRegistrationFunction> hooks;
    std::vector<const char*> arguments;
    {
        // The functions are copied under the lock and called after it is released: the mutex is
        // not recursive, so a hook that called a setter here would otherwise deadlock.
        std::lock_guard<std::mutex> lock(state.mutex);
        registerAll = state.registerAll;
        hooks = state.hooks;
        for (const std::string& argument : state.commandLine)
            arguments.push_back(argument.c_str());
    }
    if (registerAll)
        registerAll();
    for (ScriptingRegistrationFunction hook : hooks)
        if (hook)
            hook();
    SR::Initialize(kRootDomainName);
    SR::SetCommandLine(int(arguments.size()), arguments.data());
}

bool ScriptingSetDataDirectory(const char* path)
{
    SR::SetDataDirectory(path);
    return true;
}

ScriptingImagePtr ScriptingOpenAssembly(const char* name)
{
    SR::Initialize();
    ScriptingImagePtr image = SR::FindImage(name);
    if (image)
        image->EnsurePopulated();
    return image;
}

void ScriptingSetAssemblyImages(const std::vector<ScriptingImagePtr>& images)
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.assemblyImages = images;
}

std::vector<ScriptingImagePtr> ScriptingGetAssemblyImages()
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.assemblyImages;
}

void ScriptingSetClassIDBindings(ScriptingClassForClassIDFunction classForID, ScriptingSuperClassIDFunction superClassID)
{
    StartupState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.classForID = classForID;
    state.superClassID = superClassID;
}

// Tries the ID itself, then climbs through its bases. If 30 has no class and base 12, and 12 has
// none and base 3, it asks for 30, 12 and 3 and creates an object of the first class found. An ID
// of 0 or less ends the climb with null. The guard allows 1024 tries, so bases that form a ring,
// such as 5 to 7 to 5, cannot loop for ever.
ScriptingObjectPtr ScriptingObjectNewForClassID(int32_t classID)
{
    ScriptingClassForClassIDFunction classForID;
    ScriptingSuperClassIDFunction superClassID;
    {
        StartupState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        classForID = state.classForID;
        superClassID = state.superClassID;
    }
    if (!classForID)
        return nullptr;
    // Class ID 0 is the root and is not tried; a registry without bases stops after the first ID.
    for (int32_t id = classID, guard = 0; id > 0 && guard < 1024; ++guard)
    {
        if (ScriptingClassPtr klass = classForID(id))
            return ScriptingObjectNew(klass);
        if (!superClassID)
            break;
        int32_t base = superClassID(id);
        if (base == id)
            break;
        id = base;
    }
    return nullptr;
}

ScriptingThreadPtr ScriptingAttachCurrentThread()
{
    return SR::AttachCurrentThread();
}

// The domain is not used; both overloads attach in the same way.
ScriptingThreadPtr ScriptingAttachCurrentThread(ScriptingDomainPtr)
{
    return SR::AttachCurrentThread();
}

void ScriptingDetachThread(ScriptingThreadPtr thread)
{
    SR::DetachThread(thread);
}

void ScriptingThreadDetach(ScriptingThreadPtr thread)
{
    SR::DetachThread(thread);
}

ScriptingThreadPtr ScriptingGetCurrentThread()
{
    return SR::GetCurrentThread();
}

bool ScriptingIsMainThread()
{
    return SR::IsMainThread();
}
