/*
 * Registers the two inspector attributes with the script runtime, each under its own class name;
 * the constructor signature listed must match the C++ one, a bool for the first and no argument
 * for the second.
 */
#include "Game/Track/Objects/TrackLayerAttributes.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::TrackLayerSplinePopup, OrrinEngine::PropertyAttribute, "", "TrackLayerSplinePopup",
                    Game::GetScriptImage)
{
    builder.Constructor<bool>();
    SCRIPT_FIELD(onlyLaneSplines);
    SCRIPT_METHOD(get_onlyLaneSplines);
    SCRIPT_METHOD(set_onlyLaneSplines);
}

SCRIPT_DEFINE_CLASS(Game::TrackLayerConfigAttribute, OrrinEngine::PropertyAttribute, "", "TrackLayerConfigAttribute",
                    Game::GetScriptImage)
{
    builder.Constructor<>();
}
