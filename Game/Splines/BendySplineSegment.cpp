/*
 * Implements a control point of a spline, which is also the start of the curve segment running to
 * the next one. Interpolate works from live transforms, while the Fast methods blend stored
 * samples that the update methods fill. Those updates have an order: approximation first, because
 * lengths and tangents use its points, then tangents, because orientation is carried along them.
 * Segments go front to back, since length and tangent smoothing read the previous segment. A
 * control point holds one outgoing connection, and ConnectedBy lists the owners of incoming ones.
 */
#include "Game/Splines/BendySplineSegment.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

namespace
{
float Clamp01(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

// Counts a null array as empty, so callers can test a length without a null check of their own.
template <class T>
int32_t LengthOf(ScriptRuntime::ArrayOf<T>* array)
{
    return array != nullptr ? array->get_Length() : 0;
}
}

BendySplineSegment::BendySplineSegment()
    : UserValues(Vector3Array::New(0)), Approximation(Vector3Array::New(0)),
      ApproximationDistances(ScriptRuntime::ArrayOf<float>::New(0)), ApproximationUp(Vector3Array::New(0)),
      ApproximationT(Vector3Array::New(0)), ConnectedBy(ScriptRuntime::New<SegmentList>(8))
{
}

// The spline is looked up on the direct parent only and then cached until it dies or _ReSettle
// drops it. Without a parent the result is null, which get_IsValidSegment turns into an invalid
// segment.
BendySpline* BendySplineSegment::get_Spline()
{
    if (!ObjectAlive(mSpline))
    {
        Transform* parent = get_Transform()->get_parent();
        mSpline = parent != nullptr ? parent->GetComponent<BendySpline>().Get() : nullptr;
    }
    return mSpline;
}

Transform* BendySplineSegment::get_Transform()
{
    if (!ObjectAlive(mTransform))
        mTransform = get_transform();
    return mTransform;
}

Vector3 BendySplineSegment::get_Position()
{
    return ScriptRuntime::Ref<Transform>(get_Transform())->get_position();
}

void BendySplineSegment::set_Position(Vector3 value)
{
    ScriptRuntime::Ref<Transform>(get_Transform())->set_position(value);
}

// Whether the points the current interpolation needs are there. Linear needs two, while CatmulRom
// and TCB need four: the previous, this one, the next and the one after that. For those two the
// next control point must also belong to the same spline.
bool BendySplineSegment::get_IsValidSegment()
{
    BendySpline* spline = get_Spline();
    if (spline == nullptr)
        return false;
    switch (spline->Interpolation)
    {
    case BendyInterpolation::Linear:
        return ObjectAlive(get_Transform()) && ObjectAlive(get_NextTransform());
    case BendyInterpolation::CatmulRom:
    case BendyInterpolation::TCB:
    {
        if (!ObjectAlive(get_Transform()) || !ObjectAlive(get_PreviousTransform()))
            return false;
        BendySplineSegment* next = get_NextControlPoint();
        return ObjectAlive(next) && OrrinEngine::Object::op_Equality(next->get_Spline(), spline) &&
               ObjectAlive(next->get_NextTransform());
    }
    case BendyInterpolation::Bezier:
        return ObjectAlive(get_NextControlPoint());
    default:
        return false;
    }
}

// A segment with no live predecessor is first. On a closed spline the first segment does have one,
// the last segment, so the test is whether the predecessor's index is count - 1; with 4 segments
// that is index 3.
bool BendySplineSegment::get_IsFirstSegment()
{
    BendySplineSegment* previous = get_PreviousSegment();
    if (!ObjectAlive(previous))
        return true;
    BendySpline* spline = get_Spline();
    return spline->Closed && previous->get_SegmentIndex() == spline->get_Count() - 1;
}

// Mirrors get_IsFirstSegment: on a closed spline the last segment is the one whose successor has
// index 0.
bool BendySplineSegment::get_IsLastSegment()
{
    BendySplineSegment* next = get_NextSegment();
    if (!ObjectAlive(next))
        return true;
    return get_Spline()->Closed && next->get_SegmentIndex() == 0;
}

bool BendySplineSegment::get_IsLastControlPoint()
{
    return mControlPointIndex + 1 == ScriptRuntime::Ref<BendySpline>(get_Spline())->get_ControlPointCount();
}

BendySplineSegment* BendySplineSegment::get_NextControlPoint()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->NextControlPoint(this);
}

BendySplineSegment* BendySplineSegment::get_PreviousControlPoint()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->PreviousControlPoint(this);
}

BendySplineSegment* BendySplineSegment::get_NextSegment()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->NextSegment(this);
}

BendySplineSegment* BendySplineSegment::get_PreviousSegment()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->PreviousSegment(this);
}

Transform* BendySplineSegment::get_NextTransform()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->NextTransform(this);
}

Transform* BendySplineSegment::get_PreviousTransform()
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->PreviousTransform(this);
}

float BendySplineSegment::LocalFToTF(float localF)
{
    return ScriptRuntime::Ref<BendySpline>(get_Spline())->SegmentToTF(this, localF);
}

Vector3 BendySplineSegment::get_HandleInPosition()
{
    return get_Position() + get_Transform()->TransformDirection(HandleIn);
}

Vector3 BendySplineSegment::get_HandleOutPosition()
{
    return get_Position() + get_Transform()->TransformDirection(HandleOut);
}

// Stores the handle as an offset in the transform's own space, so it turns with the control point.
// Unless FreeHandles is set, the opposite handle becomes the exact negative, which keeps both on
// one line through the point.
void BendySplineSegment::set_HandleInPosition(Vector3 value)
{
    HandleIn = get_Transform()->InverseTransformDirection(value - get_Position());
    if (!FreeHandles)
        HandleOut = -HandleIn;
}

void BendySplineSegment::set_HandleOutPosition(Vector3 value)
{
    HandleOut = get_Transform()->InverseTransformDirection(value - get_Position());
    if (!FreeHandles)
        HandleIn = -HandleOut;
}

// The scaled handles are the ones the Bezier curve uses. HandleScale is applied on reading and
// never written into HandleIn or HandleOut by the setters.
Vector3 BendySplineSegment::get_HandleInScaled()
{
    return get_Position() + get_Transform()->TransformDirection(HandleIn * HandleScale);
}

Vector3 BendySplineSegment::get_HandleOutScaled()
{
    return get_Position() + get_Transform()->TransformDirection(HandleOut * HandleScale);
}

// Takes the current pose as the baseline, so that the change checks below report only movement
// that happens after enabling.
void BendySplineSegment::OnEnable()
{
    Transform* own = get_Transform();
    mPosition = own->get_position();
    mRotation = own->get_rotation();
}

void BendySplineSegment::OnDestroy()
{
    ClearConnections();
}

// Empties all samples and finds the index again; _UpdateApproximation has to run before the Fast
// methods can read anything. A Granularity of 20 gives a step of 0.05.
void BendySplineSegment::_InitializeControlPoint()
{
    ScriptRuntime::Ref<BendySpline> spline(get_Spline());
    mStepSize = 1.0f / float(spline->Granularity);
    mControlPointIndex = spline->mControlPoints->IndexOf(this);
    Approximation = Vector3Array::New(0);
    ApproximationDistances = ScriptRuntime::ArrayOf<float>::New(0);
    ApproximationUp = Vector3Array::New(0);
    ApproximationT = Vector3Array::New(0);
    const int32_t size = spline->UserValueSize;
    // Resizing keeps the values both sizes share: going from 5 to 3 drops the last two, going from
    // 3 to 5 keeps all three. A negative size is treated as 0.
    if (LengthOf(UserValues) != size)
    {
        Vector3Array* resized = Vector3Array::New(std::max(0, size));
        for (int32_t i = 0; i < std::min(LengthOf(UserValues), resized->get_Length()); ++i)
            (*resized)[i] = (*UserValues)[i];
        UserValues = resized;
    }
}

// Forgets the cached spline and both indices, so that the next get_Spline looks at the parent
// again, as is needed once the control point sits under another one.
void BendySplineSegment::_ReSettle()
{
    mSpline = nullptr;
    mControlPointIndex = -1;
    mSegmentIndex = -1;
}

namespace
{
bool SyncsPosition(SyncMode sync)
{
    return sync == SyncMode::SyncPos || sync == SyncMode::SyncPosAndRot;
}

bool SyncsRotation(SyncMode sync)
{
    return sync == SyncMode::SyncRot || sync == SyncMode::SyncPosAndRot;
}
}

// Compares with the position seen at the last call and, on a change, pushes the new one both to
// the connected control point and to owners connected to this one, where their sync mode includes
// position. The new position is then remembered, so a second call without movement returns false.
// A dead transform counts as changed.
bool BendySplineSegment::_PositionHasChanged()
{
    Transform* own = get_Transform();
    if (!ObjectAlive(own))
        return true;
    const Vector3 position = own->get_position();
    const bool changed = position != mPosition;
    if (changed)
    {
        BendyConnection* connection = get_Connection();
        if (connection != nullptr && connection->get_Active() && SyncsPosition(connection->Sync))
            connection->Other->set_Position(position);
        for (int32_t i = 0; i < ConnectedBy->get_Count(); ++i)
        {
            BendySplineSegment* owner = ConnectedBy->get_Item(i);
            if (!ObjectAlive(owner))
                continue;
            BendyConnection* incoming = owner->get_Connection();
            if (incoming != nullptr && SyncsPosition(incoming->Sync))
                owner->set_Position(position);
        }
    }
    mPosition = position;
    return changed;
}

// Works as _PositionHasChanged does, but for rotation and the sync modes that include it. The two
// keep separate baselines, so asking about one leaves the other's pending change untouched.
bool BendySplineSegment::_RotationHasChanged()
{
    Transform* own = get_Transform();
    if (!ObjectAlive(own))
        return true;
    const Quaternion rotation = own->get_rotation();
    const bool changed = rotation != mRotation;
    if (changed)
    {
        BendyConnection* connection = get_Connection();
        if (connection != nullptr && connection->get_Active() && SyncsRotation(connection->Sync))
            connection->Other->get_Transform()->set_rotation(rotation);
        for (int32_t i = 0; i < ConnectedBy->get_Count(); ++i)
        {
            BendySplineSegment* owner = ConnectedBy->get_Item(i);
            if (!ObjectAlive(owner))
                continue;
            BendyConnection* incoming = owner->get_Connection();
            if (incoming != nullptr && SyncsRotation(incoming->Sync))
                owner->get_Transform()->set_rotation(rotation);
        }
    }
    mRotation = rotation;
    return changed;
}

// Hands out the outgoing connection only while it is active, and null otherwise. An empty
// connection object is created on first use, so after this call mConnection itself is never null,
// even when the result is.
BendyConnection* BendySplineSegment::get_Connection()
{
    if (mConnection != nullptr)
        mConnection->Validate();
    else
        mConnection = ScriptRuntime::New<BendyConnection>();
    return mConnection->get_Active() ? mConnection : nullptr;
}

// Prefers the outgoing connection and falls back to the first incoming one that still holds. On
// the way it removes stale entries: dead owners, inactive connections and those that now point
// elsewhere.
BendyConnection* BendySplineSegment::get_ConnectionAny()
{
    if (BendyConnection* own = get_Connection())
        return own;
    if (ConnectedBy->get_Count() == 0)
        return nullptr;
    // Runs backwards because RemoveAt shifts later entries down; going forwards would skip the
    // entry after each removed one.
    for (int32_t i = ConnectedBy->get_Count() - 1; i >= 0; --i)
    {
        BendySplineSegment* owner = ConnectedBy->get_Item(i);
        BendyConnection* incoming = ObjectAlive(owner) ? owner->mConnection : nullptr;
        if (incoming == nullptr || !incoming->get_Active() ||
            !OrrinEngine::Object::op_Equality(incoming->Other, this))
            ConnectedBy->RemoveAt(i);
    }
    return ConnectedBy->get_Count() > 0 ? ConnectedBy->get_Item(0)->mConnection : nullptr;
}

void BendySplineSegment::ConnectTo(BendySplineSegment* targetCP)
{
    ConnectTo(targetCP, HeadingMode::Auto, SyncMode::NoSync, nullptr);
}

// Replaces any active outgoing connection. A null or dead target only disconnects, which is how
// ClearConnections uses it.
void BendySplineSegment::ConnectTo(BendySplineSegment* targetCP, HeadingMode heading, SyncMode sync, TagArray* tags)
{
    // The call matters even when it returns null: it makes sure that mConnection exists before Set
    // is called on it below.
    if (BendyConnection* own = get_Connection())
        own->Disconnect();
    if (ObjectAlive(targetCP))
        mConnection->Set(this, targetCP, heading, sync, tags);
}

void BendySplineSegment::ClearConnections()
{
    ConnectTo(nullptr);
    // A copy: each owner that disconnects takes itself out of the list.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<BendySplineSegment*>> owners(ConnectedBy->ToArray());
    for (BendySplineSegment* owner : *owners)
        if (ObjectAlive(owner))
            owner->ConnectTo(nullptr);
    // Dead owners were skipped in the loop and could not take themselves out, so what is left of
    // the list is dropped here.
    ConnectedBy->Clear();
}

// Pulls first, then pushes: this point takes its pose from its own target, and only then do the
// incoming owners take theirs from it, so they receive the updated pose. _PositionHasChanged works
// the other way round on the outgoing side, where this point leads.
void BendySplineSegment::SyncConnections()
{
    BendyConnection* own = get_Connection();
    if (own != nullptr && own->get_Active())
    {
        if (SyncsPosition(own->Sync))
            set_Position(own->Other->get_Position());
        if (SyncsRotation(own->Sync))
            get_Transform()->set_rotation(own->Other->get_Transform()->get_rotation());
        own->RefreshSplines();
    }
    // A copy: refreshing the pushed splines may prune this list.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<BendySplineSegment*>> owners(ConnectedBy->ToArray());
    for (BendySplineSegment* owner : *owners)
    {
        BendyConnection* incoming = ObjectAlive(owner) ? owner->mConnection : nullptr;
        if (incoming == nullptr)
            continue;
        if (SyncsPosition(incoming->Sync))
        {
            owner->set_Position(get_Position());
            incoming->RefreshSplines();
        }
        if (SyncsRotation(incoming->Sync))
        {
            owner->get_Transform()->set_rotation(get_Transform()->get_rotation());
            incoming->RefreshSplines();
        }
    }
}

// Collects the outgoing connection first and then the incoming ones from last to first, keeping
// those with at least minMatchesNeeded matching tags. A minimum of 0 lets each of them through.
// Entries of dead owners or with another target are removed from ConnectedBy on the way.
BendySplineSegment::ConnectionList* BendySplineSegment::GetAllConnections(int32_t minMatchesNeeded, TagArray* tags)
{
    ConnectionList* result = ScriptRuntime::New<ConnectionList>();
    BendyConnection* own = get_Connection();
    if (own != nullptr && own->MatchingTags(tags)->get_Count() >= minMatchesNeeded)
        result->Add(own);
    for (int32_t i = ConnectedBy->get_Count() - 1; i >= 0; --i)
    {
        BendySplineSegment* owner = ConnectedBy->get_Item(i);
        BendyConnection* incoming = ObjectAlive(owner) ? owner->mConnection : nullptr;
        if (incoming == nullptr || !OrrinEngine::Object::op_Equality(incoming->Other, this))
            ConnectedBy->RemoveAt(i);
        else if (incoming->MatchingTags(tags)->get_Count() >= minMatchesNeeded)
            result->Add(incoming);
    }
    return result;
}

// Finds the point that continues the curve beyond the end of this spline, on the far side of a
// connection. It returns false and leaves position untouched when there is no live counterpart or
// no neighbour to aim at, so callers can try something else.
bool BendySplineSegment::EndNeighbourAcrossConnection(bool forward, Vector3& position)
{
    BendyConnection* connection = get_ConnectionAny();
    BendySplineSegment* other = connection != nullptr ? connection->GetCounterpart(this) : nullptr;
    if (!ObjectAlive(other))
        return false;
    BendySpline* otherSpline = other->get_Spline();
    // The neighbours asked for below come from the other spline's hierarchy, so that has to be
    // built first. The isRefreshing test keeps two connected splines from starting each other's
    // refresh in turn.
    if (ObjectAlive(otherSpline) && !otherSpline->get_IsInitialized() && !otherSpline->isRefreshing)
        otherSpline->_RefreshHierarchy();
    HeadingMode heading = connection->Heading;
    if (heading == HeadingMode::Auto)
    {
        // Towards the counterpart's only neighbour; Sharp when it has both.
        const bool hasPrevious = ObjectAlive(other->get_PreviousControlPoint());
        const bool hasNext = ObjectAlive(other->get_NextControlPoint());
        if (forward)
            heading = !hasNext ? HeadingMode::Left : hasPrevious ? HeadingMode::Sharp : HeadingMode::Right;
        else
            heading = !hasPrevious ? HeadingMode::Right : hasNext ? HeadingMode::Sharp : HeadingMode::Left;
    }
    // Right leads to the next transform and Left to the previous one; any other heading gives null
    // and so no neighbour. For example, a counterpart that is the last of its spline has only a
    // previous point, so Auto became Left and the curve heads there. The connection's own Heading
    // stays Auto.
    Transform* neighbour = heading == HeadingMode::Right  ? other->get_NextTransform()
                           : heading == HeadingMode::Left ? other->get_PreviousTransform()
                                                          : nullptr;
    if (!ObjectAlive(neighbour))
        return false;
    position = neighbour->get_position();
    return true;
}

// Tries in turn the previous control point, the neighbour across a connection, the previous
// transform and finally this point's own position, so CatmulRom gets a usable point even at the
// start of an open spline.
Vector3 BendySplineSegment::GetPrevPosition()
{
    BendySplineSegment* previous = get_PreviousControlPoint();
    if (ObjectAlive(previous))
        return previous->get_Position();
    Vector3 across;
    if (EndNeighbourAcrossConnection(false, across))
        return across;
    Transform* own = get_PreviousTransform();
    return ObjectAlive(own) ? own->get_position() : get_Position();
}

Vector3 BendySplineSegment::GetNextPosition()
{
    BendySplineSegment* next = get_NextControlPoint();
    if (ObjectAlive(next))
        return next->get_Position();
    Vector3 across;
    if (EndNeighbourAcrossConnection(true, across))
        return across;
    Transform* own = get_NextTransform();
    return ObjectAlive(own) ? own->get_position() : get_Position();
}

// Asks the next control point for its own next position, so a connection at that end is followed
// as well. Without a next control point it reuses the next transform.
Vector3 BendySplineSegment::GetNextNextPosition()
{
    BendySplineSegment* next = get_NextControlPoint();
    if (ObjectAlive(next))
        return next->GetNextPosition();
    Transform* own = get_NextTransform();
    return ObjectAlive(own) ? own->get_position() : get_Position();
}

Vector3 BendySplineSegment::Interpolate(float localF)
{
    return Interpolate(localF, ScriptRuntime::Ref<BendySpline>(get_Spline())->Interpolation);
}

// Evaluates the curve from the current transforms, not from stored samples. localF is clamped to 0
// to 1, and an unlisted interpolation is drawn as a straight line.
Vector3 BendySplineSegment::Interpolate(float localF, BendyInterpolation interpolation)
{
    BendySpline* spline = get_Spline();
    localF = Clamp01(localF);
    const Vector3 position = get_Position();
    switch (interpolation)
    {
    case BendyInterpolation::CatmulRom:
        return BendySpline::CatmulRom(GetPrevPosition(), position, GetNextPosition(), GetNextNextPosition(), localF);
    case BendyInterpolation::TCB:
    {
        // Tension, continuity and bias are overridden independently, so a segment can set its own
        // tension and still follow the spline's bias.
        const float t0 = OverrideGlobalTension ? StartTension : spline->Tension;
        const float t1 = OverrideGlobalTension ? EndTension : spline->Tension;
        const float c0 = OverrideGlobalContinuity ? StartContinuity : spline->Continuity;
        const float c1 = OverrideGlobalContinuity ? EndContinuity : spline->Continuity;
        const float b0 = OverrideGlobalBias ? StartBias : spline->Bias;
        const float b1 = OverrideGlobalBias ? EndBias : spline->Bias;
        ScriptRuntime::Ref<BendySplineSegment> next(get_NextControlPoint());
        // TCB reads its outer points straight from the neighbouring transforms, without the
        // connection lookup that CatmulRom gets through GetPrevPosition and GetNextPosition.
        return BendySpline::TCB(ScriptRuntime::Ref<Transform>(get_PreviousTransform())->get_position(), position,
                                ScriptRuntime::Ref<Transform>(get_NextTransform())->get_position(),
                                ScriptRuntime::Ref<Transform>(next->get_NextTransform())->get_position(), localF, t0,
                                c0, b0, t1, c1, b1);
    }
    case BendyInterpolation::Bezier:
    {
        ScriptRuntime::Ref<BendySplineSegment> next(get_NextControlPoint());
        return BendySpline::Bezier(get_HandleOutScaled(), position, next->get_Position(), next->get_HandleInScaled(),
                                   localF);
    }
    default:
        return Vector3::Lerp(position, ScriptRuntime::Ref<Transform>(get_NextTransform())->get_position(), localF);
    }
}

// Turns a local position into the sample before it and the fraction towards the one after. With
// Granularity 4 the step is 0.25, so 0.625 gives 2.5: index 2, frag 0.5. At 1 the result is the
// last pair with frag 1, so that index + 1 stays inside the array.
int32_t BendySplineSegment::getApproximationIndex(float localF, float& frag)
{
    const float f = Clamp01(localF);
    if (f == 1.0f)
    {
        frag = 1.0f;
        return LengthOf(Approximation) - 2;
    }
    const float x = f / mStepSize;
    const int32_t idx = int32_t(x);
    // A step that rounds below 1 / Granularity (25, 31, 41...) makes the quotient Granularity just below 1.
    const int32_t last = LengthOf(Approximation) - 2;
    if (idx > last)
    {
        frag = 1.0f;
        return last;
    }
    frag = x - float(idx);
    return idx;
}

namespace
{
// The blend of samples idx and idx + 1; the last pair is used for an index at the very end.
Vector3 BlendSamples(ScriptRuntime::ArrayOf<Vector3>* samples, int32_t idx, float frag)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Vector3>> array(samples);
    return Vector3::Lerp((*array)[idx], (*array)[idx + 1], frag);
}
}

// Blends two stored samples instead of evaluating the curve, so the result is only as recent as
// the last _UpdateApproximation, and the samples must exist.
Vector3 BendySplineSegment::InterpolateFast(float localF)
{
    float frag;
    const int32_t idx = getApproximationIndex(localF, frag);
    return BlendSamples(Approximation, idx, frag);
}

Vector3 BendySplineSegment::GetTangentFast(float localF)
{
    float frag;
    const int32_t idx = getApproximationIndex(localF, frag);
    return BlendSamples(ApproximationT, idx, frag);
}

Vector3 BendySplineSegment::GetOrientationUpFast(float localF)
{
    float frag;
    const int32_t idx = getApproximationIndex(localF, frag);
    return BlendSamples(ApproximationUp, idx, frag);
}

Quaternion BendySplineSegment::GetOrientationFast(float localF)
{
    const Vector3 tangent = GetTangentFast(localF);
    // A zero tangent has no direction to look along, so the identity rotation stands in for it.
    if (tangent == Vector3())
        return Quaternion::get_identity();
    return Quaternion::LookRotation(tangent, GetOrientationUpFast(localF));
}

// Blends the values at index between this control point and the next. An index outside
// UserValueSize or beyond either array gives the zero vector, which covers arrays not yet resized.
Vector3 BendySplineSegment::InterpolateUserValue(float localF, int32_t index)
{
    BendySplineSegment* next = get_NextControlPoint();
    if (index < 0 || index >= get_Spline()->UserValueSize || next == nullptr)
        return Vector3();
    if (index >= LengthOf(UserValues) || index >= LengthOf(next->UserValues))
        return Vector3();
    return Vector3::Lerp((*UserValues)[index], (*next->UserValues)[index], localF);
}

Vector3 BendySplineSegment::InterpolateScale(float localF)
{
    Transform* next = get_NextTransform();
    const Vector3 own = get_Transform()->get_lossyScale();
    return ObjectAlive(next) ? Vector3::Lerp(own, next->get_lossyScale(), localF) : own;
}

Vector3 BendySplineSegment::GetTangent(float localF)
{
    const float f = Clamp01(localF);
    return GetTangent(f, Interpolate(f));
}

// Estimates the direction from a point 0.01 further along. Near the end this crosses into the next
// segment: at 1 it samples that one at about 0.01. With no next segment it looks back instead,
// from 0.99 to the given position, so the tangent still points forward.
Vector3 BendySplineSegment::GetTangent(float localF, Vector3 position)
{
    const float ahead = localF + 0.01f;
    if (ahead <= 1.0f)
        return Vector3::Normalize(Interpolate(ahead) - position);
    BendySplineSegment* next = get_NextSegment();
    if (ObjectAlive(next))
        return Vector3::Normalize(next->Interpolate(ahead - 1.0f) - position);
    return Vector3::Normalize(position - Interpolate(localF - 0.01f));
}

// With distances 0, 1, 3, 4, 6 and a step of 0.25, a local position of 0.375 falls halfway between
// samples 1 and 2 and gives 1 + 2 * 0.5 = 2.
float BendySplineSegment::LocalFToDistance(float localF)
{
    float frag;
    const int32_t idx = getApproximationIndex(Clamp01(localF), frag);
    if (LengthOf(ApproximationDistances) == 0)
        return 0.0f;
    const float* d = ApproximationDistances->Data();
    return d[idx] + (d[idx + 1] - d[idx]) * frag;
}

// The inverse of LocalFToDistance, with the distance clamped to the segment. It walks back from
// the end to the last sample not beyond d and interpolates from there. With distances 0, 1, 3, 4,
// 6 and a step of 0.25, d = 2 stops at i = 1 and gives 0.25 + 1 / 2 * 0.25 = 0.375.
float BendySplineSegment::DistanceToLocalF(float localDistance)
{
    const float d = std::clamp(localDistance, 0.0f, mSegmentLength);
    if (LengthOf(ApproximationDistances) == 0 || d == 0.0f)
        return 0.0f;
    if (OrrinEngine::Mathf::Approximately(d, mSegmentLength))
        return 1.0f;
    const float* D = ApproximationDistances->Data();
    int32_t i = ApproximationDistances->get_Length() - 1;
    while (i > 0 && D[i] > d)
        --i;
    if (i + 1 >= ApproximationDistances->get_Length())
        return 1.0f;
    return float(i) * mStepSize +
           (d - D[i]) / (D[i + 1] - D[i]) * (float(i + 1) * mStepSize - float(i) * mStepSize);
}

// Allocates one sample more than Granularity, because both ends are included, and fills in the
// positions. The up vectors and tangents only get their space here and are filled by later steps.
// An invalid segment keeps index -1, so the spline's segment list has to be built before this
// runs.
void BendySplineSegment::_UpdateApproximation()
{
    mSegmentIndex = -1;
    if (!get_IsValidSegment())
        return;
    BendySpline* spline = get_Spline();
    mSegmentIndex = spline->mSegments->IndexOf(this);
    mStepSize = 1.0f / float(spline->Granularity);
    const int32_t count = spline->Granularity + 1;
    Approximation = Vector3Array::New(count);
    ApproximationUp = Vector3Array::New(count);
    ApproximationT = Vector3Array::New(count);
    (*Approximation)[0] = get_Position();
    (*Approximation)[count - 1] = get_NextTransform()->get_position();
    const BendyInterpolation interpolation = spline->Interpolation;
    // Only the inner samples are evaluated; with Granularity 4 these are 0.25, 0.5 and 0.75. Both
    // ends were copied from the transforms, so adjoining segments meet in exactly the same point.
    for (int32_t i = 1; i < count - 1; ++i)
        (*Approximation)[i] = Interpolate(float(i) * mStepSize, interpolation);
}

// Needs the positions from _UpdateApproximation. Where smoothing is on, the two segments at a
// joint end up sharing one tangent, so the direction does not jump there.
void BendySplineSegment::_UpdateTangents()
{
    if (!get_IsValidSegment())
        return;
    BendySpline* spline = get_Spline();
    mStepSize = 1.0f / float(spline->Granularity);
    const int32_t g = spline->Granularity;
    for (int32_t i = 0; i < LengthOf(ApproximationT); ++i)
        (*ApproximationT)[i] = GetTangent(float(i) * mStepSize, (*Approximation)[i]);
    BendySplineSegment* previous = get_PreviousSegment();
    if (SmoothEdgeTangent && !get_IsFirstSegment())
    {
        // Writes into the previous segment as well, so its tangents must already be done. The
        // shared tangent lies halfway between its second to last tangent and the first of this
        // segment.
        Vector3* before = previous->ApproximationT->Data();
        before[g] = Vector3::Lerp(before[g - 1], (*ApproximationT)[0], 0.5f);
        (*ApproximationT)[0] = before[g];
    }
    BendySplineSegment* first = spline->get_Item(0);
    // The last segment has a live successor only on a closed spline, so this smooths the joint
    // where the end meets the start. The first segment could not do it itself, as the last one's
    // tangents come later.
    if (get_IsLastSegment() && ObjectAlive(get_NextSegment()) && first->SmoothEdgeTangent)
    {
        (*ApproximationT)[g] = Vector3::Lerp((*ApproximationT)[g - 1], (*first->ApproximationT)[0], 0.5f);
        (*first->ApproximationT)[0] = (*ApproximationT)[g];
    }
}

// Adds up the straight distances between samples and places the segment along the spline. Segments
// of length 5 and 3 put the third at mSegmentDistance 8, which is why the previous one has to be
// updated first.
float BendySplineSegment::_UpdateLength()
{
    BendySpline* spline = get_Spline();
    BendySplineSegment* previous = get_PreviousSegment();
    // On a closed spline the first segment also has a predecessor, the last one. Without this test
    // its start distance would be a whole round instead of 0.
    const bool first = OrrinEngine::Object::op_Equality(spline->get_Item(0), this);
    mSegmentDistance = ObjectAlive(previous) && previous->get_IsValidSegment() && !first
                           ? previous->mSegmentLength + previous->mSegmentDistance
                           : 0.0f;
    mSegmentLength = 0.0f;
    if (!get_IsValidSegment())
        return 0.0f;
    const int32_t count = LengthOf(Approximation);
    ApproximationDistances = ScriptRuntime::ArrayOf<float>::New(count);
    float* d = ApproximationDistances->Data();
    d[0] = 0.0f;
    for (int32_t i = 1; i < count; ++i)
        d[i] = d[i - 1] + Vector3::Distance((*Approximation)[i - 1], (*Approximation)[i]);
    mSegmentLength = count > 0 ? d[count - 1] : 0.0f;
    return mSegmentLength;
}

// Fills the up vectors starting from lastUpVector and returns the one at the end, so a caller can
// carry it into the next segment. A segment without samples returns the vector unchanged and does
// not break the chain.
Vector3 BendySplineSegment::_UpdateOrientation(Vector3 lastUpVector)
{
    BendySpline* spline = get_Spline();
    float swirl = 0.0f;
    // The twist per sample step in degrees. Two turns over 4 segments with Granularity 20 make 720
    // / 4 / 20 = 9, spread over the spline; counted per segment they make 720 / 20 = 36.
    if (spline->Swirl == BendyOrientationSwirl::Spline)
        swirl = spline->SwirlTurns * 360.0f / float(spline->get_Count()) / float(spline->Granularity);
    else if (spline->Swirl == BendyOrientationSwirl::Segment)
        swirl = spline->SwirlTurns * 360.0f / float(spline->Granularity);
    const int32_t count = LengthOf(ApproximationUp);
    if (count == 0)
        return lastUpVector;
    Vector3* up = ApproximationUp->Data();
    up[0] = lastUpVector;
    switch (spline->Orientation)
    {
    case BendyOrientation::Tangent:
        for (int32_t i = 1; i < count; ++i)
        {
            lastUpVector = ParallelTransportFrame(lastUpVector, (*ApproximationT)[i - 1], (*ApproximationT)[i], swirl);
            up[i] = lastUpVector;
        }
        break;
    // Blends directly between the up axes of both control points, which also replaces the first
    // vector set above. Tangents and swirl have no part in this mode.
    case BendyOrientation::ControlPoints:
    {
        const Vector3 own = get_Transform()->get_up();
        const Vector3 next = ScriptRuntime::Ref<Transform>(get_NextTransform())->get_up();
        for (int32_t i = 0; i < count; ++i)
            up[i] = Vector3::Lerp(own, next, float(i) * mStepSize);
        lastUpVector = up[spline->Granularity];
        break;
    }
    default:
        break;
    }
    return lastUpVector;
}

// Turns each up vector after the first about its tangent by a growing angle. angleaccu is a
// reference and keeps growing from one segment to the next: from 0 with angle 2, a segment of 5
// samples turns by 0, 2, 4, 6 and leaves 8.
Vector3 BendySplineSegment::_SmoothOrientation(Vector3 lastUpVector, float& angleaccu, float angle)
{
    const int32_t count = LengthOf(ApproximationUp);
    if (count == 0)
        return lastUpVector;
    Vector3* up = ApproximationUp->Data();
    up[0] = lastUpVector;
    for (int32_t i = 1; i < count; ++i)
    {
        up[i] = Quaternion::AngleAxis(angleaccu, (*ApproximationT)[i]) * up[i];
        angleaccu += angle;
    }
    return up[count - 1];
}

// Turns the last up vector by the same rotation that takes tangent T1 to T2, so the frame follows
// the bend without added twist. T1 along z and T2 along x give a cross product of length 1 and a
// dot product of 0, hence 90 degrees; equal tangents give 0.
Vector3 BendySplineSegment::ParallelTransportFrame(Vector3 lastUp, Vector3 T1, Vector3 T2, float swirlangle)
{
    const Vector3 axis = Vector3::Cross(T1, T2);
    const float angle = std::atan2(axis.get_magnitude(), Vector3::Dot(T1, T2)) * 57.29578f;
    Quaternion q = Quaternion::AngleAxis(angle, Vector3::Normalize(axis));
    // Swirl is the only deliberate twist, a further turn about the new tangent, and is left out
    // entirely when the spline has none.
    if (get_Spline()->Swirl != BendyOrientationSwirl::None)
        q = q * Quaternion::AngleAxis(swirlangle, T2);
    return q * lastUp;
}

}
