/*
 * Implements a track piece whose shape comes from a spline path with one input and one output.
 * Connecting pieces moves the flexible path ends together and drops built instances that no longer
 * fit; aligning then eases the ends towards fixed neighbours and matches rotations at joins.
 * Building copies the reference and bends its alignment and lane splines along the path.
 * Neighbours are always read through connection point 0 of each side, so the piece must be
 * initialised before it is connected, aligned or built. Static mode makes the splines count as
 * fixed, which changes how both this piece and its neighbours treat the shared ends.
 */
#include "Game/Track/Pieces/DynamicTrack.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/AlignSpline.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/DynamicTrackSpline.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{

// The alive check comes before the type test, so a null or destroyed piece gives null, as does a
// piece of another type. Callers can then chain neighbour lookups with a single null test.
template <class T>
T* DynamicTrackAs(TrackBase* track)
{
    return ObjectAlive(track) ? ScriptRuntime::As<T>(reinterpret_cast<System::Object*>(track)) : nullptr;
}

BendySplineSegment* DynamicTrackFirst(BendySpline* spline)
{
    return BendySpline_GetLastControlPoint::GetFirstControlPoint(spline);
}

BendySplineSegment* DynamicTrackLast(BendySpline* spline)
{
    return BendySpline_GetLastControlPoint::GetLastControlPoint(spline);
}

void DynamicTrackMoveTo(BendySplineSegment* cp, Vector3 position)
{
    Ref<OrrinEngine::Transform>(Ref<BendySplineSegment>(cp)->get_Transform())->set_position(position);
}

void DynamicTrackTurnTo(BendySplineSegment* cp, Quaternion rotation)
{
    Ref<OrrinEngine::Transform>(Ref<BendySplineSegment>(cp)->get_Transform())->set_rotation(rotation);
}
}

DynamicTrack* DynamicTrack::Create()
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"Dynamic Track">());
    Ref<DynamicTrack> track = gameObject->AddComponent<DynamicTrack>();
    track->Initialize();
    return track.Get();
}

// Setting the current value again does nothing and keeps the connections. On a real change the
// flag is written last, so anything that asks about flexibility during the disconnects still gets
// the old mode.
void DynamicTrack::set_staticMode(bool value)
{
    if (value == _staticMode)
        return;
    if (value && HasInstance())
        DestroyInstance();
    TrackBase::DisconnectInput(0);
    TrackBase::DisconnectOutput(0);
    _staticMode = value;
}

DynamicTrackRef* DynamicTrack::get_dynReference()
{
    return ScriptRuntime::Cast<DynamicTrackRef>(reinterpret_cast<System::Object*>(_refTrack));
}

DynamicTrackRef* DynamicTrack::get_dynInstance()
{
    return ScriptRuntime::Cast<DynamicTrackRef>(reinterpret_cast<System::Object*>(_instance));
}

// Reads point 0 of the chosen side, which DynamicInitialize creates. An unjoined side, or one
// whose partner has been destroyed, gives null.
TrackBase* DynamicTrack::NeighbourThrough(TrackConnectionDirection direction)
{
    ConnectionList* points = direction == TrackConnectionDirection::Output ? outputConnections : inputConnections;
    TrackConnectionPoint* point = Ref<ConnectionList>(points)->get_Item(0);
    TrackConnectionPoint* other = Ref<TrackConnectionPoint>(point)->other;
    return ObjectAlive(other) ? other->parentTrack : nullptr;
}

TrackBase* DynamicTrack::GetNextTrack()
{
    return NeighbourThrough(TrackConnectionDirection::Output);
}

TrackBase* DynamicTrack::GetPrevTrack()
{
    return NeighbourThrough(TrackConnectionDirection::Input);
}

DynamicTrack* DynamicTrack::GetNextAsDynamicTrack()
{
    return DynamicTrackAs<DynamicTrack>(GetNextTrack());
}

DynamicTrack* DynamicTrack::GetPrevAsDynamicTrack()
{
    return DynamicTrackAs<DynamicTrack>(GetPrevTrack());
}

StaticTrack* DynamicTrack::GetNextAsStaticTrack()
{
    return DynamicTrackAs<StaticTrack>(GetNextTrack());
}

StaticTrack* DynamicTrack::GetPrevAsStaticTrack()
{
    return DynamicTrackAs<StaticTrack>(GetPrevTrack());
}

// Walks back through dynamic neighbours until there is none. The caller check ends the walk on a
// closed loop: in A, B, C, A started from B it visits A, then C, then finds B again and returns
// it.
DynamicTrack* DynamicTrack::FindRootDynamicTrack(DynamicTrack* caller)
{
    DynamicTrack* at = this;
    for (;;)
    {
        DynamicTrack* previous = at->GetPrevAsDynamicTrack();
        if (previous == nullptr)
            return at;
        if (previous == caller)
            return caller;
        at = previous;
    }
}

// Lists the run from its root forwards. With A, B, C joined in a row, calling this on B gives A,
// B, C. The Contains test ends the walk on a closed loop, where the last piece leads back to the
// first one listed.
DynamicTrack::DynamicTrackList* DynamicTrack::FindDynamicTrackChain()
{
    auto* chain = ScriptRuntime::New<DynamicTrackList>();
    DynamicTrack* at = FindRootDynamicTrack();
    while (at != nullptr && !chain->Contains(at))
    {
        chain->Add(at);
        at = at->GetNextAsDynamicTrack();
    }
    return chain;
}

// The outputs are reset first, so they hold a zero position and identity rotation whenever this
// returns false. A flexible neighbour also gives false, since its end can move and is no fixed
// target.
bool DynamicTrack::FixedNeighbourPose(TrackConnectionDirection direction, Vector3& pos, Quaternion& rot)
{
    pos = Vector3();
    rot = Quaternion::get_identity();
    TrackBase* neighbour = NeighbourThrough(direction);
    if (!ObjectAlive(neighbour) || neighbour->AreSplinesFlexible())
        return false;
    ConnectionList* points = direction == TrackConnectionDirection::Output ? outputConnections : inputConnections;
    const int32_t id = Ref<TrackConnectionPoint>(Ref<ConnectionList>(points)->get_Item(0)->other)->get_connectionId();
    // The joined point lies on the neighbour's opposite side: this piece's output meets the
    // neighbour's input, so the direction is flipped before asking for the pose.
    const TrackConnectionDirection theirs =
        direction == TrackConnectionDirection::Output ? TrackConnectionDirection::Input : TrackConnectionDirection::Output;
    neighbour->GetConnectionPosRot(theirs, id, pos, rot);
    return true;
}

// Works in order: ends are pulled to fixed neighbours, the path is refreshed if needed, and only
// then are orientations read from it and written to the end points. Reading them earlier would use
// the shape from before the alignment.
void DynamicTrack::AlignDynamicPaths()
{
    Ref<DynamicTrackSpline> path(dynamicPath);
    Vector3 posIn, posOut;
    Quaternion rotIn, rotOut;
    const bool alignIn = FixedNeighbourPose(TrackConnectionDirection::Input, posIn, rotIn);
    const bool alignOut = FixedNeighbourPose(TrackConnectionDirection::Output, posOut, rotOut);
    // Each flag tells whether its pose is real. With a fixed neighbour on one side only, the other
    // side passes false and its placeholder pose.
    if (alignIn || alignOut)
        AlignSpline::Align(path.Get(), alignIn, posIn, rotIn, alignOut, posOut, rotOut, staticAlignDistanceIn,
                           staticAlignDistanceOut, AlignSpline::kMinCPsPerConn);
    if (!path->get_IsInitialized())
        path->RefreshImmediately();
    // Only the join with the next piece is handled here. The join with a previous dynamic piece is
    // turned when that piece runs this method.
    DynamicTrack* next = GetNextAsDynamicTrack();
    if (next != nullptr && next->AreSplinesFlexible())
    {
        // Both points of the join get the same rotation, taken from the end of this path, so the
        // two paths meet without a kink.
        const Quaternion end = path->GetOrientationFast(1.0f);
        DynamicTrackTurnTo(DynamicTrackLast(path.Get()), end);
        DynamicTrackTurnTo(DynamicTrackFirst(next->dynamicPath), end);
    }
    // An end with no neighbour takes the direction the path itself has there, as nothing else
    // dictates it.
    if (!ObjectAlive(GetPrevTrack()))
        DynamicTrackTurnTo(DynamicTrackFirst(path.Get()), path->GetOrientationFast(0.0f));
    if (!ObjectAlive(GetNextTrack()))
        DynamicTrackTurnTo(DynamicTrackLast(path.Get()), path->GetOrientationFast(1.0f));
}

// The path's cache is stored in the same map as the base's entries, keyed by the spline, so the
// base capture runs first and this entry is added to its result.
void DynamicTrack::DynamicCaptureSplineLocalCache()
{
    BaseCaptureSplineLocalCache();
    Ref<DynamicTrackSpline> path(dynamicPath);
    auto* cache = ScriptRuntime::New<BendySplineLocalCache>();
    cache->Capture(path.Get());
    path->skipDeinitialiseOnDisable = true;
    splineLocalCache->Add(path.Get(), cache);
}

// The path is tested before the base search, so it wins if another spline of the piece has the
// same name.
BendySpline* DynamicTrack::DynamicFindSpline(System::String* name)
{
    if (ObjectAlive(dynamicPath) && dynamicPath->NameEquals(name))
        return dynamicPath;
    return BaseFindSpline(name);
}

void DynamicTrack::DynamicInitialize()
{
    // A piece loaded with its path and points keeps them.
    if (ObjectAlive(dynamicPath))
    {
        BaseInitialize();
        return;
    }
    dynamicPath = DynamicTrackSpline::CreateDefault();
    Ref<OrrinEngine::Transform> path(dynamicPath->get_transform());
    path->SetParent(get_transform().Get(), true);
    dynamicPath->owner = this;
    // The local pose is reset after parenting, which puts the path at the piece's origin with its
    // rotation, wherever it was created.
    path->set_localPosition(Vector3());
    path->set_localRotation(Quaternion::get_identity());
    AddConnectionPoint(TrackConnectionDirection::Input, -1);
    AddConnectionPoint(TrackConnectionDirection::Output, -1);
    BaseInitialize();
}

// The connection id is ignored because each side has a single end: the path's last control point
// for the output, its first for the input. The pose is in world space.
void DynamicTrack::DynamicGetConnectionPosRot(TrackConnectionDirection dir, int32_t, Vector3& pos, Quaternion& rot)
{
    Ref<DynamicTrackSpline> path(dynamicPath);
    BendySplineSegment* end =
        dir == TrackConnectionDirection::Output ? DynamicTrackLast(path.Get()) : DynamicTrackFirst(path.Get());
    Ref<OrrinEngine::Transform> t(Ref<BendySplineSegment>(end)->get_Transform());
    pos = t->get_position();
    rot = t->get_rotation();
}

// Copies the reference, places the copy at the start of the path, then bends each connected spline
// along the path at the sideways and vertical offset it had in the reference. The caller receives
// the new copy; it is not stored here.
TrackRefBase* DynamicTrack::DynamicBuildPassInstance()
{
    Ref<DynamicTrackSpline> path(dynamicPath);
    if (!path->get_IsInitialized())
        path->RefreshImmediately();
    Ref<DynamicTrackRef> reference(get_dynReference());
    Ref<DynamicTrackRef> copy(ScriptRuntime::Cast<DynamicTrackRef>(
        reinterpret_cast<System::Object*>(OrrinEngine::Object::Instantiate(reference.Get()))));
    Ref<OrrinEngine::Transform> placed(copy->get_transform());
    Ref<OrrinEngine::Transform> piece(get_transform());
    placed->SetParent(piece.Get(), true);
    // Square to the piece, so the splines' offsets are read in its frame.
    placed->set_localRotation(Quaternion::get_identity());
    placed->set_position(path->Interpolate(0.0f));
    copy->set_name(reference->get_name());

    auto* splines = ScriptRuntime::New<TrackRefBase::SplineList>();
    copy->FindConnectedAlignmentSplines(splines, true);
    copy->FindConnectedLaneSplines(splines, true);
    Ref<TrackRefConnectionPoint> input(copy->inputs->get_Item(0));
    // The start is taken once, before the loop, because bending the alignment spline moves its
    // points and would shift the offsets of the splines that follow.
    const Vector3 start =
        piece->InverseTransformPoint(Ref<BendySplineSegment>(input->alignmentSplineCP)->get_Position());
    Ref<IBendyBaked> baked(BendyBakedFactory::Create(path.Get(), -1));
    for (int32_t i = 0; i < splines->get_Count(); ++i)
    {
        Ref<TrackRefSpline> spline(splines->get_Item(i));
        spline->RefreshImmediately();
        // Offsets are measured from the alignment spline's start in the piece's frame. With that
        // start at x 0 and a lane starting at x 2.5 and the same height, the offset is (2.5, 0);
        // the alignment spline itself gets (0, 0). The z part is dropped, as the path supplies the
        // length.
        const Vector3 offset = piece->InverseTransformPoint(DynamicTrackFirst(spline.Get())->get_Position()) - start;
        DeformToSpline::DeformSplineEqualPoints(baked.Get(), spline.Get(), Vector2(offset.x, offset.y), 0.0f, 1.0f,
                                                false);
        spline->Granularity = baked->get_Granularity();
        spline->RefreshImmediately();
    }

    // The splines may have gained or lost points: the output points at their new ends.
    Ref<TrackRefConnectionPoint> output(copy->outputs->get_Item(0));
    // The old control point is used only to reach its spline, whose current last point then
    // replaces it. The lane list keeps its order, so lane numbers stay the same.
    output->alignmentSplineCP = DynamicTrackLast(Ref<BendySplineSegment>(output->alignmentSplineCP)->get_Spline());
    for (int32_t lane = 0; lane < output->laneCPs->get_Count(); ++lane)
        output->laneCPs->set_Item(
            lane, DynamicTrackLast(Ref<BendySplineSegment>(output->laneCPs->get_Item(lane))->get_Spline()));
    return copy.Get();
}

// The path's own markings show only while the piece has no instance. With one, its alignment
// splines are set to draw only when selected. Passing null or a destroyed instance brings the
// markings back.
void DynamicTrack::DynamicSetInstance(TrackRefBase* newInstance)
{
    Ref<DynamicTrackSpline> path(dynamicPath);
    const bool bare = !ObjectAlive(newInstance);
    path->ShowControlPoints = bare;
    path->ShowOrientation = bare;
    path->ShowConnections = bare;
    if (!bare)
    {
        auto* alignment = ScriptRuntime::New<TrackRefBase::SplineList>();
        newInstance->FindConnectedAlignmentSplines(alignment, true);
        for (int32_t i = 0; i < alignment->get_Count(); ++i)
            Ref<TrackRefSpline>(alignment->get_Item(i))->ShowGizmos = GizmoVisibility::OnlySelected;
    }
    BaseSetInstance(newInstance);
}

// The spline join is broken before the base call, while the next piece can still be reached
// through the connection point. Only a dynamic neighbour shares such a join.
void DynamicTrack::DynamicDisconnectOutput(int32_t outputId)
{
    TrackConnectionPoint* point = Ref<ConnectionList>(outputConnections)->get_Item(outputId);
    if (Ref<TrackConnectionPoint>(point)->HasConnection() && GetNextAsDynamicTrack() != nullptr)
        if (BendySplineSegment* end = DynamicTrackLast(dynamicPath))
            if (BendyConnection* junction = end->get_Connection())
                junction->Disconnect();
    BaseDisconnectOutput(outputId);
}

// The base call links the pieces first, then the path ends are brought together. If both are
// flexible they meet halfway, if one is flexible it moves to the other, and if neither is they
// stay put. A target that is not dynamic moves nothing here; AlignDynamicPaths handles fixed
// neighbours.
void DynamicTrack::DynamicConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId)
{
    BaseConnectOutput(outputId, target, targetInputId);
    const bool flexible = AreSplinesFlexible();
    if (DynamicTrack* next = DynamicTrackAs<DynamicTrack>(target))
    {
        const bool nextFlexible = next->AreSplinesFlexible();
        BendySplineSegment* last = DynamicTrackLast(dynamicPath);
        BendySplineSegment* first = DynamicTrackFirst(next->dynamicPath);
        if (flexible && nextFlexible)
            last->ConnectTo(first, HeadingMode::Auto, SyncMode::SyncPosAndRot, nullptr);
        const Vector3 l = last->get_Position();
        const Vector3 f = first->get_Position();
        if (flexible && nextFlexible)
        {
            // The middle is worked out once from positions read before either point moves: ends at
            // z 10 and 14 give 14 + (10 - 14) * 0.5 = 12 for both.
            const Vector3 middle = f + (l - f) * 0.5f;
            DynamicTrackMoveTo(first, middle);
            DynamicTrackMoveTo(last, middle);
        }
        else if (flexible)
            DynamicTrackMoveTo(last, f);
        else if (nextFlexible)
            DynamicTrackMoveTo(first, l);
    }
    // An instance is bent to the path as it was when built, so a flexible piece must drop it once
    // its end may have moved. The same holds for the target; fixed pieces keep theirs.
    if (HasInstance() && flexible)
        DestroyInstance();
    Ref<TrackBase> other(target);
    if (other->HasInstance() && other->AreSplinesFlexible())
        other->DestroyInstance();
}

void DynamicTrack::DynamicSetSplineAutoRefresh(bool autoRefresh)
{
    BaseSetSplineAutoRefresh(autoRefresh);
    Ref<DynamicTrackSpline>(dynamicPath)->AutoRefresh = autoRefresh;
}

// An uninitialised path draws nothing at all, not even the base gizmos. The width lines need the
// piece to be selected or the always-show flag set.
void DynamicTrack::DynamicDrawGizmos(bool selected)
{
    Ref<DynamicTrackSpline> path(dynamicPath);
    if (!path->get_IsInitialized())
        return;
    BaseDrawGizmos(selected);
    if (!selected && !alwaysShowMaxWidthSplines)
        return;
    Ref<IBendyBaked> baked(BendyBakedFactory::Create(path.Get(), -1));
    // One line is drawn on each side at half the width, so a width of 12 gives offsets of 6 and -6
    // from the path.
    for (float side : {maxTrackWidth * 0.5f, -maxTrackWidth * 0.5f})
    {
        Ref<IBendyBaked> edge(DeformToSpline::DeformSplineToSpline(baked.Get(), 100, baked->get_Granularity(),
                                                                   Vector2(side, 0.0f), 0.0f, 1.0f));
        edge->set_ShowControlPoints(false);
        edge->set_ShowApproximation(false);
        edge->set_ShowOrientation(false);
        edge->set_ShowTangents(false);
        edge->DrawGizmos(selected, OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f), -1);
    }
}

}

// Each override binds a Dynamic method to the piece protocol's plain name, so a call to FindSpline
// reaches DynamicFindSpline. A new replacement method has to be listed here as well to take
// effect.
SCRIPT_DEFINE_CLASS(Game::DynamicTrack, Game::TrackBase, "", "DynamicTrack", Game::GetScriptImage)
{
    using Self = Game::DynamicTrack;
    SCRIPT_FIELD(dynamicPath);
    SCRIPT_FIELD(staticAlignDistanceIn);
    SCRIPT_FIELD(staticAlignDistanceOut);
    SCRIPT_FIELD(_staticMode);
    SCRIPT_FIELD(alwaysShowMaxWidthSplines);
    builder.Override<&Self::DynamicCaptureSplineLocalCache>("CaptureSplineLocalCache");
    builder.Override<&Self::DynamicFindSpline>("FindSpline");
    builder.Override<&Self::DynamicInitialize>("Initialize");
    builder.Override<&Self::DynamicGetConnectionPosRot>("GetConnectionPosRot");
    builder.Override<&Self::DynamicBuildPassInstance>("BuildPassInstance", ScriptRuntime::kMethodFamily);
    builder.Override<&Self::DynamicSetInstance>("SetInstance", ScriptRuntime::kMethodFamily);
    builder.Override<&Self::DynamicAreSplinesFlexible>("AreSplinesFlexible");
    builder.Override<&Self::DynamicDisconnectOutput>("DisconnectOutput");
    builder.Override<&Self::DynamicConnectOutput>("ConnectOutput");
    builder.Override<&Self::DynamicSetSplineAutoRefresh>("SetSplineAutoRefresh");
    builder.Override<&Self::DynamicDrawGizmos>("DrawGizmos", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_staticMode);
    SCRIPT_METHOD(set_staticMode);
    SCRIPT_METHOD(get_dynReference);
    SCRIPT_METHOD(get_dynInstance);
    // The cast picks the overload without arguments, since the name alone also matches the base
    // version that takes an id.
    builder.Method<static_cast<void (Self::*)()>(&Self::DisconnectInput)>("DisconnectInput");
    builder.Method<static_cast<void (Self::*)()>(&Self::DisconnectOutput)>("DisconnectOutput");
    SCRIPT_METHOD(GetNextTrack);
    SCRIPT_METHOD(GetPrevTrack);
    SCRIPT_METHOD(GetNextAsDynamicTrack);
    SCRIPT_METHOD(GetPrevAsDynamicTrack);
    SCRIPT_METHOD(GetNextAsStaticTrack);
    SCRIPT_METHOD(GetPrevAsStaticTrack);
    SCRIPT_METHOD(AlignDynamicPaths);
    builder.Method<static_cast<Self* (Self::*)()>(&Self::FindRootDynamicTrack)>("FindRootDynamicTrack");
    builder.Method<static_cast<Self* (Self::*)(Self*)>(&Self::FindRootDynamicTrack)>("FindRootDynamicTrack");
    SCRIPT_METHOD(FindDynamicTrackChain);
}
