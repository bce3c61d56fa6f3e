/*
 * Holds input events in a vector whose front is the oldest, behind one process-wide instance. The
 * registered callbacks create and destroy that instance; GetGUIEventQueue also creates it on
 * demand, while GetGUIEventQueuePtr may return null.
 */
#include "Runtime/IMGUI/GUIEventQueue.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/InitCallbacks.h"

namespace
{
GUIEventQueue* s_GUIEventQueue = nullptr;

[[maybe_unused]] const int s_GUIEventQueueCallbacks =
    RegisterInitAndCleanupCallbacks(0, &CreateGUIEventQueue, &DestroyGUIEventQueue, 0);
} // namespace

void GUIEventQueue::Push(const InputEvent& event)
{
    if (event.type == InputEvent::kIgnore)
        return;
    m_Events.push_back(event);
}

bool GUIEventQueue::PopFront(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.erase(m_Events.begin());
    return true;
}

void GUIEventQueue::EraseAt(int index)
{
    // An index outside 0 to GetCount() - 1 is ignored, negative ones included.
    if (index >= 0 && index < GetCount())
        m_Events.erase(m_Events.begin() + index);
}

GUIEventQueue* GetGUIEventQueuePtr()
{
    return s_GUIEventQueue;
}

GUIEventQueue& GetGUIEventQueue()
{
    // Reached before start-up only by tests; the queue is made then rather than crash.
    if (s_GUIEventQueue == nullptr)
        CreateGUIEventQueue();
    return *s_GUIEventQueue;
}

void CreateGUIEventQueue()
{
    if (s_GUIEventQueue == nullptr)
        s_GUIEventQueue = OrrinNew<GUIEventQueue>(kMemInput);
}

void DestroyGUIEventQueue()
{
    OrrinDelete(s_GUIEventQueue, kMemInput);
    // Nulling the pointer lets a later CreateGUIEventQueue make a fresh queue, since creation is
    // skipped while it is set.
    s_GUIEventQueue = nullptr;
}
