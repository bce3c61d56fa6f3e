#pragma once

#include "Runtime/Navigation/Core/CrowdSteering.h"
#include "Runtime/Navigation/Core/NavCorridor.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/RouteQueue.h"

// Many navigation agents moved together over one mesh: each member slot holds a corridor, its walls, steering
// parameters and motion state; obstacles take part in avoidance without being steered. Update runs once a frame:
// move requests through sliced searches, corridors kept valid and short, off-mesh traversals one agent per link,
// desired velocities with braking and separation, sampled avoidance, integration, overlap resolution and the
// surface move. The per-member phases run as jobs when there are many members; the result does not depend on the
// number of jobs.

struct dtMemberParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    int priority; // 0..99, larger is more important
    uint8_t updateFlags;
    uint8_t avoidanceType;
    uint32_t walkableMask;
};
constexpr uint8_t DT_CROWD_AVOIDANCE = 1;
constexpr uint8_t DT_CROWD_AUTO_TRAVERSE = 2;
constexpr uint8_t DT_CROWD_AUTO_BRAKE = 4;

enum dtMemberState : uint8_t
{
    DT_MEMBER_IDLE = 0,
    DT_MEMBER_WALKING = 1,
    DT_MEMBER_TRAVERSING = 2,
    DT_MEMBER_WAITING = 3,
};

struct dtCrowdNeighbour
{
    int id; // grid id: a member's place in the active list, or the member count plus an obstacle's place
    float time;
};

struct dtCrowdMember
{
    dtCorridor corridor;
    dtLocalWalls walls;
    dtMemberParams params;
    dtCrowdNeighbour neighbours[8];
    int neighbourCount; // the next free slot while the slot is free
    dtPolyHandle cornerRefs[4];
    float corners[4 * 3];
    uint8_t cornerFlags[4];
    int cornerCount;
    float position[3];
    float displacement[3];
    float desiredVelocity[3];
    float velocity[3];
    float newVelocity[3];
    float remainingDistance;
    float topologyTimer;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t request;
    uint8_t arrived; // set by this frame's steering: the move to the corridor's end happens after the phase
};

struct dtLinkTraversal
{
    float initial[3];
    float start[3];
    float end[3];
    dtPolyHandle ref;
    float t;
    float tmax;
};

struct dtRouteRequest
{
    uint8_t state; // 0 failed or none, 1 done, 2 requesting, 3 waiting, 4 adjustment only
    int member;
    dtPolyHandle targetRef;
    float target[3];
    int32_t queueId;
    dtPolyHandle adjustRef;
    float adjustPos[3];
    dtPolyHandle path[32];
    int pathCount;
};

struct dtCrowdObstacle
{
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

// Receives the crowd's timer calls (the profiler of the navigation manager).
class dtCrowdProfiler
{
public:
    virtual ~dtCrowdProfiler() = default;
    virtual bool Enabled() const = 0;
    virtual void StartTimer(int timer) = 0;
    virtual void StopTimer(int timer) = 0;
};

class dtAgentCrowd
{
public:
    static constexpr int kJobQueries = 16;

    dtAgentCrowd() = default;
    ~dtAgentCrowd();
    dtAgentCrowd(const dtAgentCrowd&) = delete;
    dtAgentCrowd& operator=(const dtAgentCrowd&) = delete;

    bool Init(int capacity, int iterations);
    void Purge();
    bool SetNavMesh(const dtNavMesh* mesh, float scale);
    void SetHeightQuery(const dtHeightQuery* heights);
    void SetAvoidanceConfig(int index, const dtAvoidanceConfig& config);
    const dtAvoidanceConfig& GetAvoidanceConfig(int index) const;

    bool AddMember(int& handle, const float* position, const dtMemberParams& params);
    void RemoveMember(int& handle);
    void UpdateMemberParams(int handle, const dtMemberParams& params);
    void SetAreaCosts(int handle, const float* costs, int count);
    bool RequestMoveTarget(int handle, dtPolyHandle ref, const float* position);
    bool AdjustMoveTarget(int handle, dtPolyHandle ref, const float* position);
    void StopMember(int handle);
    void ResumeMember(int handle);
    void WarpMember(int handle, const float* position);
    void InvalidateMember(int handle);
    bool ReplaceMember(int handle);
    float GetRemainingDistance(int handle);
    dtCrowdMember& GetMember(int handle) { return m_Members[handle]; }
    const dtCrowdMember& GetMember(int handle) const { return m_Members[handle]; }
    dtLinkTraversal& GetTraversal(int handle) { return m_Traversals[handle]; }
    const dtQueryFilter& GetFilter(int handle) const { return m_Filters[handle]; }
    void SetTraversalLink(int handle, dtPolyHandle ref);
    void EndTraversal(int handle);
    bool IsLinkOccupied(dtPolyHandle ref) const;
    void MarkLinkOccupied(dtPolyHandle ref);

    bool AddObstacle(int& handle);
    void RemoveObstacle(int& handle);
    void SetObstaclePosition(int handle, const float* position);
    void SetObstacleVelocity(int handle, const float* velocity);
    void SetObstacleExtents(int handle, float radius, float height);

    void Update(float dt, dtCrowdProfiler* profiler);

    // The crowd's own query (null before SetNavMesh) and the box it finds members' polygons in.
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    const float* GetQueryExtents() const { return m_Extents; }
    int GetMemberCapacity() const { return m_Capacity; }
    int GetActiveCount() const { return m_ActiveCount; }
    int GetRequestCount() const { return m_RequestCount; }
    const dtRouteRequest* FindRequest(int handle) const;
    const dtRouteQueue& GetRouteQueue() const { return m_RouteQueue; }
    // How many jobs a phase of Update splits into for this many members and worker threads.
    static int JobCount(int members, int workers);
    // The members of job k of n over `members` (batch k takes floor(remaining / remaining batches)).
    static void JobRange(int members, int jobs, int job, int& begin, int& end);
    // The worker count the crowd plans its jobs for; negative asks the job scheduler.
    void SetWorkerCountForJobs(int workers) { m_WorkerOverride = workers; }

    // The per-member phases, run by the jobs; public for the job functions.
    void PhaseNeighboursAndCorners(int begin, int end, int job);
    void PhaseSteering(int begin, int end);
    // Avoidance, then integration; with several jobs the integration goes to the staged motion, which Update
    // commits after the group, so no batch's avoidance sees another batch's new positions.
    void PhaseAvoidanceAndIntegration(int begin, int end, int job);
    void PhaseSurfaceMove(int begin, int end, int job);

private:
    bool GrowMembers();
    bool GrowObstacles();
    void RebuildGridPool();
    dtRouteRequest* RequestOf(int handle, bool create, uint8_t state);
    void UpdateRequests();
    void UpdateTopology(float dt);
    void RebuildGrid();
    void Triggers();
    void ResolveOverlaps();
    void Traversals(float dt);
    void RunPhase(int phase);
    float ComputeRemaining(int handle, const dtNavMeshQuery* query);
    static float MeasureRemaining(const dtCrowdMember& member, const float* corners, const uint8_t* flags, int count);
    void NeighboursOf(int index, dtCrowdMember& member);
    void CornersOf(dtCrowdMember& member, const dtQueryFilter& filter, dtNavMeshQuery* query);
    void SteerOne(int index);
    void AvoidOne(int index, dtAvoidanceSampler& sampler);
    void IntegrateOne(int index, float* position, float* velocity, float* desiredVelocity);
    void CommitStagedMotion();

    int m_Capacity = 0;
    int m_FreeHead = -1;
    int m_MaxIterations = 100;
    dtCrowdMember* m_Members = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    dtLinkTraversal* m_Traversals = nullptr;
    dtRouteQueue m_RouteQueue;
    dtAvoidanceConfig m_AvoidanceConfigs[5] = {};
    dtAvoidanceSampler m_Sampler;
    dtAvoidanceSampler m_JobSamplers[kJobQueries];
    dtAgentGrid m_Grid;
    dtPolyHandle* m_TempPath = nullptr;
    dtPolyHandle* m_Occupied = nullptr;
    float* m_Staged = nullptr; // per active member: position, velocity, desired velocity
    int m_StagedCapacity = 0;
    int m_OccupiedCount = 0;
    int m_OccupiedCapacity = 0;
    int* m_Active = nullptr;
    int m_ActiveCount = 0;
    int* m_ActiveObstacles = nullptr;
    int m_ActiveObstacleCount = 0;
    int m_ObstacleCapacity = 0;
    int m_ObstacleCount = 0;
    uint8_t* m_ObstacleInUse = nullptr;
    dtCrowdObstacle* m_Obstacles = nullptr;
    float m_Extents[3] = {1, 1, 1};
    dtRouteRequest* m_Requests = nullptr;
    int m_RequestCount = 0;
    dtNavMeshQuery* m_Query = nullptr;
    dtNavMeshQuery* m_JobQueries[kJobQueries] = {};
    const dtNavMesh* m_Mesh = nullptr;
    float m_Dt = 0.0f;
    int m_Jobs = 1;
    int m_WorkerOverride = -1;
};
