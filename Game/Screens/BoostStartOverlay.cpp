/*
 * Registers the overlay with the script runtime, adding no fields or methods.
 */
#include "Game/Screens/BoostStartOverlay.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::BoostStartOverlay, Game::UIScreen, "", "BoostStartOverlay", Game::GetScriptImage)
{
}
