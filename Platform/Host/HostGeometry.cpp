/*
 * Builds rotations, chains transforms and inverts them for the mapping given in the header, by
 * value and with no shared state.
 */
#include "Platform/Host/HostGeometry.h"

#include <cmath>

HostAffineTransform HostAffineTransform::Rotation(float radians)
{
    HostAffineTransform t;
    float s = std::sin(radians), c = std::cos(radians);
    // Quarter turns come out exact, so a rotated size swaps width and height without a rounding residue.
    auto snap = [](float v) {
        if (std::fabs(v) < 1e-6f)
            return 0.0f;
        if (std::fabs(std::fabs(v) - 1) < 1e-6f)
            return std::copysign(1.0f, v);
        return v;
    };
    t.a = snap(c);
    t.b = snap(s);
    t.c = snap(-s);
    t.d = snap(c);
    return t;
}

HostAffineTransform HostAffineTransform::Concat(const HostAffineTransform& t1, const HostAffineTransform& t2)
{
    HostAffineTransform r;
    r.a = t1.a * t2.a + t1.b * t2.c;
    r.b = t1.a * t2.b + t1.b * t2.d;
    r.c = t1.c * t2.a + t1.d * t2.c;
    r.d = t1.c * t2.b + t1.d * t2.d;
    // The first shift passes through the second matrix before the second shift is added: a move by
    // (10, 0) followed by a quarter turn gives tx = 0, ty = 10.
    r.tx = t1.tx * t2.a + t1.ty * t2.c + t2.tx;
    r.ty = t1.tx * t2.b + t1.ty * t2.d + t2.ty;
    return r;
}

HostAffineTransform HostAffineTransform::Inverted() const
{
    float det = a * d - b * c;
    // A NaN or infinite determinant takes the same way out as zero, so the divisions below get a
    // finite, nonzero divisor.
    if (det == 0 || !std::isfinite(det))
        return Identity();
    HostAffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}
