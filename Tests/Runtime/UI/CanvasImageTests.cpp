/*
 * Draws one overlay canvas scene on OpenGL ES 2 and 3 and compares each picture with a reference
 * of its own. The base fixture supplies the scene; the fixture here adds the stencil buffer its
 * mask is clipped through. That buffer is attached to whichever framebuffer the base set-up leaves
 * bound, so the base has to run first.
 */
#include <GLES3/gl3.h>

#include <string>

#include "Tests/Runtime/UI/CanvasOverlayScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// Overlay canvases drawn by the canvas hook on the GL devices.

namespace
{
// llvmpipe draws these flat quads exactly on both devices.
constexpr int kCanvasImageTolerance = 1;

class CanvasImages : public CanvasOverlayScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }

    void SetUp() override
    {
        CanvasOverlayScenes<GLES2DeviceTest>::SetUp();
        if (HasFatalFailure())
            return;
        // The test target has colour only; masks need a stencil buffer.
        glGenRenderbuffers(1, &m_DepthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencil);
        // Same size as the 64 by 64 screen the base set-up declares.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 64, 64);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    void TearDown() override
    {
        // Still 0 when the base set-up failed and SetUp returned early.
        if (m_DepthStencil != 0)
            glDeleteRenderbuffers(1, &m_DepthStencil);
        CanvasOverlayScenes<GLES2DeviceTest>::TearDown();
    }

private:
    GLuint m_DepthStencil = 0;
};

TEST_P(CanvasImages, OverlayCanvasWithMaskAndNestedCanvas)
{
    // Opened before the scene is drawn, so that errors logged while drawing fail the test even if
    // the picture matches.
    LogCapture log;
    const ImageComparison result = CompareWithReference(
        DrawOverlayScene(), std::string("canvas-overlay-gles") + std::to_string(GetParam()), kCanvasImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, CanvasImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
