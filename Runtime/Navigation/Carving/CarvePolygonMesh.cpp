/*
 * Cuts convex shapes out of a tile's polygons and rebuilds what is left as welded convex polygons
 * with neighbour links. Polygons are added first; Carve then takes the shapes one by one, clips
 * each polygon to the shape, covers the remainder with triangles, merges those and appends them in
 * place of the original. Finalize runs last, dropping unused vertices and linking shared edges.
 * The edge tags written by the clipping functions tell the subtraction which edges came from a
 * plane and which from the polygon. New points go on one lattice, so shared corners can be
 * compared exactly. The overflow flag stays set once raised, so it has to be checked after
 * carving.
 */
#include "Runtime/Navigation/Carving/CarvePolygonMesh.h"

#include <cmath>

namespace
{
// A power of two, because BucketOf masks with the count minus one.
constexpr int kBucketCount = 4096;
constexpr uint16_t kNone = 0xFFFF;
// Separates plane edges from polygon edges within one byte: plane 3 becomes 0x83, and masking with
// 0x7f gives back 3.
constexpr uint8_t kPlaneTag = 0x80;
// Clipping a convex polygon adds at most one point per plane, so 6 vertices and 12 planes need no
// more than 18.
constexpr int kScratchPoints = 32;

// Below 1 the lattice would be coarser than the tile (a tile wider than 16384 units); far above it the cells
// would vanish (a tile of width 0).
constexpr double kMinDivisions = 1.0;
constexpr double kMaxDivisions = 1.0e9;

// Twice the signed area in the XZ plane; height is ignored. It is positive at a convex corner of
// the tile's winding: (0,0), (0,1), (1,1) as x,z pairs gives 1 * 1 - 0 * 1 = 1.
float TurnOf(const Vector3f& p, const Vector3f& c, const Vector3f& n)
{
    return (c.z - p.z) * (n.x - p.x) - (c.x - p.x) * (n.z - p.z);
}

float TriangleAreaSqr(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return SqrMagnitude(Cross(b - a, c - a));
}

// Appends the triangle unless it has no area before or after its first `snapCount` points go on the lattice.
bool TryTriangle(std::vector<CarvePointList>& fragments, Vector3f a, Vector3f b, const Vector3f& c, int snapCount,
                 float weld)
{
    if (TriangleAreaSqr(a, b, c) == 0.0f)
        return false;
    // Only clip points need snapping. The outline points passed as the remaining corners come from
    // mesh vertices, which are on the lattice already.
    a = CarveSnap(a, weld);
    if (snapCount > 1)
        b = CarveSnap(b, weld);
    if (TriangleAreaSqr(a, b, c) == 0.0f)
        return false;
    fragments.push_back({a, b, c});
    return true;
}
} // namespace

Vector3f CarveSnap(const Vector3f& p, float c)
{
    return Vector3f(std::floor(p.x / c + 0.5f) * c, std::floor(p.y / c + 0.5f) * c, std::floor(p.z / c + 0.5f) * c);
}

CarvePolygonMesh::CarvePolygonMesh(float weldStep)
    : m_Buckets(kBucketCount, kNone), m_Chain(kCarveMaxVertices + 1, kNone)
{
    // A step of 0.3 gives trunc(3.33) = 3 divisions and a weld size of one third.
    double divisions = std::trunc(1.0 / double(weldStep));
    // Written as a negated comparison so that NaN also ends up at the minimum.
    if (!(divisions >= kMinDivisions))
        divisions = kMinDivisions;
    if (divisions > kMaxDivisions)
        divisions = kMaxDivisions;
    m_WeldSize = float(1.0 / divisions);
}

void CarvePolygonMesh::Init(int vertexCount, int polygonCount)
{
    m_Polygons.reserve(size_t(polygonCount));
    m_SourceIndices.reserve(size_t(polygonCount));
    m_Vertices.reserve(size_t(vertexCount));
}

CarvePolygonMesh::Cell CarvePolygonMesh::CellOf(const Vector3f& p) const
{
    return {int64_t(std::floor(p.x / m_WeldSize + 0.5f)), int64_t(std::floor(p.y / m_WeldSize + 0.5f)),
            int64_t(std::floor(p.z / m_WeldSize + 0.5f))};
}

Vector3f CarvePolygonMesh::PositionOf(const Cell& cell) const
{
    return Vector3f(float(cell.i) * m_WeldSize, float(cell.j) * m_WeldSize, float(cell.k) * m_WeldSize);
}

// Unsigned arithmetic wraps, so negative cells hash without trouble: cell (1, 2, 3) gives 835 +
// 2397 - 3966 = -734, which masks to 3362.
uint32_t CarvePolygonMesh::BucketOf(const Cell& cell)
{
    const uint32_t i = uint32_t(cell.i), j = uint32_t(cell.j), k = uint32_t(cell.k);
    return (i * 835u + k * 799u - j * 1983u) & uint32_t(kBucketCount - 1);
}

// Expects a position on the lattice and the bucket of its cell. At the limit nothing but the flag
// changes.
int CarvePolygonMesh::Append(const Vector3f& snapped, uint32_t bucket)
{
    if (m_Vertices.size() >= size_t(kCarveMaxVertices))
    {
        m_Overflowed = true;
        return -1;
    }
    const int index = int(m_Vertices.size());
    // The new vertex becomes the head of its bucket's chain and points to the former head, or to
    // kNone in an empty bucket.
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = uint16_t(index);
    m_Vertices.push_back(snapped);
    return index;
}

// Adds without searching, so indices follow the order of the calls and two equal points get two
// vertices.
int CarvePolygonMesh::AddVertex(const Vector3f& p)
{
    const Cell cell = CellOf(p);
    return Append(PositionOf(cell), BucketOf(cell));
}

int CarvePolygonMesh::FindOrAddVertex(const Vector3f& p)
{
    const Cell cell = CellOf(p);
    const Vector3f snapped = PositionOf(cell);
    const uint32_t bucket = BucketOf(cell);
    for (uint16_t i = m_Buckets[bucket]; i != kNone; i = m_Chain[i])
    {
        // Different cells can share a bucket, so the position itself decides. Exact equality works
        // because both sides are whole multiples of the same step.
        if (m_Vertices[i] == snapped)
            return i;
    }
    return Append(snapped, bucket);
}

// The count may not exceed kCarveMaxPolyVerts, the size of the index array. Zero initialisation
// leaves every neighbour at none and isNew at 0.
void CarvePolygonMesh::AddPolygon(const uint16_t* indices, int sourceIndex, int count)
{
    CarvePolygon polygon = {};
    polygon.count = uint8_t(count);
    for (int i = 0; i < count; ++i)
        polygon.vertices[i] = indices[i];
    m_Polygons.push_back(polygon);
    m_SourceIndices.push_back(sourceIndex);
}

void CarvePolygonMesh::AddPolygonFromPoints(const CarvePointList& points, int sourceIndex, uint8_t isNew)
{
    CarvePolygon polygon = {};
    polygon.count = uint8_t(points.size());
    polygon.isNew = isNew;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const int index = FindOrAddVertex(points[i]);
        // Out of vertices: the whole carve is abandoned by the caller, so the polygon is left out.
        if (index < 0)
            return;
        polygon.vertices[i] = uint16_t(index);
    }
    m_Polygons.push_back(polygon);
    m_SourceIndices.push_back(sourceIndex);
}

void CarvePolygonMesh::GetPolygonPoints(int polygon, CarvePointList& out) const
{
    const CarvePolygon& p = m_Polygons[polygon];
    out.resize(p.count);
    for (int i = 0; i < p.count; ++i)
        out[i] = m_Vertices[p.vertices[i]];
}

bool CarvePolygonMesh::Carve(const std::vector<CarveShape>& shapes)
{
    std::vector<CarvePointList> fragments;
    fragments.reserve(12);
    CarvePointList outline, clipped;
    outline.reserve(kCarveMaxPolyVerts);
    clipped.reserve(kScratchPoints);
    std::vector<uint8_t> tags;
    tags.reserve(kScratchPoints);
    bool changed = false;

    for (const CarveShape& shape : shapes)
    {
        // Fragments are appended beyond n, so the shape that made them does not test them again,
        // while later shapes do.
        const int n = GetPolygonCount();
        int removed = 0;
        for (int k = 0; k < n; ++k)
        {
            GetPolygonPoints(k, clipped);
            ClipPolygonByPlanes(clipped, tags, shape, m_WeldSize);
            // The shape misses this polygon, which stays as it is.
            if (clipped.empty())
                continue;
            // Read before the slot is overwritten below.
            const int source = m_SourceIndices[k];
            GetPolygonPoints(k, outline);
            SubtractConvexFromPolygon(fragments, outline, clipped, tags, shape, m_WeldSize);
            MergePolygonList(fragments);
            // Slots below removed are waiting to be erased. The kept polygon at slot removed moves
            // into the hole at k, so one erase at the front suffices. With A B C D and B and D
            // cut, A moves to slot 1 and then to slot 3, leaving C, A and the fragments; order is
            // therefore not preserved. Source indices must move in parallel.
            if (k != removed)
            {
                m_Polygons[k] = m_Polygons[removed];
                m_SourceIndices[k] = m_SourceIndices[removed];
            }
            ++removed;
            // A polygon wholly inside the shape yields no fragments and simply disappears.
            for (const CarvePointList& fragment : fragments)
                AddPolygonFromPoints(fragment, source, 1);
            changed = true;
        }
        m_Polygons.erase(m_Polygons.begin(), m_Polygons.begin() + removed);
        m_SourceIndices.erase(m_SourceIndices.begin(), m_SourceIndices.begin() + removed);
    }
    return changed;
}

void CarvePolygonMesh::Finalize()
{
    // Compacting first limits the per-vertex edge table in BuildNeighbours to vertices still in
    // use.
    CompactVertices();
    BuildNeighbours();
}

// Renumbers vertices in order of first use, so a first polygon of 5, 2, 7 becomes 0, 1, 2. The
// weld buckets and chains keep the old numbers, so no vertex may be added afterwards.
void CarvePolygonMesh::CompactVertices()
{
    std::vector<uint16_t> remap(m_Vertices.size(), kNone);
    std::vector<Vector3f> compacted;
    compacted.reserve(m_Vertices.size());
    for (CarvePolygon& polygon : m_Polygons)
    {
        for (int i = 0; i < polygon.count; ++i)
        {
            uint16_t& index = polygon.vertices[i];
            if (remap[index] == kNone)
            {
                remap[index] = uint16_t(compacted.size());
                compacted.push_back(m_Vertices[index]);
            }
            index = remap[index];
        }
    }
    m_Vertices.swap(compacted);
}

// Links polygons that run along the same edge in opposite directions. The first pass files edges
// with ascending indices under their lower vertex, and the second looks up each descending edge
// reversed. If polygon 0 has 3 to 7 and polygon 1 has 7 to 3, polygon 0 stores 2 and polygon 1
// stores 1. Edges without a partner keep 0.
void CarvePolygonMesh::BuildNeighbours()
{
    struct Edge
    {
        uint16_t a, b, poly0, poly1, edge0, edge1;
    };
    std::vector<Edge> edges;
    edges.reserve(m_Polygons.size() * kCarveMaxPolyVerts);
    std::vector<uint16_t> firstEdge(m_Vertices.size(), kNone);
    std::vector<uint16_t> nextEdge;
    nextEdge.reserve(m_Polygons.size() * kCarveMaxPolyVerts);

    for (size_t j = 0; j < m_Polygons.size(); ++j)
    {
        const CarvePolygon& polygon = m_Polygons[j];
        for (int e = 0; e < polygon.count; ++e)
        {
            const uint16_t start = polygon.vertices[e];
            const uint16_t end = polygon.vertices[(e + 1) % polygon.count];
            if (start < end)
            {
                edges.push_back({start, end, uint16_t(j), kNone, uint16_t(e), kNone});
                nextEdge.push_back(firstEdge[start]);
                firstEdge[start] = uint16_t(edges.size() - 1);
            }
        }
    }
    for (size_t j = 0; j < m_Polygons.size(); ++j)
    {
        const CarvePolygon& polygon = m_Polygons[j];
        for (int e = 0; e < polygon.count; ++e)
        {
            const uint16_t start = polygon.vertices[e];
            const uint16_t end = polygon.vertices[(e + 1) % polygon.count];
            if (end >= start)
                continue;
            for (uint16_t r = firstEdge[end]; r != kNone; r = nextEdge[r])
            {
                if (edges[r].a == end && edges[r].b == start)
                {
                    edges[r].poly1 = uint16_t(j);
                    edges[r].edge1 = uint16_t(e);
                    break;
                }
            }
        }
    }
    for (const Edge& edge : edges)
    {
        if (edge.poly1 == kNone)
            continue;
        m_Polygons[edge.poly0].neighbours[edge.edge0] = uint16_t(edge.poly1 + 1);
        m_Polygons[edge.poly1].neighbours[edge.edge1] = uint16_t(edge.poly0 + 1);
    }
}

// Walks the edges from previous to i, with b and a as the distances of their ends. A point's tag
// describes the edge arriving at it, so the tag must be chosen together with the point.
void ClipPolygonByPlane(const float* distances, CarvePointList& out, const CarvePointList& points,
                        std::vector<uint8_t>& tags, int planeIndex)
{
    const size_t n = points.size();
    const uint8_t planeTag = uint8_t(kPlaneTag | planeIndex);
    uint8_t outTags[kScratchPoints];
    size_t count = 0;
    out.clear();
    for (size_t i = 0, previous = n - 1; i < n; previous = i++)
    {
        const Vector3f& p = points[previous];
        const Vector3f& q = points[i];
        const float b = distances[previous];
        const float a = distances[i];
        if (a < 0.0f && b > 0.0f)
        {
            // Weights the ends so that the distance becomes 0: b = 3 and a = -1 give t = 0.25, and
            // 3 * 0.25 - 1 * 0.75 = 0. The edge that arrives here runs along the plane, hence the
            // plane tag.
            const float t = -a / (b - a);
            out.push_back(p * t + q * (1.0f - t));
            outTags[count++ % kScratchPoints] = planeTag;
        }
        else if (a > 0.0f && b < 0.0f)
        {
            const float t = -b / (a - b);
            out.push_back(p * (1.0f - t) + q * t);
            // The piece up to the exit point still lies on the original edge, so it inherits that
            // edge's tag.
            outTags[count++ % kScratchPoints] = tags[i];
        }
        if (a <= 0.0f)
        {
            out.push_back(q);
            // A point on the plane reached from outside is where the outline re-enters, so its
            // arriving edge lies on the plane too.
            outTags[count++ % kScratchPoints] = (b > 0.0f && a == 0.0f) ? planeTag : tags[i];
        }
    }
    tags.assign(outTags, outTags + (count < size_t(kScratchPoints) ? count : size_t(kScratchPoints)));
}

int ClassifyPolygonByPlane(CarvePointList& out, const CarvePointList& points, const CarvePlane& plane,
                           std::vector<uint8_t>& tags, int planeIndex, float c)
{
    float distances[kScratchPoints];
    const size_t n = points.size() < size_t(kScratchPoints) ? points.size() : size_t(kScratchPoints);
    float lowest = 0.0f, highest = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float d = Dot(plane.normal, points[i]) + plane.distance;
        // Snapping small distances to 0 prevents sliver cuts next to vertices that practically
        // touch the plane.
        if (std::fabs(d) < c)
            d = 0.0f;
        distances[i] = d;
        lowest = i == 0 || d < lowest ? d : lowest;
        highest = i == 0 || d > highest ? d : highest;
    }
    // Strict comparisons send a polygon that merely touches the plane on to clipping. One touching
    // from outside shrinks to the points on the plane, which is how results of one or two points
    // arise.
    if (highest < 0.0f)
        return -1;
    if (lowest > 0.0f)
        return 1;
    // A single point reaching this line has distance 0, so it is kept unchanged.
    if (n == 1)
        return -1;
    ClipPolygonByPlane(distances, out, points, tags, planeIndex);
    return 0;
}

void ClipPolygonByPlanes(CarvePointList& points, std::vector<uint8_t>& tags, const CarveShape& shape, float c)
{
    tags.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        tags[i] = uint8_t(i);
    CarvePointList temporary;
    temporary.reserve(kScratchPoints);
    for (size_t p = 0; p < shape.size(); ++p)
    {
        const int verdict = ClassifyPolygonByPlane(temporary, points, shape[p], tags, int(p), c);
        // Being outside one plane is enough to miss a convex shape.
        if (verdict > 0)
        {
            points.clear();
            tags.clear();
            return;
        }
        // After a verdict of -1 the temporary holds nothing for this plane, so the points must
        // stay.
        if (verdict == 0)
            points.swap(temporary);
    }
}

// Joins each plane edge of the clipped part to the outline vertex farthest beyond that plane, then
// fills the gaps with fans. For a square with corners 0 to 3, cut so that 0 and 1 are inside, the
// plane edge forms a triangle with corner 2 and a fan adds the one over edge 2 to 3; merging turns
// both into a quad.
void SubtractConvexFromPolygon(std::vector<CarvePointList>& fragments, const CarvePointList& outline,
                               const CarvePointList& clipped, const std::vector<uint8_t>& tags, const CarveShape& shape,
                               float c)
{
    fragments.clear();
    const int m = int(outline.size());
    const int n = int(clipped.size());
    if (m == 0 || n == 0)
        return;
    // Entry i stands for the outline edge ending at vertex i. It is set when the clipped part
    // borders that edge or a triangle already covers it.
    bool used[kScratchPoints] = {};
    for (int k = 0; k < n; ++k)
    {
        if (tags[k] < kPlaneTag && tags[k] < m)
            used[tags[k]] = true;
    }
    // The shape touches at one point, so the whole outline is fanned around it. Outline edges
    // through that point give zero area and are dropped.
    if (n == 1)
    {
        for (int i = 0; i < m; ++i)
            TryTriangle(fragments, clipped[0], outline[i], outline[(i + 1) % m], 1, c);
        return;
    }

    int fanStart[kScratchPoints], fanEnd[kScratchPoints];
    for (int k = 0; k < n; ++k)
        fanStart[k] = fanEnd[k] = -1;
    for (int k = 0, previous = n - 1; k < n; previous = k++)
    {
        if ((tags[k] & kPlaneTag) == 0)
            continue;
        const CarvePlane& plane = shape[tags[k] & 0x7f];
        int farthest = -1;
        float farthestDistance = 0.0f;
        for (int j = 0; j < m; ++j)
        {
            const float d = Dot(plane.normal, outline[j]) + plane.distance;
            if (d > 0.0f && (farthest < 0 || d > farthestDistance))
            {
                farthest = j;
                farthestDistance = d;
            }
        }
        if (farthest < 0)
            continue;
        // The fan at k begins at the vertex of its arriving edge and ends at that of its leaving
        // edge; -1 means that edge has no such vertex.
        fanStart[k] = farthest;
        fanEnd[previous] = farthest;
        // The clipped edge is taken backwards because the triangle lies on its other side, which
        // preserves the winding.
        TryTriangle(fragments, clipped[k], clipped[previous], outline[farthest], 2, c);
    }

    for (int k = 0; k < n; ++k)
    {
        if (fanStart[k] != -1 && fanStart[k] != fanEnd[k])
        {
            // Goes forward along the outline. Each step marks an edge, so the loop ends after at
            // most m steps.
            for (int j = fanStart[k];;)
            {
                const int next = (j + 1) % m;
                if (used[next])
                    break;
                if (!TryTriangle(fragments, clipped[k], outline[j], outline[next], 1, c))
                    break;
                used[next] = true;
                if (next == fanEnd[k])
                    break;
                j = next;
            }
        }
        if (fanEnd[k] != -1 && fanEnd[k] != fanStart[k])
        {
            // Goes backward from the other end, covering edges the forward fan did not reach.
            for (int j = fanEnd[k];;)
            {
                if (used[j])
                    break;
                const int previous = (j + m - 1) % m;
                if (!TryTriangle(fragments, clipped[k], outline[previous], outline[j], 1, c))
                    break;
                used[j] = true;
                j = previous;
                if (j == fanStart[k])
                    break;
            }
        }
    }
}

// Corners are compared exactly, so both polygons need points from the same lattice. merged changes
// only on success.
bool MergeConvexPolygons(CarvePointList& merged, const CarvePointList& a, const CarvePointList& b)
{
    const int na = int(a.size()), nb = int(b.size());
    if (na <= 2 || nb <= 2 || na + nb - 2 > kCarveMaxPolyVerts)
        return false;
    auto at = [](const CarvePointList& list, int i) -> const Vector3f& {
        const int n = int(list.size());
        return list[((i % n) + n) % n];
    };
    int ia = -1, ib = -1;
    for (int i = 0; i < na && ia < 0; ++i)
    {
        for (int step = 1; step <= nb; ++step)
        {
            const int c = step % nb;
            // The shared edge runs from a[ia] to a[ia + 1] and, reversed, from b[ib - 1] to b[ib].
            if (a[i] == b[c] && at(a, i + 1) == at(b, c - 1))
            {
                ia = i;
                ib = c;
                break;
            }
        }
    }
    if (ia < 0)
        return false;
    // Tests the two corners where the outlines join before building the result.
    if (!(TurnOf(at(a, ia - 1), a[ia], at(b, ib + 1)) > 0.0f) ||
        !(TurnOf(at(b, ib - 2), at(a, ia + 1), at(a, ia + 2)) > 0.0f))
        return false;

    CarvePointList result;
    result.reserve(size_t(na + nb - 2));
    // Each loop leaves out one shared corner that the other supplies, giving na + nb - 2 points:
    // two triangles make a quad.
    for (int i = 1; i < na; ++i)
        result.push_back(at(a, ia + i));
    for (int i = 0; i < nb - 1; ++i)
        result.push_back(at(b, ib + i));
    const int n = int(result.size());
    for (int i = 0; i < n; ++i)
    {
        // The margin also refuses results with straight or nearly straight corners.
        if (!(TurnOf(at(result, i - 1), result[i], at(result, i + 1)) > 0.01f))
            return false;
    }
    merged.swap(result);
    return true;
}

// Greedy: each polygon absorbs whatever later ones fit, and a candidate rejected earlier is not
// retried for it after it grows.
void MergePolygonList(std::vector<CarvePointList>& fragments)
{
    CarvePointList merged;
    for (size_t i = 0; i < fragments.size(); ++i)
    {
        CarvePointList current = fragments[i];
        // Running downwards means an erase shifts only entries that were already tried.
        for (size_t j = fragments.size() - 1; j > i; --j)
        {
            if (MergeConvexPolygons(merged, current, fragments[j]))
            {
                current.swap(merged);
                fragments.erase(fragments.begin() + std::ptrdiff_t(j));
            }
        }
        fragments[i].swap(current);
    }
}
