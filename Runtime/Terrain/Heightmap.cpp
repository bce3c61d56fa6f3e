/*
 * Stores a terrain's heights as 16-bit samples, x-major (index x * m_Height + z), and derives from
 * them height and normal queries, patch meshes and a physics height field. Patches form a
 * quadtree: level 0 uses each sample, and a higher level doubles the sample step. Two tables hold
 * an error and a height range per patch; an error of infinity marks both as stale.
 * SetHeightsDelayLOD changes samples and sets that mark, RecomputeInvalidPatches clears it, and
 * patch errors and bounds are current only after that. Linked colliders hang on a ring whose head
 * is m_Colliders.
 */
#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/PatchIndexCache.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
// Maps 32766 to 1, so a sample of 16383 at a vertical scale of 600 is a height of 300.
constexpr float kHeightmapSampleScale = 1.0f / 32766.0f;
// Serves as the stale mark, since a computed error is finite and cannot equal it.
constexpr float kHeightmapInvalidError = std::numeric_limits<float>::infinity();
// Bit 23 of a height-field sample: its cell is split along the (x, z)-(x + 1, z + 1) diagonal.
constexpr uint32_t kHeightmapTessellationFlag = 1u << 23;

int HeightmapClamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

[[gnu::always_inline]] inline Vector3f HeightmapNormalize(const Vector3f& n)
{
    const float squared = SqrMagnitude(n);
    return squared != 0.0f ? n * (1.0f / std::sqrt(squared)) : n;
}

// The Sobel filter over the heights around (x, z), which h answers.
template <class HeightAt>
Vector3f HeightmapSobelNormal(const HeightAt& h, int x, int z, const Vector3f& scale)
{
    // The weights 1, 2, 1 over a distance of two samples make gx eight times the slope, which is
    // why y is 8. A slope of 1 along x gives gx = 8 and (-8, 8, 0), normalized to about (-0.71,
    // 0.71, 0).
    const float gx = (h(x + 1, z - 1) + 2 * h(x + 1, z) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x - 1, z) -
                      h(x - 1, z + 1)) /
                     scale.x;
    const float gz = (h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x, z - 1) -
                      h(x + 1, z - 1)) /
                     scale.z;
    return HeightmapNormalize(Vector3f(-gx, 8.0f, -gz));
}

// The terrain data of a neighbour renderer, or null when the neighbour or its data is missing.
TerrainData* HeightmapNeighbourData(const TerrainRenderer* renderer, int direction, const TerrainRenderer*& neighbour)
{
    neighbour = renderer != nullptr ? renderer->GetNeighbor(direction) : nullptr;
    return neighbour != nullptr ? neighbour->GetTerrainData() : nullptr;
}
} // namespace

Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner)
{
    // The head points at itself while the list is empty, so linking and unlinking need no null
    // checks at the ends.
    m_Colliders.previous = m_Colliders.next = &m_Colliders;
}

Heightmap::~Heightmap()
{
    CleanupNx();
    // The colliders stay alive; they only lose their place in the list.
    while (HasColliders())
        UnlinkCollider(*m_Colliders.next);
}

// The order of the fields is the stored order and must match existing data. An odd number of
// 16-bit samples ends off a four-byte boundary (33 x 33 take 2178 bytes), hence the alignment
// before the tables. Sizes are not checked here; IsConsistent does that.
template <class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Heights);
    transfer.Align();
    TRANSFER(m_PrecomputedError);
    TRANSFER(m_MinMaxPatchHeights);
    TRANSFER(m_DefaultPhysicMaterial);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_Levels);
    TRANSFER(m_Scale);
    if (transfer.IsReading())
    {
        m_Heights.shrink_to_fit();
        m_PrecomputedError.shrink_to_fit();
        m_MinMaxPatchHeights.shrink_to_fit();
    }
}
INSTANTIATE_TEMPLATE_TRANSFER(Heightmap)

int Heightmap::LevelsForSize(int width, int height)
{
    // Finds the largest L, up to 24, for which the shorter side has (16 << L) + 1 samples: 513
    // gives 5, and fewer than 17 give -1.
    const int samples = std::min(width, height);
    int levels = -1;
    while (levels < 24 && (16LL << (levels + 1)) + 1 <= samples)
        ++levels;
    return levels;
}

// Refuses bad sizes before it changes a member. The samples are taken unclamped, and the call
// neither reloads the physics height field nor notifies users, unlike SetHeightsDelayLOD.
bool Heightmap::SetHeights(int width, int height, int levels, const std::vector<int16_t>& heights)
{
    if (levels < 0 || levels > 24 || width < (16 << levels) + 1 || height < (16 << levels) + 1 ||
        heights.size() != size_t(width) * size_t(height))
        return false;
    m_Width = width;
    m_Height = height;
    m_Levels = levels;
    m_Heights = heights;
    // GetPatchCount returns 0 without samples and depends on m_Levels, so both are set before. An
    // m_Levels of 5 gives 1365 patches and 2730 range values.
    m_PrecomputedError.assign(size_t(GetPatchCount()), kHeightmapInvalidError);
    m_MinMaxPatchHeights.assign(size_t(GetPatchCount()) * 2, 0.0f);
    std::vector<int> recomputed;
    RecomputeInvalidPatches(recomputed);
    return true;
}

// Writes a rectangle of samples given in the same x-major order and marks the patches it touches.
// Their errors and ranges stay stale until RecomputeInvalidPatches runs, while an existing physics
// height field is reloaded at once.
bool Heightmap::SetHeightsDelayLOD(int x, int z, int width, int height, const std::vector<int16_t>& heights)
{
    if (x < 0 || z < 0 || width <= 0 || height <= 0 || int64_t(x) + width > m_Width ||
        int64_t(z) + height > m_Height || heights.size() != size_t(width) * size_t(height))
        return false;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            m_Heights[size_t(x + i) * size_t(m_Height) + size_t(z + j)] =
                std::clamp<int16_t>(heights[size_t(i) * size_t(height) + size_t(j)], 0, 32766);
    // A patch of level L spans samples p * 16 << L to (p + 1) * 16 << L, its edges shared with its neighbours.
    for (int level = 0; level <= m_Levels; ++level)
    {
        // The x - 1 takes in the patch that shares the edge: at level 0, changing sample 16 marks
        // patches 0 and 1. The upper cap handles the last sample, as 512 / 16 = 32 while 32
        // patches end at index 31.
        const int span = 16 << level;
        const int count = 1 << (m_Levels - level);
        const int firstX = std::max(0, (x - 1) / span), lastX = std::min(count - 1, (x + width - 1) / span);
        const int firstY = std::max(0, (z - 1) / span), lastY = std::min(count - 1, (z + height - 1) / span);
        for (int py = firstY; py <= lastY; ++py)
            for (int px = firstX; px <= lastX; ++px)
                m_PrecomputedError[size_t(GetPatchIndex(px, py, level))] = kHeightmapInvalidError;
    }
    UpdateNx();
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainHeightmap);
    return true;
}

// Without samples both tables must be empty and the sizes are ignored. Otherwise the levels are
// bounded before the shift and the sides before the product, so that negative sizes do not turn
// into huge unsigned ones.
bool Heightmap::IsConsistent() const
{
    if (m_Heights.empty())
        return m_PrecomputedError.empty() && m_MinMaxPatchHeights.empty();
    if (m_Levels < 0 || m_Levels > 24)
        return false;
    const int64_t minimum = (int64_t(16) << m_Levels) + 1;
    if (m_Width < minimum || m_Height < minimum || m_Heights.size() != size_t(m_Width) * size_t(m_Height))
        return false;
    return m_PrecomputedError.size() == size_t(GetPatchCount()) &&
           m_MinMaxPatchHeights.size() == size_t(GetPatchCount()) * 2;
}

// IsConsistent holds after this in either case, since a refused map is reduced to an empty one.
// The message is built before the clearing because it reports the rejected sizes.
void Heightmap::RefuseIfInconsistent()
{
    if (IsConsistent())
    {
        // Sizes without samples claim what is not there; the splats and the base map are sized from them.
        if (m_Heights.empty())
            m_Width = m_Height = m_Levels = 0;
        return;
    }
    ErrorStringObject(FormatToString("Terrain heightmap refused: %d x %d samples at %d levels need width x height "
                                     "samples (%zu given), at least 16 x 2^levels + 1 along each side, and "
                                     "error and height tables of every patch (%zu and %zu given)",
                                     m_Width, m_Height, m_Levels, m_Heights.size(), m_PrecomputedError.size(),
                                     m_MinMaxPatchHeights.size()),
                      m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    m_Heights.clear();
    m_Heights.shrink_to_fit();
    m_PrecomputedError.clear();
    m_PrecomputedError.shrink_to_fit();
    m_MinMaxPatchHeights.clear();
    m_MinMaxPatchHeights.shrink_to_fit();
    m_Width = m_Height = m_Levels = 0;
}

// Positions off the map read the nearest edge sample, which the Sobel and interpolation code
// relies on for x + 1 and z + 1.
float Heightmap::GetHeight(int x, int z) const
{
    if (m_Heights.empty())
        return 0.0f;
    x = HeightmapClamp(x, 0, m_Width - 1);
    z = HeightmapClamp(z, 0, m_Height - 1);
    return m_Scale.y * kHeightmapSampleScale * float(Sample(x, z));
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    const float dx = fx - float(ix);
    const float dz = fz - float(iz);
    const float h00 = GetHeight(ix, iz);
    const float h11 = GetHeight(ix + 1, iz + 1);
    // The cell is two triangles split on the (0, 0)-(1, 1) diagonal, as in the physics height
    // field. With dx = 0.75, dz = 0.25, h00 = 0, h10 = 4 and h11 = 8 the height is 0.75 * 4 + 0.25
    // * 4 = 4.
    if (dx > dz)
    {
        const float h10 = GetHeight(ix + 1, iz);
        return h00 + dx * (h10 - h00) + dz * (h11 - h10);
    }
    const float h01 = GetHeight(ix, iz + 1);
    return h00 + dz * (h01 - h00) + dx * (h11 - h01);
}

// A row of n samples spans n - 1 gaps: 513 samples 2 apart measure 1024. m_Scale.y is the height
// of a full sample, not a spacing.
Vector3f Heightmap::GetSize() const
{
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

Vector3f Heightmap::CalculateNormalSobel(int x, int z) const
{
    return HeightmapSobelNormal([this](int px, int pz) { return GetHeight(px, pz); }, x, z, m_Scale);
}

// Walks along x first and then along z from the terrain reached, so a corner sample comes from the
// diagonal terrain. A missing neighbour leaves the coordinate out of range, and GetHeight clamps
// it.
float Heightmap::GetHeightRespectingNeighbors(int x, int z, const TerrainRenderer* renderer) const
{
    const Heightmap* map = this;
    const TerrainRenderer* current = renderer;
    const TerrainRenderer* neighbour = nullptr;
    if (x < 0)
        if (TerrainData* data = HeightmapNeighbourData(current, TerrainRenderer::kLeft, neighbour))
        {
            map = &data->GetHeightmap();
            current = neighbour;
            // Terrains share their border column, so the shift is width - 1: with 513 samples, -1
            // becomes 511 on the left neighbour, whose 512 coincides with 0 here.
            x += map->m_Width - 1;
        }
    if (x >= map->m_Width)
        if (TerrainData* data = HeightmapNeighbourData(current, TerrainRenderer::kRight, neighbour))
        {
            x -= map->m_Width - 1;
            map = &data->GetHeightmap();
            current = neighbour;
        }
    if (z < 0)
        if (TerrainData* data = HeightmapNeighbourData(current, TerrainRenderer::kBottom, neighbour))
        {
            map = &data->GetHeightmap();
            current = neighbour;
            z += map->m_Height - 1;
        }
    if (z >= map->m_Height)
        if (TerrainData* data = HeightmapNeighbourData(current, TerrainRenderer::kTop, neighbour))
        {
            z -= map->m_Height - 1;
            map = &data->GetHeightmap();
        }
    return map->GetHeight(x, z);
}

Vector3f Heightmap::CalculateNormalSobelRespectingNeighbors(int x, int z, const TerrainRenderer* renderer) const
{
    return HeightmapSobelNormal([this, renderer](int px, int pz) { return GetHeightRespectingNeighbors(px, pz, renderer); },
                                x, z, m_Scale);
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    const float dx = fx - float(ix);
    const float dz = fz - float(iz);
    const Vector3f n = (CalculateNormalSobel(ix, iz) * (1 - dx) + CalculateNormalSobel(ix + 1, iz) * dx) * (1 - dz) +
                       (CalculateNormalSobel(ix, iz + 1) * (1 - dx) + CalculateNormalSobel(ix + 1, iz + 1) * dx) * dz;
    return HeightmapNormalize(n);
}

int Heightmap::GetPatchCount() const
{
    if (m_Heights.empty())
        return 0;
    // (4^(L+1) - 1) / 3
    return int(((int64_t(1) << (2 * (m_Levels + 1))) - 1) / 3);
}

// Levels lie one after another, the finest first. With m_Levels = 2, patch (1, 1) of level 1 is at
// 16 + 1 + 1 * 2 = 19. The coordinates are not checked and must stay below 1 << (m_Levels -
// level).
int Heightmap::GetPatchIndex(int x, int y, int level) const
{
    int index = 0;
    for (int k = 0; k < level; ++k)
        index += 1 << (2 * (m_Levels - k));
    return index + x + y * (1 << (m_Levels - level));
}

float Heightmap::GetPatchError(int x, int y, int level) const
{
    return m_PrecomputedError[size_t(GetPatchIndex(x, y, level))];
}

AABB Heightmap::GetPatchBounds(int x, int y, int level) const
{
    const float n = float(16 << level);
    const float x0 = float(x) * n * m_Scale.x;
    const float x1 = float(x + 1) * n * m_Scale.x;
    const float z0 = float(y) * n * m_Scale.z;
    const float z1 = float(y + 1) * n * m_Scale.z;
    const size_t index = size_t(GetPatchIndex(x, y, level));
    const float ymin = m_MinMaxPatchHeights[2 * index] * m_Scale.y;
    const float ymax = m_MinMaxPatchHeights[2 * index + 1] * m_Scale.y;
    return AABB(Vector3f((x0 + x1) / 2, (ymin + ymax) / 2, (z0 + z1) / 2),
                Vector3f((x1 - x0) / 2, (ymax - ymin) / 2, (z1 - z0) / 2));
}

// Reads one sample in 1 << level along both axes, rows along x: at level 2, row 3 of patch x = 1
// is at sample x = (16 + 3) * 4 = 76.
void Heightmap::GetPatchHeights(int x, int y, int level, float* values) const
{
    const float scale = m_Scale.y * kHeightmapSampleScale;
    const size_t step = size_t(1) << level;
    for (int i = 0; i < kPatchSize; ++i)
        for (int j = 0; j < kPatchSize; ++j)
        {
            const size_t sx = (size_t(x) * 16 + size_t(i)) * step;
            const size_t sz = (size_t(y) * 16 + size_t(j)) * step;
            values[i * kPatchSize + j] = scale * float(m_Heights[sx * size_t(m_Height) + sz]);
        }
}

// Bilinear over the patch grid, where s and t are grid positions divided by kPatchSize, so row 16
// is reached at 16 / kPatchSize. The cap at 16 keeps the second row inside the patch; its weight
// there is about zero.
float Heightmap::InterpolatePatchHeight(const float* values, float s, float t)
{
    const float a = s * float(kPatchSize);
    const float b = t * float(kPatchSize);
    const int ia = int(a);
    const int ib = int(b);
    const float fa = a - float(ia);
    const float fb = b - float(ib);
    const int ia1 = std::min(ia + 1, 16);
    const int ib1 = std::min(ib + 1, 16);
    auto v = [values](int row, int column) { return values[row * kPatchSize + column]; };
    return (1 - fb) * ((1 - fa) * v(ia, ib) + fa * v(ia1, ib)) + fb * ((1 - fa) * v(ia, ib1) + fa * v(ia1, ib1));
}

// Largest gap between the full samples and the coarse grid stretched over them. At level 1, sample
// i = 3 falls at grid position 1.5, halfway between rows 1 and 2. Level 0 skips no samples, so its
// error is 0.
float Heightmap::ComputeMaximumHeightError(int x, int y, int level) const
{
    if (level == 0)
        return 0.0f;
    float values[kPatchVertexCount];
    GetPatchHeights(x, y, level, values);
    const int n = 16 << level;
    const float step = 1.0f / float(kPatchSize << level);
    float largest = 0.0f;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            const float e = std::fabs(GetHeight(x * n + i, y * n + j) -
                                      InterpolatePatchHeight(values, float(i) * step, float(j) * step));
            largest = std::max(largest, e);
        }
    return largest;
}

// Takes in the vertices drawn at this level, not the samples skipped between them. The range is
// stored divided by m_Scale.y, which GetPatchBounds multiplies back.
void Heightmap::ComputePatchMinMax(int x, int y, int level)
{
    float values[kPatchVertexCount];
    GetPatchHeights(x, y, level, values);
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (float value : values)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    const size_t index = size_t(GetPatchIndex(x, y, level));
    m_MinMaxPatchHeights[2 * index] = low / m_Scale.y;
    m_MinMaxPatchHeights[2 * index + 1] = high / m_Scale.y;
}

// Recomputes error and range together for patches marked stale and returns their indices in
// ascending order. The list is cleared even when there is nothing to do.
void Heightmap::RecomputeInvalidPatches(std::vector<int>& out)
{
    out.clear();
    if (m_Heights.empty())
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = 1 << (m_Levels - level);
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < count; ++x)
            {
                const int index = GetPatchIndex(x, y, level);
                if (m_PrecomputedError[size_t(index)] != kHeightmapInvalidError)
                    continue;
                m_PrecomputedError[size_t(index)] = ComputeMaximumHeightError(x, y, level);
                ComputePatchMinMax(x, y, level);
                out.push_back(index);
            }
    }
}

void Heightmap::InvalidateAllPatches()
{
    std::fill(m_PrecomputedError.begin(), m_PrecomputedError.end(), kHeightmapInvalidError);
}

// The three pointers may lead into one interleaved buffer, so stride counts bytes. Positions are
// local to the terrain, not to the patch, and texture coordinates run over the whole map: patch x
// = 1 at level 2 of 513 samples starts at u = 64 / 512 = 0.125.
void Heightmap::FillPatchVertices(Vector3f* positions, Vector3f* normals, float* uvs, int stride, int x, int y,
                                  int level, const TerrainRenderer* renderer) const
{
    const float step = float(1 << level);
    const float heightScale = m_Scale.y * kHeightmapSampleScale;
    const float uScale = 1.0f / float(m_Width - 1);
    const float vScale = 1.0f / float(m_Height - 1);
    const float u0 = float((x << level) * 16) / float(m_Width - 1);
    const float v0 = float((y << level) * 16) / float(m_Height - 1);
    auto at = [stride](auto* base, int vertex) {
        using Pointer = decltype(base);
        return reinterpret_cast<Pointer>(reinterpret_cast<uint8_t*>(base) + size_t(vertex) * size_t(stride));
    };
    for (int i = 0; i < kPatchSize; ++i)
    {
        const size_t sx = (size_t(x) * 16 + size_t(i)) << level;
        for (int j = 0; j < kPatchSize; ++j)
        {
            const int vertex = i * kPatchSize + j;
            const size_t sz = (size_t(y) * 16 + size_t(j)) << level;
            *at(positions, vertex) = Vector3f(step * (m_Scale.x * float(x * 16 + i)),
                                              heightScale * float(m_Heights[sx * size_t(m_Height) + sz]),
                                              step * (m_Scale.z * float(y * 16 + j)));
            float* uv = at(uvs, vertex);
            uv[0] = u0 + step * uScale * float(i);
            uv[1] = v0 + step * vScale * float(j);
            // Inside the map the Sobel window needs no neighbour and no clamping.
            if (sx > 0 && sz > 0 && sx + 1 < size_t(m_Width) && sz + 1 < size_t(m_Height))
            {
                // Centred on the vertex so that the filter can ask for offsets of -1 to 1. The
                // signed casts matter: a px of -1 times an unsigned column length would wrap.
                const int16_t* column = &m_Heights[sx * size_t(m_Height) + sz];
                const size_t across = size_t(m_Height);
                *at(normals, vertex) = HeightmapSobelNormal(
                    [column, across, heightScale](int px, int pz) {
                        return heightScale * float(column[ptrdiff_t(px) * ptrdiff_t(across) + pz]);
                    },
                    0, 0, m_Scale);
            }
            else
                *at(normals, vertex) = CalculateNormalSobelRespectingNeighbors(int(sx), int(sz), renderer);
        }
    }
}

void Heightmap::UpdatePatchMesh(VBO& vbo, PatchDrawParams& params, AABB& bounds, int x, int y, int level, int,
                                const TerrainRenderer* renderer) const
{
    constexpr uint32_t kChannels =
        (1u << kVertexChannelVertex) | (1u << kVertexChannelNormal) | (1u << kVertexChannelTexCoord0);
    // Position 12 bytes, normal 12 and texture coordinate 8 make 32; the pointers below and the
    // channel offsets have to describe this same layout.
    constexpr int kStride = 32;
    std::vector<uint8_t> vertices(size_t(kPatchVertexCount) * kStride);
    FillPatchVertices(reinterpret_cast<Vector3f*>(vertices.data()), reinterpret_cast<Vector3f*>(vertices.data() + 12),
                      reinterpret_cast<float*>(vertices.data() + 24), kStride, x, y, level, renderer);
    VertexBufferData data;
    for (int channel : {int(kVertexChannelVertex), int(kVertexChannelNormal), int(kVertexChannelTexCoord0)})
    {
        data.channels[channel].stream = 0;
        data.channels[channel].offset = uint8_t(GetVertexChannelOffset(kChannels, channel));
        data.channels[channel].format = kChannelFormatFloat;
        data.channels[channel].dimension = GetVertexChannelDimension(channel);
    }
    data.streams[0].channelMask = kChannels;
    data.streams[0].stride = kStride;
    data.buffer = vertices.data();
    data.bufferSize = uint32_t(vertices.size());
    data.vertexCount = kPatchVertexCount;
    vbo.UpdateVertexData(data);
    bounds = GetPatchBounds(x, y, level);
    params.firstVertex = 0;
    params.vertexCount = kPatchVertexCount;
}

void Heightmap::UpdatePatchIndices(VBO& vbo, PatchDrawParams& params, int, int, int, int edgeMask) const
{
    int count = 0;
    int topology = kPrimitiveTriangleStripDeprecated;
    const uint16_t* indices = PatchIndexCache::GetPatchIndices(edgeMask, count, &topology);
    vbo.UpdateIndexData(indices, count);
    params.firstIndexByte = 0;
    params.indexCount = uint32_t(count);
    params.topology = topology;
}

PhysicMaterial* Heightmap::GetDefaultPhysicMaterial() const
{
    return static_cast<PhysicMaterial*>(m_DefaultPhysicMaterial.ResolveAs(PhysicMaterial::kClassID));
}

int Heightmap::GetMaterialIndex() const
{
    const PhysicMaterial* material = GetDefaultPhysicMaterial();
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

// Packs a sample as height in bits 0 to 15 and the 7-bit material twice, from bits 16 and 24,
// around the flag in bit 23: material 3 and height 100 give 0x03830064. The descriptor points into
// samples, which therefore must outlive its use.
void Heightmap::BuildHeightFieldDesc(PhysicsHeightFieldDesc& desc, std::vector<uint32_t>& samples) const
{
    const uint32_t material = uint32_t(GetMaterialIndex()) & 0x7F;
    const uint32_t materialBits = (material << 16) | (material << 24) | kHeightmapTessellationFlag;
    samples.resize(m_Heights.size());
    for (size_t i = 0; i < m_Heights.size(); ++i)
        samples[i] = uint32_t(uint16_t(m_Heights[i])) | materialBits;
    desc.rows = uint32_t(m_Width);
    desc.columns = uint32_t(m_Height);
    desc.sampleFormat = kPhysicsHeightFieldS16TriangleMaterials;
    desc.sampleStride = 4;
    desc.samples = samples.data();
    desc.verticalExtent = 0.0f;
    desc.thickness = 0.0f;
    desc.convexEdgeThreshold = 4.0f;
    desc.flags = 0;
}

// An existing height field is reloaded, not replaced, so the pointer GetNxHeightField returns
// stays the same. Nothing is created without a physics module or without samples.
void Heightmap::CreateNx()
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    if (m_HeightField != nullptr)
    {
        UpdateNx();
        return;
    }
    if (m_Heights.empty())
        return;
    PhysicsHeightFieldDesc desc;
    std::vector<uint32_t> samples;
    BuildHeightFieldDesc(desc, samples);
    m_HeightField = physics->CreateHeightField(desc);
}

// Does nothing until CreateNx has made the height field; a map that lost its samples releases it.
void Heightmap::UpdateNx()
{
    if (m_HeightField == nullptr)
        return;
    if (m_Heights.empty())
    {
        CleanupNx();
        return;
    }
    PhysicsHeightFieldDesc desc;
    std::vector<uint32_t> samples;
    BuildHeightFieldDesc(desc, samples);
    m_HeightField->LoadFromDesc(desc);
}

PhysicsHeightField* Heightmap::GetNxHeightField()
{
    if (m_HeightField == nullptr)
        CreateNx();
    return m_HeightField;
}

void Heightmap::CleanupNx()
{
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* physics = GetPhysicsInterface())
        physics->ReleaseHeightField(m_HeightField);
    m_HeightField = nullptr;
}

void Heightmap::RecreateColliders()
{
    CreateNx();
    // A re-created collider links itself at the front again: read the successor first, so each is visited once.
    HeightmapColliderLink* link = m_Colliders.next;
    std::vector<TerrainCollider*> colliders;
    for (; link != &m_Colliders; link = link->next)
        colliders.push_back(link->collider);
    for (TerrainCollider* collider : colliders)
        collider->Create(nullptr);
}

// Unlinking first makes a repeated call move the link to the front instead of leaving it in the
// ring twice. The old first link is patched before m_Colliders.next is overwritten, since it is
// reached through that pointer.
void Heightmap::LinkCollider(HeightmapColliderLink& link)
{
    UnlinkCollider(link);
    link.previous = &m_Colliders;
    link.next = m_Colliders.next;
    m_Colliders.next->previous = &link;
    m_Colliders.next = &link;
}

// The neighbours, one of which may be the list head, are joined before the link's own pointers are
// reset. Nothing is deleted here.
void Heightmap::UnlinkCollider(HeightmapColliderLink& link)
{
    if (!link.IsLinked())
        return;
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.previous = link.next = nullptr;
}
