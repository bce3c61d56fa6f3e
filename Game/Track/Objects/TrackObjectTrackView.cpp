/*
 * Places a track object's view on a spline and borrows its model and collision from an asset pool
 * while it is within range. Applying the view to a track stores the record, pool and spline,
 * positions the transform and starts listening for pickup changes; range updates then take or
 * return the assets, and removal gives them back and drops the track references. Most public
 * methods only dispatch to virtual slots, with the default behaviour in the matching Base methods,
 * so other kinds of view can replace single steps. A factory maps each record type to the view
 * component that shows it.
 */
#include "Game/Track/Objects/TrackObjectTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/BreakableObjectTrackView.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PickupPathTrackView.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineTrackView.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperTrackView.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Objects/TrainTrackViewV2.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Objects/TriggerObjectTrackView.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Dispatches through the virtual slot, as do the other thin methods here. Code that wants the
// default behaviour without the override, such as an override extending it, has to call the Base
// method directly.
void TrackObjectTrackView::Awake()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseAwake>(this);
}

bool TrackObjectTrackView::get_hasModels()
{
    return ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseGetHasModels>(this);
}

// This getter and the next fill the interface's get_transform and get_gameObject slots, which lets
// code holding only an interface pointer reach the engine objects.
OrrinEngine::Transform* TrackObjectTrackView::BaseGetTransform()
{
    return get_transform().Get();
}

OrrinEngine::GameObject* TrackObjectTrackView::BaseGetGameObject()
{
    return get_gameObject().Get();
}

void TrackObjectTrackView::BaseAwake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

void TrackObjectTrackView::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                              TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                              float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                              float pTrackLayerScale)
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseOnAppliedToTrackV2>(
        this, pTrack, pGlobalAssetPool, pLayerCache, pData, pTrackLayerDistanceOffset, pTrackLayerDistanceMax,
        pTrackLayerScale);
}

void TrackObjectTrackView::OnRemovalFromTrackV2()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseOnRemovalFromTrackV2>(this);
}

void TrackObjectTrackView::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind)
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseUpdateAssetsInRangeV2>(this, pDistViewToGrum,
                                                                                 pAssetRangeAhead, pAssetRangeBehind);
}

// Tests the record itself with a range type chosen by the caller, whereas the asset update uses
// cached bounds and always asks for a partial overlap. It needs data to be set.
bool TrackObjectTrackView::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                            RangeType pRangeType)
{
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

// The order matters: the record must be stored before its spline name can be read, and scale,
// distance and placement must be known before the pickup rules may show the object. The maximum
// layer distance is unnamed because the default placement does not use it.
void TrackObjectTrackView::BaseOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                  TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                                  float pTrackLayerDistanceOffset, float, float pTrackLayerScale)
{
    ScriptRuntime::Ref<TrackBase> track(pTrack);
    parentTrack = pTrack;
    trackLayerCache = pLayerCache;
    globalAssetPool = pGlobalAssetPool;
    data = TrackObjectData::Of(pData);
    spline = track->GetCachedSpline(data->get_splineName());
    // The error names the view, the spline and the track. Leaving spline null is enough to keep
    // the view without assets, since the range update stops on it; the object is neither placed
    // nor subscribed to pickup changes.
    if (spline == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(data->get_splineName()) +
                         "' on track:" + TrackText(track->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    trackLayerScale = pTrackLayerScale;
    // The record's distance is measured in unscaled layer units, so it is scaled before the
    // layer's start is added. A record at 10 in a layer scaled by 1.5 that starts at 100 ends up
    // at 10 * 1.5 + 100 = 115 along the spline.
    trackSplineDist = data->get_layerSplineDist() * pTrackLayerScale + pTrackLayerDistanceOffset;
    // Keeps the spline parameter for that distance, so it need not be converted a second time.
    trackSplineTf = PlaceOnSpline(get_transform().Get(), spline, data, trackSplineDist);
    WatchPickupRules();
}

// Subscribes to later pickup changes if the record has rules that depend on them, then applies the
// rules once at once, because the callback only reports changes and not the starting state.
void TrackObjectTrackView::WatchPickupRules()
{
    // The delegate is created on first need and then reused, so removal can hand back the same
    // object that was added here.
    if (data->HasPickupBehaviours())
    {
        // Bound to the virtual slot, so the callback reaches a kind's own handling.
        if (pickupCallback == nullptr)
            pickupCallback = PickupStateChanged::FromMember<&TrackObjectTrackView::BaseOnPickupStateChanged,
                                                            PickupStateChanged>(this);
        data->AddPickupDelegateForBehaviours(pickupCallback);
    }
    // Runs for records without pickup behaviours too, so a view reused from an earlier object gets
    // its active state set afresh. Any result other than Show hides the object.
    get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

void TrackObjectTrackView::OnPickupStateChanged(ePickups pPickup, bool pNewState)
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseOnPickupStateChanged>(this, pPickup, pNewState);
}

// Ignores which pickup changed and evaluates all the rules again, since the result may depend on
// more than that one pickup. A view that has not been given a record yet is left alone.
void TrackObjectTrackView::BaseOnPickupStateChanged(ePickups, bool)
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

// Works from its arguments alone and touches no view state. Returns the spline parameter that
// belongs to splineDistance, which the caller can store.
float TrackObjectTrackView::PlaceOnSpline(OrrinEngine::Transform* view, IBendyBaked* spline, TrackObjectData* record,
                                          float splineDistance)
{
    const float tf = spline->DistanceToTF(splineDistance);
    Vector3 posOffset;
    // Starts from no rotation and a zero offset; the record then supplies its own values through
    // these two variables.
    Quaternion rotOffset = Quaternion::get_identity();
    record->GetTotalSplineOffset(posOffset, rotOffset);
    const Quaternion o = spline->GetOrientationFast(tf);
    const Vector3 p = spline->InterpolateFast(tf);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(view);
    // The offset is turned by the spline's orientation first, so it is measured in the spline's
    // local axes. An offset of (2, 0, 0) moves the object two units along the spline's local x
    // axis, whichever way the track bends there.
    transform->set_position(p + o * posOffset);
    // The spline's orientation is on the left, so the record's rotation is applied relative to the
    // track. Swapping the factors would turn it about world axes instead.
    transform->set_rotation(o * rotOffset);
    return tf;
}

// Assets go back first and the callback is detached while the record is at hand; only then are the
// track references cleared. With spline null, later range updates do nothing until the view is
// applied again.
void TrackObjectTrackView::BaseOnRemovalFromTrackV2()
{
    if (get_hasModels())
        ReturnModel();
    // The same test that guarded the subscription guards its removal, together with a check that a
    // delegate was ever created.
    if (data != nullptr && pickupCallback != nullptr && data->HasPickupBehaviours())
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    spline = nullptr;
    parentTrack = nullptr;
    trackLayerCache = nullptr;
    globalAssetPool = nullptr;
}

// Compares what should be held with what is held and acts only on a difference, so calling it
// every frame costs little while the view stays inside or outside the range.
void TrackObjectTrackView::BaseUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                     float pAssetRangeBehind)
{
    // Without its spline the view has no place on the track, so it keeps no assets.
    if (data == nullptr || spline == nullptr)
        return;
    // The pooling bounds are read once per record and kept, since this runs often. The cache is
    // keyed by the record's identity: a reused view with a new record refreshes them, but bounds
    // changed inside the same record are not noticed.
    if (rangeData != data)
    {
        rangeData = data;
        rangeMin = data->get_poolingRangeMin();
        rangeMax = data->get_poolingRangeMax();
    }
    // A partial overlap is enough, so a long object gets its assets as soon as one end enters the
    // range and keeps them until the whole of it has left.
    const bool inRange = TrackLayer::IsInRange(rangeMin, rangeMax, trackLayerScale, pDistViewToGrum, pAssetRangeAhead,
                                               pAssetRangeBehind, RangeType::Partial);
    // Both true means the assets are already here, both false means there is nothing to return.
    // Without this test a view in range would take from the pool again on each update.
    if (inRange == get_hasModels())
        return;
    if (inRange)
        TakeModel();
    else
        ReturnModel();
}

// Taking and returning are separate virtual slots, so a kind of view with other assets can replace
// both while the range logic stays shared. An override should keep get_hasModels in step, because
// that value decides which of the two is called next.
void TrackObjectTrackView::TakeModel()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseTakeModel>(this);
}

void TrackObjectTrackView::ReturnModel()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseReturnModel>(this);
}

// Model and collision are independent halves: either path may be empty, and a model that could not
// be taken does not stop the collision. The view must have been applied to a track, since the pool
// and the record come from there.
void TrackObjectTrackView::BaseTakeModel()
{
    ScriptRuntime::Ref<IThemedAssetPool> pool(globalAssetPool);
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    System::String* modelPath = data->get_modelPrefabPath();
    if (!System::String::IsNullOrEmpty(modelPath))
    {
        // The pool hands over its asset through the token argument. The token is kept because it
        // is what returns the asset later.
        pool->Take(modelPath, modelToken);
        if (modelToken != nullptr)
        {
            model = modelToken->GetCachedComponent<TrackObjectModel>();
            ScriptRuntime::Ref<OrrinEngine::Transform> asset(modelToken->assetTransform);
            // The local values are written after parenting because they are relative to the new
            // parent. They also clear whatever placement the pooled asset had in its previous use.
            asset->SetParent(self.Get(), false);
            asset->set_localPosition(Vector3());
            asset->set_localRotation(Quaternion::get_identity());
            // Models stretch along the track with the layer; collisions keep their size.
            asset->set_localScale(Vector3(1.0f, 1.0f, trackLayerScale));
            // Activated last, so the asset does not appear for a moment at its old place or scale.
            modelToken->assetGameObject->SetActive(true);
        }
    }
    System::String* collisionPath = data->get_collisionPrefabPath();
    if (!System::String::IsNullOrEmpty(collisionPath))
    {
        pool->Take(collisionPath, collisionToken);
        // Nothing could be taken, so collision stays unset while a model taken above is kept.
        if (collisionToken == nullptr)
            return;
        collision = collisionToken->GetCachedComponent<TrackObjectCollision>();
        if (collision == nullptr)
        {
            // A collision asset without its component cannot name its colliders: it is handed straight back.
            GameLogError("[TrackBuilder] Collision prefab has no TrackObjectCollision: " + TrackText(collisionPath),
                         reinterpret_cast<System::Object*>(get_gameObject().Get()));
            // Returned before it is parented or activated. Clearing the token keeps
            // BaseReturnModel from giving the same asset back a second time.
            collisionToken->Return();
            collisionToken = nullptr;
            return;
        }
        // A record without a group passes null or empty, which restores the authored names, so a
        // reused collision does not carry the group of an earlier object. Colliders that must keep
        // special names opt out through the flag.
        if (!collision->preserveColliderNames)
            collision->SetGrindGroup(data->get_contiguousGroup());
        ScriptRuntime::Ref<OrrinEngine::Transform> asset(collisionToken->assetTransform);
        asset->SetParent(self.Get(), false);
        asset->set_localPosition(Vector3());
        asset->set_localRotation(Quaternion::get_identity());
        asset->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        collisionToken->assetGameObject->SetActive(true);
    }
}

// Each half checks its own token, so a view that received only a model or only a collision gives
// back just that. Tokens are cleared after the return, which makes a second call do nothing.
void TrackObjectTrackView::BaseReturnModel()
{
    if (collisionToken != nullptr)
    {
        collisionToken->Return();
        collisionToken = nullptr;
        // The component belongs to the asset that has just gone back to the pool, where another
        // view may take it, so the pointer must not outlive the token.
        collision = nullptr;
    }
    if (modelToken != nullptr)
    {
        modelToken->Return();
        modelToken = nullptr;
        model = nullptr;
    }
}

// Fills the whole table up front. A new kind of record needs a line here, otherwise no view is
// created for it.
TrackObjectTrackViewFactory::TrackObjectTrackViewFactory()
    : dataTypeMap(ScriptRuntime::New<System::Collections::Generic::Dictionary<System::Type*, System::Type*>>())
{
    AddViewType(ScriptRuntime::TypeObjectOf<BreakableObjectData>(),
                ScriptRuntime::TypeObjectOf<BreakableObjectTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<SidePopperData>(), ScriptRuntime::TypeObjectOf<SidePopperTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<GrindObjectData>(), ScriptRuntime::TypeObjectOf<GrindObjectTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<ScatterSplineData>(),
                ScriptRuntime::TypeObjectOf<ScatterSplineTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<RespawnTriggerData>(),
                ScriptRuntime::TypeObjectOf<RespawnTriggerTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<TriggerObjectData>(),
                ScriptRuntime::TypeObjectOf<TriggerObjectTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<PlaceholderPickupData>(),
                ScriptRuntime::TypeObjectOf<PlaceholderPickupTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<DeformableObjData>(),
                ScriptRuntime::TypeObjectOf<DeformableObjTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<JumpPathData>(), ScriptRuntime::TypeObjectOf<JumpPathTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<PickupPathData>(), ScriptRuntime::TypeObjectOf<PickupPathTrackView>());
    // Covers plain records only. Lookup goes by exact runtime type, so a class derived from
    // TrackObjectData does not fall back to this entry and needs its own.
    AddViewType(ScriptRuntime::TypeObjectOf<TrackObjectData>(), ScriptRuntime::TypeObjectOf<TrackObjectTrackView>());
    AddViewType(ScriptRuntime::TypeObjectOf<LaneWalkerDataV2>(), ScriptRuntime::TypeObjectOf<LaneWalkerTrackViewV2>());
    AddViewType(ScriptRuntime::TypeObjectOf<TrainDataV2>(), ScriptRuntime::TypeObjectOf<TrainTrackViewV2>());
}

// Builds the factory on the first call and keeps it in the static field, so later calls share one
// table.
TrackObjectTrackViewFactory* TrackObjectTrackViewFactory::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = ScriptRuntime::New<TrackObjectTrackViewFactory>();
    return s_Instance;
}

// Returns null both for a null record and for a type that is not in the table. The lookup uses the
// object's runtime type, not the interface it is passed as.
System::Type* TrackObjectTrackViewFactory::ViewTypeForData(ITrackObjectData* data)
{
    System::Type* view = nullptr;
    if (data != nullptr)
        dataTypeMap->TryGetValue(reinterpret_cast<System::Object*>(data)->GetType(), view);
    return view;
}

// Adds the matching view component to target and returns it through its interface. The new view is
// not yet bound to a track; that happens in OnAppliedToTrackV2.
ITrackObjectTrackView* TrackObjectTrackViewFactory::AddViewForData(OrrinEngine::GameObject* target,
                                                                   ITrackObjectData* data)
{
    System::Type* view = ViewTypeForData(data);
    // An unknown record leaves target unchanged, and the caller has to handle the null.
    if (view == nullptr)
        return nullptr;
    // The cast does no check of its own, so each view type in the table has to implement
    // ITrackObjectTrackView.
    return reinterpret_cast<ITrackObjectTrackView*>(
        ScriptRuntime::Ref<OrrinEngine::GameObject>(target)->AddComponent(view));
}

void TrackObjectTrackView::OnDrawGizmos()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseOnDrawGizmos>(this);
}

void TrackObjectTrackView::OnDrawGizmosSelected()
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseOnDrawGizmosSelected>(this);
}

void TrackObjectTrackView::DrawGizmos(bool pSelected)
{
    ScriptRuntime::CallVirtual<&TrackObjectTrackView::BaseDrawGizmos>(this, pSelected);
}

// Hands itself over as a plain track view, so the marker is drawn from the interface's transform.
void TrackObjectTrackView::BaseDrawGizmos(bool pSelected)
{
    DrawGizmoBase(pSelected, reinterpret_cast<ITrackView*>(this));
}

// Draws a blue wire sphere of radius 1 at the view's position. The selection flag is ignored, so
// selected and unselected views look the same.
void TrackObjectTrackView::DrawGizmoBase(bool, ITrackView* pView)
{
    // The position below is already in world space. A matrix left over from earlier gizmo drawing
    // would move the sphere away from the view.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    OrrinEngine::Gizmos::DrawWireSphere(ScriptRuntime::Ref<ITrackView>(pView)->get_transform()->get_position(), 1.0f);
}

// Add throws on a key that is already present, so registering one record type twice fails at once
// instead of silently replacing its view.
void TrackObjectTrackViewFactory::AddViewType(System::Type* pDataType, System::Type* pTrackViewType)
{
    dataTypeMap->Add(pDataType, pTrackViewType);
}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::TrackObjectTrackView, OrrinEngine::ScriptBehaviour, "", "TrackObjectTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::TrackObjectTrackView;
    builder.Implements<Game::ITrackObjectTrackView>();
    using namespace ScriptRuntime;
    // The fields registered here are run-time state, set when the view is applied or when assets
    // are taken, so none of them is stored with a prefab or scene.
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerCache, kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(modelToken, kFieldNotSerialized);
    SCRIPT_FIELD(collisionToken, kFieldNotSerialized);
    SCRIPT_FIELD(model, kFieldNotSerialized);
    SCRIPT_FIELD(collision, kFieldNotSerialized);
    SCRIPT_FIELD(spline, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineDist, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineTf, kFieldNotSerialized);
    // These four are private helpers: the cached range bounds with the record they were read from,
    // and the reusable pickup delegate.
    SCRIPT_FIELD(rangeData, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(rangeMin, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(rangeMax, kFieldPrivate | kFieldNotSerialized);
    // The names must match what scripts override, and the Base pointers must match those used in
    // the CallVirtual calls above, since the two together connect a C++ call to its override.
    builder.Virtual<&Self::BaseOnDrawGizmos>("OnDrawGizmos");
    builder.Virtual<&Self::BaseOnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Virtual<&Self::BaseDrawGizmos>("DrawGizmos");
    builder.Virtual<&Self::BaseGetHasModels>("get_hasModels");
    builder.Virtual<&Self::BaseAwake>("Awake");
    builder.Virtual<&Self::BaseOnPickupStateChanged>("OnPickupStateChanged");
    builder.Virtual<&Self::BaseOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Virtual<&Self::BaseOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Virtual<&Self::BaseUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Virtual<&Self::BaseTakeModel>("TakeModel");
    builder.Virtual<&Self::BaseReturnModel>("ReturnModel");
    builder.Virtual<&Self::BaseGetTransform>("get_transform");
    builder.Virtual<&Self::BaseGetGameObject>("get_gameObject");
    // Registered as ordinary methods, so scripts can call these two but do not override them
    // through a slot.
    SCRIPT_METHOD(HasAssetsInRange);
    SCRIPT_METHOD(DrawGizmoBase);
}

// A separate behaviour that derives directly from ScriptBehaviour, not from the view above, and
// registers only its two engine callbacks.
SCRIPT_DEFINE_CLASS(Game::TrackObjectTrackViewBase, OrrinEngine::ScriptBehaviour, "", "TrackObjectTrackViewBase",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::TrackObjectTrackViewFactory, System::Object, "", "TrackObjectTrackViewFactory",
                    Game::GetScriptImage)
{
    using Self = Game::TrackObjectTrackViewFactory;
    // Scripts see the static under the name _instance, which differs from the C++ member, so a
    // search for one name does not find the other.
    builder.StaticField<&Self::s_Instance>("_instance", ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(dataTypeMap);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(ViewTypeForData);
    SCRIPT_METHOD(AddViewForData);
    SCRIPT_METHOD(AddViewType);
}
