/*
 * Registers the field-of-view tween with the script runtime, taking the shared members from
 * `DefineCameraValue`.
 */
#include "UiToolkit/TweenFOV.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::TweenFOV, UiToolkit::UITweener, "", "TweenFOV", UiToolkit::GetScriptImage)
{
    UiToolkit::TweenFOV::DefineCameraValue(builder, "get_fov", "set_fov");
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
}
