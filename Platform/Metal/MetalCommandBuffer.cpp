/*
 * Hands out command buffers, submits them to the GPU and tells the CPU when they are done. The
 * queue pairs a Vulkan command buffer with a fence and reuses pairs that came back. Commit submits
 * the recording with that fence, presents the drawables and passes the buffer to the completion
 * thread, which waits for the fences in the order they were enqueued and calls Complete. That runs
 * the handlers, releases the kept objects and wakes WaitUntilCompleted; the buffer's destructor
 * returns the pair to the queue.
 */
#include "Platform/Metal/MetalVulkanCommands.h"

#include <cstdio>

// ---- completion thread

MetalCompletionThread::MetalCompletionThread(VulkanMetalDevice& device) : m_Device(device)
{
    m_Thread = std::thread([this] { Run(); });
}

// Buffers enqueued so far finish first; the stop flag then ends Run, which leaves only once
// nothing is pending. The flag is set under the mutex so Run cannot miss it between its test and
// its sleep.
MetalCompletionThread::~MetalCompletionThread()
{
    Drain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void MetalCompletionThread::Enqueue(VulkanMetalCommandBuffer* buffer)
{
    // The thread holds its own reference, so the caller may release the buffer right after Commit;
    // Run drops it once Complete has returned.
    buffer->Retain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending.push_back(buffer);
        ++m_Enqueued;
    }
    m_Wake.notify_all();
}

// Waits for what was enqueued before the call, not for later buffers: with 5 enqueued and 3
// finished the target is 5, and a sixth added meanwhile does not prolong the wait. A completion
// handler must not call it, as its own buffer counts as finished only after the handler returns.
void MetalCompletionThread::Drain()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    const uint64_t target = m_Enqueued;
    m_Done.wait(lock, [&] { return m_Finished >= target; });
}

void MetalCompletionThread::Run()
{
    for (;;)
    {
        VulkanMetalCommandBuffer* buffer = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_Stop || !m_Pending.empty(); });
            if (m_Pending.empty())
                return;
            // The buffer stays in the list while it runs. Only this thread pops, so pop_front
            // below removes the same one even when others were added behind it.
            buffer = m_Pending.front();
        }
        const VkFence fence = buffer->GetFence();
        const VkResult result = m_Device.vk().vkWaitForFences(m_Device.GetDevice(), 1, &fence, VK_TRUE, UINT64_MAX);
        buffer->Complete(result != VK_SUCCESS);
        buffer->Release();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Pending.pop_front();
            ++m_Finished;
        }
        m_Done.notify_all();
    }
}

// ---- queue

VulkanMetalCommandQueue::VulkanMetalCommandQueue(VulkanMetalDevice& device) : m_Device(&device)
{
    VkCommandPoolCreateInfo info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    info.queueFamilyIndex = device.GetQueueFamily();
    device.vk().vkCreateCommandPool(device.GetDevice(), &info, nullptr, &m_Pool);
}

VulkanMetalCommandQueue::~VulkanMetalCommandQueue()
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    for (const auto& [buffer, fence] : m_All)
        vk.vkDestroyFence(m_Device->GetDevice(), fence, nullptr);
    vk.vkDestroyCommandPool(m_Device->GetDevice(), m_Pool, nullptr);
}

// Locked because the last reference to a command buffer may go on the completion thread while
// another thread is in NewCommandBuffer.
void VulkanMetalCommandQueue::Recycle(VkCommandBuffer buffer, VkFence fence)
{
    std::lock_guard<std::mutex> lock(m_RecycleMutex);
    m_Recycled.emplace_back(buffer, fence);
}

MetalCommandBuffer* VulkanMetalCommandQueue::NewCommandBuffer()
{
    const MetalVulkanFunctions& vk = m_Device->vk();
    VkCommandBuffer buffer = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    {
        std::lock_guard<std::mutex> lock(m_RecycleMutex);
        if (!m_Recycled.empty())
        {
            std::tie(buffer, fence) = m_Recycled.back();
            m_Recycled.pop_back();
        }
    }
    // A recycled pair still has its old recording and perhaps a signalled fence. vkQueueSubmit
    // needs the fence unsignalled, or the new work would look finished at once.
    if (buffer)
    {
        vk.vkResetCommandBuffer(buffer, 0);
        vk.vkResetFences(m_Device->GetDevice(), 1, &fence);
    }
    else
    {
        VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        allocate.commandPool = m_Pool;
        allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocate.commandBufferCount = 1;
        if (vk.vkAllocateCommandBuffers(m_Device->GetDevice(), &allocate, &buffer) != VK_SUCCESS)
            return nullptr;
        VkFenceCreateInfo fenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        vk.vkCreateFence(m_Device->GetDevice(), &fenceInfo, nullptr, &fence);
        m_All.emplace_back(buffer, fence);
    }
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vk.vkBeginCommandBuffer(buffer, &begin);
    return new VulkanMetalCommandBuffer(*this, buffer, fence);
}

MetalCommandQueue* VulkanMetalDevice::NewCommandQueue()
{
    return new VulkanMetalCommandQueue(*this);
}

// ---- command buffer

VulkanMetalCommandBuffer::VulkanMetalCommandBuffer(VulkanMetalCommandQueue& queue, VkCommandBuffer buffer,
                                                   VkFence fence)
    : m_Queue(&queue), m_Buffer(buffer), m_Fence(fence)
{
}

VulkanMetalCommandBuffer::~VulkanMetalCommandBuffer()
{
    // A buffer never committed still ran its recording; it goes back unused.
    for (MetalObject* object : m_Retained)
        object->Release();
    m_Presented.clear();
    m_Queue->Recycle(m_Buffer, m_Fence);
}

// Retains an object once however often it is used: a buffer bound for ten draws is inserted the
// first time and found in the set the other nine. One Retain thus matches the one Release in
// Complete or the destructor.
void VulkanMetalCommandBuffer::Keep(MetalObject* object)
{
    if (object && m_RetainedSet.insert(object).second)
    {
        object->Retain();
        m_Retained.push_back(object);
    }
}

bool VulkanMetalCommandBuffer::CanEncode(const char* what)
{
    if (m_Status.load() != kMetalCommandBufferStatusNotEnqueued)
    {
        fprintf(stderr, "Metal: a %s encoder was asked of a committed command buffer\n", what);
        return false;
    }
    if (m_EncoderOpen)
    {
        fprintf(stderr, "Metal: a %s encoder was asked while another encoder is open\n", what);
        return false;
    }
    return true;
}

void VulkanMetalCommandBuffer::Barrier()
{
    VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    GetDevice().vk().vkCmdPipelineBarrier(m_Buffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                                          VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 1, &barrier, 0, nullptr, 0, nullptr);
}

// Leaving the undefined layout discards the image's contents, so this is recorded only while the
// texture reports that it needs its first layout. It has to come before rendering begins, since
// Vulkan allows no layout change inside a rendering pass.
void VulkanMetalCommandBuffer::PrepareTexture(VulkanMetalTexture* texture)
{
    if (!texture || !texture->TakeNeedsInitialLayout())
        return;
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
    barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = texture->GetImage();
    barrier.subresourceRange = {texture->GetFormat().aspects, 0, texture->GetMipmapLevelCount(), 0,
                                texture->GetLayerCount()};
    GetDevice().vk().vkCmdPipelineBarrier(m_Buffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                                          VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

// Add handlers before Commit: afterwards the completion thread may be walking m_Handlers, which
// has no lock.
void VulkanMetalCommandBuffer::AddCompletedHandler(std::function<void(MetalCommandBuffer&)> handler)
{
    if (handler)
        m_Handlers.push_back(std::move(handler));
}

void VulkanMetalCommandBuffer::PresentDrawable(MetalDrawable* drawable)
{
    if (drawable)
        m_Presented.emplace_back(static_cast<VulkanMetalDrawable*>(drawable));
}

void VulkanMetalCommandBuffer::Commit()
{
    if (m_Status.load() != kMetalCommandBufferStatusNotEnqueued)
    {
        fprintf(stderr, "Metal: a command buffer was committed twice\n");
        return;
    }
    if (m_EncoderOpen)
    {
        fprintf(stderr, "Metal: a command buffer was committed with an encoder still open\n");
        return;
    }
    VulkanMetalDevice& device = GetDevice();
    const MetalVulkanFunctions& vk = device.vk();
    std::vector<VkSemaphore> waits;
    std::vector<VkPipelineStageFlags> waitStages;
    std::vector<VkSemaphore> signals;
    for (const auto& drawable : m_Presented)
    {
        auto* layer = static_cast<VulkanMetalLayerBase*>(drawable->GetLayer());
        // Without this semaphore the drawable gets no layout change, wait or signal here, but it
        // still goes to Present below with a null semaphore.
        const VkSemaphore acquired = drawable->GetAcquiredSemaphore();
        if (!acquired)
            continue;
        // A window image goes to the present layout; one never drawn into comes from undefined.
        VulkanMetalTexture* texture = drawable->GetVulkanTexture();
        VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
        barrier.oldLayout = texture->TakeNeedsInitialLayout() ? VK_IMAGE_LAYOUT_UNDEFINED : VK_IMAGE_LAYOUT_GENERAL;
        barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = texture->GetImage();
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        vk.vkCmdPipelineBarrier(m_Buffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0,
                                0, nullptr, 0, nullptr, 1, &barrier);
        waits.push_back(acquired);
        waitStages.push_back(VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
        signals.push_back(layer->GetPresentSemaphore(drawable->GetIndex()));
    }
    vk.vkEndCommandBuffer(m_Buffer);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = uint32_t(waits.size());
    submit.pWaitSemaphores = waits.data();
    submit.pWaitDstStageMask = waitStages.data();
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &m_Buffer;
    submit.signalSemaphoreCount = uint32_t(signals.size());
    submit.pSignalSemaphores = signals.data();
    VkResult result;
    {
        std::lock_guard<std::mutex> lock(device.GetQueueMutex());
        result = vk.vkQueueSubmit(device.GetQueue(), 1, &submit, m_Fence);
    }
    // Stored before Enqueue, or it could overwrite the final status set by the completion thread.
    m_Status.store(kMetalCommandBufferStatusCommitted);
    if (result != VK_SUCCESS)
    {
        fprintf(stderr, "Metal: a command buffer could not be submitted (error %d)\n", int(result));
        // The fence will not signal after a failed submit, so completion happens here on the
        // calling thread and nothing is presented.
        Complete(true);
        return;
    }
    // signals has entries only for drawables with an acquired semaphore. Of three drawables where
    // the second has none, the first takes signals[0], the second null and the third signals[1].
    size_t signal = 0;
    for (const auto& drawable : m_Presented)
    {
        auto* layer = static_cast<VulkanMetalLayerBase*>(drawable->GetLayer());
        layer->Present(*drawable, drawable->GetAcquiredSemaphore() ? signals[signal++] : VK_NULL_HANDLE);
    }
    // This comes last because the completion thread may now run Complete, which clears the
    // m_Presented list walked above.
    device.GetCompletionThread().Enqueue(this);
}

// Runs on the completion thread, or inside Commit when the submit failed. The status is stored
// first so that handlers read the final one, and kept objects are released only after the handlers
// have run.
void VulkanMetalCommandBuffer::Complete(bool failed)
{
    m_Status.store(failed ? kMetalCommandBufferStatusError : kMetalCommandBufferStatusCompleted);
    for (auto& handler : m_Handlers)
        handler(*this);
    m_Handlers.clear();
    for (MetalObject* object : m_Retained)
        object->Release();
    m_Retained.clear();
    m_RetainedSet.clear();
    m_Presented.clear();
    {
        std::lock_guard<std::mutex> lock(m_DoneMutex);
        m_Finished = true;
    }
    m_Done.notify_all();
}

// A buffer that was not committed returns at once instead of waiting forever. A handler must not
// wait for its own buffer, since m_Finished is set after the handlers.
void VulkanMetalCommandBuffer::WaitUntilCompleted()
{
    std::unique_lock<std::mutex> lock(m_DoneMutex);
    // Returns once the completion handlers have run too.
    m_Done.wait(lock, [&] { return m_Finished || m_Status.load() == kMetalCommandBufferStatusNotEnqueued; });
}
