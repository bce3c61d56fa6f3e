/*
 * Writes a log line with the object's name and the entry point when the engine calls in. The
 * per-frame callbacks pass through LogFrame, which stops after framesToLog lines, while the others
 * go straight to Log and are not limited. Each per-frame callback has a counter of its own, so
 * several fixed steps in one frame do not use up the lines of Update or LateUpdate.
 */
#include "ScriptApi/Behaviours/LifecycleLogger.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/OrrinEngineImage.h"

#include <string>

namespace OrrinEngine
{

void LifecycleLogger::Log(const char* entry)
{
    std::string line = "LifecycleLogger '" + ScriptRuntime::ToUtf8(get_name()) + "': " + entry;
    LogString(line);
}

// The counter belongs to the caller and is passed by reference so that it lasts between frames.
// With framesToLog at 2, the calls that find 0 and 1 log, and from the third on nothing is
// written; a limit of 0 or less logs none.
void LifecycleLogger::LogFrame(const char* entry, int32_t& logged)
{
    if (logged >= framesToLog)
        return;
    ++logged;
    Log(entry);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::LifecycleLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "LifecycleLogger",
                    OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::LifecycleLogger;
    using ScriptRuntime::kFieldPrivate;
    SCRIPT_FIELD(framesToLog);
    SCRIPT_FIELD(m_FixedLogged, kFieldPrivate);
    SCRIPT_FIELD(m_UpdateLogged, kFieldPrivate);
    SCRIPT_FIELD(m_LateLogged, kFieldPrivate);
    builder.Method<&LifecycleLogger::Awake>("Awake", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::OnEnable>("OnEnable", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::FixedUpdate>("FixedUpdate", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::Update>("Update", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::LateUpdate>("LateUpdate", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::OnDisable>("OnDisable", ScriptRuntime::kMethodPrivate);
    builder.Method<&LifecycleLogger::OnDestroy>("OnDestroy", ScriptRuntime::kMethodPrivate);
}
