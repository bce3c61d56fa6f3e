#pragma once

#include "ScriptApi/Core/Behaviour.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"

namespace System
{
class String;
}

// A diagnostic behaviour of the navigation lab: at Start it sends every navigation agent of the scene to the
// point `goalX` ahead on its own row, each frame it sweeps the carving obstacle `carverName` across the agents'
// road, and it logs "[NavLab] arrived A of N at frame F" as each agent reaches its goal.

namespace OrrinEngine
{

class NavLabProbe : public ScriptBehaviour
{
    SCRIPT_CLASS(NavLabProbe)
public:
    void Start();
    void Update();

    // Serialized.
    float goalX = 0.0f;
    float arrivalRadius = 0.6f;
    System::String* carverName = nullptr;
    // The carver sweeps z = sweepCentre +- sweepAmplitude.
    float sweepCentre = 4.0f;
    float sweepAmplitude = 3.0f;

private:
    // The agents' instance IDs, 0 once arrived.
    ScriptRuntime::ArrayOf<int32_t>* m_Agents = nullptr;
    int32_t m_AgentCount = 0;
    int32_t m_ArrivedCount = 0;
    int32_t m_Updates = 0;
};

}
