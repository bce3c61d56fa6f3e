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
    if (prev == nullptr)
        return;
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

BehaviourList::~BehaviourList()
{
    while (!empty())
        head.next->RemoveFromList();
}

void BehaviourList::push_back(BehaviourListNode& node)
{
    node.prev = head.prev;
    node.next = &head;
    head.prev->next = &node;
    head.prev = &node;
}

void BehaviourList::splice_back(BehaviourList& other)
{
    if (other.empty())
        return;
    BehaviourListNode* first = other.head.next;
    BehaviourListNode* last = other.head.prev;
    first->prev = head.prev;
    head.prev->next = first;
    last->next = &head;
    head.prev = last;
    other.head.prev = other.head.next = &other.head;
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
    for (auto& entry : m_Lists)
        entry.second.active.splice_back(entry.second.pending);

    for (auto& entry : m_Lists)
    {
        BehaviourList& active = entry.second.active;
        // The pass's own list; members not reached when an entry unwinds go back to the active list.
        struct PassList
        {
            BehaviourList nodes;
            BehaviourList& returnTo;
            explicit PassList(BehaviourList& active) : returnTo(active) { nodes.splice_back(active); }
            ~PassList() { returnTo.splice_back(nodes); }
        } pass(active);

        while (!pass.nodes.empty())
        {
            BehaviourListNode* node = pass.nodes.head.next;
            node->RemoveFromList();
            active.push_back(*node);
            (node->owner->*Entry)();
        }
    }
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
