/*
 * Implements and registers the objects a coroutine can yield. The plain waits are told apart by
 * class alone, and WaitForSeconds adds a duration. Coroutine and AsyncOperation wrap an engine
 * record through m_Ptr and give it up in their finalisers. ResourceRequest builds on
 * AsyncOperation and turns its stored path and type into an asset through Resources::Load.
 */
#include "ScriptApi/Coroutines/YieldInstructions.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// Passes the wrapper itself, not m_Ptr. The signature string lists no parameters because the
// instance is implicit in it.
void Coroutine::ReleaseCoroutine()
{
    SCRIPT_INTERNAL_CALL(void (*)(Coroutine*), "OrrinEngine.Coroutine::ReleaseCoroutine()")(this);
}

void Coroutine::FinalizeOverride()
{
    // The base finaliser does nothing, so nothing is skipped when the release raises.
    ReleaseCoroutine();
}

// Takes the wrapper as its only argument, in the same way as ReleaseCoroutine.
void AsyncOperation::InternalDestroy()
{
    SCRIPT_INTERNAL_CALL(void (*)(AsyncOperation*), "OrrinEngine.AsyncOperation::InternalDestroy()")(this);
}

// ResourceRequest registers no finaliser of its own and inherits this one, so a change here
// affects both classes.
void AsyncOperation::FinalizeOverride()
{
    InternalDestroy();
}

Object* ResourceRequest::get_asset()
{
    // The stored type goes along with the path, so the lookup asks for the same type as the
    // request. Nothing is cached here: a caller that needs the asset several times does better to
    // keep the result than to read the property again.
    return Resources::Load(m_Path, m_Type);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::YieldInstruction, System::Object, "OrrinEngine", "YieldInstruction",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::WaitForSeconds, OrrinEngine::YieldInstruction, "OrrinEngine", "WaitForSeconds",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::WaitForSeconds;
    // Holds the constructor's argument unchanged, with no clamping: WaitForSeconds(2.5f) leaves
    // 2.5 here.
    builder.Field<&WaitForSeconds::m_Seconds>("m_Seconds", ScriptRuntime::kFieldPrivate);
    builder.Constructor<float>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::WaitForFixedUpdate, OrrinEngine::YieldInstruction, "OrrinEngine",
                    "WaitForFixedUpdate", OrrinEngine::GetScriptImage)
{
    // There is no field to register, because the class itself tells the engine what to wait for.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::WaitForEndOfFrame, OrrinEngine::YieldInstruction, "OrrinEngine",
                    "WaitForEndOfFrame", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Coroutine, OrrinEngine::YieldInstruction, "OrrinEngine", "Coroutine",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Coroutine;
    // Private to scripts although public in C++. The registered name has to stay as it is, since
    // the engine looks the field up by name.
    builder.Field<&Coroutine::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Coroutine::ReleaseCoroutine>("ReleaseCoroutine");
    // Registered as an override of Finalize, the name under which the runtime looks for a
    // finaliser; the C++ name FinalizeOverride is not visible to scripts.
    builder.Override<&Coroutine::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AsyncOperation, OrrinEngine::YieldInstruction, "OrrinEngine", "AsyncOperation",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AsyncOperation;
    builder.Field<&AsyncOperation::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&AsyncOperation::InternalDestroy>("InternalDestroy");
    builder.Override<&AsyncOperation::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::ResourceRequest, OrrinEngine::AsyncOperation, "OrrinEngine", "ResourceRequest",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ResourceRequest;
    // The path and type are the inputs of get_asset, so both must be set before the asset is read.
    builder.Field<&ResourceRequest::m_Path>("m_Path", ScriptRuntime::kFieldPrivate);
    builder.Field<&ResourceRequest::m_Type>("m_Type", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&ResourceRequest::get_asset>("get_asset");
}
