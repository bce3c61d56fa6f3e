/*
 * Provides what every layout group shares: gathering the children that take part, keeping the
 * group's totals per axis, and placing a child along one axis. A pass starts with
 * CalculateLayoutInputHorizontal, which rebuilds the child list; subclasses then store totals
 * through SetLayoutInputForAxis and later position children with GetStartOffset and
 * SetChildAlongAxis. The totals also serve as the group's own reported sizes, so a group can sit
 * inside another one. Changes to settings or children go through SetDirty, which only marks the
 * layout and leaves the work to the rebuilder.
 */
#include "ScriptApi/CanvasLayout/LayoutGroup.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
// Both objects are created here because the layout code uses the padding and the child list
// without a null check.
LayoutGroup::LayoutGroup()
    : m_Padding(ScriptRuntime::New<RectOffset>()),
      m_RectChildren(ScriptRuntime::New<System::Collections::Generic::List<RectTransform*>>())
{
}

RectTransform* LayoutGroup::get_rectTransform()
{
    // The cached transform is looked up again whenever the engine's own object test fails for it,
    // and not just on the first call.
    if (!OrrinEngine::Object::op_Implicit(m_Rect))
        m_Rect = GetComponent<RectTransform>().Get();
    return m_Rect;
}

bool LayoutGroup::get_isRootLayoutGroup()
{
    Transform* parent = get_transform()->get_parent();
    if (!parent)
        return true;
    // Only the direct parent counts: a group whose grandparent is a group, but whose parent is
    // not, is still a root.
    return parent->GetComponent(ScriptRuntime::TypeObjectOf<ILayoutGroup>()) == nullptr;
}

// Runs before the other passes, which all reuse the list built here. The list follows the child
// order of the transform, and that order becomes the order in the layout.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_RectChildren->Clear();
    RectTransform* rect = get_rectTransform();
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        // A child whose transform is not a RectTransform yields null and takes no part.
        auto* child = ScriptRuntime::As<RectTransform>(reinterpret_cast<System::Object*>(rect->GetChild(i)));
        if (!child)
            continue;
        auto* ignorer = reinterpret_cast<ILayoutIgnorer*>(child->GetComponent(ScriptRuntime::TypeObjectOf<ILayoutIgnorer>()));
        // Inactive children are left out and so take up neither space nor spacing. A child without
        // an ILayoutIgnorer takes part.
        if (child->get_gameObject()->get_activeInHierarchy() && (!ignorer || !ignorer->get_ignoreLayout()))
            m_RectChildren->Add(child);
    }
    // Drops the records of the children driven by the last pass, so one that has left the list
    // does not stay registered. SetChildAlongAxis adds the current ones again.
    m_Tracker.Clear();
}

float LayoutGroup::GetTotalMinSize(int32_t axis)
{
    return LayoutAxis(m_TotalMinSize, axis);
}

float LayoutGroup::GetTotalPreferredSize(int32_t axis)
{
    return LayoutAxis(m_TotalPreferredSize, axis);
}

float LayoutGroup::GetTotalFlexibleSize(int32_t axis)
{
    return LayoutAxis(m_TotalFlexibleSize, axis);
}

// LayoutAxis returns a reference, so each assignment writes one component and leaves the other
// axis's total as it was.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    LayoutAxis(m_TotalMinSize, axis) = totalMin;
    LayoutAxis(m_TotalPreferredSize, axis) = totalPreferred;
    LayoutAxis(m_TotalFlexibleSize, axis) = totalFlexible;
}

// Turns the child alignment into a distance from the left or top edge. The caller passes the space
// without padding, since the padding is added here.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    const float requiredSpace =
        requiredSpaceWithoutPadding + float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
    Vector2 size = get_rectTransform()->get_rect().get_size();
    const float availableSpace = LayoutAxis(size, axis);
    const int32_t alignment = int32_t(m_ChildAlignment);
    // The alignment value is read as a cell of a grid three wide: the remainder is the column, the
    // quotient the row, and half of either gives 0, 0.5 or 1. Value 5 gives 1 horizontally and 0.5
    // vertically.
    const float alignmentOnAxis = float(axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
    // With size 200, padding 10 on both sides, 80 required and a factor of 0.5, the result is 10 +
    // (200 - 100) * 0.5 = 60. If the content is larger than the group the difference turns
    // negative, and the content overflows on the side or sides the alignment selects.
    return float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top()) +
           (availableSpace - requiredSpace) * alignmentOnAxis;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size)
{
    if (!rect)
        return;
    // Records this group as the driver of the child's rect; the record lasts until the next
    // gathering or until the group is disabled.
    m_Tracker.Add(this, rect, DrivenTransformProperties(16134));
    // Positions count from the left or top edge, so a growing pos moves right or down.
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransformEdge::Left : RectTransformEdge::Top, pos, size);
}

// Marks nothing while the component is inactive; IsActive is called virtually so that a script
// override decides.
void LayoutGroup::SetDirty()
{
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    SetDirty();
}

// Calls the rebuilder directly instead of SetDirty, so the mark does not depend on IsActive while
// the component is being disabled. Clearing the tracker first releases the children this group was
// driving.
void LayoutGroup::OnDisable()
{
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

// A group inside another group is laid out again by its parent.
void LayoutGroup::OnRectTransformDimensionsChange()
{
    if (get_isRootLayoutGroup())
        SetDirty();
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::UI::LayoutGroup, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                             "LayoutGroup", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DisallowMultipleComponent>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::RectTransform>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::LayoutGroup;
    builder.Implements<OrrinEngine::UI::ILayoutElement>();
    builder.Implements<OrrinEngine::UI::ILayoutController>();
    // get_isRootLayoutGroup finds a parent group by this interface, so without it nested groups
    // would count as roots.
    builder.Implements<OrrinEngine::UI::ILayoutGroup>();
    builder.Field<&LayoutGroup::m_Padding>("m_Padding", kFieldFamily).Attribute<SerializeField>();
    // The second attribute lets data saved under the older field name still load into this field.
    builder.Field<&LayoutGroup::m_ChildAlignment>("m_ChildAlignment", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<OrrinEngine::Serialization::FormerlySerializedAsAttribute>(Str("m_Alignment"));
    // From here on the fields are caches and results of a pass. They are not stored, because the
    // next layout pass fills them again.
    builder.Field<&LayoutGroup::m_Rect>("m_Rect", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&LayoutGroup::m_Tracker>("m_Tracker", kFieldFamily | kFieldNotSerialized);
    builder.Field<&LayoutGroup::m_TotalMinSize>("m_TotalMinSize", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&LayoutGroup::m_TotalPreferredSize>("m_TotalPreferredSize", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&LayoutGroup::m_TotalFlexibleSize>("m_TotalFlexibleSize", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&LayoutGroup::m_RectChildren>("m_RectChildren", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_padding);
    SCRIPT_METHOD(set_padding);
    SCRIPT_METHOD(get_childAlignment);
    SCRIPT_METHOD(set_childAlignment);
    SCRIPT_METHOD(get_rectTransform, kMethodFamily);
    SCRIPT_METHOD(get_rectChildren, kMethodFamily);
    SCRIPT_METHOD(get_isRootLayoutGroup);
    builder.Override<&LayoutGroup::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&LayoutGroup::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&LayoutGroup::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    builder.Override<&LayoutGroup::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    // The calculation and placement methods are virtual because the base versions only gather
    // children or do nothing; the concrete groups supply the arrangement.
    builder.Virtual<&LayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Virtual<&LayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Virtual<&LayoutGroup::get_minWidth>("get_minWidth");
    builder.Virtual<&LayoutGroup::get_preferredWidth>("get_preferredWidth");
    builder.Virtual<&LayoutGroup::get_flexibleWidth>("get_flexibleWidth");
    builder.Virtual<&LayoutGroup::get_minHeight>("get_minHeight");
    builder.Virtual<&LayoutGroup::get_preferredHeight>("get_preferredHeight");
    builder.Virtual<&LayoutGroup::get_flexibleHeight>("get_flexibleHeight");
    builder.Virtual<&LayoutGroup::get_layoutPriority>("get_layoutPriority");
    builder.Virtual<&LayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Virtual<&LayoutGroup::SetLayoutVertical>("SetLayoutVertical");
    builder.Virtual<&LayoutGroup::OnTransformChildrenChanged>("OnTransformChildrenChanged", kMethodFamily);
    SCRIPT_METHOD(GetTotalMinSize, kMethodFamily);
    SCRIPT_METHOD(GetTotalPreferredSize, kMethodFamily);
    SCRIPT_METHOD(GetTotalFlexibleSize, kMethodFamily);
    SCRIPT_METHOD(SetLayoutInputForAxis, kMethodFamily);
    SCRIPT_METHOD(GetStartOffset, kMethodFamily);
    SCRIPT_METHOD(SetChildAlongAxis, kMethodFamily);
    SCRIPT_METHOD(SetDirty, kMethodFamily);
}
