/*
 * Registers the height tween, with `DefineSize` given the height accessor names.
 */
#include "UiToolkit/TweenHeight.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_CLASS(UiToolkit::TweenHeight, UiToolkit::UITweener, "", "TweenHeight", UiToolkit::GetScriptImage)
{
    UiToolkit::TweenHeight::DefineSize(builder, "get_height", "set_height");
}
