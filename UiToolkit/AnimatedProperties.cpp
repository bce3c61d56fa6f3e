/*
 * Copies animated fields into the widget, and for alpha also the panel, on the same object.
 * OnEnable looks the targets up and runs LateUpdate at once, so the values apply without waiting
 * for the frame's own call. Each LateUpdate writes again, overriding values set elsewhere in
 * between. The targets are cached, so a widget added later is not found until the component is
 * enabled again.
 */
#include "UiToolkit/AnimatedProperties.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void AnimatedAlpha::OnEnable()
{
    mWidget = get_gameObject()->GetComponent<UIWidget>().Get();
    mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    LateUpdate();
}

void AnimatedAlpha::LateUpdate()
{
    // Either target may be absent, so each is tested on its own.
    if (Exists(mWidget))
        mWidget->set_alpha(alpha);
    if (Exists(mPanel))
        mPanel->set_alpha(alpha);
}

void AnimatedColor::OnEnable()
{
    mWidget = get_gameObject()->GetComponent<UIWidget>().Get();
    LateUpdate();
}

void AnimatedColor::LateUpdate()
{
    if (Exists(mWidget))
        mWidget->set_color(color);
}

void AnimatedWidget::OnEnable()
{
    mWidget = get_gameObject()->GetComponent<UIWidget>().Get();
    LateUpdate();
}

void AnimatedWidget::LateUpdate()
{
    if (!Exists(mWidget))
        return;
    // The animated sizes are fractional but the widget takes whole numbers: 99.6 becomes 100.
    mWidget->set_width(OrrinEngine::Mathf::RoundToInt(width));
    mWidget->set_height(OrrinEngine::Mathf::RoundToInt(height));
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::AnimatedAlpha, OrrinEngine::ScriptBehaviour, "", "AnimatedAlpha",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(alpha);
    // Not serialised, since OnEnable finds the targets afresh; the same holds for the other two
    // classes.
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(UiToolkit::AnimatedColor, OrrinEngine::ScriptBehaviour, "", "AnimatedColor",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(UiToolkit::AnimatedWidget, OrrinEngine::ScriptBehaviour, "", "AnimatedWidget",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
}
