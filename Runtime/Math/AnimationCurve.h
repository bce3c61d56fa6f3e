#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "Runtime/Allocator/DynamicArray.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeBuilder;

// Keyframed curves over float, Vector3f and Quaternionf values: cubic Hermite segments between keys sorted by time,
// the polynomial of the last segment used cached, and one of three infinity modes before and after the keys.

// An in or out slope of +infinity marks a stepped segment.
template <class T>
struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue);

    // "Keyframe": "time", "value", "inSlope", "outSlope".
    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

typedef KeyframeTpl<float> Keyframe;
static_assert(sizeof(Keyframe) == 16);

// Answers for start <= t < end with d + x(c + x(b + x a)), x = t - start, per component.
template <class T>
struct CurveCache
{
    int index;
    float start;
    float end;
    T coeff[4];

    void Invalidate()
    {
        index = 0;
        start = std::numeric_limits<float>::infinity();
        end = -std::numeric_limits<float>::infinity();
    }
};

// Internal infinity modes.
enum CurveInfinityMode
{
    kInternalPingPong = 0,
    kInternalRepeat = 1,
    kInternalClamp = 2,
};

// The script's wrap modes.
enum WrapMode
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeClamp = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

template <class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Keyframe;
    typedef CurveCache<T> Cache;
    // The keys live under the label the curve's owner chooses.
    typedef DynamicArray<Keyframe> KeyframeContainer;

    explicit AnimationCurveTpl(MemLabelId label = kMemAnimation);

    // Wrapping evaluation through the wrapping cache.
    T Evaluate(float t)
    {
        if (t >= m_Cache.start && t < m_Cache.end)
            return EvaluateCache(m_Cache, t);
        return EvaluateSlow(t);
    }
    // Clamped evaluation through the clamping cache.
    T EvaluateClamp(float t)
    {
        if (t >= m_ClampCache.start && t < m_ClampCache.end)
            return EvaluateCache(m_ClampCache, t);
        return EvaluateClampSlow(t);
    }
    // Evaluation that touches no cache.
    T EvaluateWithoutCache(float t) const;

    // Inserts in time order and answers the index, or -1 (nothing inserted) when a key has exactly that time.
    int AddKey(const Keyframe& key);
    // Erases the keys [first, last).
    void RemoveKeys(int first, int last);
    void Assign(const Keyframe* begin, const Keyframe* end);
    // Exchanges the keys; the curve keeps its label (keys under another label are copied across).
    void Swap(KeyframeContainer& keys);
    MemLabelId GetMemoryLabel() const { return m_Curve.get_allocator().GetLabel(); }

    int GetKeyCount() const { return (int)m_Curve.size(); }
    const Keyframe& GetKey(int index) const { return m_Curve[index]; }
    // Changing keys this way must be followed by InvalidateCache.
    Keyframe& GetKey(int index) { return m_Curve[index]; }
    const KeyframeContainer& GetKeys() const { return m_Curve; }

    // (first time, last time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;
    // -1 outside (first, last); else the last key whose time is below t.
    int FindSegment(float t) const;
    // The left and right key for t, using the cache's index as a hint.
    void FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const;
    // Fills the cache with the cubic between keys lhs and rhs, shifted by timeOffset.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    // t brought into [first, last] by the infinity modes.
    float WrapTime(float t) const;

    void SetPreWrapMode(int mode) { m_PreInfinity = WrapModeToInternal(mode); InvalidateCache(); }
    void SetPostWrapMode(int mode) { m_PostInfinity = WrapModeToInternal(mode); InvalidateCache(); }
    int GetPreWrapMode() const { return InternalToWrapMode(m_PreInfinity); }
    int GetPostWrapMode() const { return InternalToWrapMode(m_PostInfinity); }
    int GetPreInfinityInternal() const { return m_PreInfinity; }
    int GetPostInfinityInternal() const { return m_PostInfinity; }
    void SetPreInfinityInternal(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinityInternal(int mode) { m_PostInfinity = mode; InvalidateCache(); }

    void InvalidateCache()
    {
        m_Cache.Invalidate();
        m_ClampCache.Invalidate();
    }

    // Stretches the curve in time: key times times factor, slopes divided by it.
    void ScaleTime(float factor);

    // Stored form (float curves): version 2, "m_Curve" (a "vector" of "Keyframe"), then "m_PreInfinity" and
    // "m_PostInfinity" as "int" holding the internal modes. Reading invalidates both caches.
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void TransferRead(BinaryReadTransfer& transfer);
    void TransferWrite(BinaryWriteTransfer& transfer);
    // Adds the version and the children to the builder's current node.
    void GenerateTypeTree(TypeTreeBuilder& transfer);

    static int WrapModeToInternal(int mode) { return mode == kWrapModePingPong ? kInternalPingPong : (mode == kWrapModeLoop ? kInternalRepeat : kInternalClamp); }
    static int InternalToWrapMode(int mode) { return mode == kInternalPingPong ? kWrapModePingPong : (mode == kInternalRepeat ? kWrapModeLoop : kWrapModeClampForever); }

    static T EvaluateCache(const Cache& cache, float t);

private:
    T EvaluateSlow(float t);
    T EvaluateClampSlow(float t);
    void SetConstantCache(Cache& cache, int index, float start, float end, const T& value) const;

    Cache m_Cache;
    Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

template <>
inline float AnimationCurveTpl<float>::EvaluateCache(const Cache& cache, float t)
{
    float x = t - cache.start;
    return cache.coeff[3] + x * (cache.coeff[2] + x * (cache.coeff[1] + x * cache.coeff[0]));
}

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> Vector3Curve;

typedef AnimationCurveTpl<Quaternionf> QuaternionCurve;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

// Rules for code that evaluates segments itself: where lhs's out slope or rhs's in slope is +infinity, a value
// becomes lhs's value and a slope +infinity (per component; a quaternion steps all four when any component is).
void StepValueIfStepped(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value);
void StepValueIfStepped(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value);
void StepValueIfStepped(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value);
void StepSlopeIfStepped(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& slope);
void StepSlopeIfStepped(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& slope);
void StepSlopeIfStepped(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& slope);

// Tangent smoothing of a float curve: key index gets, as both slopes, the blend (1 + weight) / 2 of its incoming
// and (1 - weight) / 2 of its outgoing slope (the end keys take their one neighbouring slope). A segment of no
// more than 0.00001 s contributes slope 0. Fewer than two keys or an index outside the keys change nothing.
void SmoothTangents(AnimationCurve& curve, int index, float weight);
