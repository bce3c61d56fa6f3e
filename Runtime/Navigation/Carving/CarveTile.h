#pragma once

#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Navigation/Carving/CarvePolygonMesh.h"

struct dtMeshTile;

// Cutting obstacle boxes out of one tile: the volume an agent must not reach for each box, the tile's ground
// polygons in a carve mesh, and the carved tile data block.

constexpr int kCarveMaxTilePolygons = 4096;

// An obstacle box: local box -extents..+extents through the matrix; bounds is its world box.
struct CarveBox
{
    Matrix4x4f matrix;
    Vector3f extents;
    Vector3f boundsMin;
    Vector3f boundsMax;
};

// The planes, relative to the tile centre, around the points where an agent (radius, height) would overlap
// the box: 6 for a box aligned with the world axes, up to 12. False when an axis of the matrix vanishes.
bool BuildCarveShape(const CarveBox& box, const Vector3f& tileCentre, float agentRadius, float agentHeight,
                     CarveShape& out);
// Every vertex of the tile and its ground polygons, moved by -tileCentre. False without a tile.
bool LoadTilePolygons(const dtMeshTile* tile, CarvePolygonMesh& builder, const Vector3f& tileCentre);
// The tile data block of the finalized carve mesh with the source tile's off-mesh connections after it;
// allocated with the navigation core's allocator, or null (more than 4096 polygons, logged, or no memory).
uint8_t* BuildCarvedTileData(const CarvePolygonMesh& builder, const dtMeshTile& source, const Vector3f& tileCentre,
                             int32_t& size);
// The carved block of the tile under the boxes (in their order); null when the tile keeps its data: no box
// makes a shape, no polygon is touched, the vertex limit is hit, or the block cannot be built.
uint8_t* CarveTileData(const dtMeshTile* tile, const CarveBox* boxes, int count, int32_t& size);
