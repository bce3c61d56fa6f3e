#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
enum
{
    kShapeCube = 0,
    kShapeSphere = 1,
};

// Unit directions to the vertices of a regular dodecahedron.
const float kDodecahedron[20][3] = {
    {0.607f, 0.0f, 0.795f},      {0.188f, 0.577f, 0.795f},  {-0.491f, 0.357f, 0.795f},   {-0.491f, -0.357f, 0.795f},
    {0.188f, -0.577f, 0.795f},   {0.982f, 0.0f, 0.188f},    {0.795f, 0.577f, -0.188f},   {0.304f, 0.934f, 0.188f},
    {-0.304f, 0.934f, -0.188f},  {-0.795f, 0.577f, 0.188f}, {-0.982f, 0.0f, -0.188f},    {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f},  {0.491f, 0.357f, -0.795f},
    {-0.188f, 0.577f, -0.795f},  {-0.607f, 0.0f, -0.795f},  {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};

// The twelve pentagons, each fanned from its first vertex.
const uint8_t kDodecahedronTriangles[36][3] = {
    {0, 1, 2},    {0, 2, 3},    {0, 3, 4},    {0, 5, 6},    {0, 6, 7},    {0, 7, 1},    {1, 7, 8},   {1, 8, 9},
    {1, 9, 2},    {2, 9, 10},   {2, 10, 11},  {2, 11, 3},   {3, 11, 12},  {3, 12, 13},  {3, 13, 4},  {4, 13, 14},
    {4, 14, 5},   {4, 5, 0},    {15, 16, 8},  {15, 8, 7},   {15, 7, 6},   {16, 17, 10}, {16, 10, 9}, {16, 9, 8},
    {17, 18, 12}, {17, 12, 11}, {17, 11, 10}, {18, 19, 14}, {18, 14, 13}, {18, 13, 12}, {19, 15, 6}, {19, 6, 5},
    {19, 5, 14},  {15, 19, 18}, {15, 18, 17}, {15, 17, 16},
};

// The circumradius of a regular dodecahedron whose inscribed sphere has radius 1.
constexpr float kDodecahedronCircumradius = 1.258408f;

// Corner signs of the cube's six faces, four corners each.
const int8_t kCubeCorners[24][3] = {
    {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, // z - r
    {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}, // z + r
    {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, // x - r
    {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1}, // x + r
    {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, // y - r
    {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}, // y + r
};
} // namespace

void GfxDevice::ImmediateShape(float x, float y, float z, float radius, int shape)
{
    if (shape == kShapeSphere)
    {
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0, 0, 0);
        const float r = radius * kDodecahedronCircumradius;
        for (const auto& triangle : kDodecahedronTriangles)
            for (uint8_t k : triangle)
                ImmediateVertex(x + r * kDodecahedron[k][0], y + r * kDodecahedron[k][1], z + r * kDodecahedron[k][2]);
        ImmediateEnd();
    }
    else if (shape == kShapeCube)
    {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0, 0, 0);
        for (const auto& corner : kCubeCorners)
            ImmediateVertex(x + corner[0] * radius, y + corner[1] * radius, z + corner[2] * radius);
        ImmediateEnd();
    }
    else
    {
        ErrorString("Unknown ImmediateShape");
    }
}
