#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"

#include <cstdint>

// A pooled instance as the pools hand it out: the engine object and, when it is a game object or a component,
// its game object.

namespace Game
{

class AssetToken;

struct IAssetPool
{
    SCRIPT_INTERFACE(IAssetPool)
    void Return(AssetToken* pToken);
};

class AssetToken : public System::Object
{
    SCRIPT_CLASS(AssetToken)
public:
    // Classifies the asset: a game object is its own game object, a component gives its owner's, any other
    // object has none.
    AssetToken(IAssetPool* pSourcePool, OrrinEngine::Object* pAsset, int32_t pInstance);
    AssetToken(IAssetPool* pSourcePool, int32_t pInstance, OrrinEngine::Object* pAsset,
               OrrinEngine::GameObject* pGameObject);

    // Hands the token back to the pool that owns it.
    void Return();

    // The asset converted strictly: null stays null, another class raises System.InvalidCastException.
    template <class T>
    T* GetAsset()
    {
        return ScriptRuntime::Cast<T>(asset);
    }
    // Asked of the game object on every call; null when there is no live game object or it has no T.
    template <class T>
    T* GetCachedComponent()
    {
        if (!OrrinEngine::Object::op_Implicit(assetGameObject))
            return nullptr;
        return reinterpret_cast<T*>(assetGameObject->GetComponent(ScriptRuntime::TypeObjectOf<T>()));
    }

    IAssetPool* sourcePool = nullptr;
    int32_t instance = 0;
    OrrinEngine::Object* asset = nullptr;
    OrrinEngine::GameObject* assetGameObject = nullptr;
};

}
