/*
 * Passes the stored flag to the target as its active state on each click.
 */
#include "UiToolkit/UIButtonActivate.h"

#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UIButtonActivate::OnClick()
{
    // Without an existing target the click does nothing, so the field may stay unset.
    if (Exists(target))
        DORUTools::SetActive(target, state);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonActivate, OrrinEngine::ScriptBehaviour, "", "UIButtonActivate",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(state);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
}
