#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The choices the toolkit's animation and tween triggers share: the notification that starts a play, its
// direction, and what happens to an inactive target before and after it.

namespace UiToolkit
{

#define GRUM_ENUM_AnimationOrTweenTrigger(ENTRY) \
    ENTRY(OnClick, 0) \
    ENTRY(OnHover, 1) \
    ENTRY(OnPress, 2) \
    ENTRY(OnHoverTrue, 3) \
    ENTRY(OnHoverFalse, 4) \
    ENTRY(OnPressTrue, 5) \
    ENTRY(OnPressFalse, 6) \
    ENTRY(OnActivate, 7) \
    ENTRY(OnActivateTrue, 8) \
    ENTRY(OnActivateFalse, 9) \
    ENTRY(OnDoubleClick, 10) \
    ENTRY(OnSelect, 11) \
    ENTRY(OnSelectTrue, 12) \
    ENTRY(OnSelectFalse, 13)
enum class AnimationOrTweenTrigger : int32_t
{
    GRUM_ENUM_AnimationOrTweenTrigger(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnimationOrTweenTrigger);

// Negating a direction reverses it; Toggle stays Toggle.
#define GRUM_ENUM_AnimationOrTweenDirection(ENTRY) \
    ENTRY(Reverse, -1) \
    ENTRY(Toggle, 0) \
    ENTRY(Forward, 1)
enum class AnimationOrTweenDirection : int32_t
{
    GRUM_ENUM_AnimationOrTweenDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnimationOrTweenDirection);

#define GRUM_ENUM_AnimationOrTweenEnableCondition(ENTRY) \
    ENTRY(DoNothing, 0) \
    ENTRY(EnableThenPlay, 1) \
    ENTRY(IgnoreDisabledState, 2)
enum class AnimationOrTweenEnableCondition : int32_t
{
    GRUM_ENUM_AnimationOrTweenEnableCondition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnimationOrTweenEnableCondition);

// Its values are the direction after which the object is deactivated.
#define GRUM_ENUM_AnimationOrTweenDisableCondition(ENTRY) \
    ENTRY(DisableAfterReverse, -1) \
    ENTRY(DoNotDisable, 0) \
    ENTRY(DisableAfterForward, 1)
enum class AnimationOrTweenDisableCondition : int32_t
{
    GRUM_ENUM_AnimationOrTweenDisableCondition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnimationOrTweenDisableCondition);

inline AnimationOrTweenDirection Negated(AnimationOrTweenDirection d)
{
    return AnimationOrTweenDirection(-int32_t(d));
}

}
