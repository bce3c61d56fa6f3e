/*
 * Builds the vertices of particle quads in view space and puts particles into drawing order. A
 * context is prepared first: its view is set, then SetupAxes derives axes and normal weights from
 * it, while SetTiles and SetMaxSize supply the sheet layout and size limit. GenerateParticleQuads
 * picks a generator by render mode; the generator finds the corners and WriteQuad adds normals,
 * colour and texture coordinates. Sorting does not need the context: SortParticles computes
 * integer keys, sorts them and applies the permutation in place, keeping buffer and render data
 * parallel.
 */
#include "Runtime/Particles/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
// Keys are whole numbers, so values are scaled up first; two depths or ages closer than 1/40000
// can still share a key.
constexpr float kSortScale = 40000.0f;
// Sort keys of this many particles stay on the stack.
constexpr uint32_t kStackSortKeys = 248;

Vector3f Rotate3x3(const Matrix4x4f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}

// The texture rectangle of one sheet frame (frame + 1 may address the cell beyond the sheet).
struct SheetCell
{
    float u0, u1, vBottom, vTop;
};

// Frames run left to right from the top row, and v grows upwards. On a 4x2 sheet frame 5 is column
// 1, row 1: u 0.25 to 0.5, v 0 to 0.5. Frame 8, one past the end, gets v -0.5 to 0, which a
// repeating texture shows as frame 0.
SheetCell CellOf(const ParticleRenderContext& context, uint32_t frame)
{
    const uint32_t tilesX = uint32_t(context.tilesX);
    const float col = float(frame % tilesX);
    const float row = float(frame / tilesX);
    SheetCell cell;
    cell.u0 = col * context.invTilesX;
    cell.u1 = cell.u0 + context.invTilesX;
    cell.vBottom = (1.0f - context.invTilesY) - row * context.invTilesY;
    cell.vTop = cell.vBottom + context.invTilesY;
    return cell;
}

struct QuadCorners
{
    Vector3f q[4];
    // The offset directions of the first two corners, for the normals; the last two lie opposite them.
    Vector3f e0, e1;
};

// The four vertices of one quad from its corners, normals, colour, texture corners and the blend slots (the next
// frame's corners and the blend between).
void WriteVertices(const QuadCorners& corners, const Vector3f* normals, ColorRGBA32 color, const float (*uv)[2],
                   const float (*next)[2], float blend, ParticleQuadVertex* out)
{
    for (int k = 0; k < 4; ++k)
    {
        ParticleQuadVertex& v = out[k];
        v.position = corners.q[k];
        v.normal = normals[k];
        v.color = color;
        v.uv[0] = uv[k][0];
        v.uv[1] = uv[k][1];
        v.tangent[0] = next[k][0];
        v.tangent[1] = next[k][1];
        v.tangent[2] = blend;
        v.tangent[3] = 0.0f;
    }
}

// One quad's four vertices. Without a sheet the texture corners are the constant ones and the blend slots the
// same; with one they come from the particle's frame and the next.
template <bool kSheet>
void WriteQuad(const ParticleRenderContext& context, const Vector3f& ns, float nc, const Matrix4x4f& inverseView,
               const ParticleRenderData& data, uint32_t i, const QuadCorners& corners, ParticleQuadVertex* out)
{
    const ColorRGBA32 color = data.colors[i];
    // Corner directions are in view space but normals are wanted in world space, so they are
    // rotated before being weighted and added to ns.
    const Vector3f r0 = Rotate3x3(inverseView, corners.e0) * nc;
    const Vector3f r1 = Rotate3x3(inverseView, corners.e1) * nc;
    const Vector3f normals[4] = {ns + r0, ns + r1, ns - r0, ns - r1};
    if (!kSheet)
    {
        static constexpr float kUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        WriteVertices(corners, normals, color, kUV, kUV, 0.0f, out);
        return;
    }
    // The sheet index is a fraction of the whole sheet and must not be negative, as it becomes
    // unsigned. With 8 frames, 0.3 gives 2.4: frame 2, blended 0.4 towards frame 3. An index of 1
    // gives frame 8, the cell past the end.
    const float f = context.frames * data.sheetIndices[i];
    const uint32_t frame = uint32_t(f);
    const float blend = f - float(frame);
    const SheetCell a = CellOf(context, frame);
    const SheetCell b = CellOf(context, frame + 1);
    const float uvA[4][2] = {{a.u0, a.vTop}, {a.u1, a.vTop}, {a.u1, a.vBottom}, {a.u0, a.vBottom}};
    const float uvB[4][2] = {{b.u0, b.vTop}, {b.u1, b.vTop}, {b.u1, b.vBottom}, {b.u0, b.vBottom}};
    WriteVertices(corners, normals, color, uvA, uvB, blend, out);
}

// The limit applies to the full size, before halving. Depth is view-space z, negative in front of
// the camera, so a negative slope gives a limit that grows with distance: slope -0.5 at z = -2
// allows 1, and a particle of size 3 gets half size 0.5.
float HalfSize(const ParticleRenderContext& context, float size, float depth)
{
    return 0.5f * std::min(size, context.maxSizeOffset + context.maxSizeSlope * depth);
}

template <bool kSheet>
void GenerateBillboardQuads(const ParticleRenderContext& sharedContext, const Matrix4x4f& sharedViewModel,
                            const Matrix4x4f& sharedInverseView, const ParticleBuffer& particles,
                            const ParticleRenderData& data, ParticleQuadVertex* out, uint32_t first, uint32_t end)
{
    // Locals: the stores to the vertices could otherwise alias the context's and matrices' floats and reload them
    // for every particle.
    const ParticleRenderContext context = sharedContext;
    const Matrix4x4f viewModel = sharedViewModel;
    const Matrix4x4f inverseView = sharedInverseView;
    const Vector3f ns = context.ns;
    const float nc = context.nc;
    for (uint32_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f c = viewModel.MultiplyPoint3(particles.position[i]);
        const float h = HalfSize(context, data.sizes[i], c.z);
        const float sn = std::sin(particles.rotation[i]);
        const float cs = std::cos(particles.rotation[i]);
        // The corners (-1, 1) and (1, 1) turned clockwise by the rotation; the other two are their
        // negatives. At rotation 0 the order is upper left, upper right, lower right, lower left,
        // matching the texture corners. The side is 2h, the limited size.
        const Vector3f d0(sn - cs, sn + cs, 0.0f);
        const Vector3f d1(sn + cs, cs - sn, 0.0f);
        const QuadCorners corners = {{c + d0 * h, c + d1 * h, c - d0 * h, c - d1 * h}, d0, d1};
        WriteQuad<kSheet>(context, ns, nc, inverseView, data, i, corners, out);
    }
}

template <bool kSheet>
void GenerateStretchedQuads(const ParticleRenderContext& sharedContext, const Matrix4x4f& sharedViewModel,
                            const Matrix4x4f& sharedInverseView, const ParticleBuffer& particles,
                            const ParticleRenderData& data, ParticleQuadVertex* out, uint32_t first, uint32_t end)
{
    // Locals: the stores to the vertices could otherwise alias the context's and matrices' floats and reload them
    // for every particle.
    const ParticleRenderContext context = sharedContext;
    const Matrix4x4f viewModel = sharedViewModel;
    const Matrix4x4f inverseView = sharedInverseView;
    const Vector3f ns = context.ns;
    const float nc = context.nc;
    const Vector3f cameraShare = context.cameraVelocity * context.cameraVelocityScale;
    for (uint32_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f c = viewModel.MultiplyPoint3(particles.position[i]);
        const float size = data.sizes[i];
        const float h = HalfSize(context, size, c.z);
        const Vector3f v =
            viewModel.MultiplyVector3(particles.velocity[i] + particles.animatedVelocity[i]) - cameraShare;
        const float speedSquared = SqrMagnitude(v);
        Vector3f tail = c;
        Vector3f d(1.0f, 0.0f, 0.0f);
        // Slower than this the particle has no direction to stretch along and collapses to a line.
        if (speedSquared > 0.00001f)
        {
            // Puts the tail velocityScale * speed + lengthScale * size behind the particle. With
            // scales 0.1 and 2, size 0.5 and speed 4, k is 0.1 + 1 / 4 = 0.35 and the distance
            // 1.4. Only the width obeys the size limit.
            const float k = context.velocityScale + context.lengthScale * size / std::sqrt(speedSquared);
            tail = c - v * k;
            // The eye is the view-space origin, so this is perpendicular to the plane through the
            // eye and the streak. Dropping z keeps the width parallel to the screen.
            const Vector3f across = Cross(tail, c);
            d = Vector3f(across.x, across.y, 0.0f);
            // Zero, for instance, when the motion runs straight along the view ray. The division
            // is then skipped and the quad collapses instead of filling with NaN.
            const float length = std::sqrt(across.x * across.x + across.y * across.y);
            if (length != 0.0f)
                d = d / length;
        }
        const QuadCorners corners = {{c + d * h, tail + d * h, tail - d * h, c - d * h}, d, d};
        WriteQuad<kSheet>(context, ns, nc, inverseView, data, i, corners, out);
    }
}

template <bool kSheet>
void GenerateAxisQuads(const ParticleRenderContext& sharedContext, const Matrix4x4f& sharedViewModel,
                       const Matrix4x4f& sharedInverseView, const ParticleBuffer& particles, const ParticleRenderData& data,
                       ParticleQuadVertex* out, uint32_t first, uint32_t end)
{
    // Locals: the stores to the vertices could otherwise alias the context's and matrices' floats and reload them
    // for every particle.
    const ParticleRenderContext context = sharedContext;
    const Matrix4x4f viewModel = sharedViewModel;
    const Matrix4x4f inverseView = sharedInverseView;
    const Vector3f ns = context.ns;
    const float nc = context.nc;
    for (uint32_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f c = viewModel.MultiplyPoint3(particles.position[i]);
        const float h = HalfSize(context, data.sizes[i], c.z);
        // The extra eighth of a turn points d0 midway between the axes at rotation 0. With
        // perpendicular unit axes the directions have length 1, so h reaches from centre to corner
        // here: size 2 gives sides of about 1.41.
        const float phi = particles.rotation[i] + 0.78539819f;
        const float cs = std::cos(phi);
        const float sn = std::sin(phi);
        const Vector3f d0 = context.axisA * cs + context.axisB * sn;
        const Vector3f d1 = context.axisB * cs - context.axisA * sn;
        const QuadCorners corners = {{c + d0 * h, c + d1 * h, c - d0 * h, c - d1 * h}, d0, d1};
        WriteQuad<kSheet>(context, ns, nc, inverseView, data, i, corners, out);
    }
}
} // namespace

void ParticleRenderContext::SetupAxes(int32_t mode, float normalDirection)
{
    renderMode = mode;
    const Matrix4x4f& v = view;
    if (mode == 3)
    {
        Vector3f w(v.Get(2, 2), 0.0f, -v.Get(0, 2));
        const float length = Magnitude(w);
        // Seen straight down or up there is no horizontal direction to turn to.
        w = length > 0.00001f ? w / length : Vector3f::zero;
        axisA = Rotate3x3(v, w);
        axisB = Rotate3x3(v, Vector3f(0.0f, 1.0f, 0.0f));
    }
    else
    {
        axisA = Rotate3x3(v, Vector3f(-1.0f, 0.0f, 0.0f));
        axisB = Rotate3x3(v, Vector3f(0.0f, 0.0f, 1.0f));
    }
    // normalDirection 0 gives angle 0, so normals follow the corner directions alone; 1 gives a
    // quarter turn, so nc is about 0 and ns carries the full shared normal.
    const float angle = normalDirection * 90.0f * 0.017453292f;
    // The billboard's corner directions have length sqrt 2.
    nc = std::cos(angle) * (mode == 0 ? 0.70710677f : 1.0f);
    Matrix4x4f inverse;
    InvertAffineMatrix(v, inverse);
    Vector3f n(0.0f, 0.0f, 1.0f);
    if (mode == 2)
    {
        const Vector3f axb = Cross(axisA, axisB);
        const float length = Magnitude(axb);
        n = Rotate3x3(v, length > 0.00001f ? axb / length : Vector3f::zero);
    }
    ns = Rotate3x3(inverse, n) * std::sin(angle);
}

// At least one tile each way, so neither the reciprocals nor CellOf's modulo divide by zero. The
// sheet flag is set separately.
void ParticleRenderContext::SetTiles(int32_t x, int32_t y)
{
    tilesX = std::max(x, 1);
    tilesY = std::max(y, 1);
    frames = float(tilesX * tilesY);
    invTilesX = 1.0f / float(tilesX);
    invTilesY = 1.0f / float(tilesY);
}

// An orthographic view is equally wide at any depth, so the limit is constant; in perspective it
// grows linearly with depth. The negated comparison also sends a zero or NaN far distance to the
// constant case, avoiding the division.
void ParticleRenderContext::SetMaxSize(float maxParticleSize, float farWidth, float farDistance, bool orthographic)
{
    if (orthographic || !(farDistance > 0.0f))
    {
        maxSizeSlope = 0.0f;
        maxSizeOffset = farWidth * maxParticleSize;
    }
    else
    {
        maxSizeSlope = -(farWidth * maxParticleSize) / farDistance;
        maxSizeOffset = 0.0f;
    }
}

// Needs room for count * 4 vertices. Particle first lands at out itself, so a draw split into
// chunks must pass a matching pointer for each chunk.
void GenerateParticleQuads(const ParticleRenderContext& context, const Matrix4x4f& viewModel,
                           const Matrix4x4f& inverseView, const ParticleBuffer& particles,
                           const ParticleRenderData& data, ParticleQuadVertex* out, uint32_t first, uint32_t count)
{
    const uint32_t end = first + count;
    const bool sheet = context.sheet;
    switch (context.renderMode)
    {
    case 0:
        (sheet ? GenerateBillboardQuads<true> : GenerateBillboardQuads<false>)(context, viewModel, inverseView,
                                                                              particles, data, out, first, end);
        break;
    case 1:
        (sheet ? GenerateStretchedQuads<true> : GenerateStretchedQuads<false>)(context, viewModel, inverseView,
                                                                              particles, data, out, first, end);
        break;
    case 2:
    case 3:
        (sheet ? GenerateAxisQuads<true> : GenerateAxisQuads<false>)(context, viewModel, inverseView, particles,
                                                                    data, out, first, end);
        break;
    default:
        break;
    }
}

// A particle with start lifetime 5 and 4.5 left has age 0.5: key 20000 in mode 2, -20000 in mode
// 3. A mode outside 1 to 3 gives key 0 throughout, and as std::sort is not stable the resulting
// order is unspecified.
void ComputeParticleSortKeys(ParticleSortKey* keys, const Matrix4x4f& m, const ParticleBuffer& particles,
                             int32_t sortMode)
{
    const uint32_t count = particles.GetCount();
    // The translation is left out because it shifts all depths equally. If the matrix leads to a
    // view space looking down -z, ascending keys run from far to near.
    const float m20 = m.Get(2, 0), m21 = m.Get(2, 1), m22 = m.Get(2, 2);
    for (uint32_t i = 0; i < count; ++i)
    {
        float value = 0.0f;
        if (sortMode == 1)
        {
            const Vector3f& p = particles.position[i];
            value = (m20 * p.x + m21 * p.y + m22 * p.z) * kSortScale;
        }
        else if (sortMode == 2)
            value = (particles.startLifetime[i] - particles.lifetime[i]) * kSortScale;
        else if (sortMode == 3)
            value = (particles.startLifetime[i] - particles.lifetime[i]) * -kSortScale;
        keys[i].index = int32_t(i);
        keys[i].key = int32_t(value);
    }
}

bool CompareParticleSortKeys(const ParticleSortKey& a, const ParticleSortKey& b)
{
    return a.key < b.key;
}

namespace
{
// Turns the sorted keys into each position's destination and follows the cycles; swap(i, j) moves one pair.
template <class SwapPair>
void ApplyPermutation(ParticleSortKey* keys, uint32_t count, SwapPair swapPair)
{
    // Each record's key becomes the destination of the particle now at its position.
    for (uint32_t i = 0; i < count; ++i)
        keys[keys[i].index].key = int32_t(i);
    // Each swap sends the particle at i to its final place. For sorted indices 2, 0, 1 over
    // particles A, B, C the destinations are 1, 2, 0: swapping 0 with 1 gives B, A, C, then 0 with
    // 2 gives C, A, B.
    for (uint32_t i = 0; i < count; ++i)
        while (keys[i].key != int32_t(i))
        {
            const uint32_t destination = uint32_t(keys[i].key);
            swapPair(i, destination);
            // The record travels with its particle, so keys[destination].key now equals
            // destination and that slot is finished; without this the loop would not end.
            std::swap(keys[i], keys[destination]);
        }
}
} // namespace

// The index fields must hold each number from 0 to count - 1 exactly once, since they are used as
// positions unchecked.
void ApplyParticlePermutation(ParticleSortKey* keys, ParticleBuffer& particles)
{
    ApplyPermutation(keys, particles.GetCount(), [&](uint32_t i, uint32_t j) { particles.Swap(i, j); });
}

void ApplyParticlePermutationWithRenderData(ParticleSortKey* keys, ParticleBuffer& particles, ParticleRenderData& data)
{
    ApplyPermutation(keys, particles.GetCount(), [&](uint32_t i, uint32_t j) {
        particles.Swap(i, j);
        std::swap(data.colors[i], data.colors[j]);
        std::swap(data.sizes[i], data.sizes[j]);
        if (data.sheetIndices != nullptr)
            std::swap(data.sheetIndices[i], data.sheetIndices[j]);
    });
}

void SortParticles(const Matrix4x4f& sortingMatrix, ParticleBuffer& particles, int32_t sortMode,
                   ParticleRenderData* data)
{
    const uint32_t count = particles.GetCount();
    if (count < 2)
        return;
    ParticleSortKey onStack[kStackSortKeys];
    ParticleSortKey* keys = onStack;
    // At 8 bytes a record the stack array takes 1984 bytes; 300 particles would need 2400 and go
    // to temporary memory.
    if (count > kStackSortKeys)
        keys = static_cast<ParticleSortKey*>(
            LabeledMalloc(sizeof(ParticleSortKey) * count, alignof(ParticleSortKey), kMemTempAlloc));
    ComputeParticleSortKeys(keys, sortingMatrix, particles, sortMode);
    std::sort(keys, keys + count, CompareParticleSortKeys);
    if (data != nullptr)
        ApplyParticlePermutationWithRenderData(keys, particles, *data);
    else
        ApplyParticlePermutation(keys, particles);
    if (keys != onStack)
        LabeledFree(keys, kMemTempAlloc);
}
