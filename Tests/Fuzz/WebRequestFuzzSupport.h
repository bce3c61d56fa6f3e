#pragma once

// For the fuzz targets whose input arrives as a finished engine web request: the request's internal calls, the
// engine's script classes, and the script manager whose common classes its answers are made of (the byte array of
// a body). Set up once per process, with logging silenced.
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace FuzzSupport
{
inline void StartEngineWebRequests()
{
    static const bool started = []
    {
        SilenceLogging();
        ScriptRuntime::Initialize();
        RegisterScriptApiBindings();
        RegisterClassesQuietly();
        ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage()});
        RegisterAllInternalCalls();
        ResetBehaviourScriptClasses();
        ScriptingManager* manager = CreateObjectFromCode<ScriptingManager>();
        manager->SetAssemblyNames({OrrinEngine::GetScriptImage()->name});
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        return true;
    }();
    (void)started;
}
} // namespace FuzzSupport
