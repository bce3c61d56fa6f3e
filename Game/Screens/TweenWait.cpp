/*
 * Registers a tween whose update does nothing, which leaves just the tweener's own timing.
 */
#include "Game/Screens/TweenWait.h"

#include "Game/GameImage.h"

SCRIPT_DEFINE_CLASS(Game::TweenWait, UiToolkit::UITweener, "", "TweenWait", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::TweenWait;
    builder.Override<&Self::WaitOnUpdate>("OnUpdate", kMethodFamily);
}
