#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class DynamicVBO;
class GpuProgram;
class GpuProgramParameters;
class GpuProgramUniforms;
class GPUSkinningInfo;
class ImageReference;
class ListElement;
class RenderTexture;
class VBO;
struct ColorRGBA32;
struct SkinMeshInfo;
struct VertexBufferData;
struct VertexChannelMap;
namespace Tintora
{
class PropertySheet;
class SubProgram;
struct TextureBinding;
struct FloatRef;
struct ColorRef;
} // namespace Tintora

// What a caller may give a present beside the frame (40 bytes, carried whole through the threaded device).
struct GfxPresentRecord
{
    uint32_t words[10];
};
static_assert(sizeof(GfxPresentRecord) == 40);

// An object the device made and the caller gives back through DeleteDeviceObject.
class GfxDeviceObject
{
public:
    virtual ~GfxDeviceObject() = default;
};

// A texture-combiner set of a pass without programs: the stage count and the shader's stage descriptions.
struct TextureCombinersHandle
{
    int count = 0;
    const Tintora::TextureBinding* texEnvs = nullptr;
};

struct TexEnvBindingRecord;
// How devices read a pass's stage descriptions, whose type belongs to the shaders module above them (which
// installs the reader): a stage's combiner words, and its texture binding and constant colour through the
// property sheet.
struct TextureStageReader
{
    void (*combiners)(const Tintora::TextureBinding* stages, int index, uint32_t& color, uint32_t& alpha) = nullptr;
    void (*resolve)(const Tintora::TextureBinding* stages, int index, const Tintora::PropertySheet* props,
                    TexEnvBindingRecord& binding, float constantColor[4]) = nullptr;
};
void SetTextureStageReader(const TextureStageReader& reader);
const TextureStageReader& GetTextureStageReader();

// A texture binding as a GPU program's value block carries it (80 bytes).
struct TexEnvBindingRecord
{
    int32_t textureID = 0;
    int32_t reserved = 0;
    float mipBias = 0.0f;
    uint16_t flags = 0; // bits 0-3 dimension, 4-7 texture-coordinate generation, 8 identity matrix
    uint16_t padding = 0;
    float matrix[16] = {};
};
static_assert(sizeof(TexEnvBindingRecord) == 80);

// The one rendering interface. Exactly one device exists while the player runs (GetGfxDevice); every renderer
// draws through its operations. Operations a device does not support do nothing and answer 0, false or null.
// Main thread only, except the identifier counters.
class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forgets every cached state and puts the API into a known default.
    virtual void InvalidateState() = 0;
    virtual void BeforePluginEvent();
    virtual void AfterPluginEvent();
    virtual void SetDeviceOption(int option) { m_DeviceOption = option; }
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);

    // Identical descriptions give the same object, alive until the device goes.
    virtual DeviceBlendState* CreateBlendState(const BlendStateDesc& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const DepthStateDesc& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const StencilStateDesc& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const RasterStateDesc& state) = 0;

    // The recording variants get a pass's values unresolved, with the sheet that resolves them when the recorded
    // list plays.
    virtual void RecordSetBlendState(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                                     const Tintora::PropertySheet* props);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool) {}
    virtual bool GetSRGBWrite() { return false; }
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetWireframe(bool) {}
    virtual bool GetWireframe() const { return false; }

    // Transform type bits: 0-1 the normal-scaling mode, bit 2 the backface flip.
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    // Also recomputes the built-in view-projection and resets the world matrix to identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& outMatrix) const = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    // The per-draw "orrin_Scale" vector becomes (0, 0, 0, value).
    virtual void SetScaleParam(float value);
    virtual void SetNormalizationBackface(NormalizationMode mode, bool backface) = 0;
    virtual void SetFixedFunctionLighting(bool /*on*/, bool /*separateSpecular*/, int /*colorMaterial*/) {}
    virtual void RecordSetMaterial(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                                   const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                                   const Tintora::FloatRef& shininess, const Tintora::PropertySheet* props);
    virtual void SetMaterial(const GfxMaterialParams& /*material*/) {}
    virtual void RecordSetColor(const Tintora::ColorRef& color, const Tintora::PropertySheet* props);
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int* values) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int* values) const = 0;

    virtual TextureCombinersHandle* CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                           const Tintora::PropertySheet* props);
    // Frees the set and nulls the reference.
    virtual void DeleteTextureCombiners(TextureCombinersHandle*& combiners);
    virtual void SetTextureCombiners(TextureCombinersHandle* /*combiners*/, const Tintora::PropertySheet* /*props*/) {}
    virtual void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                            float bias) = 0;
    virtual void SetTextureParams(TextureID /*texture*/, TextureDimension /*dim*/, TextureFilterMode /*filter*/,
                                  TextureWrapMode /*wrap*/, int /*anisoLevel*/, bool /*hasMipMap*/, int /*colorSpace*/)
    {
    }
    virtual void SetTextureTransform(int /*unit*/, TextureDimension /*dim*/, int /*texGen*/, bool /*identity*/,
                                     const float /*matrix*/[16])
    {
    }
    virtual void SetTextureName(TextureID /*texture*/, const char* /*name*/) {}
    // Replaces the device's property arrays with the block's vector values and their name indices.
    // Per-draw values of a renderer for the next draw: vectors by property name, a 4 x 4 matrix as its four
    // columns in a row under one name; where textureDims gives a dimension above 0 the value is a texture, its
    // device id in the first word.
    virtual void SetMaterialProperties(const Vector4f* values, const int32_t* names, size_t count,
                                       const int32_t* textureDims = nullptr);
    virtual GpuProgram* CreateGpuProgram(const char* source, GpuProgramParameters& output);
    // One sub-program per stage (null for none), its values taken from the sheet.
    virtual void SetShadersMainThread(Tintora::SubProgram* const programs[kShaderTypeCount],
                                      const Tintora::PropertySheet* props) = 0;
    virtual bool IsShaderActive(ShaderType /*type*/) const { return false; }
    virtual void DestroySubProgram(Tintora::SubProgram* /*subprogram*/) {}
    // Deletes a device-made object through its virtual destructor; null is ignored.
    virtual void DeleteDeviceObject(GfxDeviceObject* object);
    virtual void RegisterUniformBuffer(int /*nameID*/, int /*size*/) {}

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;
    virtual void RecordEnableFog(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                                 const Tintora::FloatRef& density, const Tintora::ColorRef& color,
                                 const Tintora::PropertySheet* props);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // CPU skinning jobs between BeginSkinning and EndSkinning run on the job scheduler's workers.
    virtual void BeginSkinning(int maxSkinCount);
    // Maps the buffer's stream 0 as the job's output when a buffer is given; false (job not queued, its
    // buffer released) when that fails.
    virtual bool SkinMesh(SkinMeshInfo& skin, VBO* vbo);
    virtual void EndSkinning();

    virtual bool BeginStaticBatching(const VertexChannelMap& channels, GfxPrimitiveType topology);
    // indexBase: the mesh's whole index buffer; the mesh's indices start firstIndexByte bytes into it.
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                 uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType);
    // False when the dynamic buffer has no room; the caller then draws the meshes one by one.
    virtual bool BeginDynamicBatching(const VertexChannelMap& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const uint16_t* indexBase, uint32_t firstIndexByte,
                                  uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);
    // Sprite geometry: vertices of a position (3 floats) and a texture coordinate (2 floats). Returns the mesh
    // count of the batch.
    virtual int DynamicBatchGeometry(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount, ColorRGBA32 color);
    virtual void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls);

    virtual GPUSkinningInfo* CreateGPUSkinningInfo() { return nullptr; }
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* /*info*/) {}
    virtual void SkinOnGPU(GPUSkinningInfo* /*info*/, bool /*lastThisFrame*/) {}
    virtual void UpdateSkinSourceData(GPUSkinningInfo* /*info*/, const void* /*vertData*/, const void* /*skinData*/,
                                      bool /*dirty*/)
    {
    }
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* /*info*/, int /*boneCount*/, const Matrix4x4f* /*poses*/) {}

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID /*texture*/, int /*width*/, int /*height*/,
                                                         int /*samples*/, int /*depth*/, TextureDimension /*dim*/,
                                                         RenderTextureFormat /*format*/, uint32_t /*createFlags*/)
    {
        return nullptr;
    }
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID /*texture*/, int /*width*/, int /*height*/,
                                                         int /*samples*/, TextureDimension /*dim*/, int /*depthFormat*/,
                                                         uint32_t /*createFlags*/)
    {
        return nullptr;
    }
    // Nulls the handle; a null handle is ignored.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface);
    virtual void SetRenderTargets(int /*count*/, const RenderSurfaceHandle* /*colors*/, RenderSurfaceHandle /*depth*/,
                                  int /*mipLevel*/, int /*face*/)
    {
    }
    virtual void SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mipLevel, int face);
    virtual void ResolveColorSurface(RenderSurfaceHandle /*source*/, RenderSurfaceHandle /*destination*/) {}
    virtual void DiscardContents(RenderSurfaceHandle /*surface*/) {}
    virtual void ResetActiveSurfaceLoadFlags() {}
    virtual void ResetSurfaceLoadFlag(RenderSurfaceHandle /*surface*/) {}
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle /*color*/, RenderSurfaceHandle /*depth*/) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int /*index*/) { return nullptr; }
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() { return nullptr; }
    virtual RenderSurfaceHandle GetBackBufferColorSurface() { return m_BackBufferColor; }
    virtual RenderSurfaceHandle GetBackBufferDepthSurface() { return m_BackBufferDepth; }
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle color) { m_BackBufferColor = color; }
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle depth) { m_BackBufferDepth = depth; }
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    // The size of a surface and whether it is one of the back buffer's; false (nothing written) for null or a
    // handle the device does not know.
    virtual bool GetRenderSurfaceInfo(RenderSurfaceHandle /*surface*/, int& /*width*/, int& /*height*/,
                                      bool& /*backBuffer*/) const
    {
        return false;
    }
    virtual void ConfigureRenderSurface(RenderSurfaceHandle /*surface*/, int, int) {}

    virtual TextureID CreateTextureID();
    // Identifiers are never reused.
    virtual void FreeTextureID(TextureID /*texture*/) {}
    virtual intptr_t GetNativeTexturePointer(TextureID texture) { return texture.m_ID; }
    virtual void UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture);
    virtual void UploadTexture2D(TextureID /*texture*/, TextureDimension /*dim*/, const uint8_t* /*data*/,
                                 int /*dataSize*/, int /*width*/, int /*height*/, TextureFormat /*format*/,
                                 int /*mipCount*/, uint32_t /*uploadFlags*/, int /*skipMipLevels*/, int /*usageMode*/,
                                 int /*colorSpace*/)
    {
    }
    virtual void UploadTextureSubData2D(TextureID /*texture*/, const uint8_t* /*data*/, int /*dataSize*/,
                                        int /*mipLevel*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                                        TextureFormat /*format*/, int /*colorSpace*/)
    {
    }
    virtual void UploadTextureCube(TextureID /*texture*/, const uint8_t* /*data*/, int /*dataSize*/,
                                   int /*faceDataSize*/, int /*size*/, TextureFormat /*format*/, int /*mipCount*/,
                                   uint32_t /*uploadFlags*/, int /*colorSpace*/)
    {
    }
    virtual void UploadTexture3D(TextureID /*texture*/, const uint8_t* /*data*/, int /*dataSize*/, int /*width*/,
                                 int /*height*/, int /*depth*/, TextureFormat /*format*/, int /*mipCount*/,
                                 uint32_t /*uploadFlags*/)
    {
    }
    virtual void DeleteTexture(TextureID /*texture*/) {}
    virtual void GetDefaultPair(int* outPair, int, int, int, int, int, int);
    virtual void SubmitDataBlock(int, int, int, int, const void* /*data*/, int /*dataSize*/, int) {}

    virtual bool IsValidState() { return true; }
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentToScreen() = 0;
    // A caller may hand the present a record of its own; no device here reads one.
    virtual void PresentFrame(const GfxPresentRecord* /*record*/) { PresentToScreen(); }
    virtual bool IsReadyToBeginFrame() { return true; }
    // While set, the driver discards what is drawn and cleared: every call is still made, so the engine does all
    // of its work, but nothing is rasterised (a headless run that saves only some frames skips the fill of the
    // others). Devices without the means draw as usual.
    virtual void SetDrawingDiscarded(bool /*discarded*/) {}
    virtual bool HandleInvalidState() { return true; }
    virtual void ResetDynamicResources() {}
    virtual void FinishRendering() {}
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t /*fence*/) {}
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Kind 0 a cube of half-extent `radius`, kind 1 a dodecahedron around a sphere of that radius.
    virtual void ImmediateShape(float x, float y, float z, float radius, int shape);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType type) = 0;
    virtual void ImmediateEnd() = 0;

    virtual bool CaptureScreenshot(int /*left*/, int /*bottom*/, int /*width*/, int /*height*/, uint8_t* /*rgba32*/)
    {
        return false;
    }
    virtual bool ReadbackImage(ImageReference& /*image*/, int /*left*/, int /*bottom*/, int /*width*/, int /*height*/,
                               int /*destX*/, int /*destY*/)
    {
        return false;
    }
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle /*color*/, RenderSurfaceHandle /*depth*/, int /*x*/,
                                       int /*y*/, int /*width*/, int /*height*/)
    {
    }
    virtual void BeforeDrawCall(bool /*immediateMode*/) {}
    virtual void ReservedHookA(int) {}
    // Texture coordinates of the unit generated from positions (or normals) while no GLSL program is bound. The
    // Metal and client devices' texture-matrix and tex-gen queries (IsTextureMatrixUsed, IsTexGenUsed,
    // AnyTextureMatrixUsed, AnyTexGenUsed) are these four, in this order.
    virtual bool IsTexCoordFromPosition(int /*unit*/) const { return false; }
    virtual bool IsTexCoordFromNormal(int /*unit*/) const { return false; }
    virtual bool AnyTexCoordFromPosition() const { return false; }
    virtual bool AnyTexCoordFromNormal() const { return false; }
    virtual void ReservedHookB(int) {}

    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats();
    virtual void RestoreStats();
    virtual void SynchronizeStats() {}
    virtual int GetCurrentTargetWidth() const { return 0; }
    virtual int GetCurrentTargetHeight() const { return 0; }
    virtual void ReservedHookC(int) {}
    virtual void ReservedHookD(int) {}
    virtual void RestoreAfterContextLoss() {}
    // The device's answers to GetCurrentAntiAliasing and GetDefaultAntiAliasing: the formats its render textures
    // get by default.
    virtual RenderTextureFormat GetDefaultRenderTextureFormat() const { return kRTFormatARGB32; }
    virtual RenderTextureFormat GetDefaultHDRRenderTextureFormat() const { return kRTFormatARGBHalf; }
    virtual void* GetNativeDevicePointer() { return nullptr; }
    virtual intptr_t GetNativeTextureID(TextureID /*texture*/) { return 0; }
    // The native texture recorded for the identifier, 0 when none is.
    virtual intptr_t LookupTexture(TextureID texture);
    // Calls every native rendering plug-in with the event, each call bracketed by the plug-in hooks.
    virtual void IssuePluginEvent(int eventID);
    virtual ComputeBufferID CreateBufferID();
    virtual void FreeBufferID(ComputeBufferID /*id*/) {}

    // Compute buffers, programs and random-write targets: no device here implements them.
    virtual void SetComputeBufferData(ComputeBufferID /*buffer*/, const void* /*data*/, size_t /*size*/) {}
    virtual void ComputeBufferOpA(ComputeBufferID /*buffer*/, void* /*destination*/, size_t /*size*/) {}
    virtual void CopyComputeBufferCount(ComputeBufferID /*source*/, ComputeBufferID /*destination*/,
                                        uint32_t /*destinationOffset*/)
    {
    }
    virtual void ComputeBufferOpB(int, int) {}
    virtual void SetRandomWriteTargetBuffer(int /*index*/, ComputeBufferID /*buffer*/) {}
    virtual void ClearRandomWriteTargets() {}
    // The program operations pass device objects as words: OpA makes one, OpB releases it (and clears the
    // word), OpC makes one per value into `outputs`, OpD releases `count` of them. Lists hold at most 16 entries.
    virtual intptr_t ComputeProgramOpA(const void* /*code*/, size_t /*codeSize*/) { return 0; }
    virtual void ComputeProgramOpB(intptr_t& /*program*/) {}
    virtual void ComputeProgramOpC(int /*count*/, const int32_t* /*values*/, intptr_t* /*outputs*/) {}
    virtual void ComputeProgramOpD(int /*count*/, const intptr_t* /*objects*/) {}
    virtual void CreateComputeBuffer(ComputeBufferID /*buffer*/, size_t /*count*/, size_t /*stride*/,
                                     uint32_t /*flags*/)
    {
    }
    virtual void DestroyComputeBuffer(ComputeBufferID /*buffer*/) {}
    // Per entry an object and three values, with one value and a block of data for all.
    virtual void ComputeProgramOpE(int /*count*/, const intptr_t* /*objects*/, int32_t /*value*/, uint32_t /*dataSize*/,
                                   const void* /*data*/, const int32_t* /*first*/, const int32_t* /*second*/,
                                   const int32_t* /*third*/)
    {
    }
    // Four counted lists: pairs, single values, pairs and triples.
    virtual void ComputeProgramOpF(int /*firstCount*/, const int32_t* /*firstA*/, const int32_t* /*firstB*/,
                                   int /*secondCount*/, const int32_t* /*second*/, int /*thirdCount*/,
                                   const int32_t* /*thirdA*/, const int32_t* /*thirdB*/, int /*fourthCount*/,
                                   const int32_t* /*fourthA*/, const int32_t* /*fourthB*/, const int32_t* /*fourthC*/)
    {
    }
    virtual void ComputeProgramOpG(intptr_t /*object*/, int, int, int) {}
    virtual void ComputeProgramOpH(int, int, int) {}
    virtual void DrawProceduralIndirect(GfxPrimitiveType /*topology*/, ComputeBufferID /*buffer*/, uint32_t /*offset*/)
    {
    }
    virtual void ComputeProgramOpI(int) {}
    virtual int ReservedQuery() { return 0; }
    virtual void ReservedHookE(int) {}

    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    int GetRenderer() const { return m_Renderer; }
    bool UsesGLConventions() const { return m_UsesOpenGLTextureCoords; }
    // A projection as the caller gives it, made the device's: on a device whose clip depth runs 0..1 the depth is
    // remapped from -1..1, and the y row negated while the projection is inverted.
    Matrix4x4f ConvertProjectionForDevice(const Matrix4x4f& projection) const;
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetFramebufferDepthFormat() const { return m_FramebufferDepthFormat; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }
    bool IsRecording() const { return m_IsRecording; }
    // Set on the real devices: shader passes hand them ready uniform value blocks (SetShaders) and prepare each
    // stage's fog variant first, instead of handing over their sub-programs (SetShadersMainThread).
    bool AppliesShaderUniforms() const { return m_AppliesShaderUniforms; }
    int GetDeviceOption() const { return m_DeviceOption; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    // Bytes of every render texture's surfaces, kept by the render textures themselves.
    int64_t GetRenderTextureBytes() const { return m_RenderTextureBytes; }
    void AddRenderTextureBytes(int64_t delta) { m_RenderTextureBytes += delta; }
    // Render textures share the screen's bottom-left origin, so nothing drawn into them is flipped.
    bool UsesBottomLeftRenderTargets() const { return m_BottomLeftRenderTargets; }

    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    const std::vector<Vector4f>& GetMaterialPropertyValues() const { return m_PropertyValues; }
    const std::vector<int32_t>& GetMaterialPropertyNames() const { return m_PropertyNames; }
    const std::vector<int32_t>& GetMaterialPropertyTextureDims() const { return m_PropertyTextureDims; }
    // The device used the queued values for a draw.
    void ClearMaterialProperties();
    // Per program stage, where the active program takes its per-draw built-ins (the device's empty table while
    // the stage has none).
    const BuiltinShaderParamIndices& GetBuiltinParamIndices(ShaderType stage) const
    {
        return *m_BuiltinParamIndices[stage];
    }
    void SetBuiltinParamIndices(ShaderType stage, const BuiltinShaderParamIndices* indices);

    // The device's vertex buffers, for rebuilding after a context loss.
    ListElement& GetVBOList() { return *m_VBOList; }

    // Clears flags and statistics and starts an empty vertex-buffer list; devices call it once more from their
    // own constructor.
    void CommonInit();

protected:
    // A device that records display lists says so while it records.
    void SetRecording(bool recording) { m_IsRecording = recording; }
    GfxFogParams m_FogParams;
    int m_Renderer = 0;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    bool m_AppliesShaderUniforms = false;
    int m_FramebufferDepthFormat = 0;
    bool m_BottomLeftRenderTargets = true;

private:
    struct BatchState;
    struct SkinningState;

    void FinishBatchStats(int primitives, int vertexCount, int meshCount, uint64_t startTicks);
    bool AcquireDynamicChunk();
    bool MakeRoomInDynamicBatch(uint32_t vertexCount, uint32_t indexCount, uint32_t indexCountIfEmpty);
    // DynamicBatchMesh for a mesh of a new layout, another topology than triangles, or past the open chunk.
    void BatchMeshInNewLayoutOrChunk(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                                     uint32_t vertexCount, const uint16_t* indexBase, uint32_t firstIndexByte,
                                     uint32_t indexCount);
    void DrawDynamicChunk(int transformType);

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    int64_t m_RenderTextureBytes = 0;
    const BuiltinShaderParamIndices* m_BuiltinParamIndices[kShaderTypeCount];
    BuiltinShaderParamIndices m_NullParamIndices;
    std::vector<Vector4f> m_PropertyValues;
    std::vector<int32_t> m_PropertyNames;
    std::vector<int32_t> m_PropertyTextureDims;
    bool m_InvertProjectionMatrix = false;
    int m_DeviceOption = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;
    std::unique_ptr<ListElement> m_VBOList;
    std::unique_ptr<BatchState> m_Batch;
    std::unique_ptr<SkinningState> m_Skinning;
};

// The base of every real device: it renders on the calling thread, and shader passes hand it their programs
// with ready value blocks (SetShaders) rather than through SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice() { m_AppliesShaderUniforms = true; }

    virtual void SetRenderThreadActive(bool /*active*/) {}
    // The colour format the device gives a surface of its own (null: the back buffer's), which a threaded client
    // answers its default render-texture format from.
    virtual RenderTextureFormat GetSurfaceColorFormat(RenderSurfaceHandle /*surface*/) const { return kRTFormatARGB32; }
    virtual bool IsCombinerSupported(uint32_t /*combiner*/) const { return true; }
    virtual void SetupTextureCombinerUnits(TextureCombinersHandle* /*combiners*/,
                                           const TexEnvBindingRecord* /*texEnvs*/, const float (* /*texColors*/)[4])
    {
    }
    // Resolves the stages through the sheet (with the installed stage reader) and sets the units up.
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props) override;
    // Per stage: the program, its parameters and its value block (as GpuProgramUniforms::PrepareValues wrote it).
    virtual void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const paramsBuffer[kShaderTypeCount]) = 0;
    // Builds the program's variant for the fog mode on first use, filling `uniforms` (the pass's description
    // for that mode); returns the fog mode the program draws with, 0 when it has no such variant.
    virtual int PrepareFogVariant(GpuProgram* /*program*/, int /*fogMode*/, GpuProgramUniforms& /*uniforms*/,
                                  VertexChannelMap& /*channels*/)
    {
        return 0;
    }
    virtual void ApplyShaderUniforms() {}
    virtual int AttachNativeTexture(TextureID /*texture*/, intptr_t /*nativeTexture*/) { return 0; }

    void SetShadersMainThread(Tintora::SubProgram* const programs[kShaderTypeCount],
                              const Tintora::PropertySheet* props) override;
};

// The device every caller uses, and how it is published.
GfxDevice& GetGfxDevice();
GfxDevice& GetGfxDeviceUnchecked();
GfxDevice* GetGfxDevicePtr();
bool IsGfxDeviceCreated();
void SetGfxDevice(GfxDevice* device);
// The device behind a threaded client; with none registered (always, here) the global device.
GfxDevice& GetRealGfxDevice();
GfxDevice& GetRealGfxDeviceCopy();
void SetRealGfxDevice(GfxDevice* device);
void SetGfxDeviceOwnerThread();
bool IsRealGfxDeviceThreadOwner();
void DestroyRealGfxDevice();
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// Indices that fit in one static batch's scratch, strip joins included: the mesh batch routine keeps a static
// batch within it. A batch that still grows past it is drawn in several parts.
uint32_t GetStaticBatchIndexCapacity();

// Vertex-buffer list of a device. Registering a listed buffer moves it to the tail.
void RegisterVBO(GfxDevice& device, VBO& vbo);
void UnregisterVBO(VBO& vbo);
// After a context loss: rebuilds every buffer, then the global device's dynamic buffer.
void RecreateAllVBOs(GfxDevice& device);
void ResetAllVBOs(GfxDevice& device);

// Recreation of what other systems keep on the GPU. They install their own steps; a missing one is skipped.
enum DeviceResourceReloadFlags
{
    kReloadRenderTextures = 1,
    kReloadShaderPrograms = 2,
    kReloadTextures = 4,
};
struct DeviceResourceReloaders
{
    void (*recreateRenderTextures)();
    void (*reloadShaderPrograms)();
    void (*reloadTextures)(bool unload, bool upload);
};
// Installs the steps that are set and keeps the others, so each module adds its own.
void SetDeviceResourceReloaders(const DeviceResourceReloaders& reloaders);
// Textures, then programs, then render textures.
void ReloadDeviceResources(int flags);

// Binds a program's texture value on the real device: the texture to the fragment stage, and for units 0 to 7
// its coordinate transform.
void ApplyTexEnvBinding(int unit, int samplerUnit, const TexEnvBindingRecord& binding);
// Fills the built-in vectors of light `index` (0 to 7) from the light, in view space.
void SetupVertexLightParams(GfxDevice& device, int index, const GfxVertexLight& light);
// For devices with depth range [0, 1]: optionally flips Y, then maps clip depth from [-1, 1] to [0, 1].
void AdjustProjectionForDevice(Matrix4x4f& matrix, bool usesGLConventions, bool invert);

// Calls the render-event function of every native rendering plug-in (AddRenderPlugin), in registration order,
// each call bracketed by the device's plug-in hooks. Nothing happens before a device exists.
void InvokePluginRenderEvent(int eventID);
