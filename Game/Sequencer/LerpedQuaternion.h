#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Maths/Quaternion.h"

// A rotation that moves to each new target over 0.2 s of real time, whatever the game's time scale.

namespace RevuRizad
{

struct LerpedQuaternion
{
    using Quaternion = OrrinEngine::Quaternion;
    LerpedQuaternion() = default;
    explicit LerpedQuaternion(Quaternion rotation);

    Quaternion get_SmoothValue();
    // Starts a transition from the rotation reached so far.
    void set_SmoothValue(Quaternion value);
    float get_x() { return currentValue.x; }
    float get_y() { return currentValue.y; }
    float get_z() { return currentValue.z; }
    float get_w() { return currentValue.w; }
    void set_x(float value);
    void set_y(float value);
    void set_z(float value);
    void set_w(float value);

    bool slerp = true;
    float duration = 0.2f;
    Quaternion currentValue = Quaternion::get_identity();
    Quaternion target = Quaternion::get_identity();
    Quaternion source = Quaternion::get_identity();
    float startTime = 0.0f;
};
SCRIPT_STRUCT(LerpedQuaternion);

}
