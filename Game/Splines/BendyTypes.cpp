/*
 * Defines the script runtime's tables for the spline enumerations.
 */
#include "Game/Splines/BendyTypes.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

// Each table is built from the same entry list that declares the C++ enum in the header, so names
// and values cannot drift apart. A new entry goes into that list only; a new enumeration also
// needs its own table here, beside its declaration.
SCRIPT_DEFINE_ENUM_TABLE(Game, BendyInterpolation, "", "BendyInterpolation", Game::GetScriptImage,
                         GRUM_ENUM_BendyInterpolation)
SCRIPT_DEFINE_ENUM_TABLE(Game, BendyOrientation, "", "BendyOrientation", Game::GetScriptImage,
                         GRUM_ENUM_BendyOrientation)
SCRIPT_DEFINE_ENUM_TABLE(Game, BendyOrientationSwirl, "", "BendyOrientationSwirl", Game::GetScriptImage,
                         GRUM_ENUM_BendyOrientationSwirl)
SCRIPT_DEFINE_ENUM_TABLE(Game, BendyInitialUpDefinition, "", "BendyInitialUpDefinition", Game::GetScriptImage,
                         GRUM_ENUM_BendyInitialUpDefinition)
SCRIPT_DEFINE_ENUM_TABLE(Game, GizmoVisibility, "", "GizmoVisibility", Game::GetScriptImage, GRUM_ENUM_GizmoVisibility)
SCRIPT_DEFINE_ENUM_TABLE(Game, BendyClamping, "", "BendyClamping", Game::GetScriptImage, GRUM_ENUM_BendyClamping)
SCRIPT_DEFINE_ENUM_TABLE(Game, HeadingMode, "", "HeadingMode", Game::GetScriptImage, GRUM_ENUM_HeadingMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, SyncMode, "", "SyncMode", Game::GetScriptImage, GRUM_ENUM_SyncMode)
