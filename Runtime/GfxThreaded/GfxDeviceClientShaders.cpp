#include "Runtime/GfxThreaded/GfxDeviceClient.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderProgram.h"

// A pass's programs and their values, and the patches a recording keeps of what came from properties.

namespace
{
// Value blocks of the stages, reused by every pass (passes are applied on the client's thread, and the block
// is copied on): applying a pass allocates nothing once they have grown to the largest program.
uint8_t* StageValueBlock(int stage, size_t size)
{
    static std::vector<uint8_t> s_Blocks[kShaderTypeCount];
    if (s_Blocks[stage].size() < size)
        s_Blocks[stage].resize(size);
    return s_Blocks[stage].data();
}

// Devices whose programs have fog variants of their own: the OpenGL ES devices (and none).
bool DeviceHasFogVariants(int renderer)
{
    return renderer == 0 || renderer == kGfxRendererOpenGLES20 || renderer == 10 ||
           renderer == kGfxRendererOpenGLES30;
}
} // namespace

void GfxDeviceClient::SetStageFlags(GpuProgram* const programs[kShaderTypeCount])
{
    RecordingContext& context = *m_CurrentContext;
    std::memset(context.stageFlags, 0, sizeof context.stageFlags);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        // A program of the stage's own type makes the stage active; a GLSL program (type 6) both of its stages.
        if (programs[stage] == nullptr)
            continue;
        if (programs[stage]->GetKind() == stage)
            context.stageFlags[stage] = 1;
        else if (programs[stage]->GetKind() == kGpuProgramGLSLES)
            context.stageFlags[kShaderVertex] = context.stageFlags[kShaderFragment] = 1;
    }
    context.shadersSet = true;
}

void GfxDeviceClient::SetShadersMainThread(Tintora::SubProgram* const programs[kShaderTypeCount],
                                           const Tintora::PropertySheet* props)
{
    // The variant of each program for the fog mode: the client's when written, the real device's when called at
    // once (only its OpenGL ES kinds have variants).
    const bool direct = !m_Serialize;
    int fog = std::max(m_FogParams.mode, 0);
    if (direct && m_RealDevice != nullptr)
        fog = DeviceHasFogVariants(m_RealDevice->GetRenderer()) ? std::max(m_RealDevice->GetFogParams().mode, 0) : 0;
    GfxThreadableDevice* preparer = direct ? m_RealDevice : this;
    GpuProgram* parents[kShaderTypeCount] = {};
    const GpuProgramParameters* variants[kShaderTypeCount] = {};
    GpuProgramUniforms* uniforms[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        Tintora::SubProgram* set = programs[stage];
        if (set == nullptr)
            continue;
        const int index = preparer != nullptr ? set->PrepareSet(fog, *preparer) : 0;
        parents[stage] = set->GetGpuProgram();
        variants[stage] = &set->GetParameters(index);
        uniforms[stage] = &set->GetUniforms(index);
        uniforms[stage]->MakeReadyIfNeeded();
    }
    SetStageFlags(parents);
    SyncBuiltinParams();

    const uint8_t* buffers[kShaderTypeCount] = {};
    GfxShadersBlock block{};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        block.programs[stage] = parents[stage];
        block.params[stage] = variants[stage];
        if (uniforms[stage] == nullptr || props == nullptr)
            continue;
        const int size = uniforms[stage]->GetValueSize();
        uint8_t* values = StageValueBlock(stage, size_t(size) + 16);
        Tintora::PrepareValueBlock(*uniforms[stage], *props, values);
        buffers[stage] = values;
        // A stage without a program has nothing to take its values.
        block.sizes[stage] = parents[stage] != nullptr ? size : 0;
    }
    if (direct)
    {
        if (m_RealDevice != nullptr && m_RealDevice->AppliesShaderUniforms())
            m_RealDevice->SetShaders(parents, variants, buffers);
        else if (m_RealDevice != nullptr)
            m_RealDevice->SetShadersMainThread(programs, props);
        return;
    }
    uint32_t offsets[kShaderTypeCount] = {};
    Send<GfxCommand::SetShadersMainThread>(block, buffers, offsets);
    if (m_RecordingDepth == 0 || m_DroppingCommand)
        return;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (block.sizes[stage] > 0)
            AddValueBlockPatches(*uniforms[stage], *props, buffers[stage], offsets[stage]);
}

// Recording: a value found in a sheet is read again at every call of the list, through its address in the
// material's own sheet or in this client's built-in table (which a texel-size property of the sheet may also
// name), or by name in the global sheet. A value that was missing is looked up by name too, so a global value set
// after the recording still reaches the list.

void GfxDeviceClient::AddPropertyPatch(std::vector<PropertyPatch>& list, int name, int source, const void* address,
                                       uint32_t offset)
{
    if (m_RecordingDepth == 0 || name == -1 || source == Tintora::kPropSourceUninitialized)
        return;
    const bool kept = source == Tintora::kPropSourceOwn || source == Tintora::kPropSourceBuiltin;
    list.push_back({name, kept ? address : nullptr, offset});
}

void GfxDeviceClient::AddValueBlockPatches(const GpuProgramUniforms& uniforms, const Tintora::PropertySheet& props,
                                           const uint8_t* block, uint32_t offset)
{
    // The block's layout as the value writers make it: a float or a vector in 16 bytes, a matrix as its float
    // count and that many floats, then 80 bytes per texture and 4 per buffer.
    DisplayListPatches& patches = m_CurrentContext->patches;
    uint32_t at = 0;
    auto addValues = [&](const std::vector<GpuProgramValueParam>& params) {
        for (const GpuProgramValueParam& param : params)
        {
            int source = Tintora::kPropSourceMissing;
            if (param.rows == 1 && param.arraySize <= 1)
            {
                if (param.cols == 1)
                {
                    const float* value = props.GetFloatValueProp(param.name, &source);
                    AddPropertyPatch(patches.floats, param.name, source, value, offset + at);
                }
                else
                {
                    const Vector4f* value = props.GetVectorValueProp(param.name, &source);
                    AddPropertyPatch(patches.vectors, param.name, source, value, offset + at);
                }
                at += GpuProgramUniforms::kVectorBytes;
                continue;
            }
            int32_t count = 0;
            std::memcpy(&count, block + at, 4);
            int found = 0;
            const float* values = props.GetMatrixValueProp(param.name, 16, &found, &source);
            // Only a whole matrix has a place of fixed size to patch; a shorter one found in a sheet could
            // not follow a later value.
            if (count == 16)
                AddPropertyPatch(patches.matrices, param.name, source, values, offset + at + 4);
            else if (m_RecordingDepth > 0 && (source == Tintora::kPropSourceOwn ||
                                              source == Tintora::kPropSourceGlobal ||
                                              source == Tintora::kPropSourceBuiltin))
                MarkRecordingFailed();
            at += 4 + uint32_t(std::clamp(count, 0, 16)) * 4;
        }
    };
    addValues(uniforms.GetValueParams());
    for (const GpuProgramConstantBuffer& buffer : uniforms.GetConstantBuffers())
        addValues(buffer.valueParams);
    for (const GpuProgramTextureParam& param : uniforms.GetTextureParams())
    {
        AddTexEnvPatch(param.name, -1, param.dimension, param.location, props, offset + at);
        at += GpuProgramUniforms::kTextureBytes;
    }
    for (const GpuProgramBufferParam& param : uniforms.GetBufferParams())
    {
        int source = Tintora::kPropSourceMissing;
        const int32_t* value = props.GetBufferValueProp(param.name, &source);
        AddPropertyPatch(patches.buffers, param.name, source, value, offset + at);
        at += GpuProgramUniforms::kBufferBytes;
    }
}

void GfxDeviceClient::AddTexEnvPatch(int textureName, int matrixName, int dimension, int slot,
                                     const Tintora::PropertySheet& props, uint32_t offset)
{
    if (m_RecordingDepth == 0 || textureName == -1)
        return;
    int source = Tintora::kPropSourceMissing;
    Tintora::TexEnv* env = props.GetTexEnv(textureName, dimension, &source);
    TexEnvPatch patch;
    patch.textureName = textureName;
    patch.matrixName = matrixName;
    // Environments never move (the sheets keep theirs for their life, built-in and default ones are static): the
    // one found is kept, also when the name led to another's. A missing one is looked for again at each call.
    patch.texEnv = source == Tintora::kPropSourceMissing ? nullptr : env;
    patch.dimension = dimension;
    patch.offset = offset;
    patch.flags = 3;
    patch.slot = slot;
    patch.sheet = &props;
    m_CurrentContext->patches.textures.push_back(patch);
}

void GfxDeviceClient::AddCombinerPatches(const ClientCombinersRecord& record, int units,
                                         const Tintora::PropertySheet* props, uint32_t offset)
{
    if (m_RecordingDepth == 0 || props == nullptr)
        return;
    // The bindings, then the constant colours after them.
    const uint32_t colors = offset + uint32_t(sizeof(TexEnvBindingRecord)) * uint32_t(units);
    DisplayListPatches& patches = m_CurrentContext->patches;
    for (int i = 0; i < units && i < int(record.stages.size()); ++i)
    {
        const Tintora::TextureBinding& stage = record.stages[size_t(i)];
        AddTexEnvPatch(stage.texture, stage.matrix, Tintora::kPropTexDimAny, i, *props,
                       offset + uint32_t(sizeof(TexEnvBindingRecord)) * uint32_t(i));
        const uint32_t color = colors + 16u * uint32_t(i);
        int source = Tintora::kPropSourceMissing;
        if (stage.constantColor.property != -1)
        {
            const Vector4f* value = props->GetVectorValueProp(stage.constantColor.property, &source);
            AddPropertyPatch(patches.vectors, stage.constantColor.property, source, value, color);
            continue;
        }
        for (int c = 0; c < 4; ++c)
        {
            const Tintora::FloatRef& component = stage.constantColor.components[c];
            if (component.property == -1)
                continue;
            const float* value = props->GetFloatValueProp(component.property, &source);
            AddPropertyPatch(patches.floats, component.property, source, value, color + 4u * uint32_t(c));
        }
    }
}
