/*
 * Reduces the vertex count of a sprite outline in one of two ways. The conservative way removes
 * one vertex at a time, taking the cheapest by added area and pushing its neighbours outward where
 * a plain drop would cut into the shape. The other way starts from two far-apart vertices and
 * keeps splitting the spans between them, keeping each split point. Both work on polygon.points, a
 * fresh copy of basePoints, so the same polygon can be simplified again with another amount. The
 * conservative way also shares workIndices, the list of vertices whose normals and costs need
 * computing again.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Runtime/Graphics/SpriteOutline.h"

namespace
{
const OutlinePoint& SimplifyNeighbour(const std::vector<OutlinePoint>& points, int i, int delta)
{
    const int n = int(points.size());
    // The second modulo brings negative indices back into range: with 5 points, index 0 and delta
    // -1 give -1, then 4. The list must not be empty.
    return points[size_t(((i + delta) % n + n) % n)];
}

int SimplifyWrap(int i, int n)
{
    return (i % n + n) % n;
}

float SimplifyCross(float ux, float uy, float wx, float wy)
{
    return ux * wy - uy * wx;
}

// Distance of two floats in units in the last place, with -0 equal to +0.
bool SimplifyWithinUlps(float a, float b, int32_t ulps)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Negative floats have bit patterns that grow with magnitude, so they are mirrored to make the
    // integers run in the same order as the floats. The smallest negative value becomes -1, right
    // next to zero.
    if (ia < 0)
        ia = int32_t(0x80000000u - uint32_t(ia));
    if (ib < 0)
        ib = int32_t(0x80000000u - uint32_t(ib));
    // The difference is taken in 64 bits because two values of opposite sign can lie further apart
    // than 32 bits hold.
    return std::llabs(int64_t(ia) - int64_t(ib)) <= ulps;
}

// Twice the signed area of the triangle, positive when p1 lies left of the line from p0 to p2 with
// y pointing up. For (0,0), (1,1), (2,0) it is 2.
float SimplifyTriangleValue(const OutlinePoint& p0, const OutlinePoint& p1, const OutlinePoint& p2)
{
    return (p0.y - p2.y) * (p1.x - p0.x) + (p2.x - p0.x) * (p1.y - p0.y);
}

double SimplifySegmentDistance(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b)
{
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    const double length2 = ex * ex + ey * ey;
    double t = 0.0;
    // Clamping keeps the nearest point on the segment rather than on its endless line. When a and
    // b coincide, t stays 0 and the distance is that to a.
    if (length2 > 0.0)
        t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length2, 0.0, 1.0);
    const double dx = a.x + ex * t - p.x, dy = a.y + ey * t - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

OutlinePoint SimplifyMoved(const OutlinePoint& p, float t)
{
    OutlinePoint moved = p;
    moved.x = p.x + t * p.nx;
    moved.y = p.y + t * p.ny;
    return moved;
}

// One Sutherland-Hodgman pass against an axis line; axis 0 is x, `keepAbove` keeps values >= the line.
std::vector<OutlinePoint> SimplifyClipPass(const std::vector<OutlinePoint>& in, int axis, float line, bool keepAbove)
{
    std::vector<OutlinePoint> out;
    const size_t n = in.size();
    auto inside = [&](const OutlinePoint& p) {
        const float v = axis == 0 ? p.x : p.y;
        return keepAbove ? v >= line : v <= line;
    };
    // Both callers pass the inside point as `from`, so an edge gives the same crossing whichever
    // way it is walked. The ends lie on different sides of the line, so with axis 0 their x values
    // differ and the slope is finite. With axis 1 a vertical edge has an infinite slope and keeps
    // its x.
    auto crossing = [&](const OutlinePoint& from, const OutlinePoint& to) {
        const double m = (double(to.y) - from.y) / (double(to.x) - from.x);
        const double q = from.y - from.x * m;
        OutlinePoint p;
        if (axis == 0)
        {
            p.x = line;
            p.y = float(q + m * line);
        }
        else
        {
            p.x = std::isfinite(m) ? float((line - q) / m) : from.x;
            p.y = line;
        }
        return p;
    };
    // Each edge emits its end point, not its start, so a kept vertex 0 comes out last while the
    // cyclic order stays the same.
    for (size_t k = 0; k < n; ++k)
    {
        const OutlinePoint& current = in[k];
        const OutlinePoint& next = in[(k + 1) % n];
        const bool currentIn = inside(current), nextIn = inside(next);
        if (nextIn)
        {
            if (!currentIn)
                out.push_back(crossing(next, current));
            // Only the position is carried over; normals, costs and side fall back to the defaults
            // of OutlinePoint.
            OutlinePoint kept;
            kept.x = next.x;
            kept.y = next.y;
            out.push_back(kept);
        }
        else if (currentIn)
            out.push_back(crossing(current, next));
    }
    return out;
}
} // namespace

// Adds the unit normals of the two edges at the vertex and normalizes the sum. For (0,0), (1,0),
// (1,1) the edges give (0,-1) and (1,0), so the middle vertex gets about (0.71,-0.71), which
// points outward on a counterclockwise outline with y up. Edges too short to have a direction are
// left out, and normals that cancel give a zero vector.
void ComputeVertexNormal(std::vector<OutlinePoint>& points, int i)
{
    if (points.size() < 3)
        return;
    const OutlinePoint& p0 = SimplifyNeighbour(points, i, -1);
    const OutlinePoint& p2 = SimplifyNeighbour(points, i, 1);
    OutlinePoint& p1 = points[size_t(i)];
    float sx = 0.0f, sy = 0.0f;
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y;
    const float l1 = std::sqrt(e1x * e1x + e1y * e1y);
    if (l1 > 0.00001f)
    {
        sx += e1y / l1;
        sy += -e1x / l1;
    }
    const float e2x = p2.x - p1.x, e2y = p2.y - p1.y;
    const float l2 = std::sqrt(e2x * e2x + e2y * e2y);
    if (l2 > 0.00001f)
    {
        sx += e2y / l2;
        sy += -e2x / l2;
    }
    const float length = std::sqrt(sx * sx + sy * sy);
    p1.nx = length > 0.00001f ? sx / length : 0.0f;
    p1.ny = length > 0.00001f ? sy / length : 0.0f;
}

// Side 1 marks a vertex that can simply be dropped, -1 one whose neighbours have to move. On a
// counterclockwise outline with y up, side 1 is an inward corner, where the shortcut adds area.
// For three points in a line the direction from p0 to p2 decides, through k.
void ClassifyVertexSide(std::vector<OutlinePoint>& points, int i)
{
    if (points.size() < 3)
        return;
    const OutlinePoint& p0 = SimplifyNeighbour(points, i, -1);
    const OutlinePoint& p2 = SimplifyNeighbour(points, i, 1);
    OutlinePoint& p1 = points[size_t(i)];
    const float v = SimplifyTriangleValue(p0, p1, p2);
    float k = p0.y - p2.y;
    if (k == 0.0f)
        k = p2.x - p0.x;
    p1.side = (v > 0.0f || (v == 0.0f && k < 0.0f)) ? 1 : -1;
}

void ComputeDropRemovalCost(std::vector<OutlinePoint>& points, int i)
{
    if (points.size() < 3)
        return;
    OutlinePoint& p1 = points[size_t(i)];
    const float v = SimplifyTriangleValue(SimplifyNeighbour(points, i, -1), p1, SimplifyNeighbour(points, i, 1));
    // The cost is twice the area the shortcut adds, the same measure as in ComputeMoveRemovalCost,
    // so the two kinds can be ranked together. -1 means not removable.
    p1.removalCost = v >= 0.0f ? v : -1.0f;
    p1.moveDistance = 0.0f;
}

// Finds the distance t by which both neighbours move along their normals until the line between
// them passes through p, which can then go. With a=(0,0), p=(1,-1), b=(2,0) and normals
// (-0.6,-0.8) and (0.6,-0.8), the quadratic has qa=-0.96, qb=0.4, qc=2 and the roots -1.67 and
// 1.25. Moving by 1.25 puts both neighbours at y=-1, level with p. The normals of both neighbours
// must be up to date.
void ComputeMoveRemovalCost(std::vector<OutlinePoint>& points, int i)
{
    // Below five points the two neighbours on either side would not all be different vertices.
    if (points.size() < 5)
        return;
    OutlinePoint& p = points[size_t(i)];
    p.removalCost = -1.0f;
    p.moveDistance = 0.0f;
    const OutlinePoint& a = SimplifyNeighbour(points, i, -1);
    const OutlinePoint& b = SimplifyNeighbour(points, i, 1);
    const OutlinePoint& a2 = SimplifyNeighbour(points, i, -2);
    const OutlinePoint& b2 = SimplifyNeighbour(points, i, 2);
    const float dot = a.nx * b.nx + a.ny * b.ny;
    // The vertex stays unremovable when the neighbours' normals are at a right angle or wider, or
    // practically parallel.
    if (dot < 0.0f || SimplifyWithinUlps(dot, 0.0f, 10) || SimplifyWithinUlps(dot, 1.0f, 10))
        return;
    const float qa = a.ny * b.nx - a.nx * b.ny;
    const float qb =
        a.ny * (a.x - b.x) - a.nx * (a.y - b.y) + (b.nx - a.nx) * (p.y - a.y) - (b.ny - a.ny) * (p.x - a.x);
    const float qc = (a.x - b.x) * (p.y - a.y) - (a.y - b.y) * (p.x - a.x);
    float t = 0.0f;
    if (std::fabs(qa) >= 0.00001f)
    {
        const float discriminant = qb * qb - 4.0f * qa * qc;
        if (discriminant < 0.0f)
            return;
        const float root = std::sqrt(discriminant);
        const float r1 = (qb + root) * (0.5f / qa);
        const float r2 = (qb - root) * (0.5f / qa);
        // The smaller of two positive roots moves the neighbours least; otherwise the larger root
        // is the only one that can still be usable.
        t = r1 > 0.0f && r2 > 0.0f ? std::min(r1, r2) : std::max(r1, r2);
    }
    else
    {
        if (std::fabs(qb) <= 0.00001f)
            return;
        t = qc / qb;
    }
    // Written as a negation so that NaN is rejected together with negative distances.
    if (!(t >= 0.0f))
        return;
    const OutlinePoint a1 = SimplifyMoved(a, t), b1 = SimplifyMoved(b, t);
    // Four triangles cover the strip between the old outline and the moved one, from a2 round to
    // b2. Their cross products add up to twice its area.
    p.removalCost = SimplifyCross(a1.x - a2.x, a1.y - a2.y, a.x - a2.x, a.y - a2.y) +
                    SimplifyCross(p.x - a1.x, p.y - a1.y, a.x - a1.x, a.y - a1.y) +
                    SimplifyCross(b1.x - p.x, b1.y - p.y, b.x - p.x, b.y - p.y) +
                    SimplifyCross(b2.x - b1.x, b2.y - b1.y, b.x - b1.x, b.y - b1.y);
    p.moveDistance = t;
}

int FindCheapestRemovableVertex(const std::vector<OutlinePoint>& points)
{
    int best = -1;
    float bestValue = FLT_MAX;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const OutlinePoint& p = points[i];
        // Skips the -1 marks and also NaN. Of equal totals the lowest index wins, as the
        // comparison below is strict.
        if (!(p.removalCost >= 0.0f))
            continue;
        const float value = p.removalCost + p.accumulatedCost;
        if (value < bestValue)
        {
            bestValue = value;
            best = int(i);
        }
    }
    return best;
}

bool SegmentCrossesPolygon(const std::vector<OutlinePoint>& points, const OutlinePoint& a, const OutlinePoint& b)
{
    auto same = [](const OutlinePoint& p, const OutlinePoint& q) { return p.x == q.x && p.y == q.y; };
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k)
    {
        const OutlinePoint& e0 = points[k];
        const OutlinePoint& e1 = points[(k + 1) % n];
        // Edges that share an end point with the segment meet it there by nature and would
        // otherwise be reported as crossings. The comparison is exact, so callers have to pass
        // unaltered vertex positions for shared ends.
        if (same(e0, a) || same(e1, b) || same(e0, b) || same(e1, a))
            continue;
        const float den = (b.x - a.x) * (e1.y - e0.y) - (b.y - a.y) * (e1.x - e0.x);
        if (std::fabs(den) < 0.00001f)
            continue;
        const float num1 = (a.y - e0.y) * (e1.x - e0.x) - (a.x - e0.x) * (e1.y - e0.y);
        const float num2 = (b.x - a.x) * (a.y - e0.y) - (b.y - a.y) * (a.x - e0.x);
        const double ua = double(num1) / double(den), ub = double(num2) / double(den);
        // The limits are inclusive, so merely touching another edge counts as crossing.
        if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0)
            return true;
    }
    return false;
}

// Removes one vertex and returns true, or returns false when none can go. A candidate whose new
// edges would cross the outline is marked -1 and the next cheapest is tried, so each failed
// attempt rules out one vertex. The indices left in workIndices are those the caller has to
// compute again, which is why the list must be empty on entry.
bool RemoveCheapestVertex(OutlinePolygon& polygon)
{
    std::vector<OutlinePoint>& points = polygon.points;
    const int n = int(points.size());
    if (n < 5)
        return false;
    for (int attempt = 0; attempt <= n; ++attempt)
    {
        const int i = FindCheapestRemovableVertex(points);
        if (i < 0)
            return false;
        OutlinePoint& p = points[size_t(i)];
        const float cost = p.removalCost;
        OutlinePoint& a = points[size_t(SimplifyWrap(i - 1, n))];
        OutlinePoint& b = points[size_t(SimplifyWrap(i + 1, n))];
        std::vector<int32_t>& queued = polygon.workIndices;
        if (p.side != 1)
        {
            // The moved neighbours are worked out as copies, so the crossing tests still see the
            // unchanged outline and a rejected candidate leaves it as it was.
            const OutlinePoint a1 = SimplifyMoved(a, p.moveDistance), b1 = SimplifyMoved(b, p.moveDistance);
            const OutlinePoint& a2 = SimplifyNeighbour(points, i, -2);
            const OutlinePoint& b2 = SimplifyNeighbour(points, i, 2);
            if (SegmentCrossesPolygon(points, a2, a1) || SegmentCrossesPolygon(points, a1, b1) ||
                SegmentCrossesPolygon(points, b1, b2))
            {
                p.removalCost = -1.0f;
                continue;
            }
            a.x = a1.x;
            a.y = a1.y;
            b.x = b1.x;
            b.y = b1.y;
            // Both neighbours inherit the cost, which makes repeated removals around the same spot
            // more and more expensive.
            a.accumulatedCost += cost;
            b.accumulatedCost += cost;
            // The neighbours have moved, so the edges to the vertices beyond them changed too and
            // those are queued as well.
            for (int delta : {-2, -1, 1, 2})
                queued.push_back(SimplifyWrap(i + delta, n));
        }
        else
        {
            if (SegmentCrossesPolygon(points, a, b))
            {
                p.removalCost = -1.0f;
                continue;
            }
            a.accumulatedCost += cost;
            b.accumulatedCost += cost;
            queued.push_back(SimplifyWrap(i - 1, n));
            queued.push_back(SimplifyWrap(i + 1, n));
        }
        points.erase(points.begin() + i);
        // Erasing shifts later vertices down by one. With 6 points and i = 2, the queued 0, 1, 3,
        // 4 become 0, 1, 2, 3.
        for (int32_t& index : queued)
            if (index > i)
                --index;
        return true;
    }
    return false;
}

int FarthestPointFrom(const std::vector<OutlinePoint>& points, int i)
{
    const OutlinePoint& origin = points[size_t(i)];
    int best = 0;
    float bestDistance = -1.0f;
    for (size_t k = 0; k < points.size(); ++k)
    {
        const float dx = points[k].x - origin.x, dy = points[k].y - origin.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Of equally distant points the last one wins.
        if (d >= bestDistance)
        {
            bestDistance = d;
            best = int(k);
        }
    }
    return best;
}

// Walks from start up to but not including end, wrapping past the last index, and picks the point
// farthest from the chord. With 8 points, start 6 and end 2 visit 6, 7, 0 and 1, so steps is 4.
// Equal distances favour the later point. An empty span keeps split at -1, which the caller uses
// to discard it.
OutlineSpan FindSpanSplit(const std::vector<OutlinePoint>& points, int start, int end)
{
    OutlineSpan span{start, end, -1, 0};
    if (start == end)
        return span;
    const int n = int(points.size());
    double best = -1.0;
    for (int k = start; k != end; k = (k + 1) % n)
    {
        const double d = SimplifySegmentDistance(points[size_t(k)], points[size_t(start)], points[size_t(end)]);
        if (d >= best)
        {
            best = d;
            span.split = k;
        }
        ++span.steps;
    }
    return span;
}

// Each pass clips the result of the one before, one side of the rectangle at a time. An outline
// wholly outside ends up empty.
void ClipPolygonToBounds(OutlinePolygon& polygon)
{
    polygon.points = SimplifyClipPass(polygon.points, 0, polygon.xmin, true);
    polygon.points = SimplifyClipPass(polygon.points, 0, polygon.xmax, false);
    polygon.points = SimplifyClipPass(polygon.points, 1, polygon.ymin, true);
    polygon.points = SimplifyClipPass(polygon.points, 1, polygon.ymax, false);
}

void SimplifyOutlinePolygon(OutlinePolygon& polygon, float amount, int conservative)
{
    polygon.points = polygon.basePoints;
    polygon.workIndices.clear();
    std::vector<OutlinePoint>& points = polygon.points;
    const int n = int(points.size());
    const float a = std::clamp(amount, 0.0f, 1.0f);
    // The share of vertices to keep: 20 points with amount 0.25 give 15. Outlines under five
    // points skip both methods below and stay a plain copy.
    int target = int(float(n) * (1.0f - a));
    if (n >= 5 && conservative == 1)
    {
        target = std::max(target, 5);
        // The first round covers every vertex; later rounds only those that RemoveCheapestVertex
        // queued.
        for (int i = 0; i < n; ++i)
            polygon.workIndices.push_back(i);
        for (;;)
        {
            const int countBefore = int(points.size());
            // All queued normals have to be finished before the cost loop starts, because a move
            // cost reads the normals of both neighbours.
            for (int32_t i : polygon.workIndices)
            {
                ComputeVertexNormal(points, i);
                ClassifyVertexSide(points, i);
            }
            for (int32_t i : polygon.workIndices)
            {
                if (points[size_t(i)].side == 1)
                    ComputeDropRemovalCost(points, i);
                else
                    ComputeMoveRemovalCost(points, i);
            }
            polygon.workIndices.clear();
            if (!RemoveCheapestVertex(polygon) || countBefore <= target)
                break;
        }
        // The last removal may have queued indices that nobody will process.
        polygon.workIndices.clear();
    }
    else if (n >= 5)
    {
        // Two passes find a widely separated pair that cuts the ring into two spans, one in each
        // direction.
        const int first = FarthestPointFrom(points, 0);
        const int second = FarthestPointFrom(points, first);
        // Ranks spans by number of points, not by distance, so the longest stretch of outline is
        // split first.
        auto lessSteps = [](const OutlineSpan& x, const OutlineSpan& y) { return x.steps < y.steps; };
        std::vector<OutlineSpan> heap;
        auto push = [&](const OutlineSpan& span) {
            if (span.split < 0)
                return;
            heap.push_back(span);
            std::push_heap(heap.begin(), heap.end(), lessSteps);
        };
        push(FindSpanSplit(points, first, second));
        push(FindSpanSplit(points, second, first));
        std::vector<bool> kept(size_t(n), false);
        kept[size_t(first)] = true;
        kept[size_t(second)] = true;
        // The two starting vertices are already kept, so 20 points at amount 0.5 leave 8 splits
        // for 10 vertices in all. The minimum of 4 makes this at least 2, so the countdown below
        // can reach exactly zero.
        int splits = std::max(target, 4) - 2;
        while (!heap.empty())
        {
            std::pop_heap(heap.begin(), heap.end(), lessSteps);
            const OutlineSpan span = heap.back();
            heap.pop_back();
            kept[size_t(span.split)] = true;
            if (--splits == 0)
                break;
            push(FindSpanSplit(points, span.start, span.split));
            push(FindSpanSplit(points, span.split, span.end));
        }
        std::vector<OutlinePoint> chosen;
        // Collecting by index rather than in split order preserves the winding of the outline.
        for (int i = 0; i < n; ++i)
            if (kept[size_t(i)])
                chosen.push_back(points[size_t(i)]);
        points.swap(chosen);
    }
    // Moving neighbours outward can carry vertices past the bounds, so outer outlines are cut back
    // to them.
    if (polygon.kind == kOutlineOuter && conservative == 1)
        ClipPolygonToBounds(polygon);
}
