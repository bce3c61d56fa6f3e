/*
 * Holds the description of a train and answers what the view and the asset pool ask of it. Each
 * Carriage names its assets by path and works out where its roof pickups sit, while TrainDataV2
 * caps the number of carriages, reserves pool assets, mirrors the paths and validates them. The
 * Train-prefixed methods are registered as overrides and call the matching Walker version
 * themselves. Carriage entries may be null and the array itself may be missing, so both are tested
 * before use.
 */
#include "Game/Track/Objects/TrainDataV2.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Objects/TrainCarriageModel.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

#include <string>

namespace Game
{

// The two Tf fractions mark the used part of the row, and pickups are spread evenly over it with
// both ends included. With 0.3, 0.9, a length of 10 and three pickups they land at 3, 6 and 9.
float Carriage::GetPickupOffsetZ(int32_t pPickup, float pCarriagePickupLength)
{
    // A lone pickup takes the midpoint, 6 in that example, because pickupCount - 1 would make the
    // divisor zero.
    const float f = pickupCount == 1 ? 0.5f : float(pPickup) / float(pickupCount - 1);
    return pCarriagePickupLength * pickupStartTf + f * (pickupEndTf - pickupStartTf) * pCarriagePickupLength;
}

OrrinEngine::Vector3 Carriage::GetPickupOffset(int32_t pPickup, float pCarriagePickupLength, float pGlobalOffsetY)
{
    return OrrinEngine::Vector3(0.0f, pGlobalOffsetY + pickupOffsetY, GetPickupOffsetZ(pPickup, pCarriagePickupLength));
}

float TrainDataV2::GetTotalTrainLength(ScriptRuntime::ArrayOf<TrainCarriageCollision*>* pCarriages)
{
    float length = 0.0f;
    if (pCarriages == nullptr)
        return length;
    // Empty slots add nothing, so the view can pass its whole fixed array: two carriages of length
    // 8 and 18 empty slots give 16.
    for (int32_t i = 0; i < pCarriages->get_Length(); ++i)
        if (TrainCarriageCollision* carriage = (*pCarriages)[i])
            length += carriage->carriageLength;
    return length;
}

int32_t TrainDataV2::get_carriageCount()
{
    const int32_t count = carriageData != nullptr ? carriageData->get_Length() : 0;
    // A missing array counts as 0 and 23 carriages count as 20, which keeps an index below this
    // count inside the view's fixed slots.
    return count < kMaxCarriages ? count : kMaxCarriages;
}

void TrainDataV2::TrainAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                                float pMaxViewableDistance)
{
    WalkerAddAssetPoolRequirements(pAssetCounts, pTrackCaches, pMaxViewableDistance);
    if (carriageData == nullptr)
    {
        GameLogWarning("OLd carriage data needs converting", reinterpret_cast<System::Object*>(this));
        return;
    }
    // The capped count is used so that nothing is reserved for carriages the view will not take.
    for (int32_t i = 0; i < get_carriageCount(); ++i)
    {
        Carriage* carriage = (*carriageData)[i];
        if (carriage == nullptr)
            continue;
        AddAssetRequirement(pAssetCounts, carriage->carriageModel, kLaneWalkerAssetMultiplier);
        if (!System::String::IsNullOrEmpty(carriage->carriageCollision))
            AddAssetRequirement(pAssetCounts, carriage->carriageCollision, kLaneWalkerAssetMultiplier);
        // Pickups are reserved per carriage: a pickupCount of 2 asks for twice the multiplier.
        if (!System::String::IsNullOrEmpty(carriage->pickupModel) && carriage->pickupCount > 0)
            AddAssetRequirement(pAssetCounts, carriage->pickupModel, carriage->pickupCount * kLaneWalkerAssetMultiplier);
    }
}

void TrainDataV2::TrainMirrorAboutSpline()
{
    WalkerMirrorAboutSpline();
    if (carriageData == nullptr)
        return;
    for (int32_t i = 0; i < carriageData->get_Length(); ++i)
    {
        Carriage* carriage = (*carriageData)[i];
        if (carriage == nullptr)
            continue;
        // Pointers to the fields let one loop rewrite the three paths in place; a path that cannot
        // be mirrored stays as it was.
        for (System::String** path : {&carriage->carriageModel, &carriage->carriageCollision, &carriage->pickupModel})
        {
            System::String* mirrored = nullptr;
            if (TrackSystemHelper::TryMirrorAssetPath(*path, mirrored))
                *path = mirrored;
        }
    }
}

void TrainDataV2::TrainRunValidation()
{
    if (carriageData == nullptr)
        return;
    std::string message;
    if (carriageData->get_Length() > kMaxCarriages)
        message = "Train has more than 20 carriages";
    // The first problem ends the loop, so one message is reported, and a train over the limit
    // skips the loop altogether. Carriages are numbered from 0, the front one.
    for (int32_t i = 0; message.empty() && i < carriageData->get_Length(); ++i)
    {
        Carriage* carriage = (*carriageData)[i];
        if (carriage == nullptr || System::String::IsNullOrEmpty(carriage->carriageModel))
            message = "Train carriage " + std::to_string(i) + " has not had a model set";
        else if (System::String::IsNullOrEmpty(carriage->carriageCollision))
            message = "Train carriage " + std::to_string(i) + " has not had collision set";
    }
    // The base checks wait until the carriages have passed; otherwise the exception carries this
    // object along with the message.
    if (message.empty())
        WalkerRunValidation();
    else
        ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(System::String::New(message),
                                                                     this,
                                                                     nullptr));
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::Carriage, System::Object, "", "Carriage", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(carriageModel);
    SCRIPT_FIELD(carriageCollision);
    SCRIPT_FIELD(pickupModel);
    SCRIPT_FIELD(pickupStartTf);
    SCRIPT_FIELD(pickupEndTf);
    SCRIPT_FIELD(pickupCount);
    SCRIPT_FIELD(pickupOffsetY);
    SCRIPT_METHOD(GetPickupOffsetZ);
    SCRIPT_METHOD(GetPickupOffset);
}

SCRIPT_DEFINE_CLASS(Game::TrainDataV2, Game::LaneWalkerDataV2, "", "TrainDataV2", Game::GetScriptImage)
{
    using Self = Game::TrainDataV2;
    SCRIPT_FIELD(kMaxCarriageLength);
    SCRIPT_FIELD(carriageData);
    SCRIPT_METHOD(GetTotalTrainLength);
    SCRIPT_METHOD(get_direction);
    builder.Override<&Self::TrainAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::TrainMirrorAboutSpline>("MirrorAboutSpline");
    builder.Override<&Self::TrainRunValidation>("RunValidation");
}
