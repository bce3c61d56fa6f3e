#include "Classes/Orrin/CMVideoSampling.h"

#include "Classes/Orrin/GlesHelper.h"
#include "Platform/GL/GLContext.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstdio>

namespace
{
void CheckGLError(const char* file, int line)
{
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::fprintf(stderr, "OpenGLES error 0x%04X in %s:%i\n", unsigned(error), file, line);
}
#define VIDEO_GL_CHK(call)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        call;                                                                                                          \
        CheckGLError(__FILE__, __LINE__);                                                                              \
    } while (0)
} // namespace

void InitVideoSampling(CMVideoSampling* sampling)
{
    if (sampling)
        *sampling = CMVideoSampling();
}

void ReleaseVideoSampling(CMVideoSampling* sampling)
{
    if (!sampling)
        return;
    sampling->cvImageBuffer.reset();
    OrrinGraphicsThreadScope graphics;
    if (sampling->glTex[0] && GLContext::GetCurrent())
        glDeleteTextures(1, &sampling->glTex[0]);
    sampling->glTex[0] = 0;
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
}

intptr_t SampleVideoFrame(CMVideoSampling* sampling, const VideoPixelBufferRef& frame, int* width, int* height)
{
    if (!sampling)
        return 0;
    sampling->cvImageBuffer = frame && frame->IsConsistent() ? frame : nullptr;
    const VideoPixelBuffer* image = sampling->cvImageBuffer.get();
    if (width)
        *width = image ? image->width : 0;
    if (height)
        *height = image ? image->height : 0;
    // With a render worker the frame's upload waits for it and goes on the context it hands over.
    OrrinGraphicsThreadScope graphics;
    if (!image || !GLContext::GetCurrent())
        return 0;
    if (!sampling->glTex[0])
        VIDEO_GL_CHK(glGenTextures(1, &sampling->glTex[0]));
    VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, sampling->glTex[0]));
    VIDEO_GL_CHK(glPixelStorei(GL_UNPACK_ROW_LENGTH, image->bytesPerRow / 4));
    VIDEO_GL_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    VIDEO_GL_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, image->width, image->height, 0, GL_BGRA_EXT,
                              GL_UNSIGNED_BYTE, image->pixels.data()));
    VIDEO_GL_CHK(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    return intptr_t(sampling->glTex[0]);
}

intptr_t VideoSamplingTexture(CMVideoSampling* sampling)
{
    return sampling ? intptr_t(sampling->glTex[0]) : 0;
}

bool VideoSamplingTextureFlipped(CMVideoSampling* sampling)
{
    return sampling && sampling->cvImageBuffer;
}
