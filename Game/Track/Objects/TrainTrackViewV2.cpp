/*
 * Builds a train out of pooled assets, lays its carriages along the lane and gives the assets
 * back. TrainTakeModels fills parallel arrays in which slot i holds the tokens and components of
 * carriage i, with no gap between filled slots. TrainUpdateModelPosition walks those slots from
 * the front, and TrainReturnModels empties them again. Pickups sit in two lists that share an
 * index and ride as children of the carriage bodies.
 */
#include "Game/Track/Objects/TrainTrackViewV2.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/TrackObjectAssets.h"
#include "Game/Track/Objects/TrainCarriageModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <tuple>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// The arrays are made once at full size and reused, with null marking a free slot; the lists start
// empty.
TrainTrackViewV2::TrainTrackViewV2()
    : carriageModelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxCarriages)),
      carriageCollisionTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxCarriages)),
      pickupModelTokens(ScriptRuntime::New<System::Collections::Generic::List<AssetToken*>>(kPickupCapacity)),
      pickups(ScriptRuntime::New<System::Collections::Generic::List<PickupBase*>>(kPickupCapacity)),
      carriageModels(ScriptRuntime::ArrayOf<TrainCarriageModel*>::New(kMaxCarriages)),
      carriageCollision(ScriptRuntime::ArrayOf<TrainCarriageCollision*>::New(kMaxCarriages))
{
}

// Gives null when the data is not a TrainDataV2, so callers test the result. TakePickups can skip
// the test because TrainTakeModels has already made it.
TrainDataV2* TrainTrackViewV2::get_trainData()
{
    return ScriptRuntime::As<TrainDataV2>(reinterpret_cast<System::Object*>(data));
}

int32_t TrainTrackViewV2::get_carriageCount()
{
    TrainDataV2* train = get_trainData();
    return train != nullptr ? train->get_carriageCount() : 0;
}

// Slot 0 answers for the whole train, since slots are filled from the front and filling stops at
// the first carriage that is incomplete.
bool TrainTrackViewV2::TrainHasModels()
{
    return (*carriageModels)[0] != nullptr;
}

void TrainTrackViewV2::TrainSetModelsActive(bool active)
{
    if (!TrainHasModels())
        return;
    for (int32_t i = 0; i < kMaxCarriages; ++i)
        for (AssetToken* token : {(*carriageModelTokens)[i], (*carriageCollisionTokens)[i]})
            if (token != nullptr)
                token->assetGameObject->SetActive(active);
}

namespace
{
// The length of a carriage that overhangs each truck.
float Overhang(TrainCarriageModel* model, TrainCarriageCollision* collision)
{
    // A carriage 10 long with its trucks 6 apart overhangs each truck by 2.
    return (collision->carriageLength - model->truckSpacing) * 0.5f;
}

void ShowCarriage(TrainCarriageModel* model, bool shown)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(model->get_gameObject());
    if (object->get_activeSelf() != shown)
        object->SetActive(shown);
}
}

// Steps from the front of the train to its tail, placing two trucks for each carriage and hanging
// the body between them. Two carriages 10 long with trucks 6 apart and a scale of 1 put trucks 2,
// 8, 12 and 18 behind the front; a scale of 0.5 gives 1, 4, 6 and 9. Each walk starts where the
// previous one ended, so the order of the truckPose calls matters.
void TrainTrackViewV2::TrainUpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled,
                                                float pCurrentCurveDistance, TrackRefSpline* pCurrentCurve,
                                                float pScaleZ)
{
    TrainDataV2* train = get_trainData();
    if (train == nullptr || pCurrentCurve == nullptr)
        return;
    // The model's front truck lies towards negative z, so a train that runs with the lane has to
    // be turned round for that end to lead.
    const Quaternion flip = train->speedFactor > 0.0f ? Quaternion::Euler(0.0f, 180.0f, 0.0f)
                                                      : Quaternion::get_identity();
    const Vector3 scale(1.0f, 1.0f, pScaleZ);
    // The sign picks the side the tail is on: truckPose negates the distance, so a train running
    // with the lane is laid out towards lower lane distances and the others towards higher ones.
    const float back = pScaleZ * train->get_direction();
    // The chain is walked back from the front across the joined lanes. A truck past the lanes' end carries on
    // straight by what the walk had left over, so the first carriage keeps its length; later carriages that
    // would hang there are hidden.
    TrackRefSpline* lane = pCurrentCurve;
    float laneDistance = pCurrentCurveDistance;
    float acc = 0.0f;
    float overshoot = 0.0f;
    auto truckPose = [&](float pBack, Vector3& position, Quaternion& rotation) {
        const float left = TrackSplineWalker::WalkSpline(lane, laneDistance, -pBack, lane, laneDistance);
        // A nonzero remainder is kept until the next carriage resets it, so an overrun at the
        // front truck still counts when the back truck has none.
        overshoot = left != 0.0f ? left : overshoot;
        laneDistance += left;
        Vector3 offsetPos;
        Quaternion offsetRot = Quaternion::get_identity();
        // The offset is read at the distance this truck itself has travelled, acc less than the
        // front, so a change in offset passes down the train instead of shifting it all at once.
        train->GetLaneWalkerTotalSplineOffset(pTotalDistanceTravelled - acc, offsetPos, offsetRot);
        Vector3 p;
        Quaternion q = Quaternion::get_identity();
        LaneWalkerLanePoint::Evaluate(lane, laneDistance, p, q);
        // The offset is in the lane's frame, hence the rotation by q. In the next line flip comes
        // last in the product, so it turns the part about its own axis.
        position = p + q * offsetPos;
        rotation = q * offsetRot * flip;
    };
    for (int32_t i = 0; i < kMaxCarriages; ++i)
    {
        TrainCarriageModel* model = (*carriageModels)[i];
        TrainCarriageCollision* collision = (*carriageCollision)[i];
        if (model == nullptr || collision == nullptr)
            break;
        // Between the previous back truck and this front truck lie two overhangs, one from each
        // carriage; the first carriage has just its own.
        const float step = i == 0 ? Overhang(model, collision)
                                  : Overhang((*carriageModels)[i - 1], (*carriageCollision)[i - 1]) +
                                        Overhang(model, collision);
        // acc has to grow before truckPose is called, because the lambda reads it by reference.
        acc += step * pScaleZ;
        Vector3 posF, posB;
        Quaternion rotF, rotB;
        overshoot = 0.0f;
        truckPose(step * back, posF, rotF);
        acc += model->truckSpacing * pScaleZ;
        truckPose(model->truckSpacing * back, posB, rotB);
        // The body sits on the straight line between the trucks, so it cuts the corner on a bend.
        const Vector3 middle = Vector3::Lerp(posF, posB, 0.5f);
        const Quaternion turn = Quaternion::Slerp(rotF, rotB, 0.5f);
        for (auto [part, position, rotation] : {std::tuple{model->frontTruck, posF, rotF},
                                                std::tuple{model->backTruck, posB, rotB},
                                                std::tuple{model->carriageMeshes, middle, turn}})
        {
            if (part == nullptr)
                continue;
            ScriptRuntime::Ref<OrrinEngine::Transform> t(part);
            t->set_position(position);
            t->set_rotation(rotation);
            t->set_localScale(scale);
        }
        // The model parts move on each call, but the collision just when the caller sets this
        // flag; it then takes the body's pose and scale.
        if ((pUpdate & Collision) != 0)
        {
            ScriptRuntime::Ref<OrrinEngine::Transform> t(collision->get_transform());
            t->set_position(middle);
            t->set_rotation(turn);
            t->set_localScale(scale);
        }
        ShowCarriage(model, i == 0 || overshoot == 0.0f);
    }
}

// Fills the slots from the front. Old slot contents are overwritten without being returned, so
// TrainReturnModels has to run first if models are already taken.
void TrainTrackViewV2::TrainTakeModels()
{
    TrainDataV2* train = get_trainData();
    if (train == nullptr || train->carriageData == nullptr)
        return;
    System::Object* context = reinterpret_cast<System::Object*>(get_gameObject().Get());
    if (train->carriageData->get_Length() > kMaxCarriages)
        GameLogError("[TrackBuilder] Train " + TrackText(train->get_name()) +
                         " has more carriages than the 20 a view holds; the rest are left off",
                     context);
    IRunnerPickups* collection = GetRunnerPickups();
    // While the Rocket pickup is enabled the train is built without roof pickups.
    const bool suppressPickups = collection != nullptr && collection->IsPickupEnabled(ePickups::Rocket);
    IRunnerPickups* layerPickups = TrackLayer::GetPickupManager();
    const float height = layerPickups != nullptr ? layerPickups->PickupHeight() : 0.0f;
    ScriptRuntime::Ref<IThemedAssetPool> pool(globalAssetPool);
    OrrinEngine::Transform* self = get_transform().Get();
    for (int32_t i = 0; i < get_carriageCount(); ++i)
    {
        Carriage* carriage = (*train->carriageData)[i];
        AssetToken* modelAsset = nullptr;
        AssetToken* collisionAsset = nullptr;
        if (carriage != nullptr)
        {
            pool->Take(carriage->carriageModel, modelAsset);
            pool->Take(carriage->carriageCollision, collisionAsset);
        }
        TrainCarriageModel* model = modelAsset != nullptr ? modelAsset->GetCachedComponent<TrainCarriageModel>() : nullptr;
        TrainCarriageCollision* collision =
            collisionAsset != nullptr ? collisionAsset->GetCachedComponent<TrainCarriageCollision>() : nullptr;
        if (collisionAsset != nullptr && collision == nullptr)
            GameLogError("Expected train carriage collision to contain a TrainCarriageCollision object", context);
        // Placement and pickups need both components: the chain ends at the first carriage that lacks one.
        if (model == nullptr || collision == nullptr)
        {
            // These tokens are not in the slots yet, so TrainReturnModels would not find them;
            // they have to go back here.
            if (modelAsset != nullptr)
                modelAsset->Return();
            if (collisionAsset != nullptr)
                collisionAsset->Return();
            break;
        }
        AttachAssetToView(modelAsset, self);
        AttachAssetToView(collisionAsset, self);
        (*carriageModelTokens)[i] = modelAsset;
        (*carriageModels)[i] = model;
        (*carriageCollisionTokens)[i] = collisionAsset;
        (*carriageCollision)[i] = collision;
        if (!collision->preserveColliderNames)
            collision->SetGrindGroup(train->get_contiguousGroup());
        // Has to follow the slot writes above, since TakePickups reads the model and collision
        // back by index.
        if (!suppressPickups && !System::String::IsNullOrEmpty(carriage->pickupModel))
            TakePickups(i, height);
    }
    // Sums the filled slots, so carriages that were left off do not count in the range test.
    totalCarriageLength = TrainDataV2::GetTotalTrainLength(carriageCollision);
}

void TrainTrackViewV2::TakePickups(int32_t pIndex, float pHeight)
{
    Carriage* carriage = (*get_trainData()->carriageData)[pIndex];
    TrainCarriageModel* model = (*carriageModels)[pIndex];
    TrainCarriageCollision* collision = (*carriageCollision)[pIndex];
    ScriptRuntime::Ref<IThemedAssetPool> pool(globalAssetPool);
    for (int32_t j = 0; j < carriage->pickupCount; ++j)
    {
        AssetToken* token = nullptr;
        pool->Take(carriage->pickupModel, token);
        // When the pool gives nothing, the pickups already placed stay and the rest of the row is
        // dropped.
        if (token == nullptr)
            return;
        PickupBase* pickup = token->GetCachedComponent<PickupBase>();
        // The pickup manager files a pickup as moving or static when it is enabled, so the flag is set while
        // the asset is inactive.
        token->assetGameObject->SetActive(false);
        if (pickup != nullptr)
            pickup->m_Static = false;
        const Vector3 offset = carriage->GetPickupOffset(j, collision->carriagePickupLength, pHeight);
        ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
        asset->SetParent(model->carriageMeshes, false);
        // The world point comes from the same body the pickup is parented to, so its local
        // position stays right when the carriage is moved later.
        asset->set_position(model->GetPickupPosFromOffset(collision, offset));
        asset->set_localRotation(Quaternion::get_identity());
        token->assetGameObject->SetActive(true);
        // Added even when null, so that an index means the same pickup in this list and in
        // pickupModelTokens.
        pickups->Add(pickup);
        pickupModelTokens->Add(token);
    }
}

void TrainTrackViewV2::TrainReturnModels()
{
    // Runs backwards so that a removal shifts nothing still to be visited. The static flag is set
    // back before the token returns, and pickups go before the carriages whose bodies they are
    // parented to.
    for (int32_t k = pickups->get_Count() - 1; k >= 0; --k)
    {
        if (PickupBase* pickup = pickups->get_Item(k))
            pickup->m_Static = true;
        pickups->RemoveAt(k);
        pickupModelTokens->get_Item(k)->Return();
        pickupModelTokens->RemoveAt(k);
    }
    // Clearing the slots makes TrainHasModels false and leaves a second call nothing to return.
    for (int32_t i = 0; i < kMaxCarriages; ++i)
    {
        if (AssetToken* token = (*carriageCollisionTokens)[i])
            token->Return();
        (*carriageCollisionTokens)[i] = nullptr;
        (*carriageCollision)[i] = nullptr;
        if (AssetToken* token = (*carriageModelTokens)[i])
            token->Return();
        (*carriageModelTokens)[i] = nullptr;
        (*carriageModels)[i] = nullptr;
    }
    totalCarriageLength = 0.0f;
}

// Turns the train into an interval along the track and leaves the comparison to TrackLayer. With a
// length of 30 and totalDistance 100, a following train with startDistance 20 covers 50 to 80, and
// an oncoming one with startDistance 300 covers 200 to 230. The length is 0 until carriages are
// taken, which shrinks the interval to a point.
bool TrainTrackViewV2::TrainHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                             RangeType pRangeType)
{
    if (data == nullptr)
        return false;
    const float t = totalDistance;
    const float s = data->startDistance;
    const float l = totalCarriageLength;
    const bool following = data->speedFactor >= 0.0f;
    const float start = following ? t - s - l : s - t;
    const float end = following ? t - s : s + l - t;
    return TrackLayer::IsInRange(start, end, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

}

SCRIPT_DEFINE_CLASS(Game::TrainTrackViewV2, Game::LaneWalkerTrackViewBaseV2, "", "TrainTrackViewV2",
                    Game::GetScriptImage)
{
    using Self = Game::TrainTrackViewV2;
    using namespace ScriptRuntime;
    // These fields hold run-time state tied to pooled assets, so they are kept out of
    // serialization.
    SCRIPT_FIELD(carriageModelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(carriageCollisionTokens, kFieldNotSerialized);
    SCRIPT_FIELD(pickupModelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(pickups, kFieldNotSerialized);
    SCRIPT_FIELD(carriageModels, kFieldNotSerialized);
    SCRIPT_FIELD(carriageCollision, kFieldNotSerialized);
    SCRIPT_FIELD(totalCarriageLength, kFieldNotSerialized);
    SCRIPT_METHOD(get_trainData);
    SCRIPT_METHOD(get_carriageCount);
    builder.Override<&Self::TrainSetModelsActive>("SetModelsActive");
    builder.Override<&Self::TrainUpdateModelPosition>("UpdateModelPosition");
    builder.Override<&Self::TrainHasModels>("get_HasModels");
    builder.Override<&Self::TrainTakeModels>("TakeModels");
    builder.Override<&Self::TrainReturnModels>("ReturnModels");
    builder.Override<&Self::TrainHasAssetsInRange>("HasAssetsInRange");
}
