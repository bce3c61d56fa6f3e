#pragma once

#include <vector>

#include "Runtime/Scripting/ScriptBehaviourHostLists.h"

class Object;
class RenderTexture;
namespace Orrin
{
class Material;
}
struct Vector2f;

// A camera's post-processing steps: script components with OnRenderImage, run through temporary render
// textures after the opaque objects (ImageEffectOpaque) or at the end of the camera's render. Owned by the
// camera's render loop.
class ImageFilters
{
public:
    ~ImageFilters();

    // In component order within each list.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(Behaviour* behaviour, ImageFilterCallback callback);
    // Replaces both lists by the filters given, each into its list in component order; nothing changes when
    // they are the ones held already.
    void AssignImageFilters(const std::vector<ImageFilter>& filters);
    bool HasOpaqueFilters() const { return !m_OpaqueFilters.empty(); }
    bool HasFinalFilters() const { return !m_FinalFilters.empty(); }
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_FinalFilters; }

    // Takes the two temporaries the camera draws into; at camera set-up.
    void Prepare(bool intermediate, bool hdr, int antiAliasing);
    // Runs the opaque or the final filters into target (null: the back buffer).
    void Render(RenderTexture* target, bool intermediate, bool opaqueOnly, bool grabbed, bool hdr);

    RenderTexture* GetFirstTemporary() const { return m_FirstTemporary; }
    RenderTexture* GetSecondTemporary() const { return m_SecondTemporary; }
    RenderTexture* GetCurrentTarget() const { return m_CurrentTarget; }
    RenderTexture* GetSourceTemporary(bool intermediate, bool grabbed) const;

private:
    void ReleaseTemporaries();

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_FinalFilters;
    RenderTexture* m_FirstTemporary = nullptr;
    RenderTexture* m_SecondTemporary = nullptr;
    RenderTexture* m_CurrentTarget = nullptr;
};

// A screen-sized temporary for filter runs, with its texel height made positive.
RenderTexture* GetImageFilterTemporary(bool withDepth, bool hdr, bool sRGB, int antiAliasing);
// Binds the texture (null: the back buffer) as the render target for a filter or blit.
void SetImageFilterRenderTarget(RenderTexture* texture, int flags);

// Copies source into destination (null: the back buffer) with the built-in "Hidden/BlitCopy" material.
void BlitTexture(Object* source, RenderTexture* destination);
// A full-target quad through every pass (pass -1) or one pass of the material.
void BlitMaterial(Object* source, RenderTexture* destination, Orrin::Material& material, int pass, bool setTarget);
// Each pass samples the source at the offsets (in texels), one texture unit per offset, handed to the shader
// as "_BlurOffsets". An empty offset list draws nothing and logs an error.
void BlitMultiTap(Object* source, RenderTexture* destination, Orrin::Material& material, int offsetCount,
                  const Vector2f* offsets);
