#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

// An object that rides the hero's trail a fixed distance behind him.

namespace Game
{

class FollowObject : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FollowObject)
public:
    FollowObject() {}

    void Awake();
    void Update();

    float m_Distance = 0.0f;
    OrrinEngine::Transform* m_Transform = nullptr;
};

}
