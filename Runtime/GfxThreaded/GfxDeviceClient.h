#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxThreaded/DisplayListPatches.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/Threads/CommandStreamBuffer.h"

class GfxDeviceWorker;
class ThreadedDisplayList;
class ThreadedDynamicVBO;

// Where commands go while the client records (level 1) or not (level 0), with what a display list needs of the
// recording: its patches, whether it failed, the shader-stage flags and the fog state.
struct RecordingContext
{
    CommandStreamBuffer stream;
    DisplayListPatches patches;
    bool failed = false;
    bool shadersSet = false;
    uint8_t stageFlags[kShaderTypeCount] = {};
    // -1 not set, -2 disabled, otherwise the stream offset of the last fog record.
    int32_t fogState = -1;
    // The lists this recording calls, each holding one reference for the life of the list made from it.
    std::vector<ThreadedDisplayList*> calledLists;
    // The deepest nesting of the lists it calls.
    int32_t nesting = 0;
    // Whether it set texture stages up, and the client's texture masks it left (a call leaves them again).
    bool texturesSet = false;
    uint32_t textureMatrixMask = 0;
    uint32_t texGenMask = 0;

    void Reset();
};

// The graphics device the engine sees while a real device works elsewhere: every operation either calls the
// real device at once (the serialize flag clear: not threaded and not recording, or while the calling thread
// owns the real device) or is written as a command into a stream, which the render worker executes on the real
// device. What the engine asks often (matrices, viewport, scissor, stage flags, surfaces) is answered here.
// One thread (the main thread) uses the client.
class GfxDeviceClient final : public GfxThreadableDevice
{
public:
    static constexpr uint32_t kDefaultStreamSize = 0x800000;

    // threaded: a worker thread reads the main stream. withoutWorker: no worker object at all (the stream is
    // read elsewhere). externalBlock: the ring lives in caller memory of bufferSize bytes.
    GfxDeviceClient(bool threaded, bool withoutWorker, uint32_t bufferSize, void* externalBlock);
    ~GfxDeviceClient() override;

    // The factory's steps: the worker makes the real device (on its thread when threaded); the client takes its
    // properties. False when no real device could be made.
    bool StartWorker(int deviceType);
    void AttachRealDevice(GfxThreadableDevice* device);
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    GfxDeviceWorker* GetWorker() const { return m_Worker.get(); }
    bool IsThreadedClient() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    CommandStreamBuffer& GetMainStream() { return m_Contexts[0].stream; }
    CommandStreamBuffer& GetCurrentStream() { return *m_CurrentStream; }
    RecordingContext& GetCurrentContext() { return *m_CurrentContext; }
    // The device information a client without a real device fetched from the stream's reader.
    const std::vector<uint8_t>& GetDeviceInfo() const { return m_DeviceInfo; }
    void QueryDeviceInfo(int capacity);
    // How often a frame's begin waited for the worker to finish the previous present.
    int32_t GetPresentWaitCount() const { return m_PresentWaits; }
    // The time those waits took, in platform ticks.
    uint64_t GetPresentWaitTicks() const { return m_PresentWaitTicks; }
    uint32_t GetFenceCounter() const { return m_FenceCounter; }
    int32_t GetOwnershipCount() const { return m_OwnershipCount; }
    // Whose back buffer the shell set up: the size a render target of the back buffer has.
    void SetBackBufferSize(int width, int height);
    int GetBackBufferWidth() const;
    int GetBackBufferHeight() const;

    // Display lists: between these the client writes into the recording stream; EndRecording plays the list
    // once and gives it (with one reference) unless something recorded could not be repeated. One level deep:
    // a second BeginRecording is refused.
    bool BeginRecording();
    bool EndRecording(ThreadedDisplayList** outList);
    void ApplyFogDisabled();
    void ApplyFogParams(const GfxFogParams& fog);
    void ApplyStageFlags(const uint8_t flags[kShaderTypeCount]);
    void ApplyTextureMasks(uint32_t textureMatrixMask, uint32_t texGenMask);
    // A list's call command and its patch values into the current stream.
    void WriteDisplayListCall(ThreadedDisplayList& list);

    // The device buffer operations, each a command of its own layout; the engine's compute operations
    // reach them (no device of this platform does anything with them).
    void BufferOperationA(int32_t id, const void* data, uint32_t size);
    int32_t BufferOperationB(int32_t first, int32_t second, int32_t third);
    void BufferOperationC(int32_t a, int32_t b, int32_t c);
    void BufferOperationD(int32_t a, int32_t b);
    void BufferOperationE(int32_t a, int32_t b);
    void BufferOperationF();
    ClientHandleCell* BufferOperationG(const void* data, uint32_t size);
    void BufferOperationH(ClientHandleCell*& cell);
    // False (nothing written) for more than 16 entries.
    bool BufferOperationI(int count, const int32_t* values, ClientBufferRecord** out);
    bool BufferOperationJ(int count, ClientBufferRecord** records);
    void BufferOperationK(int32_t a, int32_t b, int32_t c, int32_t d);
    void BufferOperationL(int32_t value);
    bool BufferOperationM(int count, ClientHandleCell* const* cells, int32_t value, uint32_t size, const void* data,
                          const int32_t* first, const int32_t* second, const int32_t* third);
    bool BufferOperationN(int firstCount, const int32_t* firstA, const int32_t* firstB, int secondCount,
                          const int32_t* second, int thirdCount, const int32_t* thirdA, const int32_t* thirdB,
                          int fourthCount, const int32_t* fourthA, const int32_t* fourthB, const int32_t* fourthC);
    void BufferOperationO(ClientHandleCell* cell, int32_t a, int32_t b, int32_t c);
    void BufferOperationP(int32_t a, int32_t b, int32_t c);
    void BufferOperationQ(int32_t a, int32_t b, int32_t c);
    void BufferOperationR(int32_t value);
    bool BufferOperationS(int32_t value);
    // The device's texture size defaults: a pair answered by the worker.
    void GetTextureSizeDefaults(int32_t args[6], int32_t out[2]);

    // Runs task(data) where the real device's context is current: on the worker after what is written so far,
    // or at once while the calling thread owns the device (or nothing is threaded).
    void RunOnRenderThread(void (*task)(void*), void* data);

    // Writing commands (the vertex buffer proxies and display lists write through these).
    // A client whose reader is in another process (no worker, the ring in an external block) writes only the
    // commands that carry values: one with a pointer field is dropped with its payload (and said once).
    void WriteCommand(GfxCommand command) { WriteCommandId(int32_t(command)); }
    // The command's number, then its payload through the writer its row of the command table names (defined in
    // GfxCommandCodec.h, which the client's own files include).
    template <GfxCommand C, class... Args>
    decltype(auto) Send(Args&&... args);
    void WriteCommandId(int32_t id)
    {
        m_DroppingCommand = m_ValuesOnly && DropPointerCommand(id);
        if (!m_DroppingCommand)
            m_CurrentStream->WriteValueType(id, 4);
    }
    bool IsDroppingCommand() const { return m_DroppingCommand; }
    bool WritesValuesOnly() const { return m_ValuesOnly; }
    template <class T>
    void Write(const T& value)
    {
        if (!m_DroppingCommand)
            m_CurrentStream->WriteValueType(value, 4);
    }
    void WriteBytes(const void* data, uint32_t size, uint32_t alignment);
    // Room for a command's record in the current stream (null while the command is dropped).
    void* ReserveDrawRecord(uint32_t size)
    {
        return m_DroppingCommand ? nullptr : m_CurrentStream->GetWriteDataPointer(size, 4);
    }
    // Inline when it fits in half the stream (and always while recording), else in 4096-byte chunks.
    void WriteDataBlock(const void* data, uint32_t size);
    void WriteLargeBlock(const void* data, uint32_t size)
    {
        if (!m_DroppingCommand)
            m_CurrentStream->WriteLargeBlock(data, size, 4, 4096);
    }
    void Publish() { m_CurrentStream->PublishWrittenData(); }
    // After a draw: the worker is shown what was written once a few kilobytes have gathered (a publish costs two
    // memory barriers); presents, clears, target changes and synchronous calls publish at once.
    static constexpr uint32_t kDrawPublishBytes = 4096;
    void PublishAfterDraw()
    {
        const CommandStreamState& writer = m_CurrentStream->GetWriterState();
        if (writer.wrapCount == writer.publishedWrapCount &&
            writer.position - writer.publishedPosition < kDrawPublishBytes)
            return;
        Publish();
    }
    // Publishes and waits for the worker's reply.
    void SubmitAndWait();
    void MarkRecordingFailed() { m_CurrentContext->failed = true; }
    bool IsRecordingList() const { return m_RecordingDepth > 0; }
    // The engine wrote built-in shader values on this thread: the changed ones go to the real device.
    void SyncBuiltinParams();
    void SetBuiltinParamsSynced();
    // Records a float or vector reference: its current value into the stream, and a patch when it comes from a
    // property.
    void WriteFloatRef(const Tintora::FloatRef& ref, const Tintora::PropertySheet* props);
    void WriteColorRef(const Tintora::ColorRef& ref, const Tintora::PropertySheet* props);

    // The device interface.
    void InvalidateState() override;
    void BeforePluginEvent() override {}
    void AfterPluginEvent() override {}
    void SetDeviceOption(int option) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void RecordSetBlendState(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                             const Tintora::PropertySheet* props) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_WorldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_ViewMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_ProjectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_DeviceProjectionMatrix; }
    void SetScaleParam(float value) override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordSetMaterial(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                           const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                           const Tintora::FloatRef& shininess, const Tintora::PropertySheet* props) override;
    void SetMaterial(const GfxMaterialParams& material) override;
    void RecordSetColor(const Tintora::ColorRef& color, const Tintora::PropertySheet* props) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    void GetScissorRect(int* values) const override;
    TextureCombinersHandle* CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                   const Tintora::PropertySheet* props) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetMaterialProperties(const Vector4f* values, const int32_t* names, size_t count,
                               const int32_t* textureDims) override;
    GpuProgram* CreateGpuProgram(const char* source, GpuProgramParameters& output) override;
    // Prepares the stages' fog variants and value blocks here, then sends them (patched while recording), or
    // hands them to the real device at once.
    void SetShadersMainThread(Tintora::SubProgram* const programs[kShaderTypeCount],
                              const Tintora::PropertySheet* props) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(Tintora::SubProgram* subprogram) override;
    void DeleteDeviceObject(GfxDeviceObject* object) override;
    void RegisterUniformBuffer(int nameID, int size) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void RecordEnableFog(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                         const Tintora::FloatRef& density, const Tintora::ColorRef& color,
                         const Tintora::PropertySheet* props) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    // Skinning and batching: a threaded client's real device skins and batches on the worker; without a worker
    // thread the real device does it at once.
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(SkinMeshInfo& skin, VBO* vbo) override;
    void EndSkinning() override;
    bool BeginStaticBatching(const VertexChannelMap& channels, GfxPrimitiveType topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase, uint32_t firstIndexByte,
                         uint32_t indexCount) override;
    void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType) override;
    bool BeginDynamicBatching(const VertexChannelMap& channels, uint32_t channelMask, uint32_t maxVertices,
                              uint32_t maxIndices, GfxPrimitiveType topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indexBase, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void EndDynamicBatching(int transformType) override;
    int DynamicBatchGeometry(const Matrix4x4f& matrix, const void* vertices, int vertexCount, const uint16_t* indices,
                             int indexCount, ColorRGBA32 color) override;
    void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* skinData, bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mipLevel, int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle surface) override;
    void ResetActiveSurfaceLoadFlags() override;
    void ResetSurfaceLoadFlag(RenderSurfaceHandle surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    bool GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height, bool& backBuffer) const override;
    void ConfigureRenderSurface(RenderSurfaceHandle surface, int a, int b) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture) override;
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
    void GetDefaultPair(int* outPair, int a, int b, int c, int d, int e, int f) override;
    void SubmitDataBlock(int a, int b, int c, int d, const void* data, int dataSize, int e) override;
    // The device's texture data operation (its interface slot is SubmitDataBlock): four values, the data, one
    // value; the data travels only when there is some.
    void UploadTextureData(int32_t a, int32_t b, int32_t c, int32_t d, const void* data, uint32_t dataSize, int32_t e);
    bool IsValidState() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override { PresentFrame(nullptr); }
    void PresentFrame(const GfxPresentRecord* record) override;
    bool IsReadyToBeginFrame() override;
    bool HandleInvalidState() override;
    void ResetDynamicResources() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // Before every draw (the buffers call it directly): surfaces drawn into, and the built-ins written since.
    void BeforeDrawCall(bool) override
    {
        if (m_SurfaceLoadTracking)
            MarkActiveSurfacesDrawn();
        if (GetBuiltinParamValues().GetChangeCount() != m_BuiltinsSentCount)
            SyncBuiltinParams();
    }
    bool IsTexCoordFromPosition(int unit) const override;
    bool IsTexCoordFromNormal(int unit) const override;
    bool AnyTexCoordFromPosition() const override;
    bool AnyTexCoordFromNormal() const override;
    void ReservedHookB(int value) override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void SynchronizeStats() override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void RestoreAfterContextLoss() override {}
    RenderTextureFormat GetDefaultRenderTextureFormat() const override;
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override;
    void* GetNativeDevicePointer() override;
    intptr_t GetNativeTextureID(TextureID texture) override;
    intptr_t LookupTexture(TextureID texture) override;
    void IssuePluginEvent(int eventID) override;
    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override;
    void ComputeBufferOpA(ComputeBufferID buffer, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void ComputeBufferOpB(int a, int b) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    intptr_t ComputeProgramOpA(const void* code, size_t codeSize) override;
    void ComputeProgramOpB(intptr_t& program) override;
    void ComputeProgramOpC(int count, const int32_t* values, intptr_t* outputs) override;
    void ComputeProgramOpD(int count, const intptr_t* objects) override;
    void CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID buffer) override;
    void ComputeProgramOpE(int count, const intptr_t* objects, int32_t value, uint32_t dataSize, const void* data,
                           const int32_t* first, const int32_t* second, const int32_t* third) override;
    void ComputeProgramOpF(int firstCount, const int32_t* firstA, const int32_t* firstB, int secondCount,
                           const int32_t* second, int thirdCount, const int32_t* thirdA, const int32_t* thirdB,
                           int fourthCount, const int32_t* fourthA, const int32_t* fourthB,
                           const int32_t* fourthC) override;
    void ComputeProgramOpG(intptr_t object, int a, int b, int c) override;
    void ComputeProgramOpH(int a, int b, int c) override;
    void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset) override;
    void ComputeProgramOpI(int value) override;
    void ReservedHookE(int value) override;

    // The threadable side: programs with prepared value blocks, fog variants and combiner units.
    bool IsCombinerSupported(uint32_t combiner) const override;
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const paramsBuffer[kShaderTypeCount]) override;
    int PrepareFogVariant(GpuProgram* program, int fogMode, GpuProgramUniforms& uniforms,
                          VertexChannelMap& channels) override;
    int AttachNativeTexture(TextureID texture, intptr_t nativeTexture) override;

private:
    template <class Record, class Desc>
    using StateMap = std::map<std::vector<uint8_t>, std::unique_ptr<Record>>;

    void UpdateTextureMasks(int unit, int texGen);
    // The current context's stage flags for the stages' programs.
    void SetStageFlags(GpuProgram* const programs[kShaderTypeCount]);
    // While recording: a patch for a value found in the sheet at a stream offset (a fixed value gets none).
    void AddPropertyPatch(std::vector<PropertyPatch>& list, int name, int source, const void* address,
                          uint32_t offset);
    void AddValueBlockPatches(const GpuProgramUniforms& uniforms, const Tintora::PropertySheet& props,
                              const uint8_t* block, uint32_t offset);
    void AddTexEnvPatch(int textureName, int matrixName, int dimension, int slot, const Tintora::PropertySheet& props,
                        uint32_t offset);
    void AddCombinerPatches(const ClientCombinersRecord& record, int units, const Tintora::PropertySheet* props,
                            uint32_t offset);
    // SetRenderTargets and its one-target form, which differ only in the command they write.
    void SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face,
                    bool oneTarget);
    void TrackLoadStateChange(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth);
    RenderSurfaceHandle RealSurface(RenderSurfaceHandle handle, bool color) const;
    void ResetMatrices();
    bool WaitForPresent();
    bool DropPointerCommand(int32_t id);
    void MarkActiveSurfacesDrawn();
    // What a batch's draws leave as the world matrix on the real device, which the client answers from.
    void NoteBatchWorldMatrix(const Matrix4x4f& matrix);

    std::unique_ptr<GfxDeviceWorker> m_Worker;
    GfxThreadableDevice* m_RealDevice = nullptr;
    bool m_Threaded;
    bool m_Serialize;
    bool m_ValuesOnly = false;
    bool m_DroppingCommand = false;
    std::vector<int32_t> m_DroppedCommands;
    int32_t m_RecordingDepth = 0;
    RecordingContext m_Contexts[2];
    RecordingContext* m_CurrentContext;
    CommandStreamBuffer* m_CurrentStream;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;
    std::map<std::vector<uint8_t>, std::unique_ptr<ClientBlendStateRecord>> m_BlendStates;
    std::map<std::vector<uint8_t>, std::unique_ptr<ClientDepthStateRecord>> m_DepthStates;
    std::map<std::vector<uint8_t>, std::unique_ptr<ClientStencilStateRecord>> m_StencilStates;
    std::map<std::vector<uint8_t>, std::unique_ptr<ClientRasterStateRecord>> m_RasterStates;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ViewMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_DeviceProjectionMatrix;
    Matrix4x4f m_ViewProjectionMatrix;
    mutable Matrix4x4f m_WorldViewMatrix;
    mutable uint32_t m_MatrixDirty = 7;
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    int32_t m_ScissorState = -1;
    ClientSurfaceRecord* m_ActiveColors[4] = {};
    ClientSurfaceRecord* m_ActiveDepth = nullptr;
    std::unique_ptr<ClientSurfaceRecord> m_BackBufferColor;
    std::unique_ptr<ClientSurfaceRecord> m_BackBufferDepth;
    int32_t m_OwnershipCount = 0;
    uint32_t m_FenceCounter = 0;
    int32_t m_PresentNumber = 0;
    bool m_PresentPending = false;
    int32_t m_PresentWaits = 0;
    uint64_t m_PresentWaitTicks = 0;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    bool m_SurfaceLoadTracking = false;
    uint32_t m_TextureMatrixMask = 0;
    uint32_t m_TexGenMask = 0;
    // The sprites sent in the open dynamic batch.
    int32_t m_BatchedGeometry = 0;
    GfxVertexLight m_Lights[8];
    float m_Ambient[4] = {};
    std::vector<uint8_t> m_DeviceInfo;
    // What the real device last got of the built-in shader values written on this thread.
    std::unique_ptr<BuiltinShaderParamValues> m_BuiltinsSent;
    uint32_t m_BuiltinsSentCount = 0;
};

// The factory of the threaded device: a client for the flags (threaded, without worker) over a real device of
// the type made by its worker; null when none could be made.
GfxDevice* CreateGfxDeviceClient(int deviceType, uint8_t flags, size_t commandBufferSize, void* externalBlock);
