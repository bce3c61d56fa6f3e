#pragma once

#include <utility>

#include "Runtime/Math/AnimationCurve.h"

class AnimationClip;

// Cutting a clip's curves to a time range (Animation.AddClip with frame bounds): the cut starts at time 0 and,
// on request, closes with a loop key one sample period after the requested end. Object-reference curves are
// not copied. Float, Vector3 and quaternion curves run the same rules, component by component.

// The rotation, position, scale and float curves of the source cut to (t0, t1), the smaller first, appended
// to the destination's.
void CopyCurveRange(AnimationClip& source, AnimationClip& destination, std::pair<float, float> range,
                    bool addLoopFrame);

// False (destination untouched) for fewer than 2 keys or a clamped range narrower than 0.001 s. Times end up
// relative to a itself, not to the clamped start.
template <class T>
bool ExtractRange(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float a, float b);
// The key nearest to x; a tie goes to the earlier key.
template <class T>
int FindNearestKey(const AnimationCurveTpl<T>& curve, float x);
// The Hermite split of the segment A-B at t, with both slopes the derivative there.
template <class T>
KeyframeTpl<T> InterpolateKey(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float t);
// Key 0's value at loopTime (refused when a key has that time), then both end keys smoothed as one loop point.
template <class T>
void AddLoopKey(AnimationCurveTpl<T>& curve, float loopTime);
// The first and last keys count as one point of a loop; the seam's time differences are taken as they are.
template <class T>
void SmoothTangentsLooped(AnimationCurveTpl<T>& curve, int index, float weight);
// A loop key on the other hemisphere from its predecessor is negated, then smoothed again.
void EnsureLoopKeyContinuity(AnimationCurveTpl<Quaternionf>& curve);
