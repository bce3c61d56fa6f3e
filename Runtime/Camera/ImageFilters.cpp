#include "Runtime/Camera/ImageFilters.h"

ImageFilters::~ImageFilters() = default;
void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    (filter.opaque ? m_OpaqueFilters : m_FinalFilters).push_back(filter);
}
void ImageFilters::RemoveImageFilter(Behaviour*, ImageFilterCallback) {}
void ImageFilters::Prepare(bool, bool, int) {}
void ImageFilters::Render(RenderTexture*, bool, bool, bool, bool) {}
RenderTexture* ImageFilters::GetSourceTemporary(bool, bool) const
{
    return m_FirstTemporary;
}
void ImageFilters::ReleaseTemporaries() {}
RenderTexture* GetImageFilterTemporary(bool, bool, bool, int)
{
    return nullptr;
}
void SetImageFilterRenderTarget(RenderTexture*, int) {}
void BlitTexture(Object*, RenderTexture*) {}
void BlitMaterial(Object*, RenderTexture*, Object&, int, bool) {}
void BlitMultiTap(Object*, RenderTexture*, Object&, int, const Vector2f*) {}
