/*
 * Expands 16-bit triangle strips into triangle lists, and converts a list back into a single
 * strip. One template walks the strip for counting, writing and appending alike, so the count
 * matches what the writers produce. The way back goes through a process-wide factory pointer,
 * which has to be set before a conversion can succeed.
 */
#include "Runtime/Math/TriangleStrip.h"

#include <memory>

namespace
{
TriangleStripifierFactory g_StripifierFactory = nullptr;

inline bool IsDegenerate(uint16_t a, uint16_t b, uint16_t c)
{
    return a == b || a == c || b == c;
}

// Winding follows the strip position, so a skipped degenerate triangle still counts towards the
// parity of the next one. The strip 0, 1, 2, 3 gives (0, 1, 2) and then (2, 1, 3); fewer than 3
// indices give nothing.
template <class Write>
void ForEachStripTriangle(const uint16_t* strip, int length, Write write)
{
    for (int k = 0; k + 2 < length; ++k)
    {
        uint16_t a = strip[k], b = strip[k + 1], c = strip[k + 2];
        if (IsDegenerate(a, b, c))
            continue;
        if (k & 1)
            write(b, a, c);
        else
            write(a, b, c);
    }
}
}

int CountStripTriangles(const uint16_t* strip, int length)
{
    int count = 0;
    ForEachStripTriangle(strip, length, [&](uint16_t, uint16_t, uint16_t) { ++count; });
    return count;
}

void StripToTriangleList(const uint16_t* strip, int length, uint16_t* output)
{
    ForEachStripTriangle(strip, length, [&](uint16_t a, uint16_t b, uint16_t c) {
        *output++ = a;
        *output++ = b;
        *output++ = c;
    });
}

void AppendStripAsTriangles(const uint16_t* strip, int length, std::vector<uint32_t>& list)
{
    size_t start = list.size();
    // Counting first lets the list grow once; the write pointer is taken afterwards because
    // resizing may move the storage.
    list.resize(start + 3 * (size_t)CountStripTriangles(strip, length));
    uint32_t* output = list.data() + start;
    ForEachStripTriangle(strip, length, [&](uint16_t a, uint16_t b, uint16_t c) {
        *output++ = a;
        *output++ = b;
        *output++ = c;
    });
}

void SetTriangleStripifierFactory(TriangleStripifierFactory factory)
{
    g_StripifierFactory = factory;
}

bool StripifyTriangleList(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& output)
{
    output.clear();
    if (indexCount <= 0 || !g_StripifierFactory)
        return false;
    std::unique_ptr<TriangleStripifierInterface> stripifier(g_StripifierFactory());
    if (!stripifier || !stripifier->Stripify(indexCount / 3, triangles))
        return false;
    int stripCount = 0;
    const int32_t* lengths = nullptr;
    const int32_t* indices = nullptr;
    if (!stripifier->GetStrips(stripCount, lengths, indices) || stripCount != 1 || lengths[0] < 0)
        return false;
    // Copied before the stripifier is destroyed on return, since its arrays need not outlive it.
    std::vector<uint32_t> strip(indices, indices + lengths[0]);
    output.swap(strip);
    return true;
}
