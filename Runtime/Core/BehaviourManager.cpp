/*
 * Runs the per-frame entries of behaviours grouped by execution order. A behaviour joins through
 * InsertIntoOrderList, which parks its node in the pending list of its order; the next
 * CommonUpdate moves pending members to the active list and walks that. Each node and its slot
 * point at each other, so whatever moves or empties a slot must also update the node. The four
 * managers are global singletons, and the getters dereference them unchecked, so
 * CreateBehaviourManagers must run first.
 */
#include "Runtime/Core/BehaviourManager.h"

#include "Runtime/Core/Behaviour.h"

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

void BehaviourListNode::RemoveFromList()
{
    if (list == nullptr)
        return;
    // The slot is blanked rather than erased: erasing would shift later members, making their
    // stored indices wrong and a walk under way skip one.
    list->m_Slots[index] = BehaviourList::Slot{};
    ++list->m_Holes;
    list = nullptr;
}

void BehaviourListNode::SetDirectCall(BehaviourDirectCall call, void* target, void* entry, const void* data)
{
    if (list == nullptr)
        return;
    BehaviourList::Slot& slot = list->m_Slots[index];
    slot.call = call;
    slot.target = target;
    slot.entry = entry;
    slot.data = data;
}

void BehaviourListNode::ClearDirectCall()
{
    if (list != nullptr)
        list->m_Slots[index].call = nullptr;
}

BehaviourList::~BehaviourList()
{
    for (Slot& slot : m_Slots)
        if (slot.node != nullptr)
            slot.node->list = nullptr;
}

void BehaviourList::push_back(BehaviourListNode& node)
{
    // Leaving comes first because the node's old slot may be in this very list and then counts as
    // a hole below. With 10 slots, 5 holes are kept; a sixth closes the gaps, and the node gets
    // index 4.
    node.RemoveFromList();
    // A list that is seldom walked (or never, while nothing drives it) still must not grow with every
    // leave and join.
    if (m_Holes > m_Slots.size() / 2 && m_Walkers == 0)
        CloseGaps();
    node.list = this;
    node.index = uint32_t(m_Slots.size());
    m_Slots.push_back(Slot{node.owner, &node, nullptr, nullptr, nullptr, nullptr});
}

void BehaviourList::splice_back(BehaviourList& other)
{
    if (other.m_Slots.empty())
        return;
    for (Slot& slot : other.m_Slots)
        if (slot.node != nullptr)
        {
            slot.node->list = this;
            slot.node->index = uint32_t(m_Slots.size());
            // The slot is copied whole, so a direct call set while pending still holds in the
            // active list.
            m_Slots.push_back(slot);
        }
    other.m_Slots.clear();
    other.m_Holes = 0;
}

void BehaviourList::clear()
{
    for (Slot& slot : m_Slots)
        if (slot.node != nullptr)
        {
            slot.node->list = nullptr;
            slot = Slot{};
            ++m_Holes;
        }
    // A walk under way keeps reading its slots, now empty.
    if (m_Walkers == 0)
        CloseGaps();
}

void BehaviourList::CloseGaps()
{
    // Compacts in place: kept never passes the slot being read, so no unread member is
    // overwritten. Slots A, hole, B become A, B, with B's index going from 2 to 1. Must not run
    // during a walk, which steps by index.
    size_t kept = 0;
    for (Slot& slot : m_Slots)
        if (slot.node != nullptr)
        {
            slot.node->index = uint32_t(kept);
            m_Slots[kept++] = slot;
        }
    m_Slots.resize(kept);
    m_Holes = 0;
}

BaseBehaviourManager::~BaseBehaviourManager() = default;

void BaseBehaviourManager::InsertIntoOrderList(int executionOrder, BehaviourListNode& node)
{
    node.RemoveFromList();
    m_Lists[executionOrder].pending.push_back(node);
}

template <void (Behaviour::*Entry)()>
void BaseBehaviourManager::CommonUpdate()
{
    // All orders are spliced before any entry runs, so a behaviour inserted by another's entry
    // stays pending until the next pass, even when its order is still to come.
    for (auto& entry : m_Lists)
        entry.second.active.splice_back(entry.second.pending);

    for (auto& entry : m_Lists)
        entry.second.active.ForEach([](Behaviour& behaviour) { (behaviour.*Entry)(); });
}

void BehaviourManager::Update()
{
    CommonUpdate<&Behaviour::Update>();
}

void FixedBehaviourManager::Update()
{
    CommonUpdate<&Behaviour::FixedUpdate>();
}

void LateBehaviourManager::Update()
{
    CommonUpdate<&Behaviour::LateUpdate>();
}

void UpdateManager::Update()
{
    CommonUpdate<&Behaviour::Update>();
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}

void CreateBehaviourManagers()
{
    // The first pointer stands for all four, which are created and destroyed together.
    if (s_BehaviourManager != nullptr)
        return;
    s_BehaviourManager = new BehaviourManager();
    s_FixedBehaviourManager = new FixedBehaviourManager();
    s_LateBehaviourManager = new LateBehaviourManager();
    s_UpdateManager = new UpdateManager();
}

void DestroyBehaviourManagers()
{
    delete s_BehaviourManager;
    s_BehaviourManager = nullptr;
    delete s_FixedBehaviourManager;
    s_FixedBehaviourManager = nullptr;
    delete s_LateBehaviourManager;
    s_LateBehaviourManager = nullptr;
    delete s_UpdateManager;
    s_UpdateManager = nullptr;
}

bool HasBehaviourManagers()
{
    return s_BehaviourManager != nullptr;
}
