/*
 * Declares a track piece and the small records it works with: closest-spline hits, connection
 * candidates and layer descriptions. Joints live on two levels: the piece's own connection points
 * record which neighbour is joined, and the built instance carries the matching links between
 * splines. A protocol method has its default work in the method with the same name and a Base
 * prefix, so a piece type can replace a step and still call the default. Linking points works
 * without an instance, and ReconnectInstance lays the recorded links on one built later. The range
 * search and the CanConnect checks need both a reference and an instance on each piece.
 */
#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Game/Track/DecorationLevel.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Game/Track/Pieces/TrackConnectionDirection.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
class Random;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace OrrinEngine
{
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The component at the root of every track piece. The piece points to its authored reference and owns a built
// copy of it (the instance) under itself, which the hero and the track objects run on: its lane and alignment
// splines, baked copies of them that stay valid while the piece does not move, and the piece-level graph of input
// and output points joined to neighbouring pieces. TrackBase is abstract: the concrete pieces build the instance
// and report where their connection points lie.

namespace Game
{

class BendySpline;
class BendySplineLocalCache;
class Context;
// Declared ahead of its body because ConnectionDistancePair, which comes first, holds TrackBase
// pointers.
class TrackBase;
class TrackConnectionPoint;
class TrackLayer;
class TrackNode;
class TrackRefBase;
class TrackRefSpline;
struct IBendyBaked;

// One object layer on a piece.
class LayerDesc : public System::Object
{
    SCRIPT_CLASS(LayerDesc)
public:
    LayerDesc() {}

    TrackLayer* layer = nullptr;
    int32_t seed = 0;
    float dynamicStartTf = 0.0f;
    float dynamicEndTf = 1.0f;
};

// Returned by value from the closest-point queries. A default result has a null spline and a
// distance of 0, so a zero distance alone does not prove a hit; test for a result before reading
// the other fields.
struct ClosestSplineResult
{
    TrackRefSpline* spline = nullptr;
    float tf = 0.0f;
    float distanceSqToSpline = 0.0f;

    bool HasResult();
};
SCRIPT_STRUCT(ClosestSplineResult);

class TestLaneItem : public System::Object
{
    SCRIPT_CLASS(TestLaneItem)
public:
    TestLaneItem() {}

    System::String* laneItem = nullptr;
};

// One possible joint, from an output of one piece to an input of another.
// FindAllConnectionsWithinRange fills it by position as {this, t, j, k, d}, so the field order
// matters: swapping the two pieces or the two ids would still compile and would join the wrong
// points.
struct ConnectionDistancePair
{
    TrackBase* output = nullptr;
    TrackBase* input = nullptr;
    // Each id is a position in its piece's connection list, so a stored pair goes stale once
    // points are added to or removed from either piece.
    int32_t outputId = 0;
    int32_t inputId = 0;
    // Plain distance, not squared, between the alignment positions on the two built instances.
    float distance = 0.0f;
};
SCRIPT_STRUCT(ConnectionDistancePair);

// Two rules hold the connection code together. A point's connection id equals its position in its
// list, and the point graph is the lasting record of joints, from which an instance's links can be
// rebuilt after a new build.
class TrackBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackBase)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using ConnectionList = System::Collections::Generic::List<TrackConnectionPoint*>;
    using LayerList = System::Collections::Generic::List<LayerDesc*>;
    using SplineList = System::Collections::Generic::List<TrackRefSpline*>;
    using TrackList = System::Collections::Generic::List<TrackBase*>;
    using BakedBySpline = System::Collections::Generic::Dictionary<BendySpline*, IBendyBaked*>;
    using BakedByName = System::Collections::Generic::Dictionary<System::String*, IBendyBaked*>;
    using LocalCaches = System::Collections::Generic::Dictionary<BendySpline*, BendySplineLocalCache*>;
    using PairList = System::Collections::Generic::List<ConnectionDistancePair>;

    static constexpr float DefaultAutoConnectDistance = 5.0f;
    static constexpr float kinkTolerance = 30.0f;
    static constexpr float maxTrackWidth = 36.0f;
    static constexpr float offsetKinkTolerance = 90.0f;

    TrackBase();

    void Awake();
    // Both gizmo callbacks end in DrawGizmos and differ only in the flag; the base behaviour draws
    // nothing.
    void OnDrawGizmos() { DrawGizmos(false); }
    void OnDrawGizmosSelected() { DrawGizmos(true); }

    // The virtual protocol; every call inside TrackBase goes through these.
    void CaptureSplineLocalCache();
    BendySpline* FindSpline(System::String* name);
    void Start();
    void Initialize();
    void SetReference(TrackRefBase* reference);
    void GetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot);
    void FinaliseInstancePass();
    void FinaliseMeshPass();
    TrackRefBase* BuildPassInstance();
    void SetInstance(TrackRefBase* newInstance);
    void DestroyInstance();
    void ReconnectInstance();
    // Asked of both pieces of a joint when its sync and heading modes are chosen, so one piece
    // that answers false makes the whole joint rigid.
    bool AreSplinesFlexible();
    // Breaking a joint from the neighbour's input ends up here too, so a piece type that replaces
    // this sees its output links go from either side.
    void DisconnectOutput(int32_t outputId);
    void ConnectInput(int32_t inputId, TrackBase* target, int32_t targetOutputId);
    void ConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId);
    // Moves this piece so that its input meets the linked output; the neighbour stays where it is.
    // An unlinked input leaves the piece alone.
    void AlignToInput(int32_t inputId);
    void SetSplineAutoRefresh(bool autoRefresh);
    void DrawGizmos(bool selected);

    // Lifecycle and queries.
    TrackRefBase* get_reference() { return _refTrack; }
    // Null until an instance is set and again after DestroyInstance, so check HasInstance before
    // using the result.
    TrackRefBase* get_instance() { return _instance; }
    bool HasReference();
    bool HasInstance();
    OrrinEngine::Bounds get_localBounds() { return _localBounds; }
    OrrinEngine::Bounds get_worldBounds();
    // Carries a point of the reference's world placement onto this piece.
    OrrinEngine::Matrix4x4 GetReferenceToInstanceMatrix();
    bool HasFeatures(TrackFeatures pFlags);
    bool MeetsTrackRequirements(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude);
    void ClearReference();
    void BuildInstance();

    // Layers.
    OrrinEngine::Transform* get_connectionsGroup();
    OrrinEngine::Transform* get_baseMeshLayersGroup();
    OrrinEngine::Transform* get_decorationLayersGroup();
    OrrinEngine::Transform* get_laneItemLayersGroup();
    bool HasBaseMeshLayers();
    bool HasDecorationLayers();
    bool HasLaneItemLayers();
    void BuildLayers(LayerList* pDescs, Context* pThemeContext, DecorationLevel pDecorationLevel,
                     OrrinEngine::Transform* pTargetParentTransform);
    void BuildBaseMeshLayers(Context* pThemeContext);
    void BuildDecorationLayers(Context* pThemeContext);
    void BuildLaneItemLayers(Context* pThemeContext);
    void DestroyBaseMeshLayers();
    void DestroyDecorationLayers();
    void DestroyLaneItemLayers();
    static void RandomiseLayerSeeds(LayerList* descs, System::Random* rand);
    void OrderLaneItemLayerStartEndTf();
    OrrinEngine::Bounds CaclulateLocalBounds();

    // Lanes and splines.
    IBendyBaked* GetCachedSpline(BendySpline* spl);
    // For a piece going back to its pool, its views gone: resets the cache, its copies kept to be baked again in
    // their own memory when the piece is placed again.
    void KeepSplineCacheForReuse();
    IBendyBaked* GetCachedSpline(System::String* splName);
    void RestoreSplineLocalCache();
    void OnTrackMoveCompleted() { RestoreSplineLocalCache(); }
    ClosestSplineResult FindClosestPointOnLanes(Vector3 p);
    ClosestSplineResult FindClosestPointOnAlignment(Vector3 p);
    void SetSplineGizmoVisility(GizmoVisibility vis);
    static bool DetectKinks(BendySpline* spl, float pMaxTrackWidth, bool logErrors, bool createDebugSpheres);

    // Connections.
    ConnectionList* GetConnections(TrackConnectionDirection direction);
    ConnectionList* GetAllConnectionPoints();
    // An index of -1 appends. Any other index inserts there and raises the ids of the points after
    // it.
    TrackConnectionPoint* AddConnectionPoint(TrackConnectionDirection direction, int32_t index);
    // An index of -1 removes the last point, or does nothing on an empty list. The joint is broken
    // first, and later points move down by one id.
    void RemoveConnectionPoint(TrackConnectionDirection dir, int32_t index);
    void UpdateConnectionPointIndexes(TrackConnectionDirection dir, int32_t startingIndex);
    // Not part of the protocol: it finds the linked output and calls DisconnectOutput on that
    // piece.
    void DisconnectInput(int32_t inputId);
    void Disconnect(TrackConnectionDirection dir, int32_t index);
    void DisconnectAll();
    // Gives the same answer whichever of the two pieces is asked, as does
    // GetConnectionHeadingMode.
    SyncMode GetSyncModeToTrack(TrackBase* other);
    HeadingMode GetConnectionHeadingMode(TrackBase* other);
    bool HasActiveConnections(TrackConnectionDirection dir);
    int32_t GetNumActiveConnections(TrackConnectionDirection dir);
    TrackList* GetAllAdjacentTrack();
    // The list is both result and visited set. It must exist before the call, and pieces already
    // in it are neither added again nor walked through.
    void FindConnectedTracks(TrackList*& found);
    void FindConnectedTracks(TrackConnectionDirection direction, TrackList*& found);
    bool CanConnectOutputTo(int32_t outputId, TrackBase* target, int32_t targetInputId);
    bool CanConnectInputTo(int32_t inputId, TrackBase* target, int32_t targetOutputId);
    // The limit is exclusive and the pairs are not sorted by distance. The list is empty, not
    // null, when this piece lacks a reference or an instance.
    PairList* FindAllConnectionsWithinRange(ScriptRuntime::ArrayOf<TrackBase*>* tracks, float maxDistance,
                                            bool skipConnected);
    // Passing null for the tracks searches all the pieces that the engine finds.
    void AutoConnectOutputs(float maxDistance, ScriptRuntime::ArrayOf<TrackBase*>* tracks);

    // The base behaviours of the virtual protocol.
    void BaseCaptureSplineLocalCache();
    BendySpline* BaseFindSpline(System::String* name);
    void BaseStart();
    // A piece type that replaces Initialize has to call this or set the flag itself, or the piece
    // keeps reporting that it is not initialized.
    void BaseInitialize() { initialized = true; }
    void BaseSetReference(TrackRefBase* reference);
    void BaseGetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot);
    void BaseFinaliseInstancePass();
    void BaseFinaliseMeshPass();
    TrackRefBase* BaseBuildPassInstance();
    void BaseSetInstance(TrackRefBase* newInstance);
    // Goes through SetInstance, so a replaced SetInstance handles teardown as well as building and
    // must accept null.
    void BaseDestroyInstance() { SetInstance(nullptr); }
    void BaseReconnectInstance();
    bool BaseAreSplinesFlexible() { return false; }
    void BaseDisconnectOutput(int32_t outputId);
    void BaseConnectInput(int32_t inputId, TrackBase* target, int32_t targetOutputId);
    void BaseConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId);
    void BaseAlignToInput(int32_t inputId);
    void BaseSetSplineAutoRefresh(bool autoRefresh);
    void BaseDrawGizmos(bool /*selected*/) {}

    TrackCategory categories = TrackCategory{};
    TrackFeatures features = TrackFeatures{};
    TrackNode* parentNode = nullptr;
    // Questions about which pieces and points may join are put to this reference, while links and
    // distances use the instance.
    TrackRefBase* _refTrack = nullptr;
    TrackRefBase* _instance = nullptr;
    OrrinEngine::Transform* Transform = nullptr;
    // Both lists must exist before any connection method runs, since they are used without a null
    // check.
    ConnectionList* inputConnections = nullptr;
    ConnectionList* outputConnections = nullptr;
    OrrinEngine::Transform* _connectionsGroup = nullptr;
    bool initialized = false;
    LayerList* baseMeshLayers = nullptr;
    LayerList* decorationLayers = nullptr;
    LayerList* laneItemLayers = nullptr;
    OrrinEngine::Transform* _baseMeshLayersGroup = nullptr;
    OrrinEngine::Transform* _decorationLayersGroup = nullptr;
    OrrinEngine::Transform* _laneItemLayersGroup = nullptr;
    DecorationLevel decorationlevel = DecorationLevel::Fastest;
    Vector3 splineCacheTransformSnapshotPos;
    Quaternion splineCacheTransformSnapshotRot;
    BakedBySpline* splineCacheObj = nullptr;
    BakedByName* splineCacheNamed = nullptr;
    // Copies of a piece back in its pool, which no view holds any more, baked again in their own memory when
    // their spline is asked for.
    BakedBySpline* splineCacheSpare = nullptr;
    LocalCaches* splineLocalCache = nullptr;
    SplineList* laneSplines = nullptr;
    SplineList* alignmentSplines = nullptr;
    OrrinEngine::Bounds _localBounds;

private:
    bool IsUnmovedSinceSnapshot();
    void ResetSplineCache();
    void TakeSplineCacheSnapshot();
    IBendyBaked* AddToSplineCache(BendySpline* spl);
    ClosestSplineResult FindClosestPoint(SplineList* splines, Vector3 p);
    void DestroyLayerGroup(OrrinEngine::Transform* group);
};

}
