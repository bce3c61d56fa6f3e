#pragma once

#include <unordered_set>

#include "Platform/Metal/MetalVulkanPipeline.h"

class VulkanMetalCommandQueue;
class VulkanMetalDrawable;

class VulkanMetalCommandQueue final : public MetalCommandQueue
{
public:
    explicit VulkanMetalCommandQueue(VulkanMetalDevice& device);
    MetalCommandBuffer* NewCommandBuffer() override;
    MetalDevice* GetDevice() const override { return m_Device.Get(); }
    VulkanMetalDevice& GetVulkanDevice() const { return *m_Device; }

    // A recorded buffer's handles come back here when it is gone (from any thread).
    void Recycle(VkCommandBuffer buffer, VkFence fence);

protected:
    ~VulkanMetalCommandQueue() override;

private:
    MetalRef<VulkanMetalDevice> m_Device;
    VkCommandPool m_Pool = VK_NULL_HANDLE;
    std::mutex m_RecycleMutex;
    std::vector<std::pair<VkCommandBuffer, VkFence>> m_Recycled;
    std::vector<std::pair<VkCommandBuffer, VkFence>> m_All;
};

class VulkanMetalCommandBuffer final : public MetalCommandBuffer
{
public:
    VulkanMetalCommandBuffer(VulkanMetalCommandQueue& queue, VkCommandBuffer buffer, VkFence fence);

    MetalRenderCommandEncoder* NewRenderCommandEncoder(const MetalRenderPassDescriptor& descriptor) override;
    MetalBlitCommandEncoder* NewBlitCommandEncoder() override;
    void AddCompletedHandler(std::function<void(MetalCommandBuffer&)> handler) override;
    void PresentDrawable(MetalDrawable* drawable) override;
    void Commit() override;
    void WaitUntilCompleted() override;
    MetalCommandBufferStatus GetStatus() const override { return m_Status.load(); }
    void SetLabel(const std::string& label) override { m_Label = label; }

    VulkanMetalDevice& GetDevice() const { return m_Queue->GetVulkanDevice(); }
    VkCommandBuffer GetHandle() const { return m_Buffer; }
    VkFence GetFence() const { return m_Fence; }
    // Keeps an object alive until the GPU is done with this buffer.
    void Keep(MetalObject* object);
    void EncoderEnded() { m_EncoderOpen = false; }
    // A full memory dependency between what came before and what follows (encoder boundaries).
    void Barrier();
    // Sets up a window image the first time a pass of this buffer uses it.
    void PrepareTexture(VulkanMetalTexture* texture);

    // Run by the completion thread once the fence signalled.
    void Complete(bool failed);

protected:
    ~VulkanMetalCommandBuffer() override;

private:
    bool CanEncode(const char* what);

    MetalRef<VulkanMetalCommandQueue> m_Queue;
    VkCommandBuffer m_Buffer;
    VkFence m_Fence;
    std::atomic<MetalCommandBufferStatus> m_Status{kMetalCommandBufferStatusNotEnqueued};
    bool m_EncoderOpen = false;
    std::string m_Label;
    std::vector<std::function<void(MetalCommandBuffer&)>> m_Handlers;
    std::vector<MetalObject*> m_Retained;
    std::unordered_set<MetalObject*> m_RetainedSet;
    std::vector<MetalRef<VulkanMetalDrawable>> m_Presented;
    std::mutex m_DoneMutex;
    std::condition_variable m_Done;
    bool m_Finished = false;
};

// A drawable of a window's surface or of a headless layer.
class VulkanMetalDrawable final : public MetalDrawable
{
public:
    VulkanMetalDrawable(MetalLayer* layer, VulkanMetalTexture* texture, int index, VkSemaphore acquired)
        : m_Layer(layer), m_Texture(texture), m_Index(index), m_Acquired(acquired)
    {
    }
    MetalTexture* GetTexture() const override { return m_Texture.Get(); }
    MetalLayer* GetLayer() const override { return m_Layer.Get(); }
    VulkanMetalTexture* GetVulkanTexture() const { return m_Texture.Get(); }
    int GetIndex() const { return m_Index; }
    VkSemaphore GetAcquiredSemaphore() const { return m_Acquired; }

protected:
    ~VulkanMetalDrawable() override;

private:
    MetalRef<MetalLayer> m_Layer;
    MetalRef<VulkanMetalTexture> m_Texture;
    int m_Index;
    VkSemaphore m_Acquired;
};

// What the layer does for its drawables (implemented by the headless and the window layer).
class VulkanMetalLayerBase : public MetalLayer
{
public:
    // `acquired`: the semaphore the drawable was handed out with.
    virtual void DrawableReleased(int index, VkSemaphore acquired) = 0;
    // After the buffer that presents the drawable is submitted: shows it (window) or counts it (headless).
    virtual void Present(VulkanMetalDrawable& drawable, VkSemaphore rendered) = 0;
    // A semaphore the present waits on, or null (headless).
    virtual VkSemaphore GetPresentSemaphore(int index) = 0;
};
