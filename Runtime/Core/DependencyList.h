#pragma once

#include <cstddef>
#include <vector>

class Object;
class DependencyList;
struct EngineMessage;

// Two-way links between an object that others depend on (its DependencyList) and its dependents (each
// with a DependencyLink, or a DependencyList of its own paired with it), so that either side can go
// away first. Main thread.

class DependencyLink
{
public:
    explicit DependencyLink(Object* owner) : m_Owner(owner) {}
    ~DependencyLink() { Clear(*this); }
    DependencyLink(const DependencyLink&) = delete;
    DependencyLink& operator=(const DependencyLink&) = delete;

    // Leaves any list it is in first.
    static void Attach(DependencyList& list, DependencyLink& link);
    static void Clear(DependencyLink& link);

    Object* GetOwner() const { return m_Owner; }
    DependencyList* GetList() const { return m_List; }
    int GetIndex() const { return m_Index; }

private:
    friend class DependencyList;
    Object* m_Owner;
    DependencyList* m_List = nullptr;
    int m_Index = -1;
};

class DependencyList
{
public:
    struct Entry
    {
        void* target;
        // -1: target is a DependencyLink. Otherwise target is a DependencyList and this is the position of
        // the partner entry in it.
        int backIndex;
    };

    explicit DependencyList(Object* owner) : m_Owner(owner) {}
    ~DependencyList() { Clear(*this); }
    DependencyList(const DependencyList&) = delete;
    DependencyList& operator=(const DependencyList&) = delete;

    static void LinkPair(DependencyList& a, DependencyList& b);
    // Detaches every link and unpairs every list.
    static void Clear(DependencyList& list);
    // Sends the message, without argument, to the owner of every entry, last first. Receivers may detach
    // themselves or others meanwhile.
    static void SendMessageToAll(DependencyList& list, const EngineMessage& message);

    Object* GetOwner() const { return m_Owner; }
    int GetCount() const { return int(m_Entries.size()); }
    const Entry& GetEntry(int index) const { return m_Entries[size_t(index)]; }
    // Moves the last entry into the hole and tells the moved entry's partner.
    void RemoveEntry(int index);

private:
    friend class DependencyLink;
    void Append(const Entry& entry);

    Object* m_Owner;
    std::vector<Entry> m_Entries;
};
