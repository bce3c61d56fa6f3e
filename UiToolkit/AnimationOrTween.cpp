/*
 * Registers the shared animation and tween enums with the script runtime, under short names such
 * as "Trigger". Entries come from the header's lists, which also generate the C++ enums, so a
 * value is added or changed there for both sides.
 */
#include "UiToolkit/AnimationOrTween.h"

#include "UiToolkit/UiToolkitImage.h"

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnimationOrTweenTrigger, "AnimationOrTween", "Trigger", UiToolkit::GetScriptImage,
                         GRUM_ENUM_AnimationOrTweenTrigger)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnimationOrTweenDirection, "AnimationOrTween", "Direction",
                         UiToolkit::GetScriptImage, GRUM_ENUM_AnimationOrTweenDirection)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnimationOrTweenEnableCondition, "AnimationOrTween", "EnableCondition",
                         UiToolkit::GetScriptImage, GRUM_ENUM_AnimationOrTweenEnableCondition)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnimationOrTweenDisableCondition, "AnimationOrTween", "DisableCondition",
                         UiToolkit::GetScriptImage, GRUM_ENUM_AnimationOrTweenDisableCondition)
