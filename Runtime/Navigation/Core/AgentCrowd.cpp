/*
 * Stores the members and obstacles of a crowd and the requests that steer them: slots, filters,
 * routes, link traversals and the queries they use. Init sizes the arrays and SetNavMesh must then
 * supply a mesh, since AddMember fails without a query. Members live in a free list and obstacles
 * in a table of used flags; both grow by doubling, and their handles are slot indices that survive
 * growth. Target requests only record what is wanted, in a dense table searched by member. Most
 * calls trust the handle, so callers must pass one that is in use.
 */
#include "Runtime/Navigation/Core/AgentCrowd.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"

namespace
{
// Shared by the member corridors, the route queue and m_TempPath, so they agree on how long a path
// may be.
constexpr int kCrowdPathCapacity = 256;
constexpr float kCrowdInfinity = std::numeric_limits<float>::infinity();

// Neutral filter: equal cost for each area and no polygon excluded by mask. Callers then narrow
// includeMask to what the member may walk on.
dtQueryFilter CrowdDefaultFilter()
{
    dtQueryFilter filter{};
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xffffffffu;
    return filter;
}
} // namespace

dtAgentCrowd::~dtAgentCrowd()
{
    Purge();
}

void dtAgentCrowd::Purge()
{
    // Members were built with placement new, so their destructors must run by hand before the
    // memory goes, while m_Capacity still tells how many there are. Pointers and counts are
    // cleared afterwards because Init may purge an already empty crowd.
    for (int i = 0; i < m_Capacity; ++i)
        m_Members[i].~dtCrowdMember();
    dtFree(m_Members);
    dtFree(m_Filters);
    dtFree(m_Traversals);
    dtFree(m_Requests);
    dtFree(m_Active);
    dtFree(m_ActiveObstacles);
    dtFree(m_ObstacleInUse);
    dtFree(m_Obstacles);
    dtFree(m_TempPath);
    dtFree(m_Occupied);
    dtFree(m_Staged);
    m_Staged = nullptr;
    m_StagedCapacity = 0;
    m_Members = nullptr;
    m_Filters = nullptr;
    m_Traversals = nullptr;
    m_Requests = nullptr;
    m_Active = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleInUse = nullptr;
    m_Obstacles = nullptr;
    m_TempPath = nullptr;
    m_Occupied = nullptr;
    m_Capacity = m_ObstacleCapacity = m_ObstacleCount = m_ActiveCount = m_ActiveObstacleCount = 0;
    m_RequestCount = m_OccupiedCount = m_OccupiedCapacity = 0;
    m_FreeHead = -1;
    dtNavMeshQuery::Destroy(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& query : m_JobQueries)
    {
        dtNavMeshQuery::Destroy(query);
        query = nullptr;
    }
}

bool dtAgentCrowd::Init(int capacity, int iterations)
{
    Purge();
    m_MaxIterations = iterations;
    m_Sampler.Reset();
    for (int i = 0; i < 5; ++i)
        m_AvoidanceConfigs[i] = dtDefaultAvoidanceConfig(i);
    // Capacity doubles from 1, so asking for 10 ends with 16 slots. If a step fails, what was
    // grown so far stays until the next Purge.
    while (m_Capacity < capacity)
        if (!GrowMembers())
            return false;
    while (m_ObstacleCapacity < capacity)
        if (!GrowObstacles())
            return false;
    m_TempPath = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * kCrowdPathCapacity));
    return m_TempPath != nullptr;
}

// Allocates all the new arrays before touching the old ones, so a failure leaves the crowd as it
// was. Success moves the members: handles stay valid, but references and pointers into the arrays
// do not.
bool dtAgentCrowd::GrowMembers()
{
    const int grown = m_Capacity > 0 ? m_Capacity * 2 : 1;
    auto* members = static_cast<dtCrowdMember*>(dtAlloc(sizeof(dtCrowdMember) * size_t(grown)));
    auto* filters = static_cast<dtQueryFilter*>(dtAlloc(sizeof(dtQueryFilter) * size_t(grown)));
    auto* traversals = static_cast<dtLinkTraversal*>(dtAlloc(sizeof(dtLinkTraversal) * size_t(grown)));
    auto* requests = static_cast<dtRouteRequest*>(dtAlloc(sizeof(dtRouteRequest) * size_t(grown)));
    auto* active = static_cast<int*>(dtAlloc(sizeof(int) * size_t(grown)));
    if (members == nullptr || filters == nullptr || traversals == nullptr || requests == nullptr || active == nullptr)
    {
        dtFree(members);
        dtFree(filters);
        dtFree(traversals);
        dtFree(requests);
        dtFree(active);
        return false;
    }
    // Members are moved bytewise: a corridor only owns its path buffer.
    if (m_Capacity > 0)
    {
        std::memcpy(static_cast<void*>(members), static_cast<const void*>(m_Members),
                    sizeof(dtCrowdMember) * size_t(m_Capacity));
        std::memcpy(filters, m_Filters, sizeof(dtQueryFilter) * size_t(m_Capacity));
        std::memcpy(traversals, m_Traversals, sizeof(dtLinkTraversal) * size_t(m_Capacity));
        // Requests are packed from the front rather than stored by slot, so only the used ones are
        // copied.
        std::memcpy(requests, m_Requests, sizeof(dtRouteRequest) * size_t(m_RequestCount));
    }
    for (int i = m_Capacity; i < grown; ++i)
    {
        dtCrowdMember* member = new (&members[i]) dtCrowdMember();
        member->walls.Reset();
        // While a slot is free, neighbourCount holds the index of the next free slot. Growing from
        // 4 to 8 chains 4, 5, 6, 7, and the last is then joined to the old list head.
        member->neighbourCount = i + 1 < grown ? i + 1 : -1;
        filters[i] = CrowdDefaultFilter();
        std::memset(&traversals[i], 0, sizeof(dtLinkTraversal));
    }
    // No destructors run here: the byte copies now own the path buffers, and destroying the old
    // members would free them twice.
    dtFree(m_Members);
    dtFree(m_Filters);
    dtFree(m_Traversals);
    dtFree(m_Requests);
    dtFree(m_Active);
    m_Members = members;
    m_Filters = filters;
    m_Traversals = traversals;
    m_Requests = requests;
    m_Active = active;
    // The new slots go to the front of the free list in index order, before whatever was free.
    members[grown - 1].neighbourCount = m_FreeHead;
    m_FreeHead = m_Capacity;
    m_Capacity = grown;
    RebuildGridPool();
    return true;
}

// Works like GrowMembers: nothing is replaced until all three allocations succeed.
bool dtAgentCrowd::GrowObstacles()
{
    const int grown = m_ObstacleCapacity > 0 ? m_ObstacleCapacity * 2 : 1;
    auto* inUse = static_cast<uint8_t*>(dtAlloc(size_t(grown)));
    auto* obstacles = static_cast<dtCrowdObstacle*>(dtAlloc(sizeof(dtCrowdObstacle) * size_t(grown)));
    auto* active = static_cast<int*>(dtAlloc(sizeof(int) * size_t(grown)));
    if (inUse == nullptr || obstacles == nullptr || active == nullptr)
    {
        dtFree(inUse);
        dtFree(obstacles);
        dtFree(active);
        return false;
    }
    // Cleared before the old part is copied in, so the added slots read as unused.
    std::memset(inUse, 0, size_t(grown));
    std::memset(obstacles, 0, sizeof(dtCrowdObstacle) * size_t(grown));
    if (m_ObstacleCapacity > 0)
    {
        std::memcpy(inUse, m_ObstacleInUse, size_t(m_ObstacleCapacity));
        std::memcpy(obstacles, m_Obstacles, sizeof(dtCrowdObstacle) * size_t(m_ObstacleCapacity));
    }
    dtFree(m_ObstacleInUse);
    dtFree(m_Obstacles);
    dtFree(m_ActiveObstacles);
    m_ObstacleInUse = inUse;
    m_Obstacles = obstacles;
    m_ActiveObstacles = active;
    m_ObstacleCapacity = grown;
    RebuildGridPool();
    return true;
}

// Room for four grid items per slot: 16 members and 16 obstacles give 128. The limit takes effect
// once the two capacities together reach 16384. Both grow functions must call this, or the grid
// would keep its smaller pool.
void dtAgentCrowd::RebuildGridPool()
{
    const int items = 4 * (m_Capacity + m_ObstacleCapacity);
    m_Grid.Init(items < 65535 ? items : 65535);
}

// Queries are bound to one mesh, so a new mesh replaces them all. New queries have no height query
// from here, so SetHeightQuery has to follow. The crowd keeps the mesh pointer without freeing it.
bool dtAgentCrowd::SetNavMesh(const dtNavMesh* mesh, float scale)
{
    m_Mesh = mesh;
    if (!m_RouteQueue.Init(kCrowdPathCapacity, 4096, mesh))
        return false;
    dtNavMeshQuery::Destroy(m_Query);
    m_Query = dtNavMeshQuery::Create(mesh, 512);
    if (m_Query == nullptr)
        return false;
    for (dtNavMeshQuery*& query : m_JobQueries)
    {
        dtNavMeshQuery::Destroy(query);
        query = dtNavMeshQuery::Create(mesh, 0);
        if (query == nullptr)
            return false;
    }
    // Search box for findNearestPoly when members are placed; a scale of 0.5 gives 1, 0.75 and 1.
    dtVset(m_Extents, 2.0f * scale, 1.5f * scale, 2.0f * scale);
    return true;
}

void dtAgentCrowd::SetHeightQuery(const dtHeightQuery* heights)
{
    if (m_Query != nullptr)
        m_Query->setHeightQuery(heights);
    if (m_RouteQueue.GetQuery() != nullptr)
        m_RouteQueue.GetQuery()->setHeightQuery(heights);
    for (dtNavMeshQuery* query : m_JobQueries)
        if (query != nullptr)
            query->setHeightQuery(heights);
}

void dtAgentCrowd::SetAvoidanceConfig(int index, const dtAvoidanceConfig& config)
{
    if (index >= 0 && index < 5)
        m_AvoidanceConfigs[index] = config;
}

const dtAvoidanceConfig& dtAgentCrowd::GetAvoidanceConfig(int index) const
{
    // Reading clamps where writing ignores: index 7 reads configuration 4, while setting 7 changes
    // nothing.
    return m_AvoidanceConfigs[dtClamp(index, 0, 4)];
}

// The handle is -1 unless the whole call succeeds. The member starts on the nearest walkable
// point, which can differ from the position asked for.
bool dtAgentCrowd::AddMember(int& handle, const float* position, const dtMemberParams& params)
{
    handle = -1;
    if (m_Query == nullptr)
        return false;
    if (m_FreeHead < 0 && !GrowMembers())
        return false;
    const int slot = m_FreeHead;
    dtCrowdMember& member = m_Members[slot];
    m_FreeHead = member.neighbourCount;
    // Puts the slot back at the head, so a failed call leaves the free list as it found it.
    auto giveBack = [&] {
        member.neighbourCount = m_FreeHead;
        m_FreeHead = slot;
        return false;
    };
    dtQueryFilter filter = CrowdDefaultFilter();
    filter.includeMask = params.walkableMask;
    dtPolyHandle ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_Extents, &filter, &ref, nearest);
    if (ref == 0)
        return giveBack();
    if (!member.corridor.Init(m_Query->mesh(), kCrowdPathCapacity))
        return giveBack();
    member.corridor.Reset(ref, nearest);
    member.walls.Reset();
    member.params = params;
    m_Filters[slot].includeMask = params.walkableMask;
    // Until now this field held the free-list link; from here on it counts neighbours.
    member.neighbourCount = 0;
    member.cornerCount = 0;
    dtVset(member.displacement, 0, 0, 0);
    dtVset(member.desiredVelocity, 0, 0, 0);
    dtVset(member.velocity, 0, 0, 0);
    dtVset(member.newVelocity, 0, 0, 0);
    dtVcopy(member.position, nearest);
    // Negative means not known, which makes GetRemainingDistance compute it on demand.
    member.remainingDistance = -1.0f;
    member.topologyTimer = 0.0f;
    member.desiredSpeed = 0.0f;
    member.state = DT_MEMBER_IDLE;
    member.active = 1;
    member.stopped = 0;
    member.braking = 0;
    member.request = 0;
    member.arrived = 0;
    std::memset(&m_Traversals[slot], 0, sizeof(dtLinkTraversal));
    handle = slot;
    return true;
}

// An unknown or already removed handle is only reset to -1, so a second call cannot put a slot on
// the free list twice.
void dtAgentCrowd::RemoveMember(int& handle)
{
    if (handle < 0 || handle >= m_Capacity || !m_Members[handle].active)
    {
        handle = -1;
        return;
    }
    // Must run while the member is still intact: it frees the occupied link and writes the
    // member's state and position.
    EndTraversal(handle);
    dtCrowdMember& member = m_Members[handle];
    member.active = 0;
    member.corridor.Release();
    member.neighbourCount = m_FreeHead;
    m_FreeHead = handle;
    handle = -1;
}

void dtAgentCrowd::UpdateMemberParams(int handle, const dtMemberParams& params)
{
    dtCrowdMember& member = m_Members[handle];
    const bool maskChanged = member.params.walkableMask != params.walkableMask;
    member.params = params;
    m_Filters[handle].includeMask = params.walkableMask;
    if (!maskChanged)
        return;
    // The route was planned under the old mask and may cross polygons that are now forbidden. A
    // member resting on a single polygon with no corners ahead has no route to distrust.
    if (member.cornerCount > 0 || member.corridor.GetPathCount() > 1 || member.corridor.IsPartial())
        member.corridor.MarkStale();
    if (const dtRouteRequest* request = FindRequest(handle))
        if (request->state == 3)
            m_RouteQueue.MarkStale(request->queueId);
}

void dtAgentCrowd::SetAreaCosts(int handle, const float* costs, int count)
{
    if (count < 1)
        return;
    // A shorter list changes only the first areas: three costs set areas 0 to 2 and leave the
    // others as they were.
    const int n = count < 32 ? count : 32;
    std::memcpy(m_Filters[handle].areaCost, costs, sizeof(float) * size_t(n));
}

const dtRouteRequest* dtAgentCrowd::FindRequest(int handle) const
{
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].member == handle)
            return &m_Requests[i];
    return nullptr;
}

// An existing request is returned in whatever state it has; the state argument applies only to a
// new one. Since a member has at most one request, m_Capacity entries are enough.
dtRouteRequest* dtAgentCrowd::RequestOf(int handle, bool create, uint8_t state)
{
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].member == handle)
            return &m_Requests[i];
    if (!create || m_RequestCount >= m_Capacity)
        return nullptr;
    dtRouteRequest* request = &m_Requests[m_RequestCount++];
    std::memset(request, 0, sizeof(*request));
    request->member = handle;
    request->state = state;
    return request;
}

bool dtAgentCrowd::RequestMoveTarget(int handle, dtPolyHandle ref, const float* position)
{
    dtRouteRequest* request = RequestOf(handle, true, 2);
    if (request == nullptr)
        return false;
    request->targetRef = ref;
    dtVcopy(request->target, position);
    // A reused request may still refer to an earlier search, so the queue id is cleared and the
    // path starts again as the target polygon alone.
    request->queueId = 0;
    request->state = 2;
    request->path[0] = ref;
    request->pathCount = 1;
    dtCrowdMember& member = m_Members[handle];
    // A member on a link keeps that state until EndTraversal, which sets it to walking itself.
    if (member.state != DT_MEMBER_TRAVERSING)
        member.state = DT_MEMBER_WALKING;
    member.request = 1;
    return true;
}

// Writes only the adjust fields, so a request already under way keeps its target, path and state.
bool dtAgentCrowd::AdjustMoveTarget(int handle, dtPolyHandle ref, const float* position)
{
    dtRouteRequest* request = RequestOf(handle, true, 4);
    if (request == nullptr)
        return false;
    request->adjustRef = ref;
    dtVcopy(request->adjustPos, position);
    dtCrowdMember& member = m_Members[handle];
    if (member.state != DT_MEMBER_TRAVERSING)
        member.state = DT_MEMBER_WALKING;
    member.request = 1;
    return true;
}

// Sets a flag and nothing else: request and corridor survive, ready for ResumeMember.
void dtAgentCrowd::StopMember(int handle)
{
    m_Members[handle].stopped = 1;
}

void dtAgentCrowd::ResumeMember(int handle)
{
    m_Members[handle].stopped = 0;
}

void dtAgentCrowd::WarpMember(int handle, const float* position)
{
    dtCrowdMember& member = m_Members[handle];
    dtVcopy(member.position, position);
    member.remainingDistance = -1.0f;
    // Only an idle member's corridor follows here; any other state changes just the position.
    if (member.state != DT_MEMBER_IDLE || m_Query == nullptr)
        return;
    member.corridor.MovePosition(position, m_Query, &m_Filters[handle]);
    float at[3];
    // Copied out first, because Reset rewrites the position that the corridor returned. The member
    // then takes the corridor's result, which can differ from the requested point.
    dtVcopy(at, member.corridor.GetPosition());
    member.corridor.Reset(member.corridor.GetFirstPoly(), at);
    dtVcopy(member.position, member.corridor.GetPosition());
    member.cornerCount = 0;
}

void dtAgentCrowd::InvalidateMember(int handle)
{
    // Goes first because it sets the member to walking and moves it to the link's end; the lines
    // below turn that into idle and rebuild the corridor from that position.
    EndTraversal(handle);
    dtCrowdMember& member = m_Members[handle];
    member.cornerCount = 0;
    member.request = 0;
    member.corridor.Reset(member.corridor.GetFirstPoly(), member.position);
    member.state = DT_MEMBER_IDLE;
    member.remainingDistance = -1.0f;
    dtVset(member.desiredVelocity, 0, 0, 0);
}

// Puts a member back on the mesh at the polygon nearest its corridor position, and keeps it
// heading towards its first corner where possible. False means no polygon was in reach and the
// member is now idle with an invalid corridor.
bool dtAgentCrowd::ReplaceMember(int handle)
{
    dtCrowdMember& member = m_Members[handle];
    const dtQueryFilter& filter = m_Filters[handle];
    dtPolyHandle ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(member.corridor.GetPosition(), m_Extents, &filter, &ref, nearest);
    if (ref == 0)
    {
        InvalidateMember(handle);
        member.corridor.SetValid(false);
        member.cornerCount = 0;
        return false;
    }
    dtVcopy(member.position, nearest);
    member.corridor.Reset(ref, nearest);
    // The corridor is now one polygon long and does not lead to the old target, so it is marked as
    // both stale and partial.
    member.corridor.MarkStale();
    member.corridor.SetPartial(true);
    if (member.cornerCount == 0)
        return true;
    float corner[3];
    dtVcopy(corner, &member.corners[0]);
    float t = 0.0f, hit[3] = {0, 0, 0}, normal[3];
    dtPolyHandle polys[32];
    int count = 0;
    m_Query->traceRayPath(ref, nearest, corner, &filter, &t, hit, normal, polys, &count, 32);
    if (count > 0)
    {
        // The ray shows how far the old corner can be reached in a straight line: with the corner
        // 4 away and t 0.5, the new one lies 2 away. A t of 1 or more keeps the corner itself.
        dtVlerp(&member.corners[0], nearest, corner, t < 1.0f ? t : 1.0f);
        member.corridor.SetCorridor(&member.corners[0], m_Query, polys, count, true);
        member.cornerRefs[0] = polys[count - 1];
    }
    else
    {
        // The ray crossed no polygon, so the corner is pulled back to the closest point of the
        // polygon the member stands on.
        m_Query->nearestPointOnPoly(ref, corner, &member.corners[0]);
        member.cornerRefs[0] = ref;
    }
    // Later corners belonged to the old route; the one kept is marked as the end so that no more
    // are expected after it.
    member.cornerFlags[0] = DT_CORNER_END;
    member.cornerCount = 1;
    return true;
}

float dtAgentCrowd::MeasureRemaining(const dtCrowdMember& member, const float* corners, const uint8_t* flags,
                                     int count)
{
    if (count > 0)
    {
        // The corners stop short of the target, so the rest of the route has an unknown length and
        // the answer is infinity rather than a value that is too small.
        if ((flags[count - 1] & DT_CORNER_END) == 0)
            return kCrowdInfinity;
        // Sums the legs: corners 3 and 7 along a straight line from the member give 3 + 4 = 7.
        float total = dtVdist(member.position, &corners[0]);
        for (int i = 1; i < count; ++i)
            total += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
        return total;
    }
    // Navigation polygons are convex, so within a single one the straight line to the target is
    // the path.
    if (member.corridor.GetPathCount() == 1)
        return dtVdist(member.position, member.corridor.GetTarget());
    return kCrowdInfinity;
}

// Looks at no more than four corners, so a route with more turns ahead reports infinity until the
// member gets closer.
float dtAgentCrowd::ComputeRemaining(int handle, const dtNavMeshQuery* query)
{
    dtCrowdMember& member = m_Members[handle];
    if (member.state == DT_MEMBER_TRAVERSING)
        return kCrowdInfinity;
    dtPolyHandle refs[4];
    float corners[4 * 3];
    uint8_t flags[4];
    int count = 0;
    member.corridor.FindCorners(refs, corners, flags, &count, 4, query);
    return MeasureRemaining(member, corners, flags, count);
}

float dtAgentCrowd::GetRemainingDistance(int handle)
{
    const dtCrowdMember& member = m_Members[handle];
    // A stored infinity also passes this test and is returned as it is. A value computed below is
    // not stored.
    if (member.remainingDistance >= 0.0f)
        return member.remainingDistance;
    return ComputeRemaining(handle, m_Query);
}

void dtAgentCrowd::SetTraversalLink(int handle, dtPolyHandle ref)
{
    if (m_Traversals[handle].ref != 0)
        m_Traversals[handle].ref = ref;
}

// Does nothing for a member that is not on a link, so callers need not ask first. Otherwise the
// member is placed at the link's end, even if it was still on the way.
void dtAgentCrowd::EndTraversal(int handle)
{
    dtLinkTraversal& traversal = m_Traversals[handle];
    if (traversal.ref == 0)
        return;
    for (int i = 0; i < m_OccupiedCount; ++i)
        if (m_Occupied[i] == traversal.ref)
        {
            // The last entry fills the gap, as order does not matter: removing 5 from 5, 8, 9
            // leaves 9, 8.
            m_Occupied[i] = m_Occupied[--m_OccupiedCount];
            break;
        }
    traversal.ref = 0;
    dtCrowdMember& member = m_Members[handle];
    member.state = DT_MEMBER_WALKING;
    dtVcopy(member.position, traversal.end);
}

bool dtAgentCrowd::IsLinkOccupied(dtPolyHandle ref) const
{
    for (int i = 0; i < m_OccupiedCount; ++i)
        if (m_Occupied[i] == ref)
            return true;
    return false;
}

void dtAgentCrowd::MarkLinkOccupied(dtPolyHandle ref)
{
    // A link is listed once at most, which is why EndTraversal can stop at the first match. The
    // list does not grow here, so room must exist beforehand.
    if (IsLinkOccupied(ref) || m_OccupiedCount >= m_OccupiedCapacity)
        return;
    m_Occupied[m_OccupiedCount++] = ref;
}

// Takes the lowest unused slot. When the table is full it doubles, and the first added slot is the
// old capacity: growing from 4 to 8 hands out 4.
bool dtAgentCrowd::AddObstacle(int& handle)
{
    handle = -1;
    int slot = -1;
    if (m_ObstacleCount >= m_ObstacleCapacity)
    {
        const int first = m_ObstacleCapacity;
        if (!GrowObstacles())
            return false;
        slot = first;
    }
    else
        for (int i = 0; i < m_ObstacleCapacity && slot < 0; ++i)
            if (!m_ObstacleInUse[i])
                slot = i;
    if (slot < 0)
        return false;
    m_ObstacleInUse[slot] = 1;
    // Clears what a former owner left, so the new one must set position and extents itself.
    std::memset(&m_Obstacles[slot], 0, sizeof(dtCrowdObstacle));
    ++m_ObstacleCount;
    handle = slot;
    return true;
}

// Calling it with -1 or a released slot changes no count, and the handle is -1 afterwards in each
// case.
void dtAgentCrowd::RemoveObstacle(int& handle)
{
    if (handle >= 0 && handle < m_ObstacleCapacity && m_ObstacleInUse[handle])
    {
        m_ObstacleInUse[handle] = 0;
        --m_ObstacleCount;
    }
    handle = -1;
}

// This setter and the two below do not check the handle; NavMeshObstacle tests for -1 before
// calling them. Vectors are copied, so the pointer need only last for the call.
void dtAgentCrowd::SetObstaclePosition(int handle, const float* position)
{
    dtVcopy(m_Obstacles[handle].position, position);
}

void dtAgentCrowd::SetObstacleVelocity(int handle, const float* velocity)
{
    dtVcopy(m_Obstacles[handle].velocity, velocity);
}

void dtAgentCrowd::SetObstacleExtents(int handle, float radius, float height)
{
    m_Obstacles[handle].radius = radius;
    m_Obstacles[handle].height = height;
}
