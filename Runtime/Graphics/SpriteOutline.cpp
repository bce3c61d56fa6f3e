/*
 * Traces the opaque areas of an RGBA image into simplified polygons. BuildCornerGrid marks the
 * corners of the solid pixels, and TraceNextContour repeatedly walks the border of the first
 * region left in the working grid. ClearTracedRegion then inverts what that border encloses, so
 * holes turn into set regions and are found by the same walk. Each contour that Generate keeps
 * becomes an OutlinePolygon, which reduces and offsets its points on construction; simplification
 * follows once all contours are known, since the automatic amount depends on their total area and
 * point counts.
 */
#include "Runtime/Graphics/SpriteOutline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Neighbours in ring order: adjacent entries are 45 degrees apart and d + 4 is the opposite of d.
// The tracer and the corner search do arithmetic modulo 8 on these indices, so the order matters.
constexpr int kOutlineDirections[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// Only the signs count, so (3, -1) maps to (1, -1), index 3. A zero step has no direction and
// gives -1.
int OutlineStepDirection(int dx, int dy)
{
    const int sx = (dx > 0) - (dx < 0);
    const int sy = (dy > 0) - (dy < 0);
    for (int d = 0; d < 8; ++d)
        if (kOutlineDirections[d][0] == sx && kOutlineDirections[d][1] == sy)
            return d;
    return -1;
}

OutlinePoint OutlinePointAt(float x, float y)
{
    OutlinePoint p;
    p.x = x;
    p.y = y;
    return p;
}

// Measures the distance to the segment, not to its endless line: t is clamped to the ends, so a
// point beyond either end is not near. A segment of zero length is treated as the point a.
bool OutlinePointNearSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b)
{
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float length2 = ex * ex + ey * ey;
    float t = 0.0f;
    if (length2 > 0.0f)
        t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length2, 0.0f, 1.0f);
    const float dx = a.x + ex * t - p.x, dy = a.y + ey * t - p.y;
    return std::sqrt(dx * dx + dy * dy) <= 0.0001f;
}

// Appends, in contour order, the indices that keep the span from first to last (unwrapped, last >= first)
// within its tolerance, ending with last. Iterative: a long staircase would otherwise recurse once per step.
void SubdivideContourSpan(const std::vector<OutlinePoint>& points, int first, int last, std::vector<int>& kept)
{
    const int n = int(points.size());
    std::vector<std::pair<int, int>> pending{{first, last}};
    while (!pending.empty())
    {
        const auto [f, l] = pending.back();
        pending.pop_back();
        if (l == f || l == f + 1)
        {
            kept.push_back(l % n);
            continue;
        }
        const OutlinePoint& a = points[size_t(f % n)];
        const OutlinePoint& b = points[size_t(l % n)];
        float best = -1.0f;
        int g = f;
        for (int i = f; i <= l; ++i)
        {
            const OutlinePoint& p = points[size_t(i % n)];
            // The cross product is the distance from the chord times its length. Compared with
            // half the chord's longer side, it allows half a pixel of deviation along the shorter
            // axis: for a = (0, 0), b = (4, 1) and p = (2, 1) the value is 2 and the tolerance is
            // 2, so p is dropped.
            const float value = std::fabs((a.y - b.y) * (p.x - a.x) + (b.x - a.x) * (p.y - a.y));
            if (value > best)
            {
                best = value;
                g = i;
            }
        }
        const float tolerance = std::max(std::fabs(b.x - a.x) * 0.5f, std::fabs(a.y - b.y) * 0.5f);
        if (best <= tolerance)
        {
            kept.push_back(l % n);
            continue;
        }
        // Both ends have value 0, so g lies strictly between f and l and each half is shorter. The
        // later half is pushed first, so that the earlier one is popped first and indices come out
        // in contour order.
        pending.push_back({g, l});
        pending.push_back({f, g});
    }
}
} // namespace

// Bits are packed row after row without padding, 32 to a word: a 10 by 5 grid needs 50 bits, hence
// 2 words, and (3, 2) is bit 23 of the first. Negative sizes become 0.
BitGrid::BitGrid(int width, int height) : m_Width(std::max(width, 0)), m_Height(std::max(height, 0))
{
    const uint64_t bits = uint64_t(m_Width) * uint64_t(m_Height);
    m_Words.assign(size_t((bits + 31) / 32), 0u);
}

// Points outside read as clear, so the tracer can probe neighbours past the border without checks
// of its own.
bool BitGrid::Get(int x, int y) const
{
    if (!Inside(x, y))
        return false;
    const size_t index = size_t(x) + size_t(y) * size_t(m_Width);
    return (m_Words[index / 32] >> (index % 32)) & 1u;
}

void BitGrid::Set(int x, int y)
{
    if (!Inside(x, y))
        return;
    const size_t index = size_t(x) + size_t(y) * size_t(m_Width);
    m_Words[index / 32] |= 1u << (index % 32);
}

void BitGrid::Toggle(int x, int y)
{
    if (!Inside(x, y))
        return;
    const size_t index = size_t(x) + size_t(y) * size_t(m_Width);
    m_Words[index / 32] ^= 1u << (index % 32);
}

void BitGrid::Clear(int x, int y)
{
    if (!Inside(x, y))
        return;
    const size_t index = size_t(x) + size_t(y) * size_t(m_Width);
    m_Words[index / 32] &= ~(1u << (index % 32));
}

// Scans in index order, so the result is the leftmost set point of the lowest row that has one.
// The tracer relies on this: nothing is set to the left of its start or in an earlier row.
bool BitGrid::FindFirstSet(int& x, int& y) const
{
    for (size_t w = 0; w < m_Words.size(); ++w)
    {
        if (m_Words[w] == 0)
            continue;
        // The count of trailing zeros is undefined for 0, which is why empty words are skipped
        // first.
        const size_t index = w * 32 + size_t(__builtin_ctz(m_Words[w]));
        x = int(index % size_t(m_Width));
        y = int(index / size_t(m_Width));
        return true;
    }
    return false;
}

// Gives each pixel its distance in horizontal and vertical steps to the nearest mask pixel. The
// first pass carries distances from above and left in index order, the second from the other two
// sides. For a row of four with only the last pixel set, the passes give 5 5 5 0 and then 3 2 1 0.
void CityBlockDistanceTransform(const std::vector<bool>& mask, int width, int height, std::vector<uint32_t>& out)
{
    out.assign(size_t(width) * size_t(height), 0u);
    // Larger than the longest possible distance, width + height - 2, so it acts as infinity
    // without overflowing when 1 is added.
    const uint32_t far = uint32_t(width) + uint32_t(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (mask[i])
                continue;
            uint32_t d = far;
            if (y > 0)
                d = std::min(d, out[i - size_t(width)] + 1);
            if (x > 0)
                d = std::min(d, out[i - 1] + 1);
            out[i] = d;
        }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
        {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (y < height - 1)
                out[i] = std::min(out[i], out[i + size_t(width)] + 1);
            if (x < width - 1)
                out[i] = std::min(out[i], out[i + 1] + 1);
        }
}

// Expects four bytes per pixel with alpha last. The grid holds pixel corners, one more than the
// pixels on each axis, so contours run along pixel edges: a block of 2 by 2 pixels sets 3 by 3
// points and encloses an area of 4.
BitGrid BuildCornerGrid(const uint8_t* pixels, int width, int height, uint8_t alphaTolerance, uint32_t extrude)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t count = size_t(width) * size_t(height);
    std::vector<bool> mask(count, false);
    // The comparison is strict: tolerance 0 accepts alpha 1 and up, and 255 accepts nothing.
    for (size_t i = 0; i < count; ++i)
        mask[i] = pixels[i * 4 + 3] > alphaTolerance;
    if (extrude > 0 && count > 0)
    {
        std::vector<uint32_t> distance;
        CityBlockDistanceTransform(mask, width, height, distance);
        // Growth is diamond shaped, since a diagonal neighbour is at distance 2, and it stops at
        // the image edge.
        for (size_t i = 0; i < count; ++i)
            mask[i] = distance[i] <= extrude;
    }
    BitGrid grid(width + 1, height + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (!mask[size_t(y) * size_t(width) + size_t(x)])
                continue;
            grid.Set(x, y);
            grid.Set(x + 1, y);
            grid.Set(x, y + 1);
            grid.Set(x + 1, y + 1);
        }
    return grid;
}

// Gives the ring index just after the direction from q back to p. With p to the left of q that
// direction is 0, so the result is 1.
int OutlineDirectionCode(const OutlinePoint& p, const OutlinePoint& q)
{
    if (p.x == q.x && p.y == q.y)
        return -1;
    return (OutlineStepDirection(int(p.x - q.x), int(p.y - q.y)) + 1) % 8;
}

void OutlineGenerator::BuildGrids(const uint8_t* pixels, int width, int height, uint8_t alphaTolerance,
                                  uint32_t extrude)
{
    m_Reference = BuildCornerGrid(pixels, width, height, alphaTolerance, extrude);
    // m_Work is used up by tracing, while m_Reference keeps the original state that tells outer
    // contours from holes.
    m_Work = m_Reference;
}

bool OutlineGenerator::TraceNextContour(std::vector<OutlinePoint>& points, int& kind, float& area)
{
    // Each contour clears at least its own points; the cap only guards against a fill that sets them again.
    const uint64_t maxContours = uint64_t(m_Work.GetWidth()) * uint64_t(m_Work.GetHeight()) + 1;
    for (uint64_t attempt = 0; attempt < maxContours; ++attempt)
    {
        points.clear();
        int sx = 0, sy = 0;
        if (!m_Work.FindFirstSet(sx, sy))
            return false;
        // A start that was clear in the original grid was set by an earlier fill, so it lies in a
        // hole.
        kind = m_Reference.Get(sx, sy) ? kOutlineOuter : kOutlineHole;
        // The point to the left is known to be clear, so the walk begins as if it had come from
        // there.
        OutlinePoint previous = OutlinePointAt(float(sx - 1), float(sy));
        OutlinePoint current = OutlinePointAt(float(sx), float(sy));
        double signedArea = 0.0;
        // A trace visits each (point, direction) state at most once before it repeats.
        const uint64_t maxSteps = maxContours * 8;
        for (uint64_t step = 0; step < maxSteps; ++step)
        {
            points.push_back(current);
            const int d0 = OutlineDirectionCode(previous, current);
            bool found = false;
            OutlinePoint next;
            // The search starts just after the point it came from and reaches that point last, so
            // at a dead end the walk turns back.
            for (int k = 0; k < 8 && !found; ++k)
            {
                const int* offset = kOutlineDirections[(d0 + k) % 8];
                const int nx = int(current.x) + offset[0], ny = int(current.y) + offset[1];
                if (m_Work.Get(nx, ny))
                {
                    next = OutlinePointAt(float(nx), float(ny));
                    found = true;
                }
            }
            if (!found)
                break;
            // Sums the shoelace formula edge by edge; this precedes the closing test so the last
            // edge counts too.
            signedArea += (double(current.x) * next.y - double(current.y) * next.x) * 0.5;
            if (int(next.x) == sx && int(next.y) == sy)
                break;
            previous = current;
            current = next;
        }
        // Runs for contours that are dropped as well, or the next search would find the same start
        // again. It takes the points in walking order, before any reversal.
        ClearTracedRegion(points);
        // Drops specks under 4 square pixels, including single points and lines, whose area is 0.
        // A hole needs 4 by 4 clear pixels to pass, as only 3 by 3 of its corners are clear.
        if (std::fabs(signedArea) < 4.0)
            continue;
        // Outer contours leave with positive area and holes with negative, so the two wind in
        // opposite directions.
        if ((kind == kOutlineOuter && signedArea < 0.0) || (kind == kOutlineHole && signedArea > 0.0))
            std::reverse(points.begin(), points.end());
        area = float(std::fabs(signedArea));
        return true;
    }
    points.clear();
    return false;
}

// Inverts the enclosed points by parity: each row crossing toggles the span between the crossing
// and the fixed column x0, so points outside are toggled an even number of times. For a 3 by 3
// block starting at (0, 0), the right side at (2, 1) toggles columns 0 and 1 of row 1, which
// clears the centre.
void OutlineGenerator::ClearTracedRegion(const std::vector<OutlinePoint>& contour)
{
    const size_t n = contour.size();
    if (n == 0)
        return;
    const int x0 = int(contour[0].x);
    float previousRow = contour[n - 1].y;
    size_t i = 0;
    for (;;)
    {
        float cx = contour[i].x;
        const float cy = contour[i].y;
        size_t j = i + 1;
        while (j < n && contour[j].y == cy)
        {
            if ((previousRow < cy && contour[j].x > cx) || (previousRow > cy && contour[j].x < cx))
                cx = contour[j].x;
            ++j;
        }
        const int column = int(cx);
        const int row = int(cy);
        const int from = std::min(column, x0), to = std::max(column, x0);
        for (int c = from; c < to; ++c)
            m_Work.Toggle(c, row);
        // A run that only touched its row and went back where it came from crosses it twice.
        if (j < n && previousRow != cy && contour[j].y == previousRow)
            for (int c = from; c < to; ++c)
                m_Work.Toggle(c, row);
        if (j >= n)
            break;
        previousRow = cy;
        i = j;
    }
    // Toggling can leave border points in either state, so they are cleared explicitly at the end.
    for (const OutlinePoint& p : contour)
        m_Work.Clear(int(p.x), int(p.y));
}

// Budgets the triangles of the reduced contours: an outer contour of n points counts n - 2, a hole
// a flat 2. The more area per triangle, the less simplification: a net area of 10000 with 12 outer
// points gives 1 - 4.069 / 10, about 0.59.
float OutlineGenerator::EstimateAutomaticSimplification(float netArea) const
{
    float budget = 0.0f;
    for (const OutlinePolygon& polygon : m_Polygons)
        budget += polygon.kind == kOutlineOuter ? float(polygon.points.size()) - 2.0f : 2.0f;
    if (budget <= 0.0f)
        return 0.0f;
    const float amount = 1.0f - 0.00040690103f * netArea / budget;
    return std::clamp(amount, 0.0f, 1.0f);
}

void OutlineGenerator::Generate(const uint8_t* pixels, int width, int height, float simplification,
                                uint8_t alphaTolerance, bool holeDetection, uint32_t extrude, float offset,
                                int conservative)
{
    m_Polygons.clear();
    BuildGrids(pixels, width, height, alphaTolerance, extrude);
    std::vector<OutlinePoint> contour;
    int kind = kOutlineOuter;
    float area = 0.0f;
    float netArea = 0.0f;
    const float quarter = float(width) * float(height) * 0.25f;
    while (TraceNextContour(contour, kind, area))
    {
        // In automatic mode a hole must cover at least a quarter of the image, 1024 pixels for 64
        // by 64. A skipped hole is not subtracted from netArea either.
        if (kind == kOutlineHole && (!holeDetection || (simplification < 0.0f && area < quarter)))
            continue;
        m_Polygons.emplace_back(contour, width, height, kind, area, offset);
        netArea += kind == kOutlineOuter ? area : -area;
    }
    if (simplification < 0.0f)
        simplification = EstimateAutomaticSimplification(netArea);
    for (OutlinePolygon& polygon : m_Polygons)
    {
        SimplifyOutlinePolygon(polygon, simplification, conservative);
        for (OutlinePoint& p : polygon.points)
        {
            p.x = std::floor(p.x + 0.5f);
            p.y = std::floor(p.y + 0.5f);
        }
    }
}

OutlinePolygon::OutlinePolygon(const std::vector<OutlinePoint>& contour, int width, int height, int kindValue,
                               float areaValue, float offset)
    : points(contour), imageWidth(width), imageHeight(height), kind(kindValue), area(areaValue)
{
    // The order matters: the bounds and basePoints are taken from the reduced and offset points.
    ReduceTracedContour(points, offset);
    ComputeBounds();
    basePoints = points;
}

void OutlinePolygon::ComputeBounds()
{
    xmin = FLT_MAX;
    ymin = FLT_MAX;
    xmax = FLT_MIN;
    ymax = FLT_MIN;
    for (const OutlinePoint& p : points)
    {
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    // The offset can push points past the image, so the bounds are cut back to it.
    const float w = float(imageWidth), h = float(imageHeight);
    xmin = std::clamp(xmin, 0.0f, w);
    xmax = std::clamp(xmax, 0.0f, w);
    ymin = std::clamp(ymin, 0.0f, h);
    ymax = std::clamp(ymax, 0.0f, h);
}

// Splits the contour at corners, thins each piece to half a pixel of tolerance, then moves the
// remaining points along their normals. Fewer than three points are left as they are, without the
// offset.
void ReduceTracedContour(std::vector<OutlinePoint>& points, float offset)
{
    const int n = int(points.size());
    if (n < 3)
        return;
    std::vector<int> corners{0};
    bool seen[8] = {};
    int seenCount = 0;
    int run = -1;
    for (int i = 0; i < n; ++i)
    {
        const OutlinePoint& a = points[size_t(i)];
        const OutlinePoint& b = points[size_t((i + 1) % n)];
        if (a.x == b.x && a.y == b.y)
            continue;
        const int d = OutlineStepDirection(int(b.x - a.x), int(b.y - a.y));
        if (!seen[d])
        {
            seen[d] = true;
            ++seenCount;
        }
        if (run < 0)
        {
            run = d;
            continue;
        }
        // A piece continues while its steps stay within 45 degrees of its first direction and use
        // at most two directions. A run of 4 with some 5 is one slanted edge; adding a 3 makes
        // three directions and starts a new piece.
        if ((d == run || d == (run + 1) % 8 || d == (run + 7) % 8) && seenCount < 3)
            continue;
        corners.push_back(i);
        std::fill(std::begin(seen), std::end(seen), false);
        seenCount = 0;
        // The step that broke the run does not set the new direction; the next one does.
        run = -1;
    }
    std::vector<int> kept;
    const size_t m = corners.size();
    for (size_t k = 0; k < m; ++k)
    {
        const int first = corners[k];
        // The last span wraps to corner 0, counted past the end so the span stays ordered.
        const int last = k + 1 < m ? corners[k + 1] : corners[0] + n;
        // A span adds its last point but not its first, which the span before it has added, so
        // corners are not doubled.
        SubdivideContourSpan(points, first, last, kept);
    }
    std::vector<OutlinePoint> reduced;
    reduced.reserve(kept.size());
    for (int index : kept)
        reduced.push_back(OutlinePointAt(points[size_t(index)].x, points[size_t(index)].y));
    points.swap(reduced);
    // All normals are set before any point moves, so none is taken from shifted positions.
    for (int i = 0; i < int(points.size()); ++i)
        ComputeVertexNormal(points, i);
    for (OutlinePoint& p : points)
    {
        p.x += offset * p.nx;
        p.y += offset * p.ny;
    }
}

void RemoveCollinearPoints(std::vector<OutlinePoint>& points)
{
    if (points.size() < 3)
        return;
    size_t i = 1;
    while (i + 1 < points.size())
    {
        // After an erase i stays put, so the next point is tested against the same predecessor.
        // Repeated points go too, while the tip of a spike stays because it lies outside the
        // segment between its neighbours.
        if (OutlinePointNearSegment(points[i], points[i - 1], points[i + 1]))
            points.erase(points.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // The loop never tests the two ends, so they are checked here across the seam. The size checks
    // leave at least two points.
    if (points.size() >= 3 && OutlinePointNearSegment(points.front(), points.back(), points[1]))
        points.erase(points.begin());
    if (points.size() >= 3 && OutlinePointNearSegment(points.back(), points[points.size() - 2], points.front()))
        points.pop_back();
}

// Thins a copy, so the generator's own points stay as they are. The index must be below the
// polygon count.
OutlinePolygon CopyOutlinePolygon(const OutlineGenerator& generator, int index)
{
    OutlinePolygon copy = generator.GetPolygons()[size_t(index)];
    RemoveCollinearPoints(copy.points);
    return copy;
}

// Writes x, y, width and height of the box around all polygons, built from their stored bounds.
// Without polygons it returns false and leaves rect unwritten.
bool GetOutlineBounds(const OutlineGenerator& generator, float rect[4])
{
    const std::vector<OutlinePolygon>& polygons = generator.GetPolygons();
    if (polygons.empty())
        return false;
    float xmin = FLT_MAX, ymin = FLT_MAX, xmax = -FLT_MAX, ymax = -FLT_MAX;
    for (const OutlinePolygon& p : polygons)
    {
        xmin = std::min(xmin, p.xmin);
        ymin = std::min(ymin, p.ymin);
        xmax = std::max(xmax, p.xmax);
        ymax = std::max(ymax, p.ymax);
    }
    rect[0] = xmin;
    rect[1] = ymin;
    rect[2] = xmax - xmin;
    rect[3] = ymax - ymin;
    return true;
}
