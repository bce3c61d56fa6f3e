/*
 * Builds and keeps the materials that draw a terrain's splats, making each one the first time it
 * is asked for and reusing it afterwards. Both material getters first go through LoadShaders,
 * which drops everything built so far when the template material changes, so no material outlives
 * the shaders it was made from. GetPassMaterials then walks the splats in groups of four and hands
 * each one to SetSplatTextures. Terrain data is held as an ID and resolved on every call. The base
 * map and alphamaps are read from the splat database as they are and never built here.
 */
#include "Runtime/Terrain/SplatMaterialCache.h"

#include <algorithm>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The name is constructed on the first call, not during static initialisation.
const FastPropertyName& SplatMainTex()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

const FastPropertyName& SplatControl()
{
    static const FastPropertyName name("_Control");
    return name;
}

// Indexed by a splat's position within its pass, 0 to 3, which is why both tables have four
// entries.
constexpr const char* kSplatProperties[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
constexpr const char* kSplatNormalProperties[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};

Shader* FindSplatShader(const char* name)
{
    return FindShader(GetScriptMapper(), name);
}

// Takes the pointer by reference so that the slot itself becomes null. The getters read a null
// slot as "create it again", and a repeated Cleanup finds nothing left to destroy.
void DestroySplatMaterial(Orrin::Material*& material)
{
    if (material != nullptr)
        DestroyObjectNow(material);
    material = nullptr;
}

// Runs on every request for a material, not just at creation, so edits to the template's
// properties or keywords reach materials that already exist.
void CopySplatTemplateInto(Orrin::Material& material, Orrin::Material& templateMaterial)
{
    material.CopyPropertiesFromMaterial(templateMaterial);
    material.SetShaderKeywords(templateMaterial.GetShaderKeywords());
}
} // namespace

SplatMaterialCache::SplatMaterialCache(int terrainDataID) : m_TerrainData(terrainDataID) {}

SplatMaterialCache::~SplatMaterialCache()
{
    Cleanup();
}

// The template is only forgotten, since the cache does not own it. m_ReportedSplatLimit is left
// alone, so the splat limit warning is logged at most once per cache.
void SplatMaterialCache::Cleanup()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Orrin::Material*& material : m_PassMaterials)
        DestroySplatMaterial(material);
    DestroySplatMaterial(m_BaseMapMaterial);
    m_TemplateMaterial = nullptr;
}

void SplatMaterialCache::LoadShaders(Orrin::Material* templateMaterial)
{
    if (m_BaseMapShader != nullptr && templateMaterial == m_TemplateMaterial)
        return;
    if (templateMaterial != m_TemplateMaterial)
    {
        // The existing materials were created from the previous template's shaders. Cleanup also
        // nulls the template pointer, so the new one has to be stored after it.
        Cleanup();
        m_TemplateMaterial = templateMaterial;
    }
    if (templateMaterial != nullptr)
    {
        Shader* shader = templateMaterial->GetShader();
        if (shader == nullptr)
            shader = Shader::GetErrorShader();
        m_FirstPassShader = shader;
        if (shader != nullptr)
        {
            // Either dependency may be null; the lookups by name below then fill in just the
            // missing one, while the first pass keeps the template's shader.
            m_AddPassShader = shader->GetDependency("AddPassShader");
            m_BaseMapShader = shader->GetDependency("BaseMapShader");
        }
    }
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindSplatShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // Last resort for the two splat passes. The static flag limits the error to one per process,
    // however many caches fall back.
    bool fellBack = false;
    if (m_FirstPassShader == nullptr)
    {
        m_FirstPassShader = FindSplatShader("Diffuse");
        fellBack = true;
    }
    if (m_AddPassShader == nullptr)
    {
        m_AddPassShader = FindSplatShader("Diffuse");
        fellBack = true;
    }
    static bool s_Reported = false;
    if (fellBack && !s_Reported)
    {
        s_Reported = true;
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
    }
}

// Returns null when there is no material yet and no base map shader to make one from. The cache
// keeps ownership of the result.
Orrin::Material* SplatMaterialCache::GetBaseMapMaterial(Orrin::Material* templateMaterial)
{
    LoadShaders(templateMaterial);
    // Without a template the base map is bound only at creation, so a material left with a null
    // texture is thrown away here and made again to pick up a base map that has since appeared.
    if (m_BaseMapMaterial != nullptr && m_BaseMapMaterial->GetTexture(SplatMainTex()) == nullptr)
        DestroySplatMaterial(m_BaseMapMaterial);
    TerrainData* data = ResolveTerrainData(m_TerrainData);
    Texture2D* baseMap = data != nullptr ? data->GetSplatDatabase().GetBaseMap() : nullptr;
    if (m_BaseMapMaterial == nullptr)
    {
        if (m_BaseMapShader == nullptr)
            return nullptr;
        m_BaseMapMaterial = Orrin::Material::CreateMaterial(*m_BaseMapShader, kHideAndDontSave);
        m_BaseMapMaterial->SetTexture(SplatMainTex(), baseMap);
    }
    if (templateMaterial != nullptr)
    {
        CopySplatTemplateInto(*m_BaseMapMaterial, *templateMaterial);
        // Bound again after the copy so that the base map, not a value from the template, ends up
        // in _MainTex.
        m_BaseMapMaterial->SetTexture(SplatMainTex(), baseMap);
    }
    return m_BaseMapMaterial;
}

// With 6 splats, splats 0 to 3 fill slots 0 to 3 of pass 0, splats 4 and 5 fill slots 0 and 1 of
// pass 1, and passCount is 2. The returned array is the cache's own member; entries from passCount
// on may be null or left from an earlier call.
Orrin::Material* const* SplatMaterialCache::GetPassMaterials(Orrin::Material* templateMaterial, int& passCount)
{
    TerrainData* data = ResolveTerrainData(m_TerrainData);
    LoadShaders(templateMaterial);
    passCount = 0;
    if (data == nullptr)
        return m_PassMaterials;
    SplatDatabase& splats = data->GetSplatDatabase();
    const int total = int(splats.GetSplatPrototypes().size());
    // The pass slots hold 128 splats; the rest are left out rather than written past the slots.
    const int n = std::min(total, kMaxSplats);
    if (total > kMaxSplats && !m_ReportedSplatLimit)
    {
        m_ReportedSplatLimit = true;
        LogMessage(FormatToString("Terrain has %d splats; only the first %d are drawn", total, kMaxSplats), 0,
                   __FILE__, __LINE__, kLogWarning, data->GetInstanceID());
    }
    // A terrain without splats still gets one pass: the single step then sets a null control
    // texture and clears slot 0.
    const int steps = std::max(n, 1);
    int currentPass = -1;
    Orrin::Material* current = nullptr;
    for (int i = 0; i < steps; ++i)
    {
        const int b = i / 4;
        // True at the first splat of each group of four, so creation, the template copy and the
        // tag check happen once per pass.
        if (b != currentPass)
        {
            Orrin::Material*& m = m_PassMaterials[b];
            if (m == nullptr)
            {
                Shader* shader = b == 0 ? m_FirstPassShader : m_AddPassShader;
                // Ends the loop with currentPass at the last finished pass, so passCount leaves
                // this one out.
                if (shader == nullptr)
                    break;
                m = Orrin::Material::CreateMaterial(*shader, kHideAndDontSave);
                // Pass b draws after pass b - 1.
                const int queue = m->GetRenderQueue() + b;
                if (queue != m->GetRenderQueue())
                    m->SetCustomRenderQueue(queue);
            }
            if (templateMaterial != nullptr)
                CopySplatTemplateInto(*m, *templateMaterial);
            if (m->HasProperty(SplatMainTex()))
                m->SetTexture(SplatMainTex(), splats.GetBaseMap());
            // A shader whose tag is not "4" gets no control or splat textures. Its pass still
            // counts, but it is the last one, whatever number of splats remains.
            if (m->GetTag("SplatCount", true, "") != "4")
            {
                passCount = b + 1;
                return m_PassMaterials;
            }
            current = m;
            currentPass = b;
        }
        current->SetTexture(SplatControl(), b < n ? splats.GetAlphamapTexture(b) : nullptr);
        SetSplatTextures(*current, i - 4 * b, i, true);
    }
    passCount = currentPass + 1;
    return m_PassMaterials;
}

// The position must be 0 to 3, as it indexes the name tables unchecked. A splat index past the
// prototypes clears the slot's textures instead.
void SplatMaterialCache::SetSplatTextures(Orrin::Material& material, int position, int splatIndex,
                                          bool withNormalMaps)
{
    const FastPropertyName splatProperty(kSplatProperties[position]);
    const FastPropertyName normalProperty(kSplatNormalProperties[position]);
    const bool hasSplat = material.HasProperty(splatProperty);
    const bool hasNormal = withNormalMaps && material.HasProperty(normalProperty);
    TerrainData* data = ResolveTerrainData(m_TerrainData);
    const std::vector<SplatPrototype>* splats = data != nullptr ? &data->GetSplatDatabase().GetSplatPrototypes() : nullptr;
    if (splats != nullptr && splatIndex < int(splats->size()))
    {
        const SplatPrototype& splat = (*splats)[size_t(splatIndex)];
        const Vector3f size = data->GetHeightmap().GetSize();
        // Number of repetitions across the terrain: a 600 unit wide terrain with 15 unit tiles
        // gives 40. The y of the tile size runs along the terrain's z axis.
        const float scaleX = size.x / splat.tileSize.x;
        const float scaleZ = size.z / splat.tileSize.y;
        if (hasSplat)
        {
            material.SetTexture(splatProperty, CastToTexture2D(ResolveTexturePPtr(splat.texture.GetInstanceID())));
            material.SetTextureScale(splatProperty, scaleX, scaleZ);
            // World offset turned into repetitions: an offset of 3 on that terrain gives 3 / 600 *
            // 40 = 0.2, a fifth of a tile.
            material.SetTextureOffset(splatProperty, splat.tileOffset.x / size.x * scaleX,
                                      splat.tileOffset.y / size.z * scaleZ);
        }
        if (hasNormal)
            material.SetTexture(normalProperty, CastToTexture2D(ResolveTexturePPtr(splat.normalMap.GetInstanceID())));
        return;
    }
    if (hasSplat)
        material.SetTexture(splatProperty, nullptr);
    if (hasNormal)
        material.SetTexture(normalProperty, nullptr);
}
