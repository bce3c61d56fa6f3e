#pragma once

#include <cstdint>

// Pixel buffers (CPU memory, 32-bit BGRA) and a texture cache that makes textures over them: GL textures on the
// main display's context, or Metal textures of the process's Metal device, as the main display's surface makes it.
// Each handle comes with one reference that the caller gives back through its release function; a cache texture
// holds its cache and its buffer while it lives.
struct CVTextureCache;
struct CVTextureCacheTexture;
struct CVPixelBuffer;

bool CanUseCVTextureCache();
// The main display's surface's cache (OrrinDisplaySurface::CreateTextureCache); null (with a message) when its
// device has none.
CVTextureCache* CreateCVTextureCache();
// The two kinds the surfaces make: over a GL context, or over the Metal device; null (with a message) without one.
class GLContext;
class MetalDevice;
CVTextureCache* CreateCVTextureCacheForGL(GLContext* context);
CVTextureCache* CreateCVTextureCacheForMetal(MetalDevice* device);
// Copies what was rendered into the cache's textures back into their pixel buffers.
void FlushCVTextureCache(CVTextureCache* cache);
CVTextureCacheTexture* CreateTextureFromCVTextureCache(CVTextureCache* cache, CVPixelBuffer* buffer, uint32_t width,
                                                       uint32_t height);
// The texture over the buffer for each device's surface: the GL name, or the Metal texture (not retained).
unsigned GetGLTextureFromCVTextureCache(CVTextureCacheTexture* texture);
void* GetMetalTextureFromCVTextureCache(CVTextureCacheTexture* texture);
// Whichever of the two the texture is.
uintptr_t GetTextureFromCVTextureCache(CVTextureCacheTexture* texture);
// The texture was made by a cache of the Metal device (its cache serves one interface); false for null.
bool IsCVTextureMetal(const CVTextureCacheTexture* texture);
bool IsCVTextureCacheMetal(const CVTextureCache* cache);
CVPixelBuffer* CreatePixelBufferForCVTextureCache(uint32_t width, uint32_t height);
CVTextureCacheTexture* CreateReadableRTFromCVTextureCache(CVTextureCache* cache, uint32_t width, uint32_t height,
                                                          CVPixelBuffer** outBuffer);
bool IsCVTextureFlipped(CVTextureCacheTexture* texture);

uint32_t CVPixelBufferGetWidth(const CVPixelBuffer* buffer);
uint32_t CVPixelBufferGetHeight(const CVPixelBuffer* buffer);
// Rows top first, four bytes B, G, R, A per pixel.
uint8_t* CVPixelBufferGetBaseAddress(CVPixelBuffer* buffer);
CVPixelBuffer* CVTextureCacheTextureGetBuffer(CVTextureCacheTexture* texture);

void ReleaseCVTextureCache(CVTextureCache* cache);
void ReleaseCVTextureCacheTexture(CVTextureCacheTexture* texture);
void ReleaseCVPixelBuffer(CVPixelBuffer* buffer);
// A display surface's cache texture, pixel buffer and cache, released in that order and cleared.
struct OrrinDisplaySurfaceBase;
void ReleaseSurfaceCVTextureCache(OrrinDisplaySurfaceBase* surface);
void RetainCVPixelBuffer(CVPixelBuffer* buffer);
