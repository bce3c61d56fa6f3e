#include "UiToolkit/UIPanel.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>

namespace UiToolkit
{

UIPanel::UIPanel()
{
    widgets = ScriptRuntime::New<System::Collections::Generic::List<UIWidget*>>();
}

void UIPanel::AddWidget(UIWidget* w)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<UIWidget*>> list(widgets);
    int32_t index = list->get_Count();
    while (index > 0 && list->get_Item(index - 1)->get_depth() > w->get_depth())
        --index;
    list->Insert(index, w);
}

void UIPanel::RemoveWidget(UIWidget* w)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<UIWidget*>>(widgets)->Remove(w);
}

UIPanel* UIPanel::Find(OrrinEngine::Transform* trans)
{
    for (OrrinEngine::Transform* t = trans; OrrinEngine::Object::op_Implicit(t); t = t->get_parent())
    {
        ScriptRuntime::Ref<UIPanel> panel = t->GetComponent<UIPanel>();
        if (OrrinEngine::Object::op_Implicit(panel.Get()))
            return panel.Get();
    }
    return nullptr;
}

void UIPanel::set_clipOffset(OrrinEngine::Vector2 value)
{
    if (std::abs(mClipOffset.x - value.x) > 0.001f || std::abs(mClipOffset.y - value.y) > 0.001f)
        mClipOffset = value;
}

void UIPanel::set_baseClipRegion(OrrinEngine::Vector4 value)
{
    if (std::abs(value.x - mClipRange.x) > 0.001f || std::abs(value.y - mClipRange.y) > 0.001f ||
        std::abs(value.z - mClipRange.z) > 0.001f || std::abs(value.w - mClipRange.w) > 0.001f)
    {
        mClipRange = value;
        // A scroll view keeps its content where its bars say within the new region.
        ScriptRuntime::Ref<UIScrollView> sv = get_gameObject()->GetComponent<UIScrollView>();
        if (OrrinEngine::Object::op_Implicit(sv.Get()))
            sv->UpdatePosition();
    }
}

OrrinEngine::Vector2 UIPanel::GetViewSize()
{
    if (mClipping != Clipping::None)
        return OrrinEngine::Vector2(mClipRange.z, mClipRange.w);
    return OrrinEngine::Vector2(float(OrrinEngine::Screen::get_width()), float(OrrinEngine::Screen::get_height()));
}

OrrinEngine::Vector4 UIPanel::get_finalClipRegion()
{
    const OrrinEngine::Vector2 size = GetViewSize();
    if (mClipping != Clipping::None)
        return OrrinEngine::Vector4(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y);
    return OrrinEngine::Vector4(0.0f, 0.0f, size.x, size.y);
}

void UIPanel::GetWorldCorners(OrrinEngine::Vector3* corners)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t = get_cachedTransform();
    if (mClipping != Clipping::None)
    {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        corners[0] = t->TransformPoint(x0, y0, 0.0f);
        corners[1] = t->TransformPoint(x0, y1, 0.0f);
        corners[2] = t->TransformPoint(x1, y1, 0.0f);
        corners[3] = t->TransformPoint(x1, y0, 0.0f);
        return;
    }
    // Without an anchor camera the region is the screen around the panel's origin.
    const OrrinEngine::Vector2 size = GetViewSize();
    const float hw = size.x * 0.5f;
    const float hh = size.y * 0.5f;
    corners[0] = OrrinEngine::Vector3(-hw, -hh, 0.0f);
    corners[1] = OrrinEngine::Vector3(-hw, hh, 0.0f);
    corners[2] = OrrinEngine::Vector3(hw, hh, 0.0f);
    corners[3] = OrrinEngine::Vector3(hw, -hh, 0.0f);
}

OrrinEngine::Vector3 UIPanel::CalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max)
{
    return ScriptRuntime::CallVirtual<&UIPanel::BaseCalculateConstrainOffset>(reinterpret_cast<System::Object*>(this),
                                                                               min, max);
}

OrrinEngine::Vector3 UIPanel::BaseCalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max)
{
    const OrrinEngine::Vector4 r = get_finalClipRegion();
    OrrinEngine::Vector2 areaMin(r.x - r.z * 0.5f, r.y - r.w * 0.5f);
    OrrinEngine::Vector2 areaMax(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    if (softBorderPadding && mClipping == Clipping::SoftClip)
    {
        areaMin = OrrinEngine::Vector2(areaMin.x + mClipSoftness.x, areaMin.y + mClipSoftness.y);
        areaMax = OrrinEngine::Vector2(areaMax.x - mClipSoftness.x, areaMax.y - mClipSoftness.y);
    }
    return DORUMath::ConstrainRect(min, max, areaMin, areaMax);
}

bool UIPanel::ConstrainTargetToBounds(OrrinEngine::Transform* target, OrrinEngine::Bounds& targetBounds, bool)
{
    // Without a UI root the pixel adjustment is 1. Without spring positions the move is always immediate.
    const OrrinEngine::Vector3 min = targetBounds.get_min();
    const OrrinEngine::Vector3 max = targetBounds.get_max();
    const OrrinEngine::Vector3 offset = CalculateConstrainOffset(min, max);
    if (!(offset.get_sqrMagnitude() > 0.0f))
        return false;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(target);
    t->set_localPosition(t->get_localPosition() + offset);
    targetBounds.set_center(targetBounds.get_center() + offset);
    return true;
}

bool UIPanel::ConstrainTargetToBounds(OrrinEngine::Transform* target, bool immediate)
{
    OrrinEngine::Bounds bounds = DORUMath::CalculateRelativeWidgetBounds(get_cachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Clipping, "", "Clipping", UiToolkit::GetScriptImage, GRUM_ENUM_Clipping)

SCRIPT_DEFINE_CLASS(UiToolkit::UIPanel, UiToolkit::UIRect, "", "UIPanel", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(widgets, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mDepth);
    SCRIPT_FIELD(softBorderPadding);
    SCRIPT_FIELD(mClipping);
    SCRIPT_FIELD(mClipRange);
    SCRIPT_FIELD(mClipSoftness);
    SCRIPT_FIELD(mClipOffset);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(AddWidget);
    SCRIPT_METHOD(RemoveWidget);
    SCRIPT_METHOD(Find);
    SCRIPT_METHOD(get_clipping);
    SCRIPT_METHOD(set_clipping);
    SCRIPT_METHOD(get_clipOffset);
    SCRIPT_METHOD(set_clipOffset);
    SCRIPT_METHOD(get_baseClipRegion);
    SCRIPT_METHOD(set_baseClipRegion);
    SCRIPT_METHOD(get_clipSoftness);
    SCRIPT_METHOD(set_clipSoftness);
    SCRIPT_METHOD(get_finalClipRegion);
    SCRIPT_METHOD(GetViewSize);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    builder.Virtual<&UiToolkit::UIPanel::BaseCalculateConstrainOffset>("CalculateConstrainOffset");
}
