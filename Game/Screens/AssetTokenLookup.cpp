/*
 * Registers the token and pool pair with the script runtime, exposing both pointers as script
 * fields.
 */
#include "Game/Screens/AssetTokenLookup.h"

#include "Game/GameImage.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::AssetTokenLookup, System::Object, "", "AssetTokenLookup", Game::GetScriptImage)
{
    SCRIPT_FIELD(token);
    SCRIPT_FIELD(pool);
}
