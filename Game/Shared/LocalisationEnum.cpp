/*
 * Builds the script runtime's table for LocalisationEnum from the entries
 * GRUM_ENUM_LocalisationEnum lists.
 */
#include "Game/Shared/LocalisationEnum.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, LocalisationEnum, "", "LocalisationEnum", Game::GetScriptImage,
                         GRUM_ENUM_LocalisationEnum)
