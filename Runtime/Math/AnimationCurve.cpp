/*
 * Evaluates and edits keyframed curves. A cached evaluation that misses its cache comes to a slow
 * path, which picks the segment or the held end value, stores it as a cubic together with the time
 * span it covers, and evaluates that. Later times inside the span then need no key search.
 * Wrapping and clamping evaluation keep separate caches, since the same time can mean different
 * values to them. The searches rely on keys sorted by time, and the methods here that change keys
 * reset both caches, because the stored cubics are copies of key data.
 */
#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// Every value type is a run of floats; the curve works on them component by component.
template <class T>
constexpr int kComponents = (int)(sizeof(T) / sizeof(float));

template <class T>
inline float* Components(T& v) { return reinterpret_cast<float*>(&v); }
template <class T>
inline const float* Components(const T& v) { return reinterpret_cast<const float*>(&v); }

template <class T>
inline T ZeroValue()
{
    T v;
    for (int i = 0; i < kComponents<T>; ++i)
        Components(v)[i] = 0.0f;
    return v;
}

// What a curve without keys answers: 0, or the identity rotation.
template <class T>
inline T EmptyCurveValue()
{
    if constexpr (std::is_same_v<T, Quaternionf>)
        return Quaternionf::identity();
    else
        return ZeroValue<T>();
}

// Per component: is the segment from lhs to rhs stepped there. Quaternions step all or nothing.
template <class T>
inline void SteppedMask(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, bool stepped[kComponents<T>])
{
    bool any = false;
    for (int i = 0; i < kComponents<T>; ++i)
    {
        stepped[i] = Components(lhs.outSlope)[i] == kInfinity || Components(rhs.inSlope)[i] == kInfinity;
        any = any || stepped[i];
    }
    // Holding one component while the others move would give a rotation that belongs to neither
    // key.
    if constexpr (std::is_same_v<T, Quaternionf>)
        for (int i = 0; i < kComponents<T>; ++i)
            stepped[i] = any;
}

// Replaces whatever the cubic gave for stepped components, since arithmetic with an infinite slope
// ends in infinity or NaN. The left value holds until the right key is reached.
template <class T>
inline void StepValue(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value)
{
    bool stepped[kComponents<T>];
    SteppedMask(lhs, rhs, stepped);
    for (int i = 0; i < kComponents<T>; ++i)
        if (stepped[i])
            Components(value)[i] = Components(lhs.value)[i];
}

template <class T>
inline void StepSlope(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& slope)
{
    bool stepped[kComponents<T>];
    SteppedMask(lhs, rhs, stepped);
    for (int i = 0; i < kComponents<T>; ++i)
        if (stepped[i])
            Components(slope)[i] = kInfinity;
}
}

template <class T>
KeyframeTpl<T>::KeyframeTpl(float inTime, const T& inValue)
    : time(inTime), value(inValue), inSlope(ZeroValue<T>()), outSlope(ZeroValue<T>())
{
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl(MemLabelId label)
    : m_Curve(LabelAllocator<Keyframe>(label)), m_PreInfinity(kInternalClamp), m_PostInfinity(kInternalClamp)
{
    // The zeros just give the coefficients defined contents; the reversed span set by
    // InvalidateCache is what makes the first evaluation miss.
    m_Cache.coeff[0] = m_Cache.coeff[1] = m_Cache.coeff[2] = m_Cache.coeff[3] = ZeroValue<T>();
    m_ClampCache = m_Cache;
    InvalidateCache();
}

// Horner form of the cubic, with x measured in curve time from the span's start. Quaternion
// components are blended like plain floats and are not normalized here.
template <class T>
T AnimationCurveTpl<T>::EvaluateCache(const Cache& cache, float t)
{
    float x = t - cache.start;
    T out;
    for (int i = 0; i < kComponents<T>; ++i)
    {
        float a = Components(cache.coeff[0])[i], b = Components(cache.coeff[1])[i];
        float c = Components(cache.coeff[2])[i], d = Components(cache.coeff[3])[i];
        Components(out)[i] = d + x * (c + x * (b + x * a));
    }
    return out;
}

// Stores a held value as a cubic with nothing but its constant term, so cache hits need no special
// case for it.
template <class T>
void AnimationCurveTpl<T>::SetConstantCache(Cache& cache, int index, float start, float end, const T& value) const
{
    cache.index = index;
    cache.start = start;
    cache.end = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = ZeroValue<T>();
    cache.coeff[3] = value;
}

template <class T>
T AnimationCurveTpl<T>::EvaluateSlow(float t)
{
    int count = (int)m_Curve.size();
    // These answers leave the cache unfilled, so a curve with fewer than two keys takes this path
    // on each call.
    if (count < 2)
        return count == 1 ? m_Curve[0].value : EmptyCurveValue<T>();

    float first = m_Curve.front().time;
    float last = m_Curve.back().time;
    float range = last - first;
    int mode = -1;
    // The last key's own time already counts as past the end, because a segment's span excludes
    // its end. With repeat, that time therefore yields the first key's value.
    if (t >= last)
        mode = m_PostInfinity;
    else if (t < first)
        mode = m_PreInfinity;
    // Keys sharing one time leave no range to repeat or ping-pong over.
    if (mode >= 0 && !(range > 0.0f))
        mode = kInternalClamp;

    int lhs, rhs;
    if (mode == kInternalClamp)
    {
        if (t >= last)
            SetConstantCache(m_Cache, count - 1, last, kInfinity, m_Curve.back().value);
        else
            SetConstantCache(m_Cache, 0, t - 1000.0f, first, m_Curve.front().value);
    }
    else if (mode == kInternalPingPong)
    {
        // On the returning legs time runs backwards through a segment, which a cubic shifted by an
        // offset cannot express, so nothing is cached.
        return EvaluateWithoutCache(t);
    }
    else if (mode == kInternalRepeat)
    {
        // The segment is found at the wrapped time, then its span is shifted to where t lies. With
        // keys from 0 to 2 and t = 5, repetition is 2, wrapped is 1 and the offset 4, so the cache
        // can be evaluated with t itself.
        float repetition = std::floor((t - first) / range);
        float wrapped = t - range * repetition;
        FindIndexForSampling(m_Cache, wrapped, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, t - wrapped);
    }
    else
    {
        FindIndexForSampling(m_Cache, t, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_Cache, t);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateClampSlow(float t)
{
    int count = (int)m_Curve.size();
    if (count == 0)
        return EmptyCurveValue<T>();
    // A time exactly on the last key goes to the segment search, which returns that key as both
    // sides. This gives its value with an empty span, so the next call misses again.
    if (t > m_Curve.back().time)
        SetConstantCache(m_ClampCache, count - 1, m_Curve.back().time, kInfinity, m_Curve.back().value);
    else if (t < m_Curve.front().time)
        SetConstantCache(m_ClampCache, 0, t - 1000.0f, m_Curve.front().time, m_Curve.front().value);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(m_ClampCache, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const
{
    int count = (int)m_Curve.size();
    if (count < 2)
        return count == 1 ? m_Curve[0].value : EmptyCurveValue<T>();

    // Wraps the time first, then uses the index of the wrapping cache as a search hint without
    // changing it.
    float wrapped = WrapTime(t);
    int lhs, rhs;
    FindIndexForSampling(m_Cache, wrapped, lhs, rhs);
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    float dx = r.time - l.time;
    float s = 0.0f, scale = 0.0f;
    // When both keys are the same or share a time, s and scale stay 0 and the result is the left
    // value, with no division by zero.
    if (dx != 0.0f)
    {
        s = (wrapped - l.time) / dx;
        scale = dx;
    }
    // Hermite weights over s from 0 to 1; the slopes are per unit of time, hence their scaling by
    // the segment length. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125: the mean of both
    // values plus an eighth of the slope difference times the length.
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = 3.0f * s2 - 2.0f * s3;
    float h11 = s3 - s2;
    T out;
    for (int i = 0; i < kComponents<T>; ++i)
    {
        float m1 = Components(l.outSlope)[i] * scale;
        float m2 = Components(r.inSlope)[i] * scale;
        Components(out)[i] = h00 * Components(l.value)[i] + h10 * m1 + h01 * Components(r.value)[i] + h11 * m2;
    }
    // Must come after the blend, which is meaningless for components with an infinite slope.
    StepValue(l, r, out);
    return out;
}

template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    int count = (int)m_Curve.size();
    int last = count - 1;
    int i = cache.index;
    // Playback usually moves a little at a time, so the neighbourhood of the hint is tried before
    // the binary search. The range check guards against an index that no longer fits the keys.
    if (i != -1 && i >= 0 && i < count)
    {
        if (t > m_Curve[i].time)
        {
            // Since t is past key i, the first later key above t closes the segment. Three
            // segments are tried, starting with the hint's own.
            for (int k = 0; k < 3; ++k)
            {
                int next = i + k + 1;
                if (next < count && t < m_Curve[next].time)
                {
                    lhs = i + k;
                    rhs = std::min(i + k + 1, last);
                    return;
                }
            }
        }
        else
        {
            // Going back from key i, the first key at or before t opens the segment; a time equal
            // to key i stops at once with that key on the left.
            for (int k = 0; k < 3; ++k)
            {
                int j = i - k;
                if (j >= 0 && t >= m_Curve[j].time)
                {
                    lhs = j;
                    rhs = std::min(j + 1, last);
                    return;
                }
            }
        }
    }

    // Finds the first key after t. With keys at 0, 1 and 2, t = 1 gives p = 2 and the pair 1, 2; t
    // = 2 gives p = 3, and both sides become key 2.
    auto upper = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                  [](float time, const Keyframe& key) { return time < key.time; });
    int p = (int)(upper - m_Curve.begin());
    // A time a rounding error before the first key would otherwise give index -1.
    lhs = std::max(p - 1, 0);
    rhs = std::min(p, last);
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    cache.index = lhs;
    cache.start = l.time + timeOffset;
    cache.end = r.time + timeOffset;
    // The lower bound keeps the divisions finite for keys that coincide or nearly do.
    float dx = std::max(0.0001f, r.time - l.time);
    float dx2 = dx * dx;
    bool stepped[kComponents<T>];
    SteppedMask(l, r, stepped);
    for (int i = 0; i < kComponents<T>; ++i)
    {
        float v0 = Components(l.value)[i];
        float out = Components(l.outSlope)[i];
        if (stepped[i])
        {
            // An infinite slope must not reach the coefficients, so a stepped component becomes a
            // constant.
            Components(cache.coeff[0])[i] = 0.0f;
            Components(cache.coeff[1])[i] = 0.0f;
            Components(cache.coeff[2])[i] = 0.0f;
            Components(cache.coeff[3])[i] = v0;
            continue;
        }
        // Solves for the cubic through both values with both slopes, in unscaled time. From 0 to 1
        // over 2 seconds with flat slopes, the coefficients are -0.25, 0.75, 0 and 0; at x = 2
        // that is -2 + 3 = 1.
        float dy = Components(r.value)[i] - v0;
        float m1 = out * dx;
        float m2 = Components(r.inSlope)[i] * dx;
        Components(cache.coeff[0])[i] = (m1 + m2 - 2.0f * dy) / dx2 / dx;
        Components(cache.coeff[1])[i] = (3.0f * dy - 2.0f * m1 - m2) / dx2;
        Components(cache.coeff[2])[i] = out;
        Components(cache.coeff[3])[i] = v0;
    }
}

template <class T>
float AnimationCurveTpl<T>::WrapTime(float t) const
{
    if (m_Curve.empty())
        return t;
    float first = m_Curve.front().time;
    float last = m_Curve.back().time;
    int mode;
    float clampValue;
    if (t < first)
    {
        mode = m_PreInfinity;
        clampValue = first;
    }
    else if (t > last)
    {
        mode = m_PostInfinity;
        clampValue = last;
    }
    else
        return t;

    float range = last - first;
    if (mode == kInternalClamp || !(range > 0.0f))
        return clampValue;
    float u = t - first;
    // Floor rounds down for negative u too, so times before the first key wrap correctly. With
    // keys from 1 to 3, t = 0 has u = -1 and floor -1, giving 1 - 1 + 2 = 2.
    if (mode == kInternalRepeat)
        return first + u - range * std::floor(u / range);
    // A triangle wave with a period of twice the range. With keys from 1 to 3, t = 3.5 has u =
    // 2.5, is 0.5 past the turn, and comes back as 2.5; t = 0.5 is mirrored at the first key to
    // 1.5.
    return first + range - std::fabs(u - 2.0f * range * std::floor(u / (2.0f * range)) - range);
}

template <class T>
int AnimationCurveTpl<T>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    auto at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    // The index is taken before the insertion, which may move the storage and leave the iterator
    // unusable.
    int index = (int)(at - m_Curve.begin());
    m_Curve.insert(at, key);
    return index;
}

template <class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    int count = (int)m_Curve.size();
    // Out-of-range limits are cut to the keys, and last is never below first: with 5 keys, (3, 10)
    // erases keys 3 and 4, and (3, 1) erases nothing.
    first = std::clamp(first, 0, count);
    last = std::clamp(last, first, count);
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

// The keys are taken in the order given; they must already be sorted by time, as nothing here
// sorts them. The same holds for Swap.
template <class T>
void AnimationCurveTpl<T>::Assign(const Keyframe* begin, const Keyframe* end)
{
    m_Curve.assign(begin, end);
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::Swap(KeyframeContainer& keys)
{
    if (keys.get_allocator() == m_Curve.get_allocator())
        m_Curve.swap(keys);
    else
    {
        // Storage cannot change hands between different allocators. The incoming keys are copied
        // into storage of the curve's own label first, before the old keys overwrite the caller's
        // container.
        KeyframeContainer taken(keys.begin(), keys.end(), m_Curve.get_allocator());
        keys.assign(m_Curve.begin(), m_Curve.end());
        m_Curve.swap(taken);
    }
    InvalidateCache();
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

template <class T>
int AnimationCurveTpl<T>::FindSegment(float t) const
{
    if (m_Curve.empty() || t <= m_Curve.front().time || t >= m_Curve.back().time)
        return -1;
    // A time on an inner key belongs to the segment ending there: with keys at 0, 1 and 2, t = 1
    // answers 0, whereas FindIndexForSampling puts key 1 on the left.
    auto lower = std::lower_bound(m_Curve.begin(), m_Curve.end(), t,
                                  [](const Keyframe& k, float time) { return k.time < time; });
    return (int)(lower - m_Curve.begin()) - 1;
}

// Dividing the slopes keeps the curve's shape, as they are value per time. The factor must be
// positive: zero breaks the divisions and a negative one reverses the key order. An infinite slope
// stays infinite, so stepped segments stay stepped.
template <class T>
void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    for (Keyframe& key : m_Curve)
    {
        key.time *= factor;
        for (int i = 0; i < kComponents<T>; ++i)
        {
            Components(key.inSlope)[i] /= factor;
            Components(key.outSlope)[i] /= factor;
        }
    }
    InvalidateCache();
}

// The template bodies live in this source file, so a further value type needs its own
// instantiations here. It must consist purely of floats for the component access to work.
template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

// Plain overloads through which other code reaches the stepping rules, whose templates are local
// to this file.
void StepValueIfStepped(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value) { StepValue(lhs, rhs, value); }
void StepValueIfStepped(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value) { StepValue(lhs, rhs, value); }
void StepValueIfStepped(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value) { StepValue(lhs, rhs, value); }
void StepSlopeIfStepped(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& slope) { StepSlope(lhs, rhs, slope); }
void StepSlopeIfStepped(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& slope) { StepSlope(lhs, rhs, slope); }
void StepSlopeIfStepped(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& slope) { StepSlope(lhs, rhs, slope); }

namespace
{
// Keys of equal times would give an infinite or undefined slope.
float CurveSegmentSlope(const AnimationCurve::Keyframe& from, const AnimationCurve::Keyframe& to)
{
    const float dt = to.time - from.time;
    return std::fabs(dt) > 0.00001f ? (to.value - from.value) / dt : 0.0f;
}
}

void SmoothTangents(AnimationCurve& curve, int index, float weight)
{
    const int count = curve.GetKeyCount();
    if (count < 2 || index < 0 || index >= count)
        return;
    float slope;
    if (index == 0)
        slope = CurveSegmentSlope(curve.GetKey(0), curve.GetKey(1));
    else if (index == count - 1)
        slope = CurveSegmentSlope(curve.GetKey(index - 1), curve.GetKey(index));
    else
        slope = (1.0f + weight) * 0.5f * CurveSegmentSlope(curve.GetKey(index - 1), curve.GetKey(index)) +
                (1.0f - weight) * 0.5f * CurveSegmentSlope(curve.GetKey(index), curve.GetKey(index + 1));
    AnimationCurve::Keyframe& key = curve.GetKey(index);
    key.inSlope = slope;
    key.outSlope = slope;
    // The key was written through GetKey, which resets nothing, so a cached cubic could still hold
    // the old slopes.
    curve.InvalidateCache();
}
