#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/GfxDevice/DeviceStateCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Metal/MetalConstantBufferRing.h"
#include "Runtime/Metal/MetalRingBuffer.h"
#include "Runtime/Metal/MetalTextures.h"
#include "Runtime/Metal/MetalVertexDescriptors.h"

class DynamicMetalVBO;
class ImageReference;
class MetalBuffer;
class MetalCommandBuffer;
class MetalCommandQueue;
class MetalDevice;
class MetalRenderCommandEncoder;
class MetalRenderPipelineState;
class MetalDepthStencilState;
class GpuProgramUniforms;
class MetalTexture;
class GfxDeviceMetal;
class GpuProgramMetal;
struct FixedFunctionKey;
struct GraphicsCaps;
struct MetalVertexDescriptorEntry;

namespace FixedFunctionMetal
{
FixedFunctionKey BuildFixedFunctionKeyMetal(const GfxDeviceMetal& device, const VertexChannelMap& channels);
bool GetFixedFunctionProgramsMetal(GfxDeviceMetal& device, const VertexChannelMap& channels);
} // namespace FixedFunctionMetal

// The state that picks a pipeline, zero-filled before use so that its bytes compare exactly.
struct MetalPipelineKey
{
    const GpuProgramMetal* vertex;
    const GpuProgramMetal* fragment;
    const MetalVertexDescriptorEntry* layout;
    const DeviceBlendState* blend;
    uint32_t colorFormats[4];
    uint32_t depthFormat;
    uint32_t stencilFormat;
    // The fog mode for a pass's programs (their patched variant), 0 for generated ones (they fog themselves).
    int32_t fogVariant;
    int32_t samples;
    uint8_t depthWrite;
    uint8_t stencilPresent;
    uint8_t padding[6];
};

// The state that picks a depth-stencil state, zero-filled like the pipeline key.
struct MetalDepthStencilKey
{
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    uint8_t invertProjection;
    uint8_t padding[7];
};

// A colour or depth surface of the Metal device (the device's RenderSurfaceHandle points at one).
struct MetalRenderSurface
{
    enum Flags : uint32_t
    {
        kMipmaps = 0x2,
        kSRGB = 0x4,
        // A shadow map: read with depth comparisons.
        kShadowCompare = 0x8,
        kPlaceholder = 0x40,
        // With kMipmaps: the levels are made when a pass that drew into it ends.
        kGenerateMipmaps = 0x80,
    };

    int32_t textureID = 0;
    int width = 0;
    int height = 0;
    int samples = 1;
    uint32_t flags = 0;
    // 2: the contents may be dropped at the next pass start.
    uint8_t loadHint = 0;
    // 1: the contents need not be kept at the pass end.
    uint8_t storeHint = 0;
    bool color = false;
    bool backBuffer = false;
    MetalRef<MetalTexture> texture;
    // The resolve texture of a multisampled colour surface, the stencil texture of a depth surface.
    MetalRef<MetalTexture> second;
};

inline MetalRenderSurface* MetalSurfaceFromHandle(RenderSurfaceHandle handle)
{
    return reinterpret_cast<MetalRenderSurface*>(handle);
}
inline RenderSurfaceHandle HandleFromMetalSurface(MetalRenderSurface* surface)
{
    return reinterpret_cast<RenderSurfaceHandle>(surface);
}

// The targets of the render pass.
struct MetalRenderTargets
{
    MetalRenderSurface* colors[4] = {};
    MetalRenderSurface* depth = nullptr;
    int count = 0;
    int mipLevel = 0;
    int face = 0;
    bool operator==(const MetalRenderTargets&) const = default;
};

// One vertex of immediate mode, as the immediate vertex descriptor reads it (76 bytes).
struct MetalImmediateVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[4][3];
};
static_assert(sizeof(MetalImmediateVertex) == 76);

// The fixed-function state of one texture unit.
struct MetalTextureUnit
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    float constantColor[4] = {-1, -1, -1, -1};
    int32_t colorCombine = -1;
    int32_t alphaCombine = -1;
    uint8_t dimension = 0;
    uint8_t texGen = 255;
    bool identityMatrix = true;
    bool projected = false;
    bool coordinatesFromPosition = false;
    bool coordinatesFromNormal = false;
};

// The device on the Metal layer (Platform/Metal). It keeps the engine's render state, turns changes into dirty
// flags for the draw setup, and owns the state caches, textures and samplers of the device.
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    static constexpr int kStages = 6;
    static constexpr int kTextureSlots = 32;
    static constexpr int kStreams = 4;
    static constexpr int kTextureUnits = 8;
    static constexpr int kMaxLights = 8;
    static constexpr size_t kFogBufferBytes = 32768;
    static constexpr size_t kFogRecordBytes = 32;
    // Batches of immediate mode are cut at the first primitive boundary from here on.
    static constexpr int kImmediateBatchVertices = 2044;

    explicit GfxDeviceMetal(MetalDevice& device);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;
    // Waits until the frames handed to the shell have completed, their completion handlers included.
    void FinishRendering() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

    DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const GfxMaterialParams& material) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int* values) const override;

    TextureCombinersHandle* CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                   const Tintora::PropertySheet* props) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props) override;
    void SetupTextureCombinerUnits(TextureCombinersHandle* combiners, const TexEnvBindingRecord* texEnvs,
                                   const float (*texColors)[4]) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;
    bool IsShaderActive(ShaderType type) const override;
    // A program given back takes the pipelines made with it along: they are found by the programs' addresses,
    // which a later program may be given.
    void DeleteDeviceObject(GfxDeviceObject* object) override;
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const paramsBuffer[kShaderTypeCount]) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture) override;
    int AttachNativeTexture(TextureID texture, intptr_t nativeTexture) override;
    // Releases the id's texture and entry (the one operation this device adds).
    virtual void UnregisterNativeTexture(TextureID texture);
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    bool GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height, bool& backBuffer) const override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override;
    void SetDrawingDiscarded(bool discarded) override { m_Device->SetDrawsDiscarded(discarded); }

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    void BeforeDrawCall(bool immediateMode) override;

    bool IsTexCoordFromPosition(int unit) const override;
    bool IsTexCoordFromNormal(int unit) const override;
    bool AnyTexCoordFromPosition() const override;
    bool AnyTexCoordFromNormal() const override;
    void* GetNativeDevicePointer() override;
    intptr_t GetNativeTextureID(TextureID texture) override;

    // The render pass: 0 targets set and no pass begun, 1 a pass is open (its encoder made at its first use when a
    // clear began it), 2 the pass ended.
    enum PassState
    {
        kPassTargetsSet = 0,
        kPassOpen = 1,
        kPassEnded = 2,
    };
    // Whether the open pass was begun by a clear and nothing has used it yet (it has no encoder).
    bool IsPassPending() const { return m_PassPending; }
    // The queue command buffers come from (the main display's); without one the device makes its own.
    void SetCommandQueue(MetalCommandQueue* queue);
    PassState GetPassState() const { return m_PassState; }
    MetalRenderCommandEncoder* GetRenderEncoder() const { return m_Encoder.Get(); }
    const MetalRenderTargets& GetRenderTargets() const { return m_Targets; }
    MetalRenderSurface& GetBackBufferColor() { return m_BackColor; }
    MetalRenderSurface& GetBackBufferDepth() { return m_BackDepth; }

    // Frame hooks of the shell's Metal layer: the frame being recorded, and the last one the GPU completed
    // (called on a thread of the layer; it only stores the index).
    void StartFrame(uint32_t frameIndex);
    void FrameCompleted(uint32_t frameIndex);

    MetalDevice& GetMetalDevice() const { return *m_Device; }
    MetalConstantBufferRing& GetConstantRing() { return m_ConstantRing; }
    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetDepthStencilStateCount() const { return m_DepthStencilStates.size(); }
    // Binds a stream's buffer at its index (stream + 1) unless it is bound there already.
    void BindVertexStream(int stream, MetalBuffer* buffer, size_t offset);
    const VertexChannelMap& GetCurrentChannels() const { return m_Channels; }
    uint32_t GetCoordinatesFromPositionMask() const { return m_CoordinatesFromPositionMask; }
    uint32_t GetCoordinatesFromNormalMask() const { return m_CoordinatesFromNormalMask; }
    // One draw of n indices (or vertices) in the frame statistics; quads of dynamic geometry count n / 2.
    void CountDraw(GfxPrimitiveType kind, uint32_t n, uint32_t vertices, bool dynamic);
    MetalTextureTable& GetTextureTable() { return m_Textures; }
    // The 4 x 4 placeholder of transparent black (made on first use) under the id, sampled bilinear and clamped: a
    // texture with no picture yet (a camera's before its first frame) samples it, not an id with nothing behind it.
    void SetPlaceholderTexture(TextureID texture);
    MetalSamplerCache& GetSamplerCache() { return m_Samplers; }
    MetalVertexDescriptorCache& GetVertexDescriptors() { return m_VertexDescriptors; }
    MetalIndexScratch& GetIndexScratch() { return m_IndexScratch; }
    MetalBuffer* GetDefaultAttributeBuffer() const { return m_DefaultAttributes.Get(); }
    MetalBuffer* GetFogBuffer() const { return m_FogBuffer.Get(); }
    size_t GetFogBufferOffset() const { return m_FogOffset; }
    const MetalTextureUnit& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    int GetActiveTextureUnitCount() const { return m_ActiveUnitCount; }
    const MetalImmediateVertex& GetCurrentImmediateVertex() const { return m_ImmediateCurrent; }
    bool IsRasterStateChanged() const { return m_RasterChanged; }
    bool IsDepthStencilStateChanged() const { return m_DepthStencilChanged; }
    // The draw setup took the changes.
    void ClearStateChangedFlags() { m_RasterChanged = m_DepthStencilChanged = false; }
    uint32_t GetCurrentFrame() const { return m_FrameIndex; }
    uint32_t GetCompletedFrame() const { return m_CompletedFrame.load(std::memory_order_relaxed); }
    // Immediate batches drawn, and the vertices of the last one.
    int GetImmediateBatchCount() const { return m_ImmediateBatches; }
    int GetLastImmediateBatchVertices() const { return m_LastImmediateBatchVertices; }

private:
    void ResetTextureUnits();
    void ForgetProgram(const GpuProgram* program);
    void WriteFogRecord(const float values[4], const float color[4]);
    // Registers a new texture or reuses the id's when it matches; false when none could be made.
    MetalTexture* PrepareTexture(TextureID id, int type, uint32_t width, uint32_t height, uint32_t depth,
                                 uint32_t pixelFormat, uint32_t levels, size_t trackedBytes);

    friend int PrepareDrawMetal(GfxDeviceMetal& device, const MetalVertexDescriptorEntry* layout,
                                const VertexChannelMap& channels);
    friend MetalRenderPipelineState* GetPipelineStateMetal(GfxDeviceMetal& device, const MetalPipelineKey& key);
    friend MetalDepthStencilState* GetDepthStencilStateMetal(GfxDeviceMetal& device, const MetalDepthStencilKey& key);
    friend FixedFunctionKey FixedFunctionMetal::BuildFixedFunctionKeyMetal(const GfxDeviceMetal& device,
                                                                          const VertexChannelMap& channels);
    friend bool FixedFunctionMetal::GetFixedFunctionProgramsMetal(GfxDeviceMetal& device,
                                                                  const VertexChannelMap& channels);

    // Step 3 of the draw setup for a generated pair: its constant blocks reserved and filled from the built-in
    // values (texture units' constant colours and the material first).
    void WriteFixedFunctionConstants();

    // The render pass and the shell's frame hooks behind the free functions below.
    friend void MetalSetRenderTargets(GfxDeviceMetal& device, const MetalRenderTargets& targets);
    friend void MetalSetViewport(GfxDeviceMetal& device, int x, int y, int width, int height);
    friend void MetalSetScissorRect(GfxDeviceMetal& device, int x, int y, int width, int height);
    friend void MetalDisableScissor(GfxDeviceMetal& device);
    friend void MetalClear(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth,
                           int stencil);
    friend void MetalBeginRenderPass(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth,
                                     int stencil);
    friend void MetalEnsureRenderPass(GfxDeviceMetal& device);
    friend void MetalEndRenderPass(GfxDeviceMetal& device);
    friend MetalCommandBuffer* MetalEnsureCommandBuffer(GfxDeviceMetal& device);
    friend MetalRef<MetalCommandBuffer> MetalTakeCommandBuffer(GfxDeviceMetal& device);
    friend void MetalBeginFrame(GfxDeviceMetal& device, MetalRenderSurface* color, MetalRenderSurface* depth,
                                uint32_t frameIndex);
    friend void MetalSetBackBufferSurfaces(GfxDeviceMetal& device, const MetalRenderSurface* color,
                                           const MetalRenderSurface* depth);
    friend bool ReadPixelsMetal(GfxDeviceMetal& device, MetalRenderSurface& surface, int x, int y, int width,
                                int height, std::vector<uint8_t>& out, TextureFormat& format);
    void BeginRenderPass(uint32_t clearFlags, const float color[4], float depth, int stencil);
    void EnsureRenderPass();
    void EndRenderPass();
    MetalCommandBuffer* EnsureCommandBuffer();
    MetalRef<MetalCommandBuffer> TakeCommandBuffer();
    void BeginFrameWithSurfaces(MetalRenderSurface* color, MetalRenderSurface* depth, uint32_t frameIndex);
    void SetBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth);
    bool ReadPixels(MetalRenderSurface& surface, int x, int y, int width, int height, std::vector<uint8_t>& out,
                    TextureFormat& format);
    void BindTextures();
    void ApplyPendingProperties();
    void ApplyViewportAndScissor();
    void FinishPassTexture(MetalRenderSurface* color);
    bool OpenEncoder(const MetalRenderPassDescriptor& pass);
    void SubmitAndRestart();
    friend MetalRenderSurface* CreateRenderColorSurfaceMetal(GfxDeviceMetal& device, RenderTextureFormat format,
                                                             TextureID texture, TextureDimension dim, uint32_t flags,
                                                             int width, int height, int samples);
    friend MetalRenderSurface* CreateRenderDepthSurfaceMetal(GfxDeviceMetal& device, int depthFormat,
                                                             TextureID texture, TextureDimension dim, uint32_t flags,
                                                             int width, int height, int samples);
    friend void DestroyRenderSurfaceMetal(GfxDeviceMetal& device, MetalRenderSurface* surface);
    MetalRenderSurface* CreateSurface(bool color, TextureID texture, int width, int height, int samples,
                                      TextureDimension dim, uint32_t pixelFormat, uint32_t stencilFormat,
                                      uint32_t flags);

    MetalRef<MetalDevice> m_Device;
    MetalRef<MetalCommandQueue> m_Queue;
    MetalRef<MetalCommandBuffer> m_CommandBuffer;
    // The last buffer the shell took to commit: its completion handler reaches this device from the layer's
    // thread, so the device waits for it before it goes (buffers complete in commit order).
    MetalRef<MetalCommandBuffer> m_TakenCommandBuffer;
    MetalRef<MetalRenderCommandEncoder> m_Encoder;
    PassState m_PassState = kPassTargetsSet;
    // A pass a clear began waits for its first use: a clear of the same targets before then takes its place,
    // so a camera that clears and draws nothing before the next one clears costs no pass of its own.
    bool m_PassPending = false;
    MetalRenderPassDescriptor m_PendingPass;
    MetalRenderTargets m_Targets;
    // The targets of the pass that ended, for a draw that comes before new ones.
    MetalRenderTargets m_LastTargets;
    MetalRenderSurface m_BackColor;
    MetalRenderSurface m_BackDepth;

    // Per stage: the program last bound and whether it is active.
    GpuProgram* m_Programs[kStages] = {};
    const GpuProgramParameters* m_ProgramParams[kStages] = {};
    bool m_ActivePrograms[kStages] = {};

    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    bool m_RasterChanged = true;
    bool m_DepthStencilChanged = true;
    int m_StencilRef = -1;

    MetalBuffer* m_BoundStreams[kStreams] = {};
    int64_t m_BoundStreamOffsets[kStreams] = {-1, -1, -1, -1};
    int32_t m_BoundTextures[kStages][kTextureSlots];
    int32_t m_EncoderTextures[kStages][kTextureSlots];
    // A wanted texture is not yet on the encoder: every draw would otherwise scan all the slots.
    bool m_TexturesPending = true;
    MetalRenderPipelineState* m_LastPipeline = nullptr;
    MetalConstantBufferRing m_ConstantRing;
    // The programs and descriptions the next draw uses: the pass's, or the generated pair.
    GpuProgram* m_DrawPrograms[kStages] = {};
    const GpuProgramUniforms* m_DrawUniforms[kStages] = {};
    bool m_VertexColorsPresent = false;
    std::map<std::string, MetalRef<MetalRenderPipelineState>, std::less<>> m_Pipelines;
    // The key and pipeline of the last lookup that found one.
    std::string m_LastPipelineKey;
    MetalRenderPipelineState* m_LastPipelineFound = nullptr;
    // Pipelines whose program reads inputs the draw's layout left out: they read the default buffer.
    std::set<const MetalRenderPipelineState*> m_PipelinesReadingDefaults;
    std::map<std::string, MetalRef<MetalDepthStencilState>> m_DepthStencilStates;

    DeviceStateCache<BlendStateDesc, DeviceBlendState> m_BlendStates;
    DeviceStateCache<DepthStateDesc, DeviceDepthState> m_DepthStates;
    DeviceStateCache<StencilStateDesc, DeviceStencilState> m_StencilStates;
    DeviceStateCache<RasterStateDesc, DeviceRasterState> m_RasterStates;
    MetalVertexDescriptorCache m_VertexDescriptors;

    int m_Viewport[4] = {};
    int m_Scissor[4] = {};

    MetalTextureTable m_Textures;
    MetalSamplerCache m_Samplers;
    // The device's, not the process's: a texture of the layer must not outlive its device.
    MetalRef<MetalTexture> m_PlaceholderTexture;
    MetalIndexScratch m_IndexScratch;
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;

    std::vector<MetalImmediateVertex> m_Immediate;
    MetalImmediateVertex m_ImmediateCurrent = {};
    GfxPrimitiveType m_ImmediateKind = kPrimitiveTriangles;
    bool m_ImmediateColorGiven = false;
    int m_ImmediateBatches = 0;
    int m_LastImmediateBatchVertices = 0;
    VertexChannelMap m_Channels;

    MetalRef<MetalBuffer> m_DefaultAttributes;
    MetalRef<MetalBuffer> m_FogBuffer;
    size_t m_FogOffset = 0;
    float m_FogWritten[8];

    uint32_t m_FrameIndex = 0;
    uint32_t m_FrameSeenByBegin = 0;
    uint32_t m_FrameStartedByShell = 0;
    std::atomic<uint32_t> m_CompletedFrame{0};

    int m_NormalizationMode = -1;
    bool m_BackfaceFlip = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;

    MetalTextureUnit m_TextureUnits[kTextureUnits];
    int m_ActiveUnitCount = 0;
    uint32_t m_CoordinatesFromPositionMask = 0;
    uint32_t m_CoordinatesFromNormalMask = 0;

    Matrix4x4f m_World = Matrix4x4f::identity;
    Matrix4x4f m_Projection = Matrix4x4f::identity;
    mutable Matrix4x4f m_WorldView = Matrix4x4f::identity;
    mutable uint32_t m_MatrixDirty = 0;

    float m_MaterialAmbient[4] = {};
    float m_MaterialDiffuse[4] = {};
    float m_MaterialSpecular[4] = {};
    float m_MaterialEmissive[4] = {};
    float m_MaterialShininess = 0.0f;
    int32_t m_LightTypes[kMaxLights] = {};
    int m_EnabledLights = 0;
    int m_ColorMaterial = 0;
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
};

// The draw setup on the open encoder: programs (the generated pair without a pass's), constants, pipeline,
// depth-stencil and raster state, textures. 0 when the draw cannot be made (no layout, no pass, no programs or no
// pipeline): the caller leaves it out.
int PrepareDrawMetal(GfxDeviceMetal& device, const MetalVertexDescriptorEntry* layout,
                     const VertexChannelMap& channels);
// The device's pipeline of a key, made on the first use of the key; null (also kept) when it cannot be made.
MetalRenderPipelineState* GetPipelineStateMetal(GfxDeviceMetal& device, const MetalPipelineKey& key);
// The device's depth-stencil state of a key, made on the first use of the key.
MetalDepthStencilState* GetDepthStencilStateMetal(GfxDeviceMetal& device, const MetalDepthStencilKey& key);

// The render pass. New targets end the pass and reset the viewport and scissor to the first target's size at
// its mip level; viewport and scissor apply at once to an open encoder and to every new one. Clear flags: bit 0
// colour, bit 1 depth, bit 2 stencil; a clear begins a pass whose encoder is made at its first use.
void MetalSetRenderTargets(GfxDeviceMetal& device, const MetalRenderTargets& targets);
void MetalSetViewport(GfxDeviceMetal& device, int x, int y, int width, int height);
void MetalSetScissorRect(GfxDeviceMetal& device, int x, int y, int width, int height);
void MetalDisableScissor(GfxDeviceMetal& device);
void MetalClear(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth, int stencil);
void MetalBeginRenderPass(GfxDeviceMetal& device, uint32_t clearFlags, const float color[4], float depth, int stencil);
void MetalEnsureRenderPass(GfxDeviceMetal& device);
void MetalEndRenderPass(GfxDeviceMetal& device);
// The shell's frame hooks. The frame's command buffer (made from the main display's queue, else the device's own);
// the same, handed to the shell to commit and present (the device forgets it); the frame start, which makes the
// shell's back buffer the target (not loaded unless cleared); the GPU's report of a finished frame; the shell's
// surfaces as the back buffer (copied: the device keeps its own records).
MetalCommandBuffer* MetalEnsureCommandBuffer(GfxDeviceMetal& device);
MetalRef<MetalCommandBuffer> MetalTakeCommandBuffer(GfxDeviceMetal& device);
void MetalBeginFrame(GfxDeviceMetal& device, MetalRenderSurface* color, MetalRenderSurface* depth,
                     uint32_t frameIndex);
void MetalFrameCompleted(GfxDeviceMetal& device, uint32_t frameIndex);
void MetalSetBackBufferSurfaces(GfxDeviceMetal& device, const MetalRenderSurface* color,
                                const MetalRenderSurface* depth);
// The pixels of a surface's rectangle (origin bottom-left), rows top first; the pass ends and the frame's commands
// run first. False when the surface has no texture or the rectangle lies outside it.
bool ReadPixelsMetal(GfxDeviceMetal& device, MetalRenderSurface& surface, int x, int y, int width, int height,
                     std::vector<uint8_t>& out, TextureFormat& format);
// Render surfaces: a colour surface of a render-texture format (flag kSRGB picks the sRGB formats), a depth
// surface of a depth format (2 adds a stencil texture); null when the format has no pixel format or the texture
// cannot be made. Destroying one deletes its texture id's texture and frees the record.
MetalRenderSurface* CreateRenderColorSurfaceMetal(GfxDeviceMetal& device, RenderTextureFormat format, TextureID texture,
                                                  TextureDimension dim, uint32_t flags, int width, int height,
                                                  int samples);
MetalRenderSurface* CreateRenderDepthSurfaceMetal(GfxDeviceMetal& device, int depthFormat, TextureID texture,
                                                  TextureDimension dim, uint32_t flags, int width, int height,
                                                  int samples);
void DestroyRenderSurfaceMetal(GfxDeviceMetal& device, MetalRenderSurface* surface);
// A record filled anew (the given one, or a new one): a placeholder (flag kPlaceholder) keeps only its size, colour
// and back-buffer flags, one sample and the placeholder flag; any other gets its flags, texture id and 1-4 samples.
MetalRenderSurface* InitRenderSurfaceMetal(MetalRenderSurface* record, bool color, TextureID texture, uint32_t flags,
                                           int width, int height, int samples, bool backBuffer);
// A record without a texture of its own (a depth-only target's colour, a target without depth): it keeps the size.
MetalRenderSurface* CreatePlaceholderSurfaceMetal(bool color, int width, int height);
bool IsPlaceholderSurface(const MetalRenderSurface* surface);
// Registers a surface's texture in the device's table under the surface's texture id (a new id without a
// surface); returns the id.
TextureID RegisterSurfaceTextureMetal(GfxDeviceMetal& device, MetalRenderSurface* record, MetalTexture* texture);
void FreeRenderSurfaceRecordMetal(MetalRenderSurface* record);

// The capability record as this device reports it.
void InitMetalCaps(GraphicsCaps& caps, const MetalDevice& device);
// The device on the shell's Metal device at the rendering size; null without a Metal device.
GfxDeviceMetal* CreateGfxDeviceMetal(MetalDevice* device, int width, int height);
