/*
 * Registers the width tween, giving its inherited value accessors the width names.
 */
#include "UiToolkit/TweenWidth.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::TweenWidth, UiToolkit::UITweener, "", "TweenWidth", UiToolkit::GetScriptImage)
{
    UiToolkit::TweenWidth::DefineSize(builder, "get_width", "set_width");
}
