#pragma once

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshTypes.h"

// Up to 8 sliced path searches, spending a fixed budget of search iterations a frame on them in turn; a finished
// search waits two further updates to be fetched.
class dtRouteQueue
{
public:
    static constexpr int kSlots = 8;

    dtRouteQueue() = default;
    ~dtRouteQueue();
    dtRouteQueue(const dtRouteQueue&) = delete;
    dtRouteQueue& operator=(const dtRouteQueue&) = delete;

    bool Init(int pathCapacity, int searchNodes, const dtNavMesh* mesh);
    // 0 when every slot is busy.
    int32_t Request(dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos, const float* endPos,
                    const dtQueryFilter* filter);
    void Update(int budget);
    dtResult GetStatus(int32_t id) const;
    dtResult GetResult(int32_t id, dtPolyHandle* path, int* count, uint32_t* stamp, int capacity);
    void MarkStale(int32_t id);
    dtNavMeshQuery* GetQuery() const { return m_Query; }

private:
    struct Slot
    {
        int32_t id;
        float startPos[3];
        float endPos[3];
        dtPolyHandle startRef;
        dtPolyHandle endRef;
        dtPolyHandle* path;
        int count;
        dtResult status;
        int keepAlive;
        uint32_t stamp;
        dtQueryFilter filter;
    };
    Slot m_Slots[kSlots] = {};
    int32_t m_NextId = 1;
    int m_PathCapacity = 0;
    uint32_t m_Head = 0;
    dtNavMeshQuery* m_Query = nullptr;
};
