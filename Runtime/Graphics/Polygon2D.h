#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"

class Sprite;

// A list of closed two-dimensional paths: the shape of a 2D polygon collider, and what sprite outlines trace.
class Polygon2D
{
public:
    using Path = std::vector<Vector2f>;

    // The default shape.
    Polygon2D() { Reset(); }

    // One path, the 2 x 2 square around the origin.
    void Reset();
    // Paths past count go; new ones are empty.
    void SetPathCount(int count);
    // Copies the points into an existing path (or the first of an empty list); logs an out-of-range index.
    void SetPath(int index, const Path& points);

    int GetPathCount() const { return int(m_Paths.size()); }
    const Path& GetPath(int index) const { return m_Paths[size_t(index)]; }
    Path& GetPath(int index) { return m_Paths[size_t(index)]; }

    // The sprite's outline shifted by offset in place of every path.
    void GenerateFromSprite(Sprite& sprite, const Vector2f& offset, float detail, uint8_t alphaTolerance,
                            bool holeDetection);

private:
    std::vector<Path> m_Paths;
};
