#pragma once

#include "Runtime/Navigation/Core/NavMeshTypes.h"

// Questions about one dtNavMesh: nearest polygons and points, heights, portals and corner paths, a sliced A* path
// search over polygons, surface moves, rays and the polygons and walls around a point. One thread per query; the
// mesh must not change while a query reads it.

class dtNavMesh;
struct dtMeshTile;
struct dtPolygon;

struct dtQueryFilter
{
    float areaCost[32];
    uint32_t includeMask;
};

// Surface heights from outside the mesh (the heights a NavMesh asset keeps, or terrain).
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual dtResult GetHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                               float* height) const = 0;
};

struct dtSearchNode
{
    float position[3];
    float cost;
    float total;
    uint32_t parentAndState; // low 30 bits: parent index + 1; bit 30 open, bit 31 closed
    dtPolyHandle ref;

    uint32_t Parent() const { return parentAndState & 0x3fffffffu; }
    void SetParent(uint32_t parent) { parentAndState = (parentAndState & 0xc0000000u) | (parent & 0x3fffffffu); }
    bool IsOpen() const { return (parentAndState & 0x40000000u) != 0; }
    bool IsClosed() const { return (parentAndState & 0x80000000u) != 0; }
    void SetOpen(bool open) { parentAndState = open ? (parentAndState | 0x40000000u) : (parentAndState & ~0x40000000u); }
    void SetClosed(bool closed)
    {
        parentAndState = closed ? (parentAndState | 0x80000000u) : (parentAndState & ~0x80000000u);
    }
};

class dtSearchNodePool
{
public:
    bool Init(int maxNodes, int buckets);
    void Release();
    void clear();
    dtSearchNode* findNode(dtPolyHandle ref) const;
    // Creates the node (cost, total and parent/state zero) when absent; null when the pool is full.
    dtSearchNode* getNode(dtPolyHandle ref);
    dtSearchNode* nodeAt(uint32_t index) const { return &m_Nodes[index]; }
    dtSearchNode* nodes() const { return m_Nodes; }
    // A node's heuristic, remembered for the rest of its search (it depends on the node and the end alone);
    // negative until it is known.
    float heuristicOf(const dtSearchNode* node) const { return m_Heuristics[node - m_Nodes]; }
    void setHeuristic(const dtSearchNode* node, float heuristic) { m_Heuristics[node - m_Nodes] = heuristic; }
    uint32_t indexOf(const dtSearchNode* node) const { return uint32_t(node - m_Nodes); }
    int count() const { return m_NodeCount; }
    int capacity() const { return m_MaxNodes; }

private:
    dtSearchNode* m_Nodes = nullptr;
    float* m_Heuristics = nullptr;
    uint16_t* m_Buckets = nullptr;
    uint16_t* m_Next = nullptr;
    int32_t m_MaxNodes = 0;
    int32_t m_BucketCount = 0;
    int32_t m_NodeCount = 0;
};

class dtSearchHeap
{
public:
    // `nodes` is the pool the heap's nodes come from: each node's place in the heap is kept by its index.
    bool Init(int capacity, dtSearchNode* nodes);
    void Release();
    void clear() { m_Count = 0; }
    bool empty() const { return m_Count == 0; }
    void push(dtSearchNode* node);
    dtSearchNode* pop();
    void modify(dtSearchNode* node);

private:
    // The key sits beside the node so that sifting reads the heap's own array, not the scattered nodes.
    struct Entry
    {
        float total;
        dtSearchNode* node;
    };
    void siftUp(int index, Entry entry);
    void siftDown(int index, Entry entry);

    void place(int index, Entry entry)
    {
        m_Heap[index] = entry;
        m_Places[entry.node - m_Nodes] = index;
    }

    Entry* m_Heap = nullptr;
    int32_t* m_Places = nullptr;
    dtSearchNode* m_Nodes = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Count = 0;
};

// Corner path point flags.
constexpr uint8_t DT_CORNER_START = 1;
constexpr uint8_t DT_CORNER_END = 2;
constexpr uint8_t DT_CORNER_OFFMESH = 4;

class dtNavMeshQuery
{
public:
    // Null when out of memory. A query of 0 nodes has no path search; its other operations work.
    static dtNavMeshQuery* Create(const dtNavMesh* mesh, int maxNodes);
    static void Destroy(dtNavMeshQuery* query);

    dtResult init(const dtNavMesh* mesh, int maxNodes);
    const dtNavMesh* mesh() const { return m_Mesh; }
    void setHeightQuery(const dtHeightQuery* heights) { m_Heights = heights; }
    const dtHeightQuery* heightQuery() const { return m_Heights; }

    // The path search, in slices.
    dtResult beginPathSearch(dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos, const float* endPos,
                             const dtQueryFilter* filter);
    dtResult stepPathSearch(int maxIterations, int* done);
    dtResult endPathSearch(dtPolyHandle* path, int* count, int maxPath);
    dtResult endPathSearchNear(const dtPolyHandle* existing, int existingCount, dtPolyHandle* path, int* count,
                               int maxPath);

    // Points and heights.
    dtResult nearestPointOnPoly(dtPolyHandle ref, const float* position, float* out) const;
    dtResult nearestPointOnPolyEdge(dtPolyHandle ref, const float* position, float* out) const;
    dtResult surfaceHeightAt(dtPolyHandle ref, const float* position, float* height) const;
    dtResult surfaceHeightOnPoly(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                 float* height) const;
    dtResult findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter* filter,
                             dtPolyHandle* ref, float* point) const;

    // Paths.
    dtResult portalBetween(dtPolyHandle from, dtPolyHandle to, float* left, float* right, uint8_t* fromType,
                           uint8_t* toType) const;
    dtResult portalOfPolys(dtPolyHandle from, const dtPolygon* fromPoly, const dtMeshTile* fromTile, dtPolyHandle to,
                           const dtPolygon* toPoly, const dtMeshTile* toTile, float* left, float* right) const;
    dtResult buildCornerPath(const float* startPos, const float* endPos, const dtPolyHandle* path, int pathCount,
                             float* points, uint8_t* flags, dtPolyHandle* refs, int* count, int maxPoints) const;

    // Surface moves, rays and the neighbourhood.
    dtResult slideAlongSurface(dtPolyHandle startRef, const float* startPos, const float* endPos,
                               const dtQueryFilter* filter, float* result, dtPolyHandle* visited, int* visitedCount,
                               int maxVisited);
    dtResult traceRayPath(dtPolyHandle startRef, const float* startPos, const float* endPos,
                          const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal, dtPolyHandle* polys,
                          int* polyCount, int maxPolys) const;
    dtResult traceRayCost(dtPolyHandle startRef, const float* startPos, const float* endPos,
                          const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* stopMask, float* cost,
                          float* hitHeight) const;
    dtResult collectNeighbourhood(dtPolyHandle startRef, const float* centre, float radius,
                                  const dtQueryFilter* filter, dtPolyHandle* refs, dtPolyHandle* parents, int* count,
                                  int maxCount);
    dtResult collectWallSegments(dtPolyHandle ref, const dtQueryFilter* filter, float* segments,
                                 dtPolyHandle* segmentRefs, int* count, int maxSegments) const;

    // The cost per unit of crossing the polygon or link, and whether the filter lets a search into it.
    float stepCost(const dtQueryFilter* filter, dtPolyHandle ref) const;
    bool admits(const dtQueryFilter* filter, dtPolyHandle ref) const;
    const dtSearchNodePool* nodePool() const { return m_NodePool; }

private:
    dtNavMeshQuery() = default;
    ~dtNavMeshQuery();
    void clearSearch();
    void expandLink(dtSearchNode* best, const dtMeshTile* bestTile, const dtPolygon* bestPoly, float bestCost,
                    dtPolyHandle parentRef, dtPolyHandle neighbour);
    void closestPointOnPoly(const dtMeshTile* tile, const dtPolygon* poly, const float* position, float* out) const;
    dtResult appendCorner(const float* point, uint8_t flag, dtPolyHandle ref, float* points, uint8_t* flags,
                          dtPolyHandle* refs, int& count, int maxPoints) const;
    bool polyFanHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* position, float& height) const;

    const dtNavMesh* m_Mesh = nullptr;
    const dtHeightQuery* m_Heights = nullptr;
    struct SearchState
    {
        dtResult result;
        dtSearchNode* bestNode;
        float bestHeuristic;
        dtPolyHandle startRef;
        dtPolyHandle endRef;
        float startPos[3];
        float endPos[3];
        const dtQueryFilter* filter;
    } m_Search{};
    dtSearchNodePool* m_SmallPool = nullptr;
    dtSearchNodePool* m_NodePool = nullptr;
    dtSearchHeap* m_OpenList = nullptr;
};

// The polygon's vertices copied out (at most 6); the count.
int dtCopyPolyVerts(const dtMeshTile* tile, const dtPolygon* poly, float* out);
