/*
 * Runs immediate-mode controls: each call takes a control identifier, looks at the current event,
 * and either draws, reacts to the mouse or returns the caller's value unchanged. What must outlive
 * one call sits in state objects keyed by that identifier, in the hot and keyboard control, and in
 * statics that time the repeated scroll steps. Scrollbars are built from a slider and two repeat
 * buttons, and scroll views from scrollbars and a clip. Scroll views and groups push a clip, so
 * each Begin call needs its matching End call in nested order. The closing blocks register the
 * script classes with the runtime.
 */
#include <algorithm>
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/TouchScreenKeyboard.h"

// The GUI controls that keep a value across events or open a region: labels, text fields, sliders, groups and
// windows.

namespace OrrinEngine
{

// Maps a control identifier to its state object. GetStateObject creates the dictionary on first
// use and replaces it with a smaller one when it fills up.
System::Collections::Generic::Dictionary<int32_t, System::Object*>* GUIStateObjects::s_StateCache = nullptr;
// Identifier of the text field that last opened the on-screen keyboard, or -1 before any has.
int32_t GUI::hotTextField = -1;
// This and the other hint slots start at 0, which GUIControlHint reads as not yet computed.
int32_t GUI::sliderHash = 0;
int32_t GUI::beginGroupHash = 0;
int32_t GUI::boxHash = 0;
int32_t GUI::repeatButtonHash = 0;
int32_t GUI::toggleHash = 0;
int32_t GUI::buttonGridHash = 0;
int32_t GUI::scrollviewHash = 0;
// Identifier of the scrollbar whose end button is being held, or 0 for none. ScrollerRepeatButton
// compares against it to tell a first press from a repeat.
int32_t GUI::scrollControlID = 0;
// Distance one press of a scrollbar's end button moves the value, in the units of the value and
// not in thumb lengths.
float GUI::scrollStepSize = 10;
System::Collections::Stack* GUI::s_ScrollViewStates = nullptr;
// Earliest time of the next repeated step. Trough paging in SliderHandler and the end buttons in
// ScrollerRepeatButton share it, which works because one control is held at a time.
System::DateTime GUI::nextScrollStepTime;
// Side of the thumb where a trough press began: 1 past its leading edge, -1 before it, 0 when no
// paging is under way.
int32_t GUI::scrollTroughSide = 0;

namespace
{
// Only stability during a run and difference from the other hints matter.
int32_t GUIControlHint(int32_t& slot, const char* name)
{
    // The hash is computed once and kept in the slot. Should a name hash to 0, it is simply
    // computed again on each call with the same result.
    if (slot == 0)
        slot = System::String::New(name)->StringGetHashCode();
    return slot;
}

// The left and top edges count as inside, the right and bottom ones do not. A rectangle at x 10
// with width 20 holds 10 but not 30, so two controls sharing an edge never both claim the pointer.
bool GUIRectHolds(const Rect& rect, Vector2 point)
{
    return point.x >= rect.get_x() && point.x < rect.get_xMax() && point.y >= rect.get_y() && point.y < rect.get_yMax();
}

// Widens a rectangle to a minimum size without moving its centre. With x 100, width 4 and a
// minimum of 12, x becomes 96 and the width 12, and the centre stays at 102.
Rect GrownAroundCentre(Rect rect, float minWidth, float minHeight)
{
    if (rect.m_Width < minWidth)
    {
        // The edge has to move before the width is overwritten, because the shift is worked out
        // from the old width.
        rect.m_XMin -= (minWidth - rect.m_Width) / 2;
        rect.m_Width = minWidth;
    }
    if (rect.m_Height < minHeight)
    {
        rect.m_YMin -= (minHeight - rect.m_Height) / 2;
        rect.m_Height = minHeight;
    }
    return rect;
}

// One slider or scrollbar call: the value record and its event handling.
struct SliderHandler
{
    // The fields are filled by position in GUI::Slider, so their order here must match the
    // initializer there.
    Rect position;
    float currentValue;
    // Span of values the thumb covers, in value units. Plain sliders pass 0; scrollbars pass the
    // visible length.
    float size;
    // Value at the left or top end. It may be larger than the end value, in which case the slider
    // runs backwards.
    float start;
    float end;
    GUIStyle* slider;
    GUIStyle* thumb;
    bool horiz;
    int32_t id;

    // Returns the value the caller should keep. Each branch that changes nothing hands back
    // currentValue, so the caller can assign the result on every event.
    float Handle()
    {
        // Without both styles there is no thumb geometry to work with, so the value passes through
        // untouched.
        if (slider == nullptr || thumb == nullptr)
            return currentValue;
        Event* event = ScriptRuntime::NullCheck(Event::get_current());
        switch (event->GetTypeForControl(id))
        {
        case EventType::MouseDown:
            return OnMouseDown(event);
        case EventType::MouseDrag:
            return OnMouseDrag(event);
        case EventType::MouseUp:
            // Only the slider that took the press releases it. Other sliders see the same event
            // and must leave the hot control alone.
            if (GUIUtility::get_hotControl() == id)
            {
                event->Use();
                GUIUtility::set_hotControl(0);
            }
            return currentValue;
        case EventType::Repaint:
            return OnRepaint(event);
        default:
            return currentValue;
        }
    }

private:
    bool IsEmpty() const { return start == end; }
    // Plain sliders have size 0 and therefore never page; a press in their trough moves the thumb
    // to the pointer instead.
    bool SupportsPageMovements() const { return size != 0 && GUI::get_usePageScrollbars(); }
    // Measured from the slider's outer left or top edge, with the padding still included. Bounds
    // compared with this result have to be made relative to the same edge.
    float MousePosition(Event* event) const
    {
        const Vector2 mouse = event->get_mousePosition();
        return horiz ? mouse.x - position.get_x() : mouse.y - position.get_y();
    }
    // Length of the thumb before the share for size is added. The style's fixed size wins; if that
    // is 0, the two paddings along the axis are summed, so paddings of 3 and 5 give 8.
    float ThumbSize() const
    {
        if (horiz)
            return thumb->get_fixedWidth() != 0 ? thumb->get_fixedWidth()
                                                : float(thumb->get_padding()->get_horizontal());
        return thumb->get_fixedHeight() != 0 ? thumb->get_fixedHeight() : float(thumb->get_padding()->get_vertical());
    }
    // An empty slider ignores the mouse and draws its thumb at the start instead of dividing by zero.
    float ValuesPerPixel() const
    {
        if (IsEmpty())
            return 0;
        RectOffset* padding = slider->get_padding();
        const float length = horiz ? position.get_width() - float(padding->get_horizontal())
                                   : position.get_height() - float(padding->get_vertical());
        // The result is pixels per unit of value, despite the method's name. A length of 110 after
        // padding, a thumb of 10 and a range from 0 to 50 give (110 - 10) / 50 = 2. When end lies
        // below start the result is negative, which ThumbRect relies on.
        return (length - ThumbSize()) / (end - start);
    }
    // The value marks the low edge of the covered span, so the upper limit is reduced by size. A
    // range of 0 to 100 with size 20 allows 0 to 80, whichever of the two ends is start.
    float Clamp(float value) const
    {
        const float low = std::min(start, end);
        const float high = std::max(start, end) - size;
        if (value < low)
            return low;
        if (value > high)
            return high;
        return value;
    }
    // Places the thumb in the same coordinates as position, so it can be tested directly against
    // the mouse. The value is clamped first, which keeps the thumb in the trough even if the
    // caller passes a value out of range.
    Rect ThumbRect() const
    {
        RectOffset* padding = slider->get_padding();
        const float value = Clamp(currentValue);
        const float vpp = ValuesPerPixel();
        const float thumbSize = ThumbSize();
        const float x = position.get_x();
        const float y = position.get_y();
        const float w = position.get_width();
        const float h = position.get_height();
        const float left = float(padding->get_left());
        const float top = float(padding->get_top());
        // On a rising slider the offset grows with the value: start 0, value 10 and 2 pixels per
        // unit put the thumb 20 pixels after the left padding.
        if (horiz && start < end)
            return Rect(x + left + (value - start) * vpp, y + top, size * vpp + thumbSize,
                        h - top - float(padding->get_bottom()));
        if (horiz)
            return Rect(x + left + (value + size - start) * vpp, y, thumbSize - size * vpp, h);
        const float innerWidth = w - left - float(padding->get_right());
        if (start < end)
            return Rect(x + left, y + top + (value - start) * vpp, innerWidth, size * vpp + thumbSize);
        // On a falling slider vpp is negative, so the offset starts from value + size and the
        // length subtracts size * vpp. With start 100, end 0, size 20, value 30 and vpp -2, the
        // offset is (50 - 100) * -2 = 100 and the length is the thumb size plus 40.
        return Rect(x + left, y + top + (value + size - start) * vpp, innerWidth, thumbSize - size * vpp);
    }
    // Compares with the thumb's leading edge only, so a pointer on the thumb itself also counts as
    // side 1. The result is never 0, the value that stands for no paging.
    int32_t CurrentScrollTroughSide(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        const Vector2 mouse = event->get_mousePosition();
        return (horiz ? mouse.x > thumbRect.get_x() : mouse.y > thumbRect.get_y()) ? 1 : -1;
    }
    // Moves by nine tenths of the covered span, so a little of the previous page stays in view.
    // With size 20, a value of 40 goes to 22 or 58 before clamping.
    float PageMovementValue(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        // Made relative to the slider's edge to match MousePosition, since ThumbRect works in
        // outer coordinates.
        const float pageBound =
            horiz ? thumbRect.get_xMax() - position.get_x() : thumbRect.get_yMax() - position.get_y();
        // On a falling slider the step changes sign, so a press before the thumb still moves it
        // towards the start.
        const float sign = start > end ? -1.0f : 1.0f;
        if (MousePosition(event) <= pageBound)
            return Clamp(currentValue - size * sign * 0.9f);
        return Clamp(currentValue + size * sign * 0.9f);
    }
    // Turns the pointer into a value with the middle of the thumb under it. With size 0, start 0,
    // a thumb of 10 and 2 pixels per unit, a pointer at 65 gives (65 - 5) / 2 = 30. OnMouseDown
    // turns empty sliders away first, so the zero that ValuesPerPixel returns for them does not
    // reach this division.
    float ValueForCurrentMousePosition(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        const float half = (horiz ? thumbRect.get_width() : thumbRect.get_height()) / 2;
        return (MousePosition(event) - half) / ValuesPerPixel() + start - size / 2;
    }
    // Remembers where the drag began and with which value. OnMouseDrag works from this pair each
    // time and not from the last value, so clamping and rounding on the way do not add up.
    void StartDraggingWithValue(Event* event, float value) const
    {
        SliderState* state = GUIUtility::GetStateObject<SliderState>(id);
        state->dragStartPos = MousePosition(event);
        state->dragStartValue = value;
        state->isDragging = true;
    }

    // A press on the thumb starts a drag and leaves the value alone. A press in the trough either
    // pages towards the pointer or, where paging is not supported, jumps there and goes on as a
    // drag.
    float OnMouseDown(Event* event)
    {
        if (!GUIRectHolds(position, event->get_mousePosition()) || IsEmpty())
            return currentValue;
        // Clears what an earlier paging press left behind. OnRepaint would otherwise take this
        // press for paging and let go of the slider once the pointer is over the thumb.
        GUI::scrollTroughSide = 0;
        GUIUtility::set_hotControl(id);
        event->Use();
        // The thumb can be grabbed in an area of at least 12 by 12 units around its centre, even
        // where it is drawn smaller.
        if (GUIRectHolds(GrownAroundCentre(ThumbRect(), 12, 12), event->get_mousePosition()))
        {
            StartDraggingWithValue(event, Clamp(currentValue));
            return currentValue;
        }
        // The grab above returns before this line, so taking hold of the thumb does not report a
        // change.
        GUI::set_changed(true);
        if (SupportsPageMovements())
        {
            // The state object survives from earlier presses, so the flag must be cleared or mouse
            // movement during paging would be handled as a drag.
            GUIUtility::GetStateObject<SliderState>(id)->isDragging = false;
            // The first page step happens at once, and repeats wait 250 milliseconds. After that
            // OnRepaint shortens the interval to 30.
            GUI::nextScrollStepTime = System::DateTime::get_Now().AddMilliseconds(250);
            GUI::scrollTroughSide = CurrentScrollTroughSide(event);
            return PageMovementValue(event);
        }
        const float value = ValueForCurrentMousePosition(event);
        // The drag starts from the unclamped value and only the returned one is clamped, so the
        // thumb does not slip against the pointer when the press was close to an end.
        StartDraggingWithValue(event, value);
        return Clamp(value);
    }
    float OnMouseDrag(Event* event)
    {
        if (GUIUtility::get_hotControl() != id)
            return currentValue;
        SliderState* state = GUIUtility::GetStateObject<SliderState>(id);
        if (!state->isDragging)
            return currentValue;
        GUI::set_changed(true);
        event->Use();
        // A drag begun at value 30 with the pointer at 65 gives 30 + (85 - 65) / 2 = 40 once the
        // pointer is at 85, at 2 pixels per unit.
        return Clamp(state->dragStartValue + (MousePosition(event) - state->dragStartPos) / ValuesPerPixel());
    }
    // Besides drawing, this advances paging while the button is held, so the returned value can
    // change on a repaint too.
    float OnRepaint(Event* event)
    {
        slider->Draw(position, GUIContent::get_none(), id);
        thumb->Draw(ThumbRect(), GUIContent::get_none(), id);
        // Moving the pointer off the slider pauses paging but does not release the hot control, so
        // paging resumes when the pointer returns.
        if (GUIUtility::get_hotControl() != id || !GUIRectHolds(position, event->get_mousePosition()) || IsEmpty())
            return currentValue;
        if (GUIRectHolds(ThumbRect(), event->get_mousePosition()))
        {
            // Paging ends when the thumb reaches the mouse.
            if (GUI::scrollTroughSide != 0)
                GUIUtility::set_hotControl(0);
            // During a thumb drag scrollTroughSide is 0, so the slider stays hot although the
            // pointer is over the thumb.
            return currentValue;
        }
        const System::DateTime now = System::DateTime::get_Now();
        // Paging goes on only on the side where it began, so it does not swing back and forth
        // around the pointer. A drag has side 0 while the computed side is 1 or -1, so a drag
        // never gets past this test.
        if (System::DateTime::op_LessThan(now, GUI::nextScrollStepTime) ||
            CurrentScrollTroughSide(event) != GUI::scrollTroughSide)
            return currentValue;
        GUI::nextScrollStepTime = now.AddMilliseconds(30);
        if (SupportsPageMovements())
        {
            GUIUtility::GetStateObject<SliderState>(id)->isDragging = false;
            GUI::set_changed(true);
            return PageMovementValue(event);
        }
        return Clamp(currentValue);
    }
};
} // namespace

// Returns the object kept for a control, making one through create when there is none or when the
// kept one has another class. The same identifier can be handed to a different kind of control,
// and the class check stops one kind of state from being read as another.
System::Object* GUIStateObjects::GetStateObject(ScriptRuntime::Class* type, int32_t controlID,
                                                System::Object* (*create)())
{
    if (s_StateCache == nullptr)
        s_StateCache = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, System::Object*>>();
    System::Object* object = nullptr;
    if (s_StateCache->TryGetValue(controlID, object) && object != nullptr && object->GetClass() == type)
        return object;
    // Controls that come and go mint new identifiers; past this many objects only those of the controls holding
    // the mouse, the keyboard or the on-screen keyboard are kept.
    constexpr int32_t kMaxStateObjects = 1024;
    // An identifier already in the cache only has its object replaced, which does not make the
    // cache grow, so that case needs no clearing.
    if (s_StateCache->get_Count() >= kMaxStateObjects && !s_StateCache->ContainsKey(controlID))
    {
        auto* kept = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, System::Object*>>();
        // Two of the three identifiers may be equal; the second pass then stores the same object
        // under the same key. Those with no state are skipped.
        for (int32_t keep : {GUIUtility::get_hotControl(), GUIUtility::get_keyboardControl(), GUI::hotTextField})
        {
            System::Object* held = nullptr;
            if (s_StateCache->TryGetValue(keep, held))
                kept->set_Item(keep, held);
        }
        s_StateCache = kept;
    }
    object = create();
    // Stored into whichever dictionary is current, so this must follow the replacement above or
    // the new object would be lost with the old cache.
    s_StateCache->set_Item(controlID, object);
    return object;
}

TextEditor::TextEditor() : content(ScriptRuntime::New<GUIContent>()), style(GUIStyle::get_none())
{
}

System::String* TextEditor::Text()
{
    return ScriptRuntime::NullCheck(content.Get())->get_text();
}

// A null text counts as length 0, which lets ClampPos and SelectAll run on a field that has no
// text yet.
int32_t TextEditor::TextLength()
{
    System::String* text = Text();
    return text != nullptr ? text->get_Length() : 0;
}

// Forgets the remembered cursor column and sets the alternative position to -1. ClampPos limits
// that position from above only, so the -1 survives it.
void TextEditor::ClearCursorPos()
{
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}

// A multi-line field starts with the cursor at the top and nothing selected, while a single-line
// one selects its whole text. ClampPos calls this when the keyboard control becomes this editor's.
void TextEditor::OnFocus()
{
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}

void TextEditor::OnLostFocus()
{
    m_HasFocus = false;
    scrollOffset = Vector2(0, 0);
}

void TextEditor::SelectAll()
{
    pos = 0;
    selectPos = TextLength();
    ClearCursorPos();
}

// Cuts out the text between pos and selectPos, in whichever order they stand, and leaves both at
// the cut. In "hello world" with pos 8 and selectPos 2 the result is "herld" with both at 2.
// Returns false when nothing was selected.
bool TextEditor::DeleteSelection()
{
    System::String* text = ScriptRuntime::NullCheck(Text());
    const int32_t length = text->get_Length();
    // The text may have become shorter since the positions were set, so they are limited first;
    // Substring would otherwise be given an index past the end.
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t from = std::min(pos, selectPos);
    const int32_t to = std::max(pos, selectPos);
    content->set_text(System::String::Concat(text->Substring(0, from), text->Substring(to)));
    pos = selectPos = from;
    ClearCursorPos();
    return true;
}

// Works as a plain insert when nothing is selected, since DeleteSelection then changes no text but
// still brings pos within its length. Afterwards the cursor stands behind the inserted text.
void TextEditor::ReplaceSelection(System::String* replace)
{
    DeleteSelection();
    content->set_text(ScriptRuntime::NullCheck(Text())->Insert(pos, replace));
    pos = selectPos = pos + ScriptRuntime::NullCheck(replace)->get_Length();
    ClearCursorPos();
    UpdateScrollOffset();
    // Set after the update just made, so DoTextField measures once more with the rectangle and
    // style it passes in on a later event.
    m_TextHeightPotentiallyChanged = true;
}

// Scrolls by the least amount that brings the cursor into view. The cursor is measured in a box at
// the origin, so graphicalCursorPos is independent of the scroll and of where the field stands on
// screen.
void TextEditor::UpdateScrollOffset()
{
    GUIStyle* look = ScriptRuntime::NullCheck(style.Get());
    const float width = position.get_width();
    const float height = position.get_height();
    graphicalCursorPos = look->GetCursorPixelPosition(Rect(0, 0, width, height), content, pos);
    RectOffset* padding = look->get_padding();
    const Rect inner = padding->Remove(position);
    const float padLeft = float(padding->get_left());
    const float padTop = float(padding->get_top());
    const float padBottom = float(padding->get_bottom());
    const Vector2 textSize(look->CalcSize(content).x, look->CalcHeight(content, width));
    // Text narrower than the field needs no sideways scroll, and resetting it brings back text
    // that was scrolled away while it was longer.
    if (textSize.x < width)
        scrollOffset.x = 0;
    else
    {
        // The cursor is past the right edge: with an inner width of 100, no scroll and a cursor at
        // 150, the offset becomes 50. The extra 1 in the test keeps a pixel free for the cursor
        // itself.
        if (graphicalCursorPos.x + 1 > scrollOffset.x + inner.get_width())
            scrollOffset.x = graphicalCursorPos.x - inner.get_width();
        // The cursor is before the left edge: at 20 with a left padding of 4 and a scroll of 50,
        // the offset drops to 16.
        if (graphicalCursorPos.x < scrollOffset.x + padLeft)
            scrollOffset.x = graphicalCursorPos.x - padLeft;
    }
    if (textSize.y < inner.get_height())
        scrollOffset.y = 0;
    else
    {
        const float lineHeight = look->get_lineHeight();
        // Tests the bottom of the cursor's line so that the whole line shows. With line height 16,
        // inner height 64, top padding 4 and a cursor at 100, 116 exceeds 68 and the offset
        // becomes 100 - 64 - 4 + 16 = 48.
        if (graphicalCursorPos.y + lineHeight > scrollOffset.y + inner.get_height() + padTop)
            scrollOffset.y = graphicalCursorPos.y - inner.get_height() - padTop + lineHeight;
        if (graphicalCursorPos.y < scrollOffset.y + padTop)
            scrollOffset.y = graphicalCursorPos.y - padTop;
        // After text is removed the view could be left scrolled beyond the last line. With a text
        // height of 200, inner height 64 and an offset of 150, only 50 remain to show, so paddings
        // of 4 and 4 bring the offset back to 128.
        if (scrollOffset.y > 0 && textSize.y - scrollOffset.y < inner.get_height())
            scrollOffset.y = textSize.y - inner.get_height() - padTop - padBottom;
    }
    // Subtracting the paddings above can end below zero: a text height of 66 with inner height 64
    // and paddings of 4 and 4 gives -6.
    if (scrollOffset.y < 0)
        scrollOffset.y = 0;
}

// Does the measuring only after an edit has raised the flag, as DoTextField comes through here on
// nearly every event while the field has the keyboard.
void TextEditor::UpdateScrollOffsetIfNeeded()
{
    if (!m_TextHeightPotentiallyChanged)
        return;
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = false;
}

// DoTextField calls this after loading the caller's text and before ClampPos, so the saved
// positions are those the last event left behind.
void TextEditor::SaveBackup()
{
    oldText = Text();
    oldPos = pos;
    oldSelectPos = selectPos;
}

// Password fields refuse, so their text does not reach the system copy buffer. The start is the
// smaller position and the length the distance between the two: 8 and 2 copy six characters from
// index 2.
void TextEditor::Copy()
{
    if (selectPos == pos || isPasswordField)
        return;
    const int32_t from = std::min(pos, selectPos);
    GUIUtility::set_systemCopyBuffer(ScriptRuntime::NullCheck(Text())->Substring(from, std::abs(pos - selectPos)));
}

// An empty copy buffer returns early; going on to ReplaceSelection would delete the selected text
// and put nothing in its place.
bool TextEditor::Paste()
{
    System::String* pasted = GUIUtility::get_systemCopyBuffer();
    if (pasted == nullptr || pasted->get_Length() == 0)
        return false;
    ReplaceSelection(pasted);
    return true;
}

// Brings focus in line with the keyboard control and then the positions in line with the text.
// Focus comes first because OnFocus sets positions of its own, which the limits below then cover.
void TextEditor::ClampPos()
{
    const int32_t keyboard = GUIUtility::get_keyboardControl();
    if (m_HasFocus && controlID != keyboard)
        OnLostFocus();
    if (!m_HasFocus && controlID == keyboard)
        OnFocus();
    const int32_t length = TextLength();
    pos = std::clamp(pos, 0, length);
    selectPos = std::clamp(selectPos, 0, length);
    m_iAltCursorPos = std::min(m_iAltCursorPos, length);
}

void GUI::Box(Rect position, System::String* text, GUIStyle* style)
{
    Box(position, GUIContent::Temp(text), style);
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    // The identifier is taken on every event although it is used only for drawing. Controls that
    // follow would otherwise get different identifiers on repaint than on other events, and lose
    // their state.
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(boxHash, "Box"), FocusType::Passive);
    if (ScriptRuntime::NullCheck(Event::get_current())->get_type() == EventType::Repaint)
        ScriptRuntime::NullCheck(style)->Draw(position, content, id);
}

void GUI::Label(Rect position, System::String* text)
{
    Label(position, GUIContent::Temp(text), ScriptRuntime::NullCheck(s_Skin)->get_label());
}

void GUI::Label(Rect position, System::String* text, GUIStyle* style)
{
    Label(position, GUIContent::Temp(text), style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    // The native call receives the style's pointer and not the style object, so the style has to
    // be checked before it is read.
    DoLabel(position, content, ScriptRuntime::NullCheck(style)->m_Ptr);
}

void GUI::DoLabel(Rect position, GUIContent* content, void* style)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rect*, GUIContent*, void*), "OrrinEngine.GUI::INTERNAL_CALL_DoLabel")
    (&position, content, style);
}

namespace
{
System::String* CutToMaxLength(System::String* text, int32_t maxLength)
{
    // A negative maximum means no limit, and null passes through. "abcdef" with a maximum of 4
    // becomes "abcd", and a maximum of 0 gives an empty string.
    if (text != nullptr && maxLength >= 0 && text->get_Length() > maxLength)
        return text->Substring(0, maxLength);
    return text;
}
} // namespace

void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style)
{
    // A null secure text marks an ordinary field; the mask character is then not used.
    DoTextField(position, id, content, multiline, maxLength, style, nullptr, 0);
}

// Runs one event of a text field and writes the outcome into content, where the callers read it
// back. A non-null secureText turns it into a password field.
void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style, System::String* secureText, char16_t maskChar)
{
    GUIContent* field = ScriptRuntime::NullCheck(content);
    // Cut before the editor gets the text, so its positions are checked against the length that is
    // really kept.
    field->set_text(CutToMaxLength(field->get_text(), maxLength));
    GUIUtility::CheckOnGUI();
    TextEditor* editor = GUIUtility::GetStateObject<TextEditor>(id);
    // The editor lives on between events, so everything the caller decides is written into it
    // again on each call. Only the cursor, focus, scroll and keyboard carry over.
    editor->content->set_text(field->get_text());
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->isPasswordField = secureText != nullptr;
    editor->ClampPos();
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    // A Layout event is passed over and leaves the flag set, so the measuring waits for an event
    // after layout has settled the rectangle.
    if (GUIUtility::get_keyboardControl() == id && event->get_type() != EventType::Layout)
        editor->UpdateScrollOffsetIfNeeded();

    // Text is edited through the on-screen keyboard, which the frame's typed text reaches.
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (!GUIRectHolds(position, event->get_mousePosition()))
            break;
        GUIUtility::set_hotControl(id);
        // The on-screen keyboard serves one field at a time. The previous field drops its
        // reference, or it would go on copying text now typed for this one.
        if (hotTextField != -1 && hotTextField != id)
            GUIUtility::GetStateObject<TextEditor>(hotTextField)->keyboardOnScreen = nullptr;
        hotTextField = id;
        if (GUIUtility::get_keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        // A password is opened with its real text, and the last argument marks the keyboard as
        // secure.
        editor->keyboardOnScreen =
            TouchScreenKeyboard::Open(secureText != nullptr ? secureText : field->get_text(),
                                      TouchScreenKeyboardType::Default, true, multiline, secureText != nullptr);
        event->Use();
        break;
    case EventType::Repaint:
    {
        if (editor->keyboardOnScreen != nullptr)
        {
            // The keyboard is not told the maximum length, so its text is cut here each time it is
            // read.
            field->set_text(CutToMaxLength(editor->keyboardOnScreen->get_text(), maxLength));
            if (editor->keyboardOnScreen->get_done())
            {
                // The final text was copied just above, so the reference can go. The change is
                // reported at this point, once typing has finished, and not for each character.
                editor->keyboardOnScreen = nullptr;
                set_changed(true);
            }
        }
        // The real text is set aside, replaced by the mask for the draw call and put back, so the
        // caller never receives the masked string.
        System::String* text = field->get_text();
        if (secureText != nullptr)
            field->set_text(PasswordFieldGetStrToShow(text, maskChar));
        ScriptRuntime::NullCheck(style)->Draw(position, field, id);
        field->set_text(text);
        break;
    }
    default:
        break;
    }
}

// Passes -1 for no length limit. DoTextField leaves the text in content, so it is read from there
// after the call.
System::String* GUI::TextArea(Rect position, System::String* text, GUIStyle* style)
{
    GUIContent* content = GUIContent::Temp(text);
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    DoTextField(position, id, content, true, -1, style);
    return content->get_text();
}

System::String* GUI::PasswordField(Rect position, System::String* password, char16_t maskChar, int32_t maxLength,
                                   GUIStyle* style)
{
    // The field holds the real password; only its drawing is masked.
    GUIContent* content = GUIContent::Temp(password);
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    // The password goes in twice: inside content as the text being edited, and as secureText to
    // switch on masking and the secure keyboard.
    DoTextField(position, id, content, false, maxLength, style, password, maskChar);
    return content->get_text();
}

// Gives one mask character for each character, so "abc" with an asterisk shows as three asterisks.
// On events other than Repaint and MouseDown the password comes back as it is, and null stays
// null.
System::String* GUI::PasswordFieldGetStrToShow(System::String* password, char16_t maskChar)
{
    const EventType type = ScriptRuntime::NullCheck(Event::get_current())->get_type();
    if (password == nullptr || (type != EventType::Repaint && type != EventType::MouseDown))
        return password;
    return System::String::NewRepeated(maskChar, password->get_Length());
}

bool GUI::RepeatButton(Rect position, GUIContent* content, GUIStyle* style)
{
    return DoRepeatButton(position, content, style, FocusType::Native);
}

// Unlike a button that answers once, this returns true on each repaint while it is held with the
// pointer inside, and once more on release inside. Callers that want a slower rhythm must limit it
// themselves, as ScrollerRepeatButton does.
bool GUI::DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(repeatButtonHash, "repeatButton"), focusType, position);
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    const bool inside = GUIRectHolds(position, event->get_mousePosition());
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (inside)
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return false;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() != id)
            return false;
        // Released even when the pointer has left the button, or the control would stay hot; only
        // the returned value depends on the pointer.
        GUIUtility::set_hotControl(0);
        event->Use();
        return inside;
    case EventType::Repaint:
        ScriptRuntime::NullCheck(style)->Draw(position, content, id);
        return GUIUtility::get_hotControl() == id && inside;
    default:
        return false;
    }
}

bool GUI::Toggle(Rect position, bool value, System::String* text)
{
    return Toggle(position, value, GUIContent::Temp(text), ScriptRuntime::NullCheck(s_Skin)->get_toggle());
}

bool GUI::Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style)
{
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(toggleHash, "Toggle"), FocusType::Native, position);
    return DoToggle(position, id, value, content, ScriptRuntime::NullCheck(style)->m_Ptr);
}

bool GUI::DoToggle(Rect position, int32_t id, bool value, GUIContent* content, void* style)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(Rect*, int32_t, bool, GUIContent*, void*),
                                "OrrinEngine.GUI::INTERNAL_CALL_DoToggle")(&position, id, value, content, style);
}

// Derives the three part styles from the name of the main one: for a style called "button" it
// looks up "buttonleft", "buttonmid" and "buttonright" in the skin.
void GUI::FindStyles(GUIStyle*& style, GUIStyle*& firstStyle, GUIStyle*& midStyle, GUIStyle*& lastStyle)
{
    GUISkin* skin = ScriptRuntime::NullCheck(get_skin());
    // Settled before the name is read, since the part names are built from it.
    if (style == nullptr)
        style = skin->get_button();
    System::String* name = style->get_name();
    auto named = [skin, name](const char* suffix, GUIStyle* fallback)
    {
        GUIStyle* found = skin->FindStyle(System::String::Concat(name, System::String::New(suffix)));
        return found != nullptr ? found : fallback;
    };
    // Resolved first because it is the fallback for both ends. A skin without any of the parts
    // ends up using the main style throughout.
    midStyle = named("mid", style);
    firstStyle = named("left", midStyle);
    lastStyle = named("right", midStyle);
}

// A toolbar is a grid with as many columns as buttons. An empty array gives 0 columns, but
// DoButtonGrid returns for zero buttons before it would warn about that.
int32_t GUI::Toolbar(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents, GUIStyle* style)
{
    GUIStyle* firstStyle = nullptr;
    GUIStyle* midStyle = nullptr;
    GUIStyle* lastStyle = nullptr;
    FindStyles(style, firstStyle, midStyle, lastStyle);
    const int32_t count = ScriptRuntime::NullCheck(contents)->get_Length();
    return DoButtonGrid(position, selected, contents, count, style, firstStyle, midStyle, lastStyle);
}

int32_t GUI::SelectionGrid(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents,
                           int32_t xCount, GUIStyle* style)
{
    if (style == nullptr)
        style = ScriptRuntime::NullCheck(get_skin())->get_button();
    return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
}

namespace
{
// Facing margins overlap and are not added: a right margin of 4 next to a left margin of 6 gives a
// gap of 6.
float GridSpacing(GUIStyle* left, GUIStyle* right)
{
    return float(std::max(left->get_margin()->get_right(), right->get_margin()->get_left()));
}

// The style a grid's button draws with, by its place in the grid.
GUIStyle* GridButtonStyle(int32_t index, int32_t count, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                          GUIStyle* lastStyle)
{
    if (count == 1)
        return style;
    if (index == 0)
        return firstStyle;
    // First and last refer to the whole grid and not to a row: with six buttons in three columns,
    // indices 2 and 3 both draw with the middle style.
    if (index == count - 1)
        return lastStyle;
    return midStyle;
}
} // namespace

// Returns the index selected after this event. The press only makes the grid hot, and the
// selection is made on release, so the pointer can slide to another button in between.
int32_t GUI::DoButtonGrid(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents,
                          int32_t xCount, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                          GUIStyle* lastStyle)
{
    GUIUtility::CheckOnGUI();
    const int32_t count = ScriptRuntime::NullCheck(contents)->get_Length();
    if (count == 0)
        return selected;
    if (xCount <= 0)
    {
        Debug::LogWarning(System::String::New(
            "You are trying to create a SelectionGrid with zero or less elements to be displayed in the horizontal "
            "direction. Set xCount to a positive value."));
        return selected;
    }
    ScriptRuntime::NullCheck(style);
    ScriptRuntime::NullCheck(firstStyle);
    ScriptRuntime::NullCheck(midStyle);
    ScriptRuntime::NullCheck(lastStyle);
    const int32_t id =
        GUIUtility::GetControlID(GUIControlHint(buttonGridHash, "ButtonGrid"), FocusType::Native, position);
    // Rounds up so that a partly filled row counts: 7 buttons in 3 columns give 9 / 3 = 3 rows.
    const int32_t rows = (count + xCount - 1) / xCount;
    float spacingH = 0;
    // Sums the gaps in a full row. Four columns have three: first to middle, one between two
    // middles, and middle to last. A single column has none.
    if (xCount == 2)
        spacingH = GridSpacing(firstStyle, lastStyle);
    else if (xCount >= 3)
        spacingH = GridSpacing(firstStyle, midStyle) + GridSpacing(midStyle, midStyle) * float(xCount - 3) +
                   GridSpacing(midStyle, lastStyle);
    const float spacingV =
        float(std::max(style->get_margin()->get_top(), style->get_margin()->get_bottom()) * (rows - 1));
    // Without a fixed width the columns share what the gaps leave: 320 wide with 20 of spacing and
    // 3 columns gives 100 each.
    const float elemWidth =
        style->get_fixedWidth() != 0 ? style->get_fixedWidth() : (position.get_width() - spacingH) / float(xCount);
    const float elemHeight =
        style->get_fixedHeight() != 0 ? style->get_fixedHeight() : (position.get_height() - spacingV) / float(rows);

    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
    {
        if (!GUIRectHolds(position, event->get_mousePosition()))
            return selected;
        ScriptRuntime::ArrayOf<Rect>* rects =
            CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        // The nearest button counts, so a press in the gap between two buttons still takes hold of
        // the grid.
        if (GetButtonGridMouseSelection(rects, event->get_mousePosition(), true) != -1)
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return selected;
    }
    case EventType::MouseDrag:
        // Uses up the drag while the grid is hot but leaves the selection as it is until the
        // release.
        if (GUIUtility::get_hotControl() == id)
            event->Use();
        return selected;
    case EventType::MouseUp:
    {
        if (GUIUtility::get_hotControl() != id)
            return selected;
        GUIUtility::set_hotControl(0);
        event->Use();
        // Raised on each release that belongs to this grid, even if the button under the pointer
        // was already selected.
        set_changed(true);
        ScriptRuntime::ArrayOf<Rect>* rects =
            CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        return GetButtonGridMouseSelection(rects, event->get_mousePosition(), true);
    }
    case EventType::Repaint:
    {
        // From here to the Pop below, coordinates are relative to the grid. The rectangles start
        // at 0, 0 for that reason, and the mouse is read after the push so that it matches them.
        GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
        const Rect local(0, 0, position.get_width(), position.get_height());
        ScriptRuntime::ArrayOf<Rect>* rects =
            CalcMouseRects(local, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        const Vector2 mouse = event->get_mousePosition();
        const bool hot = GUIUtility::get_hotControl() == id;
        // A button is highlighted only while this grid holds the mouse; otherwise hover is -1, and
        // no tooltip is set either.
        const int32_t hover = hot ? GetButtonGridMouseSelection(rects, mouse, true) : -1;
        if (GUIUtility::get_mouseUsed() || GUIRectHolds(local, mouse))
            GUIUtility::set_mouseUsed(true);
        const bool enabled = get_enabled();
        auto isHover = [&](int32_t index)
        { return index == hover && (enabled || hot) && (hot || GUIUtility::get_hotControl() == 0); };
        // The selected button is left out and drawn afterwards, so it lies on top where its style
        // spills over its neighbours.
        for (int32_t i = 0; i < count; ++i)
            if (i != selected)
                GridButtonStyle(i, count, style, firstStyle, midStyle, lastStyle)
                    ->Draw((*rects)[i], (*contents)[i], isHover(i), hot && enabled, false, false);
        // An index outside the array, such as -1, is allowed and means that no button is drawn as
        // selected.
        if (selected >= 0 && selected < count)
            GridButtonStyle(selected, count, style, firstStyle, midStyle, lastStyle)
                ->Draw((*rects)[selected], (*contents)[selected], isHover(selected), hot, true, false);
        if (hover >= 0)
        {
            GUIContent* hovered = (*contents)[hover];
            set_tooltip(hovered != nullptr ? hovered->get_tooltip() : nullptr);
        }
        GUIClip::Pop();
        return selected;
    }
    default:
        return selected;
    }
}

ScriptRuntime::ArrayOf<Rect>* GUI::CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth,
                                                  float elemHeight, GUIStyle* style, GUIStyle* firstStyle,
                                                  GUIStyle* midStyle, GUIStyle* lastStyle)
{
    auto* rects = ScriptRuntime::ArrayOf<Rect>::New(count);
    float x = position.get_x();
    float y = position.get_y();
    int32_t column = 0;
    GUIStyle* current = count > 1 ? firstStyle : style;
    const float rowSpacing = float(std::max(style->get_margin()->get_top(), style->get_margin()->get_bottom()));
    for (int32_t i = 0; i < count; ++i)
    {
        // Whole-pixel edges so neighbouring buttons neither overlap nor leave a gap.
        const float left = std::round(x);
        (*rects)[i] = Rect(left, y, std::round(x + elemWidth) - left, elemHeight);
        GUIStyle* next = i == count - 2 ? lastStyle : midStyle;
        // While the row has room, x moves on by a button and a gap. Once xCount buttons are
        // placed, the next row starts at the left edge again.
        if (++column < xCount)
            x += elemWidth + GridSpacing(current, next);
        else
        {
            column = 0;
            x = position.get_x();
            y += elemHeight + rowSpacing;
        }
    }
    return rects;
}

// Looks first for a button that contains the point, then, if asked, for the one closest to it.
// Returns -1 if neither search finds one.
int32_t GUI::GetButtonGridMouseSelection(ScriptRuntime::ArrayOf<Rect>* buttonRects, Vector2 mousePos, bool findNearest)
{
    const int32_t count = ScriptRuntime::NullCheck(buttonRects)->get_Length();
    for (int32_t i = 0; i < count; ++i)
        if (GUIRectHolds((*buttonRects)[i], mousePos))
            return i;
    if (!findNearest)
        return -1;
    float nearest = 10000000;
    int32_t found = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect& rect = (*buttonRects)[i];
        // Clamping gives the closest point of the rectangle, and an axis on which the pointer is
        // already inside adds 0. For buttons at 0 to 50 and from 58, a pointer at 55 is 5 and 3
        // away, so 9 beats 25 and the second wins. A tie keeps the earlier button.
        const float dx = std::clamp(mousePos.x, rect.get_xMin(), rect.get_xMax()) - mousePos.x;
        const float dy = std::clamp(mousePos.y, rect.get_yMin(), rect.get_yMax()) - mousePos.y;
        const float distance = dx * dx + dy * dy;
        if (distance < nearest)
        {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

void GUI::DrawTexture(Rect position, Texture* image)
{
    // An aspect of 0 asks the overload below to take the proportions from the image itself.
    DrawTexture(position, image, ScaleMode::StretchToFill, true, 0);
}

// Works out where on screen to draw and which part of the image to use, the latter in fractions
// from 0 to 1. Stretching keeps both whole, cropping narrows the source and fitting shrinks the
// screen rectangle.
bool GUI::CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect,
                                      Rect& sourceRect)
{
    const float ratio = position.get_width() / position.get_height();
    screenRect = position;
    sourceRect = Rect(0, 0, 1, 1);
    switch (scaleMode)
    {
    case ScaleMode::StretchToFill:
        return true;
    case ScaleMode::ScaleAndCrop:
        // The image is wider than the target, so its sides are cut off. A 100 by 100 target with
        // aspect 2 gives a share of 0.5, and the source runs from 0.25 to 0.75 across.
        if (ratio <= imageAspect)
        {
            const float share = ratio / imageAspect;
            sourceRect = Rect(0.5f - share / 2, 0, share, 1);
        }
        else
        {
            const float share = imageAspect / ratio;
            sourceRect = Rect(0, (1 - share) / 2, 1, share);
        }
        return true;
    case ScaleMode::ScaleToFit:
        // The image is wider than the target, so space is left above and below. A 100 by 100
        // target with aspect 2 draws 50 high, moved down by 25.
        if (ratio <= imageAspect)
        {
            const float share = ratio / imageAspect;
            screenRect = Rect(position.get_x(), position.get_y() + position.get_height() * (1 - share) / 2,
                              position.get_width(), position.get_height() * share);
        }
        else
        {
            // The image is taller in proportion, so space is left at the sides: a 200 by 100
            // target with aspect 1 draws 100 wide, moved right by 50.
            const float share = imageAspect / ratio;
            screenRect = Rect(position.get_x() + position.get_width() * (1 - share) / 2, position.get_y(),
                              position.get_width() * share, position.get_height());
        }
        return true;
    }
    // A mode outside the three cases reports false, and DrawTexture then draws nothing.
    return false;
}

namespace
{
void DrawGUITexture(Rect screenRect, Texture* image, Rect sourceRect, bool alphaBlend)
{
    InternalDrawTextureArguments arguments;
    arguments.screenRect = screenRect;
    arguments.texture = image;
    arguments.sourceRect = sourceRect;
    // The GUI's current colour tints the image, so changing that colour affects textures drawn
    // after it.
    arguments.color = Color32(GUI::get_color());
    arguments.mat = alphaBlend ? GUI::get_blendMaterial() : GUI::get_blitMaterial();
    Graphics::DrawTexture(arguments);
}
} // namespace

void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
{
    // Leaving before the null test also means the warning is logged on repaints and not for every
    // other event.
    if (ScriptRuntime::NullCheck(Event::get_current())->get_type() != EventType::Repaint)
        return;
    if (!OrrinEngine::Object::op_Implicit(image))
    {
        Debug::LogWarning(System::String::New("null texture passed to GUI.DrawTexture"));
        return;
    }
    if (imageAspect == 0)
        imageAspect = float(image->get_width()) / float(image->get_height());
    Rect screenRect;
    Rect sourceRect;
    if (CalculateScaledTextureRects(position, scaleMode, imageAspect, screenRect, sourceRect))
        DrawGUITexture(screenRect, image, sourceRect, alphaBlend);
}

void GUI::DrawTextureWithTexCoords(Rect position, Texture* image, Rect texCoords, bool alphaBlend)
{
    if (ScriptRuntime::NullCheck(Event::get_current())->get_type() == EventType::Repaint)
        DrawGUITexture(position, image, texCoords, alphaBlend);
}

// The top value is the start, so a slider with 10 at the top and 0 at the bottom runs backwards,
// which SliderHandler supports. Size 0 makes it a plain slider without paging.
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                          GUIStyle* thumb)
{
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(sliderHash, "Slider"), FocusType::Native, position);
    return Slider(position, value, 0, topValue, bottomValue, slider, thumb, false, id);
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb)
{
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(sliderHash, "Slider"), FocusType::Native, position);
    return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true, id);
}

namespace
{
// Builds the part's name from the scrollbar style's own name, so a custom scrollbar style needs
// matching thumb and button styles in the current skin.
GUIStyle* ScrollbarPartStyle(GUIStyle* scrollbar, const char* part)
{
    return ScriptRuntime::NullCheck(GUI::get_skin())
        ->GetStyle(System::String::Concat(ScriptRuntime::NullCheck(scrollbar)->get_name(), System::String::New(part)));
}

// The offset can go no further than leaves a full page in view: content of 300 with a page of 100
// allows 0 to 200.
float ClampScrollValue(float value, float leftValue, float rightValue, float size)
{
    const float low = std::min(leftValue, rightValue);
    const float high = std::max(leftValue, rightValue) - size;
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// The whole number nearest, halves away from zero.
float RoundedScrollOffset(float value)
{
    return std::round(value);
}
} // namespace

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style)
{
    return Scroller(position, value, size, leftValue, rightValue, style, ScrollbarPartStyle(style, "thumb"),
                    ScrollbarPartStyle(style, "leftbutton"), ScrollbarPartStyle(style, "rightbutton"), true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style)
{
    return Scroller(position, value, size, topValue, bottomValue, style, ScrollbarPartStyle(style, "thumb"),
                    ScrollbarPartStyle(style, "upbutton"), ScrollbarPartStyle(style, "downbutton"), false);
}

// Splits the rectangle into a trough and two end buttons, lets the slider act first and then adds
// the button steps. The slider and the timing of both buttons share id, while each button also
// takes an identifier of its own.
float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                    GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(sliderHash, "Slider"), FocusType::Passive, position);
    ScriptRuntime::NullCheck(leftButton);
    ScriptRuntime::NullCheck(rightButton);
    const float x = position.get_x();
    const float y = position.get_y();
    const float w = position.get_width();
    const float h = position.get_height();
    Rect trough;
    Rect decrease;
    Rect increase;
    if (horiz)
    {
        const float left = leftButton->get_fixedWidth();
        const float right = rightButton->get_fixedWidth();
        // With a width of 200 and two buttons of 16, the trough starts 16 in and is 168 wide.
        // Buttons whose fixed size is 0 leave it the full length.
        trough = Rect(x + left, y, w - left - right, h);
        decrease = Rect(x, y, left, h);
        increase = Rect(x + w - right, y, right, h);
    }
    else
    {
        const float up = leftButton->get_fixedHeight();
        const float down = rightButton->get_fixedHeight();
        trough = Rect(x, y + up, w, h - up - down);
        decrease = Rect(x, y, w, up);
        increase = Rect(x, y + h - down, w, down);
    }
    value = Slider(trough, value, size, leftValue, rightValue, slider, thumb, horiz, id);
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    // Noted before the buttons run, because the one being released uses the event and its type
    // then reads Used.
    const bool mouseUp = event->get_type() == EventType::MouseUp;
    // The first button always moves towards leftValue, so the step is turned round when the range
    // falls.
    const float sign = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollerRepeatButton(id, decrease, leftButton))
        value -= scrollStepSize * sign;
    if (ScrollerRepeatButton(id, increase, rightButton))
        value += scrollStepSize * sign;
    // One of the buttons has just been released, so the next press must count as a first press
    // again.
    if (mouseUp && event->get_type() == EventType::Used)
        scrollControlID = 0;
    // The slider's own result was clamped, but the button steps came after it and may have gone
    // past an end.
    return ClampScrollValue(value, leftValue, rightValue, size);
}

// Slows the repeat button to scrolling speed: the first true gives a step at once, the next
// follows after 250 milliseconds and later ones every 30. A click released before any repaint
// still steps, since the release itself returns true.
bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style)
{
    if (!DoRepeatButton(rect, GUIContent::get_none(), style, FocusType::Passive))
        return false;
    const bool firstPress = scrollControlID != scrollerID;
    scrollControlID = scrollerID;
    const System::DateTime now = System::DateTime::get_Now();
    if (firstPress)
    {
        nextScrollStepTime = now.AddMilliseconds(250);
        return true;
    }
    if (System::DateTime::op_LessThan(now, nextScrollStepTime))
        return false;
    nextScrollStepTime = now.AddMilliseconds(30);
    return true;
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
{
    GUISkin* skin = ScriptRuntime::NullCheck(get_skin());
    return BeginScrollView(position, scrollPosition, viewRect, false, false, skin->get_horizontalScrollbar(),
                           skin->get_verticalScrollbar(), skin->get_scrollView());
}

// Returns the scroll offset to keep and opens a clip in which the content is drawn. EndScrollView
// has to follow, as both the clip and the state pushed here stay in place until then.
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                             GUIStyle* background)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(scrollviewHash, "scrollView"), FocusType::Passive);
    ScrollViewState* state = GUIUtility::GetStateObject<ScrollViewState>(id);
    // The wheel and ScrollTo leave a wanted offset in the state. It replaces the caller's value
    // once, and clearing the flag hands control back to the caller.
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    state->visibleRect = Rect(viewRect.get_x(), viewRect.get_y(), position.get_width(), position.get_height());
    if (s_ScrollViewStates == nullptr)
        s_ScrollViewStates = ScriptRuntime::New<System::Collections::Stack>();
    // Views can be nested, so their states form a stack; EndScrollView and ScrollTo act on the top
    // one.
    s_ScrollViewStates->Push(state);

    Rect clip = position;
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    const EventType type = event->get_type();
    const int32_t slider = GUIControlHint(sliderHash, "Slider");
    const int32_t repeat = GUIControlHint(repeatButtonHash, "repeatButton");
    // Takes the three identifiers a scrollbar would: one for the slider and one for each end
    // button. Calling it for a hidden bar keeps the identifiers of the content the same whether
    // the bar shows or not.
    auto reserveBar = [slider, repeat]
    {
        GUIUtility::GetControlID(slider, FocusType::Passive);
        GUIUtility::GetControlID(repeat, FocusType::Passive);
        GUIUtility::GetControlID(repeat, FocusType::Passive);
    };
    // Whether bars are needed is not decided during layout, so the identifiers of both are set
    // aside.
    if (type == EventType::Layout)
    {
        reserveBar();
        reserveBar();
    }
    else if (type != EventType::Used)
    {
        GUIStyle* hs = ScriptRuntime::NullCheck(horizontalScrollbar);
        GUIStyle* vs = ScriptRuntime::NullCheck(verticalScrollbar);
        bool needsHorizontal = false;
        bool needsVertical = false;
        auto takeHorizontal = [&]
        {
            clip.m_Height = position.get_height() - (hs->get_fixedHeight() + float(hs->get_margin()->get_top()));
            state->visibleRect.m_Height =
                position.get_height() - hs->get_fixedHeight() + float(hs->get_margin()->get_top());
            needsHorizontal = true;
        };
        // The horizontal bar is judged first, because it takes height away and can be the reason a
        // vertical one is needed.
        if (alwaysShowHorizontal || viewRect.get_width() > clip.get_width())
            takeHorizontal();
        if (alwaysShowVertical || viewRect.get_height() > clip.get_height())
        {
            clip.m_Width = position.get_width() - (vs->get_fixedWidth() + float(vs->get_margin()->get_left()));
            state->visibleRect.m_Width =
                position.get_width() - vs->get_fixedWidth() + float(vs->get_margin()->get_left());
            needsVertical = true;
            // The vertical bar has made the clip narrower, so the width is tested again. In a 100
            // by 100 view with content of 95 by 120, a bar 16 wide leaves 84, and the 95 no longer
            // fit.
            if (!needsHorizontal && viewRect.get_width() > clip.get_width())
                takeHorizontal();
        }
        // Drawn before the bars so that they appear on top of it.
        if (type == EventType::Repaint && background != GUIStyle::get_none())
            ScriptRuntime::NullCheck(background)
                ->Draw(position, GUIContent::get_none(), GUIRectHolds(position, event->get_mousePosition()), false,
                       needsHorizontal && needsVertical, false);
        // The bar's page is the clip's width and not the full position, so the last part of the
        // content can be scrolled clear of the vertical bar.
        if (needsHorizontal && hs != GUIStyle::get_none())
            scrollPosition.x = HorizontalScrollbar(
                Rect(position.get_x(), position.get_y() + position.get_height() - hs->get_fixedHeight(),
                     clip.get_width(), hs->get_fixedHeight()),
                scrollPosition.x, clip.get_width(), 0, viewRect.get_width(), hs);
        else
        {
            reserveBar();
            // A bar that has a style but is not needed means the content fits, so the offset
            // returns to 0. With the empty style the bar is hidden on purpose and scrolling stays
            // possible: content of 300 in a view of 100 keeps offsets from 0 to 200.
            scrollPosition.x =
                hs != GUIStyle::get_none()
                    ? 0
                    : std::clamp(scrollPosition.x, 0.0f, std::max(viewRect.get_width() - position.get_width(), 0.0f));
        }
        if (needsVertical && vs != GUIStyle::get_none())
            scrollPosition.y =
                VerticalScrollbar(Rect(position.get_x() + clip.get_width() + float(vs->get_margin()->get_left()),
                                       position.get_y(), vs->get_fixedWidth(), clip.get_height()),
                                  scrollPosition.y, clip.get_height(), 0, viewRect.get_height(), vs);
        else
        {
            reserveBar();
            scrollPosition.y =
                vs != GUIStyle::get_none()
                    ? 0
                    : std::clamp(scrollPosition.y, 0.0f, std::max(viewRect.get_height() - position.get_height(), 0.0f));
        }
    }
    // Moves the content against the scroll: a view starting at 0 and scrolled by 30 is shifted by
    // -30. Only this shift is rounded to whole units; the returned offset keeps its fraction, so
    // slow scrolling is not lost.
    GUIClip::Push(clip,
                  Vector2(RoundedScrollOffset(-scrollPosition.x - viewRect.get_x()),
                          RoundedScrollOffset(-scrollPosition.y - viewRect.get_y())),
                  Vector2(0, 0), false);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel)
{
    // Popping an empty stack would leave the clip stack one short as well.
    if (s_ScrollViewStates == nullptr || s_ScrollViewStates->get_Count() == 0)
        ScriptRuntime::RaiseArgumentException("EndScrollView was called without a matching BeginScrollView.");
    auto* state = reinterpret_cast<ScrollViewState*>(s_ScrollViewStates->Peek());
    GUIUtility::CheckOnGUI();
    // The clip must go before the pointer is tested below, since the state's position is in the
    // coordinates outside the view.
    GUIClip::Pop();
    s_ScrollViewStates->Pop();
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    if (!handleScrollWheel || event->get_type() != EventType::ScrollWheel ||
        !GUIRectHolds(state->position, event->get_mousePosition()))
        return;
    const Vector2 delta = event->get_delta();
    // One unit of wheel movement scrolls 20, so a delta of 3 moves 60. The limit is the part of
    // the content that does not fit, or 0 when it all fits.
    state->scrollPosition.x = std::clamp(state->scrollPosition.x + delta.x * 20, 0.0f,
                                         std::max(state->viewRect.get_width() - state->visibleRect.get_width(), 0.0f));
    state->scrollPosition.y =
        std::clamp(state->scrollPosition.y + delta.y * 20, 0.0f,
                   std::max(state->viewRect.get_height() - state->visibleRect.get_height(), 0.0f));
    // This method returns nothing to the caller, so the new offset waits in the state until the
    // next BeginScrollView for this view takes it up.
    state->apply = true;
    event->Use();
}

namespace
{
// The scroll along one axis that shows [low, high] in a window of that extent over content of that length.
float ScrollToShow(float scroll, float origin, float low, float high, float extent, float length)
{
    const float shownLow = origin + scroll;
    // With a window of 100 at scroll 0 over a length of 300, a target from 150 to 180 scrolls by
    // 180 - 100 = 80, just enough to show its end.
    if (high > shownLow + extent)
        scroll += high - (shownLow + extent);
    // Tested second so that the start wins when the target is longer than the window: 150 to 300
    // first scrolls to 200 and then back to 150.
    if (low < origin + scroll)
        scroll = low - origin;
    return std::clamp(scroll, 0.0f, std::max(length - extent, 0.0f));
}
} // namespace

// Works out each axis on its own in the coordinates of the content, and takes effect at the next
// BeginScrollView, where apply is read.
void ScrollViewState::ScrollTo(Rect position)
{
    scrollPosition.x = ScrollToShow(scrollPosition.x, viewRect.get_x(), position.get_xMin(), position.get_xMax(),
                                    visibleRect.get_width(), viewRect.get_width());
    scrollPosition.y = ScrollToShow(scrollPosition.y, viewRect.get_y(), position.get_yMin(), position.get_yMax(),
                                    visibleRect.get_height(), viewRect.get_height());
    apply = true;
}

// Affects the innermost open view. Outside any scroll view there is nothing to move and the call
// does nothing.
void GUI::ScrollTo(Rect position)
{
    if (s_ScrollViewStates == nullptr || s_ScrollViewStates->get_Count() == 0)
        return;
    reinterpret_cast<ScrollViewState*>(s_ScrollViewStates->Peek())->ScrollTo(position);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    // The handler is made anew for each call and keeps nothing; drag data lives in the SliderState
    // found under id.
    SliderHandler handler{position, value, size, start, end, slider, thumb, horiz, id};
    return handler.Handle();
}

// Opens a clip whose origin is the group's corner, so positions inside it are relative to the
// group. EndGroup must close it.
void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(beginGroupHash, "BeginGroup"), FocusType::Passive);
    // A group with neither content nor style is only a coordinate frame: it draws nothing and does
    // not claim the mouse.
    if (content != GUIContent::get_none() || style != GUIStyle::get_none())
    {
        Event* event = ScriptRuntime::NullCheck(Event::get_current());
        if (event->get_type() == EventType::Repaint)
            ScriptRuntime::NullCheck(style)->Draw(position, content, id);
        else if (GUIRectHolds(position, event->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
}

void GUI::EndGroup()
{
    // Removes whichever clip is on top, so groups have to be closed in the reverse order of
    // opening and before an enclosing scroll view ends.
    GUIClip::Pop();
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction* func, System::String* text)
{
    return DoWindow(id, clientRect, func, GUIContent::Temp(text), ScriptRuntime::NullCheck(get_skin())->get_window(),
                    get_skin(), true);
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* content, GUIStyle* style)
{
    return DoWindow(id, clientRect, func, content, style, get_skin(), true);
}

// The native side writes the window's rectangle through the last argument, and that is what the
// caller should pass in next time.
Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                   GUISkin* skin, bool forceRectOnLayout)
{
    Rect value;
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*, WindowFunction*, GUIContent*, GUIStyle*, GUISkin*, bool, Rect*),
                         "OrrinEngine.GUI::INTERNAL_CALL_DoWindow")
    (id, &clientRect, func, content, style, skin, forceRectOnLayout, &value);
    return value;
}

// Runs one window's function for the current event, with the layout list and skin of that window
// in place.
void GUI::CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    // Chosen before anything else, so that layout calls made inside the window go to its own list.
    GUILayoutUtility::SelectIDList(id, true);
    // Read before set_skin below replaces it, so the skin that was active can be put back after
    // the window.
    GUISkin* remembered = get_skin();
    const bool layout = ScriptRuntime::NullCheck(Event::get_current())->get_type() == EventType::Layout;
    if (layout)
    {
        // The options stay null unless the rectangle is forced; then the layout is bound to the
        // given width and height.
        GUILayoutOptions* options = nullptr;
        if (forceRect != 0)
            options = MakeGUILayoutOptions({GUILayout::Width(width), GUILayout::Height(height)});
        GUILayoutUtility::BeginWindow(id, style, options);
    }
    set_skin(_skin);
    ScriptRuntime::NullCheck(func)->Invoke(id);
    // The window's function has to run first, since its layout calls supply the entries that are
    // arranged here.
    if (layout)
        GUILayoutUtility::Layout();
    set_skin(remembered);
}

void GUI::DragWindow(Rect position)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rect*), "OrrinEngine.GUI::INTERNAL_CALL_DragWindow")(&position);
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::WindowFunction, System::MulticastDelegate, "OrrinEngine", "GUI/WindowFunction",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Invoke takes the window's identifier as its one argument, which is how CallWindowDelegate
    // calls it.
    ScriptRuntime::DelegateOf<void(int32_t)>::DefineInvoke<OrrinEngine::WindowFunction>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIStateObjects, System::Object, "OrrinEngine", "GUIStateObjects",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIStateObjects;
    builder.StaticField<&GUIStateObjects::s_StateCache>("s_StateCache", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SliderState, System::Object, "OrrinEngine", "SliderState", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SliderState;
    // The drag fields are written when a press begins and read while the mouse moves. They are
    // registered so that the runtime knows the object's layout by these names.
    builder.Field<&SliderState::dragStartPos>("dragStartPos");
    builder.Field<&SliderState::dragStartValue>("dragStartValue");
    builder.Field<&SliderState::isDragging>("isDragging");
    builder.Constructor<>();
}

// Registers the per-view record that BeginScrollView fills in, so that GetStateObject can create
// it through the constructor named below.
SCRIPT_DEFINE_CLASS(OrrinEngine::ScrollViewState, System::Object, "OrrinEngine", "ScrollViewState",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ScrollViewState;
    builder.Field<&ScrollViewState::position>("position");
    builder.Field<&ScrollViewState::visibleRect>("visibleRect");
    builder.Field<&ScrollViewState::viewRect>("viewRect");
    builder.Field<&ScrollViewState::scrollPosition>("scrollPosition");
    builder.Field<&ScrollViewState::apply>("apply");
    builder.Field<&ScrollViewState::hasScrollTo>("hasScrollTo");
    builder.Method<&ScrollViewState::ScrollTo>("ScrollTo");
    builder.Constructor<>();
}

// The quoted names are those the script side sees. Fields marked kFieldPrivate are registered too,
// but as private ones.
SCRIPT_DEFINE_CLASS(OrrinEngine::TextEditor, System::Object, "OrrinEngine", "TextEditor", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TextEditor;
    builder.Field<&TextEditor::keyboardOnScreen>("keyboardOnScreen");
    builder.Field<&TextEditor::pos>("pos");
    builder.Field<&TextEditor::selectPos>("selectPos");
    builder.Field<&TextEditor::controlID>("controlID");
    builder.Field<&TextEditor::content>("content");
    builder.Field<&TextEditor::style>("style");
    builder.Field<&TextEditor::position>("position");
    builder.Field<&TextEditor::multiline>("multiline");
    builder.Field<&TextEditor::hasHorizontalCursorPos>("hasHorizontalCursorPos");
    builder.Field<&TextEditor::isPasswordField>("isPasswordField");
    builder.Field<&TextEditor::m_HasFocus>("m_HasFocus", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::scrollOffset>("scrollOffset");
    builder.Field<&TextEditor::m_TextHeightPotentiallyChanged>("m_TextHeightPotentiallyChanged",
                                                               ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::graphicalCursorPos>("graphicalCursorPos");
    builder.Field<&TextEditor::graphicalSelectCursorPos>("graphicalSelectCursorPos");
    builder.Field<&TextEditor::m_MouseDragSelectsWholeWords>("m_MouseDragSelectsWholeWords",
                                                             ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::m_DblClickInitPos>("m_DblClickInitPos", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::m_DblClickSnap>("m_DblClickSnap", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::m_bJustSelected>("m_bJustSelected", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::m_iAltCursorPos>("m_iAltCursorPos", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::oldText>("oldText", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::oldPos>("oldPos", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextEditor::oldSelectPos>("oldSelectPos", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&TextEditor::ClearCursorPos>("ClearCursorPos");
    builder.Method<&TextEditor::OnFocus>("OnFocus");
    builder.Method<&TextEditor::OnLostFocus>("OnLostFocus");
    builder.Method<&TextEditor::SelectAll>("SelectAll");
    builder.Method<&TextEditor::DeleteSelection>("DeleteSelection");
    builder.Method<&TextEditor::ReplaceSelection>("ReplaceSelection");
    builder.Method<&TextEditor::UpdateScrollOffset>("UpdateScrollOffset");
    builder.Method<&TextEditor::SaveBackup>("SaveBackup");
    builder.Method<&TextEditor::Copy>("Copy");
    builder.Method<&TextEditor::Paste>("Paste");
    builder.Method<&TextEditor::ClampPos>("ClampPos");
    builder.Method<&TextEditor::UpdateScrollOffsetIfNeeded>("UpdateScrollOffsetIfNeeded");
}
