/*
 * Fills a MetalVulkanFunctions table with Vulkan entry points in three stages, each depending on
 * the one before. LoadMetalVulkanLoader opens the shared library once per process and resolves the
 * functions that need no instance; the instance stage looks up through vkGetInstanceProcAddr, and
 * the device stage through vkGetDeviceProcAddr. Each stage stops at the first required function it
 * cannot find, names it in the error and returns false, leaving the table partly filled.
 */
#include "Platform/Metal/MetalVulkan.h"

#include <dlfcn.h>

#include <mutex>

// The loader is opened on first use, so headless runs on the OpenGL ES devices never map it.
namespace
{
// Stays open once loaded, because the function pointers handed out point into this library.
void* g_VulkanLoaderLibrary = nullptr;
PFN_vkGetInstanceProcAddr g_VulkanGetInstanceProcAddr = nullptr;
std::once_flag g_VulkanLoaderOnce;

void OpenVulkanLoader()
{
    // The versioned name is what a runtime install provides; the plain name is usually a
    // development link, so it comes second.
    for (const char* name : {"libvulkan.so.1", "libvulkan.so"})
    {
        g_VulkanLoaderLibrary = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (g_VulkanLoaderLibrary)
            break;
    }
    // If the symbol is missing the pointer stays null, and LoadMetalVulkanLoader reports that the
    // same way as a missing library.
    if (g_VulkanLoaderLibrary)
        g_VulkanGetInstanceProcAddr =
            reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(g_VulkanLoaderLibrary, "vkGetInstanceProcAddr"));
}
} // namespace

bool LoadMetalVulkanLoader(MetalVulkanFunctions& vk, std::string* error)
{
    // The outcome of the first attempt is kept, failure included: a loader installed later is not
    // noticed until the process restarts.
    std::call_once(g_VulkanLoaderOnce, OpenVulkanLoader);
    if (!g_VulkanGetInstanceProcAddr)
    {
        if (error)
            *error = "the Vulkan loader (libvulkan.so.1) is not installed";
        return false;
    }
    vk.vkGetInstanceProcAddr = g_VulkanGetInstanceProcAddr;
// Expands to a lookup and a check per listed function, and its return leaves the enclosing
// function. The null instance restricts the lookup to global commands, those callable before an
// instance exists.
#define METAL_VK_LOAD(name)                                                                                       \
    vk.name = reinterpret_cast<PFN_##name>(vk.vkGetInstanceProcAddr(VK_NULL_HANDLE, #name));                      \
    if (!vk.name)                                                                                                 \
    {                                                                                                             \
        if (error)                                                                                                \
            *error = "the Vulkan loader has no " #name;                                                           \
        return false;                                                                                             \
    }
    METAL_VK_LOADER_FUNCTIONS(METAL_VK_LOAD)
#undef METAL_VK_LOAD
    return true;
}

// Needs the table from LoadMetalVulkanLoader and a live instance. Optional functions that are not
// found stay null without an error, so callers test them before use.
bool LoadMetalVulkanInstanceFunctions(MetalVulkanFunctions& vk, VkInstance instance, std::string* error)
{
#define METAL_VK_LOAD(name)                                                                                       \
    vk.name = reinterpret_cast<PFN_##name>(vk.vkGetInstanceProcAddr(instance, #name));                            \
    if (!vk.name)                                                                                                 \
    {                                                                                                             \
        if (error)                                                                                                \
            *error = "the Vulkan instance has no " #name;                                                         \
        return false;                                                                                             \
    }
    METAL_VK_INSTANCE_FUNCTIONS(METAL_VK_LOAD)
#undef METAL_VK_LOAD
#define METAL_VK_LOAD_OPTIONAL(name) vk.name = reinterpret_cast<PFN_##name>(vk.vkGetInstanceProcAddr(instance, #name));
    METAL_VK_OPTIONAL_INSTANCE_FUNCTIONS(METAL_VK_LOAD_OPTIONAL)
#undef METAL_VK_LOAD_OPTIONAL
    return true;
}

// Needs vkGetDeviceProcAddr already in the table. The pointers it returns belong to this device,
// so a second device needs a table of its own.
bool LoadMetalVulkanDeviceFunctions(MetalVulkanFunctions& vk, VkDevice device, std::string* error)
{
#define METAL_VK_LOAD(name)                                                                                       \
    vk.name = reinterpret_cast<PFN_##name>(vk.vkGetDeviceProcAddr(device, #name));                                \
    if (!vk.name)                                                                                                 \
    {                                                                                                             \
        if (error)                                                                                                \
            *error = "the Vulkan device has no " #name;                                                           \
        return false;                                                                                             \
    }
    METAL_VK_DEVICE_FUNCTIONS(METAL_VK_LOAD)
#undef METAL_VK_LOAD
#define METAL_VK_LOAD_OPTIONAL(name) vk.name = reinterpret_cast<PFN_##name>(vk.vkGetDeviceProcAddr(device, #name));
    METAL_VK_OPTIONAL_DEVICE_FUNCTIONS(METAL_VK_LOAD_OPTIONAL)
#undef METAL_VK_LOAD_OPTIONAL
    return true;
}
