#pragma once

#include "ScriptApi/Core/Behaviour.h"

// On an object made to show a generated mesh: the mesh goes when the object does.

namespace OrrinEngine
{
class Mesh;
}

namespace Game
{

class MeshDestroyer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MeshDestroyer)
public:
    MeshDestroyer() {}

    void OnDestroy();

    OrrinEngine::Mesh* meshToDestroy = nullptr;
};

}
