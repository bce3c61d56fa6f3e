/*
 * Stores a rectangle as corner and size, so the far edges are sums worked out on each call.
 */
#pragma once

// A rectangle as x, y (the minimum corner), width and height.
struct Rectf
{
    float x, y, width, height;

    Rectf() = default;
    constexpr Rectf(float inX, float inY, float w, float h) : x(inX), y(inY), width(w), height(h) {}

    float GetXMin() const { return x; }
    float GetYMin() const { return y; }
    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }

    // Half-open: with x = 0 and width = 10, 0 is inside and 10 is not, so neighbours sharing an
    // edge don't both claim it. A zero or negative size contains nothing.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }

    bool operator==(const Rectf& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
    bool operator!=(const Rectf& r) const { return !(*this == r); }
};

static_assert(sizeof(Rectf) == 16);
