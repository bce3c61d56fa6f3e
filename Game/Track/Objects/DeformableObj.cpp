/*
 * Places a stretched object on a track spline and holds its pooled model and collision only while
 * it is in range. Applying the view stores the spline, pool, scale and offset that later steps
 * read; range updates then take or return the assets. Taking parents and scales them, bends the
 * meshes if the spline is not straight, and only then shows them. Returning undoes the bend before
 * the model goes back to the pool, and removal from the track drops the references.
 */
#include "Game/Track/Objects/DeformableObj.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Resets the whole local pose, since a pooled asset may still carry the one from its last use.
// Only the forward axis is scaled: a scale of 2 doubles the length and leaves width and height
// alone.
void DeformPlaceAsset(AssetToken* token, OrrinEngine::Transform* parent, float scale)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    asset->SetParent(parent, false);
    asset->set_localPosition(Vector3());
    asset->set_localRotation(Quaternion::get_identity());
    asset->set_localScale(Vector3(1.0f, 1.0f, scale));
}
}

void DeformableObjTrackView::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

void DeformableObjTrackView::DeformOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                      TrackLayerCache*, ITrackObjectData* pData,
                                                      float pTrackLayerDistanceOffset, float, float pTrackLayerScale)
{
    parentTrack = pTrack;
    data = ScriptRuntime::Cast<DeformableObjData>(reinterpret_cast<System::Object*>(pData));
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(get_gameObject());
    object->set_name(data->get_name());
    spline = ScriptRuntime::Ref<TrackBase>(pTrack)->GetCachedSpline(data->get_splineName());
    // With spline left null, range updates and TakeModel return at once, so this placement never
    // takes any assets.
    if (spline == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(data->get_splineName()) +
                         "' on track:" + TrackText(pTrack->get_name()),
                     reinterpret_cast<System::Object*>(object.Get()));
        return;
    }
    globalAssetPool = pGlobalAssetPool;
    trackLayerDistanceOffset = pTrackLayerDistanceOffset;
    trackLayerScale = pTrackLayerScale;
    // On a bent spline the model is bent along it when it is taken (BendModel), from this place.
    TrackObjectTrackView::PlaceOnSpline(get_transform().Get(), spline, data,
                                        data->get_layerSplineDist() * pTrackLayerScale + pTrackLayerDistanceOffset);
    if (data->HasPickupBehaviours())
    {
        // The delegate is made once and reused, so removal hands over the same object that was
        // added here.
        if (pickupCallback == nullptr)
            pickupCallback =
                PickupStateChanged::FromMember<&DeformableObjTrackView::OnPickupStateChanged, PickupStateChanged>(this);
        data->AddPickupDelegateForBehaviours(pickupCallback);
    }
    // Sets the first visibility; OnPickupStateChanged repeats the same test whenever a pickup
    // changes.
    object->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

// Gives back the assets and the pickup subscription before clearing the references. The callback
// object itself is kept for the next application.
void DeformableObjTrackView::DeformOnRemovalFromTrackV2()
{
    if (get_hasModel())
        ReturnModel();
    if (data != nullptr && pickupCallback != nullptr && data->HasPickupBehaviours())
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    spline = nullptr;
    globalAssetPool = nullptr;
    parentTrack = nullptr;
}

void DeformableObjTrackView::DeformUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                         float pAssetRangeBehind)
{
    if (spline == nullptr)
        return;
    const bool inRange = TrackLayer::IsInRange(data, trackLayerScale, pDistViewToGrum, pAssetRangeAhead,
                                               pAssetRangeBehind, RangeType::Partial);
    // Acts only on a change: in range with a model, or out of range without one, there is nothing
    // to do.
    if (inRange == get_hasModel())
        return;
    if (inRange)
        TakeModel();
    else
        ReturnModel();
}

bool DeformableObjTrackView::DeformHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                                    RangeType pRangeType)
{
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

// Needs a successful application first, as the pool, scale and spline come from there. A record
// without a model path takes nothing, not even its collision.
void DeformableObjTrackView::TakeModel()
{
    if (spline == nullptr || System::String::IsNullOrEmpty(data->get_modelPrefabPath()))
        return;
    ScriptRuntime::Ref<IThemedAssetPool> pool(globalAssetPool);
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    pool->Take(data->get_modelPrefabPath(), modelToken);
    if (modelToken == nullptr)
        return;
    model = modelToken->GetCachedComponent<DeformableObjModel>();
    // The token goes back and is cleared, so get_hasModel stays false and no half-built model is
    // left on the view.
    if (model == nullptr)
    {
        GameLogError("[Track] Deformable model prefab has no DeformableObjModel: " +
                         TrackText(data->get_modelPrefabPath()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        modelToken->Return();
        modelToken = nullptr;
        return;
    }
    // Placement has to come before bending, because BendModel reads the world matrices of the
    // placed meshes.
    DeformPlaceAsset(modelToken, self.Get(), trackLayerScale);
    if (!System::String::IsNullOrEmpty(data->get_collisionPrefabPath()))
    {
        pool->Take(data->get_collisionPrefabPath(), collisionToken);
        // Unlike a plain object's, the collision stretches with the model.
        if (collisionToken != nullptr)
            DeformPlaceAsset(collisionToken, self.Get(), trackLayerScale);
    }
    // On a straight spline the forward scale alone makes the model follow the track, so the pooled
    // meshes can be used as they are.
    if (!spline->get_IsStraightLine())
        BendModel();
    // Shown last, so the model never appears unplaced or unbent.
    modelToken->assetGameObject->SetActive(true);
    if (collisionToken != nullptr)
        collisionToken->assetGameObject->SetActive(true);
}

void DeformableObjTrackView::BendModel()
{
    using OrrinEngine::Matrix4x4;
    // The two lists are parallel: entry i of one is the filter whose pooled mesh is entry i of the
    // other. They are created at the first bend and reused afterwards.
    if (_bentFilters == nullptr)
    {
        _bentFilters = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::MeshFilter*>>();
        _unbentMeshes = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Mesh*>>();
    }
    // A mesh point at the view's local q lies, unbent, at the placed spline point plus the record's offset and
    // q turned by the offset's rotation: its sideways and up parts stay the offset from the spline, its forward
    // part the distance on from the placed point.
    Vector3 posOffset;
    Quaternion rotOffset = Quaternion::get_identity();
    data->GetTotalSplineOffset(posOffset, rotOffset);
    // Read from right to left: a world point goes into the view's space, then gets the record's
    // offset. With an offset of (2, 0, 0) and no rotation, view-local (0, 0, 5) becomes (2, 0, 5),
    // which is 2 to the side and 5 further along.
    const Matrix4x4 viewToSpline =
        Matrix4x4::TRS(posOffset, rotOffset, Vector3(1.0f, 1.0f, 1.0f)) * get_transform()->get_worldToLocalMatrix();
    // Must match the distance used to place the view, or the bent mesh would start elsewhere on
    // the spline. A record distance of 10, a scale of 1.5 and an offset of 20 give 35.
    const float startDistance = data->get_layerSplineDist() * trackLayerScale + trackLayerDistanceOffset;
    // The last argument asks for inactive children too, which matters because TakeModel activates
    // the model only after the bend.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>> filters(
        reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
            modelToken->assetGameObject->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(),
                                                                 true)));
    for (int32_t i = 0; i < filters->get_Length(); ++i)
    {
        OrrinEngine::MeshFilter* filter = (*filters)[i];
        OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
        // A filter without a mesh gets no entry in either list, so the pairs stay aligned.
        if (!OrrinEngine::Object::op_Implicit(mesh))
            continue;
        ScriptRuntime::Ref<OrrinEngine::Transform> place(filter->get_transform());
        // Vertices go from the filter's space through the world into spline space, are bent there,
        // and come back into the filter's own space, so its transform can stay as it is.
        OrrinEngine::Mesh* bent = DeformToSpline::DeformMeshInPlace(
            mesh, viewToSpline * place->get_localToWorldMatrix(), spline, startDistance,
            place->get_worldToLocalMatrix(), DeformToSpline::clampDistance);
        _bentFilters->Add(filter);
        // Remembers the pooled mesh, because the filter will refer only to the bent copy from here
        // on.
        _unbentMeshes->Add(mesh);
        filter->set_sharedMesh(bent);
    }
}

// Does nothing for a model that was never bent, since the lists are then null or empty.
void DeformableObjTrackView::UnbendModel()
{
    if (_bentFilters == nullptr)
        return;
    for (int32_t i = 0; i < _bentFilters->get_Count(); ++i)
    {
        OrrinEngine::MeshFilter* filter = _bentFilters->get_Item(i);
        if (!OrrinEngine::Object::op_Implicit(filter))
            continue;
        // The bent copy belongs to this view, so it is destroyed here. It must be fetched before
        // the pooled mesh is put back, as the filter holds the reference to it.
        OrrinEngine::Object::Destroy(filter->get_sharedMesh());
        filter->set_sharedMesh(_unbentMeshes->get_Item(i));
    }
    // Without clearing, the next unbend would run over these entries again and destroy the pooled
    // meshes that were just restored.
    _bentFilters->Clear();
    _unbentMeshes->Clear();
}

// Copes with either token missing, as a model may have no collision.
void DeformableObjTrackView::ReturnModel()
{
    if (collisionToken != nullptr)
    {
        collisionToken->Return();
        collisionToken = nullptr;
    }
    if (modelToken != nullptr)
    {
        // Must run before the token is returned, or the pool would hand out a model with this
        // track's bend in it.
        UnbendModel();
        modelToken->Return();
        modelToken = nullptr;
    }
    model = nullptr;
}

// Tests all behaviours again instead of using the arguments. Only the object's active flag
// changes; taken assets stay with the view.
void DeformableObjTrackView::OnPickupStateChanged(ePickups, bool)
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

}

SCRIPT_DEFINE_CLASS(Game::DeformableObjData, Game::TrackObjectData, "", "DeformableObjData", Game::GetScriptImage)
{
    SCRIPT_FIELD(atomicPlacementCheck);
}

SCRIPT_DEFINE_CLASS(Game::DeformableObjModel, Game::TrackObjectModel, "", "DeformableObjModel", Game::GetScriptImage)
{
    SCRIPT_METHOD(ChangeMesh);
}

SCRIPT_DEFINE_CLASS(Game::DeformableObjTrackView, OrrinEngine::ScriptBehaviour, "", "DeformableObjTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::DeformableObjTrackView;
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    // These fields are set at run time by applying the view and taking its model, so none is
    // serialized.
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(spline, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceOffset, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(modelToken, kFieldNotSerialized);
    SCRIPT_FIELD(model, kFieldNotSerialized);
    SCRIPT_FIELD(collisionToken, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_bentFilters, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_unbentMeshes, kFieldPrivate | kFieldNotSerialized);
    // The Deform functions are registered under the unprefixed names, which are the ones script
    // code sees.
    builder.Virtual<&Self::DeformOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Virtual<&Self::DeformOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Virtual<&Self::DeformUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Virtual<&Self::DeformHasAssetsInRange>("HasAssetsInRange");
    builder.Virtual<&Self::Awake>("Awake");
    builder.Virtual<&Self::OnPickupStateChanged>("OnPickupStateChanged");
    SCRIPT_METHOD(TakeModel);
    SCRIPT_METHOD(ReturnModel);
    SCRIPT_METHOD(get_hasModel);
    SCRIPT_METHOD(OnLayerBuilt);
}
