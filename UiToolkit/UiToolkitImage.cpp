#include "UiToolkit/UiToolkitImage.h"

#include "Platform/ScriptRuntime/Image.h"

namespace UiToolkit
{

// Each class joins it from the file that defines it; the list of them keeps every one in the program.
SCRIPT_DEFINE_IMAGE(GetScriptImage, "UiToolkit.dll")

}

#include "ScriptImageAnchors.inc"
