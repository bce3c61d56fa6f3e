/*
 * Turns an indexed triangle list into a single strip. Init stores the triangles and, by sorting
 * their edges with RadixSorter, links those that share an edge. Compute follows these links: it
 * repeatedly takes the first free triangle in order of fewest neighbours, has ComputeBestStrip
 * grow a strip from it both ways with TrackStrip, and gathers the pieces in ChunkedIntArray
 * buffers for ConnectAllStrips to join. A tag per triangle keeps it from entering two strips. Init
 * must succeed before Compute; Stripifier runs both behind the mesh code's interface.
 * DecodeTextureCombiner is separate and unpacks bit fields.
 */
#include "Runtime/GfxDevice/TriangleStripifier.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Math/TriangleStrip.h"

namespace
{
// This is also the largest triangle count Init accepts. Edge numbers stop at 2, so a stored link
// never has both top bits set and cannot be mistaken for -1.
constexpr uint32_t kLinkTriangleMask = 0x3FFFFFFF;

uint8_t KeyByte(int32_t key, int pass)
{
    return uint8_t(uint32_t(key) >> (pass * 8));
}

bool KeyLess(int32_t a, int32_t b, bool isSigned)
{
    return isSigned ? a < b : uint32_t(a) < uint32_t(b);
}
} // namespace

// The keys stay where they are and only their indices move. The order left by the last call is
// first tested against the new keys, and the byte passes run only when it does not already ascend.
RadixSorter& RadixSorter::Sort(const int32_t* keys, uint32_t count, bool isSigned)
{
    // A different count starts from the identity order: the previous order may name keys this call lacks.
    if (m_Order.size() < count || count != m_Count)
    {
        m_Order.resize(count);
        m_Scratch.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Order[i] = i;
        m_Count = count;
    }
    if (count == 0)
        return *this;

    // One read fills the histograms of all four passes, because the number of keys with a given
    // byte does not depend on their order.
    std::memset(m_Histograms, 0, sizeof m_Histograms);
    bool sorted = true;
    int32_t previous = keys[m_Order[0]];
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t key = keys[m_Order[i]];
        if (sorted && KeyLess(key, previous, isSigned))
            sorted = false;
        previous = key;
        for (int pass = 0; pass < 4; ++pass)
            ++m_Histograms[pass][KeyByte(key, pass)];
    }
    if (sorted)
        return *this;

    for (int pass = 0; pass < 4; ++pass)
    {
        const uint32_t* histogram = m_Histograms[pass];
        // When every key shares this byte the pass would leave the order as it is, so any key,
        // here the first, can decide the test. Keys from 0 to 65535 therefore need at most two
        // passes.
        if (histogram[KeyByte(keys[0], pass)] == count)
            continue;
        uint32_t running = 0;
        // In two's complement the top byte of a negative key is 128 or more. For the keys 5 and -1
        // it is 0 and 255, so -1 gets offset 0 and 5 gets offset 1.
        if (isSigned && pass == 3)
        {
            // Negative keys (top byte 128 to 255) come first.
            for (int value = 128; value < 256; ++value)
            {
                m_Offsets[value] = running;
                running += histogram[value];
            }
            for (int value = 0; value < 128; ++value)
            {
                m_Offsets[value] = running;
                running += histogram[value];
            }
        }
        else
        {
            for (int value = 0; value < 256; ++value)
            {
                m_Offsets[value] = running;
                running += histogram[value];
            }
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t index = m_Order[i];
            // Reading in the current order and filling each bucket upwards keeps equal bytes in
            // sequence. Without this stability a pass would undo the work of the earlier ones.
            m_Scratch[m_Offsets[KeyByte(keys[index], pass)]++] = index;
        }
        m_Order.swap(m_Scratch);
    }
    return *this;
}

// 4096 bytes give a first block of 1024 values. The minimum of 1 is needed because a size of 0
// would stay 0 when doubled.
ChunkedIntArray::ChunkedIntArray(uint32_t firstBlockBytes)
    : m_NextBlockSize(std::max<uint32_t>(1, firstBlockBytes / sizeof(int32_t)))
{
}

// Growing never moves stored values, since a full block stays put and a new one is opened. The
// test for no blocks must come first because back() needs a non-empty vector.
void ChunkedIntArray::Add(int32_t value)
{
    if (m_Blocks.empty() || m_UsedInLast == m_BlockSizes.back())
    {
        m_Blocks.emplace_back(new int32_t[m_NextBlockSize]);
        m_BlockSizes.push_back(m_NextBlockSize);
        m_NextBlockSize *= 2;
        m_UsedInLast = 0;
    }
    m_Blocks.back()[m_UsedInLast++] = value;
    ++m_Count;
}

std::vector<int32_t> ChunkedIntArray::Collapse()
{
    std::vector<int32_t> all;
    all.reserve(m_Count);
    for (size_t b = 0; b < m_Blocks.size(); ++b)
    {
        // Only the last block can be partly filled; each earlier one was full before its successor
        // was opened.
        const uint32_t used = b + 1 == m_Blocks.size() ? m_UsedInLast : m_BlockSizes[b];
        all.insert(all.end(), m_Blocks[b].get(), m_Blocks[b].get() + used);
    }
    return all;
}

TriangleStripifier::TriangleStripifier() = default;
TriangleStripifier::~TriangleStripifier() = default;

bool TriangleStripifier::Init(uint32_t triangleCount, const uint32_t* indices)
{
    return BuildAdjacency(triangleCount, indices);
}

bool TriangleStripifier::Init(uint32_t triangleCount, const uint16_t* indices)
{
    return BuildAdjacency(triangleCount, indices);
}

// Lists each triangle's three edges with the smaller vertex first, so that both directions of an
// edge compare equal, then sorts them to bring shared edges together. An empty list with a
// non-null pointer succeeds.
template <class Index>
bool TriangleStripifier::BuildAdjacency(uint32_t triangleCount, const Index* indices)
{
    // Cleared before any early return, so that Compute refuses to run on the partial data of a
    // failed call.
    m_HasAdjacency = false;
    m_Triangles.clear();
    if (indices == nullptr || triangleCount > kLinkTriangleMask)
        return false;
    m_Triangles.resize(triangleCount);
    // The limit checked above keeps this within 32 bits: 0x3FFFFFFF * 3 is 0xBFFFFFFD.
    const uint32_t edgeCount = triangleCount * 3;
    std::vector<int32_t> smaller(edgeCount), larger(edgeCount), owner(edgeCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        Triangle& triangle = m_Triangles[t];
        for (int k = 0; k < 3; ++k)
        {
            triangle.vertices[k] = int32_t(indices[t * 3 + k]);
            triangle.links[k] = -1;
        }
        const int32_t* v = triangle.vertices;
        // This edge numbering must match the one in LinkTriangles and FindEdge, since it selects
        // the entry of links.
        const int32_t edges[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (int e = 0; e < 3; ++e)
        {
            smaller[t * 3 + e] = std::min(edges[e][0], edges[e][1]);
            larger[t * 3 + e] = std::max(edges[e][0], edges[e][1]);
            owner[t * 3 + e] = int32_t(t);
        }
    }

    RadixSorter sorter;
    // The last key weighs most, so edges end up ordered by larger vertex, then smaller, then
    // owner. Owners already ascend, so the first call just sets up the identity order.
    const uint32_t* order = sorter.Sort(owner.data(), edgeCount, true)
                                .Sort(smaller.data(), edgeCount, true)
                                .Sort(larger.data(), edgeCount, true)
                                .GetOrder();

    // Edges with the same two vertices are now together: two of them link their triangles, three or more are
    // an edge this strip builder cannot handle.
    uint32_t groupStart = 0;
    // The extra round at i == edgeCount closes the last group; the range test comes first so that
    // order is not read past its end.
    for (uint32_t i = 1; i <= edgeCount; ++i)
    {
        const bool sameEdge = i < edgeCount && smaller[order[i]] == smaller[order[groupStart]] &&
                              larger[order[i]] == larger[order[groupStart]];
        if (sameEdge)
            continue;
        const uint32_t groupSize = i - groupStart;
        if (groupSize > 2)
            return false;
        if (groupSize == 2)
        {
            const uint32_t e0 = order[groupStart];
            const uint32_t e1 = order[groupStart + 1];
            if (!LinkTriangles(uint32_t(owner[e0]), uint32_t(owner[e1]), smaller[e0], larger[e0]))
                return false;
        }
        groupStart = i;
    }
    m_HasAdjacency = true;
    return true;
}

// For triangles (0,1,2) and (2,1,3) the shared edge {1,2} is edge 2 of the first and edge 0 of the
// second. Triangle 0 then gets links[2] = 1, and triangle 1 gets links[0] = 0x80000000, that is
// index 0 with edge number 2.
bool TriangleStripifier::LinkTriangles(uint32_t t0, uint32_t t1, int32_t smaller, int32_t larger)
{
    // A degenerate triangle repeats an edge of its own; it is not its own neighbour.
    if (t0 == t1)
        return true;
    const auto findEdge = [&](const Triangle& triangle) -> int
    {
        const int32_t* v = triangle.vertices;
        const int32_t edges[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (int e = 0; e < 3; ++e)
            if (std::min(edges[e][0], edges[e][1]) == smaller && std::max(edges[e][0], edges[e][1]) == larger)
                return e;
        return -1;
    };
    const int e0 = findEdge(m_Triangles[t0]);
    const int e1 = findEdge(m_Triangles[t1]);
    if (e0 < 0 || e1 < 0)
        return false;
    // A neighbour's edge number 2 sets the sign bit, so a link must be compared with -1 and not
    // tested for being negative.
    m_Triangles[t0].links[e0] = int32_t(t1 | uint32_t(e1) << 30);
    m_Triangles[t1].links[e1] = int32_t(t0 | uint32_t(e0) << 30);
    return true;
}

namespace
{
// The edge number of {a, b} in a triangle (0 {A, B}, 1 {A, C}, 2 {B, C}), -1 when it has no such edge.
int FindEdge(const int32_t* v, int32_t a, int32_t b)
{
    const auto is = [&](int32_t x, int32_t y) { return (x == a && y == b) || (x == b && y == a); };
    if (is(v[0], v[1]))
        return 0;
    if (is(v[0], v[2]))
        return 1;
    if (is(v[1], v[2]))
        return 2;
    return -1;
}

// Whether the triangle's winding A -> B -> C -> A runs from `from` to `to`.
bool HasDirectedEdge(const int32_t* v, int32_t from, int32_t to)
{
    return (v[0] == from && v[1] == to) || (v[2] == from && v[0] == to) || (v[1] == from && v[2] == to);
}

// When a and b already cover all three corners, the result equals one of them, so the strip
// triangle repeats an index and has no area.
int32_t OppositeVertex(const int32_t* v, int32_t a, int32_t b)
{
    for (int k = 0; k < 3; ++k)
        if (v[k] != a && v[k] != b)
            return v[k];
    // Degenerate: two corners share a vertex.
    return v[0] == a || v[0] == b ? (v[1] == a || v[1] == b ? v[2] : v[1]) : v[0];
}
} // namespace

// Starts with the edge (a, b), appends the triangle's third vertex c, and crosses edge (b, c) into
// the neighbour until there is none, it is tagged or its winding does not fit. Returns the vertex
// count, two more than the triangles written. The caller must provide room for both arrays.
uint32_t TriangleStripifier::TrackStrip(uint32_t triangle, int32_t a, int32_t b, int direction, int32_t* strip,
                                        uint32_t* triangles, std::vector<uint8_t>& tags) const
{
    strip[0] = a;
    strip[1] = b;
    uint32_t i = 2;
    uint32_t t = triangle;
    for (;;)
    {
        const int32_t* v = m_Triangles[t].vertices;
        const int32_t c = OppositeVertex(v, a, b);
        strip[i] = c;
        triangles[i - 2] = t;
        tags[t] = 1;
        ++i;
        const int edge = FindEdge(v, b, c);
        if (edge < 0 || m_Triangles[t].links[edge] == -1)
            break;
        const uint32_t next = uint32_t(m_Triangles[t].links[edge]) & kLinkTriangleMask;
        const int nextDirection = direction ^ 1;
        const int32_t* nv = m_Triangles[next].vertices;
        // Strip triangles alternate in winding, so the neighbour must run b to c at direction 0
        // and c to b at direction 1. Accepting another would turn it over.
        const bool windingFits = nextDirection == 0 ? HasDirectedEdge(nv, b, c) : HasDirectedEdge(nv, c, b);
        if (!windingFits || tags[next] != 0)
            break;
        t = next;
        a = b;
        b = c;
        direction = nextDirection;
    }
    return i;
}

// Tries the triangle's three edges as starting edges, each taken along its winding, and keeps the
// longest strip; a tie goes to the earlier edge. Returns the number of triangles used, which is at
// least one because the starting triangle is always included.
uint32_t TriangleStripifier::ComputeBestStrip(uint32_t triangle, std::vector<uint8_t>& tags, ChunkedIntArray& indices,
                                              ChunkedIntArray& lengths)
{
    const uint32_t count = uint32_t(m_Triangles.size());
    const int32_t* r = m_Triangles[triangle].vertices;
    const int32_t starts[3][2] = {{r[0], r[1]}, {r[2], r[0]}, {r[1], r[2]}};
    std::vector<int32_t> strips[3];
    std::vector<uint32_t> stripTriangles[3];
    uint32_t total[3];
    uint32_t forward[3];
    for (int k = 0; k < 3; ++k)
    {
        // Each attempt tags a private copy, so the losing attempts do not use up triangles. Both
        // walks of an attempt share it, which keeps the second off the triangles of the first.
        std::vector<uint8_t> tagsCopy = tags;
        std::vector<int32_t>& strip = strips[k];
        std::vector<uint32_t>& tris = stripTriangles[k];
        // A strip through all the triangles has count + 2 vertices, which fits.
        strip.assign(count + 5, -1);
        tris.assign(count + 5, 0);
        const uint32_t n = TrackStrip(triangle, starts[k][0], starts[k][1], 0, strip.data(), tris.data(), tagsCopy);
        std::reverse(strip.begin(), strip.begin() + n);
        std::reverse(tris.begin(), tris.begin() + (n - 2));
        // After the reversal the start triangle lies at the end as c, b, a. The second walk begins
        // on it again from (c, b), rewrites those three vertices and leaves through edge (a, b),
        // growing the strip the other way. The three shared vertices are counted once in the
        // total.
        const uint32_t m = TrackStrip(triangle, strip[n - 3], strip[n - 2], 1, strip.data() + (n - 3),
                                      tris.data() + (n - 3), tagsCopy);
        total[k] = n + m - 3;
        forward[k] = n;
    }
    int best = 0;
    if (total[1] > total[best])
        best = 1;
    if (total[2] > total[best])
        best = 2;

    uint32_t length = total[best];
    // Taken before padding can lengthen the strip, so the repeated vertex is not counted as a
    // triangle.
    const uint32_t triangleCount = length - 2;
    for (uint32_t i = 0; i < triangleCount; ++i)
        tags[stripTriangles[best][i]] = 1;

    std::vector<int32_t>& strip = strips[best];
    // Leaves room for the one vertex that may be repeated at the front.
    strip.resize(std::max<size_t>(strip.size(), length + 1));
    // The start triangle reads c, b, a from index n - 3, where n is the forward count. An odd
    // index flips it back to its own winding, but an odd n gives an even index and needs the
    // correction below.
    if (forward[best] & 1)
    {
        // The first triangle sits at an odd position: turn the strip so it keeps its winding.
        if (length == 3 || length == 4)
        {
            // Swapping the middle vertices flips one or two triangles without padding: c, b, a
            // becomes c, a, b.
            std::swap(strip[1], strip[2]);
        }
        else
        {
            std::reverse(strip.begin(), strip.begin() + length);
            // Reversed, the start triangle reads a, b, c from index length - n, which must be
            // even. With length 6 and n = 3 it is 3, so repeating the first vertex moves it to 4
            // at the cost of one degenerate triangle.
            if ((length - forward[best]) & 1)
            {
                std::copy_backward(strip.begin(), strip.begin() + length, strip.begin() + length + 1);
                ++length;
            }
        }
    }
    for (uint32_t i = 0; i < length; ++i)
        indices.Add(strip[i]);
    lengths.Add(int32_t(length));
    return triangleCount;
}

// Replaces the result even when it returns false. The adjacency is only read, so the call can be
// repeated; no triangles give true with an empty result.
bool TriangleStripifier::Compute(StripifierResult& result)
{
    result = StripifierResult();
    if (!m_HasAdjacency)
        return false;
    const uint32_t count = uint32_t(m_Triangles.size());
    ChunkedIntArray lengths(4096);
    ChunkedIntArray indices(4096);

    std::vector<uint8_t> tags(count, 0);
    std::vector<int32_t> connectivity(count);
    for (uint32_t t = 0; t < count; ++t)
        connectivity[t] = int32_t(
            std::count_if(m_Triangles[t].links, m_Triangles[t].links + 3, [](int32_t link) { return link != -1; }));
    RadixSorter sorter;
    const uint32_t* order = sorter.Sort(connectivity.data(), count, true).GetOrder();

    uint32_t done = 0;
    uint32_t cursor = 0;
    int32_t stripCount = 0;
    while (done < count)
    {
        // Tags are never cleared during the run, so the cursor need not go back. It cannot pass
        // the end, because done < count means that an untagged triangle remains.
        while (tags[order[cursor]] != 0)
            ++cursor;
        done += ComputeBestStrip(order[cursor], tags, indices, lengths);
        ++stripCount;
    }

    StripifierResult strips;
    strips.stripCount = stripCount;
    strips.stripLengths = lengths.Collapse();
    strips.stripIndices = indices.Collapse();
    result.stripIndices = ConnectAllStrips(strips);
    result.stripCount = count > 0 ? 1 : 0;
    if (count > 0)
        result.stripLengths.assign(1, int32_t(result.stripIndices.size()));
    return true;
}

// Each strip must start at an even position of the output, or at an odd one without its repeated
// first vertex, to keep its winding. Empty strips are skipped before their first index is read.
std::vector<int32_t> ConnectAllStrips(const StripifierResult& strips)
{
    std::vector<int32_t> out;
    out.reserve(strips.stripIndices.size() + strips.stripLengths.size() * 3);
    size_t start = 0;
    for (size_t s = 0; s < strips.stripLengths.size(); ++s)
    {
        const size_t length = size_t(strips.stripLengths[s]);
        const int32_t* strip = strips.stripIndices.data() + start;
        start += length;
        if (length == 0)
            continue;
        size_t first = 0;
        if (!out.empty())
        {
            const bool odd = (out.size() & 1) != 0;
            const int32_t previousLast = out.back();
            out.push_back(previousLast);
            out.push_back(strip[0]);
            // After 0 1 2, the strip 5 6 7 is joined as 0 1 2 2 5 5 5 6 7 and starts at index 6.
            // If it is already padded as 5 5 6 7, dropping one 5 has the same effect with a
            // shorter join.
            if (odd)
            {
                if (length > 1 && strip[1] == strip[0])
                    first = 1;
                else
                    out.push_back(strip[0]);
            }
        }
        out.insert(out.end(), strip + first, strip + length);
    }
    return out;
}

// Arguments 0 and 1 come from bits 16-23 and 0-7, each with the modifier in the low two bits and
// the source in the upper six. The top byte is the scale.
TextureCombinerDecoded DecodeTextureCombiner(uint32_t combiner, bool allowOperation10)
{
    TextureCombinerDecoded d;
    d.modifiers[0] = int((combiner >> 16) & 3);
    d.sources[0] = int((combiner >> 18) & 0x3F);
    d.modifiers[1] = int(combiner & 3);
    d.sources[1] = int((combiner >> 2) & 0x3F);
    d.scale = int(combiner >> 24);
    // Bit 15 selects the form with a third argument, where bits 13-14 index the operation table.
    // With 0xC000 the index is 2, giving operation 10, or 5 when 10 is not allowed. Otherwise bits
    // 8-15 are the operation itself, at most 127.
    if (combiner & 0x8000)
    {
        static const int kOperations[4] = {5, 8, 10, 9};
        d.modifiers[2] = int((combiner >> 8) & 3);
        // Bits 11-12 supply the upper part and the low bit is forced on, so this source is 1, 3, 5
        // or 7.
        d.sources[2] = int(((combiner >> 10) & 6) | 1);
        const int k = int((combiner >> 13) & 3);
        d.operation = (k == 2 && !allowOperation10) ? 5 : kOperations[k];
    }
    else
    {
        d.operation = int((combiner >> 8) & 0xFF);
    }
    return d;
}

namespace
{
class Stripifier : public TriangleStripifierInterface
{
public:
    bool Stripify(int triangleCount, const uint32_t* indices) override
    {
        return triangleCount >= 0 && m_Stripifier.Init(uint32_t(triangleCount), indices) &&
               m_Stripifier.Compute(m_Result);
    }
    // The pointers lead into this object's own vectors, so they do not outlive it or the next
    // successful Stripify.
    bool GetStrips(int& stripCount, const int32_t*& lengths, const int32_t*& indices) override
    {
        stripCount = m_Result.stripCount;
        lengths = m_Result.stripLengths.data();
        indices = m_Result.stripIndices.data();
        return true;
    }

private:
    TriangleStripifier m_Stripifier;
    StripifierResult m_Result;
};

// Each call allocates a separate object and keeps no pointer to it, so releasing it is up to the
// caller.
TriangleStripifierInterface* MakeStripifier()
{
    return new Stripifier;
}
} // namespace

void InstallTriangleStripifier()
{
    SetTriangleStripifierFactory(&MakeStripifier);
}
