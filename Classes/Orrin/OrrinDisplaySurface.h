#pragma once

#include "Classes/OrrinRenderingAPI.h"

#include <cstdint>

class GLContext;
class GLDrawable;
struct CVTextureCache;
struct CVTextureCacheTexture;
struct CVPixelBuffer;
struct ShellRenderSurface;
class MetalLayer;
class MetalDevice;
class MetalCommandQueue;
class MetalDrawable;
class MetalTexture;

// The rendering surface of one display, shared by both interfaces. Plain data: the record is one
// zero-filled allocation big enough for either variant, and a zero GL name means "not created".
struct OrrinDisplaySurfaceBase
{
    ShellRenderSurface* engineColorBuffer; // what the engine renders the frame into
    ShellRenderSurface* engineDepthBuffer;
    ShellRenderSurface* systemColorBuffer; // the displayed buffer; null while the engine renders straight into it
    ShellRenderSurface* systemDepthBuffer; // its companion, without storage

    CVTextureCache* cvTextureCache; // only while the offscreen target comes from the texture cache
    CVTextureCacheTexture* cvTextureCacheTexture;
    CVPixelBuffer* cvPixelBuffer;

    uint32_t targetWidth;
    uint32_t targetHeight;
    uint32_t systemWidth;
    uint32_t systemHeight;

    int32_t msaaSamples; // below 2: no multisampling
    int32_t useCVTextureCache;
    int32_t use32BitColor; // 0: 16-bit 5-6-5
    int32_t use24BitDepth; // 0: 16-bit depth
    int32_t allowScreenshot;

    int32_t api; // OrrinRenderingAPI
};

struct OrrinDisplaySurfaceGLES : OrrinDisplaySurfaceBase
{
    GLDrawable* layer;  // not owned
    GLContext* context; // owned
    unsigned systemFB;
    unsigned systemColorRB;
    unsigned targetFB;
    unsigned targetColorRT;
    unsigned msaaFB;
    unsigned msaaColorRB;
    unsigned depthRB;
    unsigned colorFormat;
    unsigned depthFormat;
};

// The Metal variant shares the record's allocation. Owned objects hold one reference each.
struct OrrinDisplaySurfaceMTL : OrrinDisplaySurfaceBase
{
    MetalLayer* layer;                 // not owned
    MetalDevice* device;               // the process's device
    MetalCommandQueue* commandQueue;   // owned
    MetalDrawable* drawable;           // this frame's; null between frames
    MetalTexture* systemColorRB;       // the drawable's texture; null between frames
    MetalTexture* targetColorRT;       // offscreen target; null without one
    MetalTexture* targetAAColorRT;     // multisampled target; null without one
    MetalTexture* depthRB;
    MetalTexture* stencilRB;
    unsigned colorFormat;
    unsigned depthFormat;
};

constexpr unsigned kOrrinDisplaySurfaceSize =
    sizeof(OrrinDisplaySurfaceGLES) > sizeof(OrrinDisplaySurfaceMTL) ? sizeof(OrrinDisplaySurfaceGLES)
                                                                       : sizeof(OrrinDisplaySurfaceMTL);
