#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"

class GLContext;
class DynamicGLES3VBO;
class DataBufferGLES30;
class FramebufferCacheGLES30;
struct RenderSurfaceGLES20;
struct GraphicsCaps;

// The OpenGL ES 3 device's state objects: one per distinct description, in the device's own registries, with the
// GL values translated once. They share the OpenGL ES 2 device's layout, so its setters apply them.
struct BlendStateGLES30 : DeviceBlendState
{
};
struct DepthStateGLES30 : DeviceDepthStateGLES
{
};
struct StencilStateGLES30 : DeviceStencilStateGLES
{
};
struct RasterStateGLES30 : DeviceRasterState
{
};

// The OpenGL ES 3 device. It shares the OpenGL ES 2 device's state objects and caches, transforms, textures and
// programs, and has its own state-object translation, buffers (pooled GL buffers that the GPU is done with),
// immediate mode and frame end.
class GfxDeviceGLES30 : public GfxDeviceGLES20
{
public:
    // One immediate-mode vertex: position, normal, colour (red in the lowest byte), 32 texture coordinates.
    struct ImmediateVertexRecord
    {
        float position[3];
        float normal[3];
        uint32_t color;
        float texCoords[32][3];
    };

    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    void InvalidateState() override;
    DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    size_t GetBlendStateCount() const { return m_BlendStates.size(); }

    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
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

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;

    // GetActiveRenderColorSurface and GetActiveRenderDepthSurface stay the shared device's: the target asked for
    // last, the back buffer's stand-ins when it is the back buffer, never null. Callers save the target by these
    // handles and set it again afterwards, and a target of no surface is refused, so null would leave their
    // render texture bound.

    // Copies the depth of the bound render texture into the pair's depth (the light pre-pass samples the copy).
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;

    // A surface of the current framebuffer is invalidated at once, any other when it is next bound.
    void DiscardContents(RenderSurfaceHandle surface) override;
    // A multisampled colour into its resolve surface, by a blit between their framebuffers.
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    // Straight into an RGBA32 image whose rows are the rectangle's, else through a temporary copied into it.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    // A render texture's first colour (or the back buffer), resolved through a temporary when multisampled.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // The sized colour format a surface holds (the back buffer's from its channel bits); 0 for depth.
    unsigned GetSurfaceFormatGLES30(const RenderSurfaceGLES20& surface) const;
    // A one-sample render buffer of the format and size in a framebuffer of its own, made once and kept.
    unsigned GetTemporaryFramebuffer(unsigned format, int width, int height);
    size_t GetTemporaryTargetCount() const;

    void BeginFrame() override;
    void EndFrame() override;
    void RestoreAfterContextLoss() override;
    RenderTextureFormat GetDefaultRenderTextureFormat() const override { return RenderTextureFormat(0); }
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override { return RenderTextureFormat(2); }

    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* skinData, bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    // Whether the current draw feeds the colour input from the mesh, and its topology (the fixed-function key).
    void SetVertexColorBound(bool bound) { m_State.vertexHasColor = bound; }
    void SetCurrentTopology(int topology)
    {
        m_Topology = topology;
        SetPrimitiveType(topology);
    }
    int GetCurrentTopology() const { return m_Topology; }
    // A texture was bound on the unit behind the cache: the next bind there must reach GL.
    void ForgetTextureUnit(int unit);
    size_t GetImmediateVertexCount() const { return m_ImmediateVertices.size(); }

private:
    void BindForUpload(TextureID texture, TextureDimension dim);
    FramebufferCacheGLES30& GetFramebufferCache();
    // After a copy through other framebuffers: the current target (the back buffer as the shell set it) again,
    // read from its first colour.
    void RebindAfterCopy(unsigned source);
    void RefuseTexture(TextureID texture);

    std::map<BlendStateDesc, BlendStateGLES30, DescBytesLess<BlendStateDesc>> m_BlendStates;
    std::map<DepthStateDesc, DepthStateGLES30, DescBytesLess<DepthStateDesc>> m_DepthStates;
    std::map<StencilStateDesc, StencilStateGLES30, DescBytesLess<StencilStateDesc>> m_StencilStates;
    std::map<RasterStateDesc, RasterStateGLES30, DescBytesLess<RasterStateDesc>> m_RasterStates;
    std::unique_ptr<DynamicGLES3VBO> m_DynamicVBO3;
    std::vector<ImmediateVertexRecord> m_ImmediateVertices;
    ImmediateVertexRecord m_ImmediateCurrent = {};
    int m_ImmediatePrimitive = 0;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    int m_Topology = 0;
    GLContext* m_FrameContext = nullptr; // the context of the last frame, which the caches describe
};

// The device behind GetRealGfxDevice() while the OpenGL ES 3 device draws.
GfxDeviceGLES30& GetGLES30Device();

// The OpenGL ES 2 detection plus what OpenGL ES 3 has in its core; the context must be current.
void InitGLES3Caps(GraphicsCaps& caps);

// The factory of device type 11: detects the OpenGL ES 3 capabilities of the current context and makes the
// device; null without an OpenGL ES 3 context.
GfxDevice* CreateGfxDeviceGLES30();
