/*
 * Decides which parts of a parsed shader the current device can draw, and puts a pass's render
 * state, programs and uniforms on that device. A RuntimeShader owns SubShaders, which hold counted
 * references to Pass objects, so a fallback shader's passes can be shared instead of copied.
 * ResolveFallback appends borrowed subshaders, ResolveDependencies then drops the unsupported
 * ones, and SelectActiveSubShader picks by LOD and light mode; in another order, borrowed
 * subshaders would escape the filter. At draw time ApplyPass runs ShaderState::Apply, which
 * resolves literal-or-property values against a PropertySheet and reuses device state objects
 * cached by key.
 */
#include "Runtime/Shaders/RuntimeShader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/FogAndAmbient.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace Tintora
{
namespace
{
// Read by Apply for each pass; while it is false the device keeps whatever stencil state it
// already has.
bool g_PassesSetStencil = true;

// Converts only a to z, so the result does not depend on the C locale and bytes of multi-byte
// characters pass through unchanged.
std::string UpperCase(std::string value)
{
    for (char& c : value)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return value;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    return UpperCase(a) == UpperCase(b);
}

int TagID(const char* name)
{
    return GetShaderTagID(name);
}

// Both sides of the map are tag ids, so the value id is turned back into text here. The result
// points at the string the id lookup refers to and is null when the tag is absent.
const std::string* FindTagValue(const std::map<int, int>& tags, const char* name)
{
    auto it = tags.find(TagID(name));
    return it != tags.end() ? &GetShaderTagName(it->second) : nullptr;
}

bool HasFixedFunction()
{
    return GetGraphicsCaps().hasFixedFunction;
}

// The position of a name is its light mode number: ComputeLightMode turns a match into the index
// and FindPassWithLightMode indexes with the mode. The order must therefore match the kLightMode
// constants, and the loop bound of 10 must follow the length.
const char* const kLightModeNames[] = {"ALWAYS",      "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM",
                                       "FORWARDBASE", "FORWARDADD",  "PREPASSBASE",  "PREPASSFINAL",
                                       "SHADOWCASTER", "SHADOWCOLLECTOR"};

// The text goes through "%s" because it contains shader and pass names, where a percent sign would
// otherwise be read as a format.
void WarnUnsupported(const std::string& text)
{
    LogPrintf("WARNING: Shader ");
    LogPrintf("%s", text.c_str());
}

bool IsShadowPass(const Pass& pass)
{
    const int mode = pass.GetLightMode();
    return mode == kLightModeShadowCaster || mode == kLightModeShadowCollector;
}

// Truncates toward zero before limiting to the inclusive range: with limits 0 and 8, 2.9 gives 2
// and 11 gives 8.
int ClampInt(float value, int lo, int hi)
{
    return std::clamp(int(value), lo, hi);
}
} // namespace

// A property id of -1 marks a literal. Any other id must have a float value in the sheet, since
// the result is dereferenced directly.
float ResolveFloat(const FloatRef& ref, const PropertySheet& props)
{
    return ref.property == -1 ? ref.value : *props.GetFloatValueProp(ref.property, nullptr);
}

// One vector property replaces the whole colour. Without it the four components are resolved one
// by one, so literals and float properties can be mixed within a colour.
void ResolveColor(const ColorRef& ref, const PropertySheet& props, float out[4])
{
    if (ref.property != -1)
    {
        const Vector4f& v = *props.GetVectorValueProp(ref.property, nullptr);
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
        return;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = ResolveFloat(ref.components[i], props);
}

namespace
{
void ReadPassStageCombiners(const TextureBinding* stages, int index, uint32_t& color, uint32_t& alpha)
{
    color = stages[index].colorCombiner;
    alpha = stages[index].alphaCombiner;
}

// Both outputs are reset first, so a call without a sheet, or for a texture with no environment,
// still leaves defined values. The constant colour needs only the sheet, not the texture.
void ResolvePassStage(const TextureBinding* stages, int index, const PropertySheet* props,
                      TexEnvBindingRecord& binding, float constantColor[4])
{
    const TextureBinding& stage = stages[index];
    binding = TexEnvBindingRecord();
    constantColor[0] = constantColor[1] = constantColor[2] = constantColor[3] = 0.0f;
    if (props == nullptr)
        return;
    if (TexEnv* env = props->GetTexEnvAnyDimension(stage.texture))
        env->FillBindingInfo(index, stage.matrix, props, binding);
    ResolveColor(stage.constantColor, *props, constantColor);
}
} // namespace

void InstallTextureStageReader()
{
    SetTextureStageReader({&ReadPassStageCombiners, &ResolvePassStage});
}

// Accepts a queue name in any letter case, alone or followed by an offset: "Transparent+100" gives
// 3100 and "geometry-10" gives 1990. On failure *queue is left untouched, so callers can keep
// their default.
bool ParseRenderQueue(const std::string& value, int* queue)
{
    static const std::pair<const char*, int> kQueues[] = {
        {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
    const std::string upper = UpperCase(value);
    for (const auto& [name, number] : kQueues)
    {
        const size_t length = std::strlen(name);
        if (upper.compare(0, length, name) != 0)
            continue;
        if (upper.size() == length)
        {
            *queue = number;
            return true;
        }
        // strtol takes the sign along with the digits and ignores text after them. If no number
        // follows, as in "Geometry + 5" where a space splits sign and digit, end stays at rest and
        // the value is rejected.
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        if (end != rest)
        {
            *queue = number + int(offset);
            return true;
        }
    }
    return false;
}

void SetPassesSetStencil(bool enabled)
{
    g_PassesSetStencil = enabled;
}

bool GetPassesSetStencil()
{
    return g_PassesSetStencil;
}

// ---- ShaderState ----

ShaderState::ShaderState() = default;

ShaderState::~ShaderState()
{
    ReleasePrograms();
}

// Slots are nulled after the release, so a second call finds nothing to give back. That matters
// because ~Pass releases the programs and the destructor of its state then does so again.
void ShaderState::ReleasePrograms()
{
    for (Program*& program : programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
}

// Stores a counted reference and returns the program's channel mask, or 0 if nothing was stored.
// An unusable program leaves the slot as it was but sets invalidProgram, which makes IsSupported
// fail for the whole state.
uint32_t ShaderState::SetProgram(int type, Program* program)
{
    if (program == nullptr || type < 0 || type >= 6)
        return 0;
    if (!program->IsUsable())
    {
        invalidProgram = true;
        return 0;
    }
    // Retain comes before the old program's Release, so setting the same program again cannot drop
    // its count to zero in between.
    program->Retain();
    if (programs[type])
        programs[type]->Release();
    programs[type] = program;
    return program->GetChannelMask();
}

// Compares the blend values of the first cached device state with the device's capabilities. If no
// state has been built, or it was built without a device and has no blend object, there is nothing
// to compare and the state passes.
bool ShaderState::IsSupported() const
{
    if (invalidProgram)
        return false;
    if (deviceStates.empty() || deviceStates[0].blend == nullptr)
        return true;
    const BlendStateDesc& blend = deviceStates[0].blend->sourceState;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool srcColorFactor = blend.srcBlend == 3 || blend.srcBlend == 6;
    const bool dstColorFactor = blend.dstBlend == 2 || blend.dstBlend == 4;
    if ((srcColorFactor || dstColorFactor) && !caps.hasSrcDstColorBlendFactors)
        return false;
    // Alpha settings equal to the colour settings need no separate alpha support; a single
    // differing factor or operation does.
    if (!caps.hasSeparateAlphaBlend && (blend.srcBlendAlpha != blend.srcBlend || blend.dstBlendAlpha != blend.dstBlend ||
                                        blend.blendOpAlpha != blend.blendOp))
        return false;
    for (int op : {blend.blendOp, blend.blendOpAlpha})
    {
        if ((op == 1 || op == 2) && !caps.hasBlendSubtract)
            return false;
        if ((op == 3 || op == 4) && !caps.hasBlendMinMax)
            return false;
    }
    // No device here has logical blend operations.
    return blend.blendOp < 5;
}

// Gathers the properties that feed the cached state objects. The list must cover each field
// GetDeviceStates reads, or a change in a missing one would not lead to a new key. The alpha test
// and stencil reference values are left out because Apply passes them to the device on each call.
void ShaderState::CollectPropertyHandles(const PropertySheet& defaults, std::vector<int>& stateProperties)
{
    propertyHandles.clear();
    hasPropertyRefs = false;
    const FloatRef* refs[] = {&srcBlend, &dstBlend, &srcBlendAlpha, &dstBlendAlpha, &blendOp, &blendOpAlpha,
                              &colorMask, &alphaTestFunc, &alphaToMask, &zWrite, &zTest, &cull, &offsetUnits,
                              &offsetFactor, &stencilReadMask, &stencilWriteMask};
    auto collect = [&](const FloatRef& ref) {
        // Literals need no tracking, and ids with either of the two top bits set are skipped, as
        // in Pass::AddPropertyUse.
        if (ref.property == -1 || (ref.property & int(0xC0000000u)) != 0)
            return;
        if (std::find(propertyHandles.begin(), propertyHandles.end(), ref.property) == propertyHandles.end())
            propertyHandles.push_back(ref.property);
        // A property that the default sheet has no float for makes Apply compute its own key from
        // the current values instead of relying on the caller's.
        if (defaults.GetFloats().count(ref.property) == 0)
            hasPropertyRefs = true;
    };
    for (const FloatRef* ref : refs)
        collect(*ref);
    for (const StencilOpRef& set : stencil)
        for (const FloatRef* ref : {&set.comp, &set.pass, &set.fail, &set.zFail})
            collect(*ref);
    // stateProperties is shared by the passes of a shader, so it grows into a union without
    // duplicates.
    for (int handle : propertyHandles)
        if (std::find(stateProperties.begin(), stateProperties.end(), handle) == stateProperties.end())
            stateProperties.push_back(handle);
}

// A hit is decided by the key alone and props is not looked at, so a key must stand for one set of
// property values. The returned reference points into the cache; do not hold it across another
// call that may add an entry.
const ShaderState::DeviceStates& ShaderState::GetDeviceStates(uint32_t key, const PropertySheet& props)
{
    for (const DeviceStates& states : deviceStates)
        if (states.key == key)
            return states;
    auto r = [&](const FloatRef& ref) { return ResolveFloat(ref, props); };
    BlendStateDesc blend;
    blend.srcBlend = ClampInt(r(srcBlend), 0, 10);
    blend.dstBlend = ClampInt(r(dstBlend), 0, 10);
    blend.srcBlendAlpha = ClampInt(r(srcBlendAlpha), 0, 10);
    blend.dstBlendAlpha = ClampInt(r(dstBlendAlpha), 0, 10);
    blend.blendOp = ClampInt(r(blendOp), 0, 20);
    blend.blendOpAlpha = ClampInt(r(blendOpAlpha), 0, 20);
    blend.renderTargetWriteMask = ClampInt(r(colorMask), 0, 15);
    blend.alphaTest = ClampInt(r(alphaTestFunc), 0, 8);
    blend.reserved = r(alphaToMask) != 0 ? 1 : 0;
    DepthStateDesc depth;
    depth.depthWrite = r(zWrite) != 0 ? 1 : 0;
    depth.depthFunc = ClampInt(r(zTest), 0, 8);
    RasterStateDesc raster;
    raster.cullMode = ClampInt(r(cull), 0, 2);
    raster.depthBias = int(r(offsetUnits));
    raster.slopeScaledDepthBias = r(offsetFactor);
    StencilStateDesc stencilDesc;
    stencilDesc.readMask = uint8_t(ClampInt(r(stencilReadMask), 0, 255));
    stencilDesc.writeMask = uint8_t(ClampInt(r(stencilWriteMask), 0, 255));
    // A stencil set counts as untouched only if its four fields are literals with the values 8, 0,
    // 0 and 0. A property reference counts as set even when it currently resolves to those values.
    auto atDefaults = [&](const StencilOpRef& set) {
        return set.comp.property == -1 && set.pass.property == -1 && set.fail.property == -1 &&
               set.zFail.property == -1 && set.comp.value == 8 && set.pass.value == 0 && set.fail.value == 0 &&
               set.zFail.value == 0;
    };
    const StencilOpRef* front = atDefaults(stencil[1]) ? nullptr : &stencil[1];
    const StencilOpRef* back = atDefaults(stencil[2]) ? nullptr : &stencil[2];
    // Set 0 overrides the per-face sets according to the cull mode: 1 replaces the back set, 2 the
    // front set, and 0 both. With cull mode 1, for example, set 1 still drives the front if it was
    // changed, while set 2 is ignored.
    if (!atDefaults(stencil[0]))
    {
        if (raster.cullMode == 1)
            back = &stencil[0];
        else if (raster.cullMode == 2)
            front = &stencil[0];
        else
            front = back = &stencil[0];
    }
    // Either face is enough to enable the stencil test; a face without a set keeps the
    // descriptor's default values.
    if (front)
    {
        stencilDesc.stencilEnable = 1;
        stencilDesc.stencilFuncFront = ClampInt(r(front->comp), 0, 8);
        stencilDesc.stencilPassOpFront = ClampInt(r(front->pass), 0, 7);
        stencilDesc.stencilFailOpFront = ClampInt(r(front->fail), 0, 7);
        stencilDesc.stencilZFailOpFront = ClampInt(r(front->zFail), 0, 7);
    }
    if (back)
    {
        stencilDesc.stencilEnable = 1;
        stencilDesc.stencilFuncBack = ClampInt(r(back->comp), 0, 8);
        stencilDesc.stencilPassOpBack = ClampInt(r(back->pass), 0, 7);
        stencilDesc.stencilFailOpBack = ClampInt(r(back->fail), 0, 7);
        stencilDesc.stencilZFailOpBack = ClampInt(r(back->zFail), 0, 7);
    }
    // Without a device the entry is still cached, with null state objects, and later lookups with
    // the same key return it as it is.
    DeviceStates states{key, nullptr, nullptr, nullptr, nullptr};
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        states.blend = device.CreateBlendState(blend);
        states.depth = device.CreateDepthState(depth);
        states.raster = device.CreateRasterState(raster);
        states.stencil = device.CreateStencilState(stencilDesc);
    }
    deviceStates.push_back(states);
    return deviceStates.back();
}

// Returns the channel map of the bound vertex program, or null when there is none or no device
// exists; Pass::ApplyPass then falls back to the pass's own bindings.
const VertexChannelMap* ShaderState::Apply(uint32_t key, const PropertySheet& props, const Object* drawn)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    // A fog mode of -1 inherits the published global mode. Fog has to be set before the uniforms,
    // because the fog mode read back from the device below selects each program's parameter set.
    const int mode = fogMode == -1 ? GetPublishedFogAndAmbient().globalFogMode : fogMode;
    if (mode != 0)
        SetFogFromProperties(mode, fogStart, fogEnd, fogDensity, fogColor, props);
    else
        device.DisableFog();

    const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    SubProgram* subs[kShaderTypeCount] = {};
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        if (programs[slot])
            subs[slot] = programs[slot]->GetSubProgram(keywords);
    // GLSL ES needs a vertex and a fragment stage to form a program, so a fragment program on its
    // own is handed over for substitution. This works on subs and must precede the loop that reads
    // the GPU programs from it.
    if (subs[kShaderVertex] == nullptr && subs[kShaderFragment] && subs[kShaderFragment]->GetGpuProgram() &&
        subs[kShaderFragment]->GetGpuProgram()->GetKind() == kGpuProgramGLSLES)
        SubstituteErrorPrograms(subs, drawn);

    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        gpuPrograms[slot] = subs[slot] ? subs[slot]->GetGpuProgram() : nullptr;
    // Such a device receives value blocks filled here; other devices get the subprograms and the
    // property sheet and take the values from there.
    if (device.AppliesShaderUniforms())
    {
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* buffers[kShaderTypeCount] = {};
        // Reused by every pass (passes are applied on the main thread, and the device copies the blocks), so
        // applying a pass allocates nothing once the blocks have grown to the largest program.
        static std::vector<uint8_t> s_ValueBlocks[kShaderTypeCount];
        // The device draws a fogged pass with the program's fog variant, whose uniforms are described apart.
        const int fog = device.GetFogParams().mode;
        for (int slot = 0; slot < kShaderTypeCount; ++slot)
        {
            if (!subs[slot])
                continue;
            // Parameters and uniforms must come from the same set, as the block is laid out by one
            // and handed to the device alongside the other.
            const int set = subs[slot]->PrepareSet(fog);
            params[slot] = &subs[slot]->GetParameters(set);
            GpuProgramUniforms& uniforms = subs[slot]->GetUniforms(set);
            const size_t size = size_t(uniforms.GetValueSize()) + 16;
            if (s_ValueBlocks[slot].size() < size)
                s_ValueBlocks[slot].resize(size);
            // The block is passed as a bare pointer with no size, so it has to be grown before
            // this call.
            PrepareValueBlock(uniforms, props, s_ValueBlocks[slot].data());
            buffers[slot] = s_ValueBlocks[slot].data();
        }
        // The cast is unchecked: a device that returns true from AppliesShaderUniforms must be a
        // GfxThreadableDevice.
        static_cast<GfxThreadableDevice&>(device).SetShaders(gpuPrograms, params, buffers);
    }
    else
        device.SetShadersMainThread(subs, &props);

    device.SetFixedFunctionLighting(lightingOn, separateSpecular, colorMaterial);
    // Material colours are also set for a vertex program with lighting off.
    if (lightingOn || subs[kShaderVertex])
        SetMaterialFromProperties(ambient, diffuse, specular, emission, shininess, props);
    SetColorFromProperties(color, props);

    // The caller's key does not cover these property values, so a key is hashed from them and the
    // matching states are built if missing. Two sheets giving 0 and 1 for the same zWrite property
    // thus end up with separate entries.
    if (hasPropertyRefs)
    {
        key = HashPropertyValues(propertyHandles, props);
        GetDeviceStates(key, props);
    }
    const DeviceStates* states = nullptr;
    for (const DeviceStates& candidate : deviceStates)
        if (candidate.key == key)
            states = &candidate;
    // An unknown key falls back to the first entry built instead of leaving the previous pass's
    // state on the device.
    if (states == nullptr && !deviceStates.empty())
        states = &deviceStates[0];
    if (states)
    {
        SetBlendStateFromProperties(states->blend, alphaTestReference, props);
        device.SetDepthState(states->depth);
        device.SetRasterState(states->raster);
        // The reference value is resolved on each call and passed beside the state object, so
        // changing it does not create another cached state.
        if (g_PassesSetStencil)
            device.SetStencilState(states->stencil, int(ResolveFloat(stencilReference, props)));
    }
    return subs[kShaderVertex] ? &subs[kShaderVertex]->GetChannels() : nullptr;
}

// ---- Pass ----

Pass::Pass(int kind_) : kind(kind_)
{
}

Pass::~Pass()
{
    ReleasePrograms();
}

// Passes are shared between a subshader and its clones, so they must be given up through Release
// and not deleted directly.
void Pass::Release()
{
    if (--m_RefCount == 0)
        delete this;
}

// The combiners can only be deleted through a device, but the pointer is cleared either way;
// IsSupported creates them again when it next finds it null.
void Pass::ReleasePrograms()
{
    m_State.ReleasePrograms();
    if (combiners && IsGfxDeviceCreated())
        GetGfxDevice().DeleteTextureCombiners(combiners);
    combiners = nullptr;
}

bool Pass::UsesProperty(int name) const
{
    return std::binary_search(propertyUses.begin(), propertyUses.end(), name);
}

// Inserts at the lower bound, which keeps the list sorted and free of duplicates. UsesProperty
// relies on that order for its binary search.
void Pass::AddPropertyUse(int name)
{
    if (name == -1 || (name & int(0xC0000000u)) != 0)
        return;
    auto it = std::lower_bound(propertyUses.begin(), propertyUses.end(), name);
    if (it == propertyUses.end() || *it != name)
        propertyUses.insert(it, name);
}

// Derives the mode from the LIGHTMODE tag, or from the lighting switch when the tag is absent, and
// caches it in the upper 16 bits of options with the requirement bits below. FORWARDBASE with
// SOFTVEGETATION gives 4 << 16 | 1, which is 0x40001.
int Pass::ComputeLightMode()
{
    int lightMode = m_State.lightingOn ? kLightModeVertex : kLightModeAlways;
    if (const std::string* value = FindTagValue(tags, "LIGHTMODE"))
    {
        // -1 means no match so far and also ends the loop on the first hit. An unknown name is
        // reported and treated as Always, so a negative mode is never packed into options.
        lightMode = -1;
        for (int i = 0; i < 10 && lightMode == -1; ++i)
            if (EqualsIgnoringCase(*value, kLightModeNames[i]))
                lightMode = i;
        if (lightMode == -1)
        {
            ErrorString("Invalid lightMode: " + *value);
            lightMode = kLightModeAlways;
        }
    }
    uint32_t requirements = 0;
    // The tag may list several options, so the name is searched for anywhere in the text.
    if (const std::string* value = FindTagValue(tags, "REQUIREOPTIONS"))
        if (UpperCase(*value).find("SOFTVEGETATION") != std::string::npos)
            requirements |= 1;
    options = uint32_t(lightMode) << 16 | requirements;
    return lightMode;
}

// Besides answering, this creates the pass's texture combiners from the default properties, and
// ApplyPass later binds them. The cheaper capability and state checks come first, so a rejected
// pass creates none.
bool Pass::IsSupported(const PropertySheet& defaults)
{
    if (kind == kPassUse)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (kind == kPassGrab)
        return caps.hasRenderToTexture && caps.npotRenderTextures >= 1 && caps.hasGrabPass;
    const std::string& shaderName = GetCurrentShaderName();
    // Both stages are required, because without fixed function nothing could stand in for a
    // missing one.
    const bool hasPrograms = m_State.programs[kShaderVertex] && m_State.programs[kShaderFragment];
    if (!caps.hasFixedFunction && !hasPrograms)
    {
        WarnUnsupported(FormatToString("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not "
                                       "supported)\n",
                                       shaderName.c_str(), name.c_str()));
        return false;
    }
    if (!m_State.IsSupported())
    {
        WarnUnsupported(FormatToString("Unsupported: '%s' - Pass '%s' shader state not supported\n",
                                       shaderName.c_str(), name.c_str()));
        return false;
    }
    // Combiners left from an earlier check are kept, which also covers a pass shared with another
    // shader.
    if (combiners)
        return true;
    if (IsGfxDeviceCreated())
        combiners = GetGfxDevice().CreateTextureCombiners(int(textureStages.size()), textureStages.data(), &defaults);
    // Combiners only draw while no fragment program is bound; a pass with one does without them.
    if (combiners == nullptr && !m_State.programs[kShaderFragment])
    {
        WarnUnsupported(FormatToString("Unsupported: '%s' - Invalid texture combiner\n", shaderName.c_str()));
        return false;
    }
    return true;
}

// Works out which vertex data the pass reads and updates its channel bindings on the way. Declared
// bindings are only adjusted; without them the bindings are derived from lighting, colour material
// and the texture generation modes.
uint32_t Pass::GetChannelNeeds(const PropertySheet& props)
{
    // The derived bindings are the pass's own: a pass without programs draws with them.
    VertexChannelMap& map = channels;
    if (map.targetMap != 0)
    {
        if (m_State.programs[kShaderVertex])
            map.Unbind(4);
        else
        {
            // Target 4 stands for the texture stages together, whose own targets start at 5. With
            // two stages of texGen 0 its source is bound to targets 5 and 6. The source must be
            // read before target 4 is unbound.
            if (map.targetMap & (1u << 4))
            {
                const int source = map.channels[4];
                for (size_t i = 0; i < textureStages.size(); ++i)
                {
                    const TexEnv* env = props.FindTexEnv(textureStages[i].texture);
                    if (env && env->texGen == 0)
                        map.Bind(source, 5 + int(i));
                }
            }
            map.Unbind(4);
            map.Bind(0, 1);
        }
    }
    else
    {
        map.Bind(0, 1);
        if (m_State.lightingOn)
            map.Bind(1, 3);
        if (m_State.colorMaterial)
            map.Bind(2, 2);
        // Modes 1, 4 and 5 take source 1 and mode 2 needs nothing extra. Any other mode reads
        // source 3 into the unit's own target, including the -1 that remains if the lookup sets
        // none.
        auto bindForTexGen = [&](int texGen, int unit) {
            if (texGen == 1 || texGen == 4 || texGen == 5)
                map.Bind(1, 3);
            else if (texGen != 2)
                map.Bind(3, 5 + unit);
        };
        for (size_t i = 0; i < textureStages.size(); ++i)
        {
            int dimension = -1, texGen = -1;
            props.GetTexEnvInfo(textureStages[i].texture, &dimension, &texGen);
            bindForTexGen(texGen, int(i));
        }
        // With a fragment program but no vertex program, the textures come from the program and
        // not just the stages. All its subprograms are visited because keywords decide only at
        // draw time which one runs.
        if (m_State.programs[kShaderFragment] && !m_State.programs[kShaderVertex])
        {
            Program* fragment = m_State.programs[kShaderFragment];
            for (int s = 0; s < fragment->GetSubProgramCount(); ++s)
            {
                const auto& textures = fragment->GetSubProgramAt(s)->GetUniforms().GetTextureParams();
                for (size_t i = 0; i < textures.size(); ++i)
                {
                    int dimension = -1, texGen = -1;
                    props.GetTexEnvInfo(textures[i].name, &dimension, &texGen);
                    bindForTexGen(texGen, int(i));
                }
            }
        }
    }
    return map.sourceMap | programChannelMask;
}

// Returns the channel map to draw with, or null for a pass that is not a normal one. A grab pass
// does its grab here and draws nothing through this path.
const VertexChannelMap* Pass::ApplyPass(uint32_t key, const PropertySheet& props, const Object* drawn)
{
    if (kind == kPassGrab)
        ApplyGrabPass(grabTextureName);
    if (kind != kPassNormal)
        return nullptr;
    const VertexChannelMap* map = m_State.Apply(key, props, drawn);
    // Has to follow Apply, which binds the programs: combiners are set only if no fragment program
    // is active afterwards.
    if (IsGfxDeviceCreated() && !GetGfxDevice().IsShaderActive(kShaderFragment))
        GetGfxDevice().SetTextureCombiners(combiners, &props);
    return map ? map : &channels;
}

// ---- SubShader ----

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

// Shares the passes by taking a reference to each, and copies the tags and masks. The light mode
// flags and queue are not copied; AnalyzeTags works them out for the copy.
SubShader* SubShader::Clone(const SubShader& source)
{
    SubShader* copy = new SubShader();
    copy->passes = source.passes;
    for (Pass* pass : copy->passes)
        pass->Retain();
    // Starts from the full list, not the source's reduced count, because IsSupported on the copy
    // subtracts the unsupported shadow passes itself.
    copy->validPassCount = int(copy->passes.size());
    copy->tags = source.tags;
    copy->channelMask = source.channelMask;
    copy->lod = source.lod;
    copy->castsShadows = source.castsShadows;
    copy->shadowCasterPass = source.shadowCasterPass;
    copy->shadowCollectorPass = source.shadowCollectorPass;
    return copy;
}

// Takes its own reference, so the caller still has to release the one it holds.
void SubShader::AddPass(Pass* pass)
{
    pass->Retain();
    passes.push_back(pass);
    ++validPassCount;
}

// Each appended pass is retained on behalf of the destination, whose owner must release it. Names
// are compared with case.
void SubShader::AppendPassesNamed(const std::string& passName, std::vector<Pass*>& destination) const
{
    for (Pass* pass : passes)
        if (pass->name == passName)
        {
            pass->Retain();
            destination.push_back(pass);
        }
}

// Looks at the tag itself, so an untagged pass is not found even where ComputeLightMode would give
// it a default. The result is an index into passes, or -1.
int SubShader::FindPassWithLightMode(int lightMode) const
{
    // Stops at validPassCount because unsupported shadow passes stay in the list. With three
    // passes of which the last is an unsupported caster, the count is 2 and index 2 is not
    // considered.
    for (int i = 0; i < validPassCount && i < int(passes.size()); ++i)
        if (const std::string* value = FindTagValue(passes[size_t(i)]->tags, "LIGHTMODE"))
            if (EqualsIgnoringCase(*value, kLightModeNames[lightMode]))
                return i;
    return -1;
}

void SubShader::ComputeChannelMask(const PropertySheet& defaults)
{
    channelMask = 0;
    for (Pass* pass : passes)
        channelMask |= pass->GetChannelNeeds(defaults);
}

// Edits the pass list while checking it. With fixed function, an unsupported pass rejects the
// subshader unless it is a shadow or VertexLMRGBM pass; without it, failing passes are removed
// first and the remainder decides the result.
bool SubShader::IsSupported(const PropertySheet& defaults)
{
    if (passes.empty())
        return true;
    bool removedWithMessage = false;
    const std::string& shaderName = GetCurrentShaderName();
    // The index advances only past passes that stay; after an erase the next pass has moved into
    // the same position.
    for (size_t i = 0; i < passes.size();)
    {
        Pass* pass = passes[i];
        if (pass->IsSupported(defaults))
        {
            ++i;
            continue;
        }
        // The light mode is cached in the pass, so it is refreshed from the tags before the tests
        // below read it.
        pass->ComputeLightMode();
        if (IsShadowPass(*pass))
        {
            --validPassCount;
            ++i;
            continue;
        }
        if (!HasFixedFunction())
        {
            WarnUnsupported(FormatToString("Unsupported: '%s' - Pass '%s' removed.\n", shaderName.c_str(),
                                           pass->name.c_str()));
            pass->Release();
            passes.erase(passes.begin() + long(i));
            --validPassCount;
            removedWithMessage = true;
            continue;
        }
        if (pass->GetLightMode() == kLightModeVertexLMRGBM)
        {
            pass->Release();
            passes.erase(passes.begin() + long(i));
            --validPassCount;
            continue;
        }
        return false;
    }
    if (!removedWithMessage)
        return true;
    if (passes.empty())
    {
        WarnUnsupported(FormatToString("Unsupported: '%s' - All passes removed\n", shaderName.c_str()));
        return false;
    }
    // If nothing but shadow passes is left the subshader is kept and marked, so those passes stay
    // available. If other passes remain after a removal, the subshader is rejected as incomplete.
    if (std::all_of(passes.begin(), passes.end(), [](Pass* p) { return IsShadowPass(*p); }))
    {
        onlyShadowPassesLeft = true;
        return true;
    }
    WarnUnsupported(FormatToString("Unsupported: '%s' - Has unsupported passes\n", shaderName.c_str()));
    return false;
}

// Fills lightModeFlags with 1 for vertex, 2 for lightmapped vertex, 4 for forward base and 8 for
// prepass. SelectActiveSubShader tests these bits as 1 << g, so both places must agree. It can be
// run again, since the flags and queue are reset first.
void SubShader::AnalyzeTags()
{
    lightModeFlags = 0;
    forwardAddSupportsShadows = false;
    bool sawAlways = false;
    for (Pass* pass : passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            lightModeFlags |= 1;
            break;
        case kLightModePrepassBase:
        case kLightModePrepassFinal:
            lightModeFlags |= 8;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            lightModeFlags |= 2;
            break;
        case kLightModeAlways:
            sawAlways = true;
            break;
        // An additive pass sets no flag bit. Its shadow support comes from a program that uses
        // shadow keywords or from the mere presence of the SHADOWSUPPORT tag, whatever its value.
        case kLightModeForwardAdd:
            hasForwardAddPass = true;
            for (Program* program : pass->GetState().programs)
                if (program && program->UsesShadowKeywords())
                    forwardAddSupportsShadows = true;
            if (FindTagValue(pass->tags, "SHADOWSUPPORT"))
                forwardAddSupportsShadows = true;
            break;
        case kLightModeForwardBase:
            lightModeFlags |= 4;
            break;
        default:
            break;
        }
    }
    // A subshader with an Always pass and no flagged pass serves both the vertex and the forward
    // base group, 1 | 4. One flagged pass is enough to prevent this.
    if (lightModeFlags == 0 && sawAlways)
        lightModeFlags = 5;
    shadowCasterPass = FindPassWithLightMode(kLightModeShadowCaster);
    shadowCollectorPass = FindPassWithLightMode(kLightModeShadowCollector);
    if (const std::string* value = FindTagValue(tags, "ForceNoShadowCasting"))
        if (EqualsIgnoringCase(*value, "true"))
            castsShadows = false;
    // -1 means the subshader names no valid queue of its own, and GetQueue then returns the
    // shader's queue.
    queue = -1;
    if (const std::string* value = FindTagValue(tags, "QUEUE"))
    {
        int parsed = 0;
        if (ParseRenderQueue(*value, &parsed))
            queue = parsed;
        else
            ErrorString("Undefined Queue: '" + *value + "'");
    }
}

int SubShader::GetTag(int name) const
{
    auto it = tags.find(name);
    return it != tags.end() ? it->second : -1;
}

// ---- RuntimeShader ----

RuntimeShader::RuntimeShader() = default;

RuntimeShader::~RuntimeShader()
{
    if (defaultProperties)
        defaultProperties->Release();
    for (SubShader* sub : subShaders)
        delete sub;
}

// Without activeOnly the first subshader that has the tag answers, in list order and regardless of
// LOD. The result is a tag value id, or -1.
int RuntimeShader::GetTag(int name, bool activeOnly) const
{
    if (activeOnly)
        return activeSubShader >= 0 && activeSubShader < int(subShaders.size())
                   ? subShaders[size_t(activeSubShader)]->GetTag(name)
                   : -1;
    for (const SubShader* sub : subShaders)
        if (int value = sub->GetTag(name); value != -1)
            return value;
    return -1;
}

int RuntimeShader::GetQueue(int subShader) const
{
    if (subShader >= 0 && subShader < int(subShaders.size()) && subShaders[size_t(subShader)]->queue != -1)
        return subShaders[size_t(subShader)]->queue;
    return queue;
}

// The caller owns the returned sheet, which is empty when the shader has no defaults.
PropertySheet* RuntimeShader::MakeDefaultProperties() const
{
    return defaultProperties ? new PropertySheet(*defaultProperties) : new PropertySheet();
}

// The early return avoids analysing the tags of every subshader again when nothing changes. A
// limit of -1 means the global maximum applies.
void RuntimeShader::SetMaximumLOD(int lod)
{
    if (lod == maximumLOD)
        return;
    maximumLOD = lod;
    SelectActiveSubShader();
}

// For each of the four light mode groups, finds the first subshader within the LOD limit that has
// the group's bit. The active subshader is simply the first one within the limit, whatever its
// flags, so list order expresses preference.
void RuntimeShader::SelectActiveSubShader()
{
    for (SubShader* sub : subShaders)
        sub->AnalyzeTags();
    const int effectiveLOD = maximumLOD == -1 ? GetGlobalMaximumShaderLOD() : maximumLOD;
    activeSubShader = -1;
    for (int g = 0; g < 4; ++g)
    {
        const uint32_t flag = 1u << g;
        lightModeSubShader[g] = -1;
        for (int i = 0; i < int(subShaders.size()); ++i)
        {
            const SubShader& sub = *subShaders[size_t(i)];
            if (sub.lod > effectiveLOD)
                continue;
            if (activeSubShader == -1)
                activeSubShader = i;
            if (sub.lightModeFlags & flag)
            {
                lightModeSubShader[g] = i;
                break;
            }
        }
        // A group loses its subshader if an earlier group found one further up the list. With
        // vertex in subshader 0 and prepass only in subshader 1, prepass is reset to -1. Group 1,
        // lightmapped vertex, is exempt and keeps its later subshader.
        if (g == 1 || lightModeSubShader[g] == -1)
            continue;
        for (int earlier = 0; earlier < g; ++earlier)
            if (lightModeSubShader[earlier] != -1 && lightModeSubShader[earlier] < lightModeSubShader[g])
            {
                lightModeSubShader[g] = -1;
                break;
            }
    }
    // If the limit excludes every subshader the first is used anyway. The index is also 0 for an
    // empty list, which is why GetTag checks the range.
    if (activeSubShader == -1)
        activeSubShader = 0;
    // 2000 is the GEOMETRY queue, kept when the active subshader has no QUEUE tag or one that does
    // not parse.
    queue = 2000;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& active = *subShaders[size_t(activeSubShader)];
    if (const std::string* value = FindTagValue(active.tags, "QUEUE"))
    {
        int parsed = 0;
        if (ParseRenderQueue(*value, &parsed))
            queue = parsed;
        else
            ErrorString("Undefined Queue: '" + *value + "'");
    }
    if (const std::string* value = FindTagValue(active.tags, "IGNOREPROJECTOR"))
        ignoreProjector = EqualsIgnoringCase(*value, "true");
}

const std::string* RuntimeShader::FindDependency(const std::string& dependencyName) const
{
    for (const auto& [name, shader] : dependencies)
        if (name == dependencyName)
            return &shader;
    return nullptr;
}

// Clones go behind the shader's own subshaders, so selection prefers the shader's own where both
// qualify.
void RuntimeShader::ResolveFallback(ShaderDependencies& list, bool baked)
{
    if (fallbackName.empty())
        return;
    Shader* fallback = FindShaderForBuild(fallbackName, list, baked ? 1 : 0);
    RuntimeShader* form = fallback ? fallback->GetRuntimeShader() : nullptr;
    // A shader falling back to itself must be refused, as the loop below would append to the list
    // it is iterating over.
    if (form == nullptr || form == this)
    {
        LogPrintf("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                  fallbackName.c_str());
        return;
    }
    subShaders.reserve(subShaders.size() + form->subShaders.size());
    for (const SubShader* sub : form->subShaders)
        subShaders.push_back(SubShader::Clone(*sub));
}

// Missing dependencies are only logged, while unsupported subshaders are deleted. Masks and
// property handles are gathered afterwards, so only survivors contribute.
void RuntimeShader::ResolveDependencies(ShaderDependencies& list, bool baked)
{
    for (const auto& [name, shader] : dependencies)
        if (FindShaderForBuild(shader, list, baked ? 1 : 0) == nullptr)
            LogPrintf("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                      name.c_str(), shader.c_str());
    PropertySheet empty;
    const PropertySheet& defaults = defaultProperties ? *defaultProperties : empty;
    // Walks backwards so that an erase does not shift entries still to be checked.
    for (size_t i = subShaders.size(); i-- > 0;)
        if (!subShaders[i]->IsSupported(defaults))
        {
            delete subShaders[i];
            subShaders.erase(subShaders.begin() + long(i));
        }
    for (SubShader* sub : subShaders)
    {
        sub->ComputeChannelMask(defaults);
        for (int p = 0; p < sub->validPassCount && p < int(sub->passes.size()); ++p)
            sub->passes[size_t(p)]->GetState().CollectPropertyHandles(defaults, stateProperties);
    }
}

// Builds the states under this key for each pass ahead of drawing, so that Apply can find them by
// key.
void RuntimeShader::CreateDeviceStates(uint32_t key, const PropertySheet& props)
{
    for (SubShader* sub : subShaders)
        for (Pass* pass : sub->passes)
            pass->GetState().GetDeviceStates(key, props);
}

// The passes themselves stay in place. As clones share them, other shaders holding the same passes
// lose these programs and combiners too.
void RuntimeShader::ReleasePassPrograms()
{
    for (SubShader* sub : subShaders)
        for (Pass* pass : sub->passes)
            pass->ReleasePrograms();
}
} // namespace Tintora
