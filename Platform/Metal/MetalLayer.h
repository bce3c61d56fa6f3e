#pragma once

#include <functional>

#include "Platform/Metal/MetalDevice.h"

class MetalLayer;

// The picture of one frame on a layer: its texture is drawn into, then the drawable is presented by a command
// buffer (PresentDrawable). It goes back to its layer once that command buffer is done.
class MetalDrawable : public MetalObject
{
public:
    virtual MetalTexture* GetTexture() const = 0;
    virtual MetalLayer* GetLayer() const = 0;
};

// Makes the window's surface on the device's instance (a VkInstance, as a pointer) and returns it (a VkSurfaceKHR
// handle), 0 when it cannot.
using MetalSurfaceFactory = std::function<uint64_t(void* instance)>;

// The displayed pictures of a view: up to three drawables of pixel format BGRA8Unorm, textures of the layer's own
// (readable, as the layer is not framebuffer-only). On a window a presented drawable is scaled into the window's
// surface image (or, where the surface cannot be written by a blit, the drawables are those images, at the
// window's size, and cannot be read).
class MetalLayer : public MetalObject
{
public:
    static constexpr int kMaximumDrawableCount = 3;

    static MetalLayer* CreateHeadless(MetalDevice* device);
    // Null with a message when the device cannot present to the window's surface.
    static MetalLayer* CreateForWindow(MetalDevice* device, const MetalSurfaceFactory& makeSurface,
                                       std::string* error = nullptr);

    virtual MetalDevice* GetDevice() const = 0;
    virtual MetalPixelFormat GetPixelFormat() const = 0;
    virtual void SetDrawableSize(uint32_t width, uint32_t height) = 0;
    virtual MetalSize GetDrawableSize() const = 0;
    // How long NextDrawable waits for a drawable to come back; negative: until one does. A window's layer waits a
    // second by default; a headless layer waits for its drawable, so its frames never depend on the machine's speed.
    virtual void SetDrawableTimeout(double seconds) = 0;
    // The next free drawable; null when none came back within the timeout.
    virtual MetalDrawable* NextDrawable() = 0;
    // Presented frames so far.
    virtual int64_t GetPresentedCount() const = 0;
    // The texture of the drawable presented last (its pixels stay until the layer hands that drawable out
    // again); null before the first and where the drawables are a window's images.
    virtual MetalTexture* GetLastPresentedTexture() const = 0;
};
