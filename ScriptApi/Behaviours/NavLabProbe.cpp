/*
 * Drives a navigation test and logs its progress. Start gathers the agents, gives each a goal and
 * stores their instance IDs; Update then moves the carver and checks the stored agents for
 * arrival. The two share m_Agents and m_AgentCount, so Update has nothing to check until Start has
 * filled them. Agents are kept as IDs rather than pointers and looked up again each frame.
 */
#include "ScriptApi/Behaviours/NavLabProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Navigation/Components/NavMeshAgent.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// Turns a stored ID back into an agent, or null if no loaded object has that ID. The class check
// comes first because the static_cast itself verifies nothing.
NavMeshAgent* NavLabAgent(int32_t instanceID)
{
    ::Object* object = FindLoadedObject(instanceID);
    return object != nullptr && ClassRegistry::IsDerivedFrom(object->GetClassID(), NavMeshAgent::kClassID)
               ? static_cast<NavMeshAgent*>(object)
               : nullptr;
}

// Gives frame 0 when there is no time manager, so logging still works.
int NavLabFrame()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}
}

void NavLabProbe::Start()
{
    std::vector<::Object*> agents;
    ::Object::CollectObjectsOfClass(NavMeshAgent::kClassID, &agents, true);
    // Sized once to the number of agents found; Start fills one slot for each, so the index below
    // stays within the array.
    m_Agents = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(agents.size()));
    m_AgentCount = 0;
    for (::Object* object : agents)
    {
        auto* agent = static_cast<NavMeshAgent*>(object);
        // The goal keeps the agent's own y and z and replaces only x, so agents on different rows
        // walk parallel lines.
        const Vector3f from = agent->GetWalkingPoint();
        // An agent that gets no path is logged but still stored, so it remains part of the total
        // in the arrival lines.
        if (!agent->SetDestination(Vector3f(goalX, from.y, from.z)))
            LogString("[NavLab] " + std::string(agent->GetGameObject().GetName()) + " has no road to its goal");
        (*m_Agents)[m_AgentCount++] = agent->GetInstanceID();
    }
    LogString(FormatToString("[NavLab] %d agents set off at frame %d", m_AgentCount, NavLabFrame()));
}

void NavLabProbe::Update()
{
    // The sweep advances by update count, not by elapsed time, so its speed in seconds follows the
    // frame rate.
    ++m_Updates;
    if (carverName != nullptr)
    {
        // Looked up by name on every update, so a carver that appears later is picked up and one
        // that is gone is simply not moved.
        ScriptRuntime::Ref<GameObject> carver = GameObject::Find(carverName);
        auto* native = carver != nullptr ? static_cast<Orrin::GameObject*>(FindLoadedObject(carver->GetInstanceID())) : nullptr;
        if (native != nullptr)
        {
            ::Transform& transform = *native->GetTransformComponent();
            Vector3f at = transform.GetPosition();
            // Only z changes. One full sweep takes about 209 updates (2 pi / 0.03); with the
            // default centre 4 and amplitude 3 it runs between z 1 and 7, first nearing 7 at
            // update 52.
            at.z = sweepCentre + sweepAmplitude * std::sin(float(m_Updates) * 0.03f);
            transform.SetPosition(at);
        }
    }
    for (int i = 0; i < m_AgentCount; ++i)
    {
        // An ID of 0 marks an agent already counted, which keeps it from being reported again
        // while it stands at its goal.
        NavMeshAgent* agent = (*m_Agents)[i] != 0 ? NavLabAgent((*m_Agents)[i]) : nullptr;
        if (agent == nullptr || !agent->HasDestination())
            continue;
        const Vector3f at = agent->GetWalkingPoint();
        m_HighestFoot = std::max(m_HighestFoot, at.y);
        const Vector3f& goal = agent->GetDestination();
        const float dx = at.x - goal.x, dz = at.z - goal.z;
        // Compares squared distances on the ground plane, ignoring height and avoiding a square
        // root. With the default radius 0.6 the limit is 0.36, so an agent off by 0.3 in x and 0.4
        // in z (0.25) has arrived.
        if (dx * dx + dz * dz > arrivalRadius * arrivalRadius)
            continue;
        (*m_Agents)[i] = 0;
        ++m_ArrivedCount;
        LogString(FormatToString("[NavLab] arrived %d of %d at frame %d", m_ArrivedCount, m_AgentCount, NavLabFrame()));
        if (m_ArrivedCount == m_AgentCount)
            LogString(FormatToString("[NavLab] highest foot at y %.2f", m_HighestFoot));
    }
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::NavLabProbe, OrrinEngine::ScriptBehaviour, "OrrinEngine", "NavLabProbe",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::NavLabProbe;
    using ScriptRuntime::kFieldPrivate;
    SCRIPT_FIELD(goalX);
    SCRIPT_FIELD(arrivalRadius);
    SCRIPT_FIELD(carverName);
    SCRIPT_FIELD(sweepCentre);
    SCRIPT_FIELD(sweepAmplitude);
    SCRIPT_FIELD(m_Agents, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AgentCount, kFieldPrivate);
    SCRIPT_FIELD(m_ArrivedCount, kFieldPrivate);
    SCRIPT_FIELD(m_Updates, kFieldPrivate);
    SCRIPT_FIELD(m_HighestFoot, kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&NavLabProbe::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&NavLabProbe::Update>("Update", ScriptRuntime::kMethodPrivate);
}
