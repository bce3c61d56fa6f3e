#pragma once

// Plain geometry records of the host layer (points unless a name says pixels) and the interface orientations.

struct HostPoint
{
    float x = 0;
    float y = 0;
};

struct HostSize
{
    float width = 0;
    float height = 0;
};

struct HostRect
{
    HostPoint origin;
    HostSize size;

    bool Contains(HostPoint p) const
    {
        return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.width && p.y < origin.y + size.height;
    }
};

inline HostRect MakeHostRect(float x, float y, float w, float h)
{
    return HostRect{{x, y}, {w, h}};
}

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct HostAffineTransform
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static HostAffineTransform Identity() { return {}; }
    static HostAffineTransform Rotation(float radians);
    // `first` applied before `second`.
    static HostAffineTransform Concat(const HostAffineTransform& first, const HostAffineTransform& second);
    // The identity when the transform cannot be inverted.
    HostAffineTransform Inverted() const;
    HostPoint Apply(HostPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// Interface orientations in the host's numbering; landscape right is the home button on the right.
enum HostInterfaceOrientation
{
    kHostOrientationUnknown = 0,
    kHostOrientationPortrait = 1,
    kHostOrientationPortraitUpsideDown = 2,
    kHostOrientationLandscapeRight = 3,
    kHostOrientationLandscapeLeft = 4,
};

// Orientation masks: bit (1 << orientation), so portrait is 2 and all four together 30.
inline unsigned HostOrientationMask(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? 1u << orientation : 0u;
}
constexpr unsigned kHostOrientationMaskAll = 2 | 4 | 8 | 16;

inline bool HostOrientationIsLandscape(int orientation)
{
    return orientation == kHostOrientationLandscapeRight || orientation == kHostOrientationLandscapeLeft;
}
