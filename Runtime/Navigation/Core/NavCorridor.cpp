/*
 * Keeps a strip of polygon references between an agent and its target in step with both ends as
 * they move. Each move slides along the surface through the query, which reports the polygons it
 * passed, and a merge function splices that list into the front or back of the path at a polygon
 * both share. The optimisers use the same kind of splice to put a shorter way at the front. Init
 * has to supply the storage first, since capacity bounds the later writes, and an empty path turns
 * moves and optimisers into no-ops.
 */
#include "Runtime/Navigation/Core/NavCorridor.h"

#include <cstring>

#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

namespace
{
// The largest i (or smallest, when `fromStart`) with some v[j] == p[i], j the smallest such; false for none.
bool CorridorFindShared(const dtPolyHandle* path, int count, const dtPolyHandle* visited, int visitedCount,
                        bool fromStart, int& pathIndex, int& visitedIndex)
{
    // The path is the outer loop, so its direction picks the match: from the far end it drops as
    // much of the path as possible after a start move, from the front it does so after an end
    // move.
    for (int k = 0; k < count; ++k)
    {
        const int i = fromStart ? k : count - 1 - k;
        for (int j = 0; j < visitedCount; ++j)
            if (visited[j] == path[i])
            {
                pathIndex = i;
                visitedIndex = j;
                return true;
            }
    }
    return false;
}
} // namespace

// After a step from 1 to 2, path {1,2,3} with visited {1,2} shares 2 at i = 1, j = 1 and becomes
// {2,3}. After a step back, path {2,3} with visited {2,1} shares 2 at j = 0 and becomes {1,2,3}.
// With nothing shared the path stays as it was.
int dtMergeStartMoved(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount)
{
    int i, j;
    if (!CorridorFindShared(path, count, visited, visitedCount, false, i, j))
        return count;
    const int kept = visitedCount - j;
    int tail = count - (i + 1);
    // The new front has priority over the tail: what does not fit is cut from the target end, and
    // a front longer than the capacity leaves a negative tail, clamped to 0 below.
    if (kept + tail > capacity)
        tail = capacity - kept;
    if (tail < 0)
        tail = 0;
    if (tail > 0)
        std::memmove(path + kept, path + i + 1, sizeof(dtPolyHandle) * size_t(tail));
    const int keptFit = kept < capacity ? kept : capacity;
    // Visited runs away from the old start, so it is written backwards to put the polygon the
    // agent now stands on first. The tail has to be moved before this, or the front would
    // overwrite it.
    for (int k = 0; k < keptFit; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return keptFit + tail;
}

// Path {1,2,3} with visited {3,4} grows to {1,2,3,4}; with visited {3,2} it shares 2 first and
// shrinks to {1,2}. Polygons beyond the capacity are dropped from the new end.
int dtMergeEndMoved(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount)
{
    int i, j;
    if (!CorridorFindShared(path, count, visited, visitedCount, true, i, j))
        return count;
    int length = i + 1;
    for (int k = j + 1; k < visitedCount && length < capacity; ++k)
        path[length++] = visited[k];
    return length;
}

// Here visited runs forward from the agent, so it is copied in order up to the shared polygon,
// which the tail supplies. Path {1,2,3,4} with visited {1,5,3} becomes {1,5,3,4}. A match at j = 0
// brings nothing new and changes nothing.
int dtMergeStartShortcut(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount)
{
    int i, j;
    if (!CorridorFindShared(path, count, visited, visitedCount, false, i, j) || j <= 0)
        return count;
    const int head = j;
    int tail = count - i;
    if (head + tail > capacity)
        tail = capacity - head;
    if (tail < 0)
        tail = 0;
    if (tail > 0)
        std::memmove(path + head, path + i, sizeof(dtPolyHandle) * size_t(tail));
    for (int k = 0; k < head && k < capacity; ++k)
        path[k] = visited[k];
    return (head < capacity ? head : capacity) + tail;
}

dtCorridor::~dtCorridor()
{
    Release();
}

// Old storage goes first, so a failed allocation leaves an empty corridor with capacity 0.
bool dtCorridor::Init(const dtNavMesh* mesh, int capacity)
{
    Release();
    m_Path = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * size_t(capacity)));
    if (m_Path == nullptr)
        return false;
    m_Mesh = mesh;
    m_Capacity = capacity;
    m_PathCount = 0;
    m_Flags = kValid;
    m_Stamp = mesh != nullptr ? mesh->stamp() : 0;
    return true;
}

void dtCorridor::Release()
{
    dtFree(m_Path);
    m_Path = nullptr;
    m_Capacity = 0;
    m_PathCount = 0;
}

// Position and target coincide on one polygon, and assigning kValid outright also clears the
// partial flag.
void dtCorridor::Reset(dtPolyHandle ref, const float* position)
{
    dtVcopy(m_Position, position);
    dtVcopy(m_Target, position);
    if (m_Capacity > 0)
    {
        m_Path[0] = ref;
        m_PathCount = 1;
    }
    m_Flags = kValid;
    MarkFresh();
}

void dtCorridor::FixToEnd()
{
    dtVcopy(m_Position, m_Target);
    if (m_PathCount > 0)
    {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

// A path longer than the capacity keeps its front, and the target's height is then read on the
// last polygon kept. If that lookup fails, the caller's height stands.
void dtCorridor::SetCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyHandle* polys, int count,
                             bool partial)
{
    dtVcopy(m_Target, target);
    const int n = count < m_Capacity ? count : m_Capacity;
    if (n > 0)
    {
        // memmove allows polys to point into the corridor's own path.
        std::memmove(m_Path, polys, sizeof(dtPolyHandle) * size_t(n));
        float height;
        if (query != nullptr && !dtFailed(query->surfaceHeightAt(m_Path[n - 1], m_Target, &height)))
            m_Target[1] = height;
    }
    m_PathCount = n;
    SetValid(n > 0);
    SetPartial(partial);
}

void dtCorridor::SetPosition(const float* position)
{
    dtVcopy(m_Position, position);
}

// Stamp 0 means stale whatever the mesh says, which is how MarkStale works.
bool dtCorridor::IsStale() const
{
    return m_Stamp == 0 || m_Mesh == nullptr || m_Stamp != m_Mesh->stamp();
}

void dtCorridor::MarkFresh()
{
    m_Stamp = m_Mesh != nullptr ? m_Mesh->stamp() : 0;
}

void dtCorridor::MovePosition(const float* position, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // Only x and z are compared, so a change of height alone moves nothing.
    if (m_PathCount == 0 || (position[0] == m_Position[0] && position[2] == m_Position[2]))
        return;
    // A crossed run-time link has no surface to move on (its reference resolves to no polygon): the walk goes on
    // from the polygon it landed on.
    int slot, index;
    // Needing more than one polygon keeps the path from becoming empty when the link is dropped.
    if (m_PathCount > 1 && m_Mesh != nullptr && m_Mesh->decodeRuntimeRef(m_Path[0], slot, index))
    {
        for (int i = 1; i < m_PathCount; ++i)
            m_Path[i - 1] = m_Path[i];
        --m_PathCount;
    }
    float reached[3];
    dtPolyHandle visited[16];
    int visitedCount = 0;
    if (dtFailed(query->slideAlongSurface(m_Path[0], m_Position, position, filter, reached, visited, &visitedCount,
                                          16)))
    {
        SetValid(false);
        return;
    }
    m_PathCount = dtMergeStartMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    float height;
    // The height comes from the merged path's first polygon, so the merge has to run before it.
    if (!dtFailed(query->surfaceHeightAt(m_Path[0], reached, &height)))
        reached[1] = height;
    dtVcopy(m_Position, reached);
}

void dtCorridor::MoveTargetPosition(const float* target, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount == 0)
        return;
    float reached[3];
    dtPolyHandle visited[16];
    int visitedCount = 0;
    if (dtFailed(query->slideAlongSurface(m_Path[m_PathCount - 1], m_Target, target, filter, reached, visited,
                                          &visitedCount, 16)))
    {
        SetValid(false);
        return;
    }
    m_PathCount = dtMergeEndMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    float height;
    if (!dtFailed(query->surfaceHeightAt(m_Path[m_PathCount - 1], reached, &height)))
        reached[1] = height;
    dtVcopy(m_Target, reached);
}

// Writes the next corners and returns only success plus the partial bit of the underlying query.
// The arrays are compacted in place, so entries past the count are leftovers.
dtResult dtCorridor::FindCorners(dtPolyHandle* refs, float* positions, uint8_t* flags, int* count, int maximum,
                                 const dtNavMeshQuery* query) const
{
    *count = 0;
    if (m_PathCount == 0)
        return DT_SUCCESS;
    int found = 0;
    const dtResult result =
        query->buildCornerPath(m_Position, m_Target, m_Path, m_PathCount, positions, flags, refs, &found, maximum);
    if (found == 0)
        return DT_SUCCESS;
    int first = 0;
    // Corners closer than 0.01 in the x–z plane (squared 1e-4) count as reached: one 0.005 away
    // gives 2.5e-5 and is skipped. An off-mesh corner is kept however near, since the agent still
    // has to take the link.
    while (first < found && (flags[first] & DT_CORNER_OFFMESH) == 0 &&
           dtVdist2DSqr(&positions[first * 3], m_Position) < 1e-4f)
        ++first;
    int kept = 0;
    for (int i = first; i < found; ++i)
    {
        dtVcopy(&positions[kept * 3], &positions[i * 3]);
        flags[kept] = flags[i];
        refs[kept] = refs[i];
        ++kept;
        // Nothing after a link is reported, as the agent leaves the surface there.
        if (flags[i] & DT_CORNER_OFFMESH)
            break;
    }
    *count = kept;
    return DT_SUCCESS | (result & DT_PARTIAL_RESULT);
}

void dtCorridor::OptimizeVisibility(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount == 0)
        return;
    float t = 0.0f, hit[3], normal[3];
    dtPolyHandle crossed[32];
    int crossedCount = 0;
    query->traceRayPath(m_Path[0], m_Position, next, filter, &t, hit, normal, crossed, &crossedCount, 32);
    // The shortcut needs a ray that got practically all the way to the corner and crossed at least
    // one polygon border.
    if (crossedCount >= 2 && t > 0.99f)
        m_PathCount = dtMergeStartShortcut(m_Path, m_PathCount, m_Capacity, crossed, crossedCount);
}

bool dtCorridor::OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount <= 2)
        return false;
    query->beginPathSearch(m_Path[0], m_Path[m_PathCount - 1], m_Position, m_Target, filter);
    const dtResult stepped = query->stepPathSearch(8, nullptr);
    // The search gets a budget of 8 and has to finish within it; otherwise the path is left alone
    // until the caller tries again.
    if (!dtSucceeded(stepped) || dtInProgress(stepped))
        return false;
    dtPolyHandle result[8];
    int count = 0;
    const dtResult ended = query->endPathSearchNear(m_Path, m_PathCount, result, &count, 8);
    if (dtSucceeded(ended) && count > 0)
    {
        m_PathCount = dtMergeStartShortcut(m_Path, m_PathCount, m_Capacity, result, count);
        return true;
    }
    return false;
}

// Cuts the path so that the link comes first and puts the position at its far end. The polygon
// before the link is remembered because it decides which end is the start; it stays 0 when the
// link is already first. The cut precedes the lookup of the ends, so false can come with a
// shortened path.
bool dtCorridor::MoveOverLink(dtPolyHandle link, float* start, float* end, const dtNavMeshQuery* query)
{
    dtPolyHandle previous = 0;
    int at = -1;
    for (int i = 0; i < m_PathCount; ++i)
    {
        if (m_Path[i] == link)
        {
            at = i;
            break;
        }
        previous = m_Path[i];
    }
    if (at < 0)
        return false;
    for (int i = at; i < m_PathCount; ++i)
        m_Path[i - at] = m_Path[i];
    m_PathCount -= at;
    if (dtFailed(query->mesh()->offMeshEndsOf(previous, link, start, end)))
        return false;
    dtVcopy(m_Position, end);
    return true;
}

// Tests the path only as far as the check polygon. For {10,11,12} and no corner that is 11:
// polygons 10 and 11 must pass the filter and the step from 10 to 11 must hold, while 12 is not
// looked at. If the check polygon is not on the path, the filter is applied to the whole of it.
void dtCorridor::CheckValidity(const dtNavMeshQuery* query, const dtQueryFilter* filter, dtPolyHandle firstCornerRef)
{
    if (!IsValid())
        return;
    const dtPolyHandle check =
        firstCornerRef != 0 ? firstCornerRef : (m_PathCount > 1 ? m_Path[1] : (m_PathCount > 0 ? m_Path[0] : 0));
    for (int i = 0; i < m_PathCount; ++i)
    {
        if (!query->admits(filter, m_Path[i]))
        {
            SetValid(false);
            return;
        }
        if (m_Path[i] != check)
            continue;
        if (i > 0 && !query->mesh()->runtimeLinkReaches(m_Path[i - 1], check))
        {
            SetValid(false);
            return;
        }
        break;
    }
    SetValid(true);
}
