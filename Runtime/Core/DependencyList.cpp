/*
 * Links the two sides by position: each entry or link holds the index of its partner, so unlinking
 * needs no search. Attach and LinkPair append at the end. RemoveEntry fills the hole from the end,
 * so entry order is not kept and stored indices must be corrected on each move.
 */
#include "Runtime/Core/DependencyList.h"

#include <algorithm>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"

void DependencyLink::Attach(DependencyList& list, DependencyLink& link)
{
    Clear(link);
    link.m_List = &list;
    link.m_Index = list.GetCount();
    list.Append(DependencyList::Entry{&link, -1});
}

void DependencyLink::Clear(DependencyLink& link)
{
    if (link.m_List == nullptr)
        return;
    DependencyList* list = link.m_List;
    const int index = link.m_Index;
    link.m_List = nullptr;
    link.m_Index = -1;
    list->RemoveEntry(index);
}

void DependencyList::Append(const Entry& entry)
{
    if (m_Entries.size() == m_Entries.capacity())
        m_Entries.reserve(m_Entries.empty() ? 1 : m_Entries.size() * 2);
    m_Entries.push_back(entry);
}

void DependencyList::LinkPair(DependencyList& a, DependencyList& b)
{
    const int indexInA = a.GetCount();
    // When a list is paired with itself, the first Append shifts the second entry by one: an empty
    // list gets {self, 1} at 0 and {self, 0} at 1.
    const int indexInB = b.GetCount() + (&a == &b ? 1 : 0);
    a.Append(Entry{&b, indexInB});
    b.Append(Entry{&a, indexInA});
}

// Leaves the removed entry's own partner untouched, so callers reset or pop that half themselves.
void DependencyList::RemoveEntry(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const int last = GetCount() - 1;
    if (index != last)
    {
        const Entry moved = m_Entries[size_t(last)];
        m_Entries[size_t(index)] = moved;
        if (moved.backIndex == -1)
            static_cast<DependencyLink*>(moved.target)->m_Index = index;
        else
            static_cast<DependencyList*>(moved.target)->m_Entries[size_t(moved.backIndex)].backIndex = index;
    }
    m_Entries.pop_back();
}

void DependencyList::Clear(DependencyList& list)
{
    while (!list.m_Entries.empty())
    {
        // Copied and popped before the partner is told, since RemoveEntry on the other list may
        // write a new backIndex into this one.
        const Entry entry = list.m_Entries.back();
        list.m_Entries.pop_back();
        if (entry.backIndex == -1)
        {
            auto* link = static_cast<DependencyLink*>(entry.target);
            link->m_List = nullptr;
            link->m_Index = -1;
        }
        else if (entry.target != &list)
            static_cast<DependencyList*>(entry.target)->RemoveEntry(entry.backIndex);
    }
    list.m_Entries.clear();
    list.m_Entries.shrink_to_fit();
}

void DependencyList::SendMessageToAll(DependencyList& list, const EngineMessage& message)
{
    // Receivers can shrink the list, so the index is clamped: if 5 entries drop to 2 while i is 4,
    // the next i is min(3, 1) = 1.
    for (int i = list.GetCount() - 1; i >= 0; i = std::min(i - 1, list.GetCount() - 1))
    {
        const Entry& entry = list.m_Entries[size_t(i)];
        Object* owner = entry.backIndex == -1 ? static_cast<DependencyLink*>(entry.target)->GetOwner()
                                              : static_cast<DependencyList*>(entry.target)->GetOwner();
        if (owner == nullptr)
            continue;
        MessagePayload payload;
        SendEngineMessageToObject(owner, message, payload);
    }
}
