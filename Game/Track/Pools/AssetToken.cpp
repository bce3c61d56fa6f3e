#include "Game/Track/Pools/AssetToken.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Component.h"

namespace Game
{

void IAssetPool::Return(AssetToken* pToken)
{
    SCRIPT_INTERFACE_CALL(void, "Return", 1, pToken);
}

AssetToken::AssetToken(IAssetPool* pSourcePool, OrrinEngine::Object* pAsset, int32_t pInstance)
    : sourcePool(pSourcePool), instance(pInstance), asset(pAsset)
{
    if (auto* gameObject = ScriptRuntime::As<OrrinEngine::GameObject>(pAsset))
        assetGameObject = gameObject;
    else if (auto* component = ScriptRuntime::As<OrrinEngine::Component>(pAsset))
        assetGameObject = component->get_gameObject().Get();
}

AssetToken::AssetToken(IAssetPool* pSourcePool, int32_t pInstance, OrrinEngine::Object* pAsset,
                       OrrinEngine::GameObject* pGameObject)
    : sourcePool(pSourcePool), instance(pInstance), asset(pAsset), assetGameObject(pGameObject)
{
}

void AssetToken::Return()
{
    ScriptRuntime::Ref<IAssetPool>(sourcePool)->Return(this);
}

}

SCRIPT_DEFINE_INTERFACE(Game::IAssetPool, "", "IAssetPool", Game::GetScriptImage)
{
    builder.AbstractMethod<void(Game::AssetToken*)>("Return");
}

SCRIPT_DEFINE_CLASS(Game::AssetToken, System::Object, "", "AssetToken", Game::GetScriptImage)
{
    builder.Constructor<Game::IAssetPool*, OrrinEngine::Object*, int32_t>();
    builder.Constructor<Game::IAssetPool*, int32_t, OrrinEngine::Object*, OrrinEngine::GameObject*>();
    SCRIPT_FIELD(sourcePool);
    SCRIPT_FIELD(instance);
    SCRIPT_FIELD(asset);
    SCRIPT_FIELD(assetGameObject);
    SCRIPT_METHOD(Return);
}
