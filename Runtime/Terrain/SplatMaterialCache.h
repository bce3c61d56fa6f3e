#pragma once

#include <cstdint>

class Shader;
namespace Orrin
{
class Material;
}

// The materials that draw one terrain renderer's heightmap: a first pass blending splats 0 to 3 by the first
// alphamap, an add pass per further four splats, and the base-map material for distant patches. The shaders
// come from the template material when there is one, else by name. Main thread.
class SplatMaterialCache
{
public:
    static constexpr int kMaxPasses = 32;
    static constexpr int kMaxSplats = kMaxPasses * 4;

    explicit SplatMaterialCache(int terrainDataID);
    ~SplatMaterialCache();
    SplatMaterialCache(const SplatMaterialCache&) = delete;
    SplatMaterialCache& operator=(const SplatMaterialCache&) = delete;

    // Forgets the shaders and destroys every material.
    void Cleanup();
    void LoadShaders(Orrin::Material* templateMaterial);
    Orrin::Material* GetBaseMapMaterial(Orrin::Material* templateMaterial);
    // Passes 0 to passCount - 1 are ready to draw.
    Orrin::Material* const* GetPassMaterials(Orrin::Material* templateMaterial, int& passCount);
    // Splat `splatIndex`'s texture, tiling and normal map in slot `position` (0 to 3) of the material.
    void SetSplatTextures(Orrin::Material& material, int position, int splatIndex, bool withNormalMaps);

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }

private:
    int m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Orrin::Material* m_PassMaterials[kMaxPasses] = {};
    Orrin::Material* m_BaseMapMaterial = nullptr;
    Orrin::Material* m_TemplateMaterial = nullptr;
    bool m_ReportedSplatLimit = false;
};
