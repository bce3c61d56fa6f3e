#pragma once

#include <memory>
#include <vector>

#include "Runtime/GfxDevice/DeviceStateCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

// What the null device was asked to do, in order.
enum class NullGfxCall : uint8_t
{
    InvalidateState,
    Clear,
    SetBlendState,
    SetRasterState,
    SetDepthState,
    SetStencilState,
    SetBackfaceMode,
    SetWorldMatrix,
    SetViewMatrix,
    SetProjectionMatrix,
    SetNormalizationBackface,
    SetColor,
    SetViewport,
    SetScissorRect,
    DisableScissor,
    SetTexture,
    SetShaders,
    SetLight,
    DisableLights,
    SetAmbient,
    EnableFog,
    DisableFog,
    SetRenderTargets,
    BeginFrame,
    EndFrame,
    PresentToScreen,
    // a: topology, b: primitives, c: vertices.
    Draw,
};

struct NullGfxCallRecord
{
    NullGfxCall call;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// A device that draws nothing: it keeps the state it is given, counts draws in its frame statistics like a real
// device, and records every state change and draw for tests and for runs without a GL driver.
class NullGfxDevice : public GfxThreadableDevice
{
public:
    NullGfxDevice();
    ~NullGfxDevice() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    void GetScissorRect(int* values) const override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const paramsBuffer[kShaderTypeCount]) override;

    // A draw as the backends count it: one draw call with its primitives and vertices.
    void RecordDraw(GfxPrimitiveType topology, int primitives, int vertices);

    // A headless run never reads the records, so they are bounded: past the limit the older half goes and the
    // latest calls stay for whoever inspects them.
    static constexpr size_t kMaxRecordedCalls = size_t(1) << 20;
    const std::vector<NullGfxCallRecord>& GetCalls() const { return m_Calls; }
    int CountCalls(NullGfxCall call) const;
    void ClearCalls() { m_Calls.clear(); }
    // The vertices of the last immediate-mode draw, three floats each.
    const std::vector<float>& GetImmediateVertices() const { return m_ImmediateVertices; }
    const std::vector<float>& GetImmediateNormals() const { return m_ImmediateNormals; }
    int GetImmediateTopology() const { return m_ImmediateTopology; }
    const DeviceBlendState* GetBlendState() const { return m_BlendState; }
    const float* GetColor() const { return m_Color; }
    uint64_t GetPresentCount() const { return m_PresentCount; }

private:
    void Record(NullGfxCall call, int a = 0, int b = 0, int c = 0)
    {
        if (m_Calls.size() >= kMaxRecordedCalls)
            m_Calls.erase(m_Calls.begin(), m_Calls.begin() + kMaxRecordedCalls / 2);
        m_Calls.push_back({call, a, b, c});
    }

    DeviceStateCache<BlendStateDesc, DeviceBlendState> m_BlendStates;
    DeviceStateCache<DepthStateDesc, DeviceDepthState> m_DepthStates;
    DeviceStateCache<StencilStateDesc, DeviceStencilState> m_StencilStates;
    DeviceStateCache<RasterStateDesc, DeviceRasterState> m_RasterStates;
    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;

    Matrix4x4f m_World = Matrix4x4f::identity;
    Matrix4x4f m_View = Matrix4x4f::identity;
    Matrix4x4f m_Projection = Matrix4x4f::identity;
    float m_Color[4] = {1, 1, 1, 1};
    float m_Ambient[4] = {};
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;

    std::unique_ptr<DynamicVBO> m_DynamicVBO;
    std::vector<NullGfxCallRecord> m_Calls;
    std::vector<float> m_ImmediateVertices;
    std::vector<float> m_ImmediateNormals;
    float m_ImmediateNormal[3] = {};
    int m_ImmediateTopology = -1;
    bool m_InImmediate = false;
    uint64_t m_PresentCount = 0;
};

// The null device's vertex buffer: draws are recorded on its device; its vertex data stays the mesh's.
class NullVBO : public VBO
{
public:
    explicit NullVBO(NullGfxDevice& device) : m_Device(device) {}

    void UpdateVertexData(const VertexBufferData& /*data*/) override {}
    void UpdateIndexData(const uint16_t* /*indices*/, int /*indexCount*/) override {}
    void DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t vertexCount) override;
    bool MapVertexStream(VertexStreamData& /*outData*/, unsigned /*stream*/) override { return false; }
    void UnmapVertexStream(unsigned /*stream*/) override {}
    int GetRuntimeMemorySize() const override { return 0; }

private:
    NullGfxDevice& m_Device;
};

// The null device's shared dynamic buffer: chunks are lent from memory, drawing them is recorded.
class NullDynamicVBO : public DynamicVBO
{
public:
    // Larger requests are refused, as a real buffer refuses what it cannot hold.
    static constexpr uint32_t kMaxChunkBytes = 64u << 20;

    explicit NullDynamicVBO(NullGfxDevice& device) : m_Device(device) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelMap& channels) override;

    const uint8_t* GetVertices() const { return m_Vertices.data(); }
    const uint16_t* GetIndices() const { return m_Indices.data(); }
    // Bytes and indices drawn by the last DrawChunk, for tests.
    const std::vector<uint8_t>& GetLastDrawnVertices() const { return m_LastDrawnVertices; }
    const std::vector<uint16_t>& GetLastDrawnIndices() const { return m_LastDrawnIndices; }
    void SetKeepDrawnData(bool keep) { m_KeepDrawnData = keep; }

private:
    NullGfxDevice& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::vector<uint8_t> m_LastDrawnVertices;
    std::vector<uint16_t> m_LastDrawnIndices;
    bool m_KeepDrawnData = false;
};
