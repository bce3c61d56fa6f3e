/*
 * Registers the class by handing the shared reaction template the name mPos.
 */
#include "UiToolkit/UIButtonOffset.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonOffset, OrrinEngine::ScriptBehaviour, "", "UIButtonOffset", UiToolkit::GetScriptImage)
{
    UiToolkit::UIButtonOffset::DefineReaction(builder, "mPos");
}
