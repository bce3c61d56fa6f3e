/*
 * Builds the runtime form of a shader from its source text. CreateRuntimeShader has the text
 * parsed into a tree, and the Build functions walk that tree from shader to subshader to pass to
 * program, turning names into property IDs and noting in each normal pass which properties it
 * reads. A subshader whose UsePass cannot be resolved is dropped whole, and a form left without
 * subshaders is deleted. One error list is passed down through the subshaders, while the caller's
 * dependency list serves the lookups of other shaders, both for UsePass and for the fallback and
 * dependencies resolved at the end.
 */
#include "Runtime/Shaders/ShaderBuilder.h"

#include <map>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Utilities/FormatToString.h"

namespace Tintora
{
namespace
{
// A reference is either a literal or a property, told apart by -1: the literal 0.5 becomes {0.5,
// -1}, and property 12 becomes {0, 12} with its parsed value dropped.
FloatRef ToRef(const ParserValue& value)
{
    return value.property == -1 ? FloatRef{value.value, -1} : FloatRef{0, value.property};
}

// A colour is either four separate references or one property that supplies all of it.
ColorRef ToColorRef(const ParserColor& color)
{
    ColorRef ref;
    for (int i = 0; i < 4; ++i)
        ref.components[i] = ToRef(color.components[i]);
    ref.property = color.property;
    // When one property supplies the whole colour, the components are reset to literal zeros, so
    // no leftover component property remains beside it.
    if (ref.property != -1)
        for (FloatRef& component : ref.components)
            component = FloatRef{0, -1};
    return ref;
}

// Records the one property of a whole colour, or else those of the four components. Literal
// components pass -1 to AddPropertyUse, as CopyPassState does too, so that method has to accept
// -1.
void RecordColorUse(Pass& pass, const ColorRef& color)
{
    if (color.property != -1)
    {
        pass.AddPropertyUse(color.property);
        return;
    }
    for (const FloatRef& component : color.components)
        pass.AddPropertyUse(component.property);
}

// Most settings become references that may name a property; lighting, separate specular, fog mode
// and colour material are copied as plain values.
void CopyPassState(const ParserShaderState& in, Pass& pass)
{
    ShaderState& out = pass.GetState();
    out.zTest = ToRef(in.zTest);
    out.zWrite = ToRef(in.zWrite);
    out.alphaTestFunc = ToRef(in.alphaTestFunc);
    out.alphaTestReference = ToRef(in.alphaTestRef);
    out.shininess = ToRef(in.shininess);
    out.cull = ToRef(in.cull);
    out.offsetFactor = ToRef(in.offsetFactor);
    out.offsetUnits = ToRef(in.offsetUnits);
    out.lightingOn = in.lighting;
    out.alphaToMask = ToRef(in.alphaToMask);
    out.srcBlend = ToRef(in.srcBlend);
    out.dstBlend = ToRef(in.dstBlend);
    out.srcBlendAlpha = ToRef(in.srcBlendAlpha);
    out.dstBlendAlpha = ToRef(in.dstBlendAlpha);
    out.blendOp = ToRef(in.blendOp);
    out.blendOpAlpha = ToRef(in.blendOpAlpha);
    out.colorMask = ToRef(in.colorMask);
    out.color = ToColorRef(in.color);
    out.diffuse = ToColorRef(in.diffuse);
    out.ambient = ToColorRef(in.ambient);
    out.specular = ToColorRef(in.specular);
    out.emission = ToColorRef(in.emission);
    out.separateSpecular = in.separateSpecular;
    for (int i = 0; i < 3; ++i)
    {
        out.stencil[i].comp = ToRef(in.stencil[i].comp);
        out.stencil[i].pass = ToRef(in.stencil[i].pass);
        out.stencil[i].fail = ToRef(in.stencil[i].fail);
        out.stencil[i].zFail = ToRef(in.stencil[i].zFail);
    }
    out.stencilReadMask = ToRef(in.stencilReadMask);
    out.stencilWriteMask = ToRef(in.stencilWriteMask);
    out.stencilReference = ToRef(in.stencilRef);
    out.fogStart = ToRef(in.fogStart);
    out.fogEnd = ToRef(in.fogEnd);
    out.fogDensity = ToRef(in.fogDensity);
    out.fogColor = ToColorRef(in.fogColor);
    out.fogMode = in.fogMode;
    out.colorMaterial = in.colorMaterial;
    // Reads the references back from the runtime state, so it has to follow the copies above. Of
    // the single values just these six are recorded as property uses; zTest, cull, the blend
    // factors and the rest are not recorded here.
    for (const FloatRef* ref : {&out.shininess, &out.alphaTestReference, &out.stencilReference, &out.fogStart,
                                &out.fogEnd, &out.fogDensity})
        pass.AddPropertyUse(ref->property);
    for (const ColorRef* ref : {&out.color, &out.diffuse, &out.ambient, &out.specular, &out.emission, &out.fogColor})
        RecordColorUse(pass, *ref);
}

// Makes one program variant and describes its parameters. The caller owns the result, and the
// property IDs the parameters refer to are collected in uses.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors, SortedIntSet& uses)
{
    SubProgram* sub = new SubProgram(parsed.text.c_str(), errors);
    VertexChannelMap& channels = sub->GetChannels();
    // Channels that came with the program text take precedence; the parsed bind lines are used
    // only when it brought none.
    if (channels.targetMap == 0)
    {
        // Bit n of the mask says that target n has a source: a mask of 5 binds targets 0 and 2.
        for (int target = 0; target < kShaderChannelTargetCount; ++target)
            if (parsed.channels.targetMask & (1u << target))
                channels.Bind(parsed.channels.sources[target], target);
        // With no bindings from either place, one default is made so that the map is never left
        // empty.
        if (channels.targetMap == 0)
            channels.Bind(0, 1);
    }
    // A device whose programs bring no channel map of their own (Metal) reads the bind lines' map from the
    // parameters it is handed, for draws that give none (immediate mode).
    GpuProgramParameters& parameters = sub->GetParameters();
    if (parameters.GetChannelMap() == nullptr)
        parameters.CreateChannelMap() = channels;
    GpuProgramUniforms& uniforms = sub->GetUniforms();
    // The -1 places these parameters outside any constant buffer; the ones further down pass the
    // index of their buffer instead.
    for (const ParserValueParam& param : parsed.valueParams)
        uniforms.AddVectorParam(param.index, param.type, param.count, param.name.c_str(), -1, &uses);
    for (const ParserValueParam& param : parsed.matrixParams)
        uniforms.AddMatrixParam(param.index, param.type, param.name.c_str(), param.count, 4, -1, &uses);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        const int id = FastPropertyName(buffer.name.c_str()).index;
        // Rounds the size up to a multiple of 16: 20 becomes 32, while 32 stays 32.
        const int size = (buffer.size + 15) & ~15;
        // Stays -1 when no binding carries the buffer's name. The loop does not stop at a match,
        // so the last one wins.
        int bind = -1;
        for (const ParserBufferParam& binding : parsed.constantBufferBindings)
            if (binding.name == buffer.name)
                bind = binding.index;
        // Shaders can be built before a device exists; the registration is then skipped and the
        // rest goes on.
        if (IsGfxDeviceCreated())
            GetGfxDevice().RegisterUniformBuffer(id, size);
        // The buffer must be added before its parameters, which need the index returned here.
        const int index = uniforms.AddConstantBuffer(id, size, bind);
        for (const ParserValueParam& param : buffer.valueParams)
            uniforms.AddVectorParam(param.index, param.type, param.count, param.name.c_str(), index, &uses);
        for (const ParserValueParam& param : buffer.matrixParams)
            uniforms.AddMatrixParam(param.index, param.type, param.name.c_str(), param.count, 4, index, &uses);
    }
    // Called once the vector and matrix parameters of all constant buffers are in, and before the
    // texture and buffer parameters are added.
    uniforms.MakeReady();
    for (const ParserTextureParam& param : parsed.textureParams)
        uniforms.AddTextureParam(param.unit, param.sampler, param.name.c_str(), param.dimension, &uses);
    // More textures than the device has units makes the variant unusable: 17 fail where the limit
    // is 16, and exactly 16 pass. BuildProgram then sorts it among the failed ones.
    if (sub->GetGpuProgram() && int(uniforms.GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
        sub->MarkFailed();
    for (const ParserBufferParam& param : parsed.bufferParams)
        uniforms.AddBufferParam(param.index, param.name.c_str(), &uses);
    return sub;
}

// Groups the variants by keyword mask and decides for each mask which to keep: the working ones,
// or the failed ones when none works. The caller gets a program it must release.
Program* BuildProgram(const ParserProgram& parsed, int type, int gpuProgramId, ShaderErrors& errors,
                      SortedIntSet& uses, int renderer)
{
    static const uint64_t nativeShadows = ShaderKeywordMask(GetShaderKeywordIndex("SHADOWS_NATIVE"));
    std::map<uint64_t, int> maskNumbers;
    std::vector<uint64_t> masks;
    // Numbers the masks in order of first appearance: 5, 3, 5 gives 5 the number 0 and 3 the
    // number 1. A repeated mask fails to insert and keeps its number.
    for (const auto& sub : parsed.subPrograms)
        if (maskNumbers.emplace(sub->keywordMask, int(masks.size())).second)
            masks.push_back(sub->keywordMask);
    std::vector<std::vector<SubProgram*>> working(masks.size()), failed(masks.size());
    // The null renderer keeps native shadow variants whatever the capabilities say; other
    // renderers need shadow samplers.
    const bool nativeShadowsOk = renderer == kGfxRendererNull || GetGraphicsCaps().hasShadowSamplers;
    for (const auto& sub : parsed.subPrograms)
    {
        if (!nativeShadowsOk && (sub->keywordMask & nativeShadows))
            continue;
        // A variant skipped here or just above lands in neither list, so a mask can end up with no
        // variants at all.
        if (!CanCreateGpuProgram(sub->text.c_str()))
            continue;
        // The property uses are collected while building, so they include those of variants that
        // are deleted further down.
        SubProgram* built = BuildSubProgram(*sub, errors, uses);
        const int number = maskNumbers[sub->keywordMask];
        // The first test guards the last one, which would otherwise call through a null GPU
        // program.
        const bool works = built->GetGpuProgram() && !built->HasFailed() && built->GetGpuProgram()->IsSupported();
        (works ? working : failed)[size_t(number)].push_back(built);
    }
    // Must make the same choice as the loop below. A mask with two working and one failed variant
    // adds 2, and a mask with just one failed variant adds 1, giving 3.
    size_t count = 0;
    for (size_t i = 0; i < masks.size(); ++i)
        count += working[i].empty() ? failed[i].size() : working[i].size();
    Program* program = new Program(int(count), type);
    program->SetDefaultIndex(gpuProgramId);
    for (size_t i = 0; i < masks.size(); ++i)
    {
        const bool useWorking = !working[i].empty();
        for (SubProgram* sub : useWorking ? working[i] : failed[i])
            program->AddSubProgram(sub, masks[i]);
        // The program receives the chosen list only, so the other must be freed here. When no
        // variant works, that other list is the empty working one.
        for (SubProgram* sub : useWorking ? failed[i] : working[i])
            delete sub;
    }
    return program;
}

// Builds a normal pass in a fixed order: state and channels, then programs, then property uses,
// and the device states last.
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, int renderer)
{
    Pass* pass = new Pass(kPassNormal);
    CopyPassState(parsed.state, *pass);
    // The pass has its own channel map, filled from its bind lines. No default binding is added
    // when there are none, unlike in BuildSubProgram.
    for (int target = 0; target < kShaderChannelTargetCount; ++target)
    {
        if (!(parsed.state.channels.targetMask & (1u << target)))
            continue;
        pass->channels.Bind(parsed.state.channels.sources[target], target);
    }
    pass->channels.UpdateDefaultLayout();
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    // Shared by all program slots of the pass, so their property uses are gathered in one set
    // before being handed to the pass.
    SortedIntSet uses;
    for (int slot = 0; slot < kParserProgramSlots; ++slot)
    {
        if (!parsed.programs[slot])
            continue;
        Program* program = BuildProgram(*parsed.programs[slot], slot, parsed.state.gpuProgramId, errors, uses,
                                        renderer);
        // The slot number doubles as the program's type. The returned channel bits are merged over
        // all programs of the pass.
        pass->programChannelMask |= pass->GetState().SetProgram(slot, program);
        // Gives up the builder's own reference; from here on the program lives by the one the
        // state holds.
        program->Release();
    }
    for (int name : uses.GetValues())
        pass->AddPropertyUse(name);
    for (const ParserTextureStage& stage : parsed.textureStages)
    {
        TextureBinding binding;
        binding.texture = stage.texture;
        binding.matrix = stage.matrix;
        binding.colorCombiner = stage.colorCombiner;
        binding.alphaCombiner = stage.alphaCombiner;
        if (stage.hasConstantColor)
        {
            binding.constantColor = ToColorRef(stage.constantColor);
            binding.hasConstantColor = true;
            RecordColorUse(*pass, binding.constantColor);
        }
        pass->AddPropertyUse(binding.texture);
        pass->AddPropertyUse(binding.matrix);
        pass->textureStages.push_back(binding);
    }
    // The result is not used: the call is made for what it sets up in the state, so it must follow
    // the state copy and the programs. An empty sheet stands in when the global properties do not
    // exist.
    if (PropertySheet* global = GetGlobalProperties())
        pass->GetState().GetDeviceStates(0, *global);
    else
    {
        PropertySheet empty;
        pass->GetState().GetDeviceStates(0, empty);
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // Without a texture name, grabTextureName keeps the value the Pass constructor gave it.
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

// Returns null when one UsePass cannot be resolved, which discards the passes built before it as
// well. On success the caller owns the result.
SubShader* BuildSubShader(const ParserSubShader& parsed, ShaderDependencies& dependencies, bool baked,
                          ShaderErrors& errors, int renderer)
{
    SubShader* sub = new SubShader();
    sub->passes.reserve(parsed.passes.size());
    for (const auto& base : parsed.passes)
    {
        if (base->kind == kParserPassNormal)
        {
            Pass* pass = BuildPass(static_cast<const ParserPass&>(*base), errors, renderer);
            sub->passes.push_back(pass);
            ++sub->validPassCount;
        }
        else if (base->kind == kParserPassGrab)
        {
            sub->passes.push_back(BuildGrabPass(static_cast<const ParserGrabPass&>(*base)));
            ++sub->validPassCount;
        }
        else
        {
            const std::string& text = static_cast<const ParserUsePass&>(*base).name;
            // Splits at the last slash because shader names contain slashes themselves:
            // "Custom/Glow/BASE" gives shader "Custom/Glow" and pass "BASE". The position of that
            // slash is also the length of the shader name, which the 255 limit relies on.
            const size_t slash = text.rfind('/');
            // Shader names are kept to 255 bytes; a longer one is refused like a text without a shader part.
            if (slash == std::string::npos || slash == 0 || slash > 255)
            {
                AddShaderError(errors, "UsePass: unable to separate shader/passname part in '" + text + "'", -1,
                               false);
                delete sub;
                return nullptr;
            }
            const std::string shaderName = text.substr(0, slash);
            const std::string passName = text.substr(slash + 1);
            Shader* shader = FindShaderForBuild(shaderName, dependencies, baked ? 1 : 0);
            // A shader that is not found and one without a runtime form are treated alike: nothing
            // is appended, and the count test below fails.
            RuntimeShader* form = shader ? shader->GetRuntimeShader() : nullptr;
            const size_t before = sub->passes.size();
            // Only the first subshader of the named shader is searched.
            if (form && !form->subShaders.empty())
                form->subShaders[0]->AppendPassesNamed(passName, sub->passes);
            // An unchanged count means no pass had that name. The subshader is given up without an
            // error being added here.
            if (sub->passes.size() == before)
            {
                delete sub;
                return nullptr;
            }
            // Several passes can share the name, so the count grows by the number appended, not by
            // one.
            sub->validPassCount += int(sub->passes.size() - before);
        }
    }
    sub->tags = parsed.tags;
    sub->lod = parsed.lod;
    return sub;
}

// Makes the sheet of default values that the form holds. Types not listed in the switch are left
// out of it.
PropertySheet* BuildDefaultProperties(const ParserPropertyList& properties)
{
    PropertySheet* sheet = new PropertySheet();
    for (const ParserProperty& property : properties)
    {
        const int name = FastPropertyName(property.name.c_str()).index;
        const float* v = property.defaultValue;
        switch (property.type)
        {
        case kPropertyColor:
            // The name is marked as a colour before its value is set; a plain vector is stored
            // without that mark.
            sheet->AddColorProperty(name);
            sheet->SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
            break;
        case kPropertyVector:
            sheet->SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
            break;
        case kPropertyFloat:
        // A range is stored like a plain float: only its default value goes into the sheet, not
        // its limits.
        case kPropertyRange:
            sheet->SetFloat(name, v[0]);
            break;
        case kPropertyTexture:
            // The sheet takes over the new texture entry, so it is not deleted here.
            sheet->AdoptTexEnv(name, new TexEnv(property.defaultTextureName.c_str(), property.texMatrixName.c_str(),
                                                property.dimension, property.texGenMode));
            break;
        default:
            break;
        }
    }
    return sheet;
}

RuntimeShader* BuildRuntimeShader(const ParserShader& parsed, ShaderDependencies& dependencies, bool baked,
                                  ShaderErrors& errors, int renderer)
{
    // An unbaked build collects its dependencies afresh, so old entries must go first. A baked
    // build can look shaders up in this list only, and clearing it would make those lookups fail.
    if (!baked)
        dependencies.clear();
    RuntimeShader* form = new RuntimeShader();
    // A shader naming itself as its fallback gets an error and no fallback name, and the build
    // goes on. An empty fallback passes even if the shader's own name is empty.
    if (parsed.fallback.empty() || parsed.fallback != parsed.name)
        form->fallbackName = parsed.fallback;
    else
        AddShaderError(errors, FormatToString("can't fallback to the same shader name '%s'", parsed.name.c_str()),
                       0, true);
    form->customEditor = parsed.customEditor;
    form->dependencies = parsed.dependencies;
    form->defaultProperties = BuildDefaultProperties(parsed.properties);
    // Subshaders that could not be built are skipped; the others keep their source order.
    for (const auto& sub : parsed.subShaders)
        if (SubShader* built = BuildSubShader(*sub, dependencies, baked, errors, renderer))
            form->subShaders.push_back(built);
    // Must be done before the form is returned, as CreateRuntimeShader then judges it by whether
    // it has any subshaders.
    form->ResolveFallback(dependencies, baked);
    form->ResolveDependencies(dependencies, baked);
    return form;
}
} // namespace

// Returns a form the caller owns, or null. The parsed tree is handed out through its parameter
// even when null is returned after a successful parse.
RuntimeShader* CreateRuntimeShader(const char* text, size_t length, std::vector<PPtr<Shader>>& dependencies,
                                   bool baked, std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors,
                                   int renderer, Shader* /*shader*/)
{
    // Errors of an earlier build would otherwise make the check after parsing reject a good
    // source.
    ClearShaderErrors(errors);
    parsed = ParseShaderSource(text, length, renderer, errors);
    if (!parsed || HasShaderErrors(errors))
        return nullptr;
    RuntimeShader* form = BuildRuntimeShader(*parsed, dependencies, baked, errors, renderer);
    if (form == nullptr)
        return nullptr;
    // One subshader is enough. Errors added during the build, such as a refused UsePass in another
    // subshader, do not by themselves reject the form.
    if (!form->subShaders.empty())
        return form;
    // A source that switched its fallback off gets no message here, but the result is still null.
    if (!parsed->fallbackOff)
        AddShaderError(errors, "No subshaders can run on this graphics card", -1, true);
    delete form;
    return nullptr;
}
} // namespace Tintora
