/*
 * Turns one navigation tile and a list of obstacle boxes into a new tile data block with the boxes
 * cut out. CarveTileData drives the work: each box becomes a set of planes, the ground polygons go
 * into a CarvePolygonMesh, that mesh is carved and finalized, and the result is written in the
 * tile's section layout. Planes and polygons are both relative to the tile centre, and the centre
 * is added back when vertices are written. The source tile is only read, and a returned block
 * belongs to the caller.
 */
#include "Runtime/Navigation/Carving/CarveTile.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr float kDegenerateAxisSqr = 9.99999905e-09f;
constexpr float kAlignedCosine = 0.9848077f;
constexpr float kBorderTolerance = 0.01f;

// Farthest corner, along m, of the offsets at which an agent standing at its feet position still
// touches a point: radius to each side, height downwards, nothing upwards. With radius 0.5 and
// height 2, m = (0.6, -0.8, 0) gives (0.5, -2, 0.5).
Vector3f SupportOf(const Vector3f& m, float radius, float height)
{
    // IEEE comparisons: -0.0 counts as not negative.
    return Vector3f(m.x >= 0.0f ? radius : -radius, m.y < 0.0f ? -height : 0.0f, m.z >= 0.0f ? radius : -radius);
}

Vector3f VertexOf(const dtMeshTile& tile, int index)
{
    return Vector3f(tile.verts + size_t(index) * 3);
}

// Code for an edge lying on the tile border, or 0 for any other edge. Both ends must be within the
// tolerance of the same side, and the edge must run in that side's direction: on the max x side z
// has to fall from a to b, on the min x side it has to rise. An edge on the border that runs the
// other way gets 0.
uint16_t BorderCode(const Vector3f& a, const Vector3f& b, const dtTileHeader& header)
{
    auto near = [](float v, float edge) { return std::fabs(v - edge) < kBorderTolerance; };
    if (b.z - a.z < 0.0f && near(a.x, header.boundsMax[0]) && near(b.x, header.boundsMax[0]))
        return 0x8000;
    if (b.x - a.x > 0.0f && near(a.z, header.boundsMax[2]) && near(b.z, header.boundsMax[2]))
        return 0x8002;
    if (b.z - a.z > 0.0f && near(a.x, header.boundsMin[0]) && near(b.x, header.boundsMin[0]))
        return 0x8004;
    if (b.x - a.x < 0.0f && near(a.z, header.boundsMin[2]) && near(b.z, header.boundsMin[2]))
        return 0x8006;
    return 0;
}

// Null when the polygon has no detail range in the source, so callers must test the result before
// they read counts from it.
const dtDetailRange* SourceRangeOf(const dtMeshTile& source, int polygon)
{
    return polygon >= 0 && polygon < source.header->detailRangeCount ? &source.detailRanges[polygon] : nullptr;
}
} // namespace

// Each plane is a normal and a distance d with Dot(normal, p) + d negative on the inner side. An
// axis (1, 0, 0) with extent 2, position 0 and radius 0.5 gives d = -2.5 for its positive face, so
// x = 2.4 is inside and x = 2.6 is outside.
bool BuildCarveShape(const CarveBox& box, const Vector3f& tileCentre, float agentRadius, float agentHeight,
                     CarveShape& out)
{
    out.clear();
    out.reserve(kCarveMaxShapePlanes);
    const Vector3f axes[3] = {box.matrix.GetAxisX(), box.matrix.GetAxisY(), box.matrix.GetAxisZ()};
    const Vector3f position = box.matrix.GetPosition() - tileCentre;
    const Vector3f boundsMin = box.boundsMin - tileCentre;
    const Vector3f boundsMax = box.boundsMax - tileCentre;
    Vector3f normals[3];
    for (int i = 0; i < 3; ++i)
    {
        const float lengthSqr = SqrMagnitude(axes[i]);
        // A vanished axis gives no usable normal. Planes of earlier axes may already be in the
        // list, so it is emptied again before failing.
        if (lengthSqr < kDegenerateAxisSqr)
        {
            out.clear();
            return false;
        }
        const Vector3f n = axes[i] / std::sqrt(lengthSqr);
        normals[i] = n;
        const float extent = box.extents[i];
        for (int side = 0; side < 2; ++side)
        {
            const Vector3f m = side == 0 ? -n : n;
            // The axis keeps its length here, so a scale in the matrix enlarges the box; only the
            // normal is normalized.
            const Vector3f face = side == 0 ? position - axes[i] * extent : position + axes[i] * extent;
            const Vector3f q = face + SupportOf(m, agentRadius, agentHeight);
            out.push_back({m, -Dot(m, q)});
        }
    }
    const Vector3f world[3] = {Vector3f::xAxis, Vector3f::yAxis, Vector3f::zAxis};
    // Around a turned box the six pushed-out faces alone meet in corners that reach too far, so
    // the box's grown world bounds cut them off. An axis within about 10 degrees of a box normal
    // already has a nearly equal plane and is skipped. A box turned 45 degrees about y gets planes
    // for x and z only, ten in all.
    for (int w = 0; w < 3; ++w)
    {
        bool aligned = false;
        for (const Vector3f& n : normals)
            aligned = aligned || std::fabs(Dot(n, world[w])) > kAlignedCosine;
        if (aligned)
            continue;
        const Vector3f& axis = world[w];
        if (w == 1)
        {
            // The agent extends upwards from its position, so only the lower side moves, by the
            // height. A box from y 0 to 1 with height 2 blocks positions from -2 to 1.
            out.push_back({-axis, Dot(axis, boundsMin - axis * agentHeight)});
            out.push_back({axis, -Dot(axis, boundsMax)});
        }
        else
        {
            out.push_back({-axis, Dot(axis, boundsMin - axis * agentRadius)});
            out.push_back({axis, -Dot(axis, boundsMax + axis * agentRadius)});
        }
    }
    return true;
}

// Polygons name their corners by tile vertex index, so all vertices go in first and in tile order.
// The index i handed over with each polygon is its place in the source tile; BuildCarvedTileData
// uses it later to find the area and detail range. Off-mesh polygons are left out here and copied
// straight from the source there.
bool LoadTilePolygons(const dtMeshTile* tile, CarvePolygonMesh& builder, const Vector3f& tileCentre)
{
    if (tile == nullptr || tile->header == nullptr)
        return false;
    const dtTileHeader& header = *tile->header;
    builder.Init(header.vertCount, header.polyCount);
    for (int i = 0; i < header.vertCount; ++i)
    {
        if (builder.AddVertex(VertexOf(*tile, i) - tileCentre) < 0)
            return false;
    }
    for (int i = 0; i < header.polyCount; ++i)
    {
        const dtPolygon& polygon = tile->polys[i];
        if (polygon.GetType() == DT_POLY_GROUND)
            builder.AddPolygon(polygon.verts, i, polygon.vertCount);
    }
    return true;
}

// Works in two passes: the first counts links, detail vertices and triangles to size one block,
// the second fills it. Both passes must choose between copied detail and a fan by the same test,
// or the writes would no longer fit their sections. Ground polygons come first, off-mesh ones
// after them. The size stays 0 whenever null is returned.
uint8_t* BuildCarvedTileData(const CarvePolygonMesh& builder, const dtMeshTile& source, const Vector3f& tileCentre,
                             int32_t& size)
{
    size = 0;
    const dtTileHeader& sourceHeader = *source.header;
    const int polyCount = builder.GetPolygonCount();
    const int vertCount = builder.GetVertexCount();
    const int offMeshCount = sourceHeader.offMeshCount;
    if (polyCount > kCarveMaxTilePolygons)
    {
        ErrorString(FormatToString("NavMesh carving failed. Too many polygons created (%i where maximum is %i)",
                                   polyCount, kCarveMaxTilePolygons));
        return nullptr;
    }
    // With this flag every polygon copies its source's detail triangles, even a newly cut one.
    // Without it only untouched polygons do, and new ones get a triangle fan.
    const bool heightMesh = (sourceHeader.flags & DT_TILE_NO_DETAIL) != 0;

    // Four links for each off-mesh connection plus one for each polygon edge: two quads and one
    // connection need 4 + 4 + 4 = 12.
    int linkCapacity = 4 * offMeshCount;
    int detailVertCount = 0, detailTriCount = 0;
    for (int i = 0; i < polyCount; ++i)
    {
        const CarvePolygon& polygon = builder.GetPolygon(i);
        linkCapacity += polygon.count;
        const dtDetailRange* range = SourceRangeOf(source, builder.GetSourceIndex(i));
        // Pieces that share a source polygon each get their own copy of its range, so the range is
        // counted once per piece.
        if (heightMesh || polygon.isNew == 0)
        {
            if (range != nullptr)
            {
                detailVertCount += range->vertCount;
                detailTriCount += range->triCount;
            }
        }
        else
            detailTriCount += polygon.count - 2;
    }

    // Starting from the source header keeps what is not replaced below, such as the bounds, the
    // flags and the agent's sizes.
    dtTileHeader header = sourceHeader;
    header.polyCount = polyCount + offMeshCount;
    header.vertCount = vertCount + 2 * offMeshCount;
    header.linkCapacity = linkCapacity;
    header.detailRangeCount = polyCount;
    header.detailVertCount = detailVertCount;
    header.detailTriCount = detailTriCount;
    // No bounds nodes are written, so the count must not carry over from the source.
    header.boundsNodeCount = 0;
    header.offMeshCount = offMeshCount;
    header.offMeshBase = polyCount;
    dtTileSections sections;
    if (!dtTileSectionOffsets(header, sections))
        return nullptr;
    auto* data = static_cast<uint8_t*>(dtAlloc(sections.end));
    if (data == nullptr)
        return nullptr;
    // Later code relies on the zeros: a polygon without a source range keeps zero counts, and a
    // fan never sets its detail vertex count.
    std::memset(data, 0, sections.end);
    std::memcpy(data, &header, sizeof(header));

    auto* verts = reinterpret_cast<float*>(data + sections.verts);
    for (int i = 0; i < vertCount; ++i)
    {
        const Vector3f v = builder.GetVertex(i) + tileCentre;
        std::memcpy(verts + size_t(i) * 3, &v, sizeof(float) * 3);
    }
    auto* polys = reinterpret_cast<dtPolygon*>(data + sections.polys);
    // Each connection gets two vertices of its own behind the ground vertices. With 100 ground
    // vertices, connection 1 uses 102 and 103. The positions are copied from the source tile, so
    // they do not pass through the carve mesh or the move by the centre.
    for (int k = 0; k < offMeshCount; ++k)
    {
        const dtPolygon& link = source.polys[sourceHeader.offMeshBase + k];
        std::memcpy(verts + size_t(vertCount + 2 * k) * 3, source.verts + size_t(link.verts[0]) * 3, 12);
        std::memcpy(verts + size_t(vertCount + 2 * k + 1) * 3, source.verts + size_t(link.verts[1]) * 3, 12);
        dtPolygon& copy = polys[polyCount + k];
        copy = link;
        copy.verts[0] = uint16_t(vertCount + 2 * k);
        copy.verts[1] = uint16_t(vertCount + 2 * k + 1);
    }

    for (int i = 0; i < polyCount; ++i)
    {
        const CarvePolygon& from = builder.GetPolygon(i);
        const dtPolygon& sourcePoly = source.polys[builder.GetSourceIndex(i)];
        dtPolygon& poly = polys[i];
        poly.firstLink = 0;
        poly.vertCount = from.count;
        const uint8_t area = sourcePoly.GetArea();
        // Area 5 gives the mask 32. Areas from 32 up get no bit, because shifting a 32-bit value
        // that far is undefined.
        poly.walkMask = area < 32 ? 1u << area : 0u;
        poly.areaAndType = area;
        for (int e = 0; e < from.count; ++e)
        {
            poly.verts[e] = from.vertices[e];
            poly.neighbours[e] = from.neighbours[e];
        }
        // Runs after all corners are stored, since the last edge wraps round to corner 0.
        // Neighbours found by the carve mesh stay; only open edges are tested, with the final
        // vertices, because the header's bounds are not relative to the centre.
        for (int e = 0; e < from.count; ++e)
        {
            if (poly.neighbours[e] != 0)
                continue;
            const Vector3f a(verts + size_t(poly.verts[e]) * 3);
            const Vector3f b(verts + size_t(poly.verts[(e + 1) % from.count]) * 3);
            poly.neighbours[e] = BorderCode(a, b, header);
        }
    }

    auto* ranges = reinterpret_cast<dtDetailRange*>(data + sections.detailRanges);
    auto* detailVerts = reinterpret_cast<float*>(data + sections.detailVerts);
    auto* detailTris = reinterpret_cast<uint16_t*>(data + sections.detailTris);
    uint32_t nextVert = 0, nextTri = 0;
    for (int i = 0; i < polyCount; ++i)
    {
        const CarvePolygon& from = builder.GetPolygon(i);
        const int sourceIndex = builder.GetSourceIndex(i);
        const dtDetailRange* range = SourceRangeOf(source, sourceIndex);
        dtDetailRange& out = ranges[i];
        out.firstVert = nextVert;
        out.firstTri = nextTri;
        if (!heightMesh && from.isNew != 0)
        {
            const int fan = from.count - 2;
            for (int j = 0; j < fan; ++j)
            {
                uint16_t* tri = detailTris + size_t(nextTri + uint32_t(j)) * 4;
                // Fan indices stay below the polygon's corner count, so they refer to its own
                // vertices and no detail vertices are needed.
                tri[0] = 0;
                tri[1] = uint16_t(j + 1);
                tri[2] = uint16_t(j + 2);
                // The value depends on the triangle's place in the fan: a lone triangle gets 21,
                // the two of a quad get 5 and 20.
                tri[3] = uint16_t(4 + (j == 0 ? 1 : 0) + (j == fan - 1 ? 16 : 0));
            }
            out.triCount = uint16_t(fan);
            nextTri += uint32_t(fan);
            continue;
        }
        if (range == nullptr)
            continue;
        std::memcpy(detailVerts + size_t(nextVert) * 3, source.detailVerts + size_t(range->firstVert) * 3,
                    size_t(range->vertCount) * 12);
        // Detail vertices are numbered after the polygon's corners, so a changed corner count
        // moves their indices. Index 4, the first detail vertex of a quad, becomes 6 in a piece
        // with six corners and 3 in a triangle.
        const int shift = heightMesh ? from.count - source.polys[sourceIndex].vertCount : 0;
        for (uint32_t t = 0; t < range->triCount; ++t)
        {
            const uint16_t* in = source.detailTris + size_t(range->firstTri + t) * 4;
            uint16_t* tri = detailTris + size_t(nextTri + t) * 4;
            for (int k = 0; k < 3; ++k)
                tri[k] = uint16_t(in[k] + shift);
            tri[3] = heightMesh ? 0 : in[3];
        }
        out.vertCount = range->vertCount;
        out.triCount = range->triCount;
        nextVert += range->vertCount;
        nextTri += range->triCount;
    }

    auto* records = reinterpret_cast<dtOffMeshRecord*>(data + sections.offMeshRecords);
    for (int k = 0; k < offMeshCount; ++k)
    {
        records[k] = source.offMeshRecords[k];
        // Off-mesh polygons start at the new ground count, so the record's old polygon index no
        // longer fits.
        records[k].poly = uint16_t(polyCount + k);
    }
    size = int32_t(sections.end);
    return data;
}

uint8_t* CarveTileData(const dtMeshTile* tile, const CarveBox* boxes, int count, int32_t& size)
{
    size = 0;
    if (count == 0 || tile == nullptr || tile->header == nullptr)
        return nullptr;
    const dtTileHeader& header = *tile->header;
    const Vector3f boundsMin(header.boundsMin), boundsMax(header.boundsMax);
    const Vector3f centre = (boundsMin + boundsMax) * 0.5f;
    std::vector<CarveShape> shapes;
    shapes.reserve(size_t(count));
    CarveShape shape;
    for (int i = 0; i < count; ++i)
    {
        // A box with a vanished axis is passed over and the others still carve. The shape can be
        // reused because BuildCarveShape clears it first.
        if (BuildCarveShape(boxes[i], centre, header.agentRadius, header.agentHeight, shape))
            shapes.push_back(shape);
    }
    // The argument follows the tile's width along x: a tile 64 wide passes 1/256.
    CarvePolygonMesh builder((boundsMax.x - boundsMin.x) * (1.0f / 16384.0f));
    if (!LoadTilePolygons(tile, builder, centre))
        return nullptr;
    // An abandoned carve (the weld table is full) keeps the baked tile.
    if (!builder.Carve(shapes) || builder.Overflowed())
        return nullptr;
    // Has to come before the block is built, which reads the finalized polygons, vertices and
    // neighbours.
    builder.Finalize();
    return BuildCarvedTileData(builder, *tile, centre, size);
}
