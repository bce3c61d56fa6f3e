#include "Runtime/Navigation/Core/TileSetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMeshTypes.h"

namespace
{
struct WriterItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int index;
};

// Depth-first: a leaf holds its polygon, an inner node the negative size of its subtree.
void WriterSubdivide(std::vector<WriterItem>& items, int begin, int end, std::vector<dtBoundsNode>& nodes)
{
    const size_t at = nodes.size();
    nodes.push_back(dtBoundsNode{});
    dtBoundsNode node{};
    for (int k = 0; k < 3; ++k)
    {
        node.boundsMin[k] = 0xffff;
        node.boundsMax[k] = 0;
    }
    for (int i = begin; i < end; ++i)
        for (int k = 0; k < 3; ++k)
        {
            node.boundsMin[k] = std::min(node.boundsMin[k], items[size_t(i)].bmin[k]);
            node.boundsMax[k] = std::max(node.boundsMax[k], items[size_t(i)].bmax[k]);
        }
    if (end - begin == 1)
    {
        node.index = items[size_t(begin)].index;
        nodes[at] = node;
        return;
    }
    int axis = 0;
    int longest = node.boundsMax[0] - node.boundsMin[0];
    for (int k = 1; k < 3; ++k)
        if (node.boundsMax[k] - node.boundsMin[k] > longest)
        {
            longest = node.boundsMax[k] - node.boundsMin[k];
            axis = k;
        }
    std::sort(items.begin() + begin, items.begin() + end, [axis](const WriterItem& a, const WriterItem& b) {
        return a.bmin[axis] != b.bmin[axis] ? a.bmin[axis] < b.bmin[axis] : a.index < b.index;
    });
    const int middle = begin + (end - begin) / 2;
    WriterSubdivide(items, begin, middle, nodes);
    WriterSubdivide(items, middle, end, nodes);
    node.index = -int(nodes.size() - at);
    nodes[at] = node;
}

template <class T>
void WriterAppend(std::vector<uint8_t>& out, const T* records, size_t count)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T) * count);
    if (count > 0)
        std::memcpy(out.data() + at, records, sizeof(T) * count);
}

float WriterCornerHeight(const dtGridSource& source, int cx, int cz)
{
    if (source.cornerHeights.empty())
        return source.origin[1];
    return source.cornerHeights[size_t(cz) * size_t(source.width + 1) + size_t(cx)];
}

bool WriterWalkable(const dtGridSource& source, int x, int z)
{
    return x >= 0 && z >= 0 && x < source.width && z < source.depth &&
           source.cells[size_t(z) * size_t(source.width) + size_t(x)] != 0;
}
} // namespace

std::vector<uint8_t> dtWriteTileData(const dtGridSource& source, int tx, int tz)
{
    const int T = source.tileCells;
    const int x0 = tx * T, z0 = tz * T;
    const int x1 = std::min(x0 + T, source.width), z1 = std::min(z0 + T, source.depth);
    const float cs = source.cellSize;
    const float boundsMinXZ[3] = {source.origin[0] + float(x0) * cs, 0.0f, source.origin[2] + float(z0) * cs};
    const float boundsMaxXZ[3] = {source.origin[0] + float(x0 + T) * cs, 0.0f, source.origin[2] + float(z0 + T) * cs};

    std::vector<float> verts;
    std::vector<int> cornerIndex(size_t(T + 1) * size_t(T + 1), -1);
    auto corner = [&](int cx, int cz) {
        int& slot = cornerIndex[size_t(cz - z0) * size_t(T + 1) + size_t(cx - x0)];
        if (slot < 0)
        {
            slot = int(verts.size() / 3);
            verts.push_back(source.origin[0] + float(cx) * cs);
            verts.push_back(WriterCornerHeight(source, cx, cz));
            verts.push_back(source.origin[2] + float(cz) * cs);
        }
        return uint16_t(slot);
    };
    std::vector<int> polyOfCell(size_t(T) * size_t(T), -1);
    int groundCount = 0;
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x)
            if (WriterWalkable(source, x, z))
                polyOfCell[size_t(z - z0) * size_t(T) + size_t(x - x0)] = groundCount++;
    auto polyAt = [&](int x, int z) {
        if (x < x0 || z < z0 || x >= x1 || z >= z1)
            return -1;
        return polyOfCell[size_t(z - z0) * size_t(T) + size_t(x - x0)];
    };

    std::vector<dtPolygon> polys;
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x)
        {
            if (!WriterWalkable(source, x, z))
                continue;
            dtPolygon poly{};
            poly.vertCount = 4;
            poly.verts[0] = corner(x, z);
            poly.verts[1] = corner(x, z + 1);
            poly.verts[2] = corner(x + 1, z + 1);
            poly.verts[3] = corner(x + 1, z);
            // Edges face -x, +z, +x, -z; the rim of the tile faces its neighbour.
            const int dx[4] = {-1, 0, 1, 0};
            const int dz[4] = {0, 1, 0, -1};
            const uint16_t sides[4] = {4, 2, 0, 6};
            for (int e = 0; e < 4; ++e)
            {
                const int nx = x + dx[e], nz = z + dz[e];
                if (nx < x0 || nz < z0 || nx >= x0 + T || nz >= z0 + T)
                    poly.neighbours[e] = uint16_t(DT_BORDER_EDGE | sides[e]);
                else
                {
                    const int neighbour = polyAt(nx, nz);
                    poly.neighbours[e] = neighbour >= 0 ? uint16_t(neighbour + 1) : 0;
                }
            }
            const uint8_t area = uint8_t((source.cells[size_t(z) * size_t(source.width) + size_t(x)] - 1) & 0x3f);
            poly.SetArea(area);
            poly.SetType(DT_POLY_GROUND);
            poly.walkMask = 1u << (area & 31);
            poly.firstLink = DT_NULL_LINK;
            polys.push_back(poly);
        }

    std::vector<dtOffMeshRecord> records;
    for (const dtGridSource::OffMesh& pair : source.offMesh)
    {
        const float px = (pair.start[0] - source.origin[0]) / cs;
        const float pz = (pair.start[2] - source.origin[2]) / cs;
        const int cx = int(std::floor(px)), cz = int(std::floor(pz));
        if (cx < x0 || cz < z0 || cx >= x0 + T || cz >= z0 + T)
            continue;
        dtPolygon poly{};
        poly.vertCount = 2;
        poly.verts[0] = uint16_t(verts.size() / 3);
        verts.insert(verts.end(), pair.start, pair.start + 3);
        poly.verts[1] = uint16_t(verts.size() / 3);
        verts.insert(verts.end(), pair.end, pair.end + 3);
        poly.SetArea(pair.area);
        poly.SetType(DT_POLY_OFFMESH);
        poly.walkMask = 1u << (pair.area & 31);
        poly.firstLink = DT_NULL_LINK;
        dtOffMeshRecord record{};
        dtVcopy(record.start, pair.start);
        dtVcopy(record.end, pair.end);
        record.radius = pair.radius;
        record.cost = -1.0f;
        record.poly = uint16_t(groundCount + int(records.size()));
        record.flags = pair.bidirectional ? DT_OFFMESH_BIDIRECTIONAL : 0;
        record.side = dtOffMeshSideOf(pair.end, boundsMinXZ, boundsMaxXZ);
        polys.push_back(poly);
        records.push_back(record);
    }
    if (polys.empty())
        return {};

    dtTileHeader header{};
    header.magic = DT_TILE_MAGIC;
    header.version = DT_TILE_VERSION;
    header.x = tx;
    header.y = tz;
    header.polyCount = int32_t(polys.size());
    header.vertCount = int32_t(verts.size() / 3);
    header.linkCapacity = groundCount * 16 + int32_t(records.size()) * 4;
    header.offMeshCount = int32_t(records.size());
    header.offMeshBase = groundCount;
    header.flags = source.detail ? 0 : DT_TILE_NO_DETAIL;
    header.agentHeight = source.agentHeight;
    header.agentRadius = source.agentRadius;
    header.agentClimb = source.agentClimb;
    float ymin = DT_FLOAT_MAX, ymax = -DT_FLOAT_MAX;
    for (size_t i = 1; i < verts.size(); i += 3)
    {
        ymin = std::min(ymin, verts[i]);
        ymax = std::max(ymax, verts[i]);
    }
    header.boundsMin[0] = boundsMinXZ[0];
    header.boundsMin[1] = ymin;
    header.boundsMin[2] = boundsMinXZ[2];
    header.boundsMax[0] = boundsMaxXZ[0];
    header.boundsMax[1] = ymax + source.agentClimb;
    header.boundsMax[2] = boundsMaxXZ[2];
    const float extent = std::max({header.boundsMax[0] - header.boundsMin[0], header.boundsMax[1] - header.boundsMin[1],
                                   header.boundsMax[2] - header.boundsMin[2], 1e-3f});
    header.boundsQuantFactor = std::min(1024.0f, 60000.0f / extent);

    std::vector<dtDetailRange> ranges;
    std::vector<uint16_t> tris;
    if (source.detail)
        for (int i = 0; i < groundCount; ++i)
        {
            ranges.push_back(dtDetailRange{0, uint32_t(i * 2), 0, 2});
            const uint16_t fan[8] = {0, 1, 2, 0, 0, 2, 3, 0};
            tris.insert(tris.end(), fan, fan + 8);
        }
    header.detailRangeCount = int32_t(ranges.size());
    header.detailTriCount = int32_t(tris.size() / 4);

    std::vector<dtBoundsNode> nodes;
    if (source.boundsTree && groundCount > 0)
    {
        std::vector<WriterItem> items;
        for (int i = 0; i < groundCount; ++i)
        {
            WriterItem item{};
            item.index = i;
            float pmin[3], pmax[3];
            dtVcopy(pmin, &verts[size_t(polys[size_t(i)].verts[0]) * 3]);
            dtVcopy(pmax, pmin);
            for (int v = 1; v < polys[size_t(i)].vertCount; ++v)
            {
                dtVmin(pmin, &verts[size_t(polys[size_t(i)].verts[v]) * 3]);
                dtVmax(pmax, &verts[size_t(polys[size_t(i)].verts[v]) * 3]);
            }
            for (int k = 0; k < 3; ++k)
            {
                item.bmin[k] = uint16_t(dtClamp((pmin[k] - header.boundsMin[k]) * header.boundsQuantFactor, 0.0f,
                                                65535.0f));
                item.bmax[k] = uint16_t(dtClamp((pmax[k] - header.boundsMin[k]) * header.boundsQuantFactor, 0.0f,
                                                65535.0f));
            }
            items.push_back(item);
        }
        WriterSubdivide(items, 0, int(items.size()), nodes);
    }
    header.boundsNodeCount = int32_t(nodes.size());

    std::vector<uint8_t> out;
    WriterAppend(out, &header, 1);
    WriterAppend(out, verts.data(), verts.size());
    WriterAppend(out, polys.data(), polys.size());
    std::vector<dtPolyLink> links(size_t(header.linkCapacity));
    WriterAppend(out, links.data(), links.size());
    WriterAppend(out, ranges.data(), ranges.size());
    WriterAppend(out, tris.data(), tris.size());
    WriterAppend(out, nodes.data(), nodes.size());
    WriterAppend(out, records.data(), records.size());
    return out;
}

std::vector<uint8_t> dtWriteTileSet(const dtGridSource& source)
{
    std::vector<std::vector<uint8_t>> tiles;
    int maxPolys = 1;
    for (int tz = 0; tz < source.TilesZ(); ++tz)
        for (int tx = 0; tx < source.TilesX(); ++tx)
        {
            std::vector<uint8_t> block = dtWriteTileData(source, tx, tz);
            if (block.empty())
                continue;
            dtTileHeader header;
            std::memcpy(&header, block.data(), sizeof(header));
            maxPolys = std::max(maxPolys, header.polyCount);
            tiles.push_back(std::move(block));
        }
    dtTileSetHeader set{};
    set.magic = DT_TILE_SET_MAGIC;
    set.version = DT_TILE_SET_VERSION;
    set.tileCount = int32_t(tiles.size());
    dtVcopy(set.grid.origin, source.origin);
    set.grid.tileWidth = float(source.tileCells) * source.cellSize;
    set.grid.tileDepth = float(source.tileCells) * source.cellSize;
    set.grid.maxTiles = std::max(1, int(tiles.size()));
    // Room above the polygons for the off-mesh links added at run time.
    set.grid.maxPolys = maxPolys + 64;
    const unsigned tileBits = dtIntLog2(dtNextPow2(unsigned(set.grid.maxTiles)));
    const unsigned polyBits = dtIntLog2(dtNextPow2(unsigned(set.grid.maxPolys)));
    std::vector<uint8_t> out;
    WriterAppend(out, &set, 1);
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const uint32_t ref = (1u << (polyBits + tileBits)) | (uint32_t(i) << polyBits);
        const uint32_t size = uint32_t(tiles[i].size());
        WriterAppend(out, &ref, 1);
        WriterAppend(out, &size, 1);
        WriterAppend(out, tiles[i].data(), tiles[i].size());
    }
    return out;
}
