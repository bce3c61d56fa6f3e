#include "UiToolkit/UIWidget.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

void UIWidget::set_depth(int32_t value)
{
    if (mDepth == value)
        return;
    if (panel)
        panel->RemoveWidget(this);
    mDepth = value;
    if (panel)
        panel->AddWidget(this);
}

void UIWidget::set_color(OrrinEngine::Color value)
{
    if (!(mColor != value))
        return;
    const bool alphaChanged = mColor.a != value.a;
    mColor = value;
    Invalidate(alphaChanged);
}

void UIWidget::set_alpha(float value)
{
    if (mColor.a == value)
        return;
    mColor.a = value;
    Invalidate(true);
}

void UIWidget::GetWorldCorners(OrrinEngine::Vector3* corners)
{
    const OrrinEngine::Vector2 offset = DORUMath::GetPivotOffset(mPivot);
    const float x0 = -offset.x * mWidth;
    const float y0 = -offset.y * mHeight;
    const float x1 = x0 + mWidth;
    const float y1 = y0 + mHeight;
    ScriptRuntime::Ref<OrrinEngine::Transform> t = get_cachedTransform();
    corners[0] = t->TransformPoint(x0, y0, 0.0f);
    corners[1] = t->TransformPoint(x0, y1, 0.0f);
    corners[2] = t->TransformPoint(x1, y1, 0.0f);
    corners[3] = t->TransformPoint(x1, y0, 0.0f);
}

UIPanel* UIWidget::CreatePanel()
{
    if (mStarted && !panel && get_enabled() && get_cachedGameObject()->get_activeInHierarchy())
    {
        panel = UIPanel::Find(get_cachedTransform());
        if (panel)
        {
            panel->AddWidget(this);
            Invalidate(true);
        }
    }
    return panel.Get();
}

void UIWidget::RemoveFromPanel()
{
    if (panel)
    {
        panel->RemoveWidget(this);
        panel = nullptr;
    }
}

void UIWidget::WidgetOnInit()
{
    UIRect::BaseOnInit();
    RemoveFromPanel();
    OnUpdate();
}

void UIWidget::WidgetOnUpdate()
{
    if (!panel)
        CreatePanel();
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Pivot, "", "Pivot", UiToolkit::GetScriptImage, GRUM_ENUM_Pivot)

SCRIPT_DEFINE_CLASS(UiToolkit::UIWidget, UiToolkit::UIRect, "", "UIWidget", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mColor);
    SCRIPT_FIELD(mPivot);
    SCRIPT_FIELD(mWidth);
    SCRIPT_FIELD(mHeight);
    SCRIPT_FIELD(mDepth);
    SCRIPT_FIELD(panel, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_pivot);
    SCRIPT_METHOD(CreatePanel);
    SCRIPT_METHOD(RemoveFromPanel);
    SCRIPT_METHOD(MarkAsChanged);
    builder.Virtual<&UiToolkit::UIWidget::get_alpha>("get_alpha");
    builder.Virtual<&UiToolkit::UIWidget::set_alpha>("set_alpha");
    builder.Override<&UiToolkit::UIWidget::WidgetOnInit>("OnInit", kMethodFamily);
    builder.Override<&UiToolkit::UIWidget::WidgetOnStart>("OnStart", kMethodFamily);
    builder.Override<&UiToolkit::UIWidget::WidgetOnUpdate>("OnUpdate", kMethodFamily);
}
