#pragma once

#include <cstdint>
#include <vector>

// Outlines of the opaque pixels of an image: closed polygons in pixel units along pixel edges (outer outlines
// counter-clockwise, holes clockwise), reduced to their corners, pushed out by an offset and simplified to a
// vertex budget; and their triangulation into a sprite mesh.

// A two-dimensional bit set; reads outside the grid answer false and writes there do nothing.
class BitGrid
{
public:
    BitGrid() = default;
    BitGrid(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool Get(int x, int y) const;
    void Set(int x, int y);
    void Toggle(int x, int y);
    void Clear(int x, int y);
    // The first set point in bit order (row 0 first); false when none.
    bool FindFirstSet(int& x, int& y) const;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint32_t> m_Words;
};

struct OutlinePoint
{
    float x = 0.0f;
    float y = 0.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    // +1 a reflex vertex, -1 a convex one (counter-clockwise outlines).
    int32_t side = 0;
    float accumulatedCost = 0.0f;
    // Negative: the vertex may not be removed.
    float removalCost = 0.0f;
    float moveDistance = 0.0f;
};

enum OutlineKind
{
    kOutlineOuter = '+',
    kOutlineHole = '-',
};

struct OutlinePolygon
{
    OutlinePolygon() = default;
    // Reduces the traced contour to its corners and moves them out by the offset.
    OutlinePolygon(const std::vector<OutlinePoint>& contour, int width, int height, int kind, float area,
                   float offset);

    void ComputeBounds();

    std::vector<OutlinePoint> points;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t kind = kOutlineOuter;
    float area = 0.0f;
    float xmin = 0.0f, ymin = 0.0f, xmax = 0.0f, ymax = 0.0f;
    // What every simplification starts again from.
    std::vector<OutlinePoint> basePoints;
    std::vector<int32_t> workIndices;
};

class OutlineGenerator
{
public:
    // pixels: width * height RGBA pixels, row 0 first. simplification below 0 is automatic; conservative 1
    // grows the shape while simplifying (physics), any other value subdivides.
    void Generate(const uint8_t* pixels, int width, int height, float simplification, uint8_t alphaTolerance,
                  bool holeDetection, uint32_t extrude, float offset, int conservative);

    const std::vector<OutlinePolygon>& GetPolygons() const { return m_Polygons; }
    // One contour of the work grid, cleared from it; false when the grid is empty.
    bool TraceNextContour(std::vector<OutlinePoint>& points, int& kind, float& area);
    void ClearTracedRegion(const std::vector<OutlinePoint>& contour);
    float EstimateAutomaticSimplification(float netArea) const;

    // The grids of a traced rectangle, without the polygons (tests).
    void BuildGrids(const uint8_t* pixels, int width, int height, uint8_t alphaTolerance, uint32_t extrude);
    const BitGrid& GetWorkGrid() const { return m_Work; }

private:
    std::vector<OutlinePolygon> m_Polygons;
    BitGrid m_Reference;
    BitGrid m_Work;
};

// The (width + 1) x (height + 1) grid of the corners of the solid pixels, grown by extrude pixels first.
BitGrid BuildCornerGrid(const uint8_t* pixels, int width, int height, uint8_t alphaTolerance, uint32_t extrude);
// Distance of every pixel to the nearest set one, in city-block steps; width + height where there is none.
void CityBlockDistanceTransform(const std::vector<bool>& mask, int width, int height, std::vector<uint32_t>& out);
// 1 + the index of the direction from q to p in the eight-direction table, modulo 8; -1 when p equals q.
int OutlineDirectionCode(const OutlinePoint& p, const OutlinePoint& q);
void ReduceTracedContour(std::vector<OutlinePoint>& points, float offset);
void RemoveCollinearPoints(std::vector<OutlinePoint>& points);

OutlinePolygon CopyOutlinePolygon(const OutlineGenerator& generator, int index);
// The box around every polygon as (x, y, width, height); false when there is none.
bool GetOutlineBounds(const OutlineGenerator& generator, float rect[4]);

// Simplification.
void SimplifyOutlinePolygon(OutlinePolygon& polygon, float amount, int conservative);
void ComputeVertexNormal(std::vector<OutlinePoint>& points, int i);
void ClassifyVertexSide(std::vector<OutlinePoint>& points, int i);
void ComputeDropRemovalCost(std::vector<OutlinePoint>& points, int i);
void ComputeMoveRemovalCost(std::vector<OutlinePoint>& points, int i);
int FindCheapestRemovableVertex(const std::vector<OutlinePoint>& points);
bool RemoveCheapestVertex(OutlinePolygon& polygon);
bool SegmentCrossesPolygon(const std::vector<OutlinePoint>& points, const OutlinePoint& a, const OutlinePoint& b);
int FarthestPointFrom(const std::vector<OutlinePoint>& points, int i);

struct OutlineSpan
{
    int32_t start = 0;
    int32_t end = 0;
    int32_t split = -1;
    int32_t steps = 0;
};
OutlineSpan FindSpanSplit(const std::vector<OutlinePoint>& points, int start, int end);
void ClipPolygonToBounds(OutlinePolygon& polygon);

// Triangulates outer outlines and holes together into (x, y) vertices and three indices per triangle, in
// pixel units. With no polygon both outputs are left as they were.
void TessellateOutline(const OutlineGenerator& generator, std::vector<float>& vertices, std::vector<int32_t>& indices);
