#include "ScriptApi/Events/InvokableCallList.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Events/InvokableCall.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::Events
{
InvokableCallList::InvokableCallList()
    : m_PersistentCalls(ScriptRuntime::New<InvokableCalls>()), m_RuntimeCalls(ScriptRuntime::New<InvokableCalls>()),
      m_ExecutingCalls(ScriptRuntime::New<InvokableCalls>())
{
}

void InvokableCallList::AddPersistentInvokableCall(BaseInvokableCall* call)
{
    m_PersistentCalls->Add(call);
}

void InvokableCallList::AddListener(BaseInvokableCall* call)
{
    m_RuntimeCalls->Add(call);
}

void InvokableCallList::RemoveListener(System::Object* targetObj, System::Reflection::MethodInfo* method)
{
    auto* toRemove = ScriptRuntime::New<InvokableCalls>();
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
    {
        BaseInvokableCall* call = m_RuntimeCalls->get_Item(i);
        if (ScriptRuntime::CallVirtual<&BaseInvokableCall::Find>(call, targetObj, method))
            toRemove->Add(call);
    }
    for (int32_t i = m_RuntimeCalls->get_Count() - 1; i >= 0; --i)
        if (toRemove->Contains(m_RuntimeCalls->get_Item(i)))
            m_RuntimeCalls->RemoveAt(i);
}

void InvokableCallList::ClearPersistent()
{
    m_PersistentCalls->Clear();
}

void InvokableCallList::Invoke(ScriptRuntime::ArrayOf<System::Object*>* parameters)
{
    // One executing list for every run: a nested raise appends to it, runs it from the start and empties it,
    // which also ends the outer run. The count is read again at each step for that reason.
    // Emptied on an error too, so the calls left behind do not run again with the next raise.
    struct Emptied
    {
        InvokableCalls* calls;
        ~Emptied() { calls->Clear(); }
    } emptied{m_ExecutingCalls};
    m_ExecutingCalls->AddRange(m_PersistentCalls);
    m_ExecutingCalls->AddRange(m_RuntimeCalls);
    for (int32_t i = 0; i < m_ExecutingCalls->get_Count(); ++i)
        ScriptRuntime::CallVirtual<&BaseInvokableCall::Invoke>(m_ExecutingCalls->get_Item(i), parameters);
}
} // namespace OrrinEngine::Events

SCRIPT_DEFINE_CLASS(OrrinEngine::Events::InvokableCallList, System::Object, "OrrinEngine.Events", "InvokableCallList",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::Events::InvokableCallList;
    builder.Field<&InvokableCallList::m_PersistentCalls>("m_PersistentCalls", kFieldPrivate);
    builder.Field<&InvokableCallList::m_RuntimeCalls>("m_RuntimeCalls", kFieldPrivate);
    builder.Field<&InvokableCallList::m_ExecutingCalls>("m_ExecutingCalls", kFieldPrivate);
    SCRIPT_METHOD(AddPersistentInvokableCall);
    SCRIPT_METHOD(AddListener);
    SCRIPT_METHOD(RemoveListener);
    SCRIPT_METHOD(ClearPersistent);
    SCRIPT_METHOD(Invoke);
}
