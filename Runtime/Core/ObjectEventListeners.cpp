/*
 * Keeps an object's event listeners in a singly linked list whose nodes come from one shared pool.
 * Adding links a node at the head, removing unlinks it and gives it back, and notifying walks the
 * list from the head. The pool is made on first use and is deleted only while no node is handed
 * out. Neither the pool pointer nor the count is locked here, so calls that touch them must not
 * overlap.
 */
#include <cstdint>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ObjectRegistryPrivate.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int32_t kEventPoolBubbleSize = 4096;

// The pool counts its nodes so shutdown leaves it alone while live objects still hold some.
FixedBlockPool* s_EventPool = nullptr;
size_t s_EventNodesInUse = 0;
} // namespace

FixedBlockPool& GetEventManager()
{
    if (s_EventPool == nullptr)
        s_EventPool = OrrinNew<FixedBlockPool>(kMemManager, "EventManager",
                                               static_cast<int32_t>(sizeof(Object::EventListenerNode)),
                                               kEventPoolBubbleSize, kMemPoolAlloc);
    return *s_EventPool;
}

Object::EventListenerNode* AllocateEventListenerNode()
{
    void* node = GetEventManager().Allocate();
    // A failed allocation is not counted: no free would bring the count back down, and the pool
    // could then never be destroyed.
    if (node != nullptr)
        ++s_EventNodesInUse;
    return static_cast<Object::EventListenerNode*>(node);
}

void FreeEventListenerNode(Object::EventListenerNode* node)
{
    if (node != nullptr && s_EventPool != nullptr)
    {
        s_EventPool->Deallocate(node);
        --s_EventNodesInUse;
    }
}

void FreeEventListenerNodes(Object::EventListenerNode* head)
{
    while (head != nullptr)
    {
        // Read before the free, which hands the node's memory back to the pool.
        Object::EventListenerNode* next = head->next;
        FreeEventListenerNode(head);
        head = next;
    }
}

void DestroyEventListenerPoolIfUnused()
{
    // Nodes still linked to live objects keep the pool alive.
    if (s_EventPool != nullptr && s_EventNodesInUse == 0)
    {
        OrrinDelete(s_EventPool, kMemManager);
        s_EventPool = nullptr;
    }
}

size_t GetEventListenerPoolBlockSize()
{
    return static_cast<size_t>(GetEventManager().GetBlockSize());
}

size_t GetEventListenerNodesInUse()
{
    return s_EventNodesInUse;
}

bool IsMainThreadForObjects()
{
    return CurrentThreadIsMainThread();
}

// Duplicates are not looked for: the same pair added twice is called twice and needs two removals.
// False means the pool gave no node and the list is unchanged.
bool Object::AddEventListener(EventCallback callback, void* userData)
{
    EventListenerNode* node = AllocateEventListenerNode();
    if (node == nullptr)
        return false;
    node->userData = userData;
    node->callback = callback;
    node->next = m_EventListeners;
    m_EventListeners = node;
    return true;
}

void Object::RemoveEventListener(EventCallback callback, void* userData)
{
    // Walks the links rather than the nodes, so the head and a later node are unlinked by the same
    // assignment.
    for (EventListenerNode** link = &m_EventListeners; *link != nullptr; link = &(*link)->next)
    {
        EventListenerNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            FreeEventListenerNode(node);
            return;
        }
    }
}

bool Object::HasEventListener(EventCallback callback, void* userData) const
{
    for (const EventListenerNode* node = m_EventListeners; node != nullptr; node = node->next)
        if (node->callback == callback && node->userData == userData)
            return true;
    return false;
}

// A listener added by a callback goes in at the head, behind the walk, so it is first called at
// the next event.
void Object::NotifyEventListeners(int eventKind)
{
    // The next node is read first: a listener may remove itself.
    for (EventListenerNode* node = m_EventListeners; node != nullptr;)
    {
        EventListenerNode* next = node->next;
        node->callback(node->userData, this, eventKind);
        node = next;
    }
}
