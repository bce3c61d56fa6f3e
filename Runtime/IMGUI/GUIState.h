#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/Math/Color.h"

class GUIState;
struct InputEvent;
struct GUIWindowState;
struct NativeGUIContent;

// How a control takes part in keyboard focus.
enum FocusType
{
    kFocusNative = 0,
    kFocusKeyboard = 1,
    kFocusPassive = 2,
};

// The control identifiers of one behaviour's GUI method or one window function. Identifiers handed out in
// the layout event are handed out again, in the same order, for the events that follow; the entries are never
// removed, so a control keeps its identifier across frames while the sequence of hints stays the same.
class GUIControlIDList
{
public:
    // Entries no pass asked for in kStalePasses passes are dropped (not the hot or the kept control), so a GUI
    // whose controls come and go does not grow the list for ever.
    void BeginOnGUI(int keptID = 0);
    static constexpr unsigned kStalePasses = 64;
    int GetControlID(GUIState& state, int hint, FocusType focus);

    bool HasKeyboardControl() const { return m_HasKeyboardControl; }
    int GetFirstKeyboardID() const { return m_FirstKeyboardID; }
    int GetLastKeyboardID() const { return m_LastKeyboardID; }
    int GetPreviousKeyboardID() const { return m_PreviousKeyboardID; }
    int GetNextKeyboardID() const { return m_NextKeyboardID; }
    size_t GetEntryCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        int hint;
        int id;
        bool focusable;
        unsigned lastPass;
    };
    int GetNextID(int hint, bool focusable);

    enum TabState
    {
        kLookingForFocus = 1,
        kFocusMet = 2,
        kAfterFocusMet = 3,
    };
    int m_TabState = kLookingForFocus;
    int m_FirstKeyboardID = -1;
    int m_LastKeyboardID = -1;
    int m_PreviousKeyboardID = -1;
    int m_NextKeyboardID = -1;
    bool m_HasKeyboardControl = false;
    std::vector<Entry> m_Entries;
    size_t m_Cursor = 0;
    unsigned m_Pass = 0;
};

// The next focusable identifier after (forward) or before the focused control, across the lists in order,
// wrapping around; 0 when no list has one.
int GetNextKeyboardControl(const std::vector<GUIControlIDList*>& lists, bool forward);

// Unique for the run: the identifier allocator, the control that owns the mouse, and whether controls may
// show a hover state (not while the mouse is over a window in front of them).
struct GUISharedState
{
    int nextControlID = 1;
    int hotControl = 0;
    bool hoverAllowed = true;
};

// What the GUI manager keeps between events and lends the GUI state during one.
struct GUIKeyboardState
{
    int keyboardControl = 0;
    bool hasKeyboardFocus = true;
    // Owned; absent until the first window is shown.
    GUIWindowState* windows = nullptr;
};

// Everything immediate-mode GUI code keeps between its calls: the current event, colours and flags that script
// code sets, hot and keyboard control, identifiers, the mouse-used flag, tooltips and the clip stack.
// One instance, made at engine start. Main thread only.
class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Makes the script master event current (when the script classes are there), then copies the event in.
    void SetEvent(const InputEvent& event);
    // The record of the script master event once there is one; until then the state's own.
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    const InputEvent& GetCurrentEvent() const { return *m_CurrentEvent; }
    // Null restores the state's own record.
    void SetCurrentEventRecord(InputEvent* event);

    // Bracket every GUI method and window function: colours, enabled, changed and depth start fresh.
    void BeginOnGUI(GUIControlIDList* list);
    void EndOnGUI();

    int GetControlIDWithoutRect(int hint, FocusType focus);
    int GetControlID(int hint, FocusType focus, const Rectf& rect);
    void CycleKeyboardFocus(const std::vector<GUIControlIDList*>& lists, bool forward);

    void SetMouseTooltip(const NativeGUIContent& content);
    void SetKeyboardTooltip(const NativeGUIContent& content);

    GUIClipState& GetClipState() { return m_ClipState; }
    const GUIClipState& GetClipState() const { return m_ClipState; }
    GUISharedState& GetSharedState() { return *m_SharedState; }
    const GUISharedState& GetSharedState() const { return *m_SharedState; }
    GUIControlIDList* GetCurrentIDList() const { return m_CurrentIDList; }
    int GetNestingDepth() const { return m_NestingDepth; }

    // Fields set and read by script code, the manager and the controls.
    int m_KeyboardControl = 0;
    GUIWindowState* m_Windows = nullptr;
    ColorRGBAf m_Color{1, 1, 1, 1};
    ColorRGBAf m_BackgroundColor{1, 1, 1, 1};
    ColorRGBAf m_ContentColor{1, 1, 1, 1};
    bool m_Enabled = true;
    bool m_Changed = false;
    int m_Depth = 0;
    bool m_HasKeyboardFocus = false;
    UTF16String* m_MouseTooltip = nullptr;
    UTF16String* m_KeyboardTooltip = nullptr;
    bool m_MouseUsed = false;

private:
    int GetControlIDImpl(int hint, FocusType focus);

    GUIControlIDList* m_CurrentIDList = nullptr;
    GUIClipState m_ClipState;
    GUISharedState* m_SharedState = nullptr;
    InputEvent* m_OwnEvent = nullptr;
    InputEvent* m_CurrentEvent = nullptr;
    int m_NestingDepth = 0;
};

// Null outside the span between CreateGUIState and DestroyGUIState.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
void CreateGUIState();
void DestroyGUIState();
// The shared state lives for the whole run, so identifiers and the hot control are unique for the process.
GUISharedState& GetGUISharedState();

// Native side of the script content of a control: text, tooltip and the image's instance identifier.
struct NativeGUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int imageInstanceID = 0;

    void Clear()
    {
        text = UTF16String();
        tooltip = UTF16String();
        imageInstanceID = 0;
    }
};
// The one content every native control call fills (main thread, not re-entrant).
NativeGUIContent& GetTempGUIContent();
