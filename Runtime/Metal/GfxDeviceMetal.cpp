/*
 * Records the graphics state the engine sets for Metal and turns immediate-mode vertices into
 * draws. Setters for raster, depth, stencil and matrices store a value and raise a flag, so the
 * cost is paid when a draw needs the result; shader vectors go straight into the built-in
 * parameter values. m_ActivePrograms decides between a bound vertex program and the fixed-function
 * path, where lighting, texture units and immediate colour choose the vertex inputs.
 * FrameCompleted records how far the GPU has got, and StartFrame hands that number to the
 * per-frame buffers. PresentToScreen drops the cached state, so it has to be set again for the
 * next frame.
 */
#include "Runtime/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/GfxDevicePresent.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Metal/MetalVBO.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
constexpr float kFogDensityExp = 1.2011224f;
constexpr float kFogDensityExp2 = 1.442695f;
constexpr uint32_t kDynamicVertexRingBytes = 1048576;
constexpr uint32_t kDynamicIndexRingBytes = 65536;

void SetVector(GfxDevice& device, BuiltinShaderVectorParam param, const float v[4])
{
    device.GetBuiltinParamValues().SetVectorParam(param, Vector4f(v[0], v[1], v[2], v[3]));
}

// One colour component of immediate mode as a byte: NaN and negatives are 0, above 1 is 255.
uint8_t GfxDeviceMetalColorByte(float c)
{
    // The test is negated because comparisons with NaN are false: c < 0.0f would let NaN through
    // to the integer conversion, whose result is then undefined.
    if (!(c >= 0.0f))
        return 0;
    // Infinity and large values stop here, before they could overflow the conversion to int.
    if (c > 1.0f)
        return 255;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
    // which truncates to 255.
    return uint8_t(int(c * 255.0f + 0.5f));
}
} // namespace

// Only the name is read from the device; the other limits and features are fixed values.
void InitMetalCaps(GraphicsCaps& caps, const MetalDevice& device)
{
    caps.rendererString = device.GetName();
    caps.vendorString = "Apple";
    caps.versionString = caps.fixedVersionString = caps.driverVersionString = "Metal";
    caps.vendorID = caps.rendererID = 0;
    caps.shaderLevel = 30;
    caps.videoMemoryMB = 128.0f;
    // The same constant bounds SetLight and DisableLights, so the reported limit matches the slots
    // they accept.
    caps.maxLights = GfxDeviceMetal::kMaxLights;
    caps.hasAnisoFilter = true;
    caps.maxAnisotropy = 16;
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = kMetalMaxTextureSize;
    caps.maxMRTs = 4;
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendMinMax = true;
    caps.hasSrcDstColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = true;
    caps.npotSupport = caps.npotRenderTextures = kNPOTFull;
    caps.has3DTextures = true;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasRenderTextureMips = true;
    // Packed depth-stencil: both faces take their own stencil state, as on the OpenGL ES devices with it.
    caps.hasStencil = caps.hasStencilInDepthTexture = caps.hasTwoSidedStencil = true;
    caps.hasDepthTextures = caps.hasShadowSamplers = caps.hasDepthStencilTextures = true;
    // Like the OpenGL ES devices, shadows are read from the map in the lit pass, not collected on the screen.
    caps.screenShadowCollect = false;
    caps.hasSRGB = true;
    caps.hasVertexHalfFloat = true;
    caps.hasMultiSample = true;
    caps.maxSamples = 8;
    for (int format : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.supportsTextureFormat[format] = true;
    caps.supportsTextureFormat[9] = false;
    for (int format : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        caps.supportsRenderTextureFormat[format] = true;
}

// The window rectangle is passed on even when there is no device; a null device then returns null
// before the global caps are touched. The caller owns the returned object.
GfxDeviceMetal* CreateGfxDeviceMetal(MetalDevice* device, int width, int height)
{
    LogPrintf("Init: screen size %ix%i\n", width, height);
    if (const MetalWindowRectFunction setWindowRect = GetMetalWindowRectFunction())
        setWindowRect(float(width), float(height));
    if (device == nullptr)
        return nullptr;
    LogPrintf("Initializing Metal device caps\n");
    // Filled before the constructor runs, so whatever it calls already finds the Metal limits in
    // the global caps.
    InitMetalCaps(GetGraphicsCaps(), *device);
    return new GfxDeviceMetal(*device);
}

GfxDeviceMetal::GfxDeviceMetal(MetalDevice& device) : m_Device(&device), m_ConstantRing(device)
{
    // InvalidateState resets m_BoundTextures to the same -1 but does not touch this table, so it
    // gets its starting value here.
    for (auto& stage : m_EncoderTextures)
        std::fill(std::begin(stage), std::end(stage), -1);
    SetMetalProgramDevice(&device);
    CommonInit();
    InvalidateState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    m_UsesOpenGLTextureCoords = false;
    m_UsesHalfTexelOffset = false;
    // Metal textures start at the top row: render textures are drawn with the projection inverted, so they
    // are sampled the right way up.
    m_BottomLeftRenderTargets = false;
    // The engine returns to the screen through these handles (a render texture set inactive, a camera without
    // a target); without them it set no target at all.
    SetBackBufferColorSurface(HandleFromMetalSurface(&m_BackColor));
    SetBackBufferDepthSurface(HandleFromMetalSurface(&m_BackDepth));
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttributes = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(device, ones, sizeof ones));
    m_FogBuffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(device, nullptr, kFogBufferBytes));
    m_FogBuffer->SetLabel("FogConstantBuffer");
    // Differs from any ordinary fog record, so the first WriteFogRecord is not mistaken for a
    // repeat and does reach the buffer.
    std::fill(std::begin(m_FogWritten), std::end(m_FogWritten), -1.0f);
    m_BackColor.color = true;
    m_BackColor.backBuffer = m_BackDepth.backBuffer = true;
    SetBackBufferColorSurface(HandleFromMetalSurface(&m_BackColor));
    SetBackBufferDepthSurface(HandleFromMetalSurface(&m_BackDepth));
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    // An open command buffer is finished first: Metal requires the encoder to be ended before the
    // commit, and the wait keeps the GPU from using the buffers released below.
    if (m_CommandBuffer)
    {
        EndRenderPass();
        m_CommandBuffer->Commit();
        m_CommandBuffer->WaitUntilCompleted();
    }
    FinishRendering();
    m_IndexScratch.Release();
    m_DynamicVBO.reset();
    m_ConstantRing.Reset();
    // Cleared only while it still names this device, so a device registered later keeps its
    // registration.
    if (GetMetalProgramDevice() == m_Device.Get())
        SetMetalProgramDevice(nullptr);
}

// Drops the reference after the wait, so a second call with no buffer taken in between does
// nothing.
void GfxDeviceMetal::FinishRendering()
{
    // A buffer taken but never committed is not waited for.
    if (m_TakenCommandBuffer)
        m_TakenCommandBuffer->WaitUntilCompleted();
    m_TakenCommandBuffer = MetalRef<MetalCommandBuffer>();
}

// The units, their count and the two masks are reset together, because AnyTexCoordFromPosition and
// AnyTexCoordFromNormal look at the masks without consulting the count.
void GfxDeviceMetal::ResetTextureUnits()
{
    for (MetalTextureUnit& unit : m_TextureUnits)
        unit = MetalTextureUnit();
    m_ActiveUnitCount = 0;
    m_CoordinatesFromPositionMask = m_CoordinatesFromNormalMask = 0;
}

// Forgets what is set and bound, so the setters' equality tests do not skip the next call with the
// same state object. Immediate vertices not yet drawn are dropped too. Matrices, lights, material
// and fog are kept.
void GfxDeviceMetal::InvalidateState()
{
    m_Immediate = {};
    m_ImmediateCurrent = {};
    m_ImmediateKind = kPrimitiveTriangles;
    m_ImmediateColorGiven = false;
    m_BlendState = nullptr;
    m_RasterState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    // Raised by hand because the pointers above are cleared without going through their setters.
    m_RasterChanged = m_DepthStencilChanged = true;
    for (int stage = 0; stage < kStages; ++stage)
    {
        m_Programs[stage] = nullptr;
        m_ProgramParams[stage] = nullptr;
        m_DrawPrograms[stage] = nullptr;
        m_DrawUniforms[stage] = nullptr;
        m_ActivePrograms[stage] = false;
        std::fill(std::begin(m_BoundTextures[stage]), std::end(m_BoundTextures[stage]), -1);
    }
    for (int stream = 0; stream < kStreams; ++stream)
    {
        m_BoundStreams[stream] = nullptr;
        m_BoundStreamOffsets[stream] = -1;
    }
    m_LastPipeline = nullptr;
    // With the state pointer null as well, a reference of -1 makes even SetStencilState(nullptr,
    // 0) count as a change.
    m_StencilRef = -1;
    ResetTextureUnits();
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    // Compared before the base class takes the new value; afterwards there would be no difference
    // left to see.
    if (enable == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    // Front faces wind the other way.
    m_MatrixDirty |= 4;
    m_RasterChanged = m_DepthStencilChanged = true;
}

// State objects: one per description, kept for the device's life.

DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDesc& state)
{
    // Equal descriptions give back the same pointer, which lets SetRasterState, SetDepthState and
    // SetStencilState detect a change by comparing addresses. The cache owns the object, so
    // callers must not delete it.
    return m_BlendStates.FindOrCreate(state, [](const BlendStateDesc& d) {
        return std::make_unique<DeviceBlendState>(DeviceBlendState{d});
    });
}

DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDesc& state)
{
    return m_DepthStates.FindOrCreate(state, [](const DepthStateDesc& d) {
        return std::make_unique<DeviceDepthState>(DeviceDepthState{d});
    });
}

DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDesc& state)
{
    return m_StencilStates.FindOrCreate(state, [](const StencilStateDesc& d) {
        return std::make_unique<DeviceStencilState>(DeviceStencilState{d});
    });
}

DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDesc& state)
{
    return m_RasterStates.FindOrCreate(state, [](const RasterStateDesc& d) {
        return std::make_unique<DeviceRasterState>(DeviceRasterState{d});
    });
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Read when the pipeline is chosen; no flag needed.
    m_BlendState = state;
    // The reference is not part of the state object, so it is written on every call, even when the
    // state is the same. It fills all four components, so a shader may read any of them.
    const float ref[4] = {alphaRef, alphaRef, alphaRef, alphaRef};
    SetVector(*this, kShaderVecGlesAlphaTestReference, ref);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state == m_RasterState)
        return;
    m_RasterState = state;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_DepthState)
        return;
    m_DepthState = state;
    m_DepthStencilChanged = true;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is compared too, since it is kept apart from the state object: the same
    // state with reference 1 and then 2 still has to be applied again.
    if (state == m_StencilState && stencilRef == m_StencilRef)
        return;
    m_StencilState = state;
    m_StencilRef = stencilRef;
    m_DepthStencilChanged = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackface)
        return;
    m_UserBackface = enable;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetWireframe(bool enable)
{
    if (enable == m_Wireframe)
        return;
    m_Wireframe = enable;
    m_RasterChanged = true;
}

// Transforms.

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    // In m_MatrixDirty bit 1 stands for the world matrix, bit 2 for the view and bit 4 for the
    // projection. The world-view product is left to GetWorldViewMatrix, so several changes in a
    // row cost one multiplication.
    m_MatrixDirty |= 1;
}

// Also resets the world matrix to identity, which is why two bits are raised. The view must
// therefore be set before an object's world matrix, or that matrix is lost.
void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_MatrixDirty |= 3;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatOrrinMatrixV, matrix);
    // Uses the projection stored at this moment. SetProjectionMatrix does not redo this product,
    // so a new projection has to be set before the view.
    values.SetMatrixParam(kShaderMatOrrinMatrixVP, values.GetMatrixParam(kShaderMatGLStateMatrixProjection) * matrix);
    m_World = Matrix4x4f::identity;
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // The matrix is kept as given, while the built-in parameter receives the converted form that
    // GetDeviceProjectionMatrix returns.
    m_Projection = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatGLStateMatrixProjection, ConvertProjectionForDevice(matrix));
    m_MatrixDirty |= 4;
}

void GfxDeviceMetal::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    // Recomputed only when the world or view changed. Clearing just these two bits keeps the
    // projection's: a value of 5 becomes 4. The method is const, yet it updates the cached product
    // and the flags.
    if (m_MatrixDirty & 3)
    {
        m_WorldView = GetViewMatrix() * m_World;
        m_MatrixDirty &= ~3u;
    }
    outMatrix = m_WorldView;
}

const Matrix4x4f& GfxDeviceMetal::GetViewMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(kShaderMatOrrinMatrixV);
}

const Matrix4x4f& GfxDeviceMetal::GetDeviceProjectionMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(kShaderMatGLStateMatrixProjection);
}

void GfxDeviceMetal::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    // The mode is stored without raising a flag; only a change of the backface flip affects the
    // raster state.
    m_NormalizationMode = mode;
    if (backface == m_BackfaceFlip)
        return;
    m_BackfaceFlip = backface;
    m_RasterChanged = true;
}

// Fixed-function lighting and fog.

void GfxDeviceMetal::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    // ImmediateEnd reads m_Lighting to decide whether fixed-function draws are fed normals.
    m_Lighting = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetMaterial(const GfxMaterialParams& material)
{
    std::memcpy(m_MaterialAmbient, material.ambient, sizeof m_MaterialAmbient);
    std::memcpy(m_MaterialDiffuse, material.diffuse, sizeof m_MaterialDiffuse);
    std::memcpy(m_MaterialSpecular, material.specular, sizeof m_MaterialSpecular);
    std::memcpy(m_MaterialEmissive, material.emissive, sizeof m_MaterialEmissive);
    // Only the diffuse colour keeps the alpha it was given; the others are forced to 1 after the
    // copies, which would otherwise overwrite it.
    m_MaterialAmbient[3] = m_MaterialSpecular[3] = m_MaterialEmissive[3] = 1.0f;
    // Shininess is limited to 0..1 and scaled to 0..128: 0.5 gives 64, 2 gives 128 and -1 gives 0.
    const float shininess = std::min(material.shininess, 1.0f);
    m_MaterialShininess = shininess < 0.0f ? 0.0f : shininess * 128.0f;
}

void GfxDeviceMetal::SetColor(const float color[4])
{
    SetVector(*this, kShaderVecGlesFFColor, color);
}

void GfxDeviceMetal::SetAmbient(const float ambient[4])
{
    SetVector(*this, kShaderVecGLStateLightmodelAmbient, ambient);
}

// startLight is also the number of lights left on: with 2, slots 0 and 1 stay as they are and the
// slots from 2 up are turned black, so they add no light even where a shader reads them. Values
// out of range are clamped.
void GfxDeviceMetal::DisableLights(int startLight)
{
    m_EnabledLights = std::clamp(startLight, 0, int(kMaxLights));
    const float color[4] = {0, 0, 0, 0};
    const float position[4] = {0, 0, 1, 0};
    for (int i = m_EnabledLights; i < kMaxLights; ++i)
    {
        // Adding the index relies on the light colour parameters, and likewise the positions,
        // having consecutive enum values.
        SetVector(*this, BuiltinShaderVectorParam(kShaderVecOrrinLightColor0 + i), color);
        SetVector(*this, BuiltinShaderVectorParam(kShaderVecOrrinLightPosition0 + i), position);
    }
}

void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data)
{
    // An index out of range is ignored. Setting a light does not raise m_EnabledLights; that count
    // comes from DisableLights alone.
    if (light < 0 || light >= kMaxLights)
        return;
    m_LightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    const float range = fog.end - fog.start;
    // A range of 0.0001 or less in size gives a scale of 0 instead of a division by almost zero.
    // An end below the start is allowed and gives a negative scale.
    const float scale = fog.mode == kFogLinear && std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
    // For linear fog the last two values form a line over distance d, z * d + w. With start 10 and
    // end 110 the scale is 0.01, so z is -0.01 and w is 1.1: the result is 1 at 10, 0.5 at 60 and
    // 0 at 110.
    const float params[4] = {fog.density * kFogDensityExp, fog.density * kFogDensityExp2,
                             fog.mode == kFogLinear ? -scale : 0.0f, fog.mode == kFogLinear ? scale * fog.end : 0.0f};
    SetVector(*this, kShaderVecGlesFogColor, fog.color);
    SetVector(*this, kShaderVecGlesFogParams, params);
    WriteFogRecord(params, fog.color);
}

// Stores the parameters and colour for the GPU, but only when they differ from the last record.
// The comparison copy holds eight floats; the record in the buffer holds four floats and then the
// colour as four half floats.
void GfxDeviceMetal::WriteFogRecord(const float values[4], const float color[4])
{
    float record[8];
    std::memcpy(record, values, 4 * sizeof(float));
    std::memcpy(record + 4, color, 4 * sizeof(float));
    // Compared byte by byte, so 0.0 and -0.0 count as different; that costs one more record and
    // does no harm.
    if (std::memcmp(record, m_FogWritten, sizeof record) == 0)
        return;
    std::memcpy(m_FogWritten, record, sizeof record);
    // Records are used in turn, so one the GPU still reads is not overwritten within the frame.
    m_FogOffset += kFogRecordBytes;
    // The offset moves on before the write, so m_FogOffset names the newest record until the next
    // change.
    if (m_FogOffset >= kFogBufferBytes)
        m_FogOffset = 0;
    uint8_t* at = static_cast<uint8_t*>(m_FogBuffer->Contents()) + m_FogOffset;
    std::memcpy(at, values, 4 * sizeof(float));
    uint16_t halves[4];
    FloatsToHalves(4, color, halves);
    // The four parameters take the first 16 bytes and the colour the next 8, so a record needs at
    // least 24 bytes.
    std::memcpy(at + 16, halves, sizeof halves);
}

void GfxDeviceMetal::DisableFog()
{
    // The shader vectors and the fog record stay as they were, so enabling the same fog again
    // finds its record current and writes no new one.
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

// Viewport and scissor.

void GfxDeviceMetal::GetViewport(int* values) const
{
    // The caller's array must have room for the whole of m_Viewport; there is no size to check.
    std::memcpy(values, m_Viewport, sizeof m_Viewport);
}

void GfxDeviceMetal::GetScissorRect(int* values) const
{
    std::memcpy(values, m_Scissor, sizeof m_Scissor);
}

// Texture units.

namespace
{
// A combiner set with the dimension its stages' texture properties had when it was made, four bits a stage
// (15: any, the bound texture's own).
struct MetalTextureCombiners : TextureCombinersHandle
{
    // Four bits a stage leave room for eight stages in 32 bits, so kTextureUnits must not grow
    // beyond 8 without a wider type.
    uint32_t dimensions = 0xFFFFFFFFu;
};
constexpr uint32_t kMetalAnyDimension = 15;
} // namespace

TextureCombinersHandle* GfxDeviceMetal::CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                               const Tintora::PropertySheet* props)
{
    // Every combine mode is generated as a program, so every description is accepted.
    if (count < 0)
        return nullptr;
    auto* combiners = new MetalTextureCombiners;
    combiners->count = count;
    // Only the pointer is kept, and SetTextureCombiners reads through it later, so the bindings
    // must outlive this set.
    combiners->texEnvs = texEnvs;
    const TextureStageReader& reader = GetTextureStageReader();
    // With no sheet or no reader the dimensions cannot be looked up, so the set keeps "any" for
    // its stages.
    if (props == nullptr || reader.resolve == nullptr)
        return combiners;
    for (int i = 0; i < std::min(count, kTextureUnits); ++i)
    {
        TexEnvBindingRecord binding;
        float color[4];
        reader.resolve(texEnvs, i, props, binding, color);
        // A property the sheet does not have leaves the stage to its bound texture.
        const uint32_t dimension = binding.flags & 0xFu;
        // Clears the stage's four bits and puts the dimension in: for stage 1 and dimension 2,
        // 0xFFFFFFFF becomes 0xFFFFFF0F and then 0xFFFFFF2F.
        if (dimension != kTexDimNone)
            combiners->dimensions = (combiners->dimensions & ~(0xFu << (4 * i))) | (dimension << (4 * i));
    }
    return combiners;
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
    // Cast back to the type that was allocated, so the delete matches the new. A null handle is
    // fine, and the caller's handle is cleared so it cannot be used again.
    delete static_cast<MetalTextureCombiners*>(combiners);
    combiners = nullptr;
}

// Reads each stage's texture and colour from the given sheet, puts back the dimension noted at
// creation, and passes the result to SetupTextureCombinerUnits. Without a set or a reader the
// current units stay in force.
void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props)
{
    const TextureStageReader& reader = GetTextureStageReader();
    if (combiners == nullptr || reader.resolve == nullptr)
        return;
    // Sets are only made here, so the handle is this device's own.
    const uint32_t dimensions = static_cast<MetalTextureCombiners*>(combiners)->dimensions;
    const int units = std::clamp(combiners->count, 0, kTextureUnits);
    TexEnvBindingRecord bindings[kTextureUnits];
    float colors[kTextureUnits][4];
    for (int i = 0; i < units; ++i)
    {
        reader.resolve(combiners->texEnvs, i, props, bindings[i], colors[i]);
        const uint32_t dimension = (dimensions >> (4 * i)) & 0xFu;
        // Only the low four bits of the flags hold the dimension: flags 0x13 with a noted
        // dimension of 2 become 0x12.
        if (dimension != kMetalAnyDimension)
            bindings[i].flags = uint16_t((bindings[i].flags & ~0xFu) | dimension);
    }
    // A copy carries the limited count, so the stored set keeps the count it was made with.
    TextureCombinersHandle active = *combiners;
    active.count = units;
    SetupTextureCombinerUnits(&active, bindings, colors);
}

void GfxDeviceMetal::SetupTextureCombinerUnits(TextureCombinersHandle* combiners, const TexEnvBindingRecord* texEnvs,
                                               const float (*texColors)[4])
{
    if (combiners == nullptr)
        return;
    const TextureStageReader& reader = GetTextureStageReader();
    // The count is limited by the caps as well as by the size of m_TextureUnits; a negative one
    // becomes 0 and turns all units off.
    const int units = std::clamp(std::min(combiners->count, GetGraphicsCaps().maxTexImageUnits), 0, kTextureUnits);
    m_ActiveUnitCount = units;
    for (int j = 0; j < units; ++j)
    {
        ApplyTexEnvBinding(j, j, texEnvs[j]);
        MetalTextureUnit& unit = m_TextureUnits[j];
        std::memcpy(unit.constantColor, texColors[j], sizeof unit.constantColor);
        // Without a reader the stage shows its texture, as a stage description does by default.
        uint32_t color = 0x01010000u, alpha = 0x01050004u;
        if (reader.combiners != nullptr)
            reader.combiners(combiners->texEnvs, j, color, alpha);
        unit.colorCombine = int32_t(color);
        unit.alphaCombine = int32_t(alpha);
        unit.dimension = uint8_t(texEnvs[j].flags & 0xF);
    }
    // Units past the count lose only their mask bits. The rest of their record stays, which is
    // harmless because IsTexCoordFromPosition and IsTexCoordFromNormal check the count first.
    for (int j = units; j < kTextureUnits; ++j)
    {
        m_CoordinatesFromPositionMask &= ~(1u << j);
        m_CoordinatesFromNormalMask &= ~(1u << j);
    }
}

void GfxDeviceMetal::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                         const float matrix[16])
{
    if (unit < 0 || unit >= kTextureUnits)
        return;
    MetalTextureUnit& record = m_TextureUnits[unit];
    record.texGen = uint8_t(texGen);
    // The two flags exclude each other, and a texGen outside 1 to 5 sets neither, so the
    // coordinates are not taken from position or normal.
    record.coordinatesFromPosition = texGen == 2 || texGen == 3;
    record.coordinatesFromNormal = texGen == 1 || texGen == 4 || texGen == 5;
    // With identity set the matrix argument is not read.
    if (identity)
        record.matrix = Matrix4x4f::identity;
    else
        std::memcpy(record.matrix.GetPtr(), matrix, 16 * sizeof(float));
    record.identityMatrix = identity;
    const float* m = record.matrix.GetPtr();
    // Elements 3, 7, 11 and 15 produce the fourth coordinate. When they are 0, 0, 0 and 1, an
    // input whose fourth component is 1 keeps it, and no projective divide is needed.
    record.projected =
        dim == kTexDim2D && !identity && (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f);
    // The masks repeat the two record flags as one bit per unit, so the questions about any unit
    // need no loop; both must change together.
    const uint32_t bit = 1u << unit;
    m_CoordinatesFromPositionMask = record.coordinatesFromPosition ? (m_CoordinatesFromPositionMask | bit)
                                                                   : (m_CoordinatesFromPositionMask & ~bit);
    m_CoordinatesFromNormalMask =
        record.coordinatesFromNormal ? (m_CoordinatesFromNormalMask | bit) : (m_CoordinatesFromNormalMask & ~bit);
}

bool GfxDeviceMetal::IsTexCoordFromPosition(int unit) const
{
    // A bound vertex program makes its own coordinates, so the answer is then false whatever the
    // unit was set to.
    return unit >= 0 && unit < m_ActiveUnitCount && !m_ActivePrograms[kShaderVertex] &&
           m_TextureUnits[unit].coordinatesFromPosition;
}

bool GfxDeviceMetal::IsTexCoordFromNormal(int unit) const
{
    return unit >= 0 && unit < m_ActiveUnitCount && !m_ActivePrograms[kShaderVertex] &&
           m_TextureUnits[unit].coordinatesFromNormal;
}

bool GfxDeviceMetal::AnyTexCoordFromPosition() const
{
    // Relies on SetupTextureCombinerUnits and ResetTextureUnits clearing the bits of units that
    // are switched off.
    return m_CoordinatesFromPositionMask != 0 && !m_ActivePrograms[kShaderVertex];
}

bool GfxDeviceMetal::AnyTexCoordFromNormal() const
{
    return m_CoordinatesFromNormalMask != 0 && !m_ActivePrograms[kShaderVertex];
}

// Programs.

bool GfxDeviceMetal::IsShaderActive(ShaderType type) const
{
    // The range is checked before the index is used, so an invalid type is reported as inactive.
    return type >= 0 && type < kStages && m_ActivePrograms[type];
}

void GfxDeviceMetal::DeleteDeviceObject(GfxDeviceObject* object)
{
    // Has to come before the delete: pipeline keys and stage slots hold plain pointers, and a new
    // program given the same address would match the old entries.
    if (const auto* program = dynamic_cast<const GpuProgram*>(object))
        ForgetProgram(program);
    delete object;
}

// Removes every pipeline built with the program in either stage, then clears the stage slots that
// still point to it.
void GfxDeviceMetal::ForgetProgram(const GpuProgram* program)
{
    // A command buffer in flight keeps the pipelines it was given.
    for (auto it = m_Pipelines.begin(); it != m_Pipelines.end();)
    {
        MetalPipelineKey key;
        // The map key is a string of bytes, so it is copied into a real key object instead of
        // being read in place, where it might not be aligned.
        std::memcpy(&key, it->first.data(), std::min(it->first.size(), sizeof key));
        if (key.vertex != program && key.fragment != program)
        {
            ++it;
            continue;
        }
        // These plain pointers go before the map entry is erased, since erasing may release the
        // last reference to the pipeline.
        m_PipelinesReadingDefaults.erase(it->second.Get());
        if (m_LastPipeline == it->second.Get())
            m_LastPipeline = nullptr;
        it = m_Pipelines.erase(it);
    }
    // The remembered lookup is dropped whichever program it belonged to, as its result may be one
    // of the erased entries.
    m_LastPipelineKey.clear();
    m_LastPipelineFound = nullptr;
    for (int stage = 0; stage < kStages; ++stage)
    {
        if (m_Programs[stage] == program)
        {
            m_Programs[stage] = nullptr;
            m_ActivePrograms[stage] = false;
        }
        if (m_DrawPrograms[stage] == program)
        {
            m_DrawPrograms[stage] = nullptr;
            m_DrawUniforms[stage] = nullptr;
        }
    }
}

// Works in two passes: the first records each stage's program and reserves constant space, the
// second lets the programs write their values. The space for both stages must be settled by
// EndReserve before Apply is called.
void GfxDeviceMetal::SetShaders(GpuProgram* const programs[kShaderTypeCount],
                                const GpuProgramParameters* const params[kShaderTypeCount],
                                const uint8_t* const paramsBuffer[kShaderTypeCount])
{
    EnsureRenderPass();
    m_ConstantRing.BeginDraw();
    for (int stage = 1; stage < kStages && stage < kShaderTypeCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        m_Programs[stage] = program;
        m_ProgramParams[stage] = params[stage];
        // A program of another kind still counts as active, which turns the fixed-function path
        // off, but it is left out of m_DrawPrograms and gets no uniforms.
        m_ActivePrograms[stage] = program != nullptr;
        const bool metal = program != nullptr && program->GetKind() == kGpuProgramMetal;
        const GpuProgramUniforms* uniforms = metal && params[stage] ? params[stage]->GetUniforms() : nullptr;
        m_DrawPrograms[stage] = metal ? program : nullptr;
        m_DrawUniforms[stage] = uniforms;
        if (uniforms != nullptr && !uniforms->GetConstantBuffers().empty())
            m_ConstantRing.Reserve(stage, size_t(uniforms->GetConstantBuffers()[0].size));
    }
    m_ConstantRing.EndReserve();
    // The program's channel map is the current one: immediate draws with the program read the inputs its bind
    // lines map (without it they fed none, and drew nothing).
    const GpuProgramParameters* vertexParams = params[kShaderVertex];
    if (programs[kShaderVertex] != nullptr && vertexParams != nullptr && vertexParams->GetChannelMap() != nullptr)
        m_Channels = *vertexParams->GetChannelMap();
    // Uniforms are recorded only for Metal programs, so testing them also makes the cast below
    // valid.
    for (int stage = 1; stage < kStages && stage < kShaderTypeCount; ++stage)
        if (m_DrawUniforms[stage] != nullptr)
            static_cast<GpuProgramMetal*>(m_DrawPrograms[stage])->Apply(*this, *m_DrawUniforms[stage], paramsBuffer[stage]);
}

// Buffers.

VBO* GfxDeviceMetal::CreateVBO()
{
    auto* vbo = new MetalVBO(*this);
    RegisterVBO(*this, *vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Unregistered while the object still exists, so the registry is never left with a pointer to
    // freed memory.
    UnregisterVBO(*vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceMetal::GetDynamicVBO()
{
    if (!m_DynamicVBO)
    {
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(*this, kDynamicVertexRingBytes, kDynamicIndexRingBytes);
        // StartFrame passes the frame on only to a buffer that already exists; one created in
        // mid-frame has to be told here.
        m_DynamicVBO->SelectFrame(m_FrameIndex, GetCompletedFrame());
    }
    return *m_DynamicVBO;
}

// Frames.

void GfxDeviceMetal::StartFrame(uint32_t frameIndex)
{
    m_FrameIndex = frameIndex;
    m_ConstantRing.BeginFrame(frameIndex);
    m_IndexScratch.Select(frameIndex, GetCompletedFrame());
    if (m_DynamicVBO)
        m_DynamicVBO->SelectFrame(frameIndex, GetCompletedFrame());
}

void GfxDeviceMetal::FrameCompleted(uint32_t frameIndex)
{
    // Atomic, so the number may be stored on one thread and read on another. Relaxed order is
    // enough for the number itself but makes no other data visible with it.
    m_CompletedFrame.store(frameIndex, std::memory_order_relaxed);
    m_ConstantRing.SetCompletedFrame(frameIndex);
}

void GfxDeviceMetal::BeginFrame()
{
    m_FrameSeenByBegin = m_FrameIndex;
    SetInsideFrame(true);
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame()
{
    SetInsideFrame(false);
}

void GfxDeviceMetal::PresentToScreen()
{
    // The pass is closed before the shell is told to present, because a Metal command buffer
    // cannot be committed while an encoder is open.
    EndRenderPass();
    NotifyShellPresentWithStats();
    InvalidateState();
}

// Immediate mode.

void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType type)
{
    m_ImmediateKind = type;
    m_Immediate.clear();
    // m_ImmediateCurrent is not reset, so normals and coordinates carry over from the previous
    // batch. The old colour does too, but fixed-function draws ignore it until a new one is given.
    m_ImmediateColorGiven = false;
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_Immediate.size();
    // A long batch may be cut only between whole primitives: at multiples of 3 for triangles and
    // of 4 for the other kinds. If the limit were 1000, triangles would be cut at 1002, so a batch
    // can run slightly past the limit.
    const bool boundary = m_ImmediateKind == kPrimitiveTriangles ? count % 3 == 0 : count % 4 == 0;
    if (count >= size_t(kImmediateBatchVertices) && boundary)
    {
        // ImmediateBegin clears the flag, but the colour was given for the whole sequence; without
        // restoring it the later batches would lose their vertex colour.
        const bool colorGiven = m_ImmediateColorGiven;
        ImmediateEnd();
        ImmediateBegin(m_ImmediateKind);
        m_ImmediateColorGiven = colorGiven;
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    // The whole current vertex is copied, so normal, colour and coordinates must be set before the
    // position they belong to.
    m_Immediate.push_back(m_ImmediateCurrent);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a)
{
    const float c[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        m_ImmediateCurrent.color[i] = GfxDeviceMetalColorByte(c[i]);
    // The flag covers the whole batch: vertices added before the first colour call are then drawn
    // with the colour carried over from earlier.
    m_ImmediateColorGiven = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z)
{
    for (auto& coordinates : m_ImmediateCurrent.texCoords)
    {
        coordinates[0] = x;
        coordinates[1] = y;
        coordinates[2] = z;
    }
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 3)
    {
        ErrorString(FormatToString("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3));
        return;
    }
    m_ImmediateCurrent.texCoords[unit][0] = x;
    m_ImmediateCurrent.texCoords[unit][1] = y;
    m_ImmediateCurrent.texCoords[unit][2] = z;
}

void GfxDeviceMetal::ImmediateEnd()
{
    // Returns before m_Channels is touched, so an empty batch has no effect on later draws.
    if (m_Immediate.empty())
        return;
    uint32_t units = 0;
    // Bit 1 stands for positions, 2 for normals and 4 for colours. A lit fixed-function batch with
    // colour ends up with 7, an unlit one without colour with 1.
    uint32_t mask = 1u;
    if (!m_ActivePrograms[kShaderVertex])
    {
        // What the generated programs read: positions, normals when lit, the colour when one was given, and
        // the coordinates of the active units.
        units = uint32_t(m_ActiveUnitCount);
        // Built anew for each fixed-function batch, replacing the map a program left behind;
        // SetShaders brings in the program's own map when one is bound again.
        m_Channels = VertexChannelMap();
        m_Channels.Bind(kVertexChannelVertex, kShaderInputVertex);
        if (m_Lighting)
        {
            m_Channels.Bind(kVertexChannelNormal, kShaderInputNormal);
            mask |= 2u;
        }
        if (m_ImmediateColorGiven)
        {
            m_Channels.Bind(kVertexChannelColor, kShaderInputColor);
            mask |= 4u;
        }
    }
    else
    {
        mask = m_Channels.sourceMap & 0x1Fu;
        // A program reading the coordinates of units 2 and 3 (a multi-tap blit) gets every unit's coordinates,
        // which no vertex channel carries; before, it read (0, 0) there.
        if (m_DrawPrograms[kShaderVertex] != nullptr)
            units = uint32_t(static_cast<GpuProgramMetal*>(m_DrawPrograms[kShaderVertex])->GetImmediateUnits());
    }
    ++m_ImmediateBatches;
    m_LastImmediateBatchVertices = int(m_Immediate.size());
    // GetDynamicVBO creates no other type, so the cast holds.
    auto& dynamic = static_cast<DynamicMetalVBO&>(GetDynamicVBO());
    dynamic.DrawImmediate(m_ImmediateKind, units, m_Channels, m_Immediate.data(), uint32_t(m_Immediate.size()), mask);
    // Emptied after the draw, so a second ImmediateEnd draws nothing.
    m_Immediate.clear();
}

void* GfxDeviceMetal::GetNativeDevicePointer()
{
    return m_Device.Get();
}
