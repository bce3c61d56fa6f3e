#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"

// What the GUI texture drawing and the GUI texture element share: their vertex layout, index tables and pixel
// rounding.

// Position, colour and first texture coordinate, 24 bytes, as the dynamic buffer lays out those channels.
struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUITextureVertex) == 24, "GUI texture vertices are 24 bytes");

// The channel mask of GUITextureVertex.
uint32_t GetGUITextureChannelMask();

extern const uint16_t kGUIQuadIndices[6];
// Over a 4 by 4 grid of vertices numbered row by row.
extern const uint16_t kGUINineSliceIndices[54];

// To the nearest integer, halves up (-2.5 gives -2). In double: in float, -2 - 0.99999994 is already -3.
inline int RoundGUICoordinate(float v)
{
    double t = double(v) + 0.5;
    if (t < 0.0)
        t -= double(0.99999994f);
    return int(t);
}
