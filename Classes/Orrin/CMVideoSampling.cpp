/*
 * Keeps the latest decoded frame and replaces its texture whenever another frame is sampled.
 * Initialisation obtains a texture cache, sampling copies the frame into a packed pixel buffer and
 * has the cache build a texture from it, and release gives all of it back. The sampling struct
 * carries the state between calls, so it has to be initialised before use and released before it
 * is initialised again. Textures are made and deleted inside a graphics thread scope.
 */
#include "Classes/Orrin/CMVideoSampling.h"

#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Platform/GL/GLContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>

namespace
{
void CheckGLError(const char* file, int line)
{
    // Reading the error also clears it, so an error left pending by earlier GL code shows up at
    // the first checked call after it.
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

// The cache's pixel buffers are tightly packed; a decoded frame's rows may be padded.
CVPixelBuffer* PixelBufferOf(const VideoPixelBuffer& image)
{
    // Null for a side of zero or above 16384; the caller then ends up with no texture.
    CVPixelBuffer* buffer = CreatePixelBufferForCVTextureCache(uint32_t(image.width), uint32_t(image.height));
    if (!buffer)
        return nullptr;
    uint8_t* out = CVPixelBufferGetBaseAddress(buffer);
    // Four bytes a pixel: a frame 100 wide copies 400 bytes a row and packs the rows 400 apart,
    // even if its own rows are 448 apart.
    const size_t row = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.Row(y), row, out + size_t(y) * row);
    return buffer;
}

intptr_t CacheTexture(CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture ? intptr_t(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture))
                                           : 0;
}
} // namespace

void InitVideoSampling(CMVideoSampling* sampling)
{
    // The struct is overwritten without releasing what it held, so handles from an earlier use
    // must already be released.
    if (!sampling)
        return;
    *sampling = CMVideoSampling();
    sampling->cvTextureCache = CreateCVTextureCache();
}

void ReleaseVideoSampling(CMVideoSampling* sampling)
{
    if (!sampling)
        return;
    sampling->cvImageBuffer.reset();
    OrrinGraphicsThreadScope graphics;
    if (sampling->cvTextureCacheTexture)
        ReleaseCVTextureCacheTexture(sampling->cvTextureCacheTexture);
    // Cleared along with the cache below, so a second release finds nothing to give back.
    sampling->cvTextureCacheTexture = nullptr;
    if (sampling->cvTextureCache)
        ReleaseCVTextureCache(sampling->cvTextureCache);
    sampling->cvTextureCache = nullptr;
}

intptr_t SampleVideoFrame(CMVideoSampling* sampling, const VideoPixelBufferRef& frame, int* width, int* height)
{
    if (!sampling)
        return 0;
    // An inconsistent frame counts as no frame: the size becomes 0 by 0, the old texture still
    // goes and the answer is 0.
    sampling->cvImageBuffer = frame && frame->IsConsistent() ? frame : nullptr;
    const VideoPixelBuffer* image = sampling->cvImageBuffer.get();
    if (width)
        *width = image ? image->width : 0;
    if (height)
        *height = image ? image->height : 0;
    // With a render worker the texture is made on the context it hands over.
    OrrinGraphicsThreadScope graphics;
    // The previous frame's texture ends here, so a handle returned earlier must not be used after
    // the next sample. It leaves the cache's list before the flush, which therefore does not read
    // it back.
    if (sampling->cvTextureCacheTexture)
    {
        ReleaseCVTextureCacheTexture(sampling->cvTextureCacheTexture);
        sampling->cvTextureCacheTexture = nullptr;
        FlushCVTextureCache(sampling->cvTextureCache);
    }
    if (!image || !sampling->cvTextureCache)
        return 0;
    CVPixelBuffer* buffer = PixelBufferOf(*image);
    sampling->cvTextureCacheTexture =
        CreateTextureFromCVTextureCache(sampling->cvTextureCache, buffer, uint32_t(image->width), uint32_t(image->height));
    ReleaseCVPixelBuffer(buffer); // the cache texture holds it
    const intptr_t texture = CacheTexture(sampling);
    if (texture && !IsCVTextureMetal(sampling->cvTextureCacheTexture))
    {
        // The texture's parameters belong to the texture, which every context of the display shares.
        ScopedCurrentContext scope(GLContext::GetCurrent() ? nullptr : OrrinMainDisplayGLESContext());
        VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, GLuint(texture)));
        // The cache uploads only level 0, while GL's default minifying filter expects mipmaps;
        // without this the texture would be incomplete and sample as black.
        VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    return texture;
}

intptr_t VideoSamplingTexture(CMVideoSampling* sampling)
{
    return sampling ? CacheTexture(sampling) : 0;
}

bool VideoSamplingTextureFlipped(CMVideoSampling* sampling)
{
    if (!sampling)
        return false;
    if (sampling->cvTextureCacheTexture)
        return IsCVTextureFlipped(sampling->cvTextureCacheTexture);
    // A frame without a texture would be uploaded as GL's would: top row first, read from the bottom. Metal's
    // cache keeps the rows as the buffer does.
    return sampling->cvImageBuffer && !IsCVTextureCacheMetal(sampling->cvTextureCache);
}
