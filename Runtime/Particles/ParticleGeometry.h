#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class ParticleBuffer;
struct ParticleRenderData;

// One corner of a particle quad: the position in view space, the normal in world space, and in the tangent slot
// the next sheet frame's coordinates with the blend towards it.
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
    float tangent[4];
};
static_assert(sizeof(ParticleQuadVertex) == 52);

// Particles per chunk of the dynamic vertex store: 5333 quads stay under 65536 / 3 vertices.
constexpr uint32_t kMaxParticlesPerChunk = 5333;

// What the quad generators read, prepared once per draw.
struct ParticleRenderContext
{
    Matrix4x4f view = Matrix4x4f::identity;
    // The camera's velocity rotated into view space.
    Vector3f cameraVelocity = Vector3f::zero;
    int32_t renderMode = 0;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    // The size limit at view depth z is offset + slope * z.
    float maxSizeSlope = 0.0f;
    float maxSizeOffset = 3.4e38f;
    float frames = 1.0f;
    float invTilesX = 1.0f;
    float invTilesY = 1.0f;
    Vector3f axisA = Vector3f::zero;
    Vector3f axisB = Vector3f::zero;
    bool sheet = false;
    // Corner normals are ns + nc * (the corner's direction in world space).
    float nc = 0.0f;
    Vector3f ns = Vector3f::zero;

    // The quad axes and normal weights of the render mode under the view (view must be set first).
    void SetupAxes(int32_t mode, float normalDirection);
    void SetTiles(int32_t x, int32_t y);
    // m_MaxParticleSize as a fraction of the view's width at the far plane (farWidth) and the far distance.
    void SetMaxSize(float maxParticleSize, float farWidth, float farDistance, bool orthographic);
};

// Quads of particles [first, first + count) into out, four vertices each; modes other than the four quad modes
// write nothing.
void GenerateParticleQuads(const ParticleRenderContext& context, const Matrix4x4f& viewModel,
                           const Matrix4x4f& inverseView, const ParticleBuffer& particles,
                           const ParticleRenderData& data, ParticleQuadVertex* out, uint32_t first, uint32_t count);

struct ParticleSortKey
{
    int32_t index;
    int32_t key;
};

// The key of each particle by sort mode (1 view depth, 2 youngest first, 3 oldest first).
void ComputeParticleSortKeys(ParticleSortKey* keys, const Matrix4x4f& sortingMatrix, const ParticleBuffer& particles,
                             int32_t sortMode);
// Ascending key order.
bool CompareParticleSortKeys(const ParticleSortKey& a, const ParticleSortKey& b);
// Moves the particles (with the render data also their colours, sizes and frames) to the order of sorted keys; the
// keys' fields are used up.
void ApplyParticlePermutation(ParticleSortKey* keys, ParticleBuffer& particles);
void ApplyParticlePermutationWithRenderData(ParticleSortKey* keys, ParticleBuffer& particles, ParticleRenderData& data);
// Reorders the particles (and with data also their render colours, sizes and frames) by ascending key.
void SortParticles(const Matrix4x4f& sortingMatrix, ParticleBuffer& particles, int32_t sortMode,
                   ParticleRenderData* data);
