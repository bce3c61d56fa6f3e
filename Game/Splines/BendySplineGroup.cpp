/*
 * Joins an ordered list of splines into one path and answers the path's queries by handing each to
 * the member that holds the position. A TF is split into a member index and a local TF, a distance
 * is looked up in mDistances, and a member's local answer is mapped back to the group's range.
 * Add, Delete and GroupClear change Splines and ask for a refresh; GroupRefreshImmediatelyWith or
 * doRefreshLength then rebuilds mDistances and mLength, and until that has happened the distance
 * queries find nothing. Update keeps the group's handler on the live members, so a member that
 * refreshes by itself leads to new group lengths.
 */
#include "Game/Splines/BendySplineGroup.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

#include <algorithm>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

BendySplineGroup::BendySplineGroup() : Splines(ScriptRuntime::New<SplineList>()) {}

BendySplineGroup* BendySplineGroup::Create(SplineArray* splines)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> owner =
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Bendy Spline Group"));
    ScriptRuntime::Ref<BendySplineGroup> group = owner->AddComponent<BendySplineGroup>();
    // The returned group holds its members but has no mDistances until a refresh has run, so TF
    // queries can be answered earlier than distance queries.
    group->Add(splines);
    return group.Get();
}

BendySpline* BendySplineGroup::get_Item(int32_t idx)
{
    return idx >= 0 && idx < get_Count() ? Splines->get_Item(idx) : nullptr;
}

void BendySplineGroup::Add(SplineArray* splines)
{
    Splines->AddRange(ScriptRuntime::Ref<SplineArray>(splines).Get());
    Refresh();
}

void BendySplineGroup::Delete(BendySpline* spline)
{
    Splines->Remove(spline);
    Refresh();
}

void BendySplineGroup::GroupClear()
{
    Splines->Clear();
    Refresh();
}

// Scales tf by the member count: the whole part is the index and the fraction is localTF. With 4
// members, tf 0.625 gives p = 2.5, so index 2 and localTF 0.5. localTF is written on every path,
// also for an empty group, so callers may pass it in uninitialised.
int32_t BendySplineGroup::TFToSplineIndex(float tf, float& localTF)
{
    tf = std::clamp(tf, 0.0f, 1.0f);
    localTF = 0.0f;
    const int32_t count = get_Count();
    if (count == 0)
        return -1;
    const float p = tf * float(count);
    const int32_t i = int32_t(p);
    localTF = p - float(i);
    // Only tf 1 gets here: p equals count, one past the last index, so it is reported as the end
    // of the last member instead.
    if (i == count)
    {
        localTF = 1.0f;
        return count - 1;
    }
    return i;
}

BendySpline* BendySplineGroup::TFToSpline(float tf, float& localTF)
{
    const int32_t index = TFToSplineIndex(tf, localTF);
    return index >= 0 ? Splines->get_Item(index) : nullptr;
}

BendySpline* BendySplineGroup::TFToSpline(float tf)
{
    float localTF;
    return TFToSpline(tf, localTF);
}

// The reverse of TFToSplineIndex: member 2 of 4 with splineTF 0.5 gives 0.5 + 0.125 = 0.625. The
// spline has to be a member, as IndexOf gives -1 for others, and one listed twice maps to its
// first place.
float BendySplineGroup::SplineToTF(BendySpline* spline, float splineTF)
{
    const int32_t count = get_Count();
    if (count == 0)
        return 0.0f;
    const float idx = float(Splines->IndexOf(spline));
    return idx / float(count) + splineTF * (1.0f / float(count));
}

namespace
{
// Distances is made by a refresh, one entry a member; until then (or after members changed without one)
// distance queries have nothing to go by.
bool HasDistances(ScriptRuntime::ArrayOf<float>* distances, int32_t count)
{
    // The count test matters after a refresh of an empty group: the array then exists and its
    // length matches, but there is no entry count - 1 for DistanceToSpline to read.
    return distances != nullptr && distances->get_Length() == count && count > 0;
}
}

// Looks for the first later member that starts at or after the distance and answers with the one
// before it. Members 10, 20 and 5 long start at 0, 10 and 30: distance 10 is member 0 at its end,
// 12 is member 1 at 2, and 32 runs through the loop and is member 2 at 2.
BendySpline* BendySplineGroup::DistanceToSpline(float distance, float& localDistance)
{
    localDistance = 0.0f;
    const int32_t count = get_Count();
    if (!HasDistances(mDistances, count))
        return nullptr;
    const float x = std::clamp(distance, 0.0f, mLength);
    for (int32_t i = 1; i < count; ++i)
        if (x <= (*mDistances)[i])
        {
            localDistance = x - (*mDistances)[i - 1];
            return Splines->get_Item(i - 1);
        }
    localDistance = x - (*mDistances)[count - 1];
    return Splines->get_Item(count - 1);
}

BendySpline* BendySplineGroup::DistanceToSpline(float distance)
{
    float localDistance;
    return DistanceToSpline(distance, localDistance);
}

// Shared by the queries that take a TF: each passes a lambda that asks one member, and the value
// to give when there is no live member. A new query of this kind should go through here, so that
// the empty group and destroyed members stay handled in one place.
template <class R, class Ask>
R BendySplineGroup::AtTF(float tf, R none, Ask ask)
{
    float localTF;
    BendySpline* member = TFToSpline(tf, localTF);
    // A member destroyed since the last refresh answers like no member.
    return ObjectAlive(member) ? ask(member, localTF) : none;
}

Vector3 BendySplineGroup::GroupInterpolate(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->Interpolate(t); });
}

Vector3 BendySplineGroup::GroupInterpolateFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->InterpolateFast(t); });
}

Vector3 BendySplineGroup::GroupInterpolateUserValue(float tf, int32_t index)
{
    return AtTF(tf, Vector3(), [index](BendySpline* s, float t) { return s->InterpolateUserValue(t, index); });
}

Vector3 BendySplineGroup::GroupInterpolateScale(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->InterpolateScale(t); });
}

Vector3 BendySplineGroup::GroupGetOrientationUpFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->GetOrientationUpFast(t); });
}

Quaternion BendySplineGroup::GroupGetOrientationFast(float tf)
{
    // The fallback is the identity, so a caller without a member still gets a usable rotation.
    return AtTF(tf, Quaternion::get_identity(), [](BendySpline* s, float t) { return s->GetOrientationFast(t); });
}

Vector3 BendySplineGroup::GroupGetTangent(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->GetTangent(t); });
}

Vector3 BendySplineGroup::GroupGetTangentAt(float tf, Vector3 position)
{
    return AtTF(tf, Vector3(), [position](BendySpline* s, float t) { return s->GetTangent(t, position); });
}

Vector3 BendySplineGroup::GroupGetTangentFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySpline* s, float t) { return s->GetTangentFast(t); });
}

float BendySplineGroup::GroupTFToDistance(float tf)
{
    float localTF;
    const int32_t index = TFToSplineIndex(tf, localTF);
    // The index is tested first because the last test reads the member at it.
    if (index < 0 || !HasDistances(mDistances, get_Count()) || !ObjectAlive(Splines->get_Item(index)))
        return 0.0f;
    return Splines->get_Item(index)->TFToDistance(localTF) + (*mDistances)[index];
}

float BendySplineGroup::GroupDistanceToTF(float distance)
{
    float localDistance;
    BendySpline* member = DistanceToSpline(distance, localDistance);
    if (!ObjectAlive(member))
        return 0.0f;
    // Distance and TF divide the path differently, by length and by equal shares, so the answer
    // goes through the member. With members 10 and 30 long, distance 25 is 15 into the second; if
    // that member calls this TF 0.5, the group's TF is 0.5 + 0.25 = 0.75.
    return SplineToTF(member, member->DistanceToTF(localDistance));
}

// Each live member gives its own nearest TF, and the points at those TFs are compared by squared
// distance, which orders them the same without a square root. On a tie the earlier member stays.
// Without a winner the result is 0, the start of the path.
float BendySplineGroup::GroupGetNearestPointTF(Vector3 p)
{
    BendySpline* best = nullptr;
    float bestTF = -1.0f;
    float bestDistance = 3.4028235e38f;
    for (int32_t i = 0; i < get_Count(); ++i)
    {
        BendySpline* member = Splines->get_Item(i);
        if (!ObjectAlive(member))
            continue;
        const float t = member->GetNearestPointTF(p);
        const float d = (p - member->Interpolate(t)).get_sqrMagnitude();
        if (d < bestDistance)
        {
            best = member;
            bestTF = t;
            bestDistance = d;
        }
    }
    return best != nullptr ? SplineToTF(best, bestTF) : 0.0f;
}

bool BendySplineGroup::NextSplineConnected(int32_t idx)
{
    // The last member has no next one here: the path does not wrap round to the first member.
    if (idx < 0 || idx + 1 >= get_Count())
        return false;
    BendySpline* member = Splines->get_Item(idx);
    BendySpline* next = Splines->get_Item(idx + 1);
    if (!ObjectAlive(member) || !ObjectAlive(next))
        return false;
    // The points have to coincide exactly; ends with even a tiny gap count as not connected, and
    // Concatenate then keeps both.
    return (member->InterpolateFast(1.0f) - next->InterpolateFast(0.0f)).get_sqrMagnitude() == 0.0f;
}

// Strings together the arrays that samples returns for the live members, in order. At a joint the
// earlier member's last entry is dropped, so the later member's value stands there. Two members of
// 11 samples each give 21 entries when connected and 22 when not. If the next member is destroyed,
// NextSplineConnected is false and the last entry stays.
BendySplineBase::Vector3Array* BendySplineGroup::Concatenate(Vector3Array* (*samples)(BendySpline*, bool), bool local)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<Vector3>> all =
        ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
    for (int32_t i = 0; i < get_Count(); ++i)
    {
        BendySpline* member = Splines->get_Item(i);
        if (!ObjectAlive(member))
            continue;
        ScriptRuntime::Ref<Vector3Array> part(samples(member, local));
        // The shared point of two joined members is kept once.
        const int32_t keep = part->get_Length() - (NextSplineConnected(i) && part->get_Length() > 0 ? 1 : 0);
        for (int32_t k = 0; k < keep; ++k)
            all->Add((*part)[k]);
    }
    return all->ToArray();
}

BendySplineBase::Vector3Array* BendySplineGroup::GroupGetApproximationLocal(bool local)
{
    return Concatenate([](BendySpline* s, bool l) { return s->GetApproximation(l); }, local);
}

BendySplineBase::Vector3Array* BendySplineGroup::GroupGetApproximationT()
{
    // The flag is ignored here and for the up vectors, as those samples have no local form to
    // choose.
    return Concatenate([](BendySpline* s, bool) { return s->GetApproximationT(); }, false);
}

BendySplineBase::Vector3Array* BendySplineGroup::GroupGetApproximationUpVectors()
{
    return Concatenate([](BendySpline* s, bool) { return s->GetApproximationUpVectors(); }, false);
}

Vector3 BendySplineGroup::GroupMoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping, float)
{
    return MoveByLengthFast(tf, direction, distance, clamping);
}

Vector3 BendySplineGroup::GroupMoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping,
                                          float)
{
    return MoveByLengthFast(tf, direction, distance, clamping);
}

// Resubscribe removes with the result of one call what another call added, so removal relies on
// two such handlers comparing equal.
RefreshEvent* BendySplineGroup::MemberHandler()
{
    return RefreshEvent::FromMember<&BendySplineGroup::OnSplineRefresh, RefreshEvent>(
        reinterpret_cast<System::Object*>(this));
}

void BendySplineGroup::Resubscribe(BendySpline* spline, bool add)
{
    if (!ObjectAlive(spline))
        return;
    // Removing before adding leaves a single subscription however often this runs, and Update runs
    // it for every live member each time.
    spline->remove_OnRefresh(MemberHandler());
    if (add)
        spline->add_OnRefresh(MemberHandler());
}

// Refreshes every member and rebuilds the group's lengths from the results. Destroyed members are
// taken out first, so the loop can use each entry unchecked and mDistances gets exactly one start
// per remaining member.
void BendySplineGroup::GroupRefreshImmediatelyWith(bool refreshLength, bool refreshOrientation, bool skipIfInitialized)
{
    _RemoveEmptySplines();
    const int32_t count = get_Count();
    mLength = 0.0f;
    mDistances = ScriptRuntime::ArrayOf<float>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        BendySpline* member = Splines->get_Item(i);
        // Unsubscribed while it refreshes, so its own callback does not reach the group.
        Resubscribe(member, false);
        // The member has to refresh before its length is read below, or the starts of all later
        // members would come from the old length.
        member->RefreshImmediately(refreshLength, refreshOrientation, skipIfInitialized);
        Resubscribe(member, true);
        (*mDistances)[i] = mLength;
        mLength += member->get_Length();
    }
    // Raised after the loop, so that listeners already find the new mLength and mDistances.
    OnRefreshEvent(this);
    mIsInitialized = count > 0;
    // Clearing the requests keeps Update from refreshing again until something asks for it.
    mNeedLengthRefresh = false;
    mNeedOrientationRefresh = false;
    mSkipRefreshIfInitialized = true;
}

void BendySplineGroup::_RemoveEmptySplines()
{
    // Runs from the end, so RemoveAt shifts only entries that were already looked at.
    for (int32_t i = get_Count() - 1; i >= 0; --i)
        if (!ObjectAlive(Splines->get_Item(i)))
            Splines->RemoveAt(i);
}

// Rebuilds the starts from the lengths the members have now, without refreshing them. Unlike the
// full refresh it leaves Splines alone: a destroyed member keeps its entry and adds no length, so
// indices in Splines and mDistances still match.
void BendySplineGroup::doRefreshLength()
{
    const int32_t count = get_Count();
    mLength = 0.0f;
    mDistances = ScriptRuntime::ArrayOf<float>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        (*mDistances)[i] = mLength;
        if (BendySpline* member = Splines->get_Item(i); ObjectAlive(member))
            mLength += member->get_Length();
    }
    OnRefreshEvent(this);
}

// Runs when a member refreshes on its own. A spline that Delete or GroupClear took out can still
// carry the handler; its next refresh ends up in the second branch, which takes the handler off.
void BendySplineGroup::OnSplineRefresh(BendySplineBase* spl)
{
    BendySpline* spline = ScriptRuntime::As<BendySpline>(reinterpret_cast<System::Object*>(spl));
    if (spline != nullptr && Splines->Contains(spline))
        doRefreshLength();
    else if (spl != nullptr)
        spl->remove_OnRefresh(MemberHandler());
}

// Waits for the members one after another, since the lengths summed by the refresh are those of
// initialised splines. A member destroyed during the wait no longer holds it up. The refresh
// passes false for skipping, so members that are already initialised are not passed over.
ScriptRuntime::Enumerator BendySplineGroup::Start()
{
    for (int32_t i = 0; i < get_Count(); ++i)
        while (ObjectAlive(Splines->get_Item(i)) && !Splines->get_Item(i)->get_IsInitialized())
            co_yield nullptr;
    RefreshImmediately(true, true, false);
}

// Subscribing here rather than in Add also covers members put straight into Splines, and brings
// the handlers back after OnDisable. The loop comes before the test of the flags, so a request it
// makes can be served in the same call.
void BendySplineGroup::Update()
{
    for (int32_t i = 0; i < get_Count(); ++i)
    {
        BendySpline* member = Splines->get_Item(i);
        // A member destroyed in play leaves at the refresh this asks for, below, and the distances close up.
        if (!ObjectAlive(member))
            Refresh();
        else
            Resubscribe(member, true);
    }
    if (mNeedLengthRefresh || mNeedOrientationRefresh)
        RefreshImmediately(mNeedLengthRefresh, mNeedOrientationRefresh, mSkipRefreshIfInitialized);
}

void BendySplineGroup::OnDisable()
{
    for (int32_t i = 0; i < get_Count(); ++i)
        Resubscribe(Splines->get_Item(i), false);
}

}

SCRIPT_DEFINE_CLASS(Game::BendySplineGroup, Game::BendySplineBase, "", "BendySplineGroup", Game::GetScriptImage)
{
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDisable, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    using Self = Game::BendySplineGroup;
    using Game::BendySpline;
    SCRIPT_FIELD(Splines);
    // Private to scripts, which read it through get_Distances.
    builder.Field<&Self::mDistances>("mDistances", kFieldPrivate);
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(get_Distances);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Delete);
    // The cast picks one overload; both are registered under the same name and differ in their
    // parameters.
    builder.Method<static_cast<BendySpline* (Self::*)(float, float&)>(&Self::TFToSpline)>("TFToSpline");
    builder.Method<static_cast<BendySpline* (Self::*)(float)>(&Self::TFToSpline)>("TFToSpline");
    SCRIPT_METHOD(TFToSplineIndex);
    SCRIPT_METHOD(SplineToTF);
    builder.Method<static_cast<BendySpline* (Self::*)(float, float&)>(&Self::DistanceToSpline)>("DistanceToSpline");
    builder.Method<static_cast<BendySpline* (Self::*)(float)>(&Self::DistanceToSpline)>("DistanceToSpline");
    SCRIPT_METHOD(NextSplineConnected);
    SCRIPT_METHOD(_RemoveEmptySplines);
    SCRIPT_METHOD(doRefreshLength);
    SCRIPT_METHOD(OnSplineRefresh);

    // These replace the base's queries under the base's names, so code holding a BendySplineBase
    // reaches the group's versions. GroupGetTangent and GroupGetTangentAt both become GetTangent,
    // told apart by the position argument.
    builder.Override<&Self::GroupInterpolate>("Interpolate");
    builder.Override<&Self::GroupInterpolateFast>("InterpolateFast");
    builder.Override<&Self::GroupInterpolateUserValue>("InterpolateUserValue");
    builder.Override<&Self::GroupInterpolateScale>("InterpolateScale");
    builder.Override<&Self::GroupGetOrientationUpFast>("GetOrientationUpFast");
    builder.Override<&Self::GroupGetOrientationFast>("GetOrientationFast");
    builder.Override<&Self::GroupGetTangent>("GetTangent");
    builder.Override<&Self::GroupGetTangentAt>("GetTangent");
    builder.Override<&Self::GroupGetTangentFast>("GetTangentFast");
    builder.Override<&Self::GroupTFToDistance>("TFToDistance");
    builder.Override<&Self::GroupDistanceToTF>("DistanceToTF");
    builder.Override<&Self::GroupGetNearestPointTF>("GetNearestPointTF");
    builder.Override<&Self::GroupClear>("Clear");
    builder.Override<&Self::GroupGetApproximationLocal>("GetApproximation");
    builder.Override<&Self::GroupGetApproximationT>("GetApproximationT");
    builder.Override<&Self::GroupGetApproximationUpVectors>("GetApproximationUpVectors");
    builder.Override<&Self::GroupMoveBy>("MoveBy");
    builder.Override<&Self::GroupMoveByFast>("MoveByFast");
    builder.Override<&Self::GroupRefreshImmediatelyWith>("RefreshImmediately");
}
