/*
 * Serves takes without a pool: a path is loaded through the resource manager in one fixed context,
 * and a token is instantiated from the result. Returning a token destroys it, so nothing is kept
 * for reuse. The public methods dispatch virtually to the Base bodies, and ResMan's instance has
 * to be set before the first take.
 */
#include "Game/Track/Pools/ThemedAssetFactory.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Object.h"

#include <string>

namespace Game
{

using System::String;

void ThemedAssetFactory::Return(AssetToken* pToken)
{
    ScriptRuntime::CallVirtual<&ThemedAssetFactory::BaseReturn>(this, pToken);
}

void ThemedAssetFactory::BaseReturn(AssetToken* pToken)
{
    ScriptRuntime::Ref<AssetToken>(pToken)->Destroy();
}

bool ThemedAssetFactory::TryTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    return ScriptRuntime::CallVirtual<&ThemedAssetFactory::BaseTryTake>(this, pAssetPath, pAssetToken);
}

bool ThemedAssetFactory::BaseTryTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    pAssetToken = nullptr;
    OrrinEngine::Object* loaded = nullptr;
    // A listed path counts as found even when its load yields nothing, so the object is tested as
    // well. The themeContext field is read directly, so overriding get_currentContext does not
    // change where this looks.
    if (!ScriptRuntime::Ref<ResMan>(ResMan::get_Instance())
             ->TryLoadObjectWithContext<OrrinEngine::Object>(themeContext, pAssetPath, loaded) ||
        !OrrinEngine::Object::op_Implicit(loaded))
        return false;
    // Passes itself as the requesting pool, the same argument that TrackAssetFactory::Create
    // forwards for its caller.
    pAssetToken = AssetToken::InstantiateFromReference(this, loaded, -1);
    return true;
}

void ThemedAssetFactory::Take(String* pAssetPath, AssetToken*& pAssetToken)
{
    ScriptRuntime::CallVirtual<&ThemedAssetFactory::BaseTake>(this, pAssetPath, pAssetToken);
}

void ThemedAssetFactory::BaseTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    // The token is null after an empty path or a failed TryTake; both log an error and raise
    // nothing here, so callers check the token.
    pAssetToken = nullptr;
    if (String::IsNullOrEmpty(pAssetPath))
    {
        GameLogError("[TrackBuilder] ThemedAssetFactory.Take: Expected non-null AssetPath to Take");
        return;
    }
    if (!TryTake(pAssetPath, pAssetToken))
        GameLogError(
            "[TrackBuilder] ThemedAssetFactory: Expected: " + TrackText(pAssetPath) +
            " to be exist. Current context:" + TrackText(ScriptRuntime::Ref<Context>(themeContext)->ContextText()));
}

Context* ThemedAssetFactory::get_currentContext()
{
    return ScriptRuntime::CallVirtual<&ThemedAssetFactory::BaseCurrentContext>(this);
}

}

SCRIPT_DEFINE_CLASS(Game::ThemedAssetFactory, System::Object, "", "ThemedAssetFactory", Game::GetScriptImage)
{
    using Self = Game::ThemedAssetFactory;
    builder.Implements<Game::IAssetPool>();
    builder.Implements<Game::IThemedAssetPool>();
    builder.Constructor<Game::Context*>();
    SCRIPT_FIELD(themeContext);
    // The public names map to the Base bodies, so an override of "TryTake" is also used by
    // BaseTake, which calls the dispatching form.
    builder.Virtual<&Self::BaseReturn>("Return");
    builder.Virtual<&Self::BaseTryTake>("TryTake");
    builder.Virtual<&Self::BaseTake>("Take");
    builder.Virtual<&Self::BaseCurrentContext>("get_currentContext");
}
