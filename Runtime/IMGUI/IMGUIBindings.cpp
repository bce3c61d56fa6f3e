/*
 * Implements the script classes' internal calls for GUI events, drawing, styles, clipping and
 * windows. RegisterIMGUIBindings ties each function to a script class and method name. A call then
 * reaches its native record through the script object's m_Ptr field or through a raw pointer,
 * raises a script exception when that is null, and forwards to the current GUI state or the
 * record. Script content is first converted into one shared temporary NativeGUIContent, so it is
 * only good for the call at hand. Records made by the Init functions belong to their script
 * object, while style states and offsets may also be views into a style.
 */
#include "Runtime/IMGUI/IMGUIBindings.h"

#include <cstring>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIButton.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/SystemCopyBuffer.h"

// Native side of Event, GUI, GUIUtility, GUIClip and GUIStyle: each call works on the GUI state of the moment.

namespace
{
// A field looked up by name, remembered for the last classes seen: the lookup compares names one field at a
// time, and the GUI reads these fields for every control of every event. Script classes live as long as the
// process, so a remembered one never changes its layout. Main thread, like the GUI.
struct FieldMemo
{
    // Number of classes remembered for each field name; beyond that, entries are replaced in turn.
    static constexpr int kClasses = 8;
    const char* name;
    ScriptingClassPtr classes[kClasses] = {};
    // Parallel to classes. A null entry beside a known class means that the class has no such
    // field, and that answer is remembered as well.
    ScriptingFieldPtr fields[kClasses] = {};
    // The slot to overwrite at the next miss.
    int next = 0;
};

// Gives the address of the named field inside the object, or null when its class has no such
// field. The object itself must not be null, since its class is read first.
char* FieldAddress(ScriptingObjectPtr object, FieldMemo& memo)
{
    ScriptingClassPtr klass = ScriptingObjectGetClass(object);
    int i = 0;
    while (i < FieldMemo::kClasses && memo.classes[i] != klass)
        ++i;
    if (i == FieldMemo::kClasses)
    {
        // Slots are reused in a circle: the first eight classes fill slots 0 to 7, and a ninth
        // overwrites slot 0.
        i = memo.next;
        memo.next = (memo.next + 1) % FieldMemo::kClasses;
        memo.classes[i] = klass;
        memo.fields[i] = ScriptingClassGetFieldByName(klass, memo.name);
    }
    if (memo.fields[i] == nullptr)
        return nullptr;
    // The offset counts from the start of the object, so it is added to the object pointer
    // directly.
    return reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(memo.fields[i]);
}

// The native record a script handle holds in its field m_Ptr; null for a null object.
void** NativePointerSlot(ScriptingObjectPtr self)
{
    // One memo serves all the script classes here that keep their record under this name, such as
    // events, styles, style states and offsets.
    static FieldMemo s_Ptr{"m_Ptr"};
    if (self == nullptr)
        return nullptr;
    return reinterpret_cast<void**>(FieldAddress(self, s_Ptr));
}

// Raises a null reference exception for a null object, for a class without the field and for an
// object whose record is gone. The type T is not checked against the object, so each binding must
// ask for the type that its script class holds. The code after the raise relies on it not
// returning.
template <class T>
T& NativeRecordOrThrow(ScriptingObjectPtr self)
{
    void** slot = NativePointerSlot(self);
    if (slot == nullptr || *slot == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<T*>(*slot);
}

InputEvent& SelfEvent(ScriptingObjectPtr self)
{
    return NativeRecordOrThrow<InputEvent>(self);
}

// Null stands both for a missing field and for a field that holds null. The object must not be
// null.
ScriptingObjectPtr ReadObjectField(ScriptingObjectPtr object, FieldMemo& memo)
{
    char* address = FieldAddress(object, memo);
    return address != nullptr ? *reinterpret_cast<ScriptingObjectPtr*>(address) : nullptr;
}

// Shared by the state and offset clean-ups: a non-null source style marks the object as a view
// into that style's record.
FieldMemo s_SourceStyle{"m_SourceStyle"};

// The first string only looks at the script string's characters; the result is built from them as
// a separate copy, so it can outlive the script string.
UTF16String CopyScriptText(ScriptingObjectPtr text)
{
    const UTF16String view = UTF16String::FromScriptString(reinterpret_cast<ScriptingStringPtr>(text));
    return UTF16String(view.data(), view.length(), true);
}

// The records script events made, the only ones a script may make current.
std::unordered_set<const InputEvent*>& ScriptEventRecords()
{
    static std::unordered_set<const InputEvent*> records;
    return records;
}

// Besides storing the record in the handle, this enters it in ScriptEventRecords; without that
// entry Event_Internal_SetNativeEvent would refuse it.
void Event_Init(ScriptingObjectPtr self)
{
    if (void** slot = NativePointerSlot(self))
    {
        auto* event = new InputEvent();
        *slot = event;
        ScriptEventRecords().insert(event);
        MarkOwnedByScriptHandle(*slot);
    }
}

void Event_Cleanup(ScriptingObjectPtr self)
{
    void** slot = NativePointerSlot(self);
    if (slot == nullptr || *slot == nullptr)
        return;
    InputEvent* event = static_cast<InputEvent*>(*slot);
    // The GUI state must not keep pointing at a record that goes away.
    if (GUIState* state = GetGUIStatePtr(); state != nullptr && &state->GetCurrentEvent() == event)
        state->SetCurrentEventRecord(nullptr);
    // Removed along with the record; otherwise a freed address would still pass the check in
    // Event_Internal_SetNativeEvent.
    ScriptEventRecords().erase(event);
    delete event;
}

// The type as stored, without the filtering by GUI state that get_type applies.
int32_t Event_get_rawType(ScriptingObjectPtr self)
{
    return SelfEvent(self).type;
}

int32_t Event_get_type(ScriptingObjectPtr self)
{
    return InputEvent::GetFilteredType(GetGUIState(), SelfEvent(self));
}

// Filters the type for one control, the same query that DragGUIWindow makes for its own
// identifier.
int32_t Event_GetTypeForControl(ScriptingObjectPtr self, int32_t controlID)
{
    return InputEvent::GetTypeForControl(GetGUIState(), SelfEvent(self), controlID);
}

void Event_Internal_GetMousePosition(ScriptingObjectPtr self, Vector2f* value)
{
    const InputEvent& event = SelfEvent(self);
    *value = Vector2f(event.mousePositionX, event.mousePositionY);
}

void Event_Internal_GetMouseDelta(ScriptingObjectPtr self, Vector2f* value)
{
    const InputEvent& event = SelfEvent(self);
    *value = Vector2f(event.deltaX, event.deltaY);
}

int32_t Event_get_modifiers(ScriptingObjectPtr self)
{
    return SelfEvent(self).modifiers;
}

uint16_t Event_get_character(ScriptingObjectPtr self)
{
    return SelfEvent(self).character;
}

ScriptingStringPtr Event_get_commandName(ScriptingObjectPtr self)
{
    const char* name = SelfEvent(self).commandName;
    // An event without a command gives an empty string to the script, not null.
    return ScriptingStringNew(name != nullptr ? name : "");
}

int32_t Event_get_keyCode(ScriptingObjectPtr self)
{
    return SelfEvent(self).keyCode;
}

// Null is accepted and passed on, as Event_Cleanup does when the current record goes away.
void Event_Internal_SetNativeEvent(void* record)
{
    // Any other address would become the event every control reads and writes.
    if (record != nullptr && !ScriptEventRecords().contains(static_cast<const InputEvent*>(record)))
        RaiseArgumentException("The event record was not made by an Event.");
    GetGUIState().SetCurrentEventRecord(static_cast<InputEvent*>(record));
}

void Event_Use(ScriptingObjectPtr self)
{
    // Changes the record itself, so whoever reads the same event afterwards sees it as used.
    SelfEvent(self).type = InputEvent::kUsed;
}

// The queue fills the record that the script's event already holds, so no new record is made and
// the handle stays the same. The result tells the script whether an event was taken.
bool Event_PopEvent(ScriptingObjectPtr target)
{
    InputEvent& event = SelfEvent(target);
    return GetGUIEventQueue().PopFront(event);
}

// The GUI state's fields that script properties read and write as they are.
template <auto Field>
auto GetGUIStateField()
{
    return GetGUIState().*Field;
}

// The parameter type is derived from the field, so a flag is passed as a flag and an integer as an
// integer. The script method's signature has to match the field's type.
template <auto Field>
void SetGUIStateField(std::remove_reference_t<decltype(std::declval<GUIState&>().*Field)> value)
{
    GetGUIState().*Field = value;
}

// Colours travel through a pointer to the script value.
template <ColorRGBAf GUIState::*Field>
void GetGUIStateColor(ColorRGBAf* value)
{
    *value = GetGUIState().*Field;
}

// The member pointer picks the colour at compile time, so each registration gets a function of its
// own with the plain signature that an internal call needs.
template <ColorRGBAf GUIState::*Field>
void SetGUIStateColor(const ColorRGBAf* value)
{
    GetGUIState().*Field = *value;
}

// Bound to script methods that must resolve to a function but have no effect here.
void GUI_DoesNothing()
{
}

void GUI_Internal_SetTooltip(ScriptingStringPtr)
{
}

bool GUI_get_usePageScrollbars()
{
    return true;
}

// The style arrives as the raw record pointer and not as a script object, so the null check is
// made on the pointer itself.
bool GUI_INTERNAL_CALL_DoButton(const Rectf* rect, ScriptingObjectPtr content, void* style)
{
    if (style == nullptr)
        RaiseNullReferenceException("GetRef");
    GUIState& state = GetGUIState();
    return DoGUIButton(state, *rect, ScriptGUIContentToTemp(content), *static_cast<GUIStyle*>(style));
}

// Counterpart of NativeRecordOrThrow for calls that pass the record's address. It can only detect
// null; the caller must keep the style alive during the call.
GUIStyle& NativeStyleHandle(void* style)
{
    if (style == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<GUIStyle*>(style);
}

bool GUI_INTERNAL_CALL_DoToggle(const Rectf* rect, int32_t id, bool value, ScriptingObjectPtr content, void* style)
{
    // The style is checked first, so a null style raises before the shared temporary content is
    // touched.
    GUIStyle& native = NativeStyleHandle(style);
    return DoGUIToggle(GetGUIState(), *rect, value, ScriptGUIContentToTemp(content), native, id);
}

void GUI_INTERNAL_CALL_DoLabel(const Rectf* rect, ScriptingObjectPtr content, void* style)
{
    GUIStyle& native = NativeStyleHandle(style);
    DoGUILabel(GetGUIState(), *rect, ScriptGUIContentToTemp(content), native);
}

// Passes the style both as a script object and as its native record: the window holds a handle on
// the object, and that keeps the record usable until the window function runs. A null style gives
// a null record, and the window is then called without a background being drawn.
void GUI_INTERNAL_CALL_DoWindow(int32_t id, const Rectf* clientRect, ScriptingObjectPtr function,
                                ScriptingObjectPtr title, ScriptingObjectPtr style, ScriptingObjectPtr skin,
                                bool forceRect, Rectf* value)
{
    GUIStyle* native = nullptr;
    if (void** slot = NativePointerSlot(style))
        native = static_cast<GUIStyle*>(*slot);
    *value = DoGUIWindow(GetGUIState(), id, *clientRect, function, ScriptGUIContentToTemp(title), style, native, skin,
                         forceRect);
}

// The rectangle is the part of the window that can be grabbed, in the coordinates of the window
// function now running.
void GUI_INTERNAL_CALL_DragWindow(const Rectf* handle)
{
    DragGUIWindow(GetGUIState(), *handle);
}

void GUILayoutUtility_Internal_GetWindowRect(int32_t id, Rectf* value)
{
    *value = GetGUIWindowRect(GetGUIState(), id);
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, const Rectf* rect)
{
    MoveGUIWindow(GetGUIState(), id, *rect);
}

// Takes a control identifier and the "on" flag, whereas GUIStyle_Internal_Draw below is given each
// state flag by the script.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* style, const Rectf* rect, ScriptingObjectPtr content, int32_t id,
                                           bool on)
{
    GUIStyle& native = NativeStyleHandle(style);
    native.Draw(GetGUIState(), *rect, ScriptGUIContentToTemp(content), id, on);
}

// Laid out as the script value type Internal_DrawArguments.
struct ScriptDrawArguments
{
    void* target;
    Rectf position;
    // The flags are 32-bit integers to match the script side's layout; a bool here would shift the
    // fields after it. Any value other than 0 counts as set.
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// The arguments come as a pointer to the script's structure, read in place, so the field order of
// ScriptDrawArguments must not change on one side only.
void GUIStyle_Internal_Draw(ScriptingObjectPtr content, const ScriptDrawArguments* arguments)
{
    GUIStyle& native = NativeStyleHandle(arguments->target);
    native.DrawWithFlags(GetGUIState(), arguments->position, ScriptGUIContentToTemp(content), arguments->isHover != 0,
                         arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

void GUIStyle_Internal_CalcSize(void* style, ScriptingObjectPtr content, Vector2f* value)
{
    GUIStyle& native = NativeStyleHandle(style);
    *value = native.CalcSize(GetGUIState(), ScriptGUIContentToTemp(content));
}

float GUIStyle_Internal_CalcHeight(void* style, ScriptingObjectPtr content, float width)
{
    GUIStyle& native = NativeStyleHandle(style);
    return native.CalcHeight(GetGUIState(), ScriptGUIContentToTemp(content), width);
}

void GUIStyle_Internal_CalcMinMaxWidth(void* style, ScriptingObjectPtr content, float* minWidth, float* maxWidth)
{
    GUIStyle& native = NativeStyleHandle(style);
    // Both results are written straight into the script's variables through the references.
    native.CalcMinMaxWidth(GetGUIState(), ScriptGUIContentToTemp(content), *minWidth, *maxWidth);
}

// The style's plain fields that script properties read and write as they are.
template <auto Field>
auto GetStyleField(ScriptingObjectPtr self)
{
    return NativeRecordOrThrow<GUIStyle>(self).*Field;
}

// Writes the value unchecked and unconverted, so it suits only fields that need no other work when
// they change. Fonts, names and offsets have setters of their own.
template <auto Field>
void SetStyleField(ScriptingObjectPtr self, std::remove_reference_t<decltype(std::declval<GUIStyle&>().*Field)> value)
{
    NativeRecordOrThrow<GUIStyle>(self).*Field = value;
}

// A font that is not a font stores none, as a null one does.
void GUIStyle_SetFontInternal(ScriptingObjectPtr self, ScriptingObjectPtr font)
{
    NativeRecordOrThrow<GUIStyle>(self).m_Font = ScriptingObjectToNative<Font>(font);
}

ScriptingObjectPtr GUIStyle_GetFontInternal(ScriptingObjectPtr self)
{
    Font* font = NativeRecordOrThrow<GUIStyle>(self).m_Font;
    // The wrapper is looked up or made on demand, so the script gets an object for the native
    // font, or null when the style has none.
    return font != nullptr ? GetOrCreateScriptingWrapper(font) : nullptr;
}

void GUIStyle_INTERNAL_set_contentOffset(ScriptingObjectPtr self, const Vector2f* value)
{
    NativeRecordOrThrow<GUIStyle>(self).m_ContentOffset = *value;
}

// A view on one of the style's offsets; the script object keeps the style alive.
void* GUIStyle_GetRectOffsetPtr(ScriptingObjectPtr self, int32_t index)
{
    // Checked before the style is touched, so a bad index raises the index exception even on an
    // object without a record.
    if (index < 0 || index > 3)
        RaiseIndexOutOfRangeException("There is no offset %d of a style (0 to 3).", index);
    // The address lies inside the style's own allocation. It must not be deleted on its own and is
    // dangling once the style is deleted.
    return &NativeRecordOrThrow<GUIStyle>(self).GetOffset(index);
}

void* GUIStyle_GetStyleStatePtr(ScriptingObjectPtr self, int32_t index)
{
    if (index < 0 || index >= GUIStyle::kStateCount)
        RaiseIndexOutOfRangeException("There is no state %d of a style (0 to 7).", index);
    // Like the offset view, this points into the style, so writes through it change the style
    // directly.
    return &NativeRecordOrThrow<GUIStyle>(self).m_States[index];
}

// Copies the four values into the style rather than keeping the pointer, so later changes to the
// source offset do not reach the style.
void GUIStyle_AssignRectOffset(ScriptingObjectPtr self, int32_t index, void* offset)
{
    if (index < 0 || index > 3)
        RaiseIndexOutOfRangeException("There is no offset %d of a style (0 to 3).", index);
    if (offset == nullptr)
        RaiseNullReferenceException("GetRef");
    NativeRecordOrThrow<GUIStyle>(self).GetOffset(index) = *static_cast<const RectOffset*>(offset);
}

// Turns a character index in the content's text into a position, for the rectangle the text is
// laid out in.
void GUIStyle_Internal_GetCursorPixelPosition(void* style, const Rectf* position, ScriptingObjectPtr content,
                                              int32_t cursorStringIndex, Vector2f* value)
{
    *value = NativeStyleHandle(style).GetCursorPixelPosition(GetGUIState(), *position, ScriptGUIContentToTemp(content),
                                                             cursorStringIndex);
}

float GUIStyle_Internal_GetLineHeight(void* style)
{
    return NativeStyleHandle(style).GetLineHeight();
}

// A free-standing state owns its record; a view (with a source style) does not.
void GUIStyleState_Init(ScriptingObjectPtr self)
{
    if (void** slot = NativePointerSlot(self))
    {
        *slot = new GUIStyleState();
        // Called once the slot holds the record, since ownership is recorded for the record's
        // address.
        MarkOwnedByScriptHandle(*slot);
    }
}

void GUIStyleState_Cleanup(ScriptingObjectPtr self)
{
    void** slot = NativePointerSlot(self);
    // A view's record is a part of the style's memory, so deleting it would free an address that
    // was never allocated by itself. An empty slot means the record was already released.
    if (slot == nullptr || *slot == nullptr || ReadObjectField(self, s_SourceStyle) != nullptr)
        return;
    delete static_cast<GUIStyleState*>(*slot);
    *slot = nullptr;
}

void GUIStyleState_INTERNAL_get_textColor(ScriptingObjectPtr self, ColorRGBAf* value)
{
    *value = NativeRecordOrThrow<GUIStyleState>(self).textColor;
}

void GUIStyleState_INTERNAL_set_textColor(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    NativeRecordOrThrow<GUIStyleState>(self).textColor = *value;
}

ScriptingObjectPtr GUIStyleState_GetBackgroundInternal(ScriptingObjectPtr self)
{
    // An empty background is reported as null and no wrapper is made for it.
    Texture2D* texture = NativeRecordOrThrow<GUIStyleState>(self).background;
    return texture != nullptr ? GetOrCreateScriptingWrapper(texture) : nullptr;
}

// The object is converted to a Texture2D, and a null one clears the background.
void GUIStyleState_SetBackgroundInternal(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    NativeRecordOrThrow<GUIStyleState>(self).background = ScriptingObjectToNative<Texture2D>(texture);
}

// A free-standing offset owns its record; a view (with a source style) does not.
void RectOffset_Init(ScriptingObjectPtr self)
{
    if (void** slot = NativePointerSlot(self))
    {
        *slot = new RectOffset();
        MarkOwnedByScriptHandle(*slot);
    }
}

void RectOffset_Cleanup(ScriptingObjectPtr self)
{
    void** slot = NativePointerSlot(self);
    // The same ownership rule as in GUIStyleState_Cleanup: only an offset without a source style
    // is deleted.
    if (slot == nullptr || *slot == nullptr || ReadObjectField(self, s_SourceStyle) != nullptr)
        return;
    delete static_cast<RectOffset*>(*slot);
    *slot = nullptr;
}

// One template serves the four sides; the member pointer given at registration picks the side.
template <int32_t RectOffset::*Field>
int32_t GetRectOffsetField(ScriptingObjectPtr self)
{
    return NativeRecordOrThrow<RectOffset>(self).*Field;
}

template <int32_t RectOffset::*Field>
void SetRectOffsetField(ScriptingObjectPtr self, int32_t value)
{
    NativeRecordOrThrow<RectOffset>(self).*Field = value;
}

// The space taken on both sides together: left 4 and right 6 give 10.
int32_t RectOffset_get_horizontal(ScriptingObjectPtr self)
{
    const RectOffset& offset = NativeRecordOrThrow<RectOffset>(self);
    return offset.left + offset.right;
}

int32_t RectOffset_get_vertical(ScriptingObjectPtr self)
{
    const RectOffset& offset = NativeRecordOrThrow<RectOffset>(self);
    return offset.top + offset.bottom;
}

// Grows the rectangle outwards. With left 4, right 6, top 2 and bottom 3, the rectangle (10, 20,
// 100, 50) becomes (6, 18, 110, 55): the corner moves by left and top, and the size grows by both
// sides.
void RectOffset_INTERNAL_CALL_Add(ScriptingObjectPtr self, const Rectf* rect, Rectf* value)
{
    const RectOffset& offset = NativeRecordOrThrow<RectOffset>(self);
    *value = Rectf(rect->x - float(offset.left), rect->y - float(offset.top),
                   rect->width + float(offset.left + offset.right), rect->height + float(offset.top + offset.bottom));
}

// The reverse of Add: the same offset turns (6, 18, 110, 55) back into (10, 20, 100, 50). The size
// is not clamped, so a width of 5 less a horizontal total of 10 comes out as -5.
void RectOffset_INTERNAL_CALL_Remove(ScriptingObjectPtr self, const Rectf* rect, Rectf* value)
{
    const RectOffset& offset = NativeRecordOrThrow<RectOffset>(self);
    *value = Rectf(rect->x + float(offset.left), rect->y + float(offset.top),
                   rect->width - float(offset.left + offset.right), rect->height - float(offset.top + offset.bottom));
}

// Keeps a missing material as null, so that no wrapper is requested for it.
ScriptingObjectPtr MaterialWrapper(Orrin::Material* material)
{
    return material != nullptr ? GetOrCreateScriptingWrapper(material) : nullptr;
}

ScriptingObjectPtr GUI_get_blendMaterial()
{
    return MaterialWrapper(GetGUIBlendMaterial());
}

ScriptingObjectPtr GUI_get_blitMaterial()
{
    return MaterialWrapper(GetGUIBlitMaterial());
}

// Takes the next identifier from the current list. GUI code should ask for its identifiers in the
// same order in each event, because a control is recognised again by its identifier.
int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus)
{
    return GetGUIState().GetControlIDWithoutRect(hint, FocusType(focus));
}

// Like GetControlID above, but also hands the control's rectangle to the GUI state.
int32_t GUIUtility_Internal_GetNextControlID2(int32_t hint, int32_t focus, const Rectf* rect)
{
    return GetGUIState().GetControlID(hint, FocusType(focus), *rect);
}

int32_t GUIUtility_Internal_GetHotControl()
{
    return GetGUIState().GetSharedState().hotControl;
}

// Stored in the shared state that the window pass also reads: while it is not 0, mouse moves,
// drags and releases go to the focused window. A script that sets it should put it back to 0 when
// its drag ends.
void GUIUtility_Internal_SetHotControl(int32_t value)
{
    GetGUIState().GetSharedState().hotControl = value;
}

ScriptingStringPtr GUIUtility_get_systemCopyBuffer()
{
    return ScriptingStringNew(GetSystemCopyBuffer().c_str());
}

void GUIUtility_set_systemCopyBuffer(ScriptingStringPtr value)
{
    // A null string is stored as an empty one, since the conversion is skipped for null.
    SetSystemCopyBuffer(value != nullptr ? ScriptingStringToUTF8(value) : std::string());
}

// The argument is ignored; every request gets the same skin.
ScriptingObjectPtr GUIUtility_Internal_GetDefaultSkin(int32_t)
{
    return GetDefaultGUISkin();
}

int32_t GUIUtility_Internal_GetGUIDepth()
{
    return GetGUIState().GetNestingDepth();
}

// The current event is passed along because the clip state works on it together with the clip.
// Each push needs a matching GUIClip_Pop.
void GUIClip_INTERNAL_CALL_Push(const Rectf* rect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
                                bool resetOffset)
{
    GUIState& state = GetGUIState();
    state.GetClipState().Push(state.GetCurrentEvent(), *rect, *scrollOffset, *renderOffset, resetOffset);
}

void GUIClip_Pop()
{
    GUIState& state = GetGUIState();
    state.GetClipState().Pop(state.GetCurrentEvent());
}

void GUIClip_INTERNAL_CALL_SetMatrix(const Matrix4x4f* matrix)
{
    GUIState& state = GetGUIState();
    // Goes through the clip state rather than storing the matrix directly, so the current event is
    // handled in the same step.
    state.GetClipState().SetMatrix(state.GetCurrentEvent(), *matrix);
}

void GUIStyle_Init(ScriptingObjectPtr self)
{
    if (void** slot = NativePointerSlot(self))
    {
        *slot = new GUIStyle();
        MarkOwnedByScriptHandle(*slot);
    }
}

// There is no view check as there is for states and offsets: the record is deleted whenever there
// is one. Deleting null does nothing, and clearing the slot makes a second clean-up harmless.
// Views taken from the style point into this record, so they must not be used afterwards.
void GUIStyle_Cleanup(ScriptingObjectPtr self)
{
    if (void** slot = NativePointerSlot(self))
    {
        delete static_cast<GUIStyle*>(*slot);
        *slot = nullptr;
    }
}

ScriptingStringPtr GUIStyle_get_name(ScriptingObjectPtr self)
{
    return ScriptingStringNew(NativeRecordOrThrow<GUIStyle>(self).m_Name.c_str());
}

void GUIStyle_set_name(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    // A null name becomes an empty one.
    NativeRecordOrThrow<GUIStyle>(self).m_Name = value != nullptr ? ScriptingStringToUTF8(value) : std::string();
}

void GUIStyle_SetDefaultFont(ScriptingObjectPtr font)
{
    // Set on the class and not on one style, so the call takes no style object.
    GUIStyle::SetDefaultFont(ScriptingObjectToNative<Font>(font));
}
} // namespace

// Fills the caller's record and returns that same record, which lets the call be nested in an
// argument list. Null content logs a warning and gives an empty record, so the control is still
// processed, only without text or image.
NativeGUIContent& ScriptGUIContentToNative(ScriptingObjectPtr content, NativeGUIContent& out)
{
    // The record may be reused from an earlier control; without this, an old image would remain
    // when the new content has none.
    out.Clear();
    if (content == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        return out;
    }
    // Static, so the field lookups are remembered across calls.
    static FieldMemo s_Text{"m_Text"}, s_Tooltip{"m_Tooltip"}, s_Image{"m_Image"};
    out.text = CopyScriptText(ReadObjectField(content, s_Text));
    out.tooltip = CopyScriptText(ReadObjectField(content, s_Tooltip));
    // Keeps the image's instance identifier instead of a pointer, so the content does not itself
    // refer to the texture object.
    if (Texture* image = ScriptingObjectToNative<Texture>(ReadObjectField(content, s_Image)))
        out.imageInstanceID = image->GetInstanceID();
    return out;
}

// Each call overwrites the record returned by the one before. A caller that needs the content for
// longer must copy it, as DoGUIWindow does with its title.
NativeGUIContent& ScriptGUIContentToTemp(ScriptingObjectPtr content)
{
    return ScriptGUIContentToNative(content, GetTempGUIContent());
}

// The class and method names are the link to the script side, so a renamed script method needs the
// same change here. The native signature must also match the script's declaration.
void RegisterIMGUIBindings()
{
    REGISTER_BINDING("Event", "Init", Event_Init);
    REGISTER_BINDING("Event", "Cleanup", Event_Cleanup);
    REGISTER_BINDING("Event", "get_rawType", Event_get_rawType);
    REGISTER_BINDING("Event", "get_type", Event_get_type);
    REGISTER_BINDING("Event", "GetTypeForControl", Event_GetTypeForControl);
    REGISTER_BINDING("Event", "Internal_GetMousePosition", Event_Internal_GetMousePosition);
    REGISTER_BINDING("Event", "Internal_GetMouseDelta", Event_Internal_GetMouseDelta);
    REGISTER_BINDING("Event", "get_modifiers", Event_get_modifiers);
    REGISTER_BINDING("Event", "get_character", Event_get_character);
    REGISTER_BINDING("Event", "get_commandName", Event_get_commandName);
    REGISTER_BINDING("Event", "get_keyCode", Event_get_keyCode);
    REGISTER_BINDING("Event", "Internal_SetNativeEvent", Event_Internal_SetNativeEvent);
    REGISTER_BINDING("Event", "Use", Event_Use);
    REGISTER_BINDING("Event", "PopEvent", Event_PopEvent);

    // Colours use the pointer-based accessors, while the plain fields further down go by value.
    // Each template takes a single argument, so no comma splits the macro's arguments.
    REGISTER_BINDING("GUI", "INTERNAL_get_color", GetGUIStateColor<&GUIState::m_Color>);
    REGISTER_BINDING("GUI", "INTERNAL_set_color", SetGUIStateColor<&GUIState::m_Color>);
    REGISTER_BINDING("GUI", "INTERNAL_set_backgroundColor", SetGUIStateColor<&GUIState::m_BackgroundColor>);
    REGISTER_BINDING("GUI", "INTERNAL_get_contentColor", GetGUIStateColor<&GUIState::m_ContentColor>);
    REGISTER_BINDING("GUI", "INTERNAL_set_contentColor", SetGUIStateColor<&GUIState::m_ContentColor>);
    REGISTER_BINDING("GUI", "get_changed", GetGUIStateField<&GUIState::m_Changed>);
    REGISTER_BINDING("GUI", "set_changed", SetGUIStateField<&GUIState::m_Changed>);
    REGISTER_BINDING("GUI", "get_enabled", GetGUIStateField<&GUIState::m_Enabled>);
    REGISTER_BINDING("GUI", "set_enabled", SetGUIStateField<&GUIState::m_Enabled>);
    REGISTER_BINDING("GUI", "Internal_SetTooltip", GUI_Internal_SetTooltip);
    REGISTER_BINDING("GUI", "get_usePageScrollbars", GUI_get_usePageScrollbars);
    // Resolves the call but does nothing, like Internal_ExitGUI below.
    REGISTER_BINDING("GUI", "InternalRepaintEditorWindow", GUI_DoesNothing);
    REGISTER_BINDING("GUI", "INTERNAL_CALL_DoButton", GUI_INTERNAL_CALL_DoButton);
    REGISTER_BINDING("GUI", "INTERNAL_CALL_DoLabel", GUI_INTERNAL_CALL_DoLabel);
    REGISTER_BINDING("GUI", "INTERNAL_CALL_DoToggle", GUI_INTERNAL_CALL_DoToggle);
    REGISTER_BINDING("GUI", "INTERNAL_CALL_DoWindow", GUI_INTERNAL_CALL_DoWindow);
    REGISTER_BINDING("GUI", "INTERNAL_CALL_DragWindow", GUI_INTERNAL_CALL_DragWindow);
    REGISTER_BINDING("GUILayoutUtility", "Internal_GetWindowRect", GUILayoutUtility_Internal_GetWindowRect);
    REGISTER_BINDING("GUILayoutUtility", "INTERNAL_CALL_Internal_MoveWindow",
                     GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow);
    REGISTER_BINDING("GUI", "get_blendMaterial", GUI_get_blendMaterial);
    REGISTER_BINDING("GUI", "get_blitMaterial", GUI_get_blitMaterial);

    REGISTER_BINDING("GUIUtility", "GetControlID", GUIUtility_GetControlID);
    REGISTER_BINDING("GUIUtility", "INTERNAL_CALL_Internal_GetNextControlID2", GUIUtility_Internal_GetNextControlID2);
    REGISTER_BINDING("GUIUtility", "Internal_GetHotControl", GUIUtility_Internal_GetHotControl);
    REGISTER_BINDING("GUIUtility", "Internal_SetHotControl", GUIUtility_Internal_SetHotControl);
    // Keyboard control is a field of the GUI state itself, so the generic accessors serve it; the
    // hot control sits in the shared state and has functions of its own.
    REGISTER_BINDING("GUIUtility", "get_keyboardControl", GetGUIStateField<&GUIState::m_KeyboardControl>);
    REGISTER_BINDING("GUIUtility", "set_keyboardControl", SetGUIStateField<&GUIState::m_KeyboardControl>);
    REGISTER_BINDING("GUIUtility", "get_mouseUsed", GetGUIStateField<&GUIState::m_MouseUsed>);
    REGISTER_BINDING("GUIUtility", "set_mouseUsed", SetGUIStateField<&GUIState::m_MouseUsed>);
    REGISTER_BINDING("GUIUtility", "get_systemCopyBuffer", GUIUtility_get_systemCopyBuffer);
    REGISTER_BINDING("GUIUtility", "set_systemCopyBuffer", GUIUtility_set_systemCopyBuffer);
    REGISTER_BINDING("GUIUtility", "Internal_GetDefaultSkin", GUIUtility_Internal_GetDefaultSkin);
    REGISTER_BINDING("GUIUtility", "Internal_GetGUIDepth", GUIUtility_Internal_GetGUIDepth);
    REGISTER_BINDING("GUIUtility", "Internal_ExitGUI", GUI_DoesNothing);

    REGISTER_BINDING("GUIClip", "INTERNAL_CALL_Push", GUIClip_INTERNAL_CALL_Push);
    REGISTER_BINDING("GUIClip", "Pop", GUIClip_Pop);
    REGISTER_BINDING("GUIClip", "INTERNAL_CALL_SetMatrix", GUIClip_INTERNAL_CALL_SetMatrix);

    REGISTER_BINDING("GUIStyle", "Init", GUIStyle_Init);
    REGISTER_BINDING("GUIStyle", "Cleanup", GUIStyle_Cleanup);
    REGISTER_BINDING("GUIStyle", "get_name", GUIStyle_get_name);
    REGISTER_BINDING("GUIStyle", "set_name", GUIStyle_set_name);
    REGISTER_BINDING("GUIStyle", "SetDefaultFont", GUIStyle_SetDefaultFont);
    REGISTER_BINDING("GUIStyle", "INTERNAL_CALL_Internal_Draw2", GUIStyle_INTERNAL_CALL_Internal_Draw2);
    REGISTER_BINDING("GUIStyle", "Internal_Draw", GUIStyle_Internal_Draw);
    REGISTER_BINDING("GUIStyle", "Internal_CalcSize", GUIStyle_Internal_CalcSize);
    REGISTER_BINDING("GUIStyle", "Internal_CalcHeight", GUIStyle_Internal_CalcHeight);
    REGISTER_BINDING("GUIStyle", "Internal_CalcMinMaxWidth", GUIStyle_Internal_CalcMinMaxWidth);
    // These fields have no side effects when read or written, so the accessor templates are bound
    // directly. A field that needs conversion, such as the font, is bound to a dedicated function.
    REGISTER_BINDING("GUIStyle", "get_fixedWidth", GetStyleField<&GUIStyle::m_FixedWidth>);
    REGISTER_BINDING("GUIStyle", "get_fixedHeight", GetStyleField<&GUIStyle::m_FixedHeight>);
    REGISTER_BINDING("GUIStyle", "get_stretchWidth", GetStyleField<&GUIStyle::m_StretchWidth>);
    REGISTER_BINDING("GUIStyle", "set_stretchWidth", SetStyleField<&GUIStyle::m_StretchWidth>);
    REGISTER_BINDING("GUIStyle", "get_stretchHeight", GetStyleField<&GUIStyle::m_StretchHeight>);
    REGISTER_BINDING("GUIStyle", "get_wordWrap", GetStyleField<&GUIStyle::m_WordWrap>);
    REGISTER_BINDING("GUIStyle", "get_imagePosition", GetStyleField<&GUIStyle::m_ImagePosition>);
    REGISTER_BINDING("GUIStyle", "set_alignment", SetStyleField<&GUIStyle::m_Alignment>);
    REGISTER_BINDING("GUIStyle", "set_fontSize", SetStyleField<&GUIStyle::m_FontSize>);
    REGISTER_BINDING("GUIStyle", "set_fontStyle", SetStyleField<&GUIStyle::m_FontStyle>);
    REGISTER_BINDING("GUIStyle", "INTERNAL_set_contentOffset", GUIStyle_INTERNAL_set_contentOffset);
    REGISTER_BINDING("GUIStyle", "SetFontInternal", GUIStyle_SetFontInternal);
    REGISTER_BINDING("GUIStyle", "GetFontInternal", GUIStyle_GetFontInternal);
    REGISTER_BINDING("GUIStyle", "GetRectOffsetPtr", GUIStyle_GetRectOffsetPtr);
    REGISTER_BINDING("GUIStyle", "GetStyleStatePtr", GUIStyle_GetStyleStatePtr);
    REGISTER_BINDING("GUIStyle", "AssignRectOffset", GUIStyle_AssignRectOffset);
    REGISTER_BINDING("GUIStyle", "Internal_GetLineHeight", GUIStyle_Internal_GetLineHeight);
    REGISTER_BINDING("GUIStyle", "INTERNAL_CALL_Internal_GetCursorPixelPosition", GUIStyle_Internal_GetCursorPixelPosition);
    REGISTER_BINDING("GUIStyle", "set_fixedWidth", SetStyleField<&GUIStyle::m_FixedWidth>);
    REGISTER_BINDING("GUIStyle", "set_fixedHeight", SetStyleField<&GUIStyle::m_FixedHeight>);
    REGISTER_BINDING("GUIStyle", "set_stretchHeight", SetStyleField<&GUIStyle::m_StretchHeight>);
    REGISTER_BINDING("GUIStyle", "set_wordWrap", SetStyleField<&GUIStyle::m_WordWrap>);

    REGISTER_BINDING("GUIStyleState", "Init", GUIStyleState_Init);
    REGISTER_BINDING("GUIStyleState", "Cleanup", GUIStyleState_Cleanup);
    REGISTER_BINDING("GUIStyleState", "INTERNAL_get_textColor", GUIStyleState_INTERNAL_get_textColor);
    REGISTER_BINDING("GUIStyleState", "INTERNAL_set_textColor", GUIStyleState_INTERNAL_set_textColor);
    REGISTER_BINDING("GUIStyleState", "GetBackgroundInternal", GUIStyleState_GetBackgroundInternal);
    REGISTER_BINDING("GUIStyleState", "SetBackgroundInternal", GUIStyleState_SetBackgroundInternal);

    REGISTER_BINDING("RectOffset", "Init", RectOffset_Init);
    REGISTER_BINDING("RectOffset", "Cleanup", RectOffset_Cleanup);
    // The get and set pairs differ only in the member pointer, so a wrong side here would compile
    // without complaint.
    REGISTER_BINDING("RectOffset", "get_left", GetRectOffsetField<&RectOffset::left>);
    REGISTER_BINDING("RectOffset", "get_right", GetRectOffsetField<&RectOffset::right>);
    REGISTER_BINDING("RectOffset", "get_top", GetRectOffsetField<&RectOffset::top>);
    REGISTER_BINDING("RectOffset", "get_bottom", GetRectOffsetField<&RectOffset::bottom>);
    REGISTER_BINDING("RectOffset", "set_left", SetRectOffsetField<&RectOffset::left>);
    REGISTER_BINDING("RectOffset", "set_right", SetRectOffsetField<&RectOffset::right>);
    REGISTER_BINDING("RectOffset", "set_top", SetRectOffsetField<&RectOffset::top>);
    REGISTER_BINDING("RectOffset", "set_bottom", SetRectOffsetField<&RectOffset::bottom>);
    REGISTER_BINDING("RectOffset", "get_horizontal", RectOffset_get_horizontal);
    REGISTER_BINDING("RectOffset", "get_vertical", RectOffset_get_vertical);
    REGISTER_BINDING("RectOffset", "INTERNAL_CALL_Add", RectOffset_INTERNAL_CALL_Add);
    REGISTER_BINDING("RectOffset", "INTERNAL_CALL_Remove", RectOffset_INTERNAL_CALL_Remove);
}
