#pragma once

#include "ScriptApi/CanvasLayout/LayoutGroup.h"

// OrrinEngine.UI.HorizontalOrVerticalLayoutGroup with HorizontalLayoutGroup and VerticalLayoutGroup: a row or a
// column of children sharing the space by their minimum, preferred and flexible sizes.

namespace OrrinEngine::UI
{
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    SCRIPT_CLASS(HorizontalOrVerticalLayoutGroup)
public:
    HorizontalOrVerticalLayoutGroup() {}

    float get_spacing() { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool get_childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool get_childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

    // The group's totals along the axis.
    void CalcAlongAxis(int32_t axis, bool isVertical);
    // Stacks the children along the stacking axis, or aligns each across the cross axis.
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;

private:
    void ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred, float& flexible);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    SCRIPT_CLASS(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() {}

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    SCRIPT_CLASS(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() {}

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1, true); }
};
} // namespace OrrinEngine::UI
