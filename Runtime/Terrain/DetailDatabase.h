#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/XorshiftRandom.h"

class Mesh;
class TerrainData;
class Texture2D;
class TreeDatabase;
namespace Orrin
{
class GameObject;
}

// How a detail prototype is drawn.
enum DetailRenderMode : int32_t
{
    kDetailBillboardWaving = 0,
    kDetailMeshVertexLit = 1,
    kDetailMeshWaving = 2,
};

// One kind of grass or small object: a texture drawn as quads, or the mesh of a game object.
struct DetailPrototype
{
    PPtr<Orrin::GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    ColorRGBAf dryColor{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    float lightmapFactor = 1.0f;
    int32_t renderMode = kDetailMeshWaving;
    int32_t usePrototypeMesh = 0;
    // Derived from the prototype when the prototypes are updated.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

    static const char* GetTypeString() { return "DetailPrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A square of the terrain: the prototypes (layers) it holds and each layer's count per cell, layer-major.
struct DetailPatch
{
    AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    uint8_t dirty = 0;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    static const char* GetTypeString() { return "DetailPatch"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Each channel of source times (tint + 1), over 256: a white tint keeps the source, a black one gives 0.
void TintColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, size_t start, size_t count);

// The grass and small objects of a terrain asset: the prototypes, a square grid of patches, the waving-grass
// settings and, at run time, each prototype's geometry and the atlas of the grass textures. Its stored node also
// carries the tree database's arrays.
class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees);
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    static const char* GetTypeString() { return "DetailDatabase"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void UpdatePrototypesIfDirty();
    void UpdatePrototypes();
    void PackPreloadedAtlas();

    // Outside the patch grid a patch is empty and clean.
    bool IsPatchEmpty(int x, int y) const;
    bool IsPatchDirty(int x, int y) const;
    // After a read: a patch grid of the wrong size is dropped, and a patch whose layers name no prototype or whose
    // counts do not cover every layer's cells loses its layers; each with a message.
    void ValidatePatches();

    // Vertices of one patch mesh at most, so that every index fits in 16 bits.
    static constexpr uint32_t kMaxPatchVertices = 50000;
    // The vertices and indices of every instance of one render mode in a patch, placed on the heightmap; null
    // when the patch has nothing of that mode. The caller owns the mesh.
    Mesh* BuildPatchMesh(int x, int y, const Vector3f& terrainSize, int renderMode, float density);
    void CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, uint32_t& vertexCount,
                            uint32_t& indexCount) const;
    void FillPatchMesh(Mesh& mesh, int x, int y, const Vector3f& terrainSize, int renderMode, float density,
                       uint32_t vertexCount, uint32_t indexCount);

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    const std::vector<DetailPatch>& GetPatches() const { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    const std::vector<DetailPrototype>& GetDetailPrototypes() const { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    void SetPatchCount(int count) { m_PatchCount = count; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchSamples(int samples) { m_PatchSamples = samples; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    Texture2D* GetDetailAtlas() const { return m_DetailAtlas; }
    // Packed while loading and not yet adopted by an update.
    bool IsAtlasPreloaded() const { return m_AtlasPreloaded; }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    const std::vector<Vector3f>& GetRandomRotations() const { return m_RandomRotations; }
    XorshiftRandom& GetRandom() { return m_Random; }
    TerrainData* GetOwner() const { return m_Owner; }

private:
    // One texture per prototype (null for none): the mesh and grass quad geometry derived from each prototype.
    void BuildPrototypeGeometry(std::vector<Texture2D*>& textures);
    bool ArePatchesUsable() const;

    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_DetailAtlas = nullptr;
    bool m_AtlasPreloaded = false;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    XorshiftRandom m_Random{0};
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<Rectf> m_AtlasRects;
};
