/*
 * Copies a time range of a clip's curves into another clip, shifted so that the range starts at
 * time 0. CopyCurveRange runs CopyRange for the rotation, position, scale and float curves, and
 * ExtractRange cuts each curve, interpolating new keys where the range ends between two existing
 * ones. On request a key repeating the first value is added one frame after the end, and the
 * tangents at both ends are smoothed so the loop closes. Curve types are handled component by
 * component as plain floats.
 */
#include "Runtime/Animation/ClipCurveRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"

namespace
{
constexpr float kTimeTolerance = 0.001f;
constexpr float kShortestSegment = 1.7453293e-7f;
constexpr float kFlatSegment = 0.00001f;

// Correct only while T consists of nothing but packed floats; Component relies on the same layout.
template <class T>
constexpr int ComponentCount()
{
    return int(sizeof(T) / sizeof(float));
}

template <class T>
float& Component(T& value, int i)
{
    return reinterpret_cast<float*>(&value)[i];
}

float& Component(float& value, int)
{
    return value;
}

template <class T>
const float& Component(const T& value, int i)
{
    return reinterpret_cast<const float*>(&value)[i];
}

const float& Component(const float& value, int)
{
    return value;
}

template <class Record, class T>
void CopyRange(const std::vector<Record>& source, float start, float end, float sampleRate, bool loop,
               std::vector<Record>& destination, void (*afterLoop)(AnimationCurveTpl<T>&))
{
    for (const Record& from : source)
    {
        Record record;
        // Curves with fewer than two keys, or hardly any overlap with the range, are left out of
        // the destination.
        if (!ExtractRange(from.curve, record.curve, start, end))
            continue;
        record.path = from.path;
        // Compiled only for record types that have an attribute member; these also carry a class
        // ID and script to copy.
        if constexpr (requires { from.attribute; })
        {
            record.attribute = from.attribute;
            record.classID = from.classID;
            record.script = from.script;
        }
        record.bindingHash = from.bindingHash;
        record.curve.SetPostWrapMode(kWrapModeOnce);
        record.curve.SetPreWrapMode(kWrapModeOnce);
        if (loop)
        {
            // Times already start at 0 here, so the loop key falls one frame after the end: a
            // range from 1 to 3 at 30 samples per second puts it at about 2.033. The sample rate
            // must not be zero.
            AddLoopKey(record.curve, (end - start) + 1.0f / sampleRate);
            if (afterLoop != nullptr)
                afterLoop(record.curve);
        }
        destination.push_back(record);
    }
}
} // namespace

// Needs keys sorted by time. A tie goes to the earlier key: for keys at 0, 1, 2 and x = 1.5 the
// result is 1. A curve without keys gives -1.
template <class T>
int FindNearestKey(const AnimationCurveTpl<T>& curve, float x)
{
    const auto& keys = curve.GetKeys();
    const auto lower = std::lower_bound(keys.begin(), keys.end(), x,
                                        [](const KeyframeTpl<T>& key, float time) { return key.time < time; });
    const int count = int(keys.size());
    const int lb = int(lower - keys.begin());
    if (lb == count)
        return count - 1;
    const int previous = std::max(lb - 1, 0);
    return std::fabs(keys[lb].time - x) < std::fabs(keys[previous].time - x) ? lb : previous;
}

// Evaluates the cubic Hermite segment between a and b and its derivative at t, giving a key that
// continues the curve's shape. From value 0 at time 0 to value 4 at time 2, both slopes 0, t = 1
// gives value 2 and slope 6 / 2 = 3.
template <class T>
KeyframeTpl<T> InterpolateKey(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float t)
{
    KeyframeTpl<T> key;
    key.time = t;
    const float dx = b.time - a.time;
    const float u = (t - a.time) / dx;
    // Outside the segment the nearer end's value is held with flat tangents; the small margin lets
    // rounding errors through.
    if (u < -0.00001f || u > 1.00001f)
    {
        key.value = u < -0.00001f ? a.value : b.value;
        for (int c = 0; c < ComponentCount<T>(); ++c)
        {
            Component(key.inSlope, c) = 0.0f;
            Component(key.outSlope, c) = 0.0f;
        }
        return key;
    }
    const float u2 = u * u;
    const float u3 = u2 * u;
    T slope;
    for (int c = 0; c < ComponentCount<T>(); ++c)
    {
        // Slopes are per unit of time, while the cubic runs from 0 to 1, so they are scaled by the
        // segment's length and the derivative is divided by it again.
        const float m0 = dx * Component(a.outSlope, c);
        const float m1 = dx * Component(b.inSlope, c);
        const float p0 = Component(a.value, c);
        const float p1 = Component(b.value, c);
        Component(key.value, c) = (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 +
                                  (u3 - u2) * m1;
        const float d = (6 * u2 - 6 * u) * p0 + (3 * u2 - 4 * u + 1) * m0 + (6 * u - 6 * u2) * p1 + (3 * u2 - 2 * u) * m1;
        Component(slope, c) = dx > kShortestSegment ? d / dx : 5729578.0f;
    }
    // These come after the cubic so that a stepped segment can replace the smooth result.
    StepSlopeIfStepped(a, b, slope);
    StepValueIfStepped(a, b, key.value);
    key.inSlope = slope;
    key.outSlope = slope;
    return key;
}

// With keys at 0, 1, 2, 3 and a range from 0.4 to 2.2, the result has keys at 0, 0.6, 1.6 and 1.8;
// the outer two are interpolated. On false the destination is unchanged.
template <class T>
bool ExtractRange(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float a, float b)
{
    if (source.GetKeyCount() < 2)
        return false;
    const std::pair<float, float> range = source.GetRange();
    // Clamps both ends to the curve's own range: for a curve from 0 to 5, the range 1 to 9 becomes
    // 1 to 5.
    const float s = range.first > a ? range.first : std::min(a, range.second);
    const float e = range.first > b ? range.first : std::min(b, range.second);
    if (std::fabs(s - e) < kTimeTolerance)
        return false;
    const int i = FindNearestKey(source, s);
    const int k = FindNearestKey(source, e);
    std::vector<KeyframeTpl<T>> keys;
    // Room for both end keys and the keys between them; out-of-order keys can make k smaller than
    // i, which must not become a huge unsigned size.
    keys.reserve(size_t(k - i >= 0 ? k - i + 3 : 3));
    // A damaged clip's keys may be out of order or not numbers, so t need not fall inside a segment: the nearest
    // key stands in there.
    auto keyAt = [&source](float t, int nearest) {
        const int j = source.FindSegment(t);
        if (j < 0 || j + 1 >= source.GetKeyCount())
        {
            KeyframeTpl<T> key = source.GetKey(nearest);
            key.time = t;
            return key;
        }
        return InterpolateKey(source.GetKey(j), source.GetKey(j + 1), t);
    };

    int innerBegin;
    // An existing key this close is reused, which keeps its separate in and out slopes and avoids
    // two almost coincident keys.
    if (std::fabs(s - source.GetKey(i).time) < kTimeTolerance)
    {
        keys.push_back(source.GetKey(i));
        innerBegin = i + 1;
    }
    else
    {
        keys.push_back(keyAt(s, i));
        // The nearest key can lie on either side of s; only a key after s belongs to the inner
        // keys.
        innerBegin = s > source.GetKey(i).time ? i + 1 : i;
    }
    int innerEnd;
    KeyframeTpl<T> endKey;
    if (std::fabs(e - source.GetKey(k).time) < kTimeTolerance)
    {
        endKey = source.GetKey(k);
        innerEnd = k;
    }
    else
    {
        endKey = keyAt(e, k);
        innerEnd = e > source.GetKey(k).time ? k + 1 : k;
    }
    for (int inner = innerBegin; inner < innerEnd; ++inner)
        keys.push_back(source.GetKey(inner));
    keys.push_back(endKey);
    for (KeyframeTpl<T>& key : keys)
        key.time -= a;
    destination.Assign(keys.data(), keys.data() + keys.size());
    destination.InvalidateCache();
    return true;
}

template <class T>
void SmoothTangentsLooped(AnimationCurveTpl<T>& curve, int index, float weight)
{
    const int n = curve.GetKeyCount();
    if (n < 2 || index < 0 || index >= n)
        return;
    // The last key of a loop repeats the first, so the neighbour across the seam is key 1 or key n
    // - 2 and not the duplicate.
    const int next = index + 1 == n ? 1 : index + 1;
    const int previous = index == 0 ? n - 2 : index - 1;
    KeyframeTpl<T>& key = curve.GetKey(index);
    const KeyframeTpl<T>& before = curve.GetKey(previous);
    const KeyframeTpl<T>& after = curve.GetKey(next);
    const float d1 = key.time - before.time;
    const float d2 = after.time - key.time;
    T tangent;
    for (int c = 0; c < ComponentCount<T>(); ++c)
    {
        // Nearly coincident keys count as slope 0, which avoids dividing by almost nothing.
        const float s1 = std::fabs(d1) > kFlatSegment ? (Component(key.value, c) - Component(before.value, c)) / d1 : 0.0f;
        const float s2 = std::fabs(d2) > kFlatSegment ? (Component(after.value, c) - Component(key.value, c)) / d2 : 0.0f;
        // Weight 0 averages both slopes, 1 uses only the one before the key and -1 only the one
        // after.
        Component(tangent, c) = (1.0f + weight) / 2.0f * s1 + (1.0f - weight) / 2.0f * s2;
    }
    key.inSlope = tangent;
    key.outSlope = tangent;
    curve.InvalidateCache();
}

// loopTime should lie after the last key, because the new key is then smoothed as the last one.
// The first key's values are copied before AddKey, which may move the keys in memory.
template <class T>
void AddLoopKey(AnimationCurveTpl<T>& curve, float loopTime)
{
    if (curve.GetKeyCount() < 2)
        return;
    const KeyframeTpl<T>& first = curve.GetKey(0);
    KeyframeTpl<T> key;
    key.time = loopTime;
    key.value = first.value;
    key.inSlope = first.outSlope;
    key.outSlope = first.outSlope;
    curve.AddKey(key);
    SmoothTangentsLooped(curve, 0, 0.0f);
    SmoothTangentsLooped(curve, curve.GetKeyCount() - 1, 0.0f);
}

// q and -q are the same rotation, but interpolating between opposite signs takes the long way
// round. A negative dot product therefore flips the last key, and its tangents are computed again
// because they were based on the old sign.
void EnsureLoopKeyContinuity(AnimationCurveTpl<Quaternionf>& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    const Quaternionf& a = curve.GetKey(n - 2).value;
    Quaternionf& b = curve.GetKey(n - 1).value;
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f)
        b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
    SmoothTangentsLooped(curve, n - 1, 0.0f);
}

// The two ends of the range may come in either order. Curves are appended to whatever the
// destination already holds.
void CopyCurveRange(AnimationClip& source, AnimationClip& destination, std::pair<float, float> range,
                    bool addLoopFrame)
{
    const float start = std::min(range.first, range.second);
    const float end = std::max(range.first, range.second);
    const float rate = source.GetSampleRate();
    // Only rotations need the sign correction after the loop key is added.
    CopyRange<AnimationClip::QuaternionCurve, Quaternionf>(source.GetRotationCurves(), start, end, rate, addLoopFrame,
                                                           destination.GetRotationCurves(), &EnsureLoopKeyContinuity);
    CopyRange<AnimationClip::Vector3Curve, Vector3f>(source.GetPositionCurves(), start, end, rate, addLoopFrame,
                                                     destination.GetPositionCurves(), nullptr);
    CopyRange<AnimationClip::Vector3Curve, Vector3f>(source.GetScaleCurves(), start, end, rate, addLoopFrame,
                                                     destination.GetScaleCurves(), nullptr);
    CopyRange<AnimationClip::FloatCurve, float>(source.GetFloatCurves(), start, end, rate, addLoopFrame,
                                                destination.GetFloatCurves(), nullptr);
}

// The template bodies live in this source file, so each curve type used elsewhere must be
// instantiated here, or linking fails.
#define INSTANTIATE_CLIP_CURVE_RANGE(T)                                                                      \
    template int FindNearestKey(const AnimationCurveTpl<T>&, float);                                        \
    template KeyframeTpl<T> InterpolateKey(const KeyframeTpl<T>&, const KeyframeTpl<T>&, float);            \
    template bool ExtractRange(const AnimationCurveTpl<T>&, AnimationCurveTpl<T>&, float, float);           \
    template void AddLoopKey(AnimationCurveTpl<T>&, float);                                                 \
    template void SmoothTangentsLooped(AnimationCurveTpl<T>&, int, float);

INSTANTIATE_CLIP_CURVE_RANGE(float)
INSTANTIATE_CLIP_CURVE_RANGE(Vector3f)
INSTANTIATE_CLIP_CURVE_RANGE(Quaternionf)
