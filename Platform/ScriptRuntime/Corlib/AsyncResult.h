#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"

namespace System
{
class Exception;
}

namespace System::Runtime::Remoting::Messaging
{

// One call begun with a delegate's BeginInvoke: what it calls with, and once it has ended its result or the
// exception it raised, kept for EndInvoke.
class AsyncResult : public Object, public IAsyncResult
{
    SCRIPT_CLASS(AsyncResult)
public:
    Object* get_AsyncState() { return m_State; }
    bool get_IsCompleted();
    // Begun calls always run on a thread of their own.
    bool get_CompletedSynchronously() { return false; }
    Object* get_AsyncDelegate() { return m_Delegate; }
    bool get_EndInvokeCalled();

    Delegate* m_Delegate = nullptr;
    ScriptRuntime::ArrayOf<Object*>* m_Arguments = nullptr;
    AsyncCallback* m_Callback = nullptr;
    Object* m_State = nullptr;
    Object* m_Result = nullptr;
    Exception* m_Exception = nullptr;
    // Written under the lock of begun calls: the call's thread ends it, EndInvoke's caller waits for that.
    bool m_Completed = false;
    bool m_EndInvokeCalled = false;
};

} // namespace System::Runtime::Remoting::Messaging
