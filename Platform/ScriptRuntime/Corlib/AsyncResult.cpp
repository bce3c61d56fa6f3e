/*
 * Runs delegate calls begun asynchronously, each on a detached thread of its own, and hands the
 * outcome to whoever ends the call. BeginDelegateInvoke fills an AsyncResult and starts
 * RunBegunCall, which invokes the delegate, stores the result or exception, marks the call
 * completed and then runs the callback. EndDelegateInvoke waits for that mark, then returns the
 * result or throws the stored exception. A single lock and condition variable, shared by all begun
 * calls, guard the completion and end flags.
 */
#include "Platform/ScriptRuntime/Corlib/AsyncResult.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

using namespace ScriptRuntime;
using System::Runtime::Remoting::Messaging::AsyncResult;

namespace
{
// One lock for every begun call: a call ends once, and EndInvoke waits only for that.
std::mutex s_Lock;
std::condition_variable s_Ended;

// Thread body of one begun call. It takes over the handle from BeginDelegateInvoke and frees it
// only after its last use of the call object.
void RunBegunCall(GCHandle handle)
{
    // A new std::thread is unknown to the runtime, so it is attached before any script object is
    // touched and detached as the last step.
    ThreadRecord* thread = AttachCurrentThread();
    auto* call = reinterpret_cast<AsyncResult*>(GCHandleGetTarget(handle));
    System::Exception* exception = nullptr;
    System::Object* result = nullptr;
    // What the delegate raises is collected in `exception` rather than leaving this thread, so
    // that EndDelegateInvoke can throw it to its caller.
    if (const MethodInfo* invoke = FindMethod(call->m_Delegate->GetClass(), "Invoke", -1, kFindInstanceOnly))
        result = InvokeBoxed(invoke, call->m_Delegate, call->m_Arguments->Data(), call->m_Arguments->get_Length(),
                             &exception);
    {
        // The outcome and the flag are set under one lock, so a waiter that sees m_Completed also
        // sees the final result and exception.
        std::lock_guard<std::mutex> lock(s_Lock);
        call->m_Result = result;
        call->m_Exception = exception;
        call->m_Completed = true;
    }
    // Waiters of different calls share s_Ended. Waking just one could pick a thread waiting for
    // another call, which would go back to sleep while the right one is never woken.
    s_Ended.notify_all();
    // The callback runs after completion is published and outside the lock, so it can call
    // EndInvoke on this very call without waiting for itself.
    if (System::AsyncCallback* callback = call->m_Callback)
    {
        // Nobody waits for the callback: what it raises is reported, not lost silently.
        try
        {
            callback->Invoke(reinterpret_cast<System::IAsyncResult*>(call));
        }
        catch (const ScriptException& raised)
        {
            ReportError((std::string("An asynchronous call's callback raised ") + raised.what()).c_str());
        }
    }
    GCHandleFree(handle);
    DetachThread(thread);
}
} // namespace

namespace System
{

Object* IAsyncResult::get_AsyncState()
{
    SCRIPT_INTERFACE_CALL(Object*, "get_AsyncState", 0);
}

bool IAsyncResult::get_IsCompleted()
{
    SCRIPT_INTERFACE_CALL(bool, "get_IsCompleted", 0);
}

bool IAsyncResult::get_CompletedSynchronously()
{
    SCRIPT_INTERFACE_CALL(bool, "get_CompletedSynchronously", 0);
}

namespace Runtime::Remoting::Messaging
{

// True as soon as the outcome is stored; the callback may still be running or not yet started.
bool AsyncResult::get_IsCompleted()
{
    std::lock_guard<std::mutex> lock(s_Lock);
    return m_Completed;
}

bool AsyncResult::get_EndInvokeCalled()
{
    std::lock_guard<std::mutex> lock(s_Lock);
    return m_EndInvokeCalled;
}

} // namespace Runtime::Remoting::Messaging

} // namespace System

namespace ScriptRuntime
{

// Every field must be set before the thread starts, because RunBegunCall reads the delegate,
// arguments and callback without taking the lock.
System::IAsyncResult* BeginDelegateInvoke(System::Delegate* source, ArrayOf<System::Object*>* arguments,
                                          System::AsyncCallback* callback, System::Object* state)
{
    if (source == nullptr)
        RaiseNullReferenceException();
    auto* call = New<AsyncResult>();
    call->m_Delegate = source;
    // RunBegunCall dereferences the arguments unconditionally, so a null list becomes an empty
    // array.
    call->m_Arguments = arguments != nullptr ? arguments : ArrayOf<System::Object*>::New(0);
    call->m_Callback = callback;
    call->m_State = state;
    // The handle keeps the call alive while only its thread, whose start-up data the collector does not see,
    // knows it.
    const GCHandle handle = GCHandleNew(call);
    try
    {
        // Nothing joins the thread; its end is observed only through m_Completed and s_Ended.
        std::thread(&RunBegunCall, handle).detach();
    }
    catch (const std::system_error&)
    {
        // RunBegunCall never ran, so the handle it would have freed is released here.
        GCHandleFree(handle);
        RaiseInvalidOperationException("No thread could be started for the asynchronous call.");
    }
    return reinterpret_cast<System::IAsyncResult*>(call);
}

System::Object* EndDelegateInvoke(System::Delegate* source, System::IAsyncResult* result)
{
    if (result == nullptr)
        RaiseArgumentNullException("result");
    auto* call = As<AsyncResult>(AsObject(result));
    // Checked before any flag changes, so an attempt with the wrong delegate leaves the call still
    // endable by the right one.
    if (call == nullptr || call->m_Delegate != source)
        RaiseInvalidOperationException("The IAsyncResult object provided does not match this delegate.");
    {
        std::unique_lock<std::mutex> lock(s_Lock);
        const bool again = call->m_EndInvokeCalled;
        // Claimed before waiting, so a second caller fails at once even while the first is still
        // blocked. The wait releases the lock as it sleeps, which lets the call's thread store its
        // outcome.
        call->m_EndInvokeCalled = true;
        if (!again)
            s_Ended.wait(lock, [call] { return call->m_Completed; });
        if (again)
        {
            lock.unlock();
            RaiseInvalidOperationException("EndInvoke can only be called once for each asynchronous operation.");
        }
    }
    // Read without the lock: the wait has seen m_Completed, and the call's thread writes neither
    // the exception nor the result after setting it.
    if (call->m_Exception != nullptr)
        Throw(call->m_Exception);
    return call->m_Result;
}

} // namespace ScriptRuntime

SCRIPT_DEFINE_INTERFACE(System::IAsyncResult, "System", "IAsyncResult", ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<System::Object*()>("get_AsyncState");
    builder.AbstractMethod<bool()>("get_IsCompleted");
    builder.AbstractMethod<bool()>("get_CompletedSynchronously");
}

SCRIPT_DEFINE_CLASS_FLAGS(System::AsyncCallback, System::MulticastDelegate, "System", "AsyncCallback",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(System::IAsyncResult*)>::DefineInvoke<System::AsyncCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(System::Runtime::Remoting::Messaging::AsyncResult, System::Object,
                    "System.Runtime.Remoting.Messaging", "AsyncResult", ScriptRuntime::GetCorlibImage)
{
    builder.Implements<System::IAsyncResult>();
    builder.Field<&AsyncResult::m_Delegate>("async_delegate", kFieldPrivate);
    builder.Field<&AsyncResult::m_Arguments>("arguments", kFieldPrivate);
    builder.Field<&AsyncResult::m_Callback>("async_callback", kFieldPrivate);
    builder.Field<&AsyncResult::m_State>("async_state", kFieldPrivate);
    builder.Field<&AsyncResult::m_Result>("result", kFieldPrivate);
    builder.Field<&AsyncResult::m_Exception>("exception", kFieldPrivate);
    builder.Field<&AsyncResult::m_Completed>("completed", kFieldPrivate);
    builder.Field<&AsyncResult::m_EndInvokeCalled>("endinvoke_called", kFieldPrivate);
    builder.Method<&AsyncResult::get_AsyncState>("get_AsyncState");
    builder.Method<&AsyncResult::get_IsCompleted>("get_IsCompleted");
    builder.Method<&AsyncResult::get_CompletedSynchronously>("get_CompletedSynchronously");
    builder.Method<&AsyncResult::get_AsyncDelegate>("get_AsyncDelegate");
    builder.Method<&AsyncResult::get_EndInvokeCalled>("get_EndInvokeCalled");
}
