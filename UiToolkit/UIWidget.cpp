#include "UiToolkit/UIWidget.h"

#include "ScriptApi/Core/GameObject.h"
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
