/*
 * Runs a camera's post-processing callbacks one after another through temporary render textures,
 * and provides the full-target blits they draw with. Prepare takes two temporaries, the first with
 * depth for the scene and the second for the result of the opaque filters; Render then passes the
 * image from filter to filter, and its final run gives the temporaries back. A file-wide run
 * context tells the target-binding code which source and destination belong to the current run, so
 * that the last filter can use the scene's depth. The blits bind their target, set up a
 * unit-square projection and draw one quad per material pass.
 */
#include "Runtime/Camera/ImageFilters.h"

#include <algorithm>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuPassTimer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kFilterLinearColorSpace = 1;
constexpr int kFilterDepthFormat = 2;
constexpr int kFilterReadWriteSRGB = 2;
constexpr int kFilterReadWriteLinear = 1;
constexpr int kMultisampledTargetFlags = 2;

// Shared by every filter run; saved and restored around each so nested runs see their own.
struct FilterRunContext
{
    // True just around a filter's callback and the surface set-up before it; the depth
    // substitution in GetImageFilterSurfaces depends on it.
    bool active = false;
    // The source the run started with. It stays the same while Render's local source moves on,
    // because this is the texture that carries the scene's depth.
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
FilterRunContext s_FilterRun;

bool ImageFiltersSupported()
{
    return GetGraphicsCaps().npotRenderTextures != 0 && RenderTexture::IsEnabled();
}

// Gives 0 for a null behaviour, one without a game object, or one not found among the components,
// so such filters sort with the first component.
int ComponentIndexOf(Behaviour* behaviour)
{
    Orrin::GameObject* go = behaviour != nullptr ? behaviour->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return 0;
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (go->GetComponentAtIndex(i) == behaviour)
            return i;
    return 0;
}

void InsertInComponentOrder(std::vector<ImageFilter>& filters, const ImageFilter& filter)
{
    const int index = ComponentIndexOf(filter.behaviour);
    auto at = filters.end();
    // Walking back from the end and stopping at an equal index keeps equal filters in the order
    // they were added: into indices 1, 3, 5 a new 3 goes after the old 3.
    while (at != filters.begin() && ComponentIndexOf((at - 1)->behaviour) > index)
        --at;
    filters.insert(at, filter);
}

void ReleaseFilterTemporary(RenderTexture* texture)
{
    if (texture != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(texture);
}

struct FilterSurfaces
{
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
};

// Finds the colour and depth surfaces to bind for a texture, creating the texture first if it has
// no colour surface yet. Null stands for the back buffer.
FilterSurfaces GetImageFilterSurfaces(RenderTexture* texture)
{
    GfxDevice& device = GetGfxDevice();
    FilterSurfaces surfaces;
    if (texture == nullptr)
    {
        surfaces.color = device.GetBackBufferColorSurface();
        surfaces.depth = device.GetBackBufferDepthSurface();
        return surfaces;
    }
    if (texture->GetColorSurface() == nullptr)
        texture->Create();
    surfaces.color = texture->GetColorSurface();
    surfaces.depth = texture->GetDepthSurface();
    // A filter drawing into the final destination depth-tests against the scene's depth.
    RenderTexture* runSource = s_FilterRun.source;
    // The swap needs equal sizes, as colour and depth are bound together as one target. A
    // destination of another size keeps its own depth.
    if (s_FilterRun.active && texture == s_FilterRun.destination && runSource != nullptr &&
        runSource->GetWidth() == texture->GetWidth() && runSource->GetHeight() == texture->GetHeight())
    {
        if (runSource->GetDepthSurface() == nullptr)
            runSource->Create();
        surfaces.depth = runSource->GetDepthSurface();
    }
    return surfaces;
}

// Reads the target bound at the moment of the call, so callers must ask before they bind a new
// one.
int ActiveTargetFlags()
{
    RenderTexture* active = GetGfxDevice().GetActiveRenderTexture();
    const bool msaa = active != nullptr && active->GetAntiAliasing() > 1;
    return msaa ? kMultisampledTargetFlags : 0;
}

// Opens a device frame for blits outside one, and closes it on every way out.
class BlitFrameScope
{
public:
    // m_Opened remembers whether this scope began the frame, so a blit inside a running frame, or
    // inside another blit, leaves the ending to whoever opened it.
    BlitFrameScope() : m_Device(GetGfxDevice()), m_Opened(!m_Device.IsInsideFrame())
    {
        if (m_Opened)
        {
            m_Device.BeginFrame();
            m_Device.IsReadyToBeginFrame();
        }
    }
    ~BlitFrameScope()
    {
        if (m_Opened)
            m_Device.EndFrame();
    }

private:
    // Declared before m_Opened, whose initialiser already uses the device.
    GfxDevice& m_Device;
    bool m_Opened;
};

// Orthographic over the unit square for the blit quad, the device's matrices put back afterwards.
class BlitMatrixScope
{
public:
    // The initialisers save the three matrices before the body replaces them, and m_Device comes
    // first because they read from it.
    BlitMatrixScope()
        : m_Device(GetGfxDevice()), m_World(m_Device.GetWorldMatrix()), m_View(m_Device.GetViewMatrix()),
          m_Projection(m_Device.GetProjectionMatrix())
    {
        Matrix4x4f ortho;
        ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        m_Device.SetProjectionMatrix(ortho);
        // View before world here too, as setting the view resets the world matrix.
        m_Device.SetViewMatrix(Matrix4x4f::identity);
        m_Device.SetWorldMatrix(Matrix4x4f::identity);
    }
    ~BlitMatrixScope()
    {
        // The view first: setting it resets the world matrix.
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
        m_Device.SetProjectionMatrix(m_Projection);
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

// Covers the unit square that BlitMatrixScope projects onto the whole target. Flipping swaps the v
// values of the bottom and top edges: with vMax at 1 the bottom edge samples v = 1 and the top
// edge v = 0.
void DrawBlitQuad(GfxDevice& device, bool flip, float uMax, float vMax)
{
    const float vLow = flip ? vMax : 0.0f;
    const float vHigh = flip ? 0.0f : vMax;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateTexCoordAll(0, vLow, 0);
    device.ImmediateVertex(0, 0, 0.1f);
    device.ImmediateTexCoordAll(0, vHigh, 0);
    device.ImmediateVertex(0, 1, 0.1f);
    device.ImmediateTexCoordAll(uMax, vHigh, 0);
    device.ImmediateVertex(1, 1, 0.1f);
    device.ImmediateTexCoordAll(uMax, vLow, 0);
    device.ImmediateVertex(1, 0, 0.1f);
    device.ImmediateEnd();
}

// What a blit reads of its source texture.
struct BlitSourceInfo
{
    bool flipped = false; // negative texel height: sampled upside down
    int usageMode = 0;
    int dataWidth = 1, dataHeight = 1;
    int gpuWidth = 1, gpuHeight = 1;
};

Texture* AsTexture(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}

// A null source, or an object that isn't a texture, keeps the defaults: not flipped and one texel
// in size, so later divisions by the size stay defined.
BlitSourceInfo DescribeSource(Object* source)
{
    BlitSourceInfo info;
    const Texture* texture = AsTexture(source);
    if (texture == nullptr)
        return info;
    info.flipped = texture->GetTexelSizeY() < 0.0f;
    info.dataWidth = texture->GetDataWidth();
    info.dataHeight = texture->GetDataHeight();
    info.gpuWidth = texture->GetGLWidth();
    info.gpuHeight = texture->GetGLHeight();
    return info;
}

void SetMainTexture(Orrin::Material& material, Object* source)
{
    static PersistentPropertyName s_FilterMainTexName("_MainTex");
    const FastPropertyName mainTex = s_FilterMainTexName.Get();
    // With a null source the material keeps the main texture it already has, and a shader without
    // the property is left alone.
    if (source != nullptr && material.HasProperty(mainTex))
        material.SetTexture(mainTex, AsTexture(source));
}

void MarkBlit(const Orrin::Material& material, int pass, RenderTexture* destination)
{
    // The label is built only while the timer is on, which spares ordinary blits the string work.
    // A shader named Blur, run at pass 1 into a 640 by 360 texture, is marked "blit Blur pass 1
    // into 640x360".
    if (!GpuPassTimer::IsOn())
        return;
    const Shader* shader = material.GetShader();
    std::string label = std::string("blit ") + (shader != nullptr ? shader->GetName() : material.GetName());
    if (pass >= 0)
        label += " pass " + std::to_string(pass);
    label += destination != nullptr
                 ? " into " + std::to_string(destination->GetWidth()) + "x" + std::to_string(destination->GetHeight())
                 : " into the screen";
    GpuPassTimer::Mark(label);
}

// Usage mode of textures whose GPU size is larger than their data.
constexpr int kBlitPaddedUsageMode = 6;
} // namespace

// Returns temporaries that were prepared but not yet given back by a final run.
ImageFilters::~ImageFilters()
{
    ReleaseTemporaries();
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    InsertInComponentOrder(filter.opaque ? m_OpaqueFilters : m_FinalFilters, filter);
}

// Both lists are searched because the arguments don't tell which one holds the filter. Every entry
// with this behaviour and callback goes, not just the first.
void ImageFilters::RemoveImageFilter(Behaviour* behaviour, ImageFilterCallback callback)
{
    auto matches = [&](const ImageFilter& f) { return f.behaviour == behaviour && f.callback == callback; };
    m_OpaqueFilters.erase(std::remove_if(m_OpaqueFilters.begin(), m_OpaqueFilters.end(), matches),
                          m_OpaqueFilters.end());
    m_FinalFilters.erase(std::remove_if(m_FinalFilters.begin(), m_FinalFilters.end(), matches), m_FinalFilters.end());
}

void ImageFilters::AssignImageFilters(const std::vector<ImageFilter>& filters)
{
    auto same = [](const ImageFilter& a, const ImageFilter& b) {
        return a.behaviour == b.behaviour && a.callback == b.callback && a.opaque == b.opaque &&
               a.transformsToLDR == b.transformsToLDR;
    };
    // The totals must agree, and each filter given must be held in the list its opaque flag
    // selects. The order of the incoming list plays no part.
    if (filters.size() == m_OpaqueFilters.size() + m_FinalFilters.size() &&
        std::all_of(filters.begin(), filters.end(), [&](const ImageFilter& f) {
            const std::vector<ImageFilter>& list = f.opaque ? m_OpaqueFilters : m_FinalFilters;
            return std::any_of(list.begin(), list.end(), [&](const ImageFilter& held) { return same(f, held); });
        }))
        return;
    m_OpaqueFilters.clear();
    m_FinalFilters.clear();
    for (const ImageFilter& filter : filters)
        AddImageFilter(filter);
}

// Does nothing when there are no filters and no intermediate target is wanted. The two pointers
// are overwritten here, so temporaries from an earlier call should have been given back by a final
// Render first.
void ImageFilters::Prepare(bool intermediate, bool hdr, int antiAliasing)
{
    if (m_OpaqueFilters.empty() && m_FinalFilters.empty() && !intermediate)
        return;
    if (!ImageFiltersSupported())
    {
        // Static, so the message appears once per program run rather than at each camera set-up.
        static bool reported = false;
        if (!reported)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        reported = true;
        return;
    }
    const bool sRGB = GetActiveColorSpace() == kFilterLinearColorSpace;
    m_FirstTemporary = GetImageFilterTemporary(true, hdr, sRGB, antiAliasing);
    // The second temporary receives what the opaque filters produce, so one filter among them that
    // converts to LDR is enough to make it LDR. The first stays HDR because the scene is drawn
    // there before any filter runs.
    bool hdrSecond = hdr;
    for (const ImageFilter& filter : m_OpaqueFilters)
        if (filter.transformsToLDR)
            hdrSecond = false;
    m_SecondTemporary = GetImageFilterTemporary(false, hdrSecond, sRGB, antiAliasing);
}

RenderTexture* ImageFilters::GetSourceTemporary(bool intermediate, bool grabbed) const
{
    // This has to agree with the destination Render picks for the opaque run. The second temporary
    // holds the image if opaque filters exist and either intermediate is set or final filters
    // follow without a grab. With opaque and final filters, grabbed set and intermediate clear,
    // the answer is the first.
    if (!m_OpaqueFilters.empty() && (!m_FinalFilters.empty() || intermediate) && (intermediate || !grabbed))
        return m_SecondTemporary;
    return m_FirstTemporary;
}

// Passes the image along by swapping two textures. For two filters, source S and destination D, a
// temporary T is taken: the first filter draws S into T, the second T into D. With a third filter,
// the second draws T back into S and the third S into D. The opaque run leaves the two prepared
// temporaries alive for the final run; the final run releases them.
void ImageFilters::Render(RenderTexture* target, bool intermediate, bool opaqueOnly, bool grabbed, bool hdr)
{
    if (!ImageFiltersSupported())
        return;
    GfxDevice& device = GetGfxDevice();
    const bool sRGB = GetActiveColorSpace() == kFilterLinearColorSpace;
    m_CurrentTarget = device.GetActiveRenderTexture();

    RenderTexture* source;
    RenderTexture* destination;
    if (opaqueOnly)
    {
        source = m_FirstTemporary;
        destination = (!m_FinalFilters.empty() && !grabbed) || intermediate ? m_SecondTemporary : target;
    }
    else
    {
        source = GetSourceTemporary(intermediate, grabbed);
        destination = target;
    }

    const std::vector<ImageFilter>& filters = opaqueOnly ? m_OpaqueFilters : m_FinalFilters;
    // Copied: a filter may add or remove filters of this camera while it runs.
    const std::vector<ImageFilter> run = filters;

    // A callback may start another run, which overwrites the shared context; the copy is put back
    // at the end so that the outer run goes on with its own values.
    const FilterRunContext saved = s_FilterRun;
    s_FilterRun = FilterRunContext{false, source, destination};
    RenderTexture* spare = nullptr;
    bool hdrNow = hdr;
    // Before a texture goes back to the pool, the members must stop naming it, or
    // ReleaseTemporaries would release it a second time.
    auto forgetIfNamed = [&](RenderTexture* texture, RenderTexture* replacement) {
        if (m_FirstTemporary == texture)
            m_FirstTemporary = replacement;
        if (m_SecondTemporary == texture)
            m_SecondTemporary = replacement;
    };
    for (size_t i = 0; i < run.size(); ++i)
    {
        const ImageFilter& filter = run[i];
        RenderTexture* output = destination;
        // The last filter draws straight into the destination; the earlier ones need somewhere in
        // between.
        if (i + 1 < run.size())
        {
            // From the first converting filter on, the intermediate textures are LDR. The HDR
            // spare is exchanged before the callback, since this filter's output already has to be
            // in the new format.
            if (filter.transformsToLDR && hdrNow)
            {
                RenderTexture* ldr = GetImageFilterTemporary(false, false, sRGB, 1);
                if (spare != nullptr)
                {
                    forgetIfNamed(spare, ldr);
                    ReleaseFilterTemporary(spare);
                }
                spare = ldr;
                hdrNow = false;
            }
            if (spare == nullptr)
                spare = GetImageFilterTemporary(false, hdrNow, sRGB, 1);
            output = spare;
        }

        // Set before the surfaces are looked up, because the lookup swaps in the scene's depth
        // only during an active run.
        s_FilterRun.active = true;
        const FilterSurfaces surfaces = GetImageFilterSurfaces(output);
        // The filter is expected to cover its whole output, so the old colour need not be loaded.
        // The back buffer is exempt.
        if (surfaces.color != device.GetBackBufferColorSurface())
            device.DiscardContents(surfaces.color);
        const FilterSurfaces sourceSurfaces = GetImageFilterSurfaces(s_FilterRun.source);
        // Depth shared with the run's source is still the scene's depth, and discarding it would
        // lose what the filter tests against.
        if (surfaces.depth == sourceSurfaces.depth || surfaces.depth == device.GetBackBufferDepthSurface())
            device.ResetSurfaceLoadFlag(surfaces.depth);
        else
            device.DiscardContents(surfaces.depth);
        filter.callback(filter.behaviour, reinterpret_cast<Object*>(source), reinterpret_cast<Object*>(output));
        s_FilterRun.active = false;

        // The source just read is of the old format and can't serve as a later output, so it is
        // released instead of becoming the spare. The next filter that needs one takes a fresh LDR
        // texture.
        if (filter.transformsToLDR && hdr && source != nullptr && !hdrNow)
        {
            forgetIfNamed(source, nullptr);
            ReleaseFilterTemporary(source);
            spare = nullptr;
        }
        else
            spare = source;
        // DescribeSource takes a negative texel height as upside down, so the sign is reset before
        // the texture is drawn into again.
        if (spare != nullptr)
            SetTexelSizeYSign(*spare, true);
        source = output;
    }

    // With no final filter nothing would move the image out of the temporaries, so it is copied to
    // the target here.
    if (!opaqueOnly && intermediate && run.empty())
    {
        BlitTexture(reinterpret_cast<Object*>(source), target);
        m_CurrentTarget = target;
    }
    else if (!run.empty())
        m_CurrentTarget = destination;

    // The prepared temporaries are left to ReleaseTemporaries, and the destination still holds the
    // result.
    if (spare != nullptr && spare != m_FirstTemporary && spare != m_SecondTemporary && spare != destination)
        ReleaseFilterTemporary(spare);
    if (!opaqueOnly)
        ReleaseTemporaries();
    device.SetSRGBWrite(false);
    s_FilterRun = saved;
}

void ImageFilters::ReleaseTemporaries()
{
    // The texture is about to return to the pool, so it must not stay on as the current target.
    if (m_CurrentTarget == m_SecondTemporary)
        m_CurrentTarget = nullptr;
    ReleaseFilterTemporary(m_FirstTemporary);
    ReleaseFilterTemporary(m_SecondTemporary);
    m_FirstTemporary = m_SecondTemporary = nullptr;
}

RenderTexture* GetImageFilterTemporary(bool withDepth, bool hdr, bool sRGB, int antiAliasing)
{
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    // The sRGB setting is used only for LDR formats; an HDR temporary is linear even when sRGB is
    // asked for.
    const int readWrite = sRGB && !hdr ? kFilterReadWriteSRGB : kFilterReadWriteLinear;
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(-1, -1, withDepth ? kFilterDepthFormat : 0, format,
                                                                    0, readWrite, antiAliasing);
    if (texture != nullptr)
        SetTexelSizeYSign(*texture, true);
    return texture;
}

// During a filter's callback, binding the run's destination through this function attaches the
// scene's depth, by way of GetImageFilterSurfaces.
void SetImageFilterRenderTarget(RenderTexture* texture, int flags)
{
    const FilterSurfaces surfaces = GetImageFilterSurfaces(texture);
    // The back buffer's own binding knows the shell's surfaces, which the device may not have been given.
    if (texture == nullptr)
        RenderTexture::SetActive(nullptr, 0, -1, uint32_t(flags));
    else
    {
        RenderSurfaceHandle color = surfaces.color;
        RenderTexture::SetActiveSurfaces(1, &color, surfaces.depth, texture, 0, -1, uint32_t(flags));
    }
    RenderTexture::ApplySRGBWrite(texture);
}

void BlitTexture(Object* source, RenderTexture* destination)
{
    // Without the built-in material nothing is drawn and the destination keeps its contents.
    if (Orrin::Material* copy = Orrin::GetHiddenEngineMaterial("Hidden/BlitCopy"))
        BlitMaterial(source, destination, *copy, -1, true);
}

void BlitMaterial(Object* source, RenderTexture* destination, Orrin::Material& material, int pass, bool setTarget)
{
    BlitFrameScope frame;
    // Read before the binding below changes the active target. Non-zero flags force a bind even
    // when the caller asked for none, so a multisampled target is bound again with them.
    const int flags = ActiveTargetFlags();
    if (setTarget || flags != 0)
        SetImageFilterRenderTarget(destination, flags);
    SetMainTexture(material, source);
    const BlitSourceInfo info = DescribeSource(source);
    float uMax = 1.0f, vMax = 1.0f;
    if (source != nullptr && info.usageMode == kBlitPaddedUsageMode && info.gpuWidth > 0 && info.gpuHeight > 0)
    {
        uMax = float(info.dataWidth) / float(info.gpuWidth);
        vMax = float(info.dataHeight) / float(info.gpuHeight);
    }
    const bool flip = source != nullptr && info.flipped;
    BlitMatrixScope matrices;
    GfxDevice& device = GetGfxDevice();
    const int passCount = material.GetPassCount();
    // -1 draws every pass in order, one over the other. Any other value must lie from 0 to
    // passCount - 1; outside that an error is logged and no quad is drawn, though the target may
    // be bound by then.
    if (pass == -1)
    {
        for (int p = 0; p < passCount; ++p)
            if (material.SetPass(p, 0) != nullptr)
                DrawBlitQuad(device, flip, uMax, vMax);
    }
    else if (pass >= 0 && pass < passCount)
    {
        if (material.SetPass(pass, 0) != nullptr)
            DrawBlitQuad(device, flip, uMax, vMax);
    }
    else
        ErrorString("Invalid pass number for Graphics.Blit");
    MarkBlit(material, pass, destination);
}

void BlitMultiTap(Object* source, RenderTexture* destination, Orrin::Material& material, int offsetCount,
                  const Vector2f* offsets)
{
    // The offsets give "_BlurOffsets" its first value: without one there is nothing sound to hand the shader.
    if (offsetCount <= 0 || offsets == nullptr)
    {
        ErrorString("Graphics.BlitMultiTap: no offsets given");
        return;
    }
    BlitFrameScope frame;
    SetImageFilterRenderTarget(destination, ActiveTargetFlags());
    SetMainTexture(material, source);
    const BlitSourceInfo info = DescribeSource(source);
    const bool flip = source != nullptr && info.flipped;
    // Turns offsets in texels into texture coordinates. Without a source the step is zero, so all
    // taps fall on the same point.
    const float texelX = source != nullptr && info.gpuWidth > 0 ? 1.0f / float(info.gpuWidth) : 0.0f;
    const float texelY = source != nullptr && info.gpuHeight > 0 ? 1.0f / float(info.gpuHeight) : 0.0f;
    BlitMatrixScope matrices;
    GfxDevice& device = GetGfxDevice();
    static PersistentPropertyName s_BlurOffsetsName("_BlurOffsets");
    const FastPropertyName blurOffsets = s_BlurOffsetsName.Get();
    const int passCount = material.GetPassCount();
    const float vBottom = flip ? 1.0f : 0.0f;
    const float vTop = 1.0f - vBottom;
    // Each row is x, y, u, v for one corner; only v depends on the flip.
    const float corners[4][4] = {{0, 0, 0, vBottom}, {0, 1, 0, vTop}, {1, 1, 1, vTop}, {1, 0, 1, vBottom}};
    for (int p = 0; p < passCount; ++p)
    {
        // Set before SetPass, so that the pass is applied with the new value. The last component
        // carries the v of the bottom edge, 1 for a flipped source.
        material.SetColor(blurOffsets, ColorRGBAf(offsets[0].x, offsets[0].y, 0.0f, vBottom));
        if (material.SetPass(p, 0) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const float* corner : corners)
        {
            // The coordinates of all units must be in place before ImmediateVertex emits the
            // corner.
            for (int k = 0; k < offsetCount; ++k)
            {
                // A flipped source also needs its y offsets turned round. At a height of 256 and
                // an offset of 2 the step is 0.0078125: the bottom corner samples v = 0.0078125
                // unflipped and 1 - 0.0078125 = 0.9921875 flipped.
                const float dy = flip ? -offsets[k].y : offsets[k].y;
                device.ImmediateTexCoord(k, corner[2] + offsets[k].x * texelX, corner[3] + dy * texelY, 0.0f);
            }
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    MarkBlit(material, -1, destination);
}
