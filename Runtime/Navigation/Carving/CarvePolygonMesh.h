#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

// The polygons of one tile while obstacle shapes are cut out of them: coordinates relative to the tile centre,
// vertices welded on a lattice, polygons of at most 6 vertices in the tile's winding. A shape is a convex volume
// given by planes (a point is inside when normal . p + distance <= 0).

struct CarvePlane
{
    Vector3f normal;
    float distance;
};
using CarveShape = std::vector<CarvePlane>;
using CarvePointList = std::vector<Vector3f>;

constexpr int kCarveMaxPolyVerts = 6;
constexpr int kCarveMaxShapePlanes = 12;
// 0xFFFF ends the weld chains, so it cannot name a vertex.
constexpr int kCarveMaxVertices = 0xFFFF;

struct CarvePolygon
{
    uint16_t neighbours[kCarveMaxPolyVerts]; // 0 none, k + 1 polygon k; edge i runs from vertex i to i + 1
    uint16_t vertices[kCarveMaxPolyVerts];
    uint8_t count;
    uint8_t isNew; // 1 when made by carving
};

class CarvePolygonMesh
{
public:
    // The lattice step is 1 / trunc(1 / weldStep), so a tile always divides into whole cells.
    explicit CarvePolygonMesh(float weldStep);

    void Init(int vertexCount, int polygonCount);
    // Both answer -1 once the vertex limit is reached; the mesh then reports Overflowed().
    int AddVertex(const Vector3f& p);
    int FindOrAddVertex(const Vector3f& p);
    void AddPolygon(const uint16_t* indices, int sourceIndex, int count);
    void AddPolygonFromPoints(const CarvePointList& points, int sourceIndex, uint8_t isNew);
    void GetPolygonPoints(int polygon, CarvePointList& out) const;

    // True when any polygon was cut or removed.
    bool Carve(const std::vector<CarveShape>& shapes);
    void Finalize();
    void CompactVertices();
    void BuildNeighbours();

    float GetWeldSize() const { return m_WeldSize; }
    bool Overflowed() const { return m_Overflowed; }
    int GetPolygonCount() const { return int(m_Polygons.size()); }
    int GetVertexCount() const { return int(m_Vertices.size()); }
    const CarvePolygon& GetPolygon(int i) const { return m_Polygons[i]; }
    int GetSourceIndex(int i) const { return m_SourceIndices[i]; }
    const Vector3f& GetVertex(int i) const { return m_Vertices[i]; }

private:
    struct Cell
    {
        int64_t i, j, k;
    };
    Cell CellOf(const Vector3f& p) const;
    Vector3f PositionOf(const Cell& cell) const;
    static uint32_t BucketOf(const Cell& cell);
    int Append(const Vector3f& snapped, uint32_t bucket);

    std::vector<CarvePolygon> m_Polygons;
    std::vector<Vector3f> m_Vertices;
    std::vector<int32_t> m_SourceIndices;
    std::vector<uint16_t> m_Buckets;
    std::vector<uint16_t> m_Chain;
    float m_WeldSize;
    bool m_Overflowed = false;
};

// The point p on the weld lattice of step c.
Vector3f CarveSnap(const Vector3f& p, float c);

// -1 when the polygon is inside the plane, +1 outside, 0 when it crosses it (out then holds the inside part and
// tags the tags of its edges). Distances below c count as 0.
int ClassifyPolygonByPlane(CarvePointList& out, const CarvePointList& points, const CarvePlane& plane,
                           std::vector<uint8_t>& tags, int planeIndex, float c);
// Keeps the side with distance <= 0; tags in the same order as the points, replaced by the output's.
void ClipPolygonByPlane(const float* distances, CarvePointList& out, const CarvePointList& points,
                        std::vector<uint8_t>& tags, int planeIndex);
// The part of the polygon inside the shape; empty when it misses it. Tags: below 0x80 the polygon vertex that
// ends the polygon edge an outline edge lies on, 0x80 | p an edge on plane p.
void ClipPolygonByPlanes(CarvePointList& points, std::vector<uint8_t>& tags, const CarveShape& shape, float c);
// Triangles covering the outline minus its clipped part.
void SubtractConvexFromPolygon(std::vector<CarvePointList>& fragments, const CarvePointList& outline,
                               const CarvePointList& clipped, const std::vector<uint8_t>& tags, const CarveShape& shape,
                               float c);
// A and B joined over an edge they share in opposite directions, when the result is convex and has at most 6
// points.
bool MergeConvexPolygons(CarvePointList& merged, const CarvePointList& a, const CarvePointList& b);
void MergePolygonList(std::vector<CarvePointList>& fragments);
