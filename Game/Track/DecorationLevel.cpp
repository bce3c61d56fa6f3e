/*
 * Registers the DecorationLevel names and values with the script runtime from the header's entry
 * list.
 */
#include "Game/Track/DecorationLevel.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, DecorationLevel, "", "DecorationLevel", Game::GetScriptImage, GRUM_ENUM_DecorationLevel)
