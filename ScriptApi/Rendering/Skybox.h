#pragma once

#include "ScriptApi/Core/Behaviour.h"

// OrrinEngine.Skybox: a camera's own skybox material.

namespace OrrinEngine
{
class Material;

class Skybox : public Behaviour
{
    SCRIPT_CLASS(Skybox)
public:
    Skybox() {}

    Material* get_material();
    void set_material(Material* value);
};

}
