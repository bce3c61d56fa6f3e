#include "Classes/Orrin/CVTextureCache.h"

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Platform/GL/GLContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <vector>

struct CVPixelBuffer
{
    int refs = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bgra;
};

struct CVTextureCache
{
    int refs = 1;
    GLContext* context = nullptr; // not owned: the main display's
    std::vector<CVTextureCacheTexture*> textures;
};

struct CVTextureCacheTexture
{
    int refs = 1;
    CVTextureCache* cache = nullptr;
    CVPixelBuffer* buffer = nullptr;
    unsigned name = 0;
};

namespace
{
void Retain(CVTextureCache* cache)
{
    ++cache->refs;
}

// GL textures here take RGBA; the buffers keep the platform's BGRA order.
void SwapRedBlue(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}
} // namespace

bool CanUseCVTextureCache()
{
    return true;
}

CVTextureCache* CreateCVTextureCache()
{
    if (!CanUseCVTextureCache())
        return nullptr;
    GLContext* context = OrrinMainDisplayGLESContext();
    if (!context)
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreate: %d\n", -6661);
        return nullptr;
    }
    CVTextureCache* cache = new CVTextureCache;
    cache->context = context;
    return cache;
}

void FlushCVTextureCache(CVTextureCache* cache)
{
    if (!CanUseCVTextureCache() || !cache)
        return;
    ScopedCurrentContext scope(cache->context);
    if (!GLContext::GetCurrent())
        return;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    for (CVTextureCacheTexture* t : cache->textures)
    {
        CVPixelBuffer* b = t->buffer;
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            continue;
        // GL rows run bottom up; the buffer is top first.
        std::vector<uint8_t> rows(size_t(b->width) * b->height * 4);
        glReadPixels(0, 0, (GLsizei)b->width, (GLsizei)b->height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        size_t stride = size_t(b->width) * 4;
        for (uint32_t y = 0; y < b->height; ++y)
            std::copy_n(rows.data() + (b->height - 1 - y) * stride, stride, b->bgra.data() + y * stride);
        SwapRedBlue(b->bgra.data(), size_t(b->width) * b->height);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    glDeleteFramebuffers(1, &fb);
}

CVTextureCacheTexture* CreateTextureFromCVTextureCache(CVTextureCache* cache, CVPixelBuffer* buffer, uint32_t width,
                                                       uint32_t height)
{
    if (!CanUseCVTextureCache() || !cache || !buffer)
        return nullptr;
    if (width != buffer->width || height != buffer->height)
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6683);
        return nullptr;
    }
    ScopedCurrentContext scope(cache->context);
    if (!GLContext::GetCurrent())
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6661);
        return nullptr;
    }
    std::vector<uint8_t> rgba(buffer->bgra);
    SwapRedBlue(rgba.data(), size_t(width) * height);
    CVTextureCacheTexture* t = new CVTextureCacheTexture;
    glGenTextures(1, &t->name);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)width, (GLsizei)height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    t->cache = cache;
    Retain(cache);
    t->buffer = buffer;
    RetainCVPixelBuffer(buffer);
    cache->textures.push_back(t);
    return t;
}

unsigned GetGLTextureFromCVTextureCache(CVTextureCacheTexture* texture)
{
    assert(OrrinSelectedRenderingAPI() != apiMetal && "OrrinSelectedRenderingAPI() != apiMetal");
    return texture && CanUseCVTextureCache() ? texture->name : 0;
}

void* GetMetalTextureFromCVTextureCache(CVTextureCacheTexture*)
{
    assert(OrrinSelectedRenderingAPI() == apiMetal && "OrrinSelectedRenderingAPI() == apiMetal");
    return nullptr;
}

uintptr_t GetTextureFromCVTextureCache(CVTextureCacheTexture* texture)
{
    if (OrrinSelectedRenderingAPI() == apiMetal)
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

CVPixelBuffer* CreatePixelBufferForCVTextureCache(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return nullptr;
    CVPixelBuffer* b = new CVPixelBuffer;
    b->width = width;
    b->height = height;
    b->bgra.assign(size_t(width) * height * 4, 0);
    return b;
}

CVTextureCacheTexture* CreateReadableRTFromCVTextureCache(CVTextureCache* cache, uint32_t width, uint32_t height,
                                                          CVPixelBuffer** outBuffer)
{
    CVPixelBuffer* buffer = CreatePixelBufferForCVTextureCache(width, height);
    if (outBuffer)
        *outBuffer = buffer;
    CVTextureCacheTexture* texture = CreateTextureFromCVTextureCache(cache, buffer, width, height);
    if (!outBuffer && buffer)
        ReleaseCVPixelBuffer(buffer);
    return texture;
}

bool IsCVTextureFlipped(CVTextureCacheTexture*)
{
    // Textures are filled top row first while GL counts rows from the bottom.
    return true;
}

uint32_t CVPixelBufferGetWidth(const CVPixelBuffer* buffer)
{
    return buffer ? buffer->width : 0;
}

uint32_t CVPixelBufferGetHeight(const CVPixelBuffer* buffer)
{
    return buffer ? buffer->height : 0;
}

uint8_t* CVPixelBufferGetBaseAddress(CVPixelBuffer* buffer)
{
    return buffer ? buffer->bgra.data() : nullptr;
}

CVPixelBuffer* CVTextureCacheTextureGetBuffer(CVTextureCacheTexture* texture)
{
    return texture ? texture->buffer : nullptr;
}

void ReleaseCVTextureCache(CVTextureCache* cache)
{
    if (cache && --cache->refs == 0)
        delete cache;
}

void ReleaseCVTextureCacheTexture(CVTextureCacheTexture* t)
{
    if (!t || --t->refs > 0)
        return;
    CVTextureCache* cache = t->cache;
    {
        ScopedCurrentContext scope(cache->context);
        if (GLContext::GetCurrent() && t->name)
            glDeleteTextures(1, &t->name);
    }
    cache->textures.erase(std::remove(cache->textures.begin(), cache->textures.end(), t), cache->textures.end());
    ReleaseCVPixelBuffer(t->buffer);
    ReleaseCVTextureCache(cache);
    delete t;
}

void ReleaseCVPixelBuffer(CVPixelBuffer* buffer)
{
    if (buffer && --buffer->refs == 0)
        delete buffer;
}

void RetainCVPixelBuffer(CVPixelBuffer* buffer)
{
    if (buffer)
        ++buffer->refs;
}

void ReleaseSurfaceCVTextureCache(OrrinDisplaySurfaceBase* s)
{
    if (s->cvTextureCacheTexture)
        ReleaseCVTextureCacheTexture(s->cvTextureCacheTexture);
    s->cvTextureCacheTexture = nullptr;
    if (s->cvPixelBuffer)
        ReleaseCVPixelBuffer(s->cvPixelBuffer);
    s->cvPixelBuffer = nullptr;
    if (s->cvTextureCache)
        ReleaseCVTextureCache(s->cvTextureCache);
    s->cvTextureCache = nullptr;
}
