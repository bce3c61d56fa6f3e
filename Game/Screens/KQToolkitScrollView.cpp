/*
 * Registers the game's scroll view and its drag forwarder under their toolkit bases; the only
 * member added is the scroll view's m_BoundsOverAllowance field.
 */
#include "Game/Screens/KQToolkitScrollView.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::KQToolkitScrollView, UiToolkit::UIScrollView, "", "KQToolkitScrollView", Game::GetScriptImage)
{
    using Self = Game::KQToolkitScrollView;
    builder.Field<&Self::m_BoundsOverAllowance>("m_BoundsOverAllowance");
}

SCRIPT_DEFINE_CLASS(Game::KQToolkitDragScrollView, UiToolkit::UIDragScrollView, "", "KQToolkitDragScrollView",
                    Game::GetScriptImage)
{
}
