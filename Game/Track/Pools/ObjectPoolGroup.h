#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class Type;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// Pools keyed by component type (the track builder's layer objects), each with a container object of its own
// under the group, sized together in time slices.

namespace Game
{

class AssetPool;
class YieldTimer;

class ObjectPoolGroup : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ObjectPoolGroup)
public:
    using ProgressReport = System::Action<float>;

    ObjectPoolGroup();

    // A pool cloning the reference, under a container named after it; a type that has a pool already raises the
    // duplicate-key error. Makes no instance.
    AssetPool* AddAssetPool(System::Type* pType, OrrinEngine::Object* pReferenceObject, int32_t pTargetInstances);
    bool TryGetAssetPool(System::Type* pType, AssetPool*& pPool);
    bool TryGetValue(System::Type* pType, AssetPool*& pPool) { return TryGetAssetPool(pType, pPool); }
    bool HasAssetPool(System::Type* pType);
    void ResetAllTargetInstances();
    void DestroyPools();
    // Brings every pool to its target; yields between pools when the timer says so, never inside one.
    ScriptRuntime::Enumerator UpdateInstanceCounts(YieldTimer* pTimer, ProgressReport* pOnProgressReport);

    System::Collections::Generic::Dictionary<System::Type*, AssetPool*>* assetPools = nullptr;
};

}
