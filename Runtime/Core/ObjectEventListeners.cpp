#include <cstdint>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ObjectRegistryPrivate.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr size_t kEventPoolBubbleSize = 4096;

// Fixed-size blocks carved from 4 KiB bubbles; free blocks form a LIFO list through their first word.
class EventListenerPool
{
public:
    static constexpr size_t kBlockSize = sizeof(Object::EventListenerNode);
    static constexpr size_t kBlocksPerBubble = kEventPoolBubbleSize / kBlockSize;

    ~EventListenerPool()
    {
        for (Bubble* bubble = m_Bubbles; bubble != nullptr;)
        {
            Bubble* next = bubble->next;
            LabeledFree(bubble, kMemPoolAlloc);
            bubble = next;
        }
    }

    void* Allocate()
    {
        if (m_FreeList == nullptr && !AddBubble())
            return nullptr;
        FreeBlock* block = m_FreeList;
        m_FreeList = block->next;
        ++m_InUse;
        return block;
    }

    void Deallocate(void* memory)
    {
        if (memory == nullptr)
            return;
        FreeBlock* block = static_cast<FreeBlock*>(memory);
        block->next = m_FreeList;
        m_FreeList = block;
        --m_InUse;
    }

    size_t InUse() const { return m_InUse; }

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };
    // The bubble's first block records the chain of bubbles, so the pool needs no array of them.
    struct Bubble
    {
        Bubble* next;
    };

    bool AddBubble()
    {
        uint8_t* memory = static_cast<uint8_t*>(
            LabeledMalloc(kEventPoolBubbleSize, 16, kMemPoolAlloc, kAllocateOptionReturnNullIfOutOfMemory));
        if (memory == nullptr)
        {
            ErrorString("out of memory!");
            return false;
        }
        Bubble* bubble = reinterpret_cast<Bubble*>(memory);
        bubble->next = m_Bubbles;
        m_Bubbles = bubble;
        for (size_t i = kBlocksPerBubble - 1; i >= 1; --i)
        {
            FreeBlock* block = reinterpret_cast<FreeBlock*>(memory + i * kBlockSize);
            block->next = m_FreeList;
            m_FreeList = block;
        }
        return true;
    }

    Bubble* m_Bubbles = nullptr;
    FreeBlock* m_FreeList = nullptr;
    size_t m_InUse = 0;
};

static_assert(EventListenerPool::kBlocksPerBubble >= 2, "a bubble must hold its chain block and a node");

EventListenerPool* s_EventPool = nullptr;

EventListenerPool& EventPool()
{
    if (s_EventPool == nullptr)
        s_EventPool = OrrinNew<EventListenerPool>(kMemManager);
    return *s_EventPool;
}
} // namespace

Object::EventListenerNode* AllocateEventListenerNode()
{
    return static_cast<Object::EventListenerNode*>(EventPool().Allocate());
}

void FreeEventListenerNode(Object::EventListenerNode* node)
{
    if (node != nullptr && s_EventPool != nullptr)
        s_EventPool->Deallocate(node);
}

void FreeEventListenerNodes(Object::EventListenerNode* head)
{
    while (head != nullptr)
    {
        Object::EventListenerNode* next = head->next;
        FreeEventListenerNode(head);
        head = next;
    }
}

void DestroyEventListenerPoolIfUnused()
{
    // Nodes still linked to live objects keep the pool alive.
    if (s_EventPool != nullptr && s_EventPool->InUse() == 0)
    {
        OrrinDelete(s_EventPool, kMemManager);
        s_EventPool = nullptr;
    }
}

size_t GetEventListenerPoolBlockSize()
{
    return EventListenerPool::kBlockSize;
}

size_t GetEventListenerNodesInUse()
{
    return s_EventPool ? s_EventPool->InUse() : 0;
}

bool IsMainThreadForObjects()
{
    return CurrentThreadIsMainThread();
}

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
