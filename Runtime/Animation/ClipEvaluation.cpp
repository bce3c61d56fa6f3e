/*
 * Turns a clip and a time into curve values, and those into transforms or a human pose. A clip's
 * curves share one numbering, streamed first, then dense, then constant, and both EvaluateClip
 * (into a buffer) and EvaluateClipCurve (a single value) follow it. Streamed curves go through a
 * ClipMemory, which keeps the latest key per curve and the place reached in the data, so a time
 * that moves forward reads only new frames. The muscle index table maps fixed positions, such as
 * root or fingers, to curve numbers, with -1 for no curve.
 */
#include "Runtime/Animation/ClipEvaluation.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

namespace kinemo
{
namespace
{
// Copies the bits, since the data is stored as words and reading them through a float pointer
// would break the aliasing rules.
float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

// Brings the cache up to the given time. The data is a run of frames: a time, a key count, then
// five words per key (curve number and four coefficients). A frame whose time has been reached
// overwrites the cached keys of its curves, so frames must lie in rising time order.
void StreamedSeek(const StreamedClip& clip, ClipMemory& memory, float time)
{
    // Lets SampleGroup read several curves at one time with a single scan.
    if (time == memory.m_LastTime)
        return;
    if (time < memory.m_LastTime)
    {
        // The data can only be read forward, so an earlier time starts again at the first frame.
        memory.m_LastTime = -std::numeric_limits<float>::infinity();
        memory.m_ReadPosition = 0;
    }
    const uint32_t* words = clip.data.data.Get();
    const uint32_t wordCount = clip.data.count;
    // The position is stored in bytes, while the scan counts four-byte words.
    uint32_t at = memory.m_ReadPosition / 4;
    // The scan stops at the data's end, and at a frame whose keys the data cannot hold: a time beyond the last
    // frame never reads past the array.
    while (at + 2 <= wordCount && WordAsFloat(words[at]) <= time)
    {
        const float frameTime = WordAsFloat(words[at]);
        const uint32_t keys = words[at + 1];
        // The product is taken in 64 bits because a huge key count times 5 would wrap in 32 and
        // pass the test. The loop condition keeps the subtraction from going below zero.
        if (uint64_t(keys) * 5 > wordCount - at - 2)
            break;
        const uint32_t* key = words + at + 2;
        // Keys for curves without a cache entry are stepped over.
        for (uint32_t k = 0; k < keys; ++k, key += 5)
            if (key[0] < memory.m_CacheCount)
                memory.m_Cache[key[0]] = {frameTime, WordAsFloat(key[1]), WordAsFloat(key[2]), WordAsFloat(key[3]),
                                          WordAsFloat(key[4])};
        at += 2 + keys * 5;
    }
    memory.m_ReadPosition = at * 4;
    memory.m_LastTime = time;
}

// Cubic in the seconds since the key, by nested multiplication: a 0, b 1, c 2, d 3 and u 2 give 3
// + 2 * (2 + 2 * 1) = 11. A zeroed entry gives 0.
float StreamedValue(const StreamedCacheEntry& e, float time)
{
    const float u = time - e.time;
    return e.d + u * (e.c + u * (e.b + u * e.a));
}

// Two neighbouring rows of one value per dense curve, with r the fraction of the way from a to b.
struct DenseFrames
{
    const float* a;
    const float* b;
    float r;
};

// Null frames when the clip holds no frames or fewer samples than its counts say.
DenseFrames DenseLookup(const DenseClip& clip, float time)
{
    // The 64-bit product keeps two large counts from wrapping to a small number that would pass.
    if (clip.m_FrameCount <= 0 || clip.m_CurveCount == 0 ||
        uint64_t(clip.m_FrameCount) * clip.m_CurveCount > clip.m_SampleArray.count)
        return {nullptr, nullptr, 0};
    // Position in frames: begin time 0, rate 30 and time 0.05 give 1.5, so frames 1 and 2 are
    // mixed half and half.
    const float f = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float whole = 0;
    const float r = std::modf(f, &whole);
    // Past the end both rows become the last one: with 10 frames, position 12.25 clamps 12 and 13
    // to 9, and r then scales a difference of 0.
    const auto clampFrame = [&](float k)
    {
        const float last = float(clip.m_FrameCount - 1);
        return uint32_t(k < 0 ? 0 : (k > last ? last : k));
    };
    const float* samples = clip.m_SampleArray.data.Get();
    return {samples + clampFrame(whole) * clip.m_CurveCount, samples + clampFrame(whole + 1) * clip.m_CurveCount, r};
}

float Position(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int position, float fallback)
{
    const int32_t curve = clip.m_IndexArray[position];
    if (curve == -1 || clip.m_Clip.IsNull())
        return fallback;
    return EvaluateClipCurve(*clip.m_Clip.Get(), time, memory, uint32_t(curve));
}

// Seven table positions in a row make one transform: three for position, four for rotation. Only
// the rotation's last component falls back to 1, so a group without curves comes out as the
// identity.
void SampleGroup(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time, int first)
{
    out = IdentityXform();
    out.t = {Position(clip, memory, time, first, 0), Position(clip, memory, time, first + 1, 0),
             Position(clip, memory, time, first + 2, 0), 0};
    out.q = QuatNormalize({Position(clip, memory, time, first + 3, 0), Position(clip, memory, time, first + 4, 0),
                           Position(clip, memory, time, first + 5, 0), Position(clip, memory, time, first + 6, 1)});
}
} // namespace

// The constants get what the animated curves leave of curveCount: 10 with 3 streamed and 4 dense
// leaves 3. Returns null when the ClipMemory block cannot be allocated.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator)
{
    auto* memory = static_cast<ClipMemory*>(allocator.Allocate(sizeof(ClipMemory), alignof(ClipMemory)));
    if (memory == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    memory->m_CacheCount = streamed;
    memory->m_Cache = streamed > 0 ? static_cast<StreamedCacheEntry*>(allocator.Allocate(
                                         uint32_t(sizeof(StreamedCacheEntry)) * streamed, alignof(StreamedCacheEntry)))
                                   : nullptr;
    // Zeroed entries make a curve read as 0 until its first key is reached. Without a cache the
    // count drops to 0, so no loop touches the null pointer.
    if (memory->m_Cache != nullptr)
        std::memset(memory->m_Cache, 0, sizeof(StreamedCacheEntry) * streamed);
    else
        memory->m_CacheCount = 0;
    // Lies below every finite time, so the first seek scans instead of returning early.
    memory->m_LastTime = -std::numeric_limits<float>::infinity();
    memory->m_ReadPosition = 0;
    const uint64_t animated = uint64_t(streamed) + clip.m_DenseClip.m_CurveCount;
    const uint32_t constants = curveCount > animated ? uint32_t(curveCount - animated) : 0;
    // A count beyond the stored constants would copy past them.
    memory->m_ConstantCurveCount =
        constants < clip.m_ConstantClip.data.count ? constants : clip.m_ConstantClip.data.count;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The cache goes first, as its pointer lives in the block released next.
    memory::ReleaseBlock(allocator, memory->m_Cache);
    memory::ReleaseBlock(allocator, memory);
}

// The size is in floats. With size 0 or no memory m_Values is null, which EvaluateClip takes as
// nothing to do.
ClipOutput* CreateClipOutput(uint32_t size, memory::Allocator& allocator)
{
    auto* output = static_cast<ClipOutput*>(allocator.Allocate(sizeof(ClipOutput), alignof(ClipOutput)));
    if (output == nullptr)
        return nullptr;
    output->m_Values = size > 0 ? static_cast<float*>(allocator.Allocate(size * 4, 4)) : nullptr;
    if (output->m_Values != nullptr)
        std::memset(output->m_Values, 0, size_t(size) * 4);
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    memory::ReleaseBlock(allocator, output->m_Values);
    memory::ReleaseBlock(allocator, output);
}

// The clips share one output sized for the largest of them, so one clip's values last only until
// the next is evaluated into it.
ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useStoredCounts, memory::Allocator& allocator)
{
    auto* memories = static_cast<ClipMemorySet*>(allocator.Allocate(sizeof(ClipMemorySet), alignof(ClipMemorySet)));
    if (memories == nullptr)
        return nullptr;
    memories->m_ClipCount = set.m_ClipCount;
    memories->m_Output = nullptr;
    memories->m_Memories = set.m_ClipCount > 0
                               ? static_cast<ClipMemory**>(allocator.Allocate(sizeof(ClipMemory*) * set.m_ClipCount, 8))
                               : nullptr;
    // Without the array the count must be 0, or the loops here and in DestroyClipMemorySet would
    // index a null pointer.
    if (memories->m_Memories == nullptr)
        memories->m_ClipCount = 0;
    uint32_t most = 0;
    for (uint32_t i = 0; i < memories->m_ClipCount; ++i)
    {
        const AnimationSetClip& record = set.m_Entries[i];
        // Set before the skip below, so a record without curves keeps a null entry that
        // DestroyClipMemory accepts.
        memories->m_Memories[i] = nullptr;
        if (record.m_Clip == nullptr || record.m_Clip->m_Clip.IsNull())
            continue;
        const uint32_t full = GetClipCurveCount(*record.m_Clip);
        // A negative stored count means none is known, and the full count is used.
        uint32_t n = useStoredCounts && record.m_UsedCurveCount >= 0 ? uint32_t(record.m_UsedCurveCount) : full;
        // Every streamed and dense curve is sampled, so the buffer holds at least those.
        const Clip& curves = *record.m_Clip->m_Clip.Get();
        const uint32_t animated = curves.m_StreamedClip.curveCount + curves.m_DenseClip.m_CurveCount;
        // With 5 streamed, 3 dense and 4 constant curves, a stored count of 6 rises to 8, 10 stays
        // and 20 falls to 12.
        n = n < animated ? animated : (n > full ? full : n);
        memories->m_Memories[i] = CreateClipMemory(*record.m_Clip->m_Clip.Get(), n, allocator);
        most = n > most ? n : most;
    }
    memories->m_Output = CreateClipOutput(most, allocator);
    return memories;
}

void DestroyClipMemorySet(ClipMemorySet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
        DestroyClipMemory(set->m_Memories[i], allocator);
    memory::ReleaseBlock(allocator, set->m_Memories);
    DestroyClipOutput(set->m_Output, allocator);
    memory::ReleaseBlock(allocator, set);
}

// The buffer must hold the streamed and dense curves plus m_ConstantCurveCount floats, which is
// how CreateClipMemorySet sizes it.
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* out = output.m_Values;
    if (out == nullptr)
        return;
    const uint32_t streamed = memory.m_CacheCount;
    if (streamed > 0)
    {
        StreamedSeek(clip.m_StreamedClip, memory, time);
        // Read once: the stores into out could otherwise be the cache pointer itself to the compiler.
        const StreamedCacheEntry* cache = memory.m_Cache;
        for (uint32_t i = 0; i < streamed; ++i)
            out[i] = StreamedValue(cache[i], time);
    }
    // Steps by the clip's count, not the cache's, so the dense values keep their places even when
    // the cache is missing.
    out += clip.m_StreamedClip.curveCount;
    const DenseClip& dense = clip.m_DenseClip;
    const DenseFrames frames = DenseLookup(dense, time);
    for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
        out[c] = frames.a != nullptr ? frames.a[c] + frames.r * (frames.b[c] - frames.a[c]) : 0.0f;
    out += dense.m_CurveCount;
    if (memory.m_ConstantCurveCount > 0)
        std::memcpy(out, clip.m_ConstantClip.data.data.Get(), size_t(memory.m_ConstantCurveCount) * 4);
}

// The index is lowered by each section's size until it falls inside one: with 5 streamed and 3
// dense curves, 9 becomes 4, then 1, the second constant. Constants come straight from the clip,
// so m_ConstantCurveCount does not limit them here.
float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve)
{
    if (curve < clip.m_StreamedClip.curveCount)
    {
        StreamedSeek(clip.m_StreamedClip, memory, time);
        return curve < memory.m_CacheCount ? StreamedValue(memory.m_Cache[curve], time) : 0.0f;
    }
    curve -= clip.m_StreamedClip.curveCount;
    if (curve < clip.m_DenseClip.m_CurveCount)
    {
        const DenseFrames frames = DenseLookup(clip.m_DenseClip, time);
        return frames.a != nullptr ? frames.a[curve] + frames.r * (frames.b[curve] - frames.a[curve]) : 0.0f;
    }
    curve -= clip.m_DenseClip.m_CurveCount;
    return curve < clip.m_ConstantClip.data.count ? clip.m_ConstantClip.data[curve] : 0.0f;
}

uint32_t GetClipCurveCount(const ClipMuscleConstant& clip)
{
    const Clip* curves = clip.m_Clip.Get();
    if (curves == nullptr)
        return 0;
    return curves->m_StreamedClip.curveCount + curves->m_DenseClip.m_CurveCount + curves->m_ConstantClip.data.count;
}

// The motion transform owns the first seven table positions, and one curve among them is enough.
bool HasMotionCurves(const ClipMuscleConstant& clip)
{
    for (int i = 0; i < 7; ++i)
        if (clip.m_IndexArray[i] != -1)
            return true;
    return false;
}

void SampleMotionX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time)
{
    SampleGroup(out, clip, memory, time, 0);
}

void SampleRootX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time)
{
    SampleGroup(out, clip, memory, time, 7);
}

void SampleGoalX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time, int goal)
{
    SampleGroup(out, clip, memory, time, 14 + 7 * goal);
}

namespace
{
// Positions of the pose's parts in the muscle curve table.
constexpr int kMusclePositionRoot = 7;
// The sections follow without gaps: four goals of 7 fill 14 to 41, 52 body muscles 42 to 93, and
// 20 finger muscles per hand 94 to 113 and 114 to 133.
constexpr int kMusclePositionGoals = 14;
constexpr int kMusclePositionBody = 42;
constexpr int kMusclePositionLeftFingers = 94;
constexpr int kMusclePositionRightFingers = 114;

template <class Value>
void HumanPoseFromCurves(const ClipMuscleConstant& clip, HumanPose& pose, Value&& value)
{
    // The value callback is asked only for curve numbers of 0 and up, so it can take them
    // unsigned, but it must cope with numbers past its own data.
    const auto v = [&](int position, float fallback)
    {
        const int32_t curve = clip.m_IndexArray[position];
        return curve < 0 ? fallback : value(uint32_t(curve));
    };
    const auto group = [&](xform& x, int first)
    {
        x.t = {v(first, 0), v(first + 1, 0), v(first + 2, 0), 0};
        x.q = QuatNormalize({v(first + 3, 0), v(first + 4, 0), v(first + 5, 0), v(first + 6, 1)});
    };
    group(pose.m_RootX, kMusclePositionRoot);
    // The group step leaves scale alone; the root's is set here, while the goals keep what the
    // pose held.
    pose.m_RootX.s = {1, 1, 1, 1};
    for (int g = 0; g < 4; ++g)
        group(pose.m_GoalArray[g].m_X, kMusclePositionGoals + 7 * g);
    for (int i = 0; i < 52; ++i)
        pose.m_DoFArray[i] = v(kMusclePositionBody + i, 0);
    for (int j = 0; j < 20; ++j)
    {
        pose.m_LeftHandPose.m_DoFArray[j] = v(kMusclePositionLeftFingers + j, 0);
        pose.m_RightHandPose.m_DoFArray[j] = v(kMusclePositionRightFingers + j, 0);
    }
}
} // namespace

void HumanPoseFromClipValues(const ClipMuscleConstant& clip, const float* values, uint32_t sampledCount,
                             HumanPose& pose)
{
    const Clip* curves = clip.m_Clip.Get();
    HumanPoseFromCurves(clip, pose, [&](uint32_t curve) {
        if (curve < sampledCount)
            return values[curve];
        // Constant curves past the buffer were not copied into it; they hold their one value.
        if (curves == nullptr)
            return 0.0f;
        const uint32_t animated = curves->m_StreamedClip.curveCount + curves->m_DenseClip.m_CurveCount;
        // This wraps for a curve below animated; the first test in the return keeps the wrapped
        // number from being used.
        const uint32_t constant = curve - animated;
        return curve >= animated && constant < curves->m_ConstantClip.data.count ? curves->m_ConstantClip.data[constant]
                                                                                : 0.0f;
    });
}

void HumanPoseFromValueDeltaStarts(const ClipMuscleConstant& clip, HumanPose& pose)
{
    const BlobArray<ValueDelta>& deltas = clip.m_ValueArrayDelta;
    HumanPoseFromCurves(clip, pose,
                        [&](uint32_t curve) { return curve < deltas.count ? deltas[curve].m_Start : 0.0f; });
}

// Start 1, stop 3, t 2.25 and c 0.5 on a loop split 2.75 into 2 cycles and 0.75, giving time 2.5;
// reversed, the position is 0.25 and the time 1.5.
float ComputeClipTime(float t, float start, float stop, float c, bool loop, bool reverse, float& position,
                      float& cycles)
{
    float whole = 0;
    const float fraction = std::modf(t + c, &whole);
    cycles = whole;
    float u = t < 0 ? 0 : (t > 1 ? 1 : t);
    // The offset c moves only a looping clip. Otherwise t is held between 0 and 1, and c shows up
    // in cycles alone.
    if (loop)
        u = fraction;
    if (reverse)
        u = 1 - u;
    position = u;
    return start + (stop - start) * u;
}
} // namespace kinemo
