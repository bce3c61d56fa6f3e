#include "Runtime/Metal/GfxDeviceMetal.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <limits>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/FixedFunctionMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
constexpr MetalBlendFactor kGfxDeviceMetalDrawBlendFactors[] = {
    kMetalBlendFactorZero,
    kMetalBlendFactorOne,
    kMetalBlendFactorDestinationColor,
    kMetalBlendFactorSourceColor,
    kMetalBlendFactorOneMinusDestinationColor,
    kMetalBlendFactorSourceAlpha,
    kMetalBlendFactorOneMinusSourceColor,
    kMetalBlendFactorDestinationAlpha,
    kMetalBlendFactorOneMinusDestinationAlpha,
    kMetalBlendFactorSourceAlphaSaturated,
    kMetalBlendFactorOneMinusSourceAlpha,
};
constexpr MetalCompareFunction kGfxDeviceMetalDrawCompare[] = {
    kMetalCompareFunctionAlways,  kMetalCompareFunctionNever,    kMetalCompareFunctionLess,
    kMetalCompareFunctionEqual,   kMetalCompareFunctionLessEqual, kMetalCompareFunctionGreater,
    kMetalCompareFunctionNotEqual, kMetalCompareFunctionGreaterEqual, kMetalCompareFunctionAlways,
};
constexpr MetalStencilOperation kGfxDeviceMetalDrawStencil[] = {
    kMetalStencilOperationKeep,           kMetalStencilOperationZero,          kMetalStencilOperationReplace,
    kMetalStencilOperationIncrementClamp, kMetalStencilOperationDecrementClamp, kMetalStencilOperationInvert,
    kMetalStencilOperationIncrementWrap,  kMetalStencilOperationDecrementWrap,
};

MetalBlendFactor BlendFactorOf(int32_t value)
{
    return value >= 0 && value < 11 ? kGfxDeviceMetalDrawBlendFactors[value] : kMetalBlendFactorOne;
}
MetalBlendOperation BlendOperationOf(int32_t value)
{
    return value >= 0 && value <= 4 ? MetalBlendOperation(value) : kMetalBlendOperationAdd;
}
MetalCompareFunction CompareOf(int32_t value)
{
    return value >= 0 && value < 9 ? kGfxDeviceMetalDrawCompare[value] : kMetalCompareFunctionAlways;
}
MetalStencilOperation StencilOf(int32_t value)
{
    return value >= 0 && value < 8 ? kGfxDeviceMetalDrawStencil[value] : kMetalStencilOperationKeep;
}

// The state that picks a pipeline, zero-filled so the bytes compare exactly.
struct GfxDeviceMetalDrawPipelineKey
{
    const GpuProgramMetal* vertex;
    const GpuProgramMetal* fragment;
    const MetalVertexDescriptorEntry* layout;
    const DeviceBlendState* blend;
    uint32_t colorFormats[4];
    uint32_t depthFormat;
    uint32_t stencilFormat;
    int32_t fogVariant;
    int32_t samples;
    uint8_t depthWrite;
    uint8_t stencilPresent;
    uint8_t padding[6];
};

struct GfxDeviceMetalDrawDepthStencilKey
{
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    uint8_t invert;
    uint8_t padding[7];
};

template <class Key>
std::string KeyBytes(const Key& key)
{
    return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

void WriteMatrix(uint8_t* block, const BuiltinShaderParamIndices& slots, int index, const Matrix4x4f& m)
{
    const int offset = slots.mat[index].gpuIndex;
    if (offset >= 0)
        std::memcpy(block + offset, m.GetPtr(), 64);
}

// The world-view (or world) matrix with its rotation and scale multiplied by the inverse scale.
Matrix4x4f ScaledForNormals(const Matrix4x4f& m, bool rescale, float inverseScale)
{
    Matrix4x4f result = m;
    if (rescale)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                result.Get(row, column) *= inverseScale;
    return result;
}
} // namespace

// The programs of the draw: the pass's, or the generated pair for the fixed-function state.
bool GfxDeviceMetal::PrepareFixedFunctionPrograms(const VertexChannelMap& channels)
{
    FixedFunctionMetal::State state;
    state.lighting = m_Lighting;
    state.separateSpecular = m_SeparateSpecular;
    state.colorMaterial = m_ColorMaterial;
    state.lightCount = m_Lighting ? m_EnabledLights : 0;
    for (int i = 0; i < kMaxLights; ++i)
        state.lightTypes[i] = m_LightTypes[i];
    state.unitCount = m_ActiveUnitCount;
    for (int i = 0; i < m_ActiveUnitCount; ++i)
    {
        const MetalTextureUnit& unit = m_TextureUnits[i];
        FixedFunctionMetal::State::Unit& out = state.units[i];
        out.colorCombiner = uint32_t(unit.colorCombine);
        out.alphaCombiner = uint32_t(unit.alphaCombine);
        out.texGen = unit.texGen == 255 ? 0 : unit.texGen;
        out.dimension = unit.dimension;
        out.identityMatrix = unit.identityMatrix;
        out.projected = unit.projected;
    }
    state.fogMode = std::max(0, int(m_FogParams.mode));
    state.alphaTest = m_BlendState ? m_BlendState->sourceState.alphaTest : 0;
    state.vertexColors = m_VertexColorsPresent;
    state.normals = channels.channels[kShaderInputNormal] == kVertexChannelNormal;
    const FixedFunctionMetal::Programs programs =
        FixedFunctionMetal::GetFixedFunctionProgramsMetal(FixedFunctionMetal::BuildKey(state));
    if (programs.vertex == nullptr || programs.fragment == nullptr)
        return false;
    m_DrawPrograms[1] = programs.vertex;
    m_DrawPrograms[2] = programs.fragment;
    m_DrawUniforms[1] = &FixedFunctionMetal::GetFixedFunctionUniformsMetal(1);
    m_DrawUniforms[2] = &FixedFunctionMetal::GetFixedFunctionUniformsMetal(2);
    m_ConstantRing.BeginDraw();
    for (int stage : {1, 2})
    {
        const auto& buffers = m_DrawUniforms[stage]->GetConstantBuffers();
        m_ConstantRing.Reserve(stage, buffers.empty() ? 0 : size_t(buffers[0].size));
    }
    m_ConstantRing.EndReserve();
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = 0; i < m_ActiveUnitCount; ++i)
    {
        const float* c = m_TextureUnits[i].constantColor;
        values.SetVectorParam(BuiltinShaderVectorParam(102 + i), Vector4f(c[0], c[1], c[2], c[3]));
    }
    if (m_Lighting)
    {
        const auto set = [&](int index, const float* v) {
            values.SetVectorParam(BuiltinShaderVectorParam(index), Vector4f(v[0], v[1], v[2], v[3]));
        };
        set(110, m_MaterialEmissive);
        set(111, m_MaterialAmbient);
        set(112, m_MaterialDiffuse);
        set(113, m_MaterialSpecular);
        const float s = m_MaterialShininess;
        values.SetVectorParam(BuiltinShaderVectorParam(114), Vector4f(s, s, s, s));
    }
    const uint8_t* table = reinterpret_cast<const uint8_t*>(&values);
    for (int stage : {1, 2})
        CopyConstantBufferValues(m_ConstantRing.StageData(stage), *m_DrawUniforms[stage], table, nullptr);
    return true;
}

MetalRenderPipelineState* GfxDeviceMetal::GetPipelineState(const void* keyBytes, size_t keySize)
{
    const auto& key = *static_cast<const GfxDeviceMetalDrawPipelineKey*>(keyBytes);
    const std::string_view bytes(static_cast<const char*>(keyBytes), keySize);
    // Runs of draws share their state: the last pipeline is taken without a lookup or an allocation.
    if (m_LastPipelineFound != nullptr && bytes == m_LastPipelineKey)
        return m_LastPipelineFound;
    if (auto found = m_Pipelines.find(bytes); found != m_Pipelines.end())
    {
        m_LastPipelineKey.assign(bytes);
        m_LastPipelineFound = found->second.Get();
        return m_LastPipelineFound;
    }
    MetalRenderPipelineDescriptor d;
    d.depthAttachmentPixelFormat = MetalPixelFormat(key.depthFormat);
    d.stencilAttachmentPixelFormat = MetalPixelFormat(key.stencilFormat);
    d.sampleCount = uint32_t(std::max(key.samples, 1));
    for (int i = 0; i < 4; ++i)
    {
        MetalRenderPipelineColorAttachmentDescriptor& a = d.colorAttachments[i];
        a.pixelFormat = MetalPixelFormat(key.colorFormats[i]);
        if (key.blend == nullptr || key.colorFormats[i] == 0)
            continue;
        const BlendStateDesc& b = key.blend->sourceState;
        const bool opaque = b.srcBlend == kBlendOne && b.dstBlend == kBlendZero && b.srcBlendAlpha == kBlendOne &&
                            b.dstBlendAlpha == kBlendZero && b.blendOp == kBlendOpAdd &&
                            b.blendOpAlpha == kBlendOpAdd && b.renderTargetWriteMask == 15;
        if (opaque)
            continue;
        a.blendingEnabled = true;
        a.rgbBlendOperation = BlendOperationOf(b.blendOp);
        a.alphaBlendOperation = BlendOperationOf(b.blendOpAlpha);
        a.sourceRGBBlendFactor = BlendFactorOf(b.srcBlend);
        a.destinationRGBBlendFactor = BlendFactorOf(b.dstBlend);
        a.sourceAlphaBlendFactor = BlendFactorOf(b.srcBlendAlpha);
        a.destinationAlphaBlendFactor = BlendFactorOf(b.dstBlendAlpha);
        a.writeMask = uint32_t(b.renderTargetWriteMask) & 15u;
    }
    d.vertexFunction = const_cast<GpuProgramMetal*>(key.vertex)->GetFunctionForVariant(key.fogVariant);
    d.fragmentFunction = const_cast<GpuProgramMetal*>(key.fragment)->GetFunctionForVariant(key.fogVariant);
    d.vertexDescriptor = &key.layout->descriptor;
    // A program may read an input the draw's channel map leaves unbound (the light volumes bind position and
    // normal only, whatever the marking material reads). OpenGL ES reads a disabled attribute's constant value;
    // here such an attribute reads the default buffer, else the pipeline fails and the draw is lost.
    MetalVertexDescriptor fed;
    bool defaultsFed = false;
    if (d.vertexFunction != nullptr)
        for (const uint32_t index : d.vertexFunction->GetVertexAttributeIndices())
        {
            if (index >= uint32_t(kMetalMaxVertexAttributes) ||
                key.layout->descriptor.attributes[index].format != kMetalVertexFormatInvalid)
                continue;
            if (!defaultsFed)
                fed = key.layout->descriptor;
            defaultsFed = true;
            fed.attributes[index] = {kMetalVertexFormatFloat4, 0, MetalVertexDescriptorCache::kDefaultAttributeBuffer};
            fed.layouts[MetalVertexDescriptorCache::kDefaultAttributeBuffer] = {16, kMetalVertexStepFunctionConstant,
                                                                                0};
        }
    if (defaultsFed)
        d.vertexDescriptor = &fed;
    MetalError error;
    MetalRef<MetalRenderPipelineState> state;
    if (d.vertexFunction != nullptr && d.fragmentFunction != nullptr)
        state = MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(d, &error));
    else
        error.description = "a program has no function";
    if (!state)
        LogPrintf("Metal: Error creating pipeline state: %s\n%s\n", error.description.c_str(),
                       error.failureReason.c_str());
    MetalRenderPipelineState* result = state.Get();
    if (result != nullptr && defaultsFed)
        m_PipelinesReadingDefaults.insert(result);
    m_Pipelines.emplace(std::string(bytes), std::move(state));
    m_LastPipelineKey.assign(bytes);
    m_LastPipelineFound = result;
    return result;
}

MetalDepthStencilState* GfxDeviceMetal::GetDepthStencilState()
{
    GfxDeviceMetalDrawDepthStencilKey key;
    std::memset(&key, 0, sizeof key);
    key.depth = m_DepthState;
    key.stencil = m_StencilState;
    key.invert = GetInvertProjectionMatrix() ? 1 : 0;
    std::string bytes = KeyBytes(key);
    if (auto found = m_DepthStencilStates.find(bytes); found != m_DepthStencilStates.end())
        return found->second.Get();
    MetalStencilDescriptor front, back;
    MetalDepthStencilDescriptor d;
    if (m_StencilState != nullptr && m_StencilState->sourceState.stencilEnable)
    {
        const StencilStateDesc& s = m_StencilState->sourceState;
        const auto fill = [&](MetalStencilDescriptor& out, int32_t func, int32_t fail, int32_t zfail, int32_t pass) {
            out.stencilCompareFunction = CompareOf(func);
            out.stencilFailureOperation = StencilOf(fail);
            out.depthFailureOperation = StencilOf(zfail);
            out.depthStencilPassOperation = StencilOf(pass);
            out.readMask = s.readMask;
            out.writeMask = s.writeMask;
        };
        fill(front, s.stencilFuncFront, s.stencilFailOpFront, s.stencilZFailOpFront, s.stencilPassOpFront);
        fill(back, s.stencilFuncBack, s.stencilFailOpBack, s.stencilZFailOpBack, s.stencilPassOpBack);
        if (s.stencilFuncFront != 0)
            d.frontFaceStencil = &front;
        if (s.stencilFuncBack != 0)
            d.backFaceStencil = &back;
    }
    d.depthCompareFunction = m_DepthState ? CompareOf(m_DepthState->sourceState.depthFunc) : kMetalCompareFunctionLessEqual;
    d.depthWriteEnabled = m_DepthState ? m_DepthState->sourceState.depthWrite != 0 : true;
    d.label = FormatToString("DepthState_#%i", int(m_DepthStencilStates.size()));
    MetalRef<MetalDepthStencilState> state = MetalRef<MetalDepthStencilState>::Adopt(m_Device->NewDepthStencilState(d));
    MetalDepthStencilState* result = state.Get();
    m_DepthStencilStates.emplace(std::move(bytes), std::move(state));
    return result;
}

bool GfxDeviceMetal::PrepareDraw(const MetalVertexDescriptorEntry* layout, const VertexChannelMap& channels)
{
    if (layout == nullptr)
        return false;
    EnsureRenderPass();
    if (!m_Encoder)
        return false;
    m_VertexColorsPresent = channels.channels[kShaderInputColor] == kVertexChannelColor;
    const bool fromShaders = m_ActivePrograms[1] && m_ActivePrograms[2] && m_DrawUniforms[1] && m_DrawUniforms[2];
    if (!fromShaders && !PrepareFixedFunctionPrograms(channels))
        return false;

    GfxDeviceMetalDrawPipelineKey key;
    std::memset(&key, 0, sizeof key);
    key.vertex = static_cast<const GpuProgramMetal*>(m_DrawPrograms[1]);
    key.fragment = static_cast<const GpuProgramMetal*>(m_DrawPrograms[2]);
    key.layout = layout;
    key.blend = m_BlendState;
    for (int i = 0; i < m_Targets.count && i < 4; ++i)
    {
        const MetalRenderSurface* target = m_Targets.colors[i];
        if (target != nullptr && target->texture && !(target->flags & MetalRenderSurface::kPlaceholder))
            key.colorFormats[i] = target->texture->GetPixelFormat();
    }
    key.samples = m_Targets.colors[0] ? m_Targets.colors[0]->samples : 1;
    if (const MetalRenderSurface* depth = m_Targets.depth)
    {
        if (depth->texture)
            key.depthFormat = depth->texture->GetPixelFormat();
        if (depth->second)
            key.stencilFormat = depth->second->GetPixelFormat();
        key.stencilPresent = depth->second ? 1 : 0;
        if (!m_Targets.colors[0] && depth->texture)
            key.samples = int(depth->texture->GetSampleCount());
    }
    key.fogVariant = fromShaders ? std::max(0, int(m_FogParams.mode)) : 0;
    key.depthWrite = m_DepthState && m_DepthState->sourceState.depthWrite ? 1 : 0;

    MetalRenderPipelineState* pipeline = GetPipelineState(&key, sizeof key);
    // A draw without a pipeline would use the last one with this draw's buffers: it is left out.
    if (pipeline == nullptr)
        return false;
    BeforeDrawCall(false);
    if (pipeline != m_LastPipeline)
    {
        m_Encoder->SetRenderPipelineState(pipeline);
        m_LastPipeline = pipeline;
    }
    if (m_DepthStencilChanged)
    {
        m_DepthStencilChanged = false;
        m_Encoder->SetDepthStencilState(GetDepthStencilState());
        m_Encoder->SetStencilReferenceValue(uint32_t(std::max(m_StencilRef, 0)));
    }
    if (m_RasterChanged && m_RasterState != nullptr)
    {
        m_RasterChanged = false;
        const RasterStateDesc& r = m_RasterState->sourceState;
        const MetalCullMode cull = r.cullMode == kCullFront  ? kMetalCullModeFront
                                   : r.cullMode == kCullBack ? kMetalCullModeBack
                                                             : kMetalCullModeNone;
        m_Encoder->SetCullMode(cull);
        const bool counterClockwise =
            cull != kMetalCullModeNone && ((m_BackfaceFlip == m_UserBackface) == GetInvertProjectionMatrix());
        m_Encoder->SetFrontFacingWinding(counterClockwise ? kMetalWindingCounterClockwise : kMetalWindingClockwise);
        m_Encoder->SetDepthBias(float(r.depthBias), r.slopeScaledDepthBias, 0.0f);
        m_Encoder->SetTriangleFillMode(m_Wireframe ? kMetalTriangleFillModeLines : kMetalTriangleFillModeFill);
    }
    if (key.fogVariant > 0)
    {
        m_Encoder->SetVertexBuffer(m_FogBuffer.Get(), m_FogOffset, 6);
        m_Encoder->SetFragmentBuffer(m_FogBuffer.Get(), m_FogOffset + 16, 1);
    }
    BindTextures();
    if (layout->needsDefaultBuffer ||
        (!m_PipelinesReadingDefaults.empty() && m_PipelinesReadingDefaults.count(pipeline) != 0))
        m_Encoder->SetVertexBuffer(m_DefaultAttributes.Get(), 0, MetalVertexDescriptorCache::kDefaultAttributeBuffer);
    return true;
}

void GfxDeviceMetal::BindTextures()
{
    if (!m_TexturesPending)
        return;
    // A slot whose texture is gone stays wanted, and is looked at again by the next draw.
    bool pending = false;
    for (int stage : {1, 2})
        for (int slot = 0; slot < kTextureSlots; ++slot)
        {
            const int32_t wanted = m_BoundTextures[stage][slot];
            if (wanted == -1 || wanted == m_EncoderTextures[stage][slot])
                continue;
            MetalTextureEntry* entry = m_Textures.Find(TextureID(wanted));
            if (entry == nullptr || !entry->texture)
            {
                pending = true;
                continue;
            }
            MetalSamplerState* sampler = m_Samplers.Get(*m_Device, *entry);
            if (stage == 2)
            {
                m_Encoder->SetFragmentTexture(entry->texture.Get(), uint32_t(slot));
                if (slot < kMetalMaxSamplers)
                    m_Encoder->SetFragmentSamplerState(sampler, uint32_t(slot));
            }
            else
            {
                m_Encoder->SetVertexTexture(entry->texture.Get(), uint32_t(slot));
                if (slot < kMetalMaxSamplers)
                    m_Encoder->SetVertexSamplerState(sampler, uint32_t(slot));
            }
            m_EncoderTextures[stage][slot] = wanted;
        }
    m_TexturesPending = pending;
}

void GfxDeviceMetal::BeforeDrawCall(bool)
{
    if (m_MatrixDirty & 3)
    {
        m_WorldView = GetViewMatrix() * m_World;
        m_MatrixDirty &= ~3u;
    }
    EnsureRenderPass();
    const bool rescale = m_NormalizationMode == kNormalizationRescale;
    const Vector4f& scaleVector = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecOrrinScale);
    const float inverseScale = scaleVector.w != 0.0f ? scaleVector.w : 1.0f;
    // Made once per draw, and only when a stage reads it.
    Matrix4x4f mvp;
    bool mvpMade = false;
    for (int stage = 1; stage < kStages; ++stage)
    {
        if (m_DrawPrograms[stage] == nullptr || m_DrawUniforms[stage] == nullptr)
            continue;
        const BuiltinShaderParamIndices& slots = m_DrawUniforms[stage]->GetBuiltinParams();
        uint8_t* block = m_ConstantRing.StageData(stage);
        if (slots.mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex >= 0)
        {
            if (!mvpMade)
                mvp = GetDeviceProjectionMatrix() * m_WorldView;
            mvpMade = true;
            WriteMatrix(block, slots, kShaderInstanceMatGLStateMatrixMvp, mvp);
        }
        WriteMatrix(block, slots, kShaderInstanceMatGLStateMatrixModelview0, m_WorldView);
        if (slots.mat[kShaderInstanceMatGLStateMatrixTransposeModelview0].gpuIndex >= 0)
        {
            Matrix4x4f t = m_WorldView;
            WriteMatrix(block, slots, kShaderInstanceMatGLStateMatrixTransposeModelview0, t.Transpose());
        }
        if (slots.mat[kShaderInstanceMatGLStateMatrixInvtransModelview0].gpuIndex >= 0)
        {
            Matrix4x4f inverse;
            InvertAffineMatrix(ScaledForNormals(m_WorldView, rescale, inverseScale), inverse);
            WriteMatrix(block, slots, kShaderInstanceMatGLStateMatrixInvtransModelview0, inverse.Transpose());
        }
        WriteMatrix(block, slots, kShaderInstanceMatObject2World, m_World);
        if (slots.mat[kShaderInstanceMatWorld2Object].gpuIndex >= 0)
        {
            Matrix4x4f inverse;
            InvertAffineMatrix(ScaledForNormals(m_World, rescale, inverseScale), inverse);
            WriteMatrix(block, slots, kShaderInstanceMatWorld2Object, inverse);
        }
        if (slots.mat[kShaderInstanceMatGlesNormalMatrix].gpuIndex >= 0)
        {
            Matrix4x4f normal = ScaledForNormals(m_WorldView, rescale, inverseScale);
            normal[12] = normal[13] = normal[14] = 0.0f;
            WriteMatrix(block, slots, kShaderInstanceMatGlesNormalMatrix, normal);
        }
        const auto& scale = slots.vec[kShaderInstanceVecOrrinScale];
        if (scale.gpuIndex >= 0)
            std::memcpy(block + scale.gpuIndex, scaleVector.GetPtr(), size_t(std::clamp<int>(scale.dim, 0, 4)) * 4);
        for (int unit = 0; unit < kTextureUnits; ++unit)
        {
            const int index = kShaderInstanceMatGLStateMatrixTexture0 + unit;
            if (slots.mat[index].gpuIndex < 0)
                continue;
            const MetalTextureUnit& u = m_TextureUnits[unit];
            Matrix4x4f m = Matrix4x4f::identity;
            if (unit < m_ActiveUnitCount)
            {
                if (u.texGen == 3)
                    m = u.matrix * m_WorldView;
                else if (u.texGen == 4 || u.texGen == 5)
                {
                    m = m_WorldView;
                    const float length = std::sqrt(m_World[0] * m_World[0] + m_World[1] * m_World[1] +
                                                   m_World[2] * m_World[2]);
                    if (length > 0.0f)
                        for (int i = 0; i < 12; ++i)
                            m[i] /= length;
                    m[12] = m[13] = m[14] = 0.0f;
                }
                else if (u.texGen <= 2 || u.texGen == 255)
                    m = u.identityMatrix ? Matrix4x4f::identity : u.matrix;
                else
                    ErrorString(FormatToString("Unknown TexGen mode %d", int(u.texGen)));
            }
            WriteMatrix(block, slots, index, m);
        }
        m_ConstantRing.BindStage(stage, *m_Encoder);
    }
    ApplyPendingProperties();
    m_ConstantRing.CommitDraw();
}

void GfxDeviceMetal::ApplyPendingProperties()
{
    const std::vector<Vector4f>& values = GetMaterialPropertyValues();
    if (values.empty())
        return;
    const std::vector<int32_t>& names = GetMaterialPropertyNames();
    const std::vector<int32_t>& dims = GetMaterialPropertyTextureDims();
    for (int stage = 1; stage < kStages; ++stage)
    {
        const GpuProgramUniforms* uniforms = m_DrawUniforms[stage];
        if (m_DrawPrograms[stage] == nullptr || uniforms == nullptr)
            continue;
        uint8_t* block = m_ConstantRing.StageData(stage);
        for (size_t i = 0; i < values.size() && i < names.size(); ++i)
        {
            const int dimension = i < dims.size() ? dims[i] : 0;
            if (dimension > 0)
            {
                if (const GpuProgramTextureParam* param = uniforms->FindTextureParam(names[i], dimension))
                {
                    int32_t id = 0;
                    std::memcpy(&id, &values[i].x, 4);
                    SetTexture(ShaderType(stage), param->location, param->samplerUnit, TextureID(id),
                               TextureDimension(dimension), std::numeric_limits<float>::infinity());
                }
                continue;
            }
            const GpuProgramValueParam* param = uniforms->FindValueParam(names[i], nullptr);
            // A matrix came as four columns under one name.
            if (i + 3 < values.size() && i + 3 < names.size() && names[i + 1] == names[i] &&
                names[i + 2] == names[i] && names[i + 3] == names[i])
            {
                if (param != nullptr && param->rows == 4 && param->cols == 4)
                {
                    float columns[16];
                    std::memcpy(columns, &values[i], sizeof columns);
                    WriteConstantValue(block, param->dataType, param->location, columns, 16);
                }
                i += 3;
                continue;
            }
            if (param == nullptr || param->rows != 1)
                continue;
            const float v[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
            WriteConstantValue(block, param->dataType, param->location, v, std::clamp<int>(param->cols, 1, 4));
        }
    }
    BindTextures();
    ClearMaterialProperties();
}

void GfxDeviceMetal::BindVertexStream(int stream, MetalBuffer* buffer, size_t offset)
{
    EnsureRenderPass();
    if (!m_Encoder || stream < 0 || stream >= kStreams)
        return;
    if (m_BoundStreams[stream] == buffer && m_BoundStreamOffsets[stream] == int64_t(offset))
        return;
    m_Encoder->SetVertexBuffer(buffer, offset, uint32_t(stream + 1));
    m_BoundStreams[stream] = buffer;
    m_BoundStreamOffsets[stream] = int64_t(offset);
}

void GfxDeviceMetal::CountDraw(GfxPrimitiveType kind, uint32_t n, uint32_t vertices, bool dynamic)
{
    int primitives = 0;
    switch (kind)
    {
    case kPrimitiveTriangles: primitives = int(n / 3); break;
    case kPrimitiveTriangleStripDeprecated: primitives = n >= 2 ? int(n - 2) : 0; break;
    case kPrimitiveQuads: primitives = dynamic ? int(n / 2) : int(n / 4 * 2); break;
    case kPrimitiveLines: primitives = int(n / 2); break;
    case kPrimitiveLineStrip: primitives = n >= 1 ? int(n - 1) : 0; break;
    case kPrimitivePoints: primitives = int(n); break;
    default: break;
    }
    GetFrameStats().AddDrawCall(primitives, int(vertices));
}
