/*
 * Implements a texture that can be drawn into. Its description (size, formats, samples, mips) can
 * be edited until Create turns it into device surfaces; after that most setters refuse until
 * Release. Create checks the description against the device, decides which surface carries the
 * texture ID, and makes color, depth and, where needed, resolve surfaces, keeping all of them or
 * none. AwakeFromLoad brings the description into range and links the texture into a global list,
 * which ReleaseAll walks to free surfaces. Camera and window queries come in through function
 * pointers set from outside.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/BitUtility.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(RenderTexture)

namespace
{
constexpr int kRenderTextureLinearColorSpace = 1;

// Passed to the device as a plain uint32_t, so the numbers must agree with the bits the device
// tests.
enum RenderTextureCreateFlags : uint32_t
{
    kRTCreateMips = 2,
    kRTCreateSRGB = 4,
    kRTCreateShadowCompare = 8,
    kRTCreateDepthOption = 0x20,
    kRTCreateNoBuffer = 0x40,
    kRTCreateAutoGenerateMips = 0x80,
};

// Bytes per pixel of each render-texture format, for the memory accounting.
constexpr int kRenderTextureFormatBytes[kRTFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8,
                                                           16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
// Indexed by depth format: 0 has no depth buffer, and 1 is the 16 bit one.
constexpr int kDepthFormatBytes[3] = {0, 2, 4};

// The head of every render texture that AwakeFromLoad linked, in link order.
RenderTexture* s_FirstTexture = nullptr;
RenderTexture* s_LastTexture = nullptr;
RenderTextureCameraQueries s_CameraQueries;

// Zero passes as well, since 0 & -1 is 0, so the callers here rule out sizes below 1 first.
bool IsRenderTexturePowerOfTwo(int value)
{
    return (value & (value - 1)) == 0;
}

RenderTextureFormat DefaultRenderTextureFormat()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetDefaultRenderTextureFormat() : kRTFormatARGB32;
}

// The fixed fallback lets formats be chosen and compared while there is no device.
RenderTextureFormat DefaultHDRRenderTextureFormat()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
}
} // namespace

// Estimates the bytes of one sample per pixel. A 1024 x 1024 texture with a 4 byte color format
// and depth format 2 takes 4 MiB + 4 MiB = 8 MiB. Depth is counted once, whatever the number of
// faces or slices.
int ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                   int dimension, bool mipmapped)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A format outside the table counts as 4 bytes per pixel instead of reading past its end.
    int colorBytes = colorFormat >= 0 && colorFormat < kRTFormatCount ? kRenderTextureFormatBytes[colorFormat] : 4;
    // Where the hardware has real depth or shadow textures these formats store no color, so only
    // the depth part counts; elsewhere they cost their entry in the table.
    if ((colorFormat == kRTFormatDepth && caps.hasDepthTextures) ||
        (colorFormat == kRTFormatShadowMap && caps.hasShadowSamplers))
        colorBytes = 0;
    int64_t color = int64_t(colorBytes) * width * height;
    if (dimension == kTexDimCUBE)
        color *= 6;
    else if (dimension == kTexDim3D)
        color *= volumeDepth;
    // Each mip level has a quarter of the pixels of the one above, and 1/4 + 1/16 + ... comes to a
    // third.
    if (caps.hasRenderTextureMips && mipmapped)
        color += color / 3;
    const int depthBytes = depthFormat >= 0 && depthFormat <= 2 ? kDepthFormatBytes[depthFormat] : 0;
    const int64_t total = color + int64_t(depthBytes) * width * height;
    // The sum is kept in 64 bits and capped, so a huge texture reports INT32_MAX and not a
    // negative size.
    return int(std::min<int64_t>(total, INT32_MAX));
}

void SetRenderTextureCameraQueries(const RenderTextureCameraQueries& queries)
{
    s_CameraQueries = queries;
}

const RenderTextureCameraQueries& GetRenderTextureCameraQueries()
{
    return s_CameraQueries;
}

// Gives an empty rectangle while no query is set.
Rectf GetRenderTargetWindowRect()
{
    return s_CameraQueries.getWindowRect != nullptr ? s_CameraQueries.getWindowRect() : Rectf(0, 0, 0, 0);
}

// False both when no query is set and when the query finds no view, so the view may be read only
// after true.
bool GetCurrentCameraView(RenderingCameraView& view)
{
    return s_CameraQueries.getCurrentCameraView != nullptr && s_CameraQueries.getCurrentCameraView(view);
}

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // The depth gets a texture ID of its own at once, but Create attaches it only when depth can
    // be sampled beside color.
    m_DepthTextureID = CreateTextureIDOnRealDevice();
}

RenderTexture::~RenderTexture()
{
    // The surfaces go before the depth texture ID they may be using, and the texture leaves the
    // list so that ReleaseAll cannot reach a dead object.
    Release();
    UnlinkFromAllTextures();
    EraseTextureID(m_DepthTextureID);
    FreeTextureIDOnRealDevice(m_DepthTextureID);
    m_DepthTextureID = TextureID();
}

void RenderTexture::LinkIntoAllTextures()
{
    // AwakeFromLoad can run more than once on a texture; unlinking first moves it to the end of
    // the list instead of linking it twice.
    UnlinkFromAllTextures();
    m_Previous = s_LastTexture;
    m_Next = nullptr;
    if (s_LastTexture != nullptr)
        s_LastTexture->m_Next = this;
    else
        s_FirstTexture = this;
    s_LastTexture = this;
    m_Linked = true;
}

void RenderTexture::UnlinkFromAllTextures()
{
    // The flag is needed because an unlinked texture has null neighbours, just like the only one
    // in the list; without it, unlinking would empty the list's ends.
    if (!m_Linked)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        s_FirstTexture = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    else
        s_LastTexture = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loaded data can hold any number, so the sizes and the sample count are brought into range
    // before anything is derived from them.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRTFormat(m_ColorFormat))
        m_MipMap = false;
    // Faces are square by the width; this precedes the power-of-two test so that the test sees the
    // final height.
    if (m_Dimension == kTexDimCUBE)
        m_Height = m_Width;
    // Repeating is kept only when both sides are powers of two: a 640 x 512 texture is switched to
    // clamping.
    if ((!IsRenderTexturePowerOfTwo(m_Width) || !IsRenderTexturePowerOfTwo(m_Height)) &&
        m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Without linear filtering of half floats on the hardware, these formats fall back to nearest
    // sampling.
    if (IsHalfOrDepthRTFormat(m_ColorFormat) && !GetGraphicsCaps().hasHalfFloatLinearFilter)
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    LinkIntoAllTextures();
    UpdateTexelSize();
}

// Multiplies the one-sample estimate by the sample count, so 8 MiB at 4 samples reports 32 MiB.
// The product is capped again, as it can pass INT32_MAX although the estimate did not.
int RenderTexture::GetRuntimeMemorySize() const
{
    const int64_t size = int64_t(ComputeRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat,
                                                                m_DepthFormat, m_Dimension, m_MipMap)) *
                         m_AntiAliasing;
    return int(std::min<int64_t>(size, INT32_MAX));
}

namespace
{
bool (*s_BuildAllowsRenderTextures)() = nullptr;
}

void RenderTexture::SetBuildAllowsRenderTextures(bool (*allows)())
{
    s_BuildAllowsRenderTextures = allows;
}

bool RenderTexture::IsEnabled()
{
    // A build check that was never set counts as allowing render textures.
    return GetGfxDevicePtr() != nullptr && GetGraphicsCaps().hasRenderToTexture &&
           (s_BuildAllowsRenderTextures == nullptr || s_BuildAllowsRenderTextures());
}

// Gives a texture that has its surfaces, creating them on first use, or null when the texture is
// null, render textures are disabled or creation fails. One null test is therefore enough for the
// caller.
RenderTexture* RenderTexture::CreateIfNeeded(RenderTexture* texture)
{
    if (texture == nullptr || !IsEnabled())
        return nullptr;
    if (texture->IsCreated())
        return texture;
    texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

// True when the format is a real depth texture on this hardware and not stored as color.
// ComputeRenderTextureMemorySize makes the same test, so the two must change together.
bool RenderTexture::IsDepthOnly() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return (m_ColorFormat == kRTFormatDepth && caps.hasDepthTextures) ||
           (m_ColorFormat == kRTFormatShadowMap && caps.hasShadowSamplers);
}

// Logs the first reason the device cannot make this texture and returns false. It can also shrink
// m_Width and m_Height, so Create must read the size only after this call.
bool RenderTexture::ValidateForCreate()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorString("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (m_Dimension == kTexDimCUBE && (!IsRenderTexturePowerOfTwo(m_Width) || !IsRenderTexturePowerOfTwo(m_Height) ||
                                       m_Width != m_Height))
    {
        ErrorString("RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    // Powers of two that are too large are halved until they fit: on a device that stops at 4096,
    // 8192 x 2048 becomes 4096 x 1024. Other sizes are refused at once.
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsRenderTexturePowerOfTwo(m_Width) || !IsRenderTexturePowerOfTwo(m_Height))
        {
            ErrorString("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        // The halving stops at 4, so with a limit of 3 or less the loop would never end.
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorString("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        m_Width = std::max(m_Width / 2, 4);
        m_Height = std::max(m_Height / 2, 4);
    }
    // The range tests come first because the format indexes the support table.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorString("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    if (caps.npotRenderTextures == kNPOTNone &&
        (!IsRenderTexturePowerOfTwo(m_Width) || !IsRenderTexturePowerOfTwo(m_Height)))
    {
        ErrorString("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (m_Dimension == kTexDimCUBE && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        ErrorString("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    // No device here renders into volume textures, whatever it samples.
    if (!caps.IsTextureDimensionSupported(m_Dimension))
    {
        ErrorString("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }
    return true;
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    // The old surfaces go before the checks, so a Create that fails in them leaves the texture
    // without surfaces.
    DestroySurfaces();
    if (!ValidateForCreate())
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();

    const bool depthOnly = IsDepthOnly();
    // A depth-only texture keeps its content in the depth buffer, so it cannot do without one; the
    // description itself is changed to format 1.
    if (depthOnly && m_DepthFormat == 0)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                            "Changing to a 16 bit depth buffer.",
                            GetInstanceID());
        m_DepthFormat = 1;
    }
    // Multisampling applies only to plain 2D textures on hardware that has it; otherwise the
    // request drops to one sample without a message.
    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultiSample || m_Dimension != kTexDim2D)
        samples = 1;
    const bool powerOfTwo = IsRenderTexturePowerOfTwo(m_Width) && IsRenderTexturePowerOfTwo(m_Height);
    // When any condition fails the texture is still created, only without mips.
    const bool mipmapped = m_MipMap && caps.hasRenderTextureMips && powerOfTwo && samples < 2;

    TextureID colorID, resolveID, depthID;
    // Needed when the hardware does not resolve multisampled color by itself. The resolve surface
    // then takes m_TexID, and the multisampled color surface gets no texture ID.
    const bool separateResolve = !depthOnly && samples > 1 && !caps.hasMultiSampleAutoResolve;
    m_DepthSampled = false;
    if (depthOnly)
    {
        // A multisampled depth-only texture attaches no texture ID to its depth surface.
        if (samples == 1)
            depthID = EnsureTextureID(m_TexID);
    }
    else
    {
        if (separateResolve)
            resolveID = EnsureTextureID(m_TexID);
        else
            colorID = EnsureTextureID(m_TexID);
        // Single-sampled 2D textures with a depth buffer also expose the depth as a texture, under
        // the second ID. m_DepthSampled makes ApplySettings cover that texture too.
        if (m_Dimension == kTexDim2D && m_DepthFormat != 0 && samples == 1 && caps.hasDepthTextures)
        {
            depthID = EnsureTextureID(m_DepthTextureID);
            m_DepthSampled = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mipmapped)
        colorFlags |= kRTCreateMips;
    if (m_GenerateMips)
        colorFlags |= kRTCreateAutoGenerateMips;
    if (m_SRGB)
        colorFlags |= kRTCreateSRGB;
    // A depth-only texture still gets a color surface handle, marked as having no buffer, so a
    // null handle below always means failure.
    if (depthOnly)
        colorFlags |= kRTCreateNoBuffer;
    const TextureDimension dimension = TextureDimension(m_Dimension);
    const RenderTextureFormat format = RenderTextureFormat(m_ColorFormat);
    m_ColorSurface =
        device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_VolumeDepth, dimension, format, colorFlags);
    // Has one sample and otherwise the same description as the color surface, as it receives the
    // resolved pixels.
    if (separateResolve)
        m_ResolveSurface =
            device.CreateRenderColorSurface(resolveID, m_Width, m_Height, 1, m_VolumeDepth, dimension, format, colorFlags);
    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kRTCreateShadowCompare;
    if (m_DepthOption)
        depthFlags |= kRTCreateDepthOption;
    // The depth surface is likewise made in every case, and marked bufferless when neither a depth
    // texture nor a depth format asks for storage.
    if (depthID.m_ID == 0 && m_DepthFormat == 0)
        depthFlags |= kRTCreateNoBuffer;
    m_DepthSurface = device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, dimension, m_DepthFormat,
                                                     depthFlags);
    // A resolve surface the device refused would leave the texture sampling nothing.
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr || (separateResolve && m_ResolveSurface == nullptr))
    {
        ErrorString("RenderTexture.Create failed");
        // Frees whichever of the surfaces were made before the failure.
        DestroySurfaces();
        return false;
    }
    // The amount is remembered so that DestroySurfaces takes back exactly what was added here,
    // even if the description has changed by then.
    m_MemorySize = GetRuntimeMemorySize();
    device.AddRenderTextureBytes(m_MemorySize);
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    // ValidateForCreate may have halved the size, which changes the texel size.
    UpdateTexelSize();
    return true;
}

void RenderTexture::DestroySurfaces()
{
    GfxDevice* devicePtr = GetGfxDevicePtr();
    // The resolve surface is tested by itself so that one left by a half-finished Create is
    // destroyed too. Without a device nothing is done and the handles stay as they are.
    if ((!IsCreated() && m_ResolveSurface == nullptr) || devicePtr == nullptr)
        return;
    GfxDevice& device = *devicePtr;
    device.AddRenderTextureBytes(-int64_t(m_MemorySize));
    m_MemorySize = 0;
    if (m_ColorSurface != nullptr)
        device.DestroyRenderSurface(m_ColorSurface);
    if (m_ResolveSurface != nullptr)
        device.DestroyRenderSurface(m_ResolveSurface);
    if (m_DepthSurface != nullptr)
        device.DestroyRenderSurface(m_DepthSurface);
    m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
    m_DepthSampled = false;
}

void RenderTexture::Release()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // An active target is unbound before its surfaces go, or the device would be left rendering
    // into destroyed ones.
    if (device->GetActiveRenderTexture() == this)
    {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!");
        device->SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        DiscardSurfaces(this, true, true);
}

// A null texture means the back buffer, which has no resolve surface here. Discarding color covers
// both the multisampled surface and its resolved copy.
void RenderTexture::DiscardSurfaces(RenderTexture* texture, bool color, bool depth)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle colorSurface = texture ? texture->m_ColorSurface : device.GetBackBufferColorSurface();
    RenderSurfaceHandle resolveSurface = texture ? texture->m_ResolveSurface : nullptr;
    RenderSurfaceHandle depthSurface = texture ? texture->m_DepthSurface : device.GetBackBufferDepthSurface();
    if (color)
    {
        if (colorSurface != nullptr)
            device.DiscardContents(colorSurface);
        if (resolveSurface != nullptr)
            device.DiscardContents(resolveSurface);
    }
    if (depth && depthSurface != nullptr)
        device.DiscardContents(depthSurface);
}

void RenderTexture::MarkRestoreExpected()
{
    GfxDevice& device = GetGfxDevice();
    device.ResetSurfaceLoadFlag(m_ColorSurface);
    device.ResetSurfaceLoadFlag(m_DepthSurface);
    device.ResetSurfaceLoadFlag(m_ResolveSurface);
}

void RenderTexture::ResolveAntiAliasing()
{
    // Only textures created with a separate resolve surface have one; for the others this does
    // nothing.
    if (m_ResolveSurface != nullptr)
        GetGfxDevice().ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

// Used by the setters as a guard: true means the change was refused and logged. The surfaces were
// made from the old values, so a change would leave the description at odds with them.
bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

bool RenderTexture::ReleaseMainThreadResources()
{
    Release();
    return Super::ReleaseMainThreadResources();
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    // Stored unchecked: AwakeFromLoad raises a value below 1, and Create refuses one set later.
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default is resolved at once, so the stored format can be compared with real ones.
    if (format == kRTFormatDefault)
        format = DefaultRenderTextureFormat();
    m_ColorFormat = format;
    if (IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    // Outside linear color space, or with the default HDR format, the request is stored as false
    // without a message. The result depends on the color format at this moment, so that must be
    // set first.
    m_SRGB = sRGB && GetActiveColorSpace() == kRenderTextureLinearColorSpace &&
             m_ColorFormat != DefaultHDRRenderTextureFormat();
}

void RenderTexture::SetDimension(int dimension)
{
    // Setting the value it already has returns before the guard, so it logs nothing on a created
    // texture.
    if (dimension == m_Dimension)
        return;
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples == m_AntiAliasing)
        return;
    // Each value allowed here also lies within the range of 1 to 8 that AwakeFromLoad and Create
    // clamp to.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorString("Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipmap)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Compared after the hardware check: asking for mips where there are none counts as false, and
    // is no change if mips were already off.
    const bool effective = mipmap && caps.hasRenderTextureMips;
    if (effective == m_MipMap)
        return;
    if (RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = effective;
}

void RenderTexture::ApplySettings()
{
    // Anisotropy is switched off for depth formats, and also for color textures whose depth is
    // sampled, since both share these settings.
    if (IsDepthRTFormat(m_ColorFormat) || m_DepthSampled)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), colorSpace);
    // The depth texture has its own ID, so the same settings must be sent a second time for it.
    if (m_DepthSampled)
        m_TextureSettings.Apply(m_DepthTextureID, GetDimension(), HasMipMap(), colorSpace);
    NotifyTexEnvUsers();
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    NotifyUVScaleUsers();
    // A setter can store 0, which must not be divided by; the old texel size then stays. A 256 x
    // 128 texture gets 1/256 and 1/128.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
}

void RenderTexture::ReleaseAll()
{
    // The active target is cleared first, so that no Release below finds its texture active and
    // logs an error.
    SetActive(nullptr, 0, -1, 0);
    // Release frees surfaces but leaves the texture linked, so m_Next stays valid during the walk
    // and the texture can be created again.
    for (RenderTexture* texture = s_FirstTexture; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

// The order of the fields is their order in binary data, so moving or adding one changes the
// layout. Dimension, volume depth and the depth option are not transferred here.
template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_AntiAliasing);
    TRANSFER(m_DepthFormat);
    TRANSFER(m_ColorFormat);
    TRANSFER(m_MipMap);
    TRANSFER(m_GenerateMips);
    TRANSFER(m_SRGB);
    transfer.Align();
    TRANSFER(m_TextureSettings);
}

IMPLEMENT_TRANSFER_FUNCTIONS(RenderTexture)
