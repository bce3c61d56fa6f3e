/*
 * Builds frustum corners, slices and bounding spheres, and clips convex polygons by planes.
 * ProjectPoint serves both the corners and the screen rectangle, and ClipPolygonByPlane is the
 * shared clipping step. The box clip feeds the six frustum faces through it plane by plane,
 * swapping two polygon lists, and then casts each remaining vertex toward the light. A point at
 * plane distance 0 counts as inside throughout. Nothing is kept between calls.
 */
#include "Runtime/Math/FrustumGeometry.h"

#include <cmath>
#include <utility>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
const float kClipCorners[8][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
    {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
};

// Multiplies p as a column vector with w = 1 and divides by the resulting w, whatever its sign. A
// point with negative w therefore comes out mirrored, so such points have to be clipped away
// first.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) > 0.0000001f)
        return Vector3f(x / w, y / w, z / w);
    return Vector3f(0.0f, 0.0f, 0.0f);
}

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Rows are the four points; columns as given.
double Det4(const double m[4][4])
{
    double sum = 0.0;
    for (int c = 0; c < 4; ++c)
    {
        int k[3], n = 0;
        for (int j = 0; j < 4; ++j)
            if (j != c)
                k[n++] = j;
        double minor = Det3(m[1][k[0]], m[1][k[1]], m[1][k[2]], m[2][k[0]], m[2][k[1]], m[2][k[2]], m[3][k[0]],
                            m[3][k[1]], m[3][k[2]]);
        sum += (c & 1 ? -1.0 : 1.0) * m[0][c] * minor;
    }
    return sum;
}

// Tests the smallest sphere through a and b, centred halfway between them, against p and q.
// Squared distances are compared, so a root is taken only on success; on failure center and radius
// stay untouched and the caller can try the next candidate.
bool DiameterSphereHolds(const Vector3f& a, const Vector3f& b, const Vector3f& p, const Vector3f& q, Vector3f& center,
                         float& radius)
{
    Vector3f c = (a + b) * 0.5f;
    float r2 = SqrMagnitude(b - a) * 0.25f;
    if (SqrDistance(c, p) > r2 || SqrDistance(c, q) > r2)
        return false;
    center = c;
    radius = std::sqrt(r2);
    return true;
}

// A polygon list on the stack: vertex counts and packed vertices.
struct PolygonList
{
    static constexpr int kMaxPolygons = 64;
    static constexpr int kMaxVertices = 1024;
    uint8_t counts[kMaxPolygons];
    int polygonCount;
    int vertexCount;
    Vector3f vertices[kMaxVertices];

    // Resets only the two counters, which start out unset, so a list needs this call before its
    // first Add.
    void Clear() { polygonCount = 0; vertexCount = 0; }

    bool Add(const Vector3f* v, int n)
    {
        if (polygonCount >= kMaxPolygons || n > 255 || vertexCount + n > kMaxVertices)
            return false;
        for (int i = 0; i < n; ++i)
            vertices[vertexCount + i] = v[i];
        counts[polygonCount++] = (uint8_t)n;
        vertexCount += n;
        return true;
    }
};

// Where the ray from p along dir leaves the box (slab test in the order z, y, x); false when it never is inside.
bool ExtrudeToBox(const Vector3f& p, const Vector3f& dir, const MinMaxAABB& box, Vector3f& out)
{
    const float kInfinity = 1e30f;
    float enter = -kInfinity, leave = kInfinity;
    for (int axis = 2; axis >= 0; --axis)
    {
        if (std::fabs(dir[axis]) < 0.0000000001f)
        {
            if (p[axis] < box.min[axis] || p[axis] > box.max[axis])
                return false;
            continue;
        }
        // t counts multiples of dir, which need not have unit length. For a box from 0 to 10, p =
        // 4 and dir = -2 on this axis, t1 = 2 and t2 = -3; swapped, the ray enters at -3 and
        // leaves at 2, at coordinate 0.
        float t1 = (box.min[axis] - p[axis]) / dir[axis];
        float t2 = (box.max[axis] - p[axis]) / dir[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > enter)
            enter = t1;
        if (t2 < leave)
            leave = t2;
        if (enter > leave)
            return false;
    }
    if (leave >= 0.0f)
        out = p + dir * leave;
    else if (enter >= 0.0f)
        out = p + dir * enter;
    else
        return false;
    return true;
}
}

void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPoint(clipToWorld, Vector3f(kClipCorners[i]));
}

// With a = 0.25 and b = 0.5, an edge from z = 1 to z = 9 gives 3 and 5. The fractions are not
// limited to 0 to 1. slice has to be a different array from corners, because nearCorner is read
// again after slice[i] is written.
void GetFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f slice[8])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        slice[i] = nearCorner * (1.0f - a) + farCorner * a;
        slice[i + 4] = nearCorner * (1.0f - b) + farCorner * b;
    }
}

// Tries the sphere on the diagonal 5 to 7, then the one on the edge 0 to 3, then the sphere
// through all four points. Corners 1, 2, 4 and 6 are not tested; in a slice symmetric about its
// axis they are as far from a centre on that axis as the four used.
void GetFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    const Vector3f& p0 = corners[0];
    const Vector3f& p3 = corners[3];
    const Vector3f& p5 = corners[5];
    const Vector3f& p7 = corners[7];
    if (DiameterSphereHolds(p5, p7, p0, p3, center, radius) || DiameterSphereHolds(p0, p3, p5, p7, center, radius))
        return;

    const Vector3f* p[4] = {&p0, &p3, &p5, &p7};
    double ma[4][4], mx[4][4], my[4][4], mz[4][4], mc[4][4];
    for (int i = 0; i < 4; ++i)
    {
        double x = p[i]->x, y = p[i]->y, z = p[i]->z, s = x * x + y * y + z * z;
        double row[4] = {x, y, z, 1.0};
        // Each point satisfies 2cx*x + 2cy*y + 2cz*z + k = s with k = r2 - |c|^2, solved by
        // Cramer's rule: ma holds the coefficients, and mx, my and mz have one column replaced by
        // s. mc has s in front instead of last, which flips its sign and explains the minus in r2.
        for (int j = 0; j < 4; ++j)
            ma[i][j] = mx[i][j] = my[i][j] = mz[i][j] = row[j];
        mx[i][0] = s;
        my[i][1] = s;
        mz[i][2] = s;
        mc[i][0] = s;
        mc[i][1] = x;
        mc[i][2] = y;
        mc[i][3] = z;
    }
    double a = Det4(ma);
    if (a != 0.0)
    {
        double cx = Det4(mx) / (2.0 * a), cy = Det4(my) / (2.0 * a), cz = Det4(mz) / (2.0 * a);
        double r2 = cx * cx + cy * cy + cz * cz - Det4(mc) / a;
        if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(cz) && std::isfinite(r2))
        {
            center = Vector3f((float)cx, (float)cy, (float)cz);
            radius = (float)std::sqrt(std::fmax(r2, 0.0));
            return;
        }
    }

    // Coplanar points have no sphere through all four: take the box center and the farthest point instead.
    MinMaxAABB bounds;
    for (int i = 0; i < 4; ++i)
        bounds.Encapsulate(*p[i]);
    center = bounds.GetCenter();
    float r2 = 0.0f;
    for (int i = 0; i < 4; ++i)
        r2 = std::fmax(r2, SqrDistance(center, *p[i]));
    radius = std::sqrt(r2);
}

bool ClipPolygonByPlane(int inCount, const Vector3f* in, const Plane& plane, int& outCount, Vector3f* out,
                        int outCapacity, ClipPointList* caps)
{
    outCount = 0;
    if (inCount <= 2)
        return false;
    // A polygon list stores its vertex count in one byte.
    if (outCapacity > 255)
        outCapacity = 255;
    int capStart = caps ? caps->count : 0;
    int n = 0;
    bool overflow = false;
    auto emit = [&](const Vector3f& v) {
        if (n < outCapacity)
            out[n++] = v;
        else
            overflow = true;
    };
    auto emitCap = [&](const Vector3f& v) {
        if (!caps)
            return;
        if (caps->count < caps->capacity)
            caps->points[caps->count++] = v;
        else
            overflow = true;
    };

    // Each edge's end side carries over as the next edge's start side. Edges emit their ends, so
    // in[0] comes out last: a triangle with A and B inside and C outside gives B, the hit on BC,
    // the hit on CA, then A.
    bool startOutside = plane.GetDistanceToPoint(in[0]) < 0.0f;
    for (int j = 0; j < inCount; ++j)
    {
        const Vector3f& a = in[j];
        const Vector3f& b = in[j + 1 == inCount ? 0 : j + 1];
        bool endOutside = plane.GetDistanceToPoint(b) < 0.0f;
        Vector3f hit;
        if (!startOutside && !endOutside)
            emit(b);
        else if (startOutside != endOutside)
        {
            if (IntersectSegmentPlane(a, b, plane, hit))
            {
                emit(hit);
                emitCap(hit);
            }
            if (!endOutside)
                emit(b);
        }
        startOutside = endOutside;
    }

    // Takes back this call's cap points but keeps those of earlier polygons. outCount is still 0,
    // though out may already hold vertices.
    if (overflow)
    {
        AssertString("ClipPolygonByPlane: clipped polygon does not fit its buffer");
        if (caps)
            caps->count = capStart;
        return false;
    }
    outCount = n;
    return n > 0;
}

void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& box,
                                std::vector<Vector3f>& points)
{
    const Plane planes[6] = {
        Plane(0, 1, 0, -box.min.y), Plane(0, -1, 0, box.max.y),
        Plane(1, 0, 0, -box.min.x), Plane(-1, 0, 0, box.max.x),
        Plane(0, 0, 1, -box.min.z), Plane(0, 0, -1, box.max.z),
    };
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

    // About 36 KB: two polygon lists and the cap points, all on the stack.
    PolygonList buffers[2];
    Vector3f capPoints[PolygonList::kMaxVertices];
    PolygonList* current = &buffers[0];
    PolygonList* next = &buffers[1];
    current->Clear();
    for (const auto& face : kFaces)
    {
        Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }

    Vector3f clipped[512];
    for (int p = 0; p < 6; ++p)
    {
        next->Clear();
        ClipPointList caps = {capPoints, 0, PolygonList::kMaxVertices};
        const Vector3f* v = current->vertices;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            int n = current->counts[i];
            int outCount;
            if (ClipPolygonByPlane(n, v, planes[p], outCount, clipped, 512, &caps) && !next->Add(clipped, outCount))
            {
                AssertString("ClipFrustumToBoxAndExtrude: too many polygons");
                return;
            }
            v += n;
        }
        // The cap points close the hole the plane cut, in the order found rather than sorted
        // around it. A frustum enclosing the box loses all its own faces, and only these points
        // lead to the box's corners. After the last plane no further cut needs them, and each is
        // already a vertex of a clipped polygon.
        if (p < 5 && caps.count > 0 && !next->Add(capPoints, caps.count))
        {
            AssertString("ClipFrustumToBoxAndExtrude: too many cap points");
            return;
        }
        // Nothing is left inside this plane, so points stays as it was; it is appended to only
        // after all six planes.
        if (next->polygonCount == 0)
            return;
        std::swap(current, next);
    }

    Vector3f towardLight = -lightDirection;
    points.reserve(points.size() + current->vertexCount * 2);
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& vertex = current->vertices[i];
        points.push_back(vertex);
        Vector3f extruded;
        if (ExtrudeToBox(vertex, towardLight, box, extruded))
            points.push_back(extruded);
    }
}

// box grows from whatever the caller passed in and is not reset here. Clipping comes first so that
// points behind the plane never reach the divide by w. z is gathered too but not limited.
void GetClippedPolygonsScreenRect(const uint8_t* vertexCounts, const Vector3f* vertices, int polygonCount,
                                  const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& box)
{
    Vector3f clipped[512];
    for (int i = 0; i < polygonCount; ++i)
    {
        int n = vertexCounts[i];
        int outCount;
        if (ClipPolygonByPlane(n, vertices, plane, outCount, clipped, 512, nullptr))
            for (int k = 0; k < outCount; ++k)
                box.Encapsulate(ProjectPoint(matrix, clipped[k]));
        vertices += n;
    }
    if (box.min.x < -1.0f) box.min.x = -1.0f;
    if (box.min.y < -1.0f) box.min.y = -1.0f;
    if (box.max.x > 1.0f) box.max.x = 1.0f;
    if (box.max.y > 1.0f) box.max.y = 1.0f;
}

void GetSpotLightPyramid(float range, float cotanHalfAngle, const Matrix4x4f& lightMatrix, Vector3f points[5])
{
    Vector3f position = lightMatrix.GetPosition();
    Vector3f right = lightMatrix.GetAxisX();
    Vector3f up = lightMatrix.GetAxisY();
    Vector3f forward = lightMatrix.GetAxisZ();
    // Dividing by the cotangent multiplies by the tangent: range 10 with cotangent 2 gives a half
    // width of 5.
    float h = range / cotanHalfAngle;
    Vector3f center = position + forward * range;
    points[0] = position;
    points[1] = center - right * h - up * h;
    points[2] = center + right * h - up * h;
    points[3] = center + right * h + up * h;
    points[4] = center - right * h + up * h;
}

float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int count)
{
    float nearest = 0.0f;
    bool outside = false;
    for (int i = 0; i < count; ++i)
    {
        float d = planes[i].GetDistanceToPoint(point);
        // nearest starts at 0, which no negative d exceeds, so outside lets the first one in.
        // Distances -5, 2 and -1 return 1.
        if (d < 0.0f && (!outside || d > nearest))
        {
            nearest = d;
            outside = true;
        }
    }
    return outside ? -nearest : 0.0f;
}
