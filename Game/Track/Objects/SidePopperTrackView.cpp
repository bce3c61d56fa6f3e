/*
 * Holds a side popper's pooled carriages while it is in range and moves them along its pop.
 * PopperUpdateAssetsInRangeV2 looks up the record, takes or returns the chain when the range is
 * entered or left, then poses the models by the hero's distance. The collisions are posed by
 * TakeCarriages, for a distance of 0. Four arrays share the carriage index and fill from slot 0
 * without gaps, so the first empty collision slot marks the end of the chain.
 */
#include "Game/Track/Objects/SidePopperTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperModel.h"
#include "Game/Track/Objects/TrackObjectAssets.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// The arrays are made once at full size and reused, so loops over the slots need no length check.
SidePopperTrackView::SidePopperTrackView()
    : carriageModelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxCarriages)),
      carriageCollisionTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxCarriages)),
      carriageCollision(ScriptRuntime::ArrayOf<SidePopperCollision*>::New(kMaxCarriages)),
      carriageModels(ScriptRuntime::ArrayOf<SidePopperModel*>::New(kMaxCarriages))
{
}

// Slot 0 speaks for the whole chain: it is filled first, and a failure there stops the taking
// before any other slot is filled.
bool SidePopperTrackView::get_carriagesHeld()
{
    return (*carriageCollision)[0] != nullptr;
}

// Adds up the centre-to-centre gaps, half of each neighbour's length, as a negative offset along
// the pop's direction. Lengths 4, 6 and 6 give 0, -5 and -11. Only entries up to index are read,
// so callers can fill the lengths as they go.
float SidePopperTrackView::ChainOffset(const float* lengths, int32_t index)
{
    float a = 0.0f;
    for (int32_t i = 1; i <= index; ++i)
        a -= (lengths[i - 1] + lengths[i]) * 0.5f;
    return a;
}

void SidePopperTrackView::PopperUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                      float pAssetRangeBehind)
{
    if (data == nullptr || spline == nullptr)
        return;
    // Set before anything below runs, since taking and posing the carriages both read it.
    popperData = ScriptRuntime::As<SidePopperData>(reinterpret_cast<System::Object*>(data));
    if (popperData == nullptr)
        return;
    const bool inRange = TrackLayer::IsInRange(data, trackLayerScale, pDistViewToGrum, pAssetRangeAhead,
                                               pAssetRangeBehind, RangeType::Partial);
    // Acts only when the range state and the held state differ, so staying in range takes nothing
    // twice.
    if (inRange && !get_carriagesHeld())
        TakeCarriages();
    else if (!inRange && get_carriagesHeld())
        ReturnCarriages();
    if (!get_carriagesHeld())
        return;
    // The record's animation ratios divide by this sum, so the models are not moved when it is 0.
    if (popperData->startDistance + popperData->overrunDistance == 0.0f)
    {
        GameLogError("SidePopper data is invalid. StartDistance + OverrunDistance cannot be zero",
                     reinterpret_cast<System::Object*>(popperData->get_gameObject().Get()));
        return;
    }
    // Shifts the distance for the models by half the pooling range's length: a range from -4 to 6
    // adds 5.
    const float halfRange = (data->get_poolingRangeMax() - data->get_poolingRangeMin()) * 0.5f;
    UpdateCarriages(pDistViewToGrum + halfRange, Models);
}

// Fills the slots in order and stops at the first carriage that can't be completed, keeping those
// before it. Needs popperData set.
void SidePopperTrackView::TakeCarriages()
{
    const int32_t count = popperData->get_carriageCount();
    if (popperData->carriages != nullptr && popperData->carriages->get_Length() > count)
        GameLogError("[TrackBuilder] Side popper " + TrackText(popperData->get_name()) +
                         " has more carriages than the 20 a view holds; the rest are left off",
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
    ScriptRuntime::Ref<IThemedAssetPool> pool(globalAssetPool);
    OrrinEngine::Transform* self = get_transform().Get();
    for (int32_t i = 0; i < count; ++i)
    {
        // A missing entry ends the chain here, because a gap would hide every later carriage from
        // loops that stop at an empty slot.
        ModelCollisionPaths* paths = (*popperData->carriages)[i];
        if (paths == nullptr)
            break;
        AssetToken* modelAsset = nullptr;
        AssetToken* collisionAsset = nullptr;
        pool->Take(paths->model, modelAsset);
        pool->Take(paths->collision, collisionAsset);
        SidePopperCollision* collision =
            collisionAsset != nullptr ? collisionAsset->GetCachedComponent<SidePopperCollision>() : nullptr;
        // A carriage needs both halves and a collision that knows its length; a chain stops at the first that
        // has not.
        if (modelAsset == nullptr || collision == nullptr)
        {
            GameLogError("[TrackBuilder] Side popper carriage " + std::to_string(i) + " of " +
                             TrackText(popperData->get_name()) + " has no model or no SidePopperCollision",
                         reinterpret_cast<System::Object*>(get_gameObject().Get()));
            // One half may have arrived without the other; it goes back to the pool here, as no
            // slot will hold it for ReturnCarriages.
            if (modelAsset != nullptr)
                modelAsset->Return();
            if (collisionAsset != nullptr)
                collisionAsset->Return();
            break;
        }
        AttachAssetToView(modelAsset, self);
        AttachAssetToView(collisionAsset, self);
        (*carriageModelTokens)[i] = modelAsset;
        (*carriageCollisionTokens)[i] = collisionAsset;
        (*carriageCollision)[i] = collision;
        (*carriageModels)[i] = modelAsset->GetCachedComponent<SidePopperModel>();
        modelAsset->assetGameObject->SetActive(true);
    }
    // The collisions get their pose here, for the hero level with the popper, while the models are
    // left to the update that follows.
    UpdateCarriages(0.0f, Collision);
}

// Goes through every slot rather than the record's count, so it needs no record and does nothing
// when no carriages are held.
void SidePopperTrackView::ReturnCarriages()
{
    for (int32_t i = 0; i < kMaxCarriages; ++i)
    {
        if (AssetToken* token = (*carriageModelTokens)[i])
            token->Return();
        if (AssetToken* token = (*carriageCollisionTokens)[i])
            token->Return();
        (*carriageModelTokens)[i] = nullptr;
        (*carriageCollisionTokens)[i] = nullptr;
        (*carriageCollision)[i] = nullptr;
        (*carriageModels)[i] = nullptr;
    }
}

// Poses the held carriages for the given distance. The mode is a set of bits, so models and
// collisions can be moved separately or together; 0 does nothing.
void SidePopperTrackView::UpdateCarriages(float distanceFromGrum, int32_t mode)
{
    if (mode == 0 || popperData == nullptr || spline == nullptr)
        return;
    Vector3 offsetPos;
    Quaternion offsetRot = Quaternion::get_identity();
    // The pop's offset and turn are worked out once and shared by the whole chain, which therefore
    // moves as one rigid line.
    popperData->GetSidePopperSplineOffset(distanceFromGrum, offsetPos, offsetRot);
    const Vector3 p = spline->InterpolateFast(trackSplineTf);
    const Quaternion q = spline->GetOrientationFast(trackSplineTf);
    float lengths[kMaxCarriages] = {};
    for (int32_t i = 0; i < kMaxCarriages && (*carriageCollision)[i] != nullptr; ++i)
    {
        // Stored before ChainOffset is called, which reads this carriage's length and those ahead
        // of it.
        lengths[i] = (*carriageCollision)[i]->length;
        const Vector3 chain = popperData->direction * ChainOffset(lengths, i);
        const Vector3 position = p + q * (offsetPos + chain);
        const Quaternion rotation = q * offsetRot;
        if ((mode & Models) != 0)
        {
            ScriptRuntime::Ref<OrrinEngine::Transform> model((*carriageModelTokens)[i]->assetTransform);
            model->set_position(position);
            model->set_rotation(rotation);
            // Must follow set_position, as the wheels turn by the difference between the new
            // position and the last.
            if (SidePopperModel* wheels = (*carriageModels)[i])
                wheels->UpdateWheels();
        }
        if ((mode & Collision) != 0)
        {
            AssetToken* token = (*carriageCollisionTokens)[i];
            ScriptRuntime::Ref<OrrinEngine::Transform> collision(token->assetTransform);
            collision->set_position(position);
            collision->set_rotation(rotation);
            // Switched on after it is placed, so the collision does not become active at its
            // previous position.
            token->assetGameObject->SetActive(true);
        }
    }
}

// Clearing popperData makes UpdateCarriages do nothing until a later range update looks the record
// up again.
void SidePopperTrackView::PopperOnRemovalFromTrackV2()
{
    ReturnCarriages();
    BaseOnRemovalFromTrackV2();
    popperData = nullptr;
}

}

// All of these fields are run-time state, filled from the record and the pool, so none is
// serialized.
SCRIPT_DEFINE_CLASS(Game::SidePopperTrackView, Game::TrackObjectTrackView, "", "SidePopperTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::SidePopperTrackView;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(popperData, kFieldNotSerialized);
    SCRIPT_FIELD(carriageModelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(carriageCollisionTokens, kFieldNotSerialized);
    SCRIPT_FIELD(carriageCollision, kFieldNotSerialized);
    SCRIPT_FIELD(carriageModels, kFieldNotSerialized);
    builder.Override<&Self::PopperOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Override<&Self::PopperUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Method<&Self::UpdateCarriages>("UpdateCarriages");
}
