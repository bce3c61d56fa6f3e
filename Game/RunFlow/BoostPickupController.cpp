/*
 * Tracks how far a start boost or rocket carries the hero, and prepares the track below for the
 * landing. A pickup event leads to AddBoost, which sets the boost's distances;
 * TryCalculateBoostEnd then stretches the boost to the end of a track node, and is retried by
 * Update until enough track is known. While a boost runs, Update clears lane items beneath it and
 * around the landing site. A start boost also gets a row of pickups at its end, which moves
 * through PendingPlacement, InTrack and Done. Leaving the Endless state resets all of this for the
 * next run.
 */
#include "Game/RunFlow/BoostPickupController.h"
#include "Game/RunFlow/GameFlow.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdio>
#include <string>
#include <vector>

SCRIPT_DEFINE_ENUM_TABLE(Game, PickupState, "", "PickupState", Game::GetScriptImage, GRUM_ENUM_PickupState)

namespace Game
{

// Turns the pickup kinds into model paths. A kind with no record or no path is logged and left
// out, so the pool can be shorter than the data, and null data gives an empty pool. Set random
// beforehand if the order should come from it, because the last step shuffles.
void PickupPathPool::SetPickups(PickupPathPoolData* data)
{
    pool = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    PickupManager* pickups = PickupManager::get_Instance();
    ScriptRuntime::ArrayOf<ePickups>* kinds = data != nullptr ? data->pickups : nullptr;
    for (int32_t i = 0; kinds != nullptr && i < kinds->get_Length(); ++i)
    {
        const ePickups kind = kinds->Data()[i];
        Pickup* record = pickups != nullptr ? pickups->GetPickup(kind) : nullptr;
        System::String* path = record != nullptr && record->m_PlaceholderPickupData != nullptr
                                   ? record->m_PlaceholderPickupData->modelPath
                                   : nullptr;
        if (System::String::IsNullOrEmpty(path))
        {
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(
                std::string("BoostPickupController requires pickups with models! ") + PickupKindName(kind) +
                " did not have a model")));
            continue;
        }
        pool->Add(path);
    }
    Shuffle();
}

void PickupPathPool::Shuffle()
{
    if (random != nullptr)
        Random_Shuffle::Shuffle(random, pool);
    else
        Random_Shuffle::Shuffle(pool);
    poolPos = 0;
}

// Steps on before reading, so a pool of three deals items 1, 2, 0 and then 1 again after a
// shuffle, and a pool of one repeats its only item. The order stays the same until the next
// Shuffle. An empty or unset pool gives null, which PlaceLandingPickups takes as a lane to skip.
System::String* PickupPathPool::GetNextPickupPath()
{
    if (pool == nullptr || pool->get_Count() == 0)
        return nullptr;
    poolPos = poolPos + 1 >= pool->get_Count() ? 0 : poolPos + 1;
    return pool->get_Item(poolPos);
}

BoostPickupController::BoostPickupController()
    : boostPickups(ScriptRuntime::ArrayOf<PickupPathPoolData*>::New(kMaxBoosts)),
      pickupLaneIds_3Lanes(ScriptRuntime::ArrayOf<int32_t>::New(3)),
      pickupLaneIds_5Lanes(ScriptRuntime::ArrayOf<int32_t>::New(3))
{
    // The row is three lanes wide either way: lanes 0, 1 and 2 of three, or 1, 2 and 3 of five,
    // which leaves out the outer lanes 0 and 4.
    for (int32_t i = 0; i < 3; ++i)
    {
        pickupLaneIds_3Lanes->Data()[i] = i;
        pickupLaneIds_5Lanes->Data()[i] = i + 1;
    }
}

namespace
{
// The boost's face for the track's sky records, while there is a live controller.
class BoostFace final : public IRunnerBoost
{
public:
    bool ShowSkyCoins() override { return Live()->get_shouldShowSkyCoins(); }
    float StartDistanceUnscaled() override { return Live()->get_startDistanceUnscaled(); }
    float BoostLengthExtended() override { return Live()->get_boostLengthExtended(); }

private:
    static BoostPickupController* Live() { return BoostPickupController::get_Instance(); }
};

BoostFace s_BoostFace;

}

// Null while no controller is live, so callers must test it; the face itself looks up the
// controller on each call and does not check.
IRunnerBoost* RunnerBoostSource()
{
    return BoostPickupController::get_Instance() ? &s_BoostFace : nullptr;
}

void BoostPickupController::Start()
{
    Subscribe(true);
    InitPickupPathPool();
}

void BoostPickupController::OnDestroy()
{
    SingletonScriptBehaviour<BoostPickupController>::OnDestroy();
    Subscribe(false);
}

// Adds and removes through the same code so that the two lists of events cannot drift apart.
// Removal passes a newly built handler, so it depends on handlers being matched by target and
// method and not by pointer. Either manager may be absent, for instance during teardown, and is
// then skipped.
void BoostPickupController::Subscribe(bool on)
{
    auto* self = reinterpret_cast<System::Object*>(this);
    if (PickupManager* pickups = PickupManager::get_Instance())
        for (ePickups kind : {ePickups::BoostStart, ePickups::Rocket})
        {
            auto* handler =
                PickupStateChanged::FromMember<&BoostPickupController::OnPickupStateChanged, PickupStateChanged>(self);
            if (on)
                pickups->AddPickupEventDelegate(kind, handler);
            else
                pickups->RemovePickupEventDelegate(kind, handler);
        }
    if (IRunState* game = GetRunState())
    {
        auto* handler = RunStateChange::FromMember<&BoostPickupController::OnGameStateBegan, RunStateChange>(self);
        if (on)
            game->AddOnDidBeginState(handler);
        else
            game->RemoveOnDidBeginState(handler);
    }
}

// Only the start of a pickup matters here; Update notices the end of a boost by asking
// IsPickupEnabled each frame.
void BoostPickupController::OnPickupStateChanged(ePickups kind, bool enabled)
{
    if (enabled)
        AddBoost(kind);
}

// Any state entered from Endless counts as the end of the run for the boost.
void BoostPickupController::OnGameStateBegan(GameControllerState previous, GameControllerState)
{
    if (previous == GameControllerState::Endless)
        Reset();
}

void BoostPickupController::InitPickupPathPool()
{
    activePickups = ScriptRuntime::New<System::Collections::Generic::List<AssetToken*>>(kMaxActivePickups);
    // Seeded from the clock as the track's generator is: a headless run's virtual clock replays the same deal.
    const int64_t ticks = System::DateTime::get_UtcNow().get_Ticks();
    // The two halves of the 64-bit tick count are folded together by xor, and the mask clears the
    // sign bit so the seed is never negative.
    _poolRandom =
        ScriptRuntime::New<System::Random>(int32_t(uint32_t(ticks) ^ uint32_t(uint64_t(ticks) >> 32)) & 0x7FFFFFFF);
    const int32_t count = boostPickups != nullptr ? boostPickups->get_Length() : 0;
    boostPickupPathPools = ScriptRuntime::ArrayOf<PickupPathPool*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        PickupPathPool* pool = ScriptRuntime::New<PickupPathPool>();
        // All pools share one generator. It has to be assigned before SetPickups, whose closing
        // shuffle would otherwise use the overload without a generator.
        pool->random = _poolRandom;
        pool->SetPickups(boostPickups->Data()[i]);
        boostPickupPathPools->Data()[i] = pool;
    }
    pickupState = PickupState::Done;
}

void BoostPickupController::ShufflePickupPools()
{
    for (int32_t i = 0; boostPickupPathPools != nullptr && i < boostPickupPathPools->get_Length(); ++i)
        boostPickupPathPools->Data()[i]->Shuffle();
}

// The count starts at one: the first start boost of a run deals from pool 0, the second from pool
// 1. A count of zero or one beyond the last pool gives null.
System::String* BoostPickupController::GetNextPickupPath(int32_t boostCount)
{
    const int32_t index = boostCount - 1;
    if (boostPickupPathPools == nullptr || index < 0 || index >= boostPickupPathPools->get_Length())
        return nullptr;
    return boostPickupPathPools->Data()[index]->GetNextPickupPath();
}

// Any lane count other than three gets the five-lane set.
ScriptRuntime::ArrayOf<int32_t>* BoostPickupController::LandingLanes(int32_t laneCount)
{
    return laneCount == 3 ? pickupLaneIds_3Lanes : pickupLaneIds_5Lanes;
}

// The rocket's speed wins if both boosts are enabled. The result is 0 without a hero, which is why
// TryCalculateBoostEnd tests the speed before dividing by it.
float BoostPickupController::BoostSpeed()
{
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr)
        return 0.0f;
    PickupManager* pickups = PickupManager::get_Instance();
    return pickups != nullptr && pickups->IsPickupEnabled(ePickups::Rocket) ? hero->m_RocketBoostSpeed
                                                                             : hero->m_BoostStartBaseVelocity;
}

// Starts the distance bookkeeping for one boost. Without a pickup manager or a hero nothing is
// changed, not even the boost count.
void BoostPickupController::AddBoost(ePickups kind)
{
    PickupManager* pickups = PickupManager::get_Instance();
    GrumController* hero = GrumController::get_Instance();
    if (pickups == nullptr || hero == nullptr)
        return;
    const float duration = pickups->GetUpgradedDuration(kind);
    // Zero means the end is still undecided. An extension left from the last boost would make
    // TryCalculateBoostEnd return at once and keep the old value.
    boostLengthExtension = 0.0f;
    if (kind == ePickups::BoostStart)
    {
        // A run's first start boost counts for the awards as a used rocket.
        if (startBoostCount == 0)
            if (AwardManager* awards = AwardManager::get_Instance())
                awards->OnUsedPickup(ePickups::Rocket);
        ++startBoostCount;
        CalculateStartBoostDistances(*hero, duration, boostLength);
        _startDistanceUnscaled = hero->m_DistanceUnscaled;
        // A row from an earlier start boost may still be in the track. Its tokens go back before
        // the state is overwritten; otherwise they would stay in activePickups and mix with the
        // next row.
        if (pickupState == PickupState::InTrack)
            ReturnActivePickups();
        pickupState = PickupState::PendingPlacement;
    }
    else if (kind == ePickups::Rocket)
    {
        CalculateSkyCoinDistances(*hero, duration, boostStartBufferTime, _startDistanceUnscaled, boostLength);
    }
    // A first attempt; if the known track does not reach far enough yet, Update tries again each
    // frame while the boost is enabled.
    TryCalculateBoostEnd();
}

// Finds the first piece whose end reaches the target, and how far past the target that end lies. m
// is the distance at which the first node begins. With m 100, target 250 and nodes of 60 each, the
// ends are 160, 220 and 280, so the extension is 30 and nodeIndex is 2. If a queued piece is the
// one that reaches it, the result is true with nodeIndex -1. On false the extension is 0 and
// nodeIndex is -1.
bool BoostPickupController::FindBoostEndExtension(float m, float target, std::span<const float> nodeLengths,
                                                  std::span<const float> queuedLengths, float& extension,
                                                  int32_t& nodeIndex)
{
    extension = 0.0f;
    nodeIndex = -1;
    for (size_t i = 0; i < nodeLengths.size(); ++i)
    {
        m += nodeLengths[i];
        nodeIndex = int32_t(i);
        if (m >= target)
        {
            extension = m - target;
            return true;
        }
    }
    nodeIndex = -1;
    for (float length : queuedLengths)
    {
        // Without a positive length the ends of this and all later pieces are unknown, so the
        // answer has to wait. The negated test also catches NaN.
        if (!(length > 0.0f))
            return false;
        m += length;
        if (m >= target)
        {
            extension = m - target;
            return true;
        }
    }
    return false;
}

// Moves the boost's end to the end of a track node and gives the pickup the extra time to get
// there. Returns true once the end is decided and false while the hero, the current node or enough
// track is lacking; a false result leaves the extension at zero, so a later call can try again.
bool BoostPickupController::TryCalculateBoostEnd()
{
    // Stopping here once an extension is stored keeps AddTime from being applied again on every
    // frame.
    if (boostLengthExtension != 0.0f)
        return true;
    GrumController* hero = GrumController::get_Instance();
    GameFlow* game = GameFlow::Live();
    EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
    TrackNode* node = OrrinEngine::Object::op_Implicit(endless) ? endless->get_currentNode() : nullptr;
    if (hero == nullptr || node == nullptr)
        return false;
    const float speed = BoostSpeed();
    boostOutroLength = speed * approximateBoostFallTime;
    // The target includes the fall after the boost. At speed 40 with a fall time of 1.5 the outro
    // is 60, so a boost of 500 from distance 0 has its target at 560. A node ending at 600 gives
    // an extension of 40, which is one more second of boost.
    const float target = _startDistanceUnscaled + boostLength + boostOutroLength;
    // Taking off what the hero has already travelled in the current node gives the distance at
    // which that node begins, as FindBoostEndExtension expects.
    const float m = hero->m_DistanceUnscaled - node->GetApproximateDistanceFromTravelInTrack(endless->CurrentTravel());

    std::vector<float> nodeLengths;
    std::vector<TrackNode*> nodes;
    float reach = m;
    // Follows one child per node and stops as soon as the target is covered. nodes and nodeLengths
    // grow together, so nodeIndex can be used to look up the node's name for the log.
    for (TrackNode* walk = node; walk != nullptr && reach < target; walk = walk->GetAnyChildNode())
    {
        nodes.push_back(walk);
        nodeLengths.push_back(walk->approxLength);
        reach += walk->approxLength;
    }
    std::vector<float> queuedLengths;
    // Pieces still in the queue are read only if the placed nodes fall short of the target.
    // Reading stops at the first one without a positive length, since FindBoostEndExtension gives
    // up there too.
    for (int32_t i = 0; reach < target && i < endless->get_trackQueueCount(); ++i)
    {
        const float length = endless->GetTrackQueueItem(i)->approxLength;
        queuedLengths.push_back(length);
        if (!(length > 0.0f))
            break;
        reach += length;
    }
    float extension = 0.0f;
    int32_t nodeIndex = -1;
    if (!FindBoostEndExtension(m, target, nodeLengths, queuedLengths, extension, nodeIndex))
        return false;
    boostLengthExtension = extension;

    const std::string where = nodeIndex >= 0 ? ScriptRuntime::ToUtf8(nodes[size_t(nodeIndex)]->get_name()) : std::string("(Queued)");
    const float seconds = speed > 0.0f ? extension / speed : 0.0f;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " by %g unscaledMeters and %g seconds of boost pickup", double(extension),
                  double(seconds));
    Vorrel::Log(System::String::New("[StartBoost] Extended to end of TrackNode: " + where + numbers));

    PickupManager* pickups = PickupManager::get_Instance();
    if (pickups != nullptr)
    {
        // The rocket is preferred if both are enabled, as in BoostSpeed, so the seconds go to the
        // boost whose speed they were worked out from.
        const ePickups kind = pickups->IsPickupEnabled(ePickups::Rocket) ? ePickups::Rocket : ePickups::BoostStart;
        if (PickupHandler* handler = pickups->GetActivePickupHandler(kind))
            handler->AddTime(seconds);
    }
    return true;
}

// Does nothing outside the Endless state. The boost's end is settled first, because the clearing
// below and the landing row both depend on it.
void BoostPickupController::Update()
{
    GameFlow* game = GameFlow::Live();
    GrumController* hero = GrumController::get_Instance();
    PickupManager* pickups = PickupManager::get_Instance();
    if (game == nullptr || hero == nullptr || pickups == nullptr ||
        GetRunState()->State() != GameControllerState::Endless)
        return;
    EndlessTrackController* endless = game->GetCurrentTrackController();
    const bool rocket = pickups->IsPickupEnabled(ePickups::Rocket);
    if (rocket || pickups->IsPickupEnabled(ePickups::BoostStart))
    {
        const bool decided = TryCalculateBoostEnd();
        const float heroDistance = hero->m_DistanceUnscaled;
        if (OrrinEngine::Object::op_Implicit(endless))
        {
            // Positions are relative to the hero. The distance constant is added to the offset and
            // taken from the range, so clearing begins that far past the boost's start while its
            // far end stays put. With a constant of 10, start 0, length 500, extension 40, outro
            // 60 and the hero at 200, the offset is -190 and the range 590, which ends 400 ahead,
            // at distance 600.
            endless->DestroyLaneItems(boostLength + boostLengthExtension + boostOutroLength -
                                          kBoostDestroyLaneItemDistance,
                                      0.0f, _startDistanceUnscaled - heroDistance + kBoostDestroyLaneItemDistance,
                                      DestroyType::UnderBoost, RangeType::Partial);
            const float endAhead = get_endDistanceUnscaled() - heroDistance;
            // The landing site waits until the end is decided, since the extension would still
            // move it, and until it is near enough. Its centre lies beyond the end by the length
            // of the fall.
            if (decided && endAhead < kLandingSiteClearAhead)
                endless->DestroyLaneItems(landingSiteDestroyRangeAhead, landingSiteDestroyRangeBehind,
                                          endAhead + boostOutroLength, DestroyType::BoostLandingPoint,
                                          RangeType::Partial);
        }
    }
    if (rocket)
    {
        // Held at the full window while the rocket runs, so the countdown in the other branch
        // starts only when the rocket is over, and stops at zero.
        skyCoinCoolDown = kSkyCoinWindow;
        // A rocket never lands on pickups: a start boost's row still waiting is called off.
        if (pickupState != PickupState::Done)
            SetPickupState(PickupState::Done);
    }
    else
    {
        skyCoinCoolDown -= OrrinEngine::Time::get_deltaTime();
        if (skyCoinCoolDown < 0.0f)
            skyCoinCoolDown = 0.0f;
    }
    // Comes last so that a row called off by a rocket above is not placed in the same frame.
    UpdatePickupState();
}

// The tokens in activePickups belong to the InTrack state, so leaving it hands them back before
// the new state is stored. Writing pickupState directly skips that step.
void BoostPickupController::SetPickupState(PickupState state)
{
    if (pickupState == PickupState::InTrack)
        ReturnActivePickups();
    pickupState = state;
}

// A pending row is placed once the boost's end can be found in the track. A placed row stays until
// that distance is no longer found there, and is then returned. Nothing happens before the end is
// decided, as the row would be put at a place that still moves.
void BoostPickupController::UpdatePickupState()
{
    if (pickupState == PickupState::Done || !get_isBoostEndDecided())
        return;
    GameFlow* game = GameFlow::Live();
    EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
    if (!OrrinEngine::Object::op_Implicit(endless))
        return;
    TrackNode* node = nullptr;
    float travel = 0.0f;
    const bool found = endless->FindDistanceInTrack(get_endDistanceUnscaled(), node, travel);
    if (pickupState == PickupState::InTrack)
    {
        if (!found)
            SetPickupState(PickupState::Done);
        return;
    }
    if (found && node != nullptr)
        PlaceLandingPickups(endless, node, travel);
}

// Hangs one pickup over each landing lane at the given travel along the node. The early returns
// leave the state pending, so the next update tries again.
void BoostPickupController::PlaceLandingPickups(EndlessTrackController* endless, TrackNode* node, float travel)
{
    GrumController* hero = GrumController::get_Instance();
    DynamicTrack* track = ScriptRuntime::As<DynamicTrack>(reinterpret_cast<System::Object*>(node->trackInstance));
    // Only a dynamic piece has the lanes to hang the row over; the end may yet move onto one.
    if (hero == nullptr || track == nullptr || track->inputConnections == nullptr ||
        track->inputConnections->get_Count() == 0)
        return;
    TrackConnectionPoint* input = track->inputConnections->get_Item(0);
    ScriptRuntime::ArrayOf<int32_t>* lanes = LandingLanes(input->get_laneCount());
    ThemePoolGroup* pools = OrrinEngine::Object::op_Implicit(endless->builder) ? endless->builder->layerAssetPools
                                                                                : nullptr;
    OrrinEngine::Transform* self = get_transform().Get();
    for (int32_t i = 0; i < lanes->get_Length(); ++i)
    {
        TrackRefSpline* lane = input->GetLaneSpline(lanes->Data()[i]);
        IBendyBaked* baked = OrrinEngine::Object::op_Implicit(lane) ? lane->GetCachedFromTrack() : nullptr;
        // Dealt from the pool of the current start boost, one name per lane, even if the lane then
        // turns out to have no baked spline.
        System::String* name = GetNextPickupPath(startBoostCount);
        if (baked == nullptr || name == nullptr || pools == nullptr)
            continue;
        AssetToken* token = nullptr;
        // If the pools have no token to give for this name and theme, the lane stays empty and the
        // others are still filled.
        if (!pools->TryTakeWithContext(name, node->get_themeContext(), token) || token == nullptr)
            continue;
        const OrrinEngine::Vector3 position = baked->InterpolateFast(travel);
        const OrrinEngine::Quaternion rotation = baked->GetOrientationFast(travel);
        if (OrrinEngine::Transform* placed = token->assetTransform)
        {
            placed->SetParent(self, true);
            // The height is turned by the lane's orientation, so on a banked or sloping piece the
            // pickup sits off the track's surface and not straight up in world space.
            placed->set_position(position + rotation * OrrinEngine::Vector3(0.0f, hero->m_SkyCoins_Height, 0.0f));
            placed->set_rotation(rotation);
        }
        if (OrrinEngine::Object::op_Implicit(token->assetGameObject))
            token->assetGameObject->SetActive(true);
        activePickups->Add(token);
    }
    // Set even if some or all lanes were skipped: the row is dealt once per boost and gaps are not
    // filled later.
    pickupState = PickupState::InTrack;
}

// Each token leaves the list before it is returned, so the list never holds one that is back in
// its pool. Walking from the end keeps the remaining indices valid, and an empty or missing list
// is simply passed over.
void BoostPickupController::ReturnActivePickups()
{
    for (int32_t i = activePickups != nullptr ? activePickups->get_Count() - 1 : -1; i >= 0; --i)
    {
        AssetToken* token = activePickups->get_Item(i);
        activePickups->RemoveAt(i);
        if (token != nullptr)
            token->Return();
    }
}

// The state goes to Done first, which returns a row still in the track. With startBoostCount back
// at zero, the next run's first start boost again counts for the awards and deals from the first
// pool, in a newly shuffled order.
void BoostPickupController::Reset()
{
    if (pickupState != PickupState::Done)
        SetPickupState(PickupState::Done);
    ShufflePickupPools();
    _startDistanceUnscaled = 0.0f;
    boostLength = 0.0f;
    boostLengthExtension = 0.0f;
    skyCoinCoolDown = 0.0f;
    startBoostCount = 0;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::PickupPathPoolData, System::Object, "", "PickupPathPoolData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(pickups);
}

SCRIPT_DEFINE_CLASS(Game::PickupPathPool, System::Object, "", "PickupPathPool", Game::GetScriptImage)
{
    SCRIPT_FIELD(pool);
    SCRIPT_FIELD(poolPos);
    // Shared between the pools and handed over by InitPickupPathPool, so it is not stored with the
    // pool.
    SCRIPT_FIELD(random, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(SetPickups);
    SCRIPT_METHOD(Shuffle);
    SCRIPT_METHOD(GetNextPickupPath);
}

SCRIPT_DEFINE_CLASS(Game::BoostPickupController, Game::SingletonBehaviourBase, "", "BoostPickupController",
                    Game::GetScriptImage)
{
    using Self = Game::BoostPickupController;
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Constant("kMaxBoosts", Self::kMaxBoosts);
    builder.Constant("kMaxActivePickups", Self::kMaxActivePickups);
    builder.Constant("kBoostDestroyLaneItemDistance", Self::kBoostDestroyLaneItemDistance);
    SCRIPT_FIELD(boostStartBufferTime);
    SCRIPT_FIELD(approximateBoostFallTime);
    SCRIPT_FIELD(landingSiteDestroyRangeAhead);
    SCRIPT_FIELD(landingSiteDestroyRangeBehind);
    SCRIPT_FIELD(boostPickups);
    // From here on the fields are state that the constructor, Start or a boost fills in, so they
    // are not serialized; the ones above are the settings that are.
    SCRIPT_FIELD(_startDistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(boostLength, kFieldNotSerialized);
    SCRIPT_FIELD(boostLengthExtension, kFieldNotSerialized);
    SCRIPT_FIELD(boostOutroLength, kFieldNotSerialized);
    SCRIPT_FIELD(skyCoinCoolDown, kFieldNotSerialized);
    SCRIPT_FIELD(pickupState, kFieldNotSerialized);
    SCRIPT_FIELD(startBoostCount, kFieldNotSerialized);
    SCRIPT_FIELD(activePickups, kFieldNotSerialized);
    SCRIPT_FIELD(boostPickupPathPools, kFieldNotSerialized);
    SCRIPT_FIELD(pickupLaneIds_3Lanes, kFieldNotSerialized);
    SCRIPT_FIELD(pickupLaneIds_5Lanes, kFieldNotSerialized);
    SCRIPT_FIELD(_poolRandom, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnPickupStateChanged);
    SCRIPT_METHOD(OnGameStateBegan);
    SCRIPT_METHOD(AddBoost);
    SCRIPT_METHOD(TryCalculateBoostEnd);
    SCRIPT_METHOD(UpdatePickupState);
    SCRIPT_METHOD(SetPickupState);
    SCRIPT_METHOD(ReturnActivePickups);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(InitPickupPathPool);
    SCRIPT_METHOD(ShufflePickupPools);
    SCRIPT_METHOD(GetNextPickupPath);
    SCRIPT_METHOD(get_startDistanceUnscaled);
    SCRIPT_METHOD(set_startDistanceUnscaled);
    SCRIPT_METHOD(get_endDistanceUnscaled);
    SCRIPT_METHOD(get_boostLengthExtended);
    SCRIPT_METHOD(get_isBoostEndDecided);
    SCRIPT_METHOD(get_shouldShowSkyCoins);
}
