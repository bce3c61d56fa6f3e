/*
 * Declares a scrollbar control built on Selectable and the float event it exposes for value
 * changes. The public value setters go through the private two-argument Set with the callback
 * switched on. Small private helpers reduce the four directions to an axis and a reversal flag,
 * and turn the step count into a distance per step. Several of Selectable's handlers and neighbour
 * searches are declared again here, so the scrollbar can answer them in its own way.
 */
#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/Events/OrrinEvent.h"

// OrrinEngine.UI.Scrollbar: a value in [0, 1], optionally in steps, shown by a handle that covers `size` of its
// sliding area; dragged by the handle, paged by holding the pointer beside it, stepped by moves.

namespace OrrinEngine::UI
{
// The numbers carry meaning: get_axis treats everything up to RightToLeft (1) as horizontal, so
// reordering or inserting entries changes which directions count as vertical.
#define ORRIN_ENUM_ScrollbarDirection(ENTRY) \
    ENTRY(LeftToRight, 0) ENTRY(RightToLeft, 1) ENTRY(BottomToTop, 2) ENTRY(TopToBottom, 3)
enum class ScrollbarDirection : int32_t
{
    ORRIN_ENUM_ScrollbarDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScrollbarDirection);

class ScrollEvent : public Events::OrrinEvent<float>
{
    SCRIPT_CLASS(ScrollEvent)
public:
    ScrollEvent() {}
};

class Scrollbar : public Selectable,
                  public EventSystems::IBeginDragHandler,
                  public EventSystems::IDragHandler,
                  public EventSystems::IInitializePotentialDragHandler,
                  public ICanvasElement
{
    SCRIPT_CLASS(Scrollbar)
public:
    Scrollbar();
    using UIBehaviour::IsDestroyed;

    RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(RectTransform* value);
    ScrollbarDirection get_direction() { return m_Direction; }
    void set_direction(ScrollbarDirection value);
    // Quantised to the steps when there are more than one.
    float get_value();
    // Passes true for sendCallback, exactly as the public one-argument Set does.
    void set_value(float value) { Set(value, true); }
    float get_size() { return m_Size; }
    // Clamped to [0, 1].
    void set_size(float value);
    int32_t get_numberOfSteps() { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    ScrollEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollEvent* value) { m_OnValueChanged = value; }

    void Set(float value) { Set(value, true); }
    void SetDirection(ScrollbarDirection direction, bool includeRectLayouts);

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnPointerDown(PointerEventData* eventData);
    void OnPointerUp(PointerEventData* eventData);
    void OnMove(AxisEventData* eventData);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();

    // Virtual in script, after the selectable's.
    void Rebuild(CanvasUpdate) {}
    void OnBeginDrag(PointerEventData* eventData);
    void OnDrag(PointerEventData* eventData);
    void OnInitializePotentialDrag(PointerEventData* eventData);

    RectTransform* m_HandleRect = nullptr;
    ScrollbarDirection m_Direction = ScrollbarDirection::LeftToRight;
    float m_Value = 1.0f;
    float m_Size = 0.2f;
    int32_t m_NumberOfSteps = 0;
    ScrollEvent* m_OnValueChanged = nullptr;
    RectTransform* m_ContainerRect = nullptr;
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
    System::Object* m_PointerDownRepeat = nullptr;
    bool isPointerDownAndNotDragging = false;

private:
    // Gives 0 for the two horizontal directions and 1 for the vertical ones; BottomToTop is 2,
    // which is past RightToLeft, so it yields 1.
    int32_t get_axis() const { return m_Direction <= ScrollbarDirection::RightToLeft ? 0 : 1; }
    // True for the two directions that run against the positive x or y axis.
    bool get_reverseValue() const
    {
        return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom;
    }
    // Five steps have four gaps between them, so one step is 1 / 4 = 0.25. With no steps or a
    // single one it is a fixed 0.1, which also keeps a count of 1 from dividing by zero.
    float get_stepSize() { return m_NumberOfSteps > 1 ? 1.0f / (m_NumberOfSteps - 1) : 0.1f; }
    void Set(float input, bool sendCallback);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(PointerEventData* eventData);
    bool MayDrag(PointerEventData* eventData);
    ScriptRuntime::Enumerator ClickRepeat(PointerEventData* eventData);
};
} // namespace OrrinEngine::UI
