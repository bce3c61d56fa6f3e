#pragma once

#include <cstdint>

// Sampling of an Animator clip's curves (streamed cubic segments, dense frames, constants) into a float
// buffer, with the per-clip cache the streamed curves are read forward through, and the clip-time mapping of a
// state's normalized time.
namespace kinemo
{
struct AnimationSet;
struct Clip;
struct ClipMuscleConstant;
struct HumanPose;
struct xform;
namespace memory
{
class Allocator;
}

struct StreamedCacheEntry
{
    float time;
    float a, b, c, d;
};

struct ClipMemory
{
    StreamedCacheEntry* m_Cache;
    uint32_t m_CacheCount;
    float m_LastTime;
    uint32_t m_ReadPosition; // bytes
    uint32_t m_ConstantCurveCount;
};

struct ClipOutput
{
    float* m_Values;
};

struct ClipMemorySet
{
    uint32_t m_ClipCount;
    ClipMemory** m_Memories;
    ClipOutput* m_Output;
};

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t size, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);
// One memory per clip record of the set; with useStoredCounts the records' stored curve counts size them.
ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useStoredCounts, memory::Allocator& allocator);
void DestroyClipMemorySet(ClipMemorySet* set, memory::Allocator& allocator);

// Streamed, then dense, then the memory's count of constant curves, into output in curve order.
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve);

uint32_t GetClipCurveCount(const ClipMuscleConstant& clip);
bool HasMotionCurves(const ClipMuscleConstant& clip);
void SampleMotionX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time);
void SampleRootX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time);
void SampleGoalX(xform& out, const ClipMuscleConstant& clip, ClipMemory& memory, float time, int goal);

// The pose's root, goals and body and finger muscles from the values of one clip evaluation (values[i] for
// curve i below sampledCount; a constant curve beyond it is read from the clip); the motion curves, look-at,
// goal weights and hand grab data are not touched.
void HumanPoseFromClipValues(const ClipMuscleConstant& clip, const float* values, uint32_t sampledCount,
                             HumanPose& pose);
// The same from each curve's start value.
void HumanPoseFromValueDeltaStarts(const ClipMuscleConstant& clip, HumanPose& pose);

// Seconds of clip time for a normalized time; position receives the place in the cycle, cycles the whole
// cycles (also for clips that do not loop).
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop, bool reverse,
                      float& position, float& cycles);

} // namespace kinemo
