/*
 * Registers the rotation reaction with the script runtime, its kept pose named mRot.
 */
#include "UiToolkit/UIButtonRotation.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonRotation, OrrinEngine::ScriptBehaviour, "", "UIButtonRotation", UiToolkit::GetScriptImage)
{
    UiToolkit::UIButtonRotation::DefineReaction(builder, "mRot");
}
