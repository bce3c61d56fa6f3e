#pragma once

#include <memory>
#include <vector>

#include "Runtime/Navigation/Core/AgentCrowd.h"

class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;
class HeightMeshQuery;

// The crowd's timer calls; nothing is measured here.
class CrowdProfiler : public dtCrowdProfiler
{
public:
    bool Enabled() const override { return m_TimersEnabled; }
    void StartTimer(int) override {}
    void StopTimer(int) override {}
    float GetAccumulatedTime(int) const { return -1.0f; }

private:
    bool m_LogEnabled = true;
    bool m_TimersEnabled = true;
};

// Drives navigation at run time: the live agents, obstacles and off-mesh links, the crowd over the scene's mesh,
// the carving state, and the frame's navigation step (hook 11). Main thread only.
class NavMeshManager
{
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    virtual void Update();

    // Each component keeps its index in the list as its handle (-1 when not registered); removal moves the
    // last one into the freed place.
    void RegisterAgent(NavMeshAgent& agent, int& handle);
    void UnregisterAgent(int& handle);
    void RegisterObstacle(NavMeshObstacle& obstacle, int& handle);
    void UnregisterObstacle(int& handle);
    void RegisterOffMeshLink(OffMeshLink& link, int& handle);
    void UnregisterOffMeshLink(int& handle);

    // Starts (or re-places) the crowd over the mesh; a null or empty mesh shuts it down.
    void LoadNavMesh(dtNavMesh* mesh, HeightMeshQuery* heights);
    void UnloadNavMesh();
    void OnNavMeshDestroyed(const dtNavMesh* mesh);

    // Non-null exactly while a valid mesh is loaded.
    dtNavMeshQuery* GetCrowdQuery() const;
    const dtNavMesh* GetCrowdNavMesh() const;
    dtAgentCrowd* GetCrowd() const { return m_Crowd.get(); }
    NavMeshCarving* GetCarving() const { return m_Carving.get(); }
    CrowdProfiler& GetProfiler() { return m_Profiler; }

    const std::vector<NavMeshAgent*>& GetAgents() const { return m_Agents; }
    const std::vector<NavMeshObstacle*>& GetObstacles() const { return m_Obstacles; }
    const std::vector<OffMeshLink*>& GetLinks() const { return m_Links; }

private:
    struct TraversalSnapshot
    {
        int agent;
        uint32_t tile;
        int record;     // baked connection index in its tile, or -1
        uint32_t user;  // instance id of the link component that added it, or 0
    };

    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<OffMeshLink*> m_Links;
    std::unique_ptr<NavMeshCarving> m_Carving;
    std::unique_ptr<dtAgentCrowd> m_Crowd;
    CrowdProfiler m_Profiler;
    HeightMeshQuery* m_Heights = nullptr;
    std::vector<TraversalSnapshot> m_Traversals;
};

void CreateNavMeshManager();
void DestroyNavMeshManager();
// Null before the navigation settings class started.
NavMeshManager* GetNavMeshManager();
