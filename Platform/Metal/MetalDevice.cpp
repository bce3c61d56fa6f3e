/*
 * Brings up the Vulkan device behind the Metal-style interface and offers the services other
 * classes build on: memory allocation, one-off GPU work, a staging buffer, object names and format
 * queries. Initialize goes from loader to instance, GPU, logical device and small zero-filled
 * resources, each step using handles the one before it stored, and starts the completion thread
 * last. One VkQueue serves the whole device, so submissions take m_QueueMutex. The destructor
 * stops the completion thread first and then takes the Vulkan objects down, device before
 * instance.
 */
#include "Platform/Metal/MetalVulkan.h"

#include "Platform/System/PlatformSanitizer.h"

#include <cstdio>
#include <cstring>

#if PLATFORM_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>
#endif

namespace
{
VKAPI_ATTR VkBool32 VKAPI_CALL MetalDeviceValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT,
                                                            VkDebugUtilsMessageTypeFlagsEXT,
                                                            const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                            void* user)
{
    static_cast<VulkanMetalDevice*>(user)->ReportMessage(data && data->pMessage ? data->pMessage : "(no text)");
    // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would make it fail.
    return VK_FALSE;
}

bool HasMetalDeviceExtension(const std::vector<VkExtensionProperties>& list, const char* name)
{
    for (const VkExtensionProperties& e : list)
        if (std::strcmp(e.extensionName, name) == 0)
            return true;
    return false;
}
} // namespace

// Returns a device the caller owns, or null with the reason in error. A failure part-way goes
// through Release, so the destructor has to accept handles that were not made yet.
MetalDevice* MetalDevice::Create(const MetalDeviceOptions& options, std::string* error)
{
    auto* device = new VulkanMetalDevice;
    if (!device->Initialize(options, error))
    {
        device->Release();
        return nullptr;
    }
    return device;
}

// True means only that the Vulkan loader could be loaded. Create can still fail, for example when
// no GPU offers Vulkan 1.3.
bool MetalDevice::IsAvailable()
{
    MetalVulkanFunctions vk;
    return LoadMetalVulkanLoader(vk, nullptr);
}

// The cast is unchecked and the result is dereferenced, so the pointer must be a non-null device
// made by MetalDevice::Create.
VulkanMetalDevice& MetalVulkanDeviceOf(MetalDevice* device)
{
    return *static_cast<VulkanMetalDevice*>(device);
}

// Validation calls this on whichever thread made the Vulkan call, the completion thread included.
// The counter is therefore atomic, and onMessage has to cope with calls from several threads.
// Messages are counted whether or not a handler is set.
void VulkanMetalDevice::ReportMessage(const std::string& message)
{
    m_ValidationMessages.fetch_add(1);
    if (m_Options.onMessage)
        m_Options.onMessage(message);
    else
        fprintf(stderr, "Metal validation: %s\n", message.c_str());
}

#if PLATFORM_ADDRESS_SANITIZER
// The driver and its layers keep allocations they never free and are unloaded when the instance goes, so the leak
// check at exit could not tell them from ours: keep every loaded library mapped, and the check names them.
static void MetalDevicePinLoadedLibraries()
{
    // Names are gathered first and opened after the walk, because dl_iterate_phdr may hold the
    // loader's own lock during the callback.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* out) {
            // The main program is listed with an empty name and needs no pinning.
            if (library->dlpi_name && library->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it only marks a library that is
    // already mapped so that it stays mapped.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// The options are stored first because validation messages can arrive during instance creation and
// CreateLogicalDevice reads the surface extensions. The chain stops at the first step that fails,
// leaving that step's text in error. The completion thread starts only when all else is in place,
// so a failed start has no thread to stop.
bool VulkanMetalDevice::Initialize(const MetalDeviceOptions& options, std::string* error)
{
    m_Options = options;
    if (!LoadMetalVulkanLoader(m_Vk, error) || !CreateInstance(options, error) || !PickPhysicalDevice(error) ||
        !CreateLogicalDevice(error) || !CreateDummies(error))
        return false;
#if PLATFORM_ADDRESS_SANITIZER
    MetalDevicePinLoadedLibraries();
#endif
    m_Completion = std::make_unique<MetalCompletionThread>(*this);
    return true;
}

bool VulkanMetalDevice::CreateInstance(const MetalDeviceOptions& options, std::string* error)
{
    std::vector<const char*> layers;
    std::vector<const char*> extensions;
    if (options.validation)
    {
        uint32_t count = 0;
        m_Vk.vkEnumerateInstanceLayerProperties(&count, nullptr);
        std::vector<VkLayerProperties> available(count);
        m_Vk.vkEnumerateInstanceLayerProperties(&count, available.data());
        bool found = false;
        for (const VkLayerProperties& l : available)
            found = found || std::strcmp(l.layerName, "VK_LAYER_KHRONOS_validation") == 0;
        // Asking for validation where the layer is missing is an error, so a caller never believes
        // a run was validated when it was not.
        if (!found)
        {
            if (error)
                *error = "the validation layer VK_LAYER_KHRONOS_validation is not installed";
            return false;
        }
        layers.push_back("VK_LAYER_KHRONOS_validation");
    }
    uint32_t extensionCount = 0;
    m_Vk.vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> available(extensionCount);
    m_Vk.vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, available.data());
    // Unlike the layer, this extension is optional: without it the device still starts, but no
    // messenger is made and SetObjectName does nothing.
    m_DebugUtils = options.validation && HasMetalDeviceExtension(available, VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    if (m_DebugUtils)
        extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    for (const std::string& e : options.surfaceExtensions)
    {
        if (!HasMetalDeviceExtension(available, e.c_str()))
        {
            if (error)
                *error = "the Vulkan instance has no " + e;
            return false;
        }
        // Only the pointer is kept until vkCreateInstance, so the loop must go by reference; a
        // copy of the string would be gone by then.
        extensions.push_back(e.c_str());
    }

    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "grum";
    app.pEngineName = "orrin";
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    info.pApplicationInfo = &app;
    info.enabledLayerCount = uint32_t(layers.size());
    info.ppEnabledLayerNames = layers.data();
    info.enabledExtensionCount = uint32_t(extensions.size());
    info.ppEnabledExtensionNames = extensions.data();
    VkDebugUtilsMessengerCreateInfoEXT messenger{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    // Performance hints are not faults; errors and warnings of the rules are.
    messenger.messageSeverity =
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    messenger.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT;
    messenger.pfnUserCallback = &MetalDeviceValidationMessage;
    messenger.pUserData = this;
    // The messenger made further down exists only between instance creation and destruction.
    // Chaining the same description here also reports problems raised inside vkCreateInstance and
    // vkDestroyInstance themselves.
    if (m_DebugUtils)
        info.pNext = &messenger;
    const VkResult result = m_Vk.vkCreateInstance(&info, nullptr, &m_Instance);
    if (result != VK_SUCCESS)
    {
        if (error)
            *error = "no Vulkan 1.3 instance could be made (error " + std::to_string(int(result)) + ")";
        m_Instance = VK_NULL_HANDLE;
        return false;
    }
    if (!LoadMetalVulkanInstanceFunctions(m_Vk, m_Instance, error))
        return false;
    if (m_DebugUtils && m_Vk.vkCreateDebugUtilsMessengerEXT)
        m_Vk.vkCreateDebugUtilsMessengerEXT(m_Instance, &messenger, nullptr, &m_Messenger);
    return true;
}

// Takes the first GPU in the driver's order that has Vulkan 1.3 and a graphics queue family; there
// is no ranking by speed or type. Its limits, memory types and sample counts are stored here for
// later use, so this must run before any Allocate.
bool VulkanMetalDevice::PickPhysicalDevice(std::string* error)
{
    uint32_t count = 0;
    m_Vk.vkEnumeratePhysicalDevices(m_Instance, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    m_Vk.vkEnumeratePhysicalDevices(m_Instance, &count, devices.data());
    for (VkPhysicalDevice candidate : devices)
    {
        VkPhysicalDeviceProperties properties{};
        m_Vk.vkGetPhysicalDeviceProperties(candidate, &properties);
        // Versions are packed with the major number in the highest bits, then minor, then patch,
        // so a plain comparison works: 1.2.200 is 4202696 and 1.3.0 is 4206592, and the first is
        // refused.
        if (properties.apiVersion < VK_API_VERSION_1_3)
            continue;
        uint32_t familyCount = 0;
        m_Vk.vkGetPhysicalDeviceQueueFamilyProperties(candidate, &familyCount, nullptr);
        std::vector<VkQueueFamilyProperties> families(familyCount);
        m_Vk.vkGetPhysicalDeviceQueueFamilyProperties(candidate, &familyCount, families.data());
        for (uint32_t f = 0; f < familyCount; ++f)
        {
            // A graphics family can also do transfers, so one family is enough for both drawing
            // and copies.
            if (!(families[f].queueFlags & VK_QUEUE_GRAPHICS_BIT))
                continue;
            m_PhysicalDevice = candidate;
            m_QueueFamily = f;
            m_Limits = properties.limits;
            m_Name = properties.deviceName;
            VkPhysicalDeviceDriverProperties driver{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
            VkPhysicalDeviceProperties2 properties2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
            properties2.pNext = &driver;
            m_Vk.vkGetPhysicalDeviceProperties2(candidate, &properties2);
            // A driver that reports no name of its own is shown under the GPU's name.
            m_DriverName = driver.driverName[0] ? driver.driverName : m_Name;
            m_Vk.vkGetPhysicalDeviceMemoryProperties(candidate, &m_Memory);
            // Keeps the counts that work for colour, depth and sampled textures alike. With masks
            // 15 (1, 2, 4, 8), 7 (1, 2, 4) and 5 (1, 4) the result is 5, so 1 and 4 samples
            // remain.
            m_SampleCounts = m_Limits.framebufferColorSampleCounts & m_Limits.framebufferDepthSampleCounts &
                             m_Limits.sampledImageColorSampleCounts;
            return true;
        }
    }
    if (error)
        *error = "no GPU offers Vulkan 1.3 with a graphics queue";
    return false;
}

// Dynamic rendering and push descriptors are required and refused with a text when absent; the
// other features are switched on only where the GPU has them. It also sets up the pool, command
// buffer and fence that RunImmediate needs, so it must come before CreateDummies.
bool VulkanMetalDevice::CreateLogicalDevice(std::string* error)
{
    VkPhysicalDeviceVulkan13Features available13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    VkPhysicalDeviceFeatures2 available{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    available.pNext = &available13;
    m_Vk.vkGetPhysicalDeviceFeatures2(m_PhysicalDevice, &available);
    if (!available13.dynamicRendering)
    {
        if (error)
            *error = "the GPU does not render without render pass objects (dynamic rendering)";
        return false;
    }
    uint32_t extensionCount = 0;
    m_Vk.vkEnumerateDeviceExtensionProperties(m_PhysicalDevice, nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> extensions(extensionCount);
    m_Vk.vkEnumerateDeviceExtensionProperties(m_PhysicalDevice, nullptr, &extensionCount, extensions.data());
    std::vector<const char*> enabled;
    if (!HasMetalDeviceExtension(extensions, VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME))
    {
        if (error)
            *error = "the GPU has no push descriptors";
        return false;
    }
    enabled.push_back(VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME);
    // A device created without surface extensions does not ask for the swapchain extension.
    if (!m_Options.surfaceExtensions.empty() && HasMetalDeviceExtension(extensions, VK_KHR_SWAPCHAIN_EXTENSION_NAME))
        enabled.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);

    VkPhysicalDeviceVulkan13Features features13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    features13.dynamicRendering = VK_TRUE;
    VkPhysicalDeviceFeatures2 features{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    features.pNext = &features13;
    // Reads past a buffer's end give zero instead of undefined values (constant blocks read as words).
    features.features.robustBufferAccess = available.features.robustBufferAccess;
    // Copied from what the GPU reports, because asking for a feature it lacks would make
    // vkCreateDevice fail.
    features.features.samplerAnisotropy = available.features.samplerAnisotropy;
    features.features.fillModeNonSolid = available.features.fillModeNonSolid;
    features.features.independentBlend = available.features.independentBlend;
    // Samplers may not use anisotropy when the feature is off, so readers of the limit get 1
    // instead of the hardware's figure.
    if (!available.features.samplerAnisotropy)
        m_Limits.maxSamplerAnisotropy = 1;

    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue.queueFamilyIndex = m_QueueFamily;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    VkDeviceCreateInfo info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    // Features travel through the pNext chain, so pEnabledFeatures has to stay null; Vulkan
    // forbids using both.
    info.pNext = &features;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = uint32_t(enabled.size());
    info.ppEnabledExtensionNames = enabled.data();
    const VkResult result = m_Vk.vkCreateDevice(m_PhysicalDevice, &info, nullptr, &m_Device);
    if (result != VK_SUCCESS)
    {
        if (error)
            *error = "the Vulkan device could not be made (error " + std::to_string(int(result)) + ")";
        m_Device = VK_NULL_HANDLE;
        return false;
    }
    if (!LoadMetalVulkanDeviceFunctions(m_Vk, m_Device, error))
        return false;
    m_Vk.vkGetDeviceQueue(m_Device, m_QueueFamily, 0, &m_Queue);

    // A pool must not be used by two threads at once. RunImmediate gets its own, apart from those
    // of the command queues, so its recording does not clash with theirs.
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = m_QueueFamily;
    m_Vk.vkCreateCommandPool(m_Device, &pool, nullptr, &m_ImmediatePool);
    VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocate.commandPool = m_ImmediatePool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    m_Vk.vkAllocateCommandBuffers(m_Device, &allocate, &m_ImmediateBuffer);
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    m_Vk.vkCreateFence(m_Device, &fence, nullptr, &m_ImmediateFence);
    return true;
}

// Makes one zeroed buffer, a zeroed 2D/cube image, a zeroed 3D image and a default sampler, which
// live as long as the device. It relies on Allocate and RunImmediate, so the GPU must be picked
// and the logical device made first.
bool VulkanMetalDevice::CreateDummies(std::string* error)
{
    VkBufferCreateInfo buffer{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    buffer.size = 256;
    buffer.usage = VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_VERTEX_BUFFER_BIT |
                   VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    m_Vk.vkCreateBuffer(m_Device, &buffer, nullptr, &m_DummyBuffer);
    VkMemoryRequirements requirements{};
    m_Vk.vkGetBufferMemoryRequirements(m_Device, m_DummyBuffer, &requirements);
    // Host-coherent memory lets the memset below reach the GPU without a flush. The mapping is not
    // undone, since freeing the memory ends it.
    m_DummyBufferMemory = Allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (!m_DummyBufferMemory)
    {
        if (error)
            *error = "no memory for the layer's own buffers";
        return false;
    }
    m_Vk.vkBindBufferMemory(m_Device, m_DummyBuffer, m_DummyBufferMemory, 0);
    void* mapped = nullptr;
    m_Vk.vkMapMemory(m_Device, m_DummyBufferMemory, 0, VK_WHOLE_SIZE, 0, &mapped);
    std::memset(mapped, 0, 256);

    // Writes the handles straight into the members passed in, so after a failure half-way the
    // destructor still finds them. Device-local memory is tried first, then any type the image
    // accepts.
    auto makeImage = [&](VkImageType type, uint32_t layers, VkImageCreateFlags flags, VkImage& image,
                         VkDeviceMemory& memory) {
        VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
        info.flags = flags;
        info.imageType = type;
        info.format = VK_FORMAT_R8G8B8A8_UNORM;
        info.extent = {1, 1, 1};
        info.mipLevels = 1;
        info.arrayLayers = layers;
        info.samples = VK_SAMPLE_COUNT_1_BIT;
        info.tiling = VK_IMAGE_TILING_OPTIMAL;
        info.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
        m_Vk.vkCreateImage(m_Device, &info, nullptr, &image);
        VkMemoryRequirements r{};
        m_Vk.vkGetImageMemoryRequirements(m_Device, image, &r);
        memory = Allocate(r, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        if (!memory)
            memory = Allocate(r, 0);
        return memory && m_Vk.vkBindImageMemory(m_Device, image, memory, 0) == VK_SUCCESS;
    };
    // Six layers with the cube flag let one image back both views: the 2D view sees layer 0 and
    // the cube view all six. A 3D view needs an image of 3D type, hence the second one.
    if (!makeImage(VK_IMAGE_TYPE_2D, 6, VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT, m_DummyImage.image, m_DummyImage.memory) ||
        !makeImage(VK_IMAGE_TYPE_3D, 1, 0, m_Dummy3D, m_Dummy3DMemory))
    {
        if (error)
            *error = "no memory for the layer's own textures";
        return false;
    }
    VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view.image = m_DummyImage.image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = VK_FORMAT_R8G8B8A8_UNORM;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    m_Vk.vkCreateImageView(m_Device, &view, nullptr, &m_DummyImage.view2D);
    view.viewType = VK_IMAGE_VIEW_TYPE_CUBE;
    view.subresourceRange.layerCount = 6;
    m_Vk.vkCreateImageView(m_Device, &view, nullptr, &m_DummyImage.viewCube);
    view.image = m_Dummy3D;
    view.viewType = VK_IMAGE_VIEW_TYPE_3D;
    // The view description is reused from the cube, so its six layers must go back to one; a 3D
    // image has a single layer.
    view.subresourceRange.layerCount = 1;
    m_Vk.vkCreateImageView(m_Device, &view, nullptr, &m_Dummy3DView);

    // New images hold undefined contents. Both are moved to the general layout and cleared to zero
    // in all channels before anything can read them.
    RunImmediate([&](VkCommandBuffer cb) {
        VkImageMemoryBarrier barriers[2]{};
        for (int k = 0; k < 2; ++k)
        {
            barriers[k].sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
            barriers[k].dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            barriers[k].oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            barriers[k].newLayout = VK_IMAGE_LAYOUT_GENERAL;
            barriers[k].srcQueueFamilyIndex = barriers[k].dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barriers[k].image = k == 0 ? m_DummyImage.image : m_Dummy3D;
            barriers[k].subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, k == 0 ? 6u : 1u};
        }
        m_Vk.vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr,
                                  0, nullptr, 2, barriers);
        const VkClearColorValue zero{};
        for (int k = 0; k < 2; ++k)
            m_Vk.vkCmdClearColorImage(cb, barriers[k].image, VK_IMAGE_LAYOUT_GENERAL, &zero, 1,
                                      &barriers[k].subresourceRange);
    });

    VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sampler.maxLod = VK_LOD_CLAMP_NONE;
    m_Vk.vkCreateSampler(m_Device, &sampler, nullptr, &m_DummySampler);
    return true;
}

// Any type other than cube or 3D gets the 2D view.
VkImageView VulkanMetalDevice::GetDummyImageView(VkImageViewType type) const
{
    if (type == VK_IMAGE_VIEW_TYPE_CUBE)
        return m_DummyImage.viewCube;
    if (type == VK_IMAGE_VIEW_TYPE_3D)
        return m_Dummy3DView;
    return m_DummyImage.view2D;
}

// The completion thread goes first, because it drains its buffers and still needs the device and
// their fences. Waiting for idle then ensures the GPU uses none of the objects destroyed next.
// Handles never created are null, which the Vulkan destroy and free calls accept; the immediate
// command buffer goes with its pool.
VulkanMetalDevice::~VulkanMetalDevice()
{
    if (m_Device)
    {
        m_Completion.reset();
        m_Vk.vkDeviceWaitIdle(m_Device);
        m_Vk.vkDestroySampler(m_Device, m_DummySampler, nullptr);
        m_Vk.vkDestroyImageView(m_Device, m_DummyImage.view2D, nullptr);
        m_Vk.vkDestroyImageView(m_Device, m_DummyImage.viewCube, nullptr);
        m_Vk.vkDestroyImageView(m_Device, m_Dummy3DView, nullptr);
        m_Vk.vkDestroyImage(m_Device, m_DummyImage.image, nullptr);
        m_Vk.vkDestroyImage(m_Device, m_Dummy3D, nullptr);
        m_Vk.vkFreeMemory(m_Device, m_DummyImage.memory, nullptr);
        m_Vk.vkFreeMemory(m_Device, m_Dummy3DMemory, nullptr);
        m_Vk.vkDestroyBuffer(m_Device, m_DummyBuffer, nullptr);
        m_Vk.vkFreeMemory(m_Device, m_DummyBufferMemory, nullptr);
        m_Vk.vkDestroyBuffer(m_Device, m_Staging, nullptr);
        m_Vk.vkFreeMemory(m_Device, m_StagingMemory, nullptr);
        m_Vk.vkDestroyFence(m_Device, m_ImmediateFence, nullptr);
        m_Vk.vkDestroyCommandPool(m_Device, m_ImmediatePool, nullptr);
        m_Vk.vkDestroyDevice(m_Device, nullptr);
    }
    if (m_Instance)
    {
        // The messenger belongs to the instance and outlives the device, so problems raised while
        // the device is destroyed are still reported.
        if (m_Messenger && m_Vk.vkDestroyDebugUtilsMessengerEXT)
            m_Vk.vkDestroyDebugUtilsMessengerEXT(m_Instance, m_Messenger, nullptr);
        m_Vk.vkDestroyInstance(m_Instance, nullptr);
    }
}

// Tries memory types in index order and takes the first that the resource allows, that has all the
// wanted properties and that still has room; a full heap just moves on to the next match. With
// memoryTypeBits 10 (types 1 and 3) and wanted properties 6, a type 1 with flags 1 is passed over
// and a type 3 with flags 7 is taken. Properties 0 accept any allowed type. The caller owns the
// memory; null means nothing fitted.
VkDeviceMemory VulkanMetalDevice::Allocate(const VkMemoryRequirements& requirements, VkMemoryPropertyFlags properties)
{
    for (uint32_t t = 0; t < m_Memory.memoryTypeCount; ++t)
    {
        if (!(requirements.memoryTypeBits & (1u << t)) ||
            (m_Memory.memoryTypes[t].propertyFlags & properties) != properties)
            continue;
        VkMemoryAllocateInfo info{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
        info.allocationSize = requirements.size;
        info.memoryTypeIndex = t;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        if (m_Vk.vkAllocateMemory(m_Device, &info, nullptr, &memory) == VK_SUCCESS)
            return memory;
    }
    return VK_NULL_HANDLE;
}

void VulkanMetalDevice::SetObjectName(VkObjectType type, uint64_t handle, const std::string& name)
{
    // Names matter only to debugging tools, and Vulkan does not allow naming a null handle.
    if (!m_DebugUtils || !m_Vk.vkSetDebugUtilsObjectNameEXT || handle == 0)
        return;
    VkDebugUtilsObjectNameInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT};
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = name.c_str();
    m_Vk.vkSetDebugUtilsObjectNameEXT(m_Device, &info);
}

// Records through the callback, submits and blocks until the GPU is done, so results can be used
// on return. There is one command buffer and one fence and no lock around them, so calls must not
// overlap, nor may the callback call this again.
bool VulkanMetalDevice::RunImmediate(const std::function<void(VkCommandBuffer)>& record)
{
    m_Vk.vkResetCommandBuffer(m_ImmediateBuffer, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    m_Vk.vkBeginCommandBuffer(m_ImmediateBuffer, &begin);
    // Whatever the GPU did before (committed command buffers) is finished and visible first.
    VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    m_Vk.vkCmdPipelineBarrier(m_ImmediateBuffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                              0, 1, &barrier, 0, nullptr, 0, nullptr);
    record(m_ImmediateBuffer);
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    // The host-read bit makes the GPU's writes visible to the CPU, which a read-back through
    // mapped memory needs even when that memory is coherent.
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT | VK_ACCESS_HOST_READ_BIT;
    m_Vk.vkCmdPipelineBarrier(m_ImmediateBuffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                              VK_PIPELINE_STAGE_ALL_COMMANDS_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0,
                              nullptr, 0, nullptr);
    m_Vk.vkEndCommandBuffer(m_ImmediateBuffer);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &m_ImmediateBuffer;
    VkResult result;
    {
        // Only the submit is locked; other threads can go on submitting while this one waits for
        // its fence.
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        result = m_Vk.vkQueueSubmit(m_Queue, 1, &submit, m_ImmediateFence);
    }
    // After a failed submit the fence would not signal, so waiting on it would hang.
    if (result != VK_SUCCESS)
        return false;
    m_Vk.vkWaitForFences(m_Device, 1, &m_ImmediateFence, VK_TRUE, UINT64_MAX);
    // The next call submits with the same fence, which has to be unsignalled by then.
    m_Vk.vkResetFences(m_Device, 1, &m_ImmediateFence);
    return true;
}

// Returns a shared buffer of at least size bytes that stays mapped and only grows. Growing
// destroys the old buffer without copying it, so buffer handles and pointers from earlier calls
// become invalid and the GPU must be done with them.
bool VulkanMetalDevice::GetStaging(VkDeviceSize size, VkBuffer& buffer, void*& mapped)
{
    if (size > m_StagingSize)
    {
        if (m_Staging)
        {
            m_Vk.vkDestroyBuffer(m_Device, m_Staging, nullptr);
            m_Vk.vkFreeMemory(m_Device, m_StagingMemory, nullptr);
            m_Staging = VK_NULL_HANDLE;
            m_StagingMemory = VK_NULL_HANDLE;
            m_StagingSize = 0;
        }
        // Rounds up to whole 64 KiB blocks so that slightly larger requests do not reallocate:
        // 65536 stays 65536, while 100000 gives 165535 / 65536 = 2 blocks, or 131072.
        const VkDeviceSize rounded = (size + 65535) / 65536 * 65536;
        VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
        info.size = rounded;
        info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        if (m_Vk.vkCreateBuffer(m_Device, &info, nullptr, &m_Staging) != VK_SUCCESS)
            return false;
        VkMemoryRequirements requirements{};
        m_Vk.vkGetBufferMemoryRequirements(m_Device, m_Staging, &requirements);
        m_StagingMemory = Allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                                     VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        if (!m_StagingMemory)
        {
            m_Vk.vkDestroyBuffer(m_Device, m_Staging, nullptr);
            m_Staging = VK_NULL_HANDLE;
            return false;
        }
        m_Vk.vkBindBufferMemory(m_Device, m_Staging, m_StagingMemory, 0);
        m_Vk.vkMapMemory(m_Device, m_StagingMemory, 0, VK_WHOLE_SIZE, 0, &m_StagingMapped);
        m_StagingSize = rounded;
    }
    buffer = m_Staging;
    mapped = m_StagingMapped;
    return true;
}

// Each bit of the mask has the value of its sample count, so n tests itself. The next supported
// count at or above the request wins, otherwise the largest one below it. With 1 and 4 supported,
// a request for 2 or 3 gives 4, and 8 also gives 4 through the second loop.
uint32_t VulkanMetalDevice::GetEffectiveSampleCount(uint32_t count) const
{
    if (count <= 1)
        return 1;
    for (uint32_t n = 2; n <= 64; n *= 2)
        if (n >= count && (m_SampleCounts & n))
            return n;
    for (uint32_t n = 64; n >= 2; n /= 2)
        if (m_SampleCounts & n)
            return n;
    return 1;
}

// A format counts as supported when optimally tiled images of it can be sampled or used as
// depth-stencil target, either directly or in the wider format listed below. Formats without a
// Vulkan counterpart are refused before the driver is asked.
bool VulkanMetalDevice::SupportsPixelFormat(MetalPixelFormat format) const
{
    const MetalVulkanFormat f = GetMetalVulkanFormat(format);
    if (f.format == VK_FORMAT_UNDEFINED)
        return false;
    const auto usable = [&](VkFormat vkFormat) {
        VkFormatProperties properties{};
        m_Vk.vkGetPhysicalDeviceFormatProperties(m_PhysicalDevice, vkFormat, &properties);
        return (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT) != 0 ||
               (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0;
    };
    if (usable(f.format))
        return true;
    // The formats textures widen to when the GPU lacks them (see MetalTexture's creation).
    switch (format)
    {
    // Each wider format keeps what matters in the narrow one: sRGB decoding here, four channels
    // for ABGR4 and a stencil part for Stencil8.
    case kMetalPixelFormatR8Unorm_sRGB: return usable(VK_FORMAT_R8G8B8A8_SRGB);
    case kMetalPixelFormatABGR4Unorm: return usable(VK_FORMAT_R8G8B8A8_UNORM);
    case kMetalPixelFormatStencil8: return usable(VK_FORMAT_D32_SFLOAT_S8_UINT);
    default: return false;
    }
}

// Values not listed, Always among them, compare as always passing.
VkCompareOp MetalVulkanCompareOp(MetalCompareFunction function)
{
    switch (function)
    {
    case kMetalCompareFunctionNever: return VK_COMPARE_OP_NEVER;
    case kMetalCompareFunctionLess: return VK_COMPARE_OP_LESS;
    case kMetalCompareFunctionEqual: return VK_COMPARE_OP_EQUAL;
    case kMetalCompareFunctionLessEqual: return VK_COMPARE_OP_LESS_OR_EQUAL;
    case kMetalCompareFunctionGreater: return VK_COMPARE_OP_GREATER;
    case kMetalCompareFunctionNotEqual: return VK_COMPARE_OP_NOT_EQUAL;
    case kMetalCompareFunctionGreaterEqual: return VK_COMPARE_OP_GREATER_OR_EQUAL;
    default: return VK_COMPARE_OP_ALWAYS;
    }
}
