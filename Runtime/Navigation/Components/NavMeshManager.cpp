/*
 * Owns the crowd and runs the navigation step of each frame for the registered agents, obstacles
 * and links. LoadNavMesh sets up the crowd and tells the components, and UnloadNavMesh detaches
 * them before the crowd goes. Update first applies carving and link changes, restores link
 * crossings that those changes renumbered, then simulates and writes the results to the
 * transforms. Components stay registered while no mesh is loaded, which lets a later load place
 * them again.
 */
#include "Runtime/Navigation/Components/NavMeshManager.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Navigation/Carving/NavMeshCarving.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshAgent.h"
#include "Runtime/Navigation/Components/NavMeshObstacle.h"
#include "Runtime/Navigation/Components/OffMeshLink.h"
#include "Runtime/Navigation/Core/NavMesh.h"

namespace
{
NavMeshManager* s_Manager = nullptr;

constexpr int kInitialMembers = 4;
constexpr int kSearchIterations = 100;
// The crowd looks for members' polygons in a box this many agent radii wide.
constexpr float kSearchScale = 10.0f;

struct SamplingPreset
{
    uint8_t divisions, rings, depth;
};
// LoadNavMesh copies entries 1 to 4 into the crowd configurations with the same index.
constexpr SamplingPreset kAvoidancePresets[5] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

void NavMeshUpdateHook()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

// The item must not be registered already: a second call would add another entry and overwrite the
// handle to the first.
template <class T>
void Register(std::vector<T*>& list, T& item, int& handle)
{
    handle = int(list.size());
    list.push_back(&item);
}

// Removes in constant time without keeping order. Removing handle 1 from A, B, C, D leaves A, D, C
// and sets D's handle to 1. When the last item is removed, index equals the new size and no other
// handle changes. An out-of-range handle, such as -1 from an earlier removal, leaves the list
// alone.
template <class T>
void Unregister(std::vector<T*>& list, int& handle)
{
    if (handle < 0 || handle >= int(list.size()))
    {
        handle = -1;
        return;
    }
    const int index = handle;
    T* last = list.back();
    list[size_t(index)] = last;
    list.pop_back();
    if (index < int(list.size()))
        last->ManagerHandle() = index;
    handle = -1;
}
} // namespace

NavMeshManager::NavMeshManager() = default;

NavMeshManager::~NavMeshManager()
{
    m_Crowd.reset();
    m_Carving.reset();
}

// A repeated call keeps the existing manager and only installs the hook again.
void CreateNavMeshManager()
{
    if (s_Manager == nullptr)
        s_Manager = new NavMeshManager();
    SetPerFrameHook(kHookNavMeshUpdate, &NavMeshUpdateHook);
}

void DestroyNavMeshManager()
{
    // The hook is cleared only if it is still this one, so a replacement installed by other code
    // survives.
    if (GetPerFrameHook(kHookNavMeshUpdate) == &NavMeshUpdateHook)
        SetPerFrameHook(kHookNavMeshUpdate, nullptr);
    delete s_Manager;
    s_Manager = nullptr;
}

NavMeshManager* GetNavMeshManager()
{
    return s_Manager;
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& handle)
{
    Register(m_Agents, agent, handle);
}

void NavMeshManager::UnregisterAgent(int& handle)
{
    Unregister(m_Agents, handle);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& handle)
{
    Register(m_Obstacles, obstacle, handle);
}

void NavMeshManager::UnregisterObstacle(int& handle)
{
    Unregister(m_Obstacles, handle);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int& handle)
{
    Register(m_Links, link, handle);
}

void NavMeshManager::UnregisterOffMeshLink(int& handle)
{
    Unregister(m_Links, handle);
}

dtNavMeshQuery* NavMeshManager::GetCrowdQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->GetQuery() : nullptr;
}

const dtNavMesh* NavMeshManager::GetCrowdNavMesh() const
{
    const dtNavMeshQuery* query = GetCrowdQuery();
    return query != nullptr ? query->mesh() : nullptr;
}

void NavMeshManager::LoadNavMesh(dtNavMesh* mesh, HeightMeshQuery* heights)
{
    if (m_Carving == nullptr)
        m_Carving = std::make_unique<NavMeshCarving>();
    // The first tile's agent radius sizes the search box, so slot 0 must hold a tile. A radius of
    // 0.5 gives 0.5 * 10 = 5.
    const dtMeshTile* first = mesh != nullptr && mesh->tileCapacity() > 0 ? mesh->tileSlot(0) : nullptr;
    if (mesh == nullptr || mesh->tileCount() == 0 || first == nullptr || first->header == nullptr)
    {
        UnloadNavMesh();
        return;
    }
    // An existing crowd is kept across loads, which lets agents already in it be re-placed instead
    // of added again. A failed Init drops the crowd, and the next test then takes the unload path.
    if (m_Crowd == nullptr)
    {
        m_Crowd = std::make_unique<dtAgentCrowd>();
        if (!m_Crowd->Init(kInitialMembers, kSearchIterations))
            m_Crowd.reset();
    }
    if (m_Crowd == nullptr || !m_Crowd->SetNavMesh(mesh, first->header->agentRadius * kSearchScale))
    {
        UnloadNavMesh();
        return;
    }
    m_Heights = heights;
    m_Crowd->SetHeightQuery(heights);
    // Configuration 0 supplies the remaining fields; the presets replace only the three sampling
    // values.
    const dtAvoidanceConfig base = m_Crowd->GetAvoidanceConfig(0);
    for (int i = 1; i < 5; ++i)
    {
        dtAvoidanceConfig config = base;
        config.divisions = kAvoidancePresets[i].divisions;
        config.rings = kAvoidancePresets[i].rings;
        config.depth = kAvoidancePresets[i].depth;
        m_Crowd->SetAvoidanceConfig(i, config);
    }
    // Comes after the height query and avoidance settings are in place, because agents may join
    // the crowd during this call.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshLoaded();
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->MarkForRebuild();
}

void NavMeshManager::UnloadNavMesh()
{
    // Agents leave while the crowd still exists, because RemoveFromCrowd reaches it through this
    // manager. They remain in m_Agents for the next load.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveFromCrowd();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshUnloaded();
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->ForgetLink();
    if (m_Crowd != nullptr)
    {
        m_Crowd->Purge();
        m_Crowd.reset();
    }
    m_Heights = nullptr;
}

void NavMeshManager::OnNavMeshDestroyed(const dtNavMesh* mesh)
{
    // Destroying a mesh that the crowd does not use must not shut navigation down.
    if (m_Crowd != nullptr && GetCrowdNavMesh() == mesh)
        UnloadNavMesh();
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || m_Crowd->GetQuery() == nullptr)
        return;
    // The query hands out a const mesh, but clearing run-time links below has to modify it.
    dtNavMesh* mesh = const_cast<dtNavMesh*>(GetCrowdNavMesh());

    // Traversals name their link by reference; carving and link rebuilds below renumber them.
    m_Traversals.clear();
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        const dtPolyHandle ref = m_Agents[i]->GetTraversalLink();
        if (ref == 0)
            continue;
        uint32_t salt, tile, poly;
        mesh->decodeRef(ref, salt, tile, poly);
        // A crossing is remembered by something that outlasts its reference: the tile and record
        // index of a baked link, or else the instance id of the component that added it. With
        // neither, it could not be found again and is not kept.
        TraversalSnapshot snapshot = {int(i), tile, mesh->offMeshIndexOf(ref), 0};
        if (snapshot.record < 0)
            mesh->offMeshUserValue(ref, snapshot.user);
        if (snapshot.record >= 0 || snapshot.user != 0)
            m_Traversals.push_back(snapshot);
    }

    // After carving changes the mesh, run-time links are cleared before their components are
    // marked, so the loop below can add them anew.
    if (m_Carving != nullptr && m_Carving->Update())
    {
        mesh->clearRuntimeLinks();
        for (size_t i = 0; i < m_Links.size(); ++i)
            m_Links[i]->MarkForRebuild();
        for (size_t i = 0; i < m_Agents.size(); ++i)
            m_Agents[i]->OnNavMeshChanged();
    }

    const bool playing = IsPlaying();
    for (size_t i = 0; i < m_Links.size(); ++i)
    {
        if (playing)
            m_Links[i]->UpdateLink();
        else
            m_Links[i]->Rebuild();
    }

    // Runs after the links are rebuilt, since only then do the new references exist.
    for (const TraversalSnapshot& snapshot : m_Traversals)
    {
        if (snapshot.agent >= int(m_Agents.size()))
            continue;
        dtPolyHandle ref = 0;
        // Looked up by id instead of a kept pointer, so a link destroyed meanwhile yields null.
        // The class is checked before the cast because an id alone does not tell the type.
        Object* owner = snapshot.user != 0 ? FindLoadedObject(int(snapshot.user)) : nullptr;
        if (owner != nullptr && ClassRegistry::IsDerivedFrom(owner->GetClassID(), OffMeshLink::kClassID))
            ref = static_cast<OffMeshLink*>(owner)->GetRuntimeRef();
        else if (snapshot.record >= 0 && int(snapshot.tile) < mesh->tileCapacity() &&
                 mesh->tileSlot(int(snapshot.tile))->header != nullptr)
            ref = mesh->offMeshRefOf(int(snapshot.tile), snapshot.record);
        if (ref != 0)
            m_Agents[size_t(snapshot.agent)]->SetTraversalLink(ref);
    }

    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // With no time passing, simulation and transform writes are skipped, but the carving and link
    // work above has already been done.
    if (dt == 0.0f)
        return;
    // Terrain objects are looked up here, never from the crowd's jobs.
    if (m_Heights != nullptr)
        m_Heights->ResolveTerrains();
    m_Crowd->Update(dt, &m_Profiler);

    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        NavMeshAgent& agent = *m_Agents[i];
        if (!agent.InCrowd())
            continue;
        // Read after the crowd step, so the stopping and repath decisions share one up-to-date
        // distance.
        const float remaining = agent.GetRemainingDistance();
        agent.UpdateStopping(remaining);
        if (agent.m_AutoRepath && agent.HasDestination())
            agent.UpdateRepath(remaining);
    }
    // A separate pass, so transform messages go out only after the stopping and repath decisions
    // for this frame are complete. UpdateTransform skips agents without a member itself.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateTransform(dt);
}
