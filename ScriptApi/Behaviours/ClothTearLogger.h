#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// A diagnostic behaviour: it watches the interactive cloth on the game object `clothName` and logs, once each,
// when a tearable attachment lets go of particles and when the cloth itself tears, so a headless run shows
// both kinds of tearing happen in a level.

namespace OrrinEngine
{

class ClothTearLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(ClothTearLogger)
public:
    void Start();
    void FixedUpdate();

    // Serialized: the name of the game object whose cloth is watched.
    System::String* clothName = nullptr;

private:
    int32_t m_Cloth = 0;
    int32_t m_Held = 0;
    bool m_LetGo = false;
    bool m_Torn = false;
};

}
