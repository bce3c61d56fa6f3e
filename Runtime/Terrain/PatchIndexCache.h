#pragma once

#include <cstdint>
#include <vector>

// The index lists of a 17 x 17 terrain patch, one per edge mask: bit 1 the left border (x = 0), 2 the right
// (x = 16), 4 the top (y = 16), 8 the bottom (y = 0). A set bit draws its border at full resolution; a clear
// bit stitches it to a neighbour one level coarser, using only its even vertices. Vertex (x, y) is x * 17 + y.
// Each list is built on first use and kept until shutdown. Main thread only.
namespace PatchIndexCache
{
// The cached indices of the mask (its low four bits), 16-bit, for the topology it answers: one triangle strip,
// or the triangle list itself where no single strip could be made of it.
const uint16_t* GetPatchIndices(int edgeMask, int& indexCount, int* topology = nullptr);
// The triangle list of the mask: 1440 + 24 x (set bits) indices, tiling the 256 quads exactly.
std::vector<uint32_t> BuildIndices(int edgeMask);
// One stitched border (0 left, 1 right, 2 top, 3 bottom) and one corner (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right); each appends its triangles.
void AddEdge(std::vector<uint32_t>& list, int border);
void AddCorner(std::vector<uint32_t>& list, int corner, int edgeMask);
// Frees every cached list (engine shutdown).
void Cleanup();
} // namespace PatchIndexCache
