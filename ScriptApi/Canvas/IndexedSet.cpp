#include "ScriptApi/Canvas/IndexedSet.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::UI
{
IndexedSet::IndexedSet()
    : m_List(ScriptRuntime::New<System::Collections::Generic::List<System::Object*>>()),
      m_Dictionary(ScriptRuntime::New<System::Collections::Generic::Dictionary<System::Object*, int32_t>>())
{
}

bool IndexedSet::AddUnique(System::Object* item)
{
    if (m_Dictionary->ContainsKey(item))
        return false;
    m_Dictionary->Add(item, m_List->get_Count());
    m_List->Add(item);
    return true;
}

bool IndexedSet::Remove(System::Object* item)
{
    int32_t index = -1;
    if (!m_Dictionary->TryGetValue(item, index))
        return false;
    RemoveAt(index);
    return true;
}

bool IndexedSet::Contains(System::Object* item)
{
    return m_Dictionary->ContainsKey(item);
}

int32_t IndexedSet::get_Count()
{
    return m_List->get_Count();
}

System::Object* IndexedSet::get_Item(int32_t index)
{
    return m_List->get_Item(index);
}

void IndexedSet::set_Item(int32_t index, System::Object* item)
{
    System::Object* old = m_List->get_Item(index);
    m_Dictionary->Remove(old);
    m_List->set_Item(index, item);
    m_Dictionary->set_Item(item, index);
}

int32_t IndexedSet::IndexOf(System::Object* item)
{
    int32_t index = -1;
    return m_Dictionary->TryGetValue(item, index) ? index : -1;
}

void IndexedSet::Insert(int32_t, System::Object*)
{
    ScriptRuntime::RaiseNotSupportedException(
        "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
}

void IndexedSet::CopyTo(ScriptRuntime::ArrayOf<System::Object*>* array, int32_t arrayIndex)
{
    m_List->CopyTo(array, arrayIndex);
}

System::Object* IndexedSet::GetEnumerator()
{
    ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "NotImplementedException", "The method or operation is not implemented.");
}

void IndexedSet::Clear()
{
    m_List->Clear();
    m_Dictionary->Clear();
}

void IndexedSet::RemoveAt(int32_t index)
{
    System::Object* removed = m_List->get_Item(index);
    m_Dictionary->Remove(removed);
    const int32_t last = m_List->get_Count() - 1;
    if (index != last)
    {
        System::Object* moved = m_List->get_Item(last);
        m_List->set_Item(index, moved);
        m_Dictionary->set_Item(moved, index);
    }
    m_List->RemoveAt(last);
}

void IndexedSet::RemoveAll(bool (*match)(System::Object* item))
{
    int32_t i = 0;
    while (i < m_List->get_Count())
    {
        if (match(m_List->get_Item(i)))
            RemoveAt(i);
        else
            ++i;
    }
}

void IndexedSet::Sort(bool (*less)(System::Object* a, System::Object* b))
{
    const int32_t count = m_List->get_Count();
    if (count < 2)
        return;
    // In place with stack temporaries only: a side buffer on the C heap would hide items from the collector.
    System::Object** items = &(*m_List)[0];
    std::sort(items, items + count, less);
    for (int32_t i = 0; i < count; ++i)
        m_Dictionary->set_Item(items[i], i);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::IndexedSet, System::Object, "OrrinEngine.UI.Collections", "IndexedSet",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::IndexedSet;
    builder.Field<&IndexedSet::m_List>("m_List", ScriptRuntime::kFieldPrivate);
    builder.Field<&IndexedSet::m_Dictionary>("m_Dictionary", ScriptRuntime::kFieldPrivate);
    builder.Method<&IndexedSet::get_Count>("get_Count");
    builder.Method<&IndexedSet::Contains>("Contains");
    builder.Method<&IndexedSet::Clear>("Clear");
    builder.Method<&IndexedSet::get_Item>("get_Item");
    builder.Method<&IndexedSet::set_Item>("set_Item");
    builder.Method<&IndexedSet::IndexOf>("IndexOf");
    builder.Method<&IndexedSet::Insert>("Insert");
    builder.Method<&IndexedSet::CopyTo>("CopyTo");
    builder.Method<&IndexedSet::get_IsReadOnly>("get_IsReadOnly");
    builder.Method<&IndexedSet::GetEnumerator>("GetEnumerator");
}
