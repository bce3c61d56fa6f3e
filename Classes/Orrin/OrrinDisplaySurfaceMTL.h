#pragma once

#include "Classes/Orrin/OrrinDisplaySurface.h"

class MetalCommandQueue;
class MetalDevice;
class MetalDrawable;
class MetalLayer;
class MetalTexture;

// A display's surface on the Metal device: the layer's drawable of the frame, with an offscreen target and a
// multisampled one when asked for. Every object it points at holds one reference of its own.
class OrrinDisplaySurfaceMTL : public OrrinDisplaySurface
{
public:
    OrrinDisplaySurfaceMTL() = default;
    ~OrrinDisplaySurfaceMTL() override;

    void InitCapabilities() override;
    void PrepareFrame() override;
    void FinishFrame() override;
    bool ShownAfterFinish() const override { return true; }
    bool FrameStepsOnWorker() const override;
    void RecordGraphicsCaps(ShellEngine& engine) const override;
    bool StartEngineDevice(ShellEngine* engine, int width, int height) override;
    std::string StartupLine() const override;
    std::string SummaryName() const override;

    void Init(HostView* view) override;
    void Recreate(const RenderingSurfaceParams& params, HostSize screenSize) override;
    bool IsMade() const override { return engineColorBuffer != nullptr; }
    bool CanShowFrame() const override { return layer != nullptr && engineDepthBuffer != nullptr; }
    void StartFrame() override;
    void EndFrame() override;
    void DrawBeforePresent() override;
    void Present() override;
    bool ReadShownPicture(ImageRGBA8& image, std::string* error) const override;
    CVTextureCache* CreateTextureCache() const override;

    MetalLayer* layer = nullptr;               // the shell window's, or headless drawables of its own
    MetalDevice* device = nullptr;             // the process's device
    MetalCommandQueue* commandQueue = nullptr;
    MetalDrawable* drawable = nullptr;         // this frame's; null between frames
    MetalTexture* systemColorRB = nullptr;     // the drawable's texture; null between frames
    MetalTexture* targetColorRT = nullptr;     // offscreen target; null without one
    MetalTexture* targetAAColorRT = nullptr;   // multisampled target; null without one
    MetalTexture* depthRB = nullptr;
    MetalTexture* stencilRB = nullptr;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
};
