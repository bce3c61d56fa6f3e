/*
 * Manages the reference form of a track piece: its input and output connection points, the splines
 * reached through them, and the child groups that hold both. The two ordered point lists are the
 * core state; a point's place in its list is its connection id, so lists and ids must change
 * together. Splines are not listed here but gathered from the points on each request. Methods that
 * can be overridden go through a thin wrapper into the runtime's virtual call, with the default in
 * a Base-prefixed body. Before use as a reference, splines are named and then validated.
 */
#include "Game/Track/Pieces/TrackRefBase.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <limits>
#include <string>

namespace Game
{

using OrrinEngine::Transform;
using System::String;

namespace
{
// Returns a child group, finding or creating it on first use. The cache is the caller's own field
// taken by reference, so the result is remembered there, and a field that no longer tests as a
// live object is filled again.
Transform* TrackRefCachedGroup(Transform*& cache, Transform* parent, String* name)
{
    if (!OrrinEngine::Object::op_Implicit(cache))
        cache = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(parent, name);
    return cache;
}

// Ends the default bodies that derived pieces have to replace. It does not return, so those bodies
// need no return value.
[[noreturn]] void TrackRefNotImplemented()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}

// An ordinal comparison looks at the exact characters: case counts, and the language settings of
// the machine do not.
bool TrackRefStartsWith(String* text, const char* prefix)
{
    return ScriptRuntime::Ref<String>(text)->StartsWith(String::New(prefix), System::StringComparison::Ordinal);
}
}

// Both lists exist from the start, so the methods here can count and walk them without a null
// test, even on a piece with no points.
TrackRefBase::TrackRefBase()
    : inputs(ScriptRuntime::New<ConnectionPointList>()), outputs(ScriptRuntime::New<ConnectionPointList>())
{
}

// Makes a ready-to-edit piece: a game object with the given component type, its guide groups, one
// input, one output and the spline group. The type must derive from TrackRefBase, since the cast
// of the new component is not checked.
TrackRefBase* TrackRefBase::CreateOfType(String* name, System::Type* type)
{
    // Counted before the new object is made, hence the + 1: with two pieces of the type present,
    // the name Track becomes Track 3. After a deletion the same number can come up again, so the
    // name is no unique key.
    const int32_t existing = ScriptRuntime::Ref<System::Array>(OrrinEngine::Object::FindObjectsOfType(type))->get_Length();
    String* objectName = String::Concat(name, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(existing + 1));
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(objectName);
    ScriptRuntime::Ref<TrackRefBase> created(reinterpret_cast<TrackRefBase*>(gameObject->AddComponent(type)));
    // The getters are called for their side effect of creating the groups.
    created->get_splineGuideGroup();
    created->get_laneSplineGuideGroup();
    created->get_alignmentSplineGuideGroup();
    created->AddConnectionPoint(TrackConnectionDirection::Input, -1);
    created->AddConnectionPoint(TrackConnectionDirection::Output, -1);
    created->get_splineGroup();
    return created.Get();
}

// Asking for a group creates it. The nested guide groups ask for this one as their parent, so
// requesting one of them can create two levels at once.
Transform* TrackRefBase::get_splineGuideGroup()
{
    return TrackRefCachedGroup(_splineGuideGroup, get_transform().Get(), ScriptRuntime::Literal<"SplineGuides">());
}

Transform* TrackRefBase::get_alignmentSplineGuideGroup()
{
    return TrackRefCachedGroup(_alignmentSplineGuideGroup, get_splineGuideGroup(), ScriptRuntime::Literal<"Alignment">());
}

Transform* TrackRefBase::get_laneSplineGuideGroup()
{
    return TrackRefCachedGroup(_laneSplineGuideGroup, get_splineGuideGroup(), ScriptRuntime::Literal<"Lanes">());
}

Transform* TrackRefBase::get_splineGroup()
{
    return TrackRefCachedGroup(_splineGroup, get_transform().Get(), ScriptRuntime::Literal<"Splines">());
}

// Sits below the spline group and shares its name with the guides' alignment group; only the
// parent tells the two apart.
Transform* TrackRefBase::get_alignmentSplineGroup()
{
    return TrackRefCachedGroup(_alignmentSplineGroup, get_splineGroup(), ScriptRuntime::Literal<"Alignment">());
}

Transform* TrackRefBase::get_laneSplineGroup()
{
    return TrackRefCachedGroup(_laneSplineGroup, get_splineGroup(), ScriptRuntime::Literal<"Lane Splines">());
}

Transform* TrackRefBase::get_refConnectionGroup()
{
    return TrackRefCachedGroup(_refConnectionGroup, get_transform().Get(),
                               ScriptRuntime::Literal<"Connection Points">());
}

// Has the same name as the lane spline group but hangs directly under the piece, not under its
// spline group. Code that searches by name must start from the right parent.
Transform* TrackRefBase::get_lanesGroup()
{
    return TrackRefCachedGroup(_lanesGroup, get_transform().Get(), ScriptRuntime::Literal<"Lane Splines">());
}

// Reads the cached field without creating anything, so it can be asked without changing the scene.
// It is false until the group has been requested or stored once, even if a child of that name
// exists.
bool TrackRefBase::get_hasSplineGuideGroup()
{
    return OrrinEngine::Object::op_Implicit(_splineGuideGroup);
}

bool TrackRefBase::get_hasSplineGroup()
{
    return OrrinEngine::Object::op_Implicit(_splineGroup);
}

// Having an owner is the whole difference: with a live owner the piece is an instance, otherwise a
// reference.
TrackRefType TrackRefBase::get_trackRefType()
{
    return OrrinEngine::Object::op_Implicit(owner) ? TrackRefType::Instance : TrackRefType::Reference;
}

// Returns the piece's own list, not a copy. Adding or removing through it skips the renumbering
// that AddConnectionPoint and RemoveConnectionPoint do.
TrackRefBase::ConnectionPointList* TrackRefBase::GetConnections(TrackConnectionDirection dir)
{
    return dir == TrackConnectionDirection::Output ? outputs : inputs;
}

// Inputs come first, then outputs. The list is new, so it can be changed freely, but the points in
// it are the piece's own. With 2 inputs, the first output is at position 2 although its connection
// id is 0.
TrackRefBase::ConnectionPointList* TrackRefBase::GetAllConnectionPointRefs()
{
    ScriptRuntime::Ref<ConnectionPointList> ins(inputs);
    ScriptRuntime::Ref<ConnectionPointList> outs(outputs);
    auto* all = ScriptRuntime::New<ConnectionPointList>(ins->get_Count() + outs->get_Count());
    all->AddRange(ins.Get());
    all->AddRange(outs.Get());
    return all;
}

// Inserts a new point at the index, or at the end for -1. The index may equal the count, which
// also appends. Inserting at 1 into a list of three gives the new point id 1 and turns the old ids
// 1 and 2 into 2 and 3.
void TrackRefBase::AddConnectionPoint(TrackConnectionDirection dir, int32_t index)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    if (index == -1)
        index = list->get_Count();
    // Checked first so that a bad index leaves no stray point under the group.
    if (index < 0 || index > list->get_Count())
        ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentOutOfRangeException>(ScriptRuntime::Literal<"index">()));
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>();
    ScriptRuntime::Ref<TrackRefConnectionPoint> point = gameObject->AddComponent<TrackRefConnectionPoint>();
    point->get_transform()->SetParent(get_refConnectionGroup(), true);
    point->Setup(this, dir, index);
    list->Insert(index, point.Get());
    // Starts at the new point, as those before it keep their places.
    UpdateConnectionPointIndexes(dir, index);
}

// Brings ids and names back in line with list positions, from the starting index on. It must run
// after each insertion or removal, because other methods use an id as a list index.
void TrackRefBase::UpdateConnectionPointIndexes(TrackConnectionDirection dir, int32_t startingIndex)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    for (int32_t i = startingIndex; i < list->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefConnectionPoint> point(list->get_Item(i));
        // Set before the name is updated, so that the update sees the new id.
        point->connectionId = i;
        point->UpdateName();
    }
}

// Removes the point at the index, or the last one for -1, and destroys its game object. An empty
// list is left alone. Removing index 0 of three turns ids 1 and 2 into 0 and 1.
void TrackRefBase::RemoveConnectionPoint(TrackConnectionDirection dir, int32_t index)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    if (list->get_Count() == 0)
        return;
    if (index == -1)
        index = list->get_Count() - 1;
    // Read before anything is destroyed, so an index outside the list fails here while the piece
    // is still whole.
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(list->get_Item(index));
    OrrinEngine::Object::DestroyImmediate(point->get_gameObject().Get());
    list->RemoveAt(index);
    // After RemoveAt the next point stands at this same index. If the last one was removed, the
    // loop inside has nothing to do.
    UpdateConnectionPointIndexes(dir, index);
}

// Moves each connection point onto its alignment control point. Every point must have that control
// point set; AreAllConnectionsSetup reports those that do not.
void TrackRefBase::UpdateConnectionPointPositions()
{
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            ScriptRuntime::Ref<TrackRefConnectionPoint> point(list->get_Item(i));
            point->get_transform()->set_position(ScriptRuntime::Ref<BendySplineSegment>(point->alignmentSplineCP)->get_Position());
        }
}

// Finds which connection a control point belongs to. A spline's first point is looked up among the
// inputs and its last among the outputs; points in between give -1. The id alone does not tell the
// side: 0 can be the first input or the first output.
int32_t TrackRefBase::FindConnectionId(BendySplineSegment* cp)
{
    ScriptRuntime::Ref<BendySplineSegment> point(cp);
    ConnectionPointList* list = nullptr;
    // Tested first, so on a spline with a single point that point counts as an input.
    if (point->get_ControlPointIndex() == 0)
        list = inputs;
    else if (OrrinEngine::Object::op_Equality(point.Get(),
                                              BendySpline_GetLastControlPoint::GetLastControlPoint(point->get_Spline())))
        list = outputs;
    else
        return -1;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefConnectionPoint> connection(list->get_Item(i));
        // A connection matches through its alignment point or through one of its lane points, so
        // all of these share one id.
        if (OrrinEngine::Object::op_Equality(connection->alignmentSplineCP, point.Get()))
            return i;
        for (int32_t lane = 0; lane < connection->laneCPs->get_Count(); ++lane)
            if (OrrinEngine::Object::op_Equality(connection->laneCPs->get_Item(lane), point.Get()))
                return i;
    }
    return -1;
}

// The wrapper makes a virtual call, so a derived class's override runs if there is one. Calling
// BaseStart directly would skip it. The other wrappers below work the same way.
void TrackRefBase::Start()
{
    ScriptRuntime::CallVirtual<&TrackRefBase::BaseStart>(this);
}

bool TrackRefBase::CanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId)
{
    return ScriptRuntime::CallVirtual<&TrackRefBase::BaseCanConnectOutputTo>(this, outputId, target, targetInputId);
}

// Both pieces must accept each other's type, so either can refuse, and the two points must be
// symmetrical. The ids are used as list indexes only after both types have agreed, and they must
// be valid then.
bool TrackRefBase::BaseCanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId)
{
    ScriptRuntime::Ref<TrackRefBase> other(target);
    return CanConnectToType(other.Get()) && other->CanConnectToType(this) &&
           TrackRefConnectionPoint::AreConnectionsSymetrical(outputs->get_Item(outputId),
                                                             other->inputs->get_Item(targetInputId));
}

bool TrackRefBase::CanConnectTo(TrackRefBase* target)
{
    return ScriptRuntime::CallVirtual<&TrackRefBase::BaseCanConnectTo>(this, target);
}

bool TrackRefBase::CanConnectToType(TrackRefBase* target)
{
    return ScriptRuntime::CallVirtual<&TrackRefBase::BaseCanConnectToType>(this, target);
}

// There is no default answer: a piece type without its own override raises an exception here, and
// so does BaseCanConnectOutputTo when it asks such a piece.
bool TrackRefBase::BaseCanConnectToType(TrackRefBase*)
{
    TrackRefNotImplemented();
}

TrackBase* TrackRefBase::CreateTrackPiece()
{
    return ScriptRuntime::CallVirtual<&TrackRefBase::BaseCreateTrackPiece>(this);
}

TrackBase* TrackRefBase::BaseCreateTrackPiece()
{
    TrackRefNotImplemented();
}

void TrackRefBase::FinaliseForInstance(TrackBase* newOwner)
{
    ScriptRuntime::CallVirtual<&TrackRefBase::BaseFinaliseForInstance>(this, newOwner);
}

// Sets up spline ownership and display for a placed piece. All of its splines are first made
// quiet, then the alignment splines are switched back on, so the two loops cannot change places.
// The new owner passed in is not used by this default.
void TrackRefBase::BaseFinaliseForInstance(TrackBase*)
{
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefSpline> spline(own->get_Item(i));
        // The spline's owner is this piece, not the track that owns the piece.
        spline->owner = this;
        spline->ShowConnections = false;
        spline->ShowControlPoints = false;
        spline->ShowOrientation = false;
        spline->ShowGizmos = GizmoVisibility::OnlySelected;
    }
    // Alignment splines were part of the first loop too. They end with gizmos always shown and
    // connections visible, while control points and orientation stay hidden.
    SplineList* alignment = ScriptRuntime::New<SplineList>();
    FindConnectedAlignmentSplines(alignment, true);
    for (int32_t i = 0; i < alignment->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefSpline> spline(alignment->get_Item(i));
        spline->ShowControlPoints = false;
        spline->ShowGizmos = GizmoVisibility::Always;
        spline->ShowConnections = true;
    }
}

void TrackRefBase::FinaliseMeshPass()
{
    ScriptRuntime::CallVirtual<&TrackRefBase::BaseFinaliseMeshPass>(this);
}

bool TrackRefBase::ValidateSetupForReference(bool logErrors)
{
    return ScriptRuntime::CallVirtual<&TrackRefBase::BaseValidateSetupForReference>(this, logErrors);
}

// Runs both checks before combining them, so one call can log a connection problem and a naming
// problem together. Putting the calls straight into the return would skip the second after a
// failure.
bool TrackRefBase::BaseValidateSetupForReference(bool logErrors)
{
    const bool connections = AreAllConnectionsSetup(logErrors);
    const bool names = AreSplineNamesUnique(logErrors);
    return connections && names;
}

// Connects from the output's side. Both ids are list positions and must exist; whether the pieces
// fit is not checked here but by CanConnectOutputTo.
void TrackRefBase::ConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId, SyncMode syncMode,
                                   HeadingMode headingMode)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint>(outputs->get_Item(outputId))
        ->ConnectTo(ScriptRuntime::Ref<TrackRefBase>(target)->inputs->get_Item(targetInputId), syncMode, headingMode);
}

void TrackRefBase::DisconnectOutput(int32_t outputId)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint>(outputs->get_Item(outputId))->Disconnect();
}

void TrackRefBase::DisconnectAll()
{
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefConnectionPoint>(list->get_Item(i))->Disconnect();
}

// Collects alignment splines by asking the input points, then the output points. The caller
// supplies the list and it is not cleared, which lets several searches fill one list.
void TrackRefBase::FindConnectedAlignmentSplines(SplineList*& foundSplines, bool restrictToThisTrack)
{
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefConnectionPoint>(list->get_Item(i))
                ->FindConnectedAlignmentSplines(foundSplines, restrictToThisTrack);
}

void TrackRefBase::FindConnectedLaneSplines(SplineList*& foundSplines, bool restrictToThisTrack)
{
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefConnectionPoint>(list->get_Item(i))
                ->FindConnectedLaneSplines(foundSplines, restrictToThisTrack);
}

void TrackRefBase::FindAllConnectedSplines(SplineList*& splines, bool restrictToThisTrack)
{
    FindConnectedAlignmentSplines(splines, restrictToThisTrack);
    FindConnectedLaneSplines(splines, restrictToThisTrack);
}

// Gathers the splines of this piece anew on each call. A spline that no connection point leads to
// is not included. Since every call walks all points, callers fetch the list once and loop over
// that.
TrackRefBase::SplineList* TrackRefBase::OwnSplines()
{
    SplineList* splines = ScriptRuntime::New<SplineList>();
    FindAllConnectedSplines(splines, true);
    return splines;
}

// Returns the first spline with exactly this name, or null. It is only dependable when the names
// are unique, which AreSplineNamesUnique checks.
TrackRefSpline* TrackRefBase::FindSpline(String* name)
{
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
        if (String::Equals(ScriptRuntime::Ref<TrackRefSpline>(own->get_Item(i))->get_name(), name))
            return own->get_Item(i);
    return nullptr;
}

void TrackRefBase::RefreshAllMySplines()
{
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
        ScriptRuntime::Ref<TrackRefSpline>(own->get_Item(i))->RefreshImmediately();
}

// Gives every spline the same quiet display. Unlike the instance setup, it leaves ownership and
// the connection display untouched.
void TrackRefBase::FinaliseForReference()
{
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefSpline> spline(own->get_Item(i));
        spline->ShowGizmos = GizmoVisibility::OnlySelected;
        spline->ShowControlPoints = false;
        spline->ShowOrientation = false;
    }
}

// Renames the splines after the connections they touch. An alignment spline from the first input
// to the second output becomes Align I:A O:B, and lane 0 between the same points becomes Lane I:A0
// O:B0. Earlier names are discarded first, so running it again does not pile up tags.
// AreSplineNamesUnique expects these same two prefixes.
void TrackRefBase::NameSplines()
{
    SplineList* lanes = ScriptRuntime::New<SplineList>();
    FindConnectedLaneSplines(lanes, true);
    for (int32_t i = 0; i < lanes->get_Count(); ++i)
        ScriptRuntime::Ref<TrackRefSpline>(lanes->get_Item(i))->set_name(ScriptRuntime::Literal<"Lane">());
    // Runs after the lanes, so a spline found by both searches ends up with the alignment name.
    SplineList* alignment = ScriptRuntime::New<SplineList>();
    FindConnectedAlignmentSplines(alignment, true);
    for (int32_t i = 0; i < alignment->get_Count(); ++i)
        ScriptRuntime::Ref<TrackRefSpline>(alignment->get_Item(i))->set_name(ScriptRuntime::Literal<"Align">());
    ScriptRuntime::Ref<SplineList> all(OwnSplines());
    // One flag per spline in the list, set once a connection has added its tag, so that the rest
    // can be numbered at the end.
    auto* named = ScriptRuntime::ArrayOf<bool>::New(all->get_Count());
    const struct
    {
        ConnectionPointList* list;
        const char* prefix;
    } sides[] = {{inputs, " I:"}, {outputs, " O:"}};
    for (const auto& side : sides)
        for (int32_t l = 0; l < side.list->get_Count(); ++l)
        {
            ScriptRuntime::Ref<TrackRefConnectionPoint> point(side.list->get_Item(l));
            // The letter is the point's place on its side: A for the first, B for the second.
            const std::string tag = std::string(side.prefix) + static_cast<char>('A' + l);
            for (int32_t m = 0; m < all->get_Count(); ++m)
            {
                TrackRefSpline* spline = all->get_Item(m);
                // Tags are appended, not set, since a spline usually meets one point at each end
                // and needs both tags.
                if (OrrinEngine::Object::op_Equality(point->GetAlignment(), spline))
                {
                    spline->set_name(String::Concat(spline->get_name(), String::New(tag)));
                    (*named)[m] = true;
                }
                for (int32_t lane = 0; lane < point->get_laneCount(); ++lane)
                    if (OrrinEngine::Object::op_Equality(point->GetLane(lane), spline))
                    {
                        // The lane number follows the letter, which keeps lanes of the same point
                        // apart: A0, A1.
                        spline->set_name(String::Concat(spline->get_name(), String::New(tag + std::to_string(lane))));
                        (*named)[m] = true;
                    }
            }
        }
    // Splines no connection claimed get a running number instead. Lanes and alignment splines
    // share the counter, so two of them could become Align 0 and Lane 1.
    int32_t k = 0;
    for (int32_t m = 0; m < all->get_Count(); ++m)
        if (!(*named)[m])
        {
            TrackRefSpline* spline = all->get_Item(m);
            spline->set_name(String::Concat(spline->get_name(), String::New(" " + std::to_string(k++))));
        }
}

void TrackRefBase::OrientSplineCPsToCurve()
{
    for (ConnectionPointList* list : {inputs, outputs})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefConnectionPoint>(list->get_Item(i))->OrientEndCPsToCurve();
}

// Below 1, everything is shown. From 1 up, only the gizmos remain, and at exactly
// MaxSplineVisibility they are limited to selected splines. A larger number therefore means less
// on screen.
void TrackRefBase::SetSplineVisibility(int32_t level)
{
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefSpline> spline(own->get_Item(i));
        spline->ShowOrientation = level < 1;
        spline->ShowControlPoints = level < 1;
        spline->ShowConnections = level < 1;
        spline->ShowGizmos = level == MaxSplineVisibility ? GizmoVisibility::OnlySelected : GizmoVisibility::Always;
    }
}

// Checks that the piece has inputs and outputs, that each point has an alignment spline and lanes,
// and that they are in order. It stops at the first problem, so a caller sees one message per run.
bool TrackRefBase::AreAllConnectionsSetup(bool logErrors)
{
    const std::string name = TrackText(get_name());
    System::Object* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    // Always returns false, so a check can report and leave in one statement. The result does not
    // depend on logging.
    auto fail = [logErrors](const std::string& message, System::Object* context) {
        if (logErrors)
            GameLogError(message, context);
        return false;
    };
    if (inputs->get_Count() == 0)
        return fail(name + " must have input connection points!", self);
    if (outputs->get_Count() == 0)
        return fail(name + " must have output connection points!", self);
    for (ConnectionPointList* list : {inputs, outputs})
    {
        // Starts below every finite number, so the first point on a side passes the order test.
        // Inputs and outputs are ordered separately, each with a fresh start.
        float previousX = -std::numeric_limits<float>::infinity();
        for (int32_t c = 0; c < list->get_Count(); ++c)
        {
            ScriptRuntime::Ref<TrackRefConnectionPoint> cp(list->get_Item(c));
            System::Object* context = reinterpret_cast<System::Object*>(cp->get_gameObject().Get());
            if (!OrrinEngine::Object::op_Implicit(cp->alignmentSplineCP))
                return fail(name + " alignment spline is not set.", context);
            const float x = cp->get_transform()->InverseTransformPoint(cp->alignmentSplineCP->get_Position()).x;
            // Equal values are allowed: -2, 0, 0, 3 passes, while 3, 1 fails. Written as a
            // negation so that a value that is not a number fails too.
            if (!(x >= previousX))
                return fail(name +
                                " TrackGeneration expects connection order to be left to right, left most being "
                                "positioned further down the x axis. ",
                            context);
            previousX = x;
            ScriptRuntime::Ref<TrackRefConnectionPoint::SegmentList> lanes(cp->laneCPs);
            if (lanes->get_Count() == 0)
                return fail(name + " connection:" + TrackText(cp->get_name()) + "  must have some lane splines described!",
                            context);
            for (int32_t i = 0; i < lanes->get_Count(); ++i)
            {
                BendySplineSegment* lane = lanes->get_Item(i);
                if (!OrrinEngine::Object::op_Implicit(lane))
                    return fail(name + "'s lanes are not all setup.", context);
                // Splines are compared, not control points. The check stays within one connection
                // point, so a lane may still serve an input at one end and an output at the other.
                if (OrrinEngine::Object::op_Equality(lane->get_Spline(), cp->alignmentSplineCP->get_Spline()))
                    return fail(name + " cannot re-use alignment spline as lane spline", context);
                for (int32_t j = 0; j < lanes->get_Count(); ++j)
                {
                    if (j == i)
                        continue;
                    BendySplineSegment* laneJ = lanes->get_Item(j);
                    // Tested here as well, because the outer loop has not reached the later lanes
                    // yet and the next check reads the lane's spline.
                    if (!OrrinEngine::Object::op_Implicit(laneJ))
                        return fail(name + "'s lanes are not all setup.", context);
                    if (OrrinEngine::Object::op_Equality(laneJ->get_Spline(), lane->get_Spline()))
                        return fail(name + " cannot re-use lane splines.", context);
                }
            }
        }
    }
    return true;
}

// Requires each spline name to start with Align or Lane and to occur once. It stops at the first
// failure. A piece without reachable splines passes; missing connections are the other check's
// concern.
bool TrackRefBase::AreSplineNamesUnique(bool logErrors)
{
    const std::string name = TrackText(get_name());
    System::Object* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    ScriptRuntime::Ref<SplineList> own(OwnSplines());
    for (int32_t i = 0; i < own->get_Count(); ++i)
    {
        String* splineName = ScriptRuntime::Ref<TrackRefSpline>(own->get_Item(i))->get_name();
        // Case matters, so a name starting with a small letter is refused.
        if (!TrackRefStartsWith(splineName, "Align") && !TrackRefStartsWith(splineName, "Lane"))
        {
            if (logErrors)
                GameLogError(name + " must have consistently named splines! Run the 'Name Splines' button", self);
            return false;
        }
        // Each name is compared with all the others, skipping itself. The work grows with the
        // square of the number of splines.
        for (int32_t j = 0; j < own->get_Count(); ++j)
            if (j != i && String::Equals(ScriptRuntime::Ref<TrackRefSpline>(own->get_Item(j))->get_name(), splineName))
            {
                if (logErrors)
                    GameLogError(name + " must have uniquely named splines! Run the 'Name Splines' button", self);
                return false;
            }
    }
    return true;
}

}

// From here on the enums and the class are registered with the script runtime. The enum entries
// come from the lists that define their C++ values.
SCRIPT_DEFINE_ENUM_TABLE(Game, SplineType, "", "SplineType", Game::GetScriptImage, GRUM_ENUM_SplineType)
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackRefType, "", "TrackRefType", Game::GetScriptImage, GRUM_ENUM_TrackRefType)

SCRIPT_DEFINE_CLASS(Game::TrackRefBase, OrrinEngine::ScriptBehaviour, "", "TrackRefBase", Game::GetScriptImage)
{
    using Self = Game::TrackRefBase;
    // These are the names under which the groups are created above. The getters spell the text out
    // again, so a change has to be made in both places.
    builder.Constant("kGroupName_ConnectionPoints", ScriptRuntime::Literal<"Connection Points">());
    builder.Constant("kGroupName_Lanes", ScriptRuntime::Literal<"Lane Splines">());
    builder.Constant("MaxSplineVisibility", Self::MaxSplineVisibility);
    // None of these fields is marked as not serialized, so the owner, the group references and
    // both point lists can be stored with the piece.
    SCRIPT_FIELD(owner);
    SCRIPT_FIELD(_splineGuideGroup);
    SCRIPT_FIELD(_alignmentSplineGuideGroup);
    SCRIPT_FIELD(_laneSplineGuideGroup);
    SCRIPT_FIELD(_splineGroup);
    SCRIPT_FIELD(_alignmentSplineGroup);
    SCRIPT_FIELD(_laneSplineGroup);
    SCRIPT_FIELD(inputs);
    SCRIPT_FIELD(outputs);
    SCRIPT_FIELD(_refConnectionGroup);
    SCRIPT_FIELD(_lanesGroup);
    // Binds the default bodies to the names that overrides use; the wrappers above find the
    // override through these entries.
    builder.Virtual<&Self::BaseStart>("Start");
    builder.Virtual<&Self::BaseCanConnectOutputTo>("CanConnectOutputTo");
    builder.Virtual<&Self::BaseCanConnectTo>("CanConnectTo");
    builder.Virtual<&Self::BaseCanConnectToType>("CanConnectToType");
    builder.Virtual<&Self::BaseCreateTrackPiece>("CreateTrackPiece");
    builder.Virtual<&Self::BaseFinaliseForInstance>("FinaliseForInstance");
    builder.Virtual<&Self::BaseFinaliseMeshPass>("FinaliseMeshPass");
    builder.Virtual<&Self::BaseValidateSetupForReference>("ValidateSetupForReference");
    SCRIPT_METHOD(get_splineGuideGroup);
    SCRIPT_METHOD(get_alignmentSplineGuideGroup);
    SCRIPT_METHOD(get_laneSplineGuideGroup);
    SCRIPT_METHOD(get_splineGroup);
    SCRIPT_METHOD(get_alignmentSplineGroup);
    SCRIPT_METHOD(get_laneSplineGroup);
    SCRIPT_METHOD(get_refConnectionGroup);
    SCRIPT_METHOD(get_lanesGroup);
    SCRIPT_METHOD(get_hasSplineGuideGroup);
    SCRIPT_METHOD(get_hasSplineGroup);
    SCRIPT_METHOD(get_trackRefType);
    SCRIPT_METHOD(GetConnections);
    SCRIPT_METHOD(GetAllConnectionPointRefs);
    SCRIPT_METHOD(AddConnectionPoint);
    SCRIPT_METHOD(UpdateConnectionPointIndexes);
    SCRIPT_METHOD(RemoveConnectionPoint);
    SCRIPT_METHOD(UpdateConnectionPointPositions);
    SCRIPT_METHOD(FindConnectionId);
    SCRIPT_METHOD(ConnectOutputTo);
    SCRIPT_METHOD(DisconnectOutput);
    SCRIPT_METHOD(DisconnectAll);
    SCRIPT_METHOD(FindConnectedAlignmentSplines);
    SCRIPT_METHOD(FindConnectedLaneSplines);
    SCRIPT_METHOD(FindAllConnectedSplines);
    SCRIPT_METHOD(FindSpline);
    SCRIPT_METHOD(RefreshAllMySplines);
    SCRIPT_METHOD(FinaliseForReference);
    SCRIPT_METHOD(NameSplines);
    SCRIPT_METHOD(CreateSplinesFromGuides);
    SCRIPT_METHOD(CreateSplinesFromTriStrips);
    SCRIPT_METHOD(OrientSplineCPsToCurve);
    SCRIPT_METHOD(SetSplineVisibility);
    SCRIPT_METHOD(AreAllConnectionsSetup);
    SCRIPT_METHOD(AreSplineNamesUnique);
    // Create is generic in scripts, with the piece type as its one type parameter. This entry
    // describes the open form: static, taking a name and returning an object.
    builder.GenericMethod<System::Object*(System::String*)>("Create", 1,
                                                             ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    // A native body exists per concrete type, so each type is bound on its own. Another piece type
    // to be created this way needs a matching entry.
    builder.GenericInstance<&Self::Create<Game::DynamicTrackRef>, Game::DynamicTrackRef>("Create");
    builder.GenericInstance<&Self::Create<Game::StaticTrackRef>, Game::StaticTrackRef>("Create");
}
