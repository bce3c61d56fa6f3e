/*
 * Finds the connections on the control points that a move would pass, and carries the move over to
 * the connected spline. A distance in length units is first turned into TF on the starting spline,
 * then a search along the stretch decides between a plain move and a jump. Each jump updates the
 * caller's spline and tf, shortens the remaining TF and searches again from the arrival point. The
 * Fast and normal variants share templates and differ only in how they measure and sample.
 */
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"

#include <algorithm>
#include <cmath>

// Walking across junctions: the connections met within a stretch of TF, and moves that continue on the
// connected spline.

namespace Game
{

using OrrinEngine::Vector3;

namespace
{
// Each jump of one move spends no distance when the arrival point is reached again; this bounds a move that
// keeps meeting connections in a loop.
constexpr int kMaxJumpsPerMove = 64;
}

// Turns both ends of the stretch into control point indices from and to, trims those outside it,
// and gathers the connections of the rest. The result may be empty but is a new list on each call,
// so callers may remove entries.
BendySpline::ConnectionList* BendySpline::GetConnectionsWithin(float tf, int32_t direction, float fDistance,
                                                               int32_t minMatchesNeeded, bool skipCurrent,
                                                               TagArray* tags)
{
    ConnectionList* found = ScriptRuntime::New<ConnectionList>();
    const float delta = fDistance * float(direction);
    // Must come before the TFToSegment results below are dereferenced.
    if (get_Count() == 0)
        return found;
    int32_t from, to;
    float loF, hiF;
    if (delta < 0.0f)
    {
        // loF and hiF receive the position inside each segment, 0 being the segment's own control
        // point.
        from = TFToSegment(tf + delta, loF)->get_ControlPointIndex();
        to = TFToSegment(tf, hiF)->get_ControlPointIndex();
        if (from == to)
        {
            // Both ends lie in one segment, so going backwards its control point is met only if
            // the stretch ends exactly on it.
            if (loF > 0.0f)
                return found;
        }
        else
        {
            // The stretch stops short of this segment's control point, so the first one met is the
            // next.
            if (loF > 0.0f)
                ++from;
            if ((hiF == 0.0f && skipCurrent) || to < from)
                return found;
        }
    }
    else
    {
        from = TFToSegment(tf, loF)->get_ControlPointIndex();
        to = TFToSegment(tf + delta, hiF)->get_ControlPointIndex();
        // The control point of the starting segment is already behind. From 0.4 inside segment 1
        // to 0.3 inside segment 3, from becomes 2 and points 2 and 3 are searched.
        if (loF > 0.0f)
            ++from;
        // A stretch ending at the far end of a segment also touches the next control point, capped
        // so that the last index is not exceeded.
        if (hiF == 1.0f)
            to = std::min(get_ControlPointCount() - 1, to + 1);
        // The only candidate would be the control point the move starts on.
        if ((from == to && loF == 0.0f && skipCurrent) || to < from)
            return found;
    }
    for (int32_t i = from; i <= to; ++i)
        found->AddRange(mControlPoints->get_Item(i)->GetAllConnections(minMatchesNeeded, tags));
    return found;
}

// taken is the connection the move arrived by, or null at the start. spline, tf and direction
// belong to the caller; direction is not changed by a jump, only by the final plain move.
template <bool Fast>
Vector3 BendySpline::MoveAcrossConnections(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                                           BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags,
                                           BendyConnection* taken)
{
    for (int jumps = 0;; ++jumps)
    {
        BendySpline* current = spline;
        ConnectionList* found = current->GetConnectionsWithin(tf, direction, fDistance, minMatchesNeeded, true, tags);
        // The connection just arrived by is found again at the arrival point; taking it back would spend nothing.
        if (taken != nullptr)
            found->Remove(taken);
        BendyConnection* connection = nullptr;
        if (found->get_Count() == 1)
            connection = found->get_Item(0);
        else if (found->get_Count() > 1)
            connection = BendyConnection::GetBestMatchingConnection(found, tags);
        // cp is the connection's end on the current spline and target the one across; a null at
        // either stage falls through to the plain move.
        BendySplineSegment* cp = connection != nullptr ? connection->GetFromSpline(current) : nullptr;
        BendySplineSegment* target = cp != nullptr ? connection->GetCounterpart(cp) : nullptr;
        // No connection to take (none found, or several and none matching a tag): the plain move.
        if (target == nullptr || jumps == kMaxJumpsPerMove)
            return Fast ? spline->MoveFast(tf, direction, fDistance, clamping)
                        : spline->Move(tf, direction, fDistance, clamping);
        // Read before spline and tf are overwritten, since both values refer to the spline being
        // left.
        const float cpTF = current->SegmentToTF(cp);
        const float start = tf;
        tf = target->LocalFToTF(0.0f);
        spline = target->get_Spline();
        // The TF spent on reaching the control point is deducted: 0.5 from tf 0.3 to a point at
        // 0.4 leaves 0.4. The floor stops rounding from turning the rest negative and reversing
        // the move.
        fDistance = std::max(0.0f, fDistance - std::fabs(cpTF - start));
        taken = connection;
    }
}

// The first search runs on this spline; without a connection in reach the plain move runs on the spline passed in.
template <bool Fast>
Vector3 BendySpline::MoveConnectionWith(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                                        BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags)
{
    // A null spline from the caller means this one.
    BendySpline* passed = spline != nullptr ? spline : this;
    ConnectionList* found = GetConnectionsWithin(tf, direction, fDistance, minMatchesNeeded, true, tags);
    if (found->get_Count() == 0)
    {
        spline = passed;
        return Fast ? passed->MoveFast(tf, direction, fDistance, clamping)
                    : passed->Move(tf, direction, fDistance, clamping);
    }
    // tf was searched on this spline, so the walk has to start here whatever spline was passed in.
    spline = this;
    return MoveAcrossConnections<Fast>(spline, tf, direction, fDistance, clamping, minMatchesNeeded, tags, nullptr);
}

Vector3 BendySpline::MoveConnection(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                                    BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags)
{
    return MoveConnectionWith<false>(spline, tf, direction, fDistance, clamping, minMatchesNeeded, tags);
}

Vector3 BendySpline::MoveConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                                        BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags)
{
    return MoveConnectionWith<true>(spline, tf, direction, fDistance, clamping, minMatchesNeeded, tags);
}
Vector3 BendySpline::MoveByConnection(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                      BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags)
{
    return MoveByConnection(spline, tf, direction, distance, clamping, minMatchesNeeded, 0.002f, tags);
}

Vector3 BendySpline::MoveByConnection(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                      BendyClamping clamping, int32_t minMatchesNeeded, float stepSize,
                                      TagArray* tags)
{
    // Measured on this spline at the old tf, before the move can change either; the resulting TF
    // amount is then spent across the jumps.
    const float fDistance = ExtrapolateDistanceToTF(tf, distance, stepSize);
    return MoveConnection(spline, tf, direction, fDistance, clamping, minMatchesNeeded, tags);
}

Vector3 BendySpline::MoveByConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                          BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags)
{
    return MoveByConnectionFast(spline, tf, direction, distance, clamping, minMatchesNeeded, 0.002f, tags);
}

Vector3 BendySpline::MoveByConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                          BendyClamping clamping, int32_t minMatchesNeeded, float stepSize,
                                          TagArray* tags)
{
    // Samples with InterpolateFast, so the speed matches the curve that the fast move follows.
    const float fDistance = ExtrapolateDistanceToTFFast(tf, distance, stepSize);
    return MoveConnectionFast(spline, tf, direction, fDistance, clamping, minMatchesNeeded, tags);
}

}
