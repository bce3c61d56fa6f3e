#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class Behaviour;
class BehaviourList;

// A call a pass makes in place of the member's entry, from what the slot holds, without touching the member:
// a member sets one while its entry's whole work is that call and clears it when that stops being true.
using BehaviourDirectCall = void (*)(Behaviour& owner, void* target, void* entry, const void* data);

// A component's membership of one list, embedded in the component, one per list it can join.
struct BehaviourListNode
{
    Behaviour* owner = nullptr;
    BehaviourList* list = nullptr;
    uint32_t index = 0;

    explicit BehaviourListNode(Behaviour* o = nullptr) : owner(o) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    ~BehaviourListNode() { RemoveFromList(); }

    bool IsInList() const { return list != nullptr; }
    // Leaves whatever list holds it; a node in no list is left alone.
    void RemoveFromList();
    // Only while in a list; leaving or joining again clears it.
    void SetDirectCall(BehaviourDirectCall call, void* target, void* entry, const void* data);
    void ClearDirectCall();
};

// Members in a dense array, in the order they joined. A walk reads the next member from the array instead
// of from the previous member's memory, so a pass over thousands of scattered objects does not wait on each
// one in turn. Leaving empties the slot (order kept, constant time); the slots close up before a walk when
// no other walk of the list is under way.
class BehaviourList
{
public:
    BehaviourList() = default;
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Leaves the members unlinked rather than pointing at a freed list.
    ~BehaviourList();

    bool empty() const { return m_Slots.size() == m_Holes; }
    size_t size() const { return m_Slots.size() - m_Holes; }
    // Takes the node out of any list it is in, then appends it.
    void push_back(BehaviourListNode& node);
    // Moves every member of other, in order, to the end of this list.
    void splice_back(BehaviourList& other);
    // Unlinks every member; the members themselves stay.
    void clear();

    // Calls f(Behaviour&) on the members present when the walk began, in order. A member that leaves before
    // its turn is skipped; one that joins (or leaves and joins again) during the walk waits for the next.
    template <class F>
    void ForEach(F&& f);
    // The same walk, newest member first: for lists whose members join at the head.
    template <class F>
    void ForEachNewestFirst(F&& f);

private:
    friend struct BehaviourListNode;
    struct Slot
    {
        Behaviour* owner;
        BehaviourListNode* node;
        BehaviourDirectCall call;
        void* target;
        void* entry;
        const void* data;
    };
    struct WalkScope
    {
        BehaviourList& list;
        explicit WalkScope(BehaviourList& l) : list(l) { ++list.m_Walkers; }
        ~WalkScope() { --list.m_Walkers; }
    };
    void CloseGaps();

    std::vector<Slot> m_Slots;
    uint32_t m_Holes = 0;
    uint32_t m_Walkers = 0;
};

template <class F>
void BehaviourList::ForEach(F&& f)
{
    if (m_Holes != 0 && m_Walkers == 0)
        CloseGaps();
    // Counted on unwind too, so an entry that throws leaves the list free to close its gaps again.
    WalkScope walk(*this);
    const size_t end = m_Slots.size();
    for (size_t i = 0; i < end; ++i)
    {
        const Slot& slot = m_Slots[i];
        if (slot.call != nullptr)
            slot.call(*slot.owner, slot.target, slot.entry, slot.data);
        else if (slot.owner != nullptr)
            f(*slot.owner);
    }
}

template <class F>
void BehaviourList::ForEachNewestFirst(F&& f)
{
    if (m_Holes != 0 && m_Walkers == 0)
        CloseGaps();
    WalkScope walk(*this);
    for (size_t i = m_Slots.size(); i-- > 0;)
    {
        const Slot& slot = m_Slots[i];
        if (slot.call != nullptr)
            slot.call(*slot.owner, slot.target, slot.entry, slot.data);
        else if (slot.owner != nullptr)
            f(*slot.owner);
    }
}

// Calls one per-phase entry on its members, grouped by execution order, lowest first. Members added
// during a pass wait for the next pass; members removed before their turn are not called.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager();

    virtual void Update() = 0;

    // Unlinks the node, then appends it to the pending list of that order.
    void InsertIntoOrderList(int executionOrder, BehaviourListNode& node);
    int GetOrderCount() const { return int(m_Lists.size()); }

protected:
    template <void (Behaviour::*Entry)()>
    void CommonUpdate();

private:
    struct OrderLists
    {
        BehaviourList active;
        BehaviourList pending;
    };
    std::map<int, OrderLists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// The behaviour class's initialise and clean-up hooks: Behaviour, Fixed, Late, Update in that order.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
bool HasBehaviourManagers();
