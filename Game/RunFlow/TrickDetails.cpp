/*
 * Registers the trick record's fields with the script runtime as a public, serializable type, so
 * data can fill them.
 */
#include "Game/RunFlow/TrickDetails.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrickDetails, System::Object, "", "TrickDetails", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Directions);
    SCRIPT_FIELD(m_Points);
    SCRIPT_FIELD(m_Difficulty);
}
