#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/GLES/GLESState.h"
#include "Runtime/GfxDevice/GfxDevice.h"

class GLContext;

class DynamicGLES2VBO;
class GlslGpuProgramGLES;
class RenderSurfacesGLES20;
class FixedFunctionCachesGLES;
struct FixedFunctionState;
class GpuProgramUniforms;
class UniformValueCache;
class UniformBufferSet;

// Byte-wise ordering of state descriptions, the key of the state maps.
template <class Desc>
struct DescBytesLess
{
    bool operator()(const Desc& a, const Desc& b) const;
};

struct DeviceDepthStateGLES : DeviceDepthState
{
    unsigned glFunc = 0;
};
struct DeviceStencilStateGLES : DeviceStencilState
{
    // front: function, fail, depth-fail, pass; then the same for the back.
    unsigned glValues[8] = {};
};

struct TextureUnitStateGLES
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    float constantColor[4] = {-1, -1, -1, -1};
    float mipBias = 1000000.0f;
    int textureName = -1;
    int combinerColor = -1;
    int combinerAlpha = -1;
    int dimension = 0;
    int texGen = -1;
    bool identityMatrix = true;
    bool projectedMatrix = false;
    bool texGenFromPosition = false;
    bool texGenFromNormal = false;
};

// What the OpenGL ES 2 device knows of the GL state: the state objects it made and the values last sent.
struct DeviceStateGLES20 : GLESContextState
{
    static constexpr int kTextureUnits = 32;

    std::map<BlendStateDesc, DeviceBlendState, DescBytesLess<BlendStateDesc>> blendStates;
    std::map<DepthStateDesc, DeviceDepthStateGLES, DescBytesLess<DepthStateDesc>> depthStates;
    std::map<StencilStateDesc, DeviceStencilStateGLES, DescBytesLess<StencilStateDesc>> stencilStates;
    std::map<RasterStateDesc, DeviceRasterState, DescBytesLess<RasterStateDesc>> rasterStates;

    const DeviceBlendState* currentBlendState = nullptr;
    const DeviceDepthStateGLES* currentDepthState = nullptr;
    const DeviceStencilStateGLES* currentStencilState = nullptr;
    int currentStencilRef = -1;
    const DeviceRasterState* currentRasterState = nullptr;

    int blendEnabled = -1;
    int blendSrc = -1, blendDst = -1, blendSrcAlpha = -1, blendDstAlpha = -1;
    int blendEquation = -1, blendEquationAlpha = -1;
    int colorMask = -1;
    uint8_t alphaTestFunc = 255;
    float alphaTestRef = -1.0f;
    int cullMode = -1;
    float polygonOffsetFactor = -1000.0f, polygonOffsetUnits = -1000.0f;
    int scissorEnabled = -1;
    bool backfaceFlip = false;
    bool userBackface = false;
    int viewport[4] = {};
    int scissorRect[4] = {};

    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    Matrix4x4f deviceProjectionMatrix = Matrix4x4f::identity;
    Matrix4x4f worldViewMatrix = Matrix4x4f::identity;
    int transformDirty = 7;
    // projection x world-view, made again after any transform changed
    Matrix4x4f mvpMatrix = Matrix4x4f::identity;
    bool mvpStale = true;
    int normalScaleMode = -1;
    bool lightingEnabled = false;
    bool separateSpecular = false;
    uint8_t colorMaterial = 255;
    float materialDiffuse[4] = {-1, -1, -1, -1};
    float materialAmbient[4] = {-1, -1, -1, -1};
    float materialSpecular[4] = {-1, -1, -1, -1};
    float materialEmissive[4] = {-1, -1, -1, -1};
    float materialShininess = -1.0f;
    float ambientColor[4] = {};
    float currentColor[4] = {-1, -1, -1, -1};
    int enabledLightCount = 0;
    int lightTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    TextureUnitStateGLES textureUnits[kTextureUnits];
    int activeTextureUnitCount = 0;
    uint32_t texGenFromPositionMask = 0;
    uint32_t texGenFromNormalMask = 0;
    int activeTextureUnit = -1;
    bool vertexHasColor = true;
    GlslGpuProgramGLES* boundProgram = nullptr;
    const GpuProgramParameters* boundProgramParams = nullptr;
    std::vector<uint8_t> uniformValues;
    std::map<int, unsigned> textureNames;
    // Texture ids pointed at a GL texture made outside the device (a camera frame's): the name is not ours to
    // delete.
    std::set<int> adoptedTextures;

    // Immediate mode.
    struct ImmediateVertex
    {
        float position[3];
        float normal[3];
        uint32_t color;
        float texCoords[8][3];
    };
    std::vector<ImmediateVertex> immediateVertices;
    ImmediateVertex immediateCurrent = {};
    int immediatePrimitive = 0;
    // The primitive of the coming draw: points write their size in generated programs.
    int primitiveType = 0;
    std::vector<uint16_t> quadIndexTable;
    unsigned quadIndexBuffer = 0;
};

// The OpenGL ES 2 device: draws through GL on the calling (main) thread with the context current. Every GL
// state it sets is cached and compared first, so repeated state costs no GL calls.
class GfxDeviceGLES20 : public GfxThreadableDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void AfterPluginEvent() override { InvalidateState(); }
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
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.worldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override { return m_State.deviceProjectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_State.deviceProjectionMatrix; }
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const GfxMaterialParams& material) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }
    void GetScissorRect(int* values) const override;

    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                             const float matrix[16]) override;
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) override;
    void DeleteTexture(TextureID texture) override;
    intptr_t GetNativeTextureID(TextureID texture) override;
    // The id samples the GL texture of that name from now on; a texture the device made for it is deleted.
    void UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture) override;

    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const paramsBuffer[kShaderTypeCount]) override;
    bool IsShaderActive(ShaderType) const override { return m_State.boundProgram != nullptr; }
    // The fog variant needs its own uniform description; the pass keeps one per fog mode.
    int PrepareFogVariant(GpuProgram* program, int fogMode, GpuProgramUniforms& uniforms,
                          VertexChannelMap& channels) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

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
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    RenderSurfacesGLES20& GetRenderSurfaces() { return *m_Surfaces; }
    bool GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height, bool& backBuffer) const override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;

    // Fixed-function drawing: the state the generated programs are chosen by, and the stages' combiners and
    // constant colours (a pass's texture combiners; the stage count also unbinds any program).
    FixedFunctionState GetFixedFunctionState() const;
    FixedFunctionCachesGLES& GetFixedFunctionCaches() { return *m_FixedFunction; }
    void SetTextureStage(int unit, uint32_t colorCombiner, uint32_t alphaCombiner, const float constantColor[4]);
    // Null when the stages would need more vertex attributes than there are (three go to position, colour and
    // normal, each stage takes one more).
    TextureCombinersHandle* CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                   const Tintora::PropertySheet* props) override;
    void SetupTextureCombinerUnits(TextureCombinersHandle* combiners, const TexEnvBindingRecord* texEnvs,
                                   const float (*texColors)[4]) override;
    void SetActiveTextureStageCount(int count);
    void SetVertexHasColor(bool hasColor) { m_State.vertexHasColor = hasColor; }
    void SetPrimitiveType(int type) { m_State.primitiveType = type; }

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    void BeginFrame() override;
    void EndFrame() override;
    void SetDrawingDiscarded(bool discarded) override;
    bool IsDrawingDiscarded() const { return m_DrawingDiscarded; }
    void PresentToScreen() override;
    bool IsReadyToBeginFrame() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    // The context the device draws on becomes current on the calling thread, or stops being current on it (the
    // one current there is kept for the next owner): a render worker and the thread that hands it the device
    // take turns this way.
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void RestoreAfterContextLoss() override;
    // The OpenGL ES 3 device makes the uniform buffer of a block; the OpenGL ES 2 device has none.
    void RegisterUniformBuffer(int nameID, int size) override;
    UniformBufferSet* GetUniformBuffers() { return m_UniformBuffers.get(); }
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    void BeforeDrawCall(bool immediateMode) override;
    bool IsTexCoordFromPosition(int unit) const override;
    bool IsTexCoordFromNormal(int unit) const override;
    bool AnyTexCoordFromPosition() const override;
    bool AnyTexCoordFromNormal() const override;
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override;
    RenderTextureFormat GetSurfaceColorFormat(RenderSurfaceHandle surface) const override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    const DeviceStateGLES20& GetState() const { return m_State; }
    // The GL texture name of an engine texture, 0 when it has none yet.
    unsigned LookupTextureName(TextureID texture) const;
    unsigned GetOrCreateTextureName(TextureID texture);
    // A GL texture someone else owns, known under the engine id; forgetting it never deletes it.
    void AdoptTextureName(TextureID texture, unsigned name);
    void ForgetTextureName(TextureID texture);

protected:
    // The OpenGL ES 3 device shares these caches; it names itself and its renderer type.
    GfxDeviceGLES20(const char* creationMessage, GfxDeviceRenderer renderer);

    void ApplyFrontFace();
    // After a context loss: texture names, framebuffers and generated programs are forgotten (not deleted)
    // and the render surfaces' storage is made again.
    void ForgetContextObjects();
    void ResetTextureUnitState(int unit);
    void ResetImmediate();
    void UploadBuiltinMatrices(const GpuProgramUniforms& uniforms, UniformValueCache& cache);
    // Writes a value at its byte offset into the buffer copy of the program's block of that name.
    void WriteUniformBlock(const GpuProgramUniforms& uniforms, int blockName, int offset, const void* data, int length);
    // The values queued by SetMaterialProperties, over the pass's own, for this draw.
    void ApplyQueuedMaterialProperties(const GpuProgramUniforms& uniforms, UniformValueCache& cache);

    DeviceStateGLES20 m_State;
    bool m_DrawingDiscarded = false;
    int m_HasRasterizerDiscard = -1; // unknown until first asked
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    std::unique_ptr<RenderSurfacesGLES20> m_Surfaces;
    std::unique_ptr<FixedFunctionCachesGLES> m_FixedFunction;
    std::unique_ptr<UniformBufferSet> m_UniformBuffers; // devices with uniform buffers only
};

// The factory of device type 8: detects the capabilities of the current context and makes the device.
GfxDevice* CreateGfxDeviceGLES20();
