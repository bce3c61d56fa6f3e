#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

// OrrinEngine.Light: the script face of the engine light, its colour and intensity (0 to 8). It keeps no state;
// every member is an internal call into the native light.

namespace OrrinEngine
{

class Light : public Behaviour
{
    SCRIPT_CLASS(Light)
public:
    Light() {}

    Color get_color();
    void set_color(Color value);
    float get_intensity();
    // Clamped to 0 to 8.
    void set_intensity(float value);
};

}
