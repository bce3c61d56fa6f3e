/*
 * Hands out drawables to render into and presents them, either from textures with no window or
 * through a Vulkan swap chain on a window's surface. A drawable comes from NextDrawable, may go to
 * Present, and tells its layer when it is destroyed, which is how a headless slot or an
 * unpresented window image comes back. The window layer works in one of two ways, settled when its
 * swap chain is built: drawables are the chain's images, or textures blitted into an image at
 * present time. Size changes and out-of-date results just set a flag, and the next NextDrawable
 * rebuilds the chain. State shared with the release of drawables sits behind a mutex, and queue
 * calls take the device's queue mutex.
 */
#include "Platform/Metal/MetalVulkanCommands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

namespace
{
// Sides are raised to at least 1, so a size of 0 by 0 gives a 1 by 1 texture.
MetalTextureDescriptor MetalLayerTextureDescriptor(uint32_t width, uint32_t height)
{
    MetalTextureDescriptor d;
    d.pixelFormat = kMetalPixelFormatBGRA8Unorm;
    d.width = std::max(1u, width);
    d.height = std::max(1u, height);
    return d;
}

// Drawables are textures of the layer's own, readable like any texture.
class HeadlessMetalLayer final : public VulkanMetalLayerBase
{
public:
    explicit HeadlessMetalLayer(VulkanMetalDevice& device) : m_Device(&device) {}

    MetalDevice* GetDevice() const override { return m_Device.Get(); }
    MetalPixelFormat GetPixelFormat() const override { return kMetalPixelFormatBGRA8Unorm; }
    void SetDrawableSize(uint32_t width, uint32_t height) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Existing textures stay as they are; NextDrawable replaces a slot's texture when it next
        // hands that slot out at a different size.
        m_Size = {std::max(1u, width), std::max(1u, height), 1};
    }
    MetalSize GetDrawableSize() const override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Size;
    }
    void SetDrawableTimeout(double seconds) override { m_Timeout = seconds; }
    int64_t GetPresentedCount() const override { return m_Presented.load(); }

    // Takes the lowest free slot, waiting for one if all are out. Returns null when the wait times
    // out or the texture cannot be made.
    MetalDrawable* NextDrawable() override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        int index = -1;
        // Runs with the mutex held and leaves its find in `index`, so once a wait succeeds `index`
        // is a valid free slot.
        auto free = [&] {
            for (int k = 0; k < kMaximumDrawableCount; ++k)
                if (!m_Busy[k])
                {
                    index = k;
                    return true;
                }
            return false;
        };
        // A negative timeout, the default, waits without limit; 0 amounts to a single look.
        if (m_Timeout < 0)
            m_Done.wait(lock, free);
        else if (!m_Done.wait_for(lock, std::chrono::duration<double>(m_Timeout), free))
            return nullptr;
        MetalRef<VulkanMetalTexture>& texture = m_Textures[index];
        // A slot's texture is reused while the size matches. One made at 640 by 480 is replaced
        // here after the size becomes 800 by 600.
        if (!texture || texture->GetWidth() != m_Size.width || texture->GetHeight() != m_Size.height)
        {
            auto* made = new VulkanMetalTexture(*m_Device, MetalLayerTextureDescriptor(m_Size.width, m_Size.height));
            texture = MetalRef<VulkanMetalTexture>::Adopt(made);
            std::string error;
            if (!made->Create(&error))
            {
                fprintf(stderr, "Metal: the layer's drawable could not be made: %s\n", error.c_str());
                // Emptying the slot makes the next call try again. It is not yet marked busy, so
                // it is not lost.
                texture = MetalRef<VulkanMetalTexture>();
                return nullptr;
            }
            made->SetLabel("drawable" + std::to_string(index));
        }
        m_Busy[index] = true;
        return new VulkanMetalDrawable(this, texture.Get(), index, VK_NULL_HANDLE);
    }

    // Called from the drawable's destructor, presented or not. The flag changes under the mutex,
    // so a waiter in NextDrawable cannot miss it, and the notify comes after unlocking so a woken
    // thread does not block at once.
    void DrawableReleased(int index, VkSemaphore) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (index >= 0 && index < kMaximumDrawableCount)
                m_Busy[index] = false;
        }
        m_Done.notify_all();
    }
    // Involves no GPU work. The slot stays busy until the drawable is destroyed. The remembered
    // texture is the slot's own, so its contents change if the slot is reused at the same size and
    // drawn into.
    void Present(VulkanMetalDrawable& drawable, VkSemaphore) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LastPresented = MetalRef<MetalTexture>(drawable.GetTexture());
        }
        m_Presented.fetch_add(1);
    }
    VkSemaphore GetPresentSemaphore(int) override { return VK_NULL_HANDLE; }
    MetalTexture* GetLastPresentedTexture() const override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_LastPresented.Get();
    }

private:
    MetalRef<VulkanMetalDevice> m_Device;
    // Guards the size, the busy flags, the slot textures and the last presented texture; the
    // presented count is atomic and read without it.
    mutable std::mutex m_Mutex;
    std::condition_variable m_Done;
    MetalSize m_Size{1, 1, 1};
    double m_Timeout = -1.0;
    // True from NextDrawable until the drawable of that slot is destroyed.
    bool m_Busy[kMaximumDrawableCount] = {};
    MetalRef<VulkanMetalTexture> m_Textures[kMaximumDrawableCount];
    MetalRef<MetalTexture> m_LastPresented;
    std::atomic<int64_t> m_Presented{0};
};

// Drawables are the images of a window's surface.
class WindowMetalLayer final : public VulkanMetalLayerBase
{
public:
    // The layer takes over the surface and destroys it in its destructor.
    WindowMetalLayer(VulkanMetalDevice& device, VkSurfaceKHR surface) : m_Device(&device), m_Surface(surface) {}

    MetalDevice* GetDevice() const override { return m_Device.Get(); }
    MetalPixelFormat GetPixelFormat() const override { return kMetalPixelFormatBGRA8Unorm; }
    void SetDrawableSize(uint32_t width, uint32_t height) override
    {
        // Rebuilding idles the device and drops the images, so it is left to the next NextDrawable
        // rather than done during a resize.
        if (width != m_Size.width || height != m_Size.height)
            m_Stale = true;
        m_Size = {std::max(1u, width), std::max(1u, height), 1};
    }
    MetalSize GetDrawableSize() const override { return m_Size; }
    void SetDrawableTimeout(double seconds) override { m_Timeout = seconds; }
    int64_t GetPresentedCount() const override { return m_Presented.load(); }

    // The second pass serves a chain that turned out to be out of date: the first pass marks it
    // stale, the second rebuilds it and acquires again. If that is out of date as well, the result
    // is null.
    MetalDrawable* NextDrawable() override
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            if ((m_Stale || !m_Swapchain) && !CreateSwapchain())
                return nullptr;
            // In this mode no window image is taken yet; PresentScaled acquires one when there is
            // something to show.
            if (m_Scaled)
                return NextScaledDrawable();
            if (MetalDrawable* again = TakeUnpresented())
                return again;
            const VkSemaphore acquired = m_Acquire[m_NextAcquire];
            uint32_t index = 0;
            // Vulkan counts in nanoseconds, so the default of 1.0 second becomes 1,000,000,000. A
            // timeout ends in the null return below.
            const VkResult result = vk.vkAcquireNextImageKHR(m_Device->GetDevice(), m_Swapchain,
                                                             uint64_t(m_Timeout * 1e9), acquired, VK_NULL_HANDLE, &index);
            if (result == VK_ERROR_OUT_OF_DATE_KHR)
            {
                m_Stale = true;
                continue;
            }
            // A suboptimal result still delivers an image and signals the semaphore, so it must be
            // used like a success.
            if ((result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) || index >= m_Images.size())
                return nullptr;
            // Advances only after a successful acquire, since a failed one leaves the semaphore
            // unsignalled and fit for the next try. With 3 images there are 4 semaphores, used as
            // 0, 1, 2, 3, 0.
            m_NextAcquire = (m_NextAcquire + 1) % m_Acquire.size();
            m_Images[index]->SetNeedsInitialLayout();
            {
                std::lock_guard<std::mutex> lock(m_HeldMutex);
                // Records the loan, so that DrawableReleased can tell a dropped image from a
                // presented one.
                m_Held[index] = acquired;
            }
            return new VulkanMetalDrawable(this, m_Images[index].Get(), int(index), acquired);
        }
        return nullptr;
    }

    // An image acquired and dropped unpresented stays the swap chain's lent image, its semaphore signalled: it is
    // handed out again before anything new is acquired, or acquiring would run out of images and semaphores.
    void DrawableReleased(int index, VkSemaphore acquired) override
    {
        std::lock_guard<std::mutex> lock(m_HeldMutex);
        auto held = m_Held.find(uint32_t(index));
        // Nothing is found when Present has already removed the entry or a rebuild cleared the
        // map. Comparing the semaphore also keeps a drawable of an earlier chain from returning an
        // image of the new one. Scaled drawables carry no semaphore and end here.
        if (held == m_Held.end() || held->second != acquired)
            return;
        m_Unpresented.push_back({uint32_t(index), held->second});
        m_Held.erase(held);
    }
    VkSemaphore GetPresentSemaphore(int index) override { return m_Rendered[size_t(index)]; }
    // Null while drawables are the window's own images, as m_LastShown is set only by
    // PresentScaled.
    MetalTexture* GetLastPresentedTexture() const override
    {
        std::lock_guard<std::mutex> lock(m_HeldMutex);
        return m_LastShown.Get();
    }
    void Present(VulkanMetalDrawable& drawable, VkSemaphore rendered) override
    {
        // Scaled drawables are made with a null acquire semaphore, which is what tells the two
        // kinds apart here.
        if (!drawable.GetAcquiredSemaphore())
        {
            PresentScaled(drawable);
            return;
        }
        VkPresentInfoKHR info{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
        // With no semaphore the count is 0, so Vulkan ignores the pointer and the present waits
        // for nothing.
        info.waitSemaphoreCount = rendered ? 1 : 0;
        info.pWaitSemaphores = &rendered;
        info.swapchainCount = 1;
        info.pSwapchains = &m_Swapchain;
        const uint32_t index = uint32_t(drawable.GetIndex());
        info.pImageIndices = &index;
        {
            std::lock_guard<std::mutex> lock(m_HeldMutex);
            // Removed before the present, so the drawable's destructor does not list the image as
            // unpresented and hand it out a second time.
            m_Held.erase(index);
        }
        VkResult result;
        {
            // Vulkan requires that one thread at a time uses a queue, and this one is shared
            // through the device.
            std::lock_guard<std::mutex> lock(m_Device->GetQueueMutex());
            result = m_Device->vk().vkQueuePresentKHR(m_Device->GetQueue(), &info);
        }
        if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR)
            m_Stale = true;
        m_Presented.fetch_add(1);
    }

    // Meant to run once, before the layer is used: the device needs swap chain support and its
    // queue family must be able to present to this surface. The query's function pointer is tested
    // first because it can be null.
    bool Check(std::string* error)
    {
        VkBool32 supported = VK_FALSE;
        const MetalVulkanFunctions& vk = m_Device->vk();
        if (!m_Device->HasSwapchain() || !vk.vkGetPhysicalDeviceSurfaceSupportKHR ||
            vk.vkGetPhysicalDeviceSurfaceSupportKHR(m_Device->GetPhysicalDevice(), m_Device->GetQueueFamily(),
                                                    m_Surface, &supported) != VK_SUCCESS ||
            !supported)
        {
            if (error)
                *error = "the GPU cannot present to the window";
            return false;
        }
        return true;
    }

protected:
    ~WindowMetalLayer() override
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        // Images, semaphores and fences may still be in use by the GPU, so it must be idle before
        // they go. The swap chain has to be destroyed before the surface it was made from.
        vk.vkDeviceWaitIdle(m_Device->GetDevice());
        DestroySwapchain();
        DestroyScaledResources();
        if (vk.vkDestroySurfaceKHR)
            vk.vkDestroySurfaceKHR(m_Device->GetInstance(), m_Surface, nullptr);
    }

private:
    // The window's images have the window's size and cannot be read; drawables are textures of the layer's own,
    // of any size and readable, scaled into an acquired image when presented, as a compositor scales a layer
    // into its view.
    MetalDrawable* NextScaledDrawable()
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        const size_t k = m_NextScaled;
        // Slots are handed out in turn, whether or not earlier drawables have been destroyed; the
        // wait below is for the GPU alone.
        m_NextScaled = (m_NextScaled + 1) % m_ScaledTextures.size();
        // The slot's last blit must have finished reading the texture before it is drawn into
        // again. The flag matters because the fences start unsignalled: waiting on one that was
        // never submitted would not return.
        if (m_ScaledPending[k])
        {
            vk.vkWaitForFences(m_Device->GetDevice(), 1, &m_ScaledFences[k], VK_TRUE, UINT64_MAX);
            m_ScaledPending[k] = false;
        }
        // No size comparison is needed: a new size marks the chain stale, and the rebuild empties
        // these slots before this runs again.
        if (!m_ScaledTextures[k])
        {
            auto* made = new VulkanMetalTexture(*m_Device, MetalLayerTextureDescriptor(m_Size.width, m_Size.height));
            auto texture = MetalRef<VulkanMetalTexture>::Adopt(made);
            std::string error;
            if (!made->Create(&error))
            {
                fprintf(stderr, "Metal: a drawable could not be made: %s\n", error.c_str());
                return nullptr;
            }
            made->SetLabel("drawable" + std::to_string(k));
            m_ScaledTextures[k] = texture;
        }
        return new VulkanMetalDrawable(this, m_ScaledTextures[k].Get(), int(k), VK_NULL_HANDLE);
    }

    // Acquires a window image, blits the drawable's texture over it and presents it, chained by
    // semaphores: acquire, then blit, then present. An early return leaves the presented count and
    // the last shown texture as they were.
    void PresentScaled(VulkanMetalDrawable& drawable)
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        const VkDevice device = m_Device->GetDevice();
        const size_t k = size_t(drawable.GetIndex());
        // A drawable from before a rebuild no longer matches its slot's texture and is not shown.
        if (k >= m_ScaledTextures.size() || drawable.GetTexture() != m_ScaledTextures[k].Get())
            return;
        const VkSemaphore acquired = m_Acquire[m_NextAcquire];
        uint32_t index = 0;
        const VkResult result = vk.vkAcquireNextImageKHR(device, m_Swapchain, uint64_t(m_Timeout * 1e9), acquired,
                                                         VK_NULL_HANDLE, &index);
        // The frame is given up rather than retried, since a rebuild at this point would drop the
        // very texture being presented.
        if (result == VK_ERROR_OUT_OF_DATE_KHR)
            m_Stale = true;
        if ((result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) || index >= m_Images.size())
            return;
        m_NextAcquire = (m_NextAcquire + 1) % m_Acquire.size();
        const VkCommandBuffer cb = m_ScaledCommands[k];
        // Relies on NextScaledDrawable having waited for this slot's previous submit: a command
        // buffer may not be reset, nor its fence below, while the GPU still has it. The pool's
        // reset flag is what allows resetting one buffer alone.
        vk.vkResetCommandBuffer(cb, 0);
        VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vk.vkBeginCommandBuffer(cb, &begin);
        VkImageMemoryBarrier barriers[2]{};
        for (VkImageMemoryBarrier& b : barriers)
        {
            b.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
            b.srcQueueFamilyIndex = b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        }
        const VkImage source = m_ScaledTextures[k]->GetImage();
        const VkImage target = m_Images[index]->GetImage();
        barriers[0].image = source;
        barriers[0].srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
        barriers[0].dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        // The layout does not change; the barrier is there to make earlier writes on the queue
        // visible to the blit. The rendering must therefore be submitted before Present is called.
        barriers[0].oldLayout = barriers[0].newLayout = VK_IMAGE_LAYOUT_GENERAL;
        barriers[1].image = target;
        barriers[1].dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        // An undefined old layout lets the driver discard what the image held, which is fine
        // because the blit covers all of it.
        barriers[1].oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        barriers[1].newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        vk.vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr,
                                0, nullptr, 2, barriers);
        VkImageBlit blit{};
        blit.srcSubresource = blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        // Maps the whole drawable onto the whole image without keeping the aspect ratio. A 1280 by
        // 720 drawable on a 1920 by 1080 image is enlarged 1.5 times both ways.
        blit.srcOffsets[1] = {int32_t(m_Size.width), int32_t(m_Size.height), 1};
        blit.dstOffsets[1] = {int32_t(m_Images[index]->GetWidth()), int32_t(m_Images[index]->GetHeight()), 1};
        vk.vkCmdBlitImage(cb, source, VK_IMAGE_LAYOUT_GENERAL, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit,
                          VK_FILTER_LINEAR);
        barriers[1].srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        barriers[1].dstAccessMask = 0;
        barriers[1].oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        // Vulkan requires this layout for presenting. No destination access is named, as the
        // semaphore signalled by the submit makes the writes visible to the present.
        barriers[1].newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        vk.vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0,
                                nullptr, 0, nullptr, 1, &barriers[1]);
        vk.vkEndCommandBuffer(cb);
        // Holds back just the transfer work until the image is acquired. The first barrier's
        // source stages include transfer, so its layout change waits as well.
        const VkPipelineStageFlags wait = VK_PIPELINE_STAGE_TRANSFER_BIT;
        VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &acquired;
        submit.pWaitDstStageMask = &wait;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &cb;
        submit.signalSemaphoreCount = 1;
        // Chosen by image, not by slot: when the image is acquired again its previous present is
        // done with this semaphore.
        submit.pSignalSemaphores = &m_Rendered[index];
        vk.vkResetFences(device, 1, &m_ScaledFences[k]);
        VkPresentInfoKHR info{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
        info.waitSemaphoreCount = 1;
        info.pWaitSemaphores = &m_Rendered[index];
        info.swapchainCount = 1;
        info.pSwapchains = &m_Swapchain;
        info.pImageIndices = &index;
        VkResult presented;
        {
            // One lock covers both calls, so no other thread's queue work that takes this mutex
            // comes between the blit and its present.
            std::lock_guard<std::mutex> lock(m_Device->GetQueueMutex());
            if (vk.vkQueueSubmit(m_Device->GetQueue(), 1, &submit, m_ScaledFences[k]) != VK_SUCCESS)
                return;
            // Set only once the submit has succeeded, so a slot whose fence will not be signalled
            // is never waited on.
            m_ScaledPending[k] = true;
            presented = vk.vkQueuePresentKHR(m_Device->GetQueue(), &info);
        }
        if (presented == VK_ERROR_OUT_OF_DATE_KHR || presented == VK_SUBOPTIMAL_KHR)
            m_Stale = true;
        {
            std::lock_guard<std::mutex> lock(m_HeldMutex);
            m_LastShown = m_ScaledTextures[k];
        }
        m_Presented.fetch_add(1);
    }

    // Runs at each chain rebuild but makes the pool, command buffers and fences just once; a
    // non-null pool means they exist. They do not depend on the window's size.
    bool CreateScaledResources()
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        const VkDevice device = m_Device->GetDevice();
        if (!m_ScaledPool)
        {
            VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
            pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
            pool.queueFamilyIndex = m_Device->GetQueueFamily();
            if (vk.vkCreateCommandPool(device, &pool, nullptr, &m_ScaledPool) != VK_SUCCESS)
                return false;
            VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
            allocate.commandPool = m_ScaledPool;
            allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
            allocate.commandBufferCount = kMaximumDrawableCount;
            vk.vkAllocateCommandBuffers(device, &allocate, m_ScaledCommands);
            VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
            for (VkFence& f : m_ScaledFences)
                vk.vkCreateFence(device, &fence, nullptr, &f);
        }
        return true;
    }

    // Called from the destructor after the device is idle. The pool is last and takes its command
    // buffers with it, so they are not freed one by one.
    void DestroyScaledResources()
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        for (auto& texture : m_ScaledTextures)
            texture = MetalRef<VulkanMetalTexture>();
        for (bool& pending : m_ScaledPending)
            pending = false;
        if (!m_ScaledPool)
            return;
        for (VkFence& f : m_ScaledFences)
            vk.vkDestroyFence(m_Device->GetDevice(), f, nullptr);
        vk.vkDestroyCommandPool(m_Device->GetDevice(), m_ScaledPool, nullptr);
        m_ScaledPool = VK_NULL_HANDLE;
    }

    // Hands out the oldest dropped image with the semaphore of its original acquire, which is
    // still signalled and waiting to be consumed. If image 2 was dropped, the next drawable is
    // image 2 again, with no acquire call. The entry moves back to m_Held so that it can be
    // dropped and returned again.
    MetalDrawable* TakeUnpresented()
    {
        std::lock_guard<std::mutex> lock(m_HeldMutex);
        if (m_Unpresented.empty())
            return nullptr;
        const auto [index, acquired] = m_Unpresented.front();
        m_Unpresented.erase(m_Unpresented.begin());
        m_Held[index] = acquired;
        m_Images[index]->SetNeedsInitialLayout();
        return new VulkanMetalDrawable(this, m_Images[index].Get(), int(index), acquired);
    }

    // The caller must have idled the device. Harmless before the first chain exists, when there is
    // nothing to release. The pool and the fences survive for the next chain.
    void DestroySwapchain()
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        {
            std::lock_guard<std::mutex> lock(m_HeldMutex);
            // Drawables still alive after this find no entry when they are destroyed, so they
            // cannot return an index into the new chain.
            m_Held.clear();
            m_Unpresented.clear();
        }
        for (auto& texture : m_ScaledTextures)
            texture = MetalRef<VulkanMetalTexture>();
        // With the device idle these submits are finished, so there is nothing left to wait for.
        for (bool& pending : m_ScaledPending)
            pending = false;
        {
            std::lock_guard<std::mutex> lock(m_HeldMutex);
            m_LastShown = MetalRef<VulkanMetalTexture>();
        }
        m_Images.clear();
        for (VkSemaphore s : m_Acquire)
            vk.vkDestroySemaphore(m_Device->GetDevice(), s, nullptr);
        for (VkSemaphore s : m_Rendered)
            vk.vkDestroySemaphore(m_Device->GetDevice(), s, nullptr);
        m_Acquire.clear();
        m_Rendered.clear();
        if (m_Swapchain)
            vk.vkDestroySwapchainKHR(m_Device->GetDevice(), m_Swapchain, nullptr);
        m_Swapchain = VK_NULL_HANDLE;
    }

    // Replaces the current chain, if any, with one for the present size. Any failure leaves
    // m_Swapchain null, so the next NextDrawable tries again.
    bool CreateSwapchain()
    {
        const MetalVulkanFunctions& vk = m_Device->vk();
        // The old chain's images and semaphores may still be in use by the GPU or by completion
        // work, so both are waited out before anything is destroyed.
        vk.vkDeviceWaitIdle(m_Device->GetDevice());
        m_Device->GetCompletionThread().Drain();
        DestroySwapchain();
        VkSurfaceCapabilitiesKHR caps{};
        vk.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(m_Device->GetPhysicalDevice(), m_Surface, &caps);
        uint32_t formatCount = 0;
        vk.vkGetPhysicalDeviceSurfaceFormatsKHR(m_Device->GetPhysicalDevice(), m_Surface, &formatCount, nullptr);
        std::vector<VkSurfaceFormatKHR> formats(formatCount);
        vk.vkGetPhysicalDeviceSurfaceFormatsKHR(m_Device->GetPhysicalDevice(), m_Surface, &formatCount, formats.data());
        bool bgra = false;
        for (const VkSurfaceFormatKHR& f : formats)
            bgra = bgra || f.format == VK_FORMAT_B8G8R8A8_UNORM;
        if (!bgra)
        {
            fprintf(stderr, "Metal: the window's surface has no BGRA8 format\n");
            return false;
        }
        VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
        info.surface = m_Surface;
        info.minImageCount = std::max(caps.minImageCount, uint32_t(kMaximumDrawableCount));
        // In Vulkan a maximum of 0 means no limit. Otherwise the maximum wins: a surface allowing
        // 2 images gets 2 even if more drawables are wanted.
        if (caps.maxImageCount)
            info.minImageCount = std::min(info.minImageCount, caps.maxImageCount);
        info.imageFormat = VK_FORMAT_B8G8R8A8_UNORM;
        info.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
        // The surface has the last word on size: 4000 asked with a maximum of 1920 gives 1920.
        // Where its minimum and maximum are equal, m_Size has no say in the image size, though
        // scaled drawables still use it.
        info.imageExtent = {std::clamp(m_Size.width, caps.minImageExtent.width, caps.maxImageExtent.width),
                            std::clamp(m_Size.height, caps.minImageExtent.height, caps.maxImageExtent.height)};
        info.imageArrayLayers = 1;
        // Transfer uses are added only where the surface offers them, as asking for an unsupported
        // use is invalid. Whether the destination bit survives decides the scaled mode below.
        info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT |
                          (caps.supportedUsageFlags & (VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT));
        info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
        info.preTransform = caps.currentTransform;
        info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
        // The one present mode Vulkan requires of every surface, so it needs no query. Frames are
        // shown in order, at the display's refresh.
        info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
        info.clipped = VK_TRUE;
        if (vk.vkCreateSwapchainKHR(m_Device->GetDevice(), &info, nullptr, &m_Swapchain) != VK_SUCCESS)
        {
            m_Swapchain = VK_NULL_HANDLE;
            fprintf(stderr, "Metal: the window's swap chain could not be made\n");
            return false;
        }
        uint32_t count = 0;
        // The count is asked for again because the driver may make more images than the minimum
        // requested.
        vk.vkGetSwapchainImagesKHR(m_Device->GetDevice(), m_Swapchain, &count, nullptr);
        std::vector<VkImage> images(count);
        vk.vkGetSwapchainImagesKHR(m_Device->GetDevice(), m_Swapchain, &count, images.data());
        const MetalTextureDescriptor d = MetalLayerTextureDescriptor(info.imageExtent.width, info.imageExtent.height);
        VkSemaphoreCreateInfo semaphore{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        for (VkImage image : images)
        {
            auto* texture = new VulkanMetalTexture(*m_Device, d, image);
            m_Images.push_back(MetalRef<VulkanMetalTexture>::Adopt(texture));
            VkSemaphore s = VK_NULL_HANDLE;
            vk.vkCreateSemaphore(m_Device->GetDevice(), &semaphore, nullptr, &s);
            m_Rendered.push_back(s);
        }
        // Runs to `count` inclusive, for one semaphore more than there are images. The image index
        // is unknown until the acquire returns, so these cannot be tied to images; the spare one
        // serves an acquire made while the others are taken up.
        for (uint32_t k = 0; k <= count; ++k)
        {
            VkSemaphore s = VK_NULL_HANDLE;
            vk.vkCreateSemaphore(m_Device->GetDevice(), &semaphore, nullptr, &s);
            m_Acquire.push_back(s);
        }
        m_NextAcquire = 0;
        m_NextScaled = 0;
        // Without blits into the window's images, drawables are those images, at the window's size.
        m_Scaled = (info.imageUsage & VK_IMAGE_USAGE_TRANSFER_DST_BIT) && CreateScaledResources();
        m_Stale = false;
        return true;
    }

    MetalRef<VulkanMetalDevice> m_Device;
    VkSurfaceKHR m_Surface;
    VkSwapchainKHR m_Swapchain = VK_NULL_HANDLE;
    std::vector<MetalRef<VulkanMetalTexture>> m_Images;
    // Used in turn through m_NextAcquire, unlike m_Rendered, which is indexed by image.
    std::vector<VkSemaphore> m_Acquire;
    std::vector<VkSemaphore> m_Rendered;
    // Images lent out (with the semaphore their acquire signals) and those dropped unpresented.
    mutable std::mutex m_HeldMutex;
    std::map<uint32_t, VkSemaphore> m_Held;
    std::vector<std::pair<uint32_t, VkSemaphore>> m_Unpresented;
    size_t m_NextAcquire = 0;
    bool m_Scaled = false;
    VkCommandPool m_ScaledPool = VK_NULL_HANDLE;
    VkCommandBuffer m_ScaledCommands[kMaximumDrawableCount] = {};
    VkFence m_ScaledFences[kMaximumDrawableCount] = {};
    // True while a slot's fence belongs to a submit that has not been waited for.
    bool m_ScaledPending[kMaximumDrawableCount] = {};
    std::array<MetalRef<VulkanMetalTexture>, kMaximumDrawableCount> m_ScaledTextures;
    size_t m_NextScaled = 0;
    MetalRef<VulkanMetalTexture> m_LastShown;
    MetalSize m_Size{1, 1, 1};
    // Starts true, so the first NextDrawable builds the chain.
    bool m_Stale = true;
    // In seconds; applies to acquiring a window image, not to the fence wait of a scaled slot.
    double m_Timeout = 1.0;
    std::atomic<int64_t> m_Presented{0};
};
} // namespace

VulkanMetalDrawable::~VulkanMetalDrawable()
{
    // Runs whether or not the drawable was presented; the layer works out which from its own
    // records. The cast needs any layer that makes these drawables to derive from
    // VulkanMetalLayerBase.
    static_cast<VulkanMetalLayerBase*>(m_Layer.Get())->DrawableReleased(m_Index, m_Acquired);
}

// A null device gives null. The caller receives the new layer's first reference.
MetalLayer* MetalLayer::CreateHeadless(MetalDevice* device)
{
    return device ? new HeadlessMetalLayer(MetalVulkanDeviceOf(device)) : nullptr;
}

MetalLayer* MetalLayer::CreateForWindow(MetalDevice* device, const MetalSurfaceFactory& makeSurface,
                                        std::string* error)
{
    // Returns without writing to `error`, so a caller cannot rely on a message for each null
    // result.
    if (!device || !makeSurface)
        return nullptr;
    VulkanMetalDevice& vulkan = MetalVulkanDeviceOf(device);
    const VkSurfaceKHR surface = VkSurfaceKHR(makeSurface(vulkan.GetInstance()));
    if (!surface)
    {
        if (error)
            *error = "the window's surface could not be made";
        return nullptr;
    }
    auto* layer = new WindowMetalLayer(vulkan, surface);
    if (!layer->Check(error))
    {
        // The layer already owns the surface, so dropping its only reference destroys both;
        // destroying the surface here as well would free it twice.
        layer->Release();
        return nullptr;
    }
    return layer;
}
