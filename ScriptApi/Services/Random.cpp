/*
 * Forwards seeding and draws to the engine by internal call and holds no generator state itself,
 * so a draw here moves the sequence on for other callers too.
 */
#include "ScriptApi/Services/Random.h"

#include "Platform/ScriptRuntime/InternalCalls.h"

namespace OrrinEngine
{

void Random::set_seed(int32_t value)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.Random::set_seed(System.Int32)")(value);
}

float Random::get_value()
{
    return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Random::get_value()")();
}

float Random::Range(float min, float max)
{
    // With min 2, max 10 and a draw of 0.25 the result is 2 * 0.25 + 10 * 0.75 = 8.
    return SCRIPT_INTERNAL_CALL(float (*)(float, float), "OrrinEngine.Random::Range(System.Single,System.Single)")(
        min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    using Fn = int32_t (*)(int32_t, int32_t);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Random::RandomRangeInt(System.Int32,System.Int32)")(min, max);
}

Vector3 Random::get_insideUnitSphere()
{
    return SCRIPT_INTERNAL_CALL(Vector3 (*)(), "OrrinEngine.Random::get_insideUnitSphere()")();
}

Vector2 Random::get_insideUnitCircle()
{
    Vector2 output;
    // The engine call gives its point through a reference, so this wrapper supplies the variable
    // and returns it by value.
    GetRandomUnitCircle(output);
    return output;
}

void Random::GetRandomUnitCircle(Vector2& output)
{
    SCRIPT_INTERNAL_CALL(void (*)(Vector2&), "OrrinEngine.Random::GetRandomUnitCircle(OrrinEngine.Vector2&)")(output);
}

Quaternion Random::get_rotation()
{
    return SCRIPT_INTERNAL_CALL(Quaternion (*)(), "OrrinEngine.Random::get_rotation()")();
}

}
