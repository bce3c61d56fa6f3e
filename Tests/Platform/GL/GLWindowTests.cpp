/*
 * Exercises window and headless OpenGL ES contexts against a real display, checking results by
 * reading pixels back. The fixture makes one hidden 64 by 48 window per test, and each context
 * made in a test either draws to that window or has none. The main test keeps three contexts alive
 * and moves the current one between them, so every GL call acts on whichever context was made
 * current last. The other tests cover a refused share and a window that is not meant for drawing.
 */
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/GL/GLUtilities.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Tests/Support/DisplayTest.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL_video.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Window tests need a display; scripts/with-xvfb provides one.
class GLWindowTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A skip in the base class only leaves the base SetUp, so it has to be asked for here;
        // otherwise a window would be created without a display.
        if (IsSkipped())
            return;
        GLWindow::Options options;
        options.width = 64;
        options.height = 48;
        options.visible = false;
        std::string error;
        m_Window = GLWindow::Create(options, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_Window
        // without checking it.
        ASSERT_NE(m_Window, nullptr) << error;
    }
    // Runs while m_Window still exists, since members are destroyed only after TearDown; no
    // context stays current when the window goes.
    void TearDown() override { GLContext::ClearCurrent(); }

    std::unique_ptr<GLWindow> m_Window;
};
} // namespace

// A window context draws into the window's back buffer; a shared context of the same window presents a
// drawable (renderbuffer copied into the window and swapped); switching to a headless context and back
// keeps each drawing where it belongs.
TEST_F(GLWindowTest, DrawsPresentsAndSwitchesBetweenWindowAndHeadless)
{
    std::string error;
    std::unique_ptr<GLContext> main = GLContext::Create(kGLES3, nullptr, m_Window.get(), &error);
    ASSERT_NE(main, nullptr) << error;
    // Shares objects with main and names the same window, the combination that sharing requires.
    std::unique_ptr<GLContext> surface = GLContext::Create(kGLES3, main.get(), m_Window.get(), &error);
    ASSERT_NE(surface, nullptr) << error;
    std::unique_ptr<GLContext> headless = GLContext::Create(kGLES2, nullptr, nullptr, &error);
    ASSERT_NE(headless, nullptr) << error;
    // Creating a context must not make it current; each section below selects its own.
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);

    int width = 0, height = 0;
    m_Window->GetDrawableSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    ASSERT_TRUE(main->MakeCurrent(&error)) << error;
    EXPECT_EQ(main->GetVersionString().rfind("OpenGL ES 3", 0), 0u);
    // Framebuffer 0 is the window's own, so this clear goes to the back buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImageRGBA8 image;
    ASSERT_TRUE(GLReadPixelsRGBA8(0, 0, width, height, image, &error)) << error;
    // Pixels are packed as red, green, blue, alpha from the top byte down, so opaque blue is
    // 0x0000FFFF.
    EXPECT_EQ(image.PixelFromTop(10, 10), 0x0000FFFFu);

    ASSERT_TRUE(headless->MakeCurrent(&error)) << error;
    // Without a window the drawing needs its own target, here a 2 by 2 renderbuffer attached to a
    // framebuffer object.
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 2, 2);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glViewport(0, 0, 2, 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(GLReadPixelsRGBA8(0, 0, 2, 2, image, &error)) << error;
    EXPECT_EQ(image.PixelFromTop(0, 0), 0x00FF00FFu);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);

    ASSERT_TRUE(surface->MakeCurrent(&error)) << error;
    GLDrawable drawable(m_Window.get());
    drawable.SetSize(32, 24);
    GLuint systemRB = 0, systemFB = 0;
    glGenRenderbuffers(1, &systemRB);
    glBindRenderbuffer(GL_RENDERBUFFER, systemRB);
    // The call takes no renderbuffer name, so systemRB has to be bound before it.
    ASSERT_TRUE(drawable.AllocateStorage(&error)) << error;
    glGenFramebuffers(1, &systemFB);
    glBindFramebuffer(GL_FRAMEBUFFER, systemFB);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, systemRB);
    glViewport(0, 0, 32, 24);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(drawable.Present(&error)) << error;
    EXPECT_EQ(drawable.GetPresentCount(), 1u);
    ASSERT_TRUE(drawable.ReadPixels(image, &error)) << error;
    // The last pixel of the 32 by 24 drawable, so a storage that came out too small would show
    // here.
    EXPECT_EQ(image.PixelFromTop(31, 23), 0xFF0000FFu);

    // Presenting needs a context of the drawable's window.
    ASSERT_TRUE(headless->MakeCurrent(&error)) << error;
    EXPECT_FALSE(drawable.Present(&error));
    EXPECT_NE(error.find("does not belong to the drawable's window"), std::string::npos) << error;

    // The names were generated in this context; deleting them with headless current would address
    // that context's objects instead.
    ASSERT_TRUE(surface->MakeCurrent(&error)) << error;
    glDeleteFramebuffers(1, &systemFB);
    glDeleteRenderbuffers(1, &systemRB);
    EXPECT_EQ(GLReportErrors(__FILE__, __LINE__), 0u);
}

// Sharing across kinds cannot work and is refused with a reason instead of failing inside the driver.
TEST_F(GLWindowTest, RefusesSharingBetweenHeadlessAndWindow)
{
    std::string error;
    std::unique_ptr<GLContext> headless = GLContext::Create(kGLES3, nullptr, nullptr, &error);
    ASSERT_NE(headless, nullptr) << error;
    EXPECT_EQ(GLContext::Create(kGLES3, headless.get(), m_Window.get(), &error), nullptr);
    EXPECT_NE(error.find("same window"), std::string::npos) << error;
}

// A window made for no drawing is neither an OpenGL nor a Vulkan window, and its drawable is its own size.
TEST_F(GLWindowTest, WindowForNoRenderingHasNoDrawingKind)
{
    GLWindow::Options options;
    options.width = 40;
    options.height = 30;
    options.visible = false;
    options.noRendering = true;
    std::string error;
    std::unique_ptr<GLWindow> window = GLWindow::Create(options, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_FALSE(window->IsForRendering());
    EXPECT_EQ(window->GetFlags() & (SDL_WINDOW_OPENGL | SDL_WINDOW_VULKAN), 0u);
    // Shows that the flag test above can tell the two kinds apart.
    EXPECT_NE(m_Window->GetFlags() & SDL_WINDOW_OPENGL, 0u) << "the fixture's window is the drawing kind";
    int width = 0, height = 0;
    window->GetDrawableSize(width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}
