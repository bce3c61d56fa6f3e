#pragma once

#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class K, class V>
class DictionaryEnumerator;
}

// Pools keyed by resource path, each under a container object of its own, and further paths that share another
// path's pool. One such group holds one theme's track-object models.

namespace Game
{

class AssetPool;
struct IAssetFactory;
class YieldTimer;

class TrackAssetPoolGroup : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackAssetPoolGroup)
public:
    using PoolMap = System::Collections::Generic::Dictionary<System::String*, AssetPool*>;
    using PoolEnumerator = System::Collections::Generic::DictionaryEnumerator<System::String*, AssetPool*>;
    using ProgressReport = System::Action<float>;

    TrackAssetPoolGroup();

    // A pool cloning the reference, named after it, in a container named after the path's file. A path already
    // held raises the duplicate-key error once the container and the pool are made.
    AssetPool* AddAssetPool(OrrinEngine::Object* pReference, System::String* pResManAssetPath, int32_t pTargetInstances);
    // A pool of the factory's instances, named by the whole path.
    AssetPool* AddAssetPool(IAssetFactory* pAssFactory, System::String* pResManAssetPath, int32_t pTargetInstances);
    // The linked path answers with the original's pool.
    void AddAssetPoolMap(System::String* pOriginalResManPath, System::String* pLinkedResManPath);
    bool HasAssetPool(System::String* pResManAsset);
    // A path not held raises the missing-key error.
    AssetPool* GetAssetPool(System::String* pResManAsset);
    bool TryGetAssetPool(System::String* pResManAsset, AssetPool*& pPool);
    PoolEnumerator* GetUniquePoolsEnumerator();
    int32_t GetUniquePoolsCount();
    PoolEnumerator* GetAssetPoolEnumerator();
    void ResetAllTargetInstances();
    void DestroyPools();

    static bool ShouldUpdate(UpdateType pUpdateType, int32_t pInstancesToBuild);
    // Moves the pools the update type allows to their targets, yielding between paths when the timer says so;
    // with Destroy alone, pools left at target 0 leave the group.
    ScriptRuntime::Enumerator UpdateInstanceCounts(UpdateType pUpdateType, YieldTimer* pTimer,
                                                   ProgressReport* pOnProgressReport);

    PoolMap* uniquePools = nullptr;
    PoolMap* poolMap = nullptr;

private:
    AssetPool* AddPool(AssetPool* pool, System::String* pResManAssetPath);
    OrrinEngine::Transform* NewContainer(System::String* pResManAssetPath);
};

}
