/*
 * Lets C++ code call script interfaces: each method here passes its name, argument count and
 * arguments to SCRIPT_INTERFACE_CALL, so that the implementing object's own method does the work.
 * The definitions at the end register the same methods as abstract with the script runtime. Name
 * and signature therefore appear twice and have to be changed together.
 */
#include "Game/Track/Pools/AssetPoolInterfaces.h"

#include "Game/GameImage.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace Game
{

void IAssetPool::Return(AssetToken* pToken)
{
    SCRIPT_INTERFACE_CALL(void, "Return", 1, pToken);
}

AssetToken* IAssetFactory::Create(IAssetPool* pRequestingPool, int32_t pInstanceId)
{
    // The 2 is the number of arguments that follow it; a further parameter needs a higher count
    // here as well as a new signature in the registration below.
    SCRIPT_INTERFACE_CALL(AssetToken*, "Create", 2, pRequestingPool, pInstanceId);
}

void IAssetTokenMessages::OnTakenFromPool()
{
    SCRIPT_INTERFACE_CALL(void, "OnTakenFromPool", 0);
}

void IAssetTokenMessages::OnReturnToPool()
{
    SCRIPT_INTERFACE_CALL(void, "OnReturnToPool", 0);
}

void ILoadPresentMessages::OnWillPresentForLoad()
{
    SCRIPT_INTERFACE_CALL(void, "OnWillPresentForLoad", 0);
}

void ILoadPresentMessages::OnDidPresentForLoad()
{
    SCRIPT_INTERFACE_CALL(void, "OnDidPresentForLoad", 0);
}

}

SCRIPT_DEFINE_INTERFACE(Game::IAssetPool, "", "IAssetPool", Game::GetScriptImage)
{
    builder.AbstractMethod<void(Game::AssetToken*)>("Return");
}

SCRIPT_DEFINE_INTERFACE(Game::IAssetFactory, "", "IAssetFactory", Game::GetScriptImage)
{
    builder.AbstractMethod<Game::AssetToken*(Game::IAssetPool*, int32_t)>("Create");
}

SCRIPT_DEFINE_INTERFACE(Game::IAssetTokenMessages, "", "IAssetTokenMessages", Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("OnTakenFromPool");
    builder.AbstractMethod<void()>("OnReturnToPool");
}

SCRIPT_DEFINE_INTERFACE(Game::ILoadPresentMessages, "", "ILoadPresentMessages", Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("OnWillPresentForLoad");
    builder.AbstractMethod<void()>("OnDidPresentForLoad");
}
