#pragma once

#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Component;
class Transform;
}

// A pooled instance as the pools hand it out: the engine object and, when it is a game object or a component,
// its game object, transform and rigid body, and the components on it that hear when the token is taken and
// returned.

namespace Game
{

class AssetToken : public System::Object
{
    SCRIPT_CLASS(AssetToken)
public:
    using MessageTargets = ScriptRuntime::ArrayOf<IAssetTokenMessages*>;

    // Classifies the asset: a game object is its own game object, a component gives its owner's, any other
    // object has none.
    AssetToken(IAssetPool* pSourcePool, OrrinEngine::Object* pAsset, int32_t pInstance);
    AssetToken(IAssetPool* pSourcePool, int32_t pInstance, OrrinEngine::Object* pAsset,
               OrrinEngine::GameObject* pGameObject);

    // Transform, rigid body and message targets of a live game object (inactive children included).
    void CaptureComponents();
    void OnTakenFromPool();
    void OnReturnToPool();
    // Hands the token back to the pool that owns it.
    void Return();
    // Destroys the game object (or the asset itself) and forgets it; the rigid body and message targets stay.
    void Destroy();
    System::String* get_name();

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

    // A clone of the reference named after it and a number of four digits at least: pInstance, or the global
    // counter when it is -1 (the token then keeps -1).
    static AssetToken* InstantiateFromReference(IAssetPool* pSourcePool, OrrinEngine::Object* pReferenceObject,
                                                int32_t pInstance);
    static OrrinEngine::Object* InstantiatePrefab(OrrinEngine::Object* pPrefab);

    MessageTargets* messageTargets = nullptr;
    System::String* debugTakenStackTrace = nullptr;
    IAssetPool* sourcePool = nullptr;
    int32_t instance = 0;
    OrrinEngine::Object* asset = nullptr;
    OrrinEngine::GameObject* assetGameObject = nullptr;
    OrrinEngine::Transform* assetTransform = nullptr;
    OrrinEngine::Component* assetRigidBody = nullptr;
    // Set while the token waits in its pool, so that a second return is refused.
    bool isFree = false;

    static inline int32_t globalInstances = 0;
};

}
