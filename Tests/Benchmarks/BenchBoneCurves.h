#pragma once

#include <cmath>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Math/Quaternion.h"

// The animation benchmarks' clips: a position and a rotation curve on each of "Bone0" to "Bone<bones - 1>", keys
// spread evenly over the length, values on waves that differ per clip (its index) and per bone, slopes smoothed.
template <class T>
void SmoothBenchKeys(AnimationCurveTpl<T>& curve)
{
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        const int a = i > 0 ? i - 1 : i;
        const int b = i + 1 < curve.GetKeyCount() ? i + 1 : i;
        const T slope =
            (curve.GetKey(b).value - curve.GetKey(a).value) * (1.0f / (curve.GetKey(b).time - curve.GetKey(a).time));
        curve.GetKey(i).inSlope = slope;
        curve.GetKey(i).outSlope = slope;
    }
    curve.InvalidateCache();
}

inline void AddBenchBoneCurves(AnimationClip& clip, int clipIndex, int bones, int keys, float length)
{
    for (int b = 0; b < bones; ++b)
    {
        const std::string path = "Bone" + std::to_string(b);
        AnimationClip::Vector3Curve position;
        position.path = path;
        AnimationClip::QuaternionCurve rotation;
        rotation.path = path;
        for (int k = 0; k < keys; ++k)
        {
            const float t = length * float(k) / float(keys - 1);
            const float phase = float(clipIndex + b) * 0.4f + float(k) * 0.9f;
            position.curve.AddKey(
                KeyframeTpl<Vector3f>(t, Vector3f(std::sin(phase), std::cos(phase) * 0.5f, float(b) * 0.1f)));
            const float angle = 0.6f * std::sin(phase);
            rotation.curve.AddKey(
                KeyframeTpl<Quaternionf>(t, Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle))));
        }
        SmoothBenchKeys(position.curve);
        SmoothBenchKeys(rotation.curve);
        clip.GetPositionCurves().push_back(position);
        clip.GetRotationCurves().push_back(rotation);
    }
}
