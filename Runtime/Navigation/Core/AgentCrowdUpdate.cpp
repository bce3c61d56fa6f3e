/*
 * Advances the crowd by one time step, from polled route searches to final positions on the mesh.
 * Update rebuilds the list of active slots first, and places in that list serve as grid ids,
 * neighbour ids and staging indices, so none of them outlives the frame. The parallel phases write
 * their own members and read others' motion state, and whatever would change a value another job
 * still reads is put off to a serial step between phases. Corners and neighbours found in the
 * first phase feed the link triggers, steering, avoidance and overlap resolution, in that order.
 * The surface move then ties the resulting positions back to the corridors and finds the corners
 * the next frame starts with.
 */
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Navigation/Core/AgentCrowd.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/JobSliceRun.h"

// The crowd's frame step: route requests and topology, the proximity grid, then the per-member phases in order.

namespace
{
constexpr float kStepInfinity = std::numeric_limits<float>::infinity();
// Bounds the path joined in m_TempPath, prefix and search result together.
constexpr int kStepPathCapacity = 256;

float StepLength2D(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

// Limits the change from `from` to `to` to `limit` (3D length).
void StepLimitChange(float* out, const float* from, const float* to, float limit)
{
    // The change is held in a local, so out may be the same array as from, as IntegrateOne calls
    // it. Going from (0,0,0) to (3,0,4) with limit 1 has length 5, is scaled by 0.2 and gives
    // (0.6,0,0.8).
    float change[3];
    dtVsub(change, to, from);
    const float length = dtVlen(change);
    if (length > limit && length > 0.0f)
        dtVscale(change, change, limit / length);
    dtVadd(out, from, change);
}

enum StepPhase
{
    kStepNeighboursAndCorners,
    kStepSteering,
    kStepAvoidanceAndIntegration,
    kStepSurfaceMove,
};

// The job number picks the query or sampler a phase works with; steering needs neither and does
// not take it.
void StepRunJob(dtAgentCrowd& crowd, int phase, int begin, int end, int job)
{
    switch (phase)
    {
    case kStepNeighboursAndCorners:
        crowd.PhaseNeighboursAndCorners(begin, end, job);
        break;
    case kStepSteering:
        crowd.PhaseSteering(begin, end);
        break;
    case kStepAvoidanceAndIntegration:
        crowd.PhaseAvoidanceAndIntegration(begin, end, job);
        break;
    default:
        crowd.PhaseSurfaceMove(begin, end, job);
        break;
    }
}

// The jobs of one phase, taken one at a time by whichever thread is free: a worker that starts late (its core
// busy, or asleep) leaves its jobs to the others instead of holding up the group. Each job keeps its own
// members, query and sampler, so which thread runs it does not change the result.
struct StepJobs
{
    dtAgentCrowd* crowd;
    int phase;
    int members;
    int jobs;
    // The next job number to hand out. It runs past the job count, because a thread learns that
    // the work is over by drawing a number that is too high.
    std::atomic<int> next;
};

int32_t StepRunJobs(void* userData)
{
    StepJobs& work = *static_cast<StepJobs*>(userData);
    // The atomic increment gives a job number to one thread alone, and nothing else is ordered by
    // it, so relaxed order is enough. A thread that starts after the others have drawn every job
    // leaves the loop at once.
    for (int k = work.next.fetch_add(1, std::memory_order_relaxed); k < work.jobs;
         k = work.next.fetch_add(1, std::memory_order_relaxed))
    {
        int begin, end;
        dtAgentCrowd::JobRange(work.members, work.jobs, k, begin, end);
        StepRunJob(*work.crowd, work.phase, begin, end, k);
    }
    return 0;
}

// The weight a neighbour's priority gives: equal keys share, a more important neighbour counts more.
float StepPriorityWeight(int own, int other, float equal, float larger, float smaller)
{
    // A larger number is more important: own 50 against other 70 yields the larger weight, own 70
    // against other 50 the smaller.
    if (own == other)
        return equal;
    return own < other ? larger : smaller;
}

// The box covers the member's circle from its position now to where its velocity takes it in two
// seconds. With x 10, x velocity -3 and radius 0.5 it spans 3.5 to 10.5. The grid is filled and
// queried with this same box, so members that could meet within that time have overlapping boxes.
void StepMemberBox(const dtCrowdMember& member, float& minx, float& minz, float& maxx, float& maxz)
{
    const float r = member.params.radius;
    const float* p = member.position;
    const float* v = member.velocity;
    minx = std::fmin(p[0], p[0] + 2.0f * v[0]) - r;
    maxx = std::fmax(p[0], p[0] + 2.0f * v[0]) + r;
    minz = std::fmin(p[2], p[2] + 2.0f * v[2]) - r;
    maxz = std::fmax(p[2], p[2] + 2.0f * v[2]) + r;
}
} // namespace

// About 50 members a job, limited by the workers and by the number of per-job queries and
// samplers, which the job number indexes. 1000 members give 20 jobs at first: 2 workers cut that
// to 12, while 8 workers allow 36 and the limit of 16 decides.
int dtAgentCrowd::JobCount(int members, int workers)
{
    if (workers <= 0 || members < 50)
        return 1;
    int jobs = members / 50;
    jobs = jobs < 4 * workers + 4 ? jobs : 4 * workers + 4;
    jobs = jobs < kJobQueries ? jobs : kJobQueries;
    return jobs > 0 ? jobs : 1;
}

void dtAgentCrowd::JobRange(int members, int jobs, int job, int& begin, int& end)
{
    // Walks the batches from the start, so the ranges join without gaps and the last one takes
    // what is left. 10 members in 3 jobs give 0 to 3, 3 to 6 and 6 to 10.
    begin = 0;
    int remaining = members;
    for (int k = 0; k < jobs; ++k)
    {
        const int take = remaining / (jobs - k);
        if (k == job)
        {
            end = begin + take;
            return;
        }
        begin += take;
        remaining -= take;
    }
    // A job number outside the range gets an empty batch.
    end = begin;
}

void dtAgentCrowd::RunPhase(int phase)
{
    // Job 0 is just a placeholder here: with one job the phases use the crowd's own query and
    // sampler.
    if (m_Jobs <= 1)
    {
        StepRunJob(*this, phase, 0, m_ActiveCount, 0);
        return;
    }
    // No more threads than can run at once (a worker beyond the processors only takes turns with the others and
    // spins on a core a job needs); the calling thread takes jobs too instead of sleeping until they are done.
    JobScheduler* scheduler = GetJobScheduler();
    const int threads = int(JobThreadsFor(uint32_t(m_Jobs), 1));
    // The shared work lives on this stack frame, so the group has to be waited for before
    // returning.
    StepJobs work{this, phase, m_ActiveCount, m_Jobs, {0}};
    // The calling thread counts as one of the threads. When it is the sole one no group is opened,
    // and it runs all the jobs itself.
    const int group = threads > 1 ? scheduler->OpenGroup(threads - 1) : -1;
    for (int t = 1; t < threads && group >= 0; ++t)
        scheduler->AddJob(group, &StepRunJobs, &work);
    StepRunJobs(&work);
    if (group >= 0)
        scheduler->WaitGroup(group);
}

void dtAgentCrowd::Update(float dt, dtCrowdProfiler* profiler)
{
    if (m_Query == nullptr)
        return;
    // Steering and integration read the time step from here, so it has to be set before the phases
    // run.
    m_Dt = dt;
    // Built in slot order, which fixes the order of every serial loop below and with it who wins a
    // contested link.
    m_ActiveCount = 0;
    for (int i = 0; i < m_Capacity; ++i)
        if (m_Members[i].active)
            m_Active[m_ActiveCount++] = i;
    // Without active members the frame ends here, so route requests are not advanced either.
    if (m_ActiveCount == 0)
        return;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleInUse[i])
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;

    // One entry per active member is enough, as a member holds one traversal at most. The old
    // contents need not be kept, since the list is filled anew below.
    if (m_OccupiedCapacity < m_ActiveCount)
    {
        dtFree(m_Occupied);
        m_Occupied = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * size_t(m_ActiveCount)));
        m_OccupiedCapacity = m_Occupied != nullptr ? m_ActiveCount : 0;
    }
    // Occupancy is derived anew from the running traversals, so a link becomes free in the frame
    // after its traversal's ref is cleared.
    m_OccupiedCount = 0;
    for (int i = 0; i < m_ActiveCount; ++i)
        if (m_Traversals[m_Active[i]].ref != 0)
            MarkLinkOccupied(m_Traversals[m_Active[i]].ref);

    const bool timed = profiler != nullptr && profiler->Enabled();
    if (timed)
        profiler->StartTimer(6);
    // Both steps may replace or shorten corridors, so they come before the phase that finds
    // corners in them.
    UpdateRequests();
    UpdateTopology(dt);
    if (timed)
    {
        profiler->StopTimer(6);
        profiler->StartTimer(4);
    }
    // Positions and velocities stay as they are until the neighbours have been read from the grid.
    RebuildGrid();
    if (timed)
        profiler->StopTimer(4);

    JobScheduler* scheduler = GetJobScheduler();
    const int workers = m_WorkerOverride >= 0 ? m_WorkerOverride : (scheduler != nullptr ? scheduler->GetWorkerCount() : 0);
    m_Jobs = JobCount(m_ActiveCount, workers);
    // Nine floats per active member: position, velocity and desired velocity. The buffer is needed
    // just when several jobs integrate at once.
    if (m_Jobs > 1 && m_StagedCapacity < m_ActiveCount)
    {
        dtFree(m_Staged);
        m_Staged = static_cast<float*>(dtAlloc(sizeof(float) * 9 * size_t(m_ActiveCount)));
        m_StagedCapacity = m_Staged != nullptr ? m_ActiveCount : 0;
        // Without room for the staged motion the frame runs as one job, which integrates in place.
        if (m_Staged == nullptr)
            m_Jobs = 1;
    }

    RunPhase(kStepNeighboursAndCorners);
    // Serial, because two members may reach the same link in one frame and one of them has to get
    // it. It needs the corners of the phase before, and sets the states that steering acts on.
    Triggers();
    RunPhase(kStepSteering);
    // Arrivals move onto their corridor's end after every member has steered, so no member's separation saw a
    // position that another job had already moved.
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        dtCrowdMember& member = m_Members[m_Active[i]];
        if (member.arrived)
        {
            dtVcopy(member.position, member.corridor.GetPosition());
            member.arrived = 0;
        }
    }
    RunPhase(kStepAvoidanceAndIntegration);
    // Has to come before overlap resolution, which reads the positions from the members. With one
    // job the integration has already written them there.
    if (m_Jobs > 1)
        CommitStagedMotion();
    ResolveOverlaps();
    Traversals(dt);
    // Comes last because integration and overlap pushes move positions without regard to the mesh.
    RunPhase(kStepSurfaceMove);
}

void dtAgentCrowd::UpdateRequests()
{
    // The first pass applies target adjustments and submits new searches, the second collects the
    // finished ones, and the third drops requests that have ended. A normal request goes from
    // state 2 to 3 to 1, and a failure at any point sets 0.
    for (int i = 0; i < m_RequestCount; ++i)
    {
        dtRouteRequest& request = m_Requests[i];
        dtCrowdMember& member = m_Members[request.member];
        // The member was removed or its request was withdrawn, so the entry is marked for dropping
        // in the last pass.
        if (!member.active || !member.request)
        {
            request.state = 0;
            continue;
        }
        const dtQueryFilter& filter = m_Filters[request.member];
        if (request.adjustRef != 0)
        {
            // No search is involved: the corridor's own end is moved to the new point and the
            // request is complete.
            if (request.state == 4)
            {
                member.corridor.MoveTargetPosition(request.adjustPos, m_Query, &filter);
                request.state = 1;
            }
            else if (request.pathCount > 0)
            {
                // The search is still to come or running, so the target is slid along the surface
                // and the polygons it crosses are merged into the request's own short path. That
                // path is joined to the end of the search result once it arrives. If the slide
                // fails, the old target stays.
                float reached[3];
                dtPolyHandle visited[16];
                int visitedCount = 0;
                if (!dtFailed(m_Query->slideAlongSurface(request.path[request.pathCount - 1], request.target,
                                                         request.adjustPos, &filter, reached, visited,
                                                         &visitedCount, 16)))
                {
                    request.pathCount = dtMergeEndMoved(request.path, request.pathCount, 32, visited, visitedCount);
                    dtVcopy(request.target, reached);
                }
            }
            // An adjustment is used once, whether or not it could be applied.
            request.adjustRef = 0;
        }
        // If the queue gives no id, the state stays 2 and the request is submitted again next
        // frame.
        if (request.state == 2)
        {
            const int32_t id = m_RouteQueue.Request(member.corridor.GetFirstPoly(), request.targetRef,
                                                    member.corridor.GetPosition(), request.target, &filter);
            if (id != 0)
            {
                request.queueId = id;
                const dtPolyHandle first = member.corridor.GetFirstPoly();
                // Copied out first, so that the position passed to SetCorridor does not refer to
                // the corridor being changed. The corridor shrinks to the polygon the search
                // starts from, with the member's own position as target, which lets the result be
                // joined on later.
                float at[3];
                dtVcopy(at, member.corridor.GetPosition());
                member.corridor.SetCorridor(at, m_Query, &first, 1, false);
                request.state = 3;
            }
        }
    }
    // Runs between submitting and collecting, so a search submitted above can get iterations, and
    // perhaps its result, in the same frame.
    m_RouteQueue.Update(m_MaxIterations);
    for (int i = 0; i < m_RequestCount; ++i)
    {
        dtRouteRequest& request = m_Requests[i];
        if (request.state != 3)
            continue;
        dtCrowdMember& member = m_Members[request.member];
        const dtResult status = m_RouteQueue.GetStatus(request.queueId);
        if (dtFailed(status))
        {
            request.queueId = 0;
            request.state = 0;
            member.corridor.SetValid(false);
            continue;
        }
        // Still searching; the request stays in state 3 and is looked at again next frame.
        if (!dtSucceeded(status) || dtInProgress(status))
            continue;
        int count = 0;
        uint32_t stamp = 0;
        const bool fetched =
            !dtFailed(m_RouteQueue.GetResult(request.queueId, m_TempPath, &count, &stamp, kStepPathCapacity));
        member.corridor.SetStamp(stamp);
        // More than one polygon means the target has left its first polygon since the request, so
        // the end of the result is extended along the way it went.
        if (request.pathCount > 1)
            count = dtMergeEndMoved(m_TempPath, count, kStepPathCapacity, request.path, request.pathCount);
        // The result can be joined just where the corridor ends now. If the corridor's last
        // polygon is no longer the one the search began at, the result is refused.
        bool accepted = fetched && count > 0 && m_TempPath[0] == member.corridor.GetLastPoly();
        if (accepted)
        {
            // The corridor may have gained polygons in front while the search ran. The shared
            // polygon is taken from the result: corridor A, S and result S, T, U have prefix 1 and
            // become A, S, T, U.
            const int prefix = member.corridor.GetPathCount() - 1;
            if (prefix > 0)
            {
                int kept = count;
                // The far end is cut when both parts do not fit: a prefix of 10 leaves room for
                // 246 polygons of the result.
                if (prefix + kept > kStepPathCapacity)
                    kept = kStepPathCapacity - prefix;
                // The source and destination overlap, hence memmove; the corridor's front then
                // fills the space opened up.
                std::memmove(m_TempPath + prefix, m_TempPath, sizeof(dtPolyHandle) * size_t(kept));
                std::memcpy(m_TempPath, member.corridor.GetPath(), sizeof(dtPolyHandle) * size_t(prefix));
                count = prefix + kept;
            }
            float target[3];
            dtVcopy(target, request.target);
            // A path that ends short of the target polygon, because the result is partial or was
            // cut, gets the nearest point on its last polygon as target. If there is none, the
            // result is refused.
            if (m_TempPath[count - 1] != request.targetRef &&
                dtFailed(m_Query->nearestPointOnPoly(m_TempPath[count - 1], request.target, target)))
                accepted = false;
            if (accepted)
            {
                member.corridor.SetCorridor(target, m_Query, m_TempPath, count, dtHasDetail(status, DT_PARTIAL_RESULT));
                request.state = 1;
            }
        }
        if (!accepted)
            request.state = 0;
    }
    // Closes the gaps left by finished requests, keeping the order of the rest, and clears the
    // request flag of the members concerned.
    int kept = 0;
    for (int i = 0; i < m_RequestCount; ++i)
    {
        if (m_Requests[i].state == 0 || m_Requests[i].state == 1)
        {
            m_Members[m_Requests[i].member].request = 0;
            continue;
        }
        if (kept != i)
            m_Requests[kept] = m_Requests[i];
        ++kept;
    }
    m_RequestCount = kept;
}

void dtAgentCrowd::UpdateTopology(float dt)
{
    // One corridor at most is optimised per frame, which bounds the cost. Among timers of 0.6, 0.9
    // and 0.4 the member with 0.9 is served, and the one with 0.6 keeps counting and comes up
    // later.
    int best = -1;
    float bestTime = 0.0f;
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        dtCrowdMember& member = m_Members[m_Active[i]];
        // Corridors of one or two polygons have no detour to take out. Their timers stand still
        // meanwhile and are not reset.
        if (member.state != DT_MEMBER_WALKING || member.corridor.GetPathCount() <= 2)
            continue;
        member.topologyTimer += dt;
        if (member.topologyTimer > 0.5f && member.topologyTimer > bestTime)
        {
            bestTime = member.topologyTimer;
            best = m_Active[i];
        }
    }
    if (best < 0)
        return;
    m_Members[best].corridor.OptimizeTopology(m_Query, &m_Filters[best]);
    m_Members[best].topologyTimer = 0.0f;
}

void dtAgentCrowd::RebuildGrid()
{
    // The cell becomes as wide as the widest box on each axis, so a box reaches over few cells.
    // Radius 0.5 and x velocity 3 ask for 1 + 6 = 7, the width of the box StepMemberBox makes.
    float cellX = 0.0f, cellZ = 0.0f;
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        const dtCrowdMember& member = m_Members[m_Active[i]];
        cellX = std::fmax(cellX, 2.0f * member.params.radius + 2.0f * std::fabs(member.velocity[0]));
        cellZ = std::fmax(cellZ, 2.0f * member.params.radius + 2.0f * std::fabs(member.velocity[2]));
    }
    for (int j = 0; j < m_ActiveObstacleCount; ++j)
    {
        const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        cellX = std::fmax(cellX, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.velocity[0]));
        cellZ = std::fmax(cellZ, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.velocity[2]));
    }
    // Points without size or motion would give cells of width 0, so 1 is used instead.
    m_Grid.Clear(cellX > 0.0f ? cellX : 1.0f, cellZ > 0.0f ? cellZ : 1.0f);
    // Grid ids have 16 bits. Members and obstacles past the limit are left out of the grid, so the
    // others do not find them as neighbours.
    for (int i = 0; i < m_ActiveCount && i < 65535; ++i)
    {
        float minx, minz, maxx, maxz;
        StepMemberBox(m_Members[m_Active[i]], minx, minz, maxx, maxz);
        m_Grid.AddItem(uint16_t(i), minx, minz, maxx, maxz);
    }
    // Obstacle ids follow the members', which is how later steps tell the two apart.
    for (int j = 0; j < m_ActiveObstacleCount && m_ActiveCount + j < 65535; ++j)
    {
        const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        const float r = obstacle.radius;
        const float* p = obstacle.position;
        const float* v = obstacle.velocity;
        m_Grid.AddItem(uint16_t(m_ActiveCount + j), std::fmin(p[0], p[0] + 2.0f * v[0]) - r,
                       std::fmin(p[2], p[2] + 2.0f * v[2]) - r, std::fmax(p[0], p[0] + 2.0f * v[0]) + r,
                       std::fmax(p[2], p[2] + 2.0f * v[2]) + r);
    }
}

void dtAgentCrowd::NeighboursOf(int index, dtCrowdMember& member)
{
    member.neighbourCount = 0;
    // With an empty list, separation and overlap pushes have no effect on this member either, not
    // just avoidance.
    if (member.state == DT_MEMBER_TRAVERSING || (member.params.updateFlags & DT_CROWD_AVOIDANCE) == 0)
        return;
    float minx, minz, maxx, maxz;
    StepMemberBox(member, minx, minz, maxx, maxz);
    // Bit 0 stands for motion towards negative x, bit 1 for motion towards negative z.
    const int directions = (member.velocity[0] < 0.0f ? 1 : 0) | (member.velocity[2] < 0.0f ? 2 : 0);
    uint16_t ids[64];
    const int found = m_Grid.QueryItems(minx, minz, maxx, maxz, ids, 64, directions);
    for (int k = 0; k < found; ++k)
    {
        const int id = ids[k];
        const float* position;
        const float* velocity;
        float radius, height;
        if (id < m_ActiveCount)
        {
            if (id == index)
                continue;
            const dtCrowdMember& other = m_Members[m_Active[id]];
            // A less important member has to make way, so in an unequal pair just that one reacts
            // to the other.
            if (other.params.priority < member.params.priority)
                continue;
            position = other.position;
            velocity = other.velocity;
            radius = other.params.radius;
            height = other.params.height;
        }
        else
        {
            const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]];
            position = obstacle.position;
            velocity = obstacle.velocity;
            radius = obstacle.radius;
            height = obstacle.height;
        }
        // Height ranges that do not meet, such as on two floors, rule out a collision.
        if (member.position[1] > position[1] + height || position[1] > member.position[1] + member.params.height)
            continue;
        const float d = dtVdist2D(member.position, position);
        // Circles that touch or overlap count as time 0 and so come first in the list.
        const float gap = d - radius - member.params.radius;
        float time = 0.0f;
        if (gap > 1e-5f)
        {
            const float toOther[3] = {position[0] - member.position[0], 0.0f, position[2] - member.position[2]};
            const float closing[3] = {member.velocity[0] - velocity[0], 0.0f, member.velocity[2] - velocity[2]};
            // This is the gap divided by the closing speed along the line between the two.
            // Distance 5 with radii of 0.5 leaves a gap of 4; closing at 2 gives 5 * 4 / 10 = 2
            // seconds, which is just kept. Members moving apart give a negative time and those
            // without closing speed an infinite one, and the negated test below drops both, as
            // well as NaN.
            time = d * gap / dtVdot2D(toOther, closing);
            if (!(time >= 0.0f && time <= 2.0f))
                continue;
        }
        // Kept sorted by time, the earliest eight.
        int at = member.neighbourCount;
        // Equal times do not move past one another, so the one found first stays ahead.
        while (at > 0 && member.neighbours[at - 1].time > time)
            --at;
        if (at >= 8)
            continue;
        // When the list is full, the shift overwrites the last entry, which has the latest time.
        const int last = member.neighbourCount < 8 ? member.neighbourCount : 7;
        for (int m = last; m > at; --m)
            member.neighbours[m] = member.neighbours[m - 1];
        member.neighbours[at] = dtCrowdNeighbour{id, time};
        if (member.neighbourCount < 8)
            ++member.neighbourCount;
    }
}

void dtAgentCrowd::CornersOf(dtCrowdMember& member, const dtQueryFilter& filter, dtNavMeshQuery* query)
{
    // A waiting member keeps the corners that the surface move found at the end of the previous
    // frame; Triggers looks for the link entrance in them.
    if (member.state != DT_MEMBER_WALKING)
        return;
    const dtResult result =
        member.corridor.FindCorners(member.cornerRefs, member.corners, member.cornerFlags, &member.cornerCount, 3, query);
    const float* position = member.corridor.GetPosition();
    if (member.cornerCount == 1)
    {
        if (dtHasDetail(result, DT_PARTIAL_RESULT))
            member.corridor.SetValid(false);
        else if (dtVdist2DSqr(&member.corners[0], position) >= 1e-4f)
            member.corridor.OptimizeVisibility(&member.corners[0], query, &filter);
    }
    else if (member.cornerCount >= 2 && dtVdist2DSqr(&member.corners[3], position) >= 1e-4f)
    {
        // Areas have different costs, so the straight line to the second corner may be dearer than
        // the way round the first. At a direct cost of 12 against 4 + 5 the corner is kept; at 8
        // it is cut.
        float t = 0.0f, direct = 0.0f, first = 0.0f, second = 0.0f;
        uint32_t mask = 0;
        query->traceRayCost(member.corridor.GetFirstPoly(), position, &member.corners[3], &filter, &t, nullptr, &mask,
                            &direct, nullptr);
        // Anything less means the ray stopped before the second corner, so there is no shortcut.
        if (t == 1.0f)
        {
            float t1 = 0.0f, t2 = 0.0f;
            query->traceRayCost(member.corridor.GetFirstPoly(), position, &member.corners[0], &filter, &t1, nullptr,
                                &mask, &first, nullptr);
            // A corner without a polygon ref is traced from the corridor's first polygon.
            const dtPolyHandle from = member.cornerRefs[0] != 0 ? member.cornerRefs[0] : member.corridor.GetFirstPoly();
            query->traceRayCost(from, &member.corners[0], &member.corners[3], &filter, &t2, nullptr, &mask, &second,
                                nullptr);
            if (direct < first + second)
                member.corridor.OptimizeVisibility(&member.corners[3], query, &filter);
        }
    }
}

void dtAgentCrowd::PhaseNeighboursAndCorners(int begin, int end, int job)
{
    // Jobs of a phase run at the same time, so each one works with a query of its own.
    dtNavMeshQuery* query = m_Jobs > 1 ? m_JobQueries[job] : m_Query;
    for (int i = begin; i < end; ++i)
    {
        const int handle = m_Active[i];
        dtCrowdMember& member = m_Members[handle];
        const dtQueryFilter& filter = m_Filters[handle];
        NeighboursOf(i, member);
        if (member.state != DT_MEMBER_TRAVERSING && (member.params.updateFlags & DT_CROWD_AVOIDANCE) != 0)
        {
            const int pathCount = member.corridor.GetPathCount();
            // The corner tested here is still the one from the previous frame, since CornersOf
            // runs further down. Walls are dropped when the path stays within one polygon or the
            // next corner is its end or a link, so avoidance has no walls to consider there.
            const bool reset = pathCount == 0 || member.corridor.GetFirstPoly() == member.corridor.GetLastPoly() ||
                               (member.cornerCount > 0 &&
                                (member.cornerFlags[0] & (DT_CORNER_END | DT_CORNER_OFFMESH)) != 0);
            if (reset)
                member.walls.Reset();
            else
            {
                // The walls reach as far as two seconds of travel and are collected again after a
                // quarter of that range. Radius 0.5 at speed 3 gives 6.5, so they are refreshed
                // after moving 1.625.
                const float range = member.params.radius + 2.0f * dtVlen(member.velocity);
                if (dtVdist2D(member.walls.GetCentre(), member.position) >= 0.25f * range)
                    member.walls.Update(member.corridor.GetFirstPoly(), member.position, range, query, &filter);
            }
        }
        CornersOf(member, filter, query);
        // Needs the first corner's ref, so it follows CornersOf.
        member.corridor.CheckValidity(query, &filter, member.cornerCount > 0 ? member.cornerRefs[0] : 0);
    }
}

void dtAgentCrowd::Triggers()
{
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        const int handle = m_Active[i];
        dtCrowdMember& member = m_Members[handle];
        if (member.state == DT_MEMBER_TRAVERSING)
            continue;
        const int last = member.cornerCount - 1;
        // The entrance has to be the last corner found and lie within 2.25 radii on the ground
        // plane: 1.35 for a radius of 0.6.
        const bool atEntrance = last >= 0 && (member.cornerFlags[last] & DT_CORNER_OFFMESH) != 0 &&
                                dtVdist2D(member.position, &member.corners[last * 3]) < 2.25f * member.params.radius;
        if (!atEntrance)
        {
            // The entrance is no longer near, for instance because the path has changed, so the
            // member walks on.
            if (member.state == DT_MEMBER_WAITING)
                member.state = DT_MEMBER_WALKING;
            continue;
        }
        // Set before the link is tested, so a member that finds it taken stands still, as steering
        // gives waiting members no speed, and tries again next frame.
        member.state = DT_MEMBER_WAITING;
        const dtPolyHandle link = member.cornerRefs[last];
        if (IsLinkOccupied(link))
            continue;
        dtLinkTraversal& traversal = m_Traversals[handle];
        if (member.corridor.MoveOverLink(link, traversal.start, traversal.end, m_Query))
        {
            // Marked at once, so that a member later in this loop already finds the link taken.
            MarkLinkOccupied(link);
            dtVcopy(traversal.initial, member.position);
            traversal.ref = link;
            traversal.t = 0.0f;
            // Progress over the link is measured as ground distance.
            traversal.tmax = dtVdist2D(traversal.start, traversal.end);
            member.state = DT_MEMBER_TRAVERSING;
            // Steering and avoidance must not act on the corners and neighbours of the way up to
            // the link.
            member.cornerCount = 0;
            member.neighbourCount = 0;
        }
        else
            member.corridor.SetValid(false);
    }
}

void dtAgentCrowd::SteerOne(int index)
{
    dtCrowdMember& member = m_Members[m_Active[index]];
    member.braking = 0;
    if (member.state == DT_MEMBER_IDLE || member.state == DT_MEMBER_TRAVERSING)
    {
        member.desiredSpeed = 0.0f;
        dtVset(member.desiredVelocity, 0, 0, 0);
        return;
    }
    float direction[3] = {0.0f, 0.0f, 0.0f};
    // A waiting member keeps a zero direction, and so does one that already stands on its next
    // corner.
    if (member.state == DT_MEMBER_WALKING)
    {
        const float* toward = nullptr;
        if (member.cornerCount > 0)
            toward = &member.corners[0];
        else if (member.corridor.GetPathCount() > 0)
            toward = member.corridor.GetTarget();
        if (toward != nullptr)
        {
            direction[0] = toward[0] - member.position[0];
            direction[2] = toward[2] - member.position[2];
            const float length = StepLength2D(direction);
            if (length > 0.0f)
                dtVscale(direction, direction, 1.0f / length);
            else
                dtVset(direction, 0, 0, 0);
        }
    }
    member.desiredSpeed =
        (member.stopped || member.state == DT_MEMBER_WAITING) ? 0.0f : member.params.maxSpeed;

    if (member.params.updateFlags & DT_CROWD_AUTO_BRAKE)
    {
        // Gives the distance to the path's end, capped at limit. If the last known corner is not
        // the end, the end is farther off than the corners reach and limit itself is returned.
        auto endDistance = [&](float limit) {
            float d = limit;
            if (member.cornerCount == 0)
                d = dtVdist2D(member.position, member.corridor.GetTarget());
            else if (member.cornerFlags[member.cornerCount - 1] & DT_CORNER_END)
                d = dtVdist2D(member.position, &member.corners[(member.cornerCount - 1) * 3]);
            return d < limit ? d : limit;
        };
        const float range = 2.0f * member.params.radius;
        const float speed = dtVlen(member.velocity);
        const float step = speed * m_Dt;
        const float d = endDistance(range);
        // The member arrives if this frame's step covers what is left. With radius 0.5 the range
        // is 1, and speed 3 at a step of 0.05 covers 0.15, so a distance of 0.1 counts. The second
        // test serves steps longer than the range, where the end has to be looked for farther out.
        if ((d < step + 1e-4f && d < range) || (range < step && endDistance(step) < step))
        {
            member.desiredSpeed = 0.0f;
            member.corridor.FixToEnd();
            // The position itself is left alone, because other jobs may be reading it for
            // separation. Update moves it after the phase.
            member.arrived = 1;
            dtVset(member.velocity, 0, 0, 0);
            member.walls.Reset();
            member.braking = 1;
        }
        else if (d < range && d * member.params.maxSpeed < range * speed)
        {
            // Constant deceleration of v * v / (2d) stops the member at distance d. Speed 3 at
            // distance 0.75 needs 6, so a step of 0.05 gives 2.7. The distance is not 0 here, as
            // the arrival test has taken that case.
            member.desiredSpeed = speed - speed * speed * m_Dt / (2.0f * d);
            member.walls.Reset();
            member.braking = 1;
        }
    }
    dtVscale(member.desiredVelocity, direction, member.desiredSpeed);

    if (member.neighbourCount == 0)
        return;
    const float separation = 2.5f * member.params.radius;
    float accumulated[3] = {0, 0, 0};
    float count = 0.0f;
    for (int n = 0; n < member.neighbourCount; ++n)
    {
        const int id = member.neighbours[n].id;
        // Obstacles do not take part in separation; avoidance and overlap resolution handle them.
        if (id >= m_ActiveCount)
            continue;
        const dtCrowdMember& other = m_Members[m_Active[id]];
        const float diff[3] = {member.position[0] - other.position[0], 0.0f, member.position[2] - other.position[2]};
        const float distSq = diff[0] * diff[0] + diff[2] * diff[2];
        // Two members on the same spot have no direction to part in, and ResolveOverlaps deals
        // with them.
        if (distSq < 1e-5f || distSq > separation * separation)
            continue;
        const float dist = std::sqrt(distSq);
        // The weight falls from 0.7 at contact of the centres to 0 at the separation distance.
        // Radius 0.5 gives a separation of 1.25, and half of that, 0.625, gives 0.7 * 0.75 =
        // 0.525, doubled for a more important neighbour.
        const float weight = 0.7f * (1.0f - (dist / separation) * (dist / separation)) *
                             StepPriorityWeight(member.params.priority, other.params.priority, 1.0f, 2.0f, 0.0f);
        dtVmad(accumulated, accumulated, diff, weight / dist);
        count += 1.0f;
    }
    if (count > 1e-4f)
    {
        // The pushes are averaged, so a dense group does not push harder than a single neighbour
        // can.
        dtVmad(member.desiredVelocity, member.desiredVelocity, accumulated, 1.0f / count);
        // Separation may turn the member but not take it above its desired speed. With a desired
        // speed of 0 it is cancelled altogether.
        const float lengthSq = dtVlenSqr(member.desiredVelocity);
        const float speedSq = member.desiredSpeed * member.desiredSpeed;
        if (lengthSq > speedSq && lengthSq > 0.0f)
            dtVscale(member.desiredVelocity, member.desiredVelocity, speedSq / lengthSq);
    }
}

void dtAgentCrowd::PhaseSteering(int begin, int end)
{
    for (int i = begin; i < end; ++i)
        SteerOne(i);
}

void dtAgentCrowd::AvoidOne(int index, dtAvoidanceSampler& sampler)
{
    dtCrowdMember& member = m_Members[m_Active[index]];
    if (member.state == DT_MEMBER_TRAVERSING)
        return;
    // Without avoidance the steering result goes straight to integration.
    if ((member.params.updateFlags & DT_CROWD_AVOIDANCE) == 0)
    {
        dtVcopy(member.newVelocity, member.desiredVelocity);
        return;
    }
    sampler.Reset();
    for (int n = 0; n < member.neighbourCount; ++n)
    {
        const int id = member.neighbours[n].id;
        if (id >= m_ActiveCount)
        {
            const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]];
            // An obstacle has no desired velocity, so its velocity stands for both. The full
            // weight leaves the whole evasion to the member.
            sampler.AddCircle(obstacle.position, obstacle.radius, obstacle.velocity, obstacle.velocity, 1.0f);
            continue;
        }
        const dtCrowdMember& other = m_Members[m_Active[id]];
        // Equals take half the evasion each, while a member facing a more important one takes all
        // of it.
        sampler.AddCircle(other.position, other.params.radius, other.velocity, other.desiredVelocity,
                          StepPriorityWeight(member.params.priority, other.params.priority, 0.5f, 1.0f, 0.0f));
    }
    for (int w = 0; w < member.walls.GetSegmentCount(); ++w)
    {
        const float* segment = member.walls.GetSegment(w);
        const float* s = segment;
        const float* e = segment + 3;
        const float* p = member.position;
        // The sign of the cross product tells which side of the wall the member is on. Seen from
        // the origin, a wall from (0,0,1) to (1,0,0) gives 1 and counts; run the other way it
        // gives -1 and is left out.
        if ((e[0] - p[0]) * (s[2] - p[2]) - (s[0] - p[0]) * (e[2] - p[2]) >= 0.0f)
            sampler.AddSegment(s, e);
    }
    sampler.SampleVelocity(member.position, member.params.radius, member.desiredSpeed, member.velocity,
                           member.desiredVelocity, member.newVelocity,
                           m_AvoidanceConfigs[dtClamp(int(member.params.avoidanceType), 0, 4)]);
}

void dtAgentCrowd::PhaseAvoidanceAndIntegration(int begin, int end, int job)
{
    dtAvoidanceSampler& sampler = m_Jobs > 1 ? m_JobSamplers[job] : m_Sampler;
    // All members of the batch are sampled before any is integrated. With one job the integration
    // works in place, and a mixed loop would show later members the new positions of earlier ones.
    for (int i = begin; i < end; ++i)
        AvoidOne(i, sampler);
    for (int i = begin; i < end; ++i)
    {
        dtCrowdMember& member = m_Members[m_Active[i]];
        if (m_Jobs <= 1)
        {
            IntegrateOne(i, member.position, member.velocity, member.desiredVelocity);
            continue;
        }
        float* staged = &m_Staged[size_t(i) * 9];
        // Members on a link are staged too: IntegrateOne leaves the copy as it is, and the commit
        // writes the same values back.
        dtVcopy(staged, member.position);
        dtVcopy(staged + 3, member.velocity);
        dtVcopy(staged + 6, member.desiredVelocity);
        IntegrateOne(i, staged, staged + 3, staged + 6);
    }
}

void dtAgentCrowd::CommitStagedMotion()
{
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        dtCrowdMember& member = m_Members[m_Active[i]];
        const float* staged = &m_Staged[size_t(i) * 9];
        dtVcopy(member.position, staged);
        dtVcopy(member.velocity, staged + 3);
        dtVcopy(member.desiredVelocity, staged + 6);
    }
}

void dtAgentCrowd::IntegrateOne(int index, float* position, float* velocity, float* desiredVelocity)
{
    dtCrowdMember& member = m_Members[m_Active[index]];
    if (member.state == DT_MEMBER_TRAVERSING)
        return;
    // The position advances with the velocity from before this frame's change.
    dtVmad(position, position, velocity, m_Dt);
    const float limit = member.params.maxAcceleration * m_Dt;
    if (member.braking)
    {
        // While braking, the sampled velocity is ignored. Speeding up stays within the
        // acceleration limit, but slowing down is taken over at once: from 3 to 1 in one step,
        // where a limit of 0.4 would leave 2.6 and carry the member past its end.
        if (dtVlenSqr(desiredVelocity) > dtVlenSqr(velocity))
        {
            float limited[3];
            StepLimitChange(limited, velocity, desiredVelocity, limit);
            dtVcopy(velocity, limited);
            dtVcopy(desiredVelocity, limited);
            dtVcopy(member.newVelocity, limited);
        }
        else
        {
            dtVcopy(velocity, desiredVelocity);
            dtVcopy(member.newVelocity, desiredVelocity);
        }
        return;
    }
    StepLimitChange(velocity, velocity, member.newVelocity, limit);
}

void dtAgentCrowd::ResolveOverlaps()
{
    // Pushing one pair apart can press a member into a third, so the resolution is repeated. Each
    // pass computes all displacements from the same positions and applies them afterwards, which
    // makes the result independent of the order of members.
    for (int pass = 0; pass < 4; ++pass)
    {
        for (int i = 0; i < m_ActiveCount; ++i)
        {
            dtCrowdMember& member = m_Members[m_Active[i]];
            dtVset(member.displacement, 0, 0, 0);
            if (member.state == DT_MEMBER_TRAVERSING)
                continue;
            float count = 0.0f;
            for (int n = 0; n < member.neighbourCount; ++n)
            {
                const int id = member.neighbours[n].id;
                const float* position;
                float radius;
                int priority;
                if (id < m_ActiveCount)
                {
                    const dtCrowdMember& other = m_Members[m_Active[id]];
                    position = other.position;
                    radius = other.params.radius;
                    priority = other.params.priority;
                }
                else
                {
                    const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]];
                    position = obstacle.position;
                    radius = obstacle.radius;
                    // Above the member range of 0 to 99, so the member takes the whole push and
                    // the obstacle stays put.
                    priority = 255;
                }
                const float diff[3] = {member.position[0] - position[0], 0.0f, member.position[2] - position[2]};
                const float R = member.params.radius + radius;
                const float distSq = diff[0] * diff[0] + diff[2] * diff[2];
                if (distSq > R * R)
                    continue;
                const float dist = std::sqrt(distSq);
                if (dist < 1e-4f)
                {
                    // With the centres together there is no direction to push in, so the member
                    // steps sideways to its desired velocity. The sign depends on the place in the
                    // active list: of members 3 and 7 the first gets plus and the second minus, so
                    // a pair heading the same way parts. Against an obstacle the sign is plus.
                    const int neighbourIndex = id < m_ActiveCount ? id : m_ActiveCount;
                    const float sign = i <= neighbourIndex ? 1.0f : -1.0f;
                    member.displacement[0] += sign * 0.01f * member.desiredVelocity[2];
                    member.displacement[2] += sign * -0.01f * member.desiredVelocity[0];
                }
                else
                {
                    const float p = StepPriorityWeight(member.params.priority, priority, 0.5f, 1.0f, 0.0f);
                    // Dividing by the distance turns diff into a unit vector. Radii of 0.5 at
                    // distance 0.8 overlap by 0.2, so equals move 0.2 * 0.5 * 0.7 = 0.07 each in a
                    // pass.
                    const float push = (R - dist) * p * 0.7f / dist;
                    member.displacement[0] += diff[0] * push;
                    member.displacement[2] += diff[2] * push;
                }
                count += 1.0f;
            }
            if (count > 1e-4f)
                dtVscale(member.displacement, member.displacement, 1.0f / count);
        }
        for (int i = 0; i < m_ActiveCount; ++i)
        {
            dtCrowdMember& member = m_Members[m_Active[i]];
            if (member.state != DT_MEMBER_TRAVERSING)
                dtVadd(member.position, member.position, member.displacement);
        }
    }
}

void dtAgentCrowd::Traversals(float dt)
{
    for (int i = 0; i < m_ActiveCount; ++i)
    {
        const int handle = m_Active[i];
        dtCrowdMember& member = m_Members[handle];
        dtLinkTraversal& traversal = m_Traversals[handle];
        // A stopped member pauses on the link and goes on from the same progress later. Without
        // the automatic flag the traversal is not advanced here.
        if (member.stopped || traversal.ref == 0 || (member.params.updateFlags & DT_CROWD_AUTO_TRAVERSE) == 0)
            continue;
        // Progress runs at twice the maximum speed: a link of length 4 at maximum speed 2 takes
        // about one second.
        traversal.t += dt * 2.0f * member.params.maxSpeed;
        const float t = traversal.t;
        const float tmax = traversal.tmax;
        if (t > tmax)
            EndTraversal(handle);
        // The first part of the progress brings the member from where it stood to the link's
        // start. Radius 0.6 and length 4 give the smaller of 1.35 and 0.6, so 0.6 is spent on the
        // approach and 3.4 on the link itself.
        const float entry = std::fmin(2.25f * member.params.radius, 0.15f * tmax);
        float direction[3];
        if (t < entry)
        {
            dtVlerp(member.position, traversal.initial, traversal.start, t / entry);
            dtVsub(direction, traversal.start, traversal.initial);
        }
        else
        {
            // A link without ground length has no span to divide by, and the member is put at its
            // end.
            const float span = tmax - entry;
            dtVlerp(member.position, traversal.start, traversal.end, span > 0.0f ? (t - entry) / span : 1.0f);
            dtVsub(direction, traversal.end, traversal.start);
        }
        direction[1] = 0.0f;
        const float length = StepLength2D(direction);
        if (length > 0.0f)
            dtVscale(direction, direction, 1.0f / length);
        // Neighbours read this velocity in their avoidance, so it points along the ground
        // direction of travel; if that has no length, it is zero.
        dtVscale(member.velocity, direction, member.params.maxSpeed);
        member.velocity[1] = 0.0f;
    }
}

void dtAgentCrowd::PhaseSurfaceMove(int begin, int end, int job)
{
    dtNavMeshQuery* query = m_Jobs > 1 ? m_JobQueries[job] : m_Query;
    for (int i = begin; i < end; ++i)
    {
        const int handle = m_Active[i];
        dtCrowdMember& member = m_Members[handle];
        if (member.state == DT_MEMBER_TRAVERSING)
        {
            // On a link the corridor gives no meaningful distance, so infinity is reported until
            // the member is back on the surface.
            member.remainingDistance = kStepInfinity;
            continue;
        }
        member.corridor.MovePosition(member.position, query, &m_Filters[handle]);
        // The corridor's position is the one constrained to the mesh, so it replaces the
        // integrated one.
        dtVcopy(member.position, member.corridor.GetPosition());
        // These corners belong to the final position. Besides the remaining distance they serve
        // the next frame, for the wall reset and for members waiting at a link.
        member.corridor.FindCorners(member.cornerRefs, member.corners, member.cornerFlags, &member.cornerCount, 4,
                                    query);
        member.remainingDistance = MeasureRemaining(member, member.corners, member.cornerFlags, member.cornerCount);
    }
}
