/*
 * Sizes and places children in a row or a column, one axis at a time. CalcAlongAxis adds up the
 * children's sizes into totals kept by the base class, and SetChildrenAlongAxis reads those totals
 * back to divide the group's actual size, so on each axis the calculation must come before the
 * placement. Both walk the child list that the base class fills in its horizontal calculation,
 * which therefore has to run first. Row and column share this code and differ in the isVertical
 * flag they pass.
 */
#include "ScriptApi/CanvasLayout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/CanvasLayout/LayoutUtility.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::UI
{
// Calculation and placement both read a child through this method, so the flexible amounts summed
// into the total match the ones later used to share out spare space.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred,
                                                 float& flexible)
{
    LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    // Force expand only raises the share: a child reporting 0 counts as 1, while one reporting 3
    // stays at 3.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    const float combinedPadding = float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True on the cross axis: axis 1 for a row, axis 0 for a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
    {
        float min, preferred, flexible;
        ChildSizes(m_RectChildren->get_Item(i), axis, min, preferred, flexible);
        if (alongOtherAxis)
        {
            // Across the stack the children overlap in extent, so the largest one decides: padding
            // 20 with minimums 30 and 50 gives 70. Without children the total stays at the
            // padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, one more than there are gaps. Padding 10, minimums 30
    // and 40 and spacing 5 sum to 90, corrected here to 85. An empty group added no spacing, so
    // nothing may be taken off.
    if (!alongOtherAxis && m_RectChildren->get_Count() > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps the preferred total at or above the minimum total, so the range SetChildrenAlongAxis
    // divides by cannot be negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    Vector2 rectSize = get_rectTransform()->get_rect().get_size();
    const float size = LayoutAxis(rectSize, axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    if (alongOtherAxis)
    {
        const float innerSize = size - combinedPadding;
        for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
        {
            RectTransform* child = m_RectChildren->get_Item(i);
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may fill the padded size, any other stops at its preferred size.
            // With size 200, padding 20, minimum 50 and preferred 100, a flexible child gets 180
            // and an inflexible one 100. If only 30 is left inside the padding, the child still
            // gets its minimum of 50 and overflows.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, requiredSpace), requiredSpace);
        }
        return;
    }
    float pos = float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    // With no flexible child to take up the spare space, the whole stack is moved by the child
    // alignment. The padding is subtracted because GetStartOffset adds it again.
    if (GetTotalFlexibleSize(axis) == 0 && GetTotalPreferredSize(axis) < size)
        pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    float minMaxLerp = 0;
    // How far every child grows from minimum to preferred: totals of 100 and 200 in a size of 150
    // give 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero; the factor then
    // stays 0.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    float itemFlexibleMultiplier = 0;
    // Space beyond the preferred total is split per flexible unit: size 300, preferred 200 and a
    // flexible total of 4 give 25 for each unit.
    if (size > GetTotalPreferredSize(axis) && GetTotalFlexibleSize(axis) > 0)
        itemFlexibleMultiplier = (size - GetTotalPreferredSize(axis)) / GetTotalFlexibleSize(axis);
    for (int32_t i = 0; i < m_RectChildren->get_Count(); ++i)
    {
        RectTransform* child = m_RectChildren->get_Item(i);
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base call empties and refills the child list, so it must precede the sum that reads it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Width is the cross axis of a column, so this takes the widest child instead of a sum.
    CalcAlongAxis(0, true);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::UI::HorizontalOrVerticalLayoutGroup, OrrinEngine::UI::LayoutGroup,
                             "OrrinEngine.UI", "HorizontalOrVerticalLayoutGroup", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using Group = OrrinEngine::UI::HorizontalOrVerticalLayoutGroup;
    // These three settings are stored with the component; the totals belong to LayoutGroup and are
    // not.
    builder.Field<&Group::m_Spacing>("m_Spacing", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&Group::m_ChildForceExpandWidth>("m_ChildForceExpandWidth", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&Group::m_ChildForceExpandHeight>("m_ChildForceExpandHeight", kFieldFamily).Attribute<SerializeField>();
    SCRIPT_METHOD(get_spacing);
    SCRIPT_METHOD(set_spacing);
    SCRIPT_METHOD(get_childForceExpandWidth);
    SCRIPT_METHOD(set_childForceExpandWidth);
    SCRIPT_METHOD(get_childForceExpandHeight);
    SCRIPT_METHOD(set_childForceExpandHeight);
    SCRIPT_METHOD(CalcAlongAxis, kMethodFamily);
    SCRIPT_METHOD(SetChildrenAlongAxis, kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::HorizontalLayoutGroup, OrrinEngine::UI::HorizontalOrVerticalLayoutGroup, "OrrinEngine.UI",
                    "HorizontalLayoutGroup", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Horizontal Layout Group", 150);
    using OrrinEngine::UI::HorizontalLayoutGroup;
    // The four names repeat those LayoutGroup registers as virtual and have to stay the same as
    // there.
    builder.Override<&HorizontalLayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Override<&HorizontalLayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Override<&HorizontalLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Override<&HorizontalLayoutGroup::SetLayoutVertical>("SetLayoutVertical");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::VerticalLayoutGroup, OrrinEngine::UI::HorizontalOrVerticalLayoutGroup, "OrrinEngine.UI",
                    "VerticalLayoutGroup", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Vertical Layout Group", 151);
    using OrrinEngine::UI::VerticalLayoutGroup;
    builder.Override<&VerticalLayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Override<&VerticalLayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Override<&VerticalLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Override<&VerticalLayoutGroup::SetLayoutVertical>("SetLayoutVertical");
}
