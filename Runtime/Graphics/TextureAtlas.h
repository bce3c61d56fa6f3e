#pragma once

#include <vector>

#include "Runtime/Math/Rect.h"

class Texture2D;

// A node of the packing tree: leaves hold a texture, inner nodes have both children. Nodes own their children.
struct AtlasNode
{
    AtlasNode* children[2] = {nullptr, nullptr};
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool taken = false;

    AtlasNode() = default;
    AtlasNode(float inX, float inY, float w, float h) : x(inX), y(inY), width(w), height(h) {}
    ~AtlasNode() { ReleaseChildren(); }
    AtlasNode(const AtlasNode&) = delete;
    AtlasNode& operator=(const AtlasNode&) = delete;

    void ReleaseChildren();
    // Frees every descendant and clears the taken flag.
    void Reset();
    // The leaf that takes a width x height texture with padding pixels right of and below it, or null.
    // blockAligned keeps cuts on multiples of 4 for compressed blocks.
    AtlasNode* Insert(float w, float h, int padding, bool blockAligned);
};

// Packs the textures into the atlas (re-initialised to the size it needs, at most maximumSize) and gives each
// its rectangle in normalised atlas coordinates: a null entry (0, 0, 0, 0), a repeated one the same place.
// upload 1 finishes the atlas (mip levels, upload). False when the textures cannot fit at all.
bool BuildTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                       int padding, int upload, int makeNoLongerReadable);
// Placement and pixel copy of distinct, non-null textures.
bool FillTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* rects,
                      int padding, int initFlags);
