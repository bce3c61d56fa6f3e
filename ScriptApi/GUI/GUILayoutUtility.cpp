/*
 * Keeps a layout tree for each GUI owner between events and takes it through recording, placing
 * and reading back. Begin or BeginWindow picks the owner's cache by id and, in a layout event,
 * starts a new tree that BeginLayoutGroup, BeginLayoutArea and DoGetRect fill. Layout then
 * measures and places that tree, and in later events the same calls walk it by cursor. All of them
 * work through one shared view, current, which borrows the references of the cache selected last,
 * so a selection must come first and groups must be closed in the reverse order of opening.
 */
#include "ScriptApi/GUI/GUILayoutUtility.h"

#include <algorithm>
#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayoutPrivate.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Screen.h"

namespace OrrinEngine
{

// The root goes on the stack at once, so that closing the first nested group finds the root
// beneath it.
LayoutCache::LayoutCache()
    : topLevel(ScriptRuntime::New<GUILayoutGroup>()), layoutGroups(ScriptRuntime::New<System::Collections::Stack>()),
      windows(ScriptRuntime::New<GUILayoutGroup>())
{
    layoutGroups->Push(topLevel.Get());
}

System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* GUILayoutUtility::storedLayouts = nullptr;
System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* GUILayoutUtility::storedWindows = nullptr;
LayoutCache* GUILayoutUtility::current = nullptr;
GUIStyle* GUILayoutUtility::s_SpaceStyle = nullptr;

// Made on first use and kept apart from the stored caches: it is entered in neither map and only
// points at the parts of the selected one.
LayoutCache* GUILayoutUtility::Current()
{
    if (current == nullptr)
        current = ScriptRuntime::New<LayoutCache>();
    return current;
}

// Behaviours and windows have separate maps, so a behaviour and a window with the same number do
// not share a tree.
LayoutCache* GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    using Map = System::Collections::Generic::Dictionary<int32_t, LayoutCache*>;
    if (storedLayouts == nullptr)
        storedLayouts = ScriptRuntime::New<Map>();
    if (storedWindows == nullptr)
        storedWindows = ScriptRuntime::New<Map>();
    Map* map = isWindow ? storedWindows : storedLayouts;
    LayoutCache* cache = nullptr;
    // A key stored with a null cache counts as missing. set_Item then overwrites that key, where
    // an Add would raise on the duplicate.
    if (!map->TryGetValue(instanceID, cache) || cache == nullptr)
    {
        cache = ScriptRuntime::New<LayoutCache>();
        map->set_Item(instanceID, cache);
    }
    // References are handed over, not copies of the trees, so a push through the view also changes
    // the stack of the stored cache.
    LayoutCache* view = Current();
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
    return cache;
}

namespace
{
// A layout event drops the owner's last tree for a fresh one.
GUILayoutGroup* StartLayoutTree(LayoutCache* cache, LayoutCache* view)
{
    // The new root goes into both objects: the view serves the calls of this event, and the cache
    // is where SelectIDList finds the tree in the next one.
    GUILayoutGroup* top = ScriptRuntime::New<GUILayoutGroup>();
    cache->topLevel = top;
    view->topLevel = top;
    // View and cache hold the same stack after SelectIDList, so one Clear empties it for both. It
    // stays empty until the caller has pushed the new root.
    view->layoutGroups->Clear();
    GUILayoutGroup* holder = ScriptRuntime::New<GUILayoutGroup>();
    cache->windows = holder;
    view->windows = holder;
    return top;
}
} // namespace

void GUILayoutUtility::Begin(int32_t instanceID)
{
    LayoutCache* cache = SelectIDList(instanceID, false);
    LayoutCache* view = Current();
    // Only a layout event rebuilds the tree. Any other event must keep the recorded one, because
    // its placed rectangles are what the layout calls return.
    if (CurrentGUILayoutEventType() == EventType::Layout)
    {
        GUILayoutGroup* top = StartLayoutTree(cache, view);
        view->layoutGroups->Push(top);
        return;
    }
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
}

void GUILayoutUtility::BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options)
{
    LayoutCache* cache = SelectIDList(windowID, true);
    LayoutCache* view = Current();
    if (CurrentGUILayoutEventType() == EventType::Layout)
    {
        GUILayoutGroup* top = StartLayoutTree(cache, view);
        top->set_style(style);
        // An id other than -1 makes Layout send this root through LayoutSingleGroup. That method
        // chooses its window branch by isWindow, not by this id.
        top->windowID = windowID;
        if (options != nullptr)
            top->ApplyOptions(options);
        view->layoutGroups->Push(top);
        return;
    }
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
}

void GUILayoutUtility::Layout()
{
    // This must be the root again by now. If a group were still open, it would be measured and
    // placed in the root's stead.
    GUILayoutGroup* top = Current()->topLevel;
    if (top->windowID == -1)
    {
        top->CalcWidth();
        // The root takes its largest width but no more than the screen: on a screen 800 wide, a
        // maximum of 300 gives 300 and one of 1200 gives 800. Heights are measured only after this
        // step, since they can depend on the widths just set.
        top->SetHorizontal(0, std::min(float(Screen::get_width()), top->maxWidth));
        top->CalcHeight();
        top->SetVertical(0, std::min(float(Screen::get_height()), top->maxHeight));
    }
    else
        LayoutSingleGroup(top);
    // Areas are outside the root's flow, so they are laid out separately, whichever branch placed
    // the root.
    LayoutFreeGroup(Current()->windows);
}

// Differs from Layout in giving the root the full screen extent even if its maximum is smaller: a
// maximum of 300 on a width of 800 still gives 800.
void GUILayoutUtility::LayoutFromEditorWindow()
{
    GUILayoutGroup* top = Current()->topLevel;
    top->CalcWidth();
    top->SetHorizontal(0, float(Screen::get_width()));
    top->CalcHeight();
    top->SetVertical(0, float(Screen::get_height()));
    LayoutFreeGroup(Current()->windows);
}

void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup* holder)
{
    const int32_t count = holder->entries->get_Count();
    // Every entry of the holder must be a group, which holds for those added by BeginLayoutArea.
    for (int32_t i = 0; i < count; ++i)
        LayoutSingleGroup(ScriptRuntime::Cast<GUILayoutGroup>(holder->entries->get_Item(i)));
    // Rewinds the holder so that the first BeginLayoutArea of the next event reads back the first
    // area.
    holder->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* group)
{
    if (!group->isWindow)
    {
        // An area keeps the size it was given and the position recorded in its rectangle.
        const float minWidth = group->minWidth;
        // The given limits are saved before measuring because CalcWidth writes the content's range
        // into the same fields. With 200 given for both limits and content measured at 350, the
        // clamp brings the width back to 200.
        const float maxWidth = group->maxWidth;
        group->CalcWidth();
        group->SetHorizontal(group->rect.get_x(), ClampGUILayoutSize(group->maxWidth, minWidth, maxWidth));
        // Heights follow the same pattern, but only once SetHorizontal has fixed the widths they
        // may depend on.
        const float minHeight = group->minHeight;
        const float maxHeight = group->maxHeight;
        group->CalcHeight();
        group->SetVertical(group->rect.get_y(), ClampGUILayoutSize(group->maxHeight, minHeight, maxHeight));
        return;
    }
    // A window grows or shrinks to fit its content within its limits.
    group->CalcWidth();
    // The window's present rectangle supplies the position and the wished size. A window 120 wide
    // whose content measures 150 to 400 is placed at 150, while one 300 wide keeps its 300.
    const Rect window = Internal_GetWindowRect(group->windowID);
    group->SetHorizontal(window.get_x(), ClampGUILayoutSize(window.get_width(), group->minWidth, group->maxWidth));
    group->CalcHeight();
    group->SetVertical(window.get_y(), ClampGUILayoutSize(window.get_height(), group->minHeight, group->maxHeight));
    // The fitted rectangle goes back to the window, which would otherwise keep its old size.
    Internal_MoveWindow(group->windowID, group->rect);
}

GUILayoutGroup* GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(System::Type* layoutType)
{
    // The plain group, opened for most controls' rows, skips the reflective construction.
    if (layoutType == ScriptRuntime::TypeObjectOf<GUILayoutGroup>())
        return ScriptRuntime::New<GUILayoutGroup>();
    // Checked before construction, so a wrong type raises an argument exception and no object of
    // it is made.
    if (!ScriptRuntime::TypeObjectOf<GUILayoutGroup>()->IsAssignableFrom(layoutType))
        ScriptRuntime::RaiseArgumentException("LayoutType needs to be of type GUILayoutGroup");
    // The activator calls the constructor without parameters, so a derived group class must have
    // one.
    return ScriptRuntime::Cast<GUILayoutGroup>(System::Activator::CreateInstance(layoutType));
}

namespace
{
// Recorded in a layout or used event; in the others read back from the holder, which must give a group.
GUILayoutGroup* OpenLayoutGroup(GUILayoutGroup* holder, GUIStyle* style, GUILayoutOptions* options,
                                System::Type* layoutType)
{
    // An event can become used halfway through the calls. From then on groups are made anew
    // instead of read back, and DoGetRect gives out placeholders, so no cursor has to match.
    const EventType type = CurrentGUILayoutEventType();
    if (type == EventType::Layout || type == EventType::Used)
    {
        GUILayoutGroup* group = GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(layoutType);
        group->set_style(style);
        if (options != nullptr)
            group->ApplyOptions(options);
        holder->Add(group);
        return group;
    }
    // The next recorded entry may be a plain control, in which case the cast gives null: the calls
    // of this event no longer follow those of the layout event.
    auto* group = ScriptRuntime::As<GUILayoutGroup>(reinterpret_cast<System::Object*>(holder->GetNext()));
    if (group == nullptr)
    {
        const std::string message = "GUILayout: Mismatched LayoutGroup." + GUILayoutEventName(type);
        ScriptRuntime::RaiseArgumentException(message.c_str());
    }
    // Each opening rewinds the group, so its children are read from the first one again in every
    // event.
    group->ResetCursor();
    return group;
}

// Stack and topLevel change together, so the following entries land in this group. Only the view's
// topLevel moves; the cache keeps pointing at the root of the tree.
GUILayoutGroup* PushLayoutGroup(LayoutCache* view, GUILayoutGroup* group)
{
    view->layoutGroups->Push(reinterpret_cast<System::Object*>(group));
    view->topLevel = group;
    return group;
}
} // namespace

// The new group becomes a child of the group open at this moment, which is how nesting arises.
GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options,
                                                   System::Type* layoutType)
{
    LayoutCache* view = Current();
    return PushLayoutGroup(view, OpenLayoutGroup(view->topLevel, style, options, layoutType));
}

// The group is added to the holder of areas and so takes no space in the open group. It still goes
// on the same stack, and EndLayoutGroup closes it like any other.
GUILayoutGroup* GUILayoutUtility::BeginLayoutArea(GUIStyle* style, System::Type* layoutType)
{
    LayoutCache* view = Current();
    return PushLayoutGroup(view, OpenLayoutGroup(view->windows, style, nullptr, layoutType));
}

// After the pop, the top of the stack is the enclosing group. Each call must pair with one
// opening: a surplus one would remove the root, and Peek raises on an empty stack.
void GUILayoutUtility::EndLayoutGroup()
{
    LayoutCache* view = Current();
    view->layoutGroups->Pop();
    view->topLevel = reinterpret_cast<GUILayoutGroup*>(view->layoutGroups->Peek());
}

// Equal minimum and maximum on both axes ask for exactly this size.
Rect GUILayoutUtility::GetRect(float width, float height)
{
    return DoGetRect(width, width, height, height, GUIStyle::get_none(), nullptr);
}

Rect GUILayoutUtility::DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    const EventType type = CurrentGUILayoutEventType();
    if (type == EventType::Layout)
    {
        GUILayoutGroup* top = Current()->topLevel;
        // Here the height is unknown until the width is given, so the sizer keeps the content and
        // measures it later.
        if (style->get_isHeightDependantOnWidth())
            top->Add(ScriptRuntime::New<GUIWordWrapSizer>(style, content, options));
        else
        {
            // Otherwise the content's size serves as both ends of the range: 80 by 20 gives widths
            // 80 to 80 and heights 20 to 20, with the options passed along.
            const Vector2 size = style->CalcSize(content);
            top->Add(ScriptRuntime::New<GUILayoutEntry>(size.x, size.x, size.y, size.y, style, options));
        }
        return GUILayoutEntry::kDummyRect;
    }
    if (type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    // Takes the next entry of the open group, so the call must come at the same place in the order
    // as in the layout event.
    return Current()->topLevel->GetNext()->rect;
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                 GUILayoutOptions* options)
{
    const EventType type = CurrentGUILayoutEventType();
    if (type == EventType::Layout)
    {
        Current()->topLevel->Add(
            ScriptRuntime::New<GUILayoutEntry>(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return GUILayoutEntry::kDummyRect;
    }
    if (type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return Current()->topLevel->GetNext()->rect;
}

// Looks back at an entry already handed out instead of taking a new one. While a layout is being
// recorded nothing has been placed yet, hence the placeholder.
Rect GUILayoutUtility::GetLastRect()
{
    const EventType type = CurrentGUILayoutEventType();
    if (type == EventType::Layout || type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return Current()->topLevel->GetLast();
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    // The engine fills this local through the pointer.
    Rect value;
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*), "OrrinEngine.GUILayoutUtility::Internal_GetWindowRect")
    (windowID, &value);
    return value;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    // The parameter is this function's own copy, so passing its address leaves the caller's
    // rectangle alone.
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*), "OrrinEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow")
    (windowID, &rect);
}

// One shared object, because spaces are recognised by this very style. The stretch flag is cleared
// on every call, so a change made to it elsewhere does not last past the next request.
GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    if (s_SpaceStyle == nullptr)
        s_SpaceStyle = ScriptRuntime::New<GUIStyle>();
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

} // namespace OrrinEngine

// The strings are the names the script side knows these members by, so renaming a C++ member must
// leave them as they are. The slash marks a class nested in GUILayoutUtility.
SCRIPT_DEFINE_CLASS(OrrinEngine::LayoutCache, System::Object, "OrrinEngine", "GUILayoutUtility/LayoutCache",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::LayoutCache;
    builder.Field<&LayoutCache::topLevel>("topLevel", ScriptRuntime::kFieldPublic);
    builder.Field<&LayoutCache::layoutGroups>("layoutGroups", ScriptRuntime::kFieldPublic);
    builder.Field<&LayoutCache::windows>("windows", ScriptRuntime::kFieldPublic);
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutUtility, System::Object, "OrrinEngine", "GUILayoutUtility",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIContent;
    using OrrinEngine::GUILayoutOptions;
    using OrrinEngine::GUILayoutUtility;
    using OrrinEngine::GUIStyle;
    using OrrinEngine::Rect;
    builder.StaticField<&GUILayoutUtility::storedLayouts>("storedLayouts", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUILayoutUtility::storedWindows>("storedWindows", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUILayoutUtility::current>("current", ScriptRuntime::kFieldPublic);
    builder.StaticField<&GUILayoutUtility::s_SpaceStyle>("s_SpaceStyle", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUILayoutUtility::SelectIDList>("SelectIDList");
    builder.Method<&GUILayoutUtility::Begin>("Begin");
    builder.Method<&GUILayoutUtility::BeginWindow>("BeginWindow");
    builder.Method<&GUILayoutUtility::Layout>("Layout");
    builder.Method<&GUILayoutUtility::LayoutFromEditorWindow>("LayoutFromEditorWindow");
    builder.Method<&GUILayoutUtility::LayoutFreeGroup>("LayoutFreeGroup");
    builder.Method<&GUILayoutUtility::LayoutSingleGroup>("LayoutSingleGroup");
    builder.Method<&GUILayoutUtility::BeginLayoutGroup>("BeginLayoutGroup");
    builder.Method<&GUILayoutUtility::BeginLayoutArea>("BeginLayoutArea");
    builder.Method<&GUILayoutUtility::EndLayoutGroup>("EndLayoutGroup");
    builder.Method<&GUILayoutUtility::CreateGUILayoutGroupInstanceOfType>("CreateGUILayoutGroupInstanceOfType");
    // GetRect is overloaded, so each cast picks the one signature to register under the shared
    // name.
    builder.Method<static_cast<Rect (*)(GUIContent*, GUIStyle*)>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<Rect (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayoutUtility::GetRect)>(
        "GetRect");
    builder.Method<static_cast<Rect (*)(float, float)>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<Rect (*)(float, float, GUIStyle*, GUILayoutOptions*)>(&GUILayoutUtility::GetRect)>(
        "GetRect");
    builder.Method<&GUILayoutUtility::GetLastRect>("GetLastRect");
    builder.Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect");
    builder.Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow");
    builder.Method<&GUILayoutUtility::get_spaceStyle>("get_spaceStyle");
}
