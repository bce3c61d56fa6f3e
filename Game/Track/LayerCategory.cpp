/*
 * Registers the LayerCategory values, listed in the header, with the script runtime.
 */
#include "Game/Track/LayerCategory.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, LayerCategory, "", "LayerCategory", Game::GetScriptImage, GRUM_ENUM_LayerCategory)
