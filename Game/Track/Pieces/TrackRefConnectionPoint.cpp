/*
 * Models one end of a track piece, an input or an output, as an alignment spline segment plus an
 * ordered list of lane segments, and joins it to an end of another piece. Setup gives the point
 * its owner, direction and number; ConnectTo then links two points through their other fields and
 * connects their segments pairwise, and Disconnect undoes both. The link is mutual, so the two
 * other fields are set and cleared together. The spline searches and the end orientation work from
 * the same segments, whose splines are expected to be TrackRefSpline objects.
 */
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using System::String;

// The lane list exists from construction, so get_laneCount and the lane loops work on a point that
// has no lanes yet.
TrackRefConnectionPoint::TrackRefConnectionPoint()
    : laneCPs(ScriptRuntime::New<System::Collections::Generic::List<BendySplineSegment*>>())
{
}

void TrackRefConnectionPoint::Setup(TrackRefBase* pOwner, TrackConnectionDirection dir, int32_t pConnectionId)
{
    owner = pOwner;
    direction = dir;
    connectionId = pConnectionId;
    // Must come last, because the name is built from the direction and connectionId stored just
    // above.
    UpdateName();
}

// Builds the object name from the current fields, for example "Input 0" or "Output 2". It has to
// be called again whenever connectionId or direction changes, as nothing here keeps the name in
// step.
void TrackRefConnectionPoint::UpdateName()
{
    String* prefix = direction == TrackConnectionDirection::Input ? ScriptRuntime::Literal<"Input">()
                                                                  : ScriptRuntime::Literal<"Output">();
    set_name(String::Concat(prefix, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(connectionId)));
}

int32_t TrackRefConnectionPoint::get_laneCount()
{
    return ScriptRuntime::Ref<System::Collections::Generic::List<BendySplineSegment*>>(laneCPs)->get_Count();
}

bool TrackRefConnectionPoint::HasConnection()
{
    return OrrinEngine::Object::op_Implicit(other);
}

namespace
{
// An unset segment gives null rather than a failure, so GetAlignment and GetLane can be asked
// about a point that is only partly filled in.
TrackRefSpline* RefConnectionSplineOf(BendySplineSegment* cp)
{
    if (!OrrinEngine::Object::op_Implicit(cp))
        return nullptr;
    return ScriptRuntime::Cast<TrackRefSpline>(reinterpret_cast<System::Object*>(cp->get_Spline()));
}

void RefConnectionDisconnectPoint(BendySplineSegment* cp)
{
    if (!OrrinEngine::Object::op_Implicit(cp))
        return;
    // A segment may have no connection even when its point is joined, so this is tested for each
    // segment.
    if (BendyConnection* connection = cp->get_Connection())
        connection->Disconnect();
}

void RefConnectionOrient(BendySplineSegment* cp, float tf)
{
    if (!OrrinEngine::Object::op_Implicit(cp))
        return;
    cp->get_Transform()->set_rotation(ScriptRuntime::Ref<BendySpline>(cp->get_Spline())->GetOrientationFast(tf));
}
}

TrackRefSpline* TrackRefConnectionPoint::GetAlignment()
{
    return RefConnectionSplineOf(alignmentSplineCP);
}

// The index must be from 0 to get_laneCount() - 1; only the segment found there may be unset.
TrackRefSpline* TrackRefConnectionPoint::GetLane(int32_t index)
{
    return RefConnectionSplineOf(ScriptRuntime::Ref<SegmentList>(laneCPs)->get_Item(index));
}

// Turns the flag into the restriction argument of the spline search. The owner is passed only if
// it has a live piece of its own; for a plain reference the result is null even when the flag is
// true.
TrackRefBase* TrackRefConnectionPoint::RestrictToOwnerArgument(bool restrictToThisTrack)
{
    if (restrictToThisTrack && OrrinEngine::Object::op_Implicit(owner) && OrrinEngine::Object::op_Implicit(owner->owner))
        return owner;
    return nullptr;
}

// Unlike GetAlignment, this does not test for an unset segment, so alignmentSplineCP must be
// assigned before the search.
void TrackRefConnectionPoint::FindConnectedAlignmentSplines(SplineList*& foundSplines, bool restrictToThisTrack)
{
    TrackRefSpline* spline = ScriptRuntime::Cast<TrackRefSpline>(
        reinterpret_cast<System::Object*>(ScriptRuntime::Ref<BendySplineSegment>(alignmentSplineCP)->get_Spline()));
    ScriptRuntime::Ref<TrackRefSpline>(spline)->FindAllConnectedSplines<TrackRefSpline>(
        foundSplines, RestrictToOwnerArgument(restrictToThisTrack));
}

void TrackRefConnectionPoint::FindConnectedLaneSplines(SplineList*& foundSplines, bool restrictToThisTrack)
{
    ScriptRuntime::Ref<SegmentList> lanes(laneCPs);
    // Lanes are searched in index order into the same list, so what earlier lanes found is already
    // there when a later lane is searched.
    for (int32_t i = 0; i < lanes->get_Count(); ++i)
    {
        TrackRefSpline* spline = ScriptRuntime::Cast<TrackRefSpline>(
            reinterpret_cast<System::Object*>(ScriptRuntime::Ref<BendySplineSegment>(lanes->get_Item(i))->get_Spline()));
        ScriptRuntime::Ref<TrackRefSpline>(spline)->FindAllConnectedSplines<TrackRefSpline>(
            foundSplines, RestrictToOwnerArgument(restrictToThisTrack));
    }
}

void TrackRefConnectionPoint::ConnectTo(TrackRefConnectionPoint* input, SyncMode syncMode, HeadingMode headingMode)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> target(input);
    // Both ends drop their old partners before the new link is written. Otherwise a former
    // partner's other field would still point here, and its segments would stay connected. If the
    // two points are already joined to each other, the first call clears both and the second is
    // skipped.
    if (HasConnection())
        Disconnect();
    if (target->HasConnection())
        target->Disconnect();
    other = target.Get();
    target->other = this;
    ScriptRuntime::Ref<BendySplineSegment>(alignmentSplineCP)
        ->ConnectTo(target->alignmentSplineCP, headingMode, syncMode, nullptr);
    // Lanes pair up by index and the count comes from this point, so the target needs at least as
    // many lanes.
    for (int32_t i = 0; i < laneCPs->get_Count(); ++i)
        ScriptRuntime::Ref<BendySplineSegment>(laneCPs->get_Item(i))
            ->ConnectTo(target->laneCPs->get_Item(i), headingMode, syncMode, nullptr);
}

void TrackRefConnectionPoint::Disconnect()
{
    if (!HasConnection())
        return;
    // An input hands the work to its partner, so the segments are released from the output side.
    // That call clears both other fields, which leaves nothing to do here afterwards.
    if (direction == TrackConnectionDirection::Input)
    {
        other->Disconnect();
        return;
    }
    RefConnectionDisconnectPoint(alignmentSplineCP);
    for (int32_t i = 0; i < laneCPs->get_Count(); ++i)
        RefConnectionDisconnectPoint(laneCPs->get_Item(i));
    // The partner's field is cleared first, since this point's own field is the only way to reach
    // it.
    other->other = nullptr;
    other = nullptr;
}

// Compares the gaps between neighbouring lanes, not their positions, so the two ends may lie
// anywhere. Gaps of 3.0 and 3.004 match, while 3.0 and 3.01 do not. The order of the arguments
// matters: an output first, then an input.
bool TrackRefConnectionPoint::AreConnectionsSymetrical(TrackRefConnectionPoint* output, TrackRefConnectionPoint* input)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> out(output);
    ScriptRuntime::Ref<TrackRefConnectionPoint> in(input);
    if (out->direction != TrackConnectionDirection::Output || in->direction != TrackConnectionDirection::Input)
        return false;
    const int32_t count = out->get_laneCount();
    // Points without lanes never match, whereas a single lane on each side always does, because
    // the loop below then has no gap to compare.
    if (count != in->get_laneCount() || count == 0)
        return false;
    auto position = [](SegmentList* lanes, int32_t k) {
        return ScriptRuntime::Ref<BendySplineSegment>(lanes->get_Item(k))->get_Transform()->get_position();
    };
    for (int32_t k = 1; k < count; ++k)
    {
        const float outSpacing = OrrinEngine::Vector3::Distance(position(out->laneCPs, k), position(out->laneCPs, k - 1));
        const float inSpacing = OrrinEngine::Vector3::Distance(position(in->laneCPs, k), position(in->laneCPs, k - 1));
        if (!Approximately(outSpacing, inSpacing, 0.005f))
            return false;
    }
    return true;
}

void TrackRefConnectionPoint::OrientEndCPsToCurve()
{
    // Inputs sit at the start of their splines and outputs at the end, hence 0 and 1 as the
    // position at which the orientation is read.
    const float tf = direction == TrackConnectionDirection::Input ? 0.0f : 1.0f;
    RefConnectionOrient(alignmentSplineCP, tf);
    for (int32_t i = 0; i < laneCPs->get_Count(); ++i)
        RefConnectionOrient(laneCPs->get_Item(i), tf);
}

bool TrackRefConnectionPoint::Approximately(float a, float b, float margin)
{
    // A NaN is never near anything.
    return std::fabs(a - b) < margin;
}

}

// The table's entries come from the list macro in the last argument, the same pattern the other
// enums use.
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackConnectionDirection, "", "TrackConnectionDirection", Game::GetScriptImage,
                         GRUM_ENUM_TrackConnectionDirection)

SCRIPT_DEFINE_CLASS(Game::TrackRefConnectionPoint, OrrinEngine::ScriptBehaviour, "", "TrackRefConnectionPoint",
                    Game::GetScriptImage)
{
    // Members are listed by their bare names, so renaming one in the class means changing its
    // entry here too.
    SCRIPT_FIELD(connectionId);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(alignmentSplineCP);
    SCRIPT_FIELD(laneCPs);
    SCRIPT_FIELD(other);
    SCRIPT_FIELD(owner);
    SCRIPT_METHOD(Setup);
    SCRIPT_METHOD(UpdateName);
    SCRIPT_METHOD(get_laneCount);
    SCRIPT_METHOD(HasConnection);
    SCRIPT_METHOD(GetAlignment);
    SCRIPT_METHOD(GetLane);
    SCRIPT_METHOD(RestrictToOwnerArgument);
    SCRIPT_METHOD(FindConnectedAlignmentSplines);
    SCRIPT_METHOD(FindConnectedLaneSplines);
    SCRIPT_METHOD(ConnectTo);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(AreConnectionsSymetrical);
    SCRIPT_METHOD(OrientEndCPsToCurve);
    SCRIPT_METHOD(Approximately);
}
