#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

namespace Game
{

// A decal that takes a random size and turn each time it shows.
class Crack : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Crack)
public:
    Crack() {}

    void Awake();
    void OnEnable();

    OrrinEngine::Transform* m_Transform = nullptr;
};

}
