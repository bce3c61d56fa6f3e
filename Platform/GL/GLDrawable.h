#pragma once

#include <cstdint>
#include <string>

class GLContext;
class GLWindow;
struct ImageRGBA8;

// The drawable behind a view: something a colour renderbuffer takes its storage from and that shows the
// renderbuffer when presented. Headless, the renderbuffer simply keeps the frame (it can be read back). With a
// window, presenting copies it into the window's back buffer (scaled to fit) and swaps.
class GLDrawable
{
public:
    enum Format
    {
        kRGBA8,
        kRGB565,
    };

    explicit GLDrawable(GLWindow* window = nullptr) : m_Window(window) {}

    GLWindow* GetWindow() const { return m_Window; }
    // Size in pixels that the next storage allocation takes.
    void SetSize(uint32_t width, uint32_t height);
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    void SetFormat(Format format) { m_Format = format; }
    Format GetFormat() const { return m_Format; }
    // GL internal format for the current Format: GL_RGBA8 or GL_RGB565.
    unsigned GetInternalFormat() const;
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }

    // Gives the renderbuffer bound to GL_RENDERBUFFER in the current context storage of the drawable's size
    // and format; that renderbuffer is what Present shows from then on.
    bool AllocateStorage(std::string* error = nullptr);
    // Takes the storage back from the attached renderbuffer (it keeps its name, with no pixels).
    void ReleaseStorage();
    unsigned GetRenderbuffer() const { return m_Renderbuffer; }

    // Shows the attached renderbuffer. The current context must share objects with the one that allocated it,
    // and with a window it must be a context of that window. Counts the frames presented.
    bool Present(std::string* error = nullptr);
    uint64_t GetPresentCount() const { return m_PresentCount; }

    // Reads the attached renderbuffer back as RGBA8, bottom row first (current context as for Present).
    bool ReadPixels(ImageRGBA8& out, std::string* error = nullptr) const;

private:
    GLWindow* m_Window = nullptr;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    Format m_Format = kRGBA8;
    bool m_Opaque = true;
    unsigned m_Renderbuffer = 0;
    uint32_t m_StorageWidth = 0;
    uint32_t m_StorageHeight = 0;
    uint64_t m_PresentCount = 0;
};
