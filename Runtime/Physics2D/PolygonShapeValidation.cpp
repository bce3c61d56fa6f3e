/*
 * Decides whether a small set of points can become a Box2D polygon, and glues triangles into
 * larger convex polygons. The validator drops near-duplicate points, wraps a hull around the rest
 * and measures it, so the input order does not matter. The merger works on loops of indices into
 * one vertex array: Join builds the union of two loops, and IsConvex decides whether it may
 * replace them. No state is kept between calls.
 */
#include "Runtime/Physics2D/PolygonShapeValidation.h"

#include <algorithm>
#include <cmath>

namespace
{
// The square of 0.05, so distances can be compared without a square root.
constexpr float kWeldDistanceSquared = 0.0025f;
// The square of kFloatEpsilon, compared with squared edge lengths.
constexpr float kEdgeLengthSquared = 1.4210855e-14f;
constexpr float kFloatEpsilon = 1.1920929e-7f;

float Cross(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

Vector2f Sub(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}

float LengthSquared(const Vector2f& v)
{
    return v.x * v.x + v.y * v.y;
}

// Every turn of the loop is to the left (or straight): counter-clockwise and convex.
bool IsConvex(const std::vector<Vector2f>& vertices, const std::vector<int32_t>& loop)
{
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2f& a = vertices[size_t(loop[i])];
        const Vector2f& b = vertices[size_t(loop[(i + 1) % n])];
        const Vector2f& c = vertices[size_t(loop[(i + 2) % n])];
        // The small negative tolerance lets straight corners pass despite rounding: (0,0), (1,0),
        // (2,0) gives a cross product of 0.
        if (Cross(Sub(b, a), Sub(c, b)) < -1e-7f)
            return false;
    }
    return true;
}

// The loop of a and b joined along their shared edge, or empty when they share none.
std::vector<int32_t> Join(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    // Two loops with the same winding run along a shared edge in opposite directions, so p to q in
    // a must be q to p in b. With a = {0,1,2} and b = {0,2,3} the match is 2 to 0, and the result
    // is {0,1,2,3}.
    for (size_t i = 0; i < a.size(); ++i)
    {
        const int32_t p = a[i];
        const int32_t q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j)
            if (b[j] == q && b[(j + 1) % b.size()] == p)
            {
                std::vector<int32_t> joined;
                for (size_t k = 0; k <= i; ++k)
                    joined.push_back(a[k]);
                // Starts at 2 because q and p are already in the loop from a.
                for (size_t k = 2; k < b.size(); ++k)
                    joined.push_back(b[(j + k) % b.size()]);
                for (size_t k = i + 1; k < a.size(); ++k)
                    joined.push_back(a[k]);
                return joined;
            }
    }
    return {};
}
} // namespace

bool ValidatePolygonShape(const Vector2f* vertices, int count)
{
    // The upper limit also keeps the fixed arrays below in bounds.
    if (count < 3 || count > 8)
        return false;
    Vector2f kept[8];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = LengthSquared(Sub(vertices[i], kept[j])) >= kWeldDistanceSquared;
        if (unique)
            kept[n++] = vertices[i];
    }
    if (n < 3)
        return false;

    // The rightmost point, the lowest on a tie, is certain to lie on the hull.
    int start = 0;
    for (int i = 1; i < n; ++i)
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    int hull[8];
    int hullCount = 0;
    int h = start;
    for (;;)
    {
        // Stops a wrap that does not return to its start before it writes past the array.
        if (hullCount == 8)
            return false;
        hull[hullCount++] = h;
        int e = 0;
        for (int j = 1; j < n; ++j)
        {
            if (e == h)
            {
                e = j;
                continue;
            }
            const Vector2f r = Sub(kept[e], kept[h]);
            const Vector2f v = Sub(kept[j], kept[h]);
            const float c = Cross(r, v);
            // A point to the right of the current candidate edge lies further out. Among collinear
            // points the farthest wins, so points in the middle of an edge drop out.
            if (c < 0.0f || (c == 0.0f && LengthSquared(v) > LengthSquared(r)))
                e = j;
        }
        h = e;
        if (e == start)
            break;
    }
    if (hullCount < 3)
        return false;
    float area = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        // Written as a negated comparison so that NaN fails as well.
        if (!(LengthSquared(Sub(b, a)) > kEdgeLengthSquared))
            return false;
        area += Cross(a, b) * 0.5f;
    }
    return std::isfinite(area) && area > kFloatEpsilon;
}

std::vector<std::vector<int32_t>> MergeTrianglesToConvex(const std::vector<Vector2f>& vertices,
                                                         const std::vector<int32_t>& triangles, int maxVertices)
{
    std::vector<std::vector<int32_t>> pieces;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        pieces.push_back({triangles[i], triangles[i + 1], triangles[i + 2]});
    // Greedy: join any two neighbours whose union stays convex and small enough, until none can be.
    bool merged = true;
    // Each merge removes one piece, so the loop ends. The search restarts after a merge because
    // the erase shifts the indices.
    while (merged)
    {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a)
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b)
            {
                // The shared edge's two vertices count once: 5 + 5 - 2 = 8 fits a limit of 8,
                // while 6 + 5 - 2 = 9 does not.
                if (int(pieces[a].size() + pieces[b].size()) - 2 > maxVertices)
                    continue;
                std::vector<int32_t> joined = Join(pieces[a], pieces[b]);
                if (joined.empty() || !IsConvex(vertices, joined))
                    continue;
                pieces[a] = std::move(joined);
                pieces.erase(pieces.begin() + std::ptrdiff_t(b));
                merged = true;
            }
    }
    return pieces;
}
