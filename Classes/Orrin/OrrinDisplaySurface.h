#pragma once

#include "Classes/OrrinRenderingAPI.h"

#include <cstdint>

class GLContext;
class GLDrawable;
struct CVTextureCache;
struct CVTextureCacheTexture;
struct CVPixelBuffer;
struct ShellRenderSurface;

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

// The Metal variant keeps its place in the record so both share one allocation; no Metal device exists here.
struct OrrinDisplaySurfaceMTL : OrrinDisplaySurfaceBase
{
    void* layer;
    void* device;
    void* commandQueue;
    void* drawable;
    void* systemColorRB;
    void* targetColorRT;
    void* targetAAColorRT;
    void* depthRB;
    void* stencilRB;
    unsigned colorFormat;
    unsigned depthFormat;
};

constexpr unsigned kOrrinDisplaySurfaceSize =
    sizeof(OrrinDisplaySurfaceGLES) > sizeof(OrrinDisplaySurfaceMTL) ? sizeof(OrrinDisplaySurfaceGLES)
                                                                       : sizeof(OrrinDisplaySurfaceMTL);
