/*
 * Keeps a spline's two lists and rebuilds them on refresh: the control points, found among the
 * child objects and sorted by name, and the subset of them that start a valid segment. The
 * navigation methods step through one list or the other, wrapping at the ends when the spline is
 * closed, while the TF methods convert between a position on the whole spline and a segment with
 * its local fraction. A full refresh first settles the hierarchy, then collects the segments and
 * their approximations, and only then derives tangents, orientation and length from them. Update
 * watches the control points' poses and carries out pending refreshes, so what the queries return
 * is as current as the last refresh.
 */
#include "Game/Splines/BendySpline.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

// The spline's model: its control-point hierarchy, navigation, the mapping between TF and segments, and the
// refresh pipeline with its triggers.

namespace Game
{

using OrrinEngine::Transform;
using OrrinEngine::Vector3;

namespace
{
bool SharesEndNeighbours(BendySpline* spline)
{
    return spline->AutoEndTangents && (spline->Interpolation == BendyInterpolation::CatmulRom ||
                                       spline->Interpolation == BendyInterpolation::TCB);
}

// Where the name's trailing digits start; the length when it has none.
size_t TrailingDigits(std::u16string_view name)
{
    // Walks back from the end: "CP012" gives 2, "Spline" gives 6 (its length) and "42" gives 0.
    size_t at = name.size();
    while (at > 0 && name[at - 1] >= u'0' && name[at - 1] <= u'9')
        --at;
    return at;
}

// Names that differ only in their trailing number compare by its value, so CP1000 follows CP999; anything else
// compares as text.
int32_t CompareControlPointNames(System::String* a, System::String* b)
{
    const std::u16string_view left = a->View();
    const std::u16string_view right = b->View();
    const size_t leftDigits = TrailingDigits(left);
    const size_t rightDigits = TrailingDigits(right);
    // Both names need a number and the same text before it. "CP9" and "CP10" share "CP" and
    // compare as 9 against 10, where plain text order would put "CP10" first.
    if (leftDigits < left.size() && rightDigits < right.size() &&
        left.substr(0, leftDigits) == right.substr(0, rightDigits))
    {
        std::u16string_view x = left, y = right;
        x.remove_prefix(leftDigits);
        y.remove_prefix(rightDigits);
        // Without leading zeros the longer number is the larger one, and equal lengths compare
        // digit by digit, so no number is parsed and none can overflow. The last digit stays,
        // which keeps "000" as "0".
        while (x.size() > 1 && x.front() == u'0')
            x.remove_prefix(1);
        while (y.size() > 1 && y.front() == u'0')
            y.remove_prefix(1);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int order = x.compare(y); order != 0)
            return order < 0 ? -1 : 1;
    }
    // Also reached when the values are equal but the spelling is not, such as "CP1" and "CP001";
    // comparing the text still tells them apart.
    return System::String::Compare(a, b);
}
}

// Both lists exist from construction on, so the counts and lookups work, and report an empty
// spline, before the first refresh.
BendySpline::BendySpline()
    : mControlPoints(ScriptRuntime::New<SegmentList>()), mSegments(ScriptRuntime::New<SegmentList>())
{
}

int32_t BendySpline::get_Count()
{
    return mSegments->get_Count();
}

int32_t BendySpline::get_ControlPointCount()
{
    return mControlPoints->get_Count();
}

BendySplineSegment* BendySpline::get_Item(int32_t idx)
{
    return idx >= 0 && idx < get_Count() ? mSegments->get_Item(idx) : nullptr;
}

int32_t BendySpline::get_ApproximationPointCount()
{
    // A segment cut into Granularity steps has one more sample than steps: 3 segments at
    // Granularity 20 give 63 points.
    return get_Count() * (Granularity + 1);
}

BendySplineSegment* BendySpline::TFToSegment(float tf, float& localF)
{
    tf = std::clamp(tf, 0.0f, 1.0f);
    localF = 0.0f;
    const int32_t count = get_Count();
    if (count == 0)
        return nullptr;
    // With 4 segments, tf 0.625 gives p = 2.5, so segment 2 at localF 0.5.
    const float p = tf * float(count);
    int32_t i = int32_t(p);
    localF = p - float(i);
    // Only tf 1 lands here. Its p equals the count, one past the last index, so it becomes the end
    // of the last segment instead.
    if (i == count)
    {
        localF = 1.0f;
        i = count - 1;
    }
    return mSegments->get_Item(i);
}

BendySplineSegment* BendySpline::TFToSegment(float tf)
{
    float localF;
    return TFToSegment(tf, localF);
}

float BendySpline::SegmentToTF(BendySplineSegment* segment)
{
    return SegmentToTF(segment, 0.0f);
}

float BendySpline::SegmentToTF(BendySplineSegment* segment, float localF)
{
    if (!ObjectAlive(segment))
        return 0.0f;
    // Index -1 marks a control point that starts no segment. It is answered before the division,
    // which would otherwise place it before the start of the spline.
    if (segment->get_SegmentIndex() == -1)
        return segment->get_ControlPointIndex() > 0 ? 1.0f : 0.0f;
    const float count = float(get_Count());
    // The inverse of TFToSegment: of 4 segments, segment 2 at localF 0.5 gives 0.5 + 0.125 =
    // 0.625.
    return float(segment->get_SegmentIndex()) / count + localF * (1.0f / count);
}

BendySplineSegment* BendySpline::NextControlPoint(BendySplineSegment* controlpoint)
{
    const int32_t count = get_ControlPointCount();
    if (count == 0)
        return nullptr;
    int32_t i = ScriptRuntime::Ref<BendySplineSegment>(controlpoint)->get_ControlPointIndex() + 1;
    if (i >= count)
    {
        if (!Closed)
            return nullptr;
        i = 0;
    }
    return i >= 0 ? mControlPoints->get_Item(i) : nullptr;
}

BendySplineSegment* BendySpline::PreviousControlPoint(BendySplineSegment* controlpoint)
{
    const int32_t count = get_ControlPointCount();
    if (count == 0)
        return nullptr;
    int32_t i = ScriptRuntime::Ref<BendySplineSegment>(controlpoint)->get_ControlPointIndex();
    // The first point of a closed spline wraps to the last: with 5 points, i becomes 5 and item 4
    // is returned.
    if (i < 1)
    {
        if (!Closed)
            return nullptr;
        i = count;
    }
    return mControlPoints->get_Item(i - 1);
}

BendySplineSegment* BendySpline::NextSegment(BendySplineSegment* segment)
{
    const int32_t count = get_Count();
    // A control point without a segment has no successor here, even on a closed spline;
    // PreviousSegment does answer for such a point.
    if (count == 0 || !ObjectAlive(segment) || segment->get_SegmentIndex() < 0)
        return nullptr;
    int32_t i = segment->get_SegmentIndex() + 1;
    if (i >= count)
    {
        if (!Closed)
            return nullptr;
        i = 0;
    }
    return mSegments->get_Item(i);
}

BendySplineSegment* BendySpline::PreviousSegment(BendySplineSegment* segment)
{
    const int32_t count = get_Count();
    if (count == 0)
        return nullptr;
    ScriptRuntime::Ref<BendySplineSegment> seg(segment);
    if (seg->get_SegmentIndex() == -1)
    {
        // A control point without segment, such as the last point of an open spline.
        const int32_t c = seg->get_ControlPointIndex();
        if (c < 1 || c > get_ControlPointCount())
            return nullptr;
        // The point at c is where the segment started by its predecessor ends. On an open spline
        // of 4 points, the last one (c = 3) yields point 2, provided that point starts a segment.
        BendySplineSegment* before = mControlPoints->get_Item(c - 1);
        return before->get_SegmentIndex() >= 0 ? before : nullptr;
    }
    int32_t i = seg->get_SegmentIndex();
    if (i < 1)
    {
        if (!Closed)
            return nullptr;
        i = count;
    }
    return mSegments->get_Item(i - 1);
}

Transform* BendySpline::NextTransform(BendySplineSegment* controlpoint)
{
    BendySplineSegment* next = NextControlPoint(controlpoint);
    if (ObjectAlive(next))
        return next->get_Transform();
    // Reached at an open end, and also when the neighbour in the list is no longer alive. On a
    // closed spline the neighbour wraps round, so a live one is used before this fallback.
    return SharesEndNeighbours(this) ? controlpoint->get_Transform() : nullptr;
}

Transform* BendySpline::PreviousTransform(BendySplineSegment* controlpoint)
{
    BendySplineSegment* previous = PreviousControlPoint(controlpoint);
    if (ObjectAlive(previous))
        return previous->get_Transform();
    return SharesEndNeighbours(this) ? controlpoint->get_Transform() : nullptr;
}

void BendySpline::_RefreshHierarchy()
{
    Granularity = std::max(1, Granularity);
    if (mControlPoints->get_Count() == 0)
    {
        // Children placed by other means than adding join only here, when the list is empty.
        Transform* own = get_Transform();
        const int32_t children = own->get_childCount();
        mControlPoints = ScriptRuntime::New<SegmentList>(children);
        for (int32_t i = 0; i < children; ++i)
        {
            ScriptRuntime::Ref<BendySplineSegment> cp = own->GetChild(i)->GetComponent<BendySplineSegment>();
            if (ObjectAlive(cp.Get()) && !cp->mDeleted)
            {
                cp->_ReSettle();
                mControlPoints->Add(cp.Get());
            }
        }
    }
    // Runs backwards because RemoveAt shifts the later entries down; going forwards would skip the
    // entry after each removed one.
    for (int32_t i = mControlPoints->get_Count() - 1; i >= 0; --i)
        if (BendySplineSegment* cp = mControlPoints->get_Item(i); !ObjectAlive(cp) || cp->mDeleted)
            mControlPoints->RemoveAt(i);
    if (s_NameComparison == nullptr)
        s_NameComparison = System::Comparison<BendySplineSegment*>::FromLambda(
            [](BendySplineSegment* a, BendySplineSegment* b) {
                return CompareControlPointNames(a->get_name(), b->get_name());
            });
    // Sorting follows the pruning because the comparison reads each entry's name. The points are
    // initialised only afterwards, when their places in the list are final.
    mControlPoints->Sort(s_NameComparison);
    for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
        mControlPoints->get_Item(i)->_InitializeControlPoint();
}

void BendySpline::_RenameControlPointsByIndex()
{
    for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
    {
        BendySplineSegment* cp = mControlPoints->get_Item(i);
        if (!ObjectAlive(cp))
            continue;
        // "CP", at most ten digits and the terminator take 13 characters, so every index fits.
        char name[16];
        std::snprintf(name, sizeof name, "CP%03d", int(i));
        // Writing the index into the name fixes the current order, since the next
        // _RefreshHierarchy sorts by these names. A dead entry is passed over but still uses up
        // its number.
        cp->get_gameObject()->set_name(System::String::New(name));
        cp->_InitializeControlPoint();
    }
}

void BendySpline::SplineRefresh()
{
    BendySplineBase::Refresh(AutoRefreshLength, AutoRefreshOrientation, false);
}

void BendySpline::SplineRefreshImmediately()
{
    RefreshImmediately(AutoRefreshLength, AutoRefreshOrientation, false);
}

void BendySpline::SplineRefreshImmediatelyWith(bool refreshLength, bool refreshOrientation, bool skipIfInitialized)
{
    // The pending needs are dropped even though nothing is rebuilt; left set, they would make
    // Update ask again on every call.
    if (skipIfInitialized && mIsInitialized)
    {
        mNeedLengthRefresh = false;
        mNeedOrientationRefresh = false;
        mSkipRefreshIfInitialized = true;
        return;
    }
    isRefreshing = true;
    // A step of zero samples would divide by zero; one sample is the straight line between the ends.
    Granularity = std::max(1, Granularity);
    mStepSize = 1.0f / float(Granularity);
    UserValueSize = std::max(0, UserValueSize);
    mSegments->Clear();
    _RefreshHierarchy();
    for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
    {
        BendySplineSegment* cp = mControlPoints->get_Item(i);
        // A point that starts no segment gets -1 on each refresh, otherwise it would keep the
        // index from a time when it was valid. SegmentToTF, NextSegment and PreviousSegment rely
        // on that mark.
        if (cp->get_IsValidSegment())
        {
            mSegments->Add(cp);
            cp->_UpdateApproximation();
        }
        else
            cp->mSegmentIndex = -1;
    }
    // Waits until the loop above is done, so that every segment is listed and has its
    // approximation. Tangents are refreshed before orientation.
    if (refreshOrientation)
    {
        doRefreshTangents();
        doRefreshOrientation();
        if (!OrrinEngine::Application::get_isPlaying() && mControlPoints->get_Count() > 0)
        {
            // While editing, a spline continuing from this one's end reshapes with it.
            BendySplineSegment* last = mControlPoints->get_Item(mControlPoints->get_Count() - 1);
            // Only the first connection is followed, and the other spline is asked for
            // orientation, not length.
            if (last->ConnectedBy->get_Count() > 0)
                if (BendySpline* follower = last->ConnectedBy->get_Item(0)->get_Spline())
                    follower->BendySplineBase::Refresh(false, true, false);
        }
    }
    if (refreshLength)
        doRefreshLength();
    // Set before the event is raised, so handlers find the spline initialised and no longer
    // refreshing.
    mIsInitialized = true;
    isRefreshing = false;
    OnRefreshEvent(this);
    mNeedLengthRefresh = false;
    mNeedOrientationRefresh = false;
    mSkipRefreshIfInitialized = true;
}

void BendySpline::Update()
{
    const bool playing = OrrinEngine::Application::get_isPlaying();
    // Covers a spline that was never built as well as one whose OnDisable cleared mIsInitialized;
    // it is rebuilt before the poses are tested.
    if (playing && !mIsInitialized)
        RefreshImmediately(AutoRefreshLength, AutoRefreshOrientation, false);
    if (!playing || AutoRefresh)
    {
        bool changed = false;
        // Every point is tested, so that each one records its pose.
        for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
        {
            BendySplineSegment* cp = mControlPoints->get_Item(i);
            if (ObjectAlive(cp) && (cp->_PositionHasChanged() || cp->_RotationHasChanged()))
                changed = true;
        }
        if (changed)
        {
            OnControlPointChangeEvent(this);
            // While editing, length and orientation are both requested whatever the auto settings
            // say; in play those settings decide.
            BendySplineBase::Refresh(!playing || AutoRefreshLength, !playing || AutoRefreshOrientation, false);
        }
    }
    // Needs are held in flags and met here, so several raised between two updates cost one
    // refresh.
    if (mNeedLengthRefresh || mNeedOrientationRefresh)
        RefreshImmediately(mNeedLengthRefresh, mNeedOrientationRefresh, mSkipRefreshIfInitialized);
}

void BendySpline::Start()
{
    // Passes true for skipping, unlike OnEnable, so a spline that is already initialised need not
    // be built again.
    BendySplineBase::Refresh(AutoRefreshLength, AutoRefreshOrientation, true);
}

void BendySpline::OnEnable()
{
    if (!OrrinEngine::Application::get_isPlaying())
        BendySplineBase::Refresh(AutoRefreshLength, AutoRefreshOrientation, false);
}

void BendySpline::OnDisable()
{
    // Clearing the flag makes the next Update in play rebuild the spline; with
    // skipDeinitialiseOnDisable set, the existing data stays in use across a disable and enable.
    if (!skipDeinitialiseOnDisable)
        mIsInitialized = false;
}

void BendySpline::OnDestroy()
{
    for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
    {
        // The control points live on child objects and may already be destroyed at this point, so
        // only live ones are asked to drop their connections.
        BendySplineSegment* cp = mControlPoints->get_Item(i);
        if (ObjectAlive(cp))
            cp->ClearConnections();
    }
}

}
