/*
 * Keeps the declared GUI windows between events and runs their script functions around the
 * behaviours' own GUI calls. DoGUIWindow only records a window; its function runs later, from
 * BeginGUIWindows for input events and from EndGUIWindows for layout and repaint. The window list
 * is ordered front to back, so hit tests walk it forwards and painting walks it backwards. A
 * layout event also sweeps out the windows that were not declared again during it.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

// Windows are made by their declaration from script code; until a window is declared there is no window state,
// and the pass has nothing to send events to, lay out or draw.

namespace
{
// One drag at a time, process-wide.
struct GUIWindowDragStart
{
    // Distance from the window's corner, taken through its matrix, to the mouse at the press.
    Vector2f offset{0, 0};
    // Size at the press; each drag step gives the window this size again.
    float width = 0;
    float height = 0;
} g_GUIWindowDrag;

ScriptingGCHandle TakeWindowHandle(ScriptingObjectPtr object)
{
    return object != nullptr ? ScriptingGCHandleNew(object) : 0;
}

// Zeroing the handle makes a second call on it do nothing.
void FreeWindowHandle(ScriptingGCHandle& handle)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = 0;
}

ScriptingObjectPtr WindowHandleTarget(ScriptingGCHandle handle)
{
    return handle != 0 ? GCHandleGetTarget(handle) : nullptr;
}

// The right and bottom edges are excluded: with x = 10 and width = 100, 10 is inside and 110 is
// not, so two windows side by side never both hold a point.
bool WindowRectHolds(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

Vector2f WindowEventMouse(const InputEvent& event)
{
    return Vector2f(event.mousePositionX, event.mousePositionY);
}

Vector2f WindowThroughMatrix(const Matrix4x4f& matrix, const Vector2f& point)
{
    const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0));
    return Vector2f(p.x, p.y);
}

// A matrix without an inverse leaves the point as it is.
Vector2f WindowThroughInverse(const Matrix4x4f& matrix, const Vector2f& point)
{
    Matrix4x4f inverse;
    if (!matrix.Invert(inverse))
        return point;
    return WindowThroughMatrix(inverse, point);
}

// Orders 0, 1, 2 with the last one set to -1 sort to -1, 0, 1 and are renumbered 0, 1, 2. The sort
// is stable, so several windows at -1 keep their order among themselves.
void SortGUIWindows(GUIWindowState& windows)
{
    std::stable_sort(windows.windows.begin(), windows.windows.end(),
                     [](const GUIWindow* a, const GUIWindow* b) { return a->order < b->order; });
    for (size_t i = 0; i < windows.windows.size(); ++i)
        windows.windows[i]->order = int(i);
    windows.needsSort = false;
}

// The first hit is the front-most one, provided the list is sorted. The mouse is taken back
// through each window's own matrix, because windows may have been declared under different ones.
// Callers make sure that m_Windows is not null.
GUIWindow* FindGUIWindowUnderMouse(GUIState& state)
{
    const InputEvent& event = state.GetCurrentEvent();
    const Vector2f mouse = WindowEventMouse(event);
    for (GUIWindow* window : state.m_Windows->windows)
        if (WindowRectHolds(window->rect, WindowThroughInverse(window->matrix, mouse)))
            return window;
    return nullptr;
}

GUIWindow* FindGUIWindow(GUIState& state, int id)
{
    if (state.m_Windows == nullptr)
        return nullptr;
    for (GUIWindow* window : state.m_Windows->windows)
        if (window->id == id)
            return window;
    return nullptr;
}

// What a window pass saves and puts back around the window functions.
struct GUIWindowPassSaved
{
    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    bool enabled;

    explicit GUIWindowPassSaved(GUIState& state)
        : matrix(state.GetClipState().GetMatrix()), color(state.m_Color), backgroundColor(state.m_BackgroundColor),
          contentColor(state.m_ContentColor), enabled(state.m_Enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        state.GetClipState().SetMatrix(state.GetCurrentEvent(), matrix);
        state.m_Color = color;
        state.m_BackgroundColor = backgroundColor;
        state.m_ContentColor = contentColor;
        state.m_Enabled = enabled;
    }
};

// Recreates the state the window was declared under, draws its background, then calls the script
// function inside the window's clip and identifier list. It leaves colours, enabled flag and
// matrix changed; the pass that calls it restores them once at the end.
void CallGUIWindowFunction(GUIState& state, GUIWindow& window)
{
    InputEvent& event = state.GetCurrentEvent();
    GUIWindowState& windows = *state.m_Windows;
    state.m_Color = window.color;
    state.m_BackgroundColor = window.backgroundColor;
    state.m_ContentColor = window.contentColor;
    state.m_Enabled = window.enabled;
    state.GetClipState().SetMatrix(event, window.matrix);
    windows.currentWindow = &window;
    const bool focused = windows.focusedWindow == window.id;
    // Tested without an inverse, as the window's matrix has just been set for this event.
    const bool mouseInside = WindowRectHolds(window.rect, WindowEventMouse(event));
    if (event.type == InputEvent::kRepaint && mouseInside)
        state.m_MouseUsed = true;
    const bool savedFocus = state.m_HasKeyboardFocus;
    state.m_HasKeyboardFocus = focused && savedFocus;

    ScriptingObjectPtr style = WindowHandleTarget(window.style);
    // The focused window is drawn with the style's "on" flag; the active and keyboard focus flags
    // stay off.
    if (event.type == InputEvent::kRepaint && style != nullptr && window.nativeStyle != nullptr)
        window.nativeStyle->DrawWithFlags(state, window.rect, window.title, mouseInside, false, focused, false);

    // Pushed after the background is drawn, since window.rect is in the outer coordinates while
    // the function works in window-local ones.
    state.GetClipState().Push(event, window.rect, Vector2f(0, 0), Vector2f(0, 0), false);
    GUIControlIDList* savedList = state.GetCurrentIDList();
    // Each window has its own identifier list, so controls in one window do not shift the
    // identifiers of another.
    state.BeginOnGUI(&window.controlIDs);
    state.m_HasKeyboardFocus = focused;

    // The window may be gone when the function returns (a layout pass that drops it runs elsewhere), so only
    // its identifier is used after the call.
    const int id = window.id;
    ScriptingMethodPtr method = GetCommonScriptingClasses().callWindowDelegate;
    if (method)
    {
        ScriptingInvocation invocation(method);
        invocation.arguments.AddObject(WindowHandleTarget(window.function));
        invocation.arguments.AddInt(id);
        invocation.arguments.AddObject(WindowHandleTarget(window.skin));
        invocation.arguments.AddInt(window.forceRect ? 1 : 0);
        invocation.arguments.AddFloat(window.rect.width);
        invocation.arguments.AddFloat(window.rect.height);
        invocation.arguments.AddObject(style);
        invocation.logException = true;
        // The exception is caught here and not passed on, so the unwinding below still runs when
        // the script function throws.
        ScriptingExceptionPtr exception = nullptr;
        invocation.InvokeWithException(&exception);
    }

    // Closes the window's identifier list and resumes the caller's before the clip is popped,
    // undoing the steps above.
    state.EndOnGUI();
    state.BeginOnGUI(savedList);
    state.GetClipState().Pop(event);
    windows.currentWindow = nullptr;
    state.m_HasKeyboardFocus = savedFocus;
}
} // namespace

GUIWindow::~GUIWindow()
{
    ReleaseReferences();
}

// The native style goes too, because it is only valid while the style's handle is held.
void GUIWindow::ReleaseReferences()
{
    FreeWindowHandle(function);
    FreeWindowHandle(skin);
    FreeWindowHandle(style);
    nativeStyle = nullptr;
}

// The list owns its windows.
GUIWindowState::~GUIWindowState()
{
    for (GUIWindow* window : windows)
        delete window;
}

// Finds or creates the window and records all that its later call needs; no script code runs here.
Rectf DoGUIWindow(GUIState& state, int id, const Rectf& clientRect, ScriptingObjectPtr function,
                  const NativeGUIContent& title, ScriptingObjectPtr style, GUIStyle* nativeStyle,
                  ScriptingObjectPtr skin, bool forceRect)
{
    if (state.m_Windows == nullptr)
        state.m_Windows = new GUIWindowState();
    GUIWindow* window = FindGUIWindow(state, id);
    if (window == nullptr)
    {
        window = new GUIWindow();
        window->id = id;
        // Added at the back but with order -1, so the next sort brings a new window to the front.
        state.m_Windows->windows.push_back(window);
        state.m_Windows->needsSort = true;
    }
    // A rectangle set by a drag or by MoveGUIWindow wins over the caller's for one declaration.
    // The caller gets it as the result and is expected to pass it in next time.
    if (window->moved)
        window->moved = false;
    else
        window->rect = clientRect;
    // The title may be the shared temporary content, which the next control refills, so the window
    // builds its own text.
    window->title.text = UTF16String(title.text.data(), title.text.length(), true);
    window->title.tooltip = UTF16String(title.tooltip.data(), title.tooltip.length(), true);
    window->title.imageInstanceID = title.imageInstanceID;
    window->forceRect = forceRect;
    // Captured now because the function runs after the caller may have changed these values.
    window->color = state.m_Color;
    window->backgroundColor = state.m_BackgroundColor;
    window->contentColor = state.m_ContentColor;
    window->enabled = state.m_Enabled;
    window->matrix = state.GetClipState().GetMatrix();
    // Frees the handles of an earlier declaration before taking new ones, which would otherwise
    // leak.
    window->ReleaseReferences();
    window->function = TakeWindowHandle(function);
    window->skin = TakeWindowHandle(skin);
    window->style = TakeWindowHandle(style);
    window->nativeStyle = style != nullptr ? nativeStyle : nullptr;
    // Saves the window from the sweep at the end of a layout event.
    window->used = true;
    return window->rect;
}

// Offers an input event to one window before the behaviours see it, so a window in front can use
// it first.
void BeginGUIWindows(GUIState& state, bool setUpClip)
{
    GUIWindowState* windows = state.m_Windows;
    if (windows == nullptr)
        return;
    InputEvent& event = state.GetCurrentEvent();
    const GUIWindowPassSaved saved(state);
    if (setUpClip)
        state.GetClipState().BeginOnGUI(event);
    if (windows->needsSort)
        SortGUIWindows(*windows);

    GUIWindow* target = nullptr;
    switch (event.type)
    {
    case InputEvent::kMouseDown:
        // Cleared first, so that a press outside all windows takes the focus away.
        windows->focusedWindow = -1;
        target = FindGUIWindowUnderMouse(state);
        if (target != nullptr)
        {
            // Sorts before every other window. The list holds pointers, so target stays valid
            // through the sort.
            target->order = -1;
            windows->focusedWindow = target->id;
            SortGUIWindows(*windows);
        }
        break;
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        // While a control is hot, the mouse belongs to the focused window even when it has left
        // that window's rectangle.
        target = state.GetSharedState().hotControl != 0 ? GetFocusedGUIWindow(state) : FindGUIWindowUnderMouse(state);
        break;
    case InputEvent::kScrollWheel:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform:
    case InputEvent::kDragExited:
        target = FindGUIWindowUnderMouse(state);
        break;
    case InputEvent::kRepaint:
        // Controls outside the windows may only show hover when no window covers the mouse.
        // Painting itself waits for EndGUIWindows, so that windows land on top.
        state.GetSharedState().hoverAllowed = FindGUIWindowUnderMouse(state) == nullptr;
        if (setUpClip)
            state.GetClipState().EndOnGUI(event);
        return;
    case InputEvent::kLayout:
        // Starts the sweep: declarations during this event set the flag again, and EndGUIWindows
        // deletes windows that lack it.
        for (GUIWindow* window : windows->windows)
            window->used = false;
        break;
    default:
        target = GetFocusedGUIWindow(state);
        break;
    }
    // The function comes from an earlier declaration; without a held handle there is nothing to
    // call.
    if (target != nullptr && target->function != 0)
        CallGUIWindowFunction(state, *target);
    saved.Restore(state);
    if (setUpClip)
        state.GetClipState().EndOnGUI(event);
}

void EndGUIWindows(GUIState& state)
{
    GUIWindowState* windows = state.m_Windows;
    if (windows == nullptr)
        return;
    InputEvent& event = state.GetCurrentEvent();
    const GUIWindowPassSaved saved(state);
    if (event.type == InputEvent::kRepaint)
    {
        GUIWindow* under = FindGUIWindowUnderMouse(state);
        // Copied: a window function may declare or drop windows.
        const std::vector<GUIWindow*> backToFront(windows->windows.rbegin(), windows->windows.rend());
        // The front window is painted last, over the others, and only the one under the mouse may
        // show hover.
        for (GUIWindow* window : backToFront)
        {
            state.GetSharedState().hoverAllowed = window == under;
            CallGUIWindowFunction(state, *window);
        }
        state.GetSharedState().hoverAllowed = true;
    }
    else if (event.type == InputEvent::kLayout)
    {
        // The predicate runs once for each window, so each undeclared one is deleted once; the
        // erase below then drops the leftover slots.
        auto gone = std::remove_if(windows->windows.begin(), windows->windows.end(),
                                   [](GUIWindow* window)
                                   {
                                       if (window->used)
                                           return false;
                                       delete window;
                                       return true;
                                   });
        if (gone != windows->windows.end())
        {
            windows->windows.erase(gone, windows->windows.end());
            windows->needsSort = true;
        }
        // The focused window may have been among those just deleted.
        if (GetFocusedGUIWindow(state) == nullptr)
            windows->focusedWindow = -1;
        if (windows->needsSort)
            SortGUIWindows(*windows);
        // A copy, because a declaration inside a window function can grow the list and invalidate
        // its iterators.
        const std::vector<GUIWindow*> frontToBack = windows->windows;
        for (GUIWindow* window : frontToBack)
            CallGUIWindowFunction(state, *window);
    }
    saved.Restore(state);
    // References from a layout are kept, so the next event's BeginGUIWindows can call the
    // functions before they are declared again.
    if (event.type != InputEvent::kLayout)
        ReleaseGUIWindowReferences(windows);
}

GUIWindow* GetFocusedGUIWindow(GUIState& state)
{
    GUIWindowState* windows = state.m_Windows;
    if (windows == nullptr)
        return nullptr;
    return FindGUIWindow(state, windows->focusedWindow);
}

void ReleaseGUIWindowReferences(GUIWindowState* windows)
{
    if (windows == nullptr)
        return;
    for (GUIWindow* window : windows->windows)
        window->ReleaseReferences();
}

void DragGUIWindow(GUIState& state, const Rectf& handle)
{
    GUIWindow* window = state.m_Windows != nullptr ? state.m_Windows->currentWindow : nullptr;
    if (window == nullptr)
    {
        ErrorString("Dragwindow can only be called within a window callback");
        return;
    }
    InputEvent& event = state.GetCurrentEvent();
    // Taken for every event type, so the identifier sequence stays the same from event to event.
    const int id = state.GetControlIDWithoutRect(0, kFocusPassive);
    GUISharedState& shared = state.GetSharedState();
    // Absolute, because window-local coordinates would shift as the window moves under the mouse.
    const Vector2f mouse = state.GetClipState().GetAbsoluteMousePosition();
    switch (InputEvent::GetTypeForControl(state, event, id))
    {
    case InputEvent::kMouseDown:
        if (WindowRectHolds(handle, WindowEventMouse(event)))
        {
            shared.hotControl = id;
            event.type = InputEvent::kUsed;
            // With no scaling, a corner at (100, 50) pressed at (110, 60) gives the offset (10,
            // 10); dragging to (150, 90) then puts the corner at (140, 80).
            g_GUIWindowDrag.offset =
                mouse - WindowThroughMatrix(window->matrix, Vector2f(window->rect.x, window->rect.y));
            g_GUIWindowDrag.width = window->rect.width;
            g_GUIWindowDrag.height = window->rect.height;
        }
        break;
    case InputEvent::kMouseDrag:
        if (shared.hotControl == id)
        {
            const Vector2f corner = WindowThroughInverse(window->matrix, mouse - g_GUIWindowDrag.offset);
            window->rect = Rectf(corner.x, corner.y, g_GUIWindowDrag.width, g_GUIWindowDrag.height);
            // Without this the next declaration would put the caller's old rectangle back.
            window->moved = true;
            event.type = InputEvent::kUsed;
        }
        break;
    case InputEvent::kMouseUp:
        if (shared.hotControl == id)
        {
            shared.hotControl = 0;
            event.type = InputEvent::kUsed;
        }
        break;
    default:
        break;
    }
}

Rectf GetGUIWindowRect(GUIState& state, int id)
{
    GUIWindow* window = FindGUIWindow(state, id);
    return window != nullptr ? window->rect : Rectf(0, 0, 0, 0);
}

void MoveGUIWindow(GUIState& state, int id, const Rectf& rect)
{
    GUIWindow* window = FindGUIWindow(state, id);
    // An unchanged rectangle does not set the moved flag, so the caller's rectangle still counts
    // at the next declaration.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}
