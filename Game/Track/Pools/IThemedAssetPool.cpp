/*
 * Forwards calls on the pool interface to the object behind it, finding TryTake and Take by name
 * and parameter count. It also registers the interface and the UpdateType values with the script
 * runtime. The names and parameter counts registered at the end must match the ones looked up in
 * the methods.
 */
#include "Game/Track/Pools/IThemedAssetPool.h"

#include "Game/GameImage.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace Game
{

bool IThemedAssetPool::TryTake(System::String* pAssetPath, AssetToken*& pAssetToken)
{
    // By hand: the token is passed by reference, which the call macro would copy.
    static const ScriptRuntime::MethodInfo* const s_TryTake = ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "TryTake", 2);
    // AssetToken*& among the template arguments keeps the reference, so the callee writes into the
    // caller's variable.
    return ScriptRuntime::CallInterface<bool, System::String*, AssetToken*&>(AsObject(), s_TryTake, pAssetPath,
                                                                             pAssetToken);
}

void IThemedAssetPool::Take(System::String* pAssetPath, AssetToken*& pAssetToken)
{
    // Static, so the lookup is done on the first call and reused afterwards.
    static const ScriptRuntime::MethodInfo* const s_Take = ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "Take", 2);
    ScriptRuntime::CallInterface<void, System::String*, AssetToken*&>(AsObject(), s_Take, pAssetPath, pAssetToken);
}

Context* IThemedAssetPool::get_currentContext()
{
    SCRIPT_INTERFACE_CALL(Context*, "get_currentContext", 0);
}

}

// Built from the same entry list as the C++ enum, so names and values can't drift apart.
SCRIPT_DEFINE_ENUM_TABLE(Game, UpdateType, "", "UpdateType", Game::GetScriptImage, GRUM_ENUM_UpdateType)

SCRIPT_DEFINE_INTERFACE(Game::IThemedAssetPool, "", "IThemedAssetPool", Game::GetScriptImage)
{
    builder.AbstractMethod<bool(System::String*, Game::AssetToken*&)>("TryTake");
    builder.AbstractMethod<void(System::String*, Game::AssetToken*&)>("Take");
    builder.AbstractMethod<Game::Context*()>("get_currentContext");
}
