/*
 * Implements reference-counted pixel buffers in CPU memory and textures made from them, either in
 * GL or in Metal. A cache is bound to one interface when it is created, and later calls branch on
 * whether it has a Metal device. Making a texture uploads a copy of the buffer's bytes, so
 * rendering into the texture reaches the buffer only when the cache is flushed. Each texture holds
 * a reference to its cache and buffer, which lets callers release their own handles in whatever
 * order suits them. The counts are plain integers, so changes to them must not overlap between
 * threads.
 */
#include "Classes/Orrin/CVTextureCache.h"

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

struct CVPixelBuffer
{
    // The creator's reference; each texture made over the buffer adds one more.
    int refs = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    // Tightly packed, width * 4 bytes a row with the top row first, so its size is always width *
    // height * 4.
    std::vector<uint8_t> bgra;
};

// A cache serves one interface: the main display's GL context, or the process's Metal device (retained).
struct CVTextureCache
{
    int refs = 1;
    // Made current for uploads, flushes and texture deletion, so it has to outlive the cache and
    // the cache's textures.
    GLContext* context = nullptr; // not owned: the main display's
    MetalDevice* metalDevice = nullptr;
    // Plain pointers that add no reference; a texture takes itself off the list when its last
    // reference goes.
    std::vector<CVTextureCacheTexture*> textures;
};

struct CVTextureCacheTexture
{
    int refs = 1;
    CVTextureCache* cache = nullptr;
    CVPixelBuffer* buffer = nullptr;
    // Set for a GL texture, while metal is set for a Metal one; the other field keeps its empty
    // value, and the accessors rely on that.
    unsigned name = 0;
    MetalTexture* metal = nullptr; // owned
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
    // Exchanges bytes 0 and 2 of each pixel, so B, G, R, A = 10, 20, 30, 255 becomes 30, 20, 10,
    // 255. The same swap turns it back, which is why upload and readback share it.
    for (size_t i = 0; i < count; ++i)
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}

// The texture holds its cache and its buffer while it lives; the cache lists it for flushes.
CVTextureCacheTexture* Adopt(CVTextureCache* cache, CVPixelBuffer* buffer, CVTextureCacheTexture* t)
{
    t->cache = cache;
    Retain(cache);
    t->buffer = buffer;
    RetainCVPixelBuffer(buffer);
    cache->textures.push_back(t);
    return t;
}

MetalRegion WholeRegion(const CVPixelBuffer* b)
{
    MetalRegion region;
    region.size.width = b->width;
    region.size.height = b->height;
    return region;
}

// Metal keeps rows top first, as the buffer does, and takes the BGRA bytes as they are.
CVTextureCacheTexture* CreateMetalCacheTexture(CVTextureCache* cache, CVPixelBuffer* buffer)
{
    MetalTextureDescriptor d;
    d.pixelFormat = kMetalPixelFormatBGRA8Unorm;
    d.width = buffer->width;
    d.height = buffer->height;
    std::string error;
    MetalTexture* texture = cache->metalDevice->NewTexture(d, &error);
    if (texture == nullptr || !texture->ReplaceRegion(WholeRegion(buffer), 0, 0, buffer->bgra.data(),
                                                      size_t(buffer->width) * 4, 0, &error))
    {
        // No cache texture owns it yet, so the reference from NewTexture is given back here and
        // the cache stays as it was.
        if (texture != nullptr)
            texture->Release();
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6683);
        return nullptr;
    }
    CVTextureCacheTexture* t = new CVTextureCacheTexture;
    t->metal = texture;
    return t;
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
    // The main display's surface makes the cache of its device; without a display (the engine on a context of its
    // own) the cache serves the context the engine draws on.
    DisplayConnection* main = DisplayManager::Exists() ? DisplayManager::Instance()->mainDisplay() : nullptr;
    if (main && main->surface())
        return main->surface()->CreateTextureCache();
    // When a display manager exists but its main display has no surface, null is passed on
    // purpose: the result is the message and no cache, not a cache on whatever context happens to
    // be current.
    return CreateCVTextureCacheForGL(DisplayManager::Exists() ? nullptr : GLContext::GetCurrent());
}

CVTextureCache* CreateCVTextureCacheForGL(GLContext* context)
{
    if (!context)
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreate: %d\n", -6661);
        return nullptr;
    }
    CVTextureCache* cache = new CVTextureCache;
    cache->context = context;
    return cache;
}

CVTextureCache* CreateCVTextureCacheForMetal(MetalDevice* device)
{
    if (!device)
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreate: %d\n", -6661);
        return nullptr;
    }
    CVTextureCache* cache = new CVTextureCache;
    // Paired with the Release made when the cache's last reference goes.
    device->Retain();
    cache->metalDevice = device;
    return cache;
}

void FlushCVTextureCache(CVTextureCache* cache)
{
    if (!CanUseCVTextureCache() || !cache)
        return;
    if (cache->metalDevice)
    {
        // What was rendered into the textures goes back into their buffers for the CPU to read.
        for (CVTextureCacheTexture* t : cache->textures)
        {
            CVPixelBuffer* b = t->buffer;
            std::string error;
            if (!t->metal->GetBytes(b->bgra.data(), size_t(b->width) * 4, WholeRegion(b), 0, 0, &error))
                fprintf(stderr, "The texture cache could not read a texture back: %s\n", error.c_str());
        }
        return;
    }
    ScopedCurrentContext scope(cache->context);
    if (!GLContext::GetCurrent())
        return;
    GLint previous = 0;
    // The caller's read framebuffer is remembered, because a temporary one is bound to reach the
    // textures' pixels.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    for (CVTextureCacheTexture* t : cache->textures)
    {
        CVPixelBuffer* b = t->buffer;
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        // A texture that cannot be read through a framebuffer is skipped, and its buffer keeps the
        // bytes it had.
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            continue;
        // GL rows run bottom up; the buffer is top first.
        std::vector<uint8_t> rows(size_t(b->width) * b->height * 4);
        // Rows of four-byte pixels are always a multiple of 4 bytes, so GL's default pack
        // alignment adds no padding and the vector's size is exact.
        glReadPixels(0, 0, (GLsizei)b->width, (GLsizei)b->height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        size_t stride = size_t(b->width) * 4;
        // With a height of 3, buffer row 0 comes from read row 2, row 1 from row 1 and row 2 from
        // row 0.
        for (uint32_t y = 0; y < b->height; ++y)
            std::copy_n(rows.data() + (b->height - 1 - y) * stride, stride, b->bgra.data() + y * stride);
        SwapRedBlue(b->bgra.data(), size_t(b->width) * b->height);
    }
    // Rebinding comes before deletion, since deleting the framebuffer while bound would leave the
    // binding at 0.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    glDeleteFramebuffers(1, &fb);
}

CVTextureCacheTexture* CreateTextureFromCVTextureCache(CVTextureCache* cache, CVPixelBuffer* buffer, uint32_t width,
                                                       uint32_t height)
{
    if (!CanUseCVTextureCache() || !cache || !buffer)
        return nullptr;
    // The upload reads width * height * 4 bytes from the buffer's copy, so a larger size would run
    // past its end.
    if (width != buffer->width || height != buffer->height)
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6683);
        return nullptr;
    }
    if (cache->metalDevice)
    {
        CVTextureCacheTexture* t = CreateMetalCacheTexture(cache, buffer);
        // Adopted only on success, so a failed creation changes neither reference count.
        return t ? Adopt(cache, buffer, t) : nullptr;
    }
    ScopedCurrentContext scope(cache->context);
    if (!GLContext::GetCurrent())
    {
        fprintf(stderr, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6661);
        return nullptr;
    }
    // The swap is done on a copy, because the buffer has to stay BGRA for its other readers.
    std::vector<uint8_t> rgba(buffer->bgra);
    SwapRedBlue(rgba.data(), size_t(width) * height);
    CVTextureCacheTexture* t = new CVTextureCacheTexture;
    glGenTextures(1, &t->name);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)width, (GLsizei)height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The binding is left at 0, not at what it was before; a caller drawing on this context has to
    // bind its own texture again.
    glBindTexture(GL_TEXTURE_2D, 0);
    return Adopt(cache, buffer, t);
}

unsigned GetGLTextureFromCVTextureCache(CVTextureCacheTexture* texture)
{
    assert((!texture || !texture->metal) && "a GL texture of the cache");
    return texture && CanUseCVTextureCache() ? texture->name : 0;
}

void* GetMetalTextureFromCVTextureCache(CVTextureCacheTexture* texture)
{
    assert((!texture || !texture->name) && "a Metal texture of the cache");
    return texture ? texture->metal : nullptr;
}

uintptr_t GetTextureFromCVTextureCache(CVTextureCacheTexture* texture)
{
    // A null texture is not Metal, so it takes the GL path and answers 0.
    if (IsCVTextureMetal(texture))
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

bool IsCVTextureMetal(const CVTextureCacheTexture* texture)
{
    return texture != nullptr && IsCVTextureCacheMetal(texture->cache);
}

bool IsCVTextureCacheMetal(const CVTextureCache* cache)
{
    return cache != nullptr && cache->metalDevice != nullptr;
}

CVPixelBuffer* CreatePixelBufferForCVTextureCache(uint32_t width, uint32_t height)
{
    // The upper limit keeps the largest buffer at 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return nullptr;
    CVPixelBuffer* b = new CVPixelBuffer;
    b->width = width;
    b->height = height;
    // The product is formed in size_t so that it is not cut to 32 bits, and the pixels start as
    // zeros.
    b->bgra.assign(size_t(width) * height * 4, 0);
    return b;
}

CVTextureCacheTexture* CreateReadableRTFromCVTextureCache(CVTextureCache* cache, uint32_t width, uint32_t height,
                                                          CVPixelBuffer** outBuffer)
{
    CVPixelBuffer* buffer = CreatePixelBufferForCVTextureCache(width, height);
    // With outBuffer the caller owns the buffer's first reference, even when no texture could be
    // made. Without it that reference is dropped below, leaving the texture as the only holder, or
    // freeing the buffer if there is no texture.
    if (outBuffer)
        *outBuffer = buffer;
    CVTextureCacheTexture* texture = CreateTextureFromCVTextureCache(cache, buffer, width, height);
    if (!outBuffer && buffer)
        ReleaseCVPixelBuffer(buffer);
    return texture;
}

bool IsCVTextureFlipped(CVTextureCacheTexture* texture)
{
    // Textures are filled top row first: GL counts rows from the bottom, Metal from the top.
    return !(texture && texture->metal);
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
    // Each living texture holds a reference, so the count reaches zero only once the texture list
    // is empty.
    if (!cache || --cache->refs > 0)
        return;
    if (cache->metalDevice)
        cache->metalDevice->Release();
    delete cache;
}

void ReleaseCVTextureCacheTexture(CVTextureCacheTexture* t)
{
    if (!t || --t->refs > 0)
        return;
    // The cache is needed until the end: its context deletes the GL name and its list drops the
    // texture. Its reference goes after both, since that release may delete the cache.
    CVTextureCache* cache = t->cache;
    if (t->metal)
    {
        t->metal->Release();
    }
    else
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
    // The surface itself must not be null. Each field is cleared after its release, so a repeated
    // call does nothing.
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
