#pragma once

#include <cstdint>
#include <vector>

// Writes tile data blocks and tile set blobs from a grid of walkable cells: each walkable cell becomes a square
// polygon (its area the cell's), cells of one tile share their corners and link by inner edges, edges on a tile's
// rim face their neighbouring tile, and off-mesh pairs become off-mesh records in the tile that holds their start.
// The navigation mesh asset's builder and the tests make their meshes with it; carving writes blocks of its own.
struct dtGridSource
{
    float origin[3] = {0, 0, 0};
    float cellSize = 1.0f;
    int width = 0;     // cells along x
    int depth = 0;     // cells along z
    int tileCells = 8; // cells along each side of a tile
    // Per cell, x fastest: 0 not walkable, else the area + 1.
    std::vector<uint8_t> cells;
    // Per corner ((width + 1) x (depth + 1), x fastest): the surface height; empty for origin[1] everywhere.
    std::vector<float> cornerHeights;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentClimb = 0.4f;
    bool boundsTree = true;
    bool detail = true; // detail triangles; without them the tile says so in its flags

    struct OffMesh
    {
        float start[3];
        float end[3];
        float radius;
        bool bidirectional;
        uint8_t area;
    };
    std::vector<OffMesh> offMesh;

    int TilesX() const { return (width + tileCells - 1) / tileCells; }
    int TilesZ() const { return (depth + tileCells - 1) / tileCells; }
};

// The block of tile (tx, tz); empty when the tile holds no walkable cell and no off-mesh record.
std::vector<uint8_t> dtWriteTileData(const dtGridSource& source, int tx, int tz);
// Every non-empty tile of the grid, each under the reference a mesh configured from the set gives it.
std::vector<uint8_t> dtWriteTileSet(const dtGridSource& source);
