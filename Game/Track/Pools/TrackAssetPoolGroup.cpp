/*
 * Keeps the asset pools of one group under their resource paths and brings their instance counts
 * to target. uniquePools holds each pool once under its own path, while poolMap also holds linked
 * paths that share a pool. Lookups go through poolMap; totals, resets and destruction go through
 * uniquePools, so a shared pool is handled once. Adding a pool writes both maps, and a link can be
 * added only after its pool. UpdateInstanceCounts does the building and destroying, and may pause
 * between paths.
 */
#include "Game/Track/Pools/TrackAssetPoolGroup.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/ResMan.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using System::String;

TrackAssetPoolGroup::TrackAssetPoolGroup()
    : uniquePools(ScriptRuntime::New<PoolMap>()), poolMap(ScriptRuntime::New<PoolMap>())
{
}

// Makes a child object, named after the asset, whose transform the new pool receives as its
// container.
OrrinEngine::Transform* TrackAssetPoolGroup::NewContainer(String* pResManAssetPath)
{
    auto* container = ScriptRuntime::New<OrrinEngine::GameObject>(ResMan::PrettyAssetName(pResManAssetPath));
    container->get_transform()->SetParent(get_transform().Get(), true);
    return container->get_transform().Get();
}

// Enters the pool in both maps, which keeps the rule that a path in uniquePools is also found by
// the lookups in poolMap.
AssetPool* TrackAssetPoolGroup::AddPool(AssetPool* pool, String* pResManAssetPath)
{
    uniquePools->Add(pResManAssetPath, pool);
    poolMap->Add(pResManAssetPath, pool);
    return pool;
}

AssetPool* TrackAssetPoolGroup::AddAssetPool(OrrinEngine::Object* pReference, String* pResManAssetPath,
                                             int32_t pTargetInstances)
{
    OrrinEngine::Transform* container = NewContainer(pResManAssetPath);
    return AddPool(ScriptRuntime::New<AssetPool>(pReference, pTargetInstances, container), pResManAssetPath);
}

// Unlike the overload for a single object, this one also gives the pool its path, since a factory
// stands in place of one reference.
AssetPool* TrackAssetPoolGroup::AddAssetPool(IAssetFactory* pAssFactory, String* pResManAssetPath,
                                             int32_t pTargetInstances)
{
    OrrinEngine::Transform* container = NewContainer(pResManAssetPath);
    return AddPool(ScriptRuntime::New<AssetPool>(pAssFactory, pResManAssetPath, pTargetInstances, container),
                   pResManAssetPath);
}

void TrackAssetPoolGroup::AddAssetPoolMap(String* pOriginalResManPath, String* pLinkedResManPath)
{
    AssetPool* original = nullptr;
    // Looks in uniquePools, so a link must name a pool's own path and not another link: with B
    // linked to A, linking C to A works and linking C to B raises.
    if (!uniquePools->TryGetValue(pOriginalResManPath, original))
        ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
            String::Concat(ScriptRuntime::Literal<"Asset Pool Group did not contain a pool for ">(), pOriginalResManPath,
                           ScriptRuntime::Literal<" when trying to link to: ">(), pLinkedResManPath)));
    // A path that already leads to a pool, by its own entry or by a link, is refused before the
    // map is changed.
    if (poolMap->ContainsKey(pLinkedResManPath))
        ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(String::Concat(
            ScriptRuntime::Literal<"Asset pool already contains a pool for the link ">(), pLinkedResManPath)));
    poolMap->Add(pLinkedResManPath, original);
}

bool TrackAssetPoolGroup::HasAssetPool(String* pResManAsset)
{
    return poolMap->ContainsKey(pResManAsset);
}

// Expects the path to be present; TryGetAssetPool is the form for a path that may be missing.
AssetPool* TrackAssetPoolGroup::GetAssetPool(String* pResManAsset)
{
    return poolMap->get_Item(pResManAsset);
}

bool TrackAssetPoolGroup::TryGetAssetPool(String* pResManAsset, AssetPool*& pPool)
{
    return poolMap->TryGetValue(pResManAsset, pPool);
}

TrackAssetPoolGroup::PoolEnumerator* TrackAssetPoolGroup::GetUniquePoolsEnumerator()
{
    return uniquePools->GetEnumerator();
}

int32_t TrackAssetPoolGroup::GetUniquePoolsCount()
{
    return uniquePools->get_Count();
}

TrackAssetPoolGroup::PoolEnumerator* TrackAssetPoolGroup::GetAssetPoolEnumerator()
{
    return poolMap->GetEnumerator();
}

void TrackAssetPoolGroup::ResetAllTargetInstances()
{
    // Only marks the pools as wanting no instances. A later UpdateInstanceCounts acts on the new
    // targets.
    uniquePools->ForEach([](String*, AssetPool* pool) { pool->targetInstanceCount = 0; });
}

void TrackAssetPoolGroup::DestroyPools()
{
    uniquePools->ForEach([](String*, AssetPool* pool) {
        pool->Destroy();
        // The container is tested before its object is destroyed, since it may be gone already.
        if (OrrinEngine::Object::op_Implicit(pool->parentTransform))
            OrrinEngine::Object::Destroy(pool->parentTransform->get_gameObject().Get());
    });
    // Cleared after the walk, because emptying the map inside ForEach would change it while it is
    // being iterated.
    uniquePools->Clear();
    poolMap->Clear();
}

// A positive count needs Add, a negative one needs Destroy, and zero needs no update: 3 with only
// Destroy gives false, -2 with Destroy gives true.
bool TrackAssetPoolGroup::ShouldUpdate(UpdateType pUpdateType, int32_t pInstancesToBuild)
{
    return pInstancesToBuild != 0 && (pInstancesToBuild < 0 || HasUpdateType(pUpdateType, UpdateType::Add)) &&
           (pInstancesToBuild > 0 || HasUpdateType(pUpdateType, UpdateType::Destroy));
}

ScriptRuntime::Enumerator TrackAssetPoolGroup::UpdateInstanceCounts(UpdateType pUpdateType, YieldTimer* pTimer,
                                                                    ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    int32_t total = 0;
    // The total is summed before the first step, since steps use up what remains. It goes over
    // uniquePools so that a linked pool's work is not counted once per path.
    uniquePools->ForEach([&](String*, AssetPool* pool) {
        if (ShouldUpdate(pUpdateType, pool->get_instancesToBuild()))
            total += pool->get_UpdateInstanceStepsRemaining();
    });
    int32_t steps = 0;
    auto* emptied = ScriptRuntime::New<System::Collections::Generic::List<String*>>(poolMap->get_Count());
    // A snapshot of the paths: the walk runs across frames.
    auto* paths = ScriptRuntime::ArrayOf<String*>::New(poolMap->get_Count());
    // Paths and pools are copied in the same order, so index i pairs a path with its pool for the
    // whole walk.
    auto* pools = ScriptRuntime::ArrayOf<AssetPool*>::New(poolMap->get_Count());
    poolMap->get_Keys()->CopyTo(paths, 0);
    poolMap->get_Values()->CopyTo(pools, 0);
    for (int32_t i = 0; i < paths->get_Length(); ++i)
    {
        AssetPool* pool = (*pools)[i];
        if (ShouldUpdate(pUpdateType, pool->get_instancesToBuild()))
            while (pool->UpdateInstanceCountNextStep())
            {
                ++steps;
                if (pOnProgressReport != nullptr)
                    pOnProgressReport->Invoke(float(steps) / float(total));
            }
        // Only an update of exactly Destroy drops pools with a zero target; with another type they
        // stay registered, ready for a new target. Links share the pool's target, so their paths
        // are collected too.
        if (pUpdateType == UpdateType::Destroy && pool->targetInstanceCount == 0)
            emptied->Add((*paths)[i]);
        // The timer is asked once per path, and told on resuming so that it can start a new slice.
        if (timer->ShouldYield())
        {
            co_yield nullptr;
            timer->ResumedFromYield();
        }
    }
    // Removal waits until the walk is over. With pool A and its link B both collected, A is
    // destroyed once through uniquePools, while B is missing there and only leaves poolMap.
    for (int32_t i = emptied->get_Count() - 1; i >= 0; --i)
    {
        String* path = emptied->get_Item(i);
        AssetPool* pool = nullptr;
        if (uniquePools->TryGetValue(path, pool))
        {
            pool->Destroy();
            uniquePools->Remove(path);
        }
        poolMap->Remove(path);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::TrackAssetPoolGroup, OrrinEngine::ScriptBehaviour, "", "TrackAssetPoolGroup",
                    Game::GetScriptImage)
{
    using Self = Game::TrackAssetPoolGroup;
    using System::String;
    SCRIPT_FIELD(uniquePools, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(poolMap, ScriptRuntime::kFieldPrivate);
    // The casts pick one overload each, as the bare member name would be ambiguous; both are
    // registered under the same script name.
    builder.Method<static_cast<Game::AssetPool* (Self::*)(OrrinEngine::Object*, String*, int32_t)>(&Self::AddAssetPool)>(
        "AddAssetPool");
    builder.Method<static_cast<Game::AssetPool* (Self::*)(Game::IAssetFactory*, String*, int32_t)>(&Self::AddAssetPool)>(
        "AddAssetPool");
    SCRIPT_METHOD(AddAssetPoolMap);
    SCRIPT_METHOD(HasAssetPool);
    SCRIPT_METHOD(GetAssetPool);
    SCRIPT_METHOD(TryGetAssetPool);
    SCRIPT_METHOD(GetUniquePoolsEnumerator);
    SCRIPT_METHOD(GetUniquePoolsCount);
    SCRIPT_METHOD(GetAssetPoolEnumerator);
    SCRIPT_METHOD(ResetAllTargetInstances);
    SCRIPT_METHOD(DestroyPools);
    SCRIPT_METHOD(ShouldUpdate);
    SCRIPT_METHOD(UpdateInstanceCounts);
}
