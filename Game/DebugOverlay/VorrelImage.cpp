#include "Game/DebugOverlay/VorrelImage.h"

#include "Platform/ScriptRuntime/Image.h"

namespace Game
{

// Each class joins it from the file that defines it; the list of them keeps every one in the program.
SCRIPT_DEFINE_IMAGE(GetVorrelImage, "Vorrel.dll")

}

#include "VorrelImageAnchors.inc"
