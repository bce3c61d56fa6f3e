#include "Runtime/Core/BehaviourManager.h"

#include "Runtime/Core/Behaviour.h"

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

namespace
{
// The passes running now, innermost first. A node unlinked while a pass is about to reach it moves that pass
// on to the node after it, so passes walk their lists in place without copying them.
struct PassCursor
{
    BehaviourListNode* next;
    PassCursor* outer;
};
PassCursor* s_Passes = nullptr;
} // namespace

void BehaviourListNode::RemoveFromList()
{
    if (prev == nullptr)
        return;
    for (PassCursor* pass = s_Passes; pass != nullptr; pass = pass->outer)
        if (pass->next == this)
            pass->next = next;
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
        // Popped on unwind too, so an entry that throws leaves no stale cursor behind.
        struct PassScope
        {
            PassCursor cursor;
            explicit PassScope(BehaviourListNode* first) : cursor{first, s_Passes} { s_Passes = &cursor; }
            ~PassScope() { s_Passes = cursor.outer; }
        } pass(active.head.next);

        while (pass.cursor.next != &active.head)
        {
            BehaviourListNode* node = pass.cursor.next;
            pass.cursor.next = node->next;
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
