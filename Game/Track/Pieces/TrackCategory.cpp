/*
 * Registers both enums with the script runtime from the entry lists that also define their C++
 * values.
 */
#include "Game/Track/Pieces/TrackCategory.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, TrackCategory, "", "TrackCategory", Game::GetScriptImage, GRUM_ENUM_TrackCategory)
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackFeatures, "", "TrackFeatures", Game::GetScriptImage, GRUM_ENUM_TrackFeatures)
