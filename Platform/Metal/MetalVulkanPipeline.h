#pragma once

#include <map>

#include "Platform/Metal/MetalShaderTranslator.h"
#include "Platform/Metal/MetalVulkan.h"

// GLSL of one entry point to SPIR-V; false with the compiler's messages, worded against the Metal text's lines.
bool CompileMetalGlslToSpirv(MetalShaderStage stage, const std::string& glsl, std::vector<uint32_t>& spirv,
                             std::string& messages);

class VulkanMetalFunction final : public MetalFunction
{
public:
    VulkanMetalFunction(MetalTranslatedEntry entry, std::vector<uint32_t> spirv);
    const std::string& GetName() const override { return m_Entry.name; }
    MetalFunctionType GetFunctionType() const override
    {
        return m_Entry.stage == MetalShaderStage::kVertex ? kMetalFunctionTypeVertex : kMetalFunctionTypeFragment;
    }
    std::vector<uint32_t> GetVertexAttributeIndices() const override;
    const MetalTranslatedEntry& GetEntry() const { return m_Entry; }
    const std::vector<uint32_t>& GetSpirv() const { return m_Spirv; }
    // The word that holds each varying's location, -1 when the compiler dropped it.
    const std::vector<int>& GetLocationWords() const { return m_LocationWords; }

private:
    MetalTranslatedEntry m_Entry;
    std::vector<uint32_t> m_Spirv;
    std::vector<int> m_LocationWords;
};

class VulkanMetalLibrary final : public MetalLibrary
{
public:
    MetalFunction* NewFunction(const std::string& name) override;
    std::vector<std::string> GetFunctionNames() const override;
    std::map<std::string, MetalRef<VulkanMetalFunction>> functions;
};

// A resource slot a pipeline reads, with its descriptor kind.
struct MetalPipelineSlot
{
    uint32_t binding = 0;
    VkDescriptorType type = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    VkImageViewType viewType = VK_IMAGE_VIEW_TYPE_2D;
    MetalShaderStage stage = MetalShaderStage::kVertex;
    MetalShaderResourceKind kind = MetalShaderResourceKind::kBuffer;
    int index = 0;
    // For a buffer: the push constant word of its offset.
    int offsetWord = -1;
};

class VulkanMetalRenderPipelineState final : public MetalRenderPipelineState
{
public:
    explicit VulkanMetalRenderPipelineState(VulkanMetalDevice& device) : m_Device(&device) {}
    bool Create(const MetalRenderPipelineDescriptor& descriptor, MetalError* error);
    const std::string& GetLabel() const override { return m_Label; }

    // The pipeline for a primitive class (0 points, 1 lines, 2 triangles) and fill mode, made on first use.
    VkPipeline GetVariant(int primitiveClass, MetalTriangleFillMode fill);
    VkPipelineLayout GetLayout() const { return m_Layout; }
    const std::vector<MetalPipelineSlot>& GetSlots() const { return m_Slots; }
    // One past the last offset word the functions read (0 when they read no buffer).
    uint32_t GetOffsetWords() const { return m_OffsetWords; }
    // Vertex buffer indices the vertex layout reads, in binding order.
    const std::vector<uint32_t>& GetVertexBuffers() const { return m_VertexBuffers; }

protected:
    ~VulkanMetalRenderPipelineState() override;

private:
    // Create's steps; false with the error set.
    bool ReadVertexLayout(const MetalRenderPipelineDescriptor& descriptor, const VulkanMetalFunction& vertex,
                          MetalError* error);
    bool LayOutResources(const VulkanMetalFunction& vertex, const VulkanMetalFunction* fragment, MetalError* error);
    bool DescribeAttachments(const MetalRenderPipelineDescriptor& descriptor, MetalError* error);
    VkPipeline Build(int primitiveClass, MetalTriangleFillMode fill, std::string* message);

    MetalRef<VulkanMetalDevice> m_Device;
    std::string m_Label;
    VkShaderModule m_VertexModule = VK_NULL_HANDLE;
    VkShaderModule m_FragmentModule = VK_NULL_HANDLE;
    VkDescriptorSetLayout m_SetLayout = VK_NULL_HANDLE;
    VkPipelineLayout m_Layout = VK_NULL_HANDLE;
    std::vector<MetalPipelineSlot> m_Slots;
    uint32_t m_OffsetWords = 0;
    std::vector<uint32_t> m_VertexBuffers;
    std::vector<VkVertexInputBindingDescription> m_Bindings;
    std::vector<VkVertexInputAttributeDescription> m_Attributes;
    std::vector<VkFormat> m_ColorFormats;
    std::vector<VkPipelineColorBlendAttachmentState> m_Blend;
    VkFormat m_DepthFormat = VK_FORMAT_UNDEFINED;
    VkFormat m_StencilFormat = VK_FORMAT_UNDEFINED;
    VkSampleCountFlagBits m_Samples = VK_SAMPLE_COUNT_1_BIT;
    VkPipeline m_Variants[3][2] = {};
};

// The Vulkan formats a pass uses for a depth and a stencil texture of these Metal formats (the two share one
// image where both are given).
void MetalDepthStencilFormats(VulkanMetalDevice& device, MetalPixelFormat depth, MetalPixelFormat stencil,
                              VkFormat& depthFormat, VkFormat& stencilFormat);
