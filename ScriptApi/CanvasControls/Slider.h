/*
 * Declares the slider's settings, its derived references and the small inline rules for axis,
 * direction and step. The value and normalized setters lead into the two-argument Set, which is
 * where clamping, redrawing and notification take place. The references to images, transforms and
 * containers are worked out from the two rects and are not meant to be set on their own.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/Events/OrrinEvent.h"

// OrrinEngine.UI.Slider: a value between a minimum and a maximum, optionally whole, shown by writing the anchors
// of a fill (or the fill amount of a filled image) and of a handle; dragged, clicked to jump, stepped by moves.

namespace OrrinEngine::UI
{
#define ORRIN_ENUM_SliderDirection(ENTRY) \
    ENTRY(LeftToRight, 0) ENTRY(RightToLeft, 1) ENTRY(BottomToTop, 2) ENTRY(TopToBottom, 3)
// The order carries meaning: get_axis treats the entries up to RightToLeft as horizontal, and the
// numbers are passed to ValueControl. A new entry placed between them would change both.
enum class SliderDirection : int32_t
{
    ORRIN_ENUM_SliderDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SliderDirection);

class SliderEvent : public Events::OrrinEvent<float>
{
    SCRIPT_CLASS(SliderEvent)
public:
    SliderEvent() {}
};

class Slider : public Selectable,
               public EventSystems::IDragHandler,
               public EventSystems::IInitializePotentialDragHandler,
               public ICanvasElement
{
    SCRIPT_CLASS(Slider)
public:
    Slider();
    using UIBehaviour::IsDestroyed;

    RectTransform* get_fillRect() { return m_FillRect; }
    void set_fillRect(RectTransform* value);
    RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(RectTransform* value);
    SliderDirection get_direction() { return m_Direction; }
    void set_direction(SliderDirection value);
    float get_minValue() { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    // Whole numbers round halves away from zero.
    float get_value();
    void set_value(float value) { Set(value, true); }
    // 0 when the range is empty.
    float get_normalizedValue();
    void set_normalizedValue(float value);
    SliderEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(SliderEvent* value) { m_OnValueChanged = value; }

    // The short form notifies listeners. Pass false to the longer one to load a value without
    // triggering them.
    void Set(float value) { Set(value, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(SliderDirection direction, bool includeRectLayouts);

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnPointerDown(PointerEventData* eventData);
    void OnMove(AxisEventData* eventData);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();

    // Virtual in script, after the selectable's.
    void Rebuild(CanvasUpdate) {}
    void OnDrag(PointerEventData* eventData);
    void OnInitializePotentialDrag(PointerEventData* eventData);

    RectTransform* m_FillRect = nullptr;
    RectTransform* m_HandleRect = nullptr;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    // Equal to the default maximum, so a new slider starts full.
    float m_Value = 1.0f;
    SliderEvent* m_OnValueChanged = nullptr;
    // From here to m_HandleContainerRect the fields are caches written by UpdateCachedReferences;
    // a null container means that part is not drawn.
    Image* m_FillImage = nullptr;
    Transform* m_FillTransform = nullptr;
    RectTransform* m_FillContainerRect = nullptr;
    Transform* m_HandleTransform = nullptr;
    RectTransform* m_HandleContainerRect = nullptr;
    // Where the handle was grabbed, in its local space; zero after a press elsewhere. It stays
    // fixed for the length of one drag.
    Vector2 m_Offset;
    // Records which anchors the slider currently drives; it is cleared and filled again at each
    // redraw.
    DrivenRectTransformTracker m_Tracker;

private:
    // The result is used as a vector index, 0 for x and 1 for y.
    int32_t get_axis() const { return m_Direction <= SliderDirection::RightToLeft ? 0 : 1; }
    bool get_reverseValue() const
    {
        // True where the value grows against the axis, so drawing and dragging both use 1 minus
        // the fraction.
        return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    }
    // A tenth of the range, so 0.5 for a range from 0 to 5, but 1 with whole numbers, where 0.5
    // might be rounded away and leave the value stuck.
    float get_stepSize() { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    float ClampValue(float input);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(PointerEventData* eventData, Camera* cam);
    bool MayDrag(PointerEventData* eventData);
};
} // namespace OrrinEngine::UI
