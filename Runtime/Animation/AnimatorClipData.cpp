// The data an Animator plays, made from a clip's editable curves: one binding per animated property and its
// curves sorted into the three stores (cubic segments read forward, frames at the sample rate, constants).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/XformOps.h"

namespace
{
// The values index byStore in BuildAnimatorData and fix the numbering of the curves: streamed
// first, then dense, then constant. Bindings, value deltas and m_IndexArray follow that order, so
// changing these values renumbers the clip's curves.
enum Store
{
    kStreamed = 0,
    kDense = 1,
    kConstant = 2,
};

// One property's curves as the builder sees them: per component the keys' values and slopes.
struct PropertyCurves
{
    GenericBinding binding;
    int components = 1;
    // Parallel to values, inSlopes and outSlopes: entry k of each belongs to key k.
    std::vector<float> times;
    // [key][component]
    std::vector<std::vector<float>> values, inSlopes, outSlopes;
    // Value of one component at a time; used for the dense frames and for the values at both ends
    // of the clip's range.
    std::function<float(float, int)> evaluate;
    Store store = kStreamed;
    // An object-reference curve: its values are entries of the clip's reference table and hold until the next key.
    bool stepped = false;
    // The muscle curve position an Animator curve drives, or -1.
    int musclePosition = -1;
};

// Splits each key into per-component floats. The getter serves values and slopes alike, so T's
// slopes must have the same type of components as its values.
template <class T, class Get>
void FillKeys(PropertyCurves& p, AnimationCurveTpl<T>& curve, int components, Get get)
{
    p.components = components;
    for (int k = 0; k < curve.GetKeyCount(); ++k)
    {
        const auto& key = curve.GetKey(k);
        p.times.push_back(key.time);
        std::vector<float> v(components), i(components), o(components);
        for (int c = 0; c < components; ++c)
        {
            v[size_t(c)] = get(key.value, c);
            i[size_t(c)] = get(key.inSlope, c);
            o[size_t(c)] = get(key.outSlope, c);
        }
        p.values.push_back(v);
        p.inSlopes.push_back(i);
        p.outSlopes.push_back(o);
    }
    // The curve is captured by reference, so the clip's curve lists must stay unchanged for as
    // long as the property is in use.
    p.evaluate = [&curve, get](float t, int c) { return get(curve.EvaluateClamp(t), c); };
}

float Vector3Component(const Vector3f& v, int c)
{
    return c == 0 ? v.x : (c == 1 ? v.y : v.z);
}

float QuaternionComponent(const Quaternionf& q, int c)
{
    return c == 0 ? q.x : (c == 1 ? q.y : (c == 2 ? q.z : q.w));
}

// Tests run from the cheapest store to the most general. A property with no key or one key counts
// as constant, because the loop has no segment to examine; a stepped property whose keys all name
// the same entry does too.
Store Classify(const PropertyCurves& p, float sampleRate)
{
    const size_t n = p.times.size();
    bool constant = true;
    // Equal values alone are not enough: two keys of 1.0 with an out slope of 0.5 still bulge
    // between them. Only slopes facing into a segment matter, so the first key's in slope and the
    // last key's out slope are ignored.
    for (size_t k = 1; k < n && constant; ++k)
        for (int c = 0; c < p.components; ++c)
            if (p.values[k][size_t(c)] != p.values[0][size_t(c)] || p.outSlopes[k - 1][size_t(c)] != 0 ||
                p.inSlopes[k][size_t(c)] != 0)
                constant = false;
    if (constant)
        return kConstant;
    // Frames are blended between, which a held reference must never be.
    if (p.stepped)
        return kStreamed;
    // Keys on every frame of the sample rate are stored as the frames themselves.
    if (n >= 3 && sampleRate > 0)
    {
        // Key k must lie k frames after the first key, with the tolerance counted in frames, not
        // seconds. At a rate of 30, key 3 has to be 0.1 s after key 0, since 0.1 * 30 - 3 is 0.
        // One missing frame makes the property streamed.
        bool onFrames = true;
        for (size_t k = 0; k < n && onFrames; ++k)
            onFrames = std::fabs((p.times[k] - p.times[0]) * sampleRate - float(k)) < 1e-3f;
        if (onFrames)
            return kDense;
    }
    return kStreamed;
}

void PushFloat(std::vector<uint32_t>& words, float value)
{
    // The bits are copied, not converted, because times and coefficients share one word array with
    // integer counts and curve indices.
    uint32_t word;
    std::memcpy(&word, &value, 4);
    words.push_back(word);
}

// Frames of (time, key count, keys of curve index and the cubic's four coefficients), in time order, opened by
// a frame before every time and closed by one after every time.
std::vector<uint32_t> StreamedWords(const std::vector<PropertyCurves*>& streamed)
{
    // One segment of one curve. With u the time since the key, its value is a*u^3 + b*u^2 + c*u +
    // d, so a held value needs only d.
    struct Key
    {
        float time;
        uint32_t curve;
        float a, b, c, d;
    };
    std::vector<Key> keys;
    uint32_t curve = 0;
    for (const PropertyCurves* p : streamed)
    {
        // The curve number advances per component, not per property. As streamed curves are
        // numbered first in the clip, it is also the curve's number among all the clip's curves.
        for (int c = 0; c < p->components; ++c, ++curve)
        {
            const size_t n = p->times.size();
            // Gives the curve its first value for times before its first key. Each streamed curve
            // has such a key, so the opening frame sets them all.
            keys.push_back({-FLT_MAX, curve, 0, 0, 0, n > 0 ? p->values[0][size_t(c)] : 0.0f});
            for (size_t k = 0; k < n; ++k)
            {
                const float v0 = p->values[k][size_t(c)];
                // No segment follows the last key, so its value is held from there on.
                if (k + 1 == n)
                {
                    keys.push_back({p->times[k], curve, 0, 0, 0, v0});
                    continue;
                }
                const float dt = p->times[k + 1] - p->times[k];
                const float v1 = p->values[k + 1][size_t(c)];
                const float m0 = p->outSlopes[k][size_t(c)], m1 = p->inSlopes[k + 1][size_t(c)];
                // Two keys at one time have no segment between them, and dividing by dt would
                // fail. The earlier key is left out and the later one supplies the value from that
                // time.
                if (dt <= 0)
                    continue;
                // The values are reference table indices; a cubic between entries 0 and 2 would
                // pass through 1, a different object.
                if (p->stepped)
                {
                    keys.push_back({p->times[k], curve, 0, 0, 0, v0});
                    continue;
                }
                // Hermite segment in power form: it starts at v0 with slope m0 and reaches v1 with
                // slope m1 after dt. For v0 = 0, v1 = 2, dt = 2 and flat slopes, slope is 1, a is
                // -0.5 and b is 1.5; at u = 2 that gives -4 + 6 = 2.
                const float slope = (v1 - v0) / dt;
                keys.push_back(
                    {p->times[k], curve, (m0 + m1 - 2 * slope) / (dt * dt), (3 * slope - 2 * m0 - m1) / dt, m0, v0});
            }
        }
    }
    // Keys were gathered curve by curve; a forward reader needs them by time. The stable sort
    // keeps keys of equal time in ascending curve order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
    std::vector<uint32_t> words;
    for (size_t i = 0; i < keys.size();)
    {
        size_t j = i;
        // Times are compared exactly, so keys that differ by even a rounding error go into
        // separate frames.
        while (j < keys.size() && keys[j].time == keys[i].time)
            ++j;
        PushFloat(words, keys[i].time);
        // The count is what lets a reader find the next frame: a frame takes 2 + 5 * count words,
        // so one with two keys takes 12.
        words.push_back(uint32_t(j - i));
        for (; i < j; ++i)
        {
            words.push_back(keys[i].curve);
            PushFloat(words, keys[i].a);
            PushFloat(words, keys[i].b);
            PushFloat(words, keys[i].c);
            PushFloat(words, keys[i].d);
        }
    }
    PushFloat(words, FLT_MAX);
    words.push_back(0);
    return words;
}

// Same number as the class ID that Animator declares for itself.
constexpr int kAnimatorClipClassID = 95;
// The binding type of a curve the human pose reads by position.
constexpr uint8_t kMuscleCurveType = 8;

// One xform of the pose groups (seven positions from first) from per-curve values.
kinemo::xform MuscleGroupX(const kinemo::ClipMuscleConstant& muscle, const std::vector<float>& values, int first)
{
    // A position without a curve, marked by a negative index, or one beyond the values yields the
    // fallback. The fallback of 1 for the last rotation component makes a group without curves the
    // identity rotation.
    const auto v = [&](int position, float fallback) {
        const int32_t curve = muscle.m_IndexArray[position];
        return curve >= 0 && size_t(curve) < values.size() ? values[size_t(curve)] : fallback;
    };
    kinemo::xform x = kinemo::IdentityXform();
    x.t = {v(first, 0), v(first + 1, 0), v(first + 2, 0), 0};
    x.q = kinemo::QuatNormalize({v(first + 3, 0), v(first + 4, 0), v(first + 5, 0), v(first + 6, 1)});
    return x;
}

// The clip's reference records: its start root, feet and motion, its motion at the stop, the pose difference
// across the loop and the settings.
void FillMuscleReferences(kinemo::ClipMuscleConstant& muscle, const std::vector<kinemo::ValueDelta>& deltas,
                          const AnimationClip::MuscleSettings& settings, float length)
{
    // One entry per curve in clip numbering, which is how m_IndexArray addresses them. The deltas
    // and m_IndexArray must therefore be complete before this function is called.
    std::vector<float> start, stop;
    for (const kinemo::ValueDelta& d : deltas)
    {
        start.push_back(d.m_Start);
        stop.push_back(d.m_Stop);
    }
    kinemo::HumanPose startPose, stopPose;
    kinemo::InitHumanPose(startPose);
    kinemo::InitHumanPose(stopPose);
    kinemo::HumanPoseFromClipValues(muscle, start.data(), uint32_t(start.size()), startPose);
    kinemo::HumanPoseFromClipValues(muscle, stop.data(), uint32_t(stop.size()), stopPose);
    muscle.m_StartX = startPose.m_RootX;
    muscle.m_LeftFootStartX = startPose.m_GoalArray[0].m_X;
    muscle.m_RightFootStartX = startPose.m_GoalArray[1].m_X;
    kinemo::SubtractHumanPose(muscle.m_DeltaPose, startPose, stopPose);
    muscle.m_MotionStartX = MuscleGroupX(muscle, start, 0);
    muscle.m_MotionStopX = MuscleGroupX(muscle, stop, 0);
    // A clip of zero length gets zero average speeds instead of a division by zero. Otherwise,
    // moving 3 units in 1.5 s gives an average of 2.
    const float inverse = length > 0 ? 1.0f / length : 0.0f;
    const kinemo::float4 moved = kinemo::Sub4(muscle.m_MotionStopX.t, muscle.m_MotionStartX.t);
    muscle.m_AverageSpeed = kinemo::Scale4(moved, inverse);
    // Takes the turn from the start heading to the stop heading. Only the two ends are compared,
    // so a clip that turns a full circle and ends as it began averages to no turn.
    muscle.m_AverageAngularSpeed =
        kinemo::QuatAngle(kinemo::QuatMul(kinemo::QuatConjugate(kinemo::YawRotation(muscle.m_MotionStartX.q)),
                                          kinemo::YawRotation(muscle.m_MotionStopX.q))) *
        inverse;
    muscle.m_LoopBlend = settings.loopBlend;
    muscle.m_LoopBlendOrientation = settings.loopBlendOrientation;
    muscle.m_LoopBlendPositionY = settings.loopBlendPositionY;
    muscle.m_LoopBlendPositionXZ = settings.loopBlendPositionXZ;
    muscle.m_KeepOriginalOrientation = settings.keepOriginalOrientation;
    muscle.m_KeepOriginalPositionY = settings.keepOriginalPositionY;
    muscle.m_KeepOriginalPositionXZ = settings.keepOriginalPositionXZ;
    muscle.m_HeightFromFeet = settings.heightFromFeet;
    muscle.m_Mirror = settings.mirror;
    muscle.m_CycleOffset = settings.cycleOffset;
    muscle.m_Level = settings.level;
    muscle.m_OrientationOffsetY = settings.orientationOffsetY;
}

// A float curve's property: an Animator curve named after a muscle curve position drives the human pose, not a
// property; any other curve is bound as its class's registered bindings or its field path say.
void AppendFloatCurve(AnimationClip::FloatCurve& c, std::vector<PropertyCurves>& properties)
{
    properties.emplace_back();
    PropertyCurves& p = properties.back();
    // Both conditions are needed: an Animator curve with a non-empty path, or one whose name is no
    // muscle curve position, gets an ordinary property binding.
    p.musclePosition =
        c.classID == kAnimatorClipClassID && c.path.empty() ? kinemo::FindMuscleCurvePosition(c.attribute) : -1;
    if (p.musclePosition >= 0)
    {
        p.binding.path = 0;
        p.binding.attribute = kinemo::StringToHash(c.attribute.c_str(), uint32_t(c.attribute.size()));
        p.binding.classID = uint16_t(c.classID);
        p.binding.customType = kMuscleCurveType;
    }
    else
        p.binding = MakeCurveBinding(c.path, c.attribute, c.classID, c.script.GetInstanceID(), false);
    FillKeys(p, c.curve, 1, [](float v, int) { return v; });
}

// An object-reference curve's property: its values are entries of the clip's reference table, each object once.
void AppendReferenceCurve(AnimationClip::PPtrCurve& c, std::vector<PropertyCurves>& properties,
                          std::vector<PPtr<Object>>& mapping)
{
    // A curve without keys must add no property, since evaluate below reads the first value
    // unconditionally.
    if (c.curve.empty())
        return;
    properties.emplace_back();
    PropertyCurves& p = properties.back();
    p.binding = MakeCurveBinding(c.path, c.attribute, c.classID, c.script.GetInstanceID(), true);
    p.stepped = true;
    for (const AnimationClip::PPtrKeyframe& key : c.curve)
    {
        // The table is shared by all reference curves of the clip and grows in order of first use.
        // Keys A, B, A on an empty table leave it as A, B and store the values 0, 1, 0.
        auto found = std::find(mapping.begin(), mapping.end(), key.value);
        if (found == mapping.end())
            found = mapping.insert(mapping.end(), key.value);
        p.times.push_back(key.time);
        p.values.push_back({float(found - mapping.begin())});
        p.inSlopes.push_back({0.0f});
        p.outSlopes.push_back({0.0f});
    }
    // Holds copies of the keys, unlike the closure in FillKeys. A key takes effect exactly at its
    // time: with keys at 0, 1 and 2, t = 1 gives the second value. Times before the first key give
    // the first value.
    p.evaluate = [times = p.times, values = p.values](float t, int) {
        size_t k = 0;
        while (k + 1 < times.size() && times[k + 1] <= t)
            ++k;
        return values[k][0];
    };
}

// An empty source leaves the array as it is and counts as success; false means the allocation
// failed. The raw byte copy requires a T that is trivially copyable.
template <class T>
bool CopyInto(kinemo::memory::Allocator& allocator, kinemo::BlobArray<T>& array, const std::vector<T>& source)
{
    if (source.empty())
        return true;
    if (!kinemo::AllocateArray(allocator, array, uint32_t(source.size())))
        return false;
    std::memcpy(array.data.Get(), source.data(), sizeof(T) * source.size());
    return true;
}
} // namespace

// Gathers all curves as properties, sorts them into stores, replaces the clip's previous data,
// then fills the stores, the deltas and the muscle references before packing. Returns false when
// an allocation or the packing fails; the previous data is already gone by then.
bool AnimationClip::BuildAnimatorData()
{
    std::vector<PropertyCurves> properties;
    // Binds by the hash of the path; the calls below pass attribute 1 for position, 2 for rotation
    // and 3 for scale.
    const auto transform = [](const std::string& path, uint32_t attribute)
    {
        GenericBinding b;
        b.path = kinemo::StringToHash(path.c_str(), uint32_t(path.size()));
        b.attribute = attribute;
        b.classID = 4;
        return b;
    };
    properties.reserve(m_PositionCurves.size() + m_RotationCurves.size() + m_ScaleCurves.size() + m_FloatCurves.size() +
                       m_PPtrCurves.size());
    for (Vector3Curve& c : m_PositionCurves)
    {
        properties.emplace_back();
        properties.back().binding = transform(c.path, 1);
        FillKeys(properties.back(), c.curve, 3, &Vector3Component);
    }
    for (QuaternionCurve& c : m_RotationCurves)
    {
        properties.emplace_back();
        properties.back().binding = transform(c.path, 2);
        FillKeys(properties.back(), c.curve, 4, &QuaternionComponent);
    }
    for (Vector3Curve& c : m_ScaleCurves)
    {
        properties.emplace_back();
        properties.back().binding = transform(c.path, 3);
        FillKeys(properties.back(), c.curve, 3, &Vector3Component);
    }
    for (FloatCurve& c : m_FloatCurves)
        AppendFloatCurve(c, properties);
    std::vector<PPtr<Object>> mapping;
    for (PPtrCurve& c : m_PPtrCurves)
        AppendReferenceCurve(c, properties, mapping);
    const std::pair<float, float> range = GetRange();
    // Holds pointers into properties, so nothing may be appended to that vector from here on.
    std::vector<PropertyCurves*> byStore[3];
    for (PropertyCurves& p : properties)
    {
        p.store = Classify(p, m_SampleRate);
        byStore[p.store].push_back(&p);
    }

    DropKinemoData();
    kinemo::ClipMuscleConstant& muscle = EnsureMuscleClip();
    kinemo::memory::ChainedAllocator& allocator = m_ClipAllocator;
    kinemo::Clip* clip = kinemo::AllocateRecord<kinemo::Clip>(allocator);
    if (clip == nullptr)
        return false;
    muscle.m_Clip.Set(clip);
    muscle.m_StartTime = range.first;
    muscle.m_StopTime = range.second;
    muscle.m_LoopTime = m_WrapMode == 2;
    // Reference curves store indices into exactly this table, so it has to be replaced together
    // with the curve data.
    m_ClipBindingConstant.pptrCurveMapping.swap(mapping);

    std::vector<GenericBinding>& bindings = m_ClipBindingConstant.genericBindings;
    bindings.clear();
    std::vector<PropertyCurves*> ordered;
    // One binding per property, though a property may span several curves: a position binding
    // followed by a float binding covers curves 0 to 2 and then curve 3. Finding a binding's
    // curves means adding up the component counts before it.
    for (const auto& store : byStore)
        for (PropertyCurves* p : store)
        {
            bindings.push_back(p->binding);
            ordered.push_back(p);
        }
    uint32_t streamedCurves = 0, denseCurves = 0;
    for (const PropertyCurves* p : byStore[kStreamed])
        streamedCurves += uint32_t(p->components);
    for (const PropertyCurves* p : byStore[kDense])
        denseCurves += uint32_t(p->components);

    clip->m_StreamedClip.curveCount = streamedCurves;
    // StreamedWords returns a closing frame even for no curves, so the call is skipped to leave
    // the array empty.
    bool ok = streamedCurves == 0 || CopyInto(allocator, clip->m_StreamedClip.data, StreamedWords(byStore[kStreamed]));

    if (denseCurves > 0)
    {
        const float rate = m_SampleRate;
        // Both ends of the range get a frame: 1 s at a rate of 30 makes 31. Rounding keeps a
        // length such as 0.99999 s from losing the last one. The rate is above zero here, because
        // Classify picks the dense store only then.
        const int32_t frames = int32_t(std::lround((range.second - range.first) * rate)) + 1;
        std::vector<float> samples;
        samples.reserve(size_t(frames) * denseCurves);
        // Frames are the outer loop, so the samples of one frame lie together. With 4 dense
        // curves, curve 1 of frame 2 is at 2 * 4 + 1 = 9.
        for (int32_t f = 0; f < frames; ++f)
            for (PropertyCurves* p : byStore[kDense])
                for (int c = 0; c < p->components; ++c)
                    samples.push_back(p->evaluate(range.first + float(f) / rate, c));
        clip->m_DenseClip.m_FrameCount = frames;
        clip->m_DenseClip.m_CurveCount = denseCurves;
        clip->m_DenseClip.m_SampleRate = rate;
        clip->m_DenseClip.m_BeginTime = range.first;
        ok = ok && CopyInto(allocator, clip->m_DenseClip.m_SampleArray, samples);
    }
    std::vector<float> constants;
    // One float per component, and 0 for a property without keys, so that the store still matches
    // the numbering of its curves.
    for (PropertyCurves* p : byStore[kConstant])
        for (int c = 0; c < p->components; ++c)
            constants.push_back(p->values.empty() ? 0.0f : p->values[0][size_t(c)]);
    ok = ok && CopyInto(allocator, clip->m_ConstantClip.data, constants);

    std::vector<kinemo::ValueDelta> deltas;
    // Walks ordered, not properties, so that delta i belongs to curve i.
    for (PropertyCurves* p : ordered)
        for (int c = 0; c < p->components; ++c)
            deltas.push_back({p->evaluate(range.first, c), p->evaluate(range.second, c)});
    ok = ok && CopyInto(allocator, muscle.m_ValueArrayDelta, deltas);
    uint32_t curve = 0;
    for (PropertyCurves* p : ordered)
    {
        // Maps a muscle curve position to its curve number: a muscle curve that follows one
        // streamed position property gets 3. If two curves drive the same position, the later one
        // in this order is used.
        if (p->musclePosition >= 0)
            muscle.m_IndexArray[p->musclePosition] = int32_t(curve);
        curve += uint32_t(p->components);
    }
    FillMuscleReferences(muscle, deltas, m_MuscleSettings, range.second - range.first);
    // Earlier failures are only recorded in ok and take effect here; the steps in between still
    // run, and their result is dropped.
    if (!ok || !AdoptPackedMuscleClip(muscle))
    {
        DropKinemoData();
        return false;
    }
    // Non-zero marks the blob as present; the read reserves about this much.
    m_MuscleClipSize = 4096;
    return true;
}
