/*
 * Runs queued path searches in turn on one shared query, a limited number of iterations per
 * update. Request fills a free slot, Update starts and advances the search at the head, and the
 * other methods find a slot by its id. An id of 0 marks a free slot and a status of 0 a request
 * that has not started. Init comes first, since it creates the query and the slots' path buffers.
 */
#include "Runtime/Navigation/Core/RouteQueue.h"

#include <cstring>

#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"

dtRouteQueue::~dtRouteQueue()
{
    for (Slot& slot : m_Slots)
        dtFree(slot.path);
    dtNavMeshQuery::Destroy(m_Query);
}

bool dtRouteQueue::Init(int pathCapacity, int searchNodes, const dtNavMesh* mesh)
{
    dtNavMeshQuery::Destroy(m_Query);
    m_Query = dtNavMeshQuery::Create(mesh, searchNodes);
    if (m_Query == nullptr)
        return false;
    for (Slot& slot : m_Slots)
    {
        // Freed before the memset, which would lose the pointer. Clearing the slots also drops
        // requests still queued.
        dtFree(slot.path);
        std::memset(&slot, 0, sizeof(slot));
        slot.path = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * size_t(pathCapacity)));
        if (slot.path == nullptr)
            return false;
    }
    m_PathCapacity = pathCapacity;
    m_Head = 0;
    return true;
}

int32_t dtRouteQueue::Request(dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.id != 0)
            continue;
        slot.id = m_NextId;
        // Unsigned arithmetic keeps the step past the largest id defined. Ids then run up through
        // the negative values to -2 and restart at 1, so 0 stays free to mean no slot.
        m_NextId = int32_t(uint32_t(m_NextId) + 1u);
        if (m_NextId == 0 || m_NextId == -1)
            m_NextId = 1;
        dtVcopy(slot.startPos, startPos);
        dtVcopy(slot.endPos, endPos);
        slot.startRef = startRef;
        slot.endRef = endRef;
        slot.filter = *filter;
        slot.count = 0;
        slot.status = 0;
        slot.keepAlive = 0;
        return slot.id;
    }
    return 0;
}

void dtRouteQueue::Update(int budget)
{
    if (m_Query == nullptr)
        return;
    for (int visit = 0; visit < kSlots; ++visit)
    {
        Slot& slot = m_Slots[m_Head % kSlots];
        if (slot.id != 0)
        {
            if (dtSucceeded(slot.status) || dtFailed(slot.status))
            {
                // Counts visits to a finished slot: the first two raise it to 2 and the third
                // frees the slot if nobody fetched the result.
                if (slot.keepAlive == 2)
                {
                    slot.id = 0;
                    slot.status = 0;
                }
                else
                    ++slot.keepAlive;
            }
            else
            {
                if (slot.status == 0)
                {
                    slot.status = m_Query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos,
                                                           &slot.filter);
                    // Read once, when the search starts, so a 0 set later by MarkStale lasts until
                    // the result is fetched.
                    slot.stamp = m_Query->mesh()->stamp();
                }
                if (dtInProgress(slot.status))
                {
                    int done = 0;
                    slot.status = m_Query->stepPathSearch(budget, &done);
                    budget -= done;
                }
                if (dtSucceeded(slot.status))
                    slot.status = m_Query->endPathSearch(slot.path, &slot.count, m_PathCapacity);
                // Returning before m_Head moves makes the next update resume at this slot, whose
                // search may still occupy the shared query.
                if (budget <= 0)
                    return;
            }
        }
        ++m_Head;
    }
}

dtResult dtRouteQueue::GetStatus(int32_t id) const
{
    for (const Slot& slot : m_Slots)
        if (slot.id == id && id != 0)
            return slot.status;
    return DT_FAILURE;
}

dtResult dtRouteQueue::GetResult(int32_t id, dtPolyHandle* path, int* count, uint32_t* stamp, int capacity)
{
    for (Slot& slot : m_Slots)
        if (slot.id == id && id != 0)
        {
            // Frees the slot, so a second call with this id fails. The path buffer stays with the
            // slot and can still be copied: of 40 polygons, a capacity of 32 takes the first 32.
            slot.id = 0;
            slot.status = 0;
            const int n = slot.count < capacity ? slot.count : capacity;
            std::memcpy(path, slot.path, sizeof(dtPolyHandle) * size_t(n));
            *count = n;
            if (stamp != nullptr)
                *stamp = slot.stamp;
            return DT_SUCCESS;
        }
    return DT_FAILURE;
}

void dtRouteQueue::MarkStale(int32_t id)
{
    for (Slot& slot : m_Slots)
        if (slot.id == id && id != 0 && dtInProgress(slot.status))
            slot.stamp = 0;
}
