/*
 * Keeps one asset pool per component type and brings the pools to their wanted sizes, over several
 * frames if need be. AddAssetPool registers a pool with its target, ResetAllTargetInstances sets
 * the targets back to zero, and UpdateInstanceCounts is the coroutine that then works through the
 * pools step by step. Setting targets does no such work by itself, so the coroutine has to be run
 * afterwards.
 */
#include "Game/Track/Pools/ObjectPoolGroup.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ObjectPoolMap = System::Collections::Generic::Dictionary<System::Type*, AssetPool*>;

ObjectPoolGroup::ObjectPoolGroup() : assetPools(ScriptRuntime::New<ObjectPoolMap>())
{
}

AssetPool* ObjectPoolGroup::AddAssetPool(System::Type* pType, OrrinEngine::Object* pReferenceObject,
                                         int32_t pTargetInstances)
{
    auto* container = ScriptRuntime::New<OrrinEngine::GameObject>(
        ScriptRuntime::Ref<OrrinEngine::Object>(pReferenceObject)->get_name());
    container->get_transform()->SetParent(get_transform().Get(), true);
    auto* pool = ScriptRuntime::New<AssetPool>(pReferenceObject, pTargetInstances, container->get_transform().Get());
    assetPools->Add(pType, pool);
    return pool;
}

bool ObjectPoolGroup::TryGetAssetPool(System::Type* pType, AssetPool*& pPool)
{
    return assetPools->TryGetValue(pType, pPool);
}

bool ObjectPoolGroup::HasAssetPool(System::Type* pType)
{
    return assetPools->ContainsKey(pType);
}

void ObjectPoolGroup::ResetAllTargetInstances()
{
    // Only the targets change; the pools stay registered and can be given new targets.
    assetPools->ForEach([](System::Type*, AssetPool* pool) { pool->targetInstanceCount = 0; });
}

void ObjectPoolGroup::DestroyPools()
{
    assetPools->ForEach([](System::Type*, AssetPool* pool) {
        // The pool goes before its container object, and the test below passes over a container
        // that no longer exists.
        pool->Destroy();
        if (OrrinEngine::Object::op_Implicit(pool->parentTransform))
            OrrinEngine::Object::Destroy(pool->parentTransform->get_gameObject().Get());
    });
    // Cleared after the walk, since entries must not be removed while the map is being walked. The
    // same types can then be added again.
    assetPools->Clear();
}

ScriptRuntime::Enumerator ObjectPoolGroup::UpdateInstanceCounts(YieldTimer* pTimer, ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    int32_t total = 0;
    // Counted once up front as the divisor for the progress. Pools with 3 and 1 steps left give a
    // total of 4, so the reports are 0.25, 0.5, 0.75 and 1. Work added during a yield is not part
    // of it.
    assetPools->ForEach([&](System::Type*, AssetPool* pool) { total += pool->get_UpdateInstanceStepsRemaining(); });
    int32_t steps = 0;
    // A snapshot: the coroutine runs across frames, in which the map may change.
    auto* pools = ScriptRuntime::ArrayOf<AssetPool*>::New(assetPools->get_Count());
    assetPools->get_Values()->CopyTo(pools, 0);
    for (int32_t i = 0; i < pools->get_Length(); ++i)
    {
        AssetPool* pool = (*pools)[i];
        while (pool->UpdateInstanceCountNextStep())
        {
            ++steps;
            if (pOnProgressReport != nullptr)
                pOnProgressReport->Invoke(float(steps) / float(total));
        }
        // Asked once after each pool, even one that needed no step.
        if (timer->ShouldYield())
        {
            co_yield nullptr;
            // Has to follow the yield, so that the timer knows work has resumed before it is asked
            // again after the next pool.
            timer->ResumedFromYield();
        }
    }
}

}

SCRIPT_DEFINE_CLASS(Game::ObjectPoolGroup, OrrinEngine::ScriptBehaviour, "", "ObjectPoolGroup", Game::GetScriptImage)
{
    SCRIPT_FIELD(assetPools, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(AddAssetPool);
    SCRIPT_METHOD(TryGetAssetPool);
    // A second name for the same lookup as TryGetAssetPool.
    SCRIPT_METHOD(TryGetValue);
    SCRIPT_METHOD(HasAssetPool);
    SCRIPT_METHOD(ResetAllTargetInstances);
    SCRIPT_METHOD(DestroyPools);
    SCRIPT_METHOD(UpdateInstanceCounts);
}
