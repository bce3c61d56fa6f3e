#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Orders key indices by 32-bit keys with byte-wise passes, least significant first. A sorter keeps its order
// between calls of the same count, so sorting by several keys in turn (last key most significant) is stable.
class RadixSorter
{
public:
    // After the call GetOrder() lists the key indices in ascending key order.
    RadixSorter& Sort(const int32_t* keys, uint32_t count, bool isSigned);
    const uint32_t* GetOrder() const { return m_Order.data(); }

private:
    std::vector<uint32_t> m_Order;
    std::vector<uint32_t> m_Scratch;
    uint32_t m_Count = 0;
    uint32_t m_Histograms[4][256];
    uint32_t m_Offsets[256];
};

// An append-only array of 32-bit values in blocks that double in size, copied together once at the end.
class ChunkedIntArray
{
public:
    explicit ChunkedIntArray(uint32_t firstBlockBytes);
    void Add(int32_t value);
    uint32_t GetCount() const { return m_Count; }
    // All values in one buffer the caller owns; empty when nothing was added.
    std::vector<int32_t> Collapse();

private:
    std::vector<std::unique_ptr<int32_t[]>> m_Blocks;
    std::vector<uint32_t> m_BlockSizes;
    uint32_t m_NextBlockSize;
    uint32_t m_UsedInLast = 0;
    uint32_t m_Count = 0;
};

struct StripifierResult
{
    int32_t stripCount = 0;
    std::vector<int32_t> stripLengths;
    std::vector<int32_t> stripIndices;
};

// Turns an indexed triangle list into one triangle strip: strips grow greedily from the least connected
// triangles, each triangle keeps its winding, and the strips are joined with degenerate triangles.
class TriangleStripifier
{
public:
    TriangleStripifier();
    ~TriangleStripifier();

    // Builds the triangles' edge adjacency; false when an edge is shared by three or more triangles.
    bool Init(uint32_t triangleCount, const uint32_t* indices);
    bool Init(uint32_t triangleCount, const uint16_t* indices);
    // False before a successful Init.
    bool Compute(StripifierResult& result);

private:
    struct Triangle
    {
        int32_t vertices[3];
        int32_t links[3]; // neighbour index in bits 0-29, the neighbour's edge number in bits 30-31; -1 none
    };

    template <class Index>
    bool BuildAdjacency(uint32_t triangleCount, const Index* indices);
    bool LinkTriangles(uint32_t t0, uint32_t t1, int32_t smaller, int32_t larger);
    uint32_t ComputeBestStrip(uint32_t triangle, std::vector<uint8_t>& tags, ChunkedIntArray& indices,
                              ChunkedIntArray& lengths);
    uint32_t TrackStrip(uint32_t triangle, int32_t a, int32_t b, int direction, int32_t* strip, uint32_t* triangles,
                        std::vector<uint8_t>& tags) const;

    std::vector<Triangle> m_Triangles;
    bool m_HasAdjacency = false;
};

// Joins strips into one with two degenerate indices between strips, and one more where the join would flip
// the winding of the next strip.
std::vector<int32_t> ConnectAllStrips(const StripifierResult& strips);

// One texture stage's combiner word unpacked: operation, three arguments (modifier and source) and the scale.
struct TextureCombinerDecoded
{
    int operation = 0;
    int modifiers[3] = {};
    int sources[3] = {};
    int scale = 0;
};
TextureCombinerDecoded DecodeTextureCombiner(uint32_t combiner, bool allowOperation10);

// Makes the stripifier the one the mesh code reaches (StripifyTriangleList).
void InstallTriangleStripifier();
