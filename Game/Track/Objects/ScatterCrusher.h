#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Animation;
class Collider;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A crusher on scattered track objects: every contact plays its "Base Stack" clip on each animation under it,
// and every leaving contact stops them, whoever made it.

namespace Game
{

class ScatterCrusher : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ScatterCrusher)
public:
    ScatterCrusher() {}

    void Awake();
    void OnTriggerEnter(OrrinEngine::Collider* other);
    void OnTriggerExit(OrrinEngine::Collider* other);

    ScriptRuntime::ArrayOf<OrrinEngine::Animation*>* animObj = nullptr;
};

}
