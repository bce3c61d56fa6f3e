/*
 * Represents one end of a track piece and its link to the end of another. A point stores only its
 * track, direction and number; lanes, splines and position are looked up on each call through
 * GetRefConnectionPoint, which finds the matching point on the track's reference instance. Setup
 * must therefore run, or its values be loaded, before any of those lookups. Links are kept on both
 * sides, so ConnectTo and Disconnect write to both points.
 */
#include "Game/Track/Nodes/TrackConnectionPoint.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
// A control point's spline as a reference spline; another spline type is an invalid cast.
TrackRefSpline* ConnectionPointSplineOf(BendySplineSegment* cp)
{
    // The spline comes back as its base type, and the runtime's cast checks that it really is a
    // reference spline.
    BendySpline* spline = ScriptRuntime::Ref<BendySplineSegment>(cp)->get_Spline();
    return ScriptRuntime::Cast<TrackRefSpline>(reinterpret_cast<System::Object*>(spline));
}
}

void TrackConnectionPoint::Setup(TrackBase* pParentTrack, TrackConnectionDirection pDirection, int32_t pConnectionId)
{
    parentTrack = pParentTrack;
    direction = pDirection;
    _connectionId = pConnectionId;
    // Comes last because the name is built from the direction and number just stored.
    UpdateName();
}

// The number is also the index used by GetRefConnectionPoint, so changing it makes this point
// stand for another reference point, not just carry another name.
void TrackConnectionPoint::SetConnectionId(int32_t id)
{
    _connectionId = id;
    UpdateName();
}

void TrackConnectionPoint::UpdateName()
{
    // An input with number 0 is named "Input 0"; any direction other than Input reads as "Output".
    System::String* prefix = direction == TrackConnectionDirection::Input ? ScriptRuntime::Literal<"Input">()
                                                                          : ScriptRuntime::Literal<"Output">();
    set_name(System::String::Concat(prefix, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(_connectionId)));
}

// One call joins both sides. A point that is already joined needs Disconnect first, or its earlier
// partner would go on pointing at it.
void TrackConnectionPoint::ConnectTo(TrackConnectionPoint* pOther)
{
    other = pOther;
    ScriptRuntime::Ref<TrackConnectionPoint>(pOther)->other = this;
}

void TrackConnectionPoint::Disconnect()
{
    if (other == nullptr)
        return;
    // The partner is released first, since other is the only way to reach it. A second call, from
    // either side, then finds nothing to do.
    other->other = nullptr;
    other = nullptr;
}

bool TrackConnectionPoint::HasConnection()
{
    return OrrinEngine::Object::op_Implicit(other);
}

// Goes from the parent track to its reference instance, takes the list for this direction and
// picks the entry at _connectionId, so output 1 is the second entry of the output list. Nothing is
// cached, so a new instance or number takes effect at the next call.
TrackRefConnectionPoint* TrackConnectionPoint::GetRefConnectionPoint()
{
    ScriptRuntime::Ref<TrackRefBase> instance(ScriptRuntime::Ref<TrackBase>(parentTrack)->get_instance());
    return ScriptRuntime::Ref<TrackRefBase::ConnectionPointList>(instance->GetConnections(direction))
        ->get_Item(_connectionId);
}

int32_t TrackConnectionPoint::get_laneCount()
{
    return ScriptRuntime::Ref<TrackRefConnectionPoint>(GetRefConnectionPoint())->get_laneCount();
}

TrackRefSpline* TrackConnectionPoint::GetLaneSpline(int32_t laneIndex)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(GetRefConnectionPoint());
    // laneIndex is a position in the reference point's laneCPs list and must lie within it.
    return ConnectionPointSplineOf(ScriptRuntime::Ref<TrackRefConnectionPoint::SegmentList>(point->laneCPs)->get_Item(laneIndex));
}

TrackRefSpline* TrackConnectionPoint::GetAlignSplineSpline()
{
    return ConnectionPointSplineOf(ScriptRuntime::Ref<TrackRefConnectionPoint>(GetRefConnectionPoint())->alignmentSplineCP);
}

// Moves this object to the alignment control point and leaves its rotation alone. No other method
// here calls it, so it has to be called again whenever the reference point has moved.
void TrackConnectionPoint::UpdatePosition()
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(GetRefConnectionPoint());
    get_transform()->set_position(ScriptRuntime::Ref<BendySplineSegment>(point->alignmentSplineCP)->get_Position());
}

}

SCRIPT_DEFINE_CLASS(Game::TrackConnectionPoint, OrrinEngine::ScriptBehaviour, "", "TrackConnectionPoint",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(parentTrack);
    // Stored with the piece, so a prefab's points keep their numbers.
    SCRIPT_FIELD(_connectionId);
    // Registered like the other fields, so the link is visible to the script runtime as well.
    SCRIPT_FIELD(other);
    SCRIPT_FIELD(direction);
    SCRIPT_METHOD(Setup);
    SCRIPT_METHOD(SetConnectionId);
    SCRIPT_METHOD(UpdateName);
    SCRIPT_METHOD(get_connectionId);
    SCRIPT_METHOD(ConnectTo);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(HasConnection);
    SCRIPT_METHOD(GetRefConnectionPoint);
    SCRIPT_METHOD(get_laneCount);
    SCRIPT_METHOD(GetLaneSpline);
    SCRIPT_METHOD(GetAlignSplineSpline);
    SCRIPT_METHOD(UpdatePosition);
}
