/*
 * Declares the corridor an agent follows, together with the free merge functions that splice a
 * walked or traced list of polygons into its path. Init comes first, then Reset or SetCorridor
 * fills the path, after which the move and optimise calls edit it in place. Validity, partiality
 * and staleness are kept apart, so a caller can react to each by itself.
 */
#pragma once

#include "Runtime/Navigation/Core/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
struct dtQueryFilter;

// The polygons from where an agent stands to the polygon of its target, with position and target kept on the
// surface; moved, shortened and repaired locally every frame.
class dtCorridor
{
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    dtCorridor() = default;
    ~dtCorridor();
    // The corridor owns m_Path, so a copy would free the same block twice.
    dtCorridor(const dtCorridor&) = delete;
    dtCorridor& operator=(const dtCorridor&) = delete;

    bool Init(const dtNavMesh* mesh, int capacity);
    void Release();
    void Reset(dtPolyHandle ref, const float* position);
    void FixToEnd();
    void SetCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyHandle* polys, int count,
                     bool partial);
    // A failed move clears the valid flag and leaves position and path as they were, except that a
    // run-time link at the front may already be gone.
    void MovePosition(const float* position, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void MoveTargetPosition(const float* target, dtNavMeshQuery* query, const dtQueryFilter* filter);
    dtResult FindCorners(dtPolyHandle* refs, float* positions, uint8_t* flags, int* count, int maximum,
                         const dtNavMeshQuery* query) const;
    void OptimizeVisibility(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    // Starts a new search on the query, so it must not run while that query is busy with another
    // stepped search.
    bool OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool MoveOverLink(dtPolyHandle link, float* start, float* end, const dtNavMeshQuery* query);
    // The check point is the first corner's polygon when it is given (non-zero), else the second path polygon.
    void CheckValidity(const dtNavMeshQuery* query, const dtQueryFilter* filter, dtPolyHandle firstCornerRef);

    bool IsValid() const { return (m_Flags & kValid) != 0; }
    bool IsPartial() const { return (m_Flags & kPartial) != 0; }
    void SetValid(bool valid) { m_Flags = valid ? uint8_t(m_Flags | kValid) : uint8_t(m_Flags & ~kValid); }
    void SetPartial(bool partial) { m_Flags = partial ? uint8_t(m_Flags | kPartial) : uint8_t(m_Flags & ~kPartial); }
    bool IsStale() const;
    void MarkStale() { m_Stamp = 0; }
    void MarkFresh();
    uint32_t GetStamp() const { return m_Stamp; }
    // Lets a caller record the mesh state a path was planned on instead of the present one.
    void SetStamp(uint32_t stamp) { m_Stamp = stamp; }

    const float* GetPosition() const { return m_Position; }
    const float* GetTarget() const { return m_Target; }
    // Writes the position alone: the path is not adjusted, so the point should lie on the first
    // polygon.
    void SetPosition(const float* position);
    const dtPolyHandle* GetPath() const { return m_Path; }
    int GetPathCount() const { return m_PathCount; }
    int GetCapacity() const { return m_Capacity; }
    // Both ends answer 0 for an empty path, the value used for no polygon.
    dtPolyHandle GetFirstPoly() const { return m_PathCount > 0 ? m_Path[0] : 0; }
    dtPolyHandle GetLastPoly() const { return m_PathCount > 0 ? m_Path[m_PathCount - 1] : 0; }

private:
    float m_Position[3] = {0, 0, 0};
    float m_Target[3] = {0, 0, 0};
    const dtNavMesh* m_Mesh = nullptr;
    // Ordered from agent to target; the first m_PathCount of m_Capacity entries are in use.
    dtPolyHandle* m_Path = nullptr;
    int m_PathCount = 0;
    int m_Capacity = 0;
    uint8_t m_Flags = 0;
    // Mesh stamp at the last MarkFresh or SetStamp; 0 marks the corridor stale.
    uint32_t m_Stamp = 0;
};

// Path merges; v[0] is where a move started. Each answers the new length.
int dtMergeStartMoved(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);
int dtMergeEndMoved(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);
int dtMergeStartShortcut(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);
