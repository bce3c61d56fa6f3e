/*
 * Checks a drawable that gives storage to a renderbuffer, presents it and reads it back, using a
 * headless OpenGL ES 3 context. The fixture makes the context current before any GL call and
 * deletes the GL names it has collected before the context goes. One test follows a frame from
 * allocation through clearing and presenting to the pixels read back. The other takes away one
 * precondition at a time and expects a failure, in most cases with a matching error text.
 */
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Image/ImageRGBA8.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class GLDrawableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = GLContext::Create(kGLES3, nullptr, nullptr, &error);
        ASSERT_NE(m_Context, nullptr) << error;
        ASSERT_TRUE(m_Context->MakeCurrent());
    }
    void TearDown() override
    {
        // The objects are unbound and deleted while the context is still current, because GL calls
        // need one. The context is destroyed last.
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (GLuint name : m_Renderbuffers)
            glDeleteRenderbuffers(1, &name);
        for (GLuint name : m_Framebuffers)
            glDeleteFramebuffers(1, &name);
        m_Context.reset();
    }
    // The system framebuffer the way the rendering surfaces build it: renderbuffer storage from the drawable.
    GLuint MakeSystemFramebuffer(GLDrawable& drawable)
    {
        // The renderbuffer is bound before AllocateStorage, which works on the bound one and
        // refuses when there is none. Both objects stay bound on return, and the caller relies on
        // that for its status check, format query and drawing.
        GLuint renderbuffer = 0, framebuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        std::string error;
        EXPECT_TRUE(drawable.AllocateStorage(&error)) << error;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        // The names are recorded here so that TearDown deletes them even when a check in the test
        // fails and ends it early.
        m_Renderbuffers.push_back(renderbuffer);
        m_Framebuffers.push_back(framebuffer);
        return framebuffer;
    }

    std::unique_ptr<GLContext> m_Context;
    std::vector<GLuint> m_Renderbuffers;
    std::vector<GLuint> m_Framebuffers;
};
} // namespace

// A frame drawn into the drawable's renderbuffer is what presenting shows and what reading back returns, in
// both colour depths, at the drawable's size.
TEST_F(GLDrawableTest, PresentsAndReadsBackTheFrameInBothFormats)
{
    for (GLDrawable::Format format : {GLDrawable::kRGBA8, GLDrawable::kRGB565})
    {
        SCOPED_TRACE(format);
        // A new drawable for each format, so its present count starts at zero and must be exactly
        // one after the single Present.
        GLDrawable drawable;
        drawable.SetSize(12, 5);
        drawable.SetFormat(format);
        MakeSystemFramebuffer(drawable);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
        // Asks GL what the bound renderbuffer really holds, so the format the drawable reports is
        // compared with the storage itself.
        GLint internalFormat = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internalFormat);
        EXPECT_EQ((unsigned)internalFormat, drawable.GetInternalFormat());

        // Everything is cleared to red, then the scissor limits a blue clear to the pixel at GL's
        // origin, the bottom left. That one odd corner reveals an image flipped either way. Full
        // and zero channels also come through 5 and 6 bits unchanged, so both formats can expect
        // exact colours.
        glViewport(0, 0, 12, 5);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Switched off again because the scissor also limits clears, and the next format's red
        // clear has to fill the whole drawable.
        glDisable(GL_SCISSOR_TEST);

        std::string error;
        ASSERT_TRUE(drawable.Present(&error)) << error;
        EXPECT_EQ(drawable.GetPresentCount(), 1u);
        // Reading must not disturb the caller's framebuffer binding.
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers.back());
        ImageRGBA8 image;
        ASSERT_TRUE(drawable.ReadPixels(image, &error)) << error;
        GLint bound = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ((GLuint)bound, m_Framebuffers.back());
        ASSERT_EQ(image.width, 12u);
        ASSERT_EQ(image.height, 5u);
        // Rows are counted from the top, so in a height of 5 the bottom row is 4. Pixels are
        // written as RGBA with red in the highest byte, making opaque blue 0x0000FFFF.
        EXPECT_EQ(image.PixelFromTop(0, 4), 0x0000FFFFu); // bottom-left
        EXPECT_EQ(image.PixelFromTop(0, 0), 0xFF0000FFu);
        EXPECT_EQ(image.PixelFromTop(11, 4), 0xFF0000FFu);
    }
}

// Storage requests that cannot be honoured, and presenting without storage, fail with a reason.
TEST_F(GLDrawableTest, RefusesStorageAndPresentWithoutTheirPreconditions)
{
    GLDrawable drawable;
    drawable.SetSize(8, 8);
    std::string error;
    // A valid size is already set, so the missing binding is the only thing left for
    // AllocateStorage to refuse.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_FALSE(drawable.AllocateStorage(&error));
    EXPECT_NE(error.find("no renderbuffer is bound"), std::string::npos) << error;

    EXPECT_FALSE(drawable.Present(&error));
    EXPECT_NE(error.find("no renderbuffer storage"), std::string::npos) << error;

    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    m_Renderbuffers.push_back(renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // With a renderbuffer bound, only the size can be at fault: first a width of zero, then 1 <<
    // 20 = 1048576 pixels, far more than GL drivers usually allow.
    for (auto size : {std::pair<uint32_t, uint32_t>{0, 8}, {1u << 20, 8}})
    {
        drawable.SetSize(size.first, size.second);
        EXPECT_FALSE(drawable.AllocateStorage(&error));
        EXPECT_NE(error.find("cannot allocate drawable storage of"), std::string::npos) << error;
    }

    // The same drawable and renderbuffer succeed once the size is reasonable, so the refusals
    // before did not leave them unusable.
    drawable.SetSize(8, 8);
    ASSERT_TRUE(drawable.AllocateStorage(&error)) << error;
    // After release the drawable no longer names a renderbuffer, and presenting and reading fail
    // as they would before any allocation.
    drawable.ReleaseStorage();
    EXPECT_EQ(drawable.GetRenderbuffer(), 0u);
    EXPECT_FALSE(drawable.Present(&error));
    ImageRGBA8 image;
    EXPECT_FALSE(drawable.ReadPixels(image, &error));
    // Both Present calls in this test were refused, and a refused one must not be counted.
    EXPECT_EQ(drawable.GetPresentCount(), 0u);
}
