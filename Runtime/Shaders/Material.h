#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Shaders/MaterialProperties.h"

class Shader;
class Texture;
struct VertexChannelMap;
namespace Tintora
{
class Pass;
class PropertySheet;
} // namespace Tintora

namespace Orrin
{
// A shader with the values of its properties: saved (what a data file stores) and as a property sheet (what
// passes read, rebuilt from the shader's defaults and the saved values whenever the shader changes).
class Material : public NamedObject
{
    DECLARE_OBJECT_CLASS(Material, NamedObject, 21)

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetOwnedMemorySize() const override;

    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    static Material* CreateMaterialFromShaderSource(const std::string& source, int hideFlags);
    static Material* GetDefaultMaterial();
    static Material* GetEmptyMaterial();
    static Material* GetInstantiatedMaterial(Material* source, Object& renderer, bool allowOutsidePlay);
    // How a renderer's copy of a procedural material is made: the procedural module, above this one, clones its
    // own kind (package, inputs, textures); without one, or when it fails, the copy is a plain material.
    using ProceduralCloner = Material* (*)(Material& source);
    static void SetProceduralMaterialCloner(ProceduralCloner cloner);

    // The resolved shader, or the error shader.
    Shader* GetShader() const;
    int GetShaderInstanceID() const { return m_Shader; }
    void SetShader(Shader* shader);
    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const;
    int GetPassCount() const;
    const VertexChannelMap* SetPass(int pass, int subShader = 0);
    const VertexChannelMap* SetPassWithShader(int pass, Shader* shader, int subShader);
    const VertexChannelMap* SetShadowCasterPass(int subShader);
    const VertexChannelMap* SetShadowCollectorPass(int subShader);
    const VertexChannelMap* SetShadowCasterPassWithShader(Shader* shader, int subShader);
    const VertexChannelMap* SetShadowCollectorPassWithShader(Shader* shader, int subShader);

    void SetFloat(FastPropertyName name, float value);
    float GetFloat(FastPropertyName name);
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    void SetColorComponent(FastPropertyName name, int index, float value);
    ColorRGBAf GetColor(FastPropertyName name);
    void SetMatrix(FastPropertyName name, const float matrix[16]);
    void SetTexture(FastPropertyName name, Texture* texture);
    Texture* GetTexture(FastPropertyName name) const;
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value);
    Vector2f GetTextureOffset(FastPropertyName name);
    Vector2f GetTextureScale(FastPropertyName name);
    void SetBuffer(FastPropertyName name, int32_t buffer);
    bool HasProperty(FastPropertyName name);
    void CopyPropertiesFromMaterial(Material& other);

    void EnableKeyword(const std::string& keyword);
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    uint64_t GetShaderKeywordSet() const { return m_ShaderKeywordSet; }

    void BuildProperties();
    void ReleaseProperties();
    void BuildShaderKeywordSet();
    void UpdateHashes();
    void UpdateHashesForProperty(FastPropertyName name);
    void InvalidateDisplayLists();

    // Null until built.
    Tintora::PropertySheet* GetProperties() const { return m_Properties; }
    // Builds the sheet first when there is none.
    Tintora::PropertySheet& GetWritableProperties();
    const OrrinPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    OrrinPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    bool ArePropertiesChanged() const { return m_PropertiesChanged; }
    void SetPropertiesChanged() { m_PropertiesChanged = true; }
    int GetOwnerRenderer() const { return m_OwnerRenderer; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    uint32_t GetStateHash() const { return m_StateHash; }

    DECLARE_TRANSFER_FUNCTIONS()

private:
    Shader* ResolveOwnShader() const;
    const VertexChannelMap* ApplyWithKeywords(Shader& shader, int subShader, int pass, bool invalidate);
    // The pass through its display list: played when one was recorded for the current setting, else recorded.
    const VertexChannelMap* ApplyRecorded(Shader& shader, int subShader, int pass);
    const VertexChannelMap* ApplyShadowPass(Shader& shader, Tintora::Pass* pass);

    int32_t m_Shader = 0;
    Tintora::PropertySheet* m_Properties = nullptr;
    bool m_PropertiesChanged = false;
    // A pass recorded for one setting of what else its calls depend on (keywords, the global fog mode, the state
    // key, whether passes set stencil); failures counts recordings that could not be kept.
    struct PassDisplayList
    {
        void* list = nullptr;
        int subShader = 0;
        uint64_t keywords = 0;
        int fogMode = 0;
        uint32_t stateKey = 0;
        bool setsStencil = true;
        int failures = 0;
        const VertexChannelMap* channels = nullptr;
    };
    struct PassDisplayListRecord
    {
        std::vector<PassDisplayList> entries;
    };
    // Display lists of the passes (by pass index), while the device records them; released with the material
    // and whenever its properties change.
    std::vector<PassDisplayListRecord> m_DisplayLists;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRenderer = 0;
    OrrinPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    uint64_t m_ShaderKeywordSet = 0;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateHash = 0;
};

Material* CreateMaterialFromCode(MemLabelId label = kMemBaseObject);
void InvalidateAllMaterialDisplayLists();
// The engine's own material of a "Hidden/..." shader, made once on first use (held by instance id, so one
// destroyed with the loaded data is made again); null while the shader is missing.
Material* GetHiddenEngineMaterial(const char* shaderName);
} // namespace Orrin
