/*
 * Records Metal-style render and blit encoders into a Vulkan command buffer. A render encoder
 * begins dynamic rendering when it is constructed. After that, fixed-function setters record their
 * Vulkan commands at once, while pipelines, buffers, textures and samplers are only remembered and
 * marked dirty. Each draw call first brings the dirty state up to date, in the order pipeline,
 * topology, vertex buffers, descriptors, offsets. Ending an encoder issues a barrier and tells the
 * command buffer, and the destructor does so if the caller did not.
 */
#include "Platform/Metal/MetalVulkanCommands.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Integer attachments need a different clear value and a different resolve mode from the others,
// so both places ask here.
bool IsMetalEncoderIntegerFormat(MetalPixelFormat format)
{
    return format == kMetalPixelFormatR32Uint || format == kMetalPixelFormatRG32Uint ||
           format == kMetalPixelFormatRGBA32Uint;
}

// Groups primitive types by Vulkan topology class: 0 points, 1 lines, 2 triangles. A pipeline is
// built for one class, and the dynamic topology may then change only within it, so the class
// selects the pipeline variant.
int MetalEncoderPrimitiveClass(MetalPrimitiveType type)
{
    switch (type)
    {
    case kMetalPrimitiveTypePoint: return 0;
    case kMetalPrimitiveTypeLine:
    case kMetalPrimitiveTypeLineStrip: return 1;
    default: return 2;
    }
}

// The exact topology, set dynamically. It must stay in the class that MetalEncoderPrimitiveClass
// gives for the same type; the default of both is triangles.
VkPrimitiveTopology MetalEncoderTopology(MetalPrimitiveType type)
{
    switch (type)
    {
    case kMetalPrimitiveTypePoint: return VK_PRIMITIVE_TOPOLOGY_POINT_LIST;
    case kMetalPrimitiveTypeLine: return VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
    case kMetalPrimitiveTypeLineStrip: return VK_PRIMITIVE_TOPOLOGY_LINE_STRIP;
    case kMetalPrimitiveTypeTriangleStrip: return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    default: return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    }
}

// Tracks what is bound against what has been recorded, so that repeated setter calls and draws
// with unchanged state add no commands.
class VulkanMetalRenderEncoder final : public MetalRenderCommandEncoder
{
public:
    VulkanMetalRenderEncoder(VulkanMetalCommandBuffer& buffer, const MetalRenderPassDescriptor& d)
        : m_CommandBuffer(&buffer), m_Vk(buffer.GetDevice().vk()), m_Cb(buffer.GetHandle())
    {
        buffer.Barrier();
        uint32_t width = UINT32_MAX, height = UINT32_MAX;
        // Fills one attachment and returns whether it can be used. It also shrinks width and
        // height to the smallest attached level, and must run for all attachments before
        // vkCmdBeginRendering.
        auto attach = [&](const MetalRenderPassAttachmentDescriptor& a, VkRenderingAttachmentInfo& info) {
            auto* texture = static_cast<VulkanMetalTexture*>(a.texture);
            // Set before the early return, so that an empty colour slot between used ones is still
            // a valid structure with a null view.
            info.sType = VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO;
            if (!texture)
                return false;
            buffer.PrepareTexture(texture);
            buffer.Keep(texture);
            // A slice past the end is clamped to the last layer: slice 7 of a 6-layer texture
            // attaches layer 5.
            info.imageView = texture->GetAttachmentView(a.level, std::min(a.slice, texture->GetLayerCount() - 1));
            info.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
            // A pass whose drawing is discarded clears nothing either, as rasterizer discard has it on OpenGL ES:
            // the clears of undrawn frames were most of what they cost the software rasteriser.
            const bool clears = a.loadAction == kMetalLoadActionClear && !buffer.GetDevice().DrawsDiscarded();
            // A clear that is suppressed becomes a load, not a don't-care, so the attachment keeps
            // its earlier contents.
            info.loadOp = clears                                 ? VK_ATTACHMENT_LOAD_OP_CLEAR
                          : a.loadAction == kMetalLoadActionLoad ? VK_ATTACHMENT_LOAD_OP_LOAD
                          : a.loadAction == kMetalLoadActionClear ? VK_ATTACHMENT_LOAD_OP_LOAD
                                                                 : VK_ATTACHMENT_LOAD_OP_DONT_CARE;
            // The two resolving actions differ in the store op below: MultisampleResolve drops the
            // samples once resolved, StoreAndMultisampleResolve keeps them as well.
            const bool resolve = a.storeAction == kMetalStoreActionMultisampleResolve ||
                                 a.storeAction == kMetalStoreActionStoreAndMultisampleResolve;
            info.storeOp = a.storeAction == kMetalStoreActionStore ||
                                   a.storeAction == kMetalStoreActionStoreAndMultisampleResolve
                               ? VK_ATTACHMENT_STORE_OP_STORE
                               : VK_ATTACHMENT_STORE_OP_DONT_CARE;
            auto* target = static_cast<VulkanMetalTexture*>(a.resolveTexture);
            // Vulkan resolves only from a multisampled attachment, so a single-sampled texture
            // sets up no resolve.
            if (resolve && target && texture->GetSampleCount() > 1)
            {
                buffer.PrepareTexture(target);
                buffer.Keep(target);
                // Averaging is not defined for integer formats, so those take the value of sample
                // zero.
                info.resolveMode = IsMetalEncoderIntegerFormat(texture->GetPixelFormat())
                                       ? VK_RESOLVE_MODE_SAMPLE_ZERO_BIT
                                       : VK_RESOLVE_MODE_AVERAGE_BIT;
                info.resolveImageView = target->GetAttachmentView(0, 0);
                info.resolveImageLayout = VK_IMAGE_LAYOUT_GENERAL;
            }
            // The render area has to fit inside each attachment: a 256x256 level beside a 128x512
            // one gives 128x256.
            const MetalSize size = texture->LevelSize(a.level);
            width = std::min(width, size.width);
            height = std::min(height, size.height);
            m_Samples = texture->GetSampleCount();
            return info.imageView != VK_NULL_HANDLE;
        };
        // One past the highest used index, not the number of attachments: with slots 0 and 2 in
        // use it is 3, and slot 1 is passed with a null view.
        uint32_t colorCount = 0;
        for (int c = 0; c < kMetalMaxColorAttachments; ++c)
        {
            const auto& a = d.colorAttachments[c];
            VkRenderingAttachmentInfo& info = m_Colors[c];
            if (attach(a, info))
            {
                colorCount = uint32_t(c) + 1;
                // The clear value is a union read according to the attachment's format, so integer
                // formats must be written through uint32. The loop steps from red to alpha, which
                // relies on the four components lying next to each other in that order.
                if (IsMetalEncoderIntegerFormat(a.texture->GetPixelFormat()))
                    for (int k = 0; k < 4; ++k)
                        info.clearValue.color.uint32[k] = uint32_t((&a.clearColor.red)[k]);
                else
                {
                    info.clearValue.color.float32[0] = float(a.clearColor.red);
                    info.clearValue.color.float32[1] = float(a.clearColor.green);
                    info.clearValue.color.float32[2] = float(a.clearColor.blue);
                    info.clearValue.color.float32[3] = float(a.clearColor.alpha);
                }
            }
        }
        VkRenderingAttachmentInfo depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
        VkRenderingAttachmentInfo stencil{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
        const bool hasDepth = attach(d.depthAttachment, depth);
        depth.clearValue.depthStencil.depth = float(d.depthAttachment.clearDepth);
        bool hasStencil = false;
        auto* depthTexture = static_cast<VulkanMetalTexture*>(d.depthAttachment.texture);
        // With a shareable depth image, stencil takes its view from the depth texture at the depth
        // level and slice, but keeps its own load and store actions and clear value. A stencil
        // texture of its own is attached only when there is no depth.
        if (d.stencilAttachment.texture)
        {
            // A stencil texture beside a depth texture with a stencil part shares the depth texture's image.
            if (hasDepth && (depthTexture->GetFormat().aspects & VK_IMAGE_ASPECT_STENCIL_BIT))
            {
                MetalRenderPassAttachmentDescriptor shared = d.stencilAttachment;
                shared.texture = depthTexture;
                shared.level = d.depthAttachment.level;
                shared.slice = d.depthAttachment.slice;
                hasStencil = attach(shared, stencil);
                // The stencil texture is not rendered to directly here, yet the pass still refers
                // to it, so it is kept like the others.
                buffer.Keep(d.stencilAttachment.texture);
            }
            else if (!hasDepth)
                hasStencil = attach(d.stencilAttachment, stencil);
            stencil.clearValue.depthStencil.stencil = d.stencilAttachment.clearStencil;
        }
        // UINT32_MAX means that no attachment narrowed the size. A render area must not be empty,
        // so 1x1 is used.
        if (width == UINT32_MAX)
        {
            width = height = 1;
            fprintf(stderr, "Metal: a render pass has no attachment\n");
        }
        // Must be stored before SetScissorRect is called below, which clamps against them.
        m_Width = width;
        m_Height = height;
        VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
        info.renderArea = {{0, 0}, {width, height}};
        info.layerCount = 1;
        info.colorAttachmentCount = colorCount;
        info.pColorAttachments = m_Colors;
        info.pDepthAttachment = hasDepth ? &depth : nullptr;
        info.pStencilAttachment = hasStencil ? &stencil : nullptr;
        // The local depth and stencil structures need to live only until this call returns, since
        // Vulkan reads them while recording.
        m_Vk.vkCmdBeginRendering(m_Cb, &info);
        // Dynamic state has no default in Vulkan, so each piece that a draw may depend on gets a
        // starting value here. Topology is left out because the first draw sets it.
        SetViewport({0, 0, double(width), double(height), 0, 1});
        SetScissorRect({0, 0, width, height});
        m_Vk.vkCmdSetCullMode(m_Cb, VK_CULL_MODE_NONE);
        m_Vk.vkCmdSetFrontFace(m_Cb, VK_FRONT_FACE_CLOCKWISE);
        m_Vk.vkCmdSetDepthBiasEnable(m_Cb, VK_FALSE);
        m_Vk.vkCmdSetDepthBias(m_Cb, 0, 0, 0);
        SetDepthStencilState(nullptr);
        m_Vk.vkCmdSetStencilReference(m_Cb, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
    }

    // Nothing is bound yet: the right variant depends on the primitive type, which is known only
    // at the draw. Clearing m_BoundVariant makes the next Prepare bind again.
    void SetRenderPipelineState(MetalRenderPipelineState* state) override
    {
        if (state == m_Pipeline)
            return;
        m_Pipeline = static_cast<VulkanMetalRenderPipelineState*>(state);
        m_CommandBuffer->Keep(state);
        m_DescriptorsDirty = true;
        m_OffsetsDirty = true;
        m_BoundVariant = VK_NULL_HANDLE;
    }

    void SetDepthStencilState(MetalDepthStencilState* state) override
    {
        // Stands in for a null state. It is built once from a default descriptor and shared by all
        // encoders, so it must stay constant.
        static const VulkanMetalDepthStencilState kDefault{MetalDepthStencilDescriptor()};
        const VulkanMetalDepthStencilState& s =
            state ? *static_cast<VulkanMetalDepthStencilState*>(state) : kDefault;
        if (state)
            m_CommandBuffer->Keep(state);
        m_Vk.vkCmdSetDepthTestEnable(m_Cb, s.depthTest);
        m_Vk.vkCmdSetDepthWriteEnable(m_Cb, s.depthWrite);
        m_Vk.vkCmdSetDepthCompareOp(m_Cb, s.depthCompare);
        m_Vk.vkCmdSetStencilTestEnable(m_Cb, s.stencilTest);
        // Vulkan takes stencil settings for each face through a flag, so front and back are
        // recorded separately.
        for (int f = 0; f < 2; ++f)
        {
            const auto& face = f == 0 ? s.front : s.back;
            const VkStencilFaceFlags flag = f == 0 ? VK_STENCIL_FACE_FRONT_BIT : VK_STENCIL_FACE_BACK_BIT;
            m_Vk.vkCmdSetStencilOp(m_Cb, flag, face.fail, face.pass, face.depthFail, face.compare);
            m_Vk.vkCmdSetStencilCompareMask(m_Cb, flag, face.readMask);
            m_Vk.vkCmdSetStencilWriteMask(m_Cb, flag, face.writeMask);
        }
    }

    void SetStencilReferenceValue(uint32_t value) override
    {
        m_Vk.vkCmdSetStencilReference(m_Cb, VK_STENCIL_FACE_FRONT_AND_BACK, value);
    }

    // Metal's clip space has y up: the viewport is flipped so that it lands where Metal puts it.
    void SetViewport(const MetalViewport& v) override
    {
        // The origin moves to the bottom edge and the height turns negative. For a height of 1080
        // at origin 0 this gives y 1080 and height -1080, so clip y +1 lands on row 0 and -1 on
        // row 1080.
        VkViewport viewport{float(v.originX), float(v.originY + v.height), float(v.width), -float(v.height),
                            float(v.znear), float(v.zfar)};
        // Vulkan requires a width above zero, whereas the height may be negative.
        if (viewport.width <= 0)
            viewport.width = 1;
        m_Vk.vkCmdSetViewport(m_Cb, 0, 1, &viewport);
    }

    void SetScissorRect(const MetalScissorRect& r) override
    {
        // The origin is clamped first, so that the subtractions cannot wrap below zero. In a pass
        // 100 wide, x 80 with width 50 gives 20, and x 150 gives x 100 with width 0, which draws
        // nothing.
        const uint32_t x = std::min(r.x, m_Width), y = std::min(r.y, m_Height);
        VkRect2D rect{{int32_t(x), int32_t(y)}, {std::min(r.width, m_Width - x), std::min(r.height, m_Height - y)}};
        m_Vk.vkCmdSetScissor(m_Cb, 0, 1, &rect);
    }

    void SetCullMode(MetalCullMode mode) override
    {
        m_Vk.vkCmdSetCullMode(m_Cb, mode == kMetalCullModeFront  ? VK_CULL_MODE_FRONT_BIT
                                    : mode == kMetalCullModeBack ? VK_CULL_MODE_BACK_BIT
                                                                 : VK_CULL_MODE_NONE);
    }

    void SetFrontFacingWinding(MetalWinding winding) override
    {
        m_Vk.vkCmdSetFrontFace(m_Cb, winding == kMetalWindingCounterClockwise ? VK_FRONT_FACE_COUNTER_CLOCKWISE
                                                                               : VK_FRONT_FACE_CLOCKWISE);
    }

    void SetDepthBias(float depthBias, float slopeScale, float clamp) override
    {
        // The clamp alone has no effect, so it does not turn the bias on. Vulkan takes the clamp
        // before the slope factor, the reverse of this method's order.
        m_Vk.vkCmdSetDepthBiasEnable(m_Cb, depthBias != 0 || slopeScale != 0);
        m_Vk.vkCmdSetDepthBias(m_Cb, depthBias, clamp, slopeScale);
    }

    void SetTriangleFillMode(MetalTriangleFillMode mode) override
    {
        // The fill mode is part of the pipeline variant, so a change takes effect at the next
        // draw, when Prepare picks another one.
        if (mode != m_Fill)
            m_BoundVariant = VK_NULL_HANDLE;
        m_Fill = mode;
    }

    void SetVertexBuffer(MetalBuffer* buffer, size_t offset, uint32_t index) override
    {
        SetBuffer(m_VertexBuffers, buffer, offset, index);
    }
    void SetVertexBufferOffset(size_t offset, uint32_t index) override
    {
        // The index is checked here as well, because the slot is read before SetBuffer makes its
        // own check.
        if (index < uint32_t(kMetalMaxBuffers))
            SetBuffer(m_VertexBuffers, m_VertexBuffers[index].buffer, offset, index);
    }
    void SetFragmentBuffer(MetalBuffer* buffer, size_t offset, uint32_t index) override
    {
        SetBuffer(m_FragmentBuffers, buffer, offset, index);
    }
    void SetVertexTexture(MetalTexture* texture, uint32_t index) override { SetTexture(0, texture, index); }
    void SetFragmentTexture(MetalTexture* texture, uint32_t index) override { SetTexture(1, texture, index); }
    void SetVertexSamplerState(MetalSamplerState* sampler, uint32_t index) override { SetSampler(0, sampler, index); }
    void SetFragmentSamplerState(MetalSamplerState* sampler, uint32_t index) override
    {
        SetSampler(1, sampler, index);
    }

    void DrawPrimitives(MetalPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount) override
    {
        // Prepare runs before the discard test, so pipelines and bindings are still recorded when
        // drawing is discarded and only the draw itself is left out.
        if (vertexCount == 0 || !Prepare(type) || m_CommandBuffer->GetDevice().DrawsDiscarded())
            return;
        m_Vk.vkCmdDraw(m_Cb, vertexCount, 1, vertexStart, 0);
    }

    void DrawIndexedPrimitives(MetalPrimitiveType type, uint32_t indexCount, MetalIndexType indexType,
                               MetalBuffer* indexBuffer, size_t indexBufferOffset) override
    {
        if (indexCount == 0 || !indexBuffer || !Prepare(type))
            return;
        const VkIndexType vkType = indexType == kMetalIndexTypeUInt32 ? VK_INDEX_TYPE_UINT32 : VK_INDEX_TYPE_UINT16;
        // The index binding does not depend on the pipeline, so it outlives pipeline changes and
        // is recorded again only when buffer, offset or index type differs.
        if (indexBuffer != m_IndexBuffer || indexBufferOffset != m_IndexOffset || vkType != m_IndexType)
        {
            m_CommandBuffer->Keep(indexBuffer);
            m_Vk.vkCmdBindIndexBuffer(m_Cb, static_cast<VulkanMetalBuffer*>(indexBuffer)->GetHandle(),
                                      indexBufferOffset, vkType);
            m_IndexBuffer = indexBuffer;
            m_IndexOffset = indexBufferOffset;
            m_IndexType = vkType;
        }
        if (!m_CommandBuffer->GetDevice().DrawsDiscarded())
            m_Vk.vkCmdDrawIndexed(m_Cb, indexCount, 1, 0, 0, 0);
    }

    // Safe to call twice: later calls return early. Rendering has to end before the barrier, which
    // then covers what the pass wrote.
    void EndEncoding() override
    {
        if (m_Ended)
            return;
        m_Ended = true;
        m_Vk.vkCmdEndRendering(m_Cb);
        m_CommandBuffer->Barrier();
        m_CommandBuffer->EncoderEnded();
    }

protected:
    // Ends a pass that the caller left open, as the command buffer would otherwise stay inside the
    // rendering scope. m_CommandBuffer is still held here, since members are destroyed after this
    // body.
    ~VulkanMetalRenderEncoder() override
    {
        if (!m_Ended)
            EndEncoding();
    }

private:
    // What the caller set at one buffer index. dirty concerns the vertex buffer binding alone;
    // descriptors and offsets have flags of their own for the whole encoder.
    struct BufferSlot
    {
        VulkanMetalBuffer* buffer = nullptr;
        size_t offset = 0;
        bool dirty = false;
        // A constant buffer at this offset can be read; otherwise functions read the dummy buffer.
        bool usable = false;
    };

    // The bytes of a buffer a function's descriptor covers.
    VkDeviceSize ReadableLength(const VulkanMetalBuffer& buffer) const
    {
        // A storage buffer descriptor may not exceed the device limit, so bytes beyond it are out
        // of a function's reach.
        return std::min<VkDeviceSize>(buffer.Length(), m_CommandBuffer->GetDevice().GetLimits().maxStorageBufferRange);
    }

    // Remembers a binding and works out which later steps it makes necessary. An index out of
    // range or an unchanged binding does nothing.
    void SetBuffer(BufferSlot* slots, MetalBuffer* buffer, size_t offset, uint32_t index)
    {
        if (index >= uint32_t(kMetalMaxBuffers))
            return;
        BufferSlot& s = slots[index];
        auto* b = static_cast<VulkanMetalBuffer*>(buffer);
        if (s.buffer == b && s.offset == offset)
            return;
        if (b != s.buffer)
            m_CommandBuffer->Keep(b);
        // Functions read words from the offset, which a push constant carries: only another buffer, or one
        // becoming unreadable, needs new descriptors.
        const bool usable = b && offset < ReadableLength(*b) && offset % 4 == 0;
        // Moving from offset 256 to 512 in a large enough buffer leaves the descriptors alone,
        // while moving to 514 makes the slot unusable, as 514 is not a multiple of 4, and so swaps
        // in the dummy buffer.
        if (b != s.buffer || usable != s.usable)
            m_DescriptorsDirty = true;
        s.buffer = b;
        s.offset = offset;
        s.usable = usable;
        // Vertex fetch takes its offset from the binding and not from the push constant, so any
        // change needs a new bind.
        s.dirty = true;
        m_OffsetsDirty = true;
    }

    // Stage 0 is vertex and 1 is fragment, as in PushDescriptors. The texture reaches Vulkan only
    // at the next draw.
    void SetTexture(int stage, MetalTexture* texture, uint32_t index)
    {
        if (index >= uint32_t(kMetalMaxTextures) || m_Textures[stage][index] == texture)
            return;
        m_CommandBuffer->Keep(texture);
        m_Textures[stage][index] = static_cast<VulkanMetalTexture*>(texture);
        m_DescriptorsDirty = true;
    }

    void SetSampler(int stage, MetalSamplerState* sampler, uint32_t index)
    {
        if (index >= uint32_t(kMetalMaxSamplers) || m_Samplers[stage][index] == sampler)
            return;
        m_CommandBuffer->Keep(sampler);
        m_Samplers[stage][index] = static_cast<VulkanMetalSamplerState*>(sampler);
        m_DescriptorsDirty = true;
    }

    // Brings the command buffer up to date for a draw of this type. False means that the draw must
    // be skipped: the encoder has ended, no pipeline is set, or no variant could be had.
    bool Prepare(MetalPrimitiveType type)
    {
        if (m_Ended || !m_Pipeline)
        {
            // Reported once per encoder, so that a run of such draws does not flood the log.
            if (!m_Ended && !m_ReportedNoPipeline)
                fprintf(stderr, "Metal: a draw without a render pipeline state is skipped\n");
            m_ReportedNoPipeline = true;
            return false;
        }
        const VkPipeline pipeline = m_Pipeline->GetVariant(MetalEncoderPrimitiveClass(type), m_Fill);
        if (!pipeline)
            return false;
        // A new pipeline may come with another layout, so nothing pushed for the old one is relied
        // on: descriptors and all offset words are sent again, and the vertex buffers are bound
        // afresh.
        if (pipeline != m_BoundVariant)
        {
            m_Vk.vkCmdBindPipeline(m_Cb, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
            m_BoundVariant = pipeline;
            m_DescriptorsDirty = true;
            m_OffsetsDirty = true;
            m_OffsetsPushed = false;
            for (BufferSlot& s : m_VertexBuffers)
                s.dirty = true;
        }
        // Going from Line to LineStrip keeps the same class and therefore the same variant, and
        // only this command is recorded.
        const VkPrimitiveTopology topology = MetalEncoderTopology(type);
        if (topology != m_Topology)
        {
            m_Vk.vkCmdSetPrimitiveTopology(m_Cb, topology);
            m_Topology = topology;
        }
        VulkanMetalDevice& device = m_CommandBuffer->GetDevice();
        // Only slots that the pipeline fetches from are bound. Others stay dirty until a pipeline
        // that uses them comes along.
        for (uint32_t index : m_Pipeline->GetVertexBuffers())
        {
            BufferSlot& s = m_VertexBuffers[index];
            if (!s.dirty)
                continue;
            s.dirty = false;
            // An index that the pipeline reads but the caller never set still needs a valid
            // binding, so the dummy buffer takes its place at offset 0.
            const VkBuffer handle = s.buffer ? s.buffer->GetHandle() : device.GetDummyBuffer();
            const VkDeviceSize offset = s.buffer ? s.offset : 0;
            m_Vk.vkCmdBindVertexBuffers(m_Cb, index, 1, &handle, &offset);
        }
        // Both pushes use the current pipeline's layout, so they follow the pipeline bind.
        if (m_DescriptorsDirty)
            PushDescriptors(device);
        if (m_OffsetsDirty)
            PushOffsets();
        return true;
    }

    // Pushes the offset words that differ from those pushed for the bound pipeline.
    void PushOffsets()
    {
        m_OffsetsDirty = false;
        const uint32_t count = m_Pipeline->GetOffsetWords();
        if (count == 0)
            return;
        // Starts at zero, so words that no slot claims are pushed with a defined value.
        uint32_t words[kMetalShaderOffsetWords] = {};
        for (const MetalPipelineSlot& slot : m_Pipeline->GetSlots())
            if (slot.kind == MetalShaderResourceKind::kBuffer && slot.offsetWord >= 0)
            {
                const BufferSlot& b =
                    (slot.stage == MetalShaderStage::kVertex ? m_VertexBuffers : m_FragmentBuffers)[slot.index];
                // An unusable slot reads the dummy buffer, where the caller's offset would make no
                // sense, so it gets 0.
                words[slot.offsetWord] = b.usable ? uint32_t(b.offset) : 0;
            }
        // An empty range to begin with. The loop widens it to span the first to the last changed
        // word: if words 1 and 3 of 4 changed, first is 1 and last is 4, so 12 bytes go out from
        // byte 4, with the unchanged word 2 among them.
        uint32_t first = count, last = 0;
        for (uint32_t w = 0; w < count; ++w)
            if (!m_OffsetsPushed || words[w] != m_PushedOffsets[w])
            {
                first = std::min(first, w);
                last = w + 1;
            }
        // From here m_PushedOffsets mirrors the command buffer until another variant is bound, and
        // only differences need sending.
        m_OffsetsPushed = true;
        if (first >= last)
            return;
        m_Vk.vkCmdPushConstants(m_Cb, m_Pipeline->GetLayout(), VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT,
                                first * 4, (last - first) * 4, words + first);
        std::copy(words + first, words + last, m_PushedOffsets + first);
    }

    // Writes all of the pipeline's slots each time, not just the changed ones. Missing or unusable
    // resources are replaced by the device's dummies, so each binding the layout declares is
    // filled.
    void PushDescriptors(VulkanMetalDevice& device)
    {
        m_DescriptorsDirty = false;
        const auto& slots = m_Pipeline->GetSlots();
        if (slots.empty())
            return;
        // All three arrays get their full size before the loop, because the writes hold pointers
        // into the info arrays and growing those later would leave the pointers dangling.
        m_Writes.resize(slots.size());
        m_BufferInfos.resize(slots.size());
        m_ImageInfos.resize(slots.size());
        for (size_t k = 0; k < slots.size(); ++k)
        {
            const MetalPipelineSlot& slot = slots[k];
            const int stage = slot.stage == MetalShaderStage::kVertex ? 0 : 1;
            VkWriteDescriptorSet& w = m_Writes[k];
            w = VkWriteDescriptorSet{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
            w.dstBinding = slot.binding;
            w.descriptorCount = 1;
            w.descriptorType = slot.type;
            if (slot.kind == MetalShaderResourceKind::kBuffer)
            {
                const BufferSlot& b = (stage == 0 ? m_VertexBuffers : m_FragmentBuffers)[slot.index];
                // The descriptor starts at byte 0 even when the binding has an offset; the
                // function adds the offset from the push constant.
                m_BufferInfos[k] = {b.usable ? b.buffer->GetHandle() : device.GetDummyBuffer(), 0,
                                    b.usable ? ReadableLength(*b.buffer) : VK_WHOLE_SIZE};
                w.pBufferInfo = &m_BufferInfos[k];
            }
            else if (slot.kind == MetalShaderResourceKind::kTexture)
            {
                VulkanMetalTexture* t = m_Textures[stage][slot.index];
                // The view type has to match what the function declares, for instance 2D against
                // cube. A mismatch is treated like a missing texture.
                const bool usable = t && t->GetSampledView() && t->GetSampledViewType() == slot.viewType;
                m_ImageInfos[k] = {VK_NULL_HANDLE, usable ? t->GetSampledView() : device.GetDummyImageView(slot.viewType),
                                   VK_IMAGE_LAYOUT_GENERAL};
                w.pImageInfo = &m_ImageInfos[k];
            }
            else
            {
                VulkanMetalSamplerState* s = m_Samplers[stage][slot.index];
                m_ImageInfos[k] = {s ? s->GetHandle() : device.GetDummySampler(), VK_NULL_HANDLE,
                                   VK_IMAGE_LAYOUT_UNDEFINED};
                w.pImageInfo = &m_ImageInfos[k];
            }
        }
        m_Vk.vkCmdPushDescriptorSetKHR(m_Cb, VK_PIPELINE_BIND_POINT_GRAPHICS, m_Pipeline->GetLayout(), 0,
                                       uint32_t(m_Writes.size()), m_Writes.data());
    }

    MetalRef<VulkanMetalCommandBuffer> m_CommandBuffer;
    const MetalVulkanFunctions& m_Vk;
    VkCommandBuffer m_Cb;
    VkRenderingAttachmentInfo m_Colors[kMetalMaxColorAttachments] = {};
    // Size of the render area, against which scissor rectangles are clamped.
    uint32_t m_Width = 1, m_Height = 1, m_Samples = 1;
    bool m_Ended = false;
    bool m_ReportedNoPipeline = false;
    VulkanMetalRenderPipelineState* m_Pipeline = nullptr;
    // The variant last bound in the command buffer. Null forces the next draw to bind again.
    VkPipeline m_BoundVariant = VK_NULL_HANDLE;
    MetalTriangleFillMode m_Fill = kMetalTriangleFillModeFill;
    // Starts at a value that no draw uses, so the first draw always sets the topology.
    VkPrimitiveTopology m_Topology = VK_PRIMITIVE_TOPOLOGY_MAX_ENUM;
    BufferSlot m_VertexBuffers[kMetalMaxBuffers];
    BufferSlot m_FragmentBuffers[kMetalMaxBuffers];
    // The first index is the stage, 0 for vertex and 1 for fragment; the same holds for the
    // samplers.
    VulkanMetalTexture* m_Textures[2][kMetalMaxTextures] = {};
    VulkanMetalSamplerState* m_Samplers[2][kMetalMaxSamplers] = {};
    MetalBuffer* m_IndexBuffer = nullptr;
    size_t m_IndexOffset = 0;
    VkIndexType m_IndexType = VK_INDEX_TYPE_MAX_ENUM;
    bool m_DescriptorsDirty = true;
    bool m_OffsetsDirty = true;
    bool m_OffsetsPushed = false;
    // Offset words as last pushed, meaningful only while m_OffsetsPushed is true.
    uint32_t m_PushedOffsets[kMetalShaderOffsetWords] = {};
    // Scratch arrays for PushDescriptors, kept as members so that their storage is reused from
    // draw to draw.
    std::vector<VkWriteDescriptorSet> m_Writes;
    std::vector<VkDescriptorBufferInfo> m_BufferInfos;
    std::vector<VkDescriptorImageInfo> m_ImageInfos;
};

// Records copies straight away and has no pending state, so the order of the calls is the order of
// the commands.
class VulkanMetalBlitEncoder final : public MetalBlitCommandEncoder
{
public:
    explicit VulkanMetalBlitEncoder(VulkanMetalCommandBuffer& buffer)
        : m_CommandBuffer(&buffer), m_Vk(buffer.GetDevice().vk()), m_Cb(buffer.GetHandle())
    {
        buffer.Barrier();
    }

    // Copies a rectangle from one layer and level to another, cut down to what fits in both. Null
    // textures or an ended encoder make it do nothing.
    void CopyFromTexture(MetalTexture* source, uint32_t sourceSlice, uint32_t sourceLevel, MetalOrigin sourceOrigin,
                         MetalSize sourceSize, MetalTexture* destination, uint32_t destinationSlice,
                         uint32_t destinationLevel, MetalOrigin destinationOrigin) override
    {
        auto* src = static_cast<VulkanMetalTexture*>(source);
        auto* dst = static_cast<VulkanMetalTexture*>(destination);
        if (!src || !dst || m_Ended)
            return;
        // An image copy moves texels without converting them, and Vulkan needs equal sample counts
        // on both sides.
        if (src->GetPixelFormat() != dst->GetPixelFormat() || src->GetSampleCount() != dst->GetSampleCount())
        {
            fprintf(stderr, "Metal: a texture copy between different formats is skipped\n");
            return;
        }
        m_CommandBuffer->PrepareTexture(src);
        m_CommandBuffer->PrepareTexture(dst);
        m_CommandBuffer->Keep(src);
        m_CommandBuffer->Keep(dst);
        const MetalSize s = src->LevelSize(sourceLevel), d = dst->LevelSize(destinationLevel);
        // The smallest of the requested width and the room left on either side. With a 64-wide
        // source level, origin 48 and a request for 32, the source leaves 16; if the destination
        // has only 8 left, 8 are copied. The inner min keeps an origin past the edge from wrapping
        // and yields 0.
        const uint32_t width = std::min({sourceSize.width, s.width - std::min(s.width, sourceOrigin.x),
                                         d.width - std::min(d.width, destinationOrigin.x)});
        const uint32_t height = std::min({sourceSize.height, s.height - std::min(s.height, sourceOrigin.y),
                                          d.height - std::min(d.height, destinationOrigin.y)});
        // Vulkan does not accept an empty copy extent.
        if (width == 0 || height == 0)
            return;
        VkImageCopy copy{};
        // For a depth texture copyAspect is depth alone, so its stencil part is not copied.
        copy.srcSubresource = {src->GetFormat().copyAspect, sourceLevel, sourceSlice, 1};
        copy.srcOffset = {int32_t(sourceOrigin.x), int32_t(sourceOrigin.y), 0};
        copy.dstSubresource = {dst->GetFormat().copyAspect, destinationLevel, destinationSlice, 1};
        copy.dstOffset = {int32_t(destinationOrigin.x), int32_t(destinationOrigin.y), 0};
        copy.extent = {width, height, 1};
        m_Vk.vkCmdCopyImage(m_Cb, src->GetImage(), VK_IMAGE_LAYOUT_GENERAL, dst->GetImage(), VK_IMAGE_LAYOUT_GENERAL,
                            1, &copy);
    }

    // Fills each level from the one above it, starting from level 0, which must already hold its
    // contents. All layers of a level are scaled in one blit.
    void GenerateMipmaps(MetalTexture* texture) override
    {
        auto* t = static_cast<VulkanMetalTexture*>(texture);
        if (!t || m_Ended || t->GetMipmapLevelCount() < 2)
            return;
        m_CommandBuffer->PrepareTexture(t);
        m_CommandBuffer->Keep(t);
        VulkanMetalDevice& device = m_CommandBuffer->GetDevice();
        VkFormatProperties properties{};
        device.vk().vkGetPhysicalDeviceFormatProperties(device.GetPhysicalDevice(), t->GetFormat().format,
                                                        &properties);
        // A linear blit is allowed only where the format supports linear filtering, so other
        // formats fall back to nearest.
        const VkFilter filter = (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT)
                                    ? VK_FILTER_LINEAR
                                    : VK_FILTER_NEAREST;
        for (uint32_t level = 1; level < t->GetMipmapLevelCount(); ++level)
        {
            const MetalSize from = t->LevelSize(level - 1), to = t->LevelSize(level);
            VkImageBlit blit{};
            blit.srcSubresource = {t->GetFormat().copyAspect, level - 1, 0, t->GetLayerCount()};
            // Element 0 of both offset pairs stays zero from the initialiser, so the whole level
            // is read and written.
            blit.srcOffsets[1] = {int32_t(from.width), int32_t(from.height), int32_t(from.depth)};
            blit.dstSubresource = {t->GetFormat().copyAspect, level, 0, t->GetLayerCount()};
            blit.dstOffsets[1] = {int32_t(to.width), int32_t(to.height), int32_t(to.depth)};
            m_Vk.vkCmdBlitImage(m_Cb, t->GetImage(), VK_IMAGE_LAYOUT_GENERAL, t->GetImage(), VK_IMAGE_LAYOUT_GENERAL, 1,
                                &blit, filter);
            // The next round reads the level just written, so without a barrier here it could
            // scale unfinished data.
            m_CommandBuffer->Barrier();
        }
    }

    // Works once, like the render encoder's, but there is no rendering scope to close.
    void EndEncoding() override
    {
        if (m_Ended)
            return;
        m_Ended = true;
        m_CommandBuffer->Barrier();
        m_CommandBuffer->EncoderEnded();
    }

protected:
    ~VulkanMetalBlitEncoder() override
    {
        if (!m_Ended)
            EndEncoding();
    }

private:
    MetalRef<VulkanMetalCommandBuffer> m_CommandBuffer;
    const MetalVulkanFunctions& m_Vk;
    VkCommandBuffer m_Cb;
    bool m_Ended = false;
};
} // namespace

// Returns null when CanEncode refuses. The open flag is set before the encoder is constructed, and
// the encoder reports back through EncoderEnded when it ends.
MetalRenderCommandEncoder* VulkanMetalCommandBuffer::NewRenderCommandEncoder(const MetalRenderPassDescriptor& d)
{
    if (!CanEncode("render"))
        return nullptr;
    m_EncoderOpen = true;
    return new VulkanMetalRenderEncoder(*this, d);
}

// Follows the same steps as the render variant, so a caller has to check for null here too.
MetalBlitCommandEncoder* VulkanMetalCommandBuffer::NewBlitCommandEncoder()
{
    if (!CanEncode("blit"))
        return nullptr;
    m_EncoderOpen = true;
    return new VulkanMetalBlitEncoder(*this);
}
