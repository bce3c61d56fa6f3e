/*
 * Keeps two token lists in step: allAssets holds the instances the pool has built and not
 * destroyed, freeAssets those ready to lend, and a token's isFree says whether it is in the
 * second. Init only prepares the lists; UpdateInstanceCountNextStep then has to be called until
 * enough instances exist, because Take builds none and throws when freeAssets is empty. Return
 * undoes Take. The used count is the difference between the lengths of the lists.
 */
#include "Game/Track/Pools/AssetPool.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/StackTraceUtility.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{


AssetPool::AssetPool(OrrinEngine::Object* pReferenceObject, int32_t pTargetInstances, OrrinEngine::Transform* pTarget)
{
    Init(ScriptRuntime::New<DefaultAssetFactory>(pReferenceObject),
         ScriptRuntime::Ref<OrrinEngine::Object>(pReferenceObject)->get_name(), pTargetInstances, pTarget);
}

AssetPool::AssetPool(IAssetFactory* pFactory, System::String* pPoolName, int32_t pTargetInstances,
                     OrrinEngine::Transform* pTarget)
{
    Init(pFactory, pPoolName, pTargetInstances, pTarget);
}

void AssetPool::Init(IAssetFactory* pFactory, System::String* pPoolName, int32_t pTargetInstances,
                     OrrinEngine::Transform* pTarget)
{
    assetFactory = pFactory;
    poolName = pPoolName;
    parentTransform = pTarget;
    targetInstanceCount = pTargetInstances;
    // This is only a starting capacity. A negative one is an error for the list, so it is clamped
    // to zero, while targetInstanceCount keeps the value as given.
    const int32_t room = pTargetInstances > 0 ? pTargetInstances : 0;
    freeAssets = ScriptRuntime::New<TokenList>(room);
    allAssets = ScriptRuntime::New<TokenList>(room);
}

int32_t AssetPool::get_actualInstances()
{
    return allAssets->get_Count();
}

int32_t AssetPool::get_freeInstances()
{
    return freeAssets->get_Count();
}

int32_t AssetPool::get_UpdateInstanceStepsRemaining()
{
    // Shrinking counts as steps too: with 5 instances and a target of 2, get_instancesToBuild is
    // -3 and 3 steps remain.
    const int32_t steps = get_instancesToBuild();
    return steps < 0 ? -steps : steps;
}

// From 0 instances to a target of 3 the calls return true, true, false: the third builds the last
// instance and already reports that nothing is left. False can also mean that a shrink found no
// free instance, so compare the counts to know whether the target was reached.
bool AssetPool::UpdateInstanceCountNextStep()
{
    if (get_actualInstances() == targetInstanceCount)
        return false;
    return targetInstanceCount < get_actualInstances() ? ShrinkStep() : GrowStep();
}

bool AssetPool::ShrinkStep()
{
    // The newest free instance goes; one that is out stays with its holder, so a pool whose surplus is all out
    // has no step to take until some come back.
    for (int32_t i = allAssets->get_Count() - 1; i >= 0; --i)
    {
        AssetToken* token = allAssets->get_Item(i);
        if (!token->isFree)
            continue;
        // The token has to leave both lists: in freeAssets it could still be lent, in allAssets it
        // would count as lost once its asset is gone. Clearing isFree makes a late Return fail as
        // destroyed, not as already back.
        allAssets->RemoveAt(i);
        freeAssets->Remove(token);
        token->isFree = false;
        token->Destroy();
        return targetInstanceCount < get_actualInstances();
    }
    return false;
}

bool AssetPool::GrowStep()
{
    // The id is the count before this instance is added, so the first one gets 0.
    ScriptRuntime::Ref<AssetToken> token(ScriptRuntime::Ref<IAssetFactory>(assetFactory)->Create(this, get_actualInstances()));
    if (OrrinEngine::Object::op_Implicit(token->assetTransform))
        token->assetTransform->SetParent(parentTransform, true);
    if (OrrinEngine::Object::op_Implicit(token->assetGameObject))
        token->assetGameObject->SetActive(false);
    token->isFree = true;
    freeAssets->Add(token.Get());
    allAssets->Add(token.Get());
    return get_actualInstances() < targetInstanceCount;
}

AssetToken* AssetPool::Take(const ScriptRuntime::SourceLocation& caller)
{
    if (freeAssets->get_Count() == 0)
    {
        // The check runs before the exception so that the message can tell instances destroyed by
        // others from a pool that is simply too small; the error log then lists each lost one.
        const int32_t lost = CheckForLostAssets();
        std::string message = "Asset Pool: " + TrackText(poolName) + " exhausted all " +
                              std::to_string(get_actualInstances()) + " instances. ";
        message += lost > 0 ? std::to_string(lost) +
                                  " Assets are being destroyed instead of being returned to the pool which is very bad!"
                            : "Build larger pools or return some earlier.";
        ScriptRuntime::Throw(ScriptRuntime::New<System::InvalidOperationException>(System::String::New(message)));
    }
    AssetToken* token = freeAssets->get_Item(freeAssets->get_Count() - 1);
    freeAssets->RemoveAt(freeAssets->get_Count() - 1);
    token->isFree = false;
    // Extracting a stack trace on each Take is costly, so it is kept to debug mode; otherwise the
    // token holds a hint that CheckForLostAssets prints in its place.
    if (debugLostAssets)
    {
        CheckForLostAssets();
        token->debugTakenStackTrace = System::String::New(
            std::string(caller.file_name()) + "(" + std::to_string(caller.line()) + "," +
            std::to_string(caller.column()) + "): \n" +
            TrackText(OrrinEngine::StackTraceUtility::ExtractStackTrace()));
    }
    else
        token->debugTakenStackTrace = ScriptRuntime::Literal<"Enable AssetPool.debugLostAssets for details">();
    token->OnTakenFromPool();
    // The token has left freeAssets by now, so it is counted. With 10 instances and 6 still free,
    // 4 are in use, and a mark of 3 rises to 4.
    if (get_usedInstances() > highWatermark)
        highWatermark = get_usedInstances();
    return token;
}

const char* AssetPool::RefusalOf(AssetToken* pToken)
{
    if (pToken == nullptr)
        return "no token";
    // AssetPool has two bases, so its address as an IAssetPool can differ from this; the cast
    // gives the address to compare with sourcePool.
    if (pToken->sourcePool != static_cast<IAssetPool*>(this))
        return "a token of another pool";
    if (pToken->isFree)
        return "a token that is already back";
    // Destroy and a shrink clear the asset of the tokens they take away.
    if (pToken->asset == nullptr)
        return "a token this pool destroyed";
    return nullptr;
}

// A refused token is logged and left alone. Nothing is thrown, so a double return does not stop
// the caller, and the token does not enter freeAssets twice.
void AssetPool::Return(AssetToken* pToken)
{
    if (debugLostAssets)
        CheckForLostAssets();
    if (const char* refusal = RefusalOf(pToken))
    {
        std::string name = pToken != nullptr && OrrinEngine::Object::op_Implicit(pToken->asset) ? TrackText(pToken->get_name()) : "";
        GameLogError("[TrackBuilder] AssetPool:" + TrackText(poolName) + " refused " + refusal +
                     (name.empty() ? "" : " (" + name + ")"));
        return;
    }
    pToken->OnReturnToPool();
    pToken->isFree = true;
    freeAssets->Add(pToken);
    if (OrrinEngine::Object::op_Implicit(pToken->assetGameObject) && pToken->assetGameObject->get_activeSelf())
        pToken->assetGameObject->SetActive(false);
    if (OrrinEngine::Object::op_Implicit(pToken->assetTransform))
        pToken->assetTransform->SetParent(parentTransform, true);
}

// Looks through lent and idle tokens alike for assets that are dead to the engine. Lost tokens
// stay in allAssets, so a later call reports them again and they still count as instances.
int32_t AssetPool::CheckForLostAssets()
{
    int32_t lost = 0;
    std::string report;
    report.reserve(size_t(allAssets->get_Count()) * 256);
    for (int32_t i = 0; i < allAssets->get_Count(); ++i)
    {
        AssetToken* token = allAssets->get_Item(i);
        if (OrrinEngine::Object::op_Implicit(token->asset))
            continue;
        if (lost++ > 0)
            report += '\n';
        report += "Instance " + std::to_string(token->instance) + " Taken At: " +
                  TrackText(token->debugTakenStackTrace);
    }
    if (lost > 0)
        GameLogError("[TrackBuilder] AssetPool:" + TrackText(poolName) + " has " + std::to_string(lost) +
                     " missing asset instance(s). Assets from pools should NEVER be destroyed manually, always "
                     "returned. You need to find what object is destroying the asset requested at:\n" +
                     report);
    return lost;
}

// The target stays as it was, so the next UpdateInstanceCountNextStep starts to refill the pool
// unless the target is set to 0 first.
void AssetPool::Destroy()
{
    for (int32_t i = 0; i < allAssets->get_Count(); ++i)
    {
        AssetToken* token = allAssets->get_Item(i);
        token->isFree = false;
        token->Destroy();
    }
    allAssets->Clear();
    freeAssets->Clear();
}

AssetToken* DefaultAssetFactory::Create(IAssetPool* pRequestingPool, int32_t pInstanceId)
{
    return AssetToken::InstantiateFromReference(pRequestingPool, referenceObject, pInstanceId);
}

}

SCRIPT_DEFINE_CLASS(Game::AssetPool, System::Object, "", "AssetPool", Game::GetScriptImage)
{
    using Self = Game::AssetPool;
    builder.Implements<Game::IAssetPool>();
    builder.Constructor<OrrinEngine::Object*, int32_t, OrrinEngine::Transform*>();
    builder.Constructor<Game::IAssetFactory*, System::String*, int32_t, OrrinEngine::Transform*>();
    SCRIPT_FIELD(debugLostAssets);
    SCRIPT_FIELD(freeAssets, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(allAssets, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(poolName);
    SCRIPT_FIELD(parentTransform, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(targetInstanceCount, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(highWatermark, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(assetFactory, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(UpdateInstanceCountNextStep);
    // Take has a source-location parameter that scripts do not pass, so they get the wrapper
    // without arguments under the same name.
    builder.Method<&Self::TakeFromScript>("Take");
    SCRIPT_METHOD(Return);
    SCRIPT_METHOD(CheckForLostAssets);
    SCRIPT_METHOD(ResetHighWatermark);
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(get_parentTransform);
    SCRIPT_METHOD(get_targetInstanceCount);
    SCRIPT_METHOD(set_targetInstanceCount);
    SCRIPT_METHOD(get_highWatermark);
    SCRIPT_METHOD(get_assetFactory);
    SCRIPT_METHOD(get_actualInstances);
    SCRIPT_METHOD(get_freeInstances);
    SCRIPT_METHOD(get_usedInstances);
    SCRIPT_METHOD(get_instancesToBuild);
    SCRIPT_METHOD(get_UpdateInstanceStepsRemaining);
}

SCRIPT_DEFINE_CLASS(Game::DefaultAssetFactory, System::Object, "", "DefaultAssetFactory", Game::GetScriptImage)
{
    builder.Implements<Game::IAssetFactory>();
    builder.Constructor<OrrinEngine::Object*>();
    SCRIPT_FIELD(referenceObject);
    SCRIPT_METHOD(Create);
}
