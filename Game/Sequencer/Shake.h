/*
 * Holds the settings and the latest result of a shake: a type, a speed and range for each of
 * position and rotation, and the two offsets that Process writes for others to read.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// A steady positional and rotational shake read off the shared smooth noise at a time.

namespace RevuRizad::Shared
{

// The values work as bit flags, with Both being 1 + 2 = 3, and Process tests them that way. The
// same list also feeds the script enum table, so an entry added here reaches both.
#define GRUM_ENUM_ShakeType(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Position, 1) \
    ENTRY(Rotation, 2) \
    ENTRY(Both, 3)
enum class ShakeType : int32_t
{
    GRUM_ENUM_ShakeType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ShakeType);

class Shake : public System::Object
{
    SCRIPT_CLASS(Shake)
public:
    using Vector3 = OrrinEngine::Vector3;
    Shake() {}

    ShakeType get_ShakeType() { return shakeType; }
    // Choosing None also zeroes both offsets; other types leave them alone until the next Process.
    void set_ShakeType(ShakeType value);
    float get_ShakeSpeedPosition() { return shakeSpeedPosition; }
    void set_ShakeSpeedPosition(float value) { shakeSpeedPosition = value; }
    Vector3 get_ShakeRangePosition() { return shakeRangePosition; }
    void set_ShakeRangePosition(Vector3 value) { shakeRangePosition = value; }
    float get_ShakeSpeedRotation() { return shakeSpeedRotation; }
    void set_ShakeSpeedRotation(float value) { shakeSpeedRotation = value; }
    Vector3 get_ShakeRangeRotation() { return shakeRangeRotation; }
    void set_ShakeRangeRotation(Vector3 value) { shakeRangeRotation = value; }
    void InitialiseShake(ShakeType type);
    // Stores the speeds and ranges, then resets through the shorter overload.
    void InitialiseShake(ShakeType type, float speedPosition, Vector3 rangePosition, float speedRotation,
                         Vector3 rangeRotation);
    // The offsets at a time; the duration plays no part (the shake neither fades nor decays).
    void Process(float time, float duration);

    // With None as the default, Process does nothing until a type is chosen.
    ShakeType shakeType = ShakeType::None;
    float shakeSpeedPosition = 0.38f;
    // Multiplies the noise component by component, so a zero on one axis holds that axis still.
    Vector3 shakeRangePosition = Vector3(0.4f, 0.4f, 0.4f);
    float shakeSpeedRotation = 0.38f;
    Vector3 shakeRangeRotation = Vector3(4.0f, 4.0f, 4.0f);
    // Results rather than settings: overwritten, not added to, by Process.
    Vector3 Position = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 EulerRotation = Vector3(0.0f, 0.0f, 0.0f);
};

}
