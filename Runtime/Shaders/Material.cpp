/*
 * Holds the property values, keywords and render queue that a material gives its shader, and
 * applies the shader's passes with them. Values live in two places: the serialized saved
 * properties, and a property sheet built from the shader's defaults with the saved values laid
 * over them. A typical setter updates an existing saved entry, then the sheet, then the hashes
 * that key device states and shadow passes. Applying a pass turns the material's keywords on for
 * its duration, builds a missing sheet, and may replay a recorded display list. A changed property
 * drops those lists at the next pass set from the material's own shader.
 */
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/FogAndAmbient.h"
#include "Runtime/Shaders/PassDisplayLists.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/Logging.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(Material)

namespace
{
// Kept as an instance ID, not a pointer, so the lookup notices when the default material has been
// destroyed and a new one is made.
int g_DefaultMaterialID = 0;
// A raw pointer, which the destructor clears when this very material dies, so the next request
// makes another.
Material* g_EmptyMaterial = nullptr;
constexpr int kProceduralMaterialClassID = 185;
// Optional hook for materials of the procedural class; without it, or when it returns null, an
// ordinary copy is made.
Material::ProceduralCloner s_ProceduralCloner = nullptr;

// The material's keywords are on only while one of its passes is set up.
class ScopedKeywords
{
public:
    // The extra keywords are added to the current set, not put in its place: global 0b01 with
    // extra 0b10 gives 0b11 inside the scope, and the destructor writes 0b01 back.
    explicit ScopedKeywords(uint64_t extra) : m_Saved(GetGlobalShaderKeywords())
    {
        SetGlobalShaderKeywords(m_Saved | extra);
    }
    ~ScopedKeywords() { SetGlobalShaderKeywords(m_Saved); }

private:
    ShaderKeywordSet m_Saved;
};
} // namespace

void MarkMaterialPropertiesChanged(Material* material)
{
    material->SetPropertiesChanged();
}

Material* CreateMaterialFromCode(MemLabelId label)
{
    Material* material = CreateObjectFromCode<Material>(label);
    if (material == nullptr)
        return nullptr;
    // Reset comes first because AwakeFromLoad builds the keyword mask and the sheet from the
    // fields it fills in.
    material->Reset();
    material->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}

Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

Material::~Material()
{
    ReleaseProperties();
    // The lists can only be released through the recorder, so they have to go before the entries
    // that point to them are destroyed.
    InvalidateDisplayLists();
    if (g_EmptyMaterial == this)
        g_EmptyMaterial = nullptr;
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = CreateMaterialFromCode();
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = shader.GetInstanceID();
    // A sheet made during creation was built before the shader was known, so it is built again
    // here.
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, int hideFlags)
{
    Material* material = CreateMaterialFromCode();
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialFromShaderSource(const std::string& source, int hideFlags)
{
    Shader* shader = CreateObjectFromCode<Shader>();
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetShaderText(source);
    shader->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return CreateMaterial(*shader, hideFlags);
}

Material* Material::GetDefaultMaterial()
{
    if (Object* existing = FindLoadedObject(g_DefaultMaterialID))
        return static_cast<Material*>(existing);
    Shader* shader = FindShader(GetScriptMapper(), "Diffuse");
    // Without "Diffuse" the error shader is used, and with neither the result is null, which
    // callers have to expect.
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    if (shader == nullptr)
        return nullptr;
    Material* material = CreateMaterial(*shader, kHideAndDontSave);
    g_DefaultMaterialID = material->GetInstanceID();
    return material;
}

Material* Material::GetEmptyMaterial()
{
    if (g_EmptyMaterial == nullptr)
    {
        g_EmptyMaterial = CreateMaterialFromCode();
        g_EmptyMaterial->SetHideFlags(kHideAndDontSave);
    }
    return g_EmptyMaterial;
}

void Material::SetProceduralMaterialCloner(ProceduralCloner cloner)
{
    s_ProceduralCloner = cloner;
}

// Gives a renderer a material of its own. The owner is recorded as the renderer's instance ID, so
// passing the copy in again returns it unchanged, while another renderer holding the same copy
// gets a new one.
Material* Material::GetInstantiatedMaterial(Material* source, Object& renderer, bool allowOutsidePlay)
{
    if (source == nullptr)
        source = GetDefaultMaterial();
    if (source == nullptr)
        return nullptr;
    if (source->m_OwnerRenderer == renderer.GetInstanceID())
        return source;
    // This only logs; the copy is made all the same.
    if (!allowOutsidePlay && !IsPlaying())
        ErrorStringObject("Instantiating material due to calling renderer.material during edit mode. This will leak "
                          "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          renderer.GetInstanceID());
    Material* copy = nullptr;
    if (source->GetClassID() == kProceduralMaterialClassID && s_ProceduralCloner != nullptr)
        copy = s_ProceduralCloner(*source);
    if (copy == nullptr)
        copy = CreateMaterialFromCode();
    copy->SetName((std::string(source->GetName()) + " (Instance)").c_str());
    copy->m_Shader = source->m_Shader;
    copy->m_OwnerRenderer = renderer.GetInstanceID();
    if (source->m_Properties)
    {
        // The fresh copy may already hold a sheet from its creation, so that is released first.
        // The source's sheet is duplicated instead of rebuilt because SetMatrix and SetBuffer
        // write to the sheet alone, and a rebuild from the saved properties would lose their
        // values.
        copy->ReleaseProperties();
        copy->m_Properties = new Tintora::PropertySheet(*source->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = source->m_CustomRenderQueue;
    copy->m_SavedProperties = source->m_SavedProperties;
    copy->m_ShaderKeywords = source->m_ShaderKeywords;
    copy->m_ShaderKeywordSet = source->m_ShaderKeywordSet;
    // Shader, keywords and values now match the source, so its hashes are taken over without
    // calculating them again.
    copy->m_ShadowCasterHash = source->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = source->m_ShadowCollectorHash;
    copy->m_StateHash = source->m_StateHash;
    return copy;
}

// Null when the ID resolves to nothing or to an object that is not a shader. Tags, hashes and
// SetTexture use this instead of GetShader, so the error shader never stands in for the material's
// own there.
Shader* Material::ResolveOwnShader() const
{
    Object* object = ResolveObjectPPtr(m_Shader);
    return object && object->IsDerivedFrom(Shader::kClassID) ? static_cast<Shader*>(object) : nullptr;
}

Shader* Material::GetShader() const
{
    Shader* shader = ResolveOwnShader();
    // Still null when no error shader exists, so callers test the result.
    return shader ? shader : Shader::GetErrorShader();
}

void Material::SetShader(Shader* shader)
{
    if (shader == nullptr)
    {
        m_Shader = 0;
        return;
    }
    m_Shader = shader->GetInstanceID();
    BuildProperties();
    // The key of a recorded list does not name the shader, so a list from the old shader could be
    // replayed for the new one if it stayed.
    InvalidateDisplayLists();
}

int Material::GetRenderQueue() const
{
    // A custom queue of 0 or more wins; -1, the value Reset sets, leaves the choice to the active
    // subshader. With no runtime shader the answer is 2000.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    return form ? form->GetQueue(form->activeSubShader) : 2000;
}

std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const
{
    Shader* shader = ResolveOwnShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr)
        return defaultValue;
    const int value = form->GetTag(GetShaderTagID(tag), activeSubShaderOnly);
    // A value of -1 means the tag was not found, which selects the caller's default.
    return value == -1 ? defaultValue : GetShaderTagName(value);
}

int Material::GetPassCount() const
{
    Shader* shader = GetShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || form->subShaders.empty())
        return 0;
    return form->GetActiveSubShader().validPassCount;
}

// The invalidate argument is true when the pass comes from the material's own shader. With a
// replacement shader the changed flag is not consumed, so stale lists are still dropped at the
// next pass of the material's own.
const VertexChannelMap* Material::ApplyWithKeywords(Shader& shader, int subShader, int pass, bool invalidate)
{
    // Has to open before ApplyRecorded runs, which reads the global keywords for its lookup key.
    ScopedKeywords keywords(m_ShaderKeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    // Tested after the sheet is built, because BuildProperties itself marks the properties as
    // changed through ReleaseProperties.
    if (invalidate && m_PropertiesChanged)
        InvalidateDisplayLists();
    if (m_Properties == nullptr)
        return nullptr;
    // Only the material's own passes keep lists: their properties are this sheet, whose changes drop them.
    const PassDisplayListRecorder* recorder = GetPassDisplayListRecorder();
    // The pass number becomes an index into m_DisplayLists, so a negative one goes straight to the
    // shader.
    if (invalidate && pass >= 0 && recorder != nullptr && recorder->canRecord())
        return ApplyRecorded(shader, subShader, pass);
    return shader.ApplyPass(subShader, pass, m_StateHash, *m_Properties, this);
}

// Replays the list recorded for this pass under the current settings, or applies the pass while
// recording a new one. The caller has made sure of a recorder that can record, a sheet and a pass
// number of at least 0.
const VertexChannelMap* Material::ApplyRecorded(Shader& shader, int subShader, int pass)
{
    // A pass whose recordings keep failing (it creates resources, or grabs the screen) is applied each time.
    constexpr int kMaxFailures = 2;
    // Settings kept per pass; the oldest goes first.
    constexpr size_t kMaxEntries = 8;
    const PassDisplayListRecorder& recorder = *GetPassDisplayListRecorder();
    if (m_DisplayLists.size() <= size_t(pass))
        m_DisplayLists.resize(size_t(pass) + 1);
    std::vector<PassDisplayList>& entries = m_DisplayLists[size_t(pass)].entries;
    // These settings form the lookup key. If the fog mode goes from 1 to 2, no entry matches and a
    // second one is made, while the first stays ready for when mode 1 returns.
    PassDisplayList wanted;
    wanted.subShader = subShader;
    wanted.keywords = GetGlobalShaderKeywords();
    wanted.fogMode = GetPublishedFogAndAmbient().globalFogMode;
    wanted.stateKey = m_StateHash;
    wanted.setsStencil = Tintora::GetPassesSetStencil();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const PassDisplayList& entry) {
        return entry.subShader == wanted.subShader && entry.keywords == wanted.keywords &&
               entry.fogMode == wanted.fogMode && entry.stateKey == wanted.stateKey &&
               entry.setsStencil == wanted.setsStencil;
    });
    if (found != entries.end() && found->list != nullptr)
    {
        if (recorder.call(found->list))
            return found->channels;
        // The list is given up but its entry stays, so the code below records into the same slot.
        // A failed replay does not add to the failure count.
        recorder.release(found->list);
        found->list = nullptr;
    }
    // Each recording that yields no list adds one to the count, so after two of them the third
    // request for these settings ends here. InvalidateDisplayLists removes the entries and with
    // them the count.
    if (found != entries.end() && found->failures >= kMaxFailures)
        return shader.ApplyPass(subShader, pass, m_StateHash, *m_Properties, this);
    if (found == entries.end())
    {
        if (entries.size() >= kMaxEntries)
        {
            // With eight entries present, a ninth pushes out the front one, whose list must be
            // released before the entry holding its pointer is erased.
            if (entries.front().list != nullptr)
                recorder.release(entries.front().list);
            entries.erase(entries.begin());
        }
        entries.push_back(wanted);
        // Erasing and appending invalidate vector iterators, so the position is taken again.
        found = entries.end() - 1;
    }
    recorder.begin();
    const VertexChannelMap* channels = shader.ApplyPass(subShader, pass, m_StateHash, *m_Properties, this);
    void* list = recorder.end();
    // A grab pass gives no channels: what it did belongs to the frame it grabbed.
    if (list != nullptr && channels == nullptr)
    {
        recorder.release(list);
        list = nullptr;
    }
    found->list = list;
    // Kept beside the list because a replay returns them without running ApplyPass, which is where
    // they come from.
    found->channels = channels;
    if (list == nullptr)
        ++found->failures;
    return channels;
}

const VertexChannelMap* Material::SetPass(int pass, int subShader)
{
    Shader* shader = GetShader();
    return shader ? ApplyWithKeywords(*shader, subShader, pass, true) : nullptr;
}

const VertexChannelMap* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    // A null shader, or the material's own, takes the route that can use recorded lists; a
    // replacement shader is applied directly with this material's sheet.
    if (shader == nullptr || shader->GetInstanceID() == m_Shader)
        return SetPass(pass, subShader);
    return ApplyWithKeywords(*shader, subShader, pass, false);
}

// Shadow passes arrive as pointers, not pass numbers, so they bypass the recorded lists and are
// applied each time. Null means the shader has no such pass for the subshader, and nothing is set.
const VertexChannelMap* Material::ApplyShadowPass(Shader& /*shader*/, Tintora::Pass* pass)
{
    if (pass == nullptr)
        return nullptr;
    ScopedKeywords keywords(m_ShaderKeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    if (m_Properties == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateHash, *m_Properties, this);
}

const VertexChannelMap* Material::SetShadowCasterPass(int subShader)
{
    Shader* shader = GetShader();
    return shader ? ApplyShadowPass(*shader, shader->GetShadowCasterPass(subShader)) : nullptr;
}

const VertexChannelMap* Material::SetShadowCollectorPass(int subShader)
{
    Shader* shader = GetShader();
    return shader ? ApplyShadowPass(*shader, shader->GetShadowCollectorPass(subShader)) : nullptr;
}

const VertexChannelMap* Material::SetShadowCasterPassWithShader(Shader* shader, int subShader)
{
    if (shader == nullptr || shader->GetInstanceID() == m_Shader)
        return SetShadowCasterPass(subShader);
    return ApplyShadowPass(*shader, shader->GetShadowCasterPass(subShader));
}

const VertexChannelMap* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShader)
{
    if (shader == nullptr || shader->GetInstanceID() == m_Shader)
        return SetShadowCollectorPass(subShader);
    return ApplyShadowPass(*shader, shader->GetShadowCollectorPass(subShader));
}

// Getters go through here as well, so even a read can build the sheet. The reference should not be
// kept across BuildProperties or ReleaseProperties, which replace the sheet.
Tintora::PropertySheet& Material::GetWritableProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    if (m_Properties == nullptr)
    {
        // Neither a shader nor an error shader: an empty sheet keeps the setters and getters working.
        m_Properties = new Tintora::PropertySheet();
        m_Properties->SetOwner(this);
    }
    return *m_Properties;
}

void Material::SetFloat(FastPropertyName name, float value)
{
    auto it = m_SavedProperties.m_Floats.find(name);
    // Only an existing saved entry is updated. A value under another name goes to the sheet alone
    // and lasts until the sheet is rebuilt.
    if (it != m_SavedProperties.m_Floats.end())
        it->second = value;
    GetWritableProperties().SetFloat(name.index, value);
    m_PropertiesChanged = true;
    // Comes after the write to the sheet, because the hashes are calculated from the sheet's
    // values.
    UpdateHashesForProperty(name);
}

float Material::GetFloat(FastPropertyName name)
{
    return GetWritableProperties().GetFloat(name.index);
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    auto it = m_SavedProperties.m_Colors.find(name);
    if (it != m_SavedProperties.m_Colors.end())
        it->second = color;
    Tintora::PropertySheet& sheet = GetWritableProperties();
    // The saved entry keeps the colour as the caller gave it, while the sheet holds it in the
    // active colour space. Plain vectors are not converted, and GetColor reverses the conversion
    // for colour properties only.
    const ColorRGBAf value = sheet.IsColorProperty(name.index) ? GammaToActiveColorSpace(color) : color;
    sheet.SetVector(name.index, Vector4f(value.r, value.g, value.b, value.a));
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

void Material::SetColorComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    auto it = m_SavedProperties.m_Colors.find(name);
    if (it != m_SavedProperties.m_Colors.end())
        it->second.GetPtr()[index] = value;
    Tintora::PropertySheet& sheet = GetWritableProperties();
    // Alpha, index 3, is not gamma encoded: in linear space a red of 0.5 is converted before it
    // reaches the sheet, an alpha of 0.5 stays 0.5.
    if (index < 3 && sheet.IsColorProperty(name.index) && IsLinearColorSpace())
        value = GammaToLinearSpace(value);
    sheet.SetVectorComponent(name.index, index, value);
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    Tintora::PropertySheet& sheet = GetWritableProperties();
    const Vector4f& v = sheet.GetVector(name.index);
    const ColorRGBAf color(v.x, v.y, v.z, v.w);
    return sheet.IsColorProperty(name.index) ? ActiveToGammaColorSpace(color) : color;
}

void Material::SetMatrix(FastPropertyName name, const float matrix[16])
{
    // Matrices have no saved entry, so the sheet is the only place this value is kept.
    GetWritableProperties().SetFloatArray(name.index, 16, matrix);
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Texture = PPtr<Texture>::FromInstanceID(texture ? texture->GetInstanceID() : 0);
    Shader* shader = ResolveOwnShader();
    // Without a loaded shader of its own the material changes just the saved reference, which
    // reaches a sheet when BuildProperties next applies the saved properties.
    if (shader && shader->GetRuntimeShader())
    {
        GetWritableProperties().SetTexture(name.index, texture);
        m_PropertiesChanged = true;
    }
    UpdateHashesForProperty(name);
}

Texture* Material::GetTexture(FastPropertyName name) const
{
    // Reads the saved reference, not the sheet, so it needs no sheet and returns null for a name
    // without a saved entry.
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    if (it == m_SavedProperties.m_TexEnvs.end())
        return nullptr;
    return static_cast<Texture*>(it->second.m_Texture.ResolveAs(Texture::kClassID));
}

void Material::SetTextureOffset(FastPropertyName name, float x, float y)
{
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Offset = Vector2f(x, y);
    GetWritableProperties().SetTextureOffset(name.index, x, y);
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

void Material::SetTextureScale(FastPropertyName name, float x, float y)
{
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Scale = Vector2f(x, y);
    GetWritableProperties().SetTextureScale(name.index, x, y);
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

void Material::SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
    {
        OrrinTexEnv& saved = it->second;
        // Same order as scaleOffset in the sheet: scale x, scale y, offset x, offset y. Index 2
        // therefore changes the offset's x, which GetTextureOffset reads from scaleOffset[2]. The
        // range check above keeps this lookup inside the array.
        float* slots[4] = {&saved.m_Scale.x, &saved.m_Scale.y, &saved.m_Offset.x, &saved.m_Offset.y};
        *slots[index] = value;
    }
    GetWritableProperties().SetTextureScaleOffsetComponent(name.index, index, value);
    m_PropertiesChanged = true;
    UpdateHashesForProperty(name);
}

Vector2f Material::GetTextureOffset(FastPropertyName name)
{
    // The sheet answers first, then the saved entry, and last the neutral value: an offset of 0, 0
    // here and a scale of 1, 1 in GetTextureScale.
    if (const Tintora::TexEnv* env = GetWritableProperties().FindTexEnv(name.index))
        return Vector2f(env->scaleOffset[2], env->scaleOffset[3]);
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    return it != m_SavedProperties.m_TexEnvs.end() ? it->second.m_Offset : Vector2f(0, 0);
}

Vector2f Material::GetTextureScale(FastPropertyName name)
{
    if (const Tintora::TexEnv* env = GetWritableProperties().FindTexEnv(name.index))
        return Vector2f(env->scaleOffset[0], env->scaleOffset[1]);
    auto it = m_SavedProperties.m_TexEnvs.find(name);
    return it != m_SavedProperties.m_TexEnvs.end() ? it->second.m_Scale : Vector2f(1, 1);
}

void Material::SetBuffer(FastPropertyName name, int32_t buffer)
{
    GetWritableProperties().SetBuffer(name.index, buffer);
    m_PropertiesChanged = true;
}

bool Material::HasProperty(FastPropertyName name)
{
    return GetWritableProperties().HasProperty(name.index);
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    m_SavedProperties = other.m_SavedProperties;
    Tintora::PropertySheet& source = other.GetWritableProperties();
    ReleaseProperties();
    m_Properties = new Tintora::PropertySheet(source);
    m_Properties->SetOwner(this);
    m_PropertiesChanged = true;
    // Any value may have changed, so all hashes are calculated again. Shader, keywords and render
    // queue stay this material's own.
    UpdateHashes();
}

void Material::EnableKeyword(const std::string& keyword)
{
    // A keyword already in the list changes nothing, so duplicates and needless hashing are
    // avoided.
    if (std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), keyword) != m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.push_back(keyword);
    BuildShaderKeywordSet();
    UpdateHashes();
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    // The mask has to be rebuilt before the hashes, which take it as input.
    BuildShaderKeywordSet();
    UpdateHashes();
}

// Builds a new sheet from the shader, or the error shader in its place: defaults first, then the
// saved values over them. With no runtime shader the sheet stays null, so callers test
// m_Properties afterwards.
void Material::BuildProperties()
{
    ReleaseProperties();
    Shader* shader = GetShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr)
        return;
    m_Properties = form->MakeDefaultProperties();
    m_Properties->SetOwner(this);
    // The defaults join the saved properties so that setters, which update only existing saved
    // entries, find one for the shader's properties.
    if (form->defaultProperties)
        m_SavedProperties.AddShaderDefaults(*form->defaultProperties);
    m_SavedProperties.ApplyToSheet(*m_Properties);
    UpdateHashes();
}

void Material::ReleaseProperties()
{
    if (m_Properties)
        m_Properties->Release();
    m_Properties = nullptr;
    // Set even when there was no sheet, so lists recorded from earlier values are dropped before
    // the next recorded pass.
    m_PropertiesChanged = true;
}

void Material::BuildShaderKeywordSet()
{
    // Starts from zero, so a keyword taken out of the list also loses its bit.
    m_ShaderKeywordSet = 0;
    for (const std::string& keyword : m_ShaderKeywords)
        m_ShaderKeywordSet |= ShaderKeywordMask(GetShaderKeywordIndex(keyword));
}

void Material::UpdateHashes()
{
    // Zero remains when the material has no shader of its own or no sheet.
    m_ShadowCasterHash = m_ShadowCollectorHash = m_StateHash = 0;
    Shader* shader = ResolveOwnShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || m_Properties == nullptr)
        return;
    // The 64-bit mask is hashed as two 32-bit halves: bit 33 becomes bit 1 of the high half.
    const uint32_t keywordsLow = uint32_t(m_ShaderKeywordSet);
    const uint32_t keywordsHigh = uint32_t(m_ShaderKeywordSet >> 32);
    if (Tintora::Pass* pass = shader->GetShaderShadowCasterPass())
        m_ShadowCasterHash = Tintora::HashPassUniforms(*pass, keywordsLow, keywordsHigh, *m_Properties);
    if (Tintora::Pass* pass = shader->GetShaderShadowCollectorPass())
        m_ShadowCollectorHash = Tintora::HashPassUniforms(*pass, keywordsLow, keywordsHigh, *m_Properties);
    m_StateHash = Tintora::HashPropertyValues(form->stateProperties, *m_Properties);
    // ApplyPass receives the same hash, so device states for the new values are created as soon as
    // the hash changes.
    form->CreateDeviceStates(m_StateHash, *m_Properties);
}

// The narrow form of UpdateHashes for a single setter: a hash is calculated again only if its pass
// or the state properties use the changed name.
void Material::UpdateHashesForProperty(FastPropertyName name)
{
    Shader* shader = ResolveOwnShader();
    Tintora::RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || m_Properties == nullptr)
        return;
    const uint32_t keywordsLow = uint32_t(m_ShaderKeywordSet);
    const uint32_t keywordsHigh = uint32_t(m_ShaderKeywordSet >> 32);
    if (Tintora::Pass* pass = shader->GetShaderShadowCasterPass(); pass && pass->UsesProperty(name.index))
        m_ShadowCasterHash = Tintora::HashPassUniforms(*pass, keywordsLow, keywordsHigh, *m_Properties);
    if (Tintora::Pass* pass = shader->GetShaderShadowCollectorPass(); pass && pass->UsesProperty(name.index))
        m_ShadowCollectorHash = Tintora::HashPassUniforms(*pass, keywordsLow, keywordsHigh, *m_Properties);
    const auto& states = form->stateProperties;
    if (std::find(states.begin(), states.end(), name.index) != states.end())
    {
        m_StateHash = Tintora::HashPropertyValues(states, *m_Properties);
        form->CreateDeviceStates(m_StateHash, *m_Properties);
    }
}

void Material::InvalidateDisplayLists()
{
    const PassDisplayListRecorder* recorder = GetPassDisplayListRecorder();
    for (PassDisplayListRecord& record : m_DisplayLists)
    {
        for (PassDisplayList& entry : record.entries)
            if (entry.list != nullptr && recorder != nullptr)
                recorder->release(entry.list);
        record.entries.clear();
    }
    // Nothing recorded is left to be out of date, so the flag rests until the next change.
    m_PropertiesChanged = false;
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Has to precede BuildProperties, which ends by hashing the keyword mask.
    BuildShaderKeywordSet();
    ReleaseProperties();
    BuildProperties();
}

void Material::Reset()
{
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleaseProperties();
    m_SavedProperties.Clear();
    // With neither shader there is nothing to build from, and the sheet stays null until a setter
    // or getter asks for one.
    if (ResolveOwnShader() || Shader::GetErrorShader())
    {
        BuildShaderKeywordSet();
        BuildProperties();
    }
}

int Material::GetOwnedMemorySize() const
{
    return m_Properties ? m_Properties->GetMemoryUsage() : 0;
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    // A material written before its sheet was ever built lacks the shader's defaults in its saved
    // properties, so they are added for the output.
    if (transfer.IsWriting() && m_Properties == nullptr)
        if (Shader* shader = ResolveOwnShader(); shader && shader->GetRuntimeShader() &&
                                                 shader->GetRuntimeShader()->defaultProperties)
            m_SavedProperties.AddShaderDefaults(*shader->GetRuntimeShader()->defaultProperties);
    Super::Transfer(transfer);
    // The member is a bare instance ID, so it travels as an object reference and is turned back
    // into an ID only when reading.
    PPtr<Shader> shader = PPtr<Shader>::FromInstanceID(m_Shader);
    transfer.Transfer(shader, "m_Shader");
    if (transfer.IsReading())
        m_Shader = shader.GetInstanceID();
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Material)

namespace
{
const PassDisplayListRecorder* g_PassDisplayListRecorder = nullptr;
} // namespace

void SetPassDisplayListRecorder(const PassDisplayListRecorder* recorder)
{
    // Only the pointer is kept, so the recorder must outlive its registration. Lists are released
    // through whichever recorder is current, so those of the old one have to be dropped before
    // another is set.
    g_PassDisplayListRecorder = recorder;
}

const PassDisplayListRecorder* GetPassDisplayListRecorder()
{
    return g_PassDisplayListRecorder;
}

// For changes outside the materials that make recordings useless, since a material by itself
// notices only its own property changes.
void InvalidateAllMaterialDisplayLists()
{
    std::vector<Object*> materials;
    Object::CollectObjectsOfClass(Material::kClassID, &materials, false);
    for (Object* material : materials)
        static_cast<Material*>(material)->InvalidateDisplayLists();
}

Material* GetHiddenEngineMaterial(const char* shaderName)
{
    constexpr int kEngineMaterialHideFlags = 13;
    static std::map<std::string, int>* made = new std::map<std::string, int>();
    // A new name starts with ID 0. References into a std::map survive later insertions, so the ID
    // can still be written after the material is created. If the shader is missing the 0 stays,
    // and the next call tries again.
    int& id = (*made)[shaderName];
    if (Object* existing = Object::IDToPointer(id))
        return static_cast<Material*>(existing);
    Shader* shader = FindShader(GetScriptMapper(), shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kEngineMaterialHideFlags);
    id = material->GetInstanceID();
    return material;
}
} // namespace Orrin
