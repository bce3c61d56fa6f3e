#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Color.h"

// Row colours of the leaderboard and HUD lists: a text and a background colour, and a tier's header and its two
// alternating row colours. The scene data fills them.

namespace Game
{

class ColourData : public System::Object
{
    SCRIPT_CLASS(ColourData)
public:
    ColourData() {}
    ColourData(OrrinEngine::Color fg, OrrinEngine::Color bg) : FgColor(fg), BgColor(bg) {}

    OrrinEngine::Color FgColor;
    OrrinEngine::Color BgColor;
};

class ColourDataRank : public System::Object
{
    SCRIPT_CLASS(ColourDataRank)
public:
    ColourDataRank();

    ScriptRuntime::Ref<ColourData> Header;
    ScriptRuntime::Ref<ColourData> RowColour1;
    ScriptRuntime::Ref<ColourData> RowColour2;
};

}
