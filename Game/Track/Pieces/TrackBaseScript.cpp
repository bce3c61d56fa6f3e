/*
 * Describes the track piece class and the small types used with it to the script runtime: which
 * fields exist and are serialized, which constants scripts can read, and which methods can be
 * called or overridden. No behaviour lives here; each entry binds a script name to a C++ member
 * defined elsewhere. Overridable methods are bound to their Base-prefixed bodies under the
 * unprefixed name, while the rest are bound directly. A member added to the class has to be
 * entered here before scripts can reach it by name.
 */
#include "Game/Track/Pieces/TrackBase.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemedAssetFactory.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

// A track piece as the script runtime sees it, with the small types its members use.

SCRIPT_DEFINE_CLASS_FLAGS(Game::LayerDesc, System::Object, "", "LayerDesc", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // One layer entry of a piece. The layer reference must be set before the layer is used:
    // TrackLayerCalls raises a null reference exception for an entry without one.
    SCRIPT_FIELD(layer);
    SCRIPT_FIELD(seed);
    SCRIPT_FIELD(dynamicStartTf);
    SCRIPT_FIELD(dynamicEndTf);
}

// The answer of the closest-point searches on lanes and alignment splines. A search over an empty
// list leaves spline null, and then tf and the distance describe no point.
SCRIPT_DEFINE_STRUCT(Game, ClosestSplineResult, "", "ClosestSplineResult", Game::GetScriptImage)
{
    SCRIPT_FIELD(spline);
    SCRIPT_FIELD(tf);
    // Squared, to save a square root per spline: a point 3 units away gives 9. Compare it with a
    // squared range, or take the root first.
    SCRIPT_FIELD(distanceSqToSpline);
    SCRIPT_METHOD(HasResult);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TestLaneItem, System::Object, "", "TestLaneItem", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(laneItem);
}

// An output and an input of two pieces with their ids and the distance between them. It is passed
// by value as a struct, so changing a copy leaves the source pair as it was.
SCRIPT_DEFINE_STRUCT(Game, ConnectionDistancePair, "", "ConnectionDistancePair", Game::GetScriptImage)
{
    SCRIPT_FIELD(output);
    SCRIPT_FIELD(input);
    SCRIPT_FIELD(outputId);
    SCRIPT_FIELD(inputId);
    SCRIPT_FIELD(distance);
}

SCRIPT_DEFINE_CLASS(Game::TrackBase, OrrinEngine::ScriptBehaviour, "", "TrackBase", Game::GetScriptImage)
{
    using Self = Game::TrackBase;
    builder.Constant("kGroupName_ConnectionPoints", ScriptRuntime::Literal<"Connection Points">());
    // The numbers come from the C++ constants themselves, so scripts and native code cannot drift
    // apart when one is changed.
    builder.Constant("DefaultAutoConnectDistance", Self::DefaultAutoConnectDistance);
    // Largest angle, in the unit Vector3::Angle returns, between a segment's chord and its tangent
    // before DetectKinks counts the sample as kinked.
    builder.Constant("kinkTolerance", Self::kinkTolerance);
    builder.Constant("maxTrackWidth", Self::maxTrackWidth);
    // The same kind of limit for the two track edges, which DetectKinks checks half a track width
    // to either side of the spline.
    builder.Constant("offsetKinkTolerance", Self::offsetKinkTolerance);
    SCRIPT_FIELD(categories);
    SCRIPT_FIELD(features);
    // Fields marked not serialized are runtime state: they are not stored with the piece and have
    // to be set up again after a load.
    SCRIPT_FIELD(parentNode, ScriptRuntime::kFieldNotSerialized);
    // The reference is stored with the piece, while the instance in the next field is not. After a
    // load, code can therefore find a reference here and no instance yet.
    SCRIPT_FIELD(_refTrack);
    SCRIPT_FIELD(_instance, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(Transform, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(inputConnections);
    SCRIPT_FIELD(outputConnections);
    SCRIPT_FIELD(_connectionsGroup);
    SCRIPT_FIELD(initialized, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(baseMeshLayers);
    SCRIPT_FIELD(decorationLayers);
    SCRIPT_FIELD(laneItemLayers);
    SCRIPT_FIELD(_baseMeshLayersGroup);
    SCRIPT_FIELD(_decorationLayersGroup);
    SCRIPT_FIELD(_laneItemLayersGroup);
    SCRIPT_FIELD(decorationlevel);
    // Position and rotation the piece had when its baked splines were last known to be right.
    // GetCachedSpline compares them with the present pose to decide whether the copies still hold.
    SCRIPT_FIELD(splineCacheTransformSnapshotPos, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(splineCacheTransformSnapshotRot, ScriptRuntime::kFieldNotSerialized);
    // Baked copies by spline and, in the next field, the same copies by name. Both maps must be
    // filled and cleared together, as a lookup in either is trusted to stand for both.
    SCRIPT_FIELD(splineCacheObj, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(splineCacheNamed, ScriptRuntime::kFieldNotSerialized);
    // Copies set aside by KeepSplineCacheForReuse. They are out of date by then and serve only as
    // material for a rebake, so they must not be handed out as they are.
    SCRIPT_FIELD(splineCacheSpare, ScriptRuntime::kFieldNotSerialized);
    // Captured local state for each spline of the instance, written by CaptureSplineLocalCache and
    // put back by RestoreSplineLocalCache.
    SCRIPT_FIELD(splineLocalCache, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(laneSplines, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(alignmentSplines, ScriptRuntime::kFieldNotSerialized);
    // Bounds in the piece's own space, which is why moving the piece does not by itself make them
    // wrong.
    SCRIPT_FIELD(_localBounds, ScriptRuntime::kFieldNotSerialized);
    // The template argument is the default body and the string is the name an override has to use.
    // Call the unprefixed method to reach an override; the Base one runs the default directly.
    builder.Virtual<&Self::BaseCaptureSplineLocalCache>("CaptureSplineLocalCache");
    builder.Virtual<&Self::BaseFindSpline>("FindSpline");
    // Family access is the runtime's form of protected: derived script classes can call and
    // override the method, other classes cannot.
    builder.Virtual<&Self::BaseStart>("Start", ScriptRuntime::kMethodFamily);
    builder.Virtual<&Self::BaseInitialize>("Initialize");
    builder.Virtual<&Self::BaseSetReference>("SetReference");
    builder.Virtual<&Self::BaseGetConnectionPosRot>("GetConnectionPosRot");
    builder.Virtual<&Self::BaseFinaliseInstancePass>("FinaliseInstancePass");
    builder.Virtual<&Self::BaseFinaliseMeshPass>("FinaliseMeshPass");
    builder.Virtual<&Self::BaseBuildPassInstance>("BuildPassInstance", ScriptRuntime::kMethodFamily);
    builder.Virtual<&Self::BaseSetInstance>("SetInstance", ScriptRuntime::kMethodFamily);
    builder.Virtual<&Self::BaseDestroyInstance>("DestroyInstance");
    builder.Virtual<&Self::BaseReconnectInstance>("ReconnectInstance", ScriptRuntime::kMethodFamily);
    builder.Virtual<&Self::BaseAreSplinesFlexible>("AreSplinesFlexible");
    builder.Virtual<&Self::BaseDisconnectOutput>("DisconnectOutput");
    builder.Virtual<&Self::BaseConnectInput>("ConnectInput");
    builder.Virtual<&Self::BaseConnectOutput>("ConnectOutput");
    builder.Virtual<&Self::BaseAlignToInput>("AlignToInput");
    builder.Virtual<&Self::BaseSetSplineAutoRefresh>("SetSplineAutoRefresh");
    builder.Virtual<&Self::BaseDrawGizmos>("DrawGizmos", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(get_reference);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(HasReference);
    SCRIPT_METHOD(HasInstance);
    SCRIPT_METHOD(get_localBounds);
    SCRIPT_METHOD(get_worldBounds);
    SCRIPT_METHOD(GetReferenceToInstanceMatrix);
    SCRIPT_METHOD(HasFeatures);
    SCRIPT_METHOD(MeetsTrackRequirements);
    SCRIPT_METHOD(ClearReference);
    SCRIPT_METHOD(BuildInstance);
    SCRIPT_METHOD(get_connectionsGroup);
    SCRIPT_METHOD(get_baseMeshLayersGroup);
    SCRIPT_METHOD(get_decorationLayersGroup);
    SCRIPT_METHOD(get_laneItemLayersGroup);
    SCRIPT_METHOD(HasBaseMeshLayers);
    SCRIPT_METHOD(HasDecorationLayers);
    SCRIPT_METHOD(HasLaneItemLayers);
    SCRIPT_METHOD(BuildLayers);
    SCRIPT_METHOD(BuildBaseMeshLayers);
    SCRIPT_METHOD(BuildDecorationLayers);
    SCRIPT_METHOD(BuildLaneItemLayers);
    SCRIPT_METHOD(DestroyBaseMeshLayers);
    SCRIPT_METHOD(DestroyDecorationLayers);
    SCRIPT_METHOD(DestroyLaneItemLayers);
    SCRIPT_METHOD(RandomiseLayerSeeds);
    SCRIPT_METHOD(OrderLaneItemLayerStartEndTf);
    SCRIPT_METHOD(CaclulateLocalBounds, ScriptRuntime::kMethodPrivate);
    // Two overloads share this name, so a bare member pointer would be ambiguous. The cast picks
    // one by its parameter, here the spline itself, and the next entry picks the lookup by name.
    builder.Method<static_cast<Game::IBendyBaked* (Self::*)(Game::BendySpline*)>(&Self::GetCachedSpline)>(
        "GetCachedSpline");
    builder.Method<static_cast<Game::IBendyBaked* (Self::*)(System::String*)>(&Self::GetCachedSpline)>(
        "GetCachedSpline");
    SCRIPT_METHOD(RestoreSplineLocalCache);
    SCRIPT_METHOD(OnTrackMoveCompleted);
    SCRIPT_METHOD(FindClosestPointOnLanes);
    SCRIPT_METHOD(FindClosestPointOnAlignment);
    SCRIPT_METHOD(SetSplineGizmoVisility);
    SCRIPT_METHOD(DetectKinks);
    SCRIPT_METHOD(GetConnections);
    SCRIPT_METHOD(GetAllConnectionPoints);
    SCRIPT_METHOD(AddConnectionPoint);
    SCRIPT_METHOD(RemoveConnectionPoint);
    SCRIPT_METHOD(UpdateConnectionPointIndexes);
    SCRIPT_METHOD(DisconnectInput);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(DisconnectAll);
    SCRIPT_METHOD(GetSyncModeToTrack);
    SCRIPT_METHOD(GetConnectionHeadingMode);
    SCRIPT_METHOD(HasActiveConnections);
    SCRIPT_METHOD(GetNumActiveConnections);
    SCRIPT_METHOD(GetAllAdjacentTrack);
    // Overloaded as well: the first form takes just the list, the second also a direction. The
    // list is passed by reference to its pointer, so its type must be spelled exactly for the cast
    // to compile.
    builder.Method<static_cast<void (Self::*)(Self::TrackList*&)>(&Self::FindConnectedTracks)>("FindConnectedTracks");
    builder.Method<static_cast<void (Self::*)(Game::TrackConnectionDirection, Self::TrackList*&)>(
        &Self::FindConnectedTracks)>("FindConnectedTracks");
    SCRIPT_METHOD(CanConnectOutputTo);
    SCRIPT_METHOD(CanConnectInputTo);
    SCRIPT_METHOD(FindAllConnectionsWithinRange);
    SCRIPT_METHOD(AutoConnectOutputs);
}
