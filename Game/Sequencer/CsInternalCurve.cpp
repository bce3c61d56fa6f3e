/*
 * Keeps a curve in two forms: a list of keyframe objects that can be edited, and an engine curve
 * that evaluates. A keyframe's setters change its fields and then have the owning curve refill the
 * engine curve from the list; smoothing goes the other way, changing the engine curve first and
 * reading the result back into the keyframes. Each pass moves two counters, one per curve that
 * outdates its cached first and last key times, and one shared by all curves for outside readers.
 * Neighbour lookups and the cached times rely on the list being sorted by time, so edits end in a
 * sort.
 */
#include "Game/Sequencer/CsInternalCurve.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Mathf.h"

#include <algorithm>
#include <limits>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// The instance is requested by T's own type object, which is what makes the cast back to T valid.
template <class T>
T* MadeInstance()
{
    return reinterpret_cast<T*>(OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<T>()));
}
} // namespace

bool CsInternalKeyframe::HasCurve()
{
    return Game::ObjectAlive(curve);
}

// Without a live curve the field change just stays in the keyframe. With one, the whole engine
// curve is refilled, so code that sets several fields through setters pays for a rebuild each
// time.
void CsInternalKeyframe::Rebuild()
{
    if (HasCurve())
        curve->BuildAnimationCurveFromInternalCurve();
}

void CsInternalKeyframe::set_Value(float newValue)
{
    value = newValue;
    Rebuild();
}

// A keyframe without a curve stores the time unchanged, even a negative one. With a curve of
// duration 10, a time of -1 becomes 0, and a time of 12 is kept and raises the duration to 12.
// Moving a key earlier does not lower the duration here.
void CsInternalKeyframe::set_Time(float newTime)
{
    time = newTime;
    if (!HasCurve())
        return;
    time = std::max(time, 0.0f);
    if (curve->duration < time)
        curve->set_Duration(time);
    // The rebuild also sorts the list, so a key moved past its neighbours ends up in its new
    // place.
    curve->BuildAnimationCurveFromInternalCurve();
}

void CsInternalKeyframe::set_InTangent(float newTangent)
{
    inTangent = newTangent;
    Rebuild();
}

void CsInternalKeyframe::set_OutTangent(float newTangent)
{
    outTangent = newTangent;
    Rebuild();
}

void CsInternalKeyframe::set_BrokenTangents(bool broken)
{
    brokenTangents = broken;
    Rebuild();
}

// The broken-tangents flag has no counterpart among the four numbers copied and keeps its value.
void CsInternalKeyframe::ConvertFrom(OrrinEngine::Keyframe keyframe)
{
    value = keyframe.m_Value;
    time = keyframe.m_Time;
    inTangent = keyframe.m_InTangent;
    outTangent = keyframe.m_OutTangent;
}

// The engine computes the smoothed tangents, so the key is changed there and then mirrored back.
// It is found by time and not by list index, because the engine curve skips null entries and
// refuses duplicate times, which can shift its indexes against the list. If no time matches,
// nothing changes.
void CsInternalKeyframe::Smooth()
{
    if (!HasCurve())
        return;
    Ref<OrrinEngine::AnimationCurve> engine(curve->animationCurve);
    const int32_t count = engine->get_length();
    for (int32_t i = 0; i < count; ++i)
        if (OrrinEngine::Mathf::Approximately(engine->get_Item(i).m_Time, time))
        {
            engine->SmoothTangents(i, 0.0f);
            curve->BuildInternalCurveFromAnimationCurve();
            return;
        }
}

void CsInternalKeyframe::Flatten()
{
    if (!HasCurve())
        return;
    inTangent = outTangent = 0.0f;
    Rebuild();
}

// Sets the outgoing slope to that of the straight line to the next key: from time 1, value 2 to
// time 3, value 6 it is (6 - 2) / (3 - 1) = 2. The last key has no next one and stays unchanged.
void CsInternalKeyframe::RightTangentLinear()
{
    if (!HasCurve())
        return;
    CsInternalKeyframe* next = curve->GetNextKeyframe(this);
    if (!next)
        return;
    outTangent = (next->value - value) / (next->time - time);
    // The two sides no longer have to share one slope, which the flag records.
    brokenTangents = true;
    Rebuild();
}

// Mirrors the right side. Both differences are taken backwards, so their signs cancel: at time 3,
// value 6 after time 1, value 2, the slope is (2 - 6) / (1 - 3) = 2. The first key stays
// unchanged.
void CsInternalKeyframe::LeftTangentLinear()
{
    if (!HasCurve())
        return;
    CsInternalKeyframe* prev = curve->GetPrevKeyframe(this);
    if (!prev)
        return;
    inTangent = (prev->value - value) / (prev->time - time);
    brokenTangents = true;
    Rebuild();
}

// On the first or last key only the side that has a neighbour changes.
void CsInternalKeyframe::BothTangentLinear()
{
    LeftTangentLinear();
    RightTangentLinear();
}

// Without a curve there is nothing to rebuild, so a constant tangent is only stored then.
void CsInternalKeyframe::RightTangentConstant()
{
    outTangent = std::numeric_limits<float>::infinity();
    Rebuild();
}

void CsInternalKeyframe::LeftTangentConstant()
{
    inTangent = std::numeric_limits<float>::infinity();
    Rebuild();
}

void CsInternalKeyframe::BothTangentConstant()
{
    LeftTangentConstant();
    RightTangentConstant();
}

// Shared by all curves, so a reader that kept something from several curves compares a single
// number; a change in an unrelated curve also makes it refresh.
int32_t CsInternalCurve::s_EditVersion = 0;

bool CsInternalCurve::SameTime(float a, float b)
{
    return OrrinEngine::Mathf::Approximately(a, b);
}

// Compares exact times instead of using SameTime: approximate equality is not transitive, and a
// sort needs an ordering that is.
int32_t CsInternalCurve::KeyframeComparer(CsInternalKeyframe* a, CsInternalKeyframe* b)
{
    const float x = Ref<CsInternalKeyframe>(a)->time;
    const float y = Ref<CsInternalKeyframe>(b)->time;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void CsInternalCurve::SortKeyframes()
{
    // The counters move before the early return, so a list of one or no keys also outdates the
    // cached key times.
    ++m_Edits;
    ++s_EditVersion;
    const int32_t count = internalKeyframes->get_Count();
    if (count < 2)
        return;
    CsInternalKeyframe** first = &(*internalKeyframes)[0];
    // Sorts the pointers in place in the list's storage. Stability keeps keyframes of equal time
    // in their existing order, which decides which of them ValidateKeyframeTimes drops.
    std::stable_sort(first, first + count,
                     [](CsInternalKeyframe* a, CsInternalKeyframe* b) { return KeyframeComparer(a, b) < 0; });
}

void CsInternalCurve::OnEnable()
{
    ++m_Edits;
    ++s_EditVersion;
    // A curve without a list is new and gets 10 as its duration. A list that exists but is empty
    // leaves the stored duration alone.
    if (!internalKeyframes)
    {
        internalKeyframes = ScriptRuntime::New<Keyframes>();
        duration = 10.0f;
    }
    else if (internalKeyframes->get_Count() > 0)
    {
        // The latest time is searched for over all entries, so the result does not depend on the
        // loaded list being in order.
        float latest = -std::numeric_limits<float>::infinity();
        for (CsInternalKeyframe* key : *internalKeyframes)
            if (key)
                latest = std::max(latest, key->time);
        duration = latest;
    }
    if (!animationCurve)
        set_OrrinAnimationCurve(ScriptRuntime::New<OrrinEngine::AnimationCurve>());
}

// Copies key by key, so later changes to the caller's curve object do not reach this one. A null
// curve raises at the Ref.
void CsInternalCurve::set_OrrinAnimationCurve(OrrinEngine::AnimationCurve* value)
{
    Ref<OrrinEngine::AnimationCurve> source(value);
    Ref<OrrinEngine::AnimationCurve> own(ScriptRuntime::New<OrrinEngine::AnimationCurve>());
    for (const OrrinEngine::Keyframe& key : *Ref<OrrinEngine::AnimationCurve::KeyArray>(source->GetKeys()))
        own->AddKey(key);
    animationCurve = own.Get();
    BuildInternalCurveFromAnimationCurve();
}

// The cached times hold while both the list object and this curve's edit count are the ones last
// seen. The count starts at 0 and the remembered one at -1, so the first call always computes.
void CsInternalCurve::KnowKeyTimes()
{
    if (m_TimesOf == internalKeyframes && m_TimesEdit == m_Edits)
        return;
    const int32_t count = internalKeyframes ? internalKeyframes->get_Count() : 0;
    // Only the two ends of the list are read, which is right because it is sorted: keys at 1, 4
    // and 9 give 1 and 9. Without keys the last time is the duration, which is why set_Duration
    // counts as an edit too.
    m_FirstTime = count > 0 ? internalKeyframes->get_Item(0)->time : 0.0f;
    m_LastTime = count > 0 ? internalKeyframes->get_Item(count - 1)->time : duration;
    m_TimesOf = internalKeyframes;
    m_TimesEdit = m_Edits;
}

float CsInternalCurve::get_FirstKeyframeTime()
{
    KnowKeyTimes();
    return m_FirstTime;
}

float CsInternalCurve::get_LastKeyframeTime()
{
    KnowKeyTimes();
    return m_LastTime;
}

// Reuses the keyframe already at that time, so references to it stay good, or makes a new one. The
// duration becomes the later of the new time and the latest key, which can shorten it: on a new
// curve of duration 10, a first key at 2 gives 2, and a second at 5 gives 5.
CsInternalKeyframe* CsInternalCurve::AddKeyframe(float time, float value)
{
    CsInternalKeyframe* keyframe = nullptr;
    for (CsInternalKeyframe* key : *internalKeyframes)
        if (key && SameTime(key->time, time))
        {
            keyframe = key;
            break;
        }
    if (!keyframe)
    {
        keyframe = MadeInstance<CsInternalKeyframe>();
        internalKeyframes->Add(keyframe);
    }
    float latest = -std::numeric_limits<float>::infinity();
    for (CsInternalKeyframe* key : *internalKeyframes)
        if (key)
            latest = std::max(latest, key->time);
    duration = std::max(time, latest);
    // Has to precede the setters: without its curve a new keyframe would not have its time held at
    // 0 or later, nor trigger rebuilds.
    keyframe->curve = this;
    keyframe->set_Time(time);
    keyframe->set_Value(value);
    keyframe->set_InTangent(0.0f);
    keyframe->set_OutTangent(0.0f);
    SortKeyframes();
    BuildAnimationCurveFromInternalCurve();
    return keyframe;
}

// Runs from the end so that removing an entry does not shift those still to be checked. The
// duration then follows the last remaining key: removing 8 from 0, 3 and 8 leaves 3. Removing the
// only key keeps the old duration.
void CsInternalCurve::RemoveKeyframe(CsInternalKeyframe* internalKeyframe)
{
    for (int32_t i = internalKeyframes->get_Count() - 1; i >= 0; --i)
        if (OrrinEngine::Object::op_Equality(internalKeyframes->get_Item(i), internalKeyframe))
            internalKeyframes->RemoveAt(i);
    // The last entry is read as the latest key just below, so the sort comes first.
    SortKeyframes();
    if (internalKeyframes->get_Count() > 0)
        duration = internalKeyframes->get_Item(internalKeyframes->get_Count() - 1)->time;
    BuildAnimationCurveFromInternalCurve();
}

// Only the engine curve is asked, so a keyframe field written directly has no effect until the
// next rebuild.
float CsInternalCurve::Evaluate(float time)
{
    return Ref<OrrinEngine::AnimationCurve>(animationCurve)->Evaluate(time);
}

// Empties the existing engine curve and refills it, keeping the same object. The fill runs in list
// order before the sort, so of two keyframes at one time the one earlier in the list supplies the
// engine's key.
void CsInternalCurve::BuildAnimationCurveFromInternalCurve()
{
    ++m_Edits;
    ++s_EditVersion;
    Ref<OrrinEngine::AnimationCurve> engine(animationCurve);
    while (engine->get_length() > 0)
        engine->RemoveKey(0);
    // The engine curve refuses a second key at a time it holds; that refusal is the rule here too.
    for (CsInternalKeyframe* key : *internalKeyframes)
        if (key)
            engine->AddKey(OrrinEngine::Keyframe(key->time, key->value, key->inTangent, key->outTangent));
    SortKeyframes();
}

// Updates matching keyframes in place instead of replacing the list, so their identity and
// broken-tangents flags survive. Engine keys without a match get new keyframes; keyframes without
// an engine key stay in the list.
void CsInternalCurve::BuildInternalCurveFromAnimationCurve()
{
    // Counted here as well as in the sort, because a pass that only updates existing keyframes
    // never reaches the sort.
    ++m_Edits;
    ++s_EditVersion;
    if (!internalKeyframes)
        internalKeyframes = ScriptRuntime::New<Keyframes>();
    for (const OrrinEngine::Keyframe& key :
         *Ref<OrrinEngine::AnimationCurve::KeyArray>(Ref<OrrinEngine::AnimationCurve>(animationCurve)->GetKeys()))
    {
        CsInternalKeyframe* match = nullptr;
        for (CsInternalKeyframe* internal : *internalKeyframes)
            if (internal && SameTime(internal->time, key.m_Time))
            {
                match = internal;
                break;
            }
        if (match)
        {
            match->ConvertFrom(key);
            continue;
        }
        CsInternalKeyframe* made = MadeInstance<CsInternalKeyframe>();
        made->ConvertFrom(key);
        made->curve = this;
        internalKeyframes->Add(made);
        SortKeyframes();
    }
}

// The last key and an empty list give null; ruling out the last key first also keeps the index
// after it in range.
CsInternalKeyframe* CsInternalCurve::GetNextKeyframe(CsInternalKeyframe* keyframe)
{
    const int32_t count = internalKeyframes->get_Count();
    if (count == 0 || internalKeyframes->get_Item(count - 1) == keyframe)
        return nullptr;
    const int32_t at = internalKeyframes->IndexOf(keyframe);
    return internalKeyframes->get_Item(at + 1);
}

CsInternalKeyframe* CsInternalCurve::GetPrevKeyframe(CsInternalKeyframe* keyframe)
{
    const int32_t count = internalKeyframes->get_Count();
    if (count == 0 || internalKeyframes->get_Item(0) == keyframe)
        return nullptr;
    const int32_t at = internalKeyframes->IndexOf(keyframe);
    // Covers a keyframe that is not in the list too: its index is -1, so the answer is null.
    return at > 0 ? internalKeyframes->get_Item(at - 1) : nullptr;
}

// Uses the same engine object equality as RemoveKeyframe, so the two agree on which entries match.
bool CsInternalCurve::Contains(CsInternalKeyframe* keyframe)
{
    for (int32_t i = internalKeyframes->get_Count() - 1; i >= 0; --i)
        if (OrrinEngine::Object::op_Equality(internalKeyframes->get_Item(i), keyframe))
            return true;
    return false;
}

// Both comparisons are strict. With keys at 1, 4 and 9 and a duration of 9, time 2 gives 4, while
// 4 and 9 both give 9. The list's order does not matter.
float CsInternalCurve::FindNextKeyframeTime(float time)
{
    float result = duration;
    for (int32_t i = internalKeyframes->get_Count() - 1; i >= 0; --i)
    {
        const float at = internalKeyframes->get_Item(i)->time;
        if (at < result && at > time)
            result = at;
    }
    return result;
}

// Strict as well: with keys at 1, 4 and 9, time 4 gives 1, and time 1 gives 0.
float CsInternalCurve::FindPrevKeyframeTime(float time)
{
    float result = 0.0f;
    for (CsInternalKeyframe* key : *internalKeyframes)
        if (key->time > result && key->time < time)
            result = key->time;
    return result;
}

// The check covers every keyframe in the list, so a keyframe's own present time is refused as
// well.
bool CsInternalCurve::CanSetKeyframeToTime(float newTime)
{
    for (CsInternalKeyframe* key : *internalKeyframes)
        if (key && SameTime(key->time, newTime))
            return false;
    return true;
}

// Compares neighbours only, so it needs a sorted list. Times 1, 2, 2, 5 become 1, 2, 5. Going
// backwards, the entry kept is compared again with the one before it, so a run of equal times
// shrinks to its last entry.
void CsInternalCurve::ValidateKeyframeTimes()
{
    for (int32_t i = internalKeyframes->get_Count() - 1; i >= 1; --i)
        if (i < internalKeyframes->get_Count() &&
            SameTime(internalKeyframes->get_Item(i - 1)->time, internalKeyframes->get_Item(i)->time))
            internalKeyframes->RemoveAt(i - 1);
}

} // namespace RevuRizad

SCRIPT_DEFINE_CLASS(RevuRizad::CsInternalKeyframe, OrrinEngine::ScriptableObject, "RevuRizad", "CsInternalKeyframe",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(inTangent);
    SCRIPT_FIELD(outTangent);
    SCRIPT_FIELD(brokenTangents);
    SCRIPT_FIELD(curve);
    SCRIPT_METHOD(get_Value);
    SCRIPT_METHOD(set_Value);
    SCRIPT_METHOD(get_Time);
    SCRIPT_METHOD(set_Time);
    SCRIPT_METHOD(get_InTangent);
    SCRIPT_METHOD(set_InTangent);
    SCRIPT_METHOD(get_OutTangent);
    SCRIPT_METHOD(set_OutTangent);
    SCRIPT_METHOD(get_BrokenTangents);
    SCRIPT_METHOD(set_BrokenTangents);
    SCRIPT_METHOD(ConvertFrom);
    SCRIPT_METHOD(Smooth);
    SCRIPT_METHOD(Flatten);
    SCRIPT_METHOD(RightTangentLinear);
    SCRIPT_METHOD(LeftTangentLinear);
    SCRIPT_METHOD(BothTangentLinear);
    SCRIPT_METHOD(RightTangentConstant);
    SCRIPT_METHOD(LeftTangentConstant);
    SCRIPT_METHOD(BothTangentConstant);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsInternalCurve, OrrinEngine::ScriptableObject, "RevuRizad", "CsInternalCurve",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(animationCurve);
    SCRIPT_FIELD(internalKeyframes);
    SCRIPT_FIELD(useCurrentValue);
    SCRIPT_FIELD(duration);
    // The cached times and their bookkeeping are not saved; they are worked out again from the
    // keyframes on demand.
    SCRIPT_FIELD(m_FirstTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TimesOf, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TimesEdit, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Edits, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_OrrinAnimationCurve);
    SCRIPT_METHOD(set_OrrinAnimationCurve);
    SCRIPT_METHOD(get_Keys);
    SCRIPT_METHOD(get_UseCurrentValue);
    SCRIPT_METHOD(set_UseCurrentValue);
    SCRIPT_METHOD(get_Duration);
    SCRIPT_METHOD(set_Duration);
    SCRIPT_METHOD(get_FirstKeyframeTime);
    SCRIPT_METHOD(get_LastKeyframeTime);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(Evaluate);
    SCRIPT_METHOD(BuildAnimationCurveFromInternalCurve);
    SCRIPT_METHOD(BuildInternalCurveFromAnimationCurve);
    SCRIPT_METHOD(GetNextKeyframe);
    SCRIPT_METHOD(GetPrevKeyframe);
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(FindNextKeyframeTime);
    SCRIPT_METHOD(FindPrevKeyframeTime);
    SCRIPT_METHOD(CanSetKeyframeToTime);
    SCRIPT_METHOD(ValidateKeyframeTimes);
    SCRIPT_METHOD(KeyframeComparer);
}
