/*
 * Turns noise into position and rotation offsets. The type chooses which offsets Process
 * refreshes, and each is a noise vector for its speed and the given time, scaled by its range.
 * Callers set the type and settings first, then call Process and read the two public offsets.
 */
#include "Game/Sequencer/Shake.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/Fractal.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace RevuRizad::Shared
{

void Shake::set_ShakeType(ShakeType value)
{
    shakeType = value;
    // Process returns early for None, so the last offsets would linger if they were not cleared
    // here.
    if (value == ShakeType::None)
    {
        Position = Vector3(0.0f, 0.0f, 0.0f);
        EulerRotation = Vector3(0.0f, 0.0f, 0.0f);
    }
}

void Shake::InitialiseShake(ShakeType type)
{
    set_ShakeType(type);
    // The setter clears only for None; a fresh start needs zero offsets for every type.
    Position = Vector3(0.0f, 0.0f, 0.0f);
    EulerRotation = Vector3(0.0f, 0.0f, 0.0f);
}

void Shake::InitialiseShake(ShakeType type, float speedPosition, Vector3 rangePosition, float speedRotation,
                            Vector3 rangeRotation)
{
    shakeSpeedPosition = speedPosition;
    shakeRangePosition = rangePosition;
    shakeSpeedRotation = speedRotation;
    shakeRangeRotation = rangeRotation;
    InitialiseShake(type);
}

void Shake::Process(float time, float)
{
    if (shakeType == ShakeType::None)
        return;
    // The type is read as bits: 1 refreshes the position, 2 the rotation, and 3 does both. An
    // offset whose bit is clear keeps its earlier value.
    const auto bits = int32_t(shakeType);
    if (bits & 1)
        Position = Vector3::Scale(InterpolatedNoise::GetVector3(shakeSpeedPosition, time), shakeRangePosition);
    if (bits & 2)
        EulerRotation = Vector3::Scale(InterpolatedNoise::GetVector3(shakeSpeedRotation, time), shakeRangeRotation);
}

}

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad::Shared, ShakeType, "RevuRizad.Shared", "ShakeType", Game::GetScriptImage,
                         GRUM_ENUM_ShakeType)

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::Shake, System::Object, "RevuRizad.Shared", "Shake", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(shakeType, kFieldPrivate);
    SCRIPT_FIELD(shakeSpeedPosition, kFieldPrivate);
    SCRIPT_FIELD(shakeRangePosition, kFieldPrivate);
    SCRIPT_FIELD(shakeSpeedRotation, kFieldPrivate);
    SCRIPT_FIELD(shakeRangeRotation, kFieldPrivate);
    SCRIPT_FIELD(Position);
    SCRIPT_FIELD(EulerRotation);
    SCRIPT_METHOD(get_ShakeType);
    SCRIPT_METHOD(set_ShakeType);
    SCRIPT_METHOD(Process);
}
