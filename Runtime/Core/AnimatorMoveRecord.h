#pragma once

#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// The animator's root motion, as "OnAnimatorMoveBuiltin" carries it to the bodies that move themselves.
struct AnimatorMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t handled;
};
