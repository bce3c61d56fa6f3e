/*
 * Registers the orthographic size tween; `DefineCameraValue` adds the shared members and aliases.
 */
#include "UiToolkit/TweenOrthoSize.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::TweenOrthoSize, UiToolkit::UITweener, "", "TweenOrthoSize", UiToolkit::GetScriptImage)
{
    UiToolkit::TweenOrthoSize::DefineCameraValue(builder, "get_orthoSize", "set_orthoSize");
}
