#pragma once

#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// OrrinEngine.UI.LayoutGroup: the base of the components that arrange their children: padding and child
// alignment, the children that take part, the group's own totals (which make it a layout element of its
// parent), and placing one child along one axis.

namespace OrrinEngine
{
class RectOffset;
}

namespace OrrinEngine::UI
{
class LayoutGroup : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutController, public ILayoutGroup
{
    SCRIPT_CLASS(LayoutGroup)
public:
    LayoutGroup();

    RectOffset* get_padding() { return m_Padding; }
    void set_padding(RectOffset* value) { SetProperty(m_Padding, value); }
    TextAnchor get_childAlignment() { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }
    RectTransform* get_rectTransform();
    System::Collections::Generic::List<RectTransform*>* get_rectChildren() { return m_RectChildren; }
    bool get_isRootLayoutGroup();

    // Virtual in script. The horizontal pass gathers the children; subclasses add their sums.
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return GetTotalMinSize(0); }
    float get_preferredWidth() { return GetTotalPreferredSize(0); }
    float get_flexibleWidth() { return GetTotalFlexibleSize(0); }
    float get_minHeight() { return GetTotalMinSize(1); }
    float get_preferredHeight() { return GetTotalPreferredSize(1); }
    float get_flexibleHeight() { return GetTotalFlexibleSize(1); }
    int32_t get_layoutPriority() { return 0; }
    void SetLayoutHorizontal() {}
    void SetLayoutVertical() {}
    void OnTransformChildrenChanged() { SetDirty(); }

    void OnEnable();
    void OnDisable();
    void OnDidApplyAnimationProperties() { SetDirty(); }
    void OnRectTransformDimensionsChange();

    float GetTotalMinSize(int32_t axis);
    float GetTotalPreferredSize(int32_t axis);
    float GetTotalFlexibleSize(int32_t axis);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // From the group's left (axis 0) or top (axis 1) edge inward, aligned by the child alignment.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size);
    void SetDirty();

    // Stores the value and marks the layout when it differs (the same padding object counts as equal).
    template <class T>
    void SetProperty(T& currentValue, T newValue)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (currentValue == newValue)
                return;
        }
        else if (SetPropertyUtility::ValueEquals(currentValue, newValue))
            return;
        currentValue = newValue;
        SetDirty();
    }

    RectOffset* m_Padding = nullptr;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    RectTransform* m_Rect = nullptr;
    DrivenRectTransformTracker m_Tracker;
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
    System::Collections::Generic::List<RectTransform*>* m_RectChildren = nullptr;
};

// The vector's component of the axis: 0 gives x, 1 gives y.
inline float& LayoutAxis(Vector2& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace OrrinEngine::UI
