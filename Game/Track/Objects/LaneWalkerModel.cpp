/*
 * Registers the lane walker's model with the script runtime and routes its two gizmo callbacks to
 * plain and selected drawing.
 */
#include "Game/Track/Objects/LaneWalkerModel.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::LaneWalkerModel, Game::TrackObjectModel, "", "LaneWalkerModel", Game::GetScriptImage)
{
    using Self = Game::LaneWalkerModel;
    builder.Override<&Self::WalkerOnDrawGizmos>("OnDrawGizmos");
    builder.Override<&Self::WalkerOnDrawGizmosSelected>("OnDrawGizmosSelected");
}
