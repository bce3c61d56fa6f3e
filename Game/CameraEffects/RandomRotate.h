#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"

// Eases its object toward a new random orientation every rotateEverySecond seconds, faster and faster.

namespace Game
{

class RandomRotate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RandomRotate)
public:
    RandomRotate() {}

    void Start();
    void Update();
    void randomRot();

    OrrinEngine::Quaternion rotTarget;
    float rotateEverySecond = 1.0f;
    float lerpCounter = 0.0f;
};

}
