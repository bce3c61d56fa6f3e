#include <algorithm>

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
#include "ScriptApi/Services/TouchScreenKeyboard.h"

// The GUI controls that keep a value across events or open a region: labels, text fields, sliders, groups and
// windows.

namespace OrrinEngine
{

System::Collections::Generic::Dictionary<int32_t, System::Object*>* GUIStateObjects::s_StateCache = nullptr;
int32_t GUI::hotTextField = -1;
int32_t GUI::sliderHash = 0;
int32_t GUI::beginGroupHash = 0;
int32_t GUI::boxHash = 0;
System::DateTime GUI::nextScrollStepTime;
int32_t GUI::scrollTroughSide = 0;

namespace
{
// Only stability during a run and difference from the other hints matter.
int32_t GUIControlHint(int32_t& slot, const char* name)
{
    if (slot == 0)
        slot = System::String::New(name)->StringGetHashCode();
    return slot;
}

bool GUIRectHolds(const Rect& rect, Vector2 point)
{
    return point.x >= rect.get_x() && point.x < rect.get_xMax() && point.y >= rect.get_y() && point.y < rect.get_yMax();
}

Rect GrownAroundCentre(Rect rect, float minWidth, float minHeight)
{
    if (rect.m_Width < minWidth)
    {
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
    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    GUIStyle* slider;
    GUIStyle* thumb;
    bool horiz;
    int32_t id;

    float Handle()
    {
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
    bool SupportsPageMovements() const { return size != 0 && GUI::get_usePageScrollbars(); }
    float MousePosition(Event* event) const
    {
        const Vector2 mouse = event->get_mousePosition();
        return horiz ? mouse.x - position.get_x() : mouse.y - position.get_y();
    }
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
        return (length - ThumbSize()) / (end - start);
    }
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
        if (horiz && start < end)
            return Rect(x + left + (value - start) * vpp, y + top, size * vpp + thumbSize,
                        h - top - float(padding->get_bottom()));
        if (horiz)
            return Rect(x + left + (value + size - start) * vpp, y, thumbSize - size * vpp, h);
        const float innerWidth = w - left - float(padding->get_right());
        if (start < end)
            return Rect(x + left, y + top + (value - start) * vpp, innerWidth, size * vpp + thumbSize);
        return Rect(x + left, y + top + (value + size - start) * vpp, innerWidth, thumbSize - size * vpp);
    }
    int32_t CurrentScrollTroughSide(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        const Vector2 mouse = event->get_mousePosition();
        return (horiz ? mouse.x > thumbRect.get_x() : mouse.y > thumbRect.get_y()) ? 1 : -1;
    }
    float PageMovementValue(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        const float pageBound =
            horiz ? thumbRect.get_xMax() - position.get_x() : thumbRect.get_yMax() - position.get_y();
        const float sign = start > end ? -1.0f : 1.0f;
        if (MousePosition(event) <= pageBound)
            return Clamp(currentValue - size * sign * 0.9f);
        return Clamp(currentValue + size * sign * 0.9f);
    }
    float ValueForCurrentMousePosition(Event* event) const
    {
        const Rect thumbRect = ThumbRect();
        const float half = (horiz ? thumbRect.get_width() : thumbRect.get_height()) / 2;
        return (MousePosition(event) - half) / ValuesPerPixel() + start - size / 2;
    }
    void StartDraggingWithValue(Event* event, float value) const
    {
        SliderState* state = GUIUtility::GetStateObject<SliderState>(id);
        state->dragStartPos = MousePosition(event);
        state->dragStartValue = value;
        state->isDragging = true;
    }

    float OnMouseDown(Event* event)
    {
        if (!GUIRectHolds(position, event->get_mousePosition()) || IsEmpty())
            return currentValue;
        GUI::scrollTroughSide = 0;
        GUIUtility::set_hotControl(id);
        event->Use();
        if (GUIRectHolds(GrownAroundCentre(ThumbRect(), 12, 12), event->get_mousePosition()))
        {
            StartDraggingWithValue(event, Clamp(currentValue));
            return currentValue;
        }
        GUI::set_changed(true);
        if (SupportsPageMovements())
        {
            GUIUtility::GetStateObject<SliderState>(id)->isDragging = false;
            GUI::nextScrollStepTime = System::DateTime::get_Now().AddMilliseconds(250);
            GUI::scrollTroughSide = CurrentScrollTroughSide(event);
            return PageMovementValue(event);
        }
        const float value = ValueForCurrentMousePosition(event);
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
        return Clamp(state->dragStartValue + (MousePosition(event) - state->dragStartPos) / ValuesPerPixel());
    }
    float OnRepaint(Event* event)
    {
        slider->Draw(position, GUIContent::get_none(), id);
        thumb->Draw(ThumbRect(), GUIContent::get_none(), id);
        if (GUIUtility::get_hotControl() != id || !GUIRectHolds(position, event->get_mousePosition()) || IsEmpty())
            return currentValue;
        if (GUIRectHolds(ThumbRect(), event->get_mousePosition()))
        {
            // Paging ends when the thumb reaches the mouse.
            if (GUI::scrollTroughSide != 0)
                GUIUtility::set_hotControl(0);
            return currentValue;
        }
        const System::DateTime now = System::DateTime::get_Now();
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

System::Object* GUIStateObjects::GetStateObject(ScriptRuntime::Class* type, int32_t controlID,
                                                System::Object* (*create)())
{
    if (s_StateCache == nullptr)
        s_StateCache = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, System::Object*>>();
    System::Object* object = nullptr;
    if (s_StateCache->TryGetValue(controlID, object) && object != nullptr && object->GetClass() == type)
        return object;
    object = create();
    s_StateCache->set_Item(controlID, object);
    return object;
}

TextEditor::TextEditor() : content(ScriptRuntime::New<GUIContent>()), style(GUIStyle::get_none())
{
}

void TextEditor::SaveBackup()
{
    oldText = content->get_text();
}

void TextEditor::ClampPos()
{
    System::String* text = content->get_text();
    const int32_t length = text != nullptr ? text->get_Length() : 0;
    pos = std::clamp(pos, 0, length);
    selectPos = std::clamp(selectPos, 0, length);
}

void GUI::Box(Rect position, System::String* text, GUIStyle* style)
{
    Box(position, GUIContent::Temp(text), style);
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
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
    if (text != nullptr && maxLength >= 0 && text->get_Length() > maxLength)
        return text->Substring(0, maxLength);
    return text;
}
} // namespace

void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style)
{
    GUIContent* field = ScriptRuntime::NullCheck(content);
    field->set_text(CutToMaxLength(field->get_text(), maxLength));
    GUIUtility::CheckOnGUI();
    TextEditor* editor = GUIUtility::GetStateObject<TextEditor>(id);
    editor->content->set_text(field->get_text());
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->ClampPos();
    Event* event = ScriptRuntime::NullCheck(Event::get_current());
    if (GUIUtility::get_keyboardControl() == id && event->get_type() != EventType::Layout)
        editor->UpdateScrollOffsetIfNeeded();

    // Text is edited through the on-screen keyboard, which the frame's typed text reaches.
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (!GUIRectHolds(position, event->get_mousePosition()))
            break;
        GUIUtility::set_hotControl(id);
        if (hotTextField != -1 && hotTextField != id)
            GUIUtility::GetStateObject<TextEditor>(hotTextField)->keyboardOnScreen = nullptr;
        hotTextField = id;
        if (GUIUtility::get_keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        editor->keyboardOnScreen =
            TouchScreenKeyboard::Open(field->get_text(), TouchScreenKeyboardType::Default, true, multiline, false);
        event->Use();
        break;
    case EventType::Repaint:
        if (editor->keyboardOnScreen != nullptr)
        {
            field->set_text(CutToMaxLength(editor->keyboardOnScreen->get_text(), maxLength));
            if (editor->keyboardOnScreen->get_done())
            {
                editor->keyboardOnScreen = nullptr;
                set_changed(true);
            }
        }
        ScriptRuntime::NullCheck(style)->Draw(position, field, id);
        break;
    default:
        break;
    }
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb)
{
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(sliderHash, "Slider"), FocusType::Native, position);
    return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true, id);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    SliderHandler handler{position, value, size, start, end, slider, thumb, horiz, id};
    return handler.Handle();
}

void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GUIControlHint(beginGroupHash, "BeginGroup"), FocusType::Passive);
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

Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                   GUISkin* skin, bool forceRectOnLayout)
{
    Rect value;
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*, WindowFunction*, GUIContent*, GUIStyle*, GUISkin*, bool, Rect*),
                         "OrrinEngine.GUI::INTERNAL_CALL_DoWindow")
    (id, &clientRect, func, content, style, skin, forceRectOnLayout, &value);
    return value;
}

void GUI::CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    GUILayoutUtility::SelectIDList(id, true);
    GUISkin* remembered = get_skin();
    const bool layout = ScriptRuntime::NullCheck(Event::get_current())->get_type() == EventType::Layout;
    if (layout)
    {
        GUILayoutOptions* options = nullptr;
        if (forceRect != 0)
            options = MakeGUILayoutOptions({GUILayout::Width(width), GUILayout::Height(height)});
        GUILayoutUtility::BeginWindow(id, style, options);
    }
    set_skin(_skin);
    ScriptRuntime::NullCheck(func)->Invoke(id);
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
    builder.Field<&SliderState::dragStartPos>("dragStartPos");
    builder.Field<&SliderState::dragStartValue>("dragStartValue");
    builder.Field<&SliderState::isDragging>("isDragging");
    builder.Constructor<>();
}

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
    builder.Field<&TextEditor::oldText>("oldText", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&TextEditor::SaveBackup>("SaveBackup");
    builder.Method<&TextEditor::ClampPos>("ClampPos");
    builder.Method<&TextEditor::UpdateScrollOffsetIfNeeded>("UpdateScrollOffsetIfNeeded");
}
