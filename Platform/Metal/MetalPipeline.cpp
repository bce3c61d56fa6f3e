/*
 * Builds Vulkan graphics pipelines from a render pipeline descriptor. Create checks the functions,
 * then fills the members that Build reads: vertex inputs, resource slots and layout, shader
 * modules and attachment formats. A step that fails reports its reason and leaves what was already
 * made to the destructor. One state holds several pipelines, by primitive class and fill mode: the
 * one for filled triangles is built at creation, the others by GetVariant when first asked for.
 * Viewport, culling, depth and stencil settings are dynamic, so they need no pipelines of their
 * own.
 */
#include "Platform/Metal/MetalVulkanPipeline.h"

#include <algorithm>

namespace
{
// A format outside this list gives VK_FORMAT_UNDEFINED, which ReadVertexLayout takes as the sign
// to refuse the attribute.
VkFormat MetalPipelineVertexFormat(MetalVertexFormat format)
{
    switch (format)
    {
    case kMetalVertexFormatUChar2: return VK_FORMAT_R8G8_UINT;
    case kMetalVertexFormatUChar3: return VK_FORMAT_R8G8B8_UINT;
    case kMetalVertexFormatUChar4: return VK_FORMAT_R8G8B8A8_UINT;
    case kMetalVertexFormatUChar4Normalized: return VK_FORMAT_R8G8B8A8_UNORM;
    case kMetalVertexFormatHalf2: return VK_FORMAT_R16G16_SFLOAT;
    case kMetalVertexFormatHalf3: return VK_FORMAT_R16G16B16_SFLOAT;
    case kMetalVertexFormatHalf4: return VK_FORMAT_R16G16B16A16_SFLOAT;
    case kMetalVertexFormatFloat: return VK_FORMAT_R32_SFLOAT;
    case kMetalVertexFormatFloat2: return VK_FORMAT_R32G32_SFLOAT;
    case kMetalVertexFormatFloat3: return VK_FORMAT_R32G32B32_SFLOAT;
    case kMetalVertexFormatFloat4: return VK_FORMAT_R32G32B32A32_SFLOAT;
    default: return VK_FORMAT_UNDEFINED;
    }
}

// A factor outside this list falls back to one and raises no error.
VkBlendFactor MetalPipelineBlendFactor(MetalBlendFactor factor)
{
    switch (factor)
    {
    case kMetalBlendFactorZero: return VK_BLEND_FACTOR_ZERO;
    case kMetalBlendFactorOne: return VK_BLEND_FACTOR_ONE;
    case kMetalBlendFactorSourceColor: return VK_BLEND_FACTOR_SRC_COLOR;
    case kMetalBlendFactorOneMinusSourceColor: return VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR;
    case kMetalBlendFactorSourceAlpha: return VK_BLEND_FACTOR_SRC_ALPHA;
    case kMetalBlendFactorOneMinusSourceAlpha: return VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    case kMetalBlendFactorDestinationColor: return VK_BLEND_FACTOR_DST_COLOR;
    case kMetalBlendFactorOneMinusDestinationColor: return VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR;
    case kMetalBlendFactorDestinationAlpha: return VK_BLEND_FACTOR_DST_ALPHA;
    case kMetalBlendFactorOneMinusDestinationAlpha: return VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
    case kMetalBlendFactorSourceAlphaSaturated: return VK_BLEND_FACTOR_SRC_ALPHA_SATURATE;
    default: return VK_BLEND_FACTOR_ONE;
    }
}

VkBlendOp MetalPipelineBlendOp(MetalBlendOperation op)
{
    switch (op)
    {
    case kMetalBlendOperationSubtract: return VK_BLEND_OP_SUBTRACT;
    case kMetalBlendOperationReverseSubtract: return VK_BLEND_OP_REVERSE_SUBTRACT;
    case kMetalBlendOperationMin: return VK_BLEND_OP_MIN;
    case kMetalBlendOperationMax: return VK_BLEND_OP_MAX;
    default: return VK_BLEND_OP_ADD;
    }
}

bool MetalPipelineSupportsDepthStencil(VulkanMetalDevice& device, VkFormat format)
{
    VkFormatProperties properties{};
    device.vk().vkGetPhysicalDeviceFormatProperties(device.GetPhysicalDevice(), format, &properties);
    return (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0;
}

// A null error is allowed: the reason is dropped, and the caller still returns its failure.
void SetMetalPipelineError(MetalError* error, const std::string& reason)
{
    if (error)
        *error = {"Pipeline creation failed", reason};
}
} // namespace

// Picks the Vulkan formats for a depth and a stencil attachment. Both outputs are written in every
// case, with VK_FORMAT_UNDEFINED for no attachment. Vulkan wants a pipeline's two formats to be
// equal when both are given, so the stencil format follows the depth format.
void MetalDepthStencilFormats(VulkanMetalDevice& device, MetalPixelFormat depth, MetalPixelFormat stencil,
                              VkFormat& depthFormat, VkFormat& stencilFormat)
{
    depthFormat = stencilFormat = VK_FORMAT_UNDEFINED;
    // The combined format is taken even when no stencil is asked for, so pipelines with and
    // without stencil agree on the depth format.
    if (depth == kMetalPixelFormatDepth32Float)
        depthFormat = MetalPipelineSupportsDepthStencil(device, VK_FORMAT_D32_SFLOAT_S8_UINT) ? VK_FORMAT_D32_SFLOAT_S8_UINT
                                                                                              : VK_FORMAT_D32_SFLOAT;
    if (stencil == kMetalPixelFormatStencil8)
    {
        // Depth32Float with Stencil8 gives D32_SFLOAT_S8_UINT for both where the device supports
        // it. Stencil8 alone prefers S8_UINT and falls back to the combined format.
        if (depthFormat == VK_FORMAT_D32_SFLOAT_S8_UINT)
            stencilFormat = depthFormat;
        else if (depthFormat == VK_FORMAT_UNDEFINED)
            stencilFormat = MetalPipelineSupportsDepthStencil(device, VK_FORMAT_S8_UINT) ? VK_FORMAT_S8_UINT
                                                                                         : VK_FORMAT_D32_SFLOAT_S8_UINT;
    }
}

namespace
{
// Varyings meet by name: each fragment input takes the location of the vertex output of its name, written into
// the fragment's words.
bool LinkMetalPipelineVaryings(const VulkanMetalFunction& vertex, const VulkanMetalFunction& fragment,
                               std::vector<uint32_t>& fragmentSpirv, MetalError* error)
{
    // Works on a copy: one fragment function may serve several pipelines with different vertex
    // functions, so its own words must stay as compiled.
    fragmentSpirv = fragment.GetSpirv();
    const auto& inputs = fragment.GetEntry().varyings;
    for (size_t k = 0; k < inputs.size(); ++k)
    {
        const MetalShaderVarying* output = nullptr;
        // The search does not stop at a match, so if two outputs share a name the last one counts.
        for (const MetalShaderVarying& v : vertex.GetEntry().varyings)
            if (v.name == inputs[k].name)
                output = &v;
        if (!output)
        {
            SetMetalPipelineError(error,
                                  "the fragment input '" + inputs[k].name + "' has no vertex output of that name");
            return false;
        }
        // The location words run parallel to the varyings, so k serves both. If the input 'uv' has
        // its literal at word 43 and the vertex output 'uv' is at location 3, word 43 becomes 3. A
        // negative word means the module has no Location for that input, and nothing is patched.
        const int word = fragment.GetLocationWords()[k];
        if (word >= 0)
            fragmentSpirv[size_t(word)] = uint32_t(output->location);
    }
    return true;
}

VkPipelineColorBlendAttachmentState MetalPipelineBlendState(const MetalRenderPipelineColorAttachmentDescriptor& a)
{
    VkPipelineColorBlendAttachmentState blend{};
    blend.blendEnable = a.blendingEnabled ? VK_TRUE : VK_FALSE;
    blend.srcColorBlendFactor = MetalPipelineBlendFactor(a.sourceRGBBlendFactor);
    blend.dstColorBlendFactor = MetalPipelineBlendFactor(a.destinationRGBBlendFactor);
    blend.colorBlendOp = MetalPipelineBlendOp(a.rgbBlendOperation);
    blend.srcAlphaBlendFactor = MetalPipelineBlendFactor(a.sourceAlphaBlendFactor);
    blend.dstAlphaBlendFactor = MetalPipelineBlendFactor(a.destinationAlphaBlendFactor);
    blend.alphaBlendOp = MetalPipelineBlendOp(a.alphaBlendOperation);
    // Mapped bit by bit, so the two masks need not order their bits alike.
    blend.colorWriteMask = ((a.writeMask & kMetalColorWriteMaskRed) ? VK_COLOR_COMPONENT_R_BIT : 0) |
                           ((a.writeMask & kMetalColorWriteMaskGreen) ? VK_COLOR_COMPONENT_G_BIT : 0) |
                           ((a.writeMask & kMetalColorWriteMaskBlue) ? VK_COLOR_COMPONENT_B_BIT : 0) |
                           ((a.writeMask & kMetalColorWriteMaskAlpha) ? VK_COLOR_COMPONENT_A_BIT : 0);
    return blend;
}

// A resource of a stage's function as the pipeline binds it.
MetalPipelineSlot MetalPipelineSlotOf(const MetalShaderResource& r, MetalShaderStage stage)
{
    MetalPipelineSlot slot;
    slot.binding = uint32_t(r.binding);
    slot.stage = stage;
    slot.kind = r.kind;
    slot.index = r.index;
    // The push constant word for the buffer's offset; a negative value means the resource has
    // none.
    slot.offsetWord = r.offsetWord;
    slot.type = r.kind == MetalShaderResourceKind::kBuffer    ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER
                : r.kind == MetalShaderResourceKind::kTexture ? VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE
                                                              : VK_DESCRIPTOR_TYPE_SAMPLER;
    slot.viewType = r.textureKind == MetalShaderTextureKind::kCube ? VK_IMAGE_VIEW_TYPE_CUBE
                    : r.textureKind == MetalShaderTextureKind::k3D ? VK_IMAGE_VIEW_TYPE_3D
                                                                   : VK_IMAGE_VIEW_TYPE_2D;
    return slot;
}
} // namespace

// Vertex inputs: every attribute the function reads comes from the vertex layout.
bool VulkanMetalRenderPipelineState::ReadVertexLayout(const MetalRenderPipelineDescriptor& d,
                                                      const VulkanMetalFunction& vertex, MetalError* error)
{
    // Several attributes may read one buffer, but Vulkan wants each binding described once, so
    // buffers are marked here and described after the loop. Attributes 0 and 1 both in buffer 2
    // give two attribute entries and one binding, numbered 2.
    bool bufferUsed[kMetalMaxBuffers] = {};
    for (const MetalShaderAttribute& a : vertex.GetEntry().attributes)
    {
        const MetalVertexAttributeDescriptor* attribute =
            d.vertexDescriptor && a.index < kMetalMaxVertexAttributes ? &d.vertexDescriptor->attributes[a.index]
                                                                     : nullptr;
        const VkFormat format = attribute ? MetalPipelineVertexFormat(attribute->format) : VK_FORMAT_UNDEFINED;
        // The format must be tested first: it is undefined whenever attribute is null, which keeps
        // the second test from following a null pointer. This is how a missing vertex descriptor
        // or an index out of range ends in the error below.
        if (format == VK_FORMAT_UNDEFINED || attribute->bufferIndex >= uint32_t(kMetalMaxBuffers))
        {
            SetMetalPipelineError(error, "vertex attribute " + std::to_string(a.index) + " ('" + a.name +
                                             "') has no valid format in the vertex descriptor");
            return false;
        }
        // The attribute index serves as the shader location and the buffer index as the binding
        // number, so neither needs a table.
        m_Attributes.push_back({uint32_t(a.index), attribute->bufferIndex, format, attribute->offset});
        bufferUsed[attribute->bufferIndex] = true;
    }
    for (uint32_t b = 0; b < uint32_t(kMetalMaxBuffers); ++b)
    {
        if (!bufferUsed[b])
            continue;
        const MetalVertexBufferLayoutDescriptor& layout = d.vertexDescriptor->layouts[b];
        // A constant attribute reads the same bytes for every vertex: a stride of 0.
        const uint32_t stride = layout.stepFunction == kMetalVertexStepFunctionConstant ? 0 : layout.stride;
        m_Bindings.push_back({b, stride, VK_VERTEX_INPUT_RATE_VERTEX});
        // Filled in step with m_Bindings, so the same position in both lists means the same
        // buffer, in rising order of index.
        m_VertexBuffers.push_back(b);
    }
    return true;
}

// Resources of both stages, one push-descriptor set, and the push constant words of the buffers' offsets.
bool VulkanMetalRenderPipelineState::LayOutResources(const VulkanMetalFunction& vertex,
                                                     const VulkanMetalFunction* fragment, MetalError* error)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkDevice device = m_Device->GetDevice();
    // Both stages go into one set, so a binding number may appear only once across the two
    // functions.
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const VulkanMetalFunction* f : {&vertex, fragment})
    {
        if (!f)
            continue;
        for (const MetalShaderResource& r : f->GetEntry().resources)
        {
            const MetalPipelineSlot slot = MetalPipelineSlotOf(r, f->GetEntry().stage);
            // Keeps the highest word used plus one: offsets in words 0 and 3 give 4. When no
            // resource has an offset, the push constant range is left out below.
            if (r.offsetWord >= 0)
                m_OffsetWords = std::max(m_OffsetWords, uint32_t(r.offsetWord) + 1);
            m_Slots.push_back(slot);
            VkDescriptorSetLayoutBinding b{};
            b.binding = slot.binding;
            b.descriptorType = slot.type;
            b.descriptorCount = 1;
            b.stageFlags = slot.stage == MetalShaderStage::kVertex ? VK_SHADER_STAGE_VERTEX_BIT
                                                                   : VK_SHADER_STAGE_FRAGMENT_BIT;
            bindings.push_back(b);
        }
    }
    // Every driver offers at least 32 pushed descriptors.
    if (bindings.size() > 32)
    {
        SetMetalPipelineError(error, "the functions use too many resources");
        return false;
    }
    VkDescriptorSetLayoutCreateInfo setInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    // With this flag descriptors are written straight into the command buffer, so no descriptor
    // pool is needed. Vulkan allows one such set in a pipeline layout.
    setInfo.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_PUSH_DESCRIPTOR_BIT_KHR;
    setInfo.bindingCount = uint32_t(bindings.size());
    setInfo.pBindings = bindings.data();
    if (vk.vkCreateDescriptorSetLayout(device, &setInfo, nullptr, &m_SetLayout) != VK_SUCCESS)
    {
        // The handle cannot be relied on after a failed call, so it is reset before the destructor
        // sees it.
        m_SetLayout = VK_NULL_HANDLE;
        SetMetalPipelineError(error, "the resources cannot be laid out");
        return false;
    }
    VkPipelineLayoutCreateInfo layoutInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layoutInfo.setLayoutCount = 1;
    layoutInfo.pSetLayouts = &m_SetLayout;
    // The size is in bytes, four to a word, and spans the whole table of offset words, however few
    // are used. As the range names both stages, a push must name both too. It is declared outside
    // the if because layoutInfo keeps a pointer to it until the layout is created.
    const VkPushConstantRange offsets{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                                      uint32_t(kMetalShaderOffsetWords) * 4};
    if (m_OffsetWords > 0)
    {
        layoutInfo.pushConstantRangeCount = 1;
        layoutInfo.pPushConstantRanges = &offsets;
    }
    vk.vkCreatePipelineLayout(device, &layoutInfo, nullptr, &m_Layout);
    return true;
}

// The colour attachments up to the last one given, each with its blending, and the depth and stencil formats.
bool VulkanMetalRenderPipelineState::DescribeAttachments(const MetalRenderPipelineDescriptor& d, MetalError* error)
{
    // A sample count of 0 is read as 1, and the device then has the last word on the count.
    m_Samples = VkSampleCountFlagBits(m_Device->GetEffectiveSampleCount(std::max(1u, d.sampleCount)));
    // Gaps are kept so that a position in the lists is the attachment's index. With colours 0 and
    // 2 set, lastColor is 2 and three entries are pushed; without the middle one, the shader's
    // output 2 would have no matching entry.
    int lastColor = -1;
    for (int c = 0; c < kMetalMaxColorAttachments; ++c)
        if (d.colorAttachments[c].pixelFormat != kMetalPixelFormatInvalid)
            lastColor = c;
    for (int c = 0; c <= lastColor; ++c)
    {
        const MetalRenderPipelineColorAttachmentDescriptor& a = d.colorAttachments[c];
        const VkFormat format = GetMetalVulkanFormat(a.pixelFormat).format;
        // An invalid format passes as a gap. One that is set must have a Vulkan format and be
        // neither depth nor stencil.
        if (a.pixelFormat != kMetalPixelFormatInvalid &&
            (format == VK_FORMAT_UNDEFINED || GetMetalPixelFormatInfo(a.pixelFormat).depth ||
             GetMetalPixelFormatInfo(a.pixelFormat).stencil))
        {
            SetMetalPipelineError(error, "colour attachment " + std::to_string(c) + " has pixel format " +
                                             std::to_string(a.pixelFormat) + ", which cannot be drawn into");
            return false;
        }
        // Both lists grow together, as Vulkan wants as many blend states as colour formats.
        m_ColorFormats.push_back(format);
        m_Blend.push_back(MetalPipelineBlendState(a));
    }
    // Other depth and stencil formats must be refused before MetalDepthStencilFormats, which would
    // quietly treat them as no attachment.
    if (d.depthAttachmentPixelFormat != kMetalPixelFormatInvalid &&
        d.depthAttachmentPixelFormat != kMetalPixelFormatDepth32Float)
    {
        SetMetalPipelineError(error, "depth pixel format " + std::to_string(d.depthAttachmentPixelFormat) +
                                         " is not supported");
        return false;
    }
    if (d.stencilAttachmentPixelFormat != kMetalPixelFormatInvalid &&
        d.stencilAttachmentPixelFormat != kMetalPixelFormatStencil8)
    {
        SetMetalPipelineError(error, "stencil pixel format " + std::to_string(d.stencilAttachmentPixelFormat) +
                                         " is not supported");
        return false;
    }
    MetalDepthStencilFormats(*m_Device, d.depthAttachmentPixelFormat, d.stencilAttachmentPixelFormat, m_DepthFormat,
                             m_StencilFormat);
    return true;
}

// Meant to run once on a new state, as its steps append to the member lists without clearing them.
// Build comes last because it reads what the other steps stored.
bool VulkanMetalRenderPipelineState::Create(const MetalRenderPipelineDescriptor& d, MetalError* error)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkDevice device = m_Device->GetDevice();
    m_Label = d.label;
    // The casts are not checked at run time, so the descriptor's functions must be
    // VulkanMetalFunction objects.
    auto* vertex = static_cast<VulkanMetalFunction*>(d.vertexFunction);
    auto* fragment = static_cast<VulkanMetalFunction*>(d.fragmentFunction);
    if (!vertex || vertex->GetFunctionType() != kMetalFunctionTypeVertex)
    {
        SetMetalPipelineError(error, "the pipeline needs a vertex function");
        return false;
    }
    // A null fragment function is accepted and gives a pipeline with a vertex stage alone, as for
    // drawing only depth.
    if (fragment && fragment->GetFunctionType() != kMetalFunctionTypeFragment)
    {
        SetMetalPipelineError(error, "'" + fragment->GetName() + "' is not a fragment function");
        return false;
    }
    if (!ReadVertexLayout(d, *vertex, error))
        return false;
    // Linking comes before the modules are made, because the fragment module is loaded from these
    // patched words and not from the function's own.
    std::vector<uint32_t> fragmentSpirv;
    if (fragment && !LinkMetalPipelineVaryings(*vertex, *fragment, fragmentSpirv, error))
        return false;
    if (!LayOutResources(*vertex, fragment, error))
        return false;

    auto makeModule = [&](const std::vector<uint32_t>& words, VkShaderModule& module) {
        VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
        info.codeSize = words.size() * 4;
        info.pCode = words.data();
        return vk.vkCreateShaderModule(device, &info, nullptr, &module) == VK_SUCCESS;
    };
    if (!makeModule(vertex->GetSpirv(), m_VertexModule) || (fragment && !makeModule(fragmentSpirv, m_FragmentModule)))
    {
        SetMetalPipelineError(error, "the functions could not be loaded");
        return false;
    }
    if (!DescribeAttachments(d, error))
        return false;

    std::string message;
    // Built now so that a descriptor the driver refuses fails here with a message and not at a
    // later draw.
    m_Variants[2][0] = Build(2, kMetalTriangleFillModeFill, &message);
    if (!m_Variants[2][0])
    {
        SetMetalPipelineError(error, message);
        return false;
    }
    return true;
}

// The class is 0 for points, 1 for lines and 2 for triangles, and indexes m_Variants directly, so
// it must stay in that range. Null means the build failed; as null also marks a variant not built
// yet, the next call tries again.
VkPipeline VulkanMetalRenderPipelineState::GetVariant(int primitiveClass, MetalTriangleFillMode fill)
{
    // The fill mode matters to triangles alone. Points asked for with line fill share slot [0][0]
    // with filled ones, while triangles drawn as lines use [2][1].
    const int f = fill == kMetalTriangleFillModeLines && primitiveClass == 2 ? 1 : 0;
    VkPipeline& p = m_Variants[primitiveClass][f];
    // The cast back relies on the fill mode being 0 for filled and 1 for lines. No message is
    // wanted here, so a null result is the only sign of failure.
    if (!p)
        p = Build(primitiveClass, MetalTriangleFillMode(f), nullptr);
    return p;
}

VkPipeline VulkanMetalRenderPipelineState::Build(int primitiveClass, MetalTriangleFillMode fill, std::string* message)
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0].sType = stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = m_VertexModule;
    // The entry point of a GLSL shader is main, whatever name the Metal function has.
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = m_FragmentModule;
    stages[1].pName = "main";

    VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    input.vertexBindingDescriptionCount = uint32_t(m_Bindings.size());
    input.pVertexBindingDescriptions = m_Bindings.data();
    input.vertexAttributeDescriptionCount = uint32_t(m_Attributes.size());
    input.pVertexAttributeDescriptions = m_Attributes.data();
    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    // Topology is dynamic as well, but by default Vulkan lets the dynamic value vary only within
    // the class given here: a triangle list pipeline can draw triangle strips but not lines. That
    // is why each class has its own pipeline.
    assembly.topology = primitiveClass == 0   ? VK_PRIMITIVE_TOPOLOGY_POINT_LIST
                        : primitiveClass == 1 ? VK_PRIMITIVE_TOPOLOGY_LINE_LIST
                                              : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport.viewportCount = viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = fill == kMetalTriangleFillModeLines ? VK_POLYGON_MODE_LINE : VK_POLYGON_MODE_FILL;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = m_Samples;
    // Only the type is filled in, as the depth and stencil settings in use are dynamic.
    VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    blend.attachmentCount = uint32_t(m_Blend.size());
    blend.pAttachments = m_Blend.data();
    // Vulkan ignores the values in the structures above for the states listed here and requires
    // each to be set in the command buffer before a draw that depends on it. Adding a state
    // therefore also means setting it where draws are encoded.
    const VkDynamicState dynamics[] = {
        VK_DYNAMIC_STATE_VIEWPORT,           VK_DYNAMIC_STATE_SCISSOR,           VK_DYNAMIC_STATE_CULL_MODE,
        VK_DYNAMIC_STATE_FRONT_FACE,         VK_DYNAMIC_STATE_PRIMITIVE_TOPOLOGY, VK_DYNAMIC_STATE_DEPTH_BIAS,
        VK_DYNAMIC_STATE_DEPTH_BIAS_ENABLE,  VK_DYNAMIC_STATE_DEPTH_TEST_ENABLE, VK_DYNAMIC_STATE_DEPTH_WRITE_ENABLE,
        VK_DYNAMIC_STATE_DEPTH_COMPARE_OP,   VK_DYNAMIC_STATE_STENCIL_TEST_ENABLE, VK_DYNAMIC_STATE_STENCIL_OP,
        VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK, VK_DYNAMIC_STATE_STENCIL_WRITE_MASK, VK_DYNAMIC_STATE_STENCIL_REFERENCE,
    };
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = uint32_t(std::size(dynamics));
    dynamic.pDynamicStates = dynamics;
    // Takes the place of a render pass object: the pipeline is made for dynamic rendering, and
    // these formats must match the attachments of the pass it is used in.
    VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    rendering.colorAttachmentCount = uint32_t(m_ColorFormats.size());
    rendering.pColorAttachmentFormats = m_ColorFormats.data();
    rendering.depthAttachmentFormat = m_DepthFormat;
    rendering.stencilAttachmentFormat = m_StencilFormat;

    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.pNext = &rendering;
    // Without a fragment function the second stage has no module, so the count keeps Vulkan from
    // reading it.
    info.stageCount = m_FragmentModule ? 2 : 1;
    info.pStages = stages;
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = m_Layout;
    VkPipeline pipeline = VK_NULL_HANDLE;
    const VkResult result =
        vk.vkCreateGraphicsPipelines(m_Device->GetDevice(), VK_NULL_HANDLE, 1, &info, nullptr, &pipeline);
    if (result != VK_SUCCESS)
    {
        if (message)
            *message = "the GPU refused the pipeline (error " + std::to_string(int(result)) + ")";
        return VK_NULL_HANDLE;
    }
    return pipeline;
}

// Also runs after a Create that stopped halfway. Vulkan ignores a request to destroy a null
// handle, so variants never built and a missing fragment module need no test. The GPU must be done
// with the pipelines by now, which is why a command buffer has to hold a reference to the state it
// uses.
VulkanMetalRenderPipelineState::~VulkanMetalRenderPipelineState()
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    const VkDevice device = m_Device->GetDevice();
    for (auto& row : m_Variants)
        for (VkPipeline p : row)
            vk.vkDestroyPipeline(device, p, nullptr);
    vk.vkDestroyShaderModule(device, m_VertexModule, nullptr);
    vk.vkDestroyShaderModule(device, m_FragmentModule, nullptr);
    vk.vkDestroyPipelineLayout(device, m_Layout, nullptr);
    vk.vkDestroyDescriptorSetLayout(device, m_SetLayout, nullptr);
}

MetalRenderPipelineState* VulkanMetalDevice::NewRenderPipelineState(const MetalRenderPipelineDescriptor& descriptor,
                                                                    MetalError* error)
{
    // The new object's single reference passes to the caller on success, and error is then left
    // untouched. On failure, releasing it runs the destructor, which frees whatever Create had
    // made.
    auto* state = new VulkanMetalRenderPipelineState(*this);
    if (!state->Create(descriptor, error))
    {
        state->Release();
        return nullptr;
    }
    return state;
}
