#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/OrrinEngineImage.h"

// OrrinEngine.UI.ObjectPool`1: recycles scratch objects (lists, mostly) so the per-frame UI work allocates
// nothing once the pool is warm. T is the pooled class; the pool hands out T*.

namespace OrrinEngine::UI
{
// The error is logged from a source file so this header stays light.
void LogPoolDoubleRelease();

template <class T>
class ObjectPool : public System::Object
{
    SCRIPT_GENERIC_CLASS(ObjectPool, "OrrinEngine.UI", "ObjectPool", OrrinEngine::GetScriptImage, System::Object)
public:
    using Callback = System::Action<T*>;

    ObjectPool(Callback* actionOnGet, Callback* actionOnRelease)
        : m_Stack(ScriptRuntime::New<System::Collections::Generic::List<T*>>()), m_ActionOnGet(actionOnGet),
          m_ActionOnRelease(actionOnRelease)
    {
    }

    T* Get()
    {
        T* element;
        if (m_Stack->get_Count() == 0)
        {
            element = ScriptRuntime::New<T>();
            ++m_CountAll;
        }
        else
        {
            element = m_Stack->get_Item(m_Stack->get_Count() - 1);
            m_Stack->RemoveAt(m_Stack->get_Count() - 1);
        }
        if (m_ActionOnGet)
            m_ActionOnGet->Invoke(element);
        return element;
    }

    // An element already in the pool is refused: pushed twice, it would be handed to two callers at once.
    void Release(T* element)
    {
        if (m_Stack->Contains(element))
        {
            LogPoolDoubleRelease();
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease->Invoke(element);
        m_Stack->Add(element);
    }

    int32_t get_countAll() { return m_CountAll; }
    int32_t get_countInactive() { return m_Stack->get_Count(); }
    int32_t get_countActive() { return m_CountAll - get_countInactive(); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ObjectPool>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Field<&ObjectPool::m_Stack>("m_Stack", kFieldPrivate);
        builder.template Field<&ObjectPool::m_ActionOnGet>("m_ActionOnGet", kFieldPrivate);
        builder.template Field<&ObjectPool::m_ActionOnRelease>("m_ActionOnRelease", kFieldPrivate);
        builder.template Field<&ObjectPool::m_CountAll>("<countAll>k__BackingField", kFieldPrivate);
        builder.template Method<&ObjectPool::Get>("Get");
        builder.template Method<&ObjectPool::Release>("Release");
        builder.template Method<&ObjectPool::get_countAll>("get_countAll");
        builder.template Method<&ObjectPool::get_countActive>("get_countActive");
        builder.template Method<&ObjectPool::get_countInactive>("get_countInactive");
    }

    System::Collections::Generic::List<T*>* m_Stack;
    Callback* m_ActionOnGet;
    Callback* m_ActionOnRelease;
    int32_t m_CountAll = 0;
};
} // namespace OrrinEngine::UI
