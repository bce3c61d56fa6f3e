/*
 * Makes the buffers, textures, samplers and depth-stencil states of a Metal-style device out of
 * Vulkan objects. Buffers sit in mapped host memory and are written directly, while texel data
 * passes through a staging buffer and an immediate command buffer. A new texture must go through
 * Create, which checks the descriptor, picks a format, makes the image and moves it to the general
 * layout. If the GPU lacks the wanted format a wider one is held instead, and the upload and
 * read-back paths convert each row so callers still see the pixel format they asked for.
 */
#include "Platform/Metal/MetalVulkan.h"

#include <algorithm>
#include <cstring>

namespace
{
// Callers of NewBuffer give only a length, not a purpose, so a buffer is made ready for each of
// these roles at once.
constexpr VkBufferUsageFlags kMetalResourceBufferUsage =
    VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_INDEX_BUFFER_BIT | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT |
    VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;

// Counts the halvings of the largest side down to 1, plus the base level. A 300 x 20 image gives
// 300, 150, 75, 37, 18, 9, 4, 2, 1, so 9 levels; a size of 0 or 1 gives 1.
uint32_t FullMipCount(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t size = std::max(width, std::max(height, depth));
    uint32_t levels = 1;
    while (size > 1)
    {
        size >>= 1;
        ++levels;
    }
    return levels;
}

// Turns one row of the caller's texels into the layout the image holds. The widened cases go by
// count, in texels; the plain copy goes by row, the byte length of the caller's unwidened row.
// NarrowMetalTexels is the inverse and must change together with this.
void WidenMetalTexels(MetalVulkanFormat::Widening widening, const uint8_t* src, uint8_t* dst, uint32_t count,
                      size_t row)
{
    switch (widening)
    {
    case MetalVulkanFormat::kNotWidened: std::memcpy(dst, src, row); break;
    case MetalVulkanFormat::kR8AsRGBA8:
        for (uint32_t x = 0; x < count; ++x)
        {
            dst[4 * x] = src[x];
            // Green and blue are 0 and alpha is 255, the same values the view's swizzle gives
            // shaders for this format.
            dst[4 * x + 1] = dst[4 * x + 2] = 0;
            dst[4 * x + 3] = 255;
        }
        break;
    case MetalVulkanFormat::kRGBA4AsRGBA8:
        for (uint32_t x = 0; x < count; ++x)
        {
            uint16_t v;
            // Copied rather than read through a cast pointer, since the caller's rows need not be
            // aligned to 2 bytes.
            std::memcpy(&v, src + 2 * x, 2);
            // The highest four bits become byte 0. Multiplying by 17 spreads 0..15 exactly over
            // 0..255: 0x1F08 becomes 17, 255, 0, 136.
            for (int c = 0; c < 4; ++c)
                dst[4 * x + c] = uint8_t(((v >> (12 - 4 * c)) & 15) * 17);
        }
        break;
    }
}

// Here row is again the byte length of the narrow row, so no more than the caller's own texels are
// written to dst.
void NarrowMetalTexels(MetalVulkanFormat::Widening widening, const uint8_t* src, uint8_t* dst, uint32_t count,
                       size_t row)
{
    switch (widening)
    {
    case MetalVulkanFormat::kNotWidened: std::memcpy(dst, src, row); break;
    case MetalVulkanFormat::kR8AsRGBA8:
        // Only red carries data in this layout, so the other three bytes are dropped.
        for (uint32_t x = 0; x < count; ++x)
            dst[x] = src[4 * x];
        break;
    case MetalVulkanFormat::kRGBA4AsRGBA8:
        for (uint32_t x = 0; x < count; ++x)
        {
            uint16_t v = 0;
            // Adding 8 before dividing by 17 rounds to the nearest step: 130 gives 138 / 17 = 8,
            // and 127 gives 135 / 17 = 7. The largest input, 255, gives 15, so a channel cannot
            // spill into its neighbour, and widened values come back unchanged.
            for (int c = 0; c < 4; ++c)
                v = uint16_t(v | (((src[4 * x + c] + 8) / 17) << (12 - 4 * c)));
            std::memcpy(dst + 2 * x, &v, 2);
        }
        break;
    }
}

// Callers may pass a null error when they don't want the text.
void SetMetalResourceError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}
} // namespace

// ---- buffers

VulkanMetalBuffer::VulkanMetalBuffer(VulkanMetalDevice& device, size_t length) : m_Device(&device)
{
    // Vulkan does not allow a buffer of size 0, so an empty request gets 4 bytes.
    m_Length = length == 0 ? 4 : length;
    const MetalVulkanFunctions& vk = device.vk();
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = m_Length;
    info.usage = kMetalResourceBufferUsage;
    // A constructor cannot return a failure, so it stops early and leaves the handles it did not
    // reach unset. NewBuffer checks IsValid before using the buffer.
    if (vk.vkCreateBuffer(device.GetDevice(), &info, nullptr, &m_Buffer) != VK_SUCCESS)
    {
        m_Buffer = VK_NULL_HANDLE;
        return;
    }
    VkMemoryRequirements requirements{};
    vk.vkGetBufferMemoryRequirements(device.GetDevice(), m_Buffer, &requirements);
    // Host-visible memory can be written through the mapped pointer, and coherent memory needs no
    // flush or invalidate calls around those writes.
    m_Memory = device.Allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (!m_Memory)
        return;
    vk.vkBindBufferMemory(device.GetDevice(), m_Buffer, m_Memory, 0);
    // The mapping stays for the buffer's whole life; there is no unmap call, as freeing the memory
    // ends it.
    vk.vkMapMemory(device.GetDevice(), m_Memory, 0, VK_WHOLE_SIZE, 0, &m_Mapped);
}

// Also runs for a half-built buffer released by NewBuffer: Vulkan ignores null handles in destroy
// and free calls. The buffer goes before the memory bound to it.
VulkanMetalBuffer::~VulkanMetalBuffer()
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    vk.vkDestroyBuffer(m_Device->GetDevice(), m_Buffer, nullptr);
    vk.vkFreeMemory(m_Device->GetDevice(), m_Memory, nullptr);
}

void VulkanMetalBuffer::SetLabel(const std::string& label)
{
    m_Label = label;
    m_Device->SetObjectName(VK_OBJECT_TYPE_BUFFER, uint64_t(m_Buffer), label);
}

MetalBuffer* VulkanMetalDevice::NewBuffer(size_t length)
{
    auto* buffer = new VulkanMetalBuffer(*this, length);
    if (!buffer->IsValid())
    {
        buffer->Release();
        return nullptr;
    }
    // Fresh Vulkan memory has undefined contents, so the buffer is zeroed before it is handed out.
    std::memset(buffer->Contents(), 0, buffer->Length());
    return buffer;
}

MetalBuffer* VulkanMetalDevice::NewBuffer(const void* bytes, size_t length)
{
    MetalBuffer* buffer = NewBuffer(length);
    // With null bytes the result is a zeroed buffer of the asked length. With a length of 0
    // nothing is copied, though the buffer itself still exists.
    if (buffer && bytes && length)
        std::memcpy(buffer->Contents(), bytes, length);
    return buffer;
}

// ---- textures

VulkanMetalTexture::VulkanMetalTexture(VulkanMetalDevice& device, const MetalTextureDescriptor& descriptor)
    : m_Device(&device), m_Descriptor(descriptor)
{
}

// Wraps an image made elsewhere. With m_OwnsImage false the destructor leaves the image alone but
// still destroys the views made on it. Create is not run here, so the descriptor is taken as
// given, with no clamping of its counts, and no sampled view is made.
VulkanMetalTexture::VulkanMetalTexture(VulkanMetalDevice& device, const MetalTextureDescriptor& descriptor,
                                       VkImage image)
    : m_Device(&device), m_Descriptor(descriptor), m_Format(GetMetalVulkanFormat(descriptor.pixelFormat)),
      m_Image(image), m_OwnsImage(false)
{
}

// A cube counts its six faces as layers whatever arrayLength says, and a 3D texture has one layer
// because its slices are depth. Image creation, barriers, views and range checks take their layer
// count from here, so they agree.
uint32_t VulkanMetalTexture::GetLayerCount() const
{
    if (m_Descriptor.textureType == kMetalTextureTypeCube)
        return 6;
    return m_Descriptor.textureType == kMetalTextureType3D ? 1 : m_Descriptor.arrayLength;
}

VkImageViewType VulkanMetalTexture::GetSampledViewType() const
{
    switch (m_Descriptor.textureType)
    {
    case kMetalTextureTypeCube: return VK_IMAGE_VIEW_TYPE_CUBE;
    case kMetalTextureType3D: return VK_IMAGE_VIEW_TYPE_3D;
    default: return VK_IMAGE_VIEW_TYPE_2D;
    }
}

// Each side halves per level but never drops below 1: a 100 x 30 texture is 12 x 3 at level 3 and
// 3 x 1 at level 5. Depth shrinks only for 3D textures.
MetalSize VulkanMetalTexture::LevelSize(uint32_t level) const
{
    MetalSize s;
    s.width = std::max(1u, m_Descriptor.width >> level);
    s.height = std::max(1u, m_Descriptor.height >> level);
    s.depth = m_Descriptor.textureType == kMetalTextureType3D ? std::max(1u, m_Descriptor.depth >> level) : 1;
    return s;
}

namespace
{
// Formats the GPU lacks are held in a wider one: one red channel in four, four bits in eight, a stencil in a depth
// and stencil image, a depth without the stencil part. The same format for the others.
MetalVulkanFormat WiderMetalTextureFormat(const MetalVulkanFormat& format, MetalPixelFormat pixelFormat)
{
    MetalVulkanFormat wider = format;
    if (pixelFormat == kMetalPixelFormatR8Unorm_sRGB)
    {
        wider.format = VK_FORMAT_R8G8B8A8_SRGB;
        // The swizzle lets shaders see red, 0, 0, 1, as they would from a true one-channel format.
        wider.swizzle = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_ZERO, VK_COMPONENT_SWIZZLE_ZERO,
                         VK_COMPONENT_SWIZZLE_ONE};
        wider.widening = MetalVulkanFormat::kR8AsRGBA8;
    }
    else if (pixelFormat == kMetalPixelFormatABGR4Unorm)
    {
        wider.format = VK_FORMAT_R8G8B8A8_UNORM;
        wider.widening = MetalVulkanFormat::kRGBA4AsRGBA8;
    }
    else if (pixelFormat == kMetalPixelFormatStencil8)
        wider.format = VK_FORMAT_D32_SFLOAT_S8_UINT;
    else if (pixelFormat == kMetalPixelFormatDepth32Float)
    {
        wider.format = VK_FORMAT_D32_SFLOAT;
        // The aspects must lose stencil along with the format, because views, barriers and copies
        // are built from them and may not name an aspect the image lacks.
        wider.aspects = wider.copyAspect = VK_IMAGE_ASPECT_DEPTH_BIT;
    }
    return wider;
}
} // namespace

// The descriptor checked against what the device makes, and its counts brought into range.
bool VulkanMetalTexture::NormaliseDescriptor(std::string* error)
{
    // A reference to the member, so the corrected counts are stored and later calls such as
    // GetLayerCount and LevelSize use them.
    MetalTextureDescriptor& d = m_Descriptor;
    if (m_Format.format == VK_FORMAT_UNDEFINED)
    {
        SetMetalResourceError(error, "pixel format " + std::to_string(d.pixelFormat) + " is not supported");
        return false;
    }
    if (d.textureType != kMetalTextureType2D && d.textureType != kMetalTextureType2DMultisample &&
        d.textureType != kMetalTextureTypeCube && d.textureType != kMetalTextureType3D)
    {
        SetMetalResourceError(error, "texture type " + std::to_string(d.textureType) + " is not supported");
        return false;
    }
    const uint32_t maxSize = m_Device->GetMaxTextureSize();
    // Zero sizes are refused rather than raised to 1, while zero counts further down are raised.
    // Cube faces must be square, as Vulkan requires of cube-compatible images.
    if (d.width == 0 || d.height == 0 || d.depth == 0 || d.width > maxSize || d.height > maxSize ||
        (d.textureType == kMetalTextureTypeCube && d.width != d.height))
    {
        SetMetalResourceError(error, "a texture of " + std::to_string(d.width) + " x " + std::to_string(d.height) +
                                         " cannot be made");
        return false;
    }
    // Must come before the mip count is clamped, or a stray depth on a 2D texture could allow more
    // levels than its width and height have.
    if (d.textureType != kMetalTextureType3D)
        d.depth = 1;
    d.arrayLength = std::max(1u, d.arrayLength);
    // For a 64 x 16 texture the full chain is 7 levels, so a request for 10 becomes 7 and a
    // request for 0 becomes 1.
    d.mipmapLevelCount = std::clamp(d.mipmapLevelCount, 1u, FullMipCount(d.width, d.height, d.depth));
    const bool multisample = d.textureType == kMetalTextureType2DMultisample;
    // A multisample texture asks for at least 2 samples and the device decides the count really
    // used, so the stored value can differ from the request.
    d.sampleCount = multisample ? m_Device->GetEffectiveSampleCount(std::max(2u, d.sampleCount)) : 1;
    // Vulkan allows only one mip level in a multisampled image.
    if (multisample)
        d.mipmapLevelCount = 1;
    return true;
}

// The usage the format's features allow an image of the create info (none when the GPU cannot make it), taking the
// wider format when the GPU lacks the texture's own.
VkImageUsageFlags VulkanMetalTexture::ChooseImageFormat(const VkImageCreateInfo& info, std::string* error)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const MetalTextureDescriptor& d = m_Descriptor;
    const bool multisample = d.textureType == kMetalTextureType2DMultisample;
    // Derives the usage from what the GPU reports for optimal tiling. A result of 0 means the
    // format is of no use here.
    auto usageFor = [&](VkFormat format) -> VkImageUsageFlags {
        VkFormatProperties properties{};
        vk.vkGetPhysicalDeviceFormatProperties(m_Device->GetPhysicalDevice(), format, &properties);
        const VkFormatFeatureFlags f = properties.optimalTilingFeatures;
        VkImageUsageFlags usage = 0;
        if (f & VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT)
            usage |= VK_IMAGE_USAGE_SAMPLED_BIT;
        if (f & VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT)
            usage |= VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
        if (f & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT)
            usage |= VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
        // Transfer usage is added only beside a real use, so that an unsupported format stays at
        // 0. Uploads, read-backs and the first clear depend on these two bits.
        if (usage)
            usage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
        // Multisampled images are drawn to but not sampled, and without this bit MakeImage makes
        // no sampled view for them.
        if (multisample)
            usage &= ~VkImageUsageFlags(VK_IMAGE_USAGE_SAMPLED_BIT);
        return usage;
    };
    // Format features alone are not enough: this asks about the exact mix of type, tiling, usage
    // and flags, then checks the sample count and size. The format comes as an argument because
    // info.format is not filled in yet.
    auto supported = [&](VkFormat format, VkImageUsageFlags usage) {
        VkImageFormatProperties p{};
        return usage != 0 && vk.vkGetPhysicalDeviceImageFormatProperties(m_Device->GetPhysicalDevice(), format,
                                                                          info.imageType, info.tiling, usage,
                                                                          info.flags, &p) == VK_SUCCESS &&
               (p.sampleCounts & info.samples) && p.maxExtent.width >= d.width && p.maxExtent.height >= d.height;
    };
    const VkImageUsageFlags usage = usageFor(m_Format.format);
    if (supported(m_Format.format, usage))
        return usage;
    const MetalVulkanFormat wider = WiderMetalTextureFormat(m_Format, d.pixelFormat);
    const VkImageUsageFlags widerUsage = usageFor(wider.format);
    // An unchanged format means there is no wider substitute, and it has already failed the test
    // above.
    if (wider.format == m_Format.format || !supported(wider.format, widerUsage))
    {
        SetMetalResourceError(error, "the GPU cannot make textures of pixel format " + std::to_string(d.pixelFormat) +
                                         " of this kind");
        return 0;
    }
    // From here on views, copies and texel conversion follow the wider format. The descriptor
    // keeps the original pixelFormat, which ReplaceRegion and GetBytes need for the caller's bytes
    // per pixel.
    m_Format = wider;
    return widerUsage;
}

// The image, its memory (device-local where there is room) and the view shaders sample.
bool VulkanMetalTexture::MakeImage(VkImageCreateInfo& info, VkImageUsageFlags usage, std::string* error)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkDevice device = m_Device->GetDevice();
    // Filled in only now, because ChooseImageFormat may have replaced m_Format.
    info.format = m_Format.format;
    info.usage = usage;
    if (vk.vkCreateImage(device, &info, nullptr, &m_Image) != VK_SUCCESS)
    {
        // Failures here and below need no cleanup: NewTexture releases the texture, and its
        // destructor frees whatever was made.
        m_Image = VK_NULL_HANDLE;
        SetMetalResourceError(error, "the texture could not be made");
        return false;
    }
    VkMemoryRequirements requirements{};
    vk.vkGetImageMemoryRequirements(device, m_Image, &requirements);
    // The second try asks for no particular property, so any memory type the image accepts will do
    // when device-local memory runs out.
    m_Memory = m_Device->Allocate(requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (!m_Memory)
        m_Memory = m_Device->Allocate(requirements, 0);
    if (!m_Memory || vk.vkBindImageMemory(device, m_Image, m_Memory, 0) != VK_SUCCESS)
    {
        SetMetalResourceError(error, "no memory for a texture of " + std::to_string(requirements.size) + " bytes");
        return false;
    }
    if (usage & VK_IMAGE_USAGE_SAMPLED_BIT)
    {
        VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = m_Image;
        view.viewType = GetSampledViewType();
        view.format = m_Format.format;
        view.components = m_Format.swizzle;
        // Shaders read a depth texture's depth.
        const VkImageAspectFlags aspect = (m_Format.aspects & VK_IMAGE_ASPECT_DEPTH_BIT)
                                              ? VkImageAspectFlags(VK_IMAGE_ASPECT_DEPTH_BIT)
                                              : m_Format.aspects;
        // Covers the whole mip chain and each layer, so one view serves all sampling of the
        // texture.
        view.subresourceRange = {aspect, 0, m_Descriptor.mipmapLevelCount, 0, GetLayerCount()};
        vk.vkCreateImageView(device, &view, nullptr, &m_SampledView);
    }
    return true;
}

// Every texture lives in the general layout, so passes and copies need no layout tracking.
bool VulkanMetalTexture::StartInGeneralLayout(VkImageUsageFlags usage)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkImage image = m_Image;
    // The barrier and the clear share this range, so no level or layer is left in the undefined
    // layout.
    const VkImageSubresourceRange range{m_Format.aspects, 0, m_Descriptor.mipmapLevelCount, 0, GetLayerCount()};
    return m_Device->RunImmediate([&](VkCommandBuffer cb) {
        VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
        // Moving from the undefined layout lets the driver discard the old contents, which is fine
        // for an image nothing has written yet.
        barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
        barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = image;
        barrier.subresourceRange = range;
        // Recorded before the clear, since the clear commands need the image to be in the general
        // layout already.
        vk.vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0,
                                nullptr, 0, nullptr, 1, &barrier);
        // The driver hands out memory other textures used: start from zeros, as the OpenGL ES drivers do.
        if (usage & VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT)
        {
            const VkClearColorValue zero{};
            vk.vkCmdClearColorImage(cb, image, VK_IMAGE_LAYOUT_GENERAL, &zero, 1, &range);
        }
        else if (usage & VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT)
        {
            // Depth starts at 0.0 and stencil at 0, not at the far depth of 1.0.
            const VkClearDepthStencilValue zero{};
            vk.vkCmdClearDepthStencilImage(cb, image, VK_IMAGE_LAYOUT_GENERAL, &zero, 1, &range);
        }
    });
}

bool VulkanMetalTexture::Create(std::string* error)
{
    // Looked up first because NormaliseDescriptor rejects a texture whose format is undefined.
    m_Format = GetMetalVulkanFormat(m_Descriptor.pixelFormat);
    if (!NormaliseDescriptor(error))
        return false;
    const MetalTextureDescriptor& d = m_Descriptor;
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = d.textureType == kMetalTextureType3D ? VK_IMAGE_TYPE_3D : VK_IMAGE_TYPE_2D;
    info.extent = {d.width, d.height, d.depth};
    info.mipLevels = d.mipmapLevelCount;
    info.arrayLayers = GetLayerCount();
    // Vulkan's sample flags have the same value as the count they stand for, so 4 samples is
    // simply the bit 4.
    info.samples = VkSampleCountFlagBits(d.sampleCount);
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Without this flag Vulkan does not allow a cube view on the image. It also takes part in the
    // support query, so it is set before ChooseImageFormat.
    if (d.textureType == kMetalTextureTypeCube)
        info.flags = VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT;
    const VkImageUsageFlags usage = ChooseImageFormat(info, error);
    // The order matters: the usage decides the format, the image needs both, and the layout change
    // needs the image. The first failure stops the chain.
    return usage != 0 && MakeImage(info, usage, error) && StartInGeneralLayout(usage);
}

VulkanMetalTexture::~VulkanMetalTexture()
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkDevice device = m_Device->GetDevice();
    // Views go before the image they refer to. Entries never asked for are still null, which
    // Vulkan ignores.
    for (VkImageView view : m_AttachmentViews)
        vk.vkDestroyImageView(device, view, nullptr);
    vk.vkDestroyImageView(device, m_SampledView, nullptr);
    if (m_OwnsImage)
    {
        vk.vkDestroyImage(device, m_Image, nullptr);
        vk.vkFreeMemory(device, m_Memory, nullptr);
    }
}

void VulkanMetalTexture::SetLabel(const std::string& label)
{
    m_Label = label;
    m_Device->SetObjectName(VK_OBJECT_TYPE_IMAGE, uint64_t(m_Image), label);
}

// Returns a view of one level and one layer for use as a render target, made on first request and
// kept. The texture owns it, so callers must not destroy it. A level or slice out of range gives a
// null handle.
VkImageView VulkanMetalTexture::GetAttachmentView(uint32_t level, uint32_t slice)
{
    const uint32_t layers = GetLayerCount();
    const uint32_t depth = m_Descriptor.textureType == kMetalTextureType3D ? 1 : 1;
    (void)depth;
    if (level >= m_Descriptor.mipmapLevelCount || slice >= layers)
        return VK_NULL_HANDLE;
    // Views are stored level by level: in a cube, level 2 face 3 is entry 2 * 6 + 3 = 15.
    const size_t index = size_t(level) * layers + slice;
    // The first request sizes the table for all levels and layers, so later ones do not resize it.
    if (m_AttachmentViews.size() <= index)
        m_AttachmentViews.resize(size_t(m_Descriptor.mipmapLevelCount) * layers, VK_NULL_HANDLE);
    if (!m_AttachmentViews[index])
    {
        VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = m_Image;
        view.viewType = VK_IMAGE_VIEW_TYPE_2D;
        view.format = m_Format.format;
        // No swizzle is set for this view, unlike the sampled one, because Vulkan requires
        // attachments to use the identity mapping.
        view.subresourceRange = {m_Format.aspects, level, 1, slice, 1};
        m_Device->vk().vkCreateImageView(m_Device->GetDevice(), &view, nullptr, &m_AttachmentViews[index]);
    }
    return m_AttachmentViews[index];
}

bool VulkanMetalTexture::CheckRegion(const MetalRegion& region, uint32_t level, uint32_t slice,
                                     std::string* error) const
{
    if (m_Descriptor.textureType == kMetalTextureType2DMultisample)
    {
        SetMetalResourceError(error, "multisampled textures hold no texel data of their own");
        return false;
    }
    const MetalSize size = LevelSize(level);
    // The sums are made in 64 bits so that a large origin plus a size cannot wrap round and appear
    // to fit. Empty regions are refused too, as Vulkan does not allow a copy extent of 0.
    const bool inside = level < m_Descriptor.mipmapLevelCount && slice < GetLayerCount() &&
                        region.size.width > 0 && region.size.height > 0 && region.size.depth > 0 &&
                        uint64_t(region.origin.x) + region.size.width <= size.width &&
                        uint64_t(region.origin.y) + region.size.height <= size.height &&
                        uint64_t(region.origin.z) + region.size.depth <= size.depth;
    if (!inside)
        SetMetalResourceError(error, "the region is outside level " + std::to_string(level) + " of the texture");
    return inside;
}

VkBufferImageCopy VulkanMetalTexture::CopyRegion(const MetalRegion& region, uint32_t level, uint32_t slice) const
{
    const bool is3D = m_Descriptor.textureType == kMetalTextureType3D;
    // The buffer row length and image height stay 0, which tells Vulkan that the texels are
    // tightly packed. ReplaceRegion fills the staging buffer that way and GetBytes reads it that
    // way.
    VkBufferImageCopy copy{};
    // A copy may name only one of depth and stencil, hence copyAspect rather than aspects. In a 3D
    // texture the slices are reached through the z offset, so the layer is 0.
    copy.imageSubresource = {m_Format.copyAspect, level, is3D ? 0 : slice, 1};
    copy.imageOffset = {int32_t(region.origin.x), int32_t(region.origin.y), int32_t(is3D ? region.origin.z : 0)};
    copy.imageExtent = {region.size.width, region.size.height, is3D ? region.size.depth : 1};
    return copy;
}

bool VulkanMetalTexture::ReplaceRegion(const MetalRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                                       size_t bytesPerRow, size_t bytesPerImage, std::string* error)
{
    // A missing pointer gets its own message; otherwise CheckRegion has already set the text.
    if (!bytes || !CheckRegion(region, level, slice, error))
        return bytes ? false : (SetMetalResourceError(error, "no data"), false);
    const uint32_t source = GetMetalPixelFormatInfo(m_Descriptor.pixelFormat).bytesPerPixel;
    // Both widened layouts use 4 bytes per texel. For a 3 x 2 region of one-byte texels, a source
    // row is 3 bytes, a held row 12 and the staging size 24.
    const uint32_t held = m_Format.widening != MetalVulkanFormat::kNotWidened ? 4 : source;
    const size_t row = size_t(region.size.width) * source;
    // Zero strides mean tightly packed data. The row stride is settled first because the image
    // stride is derived from it.
    if (bytesPerRow == 0)
        bytesPerRow = row;
    if (bytesPerImage == 0)
        bytesPerImage = bytesPerRow * region.size.height;
    if (bytesPerRow < row || bytesPerImage < bytesPerRow * region.size.height)
    {
        SetMetalResourceError(error, "the rows are shorter than the region");
        return false;
    }
    const size_t heldRow = size_t(region.size.width) * held;
    const size_t total = heldRow * region.size.height * region.size.depth;
    VkBuffer staging = VK_NULL_HANDLE;
    void* mapped = nullptr;
    if (!m_Device->GetStaging(total, staging, mapped))
    {
        SetMetalResourceError(error, "no memory to upload " + std::to_string(total) + " bytes");
        return false;
    }
    auto* out = static_cast<uint8_t*>(mapped);
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (uint32_t z = 0; z < region.size.depth; ++z)
        for (uint32_t y = 0; y < region.size.height; ++y)
        {
            // Reading steps by the caller's strides, which may include padding, while writing
            // packs the rows with no gaps, as CopyRegion expects.
            const uint8_t* src = in + z * bytesPerImage + y * bytesPerRow;
            uint8_t* dst = out + (size_t(z) * region.size.height + y) * heldRow;
            WidenMetalTexels(m_Format.widening, src, dst, region.size.width, row);
        }
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkBufferImageCopy copy = CopyRegion(region, level, slice);
    const VkImage image = m_Image;
    if (!m_Device->RunImmediate([&](VkCommandBuffer cb) {
            vk.vkCmdCopyBufferToImage(cb, staging, image, VK_IMAGE_LAYOUT_GENERAL, 1, &copy);
        }))
    {
        SetMetalResourceError(error, "the upload could not be submitted");
        return false;
    }
    return true;
}

bool VulkanMetalTexture::GetBytes(void* bytes, size_t bytesPerRow, const MetalRegion& region, uint32_t level,
                                  uint32_t slice, std::string* error)
{
    if (!bytes || !CheckRegion(region, level, slice, error))
        return bytes ? false : (SetMetalResourceError(error, "no destination"), false);
    const uint32_t source = GetMetalPixelFormatInfo(m_Descriptor.pixelFormat).bytesPerPixel;
    const uint32_t held = m_Format.widening != MetalVulkanFormat::kNotWidened ? 4 : source;
    const size_t row = size_t(region.size.width) * source;
    if (bytesPerRow == 0)
        bytesPerRow = row;
    // A shorter stride would make each row overwrite the end of the one before.
    if (bytesPerRow < row)
    {
        SetMetalResourceError(error, "the rows are shorter than the region");
        return false;
    }
    const size_t heldRow = size_t(region.size.width) * held;
    const size_t total = heldRow * region.size.height * region.size.depth;
    VkBuffer staging = VK_NULL_HANDLE;
    void* mapped = nullptr;
    if (!m_Device->GetStaging(total, staging, mapped))
    {
        SetMetalResourceError(error, "no memory to read " + std::to_string(total) + " bytes");
        return false;
    }
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkBufferImageCopy copy = CopyRegion(region, level, slice);
    const VkImage image = m_Image;
    if (!m_Device->RunImmediate([&](VkCommandBuffer cb) {
            vk.vkCmdCopyImageToBuffer(cb, image, VK_IMAGE_LAYOUT_GENERAL, staging, 1, &copy);
        }))
    {
        SetMetalResourceError(error, "the read-back could not be submitted");
        return false;
    }
    // The staging memory is read straight after RunImmediate returns, so this depends on the copy
    // having finished by then, not just having been queued.
    const auto* in = static_cast<const uint8_t*>(mapped);
    auto* out = static_cast<uint8_t*>(bytes);
    for (uint32_t z = 0; z < region.size.depth; ++z)
        for (uint32_t y = 0; y < region.size.height; ++y)
        {
            const uint8_t* src = in + (size_t(z) * region.size.height + y) * heldRow;
            // Slices follow each other at bytesPerRow times the region height, as there is no
            // separate image stride here. Padding between rows is left untouched.
            uint8_t* dst = out + (size_t(z) * region.size.height + y) * bytesPerRow;
            NarrowMetalTexels(m_Format.widening, src, dst, region.size.width, row);
        }
    return true;
}

MetalTexture* VulkanMetalDevice::NewTexture(const MetalTextureDescriptor& descriptor, std::string* error)
{
    auto* texture = new VulkanMetalTexture(*this, descriptor);
    if (!texture->Create(error))
    {
        // Releasing the half-built texture runs the destructor, which copes with the handles
        // Create never reached.
        texture->Release();
        return nullptr;
    }
    return texture;
}

// ---- samplers

VulkanMetalSamplerState::VulkanMetalSamplerState(VulkanMetalDevice& device, const MetalSamplerDescriptor& descriptor)
    : m_Device(&device), m_Descriptor(descriptor)
{
    auto address = [](MetalSamplerAddressMode mode) {
        return mode == kMetalSamplerAddressModeRepeat ? VK_SAMPLER_ADDRESS_MODE_REPEAT
                                                      : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    };
    auto filter = [](MetalSamplerMinMagFilter f) {
        return f == kMetalSamplerMinMagFilterLinear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    };
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = filter(descriptor.magFilter);
    info.minFilter = filter(descriptor.minFilter);
    // A sampler without mipmapping also ends up on nearest here. Its maxLod of 0.25 then rounds to
    // level 0, yet being above 0 it still lets the GPU tell minifying from magnifying, so
    // minFilter keeps its effect.
    info.mipmapMode = descriptor.mipFilter == kMetalSamplerMipFilterLinear ? VK_SAMPLER_MIPMAP_MODE_LINEAR
                                                                            : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = address(descriptor.sAddressMode);
    info.addressModeV = address(descriptor.tAddressMode);
    info.addressModeW = address(descriptor.rAddressMode);
    // A request for 16 on a GPU limited to 8 gives 8. At 1 or less anisotropy is switched off, and
    // the value passed on is kept at 1 or more.
    const float maxAnisotropy = std::min(float(descriptor.maxAnisotropy), device.GetLimits().maxSamplerAnisotropy);
    info.anisotropyEnable = maxAnisotropy > 1.0f ? VK_TRUE : VK_FALSE;
    info.maxAnisotropy = std::max(1.0f, maxAnisotropy);
    info.compareEnable = descriptor.compareEnabled ? VK_TRUE : VK_FALSE;
    info.compareOp = MetalVulkanCompareOp(descriptor.compareFunction);
    // Without mipmapping only the first level is read.
    info.maxLod = descriptor.mipFilter == kMetalSamplerMipFilterNotMipmapped ? 0.25f : VK_LOD_CLAMP_NONE;
    device.vk().vkCreateSampler(device.GetDevice(), &info, nullptr, &m_Sampler);
    device.SetObjectName(VK_OBJECT_TYPE_SAMPLER, uint64_t(m_Sampler), descriptor.label);
}

VulkanMetalSamplerState::~VulkanMetalSamplerState()
{
    m_Device->vk().vkDestroySampler(m_Device->GetDevice(), m_Sampler, nullptr);
}

MetalSamplerState* VulkanMetalDevice::NewSamplerState(const MetalSamplerDescriptor& descriptor)
{
    return new VulkanMetalSamplerState(*this, descriptor);
}

// ---- depth and stencil states

VulkanMetalDepthStencilState::VulkanMetalDepthStencilState(const MetalDepthStencilDescriptor& descriptor)
    : m_Label(descriptor.label)
{
    // No Vulkan object is made for this state: the constructor only translates the descriptor into
    // Vulkan values and keeps them.
    depthCompare = MetalVulkanCompareOp(descriptor.depthCompareFunction);
    // Vulkan writes no depth while the depth test is off, so an always-passing compare must still
    // enable the test when depth is written. Only always without writes can skip it.
    depthTest = descriptor.depthCompareFunction != kMetalCompareFunctionAlways || descriptor.depthWriteEnabled;
    depthWrite = descriptor.depthWriteEnabled;
    auto stencilOp = [](MetalStencilOperation op) {
        switch (op)
        {
        case kMetalStencilOperationZero: return VK_STENCIL_OP_ZERO;
        case kMetalStencilOperationReplace: return VK_STENCIL_OP_REPLACE;
        case kMetalStencilOperationIncrementClamp: return VK_STENCIL_OP_INCREMENT_AND_CLAMP;
        case kMetalStencilOperationDecrementClamp: return VK_STENCIL_OP_DECREMENT_AND_CLAMP;
        case kMetalStencilOperationInvert: return VK_STENCIL_OP_INVERT;
        case kMetalStencilOperationIncrementWrap: return VK_STENCIL_OP_INCREMENT_AND_WRAP;
        case kMetalStencilOperationDecrementWrap: return VK_STENCIL_OP_DECREMENT_AND_WRAP;
        default: return VK_STENCIL_OP_KEEP;
        }
    };
    // A null face keeps the defaults of its Face. One described face is enough to turn the stencil
    // test on, and it then applies to both.
    auto face = [&](const MetalStencilDescriptor* s, Face& f) {
        if (!s)
            return;
        stencilTest = true;
        f.compare = MetalVulkanCompareOp(s->stencilCompareFunction);
        f.fail = stencilOp(s->stencilFailureOperation);
        f.depthFail = stencilOp(s->depthFailureOperation);
        f.pass = stencilOp(s->depthStencilPassOperation);
        f.readMask = s->readMask;
        f.writeMask = s->writeMask;
    };
    face(descriptor.frontFaceStencil, front);
    face(descriptor.backFaceStencil, back);
}

MetalDepthStencilState* VulkanMetalDevice::NewDepthStencilState(const MetalDepthStencilDescriptor& descriptor)
{
    return new VulkanMetalDepthStencilState(descriptor);
}
