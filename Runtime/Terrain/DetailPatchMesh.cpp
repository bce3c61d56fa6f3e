/*
 * Builds a patch mesh in two passes over one shared walk: BuildPatchMesh first counts vertices and
 * indices, then creates the mesh, and FillPatchMesh fills arrays of exactly that size. Both passes
 * need the same patch, mode, density and prototypes, or the totals no longer fit. The walk reads
 * the geometry and atlas uvs left by UpdatePrototypes, so prototypes should be updated first; one
 * without vertices is skipped. Filling reseeds the database's own random generator for each cell,
 * so it changes shared state, yet the same input gives the same placement.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"

// The mesh of one detail patch and render mode: every cell's instances, dithered by the density, placed on the
// heightmap with a random spot, size, turn and tint drawn from a generator seeded per cell.
namespace
{
// An ordered dither: at density d a cell's count n rounds up where the table's value is large.
constexpr uint8_t kDetailPatchDither[64] = {
    1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
    8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
    34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

// Visits every cell of every layer of the mode whose count is above 0, with the instances it gets. The vertex
// budget applies per cell before the density and its use carries across layers, in the counting pass as in the
// filling one, so the two agree and a fill never writes past what was counted.
template <class CellVisitor>
void WalkDetailPatch(const DetailPatch& patch, const std::vector<DetailPrototype>& prototypes, int samples,
                     int renderMode, float density, CellVisitor&& visit)
{
    // The same size rule as in ValidatePatches, tested again because patches can be changed
    // through GetPatches. A patch short of counts yields nothing at all.
    const size_t cells = size_t(samples) * size_t(samples);
    if (samples < 1 || patch.numberOfObjects.size() < patch.layerIndices.size() * cells)
        return;
    uint32_t used = 0;
    for (size_t i = 0; i < patch.layerIndices.size(); ++i)
    {
        // i is the layer's place in the patch and index the prototype it names. The counts are
        // found by i, so a skipped layer still takes up its block of cells.
        const size_t index = patch.layerIndices[i];
        if (index >= prototypes.size())
            continue;
        const DetailPrototype& prototype = prototypes[index];
        if (prototype.renderMode != renderMode || prototype.vertices.empty())
            continue;
        const uint32_t vertices = uint32_t(prototype.vertices.size());
        for (int cy = 0; cy < samples; ++cy)
            for (int cx = 0; cx < samples; ++cx)
            {
                // Counts run layer, then row, then column: with 8 samples, layer 1 at cx 3, cy 2
                // is (1 * 8 + 2) * 8 + 3 = 83.
                const size_t cell = (i * size_t(samples) + size_t(cy)) * size_t(samples) + size_t(cx);
                const uint32_t n = patch.numberOfObjects[cell];
                if (n == 0)
                    continue;
                // How many whole instances still fit: an untouched budget of 50000 holds 12500
                // quads of 4 vertices. A prototype with more vertices than are left gets 0.
                const uint32_t budget = (DetailDatabase::kMaxPatchVertices - used) / vertices;
                // The table becomes an offset between about 0.008 and 0.992. A count of 3 at
                // density 0.5 gives 1.5 plus the offset: cell (0, 0) has 1 in the table and gets 1
                // instance, cell (0, 1) has 49 and gets 2. At density 1 the offset stays below 1,
                // so the count is unchanged.
                const float dither = (float(kDetailPatchDither[(cx % 8) * 8 + (cy % 8)]) - 0.5f) * 0.015625f;
                const int count = std::max(int(float(std::min(n, budget)) * density + dither), 0);
                visit(i, prototype, cx, cy, uint32_t(cell), count);
                // Only instances that remain after the density use up budget, so a low density
                // leaves room for later cells and layers.
                used += uint32_t(count) * vertices;
            }
    }
}
} // namespace

// start shifts the destination only; the source is read from its beginning. A channel of 160 under
// a tint of 127 gives 160 * 128 >> 8 = 80. Alpha is scaled in the same way.
void TintColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, size_t start, size_t count)
{
    for (size_t k = 0; k < count; ++k)
    {
        const ColorRGBA32& c = source[k];
        destination[start + k] =
            ColorRGBA32(uint8_t((uint32_t(c.r) * (uint32_t(tint.r) + 1)) >> 8),
                        uint8_t((uint32_t(c.g) * (uint32_t(tint.g) + 1)) >> 8),
                        uint8_t((uint32_t(c.b) * (uint32_t(tint.b) + 1)) >> 8),
                        uint8_t((uint32_t(c.a) * (uint32_t(tint.a) + 1)) >> 8));
    }
}

// Both totals are reset first, so a patch that the walk rejects reports 0 and 0.
void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int renderMode, float density,
                                        uint32_t& vertexCount, uint32_t& indexCount) const
{
    vertexCount = indexCount = 0;
    WalkDetailPatch(patch, m_DetailPrototypes, m_PatchSamples, renderMode, density,
                    [&](size_t, const DetailPrototype& prototype, int, int, uint32_t, int count) {
                        vertexCount += uint32_t(count) * uint32_t(prototype.vertices.size());
                        indexCount += uint32_t(count) * uint32_t(prototype.triangles.size());
                    });
}

Mesh* DetailDatabase::BuildPatchMesh(int x, int y, const Vector3f& terrainSize, int renderMode, float density)
{
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount || !ArePatchesUsable())
        return nullptr;
    uint32_t vertexCount = 0, indexCount = 0;
    CountPatchGeometry(m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)], renderMode, density, vertexCount,
                       indexCount);
    // Counting comes before creation, so an empty patch makes no object. FillPatchMesh also takes
    // the address of its first uv, which needs at least one vertex.
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    Mesh* mesh = CreateObjectFromCode<Mesh>(kMemTerrain);
    if (mesh == nullptr)
        return nullptr;
    // The mesh is reset and awakened before it is filled, and flagged so that this derived data is
    // not saved.
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHideAndDontSave);
    FillPatchMesh(*mesh, x, y, terrainSize, renderMode, density, vertexCount, indexCount);
    return mesh;
}

// The two counts must come from CountPatchGeometry for the same patch, mode and density, as they
// size every array here. The owner is needed for its heightmap.
void DetailDatabase::FillPatchMesh(Mesh& mesh, int x, int y, const Vector3f& terrainSize, int renderMode,
                                   float density, uint32_t vertexCount, uint32_t indexCount)
{
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount || !ArePatchesUsable() || m_Owner == nullptr)
        return;
    const DetailPatch& patch = m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)];
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const bool billboards = renderMode == kDetailBillboardWaving;
    std::vector<Vector3f> positions(vertexCount), normals(vertexCount);
    std::vector<Vector2f> uv0(vertexCount), uv1(vertexCount);
    std::vector<ColorRGBA32> colors(vertexCount);
    std::vector<Vector4f> tangents(billboards ? vertexCount : 0);
    std::vector<uint16_t> indices(indexCount);
    uint32_t vt = 0, it = 0;
    float tallest = 0.0f, widest = 0.0f;
    const float patches = float(m_PatchCount);
    // The number of cells along a whole terrain side: 4 patches of 8 samples make 32.
    const float resolution = float(m_PatchCount * m_PatchSamples);
    const uint32_t patchSeed = (uint32_t(x) * uint32_t(m_PatchCount) + uint32_t(y)) * 1013u;

    WalkDetailPatch(
        patch, m_DetailPrototypes, m_PatchSamples, renderMode, density,
        [&](size_t, const DetailPrototype& prototype, int cx, int cy, uint32_t cell, int count) {
            // cell includes the layer, so two layers in one cell get different seeds. Seeding per
            // cell keeps its placement independent of other cells, and a larger count adds
            // instances after the earlier ones without moving them.
            m_Random.Seed(patchSeed + cell);
            const uint32_t V = uint32_t(prototype.vertices.size());
            const uint32_t I = uint32_t(prototype.triangles.size());
            for (int n = 0; n < count; ++n)
            {
                // Walked as counted; the guard only keeps a miscounted caller inside the arrays.
                if (vt + V > vertexCount || it + I > indexCount)
                    return;
                const float r1 = m_Random.NextFloat();
                const float r2 = m_Random.NextFloat();
                // Position as a fraction of the terrain: patch 1 of 4 and cell 4 of 8 give 0.25 +
                // 4 / 32 = 0.375, and the random part moves it within that cell. The two draws
                // must stay in this order to keep placements unchanged.
                const float u = float(x) / patches + float(cx) / resolution + r1 / resolution;
                const float v = float(y) / patches + float(cy) / resolution + r2 / resolution;
                const Vector3f p(u * terrainSize.x, heightmap.GetInterpolatedHeight(u, v), v * terrainSize.z);
                // One noise value drives both colour and size: towards 1 an instance takes the
                // healthy colour and the maximum size, towards 0 the dry colour and the minimum.
                // Noise of 0 gives about 0.465.
                const float t =
                    (PerlinNoise2D(p.x * prototype.noiseSpread, p.z * prototype.noiseSpread) + 0.69f) / 1.483f;
                const ColorRGBAf blend = prototype.healthyColor * t + prototype.dryColor * (1.0f - t);
                TintColors(prototype.colors.data(), colors.data(), ConvertToColorRGBA32(blend), vt, V);
                // All vertices of an instance share its terrain position as second uv.
                std::fill(uv1.begin() + vt, uv1.begin() + vt + V, Vector2f(u, v));
                if (!billboards)
                {
                    // This is half the turn, as a quaternion needs: a draw of 0.25 gives about
                    // 0.785, which rotates the instance by 90 degrees around the vertical axis.
                    const float turn = m_Random.NextFloat() * 6.283185f * 0.5f;
                    const Quaternionf q(0.0f, std::sin(turn), 0.0f, std::cos(turn));
                    const float w = prototype.minWidth * (1.0f - t) + prototype.maxWidth * t;
                    const float h = prototype.minHeight * (1.0f - t) + prototype.maxHeight * t;
                    Matrix4x4f placement;
                    placement.SetTRS(p, q, Vector3f(w, h, w));
                    // The waving mesh mode takes the normal of the ground for every vertex; the
                    // vertex-lit mode turns the mesh's own normals with the instance.
                    const Vector3f ground = renderMode == kDetailMeshWaving ? heightmap.GetInterpolatedNormal(u, v)
                                                                            : Vector3f(0, 1, 0);
                    for (uint32_t k = 0; k < V; ++k)
                    {
                        positions[vt + k] = placement.MultiplyPoint3(prototype.vertices[k]);
                        uv0[vt + k] = prototype.uvs[k];
                        // A grass texture drawn as a mesh has no normals of its own: it stands upright.
                        const Vector3f own = k < prototype.normals.size() ? prototype.normals[k] : Vector3f(0, 1, 0);
                        normals[vt + k] = renderMode == kDetailMeshWaving ? ground : q * own;
                    }
                }
                else
                {
                    // w is half the width here, because the corners reach from -w to w: widths 1
                    // to 2 at t = 0.5 give 0.75, half of 1.5. The mesh branch uses the full width
                    // on a quad that is one unit wide.
                    const float h = prototype.minHeight + (prototype.maxHeight - prototype.minHeight) * t;
                    const float w = 0.5f * prototype.minWidth + 0.5f * (prototype.maxWidth - prototype.minWidth) * t;
                    tallest = std::max(tallest, h);
                    widest = std::max(widest, w);
                    const Vector4f corners[4] = {Vector4f(-w, 0, 0, 0), Vector4f(-w, h, 0, 0), Vector4f(w, h, 0, 0),
                                                 Vector4f(w, 0, 0, 0)};
                    const Vector3f ground = heightmap.GetInterpolatedNormal(u, v);
                    for (uint32_t k = 0; k < V; ++k)
                    {
                        // All vertices share the foot point, and the offset that opens the quad
                        // travels in the tangent. Billboards therefore need the tangent channel
                        // and no random turn.
                        positions[vt + k] = p;
                        uv0[vt + k] = prototype.uvs[k];
                        // The quad spreads from its four corners; any further vertex stays at the foot.
                        tangents[vt + k] = k < 4 ? corners[k] : Vector4f(0, 0, 0, 0);
                        normals[vt + k] = ground;
                    }
                }
                // Indices are moved past the vertices already written: the second quad starts at
                // vertex 4, so 0, 1, 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4.
                for (uint32_t j = 0; j < I; ++j)
                    indices[it + j] = uint16_t(prototype.triangles[j] + vt);
                vt += V;
                it += I;
            }
        });

    mesh.Clear(true);
    const uint32_t channels = kVertexChannelBitPosition | kVertexChannelBitNormal | kVertexChannelBitColor |
                              kVertexChannelBitUV0 | kVertexChannelBitUV1 | (billboards ? kVertexChannelBitTangent : 0);
    // The mesh is sized by vt and it, the amounts actually written, not by the counts passed in.
    // The channels are laid out before any of them is set.
    mesh.FormatVertices(vt, channels);
    mesh.SetVertices(positions.data(), vt);
    mesh.SetColors32(colors.data(), vt);
    mesh.SetNormals(normals.data(), vt);
    mesh.SetUv(0, &uv0[0].x, vt);
    mesh.SetUv(1, &uv1[0].x, vt);
    if (billboards)
        mesh.SetTangents(&tangents[0].x, vt);
    // One submesh is enough, as all prototypes of the patch take their pictures from the one
    // atlas.
    mesh.SetSubMeshCount(1, false);
    mesh.SetSubMeshIndices(indices.data(), it, 0, kTopologyTriangles, Mesh::kIndices16Bit);
    mesh.RecalculateBounds();
    if (billboards)
    {
        // Every vertex sits at its blade's foot: the bounds reach over the tallest blade and the widest spread.
        AABB bounds = mesh.GetBounds();
        // Sideways the box grows by the larger of half width and height. With a height of 2 and a
        // half width of 0.75 it gains 2 on each side, while the centre and the vertical extent
        // each gain 1, so the bottom stays and the top rises by 2.
        const float reach = std::max(widest, tallest);
        bounds.SetCenterAndExtent(bounds.GetCenter() + Vector3f(0, 0.5f * tallest, 0),
                                  bounds.GetExtent() + Vector3f(reach, 0.5f * tallest, reach));
        mesh.SetBounds(bounds);
    }
}
