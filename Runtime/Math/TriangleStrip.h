#pragma once

#include <cstdint>
#include <vector>

// Triangle strips of 16-bit indices: positions k, k+1, k+2 form a triangle, odd positions with reversed winding;
// a triangle with two equal indices is degenerate and produces nothing.

int CountStripTriangles(const uint16_t* strip, int length);
// Writes 3 indices per non-degenerate triangle; the caller sizes output with CountStripTriangles.
void StripToTriangleList(const uint16_t* strip, int length, uint16_t* output);
// Appends 3 indices per non-degenerate triangle.
void AppendStripAsTriangles(const uint16_t* strip, int length, std::vector<uint32_t>& list);

// The stripifier of the graphics layer, reached through a factory it installs at start-up.
class TriangleStripifierInterface
{
public:
    virtual ~TriangleStripifierInterface() {}
    virtual bool Stripify(int triangleCount, const uint32_t* indices) = 0;
    // All strips: their count, their lengths and their indices back to back; valid until the next call.
    virtual bool GetStrips(int& stripCount, const int32_t*& lengths, const int32_t*& indices) = 0;
};

typedef TriangleStripifierInterface* (*TriangleStripifierFactory)();
void SetTriangleStripifierFactory(TriangleStripifierFactory factory);

// Converts a triangle list to one strip; false with an empty output when there is no stripifier, the list is empty,
// or the stripifier fails or needs more than one strip.
bool StripifyTriangleList(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& output);
