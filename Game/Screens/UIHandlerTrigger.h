#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
class Collider;
}

namespace Game
{

// A trigger on a track object that runs one of the front end's scene handlers, by name, as the hero's body comes
// in: track pieces are made from prefabs, which cannot point at the front end's objects themselves.
class UIHandlerTrigger : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIHandlerTrigger)
public:
    UIHandlerTrigger() {}

    void OnTriggerEnter(OrrinEngine::Collider* other);

    System::String* m_Handler = nullptr;
};

}
