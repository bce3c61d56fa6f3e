#pragma once

#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/SourceLocation.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
class Object;
class Transform;
}

// The instances of one asset, made ahead of play and lent out through tokens: the pool moves one instance per
// step towards its target (so owners can spread the work over frames), lends the most recently returned
// instance first, and reports instances that someone destroyed instead of returning. Idle instances hang
// inactive under the pool's parent transform.
//
// A token is free (in the pool), out, or gone (destroyed by the pool). The pool refuses, with an error line, a
// token it does not own and one returned while free, so no instance is ever lent twice; shrinking destroys
// free instances only, never one that is out.

namespace Game
{

class AssetToken;

class AssetPool : public System::Object, public IAssetPool
{
    SCRIPT_CLASS(AssetPool)
public:
    using TokenList = System::Collections::Generic::List<AssetToken*>;

    // Clones the reference; the pool is named after it.
    AssetPool(OrrinEngine::Object* pReferenceObject, int32_t pTargetInstances, OrrinEngine::Transform* pTarget);
    AssetPool(IAssetFactory* pFactory, System::String* pPoolName, int32_t pTargetInstances,
              OrrinEngine::Transform* pTarget);
    // Makes no instance.
    void Init(IAssetFactory* pFactory, System::String* pPoolName, int32_t pTargetInstances,
              OrrinEngine::Transform* pTarget);

    // One step towards the target; true while more steps remain.
    bool UpdateInstanceCountNextStep();
    // The free instance returned or built last; an empty pool raises with a message saying why.
    AssetToken* Take(const ScriptRuntime::SourceLocation& caller = ScriptRuntime::SourceLocation::current());
    void Return(AssetToken* pToken);
    // Instances destroyed through the engine while they belonged to the pool, logged with where they were taken.
    int32_t CheckForLostAssets();
    void ResetHighWatermark() { highWatermark = 0; }
    // Destroys every instance, lent ones too; a later step builds new ones.
    void Destroy();

    OrrinEngine::Transform* get_parentTransform() { return parentTransform; }
    int32_t get_targetInstanceCount() { return targetInstanceCount; }
    void set_targetInstanceCount(int32_t value) { targetInstanceCount = value; }
    int32_t get_highWatermark() { return highWatermark; }
    IAssetFactory* get_assetFactory() { return assetFactory; }
    int32_t get_actualInstances();
    int32_t get_freeInstances();
    int32_t get_usedInstances() { return get_actualInstances() - get_freeInstances(); }
    // Negative when the pool must shrink.
    int32_t get_instancesToBuild() { return targetInstanceCount - get_actualInstances(); }
    int32_t get_UpdateInstanceStepsRemaining();

    AssetToken* TakeFromScript() { return Take(); }

    bool debugLostAssets = false;
    TokenList* freeAssets = nullptr;
    TokenList* allAssets = nullptr;
    System::String* poolName = nullptr;
    OrrinEngine::Transform* parentTransform = nullptr;
    int32_t targetInstanceCount = 0;
    int32_t highWatermark = 0;
    IAssetFactory* assetFactory = nullptr;

private:
    bool ShrinkStep();
    bool GrowStep();
    // Why a token cannot come back, or null when it can.
    const char* RefusalOf(AssetToken* pToken);
};

// Clones one reference object.
class DefaultAssetFactory : public System::Object, public IAssetFactory
{
    SCRIPT_CLASS(DefaultAssetFactory)
public:
    explicit DefaultAssetFactory(OrrinEngine::Object* pReferenceObject) : referenceObject(pReferenceObject) {}

    AssetToken* Create(IAssetPool* pRequestingPool, int32_t pInstanceId);

    OrrinEngine::Object* referenceObject = nullptr;
};

}
