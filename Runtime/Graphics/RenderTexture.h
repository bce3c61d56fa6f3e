#pragma once

#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

// A texture the engine renders into. The object only describes the target; its device surfaces (a colour
// surface, a resolve surface where the device cannot resolve multisampling itself, and a depth surface) are
// made by Create, on first binding or grab at the latest, and given back by Release. Once created, the
// describing setters refuse with a logged error.
class RenderTexture : public Texture
{
    DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84)

    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    ~RenderTexture() override;

    // Sanitises the description and links the texture into the list ReleaseAll walks; the mode is ignored.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    bool ReleaseMainThreadResources() override;
    int GetOwnedMemorySize() const override { return GetRuntimeMemorySize(); }
    int GetRuntimeMemorySize() const;

    int GetDimension() const override { return m_Dimension; }
    bool ExtractScaledImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // False (without a message when the device has no render textures) and no surface left on failure.
    bool Create();
    // The texture when it is created or could be created now, else null.
    static RenderTexture* CreateIfNeeded(RenderTexture* texture);
    // The device has render textures and the build allows them.
    static bool IsEnabled();
    // The build's own switch lives in settings above this module: their owner installs the question (null, the
    // default, allows them).
    static void SetBuildAllowsRenderTextures(bool (*allows)());
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    void DiscardContents();
    // The texture's surfaces, or with null the back buffer's.
    static void DiscardSurfaces(RenderTexture* texture, bool color, bool depth);
    void MarkRestoreExpected();
    void ResolveAntiAliasing();

    void SetWidth(int width);
    void SetHeight(int height);
    // 0 none, 1 16-bit, 2 24-bit with stencil.
    void SetDepthFormat(int format);
    // Default (7) stands for the device's default format.
    void SetColorFormat(int format);
    // On only in linear colour space and not for the device's HDR default format.
    void SetSRGBReadWrite(bool sRGB);
    void SetDimension(int dimension);
    // 1, 2, 4 or 8.
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipmap);
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }
    void SetDepthOption(bool option) { m_DepthOption = option; }
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetColorFormat() const { return m_ColorFormat; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetCreatedFromScript() const { return m_CreatedFromScript; }
    bool GetDepthOption() const { return m_DepthOption; }
    bool IsDepthSampled() const { return m_DepthSampled; }
    TextureID GetDepthTextureID() const { return m_DepthTextureID; }
    RenderSurfaceHandle GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceHandle GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }
    // The bytes counted into the device's render-texture total while the surfaces exist.
    int GetCountedMemorySize() const { return m_MemorySize; }

    void UpdateTexelSize();

    // Binds the texture (created on demand), or the back buffer for null or a texture that cannot be created.
    // Flags: 1 keeps the viewport, 2 resolves the previously active multisampled texture even when the colour
    // surface stays; 4 and 8 go to the device. Answers false only when the same surfaces were bound already.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int cubeFace = -1, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags);
    static RenderTexture* GetActive();
    static void ApplySRGBWrite(RenderTexture* texture);
    // Copies a rectangle of the current target into the texture, creating the texture when needed.
    void GrabPixels(int x, int y, int width, int height);
    // After a lost context: the back buffer is bound and every render texture released, to be made again on use.
    static void ReleaseAll();

    DECLARE_TRANSFER_FUNCTIONS()

private:
    void DestroySurfaces();
    bool IsDepthOnly() const;
    void LinkIntoAllTextures();
    void UnlinkFromAllTextures();
    // False, with the logged message, when the description cannot be created as it is.
    bool ValidateForCreate();
    // Logs the setter's message when the surfaces exist.
    bool RefuseWhenCreated(const char* message) const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_CreatedFromScript = false;
    bool m_DepthOption = false;
    TextureID m_DepthTextureID;
    RenderSurfaceHandle m_ColorSurface = nullptr;
    RenderSurfaceHandle m_ResolveSurface = nullptr;
    RenderSurfaceHandle m_DepthSurface = nullptr;
    int32_t m_MemorySize = 0;
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
    bool m_Linked = false;
    bool m_DepthSampled = false;
};

// Bytes of a render texture's surfaces (before multiplying by the samples).
int ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                   int dimension, bool mipmapped);
// Makes the texel height of a texture rendered upside down positive or negative, on devices whose render
// textures are flipped; zero stays zero.
void SetTexelSizeYSign(Texture& texture, bool positive);

// What the drawing code below the cameras reads of the camera being rendered.
struct RenderingCameraView
{
    Rectf pixelRect;
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    bool hdr = false;
    // It draws into a render texture rather than to the screen.
    bool intoTexture = false;
};

// What render targets and their users need of the cameras, whose module sits above this one: the cameras'
// module installs the window and the view of the camera its registry is rendering. An unset query answers
// nothing.
struct RenderTextureCameraQueries
{
    // The window rectangle of the cameras that draw to the screen, in pixels.
    Rectf (*getWindowRect)() = nullptr;
    // The view of the camera being rendered; false outside camera rendering.
    bool (*getCurrentCameraView)(RenderingCameraView& view) = nullptr;
};
void SetRenderTextureCameraQueries(const RenderTextureCameraQueries& queries);
const RenderTextureCameraQueries& GetRenderTextureCameraQueries();
// The window rectangle from the cameras' query; the empty rectangle without one.
Rectf GetRenderTargetWindowRect();
// The view of the camera being rendered from the cameras' query; false outside camera rendering or without one.
bool GetCurrentCameraView(RenderingCameraView& view);
