#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System
{
namespace Reflection
{
class MethodInfo;
}
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The calls of one serialized event: those built from its persistent calls, then those added by code.

namespace OrrinEngine::Events
{
class BaseInvokableCall;
using InvokableCalls = System::Collections::Generic::List<BaseInvokableCall*>;

class InvokableCallList : public System::Object
{
    SCRIPT_CLASS(InvokableCallList)
public:
    InvokableCallList();

    void AddPersistentInvokableCall(BaseInvokableCall* call);
    void AddListener(BaseInvokableCall* call);
    // Every runtime call of that target and method; persistent calls stay.
    void RemoveListener(System::Object* targetObj, System::Reflection::MethodInfo* method);
    void ClearPersistent();
    // Runs the calls present when it starts, persistent ones first. A listener that raises the event again shares
    // the executing list: the nested run appends every call once more, runs the whole list and empties it.
    void Invoke(ScriptRuntime::ArrayOf<System::Object*>* parameters);

    InvokableCalls* m_PersistentCalls = nullptr;
    InvokableCalls* m_RuntimeCalls = nullptr;
    InvokableCalls* m_ExecutingCalls = nullptr;
};
} // namespace OrrinEngine::Events
