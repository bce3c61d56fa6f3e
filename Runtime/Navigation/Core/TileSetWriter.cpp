/*
 * Builds navigation tiles from a grid of cells and serialises them as single tile data blocks or
 * as one set of all non-empty tiles. A WriterTile gathers each tile: walkable cells become
 * numbered square polygons, off-mesh links add two-vertex polygons after them, and the header,
 * detail and bounds tree are derived from the result. That order matters, because records and tree
 * leaves name polygons by position and the header counts the finished lists. dtWriteTileSet then
 * puts a reference and a size before each block.
 */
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
    // The node's place is taken before its children are added, so a parent precedes its subtree.
    // It is filled in later by position, since the recursion can reallocate nodes. The range must
    // hold at least one item, because an empty one never reaches the leaf case.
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
    // Equal minima are ordered by polygon index, which makes the resulting tree repeatable.
    std::sort(items.begin() + begin, items.begin() + end, [axis](const WriterItem& a, const WriterItem& b) {
        return a.bmin[axis] != b.bmin[axis] ? a.bmin[axis] < b.bmin[axis] : a.index < b.index;
    });
    // With two or more items both halves are non-empty. Three items split into one and two and
    // give five nodes: the root with -5, a leaf, an inner node with -3 and its two leaves.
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
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (count > 0)
        std::memcpy(out.data() + at, records, sizeof(T) * count);
}

float WriterCornerHeight(const dtGridSource& source, int cx, int cz)
{
    // Without heights the ground is flat at the origin's y. With them, a row has width + 1
    // entries, as corners outnumber cells by one.
    if (source.cornerHeights.empty())
        return source.origin[1];
    return source.cornerHeights[size_t(cz) * size_t(source.width + 1) + size_t(cx)];
}

bool WriterWalkable(const dtGridSource& source, int x, int z)
{
    // The range tests come first, so a cell outside the grid counts as not walkable and is not
    // read.
    return x >= 0 && z >= 0 && x < source.width && z < source.depth &&
           source.cells[size_t(z) * size_t(source.width) + size_t(x)] != 0;
}

// One tile being written: its cells and bounds, and the vertices, polygons and off-mesh records of its block.
struct WriterTile
{
    // Members are initialised in the order they are declared, and later ones use T, x0, z0 and cs,
    // so that order must stay. x1 and z1 stop at the grid's edge while the bounds span all T
    // cells: with T 32 and a grid 40 wide, tile 1 has cells 32 to 39 but bounds reaching corner
    // 64.
    WriterTile(const dtGridSource& grid, int tx, int tz)
        : source(grid), T(grid.tileCells), x0(tx * T), z0(tz * T), x1(std::min(x0 + T, grid.width)),
          z1(std::min(z0 + T, grid.depth)),
          cs(grid.cellSize), boundsMinXZ{grid.origin[0] + float(x0) * cs, 0.0f, grid.origin[2] + float(z0) * cs},
          boundsMaxXZ{grid.origin[0] + float(x0 + T) * cs, 0.0f, grid.origin[2] + float(z0 + T) * cs},
          cornerIndex(size_t(T + 1) * size_t(T + 1), -1), polyOfCell(size_t(T) * size_t(T), -1)
    {
    }

    const dtGridSource& source;
    const int T;
    const int x0, z0, x1, z1;
    const float cs;
    const float boundsMinXZ[3];
    const float boundsMaxXZ[3];
    std::vector<float> verts;
    // Vertex numbers by corner and, below, polygon numbers by cell, both row by row within the
    // tile and -1 where there is none.
    std::vector<int> cornerIndex;
    std::vector<int> polyOfCell;
    int groundCount = 0;
    std::vector<dtPolygon> polys;
    std::vector<dtOffMeshRecord> records;
};

// A cell corner's vertex, added on first use.
uint16_t WriterCorner(WriterTile& tile, int cx, int cz)
{
    int& slot = tile.cornerIndex[size_t(cz - tile.z0) * size_t(tile.T + 1) + size_t(cx - tile.x0)];
    if (slot < 0)
    {
        slot = int(tile.verts.size() / 3);
        tile.verts.push_back(tile.source.origin[0] + float(cx) * tile.cs);
        tile.verts.push_back(WriterCornerHeight(tile.source, cx, cz));
        tile.verts.push_back(tile.source.origin[2] + float(cz) * tile.cs);
    }
    return uint16_t(slot);
}

// The ground polygons are the walkable cells, numbered row by row.
void WriterNumberGround(WriterTile& tile)
{
    for (int z = tile.z0; z < tile.z1; ++z)
        for (int x = tile.x0; x < tile.x1; ++x)
            if (WriterWalkable(tile.source, x, z))
                tile.polyOfCell[size_t(z - tile.z0) * size_t(tile.T) + size_t(x - tile.x0)] = tile.groundCount++;
}

int WriterPolyAt(const WriterTile& tile, int x, int z)
{
    if (x < tile.x0 || z < tile.z0 || x >= tile.x1 || z >= tile.z1)
        return -1;
    return tile.polyOfCell[size_t(z - tile.z0) * size_t(tile.T) + size_t(x - tile.x0)];
}

// A walkable cell's square with its neighbours and its cell's area.
dtPolygon WriterGroundPoly(WriterTile& tile, int x, int z)
{
    dtPolygon poly{};
    poly.vertCount = 4;
    // Edge e runs from vertex e to the next, so this order must agree with the direction tables
    // below: edge 0 joins (x, z) to (x, z + 1) and faces -x, side 4.
    poly.verts[0] = WriterCorner(tile, x, z);
    poly.verts[1] = WriterCorner(tile, x, z + 1);
    poly.verts[2] = WriterCorner(tile, x + 1, z + 1);
    poly.verts[3] = WriterCorner(tile, x + 1, z);
    // Edges face -x, +z, +x, -z; the rim of the tile faces its neighbour.
    const int dx[4] = {-1, 0, 1, 0};
    const int dz[4] = {0, 1, 0, -1};
    const uint16_t sides[4] = {4, 2, 0, 6};
    for (int e = 0; e < 4; ++e)
    {
        const int nx = x + dx[e], nz = z + dz[e];
        // The rim is that of the full square of T cells, not x1 and z1. In a tile cut short by the
        // grid's edge, the cells beyond it get -1 from WriterPolyAt and so code 0, not a border
        // code.
        if (nx < tile.x0 || nz < tile.z0 || nx >= tile.x0 + tile.T || nz >= tile.z0 + tile.T)
            poly.neighbours[e] = uint16_t(DT_BORDER_EDGE | sides[e]);
        else
        {
            const int neighbour = WriterPolyAt(tile, nx, nz);
            poly.neighbours[e] = neighbour >= 0 ? uint16_t(neighbour + 1) : 0;
        }
    }
    const dtGridSource& source = tile.source;
    // Cell value 0 is not walkable, so value 1 is area 0. The area keeps six bits and the mask
    // below folds it to 32: a cell of 34 has area 33 and mask bit 1.
    const uint8_t area = uint8_t((source.cells[size_t(z) * size_t(source.width) + size_t(x)] - 1) & 0x3f);
    poly.SetArea(area);
    poly.SetType(DT_POLY_GROUND);
    poly.walkMask = 1u << (area & 31);
    poly.firstLink = DT_NULL_LINK;
    return poly;
}

void WriterAddGround(WriterTile& tile)
{
    // Numbering is finished first because a polygon also names its neighbours at +x and +z, which
    // come later. The loop below must visit cells in the same order, or the numbers would not
    // match positions in polys.
    WriterNumberGround(tile);
    for (int z = tile.z0; z < tile.z1; ++z)
        for (int x = tile.x0; x < tile.x1; ++x)
            if (WriterWalkable(tile.source, x, z))
                tile.polys.push_back(WriterGroundPoly(tile, x, z));
}

// The off-mesh links that start in the tile: a two-vertex polygon each after the ground, and its record.
void WriterAddOffMeshLinks(WriterTile& tile)
{
    for (const dtGridSource::OffMesh& pair : tile.source.offMesh)
    {
        const float px = (pair.start[0] - tile.source.origin[0]) / tile.cs;
        const float pz = (pair.start[2] - tile.source.origin[2]) / tile.cs;
        // With floor, a start half a cell before the origin falls in cell -1; a plain cast would
        // put it in cell 0.
        const int cx = int(std::floor(px)), cz = int(std::floor(pz));
        if (cx < tile.x0 || cz < tile.z0 || cx >= tile.x0 + tile.T || cz >= tile.z0 + tile.T)
            continue;
        dtPolygon poly{};
        poly.vertCount = 2;
        poly.verts[0] = uint16_t(tile.verts.size() / 3);
        tile.verts.insert(tile.verts.end(), pair.start, pair.start + 3);
        poly.verts[1] = uint16_t(tile.verts.size() / 3);
        tile.verts.insert(tile.verts.end(), pair.end, pair.end + 3);
        poly.SetArea(pair.area);
        poly.SetType(DT_POLY_OFFMESH);
        poly.walkMask = 1u << (pair.area & 31);
        poly.firstLink = DT_NULL_LINK;
        dtOffMeshRecord record{};
        dtVcopy(record.start, pair.start);
        dtVcopy(record.end, pair.end);
        record.radius = pair.radius;
        record.cost = -1.0f;
        // Read before the record is pushed, when the size is this link's own number. After 10
        // ground polygons the third link is polygon 12, which is what dtValidateTileData expects
        // of record 2.
        record.poly = uint16_t(tile.groundCount + int(tile.records.size()));
        record.flags = pair.bidirectional ? DT_OFFMESH_BIDIRECTIONAL : 0;
        record.side = dtOffMeshSideOf(pair.end, tile.boundsMinXZ, tile.boundsMaxXZ);
        tile.polys.push_back(poly);
        tile.records.push_back(record);
    }
}

// The counts, the agent and the bounds: the tile's square, from its lowest vertex to a climb above its highest,
// quantised for the bounds tree.
dtTileHeader WriterHeader(const WriterTile& tile, int tx, int tz)
{
    const dtGridSource& source = tile.source;
    dtTileHeader header{};
    header.magic = DT_TILE_MAGIC;
    header.version = DT_TILE_VERSION;
    header.x = tx;
    header.y = tz;
    header.polyCount = int32_t(tile.polys.size());
    header.vertCount = int32_t(tile.verts.size() / 3);
    // Room for links: 10 ground polygons and 2 off-mesh links reserve 168 records.
    header.linkCapacity = tile.groundCount * 16 + int32_t(tile.records.size()) * 4;
    header.offMeshCount = int32_t(tile.records.size());
    header.offMeshBase = tile.groundCount;
    header.flags = source.detail ? 0 : DT_TILE_NO_DETAIL;
    header.agentHeight = source.agentHeight;
    header.agentRadius = source.agentRadius;
    header.agentClimb = source.agentClimb;
    float ymin = DT_FLOAT_MAX, ymax = -DT_FLOAT_MAX;
    // Heights are every third float from the second. Off-mesh vertices count as well, so a link
    // that ends high up raises the tile's bounds. At least one vertex is needed, which the caller
    // ensures by returning early without polygons.
    for (size_t i = 1; i < tile.verts.size(); i += 3)
    {
        ymin = std::min(ymin, tile.verts[i]);
        ymax = std::max(ymax, tile.verts[i]);
    }
    header.boundsMin[0] = tile.boundsMinXZ[0];
    header.boundsMin[1] = ymin;
    header.boundsMin[2] = tile.boundsMinXZ[2];
    header.boundsMax[0] = tile.boundsMaxXZ[0];
    header.boundsMax[1] = ymax + source.agentClimb;
    header.boundsMax[2] = tile.boundsMaxXZ[2];
    // The factor keeps quantised values to about 60000, inside 16 bits: an extent of 100 gives
    // 600, while one of 20 is held at 1024 and reaches 20480. The 1e-3 keeps the divisor above
    // zero.
    const float extent = std::max({header.boundsMax[0] - header.boundsMin[0], header.boundsMax[1] - header.boundsMin[1],
                                   header.boundsMax[2] - header.boundsMin[2], 1e-3f});
    header.boundsQuantFactor = std::min(1024.0f, 60000.0f / extent);
    return header;
}

// The ground polygons' quantised bounds, split into a tree.
std::vector<dtBoundsNode> WriterBoundsTree(const WriterTile& tile, const dtTileHeader& header)
{
    std::vector<dtBoundsNode> nodes;
    std::vector<WriterItem> items;
    for (int i = 0; i < tile.groundCount; ++i)
    {
        const dtPolygon& poly = tile.polys[size_t(i)];
        WriterItem item{};
        item.index = i;
        float pmin[3], pmax[3];
        dtVcopy(pmin, &tile.verts[size_t(poly.verts[0]) * 3]);
        dtVcopy(pmax, pmin);
        for (int v = 1; v < poly.vertCount; ++v)
        {
            dtVmin(pmin, &tile.verts[size_t(poly.verts[v]) * 3]);
            dtVmax(pmax, &tile.verts[size_t(poly.verts[v]) * 3]);
        }
        for (int k = 0; k < 3; ++k)
        {
            // Measured from the tile's lowest corner: 2.5 units at a factor of 600 is 1500. The
            // clamp keeps the value within what the 16-bit cast can hold.
            item.bmin[k] =
                uint16_t(dtClamp((pmin[k] - header.boundsMin[k]) * header.boundsQuantFactor, 0.0f, 65535.0f));
            item.bmax[k] =
                uint16_t(dtClamp((pmax[k] - header.boundsMin[k]) * header.boundsQuantFactor, 0.0f, 65535.0f));
        }
        items.push_back(item);
    }
    WriterSubdivide(items, 0, int(items.size()), nodes);
    return nodes;
}
} // namespace

std::vector<uint8_t> dtWriteTileData(const dtGridSource& source, int tx, int tz)
{
    WriterTile tile(source, tx, tz);
    WriterAddGround(tile);
    WriterAddOffMeshLinks(tile);
    // dtWriteTileSet leaves out a tile whose block is empty. One with off-mesh links but no ground
    // is still written.
    if (tile.polys.empty())
        return {};
    dtTileHeader header = WriterHeader(tile, tx, tz);

    // A ground polygon's detail is its two triangles over its own vertices.
    std::vector<dtDetailRange> ranges;
    std::vector<uint16_t> tris;
    if (source.detail)
        for (int i = 0; i < tile.groundCount; ++i)
        {
            // There are no extra vertices, so indices 0 to 3 are the polygon's own corners.
            // Polygon 5 owns triangles 10 and 11.
            ranges.push_back(dtDetailRange{0, uint32_t(i * 2), 0, 2});
            const uint16_t fan[8] = {0, 1, 2, 0, 0, 2, 3, 0};
            tris.insert(tris.end(), fan, fan + 8);
        }
    header.detailRangeCount = int32_t(ranges.size());
    header.detailTriCount = int32_t(tris.size() / 4);
    std::vector<dtBoundsNode> nodes;
    if (source.boundsTree && tile.groundCount > 0)
        nodes = WriterBoundsTree(tile, header);
    header.boundsNodeCount = int32_t(nodes.size());

    std::vector<uint8_t> out;
    // The sections must go out in the order dtTileSectionOffsets adds them up, after the last
    // counts have been set in the header.
    WriterAppend(out, &header, 1);
    WriterAppend(out, tile.verts.data(), tile.verts.size());
    WriterAppend(out, tile.polys.data(), tile.polys.size());
    // The records are zeroed, and no polygon refers to one yet, as each firstLink is DT_NULL_LINK.
    std::vector<dtPolyLink> links(size_t(header.linkCapacity));
    WriterAppend(out, links.data(), links.size());
    WriterAppend(out, ranges.data(), ranges.size());
    WriterAppend(out, tris.data(), tris.size());
    WriterAppend(out, nodes.data(), nodes.size());
    WriterAppend(out, tile.records.data(), tile.records.size());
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
        // The bit above both fields keeps the reference non-zero even for tile 0. With polyBits 8
        // and tileBits 2, tile 1 gets 1024 + 256 = 1280. Since i counts written tiles, skipped
        // ones leave no gaps.
        const uint32_t ref = (1u << (polyBits + tileBits)) | (uint32_t(i) << polyBits);
        const uint32_t size = uint32_t(tiles[i].size());
        WriterAppend(out, &ref, 1);
        WriterAppend(out, &size, 1);
        WriterAppend(out, tiles[i].data(), tiles[i].size());
    }
    return out;
}
