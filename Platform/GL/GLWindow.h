#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A window that OpenGL ES contexts draw into, made by SDL2. Needs a display (DISPLAY or a Wayland socket);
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

    void SetTitle(const std::string& title);
    void Show();
    void Hide();

private:
    GLWindow() = default;
    void* m_Window = nullptr;
};
