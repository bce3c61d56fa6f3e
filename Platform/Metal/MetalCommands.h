#pragma once

#include <functional>

#include "Platform/Metal/MetalDevice.h"

class MetalCommandBuffer;
class MetalDrawable;

// Draw commands of one render pass. State set on an encoder lasts until its end; draws read it as it is when
// they are encoded.
class MetalRenderCommandEncoder : public MetalObject
{
public:
    virtual void SetRenderPipelineState(MetalRenderPipelineState* state) = 0;
    virtual void SetDepthStencilState(MetalDepthStencilState* state) = 0;
    virtual void SetStencilReferenceValue(uint32_t value) = 0;
    virtual void SetViewport(const MetalViewport& viewport) = 0;
    virtual void SetScissorRect(const MetalScissorRect& rect) = 0;
    virtual void SetCullMode(MetalCullMode mode) = 0;
    virtual void SetFrontFacingWinding(MetalWinding winding) = 0;
    virtual void SetDepthBias(float depthBias, float slopeScale, float clamp) = 0;
    virtual void SetTriangleFillMode(MetalTriangleFillMode mode) = 0;

    virtual void SetVertexBuffer(MetalBuffer* buffer, size_t offset, uint32_t index) = 0;
    virtual void SetVertexBufferOffset(size_t offset, uint32_t index) = 0;
    virtual void SetFragmentBuffer(MetalBuffer* buffer, size_t offset, uint32_t index) = 0;
    virtual void SetVertexTexture(MetalTexture* texture, uint32_t index) = 0;
    virtual void SetFragmentTexture(MetalTexture* texture, uint32_t index) = 0;
    virtual void SetVertexSamplerState(MetalSamplerState* sampler, uint32_t index) = 0;
    virtual void SetFragmentSamplerState(MetalSamplerState* sampler, uint32_t index) = 0;

    virtual void DrawPrimitives(MetalPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount) = 0;
    virtual void DrawIndexedPrimitives(MetalPrimitiveType type, uint32_t indexCount, MetalIndexType indexType,
                                       MetalBuffer* indexBuffer, size_t indexBufferOffset) = 0;
    virtual void EndEncoding() = 0;
};

// Copies between textures and mipmap generation.
class MetalBlitCommandEncoder : public MetalObject
{
public:
    virtual void CopyFromTexture(MetalTexture* source, uint32_t sourceSlice, uint32_t sourceLevel,
                                 MetalOrigin sourceOrigin, MetalSize sourceSize, MetalTexture* destination,
                                 uint32_t destinationSlice, uint32_t destinationLevel,
                                 MetalOrigin destinationOrigin) = 0;
    virtual void GenerateMipmaps(MetalTexture* texture) = 0;
    virtual void EndEncoding() = 0;
};

enum MetalCommandBufferStatus : uint32_t
{
    kMetalCommandBufferStatusNotEnqueued = 0,
    kMetalCommandBufferStatusCommitted = 2,
    kMetalCommandBufferStatusCompleted = 4,
    kMetalCommandBufferStatusError = 5,
};

// Commands recorded on the calling thread and run by the GPU after Commit, in commit order. One encoder is open
// at a time.
class MetalCommandBuffer : public MetalObject
{
public:
    // Null (with a message on standard error) when another encoder is still open or the buffer is committed.
    virtual MetalRenderCommandEncoder* NewRenderCommandEncoder(const MetalRenderPassDescriptor& descriptor) = 0;
    virtual MetalBlitCommandEncoder* NewBlitCommandEncoder() = 0;
    // Runs on the layer's completion thread once the GPU has finished; handlers run in the order added.
    virtual void AddCompletedHandler(std::function<void(MetalCommandBuffer&)> handler) = 0;
    // Shows the drawable once the commands before it are done.
    virtual void PresentDrawable(MetalDrawable* drawable) = 0;
    virtual void Commit() = 0;
    virtual void WaitUntilCompleted() = 0;
    virtual MetalCommandBufferStatus GetStatus() const = 0;
    virtual void SetLabel(const std::string& label) = 0;
};

class MetalCommandQueue : public MetalObject
{
public:
    virtual MetalCommandBuffer* NewCommandBuffer() = 0;
    virtual MetalDevice* GetDevice() const = 0;
};
