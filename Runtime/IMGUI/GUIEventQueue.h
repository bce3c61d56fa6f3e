#pragma once

#include <cstddef>
#include <vector>

#include "Runtime/IMGUI/InputEvent.h"

// The input events of the frame waiting for the immediate-mode GUI, first in, first out. The input layer
// appends, the GUI manager dispatches and erases what was used, scripts pop the rest, and the player loop
// empties it at the end of the frame. Main thread only.
class GUIEventQueue
{
public:
    // Copies the event in; ignored events are not kept.
    void Push(const InputEvent& event);
    // False (and the record untouched) when empty; otherwise the front event moves into the record.
    bool PopFront(InputEvent& out);
    int GetCount() const { return int(m_Events.size()); }
    InputEvent& GetAt(int index) { return m_Events[static_cast<std::size_t>(index)]; }
    // The others keep their order.
    void EraseAt(int index);
    void Clear() { m_Events.clear(); }

private:
    std::vector<InputEvent> m_Events;
};

// The one queue of the run; made at start-up and destroyed at shutdown by the registered callbacks. Null
// outside that span.
GUIEventQueue* GetGUIEventQueuePtr();
GUIEventQueue& GetGUIEventQueue();
// The start-up and shutdown entries (also for tests that run without the registered callbacks).
void CreateGUIEventQueue();
void DestroyGUIEventQueue();
