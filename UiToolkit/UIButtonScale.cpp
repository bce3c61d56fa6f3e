/*
 * Registers the scale reaction with the script runtime, its kept pose named mScale.
 */
#include "UiToolkit/UIButtonScale.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonScale, OrrinEngine::ScriptBehaviour, "", "UIButtonScale", UiToolkit::GetScriptImage)
{
    UiToolkit::UIButtonScale::DefineReaction(builder, "mScale");
}
