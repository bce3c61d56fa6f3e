#include "Game/GameImage.h"

#include "Platform/ScriptRuntime/Image.h"

namespace Game
{

// Each class joins it from the file that defines it; the list of them keeps every one in the program.
SCRIPT_DEFINE_IMAGE(GetScriptImage, "Game.dll")

// The one list of the game's faces (Game/Developer/GameFaces.cpp), kept in the program with the classes.
extern const bool kGameFacesInstalled;
namespace
{
[[gnu::used]] const bool* const kGameFacesAnchor = &kGameFacesInstalled;
}

}

#include "ScriptImageAnchors.inc"
