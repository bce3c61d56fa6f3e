#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace System
{
class Type;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// The common run-time view of a record on a live piece: it places itself on the piece's spline and holds the
// record's model and collision from the themed pool only while the hero's asset window overlaps the record.

namespace Game
{

struct ITrackObjectData;

class AssetToken;
class PickupStateChanged;
class TrackObjectCollision;
class TrackObjectModel;
struct IBendyBaked;

class TrackObjectTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(TrackObjectTrackView)
public:
    TrackObjectTrackView() {}

    // Virtual, as are hasModels and the gizmo trio; kinds of view override the Base forms.
    void Awake();
    void BaseAwake();
    // Authoring only: the pair calls DrawGizmos(false) and DrawGizmos(true); the base draws DrawGizmoBase.
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawGizmos(bool pSelected);
    void BaseOnDrawGizmos() { DrawGizmos(false); }
    void BaseOnDrawGizmosSelected() { DrawGizmos(true); }
    void BaseDrawGizmos(bool pSelected);
    // A blue wire sphere of radius 1 where the view stands, drawn with the identity gizmo matrix.
    static void DrawGizmoBase(bool pSelected, ITrackView* pView);
    bool get_hasModels();
    bool BaseGetHasModels() { return modelToken != nullptr || collisionToken != nullptr; }
    // The interface's pair, overridable as the other operations are: the component's own transform and object.
    OrrinEngine::Transform* BaseGetTransform();
    OrrinEngine::GameObject* BaseGetGameObject();
    // The track builder's calls; kinds of view override the Base forms.
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    // Not overridable: the destroy passes must see the same range every view kind is pooled by.
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void BaseOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                                ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                float pTrackLayerScale);
    void BaseOnRemovalFromTrackV2();
    void BaseUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    // Virtual: kinds that hold more than the model and collision override the Base forms.
    void TakeModel();
    void ReturnModel();
    // Places a view at a distance along its spline with the record's offset; the spline parameter there.
    static float PlaceOnSpline(OrrinEngine::Transform* view, IBendyBaked* spline, TrackObjectData* record,
                               float splineDistance);
    void BaseTakeModel();
    void BaseReturnModel();
    // The pickup manager's callback for the record's rules: shows or hides the view by them, whatever changed.
    // Virtual: a jump path lets its coins linger before it hides.
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void BaseOnPickupStateChanged(ePickups pPickup, bool pNewState);

    TrackObjectData* data = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    TrackLayerCache* trackLayerCache = nullptr;
    IThemedAssetPool* globalAssetPool = nullptr;
    AssetToken* modelToken = nullptr;
    AssetToken* collisionToken = nullptr;
    TrackObjectModel* model = nullptr;
    TrackObjectCollision* collision = nullptr;
    IBendyBaked* spline = nullptr;
    TrackBase* parentTrack = nullptr;
    float trackLayerScale = 1.0f;
    float trackSplineDist = 0.0f;
    float trackSplineTf = 0.0f;
    // The pooling range of rangeData, read once: records do not change during a run, and the range getters are
    // virtual.
    TrackObjectData* rangeData = nullptr;
    // Watches the record's pickup rules, when it has any, and shows the object as they decide now.
    void WatchPickupRules();
    // Made on the first application to a record with pickup rules, and kept: removal needs the same callback.
    PickupStateChanged* pickupCallback = nullptr;
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
};

// A component with nothing to do: no view derives from it.
class TrackObjectTrackViewBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackObjectTrackViewBase)
public:
    TrackObjectTrackViewBase() {}
    void Start() {}
    void Update() {}
};

// Which run-time view type places each kind of record: the exact record type, never its base's entry.
class TrackObjectTrackViewFactory : public System::Object
{
    SCRIPT_CLASS(TrackObjectTrackViewFactory)
public:
    TrackObjectTrackViewFactory();

    static TrackObjectTrackViewFactory* get_Instance();
    // Null for a record type with no view.
    System::Type* ViewTypeForData(ITrackObjectData* data);
    // Adds the record's view type to the object, unapplied.
    ITrackObjectTrackView* AddViewForData(OrrinEngine::GameObject* target, ITrackObjectData* data);
    void AddViewType(System::Type* pDataType, System::Type* pTrackViewType);

    System::Collections::Generic::Dictionary<System::Type*, System::Type*>* dataTypeMap = nullptr;
    static inline TrackObjectTrackViewFactory* s_Instance = nullptr;
};

}
