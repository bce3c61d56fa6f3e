/*
 * Translates Metal pixel formats into the Vulkan formats and texel sizes that stand in for them.
 * Both lookups scan one constant table, one for the Metal-side facts and the other for the Vulkan
 * format, image aspects and swizzle. A format without a row leaves the result as it was
 * default-constructed, so callers have to test for that.
 */
#include "Platform/Metal/MetalVulkan.h"

namespace
{
struct MetalPixelFormatRow
{
    MetalPixelFormat metal;
    VkFormat vulkan;
    // Depth32Float counts 4 bytes although its Vulkan format also holds stencil, because copies
    // address the depth aspect alone.
    uint32_t bytesPerPixel;
};

// Metal names packed formats from the low bits up, Vulkan from the high bits down: B5G6R5 is R5G6B5_PACK16.
constexpr MetalPixelFormatRow kMetalPixelFormatRows[] = {
    {kMetalPixelFormatA8Unorm, VK_FORMAT_R8_UNORM, 1},
    {kMetalPixelFormatR8Unorm, VK_FORMAT_R8_UNORM, 1},
    {kMetalPixelFormatR8Unorm_sRGB, VK_FORMAT_R8_SRGB, 1},
    {kMetalPixelFormatR16Unorm, VK_FORMAT_R16_UNORM, 2},
    {kMetalPixelFormatR16Float, VK_FORMAT_R16_SFLOAT, 2},
    {kMetalPixelFormatB5G6R5Unorm, VK_FORMAT_R5G6B5_UNORM_PACK16, 2},
    {kMetalPixelFormatA1BGR5Unorm, VK_FORMAT_R5G5B5A1_UNORM_PACK16, 2},
    {kMetalPixelFormatABGR4Unorm, VK_FORMAT_R4G4B4A4_UNORM_PACK16, 2},
    {kMetalPixelFormatR32Uint, VK_FORMAT_R32_UINT, 4},
    {kMetalPixelFormatR32Float, VK_FORMAT_R32_SFLOAT, 4},
    {kMetalPixelFormatRG16Float, VK_FORMAT_R16G16_SFLOAT, 4},
    {kMetalPixelFormatRGBA8Unorm, VK_FORMAT_R8G8B8A8_UNORM, 4},
    {kMetalPixelFormatRGBA8Unorm_sRGB, VK_FORMAT_R8G8B8A8_SRGB, 4},
    {kMetalPixelFormatBGRA8Unorm, VK_FORMAT_B8G8R8A8_UNORM, 4},
    {kMetalPixelFormatBGRA8Unorm_sRGB, VK_FORMAT_B8G8R8A8_SRGB, 4},
    {kMetalPixelFormatRGB10A2Unorm, VK_FORMAT_A2B10G10R10_UNORM_PACK32, 4},
    {kMetalPixelFormatRG11B10Float, VK_FORMAT_B10G11R11_UFLOAT_PACK32, 4},
    {kMetalPixelFormatRG32Uint, VK_FORMAT_R32G32_UINT, 8},
    {kMetalPixelFormatRG32Float, VK_FORMAT_R32G32_SFLOAT, 8},
    {kMetalPixelFormatRGBA16Float, VK_FORMAT_R16G16B16A16_SFLOAT, 8},
    {kMetalPixelFormatRGBA32Uint, VK_FORMAT_R32G32B32A32_UINT, 16},
    {kMetalPixelFormatRGBA32Float, VK_FORMAT_R32G32B32A32_SFLOAT, 16},
    // A depth texture keeps a stencil part, so that a stencil texture used beside it can share its image.
    {kMetalPixelFormatDepth32Float, VK_FORMAT_D32_SFLOAT_S8_UINT, 4},
    {kMetalPixelFormatStencil8, VK_FORMAT_S8_UINT, 1},
};
} // namespace

// Linear search of the table; known is set only when a row matches.
MetalPixelFormatInfo GetMetalPixelFormatInfo(MetalPixelFormat format)
{
    MetalPixelFormatInfo info;
    for (const MetalPixelFormatRow& row : kMetalPixelFormatRows)
        if (row.metal == format)
        {
            info.bytesPerPixel = row.bytesPerPixel;
            info.depth = format == kMetalPixelFormatDepth32Float;
            info.stencil = format == kMetalPixelFormatStencil8;
            info.known = true;
        }
    return info;
}

MetalVulkanFormat GetMetalVulkanFormat(MetalPixelFormat format)
{
    MetalVulkanFormat f;
    // Two Metal formats may share a Vulkan one, as A8Unorm and R8Unorm do, so the search goes by
    // the Metal value and cannot be reversed.
    for (const MetalPixelFormatRow& row : kMetalPixelFormatRows)
        if (row.metal == format)
            f.format = row.vulkan;
    // No row matched: the aspects are left unset too, since there is no image to describe.
    if (f.format == VK_FORMAT_UNDEFINED)
        return f;
    if (format == kMetalPixelFormatDepth32Float)
        f.aspects = VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
    else if (format == kMetalPixelFormatStencil8)
        f.aspects = VK_IMAGE_ASPECT_STENCIL_BIT;
    else
        f.aspects = VK_IMAGE_ASPECT_COLOR_BIT;
    // A buffer or image copy region of a depth texture names depth only, while its views and
    // barriers may need both aspects.
    f.copyAspect = format == kMetalPixelFormatDepth32Float ? VkImageAspectFlags(VK_IMAGE_ASPECT_DEPTH_BIT) : f.aspects;
    // The single stored channel is R, but a sample of A8Unorm has to read as (0, 0, 0, a): a
    // stored 0.5 comes back as alpha 0.5 with black colour.
    if (format == kMetalPixelFormatA8Unorm)
        f.swizzle = {VK_COMPONENT_SWIZZLE_ZERO, VK_COMPONENT_SWIZZLE_ZERO, VK_COMPONENT_SWIZZLE_ZERO,
                     VK_COMPONENT_SWIZZLE_R};
    return f;
}
