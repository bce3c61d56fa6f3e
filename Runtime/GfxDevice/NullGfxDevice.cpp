#include "Runtime/GfxDevice/NullGfxDevice.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevicePresent.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
template <class State, class Desc>
std::unique_ptr<State> MakeState(const Desc& desc)
{
    auto state = std::make_unique<State>();
    state->sourceState = desc;
    return state;
}

int PrimitivesOfRenderMode(int renderMode, uint32_t vertices, uint32_t indices)
{
    switch (renderMode)
    {
    case DynamicVBO::kDrawIndexedTriangles:
    case DynamicVBO::kDrawIndexedQuads:
        return GetPrimitiveCount(int(indices), kPrimitiveTriangles);
    case DynamicVBO::kDrawTriangleStrip:
        return GetPrimitiveCount(int(vertices), kPrimitiveTriangleStripDeprecated);
    case DynamicVBO::kDrawQuads:
        return GetPrimitiveCount(int(vertices), kPrimitiveQuads);
    case DynamicVBO::kDrawIndexedTriangleStrip:
        return GetPrimitiveCount(int(indices), kPrimitiveTriangleStripDeprecated);
    case DynamicVBO::kDrawIndexedLines:
        return GetPrimitiveCount(int(indices), kPrimitiveLines);
    case DynamicVBO::kDrawIndexedPoints:
        return GetPrimitiveCount(int(indices), kPrimitivePoints);
    default:
        return 0;
    }
}

GfxPrimitiveType TopologyOfRenderMode(int renderMode)
{
    switch (renderMode)
    {
    case DynamicVBO::kDrawTriangleStrip:
    case DynamicVBO::kDrawIndexedTriangleStrip:
        return kPrimitiveTriangleStripDeprecated;
    case DynamicVBO::kDrawQuads:
        return kPrimitiveQuads;
    case DynamicVBO::kDrawIndexedLines:
        return kPrimitiveLines;
    case DynamicVBO::kDrawIndexedPoints:
        return kPrimitivePoints;
    default:
        return kPrimitiveTriangles;
    }
}
} // namespace

NullGfxDevice::NullGfxDevice()
{
    m_Renderer = kGfxRendererNull;
    m_UsesOpenGLTextureCoords = true;
    m_DynamicVBO.reset(new NullDynamicVBO(*this));
}

NullGfxDevice::~NullGfxDevice() = default;

void NullGfxDevice::InvalidateState()
{
    m_BlendState = nullptr;
    m_RasterState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_FogParams.mode = -1;
    m_FogParams.start = m_FogParams.end = -1.0f;
    m_FogParams.density = -1.0f;
    Record(NullGfxCall::InvalidateState);
}

void NullGfxDevice::Clear(uint32_t clearFlags, const float*, float, int)
{
    Record(NullGfxCall::Clear, int(clearFlags));
}

DeviceBlendState* NullGfxDevice::CreateBlendState(const BlendStateDesc& state)
{
    return m_BlendStates.FindOrCreate(state, MakeState<DeviceBlendState, BlendStateDesc>);
}

DeviceDepthState* NullGfxDevice::CreateDepthState(const DepthStateDesc& state)
{
    return m_DepthStates.FindOrCreate(state, MakeState<DeviceDepthState, DepthStateDesc>);
}

DeviceStencilState* NullGfxDevice::CreateStencilState(const StencilStateDesc& state)
{
    return m_StencilStates.FindOrCreate(state, MakeState<DeviceStencilState, StencilStateDesc>);
}

DeviceRasterState* NullGfxDevice::CreateRasterState(const RasterStateDesc& state)
{
    return m_RasterStates.FindOrCreate(state, MakeState<DeviceRasterState, RasterStateDesc>);
}

void NullGfxDevice::SetBlendState(const DeviceBlendState* state, float)
{
    // Like a real device, an unchanged state costs nothing and is not recorded.
    if (state == m_BlendState)
        return;
    m_BlendState = state;
    Record(NullGfxCall::SetBlendState);
}

void NullGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    if (state == m_RasterState)
        return;
    m_RasterState = state;
    Record(NullGfxCall::SetRasterState);
}

void NullGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_DepthState)
        return;
    m_DepthState = state;
    Record(NullGfxCall::SetDepthState);
}

void NullGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_StencilState)
        return;
    m_StencilState = state;
    Record(NullGfxCall::SetStencilState, stencilRef);
}

void NullGfxDevice::SetUserBackfaceMode(bool enable)
{
    Record(NullGfxCall::SetBackfaceMode, enable ? 1 : 0);
}

void NullGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    Record(NullGfxCall::SetWorldMatrix);
}

void NullGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    m_World = Matrix4x4f::identity;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatOrrinMatrixV, matrix);
    values.SetMatrixParam(kShaderMatOrrinMatrixVP, m_Projection * matrix);
    Record(NullGfxCall::SetViewMatrix);
}

void NullGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatGLStateMatrixProjection, matrix);
    Record(NullGfxCall::SetProjectionMatrix);
}

void NullGfxDevice::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    outMatrix = m_View * m_World;
}

void NullGfxDevice::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    Record(NullGfxCall::SetNormalizationBackface, mode, backface ? 1 : 0);
}

void NullGfxDevice::SetColor(const float color[4])
{
    std::memcpy(m_Color, color, sizeof m_Color);
    Record(NullGfxCall::SetColor);
}

void NullGfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    Record(NullGfxCall::SetViewport, width, height);
}

void NullGfxDevice::GetViewport(int* values) const
{
    std::memcpy(values, m_Viewport, sizeof m_Viewport);
}

void NullGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_ScissorEnabled = true;
    Record(NullGfxCall::SetScissorRect, width, height);
}

void NullGfxDevice::DisableScissor()
{
    m_ScissorEnabled = false;
    Record(NullGfxCall::DisableScissor);
}

void NullGfxDevice::GetScissorRect(int* values) const
{
    std::memcpy(values, m_Scissor, sizeof m_Scissor);
}

void NullGfxDevice::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float)
{
    Record(NullGfxCall::SetTexture, unit, texture.m_ID, dim);
}

void NullGfxDevice::DisableLights(int startLight)
{
    Record(NullGfxCall::DisableLights, startLight);
}

void NullGfxDevice::SetLight(int light, const GfxVertexLight& data)
{
    // The fixed-function path lights four at most.
    if (light < 0 || light > 3)
        return;
    SetupVertexLightParams(*this, light, data);
    Record(NullGfxCall::SetLight, light, data.type);
}

void NullGfxDevice::SetAmbient(const float ambient[4])
{
    std::memcpy(m_Ambient, ambient, sizeof m_Ambient);
    GetBuiltinParamValues().SetVectorParam(kShaderVecGLStateLightmodelAmbient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
    Record(NullGfxCall::SetAmbient);
}

void NullGfxDevice::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    Record(NullGfxCall::EnableFog, fog.mode);
}

void NullGfxDevice::DisableFog()
{
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
    Record(NullGfxCall::DisableFog);
}

VBO* NullGfxDevice::CreateVBO()
{
    VBO* vbo = new NullVBO(*this);
    RegisterVBO(*this, *vbo);
    return vbo;
}

void NullGfxDevice::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    UnregisterVBO(*vbo);
    delete vbo;
}

DynamicVBO& NullGfxDevice::GetDynamicVBO()
{
    return *m_DynamicVBO;
}

void NullGfxDevice::SetRenderTargets(int count, const RenderSurfaceHandle*, RenderSurfaceHandle, int mipLevel, int)
{
    ++GetFrameStats().GetCounters().renderTargetChanges;
    Record(NullGfxCall::SetRenderTargets, count, mipLevel);
}

void NullGfxDevice::BeginFrame()
{
    SetInsideFrame(true);
    Record(NullGfxCall::BeginFrame);
}

void NullGfxDevice::EndFrame()
{
    SetInsideFrame(false);
    Record(NullGfxCall::EndFrame);
}

void NullGfxDevice::PresentToScreen()
{
    ++m_PresentCount;
    Record(NullGfxCall::PresentToScreen);
    NotifyShellPresentWithStats();
}

void NullGfxDevice::ImmediateVertex(float x, float y, float z)
{
    if (!m_InImmediate)
        return;
    m_ImmediateVertices.insert(m_ImmediateVertices.end(), {x, y, z});
    m_ImmediateNormals.insert(m_ImmediateNormals.end(), m_ImmediateNormal, m_ImmediateNormal + 3);
}

void NullGfxDevice::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateNormal[0] = x;
    m_ImmediateNormal[1] = y;
    m_ImmediateNormal[2] = z;
}

void NullGfxDevice::ImmediateColor(float, float, float, float)
{
}

void NullGfxDevice::ImmediateTexCoordAll(float, float, float)
{
}

void NullGfxDevice::ImmediateTexCoord(int, float, float, float)
{
}

void NullGfxDevice::ImmediateBegin(GfxPrimitiveType type)
{
    m_InImmediate = true;
    m_ImmediateTopology = type;
    m_ImmediateVertices.clear();
    m_ImmediateNormals.clear();
}

void NullGfxDevice::ImmediateEnd()
{
    if (!m_InImmediate)
        return;
    m_InImmediate = false;
    const int vertices = int(m_ImmediateVertices.size() / 3);
    RecordDraw(GfxPrimitiveType(m_ImmediateTopology), GetPrimitiveCount(vertices, m_ImmediateTopology), vertices);
}

void NullGfxDevice::SetShaders(GpuProgram* const*, const GpuProgramParameters* const*, const uint8_t* const*)
{
    Record(NullGfxCall::SetShaders);
}

void NullGfxDevice::RecordDraw(GfxPrimitiveType topology, int primitives, int vertices)
{
    GetFrameStats().AddDrawCall(primitives, vertices);
    Record(NullGfxCall::Draw, topology, primitives, vertices);
}

int NullGfxDevice::CountCalls(NullGfxCall call) const
{
    return int(std::count_if(m_Calls.begin(), m_Calls.end(),
                             [call](const NullGfxCallRecord& record) { return record.call == call; }));
}

void NullVBO::DrawVBO(const VertexChannelMap&, uint32_t, uint32_t indexCount, GfxPrimitiveType topology, uint32_t,
                      uint32_t vertexCount)
{
    m_Device.RecordDraw(topology, GetPrimitiveCount(int(indexCount), topology), int(vertexCount));
}

void NullVBO::DrawCustomIndexed(const VertexChannelMap&, const uint16_t*, uint32_t indexCount,
                                GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    m_Device.RecordDraw(topology, GetPrimitiveCount(int(indexCount), topology), int(vertexCount));
}

bool NullDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                              void** outVertices, void** outIndices)
{
    if (m_LendsChunk)
    {
        ErrorString("The dynamic vertex buffer's chunk is still lent out");
        return false;
    }
    const uint64_t stride = GetVertexStride(channelMask);
    if (stride * maxVertices + uint64_t(maxIndices) * sizeof(uint16_t) > kMaxChunkBytes)
        return false;
    m_Vertices.resize(size_t(stride * maxVertices));
    m_Indices.resize(maxIndices);
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(stride);
    m_LastRenderMode = renderMode;
    m_LendsChunk = true;
    *outVertices = m_Vertices.data();
    if (outIndices != nullptr)
        *outIndices = m_Indices.data();
    return true;
}

void NullDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    const uint32_t vertexCapacity = m_LastChunkStride != 0 ? uint32_t(m_Vertices.size() / m_LastChunkStride) : 0;
    m_LastChunkVertices = std::min(actualVertices, vertexCapacity);
    m_LastChunkIndices = std::min(actualIndices, uint32_t(m_Indices.size()));
}

void NullDynamicVBO::DrawChunk(const VertexChannelMap&)
{
    if (m_LastChunkVertices == 0)
        return;
    if (m_KeepDrawnData)
    {
        m_LastDrawnVertices.assign(m_Vertices.begin(),
                                   m_Vertices.begin() + size_t(m_LastChunkVertices) * m_LastChunkStride);
        m_LastDrawnIndices.assign(m_Indices.begin(), m_Indices.begin() + m_LastChunkIndices);
    }
    m_Device.RecordDraw(TopologyOfRenderMode(m_LastRenderMode),
                        PrimitivesOfRenderMode(m_LastRenderMode, m_LastChunkVertices, m_LastChunkIndices),
                        int(m_LastChunkVertices));
}
