/*
 * Implements a Metal-style graphics interface on Vulkan: a run-time table of Vulkan functions, the
 * device that owns the Vulkan objects, and the buffers, textures, samplers and depth-stencil
 * states made from it. Functions load in three stages, each needing the one before: loader,
 * instance, device. Resources call Vulkan through the device's table and hold a reference to the
 * device. Texture uploads and read-backs share the device's staging buffer and one-time command
 * buffer, while committed command buffers go to a completion thread that waits for them in order.
 * Queue use from different threads meets at one mutex.
 */
#pragma once

// The Vulkan side of the layer, for its own .cpp files only: engine headers never see Vulkan.
#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"

// Functions that Vulkan hands out without an instance, which is why they form a list of their own:
// they are needed to create the instance in the first place. Each list takes a macro X and applies
// it to each name, so one list can serve to declare the pointers and to load them.
#define METAL_VK_LOADER_FUNCTIONS(X)                                                                              \
    X(vkCreateInstance)                                                                                          \
    X(vkEnumerateInstanceLayerProperties)                                                                        \
    X(vkEnumerateInstanceExtensionProperties)

// These need a live VkInstance to be looked up. vkGetDeviceProcAddr belongs here because the
// device functions are fetched through it afterwards.
#define METAL_VK_INSTANCE_FUNCTIONS(X)                                                                            \
    X(vkDestroyInstance)                                                                                         \
    X(vkEnumeratePhysicalDevices)                                                                                \
    X(vkGetPhysicalDeviceProperties)                                                                             \
    X(vkGetPhysicalDeviceProperties2)                                                                            \
    X(vkGetPhysicalDeviceFeatures2)                                                                              \
    X(vkGetPhysicalDeviceQueueFamilyProperties)                                                                  \
    X(vkGetPhysicalDeviceMemoryProperties)                                                                       \
    X(vkGetPhysicalDeviceFormatProperties)                                                                       \
    X(vkGetPhysicalDeviceImageFormatProperties)                                                                  \
    X(vkEnumerateDeviceExtensionProperties)                                                                      \
    X(vkCreateDevice)                                                                                            \
    X(vkGetDeviceProcAddr)

// Pointers from this list may stay null when the matching extension is absent, so test them before
// a call. There is no function here that creates a surface: a surface has to be made outside this
// table.
#define METAL_VK_OPTIONAL_INSTANCE_FUNCTIONS(X)                                                                   \
    X(vkCreateDebugUtilsMessengerEXT)                                                                            \
    X(vkDestroyDebugUtilsMessengerEXT)                                                                           \
    X(vkDestroySurfaceKHR)                                                                                       \
    X(vkGetPhysicalDeviceSurfaceSupportKHR)                                                                      \
    X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR)                                                                 \
    X(vkGetPhysicalDeviceSurfaceFormatsKHR)

// The rendering and dynamic state commands carry no extension suffix, so the device must offer
// them as core Vulkan. There is no flush or invalidate function for mapped memory, so memory the
// CPU writes or reads must be host-coherent. Nor is there an unmap: a mapping lasts until
// vkFreeMemory ends it.
#define METAL_VK_DEVICE_FUNCTIONS(X)                                                                              \
    X(vkDestroyDevice)                                                                                           \
    X(vkDeviceWaitIdle)                                                                                          \
    X(vkGetDeviceQueue)                                                                                          \
    X(vkQueueSubmit)                                                                                             \
    X(vkQueueWaitIdle)                                                                                           \
    X(vkAllocateMemory)                                                                                          \
    X(vkFreeMemory)                                                                                              \
    X(vkMapMemory)                                                                                               \
    X(vkCreateBuffer)                                                                                            \
    X(vkDestroyBuffer)                                                                                           \
    X(vkGetBufferMemoryRequirements)                                                                             \
    X(vkBindBufferMemory)                                                                                        \
    X(vkCreateImage)                                                                                             \
    X(vkDestroyImage)                                                                                            \
    X(vkGetImageMemoryRequirements)                                                                              \
    X(vkBindImageMemory)                                                                                         \
    X(vkCreateImageView)                                                                                         \
    X(vkDestroyImageView)                                                                                        \
    X(vkCreateSampler)                                                                                           \
    X(vkDestroySampler)                                                                                          \
    X(vkCreateShaderModule)                                                                                      \
    X(vkDestroyShaderModule)                                                                                     \
    X(vkCreateDescriptorSetLayout)                                                                               \
    X(vkDestroyDescriptorSetLayout)                                                                              \
    X(vkCreatePipelineLayout)                                                                                    \
    X(vkDestroyPipelineLayout)                                                                                   \
    X(vkCreateGraphicsPipelines)                                                                                 \
    X(vkDestroyPipeline)                                                                                         \
    X(vkCreateCommandPool)                                                                                       \
    X(vkDestroyCommandPool)                                                                                      \
    X(vkAllocateCommandBuffers)                                                                                  \
    X(vkFreeCommandBuffers)                                                                                      \
    X(vkResetCommandBuffer)                                                                                      \
    X(vkBeginCommandBuffer)                                                                                      \
    X(vkEndCommandBuffer)                                                                                        \
    X(vkCreateFence)                                                                                             \
    X(vkDestroyFence)                                                                                            \
    X(vkResetFences)                                                                                             \
    X(vkWaitForFences)                                                                                           \
    X(vkGetFenceStatus)                                                                                          \
    X(vkCreateSemaphore)                                                                                         \
    X(vkDestroySemaphore)                                                                                        \
    X(vkCmdPipelineBarrier)                                                                                      \
    X(vkCmdCopyBufferToImage)                                                                                    \
    X(vkCmdCopyImageToBuffer)                                                                                    \
    X(vkCmdCopyImage)                                                                                            \
    X(vkCmdBlitImage)                                                                                            \
    X(vkCmdClearColorImage)                                                                                      \
    X(vkCmdClearDepthStencilImage)                                                                               \
    X(vkCmdBeginRendering)                                                                                       \
    X(vkCmdEndRendering)                                                                                         \
    X(vkCmdBindPipeline)                                                                                         \
    X(vkCmdBindVertexBuffers)                                                                                    \
    X(vkCmdBindIndexBuffer)                                                                                      \
    X(vkCmdPushConstants)                                                                                        \
    X(vkCmdSetViewport)                                                                                          \
    X(vkCmdSetScissor)                                                                                           \
    X(vkCmdSetCullMode)                                                                                          \
    X(vkCmdSetFrontFace)                                                                                         \
    X(vkCmdSetPrimitiveTopology)                                                                                 \
    X(vkCmdSetDepthBias)                                                                                         \
    X(vkCmdSetDepthBiasEnable)                                                                                   \
    X(vkCmdSetDepthTestEnable)                                                                                   \
    X(vkCmdSetDepthWriteEnable)                                                                                  \
    X(vkCmdSetDepthCompareOp)                                                                                    \
    X(vkCmdSetStencilTestEnable)                                                                                 \
    X(vkCmdSetStencilOp)                                                                                         \
    X(vkCmdSetStencilCompareMask)                                                                                \
    X(vkCmdSetStencilWriteMask)                                                                                  \
    X(vkCmdSetStencilReference)                                                                                  \
    X(vkCmdDraw)                                                                                                 \
    X(vkCmdDrawIndexed)

// May be null on a device without the extension; HasPushDescriptors and HasSwapchain test two of
// them. No list has functions for descriptor pools or for binding descriptor sets, so through this
// table resources reach shaders by vkCmdPushDescriptorSetKHR.
#define METAL_VK_OPTIONAL_DEVICE_FUNCTIONS(X)                                                                     \
    X(vkCmdPushDescriptorSetKHR)                                                                                 \
    X(vkSetDebugUtilsObjectNameEXT)                                                                              \
    X(vkCreateSwapchainKHR)                                                                                      \
    X(vkDestroySwapchainKHR)                                                                                     \
    X(vkGetSwapchainImagesKHR)                                                                                   \
    X(vkAcquireNextImageKHR)                                                                                     \
    X(vkQueuePresentKHR)

// The members can bear the exact names of the Vulkan functions because VK_NO_PROTOTYPES keeps the
// header from declaring those functions itself. To add a function, put it in the list for its
// stage; the member then appears here without further edits.
struct MetalVulkanFunctions
{
    // Declared by hand and in no list, since it is the entry point through which the others are
    // looked up.
    PFN_vkGetInstanceProcAddr vkGetInstanceProcAddr = nullptr;
// Pastes the type from the name: vkCreateBuffer becomes "PFN_vkCreateBuffer vkCreateBuffer =
// nullptr;". The null start is what lets a missing optional function be recognised.
#define METAL_VK_DECLARE(name) PFN_##name name = nullptr;
    METAL_VK_LOADER_FUNCTIONS(METAL_VK_DECLARE)
    METAL_VK_INSTANCE_FUNCTIONS(METAL_VK_DECLARE)
    METAL_VK_OPTIONAL_INSTANCE_FUNCTIONS(METAL_VK_DECLARE)
    METAL_VK_DEVICE_FUNCTIONS(METAL_VK_DECLARE)
    METAL_VK_OPTIONAL_DEVICE_FUNCTIONS(METAL_VK_DECLARE)
#undef METAL_VK_DECLARE
};

// The loader, opened once per process; null functions when it is missing.
bool LoadMetalVulkanLoader(MetalVulkanFunctions& functions, std::string* error);
// Call it after vkCreateInstance has succeeded, with the same table the loader step filled,
// because the lookup goes through that table's vkGetInstanceProcAddr.
bool LoadMetalVulkanInstanceFunctions(MetalVulkanFunctions& functions, VkInstance instance, std::string* error);
// Needs the instance step first, for vkGetDeviceProcAddr. Pointers fetched for one VkDevice may be
// used with that device alone, so a table must not be shared between devices.
bool LoadMetalVulkanDeviceFunctions(MetalVulkanFunctions& functions, VkDevice device, std::string* error);

// How a pixel format is held on the GPU.
struct MetalVulkanFormat
{
    VkFormat format = VK_FORMAT_UNDEFINED;
    // The parts the image has, for views and barriers. It can hold depth and stencil together,
    // which a buffer-to-image copy does not accept; copies use copyAspect, which names a single
    // part.
    VkImageAspectFlags aspects = 0;
    // Applied by an image view when a shader samples. Vulkan demands the identity mapping on a
    // view that is drawn into, so an attachment view cannot take this value when it differs from
    // identity.
    VkComponentMapping swizzle = {VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY,
                                  VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY};
    // Texels of a format the GPU lacks, held as RGBA8: writes widen them, reads narrow them again.
    enum Widening
    {
        kNotWidened,
        // One byte per texel outside, four on the GPU: a 256 by 256 region is 65,536 bytes in the
        // caller's memory but 262,144 in the staging buffer. Sizes and row strides must therefore
        // be worked out separately for the two sides.
        kR8AsRGBA8,
        kRGBA4AsRGBA8,
    } widening = kNotWidened;
    // The aspect copies of texel data address (depth alone for a depth texture with a stencil part).
    VkImageAspectFlags copyAspect = 0;
};
MetalVulkanFormat GetMetalVulkanFormat(MetalPixelFormat format);

class VulkanMetalDevice;
class VulkanMetalCommandBuffer;

// The thread that waits for committed command buffers and runs their completion handlers, in commit order.
class MetalCompletionThread
{
public:
    // Keeps a plain reference, so the device must outlive this object.
    explicit MetalCompletionThread(VulkanMetalDevice& device);
    ~MetalCompletionThread();
    // The queue holds a bare pointer, so something else must keep the buffer alive until its
    // handlers have run.
    void Enqueue(VulkanMetalCommandBuffer* buffer);
    // Blocks until every buffer enqueued so far has completed and its handlers ran.
    void Drain();

private:
    // The body of m_Thread. Handlers run on this thread, so a handler that calls Drain would wait
    // for itself and never return.
    void Run();

    VulkanMetalDevice& m_Device;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::deque<VulkanMetalCommandBuffer*> m_Pending;
    // Running totals rather than a test for an empty m_Pending, as a buffer already taken off the
    // queue may still be waiting on its fence or running handlers. With 5 enqueued and 3 finished,
    // a drain that starts now is done when m_Finished reaches 5, even if a sixth buffer arrives
    // meanwhile.
    uint64_t m_Enqueued = 0;
    uint64_t m_Finished = 0;
    // Change it with m_Mutex held and then signal m_Wake; otherwise the thread could test the old
    // value, miss the signal and sleep on.
    bool m_Stop = false;
    // Declared last so that the mutex, conditions, queue and counts exist before a thread started
    // by the constructor can touch them. It must be joined before it is destroyed, since
    // destroying a joinable std::thread ends the process.
    std::thread m_Thread;
};

class VulkanMetalDevice final : public MetalDevice
{
public:
    // Leaves the handles null and the completion thread unset. Initialize does the real work
    // because it can report failure, and it must succeed before the device is used:
    // GetCompletionThread, for one, dereferences a pointer that starts out null.
    VulkanMetalDevice() = default;
    bool Initialize(const MetalDeviceOptions& options, std::string* error);

    const std::string& GetName() const override { return m_Name; }
    const std::string& GetDriverName() const override { return m_DriverName; }
    uint32_t GetMaxTextureSize() const override { return m_Limits.maxImageDimension2D; }
    uint32_t GetSupportedSampleCounts() const override { return m_SampleCounts; }
    uint32_t GetEffectiveSampleCount(uint32_t count) const override;
    bool SupportsPixelFormat(MetalPixelFormat format) const override;

    MetalBuffer* NewBuffer(size_t length) override;
    MetalBuffer* NewBuffer(const void* bytes, size_t length) override;
    MetalTexture* NewTexture(const MetalTextureDescriptor& descriptor, std::string* error) override;
    MetalSamplerState* NewSamplerState(const MetalSamplerDescriptor& descriptor) override;
    MetalLibrary* NewLibrary(const std::string& source, MetalError* error) override;
    MetalRenderPipelineState* NewRenderPipelineState(const MetalRenderPipelineDescriptor& descriptor,
                                                     MetalError* error) override;
    MetalDepthStencilState* NewDepthStencilState(const MetalDepthStencilDescriptor& descriptor) override;
    MetalCommandQueue* NewCommandQueue() override;
    int GetValidationMessageCount() const override { return m_ValidationMessages.load(); }
    // Just stores the flag. It takes effect where code that records draws asks DrawsDiscarded.
    void SetDrawsDiscarded(bool discarded) override { m_DrawsDiscarded = discarded; }
    bool DrawsDiscarded() const { return m_DrawsDiscarded; }

    const MetalVulkanFunctions& vk() const { return m_Vk; }
    VkInstance GetInstance() const { return m_Instance; }
    VkPhysicalDevice GetPhysicalDevice() const { return m_PhysicalDevice; }
    VkDevice GetDevice() const { return m_Device; }
    // Vulkan does not lock a queue by itself, so hold GetQueueMutex around a submit, a present or
    // a wait for idle. vkDeviceWaitIdle counts as a use of the queue too.
    VkQueue GetQueue() const { return m_Queue; }
    uint32_t GetQueueFamily() const { return m_QueueFamily; }
    const VkPhysicalDeviceLimits& GetLimits() const { return m_Limits; }
    // Asks the function pointer instead of a separate flag, so the answer is false until the
    // device functions are loaded.
    bool HasPushDescriptors() const { return m_Vk.vkCmdPushDescriptorSetKHR != nullptr; }
    bool HasSwapchain() const { return m_Vk.vkCreateSwapchainKHR != nullptr; }
    // Serialises every use of the queue (submits, presents).
    std::mutex& GetQueueMutex() { return m_QueueMutex; }

    // Memory of the kind, for a resource's requirements; VK_NULL_HANDLE when there is none.
    VkDeviceMemory Allocate(const VkMemoryRequirements& requirements, VkMemoryPropertyFlags properties);
    // Takes the handle as an integer because Vulkan handles are pointers for some types and 64-bit
    // integers for others; the type argument tells Vulkan how to read it. The naming function
    // behind it is optional and may be null.
    void SetObjectName(VkObjectType type, uint64_t handle, const std::string& name);
    // Records commands into a one-time buffer, submits it and waits (uploads, read-backs, layout set-up).
    bool RunImmediate(const std::function<void(VkCommandBuffer)>& record);
    // A host-visible buffer of at least `size` bytes for uploads and read-backs, valid until the next call.
    bool GetStaging(VkDeviceSize size, VkBuffer& buffer, void*& mapped);
    // Objects bound where a pipeline reads a slot that was never set.
    VkBuffer GetDummyBuffer() const { return m_DummyBuffer; }
    // The type has to match what the shader declares: a cube slot cannot be filled with a 2D view,
    // so there are separate 2D, cube and 3D views.
    VkImageView GetDummyImageView(VkImageViewType type) const;
    VkSampler GetDummySampler() const { return m_DummySampler; }

    MetalCompletionThread& GetCompletionThread() { return *m_Completion; }
    void ReportMessage(const std::string& message);

protected:
    ~VulkanMetalDevice() override;

private:
    // The order of these four steps is fixed by Vulkan: physical devices are listed from an
    // instance, the logical device is created from a physical one, and the dummy objects need the
    // logical device.
    bool CreateInstance(const MetalDeviceOptions& options, std::string* error);
    bool PickPhysicalDevice(std::string* error);
    bool CreateLogicalDevice(std::string* error);
    bool CreateDummies(std::string* error);

    MetalVulkanFunctions m_Vk;
    MetalDeviceOptions m_Options;
    VkInstance m_Instance = VK_NULL_HANDLE;
    // Belongs to the instance and must be destroyed before it, through an optional function that
    // may be null.
    VkDebugUtilsMessengerEXT m_Messenger = VK_NULL_HANDLE;
    // Owned by the instance, as m_Queue is by the logical device; neither has a destroy call of
    // its own.
    VkPhysicalDevice m_PhysicalDevice = VK_NULL_HANDLE;
    VkDevice m_Device = VK_NULL_HANDLE;
    VkQueue m_Queue = VK_NULL_HANDLE;
    // Zero is a valid family index, so it cannot be read as "not chosen yet".
    uint32_t m_QueueFamily = 0;
    VkPhysicalDeviceLimits m_Limits{};
    // Used to find a memory type that suits both the resource and the wanted properties. Bit i of
    // memoryTypeBits stands for type i: a value of 6 allows types 1 and 2, and of those one must
    // be taken that has the requested flags.
    VkPhysicalDeviceMemoryProperties m_Memory{};
    bool m_DrawsDiscarded = false;
    uint32_t m_SampleCounts = 1;
    bool m_DebugUtils = false;
    std::string m_Name;
    std::string m_DriverName;
    // Atomic because Vulkan can deliver a message on whichever thread made the call that caused
    // it.
    std::atomic<int> m_ValidationMessages{0};
    std::mutex m_QueueMutex;

    // One pool, one command buffer and one fence serve RunImmediate. Because it waits for the GPU,
    // they are free again when it returns, but two runs must not overlap: a record callback that
    // called RunImmediate would disturb the buffer being recorded.
    VkCommandPool m_ImmediatePool = VK_NULL_HANDLE;
    VkCommandBuffer m_ImmediateBuffer = VK_NULL_HANDLE;
    VkFence m_ImmediateFence = VK_NULL_HANDLE;
    VkBuffer m_Staging = VK_NULL_HANDLE;
    VkDeviceMemory m_StagingMemory = VK_NULL_HANDLE;
    // Tells whether the present staging buffer is large enough. One of 64 KB can serve a 16 KB
    // request, whereas 1 MB needs a new buffer, and replacing it invalidates the handle and
    // pointer given out earlier.
    VkDeviceSize m_StagingSize = 0;
    void* m_StagingMapped = nullptr;

    VkBuffer m_DummyBuffer = VK_NULL_HANDLE;
    VkDeviceMemory m_DummyBufferMemory = VK_NULL_HANDLE;
    // One image behind two views. Vulkan makes a cube view from six layers of a cube-compatible
    // image, and a 2D view can look at a single layer of the same image.
    struct DummyImage
    {
        VkImage image = VK_NULL_HANDLE;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        VkImageView view2D = VK_NULL_HANDLE;
        VkImageView viewCube = VK_NULL_HANDLE;
    } m_DummyImage;
    // A 3D view can be made only from a 3D image, so this dummy cannot share the image above.
    VkImage m_Dummy3D = VK_NULL_HANDLE;
    VkDeviceMemory m_Dummy3DMemory = VK_NULL_HANDLE;
    VkImageView m_Dummy3DView = VK_NULL_HANDLE;
    VkSampler m_DummySampler = VK_NULL_HANDLE;

    // The last member, so it is the first to be destroyed after the destructor's body. Its thread
    // refers back to this device and must be finished before the Vulkan device goes.
    std::unique_ptr<MetalCompletionThread> m_Completion;
};

// Returns a reference and so has no way to report a mismatch: pass a device that this Vulkan layer
// created.
VulkanMetalDevice& MetalVulkanDeviceOf(MetalDevice* device);

class VulkanMetalBuffer final : public MetalBuffer
{
public:
    // A constructor cannot return failure, so ask IsValid before using the new buffer.
    VulkanMetalBuffer(VulkanMetalDevice& device, size_t length);
    // The mapping stands for the whole set-up, as there can be no mapped pointer without allocated
    // memory behind it.
    bool IsValid() const { return m_Mapped != nullptr; }
    // The pointer leads straight into the buffer's memory, with no copy between. Bytes changed
    // while a committed command buffer still reads them may show up in that work, so wait for it
    // to complete first.
    void* Contents() override { return m_Mapped; }
    size_t Length() const override { return m_Length; }
    void SetLabel(const std::string& label) override;
    const std::string& GetLabel() const override { return m_Label; }
    VkBuffer GetHandle() const { return m_Buffer; }

protected:
    ~VulkanMetalBuffer() override;

private:
    // The buffer and its memory must be destroyed while the VkDevice still exists, hence a
    // MetalRef here and in the texture and sampler, in contrast to the plain reference in the
    // completion thread.
    MetalRef<VulkanMetalDevice> m_Device;
    VkBuffer m_Buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_Memory = VK_NULL_HANDLE;
    void* m_Mapped = nullptr;
    size_t m_Length = 0;
    std::string m_Label;
};

class VulkanMetalTexture final : public MetalTexture
{
public:
    // A texture over an image someone else owns (a window's surface image).
    VulkanMetalTexture(VulkanMetalDevice& device, const MetalTextureDescriptor& descriptor, VkImage image);
    // The image does not exist yet after this constructor: call Create and check its result before
    // using the texture.
    VulkanMetalTexture(VulkanMetalDevice& device, const MetalTextureDescriptor& descriptor);
    // Runs the private steps in their order below: the descriptor is settled, a format and usage
    // are chosen, the image is made with them, and it is put into its first layout.
    bool Create(std::string* error);

    // This getter and those after it answer from the texture's own copy of the descriptor, which
    // NormaliseDescriptor can change, so the values may differ from those the caller asked for.
    MetalTextureType GetTextureType() const override { return m_Descriptor.textureType; }
    MetalPixelFormat GetPixelFormat() const override { return m_Descriptor.pixelFormat; }
    uint32_t GetWidth() const override { return m_Descriptor.width; }
    uint32_t GetHeight() const override { return m_Descriptor.height; }
    uint32_t GetDepth() const override { return m_Descriptor.depth; }
    uint32_t GetMipmapLevelCount() const override { return m_Descriptor.mipmapLevelCount; }
    uint32_t GetSampleCount() const override { return m_Descriptor.sampleCount; }
    uint32_t GetArrayLength() const override { return m_Descriptor.arrayLength; }
    void SetLabel(const std::string& label) override;
    const std::string& GetLabel() const override { return m_Label; }
    // Uploads go through the shared staging buffer and RunImmediate, so the call blocks until the
    // GPU has done the copy. It takes effect ahead of commands recorded in a buffer that is not
    // committed yet.
    bool ReplaceRegion(const MetalRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                       size_t bytesPerRow, size_t bytesPerImage, std::string* error) override;
    // Reads what submitted work has produced. Drawing that sits in an uncommitted command buffer
    // is not in the result, so commit that buffer first.
    bool GetBytes(void* bytes, size_t bytesPerRow, const MetalRegion& region, uint32_t level, uint32_t slice,
                  std::string* error) override;

    VkImage GetImage() const { return m_Image; }
    const MetalVulkanFormat& GetFormat() const { return m_Format; }
    // Counts layers as Vulkan does, where a cube takes six.
    uint32_t GetLayerCount() const;
    // The view shaders sample (every level and slice).
    VkImageView GetSampledView() const { return m_SampledView; }
    VkImageViewType GetSampledViewType() const;
    // A view of one level and slice to draw into, made on first use; for a depth texture with a stencil part,
    // `aspects` picks the part.
    VkImageView GetAttachmentView(uint32_t level, uint32_t slice);
    // A window image is undefined after it is acquired: the first pass that uses it sets it up.
    bool TakeNeedsInitialLayout() { return std::exchange(m_NeedsInitialLayout, false); }
    // Set it again for each acquired window image, because TakeNeedsInitialLayout clears the flag
    // as it reads it: the first call after this returns true, the next false.
    void SetNeedsInitialLayout() { m_NeedsInitialLayout = true; }
    // By Vulkan's rule each level halves the one before, rounds down and stops at 1: for a 256 by
    // 64 texture, level 3 is 32 by 8 and level 7 is 2 by 1.
    MetalSize LevelSize(uint32_t level) const;

protected:
    ~VulkanMetalTexture() override;

private:
    // Create's steps; false (or no usage) with the error set.
    bool NormaliseDescriptor(std::string* error);
    // Zero can serve as the failure value because Vulkan allows no image without a usage. It needs
    // the create info since support for a format depends on the image's type, tiling, flags and
    // usage together.
    VkImageUsageFlags ChooseImageFormat(const VkImageCreateInfo& info, std::string* error);
    // Memory has to be bound to the image before a view of it is created.
    bool MakeImage(VkImageCreateInfo& info, VkImageUsageFlags usage, std::string* error);
    // A new image has an undefined layout and must be moved out of it before its first use. The
    // general layout is accepted for sampling, drawing and copying alike, so switching between
    // these uses needs no change of layout, just a memory dependency.
    bool StartInGeneralLayout(VkImageUsageFlags usage);
    // Run this before anything is copied, since Vulkan does not check bounds itself. On a texture
    // 64 texels wide, level 2 is 16 wide: x 8 with width 8 fits, width 9 does not.
    bool CheckRegion(const MetalRegion& region, uint32_t level, uint32_t slice, std::string* error) const;
    // Expects a region that CheckRegion has accepted. The same structure describes both
    // directions, buffer to image and image to buffer.
    VkBufferImageCopy CopyRegion(const MetalRegion& region, uint32_t level, uint32_t slice) const;

    MetalRef<VulkanMetalDevice> m_Device;
    MetalTextureDescriptor m_Descriptor;
    MetalVulkanFormat m_Format;
    VkImage m_Image = VK_NULL_HANDLE;
    VkDeviceMemory m_Memory = VK_NULL_HANDLE;
    VkImageView m_SampledView = VK_NULL_HANDLE;
    // Grows as levels and slices are first drawn into; 3 levels of 6 slices can need 18 views. The
    // views belong to this texture even when the image does not, and must go before the image
    // does.
    std::vector<VkImageView> m_AttachmentViews;
    // False for a window's image, which the swapchain frees itself; destroying it here would free
    // it twice.
    bool m_OwnsImage = true;
    bool m_NeedsInitialLayout = false;
    std::string m_Label;
};

class VulkanMetalSamplerState final : public MetalSamplerState
{
public:
    VulkanMetalSamplerState(VulkanMetalDevice& device, const MetalSamplerDescriptor& descriptor);
    const MetalSamplerDescriptor& GetDescriptor() const override { return m_Descriptor; }
    VkSampler GetHandle() const { return m_Sampler; }

protected:
    ~VulkanMetalSamplerState() override;

private:
    MetalRef<VulkanMetalDevice> m_Device;
    MetalSamplerDescriptor m_Descriptor;
    VkSampler m_Sampler = VK_NULL_HANDLE;
};

// Holds no Vulkan object and needs no device: these are plain values to be set with the dynamic
// state commands while a pass is recorded.
class VulkanMetalDepthStencilState final : public MetalDepthStencilState
{
public:
    explicit VulkanMetalDepthStencilState(const MetalDepthStencilDescriptor& descriptor);
    const std::string& GetLabel() const override { return m_Label; }

    // The defaults let each fragment through and leave depth and stencil untouched. Vulkan writes
    // depth only while the depth test is on, so depthWrite without depthTest has no effect; to
    // write depth unconditionally, turn the test on with the compare set to ALWAYS.
    bool depthTest = false;
    bool depthWrite = false;
    VkCompareOp depthCompare = VK_COMPARE_OP_ALWAYS;
    bool stencilTest = false;
    // The stencil reference value is not part of this state and has to be set separately with
    // vkCmdSetStencilReference.
    struct Face
    {
        // Vulkan applies fail when the stencil test fails, depthFail when it passes but the depth
        // test fails, and pass when both succeed.
        VkStencilOp fail = VK_STENCIL_OP_KEEP, pass = VK_STENCIL_OP_KEEP, depthFail = VK_STENCIL_OP_KEEP;
        VkCompareOp compare = VK_COMPARE_OP_ALWAYS;
        // The read mask is applied to both the reference and the stored value before they are
        // compared: with mask 0x0F, reference 0x13 and stored 0x03 both become 3 and count as
        // equal. The write mask limits which bits an operation may change.
        uint32_t readMask = 0xFF, writeMask = 0xFF;
    } front, back;

private:
    std::string m_Label;
};

VkCompareOp MetalVulkanCompareOp(MetalCompareFunction function);
