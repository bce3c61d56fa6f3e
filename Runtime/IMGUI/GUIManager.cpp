/*
 * Dispatches each GUI event in two steps: a layout pass calls the participating behaviours and
 * builds a list sorted by the depth they leave behind, then an input or repaint pass walks that
 * list. Input runs from the lowest depth up and stops at the first use, while repaint runs from
 * the highest down, so low depths draw last and get input first. Keyboard focus and the windows
 * are lent to the shared GUIState for the length of one event and taken back afterwards. List
 * entries carry instance IDs, because script calls can destroy behaviours between the passes.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include <new>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/IMGUI/UserAuthorizationDialogObject.h"
#include "Runtime/Utilities/UserAuthorization.h"

namespace
{
constexpr int32_t kGUIListNodeBubbleSize = 0x8000;

GUIManager* s_GUIManager = nullptr;

void UnlinkGUIListNode(GUIListNode& node)
{
    node.prev->next = node.next;
    node.next->prev = node.prev;
    // Self-linking leaves the node in the same state as an empty head, so no stale neighbours
    // remain.
    node.prev = node.next = &node;
}

// With the head as position this appends at the tail, because the list is circular. The node's old
// links are overwritten, so it must already be out of any other list.
void InsertGUIListNodeBefore(GUIListNode& position, GUIListNode& node)
{
    node.prev = position.prev;
    node.next = &position;
    position.prev->next = &node;
    position.prev = &node;
}

// A behaviour destroyed by an earlier call of the same event is skipped rather than called.
ScriptBehaviour* ResolveDispatchEntry(const GUIListNode& node)
{
    return Object::IDToPointer(node.instanceID) == node.behaviour ? node.behaviour : nullptr;
}

// True only when the behaviour still exists and its call reports the event as used; a destroyed
// one counts as not using it.
bool CallDispatchEntry(const GUIListNode& node)
{
    ScriptBehaviour* behaviour = ResolveDispatchEntry(node);
    return behaviour != nullptr && behaviour->CallOnGUI(1, 0);
}

GUIControlIDList* DispatchEntryIDList(const GUIListNode& node)
{
    ScriptBehaviour* behaviour = ResolveDispatchEntry(node);
    return behaviour != nullptr ? static_cast<GUIControlIDList*>(behaviour->GetObjectGUIState()) : nullptr;
}
} // namespace

FixedBlockPool& GetGUIListNodePool()
{
    // Registered pools live until the registry's shutdown, after every list that could hold nodes.
    static FixedBlockPool* pool = []
    {
        FixedBlockPool* made = OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", int32_t(sizeof(GUIListNode)),
                                                        kGUIListNodeBubbleSize, kMemPoolAlloc);
        RegisterBlockPool(made);
        return made;
    }();
    return *pool;
}

void FreeGUIListNodes(GUIListNode& head)
{
    FixedBlockPool& pool = GetGUIListNodePool();
    for (GUIListNode* node = head.next; node != &head;)
    {
        // The successor is read first because the node's memory goes back to the pool below. The
        // destructor is called by hand since the nodes were built with placement new.
        GUIListNode* next = node->next;
        node->~GUIListNode();
        pool.Deallocate(node);
        node = next;
    }
    head.prev = head.next = &head;
}

// Only a strictly smaller depth moves ahead of r, which keeps the merge stable. Merging 0,1,3 with
// 1,2 moves nothing before the first two, then puts the other list's 1 and 2 before the 3, giving
// 0,1,1,2,3.
void MergeByDepth(GUIListNode& receiving, GUIListNode& other)
{
    for (GUIListNode* r = receiving.next; r != &receiving; r = r->next)
        while (!other.IsEmptyHead() && other.next->depth < r->depth)
        {
            GUIListNode* moved = other.next;
            UnlinkGUIListNode(*moved);
            InsertGUIListNodeBefore(*r, *moved);
        }
    while (!other.IsEmptyHead())
    {
        GUIListNode* moved = other.next;
        UnlinkGUIListNode(*moved);
        InsertGUIListNodeBefore(receiving, *moved);
    }
}

void SortGUIListByDepth(GUIListNode& head)
{
    int count = 0;
    for (GUIListNode* node = head.next; node != &head; node = node->next)
        ++count;
    if (count < 2)
        return;
    // The second half moves to its own head; merging it back keeps equal depths in list order.
    GUIListNode second;
    // With five nodes the middle is the third, so two stay under head and three move to second.
    // Both halves are non-empty from two nodes up, so the recursion ends.
    GUIListNode* middle = head.next;
    for (int i = 0; i < count / 2; ++i)
        middle = middle->next;
    second.next = middle;
    second.prev = head.prev;
    head.prev->next = &second;
    // Both reads of middle->prev must come before the last assignment overwrites it, or the first
    // half would lose its tail.
    head.prev = middle->prev;
    middle->prev->next = &head;
    middle->prev = &second;
    SortGUIListByDepth(head);
    SortGUIListByDepth(second);
    MergeByDepth(head, second);
}

GUIManager::~GUIManager()
{
    FreeGUIListNodes(m_DispatchList);
    delete m_KeyboardState.windows;
}

void GUIManager::ProcessInputEvents()
{
    GUIEventQueue& queue = GetGUIEventQueue();
    if (queue.GetCount() > 0)
        m_LastInputEvent = queue.GetAt(queue.GetCount() - 1);
    // Indices are collected in ascending order and erased from the back, so an erase never shifts
    // one still to come: for 1 and 3, event 3 goes first and 1 still names the same event.
    std::vector<int> used;
    for (int i = 0; i < queue.GetCount(); ++i)
    {
        InputEvent event = queue.GetAt(i);
        // Mouse moves never reach GUI code.
        if (event.type == InputEvent::kMouseMove)
            continue;
        DoGUIEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(i);
    }
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        queue.EraseAt(*it);
}

void GUIManager::Repaint()
{
    // Only the type is replaced on this copy, so the remembered event itself stays as it was for
    // later repaints.
    InputEvent event = m_LastInputEvent;
    event.type = InputEvent::kRepaint;
    DoGUIEvent(event, false);
}

void GUIManager::AppendDispatchEntry(ScriptBehaviour& behaviour, int depth)
{
    void* block = GetGUIListNodePool().Allocate();
    // Without a block the behaviour gets no entry, so the input or repaint pass after this layout
    // leaves it out.
    if (block == nullptr)
        return;
    GUIListNode* node = new (block) GUIListNode();
    node->depth = depth;
    node->instanceID = behaviour.GetInstanceID();
    node->behaviour = &behaviour;
    InsertGUIListNodeBefore(m_DispatchList, *node);
}

void GUIManager::LendKeyboardState(GUIState& state)
{
    state.m_KeyboardControl = m_KeyboardState.keyboardControl;
    state.m_HasKeyboardFocus = m_KeyboardState.hasKeyboardFocus;
    state.m_Windows = m_KeyboardState.windows;
    // The window list has one holder at a time. Clearing the pointer here keeps the manager's
    // destructor from deleting windows that the state now holds.
    m_KeyboardState.windows = nullptr;
}

void GUIManager::TakeBackKeyboardState(GUIState& state)
{
    m_KeyboardState.keyboardControl = state.m_KeyboardControl;
    m_KeyboardState.hasKeyboardFocus = state.m_HasKeyboardFocus;
    m_KeyboardState.windows = state.m_Windows;
    state.m_Windows = nullptr;
    ReleaseGUIWindowReferences(m_KeyboardState.windows);
}

void GUIManager::RunLayoutPass(GUIState& state, InputEvent& current)
{
    ScriptBehaviour* dialog = GetUserAuthorizationDialog(GetUserAuthorizationState());
    std::vector<ScriptBehaviour*> participants;
    BehaviourList& list = GetGUIBehaviourList();
    // While a dialog exists it is the sole participant, so no other behaviour gets an entry or
    // sees the event.
    if (dialog != nullptr)
        participants.push_back(dialog);
    else
    {
        // The calls below run over this snapshot, so scripts that change the behaviour list do not
        // disturb the loop.
        participants.reserve(list.size());
        list.ForEach([&](Behaviour& behaviour) { participants.push_back(static_cast<ScriptBehaviour*>(&behaviour)); });
    }
    FreeGUIListNodes(m_DispatchList);
    if (participants.empty())
        return;
    // IDs are taken before any script runs, because reading one from a behaviour that was since
    // destroyed would touch freed memory.
    std::vector<int32_t> ids;
    ids.reserve(participants.size());
    for (ScriptBehaviour* behaviour : participants)
        ids.push_back(behaviour->GetInstanceID());

    const int type = current.type;
    current.type = InputEvent::kLayout;
    BeginGUIWindows(state, true);
    for (size_t i = 0; i < participants.size(); ++i)
    {
        ScriptBehaviour* behaviour = participants[i];
        // A GUI call may destroy behaviours that come after it.
        if (Object::IDToPointer(ids[i]) != behaviour)
            continue;
        behaviour->CallOnGUI(1, 0);
        // Checked again because the behaviour may have destroyed itself in its own call. The depth
        // is read at once, before the next behaviour's call can change it.
        if (Object::IDToPointer(ids[i]) == behaviour)
            AppendDispatchEntry(*behaviour, state.m_Depth);
    }
    state.GetClipState().BeginOnGUI(current);
    EndGUIWindows(state);
    state.GetClipState().EndOnGUI(current);
    SortGUIListByDepth(m_DispatchList);
    // The following pass must see the real event type again; this also discards any type set
    // during layout.
    current.type = type;
}

bool GUIManager::RunInputPass(GUIState& state)
{
    state.m_MouseUsed = m_MouseUsed;
    bool used = false;
    bool windowsDone = false;
    // For depths 0, 0, 1, 2 the third node's call is the one bracketed by the windows. If an
    // earlier node uses the event, the loop ends and the windows are not reached.
    for (GUIListNode* node = m_DispatchList.next; node != &m_DispatchList && !used; node = node->next)
    {
        // Windows get the event once, before the first behaviour of depth above 0 (or the last one).
        if (!windowsDone && (node->next == &m_DispatchList || node->depth > 0))
        {
            windowsDone = true;
            BeginGUIWindows(state, true);
            used = CallDispatchEntry(*node);
            EndGUIWindows(state);
        }
        else
            used = CallDispatchEntry(*node);
    }
    return used;
}

// Walks the list backwards. For depths 0, 1, 2 the calls go 2, 1, then the windows, then 0, so
// behaviours below depth 1 draw over the windows.
void GUIManager::RunRepaintPass(GUIState& state)
{
    state.m_MouseUsed = false;
    m_MouseUsed = false;
    BeginGUIWindows(state, true);
    bool windowsDrawn = false;
    InputEvent& current = state.GetCurrentEvent();
    for (GUIListNode* node = m_DispatchList.prev; node != &m_DispatchList; node = node->prev)
    {
        CallDispatchEntry(*node);
        if (!windowsDrawn && (node->prev == &m_DispatchList || node->prev->depth < 1))
        {
            windowsDrawn = true;
            state.GetClipState().BeginOnGUI(current);
            EndGUIWindows(state);
            state.GetClipState().EndOnGUI(current);
        }
    }
}

void GUIManager::MoveKeyboardFocus(GUIState& state, int direction)
{
    // A focused window keeps tabbing within its own controls; otherwise the lists of all living
    // behaviours are joined in depth order. The lists supply the IDs they recorded during the
    // key-down pass, so this has to run after it.
    std::vector<GUIControlIDList*> lists;
    if (GUIWindow* focused = GetFocusedGUIWindow(state))
        lists.push_back(&focused->controlIDs);
    else
        for (GUIListNode* node = m_DispatchList.next; node != &m_DispatchList; node = node->next)
            if (GUIControlIDList* ids = DispatchEntryIDList(*node))
                lists.push_back(ids);
    state.CycleKeyboardFocus(lists, direction > 0);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool inputPass)
{
    GUIState& state = GetGUIState();
    state.SetEvent(event);
    InputEvent& current = state.GetCurrentEvent();
    if (GetGUIBehaviourList().empty() && GetUserAuthorizationDialog(GetUserAuthorizationState()) == nullptr)
    {
        m_MouseUsed = false;
        return;
    }
    LendKeyboardState(state);
    // Kept from before the passes, since a behaviour that uses the event changes current.type and
    // the mouse checks below need the original.
    const int type = current.type;
    int tabDirection = 0;
    // The OR accepts two characters: 9 | 16 and 25 | 16 are both 25, so tab (9) and 25 match. The
    // direction depends on shift alone.
    if (type == InputEvent::kKeyDown && (current.character | 16) == 25)
        tabDirection = (current.modifiers & InputEvent::kShift) != 0 ? -1 : 1;

    RunLayoutPass(state, current);
    if (inputPass)
    {
        const bool used = RunInputPass(state);
        // A click outside every control takes the keyboard focus away.
        if (type == InputEvent::kMouseDown && !used)
            state.m_KeyboardControl = 0;
        if ((type == InputEvent::kMouseDown || type == InputEvent::kMouseUp) && used)
            state.m_MouseUsed = true;
    }
    else
        RunRepaintPass(state);

    // Focus moves only when nobody used the key, so a control that consumes tab itself keeps the
    // focus.
    if (tabDirection != 0 && current.type != InputEvent::kUsed && !m_DispatchList.IsEmptyHead())
        MoveKeyboardFocus(state, tabDirection);
    TakeBackKeyboardState(state);
    m_MouseUsed = state.m_MouseUsed;
    // Reports use back to the caller: ProcessInputEvents erases the events whose type comes back
    // as kUsed.
    event.type = current.type;
}

GUIManager* GetGUIManagerPtr()
{
    return s_GUIManager;
}

GUIManager& GetGUIManager()
{
    if (s_GUIManager == nullptr)
        InitializeGUIManager();
    return *s_GUIManager;
}

void InitializeGUIManager()
{
    if (s_GUIManager == nullptr)
        s_GUIManager = OrrinNew<GUIManager>(kMemDefault);
    CreateGUIState();
}

void CleanupGUIManager()
{
    DestroyGUIState();
    if (s_GUIManager != nullptr)
    {
        // Freeing leaves the head empty, so the destructor's own pass over the list finds nothing
        // to free twice.
        FreeGUIListNodes(s_GUIManager->m_DispatchList);
        s_GUIManager->m_LastInputEvent.Init();
        // The behaviours stay; only their membership of the manager's list ends.
        GetGUIBehaviourList().clear();
        OrrinDelete(s_GUIManager, kMemDefault);
    }
    s_GUIManager = nullptr;
}
