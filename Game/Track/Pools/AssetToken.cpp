/*
 * Binds one engine object to the pool it belongs to and passes the taken and returned messages on
 * to its components. InstantiateFromReference clones a reference, names the clone and wraps it in
 * a new token. Both constructors end in CaptureComponents, which searches the object once, so the
 * two message methods only walk the stored array. Return goes through the source pool, while
 * Destroy ends the object itself and clears the token's references to it.
 */
#include "Game/Track/Pools/AssetToken.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdio>

namespace Game
{

AssetToken::AssetToken(IAssetPool* pSourcePool, OrrinEngine::Object* pAsset, int32_t pInstance)
    : sourcePool(pSourcePool), instance(pInstance), asset(pAsset)
{
    if (auto* gameObject = ScriptRuntime::As<OrrinEngine::GameObject>(pAsset))
        assetGameObject = gameObject;
    else if (auto* component = ScriptRuntime::As<OrrinEngine::Component>(pAsset))
        assetGameObject = component->get_gameObject().Get();
    // Comes last because it reads assetGameObject, which is still null here for an asset that is
    // neither a game object nor a component.
    CaptureComponents();
}

AssetToken::AssetToken(IAssetPool* pSourcePool, int32_t pInstance, OrrinEngine::Object* pAsset,
                       OrrinEngine::GameObject* pGameObject)
    : sourcePool(pSourcePool), instance(pInstance), asset(pAsset), assetGameObject(pGameObject)
{
    CaptureComponents();
}

void AssetToken::CaptureComponents()
{
    if (!OrrinEngine::Object::op_Implicit(assetGameObject))
    {
        // An empty array instead of null, so OnTakenFromPool and OnReturnToPool can loop without a
        // null test.
        messageTargets = MessageTargets::New(0);
        return;
    }
    assetTransform = assetGameObject->get_transform().Get();
    // The targets are a snapshot: a component added to the object later hears nothing until
    // CaptureComponents runs again.
    messageTargets = GameObject_GetInterfacesInChildren::GetInterfacesInChildren<IAssetTokenMessages>(assetGameObject,
                                                                                                       true);
    assetRigidBody = assetGameObject->get_rigidbody();
}

void AssetToken::OnTakenFromPool()
{
    for (int32_t i = 0; i < messageTargets->get_Length(); ++i)
        ScriptRuntime::Ref<IAssetTokenMessages>((*messageTargets)[i])->OnTakenFromPool();
}

void AssetToken::OnReturnToPool()
{
    for (int32_t i = 0; i < messageTargets->get_Length(); ++i)
        ScriptRuntime::Ref<IAssetTokenMessages>((*messageTargets)[i])->OnReturnToPool();
}

void AssetToken::Return()
{
    ScriptRuntime::Ref<IAssetPool>(sourcePool)->Return(this);
}

void AssetToken::Destroy()
{
    // For a component asset the whole game object has to go; destroying the component alone would
    // leave the rest of the clone behind.
    if (OrrinEngine::Object::op_Implicit(assetGameObject))
        OrrinEngine::Object::Destroy(assetGameObject);
    else if (asset != nullptr)
        OrrinEngine::Object::Destroy(asset);
    // With asset and assetGameObject cleared, a second call finds nothing to destroy.
    asset = nullptr;
    assetGameObject = nullptr;
    assetTransform = nullptr;
}

System::String* AssetToken::get_name()
{
    return ScriptRuntime::Ref<OrrinEngine::Object>(asset)->get_name();
}

AssetToken* AssetToken::InstantiateFromReference(IAssetPool* pSourcePool, OrrinEngine::Object* pReferenceObject,
                                                 int32_t pInstance)
{
    // Instantiate copies a component's whole game object and answers the copy's component of the same class.
    ScriptRuntime::Ref<OrrinEngine::Object> clone(InstantiatePrefab(pReferenceObject));
    int32_t number = pInstance;
    // The shared counter supplies the number but moves on only after the clone is named. With the
    // counter at 7, a reference "Rock" gives "Rock 0007" and the next such clone gets 0008.
    if (pInstance == -1)
        number = globalInstances;
    char digits[16];
    // The sign is printed apart so that the digits are padded to four either way: 5 gives 0005 and
    // -5 gives -0005, while 12345 keeps all five digits.
    std::snprintf(digits, sizeof digits, number < 0 ? "-%04d" : "%04d", number < 0 ? -number : number);
    clone->set_name(System::String::Concat(ScriptRuntime::Ref<OrrinEngine::Object>(pReferenceObject)->get_name(),
                                           ScriptRuntime::Literal<" ">(), ScriptRuntime::Str(digits)));
    if (pInstance == -1)
        ++globalInstances;
    return ScriptRuntime::New<AssetToken>(pSourcePool, clone.Get(), pInstance);
}

OrrinEngine::Object* AssetToken::InstantiatePrefab(OrrinEngine::Object* pPrefab)
{
    return OrrinEngine::Object::Instantiate(pPrefab);
}

}

SCRIPT_DEFINE_CLASS(Game::AssetToken, System::Object, "", "AssetToken", Game::GetScriptImage)
{
    using Self = Game::AssetToken;
    builder.Constructor<Game::IAssetPool*, OrrinEngine::Object*, int32_t>();
    builder.Constructor<Game::IAssetPool*, int32_t, OrrinEngine::Object*, OrrinEngine::GameObject*>();
    SCRIPT_FIELD(messageTargets);
    SCRIPT_FIELD(debugTakenStackTrace);
    // One counter for the whole class, so numbers drawn from it run on across pools.
    builder.StaticField<&Self::globalInstances>("globalInstances");
    SCRIPT_FIELD(sourcePool);
    SCRIPT_FIELD(instance);
    SCRIPT_FIELD(asset);
    SCRIPT_FIELD(assetGameObject);
    SCRIPT_FIELD(assetTransform);
    SCRIPT_FIELD(assetRigidBody);
    SCRIPT_FIELD(isFree, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(CaptureComponents);
    SCRIPT_METHOD(OnTakenFromPool);
    SCRIPT_METHOD(OnReturnToPool);
    SCRIPT_METHOD(Return);
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(InstantiateFromReference);
    SCRIPT_METHOD(InstantiatePrefab);
}
