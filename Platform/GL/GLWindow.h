#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A window that OpenGL ES contexts draw into, or, made for Vulkan, one whose Vulkan surface a device presents to;
// made by SDL2. Needs a display (DISPLAY or a Wayland socket);
// without one Create fails with an error that starts "no display", also where SDL would fall back to a
// driver that shows nothing (unless SDL_VIDEODRIVER names that driver).
class GLWindow
{
public:
    struct Options
    {
        std::string title = "Grum";
        int width = 375;  // window coordinates
        int height = 667;
        bool visible = true;
        bool resizable = false;
        // Made for Vulkan: no OpenGL ES context draws into it.
        bool vulkan = false;
        // Made for no drawing at all (the null device): neither kind of context, and no GL driver is loaded.
        bool noRendering = false;
    };

    static std::unique_ptr<GLWindow> Create(const Options& options, std::string* error = nullptr);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    // Size in window coordinates (what mouse positions are measured in) and of the back buffer in pixels.
    void GetSize(int& width, int& height) const;
    void GetDrawableSize(int& width, int& height) const;
    // The id that SDL events carry for this window.
    uint32_t GetId() const;
    // The SDL_Window, for code that talks to SDL itself.
    void* GetNativeHandle() const { return m_Window; }

    bool IsVulkan() const { return m_Options.vulkan; }
    bool IsForRendering() const { return !m_Options.noRendering; }
    // The window's own SDL flags (SDL_WINDOW_OPENGL, SDL_WINDOW_VULKAN, ...).
    uint32_t GetFlags() const;
    // Makes a new window of the same options but the kind, in place of this one (its id changes); on failure
    // the old window stays.
    bool Reopen(bool vulkan, std::string* error = nullptr);
    // The instance extensions a Vulkan surface of this window needs; empty when it is not made for Vulkan.
    std::vector<std::string> GetVulkanInstanceExtensions() const;
    // The window's surface on a VkInstance (as a pointer) as a VkSurfaceKHR handle; 0 when it cannot be made.
    uint64_t CreateVulkanSurface(void* instance) const;

    void SetTitle(const std::string& title);
    void Show();
    void Hide();

private:
    GLWindow() = default;
    static void* CreateNative(const Options& options, std::string* error);
    void* m_Window = nullptr;
    Options m_Options;
};
