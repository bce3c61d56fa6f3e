#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// A list with a map from item to index: adding a present item does nothing, and removal moves the last item
// into the freed slot, so lookups and removals are constant time but the order does not survive a removal.

namespace OrrinEngine::UI
{
class IndexedSet : public System::Object
{
    SCRIPT_CLASS(IndexedSet)
public:
    IndexedSet();

    // False when the item was already present.
    bool AddUnique(System::Object* item);
    bool Remove(System::Object* item);
    bool Contains(System::Object* item);
    int32_t get_Count();
    System::Object* get_Item(int32_t index);
    // Replaces the item at the index: the old one is no longer contained, the new one maps to the index.
    void set_Item(int32_t index, System::Object* item);
    // -1 when absent.
    int32_t IndexOf(System::Object* item);
    // Always refused: the set keeps no order across removals, so a position means nothing.
    void Insert(int32_t index, System::Object* item);
    void CopyTo(ScriptRuntime::ArrayOf<System::Object*>* array, int32_t arrayIndex);
    bool get_IsReadOnly() { return false; }
    // Refused: callers walk the set by index.
    System::Object* GetEnumerator();
    void Clear();
    // Removes every item the predicate accepts, in place.
    void RemoveAll(bool (*match)(System::Object* item));
    // Sorts the items and indexes them again.
    void Sort(bool (*less)(System::Object* a, System::Object* b));

    System::Collections::Generic::List<System::Object*>* m_List = nullptr;
    System::Collections::Generic::Dictionary<System::Object*, int32_t>* m_Dictionary = nullptr;

private:
    void RemoveAt(int32_t index);
};
} // namespace OrrinEngine::UI
