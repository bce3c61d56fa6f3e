#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"

namespace
{
constexpr float kPi = 3.14159265358979f;

struct Geometry
{
    std::vector<Vector3f> positions, normals;
    std::vector<float> uvs;
    std::vector<int32_t> triangles;

    int32_t Add(const Vector3f& p, const Vector3f& n, float u, float v)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(u);
        uvs.push_back(v);
        return int32_t(positions.size() - 1);
    }
    // a b c d counter-clockwise seen from the side the normal points to (clockwise winding for the engine's
    // left-handed front faces: a c b, a d c).
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d) { triangles.insert(triangles.end(), {a, c, b, a, d, c}); }
};

// A grid of columns x rows quads over a surface given by a function of (u, v) in [0, 1].
template <class Surface>
void Grid(Geometry& g, int columns, int rows, Surface surface)
{
    const int32_t first = int32_t(g.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
        {
            const float u = float(c) / float(columns), v = float(r) / float(rows);
            Vector3f p, n;
            surface(u, v, p, n);
            g.Add(p, n, u, v);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const int32_t a = first + r * (columns + 1) + c;
            g.Quad(a, a + 1, a + columns + 2, a + columns + 1);
        }
}

void Disc(Geometry& g, float y, float radius, bool up, int segments)
{
    const Vector3f n(0, up ? 1.0f : -1.0f, 0);
    const int32_t centre = g.Add(Vector3f(0, y, 0), n, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s)
    {
        const float a = 2 * kPi * float(s) / float(segments);
        g.Add(Vector3f(std::cos(a) * radius, y, std::sin(a) * radius), n, 0.5f + std::cos(a) * 0.5f,
              0.5f + std::sin(a) * 0.5f);
    }
    for (int s = 0; s < segments; ++s)
    {
        const int32_t a = centre + 1 + s, b = a + 1;
        if (up)
            g.triangles.insert(g.triangles.end(), {centre, b, a});
        else
            g.triangles.insert(g.triangles.end(), {centre, a, b});
    }
}

// A latitude band of a sphere of the radius whose centre is at height centreY, from polar angle v0 to v1.
void SphereBand(Geometry& g, float radius, float centreY, float v0, float v1, int columns, int rows)
{
    Grid(g, columns, rows, [&](float u, float v, Vector3f& p, Vector3f& n) {
        const float theta = (v0 + (v1 - v0) * v) * kPi, phi = u * 2 * kPi;
        n = Vector3f(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
        p = n * radius + Vector3f(0, centreY, 0);
    });
}

void Tube(Geometry& g, float radius, float y0, float y1, int columns)
{
    Grid(g, columns, 1, [&](float u, float v, Vector3f& p, Vector3f& n) {
        const float phi = u * 2 * kPi;
        n = Vector3f(std::cos(phi), 0, std::sin(phi));
        p = Vector3f(n.x * radius, y0 + (y1 - y0) * v, n.z * radius);
    });
}

void Cube(Geometry& g)
{
    const Vector3f axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3f& n : axes)
    {
        // Two directions across the face; with b = t x n the corners below run counter-clockwise seen from
        // outside, as Quad expects, and the texture is not mirrored.
        const Vector3f t = std::fabs(n.y) > 0.5f ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0);
        const Vector3f b = Cross(t, n);
        const Vector3f c = n * 0.5f;
        const int32_t a = g.Add(c - t * 0.5f - b * 0.5f, n, 0, 0);
        g.Add(c + t * 0.5f - b * 0.5f, n, 1, 0);
        g.Add(c + t * 0.5f + b * 0.5f, n, 1, 1);
        g.Add(c - t * 0.5f + b * 0.5f, n, 0, 1);
        g.Quad(a, a + 1, a + 2, a + 3);
    }
}
// The letter models of the daily word: a 5 by 7 grid of blocks per letter, rows from the top, one bit a column
// from the left.
constexpr uint8_t kLetterRows[26][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
};

// The letter as blocks of a cube each, 1 unit high in all and a block deep, centred on the origin.
void Letter(Geometry& g, int letter)
{
    constexpr float block = 1.0f / 7.0f;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
        {
            if (!(kLetterRows[letter][row] & (0x10 >> column)))
                continue;
            const int32_t first = int32_t(g.positions.size());
            Cube(g);
            const Vector3f centre((float(column) - 2.0f) * block, (3.0f - float(row)) * block, 0.0f);
            for (size_t i = size_t(first); i < g.positions.size(); ++i)
                g.positions[i] = g.positions[i] * block + centre;
        }
}

// A flat triangle facing away from the centre, counter-clockwise seen from outside: the light volumes are
// drawn with back faces culled.
void OutwardTriangle(Geometry& g, const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& centre)
{
    Vector3f n = Cross(b - a, c - a);
    const Vector3f mid = (a + b + c) * (1.0f / 3.0f) - centre;
    const bool outward = Dot(n, mid) > 0;
    if (!outward)
        n = n * -1.0f;
    n = Normalize(n);
    const int32_t i = g.Add(a, n, 0, 0);
    g.Add(b, n, 1, 0);
    g.Add(c, n, 0, 1);
    if (outward)
        g.triangles.insert(g.triangles.end(), {i, i + 1, i + 2});
    else
        g.triangles.insert(g.triangles.end(), {i, i + 2, i + 1});
}

// Light volumes: each encloses the unit sphere (or, for the pyramid, the unit cone along +z), so a light's range
// as their scale covers all it lights.
void Icosahedron(Geometry& g, int subdivisions)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3f> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<int> f = {0, 11, 5, 0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                          4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3, 9, 4, 3, 4, 2, 3, 2, 6, 3,
                          6, 8, 3, 8, 9, 4, 9,  5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    for (Vector3f& p : v)
        p = Normalize(p);
    for (int s = 0; s < subdivisions; ++s)
    {
        std::vector<int> next;
        for (size_t i = 0; i < f.size(); i += 3)
        {
            int m[3];
            for (int e = 0; e < 3; ++e)
            {
                v.push_back(Normalize(v[size_t(f[i + e])] + v[size_t(f[i + (e + 1) % 3])]));
                m[e] = int(v.size() - 1);
            }
            next.insert(next.end(), {f[i], m[0], m[2], m[0], f[i + 1], m[1], m[2], m[1], f[i + 2], m[0], m[1], m[2]});
        }
        f.swap(next);
    }
    // The flat faces lie inside the unit sphere: scale them out until the nearest face touches it.
    float nearest = 1.0f;
    for (size_t i = 0; i < f.size(); i += 3)
    {
        const Vector3f& a = v[size_t(f[i])];
        const Vector3f n = Normalize(Cross(v[size_t(f[i + 1])] - a, v[size_t(f[i + 2])] - a));
        nearest = std::min(nearest, std::fabs(Dot(n, a)));
    }
    for (size_t i = 0; i < f.size(); i += 3)
        OutwardTriangle(g, v[size_t(f[i])] / nearest, v[size_t(f[i + 1])] / nearest, v[size_t(f[i + 2])] / nearest,
                        Vector3f(0, 0, 0));
}

void Pyramid(Geometry& g)
{
    const Vector3f apex(0, 0, 0), inside(0, 0, 0.5f);
    const Vector3f c[4] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        OutwardTriangle(g, apex, c[i], c[(i + 1) % 4], inside);
    OutwardTriangle(g, c[0], c[1], c[2], inside);
    OutwardTriangle(g, c[0], c[2], c[3], inside);
}
} // namespace

bool BuildPrimitiveMesh(const std::string& shape, Mesh& mesh)
{
    Geometry g;
    if (shape == "cube")
        Cube(g);
    else if (shape == "sphere")
        SphereBand(g, 0.5f, 0, 0, 1, 24, 16);
    else if (shape == "capsule")
    {
        SphereBand(g, 0.5f, -0.5f, 0, 0.5f, 24, 8);
        Tube(g, 0.5f, -0.5f, 0.5f, 24);
        SphereBand(g, 0.5f, 0.5f, 0.5f, 1, 24, 8);
    }
    else if (shape == "cylinder")
    {
        Tube(g, 0.5f, -1, 1, 24);
        Disc(g, 1, 0.5f, true, 24);
        Disc(g, -1, 0.5f, false, 24);
    }
    else if (shape == "plane")
        Grid(g, 10, 10, [](float u, float v, Vector3f& p, Vector3f& n) {
            p = Vector3f(5 - 10 * u, 0, 5 - 10 * v);
            n = Vector3f(0, 1, 0);
        });
    else if (shape == "icosahedron")
        Icosahedron(g, 0);
    else if (shape == "icosphere")
        Icosahedron(g, 2);
    else if (shape == "pyramid")
        Pyramid(g);
    else if (shape.size() == 8 && shape.starts_with("letter ") && shape[7] >= 'A' && shape[7] <= 'Z')
        Letter(g, shape[7] - 'A');
    else if (shape == "quad")
    {
        const Vector3f n(0, 0, -1);
        const int32_t a = g.Add(Vector3f(-0.5f, -0.5f, 0), n, 0, 0);
        g.Add(Vector3f(0.5f, -0.5f, 0), n, 1, 0);
        g.Add(Vector3f(0.5f, 0.5f, 0), n, 1, 1);
        g.Add(Vector3f(-0.5f, 0.5f, 0), n, 0, 1);
        g.triangles.insert(g.triangles.end(), {a, a + 2, a + 1, a + 2, a, a + 3});
    }
    else
        return false;
    mesh.SetVertices(g.positions.data(), uint32_t(g.positions.size()));
    mesh.SetNormals(g.normals.data(), uint32_t(g.normals.size()));
    mesh.SetUv(0, g.uvs.data(), uint32_t(g.positions.size()));
    mesh.SetTriangles(g.triangles.data(), uint32_t(g.triangles.size()), 0);
    mesh.RecalculateBounds();
    return true;
}
