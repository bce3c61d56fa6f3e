#include "Runtime/Misc/AsyncOperation.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"

AsyncOperation::AsyncOperation()
    : m_ReferenceCount(1), m_Callback(nullptr), m_Cleanup(nullptr), m_UserData(nullptr), m_CallbackTarget(0)
{
}

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(Callback callback, Object* behaviour, void* userData, Cleanup cleanup)
{
    m_Callback = callback;
    m_CallbackTarget = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_UserData = userData;
    m_Cleanup = cleanup;
}

void AsyncOperation::RunCompletionCallbacks()
{
    if (m_Callback == nullptr)
        return;
    // Cleared first: the callback resumes a coroutine, which may release this operation's last other holder.
    const Callback callback = m_Callback;
    const Cleanup cleanup = m_Cleanup;
    void* userData = m_UserData;
    const int32_t target = m_CallbackTarget;
    m_Callback = nullptr;
    m_Cleanup = nullptr;
    m_UserData = nullptr;
    m_CallbackTarget = 0;
    if (Object* object = ResolveObjectPPtr(target))
        callback(object, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCompletionCallbacks()
{
    if (m_Callback == nullptr)
        return;
    const Cleanup cleanup = m_Cleanup;
    void* userData = m_UserData;
    m_Callback = nullptr;
    m_Cleanup = nullptr;
    m_UserData = nullptr;
    m_CallbackTarget = 0;
    if (cleanup != nullptr)
        cleanup(userData);
}

PreloadManagerOperation::PreloadManagerOperation() : m_Priority(0), m_Done(false), m_Progress(0.0f)
{
}

PreloadManagerOperation::~PreloadManagerOperation() = default;

ScriptingObjectPtr NewScriptAsyncOperation(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    ScriptingClassPtr klass = GetBehaviourScriptClasses().asyncOperation;
    ScriptingFieldPtr field = GetBehaviourScriptClasses().asyncOperationPtrField;
    ScriptingObjectPtr handle = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    if (handle == nullptr || field == nullptr)
    {
        // Nothing will hold the creator's reference; the queue keeps its own until the work has run.
        operation->Release();
        return nullptr;
    }
    *reinterpret_cast<void**>(reinterpret_cast<char*>(handle) + ScriptingFieldGetOffset(field)) =
        static_cast<CoroutineAsyncOperation*>(operation);
    MarkOwnedByScriptHandle(operation);
    return handle;
}
