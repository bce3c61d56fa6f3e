#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What the shell calls to hand its own OpenGL ES 3 objects to the OpenGL ES 3 device. Each does nothing (null,
// 0) unless that device is the one drawing. The shell keeps owning its GL objects: freeing a surface or the
// device deletes none of them.

// Its colour texture (when given) or render buffer as a surface: GL_RGBA8 with `use32Bit`, else GL_RGB565. An
// `existing` surface of the shell's keeps its texture id and is refreshed in place.
RenderSurfaceHandle CreateExternalColorSurfaceGLES30(RenderSurfaceHandle existing, unsigned glTexture,
                                                     unsigned glRenderbuffer, int width, int height, bool use32Bit,
                                                     int samples, bool backBuffer);
// Its depth buffer: depth with stencil with `use24Bit`, else 16-bit depth.
RenderSurfaceHandle CreateExternalDepthSurfaceGLES30(RenderSurfaceHandle existing, unsigned glTexture,
                                                     unsigned glRenderbuffer, int width, int height, bool use24Bit,
                                                     int samples, bool backBuffer);
void DestroyExternalSurfaceGLES30(RenderSurfaceHandle surface);
// Its framebuffer of the pair (either may be null): cached for them, never deleted by the device.
void CreateExternalFramebufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth, unsigned framebuffer);
// The pair's framebuffer (made and attached when the shell registered none) becomes the back buffer, which
// takes their sizes; `bind` also makes it the target, to be cleared before its first use.
void SetBackBufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth, bool bind = false);
