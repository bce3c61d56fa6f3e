/*
 * Turns shader text into runtime forms that can be drawn, and finds shaders by name for scripts of
 * lookups and builds. Parse builds a form and UpdateAfterParse then picks its active sub-shader
 * and caches the shadow passes, so the two run in that order on each path. A shader without a
 * usable form points at one shared default form, normally the error shader's, which no Shader may
 * delete. Work can be put off by dropping the form and setting m_NeedsReparse; ReparseIfNeeded
 * catches up when a build reaches the shader. ScriptMapper keeps the name table behind FindShader,
 * while baked shaders search their own dependency list instead.
 */
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Shader)
IMPLEMENT_OBJECT_CLASS(ScriptMapper)

namespace
{
// The cached error shader. GetErrorShader fills it on demand, and the shader's destructor clears
// it so that no dangling pointer stays behind.
Shader* g_ErrorShader = nullptr;
// Takes the place of the built-in error shader the next time the empty cache above is filled.
Shader* g_ErrorShaderOverride = nullptr;
Shader* g_ClearShader = nullptr;
// Shared by every shader that has no form of its own. Comparing m_RuntimeShader with this pointer
// is how the code tells a borrowed form from an owned one.
Tintora::RuntimeShader* g_DefaultRuntimeShader = nullptr;
std::vector<PPtr<Shader>>* g_PendingShaders = nullptr;
// Instance IDs of objects drawn with substituted error programs, 0 where no object was given. An
// object can appear more than once; the list is emptied in CleanupShaders.
std::vector<int> g_ErrorShaderUsers;

// The build asks for programs of this renderer; before a device exists it gets the null renderer
// rather than touching a missing device.
int ShaderRendererType()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
}

// Searches sub-shaders in order, not just the active one, and returns a pass the form still holds.
// The pointer is valid no longer than the form, hence the resets wherever a form is dropped.
Tintora::Pass* FirstValidPassWithLightMode(const Tintora::RuntimeShader& form, int lightMode)
{
    for (const Tintora::SubShader* sub : form.subShaders)
        if (int index = sub->FindPassWithLightMode(lightMode); index != -1)
            return sub->passes[size_t(index)];
    return nullptr;
}

// Creates the list on first use; CleanupShaders deletes it, and a later call would make a new one.
std::vector<PPtr<Shader>>& PendingShaders()
{
    if (g_PendingShaders == nullptr)
        g_PendingShaders = new std::vector<PPtr<Shader>>();
    return *g_PendingShaders;
}

Shader* ResolveShader(const PPtr<Shader>& reference)
{
    return static_cast<Shader*>(reference.ResolveAs(Shader::kClassID));
}

// Old name first, current name second. Names must match exactly, including the leading space some
// old names have: " Glossy" gives "Specular", but "Glossy" gives nothing.
const std::pair<const char*, const char*> kRenamedShaders[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};
// Adding or removing a row means changing this count as well.
static_assert(std::size(kRenamedShaders) == 37);
} // namespace

// A new shader borrows the default form until its text is parsed. An unregistered object skips
// UpdateAfterParse, so its sub-shader choice and shadow passes are not set up here.
Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    if (g_DefaultRuntimeShader == nullptr)
        Tintora::InitializeShaderSystem();
    m_RuntimeShader = g_DefaultRuntimeShader;
    if (mode != kCreateObjectUnregistered)
        UpdateAfterParse();
}

// A borrowed default form survives the destructor, even when this is the error shader it came
// from. Clearing the cached globals makes the next getter call look the shader up again.
Shader::~Shader()
{
    DestroyOwnRuntimeShader();
    if (g_ErrorShader == this)
        g_ErrorShader = nullptr;
    if (g_ErrorShaderOverride == this)
        g_ErrorShaderOverride = nullptr;
    if (g_ClearShader == this)
        g_ClearShader = nullptr;
}

// Deletes an owned form but merely lets go of the default one. Callers must also reset the cached
// shadow passes, which may point into the deleted form.
void Shader::DestroyOwnRuntimeShader()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != g_DefaultRuntimeShader)
        delete m_RuntimeShader;
    m_RuntimeShader = nullptr;
}

// Called just before the default form is deleted. The cached shadow passes may belong to that
// form, so they go with it; shaders with their own form are untouched.
void Shader::ForgetDefaultRuntimeShader()
{
    if (m_RuntimeShader == g_DefaultRuntimeShader)
    {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    }
}

// Frees the programs of an owned form. The default form is left alone because other shaders still
// draw with it.
bool Shader::ReleaseMainThreadResources()
{
    if (m_RuntimeShader && m_RuntimeShader != g_DefaultRuntimeShader)
        m_RuntimeShader->ReleasePassPrograms();
    return true;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Parse(GetScriptText().c_str(), GetScriptText().size());
    UpdateAfterParse();
}

// Replaces a borrowed default form by none and leaves the parse for later. Until ReparseIfNeeded
// runs, the other methods see a null form and return their empty results.
void Shader::ThreadAwake()
{
    if (m_RuntimeShader == g_DefaultRuntimeShader)
    {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        m_NeedsReparse = true;
    }
}

// Returns true when the text gave the shader a form of its own, false when it ended up on the
// default one.
bool Shader::SetShaderText(const std::string& text)
{
    SetScriptTextRaw(text);
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    Parse(text.c_str(), text.size());
    UpdateAfterParse();
    return m_RuntimeShader != g_DefaultRuntimeShader;
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before the build, so that a ReparseIfNeeded call reaching this shader again while
    // its dependencies are resolved returns at once instead of recursing.
    m_NeedsReparse = false;
    // The old form goes first, so m_RuntimeShader is null while the new one is being built.
    DestroyOwnRuntimeShader();
    ShaderErrors errors;
    std::unique_ptr<Tintora::ParserShader> parsed;
    Tintora::RuntimeShader* form = Tintora::CreateRuntimeShader(text, length, m_Dependencies, m_ShaderIsBaked, parsed,
                                                                errors, ShaderRendererType(), this);
    parsed.reset();
    // These pointed into the old form. UpdateAfterParse has to follow to find the new ones.
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    // Read straight after the build, before the parse of another shader can change the current
    // name.
    m_ParsedName = Tintora::GetCurrentShaderName();
    // With fixed-function hardware, a sub-shader holding nothing but shadow passes would draw no
    // visible surface, so it is given the default form's first pass. The default form must exist
    // already, which is not so while the first shaders are being set up.
    if (form && g_DefaultRuntimeShader && GetGraphicsCaps().hasFixedFunction && !form->subShaders.empty())
    {
        Tintora::SubShader& active = form->GetActiveSubShader();
        // An active sub-shader without passes also counts as shadow-only, because all_of is true
        // for an empty range.
        const bool onlyShadows = std::all_of(active.passes.begin(), active.passes.end(), [](Tintora::Pass* p) {
            const int mode = p->ComputeLightMode();
            return mode == Tintora::kLightModeShadowCaster || mode == Tintora::kLightModeShadowCollector;
        });
        if (onlyShadows && !g_DefaultRuntimeShader->subShaders.empty() &&
            !g_DefaultRuntimeShader->GetActiveSubShader().passes.empty())
        {
            LogPrintf("WARNING: Shader ");
            LogPrintf("Unsupported: '%s' - Inserting default pass.\n", m_ParsedName.c_str());
            Tintora::Pass* inserted = g_DefaultRuntimeShader->GetActiveSubShader().passes[0];
            // The pass is now shared by two sub-shaders. Without the extra reference, destroying
            // one of them could free the pass under the other.
            inserted->Retain();
            active.passes.insert(active.passes.begin(), inserted);
            // Keeps the count in step with the added pass: two valid shadow passes become three
            // valid passes.
            ++active.validPassCount;
        }
    }
    // No form came back, so there is nothing to delete. The default may itself be null, which is
    // why later methods check m_RuntimeShader.
    if (form == nullptr)
    {
        LogPrintf("WARNING: Shader ");
        LogPrintf("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        m_RuntimeShader = g_DefaultRuntimeShader;
        return;
    }
    if (form->subShaders.empty())
    {
        LogPrintf("ERROR: Shader ");
        LogPrintf("%s - Has No SubShaders - Setting to default shader.\n", m_ParsedName.c_str());
        std::string message = FormatToString("No valid subshaders in '%s'.shader", GetName());
        // Long shader names are cut so the reported message has at most 254 characters.
        if (message.size() > 254)
            message.resize(254);
        ErrorStringObject(message, GetInstanceID());
        // The empty form was never stored in the shader, so it must be freed here before the
        // pointer is replaced.
        delete form;
        form = g_DefaultRuntimeShader;
    }
    m_RuntimeShader = form;
}

// Also runs on a borrowed default form. The shadow passes are searched across the whole form and
// serve as fallbacks for sub-shaders that have none.
void Shader::UpdateAfterParse()
{
    if (m_RuntimeShader == nullptr)
    {
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        return;
    }
    m_RuntimeShader->SelectActiveSubShader();
    m_ShadowCasterPass = FirstValidPassWithLightMode(*m_RuntimeShader, Tintora::kLightModeShadowCaster);
    m_ShadowCollectorPass = FirstValidPassWithLightMode(*m_RuntimeShader, Tintora::kLightModeShadowCollector);
}

// Parsing changes the current shader name. This can run in the middle of another shader's build,
// so the name is put back afterwards.
void Shader::ReparseIfNeeded()
{
    if (!m_NeedsReparse)
        return;
    const std::string saved = Tintora::GetCurrentShaderName();
    Parse(GetScriptText().c_str(), GetScriptText().size());
    UpdateAfterParse();
    Tintora::SetCurrentShaderName(saved);
}

// False whenever the shader borrows the default form, which includes the error shader once its
// form has become the default. A null form awaiting a parse counts as supported.
bool Shader::IsSupported() const
{
    return m_RuntimeShader != g_DefaultRuntimeShader;
}

Tintora::PropertySheet* Shader::MakeProperties() const
{
    return m_RuntimeShader ? m_RuntimeShader->MakeDefaultProperties() : new Tintora::PropertySheet();
}

// Returns null for a missing form or an index out of range, and sets no state then. When no object
// is given, the shader itself is passed on as the drawn object.
const VertexChannelMap* Shader::ApplyPass(int subShader, int pass, uint32_t stateKey,
                                          const Tintora::PropertySheet& props, const Object* drawn)
{
    if (m_RuntimeShader == nullptr || subShader < 0 || subShader >= m_RuntimeShader->GetSubShaderCount())
        return nullptr;
    Tintora::SubShader& sub = *m_RuntimeShader->subShaders[size_t(subShader)];
    if (pass < 0 || pass >= int(sub.passes.size()))
        return nullptr;
    return sub.passes[size_t(pass)]->ApplyPass(stateKey, props, drawn ? drawn : this);
}

// Prefers the sub-shader's own caster pass, then the first one found anywhere in the shader. A
// sub-shader that casts no shadows gets null even if such a fallback exists.
Tintora::Pass* Shader::GetShadowCasterPass(int subShader) const
{
    if (m_RuntimeShader == nullptr || subShader < 0 || subShader >= m_RuntimeShader->GetSubShaderCount())
        return nullptr;
    const Tintora::SubShader& sub = *m_RuntimeShader->subShaders[size_t(subShader)];
    if (!sub.castsShadows)
        return nullptr;
    return sub.shadowCasterPass != -1 ? sub.passes[size_t(sub.shadowCasterPass)] : m_ShadowCasterPass;
}

// Same choice as for casters, but castsShadows plays no part: a surface can receive shadows
// without casting them.
Tintora::Pass* Shader::GetShadowCollectorPass(int subShader) const
{
    if (m_RuntimeShader == nullptr || subShader < 0 || subShader >= m_RuntimeShader->GetSubShaderCount())
        return nullptr;
    const Tintora::SubShader& sub = *m_RuntimeShader->subShaders[size_t(subShader)];
    return sub.shadowCollectorPass != -1 ? sub.passes[size_t(sub.shadowCollectorPass)] : m_ShadowCollectorPass;
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader ? m_RuntimeShader->activeSubShader : 0;
}

// Returns the first match in sub-shader order, or -1 when none matches or there is no form.
int Shader::FindSubShaderWithTag(int tagName, int tagValue) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (int i = 0; i < m_RuntimeShader->GetSubShaderCount(); ++i)
        if (m_RuntimeShader->subShaders[size_t(i)]->GetTag(tagName) == tagValue)
            return i;
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    const std::string* shaderName = m_RuntimeShader->FindDependency(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    // A baked shader searches its stored list (mode 1). Otherwise the name goes through the mapper
    // (mode 0), and a shader found that way is added to m_Dependencies, so this getter can change
    // the object.
    return FindShaderForBuild(*shaderName, m_Dependencies, m_ShaderIsBaked ? 1 : 0);
}

// An unchanged value is skipped, so repeated calls with the same limit do no work in the form.
void Shader::SetMaximumLOD(int lod)
{
    if (m_RuntimeShader && m_RuntimeShader->GetMaximumLOD() != lod)
        m_RuntimeShader->SetMaximumLOD(lod);
}

int Shader::GetMaximumLOD() const
{
    return m_RuntimeShader ? m_RuntimeShader->GetMaximumLOD() : -1;
}

Shader* Shader::GetErrorShader()
{
    if (g_ErrorShader == nullptr)
    {
        if (g_ErrorShaderOverride != nullptr)
            g_ErrorShader = g_ErrorShaderOverride;
        else
            g_ErrorShader = static_cast<Shader*>(
                GetBuiltinResourceManager().GetResource(kClassID, "Internal-ErrorShader.shader"));
        // The error shader's form becomes the default from here on. Its own m_RuntimeShader then
        // equals the default, so DestroyOwnRuntimeShader will no longer delete it.
        if (g_ErrorShader && g_ErrorShader->m_RuntimeShader && g_ErrorShader->m_RuntimeShader != g_DefaultRuntimeShader)
            g_DefaultRuntimeShader = g_ErrorShader->m_RuntimeShader;
    }
    return g_ErrorShader;
}

Shader* Shader::GetClearShader()
{
    if (g_ClearShader == nullptr)
        g_ClearShader =
            static_cast<Shader*>(GetBuiltinResourceManager().GetResource(kClassID, "Internal-Clear.shader"));
    return g_ClearShader;
}

Tintora::RuntimeShader* Shader::GetDefaultRuntimeShader()
{
    return g_DefaultRuntimeShader;
}

void Shader::AddPendingParsedShader(Shader* shader)
{
    if (shader)
        PendingShaders().push_back(PPtr<Shader>(shader));
}

// Puts the listed shaders back on the default form. Entries that are no longer loaded are skipped,
// as are those already on the default.
void Shader::ResetPendingParsedShaders()
{
    if (g_PendingShaders == nullptr || g_PendingShaders->empty())
        return;
    for (const PPtr<Shader>& reference : *g_PendingShaders)
    {
        Shader* shader = static_cast<Shader*>(FindLoadedObject(reference.GetInstanceID()));
        if (shader == nullptr || shader->m_RuntimeShader == g_DefaultRuntimeShader)
            continue;
        shader->DestroyOwnRuntimeShader();
        shader->m_RuntimeShader = g_DefaultRuntimeShader;
        shader->m_ShadowCasterPass = shader->m_ShadowCollectorPass = nullptr;
    }
    g_PendingShaders->clear();
    // Recorded material display lists may rely on the forms just deleted.
    Orrin::InvalidateAllMaterialDisplayLists();
}

// Works in two rounds. All owned forms are dropped and flagged first, so a dependency reached
// while another shader is built is parsed afresh rather than used in its old state.
void Shader::ReloadAllShaders()
{
    std::vector<Object*> shaders;
    Object::CollectObjectsOfClass(kClassID, &shaders, true);
    for (Object* object : shaders)
    {
        Shader& shader = static_cast<Shader&>(*object);
        if (shader.m_RuntimeShader == g_DefaultRuntimeShader)
            continue;
        shader.DestroyOwnRuntimeShader();
        shader.m_ShadowCasterPass = shader.m_ShadowCollectorPass = nullptr;
        shader.m_NeedsReparse = true;
    }
    Orrin::InvalidateAllMaterialDisplayLists();
    for (Object* object : shaders)
    {
        // The error shader is passed over, since its form normally is the default one the others
        // fall back to. Shaders that borrowed the default are parsed here too and may now get
        // their own form.
        if (object == g_ErrorShader)
            continue;
        Shader& shader = static_cast<Shader&>(*object);
        shader.Parse(shader.GetScriptText().c_str(), shader.GetScriptText().size());
        shader.UpdateAfterParse();
    }
    // Hashes are updated last, when the shaders have their new forms.
    std::vector<Object*> materials;
    Object::CollectObjectsOfClass(Orrin::Material::kClassID, &materials, false);
    for (Object* material : materials)
        static_cast<Orrin::Material*>(material)->UpdateHashes();
}

const std::vector<int>& Shader::GetErrorShaderUsers()
{
    return g_ErrorShaderUsers;
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    // Everything the engine writes is stored as baked.
    bool baked = transfer.IsWriting() ? true : m_ShaderIsBaked;
    transfer.Transfer(baked, "m_ShaderIsBaked");
    // Writing stores true through the local copy, so saving does not alter the flag of the shader
    // in memory.
    if (transfer.IsReading())
        m_ShaderIsBaked = baked;
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Shader)

namespace
{
// The default form belongs to the shader system, not to the shader it came from; shaders that still point at
// it forget it first, so none destroyed later deletes it again.
void DeleteDefaultRuntimeShader()
{
    std::vector<Object*> shaders;
    Object::CollectObjectsOfClass(Shader::kClassID, &shaders, false);
    for (Object* object : shaders)
        static_cast<Shader*>(object)->ForgetDefaultRuntimeShader();
    delete g_DefaultRuntimeShader;
    g_DefaultRuntimeShader = nullptr;
}
} // namespace

void CleanupShaders()
{
    // Must run while the shaders can still be collected, so each lets go of the default form
    // before it is deleted.
    DeleteDefaultRuntimeShader();
    g_ErrorShader = nullptr;
    delete g_PendingShaders;
    g_PendingShaders = nullptr;
    g_ErrorShaderUsers.clear();
    Tintora::CleanupShaderSystem();
}

void SetClearShaderForTests(Shader* shader)
{
    g_ClearShader = shader;
}

// Emptying the cache makes the override take effect. A shader is adopted at once through
// GetErrorShader, which may make its form the default; null removes the default form altogether.
void SetErrorShaderForTests(Shader* shader)
{
    g_ErrorShaderOverride = shader;
    g_ErrorShader = nullptr;
    if (shader == nullptr)
        DeleteDefaultRuntimeShader();
    else
        Shader::GetErrorShader();
}

// ---- ScriptMapper ----

ScriptMapper::ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

ScriptMapper::~ScriptMapper() = default;

// Null shaders are ignored. The reverse map is rebuilt in full after each addition, so lookups by
// name see the new entry immediately.
void ScriptMapper::AddShader(Shader* shader, const std::string& name)
{
    if (shader == nullptr)
        return;
    m_Shaders.m_ObjectToName.emplace(PPtr<Shader>::FromInstanceID(shader->GetInstanceID()), name);
    RebuildNameMap();
}

// Derives the name lookup from the stored table. It has to run after every change to that table,
// including a load.
void ScriptMapper::RebuildNameMap()
{
    m_NameToObject.clear();
    for (const auto& [reference, name] : m_Shaders.m_ObjectToName)
        m_NameToObject.emplace(name, reference);
}

// Several shaders may share a name. The last one that resolves wins, but one with all the
// kHideAndDontSave bits is taken only if nothing was found before it: visible A, hidden B, visible
// C gives C, while visible A, hidden B gives A.
Shader* ScriptMapper::FindShaderByName(const std::string& name) const
{
    Shader* answer = nullptr;
    auto [begin, end] = m_NameToObject.equal_range(name);
    for (auto it = begin; it != end; ++it)
    {
        Shader* shader = ResolveShader(it->second);
        if (shader == nullptr)
            continue;
        if (answer != nullptr && (shader->GetHideFlags() & kHideAndDontSave) == kHideAndDontSave)
            continue;
        answer = shader;
    }
    return answer;
}

template <class TransferFunction>
void ShaderNameTable::Transfer(TransferFunction& transfer)
{
    // Plain reads go through a list of pairs and then fill the table entry by entry. Remapping
    // transfers, and transfer types without this query, work on the table directly.
    if constexpr (requires { transfer.IsRemapPPtrTransfer(); })
        if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        {
            std::vector<std::pair<PPtr<Shader>, std::string>> entries;
            transfer.Transfer(entries, "m_ObjectToName");
            m_ObjectToName.clear();
            for (auto& entry : entries)
                m_ObjectToName.emplace(entry.first, entry.second);
            return;
        }
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
}

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
    // The name lookup is not stored, so it is derived again after reading.
    if (transfer.IsReading())
        RebuildNameMap();
}

IMPLEMENT_TRANSFER_FUNCTIONS(ScriptMapper)

ScriptMapper* GetScriptMapper()
{
    // The slot may be empty or hold a manager of another class; both give null, which FindShader
    // accepts.
    GameManager* manager = GetGlobalManagerBySlot(kScriptMapperSlot);
    return manager && manager->IsDerivedFrom(ScriptMapper::kClassID) ? static_cast<ScriptMapper*>(manager) : nullptr;
}

const char* GetRenamedShaderName(const std::string& name)
{
    for (const auto& [oldName, newName] : kRenamedShaders)
        if (name == oldName)
            return newName;
    return nullptr;
}

// The name as given is tried first, so an existing shader with an old name is preferred to its
// renamed successor. If there is none, "Alpha/Glossy" is looked up as "Transparent/Specular".
Shader* FindShader(ScriptMapper* mapper, const std::string& name)
{
    if (mapper == nullptr)
        return nullptr;
    if (Shader* shader = mapper->FindShaderByName(name))
        return shader;
    if (const char* renamed = GetRenamedShaderName(name))
        return mapper->FindShaderByName(renamed);
    return nullptr;
}

// Mode 1 searches just the given dependencies; other values ask the mapper, and mode 0 also
// records the shader found. A pending parse is completed before the shader is returned. The result
// is null if no shader matches.
Shader* FindShaderForBuild(const std::string& name, std::vector<PPtr<Shader>>& dependencies, int mode)
{
    const std::string savedName = Tintora::GetCurrentShaderName();
    Shader* answer = nullptr;
    if (mode == 1)
    {
        const char* renamed = GetRenamedShaderName(name);
        for (const PPtr<Shader>& reference : dependencies)
        {
            Shader* shader = ResolveShader(reference);
            if (shader == nullptr)
                continue;
            // A pending parse runs before the name is compared, so the name read is the one after
            // parsing.
            shader->ReparseIfNeeded();
            const std::string parsed = shader->GetName();
            if (parsed == name || (renamed && parsed == renamed))
            {
                answer = shader;
                break;
            }
        }
    }
    else
        answer = FindShader(GetScriptMapper(), name);
    if (answer != nullptr)
    {
        answer->ReparseIfNeeded();
        if (mode == 0)
        {
            const int id = answer->GetInstanceID();
            // Compares instance IDs, so a shader found twice is listed once.
            if (std::none_of(dependencies.begin(), dependencies.end(),
                             [id](const PPtr<Shader>& p) { return p.GetInstanceID() == id; }))
                dependencies.push_back(PPtr<Shader>::FromInstanceID(id));
        }
    }
    // The parses above may have changed the current name; the build that called needs its own
    // back.
    Tintora::SetCurrentShaderName(savedName);
    return answer;
}

namespace Tintora
{
// Fills the six slots with the first sub-program of each program in the error shader's first
// active pass, or null where it has none. If there is no such pass, the slots keep what they held
// and no user is recorded.
void SubstituteErrorPrograms(SubProgram* subs[6], const Object* drawn)
{
    Shader* error = Shader::GetErrorShader();
    RuntimeShader* form = error ? error->GetRuntimeShader() : nullptr;
    if (form == nullptr || form->subShaders.empty() || form->GetActiveSubShader().passes.empty())
        return;
    const ShaderState& state = form->GetActiveSubShader().passes[0]->GetState();
    for (int slot = 0; slot < 6; ++slot)
    {
        Program* program = state.GetProgram(slot);
        subs[slot] = program && program->GetSubProgramCount() > 0 ? program->GetSubProgramAt(0) : nullptr;
    }
    g_ErrorShaderUsers.push_back(drawn ? drawn->GetInstanceID() : 0);
}
} // namespace Tintora
