#include "ScriptApi/OrrinEngineImage.h"

#include "Platform/ScriptRuntime/Image.h"

namespace OrrinEngine
{

// Each class joins it from the file that defines it; the list of them keeps every one in the program.
SCRIPT_DEFINE_IMAGE(GetScriptImage, "OrrinEngine.dll")

}

#include "ScriptImageAnchors.inc"
