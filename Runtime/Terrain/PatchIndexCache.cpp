/*
 * Builds the index data that terrain patches draw with and caches it by edge mask. GetPatchIndices
 * looks up the slot of a mask; on the first request it has BuildIndices assemble a triangle list
 * from borders, corners and inner quads, tries to turn that into a strip, and stores the result as
 * 16-bit indices. The slots sit in one lazily allocated array without a lock, and freeing it
 * invalidates the pointers handed out before.
 */
#include "Runtime/Terrain/PatchIndexCache.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/TriangleStrip.h"
#include "Runtime/Utilities/InitCallbacks.h"

namespace
{
constexpr int kPatchIndexSlots = 16;
// Above the largest list: mask 15 gives 256 quads x 6 = 1536 indices, so the reserved vector
// doesn't grow while it is filled.
constexpr int kPatchListCapacity = 1734;

struct PatchIndexSlot
{
    bool built = false;
    int topology = kPrimitiveTriangleStripDeprecated;
    std::vector<uint16_t> indices;
};

// Null until the first request and again after cleanup, so a later request starts over with empty
// slots.
PatchIndexSlot* s_PatchIndexSlots = nullptr;

void FreePatchIndexSlots()
{
    delete[] s_PatchIndexSlots;
    s_PatchIndexSlots = nullptr;
}

[[maybe_unused]] const int s_PatchIndexCleanup = RegisterInitAndCleanupCallbacks(0, nullptr, &FreePatchIndexSlots, 0);

uint32_t PatchVertex(int x, int y)
{
    // The largest result is 16 * 17 + 16 = 288, which is why the cache can narrow the indices to
    // 16 bits.
    return uint32_t(x * 17 + y);
}

void AddPatchTriangle(std::vector<uint32_t>& list, int ax, int ay, int bx, int by, int cx, int cy)
{
    list.push_back(PatchVertex(ax, ay));
    list.push_back(PatchVertex(bx, by));
    list.push_back(PatchVertex(cx, cy));
}

struct PatchCorner
{
    // (x, y) is the inner vertex of the corner and (dx, dy) points from it towards the patch
    // centre. A layout mirrored along one axis only (dx * dy = -1) reverses the winding, so those
    // two corners swap it back.
    int x, y, dx, dy, sideBit, endBit;
    bool swapWinding;
};
constexpr PatchCorner kPatchCorners[4] = {
    {1, 15, +1, -1, 1, 4, true},
    {15, 15, -1, -1, 2, 4, false},
    {1, 1, +1, +1, 1, 8, false},
    {15, 1, -1, +1, 2, 8, true},
};
} // namespace

namespace PatchIndexCache
{
// Covers 2 to 14 along the border and leaves both ends to AddCorner. For border 0 and s = 2 the
// triangles are (19, 2, 20), (2, 4, 20) and (4, 21, 20): the odd border vertex 3 is skipped, which
// closes the seam with the coarser neighbour.
void AddEdge(std::vector<uint32_t>& list, int border)
{
    for (int k = 0; k < 6; ++k)
    {
        const int s = 2 + 2 * k;
        switch (border)
        {
        case 0:
            AddPatchTriangle(list, 1, s, 0, s, 1, s + 1);
            AddPatchTriangle(list, 0, s, 0, s + 2, 1, s + 1);
            AddPatchTriangle(list, 0, s + 2, 1, s + 2, 1, s + 1);
            break;
        case 1:
            AddPatchTriangle(list, 15, s, 15, s + 1, 16, s);
            AddPatchTriangle(list, 16, s, 15, s + 1, 16, s + 2);
            AddPatchTriangle(list, 16, s + 2, 15, s + 1, 15, s + 2);
            break;
        case 2:
            AddPatchTriangle(list, s, 16, s + 1, 15, s, 15);
            AddPatchTriangle(list, s + 1, 15, s, 16, s + 2, 16);
            AddPatchTriangle(list, s + 2, 16, s + 2, 15, s + 1, 15);
            break;
        default:
            AddPatchTriangle(list, s, 0, s, 1, s + 1, 1);
            AddPatchTriangle(list, s + 1, 1, s + 2, 0, s, 0);
            AddPatchTriangle(list, s + 2, 0, s + 1, 1, s + 2, 1);
            break;
        }
    }
}

// C is the inner vertex and A the patch's own corner; B and H are the odd vertices on the side and
// end borders. B is used only when the side is at full resolution, H only when the end is. With
// both bits set nothing is added, as the inner quads reach the corner themselves.
void AddCorner(std::vector<uint32_t>& list, int corner, int edgeMask)
{
    const PatchCorner& c = kPatchCorners[corner];
    struct Point
    {
        int x, y;
    };
    const Point C{c.x, c.y}, A{c.x - c.dx, c.y - c.dy}, B{c.x - c.dx, c.y}, D{c.x + c.dx, c.y},
        E{c.x + c.dx, c.y - c.dy}, F{c.x - c.dx, c.y + c.dy}, G{c.x, c.y + c.dy}, H{c.x, c.y - c.dy};
    auto add = [&](const Point& p, const Point& q, const Point& r) {
        if (c.swapWinding)
            AddPatchTriangle(list, q.x, q.y, p.x, p.y, r.x, r.y);
        else
            AddPatchTriangle(list, p.x, p.y, q.x, q.y, r.x, r.y);
    };
    const bool side = (edgeMask & c.sideBit) != 0;
    const bool end = (edgeMask & c.endBit) != 0;
    if (side && !end)
    {
        add(C, A, B);
        add(E, C, D);
        add(C, E, A);
    }
    else if (!side && end)
    {
        add(G, C, F);
        add(C, A, F);
        add(A, C, H);
    }
    else if (!side && !end)
    {
        add(C, F, G);
        add(E, C, D);
        add(C, A, F);
        add(C, E, A);
    }
}

std::vector<uint32_t> BuildIndices(int edgeMask)
{
    std::vector<uint32_t> list;
    list.reserve(kPatchListCapacity);
    for (int border = 0; border < 4; ++border)
        if ((edgeMask & (1 << border)) == 0)
            AddEdge(list, border);
    constexpr int kCornerBits[4][2] = {{1, 4}, {2, 4}, {1, 8}, {2, 8}};
    for (int corner = 0; corner < 4; ++corner)
        if ((edgeMask & kCornerBits[corner][0]) == 0 || (edgeMask & kCornerBits[corner][1]) == 0)
            AddCorner(list, corner, edgeMask);
    // The inner quads stop one row short of a stitched border and run up to a full one. Mask 0
    // gives 14 x 14 x 2 = 392 triangles here, with 4 x 18 from the edges and 4 x 4 from the
    // corners: 480 in total.
    const int x0 = (edgeMask & 1) == 0 ? 1 : 0;
    const int x1 = (edgeMask & 2) == 0 ? 15 : 16;
    const int y0 = (edgeMask & 8) == 0 ? 1 : 0;
    const int y1 = (edgeMask & 4) == 0 ? 15 : 16;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            AddPatchTriangle(list, x, y, x, y + 1, x + 1, y + 1);
            AddPatchTriangle(list, x, y, x + 1, y + 1, x + 1, y);
        }
    return list;
}

const uint16_t* GetPatchIndices(int edgeMask, int& indexCount, int* topology)
{
    if (s_PatchIndexSlots == nullptr)
        s_PatchIndexSlots = new PatchIndexSlot[kPatchIndexSlots];
    PatchIndexSlot& slot = s_PatchIndexSlots[edgeMask & 15];
    if (!slot.built)
    {
        const std::vector<uint32_t> list = BuildIndices(edgeMask & 15);
        std::vector<uint32_t> strip;
        // A mask the stripifier cannot turn into one strip keeps its triangle list, so its patches still draw.
        const bool stripped = StripifyTriangleList(list.data(), int(list.size()), strip);
        const std::vector<uint32_t>& source = stripped ? strip : list;
        // The slot isn't written again once built, so the returned pointer holds until cleanup.
        slot.indices.assign(source.begin(), source.end());
        slot.topology = stripped ? kPrimitiveTriangleStripDeprecated : kPrimitiveTriangles;
        slot.built = true;
    }
    indexCount = int(slot.indices.size());
    if (topology != nullptr)
        *topology = slot.topology;
    return slot.indices.data();
}

void Cleanup()
{
    FreePatchIndexSlots();
}
} // namespace PatchIndexCache
