/*
 * Turns the device's programs, blend, depth, stencil, raster, texture and matrix state into what a
 * Metal render encoder needs for a draw. PrepareDrawMetal drives it: it gets a pass open, builds a
 * key compared byte by byte, takes the pipeline from a cache, has BeforeDrawCall fill the constant
 * blocks, then sends the state that changed. What the encoder already holds is remembered in the
 * device and is valid for one encoder. Constant space must be reserved before matrices are
 * written, and a draw for which PrepareDrawMetal returns 0 must not be issued.
 */
#include "Runtime/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Host/HostDeviceProfile.h"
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
// Indexed by the engine's blend factor number, so the order of the entries matters: 5 gives source
// alpha and 10 gives one minus source alpha. BlendFactorOf tests against the literal 11, which has
// to change together with this table.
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
// Indexed by the engine's compare number. Both 0 and 8 give Always, but for stencil they differ:
// GetDepthStencilStateMetal drops a face whose function is 0 and keeps one whose function is 8.
constexpr MetalCompareFunction kGfxDeviceMetalDrawCompare[] = {
    kMetalCompareFunctionAlways,  kMetalCompareFunctionNever,    kMetalCompareFunctionLess,
    kMetalCompareFunctionEqual,   kMetalCompareFunctionLessEqual, kMetalCompareFunctionGreater,
    kMetalCompareFunctionNotEqual, kMetalCompareFunctionGreaterEqual, kMetalCompareFunctionAlways,
};
// Indexed by the engine's stencil operation number. Entries 3 and 4 stop at the ends of the
// stencil range, while 6 and 7 wrap round.
constexpr MetalStencilOperation kGfxDeviceMetalDrawStencil[] = {
    kMetalStencilOperationKeep,           kMetalStencilOperationZero,          kMetalStencilOperationReplace,
    kMetalStencilOperationIncrementClamp, kMetalStencilOperationDecrementClamp, kMetalStencilOperationInvert,
    kMetalStencilOperationIncrementWrap,  kMetalStencilOperationDecrementWrap,
};

// A number outside the table falls back to One instead of reading past its end.
MetalBlendFactor BlendFactorOf(int32_t value)
{
    return value >= 0 && value < 11 ? kGfxDeviceMetalDrawBlendFactors[value] : kMetalBlendFactorOne;
}
// Numbers 0 to 4 are cast straight to Metal's add, subtract, reverse subtract, min and max, so no
// table is needed. Anything else becomes add.
MetalBlendOperation BlendOperationOf(int32_t value)
{
    return value >= 0 && value <= 4 ? MetalBlendOperation(value) : kMetalBlendOperationAdd;
}
// Out-of-range numbers pass the test rather than reject the pixel.
MetalCompareFunction CompareOf(int32_t value)
{
    return value >= 0 && value < 9 ? kGfxDeviceMetalDrawCompare[value] : kMetalCompareFunctionAlways;
}
// Out-of-range numbers keep the stencil value as it is.
MetalStencilOperation StencilOf(int32_t value)
{
    return value >= 0 && value < 8 ? kGfxDeviceMetalDrawStencil[value] : kMetalStencilOperationKeep;
}

// Copies a matrix to the byte offset the program gave for this built-in. The 64 bytes are 16
// floats.
void WriteMatrix(uint8_t* block, const BuiltinShaderParamIndices& slots, int index, const Matrix4x4f& m)
{
    // A negative offset means the program does not read this matrix. Callers also test it first
    // where making the matrix costs an inversion or a multiplication.
    const int offset = slots.mat[index].gpuIndex;
    if (offset >= 0)
        std::memcpy(block + offset, m.GetPtr(), 64);
}

// The world-view (or world) matrix with its rotation and scale multiplied by the inverse scale.
Matrix4x4f ScaledForNormals(const Matrix4x4f& m, bool rescale, float inverseScale)
{
    // Only the upper three by three part is scaled; the translation stays. With a uniform scale of
    // 2 and an inverse scale of 0.5, the axes come back to unit length. Without rescale the matrix
    // is returned unchanged.
    Matrix4x4f result = m;
    if (rescale)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                result.Get(row, column) *= inverseScale;
    return result;
}
} // namespace

// Reserves constant space for both stages and fills it from the built-in parameter table, for
// draws whose programs come from the fixed-function generator. Both entries of m_DrawUniforms must
// be set by then, which is why PrepareDrawMetal calls this only after the generator succeeded. The
// matrices are not written here; BeforeDrawCall puts them into the same blocks later.
void GfxDeviceMetal::WriteFixedFunctionConstants()
{
    m_ConstantRing.BeginDraw();
    for (int stage : {1, 2})
    {
        // Only the first constant buffer of a program counts. A program without one reserves zero
        // bytes, so both stages still take part in the reservation.
        const auto& buffers = m_DrawUniforms[stage]->GetConstantBuffers();
        m_ConstantRing.Reserve(stage, buffers.empty() ? 0 : size_t(buffers[0].size));
    }
    // The reservation is closed before StageData is asked for below.
    m_ConstantRing.EndReserve();
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = 0; i < m_ActiveUnitCount; ++i)
    {
        // Unit colours take vector slots from 102 upward and the material starts at 110, so there
        // is room for eight units before the two ranges would meet.
        const float* c = m_TextureUnits[i].constantColor;
        values.SetVectorParam(BuiltinShaderVectorParam(102 + i), Vector4f(c[0], c[1], c[2], c[3]));
    }
    // With lighting off the material slots keep whatever an earlier draw put there.
    if (m_Lighting)
    {
        const auto set = [&](int index, const float* v) {
            values.SetVectorParam(BuiltinShaderVectorParam(index), Vector4f(v[0], v[1], v[2], v[3]));
        };
        set(110, m_MaterialEmissive);
        set(111, m_MaterialAmbient);
        set(112, m_MaterialDiffuse);
        set(113, m_MaterialSpecular);
        // The single shininess value is spread over all four components, so the program may read
        // it from whichever it likes.
        const float s = m_MaterialShininess;
        values.SetVectorParam(BuiltinShaderVectorParam(114), Vector4f(s, s, s, s));
    }
    // The parameter table is handed on as raw bytes, so it has to be complete before the copy: a
    // value set after this loop would miss the current draw.
    const uint8_t* table = reinterpret_cast<const uint8_t*>(&values);
    for (int stage : {1, 2})
        CopyConstantBufferValues(m_ConstantRing.StageData(stage), *m_DrawUniforms[stage], table, nullptr);
}

// Finds or makes the pipeline for a key. The map is keyed by the raw bytes of the key, so two keys
// match only if their padding matches too, which is why MetalPipelineKeyOfDraw clears the whole
// struct first. The map owns the state and the returned pointer is borrowed. Null means the
// pipeline could not be made.
MetalRenderPipelineState* GetPipelineStateMetal(GfxDeviceMetal& device, const MetalPipelineKey& key)
{
    const std::string_view bytes(reinterpret_cast<const char*>(&key), sizeof key);
    // Runs of draws share their state: the last pipeline is taken without a lookup or an allocation.
    if (device.m_LastPipelineFound != nullptr && bytes == device.m_LastPipelineKey)
        return device.m_LastPipelineFound;
    // A key that failed before is found here with a null state, so it is neither compiled nor
    // logged again. The shortcut above skips null results, so a failed key takes this lookup on
    // each draw.
    if (auto found = device.m_Pipelines.find(bytes); found != device.m_Pipelines.end())
    {
        device.m_LastPipelineKey.assign(bytes);
        device.m_LastPipelineFound = found->second.Get();
        return device.m_LastPipelineFound;
    }
    MetalRenderPipelineDescriptor d;
    d.depthAttachmentPixelFormat = MetalPixelFormat(key.depthFormat);
    d.stencilAttachmentPixelFormat = MetalPixelFormat(key.stencilFormat);
    // Metal has no sample count of 0, so an unset count becomes 1.
    d.sampleCount = uint32_t(std::max(key.samples, 1));
    for (int i = 0; i < 4; ++i)
    {
        MetalRenderPipelineColorAttachmentDescriptor& a = d.colorAttachments[i];
        a.pixelFormat = MetalPixelFormat(key.colorFormats[i]);
        // Attachments without a colour format, or draws without a blend state, keep the
        // descriptor's default blending and write mask.
        if (key.blend == nullptr || key.colorFormats[i] == 0)
            continue;
        const BlendStateDesc& b = key.blend->sourceState;
        // One and Zero with add just replace the target, so blending can stay off. The write mask
        // must be full as well: with the same factors and a mask of 7, skipping here would lose
        // the mask, so that case goes on and sets it.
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
        // The low four bits of the engine's mask are passed on without reordering.
        a.writeMask = uint32_t(b.renderTargetWriteMask) & 15u;
    }
    // Both stages are asked for the same fog variant, so what the vertex function puts out matches
    // what the fragment function expects.
    d.vertexFunction = const_cast<GpuProgramMetal*>(key.vertex)->GetFunctionForVariant(key.fogVariant);
    d.fragmentFunction = const_cast<GpuProgramMetal*>(key.fragment)->GetFunctionForVariant(key.fogVariant);
    d.vertexDescriptor = &key.layout->descriptor;
    // A program may read an input the draw's channel map leaves unbound (the light volumes bind position and
    // normal only, whatever the marking material reads). OpenGL ES reads a disabled attribute's constant value;
    // here such an attribute reads the default buffer, else the pipeline fails and the draw is lost.
    MetalVertexDescriptor fed;
    // Stays false when the layout feeds every input the function reads; then the cached descriptor
    // is used as it is.
    bool defaultsFed = false;
    if (d.vertexFunction != nullptr)
        for (const uint32_t index : d.vertexFunction->GetVertexAttributeIndices())
        {
            // The range test comes first because the index is used on the attribute array right
            // after it.
            if (index >= uint32_t(kMetalMaxVertexAttributes) ||
                key.layout->descriptor.attributes[index].format != kMetalVertexFormatInvalid)
                continue;
            // The layout is copied once, at the first unfed input. Copying again at a second one
            // would throw away the attribute already added. The shared layout itself is never
            // changed, since other pipelines use it.
            if (!defaultsFed)
                fed = key.layout->descriptor;
            defaultsFed = true;
            fed.attributes[index] = {kMetalVertexFormatFloat4, 0, MetalVertexDescriptorCache::kDefaultAttributeBuffer};
            // The constant step function with a step rate of 0 makes all vertices read the same 16
            // bytes, one vector of four floats.
            fed.layouts[MetalVertexDescriptorCache::kDefaultAttributeBuffer] = {16, kMetalVertexStepFunctionConstant,
                                                                                0};
        }
    if (defaultsFed)
        d.vertexDescriptor = &fed;
    // The descriptor may point at the local copy above, so the pipeline has to be created before
    // this function returns.
    MetalError error;
    MetalRef<MetalRenderPipelineState> state;
    if (d.vertexFunction != nullptr && d.fragmentFunction != nullptr)
        state = MetalRef<MetalRenderPipelineState>::Adopt(device.m_Device->NewRenderPipelineState(d, &error));
    else
        error.description = "a program has no function";
    if (!state)
        LogPrintf("Metal: Error creating pipeline state: %s\n%s\n", error.description.c_str(),
                       error.failureReason.c_str());
    MetalRenderPipelineState* result = state.Get();
    // Remembered so that PrepareDrawMetal binds the default buffer for this pipeline, even when
    // the layout does not ask for it.
    if (result != nullptr && defaultsFed)
        device.m_PipelinesReadingDefaults.insert(result);
    // A null state is stored too, which is what stops repeated attempts at a pipeline that cannot
    // be made.
    device.m_Pipelines.emplace(std::string(bytes), std::move(state));
    device.m_LastPipelineKey.assign(bytes);
    device.m_LastPipelineFound = result;
    return result;
}

// Finds or makes the depth and stencil state for a key, again compared by raw bytes, so the caller
// clears the struct before filling it. The map owns the state; the pointer returned is borrowed.
MetalDepthStencilState* GetDepthStencilStateMetal(GfxDeviceMetal& device, const MetalDepthStencilKey& key)
{
    std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
    if (auto found = device.m_DepthStencilStates.find(bytes); found != device.m_DepthStencilStates.end())
        return found->second.Get();
    MetalStencilDescriptor front, back;
    // These stay null while stencil is off, and a null face descriptor means no stencil test for
    // that face.
    MetalStencilDescriptor* frontUsed = nullptr;
    MetalStencilDescriptor* backUsed = nullptr;
    if (key.stencil != nullptr && key.stencil->sourceState.stencilEnable)
    {
        const StencilStateDesc& s = key.stencil->sourceState;
        // Both faces share the read and write masks; only the function and the three operations
        // differ between them.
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
        // Function 0 switches the test off for one face alone. With front 0 and back 3, only back
        // faces are compared, for equality.
        if (s.stencilFuncFront != 0)
            frontUsed = &front;
        if (s.stencilFuncBack != 0)
            backUsed = &back;
    }
    MetalDepthStencilDescriptor d;
    // Without a depth state the draw tests less-or-equal and writes depth.
    d.depthCompareFunction = key.depth ? CompareOf(key.depth->sourceState.depthFunc) : kMetalCompareFunctionLessEqual;
    d.depthWriteEnabled = key.depth ? key.depth->sourceState.depthWrite != 0 : true;
    // Systems before 8.1 take the faces of a flipped projection the other way round.
    const bool swapFaces = key.invertProjection && !HostCurrentDeviceProfile().SystemVersionAtLeast("8.1");
    d.frontFaceStencil = swapFaces ? backUsed : frontUsed;
    d.backFaceStencil = swapFaces ? frontUsed : backUsed;
    // The number is the count of states before this one is added, so the first is named
    // DepthState_#0.
    d.label = FormatToString("DepthState_#%i", int(device.m_DepthStencilStates.size()));
    MetalRef<MetalDepthStencilState> state =
        MetalRef<MetalDepthStencilState>::Adopt(device.m_Device->NewDepthStencilState(d));
    MetalDepthStencilState* result = state.Get();
    device.m_DepthStencilStates.emplace(std::move(bytes), std::move(state));
    return result;
}

namespace
{
// Gathers what a pipeline depends on: programs, vertex layout, blend state and the formats and
// sample count of the current targets. Index 1 holds the vertex program and index 2 the fragment
// program.
MetalPipelineKey MetalPipelineKeyOfDraw(const GfxDeviceMetal& device, const GpuProgram* const programs[],
                                        const MetalVertexDescriptorEntry* layout, const DeviceBlendState* blend,
                                        const DeviceDepthState* depthState, int fogVariant)
{
    MetalPipelineKey key;
    // Clearing the struct also zeroes its padding, which the byte comparison in
    // GetPipelineStateMetal would otherwise see as random differences.
    std::memset(&key, 0, sizeof key);
    key.vertex = static_cast<const GpuProgramMetal*>(programs[1]);
    key.fragment = static_cast<const GpuProgramMetal*>(programs[2]);
    key.layout = layout;
    key.blend = blend;
    const MetalRenderTargets& targets = device.GetRenderTargets();
    for (int i = 0; i < targets.count && i < 4; ++i)
    {
        const MetalRenderSurface* target = targets.colors[i];
        // A placeholder has a size but no texture, so its format stays 0, which
        // GetPipelineStateMetal reads as an unused attachment.
        if (target != nullptr && target->texture && !IsPlaceholderSurface(target))
            key.colorFormats[i] = target->texture->GetPixelFormat();
    }
    key.samples = targets.colors[0] ? targets.colors[0]->samples : 1;
    if (const MetalRenderSurface* depth = targets.depth)
    {
        if (depth->texture)
            key.depthFormat = depth->texture->GetPixelFormat();
        if (depth->second)
            key.stencilFormat = depth->second->GetPixelFormat();
        key.stencilPresent = depth->second ? 1 : 0;
        // A depth-only pass takes the depth target's sample count.
        if (!targets.colors[0] && depth->texture)
            key.samples = int(depth->texture->GetSampleCount());
    }
    key.fogVariant = fogVariant;
    key.depthWrite = depthState && depthState->sourceState.depthWrite ? 1 : 0;
    return key;
}
} // namespace

// Makes the encoder ready for one draw and returns 1, or returns 0 if the draw has to be left out.
// The caller binds vertex streams and issues the draw itself.
int PrepareDrawMetal(GfxDeviceMetal& device, const MetalVertexDescriptorEntry* layout,
                     const VertexChannelMap& channels)
{
    if (layout == nullptr)
        return 0;
    device.EnsureRenderPass();
    // There is still no encoder when the targets cannot take a pass, for instance when the back
    // buffer has no drawable.
    if (!device.m_Encoder)
        return 0;
    device.m_VertexColorsPresent = channels.channels[kShaderInputColor] == kVertexChannelColor;
    // Both stages need a program and its parameters; with either missing, the fixed-function pair
    // is used for both.
    const bool fromShaders = device.m_ActivePrograms[1] && device.m_ActivePrograms[2] && device.m_DrawUniforms[1] &&
                             device.m_DrawUniforms[2];
    if (!fromShaders)
    {
        if (!FixedFunctionMetal::GetFixedFunctionProgramsMetal(device, channels))
            return 0;
        device.WriteFixedFunctionConstants();
    }
    // Generated programs take fog variant 0. For shaders a negative fog mode is raised to 0.
    const MetalPipelineKey key =
        MetalPipelineKeyOfDraw(device, device.m_DrawPrograms, layout, device.m_BlendState, device.m_DepthState,
                               fromShaders ? std::max(0, int(device.m_FogParams.mode)) : 0);
    MetalRenderPipelineState* pipeline = GetPipelineStateMetal(device, key);
    // A draw without a pipeline would use the last one with this draw's buffers: it is left out.
    if (pipeline == nullptr)
        return 0;
    // Comes after the pipeline test, so a dropped draw does not commit constants. It must still
    // precede the draw, because it writes the matrices and binds the constant blocks.
    device.BeforeDrawCall(false);
    MetalRenderCommandEncoder& encoder = *device.m_Encoder;
    // OpenEncoder sets m_LastPipeline to null, so the first draw of an encoder always sends its
    // pipeline.
    if (pipeline != device.m_LastPipeline)
    {
        encoder.SetRenderPipelineState(pipeline);
        device.m_LastPipeline = pipeline;
    }
    if (device.m_DepthStencilChanged)
    {
        device.m_DepthStencilChanged = false;
        MetalDepthStencilKey depthStencil;
        // Cleared for the same reason as the pipeline key: its bytes are the lookup key.
        std::memset(&depthStencil, 0, sizeof depthStencil);
        depthStencil.depth = device.m_DepthState;
        depthStencil.stencil = device.m_StencilState;
        depthStencil.invertProjection = device.GetInvertProjectionMatrix() ? 1 : 0;
        encoder.SetDepthStencilState(GetDepthStencilStateMetal(device, depthStencil));
        // The reference value is sent only under this flag, so whoever changes m_StencilRef must
        // raise m_DepthStencilChanged as well.
        encoder.SetStencilReferenceValue(uint32_t(std::max(device.m_StencilRef, 0)));
    }
    // With no raster state the flag stays raised, and the first later draw that has one applies
    // it.
    if (device.m_RasterChanged && device.m_RasterState != nullptr)
    {
        device.m_RasterChanged = false;
        const RasterStateDesc& r = device.m_RasterState->sourceState;
        const MetalCullMode cull = r.cullMode == kCullFront  ? kMetalCullModeFront
                                   : r.cullMode == kCullBack ? kMetalCullModeBack
                                                             : kMetalCullModeNone;
        encoder.SetCullMode(cull);
        // While m_BackfaceFlip equals m_UserBackface, an inverted projection gives
        // counter-clockwise and a normal one clockwise. If they differ, the two cases swap.
        // Without culling the winding stays clockwise.
        const bool counterClockwise = cull != kMetalCullModeNone && ((device.m_BackfaceFlip == device.m_UserBackface) ==
                                                                     device.GetInvertProjectionMatrix());
        encoder.SetFrontFacingWinding(counterClockwise ? kMetalWindingCounterClockwise : kMetalWindingClockwise);
        encoder.SetDepthBias(float(r.depthBias), r.slopeScaledDepthBias, 0.0f);
        encoder.SetTriangleFillMode(device.m_Wireframe ? kMetalTriangleFillModeLines : kMetalTriangleFillModeFill);
    }
    if (key.fogVariant > 0)
    {
        // Both stages read the same fog buffer, the fragment stage from 16 bytes further on.
        encoder.SetVertexBuffer(device.m_FogBuffer.Get(), device.m_FogOffset, 6);
        encoder.SetFragmentBuffer(device.m_FogBuffer.Get(), device.m_FogOffset + 16, 1);
    }
    // Returns at once if BeforeDrawCall already bound the textures along with the material
    // properties.
    device.BindTextures();
    if (layout->needsDefaultBuffer || (!device.m_PipelinesReadingDefaults.empty() &&
                                       device.m_PipelinesReadingDefaults.count(pipeline) != 0))
        encoder.SetVertexBuffer(device.m_DefaultAttributes.Get(), 0, MetalVertexDescriptorCache::kDefaultAttributeBuffer);
    return 1;
}

// Sends the wanted textures and samplers that the encoder does not have yet. The comparison is by
// texture ID against m_EncoderTextures, which OpenEncoder resets to -1. An encoder must be open.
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
                // There are fewer sampler slots than texture slots may ask for, so higher slots
                // get a texture without a sampler.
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

// Writes the built-in matrices into the constant blocks of the draw, binds the blocks, applies
// pending material properties and commits the ring. A matrix is written only if the program has a
// slot for it.
void GfxDeviceMetal::BeforeDrawCall(bool)
{
    // The low two bits mark a changed view or world matrix; other bits are left for whoever uses
    // them.
    if (m_MatrixDirty & 3)
    {
        m_WorldView = GetViewMatrix() * m_World;
        m_MatrixDirty &= ~3u;
    }
    EnsureRenderPass();
    const bool rescale = m_NormalizationMode == kNormalizationRescale;
    const Vector4f& scaleVector = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecOrrinScale);
    // The w component carries the inverse scale. A zero there would flatten the matrices and make
    // them impossible to invert, so it counts as 1.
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
            // Transposed in a copy, since m_WorldView is read again below and by the next stage.
            Matrix4x4f t = m_WorldView;
            WriteMatrix(block, slots, kShaderInstanceMatGLStateMatrixTransposeModelview0, t.Transpose());
        }
        if (slots.mat[kShaderInstanceMatGLStateMatrixInvtransModelview0].gpuIndex >= 0)
        {
            Matrix4x4f inverse;
            // Inverse transpose keeps normals at right angles to the surface. For a uniform scale
            // of 2 it would halve them; with rescale on, the scale is taken out first and they
            // keep their length.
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
            // Elements 12 to 14 are the translation, which must not move a direction.
            normal[12] = normal[13] = normal[14] = 0.0f;
            WriteMatrix(block, slots, kShaderInstanceMatGlesNormalMatrix, normal);
        }
        const auto& scale = slots.vec[kShaderInstanceVecOrrinScale];
        // Copies only as many components as the program declares: a dim of 3 writes 12 bytes and
        // leaves what follows alone.
        if (scale.gpuIndex >= 0)
            std::memcpy(block + scale.gpuIndex, scaleVector.GetPtr(), size_t(std::clamp<int>(scale.dim, 0, 4)) * 4);
        for (int unit = 0; unit < kTextureUnits; ++unit)
        {
            const int index = kShaderInstanceMatGLStateMatrixTexture0 + unit;
            if (slots.mat[index].gpuIndex < 0)
                continue;
            const MetalTextureUnit& u = m_TextureUnits[unit];
            // Units past m_ActiveUnitCount still get a matrix if the program has a slot, and it is
            // the identity.
            Matrix4x4f m = Matrix4x4f::identity;
            if (unit < m_ActiveUnitCount)
            {
                if (u.texGen == 3)
                    m = u.matrix * m_WorldView;
                else if (u.texGen == 4 || u.texGen == 5)
                {
                    m = m_WorldView;
                    // The length of the first world axis stands for the whole scale. With a length
                    // of 2 the three axes of the world-view matrix are halved; a length of 0 skips
                    // the division. The unit's own matrix is not used in these modes.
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
    // Closes the draw's constants, after the matrices and the material properties have had their
    // turn.
    m_ConstantRing.CommitDraw();
}

// Applies the material properties collected for this draw and then clears them, so they do not
// leak into the next one. Textures are bound before the clearing.
void GfxDeviceMetal::ApplyPendingProperties()
{
    if (GetMaterialPropertyValues().empty())
        return;
    for (int stage = 1; stage < kStages; ++stage)
        ApplyPendingPropertiesMetal(*this, m_DrawPrograms[stage] != nullptr, m_DrawUniforms[stage], stage);
    BindTextures();
    ClearMaterialProperties();
}

// Binds a vertex buffer unless the encoder already has it at this offset. Stream n goes to buffer
// index n + 1, so stream 0 never takes index 0.
void GfxDeviceMetal::BindVertexStream(int stream, MetalBuffer* buffer, size_t offset)
{
    // Has to come before the comparison below, because opening an encoder resets the remembered
    // streams.
    EnsureRenderPass();
    if (!m_Encoder || stream < 0 || stream >= kStreams)
        return;
    if (m_BoundStreams[stream] == buffer && m_BoundStreamOffsets[stream] == int64_t(offset))
        return;
    m_Encoder->SetVertexBuffer(buffer, offset, uint32_t(stream + 1));
    m_BoundStreams[stream] = buffer;
    m_BoundStreamOffsets[stream] = int64_t(offset);
}

// Adds a draw to the frame statistics. Only the counts are affected, not what is drawn.
void GfxDeviceMetal::CountDraw(GfxPrimitiveType kind, uint32_t n, uint32_t vertices, bool dynamic)
{
    int primitives = 0;
    switch (kind)
    {
    case kPrimitiveTriangles: primitives = int(n / 3); break;
    // The guard keeps the unsigned subtraction from wrapping for fewer than two elements. Six
    // elements count as four triangles.
    case kPrimitiveTriangleStripDeprecated: primitives = n >= 2 ? int(n - 2) : 0; break;
    // The rounding differs: for n of 10, a dynamic draw counts 5 triangles and any other counts 4,
    // because incomplete quads are dropped.
    case kPrimitiveQuads: primitives = dynamic ? int(n / 2) : int(n / 4 * 2); break;
    case kPrimitiveLines: primitives = int(n / 2); break;
    case kPrimitiveLineStrip: primitives = n >= 1 ? int(n - 1) : 0; break;
    case kPrimitivePoints: primitives = int(n); break;
    // Other kinds still count as a draw call, with no primitives.
    default: break;
    }
    GetFrameStats().AddDrawCall(primitives, int(vertices));
}
