#pragma once

#include <cstdint>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"

class FixedBlockPool;
class ScriptBehaviour;

// A node of the GUI manager's dispatch list: a circular doubly linked list ordered by the depth each behaviour
// reported during its layout call. Nodes come from the GUI list-node pool.
struct GUIListNode
{
    GUIListNode* prev = this;
    GUIListNode* next = this;
    int32_t depth = 0;
    int32_t instanceID = 0;
    ScriptBehaviour* behaviour = nullptr;

    bool IsEmptyHead() const { return next == this; }
};

// The process-wide pool of dispatch-list nodes ("mempoolalloc"), made on first use and never destroyed.
FixedBlockPool& GetGUIListNodePool();
// Returns every node after the head to the pool; the head is left empty.
void FreeGUIListNodes(GUIListNode& head);
// Both lists ascending by depth; other's nodes move into receiving in order, equal depths after receiving's.
// Other ends empty.
void MergeByDepth(GUIListNode& receiving, GUIListNode& other);
// A stable sort of the list by ascending depth, without allocating.
void SortGUIListByDepth(GUIListNode& head);

// Drives the immediate-mode GUI: every input event of the frame and one repaint per rendered frame go to the
// behaviours whose script has a GUI method, each call preceded by a layout call for the same event. An input
// event stops at the first behaviour that uses it; the tab key moves keyboard focus; the mouse-used flag says
// whether the GUI lies under the mouse, for the script mouse events. Main thread only.
class GUIManager
{
public:
    GUIManager() = default;
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // The frame's event pass over the GUI event queue; what no behaviour used stays queued for scripts.
    void ProcessInputEvents();
    // On return the event carries the type it had after dispatch (used when a behaviour used it).
    void DoGUIEvent(InputEvent& event, bool inputPass);
    // Builds the repaint event from the last queued one (mouse position and modifiers) and dispatches it.
    void Repaint();

    bool GetMouseUsed() const { return m_MouseUsed; }
    const GUIKeyboardState& GetKeyboardState() const { return m_KeyboardState; }
    const InputEvent& GetLastInputEvent() const { return m_LastInputEvent; }

private:
    friend void CleanupGUIManager();
    void AppendDispatchEntry(ScriptBehaviour& behaviour, int depth);
    void LendKeyboardState(GUIState& state);
    void TakeBackKeyboardState(GUIState& state);
    void RunLayoutPass(GUIState& state, InputEvent& current);
    bool RunInputPass(GUIState& state);
    void RunRepaintPass(GUIState& state);
    void MoveKeyboardFocus(GUIState& state, int direction);

    bool m_MouseUsed = false;
    InputEvent m_LastInputEvent;
    GUIListNode m_DispatchList;
    GUIKeyboardState m_KeyboardState;
};

// Null outside the span between InitializeGUIManager and CleanupGUIManager.
GUIManager* GetGUIManagerPtr();
GUIManager& GetGUIManager();
// Engine start-up: the manager, then the GUI state.
void InitializeGUIManager();
// Engine shutdown: the GUI state, then the manager (its dispatch nodes back to the pool, the GUI behaviours
// unlinked but kept). Without a manager only the state goes.
void CleanupGUIManager();
