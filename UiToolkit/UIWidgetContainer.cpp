/*
 * Defines the runtime class entry for UIWidgetContainer, based on ScriptBehaviour.
 */
#include "UiToolkit/UIWidgetContainer.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::UIWidgetContainer, OrrinEngine::ScriptBehaviour, "", "UIWidgetContainer",
                    UiToolkit::GetScriptImage)
{
}
