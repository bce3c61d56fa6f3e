/*
 * Builds the colour records and registers them with the script runtime as serializable classes, so
 * that their fields can be filled from stored data.
 */
#include "Game/Screens/ColourData.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace Game
{

// Allocates all three records up front, so Header and both row colours are non-null even before
// any data is filled in.
ColourDataRank::ColourDataRank()
    : Header(ScriptRuntime::New<ColourData>()), RowColour1(ScriptRuntime::New<ColourData>()),
      RowColour2(ScriptRuntime::New<ColourData>())
{
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::ColourData, System::Object, "", "ColourData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(FgColor);
    SCRIPT_FIELD(BgColor);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::ColourDataRank, System::Object, "", "ColourDataRank", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(Header);
    SCRIPT_FIELD(RowColour1);
    SCRIPT_FIELD(RowColour2);
}
