#pragma once

#include <cstdint>
#include <limits>

// What several files of the animation module agree on: the class IDs curves name, the meta flag of a byte
// field that holds a bool, and the threshold animated bools switch at.
namespace AnimationModule
{
inline constexpr int kGameObjectClassID = 1;
inline constexpr int kTransformClassID = 4;
inline constexpr int kScriptClassID = 114;
inline constexpr uint32_t kBoolLikeMetaFlag = 0x100;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An animated bool or active flag is on outside [-0.001, 0.001].
inline bool AboveThreshold(float value)
{
    return value > 0.001f || value < -0.001f;
}
} // namespace AnimationModule
