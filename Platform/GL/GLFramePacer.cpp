/*
 * Limits how many frames the driver can have queued by keeping their fences in a small ring, or by
 * finishing each frame when fences are not used.
 */
#include "Platform/GL/GLFramePacer.h"

#include <GLES3/gl3.h>

namespace
{
// One second per wait; WaitForOldest repeats the wait on a timeout.
constexpr GLuint64 kWaitStepNanoseconds = 1000000000ull;
} // namespace

GLFramePacer::~GLFramePacer()
{
    while (m_Count > 0)
    {
        glDeleteSync(static_cast<GLsync>(m_Fences[m_First]));
        m_First = (m_First + 1) % (kFramesAhead + 1);
        --m_Count;
    }
}

void GLFramePacer::EndFrame()
{
    if (!m_UseFences)
    {
        glFinish();
        return;
    }
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (fence == nullptr)
        return;
    // The slot after the newest fence, wrapping round: with three slots, m_First 2 and m_Count 1
    // give (2 + 1) % 3 = 0.
    m_Fences[(m_First + m_Count) % (kFramesAhead + 1)] = fence;
    ++m_Count;
    while (m_Count > kFramesAhead)
        WaitForOldest();
}

void GLFramePacer::Finish()
{
    while (m_Count > 0)
        WaitForOldest();
}

void GLFramePacer::Forget()
{
    m_First = m_Count = 0;
}

void GLFramePacer::WaitForOldest()
{
    GLsync fence = static_cast<GLsync>(m_Fences[m_First]);
    for (;;)
    {
        const GLenum status = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitStepNanoseconds);
        // A failed wait ends the loop too, so an error cannot make it spin forever.
        if (status != GL_TIMEOUT_EXPIRED)
            break;
    }
    glDeleteSync(fence);
    m_First = (m_First + 1) % (kFramesAhead + 1);
    --m_Count;
}
