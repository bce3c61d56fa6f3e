#pragma once

#include <cstddef>
#include <cstdint>

// The byte formats of the navigation core: the tile data block (a header and eight record sections) and the tile
// set blob that carries several blocks, both little-endian with y up; and the result word and polygon references
// every operation of the core uses.

using dtResult = uint32_t;
using dtPolyHandle = uint32_t;
using dtTileHandle = uint32_t;

constexpr dtResult DT_FAILURE = 0x80000000u;
constexpr dtResult DT_SUCCESS = 0x40000000u;
constexpr dtResult DT_IN_PROGRESS = 0x20000000u;
constexpr dtResult DT_WRONG_MAGIC = 0x00000001u;
constexpr dtResult DT_WRONG_VERSION = 0x00000002u;
constexpr dtResult DT_OUT_OF_MEMORY = 0x00000004u;
constexpr dtResult DT_INVALID_PARAM = 0x00000008u;
constexpr dtResult DT_BUFFER_TOO_SMALL = 0x00000010u;
constexpr dtResult DT_OUT_OF_NODES = 0x00000020u;
constexpr dtResult DT_PARTIAL_RESULT = 0x00000040u;
constexpr dtResult DT_DETAIL_MASK = 0x00FFFFFFu;

inline bool dtFailed(dtResult result)
{
    return (result & DT_FAILURE) != 0;
}
inline bool dtSucceeded(dtResult result)
{
    return (result & DT_SUCCESS) != 0;
}
inline bool dtInProgress(dtResult result)
{
    return (result & DT_IN_PROGRESS) != 0;
}
inline bool dtHasDetail(dtResult result, dtResult detail)
{
    return (result & detail) != 0;
}

constexpr uint32_t DT_TILE_MAGIC = 0x444E4156u;
constexpr int32_t DT_TILE_VERSION = 13;
constexpr uint32_t DT_TILE_SET_MAGIC = 0x4D534554u;
constexpr int32_t DT_TILE_SET_VERSION = 1;

constexpr int DT_MAX_POLY_VERTS = 6;
constexpr uint32_t DT_NULL_LINK = 0xFFFFFFFFu;
constexpr uint16_t DT_BORDER_EDGE = 0x8000;
constexpr uint8_t DT_NO_SIDE = 0xFF;
constexpr uint8_t DT_POLY_GROUND = 0;
constexpr uint8_t DT_POLY_OFFMESH = 1;
constexpr uint32_t DT_TILE_NO_DETAIL = 1;
constexpr float DT_FLOAT_MAX = 3.4028235e38f;
// The largest tile coordinate either way: the grid clamps positions to it, and a neighbour's stays an int.
constexpr int32_t kNavMaxTileCoordinate = 1 << 24;

struct dtTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userValue;
    int32_t polyCount;
    int32_t vertCount;
    int32_t linkCapacity;
    int32_t detailRangeCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t boundsNodeCount;
    int32_t offMeshCount;
    int32_t offMeshBase;
    uint32_t flags;
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float boundsMin[3];
    float boundsMax[3];
    float boundsQuantFactor;
};
static_assert(sizeof(dtTileHeader) == 104);

struct dtPolygon
{
    uint32_t firstLink;
    uint16_t verts[DT_MAX_POLY_VERTS];
    uint16_t neighbours[DT_MAX_POLY_VERTS];
    uint32_t walkMask;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t pad[2];

    uint8_t GetArea() const { return areaAndType & 0x3f; }
    uint8_t GetType() const { return uint8_t(areaAndType >> 6); }
    void SetArea(uint8_t area) { areaAndType = uint8_t((areaAndType & 0xc0) | (area & 0x3f)); }
    void SetType(uint8_t type) { areaAndType = uint8_t((areaAndType & 0x3f) | (type << 6)); }
};
static_assert(sizeof(dtPolygon) == 36);

struct dtPolyLink
{
    uint32_t target;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t portalMin;
    uint8_t portalMax;
};
static_assert(sizeof(dtPolyLink) == 12);

struct dtDetailRange
{
    uint32_t firstVert;
    uint32_t firstTri;
    uint16_t vertCount;
    uint16_t triCount;
};
static_assert(sizeof(dtDetailRange) == 12);

struct dtBoundsNode
{
    uint16_t boundsMin[3];
    uint16_t boundsMax[3];
    int32_t index;
};
static_assert(sizeof(dtBoundsNode) == 16);

struct dtOffMeshRecord
{
    float start[3];
    float end[3];
    float radius;
    float cost;
    uint16_t poly;
    uint8_t flags;
    uint8_t side;
    uint32_t userValue;
};
static_assert(sizeof(dtOffMeshRecord) == 40);
constexpr uint8_t DT_OFFMESH_BIDIRECTIONAL = 1;

struct dtMeshGrid
{
    float origin[3];
    float tileWidth;
    float tileDepth;
    int32_t maxTiles;
    int32_t maxPolys;
};
static_assert(sizeof(dtMeshGrid) == 28);

struct dtTileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    dtMeshGrid grid;
};
static_assert(sizeof(dtTileSetHeader) == 40);

// Where each section of a tile data block starts, from its header's counts.
struct dtTileSections
{
    size_t verts;
    size_t polys;
    size_t links;
    size_t detailRanges;
    size_t detailVerts;
    size_t detailTris;
    size_t boundsNodes;
    size_t offMeshRecords;
    size_t end;
};
// False for negative counts.
bool dtTileSectionOffsets(const dtTileHeader& header, dtTileSections& out);

// The checks a block passes before the mesh works on it in place: the magic and version, a size equal to the sum
// of the sections, every index and count in range, and finite vertices, bounds and quantisation factor. DT_SUCCESS, or DT_FAILURE with DT_WRONG_MAGIC,
// DT_WRONG_VERSION or DT_INVALID_PARAM.
dtResult dtValidateTileData(const uint8_t* data, size_t size);

// Portal fractions as the link records store them: t in [0, 1] as 0..255.
uint8_t dtPortalByte(float t);
float dtPortalFraction(uint8_t value);
