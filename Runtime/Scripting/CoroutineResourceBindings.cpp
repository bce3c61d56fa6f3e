/*
 * Lets the script side give up its reference on an engine asynchronous operation, through one
 * internal call that empties the object's pointer field and releases what it held.
 */
#include "Runtime/Scripting/CoroutineResourceBindings.h"

#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"

namespace
{
// OrrinEngine.AsyncOperation

// The finaliser's call: the handle's reference on the engine operation is dropped once.
void AsyncOperation_InternalDestroy(ScriptingObjectPtr self)
{
    ScriptingFieldPtr field = GetBehaviourScriptClasses().asyncOperationPtrField;
    if (self == nullptr || field == nullptr)
        RaiseNullReferenceException("GetRef");
    void** slot = reinterpret_cast<void**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
    auto* operation = static_cast<CoroutineAsyncOperation*>(*slot);
    // The slot is cleared before Release, so a second call finds null and raises instead of
    // releasing twice. Both checks rely on the raise not returning.
    if (operation == nullptr)
        RaiseNullReferenceException("GetRef");
    *slot = nullptr;
    operation->Release();
}
} // namespace

void RegisterCoroutineResourceBindings()
{
    REGISTER_BINDING("AsyncOperation", "InternalDestroy", AsyncOperation_InternalDestroy);
}
