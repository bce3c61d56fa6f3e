/*
 * Computes where the sections of a tile data block start and checks a whole block before its
 * records are used in place. Validation goes from the outside in: alignment, magic and version, an
 * exact total size, the header's values, and then the records, whose reads rely on the size and
 * counts checked earlier. The helpers in the unnamed namespace judge values and records against
 * the header. The last two functions stand apart and convert portal fractions to and from bytes.
 */
#include "Runtime/Navigation/Core/NavMeshTypes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

bool dtTileSectionOffsets(const dtTileHeader& header, dtTileSections& out)
{
    // The three arrays run in parallel, in the order the sections lie in the block, so a new
    // section needs an entry in each and a higher loop bound. Sections follow each other without
    // padding: with 4 vertices the polygons start at 104 + 4 * 12 = 152.
    const int32_t counts[] = {header.vertCount,        header.polyCount,        header.linkCapacity,
                              header.detailRangeCount, header.detailVertCount,  header.detailTriCount,
                              header.boundsNodeCount,  header.offMeshCount};
    const size_t sizes[] = {12, sizeof(dtPolygon), sizeof(dtPolyLink), sizeof(dtDetailRange), 12, 8,
                            sizeof(dtBoundsNode), sizeof(dtOffMeshRecord)};
    size_t* const starts[] = {&out.verts,       &out.polys,      &out.links,       &out.detailRanges,
                              &out.detailVerts, &out.detailTris, &out.boundsNodes, &out.offMeshRecords};
    size_t at = sizeof(dtTileHeader);
    for (int i = 0; i < 8; ++i)
    {
        if (counts[i] < 0)
            return false;
        *starts[i] = at;
        at += size_t(counts[i]) * sizes[i];
    }
    out.end = at;
    return true;
}

namespace
{
constexpr dtResult kNavBadTile = DT_FAILURE | DT_INVALID_PARAM;

bool ValidBorderCode(uint16_t code)
{
    // Border edges face the four axis directions only.
    const uint16_t side = uint16_t(code & 0xff);
    return (code & 0x7f00) == 0 && (side == 0 || side == 2 || side == 4 || side == 6);
}

bool ValidPolygon(const dtTileHeader& header, const dtPolygon& poly, int32_t index)
{
    const uint8_t type = poly.GetType();
    if (type > DT_POLY_OFFMESH)
        return false;
    if (type == DT_POLY_OFFMESH)
    {
        if (poly.vertCount != 2 || index < header.offMeshBase || index >= header.offMeshBase + header.offMeshCount)
            return false;
    }
    else if (poly.vertCount < 3 || poly.vertCount > DT_MAX_POLY_VERTS)
        return false;
    for (int i = 0; i < poly.vertCount; ++i)
    {
        if (poly.verts[i] >= header.vertCount)
            return false;
        if (type == DT_POLY_OFFMESH)
            continue;
        // A code is 0 for no neighbour, the border bit with a side, or a polygon index plus one:
        // code 5 names polygon 4 and so needs at least five polygons.
        const uint16_t code = poly.neighbours[i];
        if (code & DT_BORDER_EDGE)
        {
            if (!ValidBorderCode(code))
                return false;
        }
        else if (code != 0 && int32_t(code) - 1 >= header.polyCount)
            return false;
    }
    return true;
}

// The values that reach conversions to integers: tile coordinates (a neighbour's is one more or less, and
// positions clamp to this range), the bounds and the factor the bounds tree is quantised by (to 16 bits).
bool ValidHeaderValues(const dtTileHeader& header)
{
    if (header.x < -kNavMaxTileCoordinate || header.x > kNavMaxTileCoordinate ||
        header.y < -kNavMaxTileCoordinate || header.y > kNavMaxTileCoordinate)
        return false;
    if (!std::isfinite(header.agentHeight) || !std::isfinite(header.agentRadius) ||
        !std::isfinite(header.agentClimb) || !std::isfinite(header.boundsQuantFactor) ||
        header.boundsQuantFactor < 0.0f)
        return false;
    for (int k = 0; k < 3; ++k)
    {
        const float span = header.boundsMax[k] - header.boundsMin[k];
        // The comparisons are negated so that a NaN fails them. A span of 100 passes with a factor
        // of 600 (60000) but not with 700 (70000).
        if (!std::isfinite(header.boundsMin[k]) || !std::isfinite(header.boundsMax[k]) || !(span >= 0.0f) ||
            !(span * header.boundsQuantFactor <= 65535.0f))
            return false;
    }
    return true;
}

bool FiniteFloats(const uint8_t* data, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        float value;
        std::memcpy(&value, data + i * sizeof(float), sizeof(float));
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

bool ValidDetail(const dtTileHeader& header, const dtPolygon& poly, const dtDetailRange& range,
                 const uint16_t* tris)
{
    // Summed in 64 bits, so that a large first index cannot wrap round and pass.
    if (uint64_t(range.firstVert) + range.vertCount > uint64_t(header.detailVertCount) ||
        uint64_t(range.firstTri) + range.triCount > uint64_t(header.detailTriCount))
        return false;
    for (uint32_t t = 0; t < range.triCount; ++t)
    {
        // A triangle takes four values, of which the first three are indices. Those below the
        // polygon's vertex count name its own vertices and the rest count into the range's detail
        // vertices: with 4 and 2 of them, 5 is the last valid index.
        const uint16_t* tri = tris + size_t(range.firstTri + t) * 4;
        for (int k = 0; k < 3; ++k)
            if (tri[k] >= poly.vertCount && tri[k] - poly.vertCount >= range.vertCount)
                return false;
    }
    return true;
}
} // namespace

dtResult dtValidateTileData(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < sizeof(dtTileHeader))
        return kNavBadTile;
    // A tile inside a tile set's blob sits wherever the entry before it ended: it is read through an aligned copy.
    if (reinterpret_cast<uintptr_t>(data) % alignof(std::max_align_t) != 0)
    {
        std::vector<std::max_align_t> aligned((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
        std::memcpy(aligned.data(), data, size);
        return dtValidateTileData(reinterpret_cast<const uint8_t*>(aligned.data()), size);
    }
    dtTileHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_TILE_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header.version != DT_TILE_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    dtTileSections sections;
    if (!dtTileSectionOffsets(header, sections) || sections.end != size)
        return kNavBadTile;
    // This has to come before ValidPolygon, which adds offMeshBase and offMeshCount in 32 bits.
    if (header.polyCount > 0xffff || header.vertCount > 0xffff || header.offMeshBase < 0 ||
        int64_t(header.offMeshBase) + header.offMeshCount > header.polyCount)
        return kNavBadTile;
    if (!ValidHeaderValues(header) || !FiniteFloats(data + sections.verts, size_t(header.vertCount) * 3) ||
        !FiniteFloats(data + sections.detailVerts, size_t(header.detailVertCount) * 3))
        return kNavBadTile;
    auto polys = reinterpret_cast<const dtPolygon*>(data + sections.polys);
    auto ranges = reinterpret_cast<const dtDetailRange*>(data + sections.detailRanges);
    auto tris = reinterpret_cast<const uint16_t*>(data + sections.detailTris);
    const bool needsDetail = (header.flags & 0xff & DT_TILE_NO_DETAIL) == 0;
    for (int32_t i = 0; i < header.polyCount; ++i)
    {
        if (!ValidPolygon(header, polys[i], i))
            return kNavBadTile;
        if (polys[i].GetType() != DT_POLY_GROUND)
            continue;
        // Ranges are indexed by polygon number. A ground polygon may lack one only when
        // DT_TILE_NO_DETAIL is set, but a range that is present is checked either way.
        if (i < header.detailRangeCount)
        {
            if (!ValidDetail(header, polys[i], ranges[i], tris))
                return kNavBadTile;
        }
        else if (needsDetail)
            return kNavBadTile;
    }
    auto nodes = reinterpret_cast<const dtBoundsNode*>(data + sections.boundsNodes);
    for (int32_t i = 0; i < header.boundsNodeCount; ++i)
    {
        const int32_t index = nodes[i].index;
        // A negative index is minus a subtree's node count, so i - index is where a walk that
        // skips the subtree lands: at most one past the last node. Among five nodes, node 2 may
        // hold -3 but not -4. The 64-bit difference cannot overflow for the most negative index.
        if (index >= header.polyCount || (index < 0 && int64_t(i) - index > header.boundsNodeCount))
            return kNavBadTile;
    }
    auto records = reinterpret_cast<const dtOffMeshRecord*>(data + sections.offMeshRecords);
    for (int32_t i = 0; i < header.offMeshCount; ++i)
    {
        const dtOffMeshRecord& record = records[i];
        // Record i must belong to polygon offMeshBase + i. Testing that first also keeps the read
        // of polys inside the array.
        if (record.poly != header.offMeshBase + i || polys[record.poly].GetType() != DT_POLY_OFFMESH ||
            (record.side != DT_NO_SIDE && record.side > 7))
            return kNavBadTile;
    }
    return DT_SUCCESS;
}

uint8_t dtPortalByte(float t)
{
    // Written as a negation so that NaN becomes 0 too.
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    // Truncates: 0.5 is stored as 127.
    return uint8_t(t * 255.0f);
}

float dtPortalFraction(uint8_t value)
{
    // The factor is about 1/255, so 127 comes back as roughly 0.498.
    const float t = float(value) * 0.003921569f;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
