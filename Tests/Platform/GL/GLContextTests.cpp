#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFramePacer.h"
#include "Platform/GL/GLUtilities.h"
#include "Platform/Image/ImageRGBA8.h"

#include "Tests/Support/GLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
const char* const kVertexES2 = "#version 100\n"
                               "attribute vec2 aPosition;\n"
                               "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const kFragmentES2 = "#version 100\n"
                                 "precision mediump float;\n"
                                 "uniform vec4 uColor;\n"
                                 "void main() { gl_FragColor = uColor; }\n";
const char* const kVertexES3 = "#version 300 es\n"
                               "layout(location = 0) in vec2 aPosition;\n"
                               "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const kFragmentES3 = "#version 300 es\n"
                                 "precision mediump float;\n"
                                 "uniform vec4 uColor;\n"
                                 "out vec4 fragColor;\n"
                                 "void main() { fragColor = uColor; }\n";

std::unique_ptr<GLContext> MakeHeadless(GLESVersion version, GLContext* share = nullptr)
{
    std::string error;
    std::unique_ptr<GLContext> context = GLContext::Create(version, share, nullptr, &error);
    EXPECT_NE(context, nullptr) << error;
    return context;
}

// Bottom-left origin, as GL counts rows.
uint32_t PixelAt(const ImageRGBA8& image, uint32_t x, uint32_t yFromBottom)
{
    return image.PixelFromTop(x, image.height - 1 - yFromBottom);
}
} // namespace

// Both context kinds the engine may ask for must come up headless, draw with their own shading language and
// read back exact colours: a wrong client version, a missing surfaceless bind or a flipped read would show here.
TEST(GLContextTest, ClearsAndDrawsATriangleInBothVersions)
{
    struct Case
    {
        GLESVersion version;
        const char* vertex;
        const char* fragment;
    } cases[] = {{kGLES3, kVertexES3, kFragmentES3}, {kGLES2, kVertexES2, kFragmentES2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        std::unique_ptr<GLContext> context = MakeHeadless(c.version);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->MakeCurrent());
        EXPECT_EQ(context->GetRequestedVersion(), c.version);
        EXPECT_EQ(context->GetVersionString().rfind("OpenGL ES 3.2", 0), 0u) << context->GetVersionString();

        GLTestTarget target(16, 8);
        ASSERT_TRUE(target.Complete());
        glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
        glClear(GL_COLOR_BUFFER_BIT);

        std::string log;
        GLuint program = GLTestProgram(c.vertex, c.fragment, log);
        ASSERT_NE(program, 0u) << log;
        glUseProgram(program);
        glUniform4f(glGetUniformLocation(program, "uColor"), 1.0f, 0.0f, 1.0f, 1.0f);
        // Lower-left half of the target, below the diagonal.
        const float corners[] = {-1, -1, 1, -1, -1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisableVertexAttribArray(0);
        glDeleteProgram(program);

        ImageRGBA8 image;
        std::string error;
        ASSERT_TRUE(GLReadPixelsRGBA8(0, 0, 16, 8, image, &error)) << error;
        EXPECT_EQ(image.rowOrder, ImageRGBA8::kBottomUp);
        EXPECT_EQ(PixelAt(image, 1, 1), 0xFF00FFFFu);
        EXPECT_EQ(PixelAt(image, 14, 0), 0xFF00FFFFu);
        EXPECT_EQ(PixelAt(image, 15, 7), 0x336699CCu);
        EXPECT_EQ(PixelAt(image, 14, 6), 0x336699CCu);
        EXPECT_EQ(GLReportErrors(__FILE__, __LINE__), 0u);
        EXPECT_TRUE(GLContext::ClearCurrent());
    }
}

// A surface context shares its objects with the main one (the renderbuffer made in one is drawn from the
// other), and switching between them keeps our record of the current context true.
TEST(GLContextTest, SharedContextsSeeEachOthersObjectsAndTrackCurrent)
{
    std::unique_ptr<GLContext> main = MakeHeadless(kGLES3);
    ASSERT_NE(main, nullptr);
    std::unique_ptr<GLContext> surface = MakeHeadless(kGLES3, main.get());
    ASSERT_NE(surface, nullptr);

    ASSERT_TRUE(main->MakeCurrent());
    EXPECT_EQ(GLContext::GetCurrent(), main.get());
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glFinish();

    ASSERT_TRUE(surface->MakeCurrent());
    EXPECT_EQ(GLContext::GetCurrent(), surface.get());
    EXPECT_TRUE(glIsRenderbuffer(renderbuffer));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glViewport(0, 0, 4, 4);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImageRGBA8 image;
    ASSERT_TRUE(GLReadPixelsRGBA8(0, 0, 4, 4, image));
    EXPECT_EQ(PixelAt(image, 3, 3), 0x00FF00FFu);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);

    // Destroying the current context leaves none current rather than a dangling record.
    surface.reset();
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);
    ASSERT_TRUE(main->MakeCurrent());
    main.reset();
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);
}

// The capability queries that the surfaces rely on, read without making the context current first.
TEST(GLContextTest, AnswersExtensionQueriesWithoutBeingCurrent)
{
    std::unique_ptr<GLContext> context = MakeHeadless(kGLES2);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::ClearCurrent());
    EXPECT_TRUE(context->HasExtension("GL_OES_packed_depth_stencil"));
    EXPECT_TRUE(context->HasExtension("GL_EXT_discard_framebuffer"));
    EXPECT_FALSE(context->HasExtension("GL_EXT_discard"));
    EXPECT_FALSE(context->GetRenderer().empty());
    EXPECT_EQ(GLContext::GetCurrent(), nullptr);
    EXPECT_NE(context->GetProcAddress("glDiscardFramebufferEXT"), nullptr);
}

// Requests that cannot be met come back as error texts, never as a crash or a half-made context.
TEST(GLContextTest, RefusesImpossibleRequestsWithAText)
{
    std::string error;
    EXPECT_EQ(GLContext::Create(static_cast<GLESVersion>(9), nullptr, nullptr, &error), nullptr);
    EXPECT_NE(error.find("unsupported OpenGL ES version 9"), std::string::npos) << error;

    ASSERT_TRUE(GLContext::ClearCurrent());
    ImageRGBA8 image;
    error.clear();
    EXPECT_FALSE(GLReadPixelsRGBA8(0, 0, 1, 1, image, &error));
    EXPECT_NE(error.find("no GL context is current"), std::string::npos) << error;

    std::unique_ptr<GLContext> context = MakeHeadless(kGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    // Framebuffer 0 of a surfaceless context has nothing behind it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    error.clear();
    EXPECT_FALSE(GLReadPixelsRGBA8(0, 0, 1, 1, image, &error));
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
    EXPECT_TRUE(GLContext::ClearCurrent());
}

// A headless context has no swap chain to hold it back: each swap puts a fence behind the frame and waits while
// more than two frames are unfinished, so the driver's queue (and the memory its frames hold) stays bounded; the
// frames still queued are waited for on request, from any current context. A context without fences waits for
// every frame.
TEST(GLContextTest, HeadlessSwapsKeepAtMostTwoFramesQueued)
{
    std::unique_ptr<GLContext> context = MakeHeadless(kGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    GLTestTarget target(16, 8);
    ASSERT_TRUE(target.Complete());
    for (int frame = 0; frame < 5; ++frame)
    {
        glClearColor(float(frame) / 5.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->SwapBuffers());
    }
    ASSERT_TRUE(GLContext::ClearCurrent());
    context->FinishFrames();
    EXPECT_EQ(GLContext::GetCurrent(), nullptr) << "the caller's current context is put back";

    ASSERT_TRUE(context->MakeCurrent());
    GLFramePacer pacer(true);
    GLFramePacer waiting(false);
    for (int frame = 0; frame < 4; ++frame)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        pacer.EndFrame();
        waiting.EndFrame();
        EXPECT_EQ(pacer.GetQueuedFrames(), std::min(frame + 1, GLFramePacer::kFramesAhead));
        EXPECT_EQ(waiting.GetQueuedFrames(), 0);
    }
    pacer.Finish();
    EXPECT_EQ(pacer.GetQueuedFrames(), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
