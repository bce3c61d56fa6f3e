/*
 * Sizes a rect transform from a component on the same object, in one of two ways.
 * ContentSizeFitter asks for a layout rebuild when dirtied and applies minimum or preferred sizes
 * in its SetLayout methods. AspectRatioFitter computes its rect directly in UpdateRect. Both find
 * their rect through FitterRect and record in m_Tracker the properties they drive, clearing it
 * before a new round and on disable. In the content fitter the horizontal call has to come before
 * the vertical one, since it is the one that clears the tracker.
 */
#include "ScriptApi/CanvasLayout/ContentSizeFitter.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "ScriptApi/CanvasLayout/LayoutUtility.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// Takes the cache by reference, so a lookup fills the caller's m_Rect. The component is fetched
// again whenever the cached reference converts to false.
RectTransform* FitterRect(EventSystems::UIBehaviour* self, RectTransform*& cache)
{
    if (!OrrinEngine::Object::op_Implicit(cache))
        cache = self->GetComponent<RectTransform>().Get();
    return cache;
}
} // namespace

void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    // An assignment that SetStruct does not report as a change costs no rebuild.
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

RectTransform* ContentSizeFitter::get_rectTransform()
{
    return FitterRect(this, m_Rect);
}

void ContentSizeFitter::OnDisable()
{
    m_Tracker.Clear();
    // Marks the rebuild directly, because the IsActive test in SetDirty would drop the request
    // from a component that is being disabled.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

// Resizes nothing itself; the new size comes when the SetLayout methods run. An inactive fitter is
// skipped here and catches up through OnEnable.
void ContentSizeFitter::SetDirty()
{
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Drops the records of both axes from the last pass. SetLayoutVertical only adds to the
    // tracker, so running it first would lose its record here.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis)
{
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // An unconstrained axis is neither tracked nor resized, so its size remains whatever was set
    // elsewhere.
    if (fitting == FitMode::Unconstrained)
        return;
    // The get_rectTransform call also refreshes m_Rect, which the lines below use directly.
    m_Tracker.Add(this, get_rectTransform(),
                  axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(m_Rect, axis)
                                                   : LayoutUtility::GetPreferredSize(m_Rect, axis);
    // The axis number is cast straight to RectTransformAxis, so that enum has to keep horizontal
    // at 0 and vertical at 1.
    m_Rect->SetSizeWithCurrentAnchors(RectTransformAxis(axis), size);
}

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    // Here SetDirty recomputes the rect at once, so an active fitter has its new size before the
    // setter returns.
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

RectTransform* AspectRatioFitter::get_rectTransform()
{
    return FitterRect(this, m_Rect);
}

void AspectRatioFitter::OnDisable()
{
    m_Tracker.Clear();
    // As in the other fitter, the rebuild is marked without going through SetDirty, which does
    // nothing for an inactive component.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void AspectRatioFitter::SetDirty()
{
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        UpdateRect();
}

// Gives a default Vector2 when the parent is missing or is not a RectTransform. It also refreshes
// m_Rect through get_rectTransform, which GetSizeDeltaToProduceSize depends on.
Vector2 AspectRatioFitter::GetParentSize()
{
    auto* parent = ScriptRuntime::As<RectTransform>(reinterpret_cast<System::Object*>(get_rectTransform()->get_parent()));
    if (!OrrinEngine::Object::op_Implicit(parent))
        return Vector2();
    return parent->get_rect().get_size();
}

// A size delta is what the rect adds to the span between its anchors, so that span is subtracted.
// With a parent 200 wide and anchors at 0.25 and 0.75 the span is 100, and a wanted width of 150
// needs a delta of 50.
float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    Vector2 parent = GetParentSize();
    Vector2 anchorMax = m_Rect->get_anchorMax();
    Vector2 anchorMin = m_Rect->get_anchorMin();
    return size - (axis == 0 ? parent.x * (anchorMax.x - anchorMin.x) : parent.y * (anchorMax.y - anchorMin.y));
}

// A ratio of 0 gives no side from the other (it would divide by zero): the rect is left as it is.
void AspectRatioFitter::UpdateRect()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // Cleared before the mode is tested, so a change to None or to a ratio of 0 also gives up the
    // properties driven earlier.
    m_Tracker.Clear();
    RectTransform* rect = get_rectTransform();
    if (m_AspectMode == AspectMode::None || !(m_AspectRatio != 0))
        return;
    switch (m_AspectMode)
    {
    // Height is the input and stays undriven: a height of 100 with a ratio of 1.5 gives a width of
    // 150.
    case AspectMode::HeightControlsWidth:
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaX);
        rect->SetSizeWithCurrentAnchors(RectTransformAxis::Horizontal, rect->get_rect().m_Height * m_AspectRatio);
        break;
    // The inverse case: a width of 300 with a ratio of 1.5 gives a height of 200.
    case AspectMode::WidthControlsHeight:
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaY);
        rect->SetSizeWithCurrentAnchors(RectTransformAxis::Vertical, rect->get_rect().m_Width / m_AspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        m_Tracker.Add(this, rect, DrivenTransformProperties(int32_t(DrivenTransformProperties::Anchors) |
                                                            int32_t(DrivenTransformProperties::AnchoredPosition) |
                                                            int32_t(DrivenTransformProperties::SizeDelta)));
        // The anchors are stretched before the size is worked out, because
        // GetSizeDeltaToProduceSize reads them back. From 0 to 1 they span the whole parent, so a
        // delta of 0 on an axis means the parent's own size.
        rect->set_anchorMin(Vector2(0, 0));
        rect->set_anchorMax(Vector2(1, 1));
        rect->set_anchoredPosition(Vector2(0, 0));
        Vector2 sizeDelta;
        const Vector2 parentSize = GetParentSize();
        // The inner test asks whether the parent is wider than the ratio, and the mode then picks
        // the side to adjust. For a parent of 200 by 100 and a ratio of 1, 100 < 200 holds.
        // FitInParent sets the x delta to 100 - 200 = -100, giving 100 by 100 inside the parent;
        // EnvelopeParent sets the y delta to 200 - 100 = 100, giving 200 by 200 around it.
        if ((parentSize.y * m_AspectRatio < parentSize.x) != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * m_AspectRatio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    // The early return above already handles None; the case is listed so that the switch names
    // every mode.
    case AspectMode::None:
        break;
    }
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, FitMode, "OrrinEngine.UI", "ContentSizeFitter/FitMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_FitMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, AspectMode, "OrrinEngine.UI", "AspectRatioFitter/AspectMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_AspectMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::ContentSizeFitter, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                    "ContentSizeFitter", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Content Size Fitter", 141);
    // FitterRect expects to find this component on the same object.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::RectTransform>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::ContentSizeFitter;
    builder.Implements<OrrinEngine::UI::ILayoutController>();
    builder.Implements<OrrinEngine::UI::ILayoutSelfController>();
    builder.Field<&ContentSizeFitter::m_HorizontalFit>("m_HorizontalFit", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&ContentSizeFitter::m_VerticalFit>("m_VerticalFit", kFieldFamily).Attribute<SerializeField>();
    // The rect cache and the tracker are not saved: one is looked up on demand, the other is
    // refilled by the next layout pass.
    builder.Field<&ContentSizeFitter::m_Rect>("m_Rect", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&ContentSizeFitter::m_Tracker>("m_Tracker", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_horizontalFit);
    SCRIPT_METHOD(set_horizontalFit);
    SCRIPT_METHOD(get_verticalFit);
    SCRIPT_METHOD(set_verticalFit);
    SCRIPT_METHOD(get_rectTransform, kMethodPrivate);
    builder.Override<&ContentSizeFitter::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&ContentSizeFitter::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&ContentSizeFitter::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    builder.Virtual<&ContentSizeFitter::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Virtual<&ContentSizeFitter::SetLayoutVertical>("SetLayoutVertical");
    SCRIPT_METHOD(SetDirty, kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::AspectRatioFitter, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                    "AspectRatioFitter", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Aspect Ratio Fitter", 142);
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::RectTransform>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::AspectRatioFitter;
    builder.Implements<OrrinEngine::UI::ILayoutController>();
    builder.Implements<OrrinEngine::UI::ILayoutSelfController>();
    builder.Field<&AspectRatioFitter::m_AspectMode>("m_AspectMode", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&AspectRatioFitter::m_AspectRatio>("m_AspectRatio", kFieldPrivate).Attribute<SerializeField>();
    // Also working state, filled again by FitterRect and UpdateRect.
    builder.Field<&AspectRatioFitter::m_Rect>("m_Rect", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&AspectRatioFitter::m_Tracker>("m_Tracker", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_aspectMode);
    SCRIPT_METHOD(set_aspectMode);
    SCRIPT_METHOD(get_aspectRatio);
    SCRIPT_METHOD(set_aspectRatio);
    SCRIPT_METHOD(get_rectTransform, kMethodPrivate);
    builder.Override<&AspectRatioFitter::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&AspectRatioFitter::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&AspectRatioFitter::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    builder.Virtual<&AspectRatioFitter::SetLayoutHorizontal>("SetLayoutHorizontal");
    builder.Virtual<&AspectRatioFitter::SetLayoutVertical>("SetLayoutVertical");
    SCRIPT_METHOD(SetDirty, kMethodFamily);
}
