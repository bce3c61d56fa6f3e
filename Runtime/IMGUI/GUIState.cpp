/*
 * Keeps the state that GUI controls share during a call and hands out their control IDs.
 * BeginOnGUI resets the per-call values and selects an ID list; GetControlID then matches controls
 * to remembered IDs by hint and call order, and EndOnGUI lets go of the list. On key-down events
 * the lists also note the neighbours of the focused control, from which GetNextKeyboardControl
 * picks the next focus. The ID counter and the hot control live in a shared record that outlasts
 * any single GUIState.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
GUIState* s_GUIState = nullptr;

bool IsFocusable(FocusType focus)
{
    return focus == kFocusKeyboard || int(focus) > int(kFocusPassive);
}

// The old string is freed before the new one is made, so text must not refer to the string already
// in the slot.
void ReplaceTooltip(UTF16String*& slot, const UTF16String& text)
{
    OrrinDelete(slot, kMemUTF16String);
    slot = OrrinNew<UTF16String>(kMemUTF16String, text.data(), text.length(), true);
}

void DropTooltip(UTF16String*& slot)
{
    OrrinDelete(slot, kMemUTF16String);
    slot = nullptr;
}
} // namespace

void GUIControlIDList::BeginOnGUI(int keptID)
{
    ++m_Pass;
    // The purge runs once every kStalePasses passes and drops entries unseen for longer than that.
    // If the constant were 100, at pass 300 an entry last seen in pass 199 would go and one from
    // pass 200 would stay. The hot and the focused control are spared so that they keep their IDs.
    if (m_Pass % kStalePasses == 0)
    {
        const int hot = GetGUISharedState().hotControl;
        std::erase_if(m_Entries, [this, hot, keptID](const Entry& entry)
                      { return m_Pass - entry.lastPass > kStalePasses && entry.id != hot && entry.id != keptID; });
    }
    m_TabState = kLookingForFocus;
    // -1 means no such control was met in this pass.
    m_FirstKeyboardID = m_LastKeyboardID = m_PreviousKeyboardID = m_NextKeyboardID = -1;
    m_HasKeyboardControl = false;
    m_Cursor = 0;
}

int GUIControlIDList::GetNextID(int hint, bool focusable)
{
    // The search starts after the last match, so equal hints get separate IDs in call order. With
    // remembered hints A, B, A, two requests for A take the first and third entries; a request for
    // B after that finds none and gets a new ID.
    for (size_t i = m_Cursor; i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].hint != hint)
            continue;
        m_Cursor = i + 1;
        m_Entries[i].lastPass = m_Pass;
        if (m_Entries[i].id != 0)
            return m_Entries[i].id;
        break;
    }
    const int id = GetGUISharedState().nextControlID++;
    m_Entries.push_back({hint, id, focusable, m_Pass});
    m_Cursor = m_Entries.size();
    return id;
}

int GUIControlIDList::GetControlID(GUIState& state, int hint, FocusType focus)
{
    const bool focusable = IsFocusable(focus);
    const InputEvent& event = state.GetCurrentEvent();
    // Once the event is used, controls get -1 and the cursor stays where it is.
    if (event.type == InputEvent::kUsed)
        return -1;
    const int id = GetNextID(hint, focusable);
    if (event.type == InputEvent::kKeyDown && state.m_Enabled && focusable)
    {
        // With focusable IDs 10, 11, 12 and focus on 11, first and previous become 10, next and
        // last become 12. With focus on 10, previous stays -1, which sends a backward move on to
        // another list.
        if (m_TabState == kFocusMet)
        {
            m_NextKeyboardID = id;
            m_TabState = kAfterFocusMet;
        }
        else if (m_TabState == kLookingForFocus)
        {
            if (m_FirstKeyboardID == -1)
                m_FirstKeyboardID = id;
            if (id == state.m_KeyboardControl)
            {
                m_TabState = kFocusMet;
                m_HasKeyboardControl = true;
            }
            else
                m_PreviousKeyboardID = id;
        }
        m_LastKeyboardID = id;
    }
    return id;
}

// Tries the neighbour inside the focused list first, then the other lists in order with
// wrap-around, and ends with the focused list itself. Returns 0, meaning no focus, when no list
// recorded a focusable control.
int GetNextKeyboardControl(const std::vector<GUIControlIDList*>& lists, bool forward)
{
    const int count = int(lists.size());
    if (count == 0)
        return 0;
    int focused = -1;
    for (int i = 0; i < count; ++i)
        if (lists[i]->HasKeyboardControl())
        {
            focused = i;
            break;
        }
    if (forward)
    {
        if (focused >= 0 && lists[focused]->GetNextKeyboardID() != -1)
            return lists[focused]->GetNextKeyboardID();
        // With three lists and focus in the last, start is 3 and the modulo visits 0, 1, 2.
        const int start = focused >= 0 ? focused + 1 : 0;
        for (int step = 0; step < count; ++step)
            if (const int id = lists[(start + step) % count]->GetFirstKeyboardID(); id != -1)
                return id;
        return 0;
    }
    if (focused >= 0 && lists[focused]->GetPreviousKeyboardID() != -1)
        return lists[focused]->GetPreviousKeyboardID();
    // Adding count keeps the value from going negative: with three lists and focus in list 0,
    // start is 2 and the visits go 2, 1, 0.
    const int start = focused >= 0 ? focused - 1 + count : count - 1;
    for (int step = 0; step < count; ++step)
        if (const int id = lists[(start - step + count) % count]->GetLastKeyboardID(); id != -1)
            return id;
    return 0;
}

GUIState::GUIState()
{
    m_SharedState = &GetGUISharedState();
    m_OwnEvent = OrrinNew<InputEvent>(kMemInput);
    m_CurrentEvent = m_OwnEvent;
}

GUIState::~GUIState()
{
    DropTooltip(m_MouseTooltip);
    DropTooltip(m_KeyboardTooltip);
    // Only the state's own record is deleted; one set through SetCurrentEventRecord stays with its
    // owner.
    OrrinDelete(m_OwnEvent, kMemInput);
}

void GUIState::SetEvent(const InputEvent& event)
{
    // The script call precedes the copy, so the event lands in whichever record m_CurrentEvent
    // points to afterwards.
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (common.makeMasterEventCurrent)
    {
        ScriptingInvocation invocation(common.makeMasterEventCurrent);
        invocation.Invoke();
    }
    *m_CurrentEvent = event;
}

void GUIState::SetCurrentEventRecord(InputEvent* event)
{
    m_CurrentEvent = event != nullptr ? event : m_OwnEvent;
}

void GUIState::BeginOnGUI(GUIControlIDList* list)
{
    m_CurrentIDList = list;
    m_Color = m_BackgroundColor = m_ContentColor = ColorRGBAf(1, 1, 1, 1);
    m_Enabled = true;
    m_Changed = false;
    // A call that sets no depth ends with 1, which the manager counts as above the windows'
    // threshold of 0.
    m_Depth = 1;
    if (list != nullptr)
        list->BeginOnGUI(m_KeyboardControl);
    ++m_NestingDepth;
}

void GUIState::EndOnGUI()
{
    DropTooltip(m_MouseTooltip);
    DropTooltip(m_KeyboardTooltip);
    m_CurrentIDList = nullptr;
    --m_NestingDepth;
}

int GUIState::GetControlIDImpl(int hint, FocusType focus)
{
    // Without a list nothing is remembered, so each request takes a fresh ID from the shared
    // counter.
    if (m_CurrentIDList == nullptr)
        return m_SharedState->nextControlID++;
    return m_CurrentIDList->GetControlID(*this, hint, focus);
}

int GUIState::GetControlIDWithoutRect(int hint, FocusType focus)
{
    return GetControlIDImpl(hint, focus);
}

int GUIState::GetControlID(int hint, FocusType focus, const Rectf&)
{
    return GetControlIDImpl(hint, focus);
}

void GUIState::CycleKeyboardFocus(const std::vector<GUIControlIDList*>& lists, bool forward)
{
    m_KeyboardControl = GetNextKeyboardControl(lists, forward);
}

void GUIState::SetMouseTooltip(const NativeGUIContent& content)
{
    ReplaceTooltip(m_MouseTooltip, content.tooltip);
}

void GUIState::SetKeyboardTooltip(const NativeGUIContent& content)
{
    ReplaceTooltip(m_KeyboardTooltip, content.tooltip);
}

GUIState* GetGUIStatePtr()
{
    return s_GUIState;
}

GUIState& GetGUIState()
{
    // Outside the engine's span (tools, tests of single controls) a state is made on demand.
    if (s_GUIState == nullptr)
        CreateGUIState();
    return *s_GUIState;
}

void CreateGUIState()
{
    if (s_GUIState == nullptr)
        s_GUIState = OrrinNew<GUIState>(kMemDefault);
}

void DestroyGUIState()
{
    OrrinDelete(s_GUIState, kMemDefault);
    s_GUIState = nullptr;
}

GUISharedState& GetGUISharedState()
{
    // Being a function static, the record survives DestroyGUIState, so a state made later
    // continues the same ID count.
    static GUISharedState shared;
    return shared;
}

NativeGUIContent& GetTempGUIContent()
{
    // All callers share this one object, so its content holds only until the next one fills it.
    static NativeGUIContent content;
    return content;
}
