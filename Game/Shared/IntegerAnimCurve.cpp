/*
 * Keeps integer keys sorted by time and reads them as a step function, converts them to and from
 * the engine's float curves, and derives new results from float curves. Lookup and insertion are
 * binary searches with the curve itself as comparer, so they depend on the order of the list.
 * AddKey keeps that order, and the constructors and FromAnimationCurve fill the list through it;
 * code that edits the list or a key's time directly must call SortKeys before the next lookup.
 * Among the float curve functions, SmoothAllTangents changes the curve it is given, while the
 * others return a new curve or a number.
 */
#include "Game/Shared/IntegerAnimCurve.h"

#include "Game/GameImage.h"
#include "Game/Shared/FxMath.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"

#include <cmath>
#include <limits>

namespace Game
{

using OrrinEngine::AnimationCurve;
using OrrinEngine::Keyframe;
using OrrinEngine::WrapMode;

namespace
{
bool HoldsItsEnd(WrapMode mode)
{
    return mode == WrapMode::Default || mode == WrapMode::Once || mode == WrapMode::ClampForever;
}

void LogUnsupportedWrapMode(const char* which, WrapMode mode)
{
    System::String* name = System::Enum::GetName(ScriptRuntime::ClassOf<WrapMode>(), int64_t(mode));
    // A value that matches no enum member has no name, so its number is logged instead.
    if (name == nullptr)
        name = ScriptRuntime::NumberToString(int32_t(mode));
    System::String* text = System::String::Concat(System::String::New(which), name);
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(text));
}

// Null arguments are caller errors: they raise the null-reference exception.
template <class T>
T* IntegerCurveChecked(T* pointer)
{
    // The null check happens in the Ref's arrow operator, and the same pointer comes back for
    // direct use.
    return ScriptRuntime::Ref<T>(pointer).operator->();
}

AnimationCurve* CurveOfKeys(ScriptRuntime::ArrayOf<Keyframe>* keys)
{
    return ScriptRuntime::New<AnimationCurve>(keys);
}
}

IntegerAnimCurve::IntegerAnimCurve() : keys(ScriptRuntime::New<KeyList>()) {}

IntegerAnimCurve::IntegerAnimCurve(ScriptRuntime::ArrayOf<IntegerKeyframe*>* initial) : IntegerAnimCurve()
{
    // Each key's time and value go into a new key, so the curve does not share key objects with
    // the array. The array may be unsorted, and of two keys with the same time the later one wins.
    for (IntegerKeyframe* key : *IntegerCurveChecked(initial))
        AddKey(IntegerCurveChecked(key)->time, key->value);
}

IntegerAnimCurve::IntegerAnimCurve(AnimationCurve* curve) : IntegerAnimCurve()
{
    FromAnimationCurve(curve);
}

System::Collections::Generic::IComparer<IntegerKeyframe*>* IntegerAnimCurve::AsComparer()
{
    return static_cast<System::Collections::Generic::IComparer<IntegerKeyframe*>*>(this);
}

int32_t IntegerAnimCurve::Compare(IntegerKeyframe* x, IntegerKeyframe* y)
{
    // Comparing instead of subtracting keeps the sign right for times so far apart that their
    // difference would overflow.
    if (x->time < y->time)
        return -1;
    return x->time > y->time ? 1 : 0;
}

// Restores the order after direct edits. It does not merge keys that have come to share a time,
// and a search may then land on either of them.
void IntegerAnimCurve::SortKeys()
{
    keys->Sort(AsComparer());
}

int32_t IntegerAnimCurve::AddKey(int32_t time, int32_t value)
{
    return AddKey(ScriptRuntime::New<IntegerKeyframe>(time, value));
}

int32_t IntegerAnimCurve::AddKey(IntegerKeyframe* key)
{
    IntegerCurveChecked(key);
    // A miss returns the bitwise complement of the index where the key belongs. With keys at 0, 10
    // and 20, adding 15 gives -3, and ~(-3) is 2, so the key goes in before 20.
    const int32_t at = keys->BinarySearch(key, AsComparer());
    if (at >= 0)
    {
        // The list holds the caller's own key object, so changing its time later can break the
        // order.
        keys->set_Item(at, key);
        return at;
    }
    keys->Insert(~at, key);
    return ~at;
}

int32_t IntegerAnimCurve::FindTime(int32_t time)
{
    // The probe's value does not matter because the comparer looks at the time alone. A negative
    // result is the complement of the insertion index, which Evaluate relies on.
    return keys->BinarySearch(ScriptRuntime::New<IntegerKeyframe>(time, 0), AsComparer());
}

void IntegerAnimCurve::RemoveKeyAtTime(int32_t time)
{
    const int32_t at = FindTime(time);
    if (at >= 0)
        keys->RemoveAt(at);
}

int32_t IntegerAnimCurve::Evaluate(int32_t time)
{
    const int32_t count = keys->get_Count();
    if (count == 0)
        return 0;
    const int32_t at = FindTime(time);
    if (at >= 0)
        return keys->get_Item(at)->value;
    // The index of the first key after the time. With keys at 0, 10 and 20, time 15 gives 2 and
    // reads the key at 10, time 25 gives 3 and is past the end, and time -5 gives 0 and is before
    // the start.
    const int32_t next = ~at;
    if (next >= count)
    {
        if (HoldsItsEnd(postWrapMode))
            return keys->get_Item(count - 1)->value;
        LogUnsupportedWrapMode("Unsupported postWrapMode: ", postWrapMode);
        return 0;
    }
    if (next > 0)
        return keys->get_Item(next - 1)->value;
    if (HoldsItsEnd(preWrapMode))
        return keys->get_Item(0)->value;
    LogUnsupportedWrapMode("Unsupported preWrapMode: ", preWrapMode);
    return 0;
}

void IntegerAnimCurve::ClearKeys()
{
    keys->Clear();
}

int32_t IntegerAnimCurve::get_keyCount()
{
    return keys->get_Count();
}

// The index is a place in time order, so it shifts when an earlier key is added or removed.
int32_t IntegerAnimCurve::GetKeyValue(int32_t index)
{
    return keys->get_Item(index)->value;
}

int32_t IntegerAnimCurve::GetKeyTime(int32_t index)
{
    return keys->get_Item(index)->time;
}

void IntegerAnimCurve::FromAnimationCurve(AnimationCurve* curve)
{
    // Checked before the clear, so a null curve raises while the existing keys are still there.
    IntegerCurveChecked(curve);
    keys->Clear();
    // Times and values round up, so 1.2 becomes 2. Keys at 0.2 and 0.9 both land on time 1, and
    // the later one replaces the earlier. Tangents are dropped, since integer keys have none.
    for (const Keyframe& key : *curve->get_keys())
        AddKey(OrrinEngine::Mathf::CeilToInt(key.m_Time), OrrinEngine::Mathf::CeilToInt(key.m_Value));
    preWrapMode = curve->get_preWrapMode();
    postWrapMode = curve->get_postWrapMode();
}

AnimationCurve* IntegerAnimCurve::ToAnimationCurve(bool fixedPoint)
{
    const int32_t count = keys->get_Count();
    auto* engineKeys = ScriptRuntime::ArrayOf<Keyframe>::New(count);
    // The infinite in tangent makes the float curve stepped, so it holds each value until the next
    // key as Evaluate does. With fixedPoint, times and values are both converted from fixed point;
    // otherwise the integers are cast as they are.
    for (int32_t i = 0; i < count; ++i)
    {
        const IntegerKeyframe* key = keys->get_Item(i);
        const float time = fixedPoint ? FxMath::ToFloat(key->time) : float(key->time);
        const float value = fixedPoint ? FxMath::ToFloat(key->value) : float(key->value);
        (*engineKeys)[i] = Keyframe(time, value, std::numeric_limits<float>::infinity(), 0.0f);
    }
    AnimationCurve* curve = CurveOfKeys(engineKeys);
    curve->set_preWrapMode(preWrapMode);
    curve->set_postWrapMode(postWrapMode);
    return curve;
}

// The overloads differ by their number of floats: three are a colour, four are ranges, seven are
// both. Here the ranges keep their default.
IntegerAnimCurveAttribute::IntegerAnimCurveAttribute(float r, float g, float b) : curveColor(r, g, b, 1.0f) {}

// The arguments come as minimum and maximum per axis, while the rectangle stores a corner and a
// size: 0, 10, -5, 5 becomes corner (0, -5) with size 10 by 10. The colour defaults to opaque
// green.
IntegerAnimCurveAttribute::IntegerAnimCurveAttribute(float xMin, float xMax, float yMin, float yMax)
    : curveColor(0.0f, 1.0f, 0.0f, 1.0f), ranges(xMin, yMin, xMax - xMin, yMax - yMin)
{
}

IntegerAnimCurveAttribute::IntegerAnimCurveAttribute(float r, float g, float b, float xMin, float xMax, float yMin,
                                                     float yMax)
    : curveColor(r, g, b, 1.0f), ranges(xMin, yMin, xMax - xMin, yMax - yMin)
{
}

AnimationCurve* AnimationCurveExtensions::Offset(AnimationCurve* curve, float dt, float dv)
{
    auto* source = IntegerCurveChecked(curve)->get_keys();
    for (Keyframe& key : *source)
    {
        key.m_Time += dt;
        key.m_Value += dv;
    }
    return CurveOfKeys(source);
}

void AnimationCurveExtensions::SmoothAllTangents(AnimationCurve* curve)
{
    const int32_t count = IntegerCurveChecked(curve)->get_length();
    for (int32_t i = 0; i < count; ++i)
        curve->SmoothTangents(i, 0.0f);
}

float AnimationCurveExtensions::AreaUnderCurve(AnimationCurve* curve, float start, float length, int32_t steps)
{
    IntegerCurveChecked(curve);
    if (steps < 1)
        return 0.0f;
    const float h = length / float(steps);
    float sum = 0.0f;
    for (int32_t i = 1; i <= steps; ++i)
    {
        // Each position is computed from the step number, so rounding errors do not build up along
        // the range.
        const float left = curve->Evaluate(start + float(i - 1) * length / float(steps));
        const float right = curve->Evaluate(start + float(i) * length / float(steps));
        sum += (left + right) * h * 0.5f;
    }
    return sum;
}

AnimationCurve* AnimationCurveExtensions::CreateBarChart(AnimationCurve* curve, float barWidth)
{
    auto* source = IntegerCurveChecked(curve)->get_keys();
    const int32_t count = source->get_Length();
    // Up to two keys per bar; the capacity is just a starting size, so the extra key added at the
    // end may exceed it.
    auto* bars = ScriptRuntime::New<System::Collections::Generic::List<Keyframe>>(count * 2);
    const float stepped = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < count; ++i)
    {
        const Keyframe& key = (*source)[i];
        bars->Add(Keyframe(key.m_Time - barWidth / 2.0f, key.m_Value, stepped, 0.0f));
        // With width 1 and keys at 1, 2 and 5, bars start at 0.5, 1.5 and 4.5. The first two
        // touch, so there is no drop between them; drops to 0 come at 2.5 and, after the last bar,
        // at 5.5.
        if (i == count - 1 || (*source)[i + 1].m_Time - key.m_Time > barWidth)
            bars->Add(Keyframe(key.m_Time + barWidth / 2.0f, 0.0f, stepped, 0.0f));
    }
    // A zero key just ahead of the first bar gives that bar a rise from 0. An empty curve has no
    // first bar to read, hence the test.
    if (bars->get_Count() > 0)
        bars->Add(Keyframe(bars->get_Item(0).m_Time - 0.01f, 0.0f, stepped, 0.0f));
    return CurveOfKeys(bars->ToArray());
}

AnimationCurve* AnimationCurveExtensions::MirrorY(AnimationCurve* curve)
{
    auto* source = IntegerCurveChecked(curve)->get_keys();
    for (Keyframe& key : *source)
    {
        key.m_Value = -key.m_Value;
        // An infinite tangent marks a step and not a slope, so it keeps its sign.
        if (!std::isinf(key.m_InTangent))
            key.m_InTangent = -key.m_InTangent;
        if (!std::isinf(key.m_OutTangent))
            key.m_OutTangent = -key.m_OutTangent;
    }
    AnimationCurve* mirrored = CurveOfKeys(source);
    // A curve built from keys starts with default wrap modes, so they are copied over.
    mirrored->set_preWrapMode(curve->get_preWrapMode());
    mirrored->set_postWrapMode(curve->get_postWrapMode());
    return mirrored;
}

}

SCRIPT_DEFINE_CLASS(Game::IntegerKeyframe, System::Object, "", "IntegerKeyframe", Game::GetScriptImage)
{
    builder.Constructor<>();
    builder.Constructor<int32_t, int32_t>();
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(value);
}

SCRIPT_DEFINE_CLASS(Game::IntegerAnimCurve, System::Object, "", "IntegerAnimCurve", Game::GetScriptImage)
{
    using Game::IntegerAnimCurve;
    using Game::IntegerKeyframe;
    // The curve passes itself to its own key list as the comparer, so the interface is registered
    // with the class.
    builder.Implements<System::Collections::Generic::IComparer<IntegerKeyframe*>>();
    builder.Constructor<>();
    builder.Constructor<ScriptRuntime::ArrayOf<IntegerKeyframe*>*>();
    builder.Constructor<OrrinEngine::AnimationCurve*>();
    SCRIPT_FIELD(keys);
    SCRIPT_FIELD(postWrapMode);
    SCRIPT_FIELD(preWrapMode);
    SCRIPT_METHOD(Compare);
    SCRIPT_METHOD(SortKeys);
    // The cast selects the overload, since both are registered under one name.
    builder.Method<static_cast<int32_t (IntegerAnimCurve::*)(int32_t, int32_t)>(&IntegerAnimCurve::AddKey)>("AddKey");
    builder.Method<static_cast<int32_t (IntegerAnimCurve::*)(IntegerKeyframe*)>(&IntegerAnimCurve::AddKey)>("AddKey");
    SCRIPT_METHOD(RemoveKeyAtTime);
    SCRIPT_METHOD(Evaluate);
    SCRIPT_METHOD(ClearKeys);
    SCRIPT_METHOD(get_keyCount);
    SCRIPT_METHOD(GetKeyValue);
    SCRIPT_METHOD(GetKeyTime);
    SCRIPT_METHOD(FromAnimationCurve);
    SCRIPT_METHOD(ToAnimationCurve);
}

SCRIPT_DEFINE_CLASS(Game::IntegerAnimCurveAttribute, OrrinEngine::PropertyAttribute, "", "IntegerAnimCurveAttribute",
                    Game::GetScriptImage)
{
    builder.Constructor<float, float, float>();
    builder.Constructor<float, float, float, float>();
    builder.Constructor<float, float, float, float, float, float, float>();
    SCRIPT_FIELD(curveColor);
    SCRIPT_FIELD(ranges);
}

SCRIPT_DEFINE_CLASS(Game::FxMathAnimCurveAttribute, Game::IntegerAnimCurveAttribute, "", "FxMathAnimCurveAttribute",
                    Game::GetScriptImage)
{
    builder.Constructor<float, float, float>();
    builder.Constructor<float, float, float, float>();
    builder.Constructor<float, float, float, float, float, float, float>();
}
