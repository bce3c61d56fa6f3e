#pragma once

#include "Classes/Orrin/OrrinDisplaySurface.h"

class GLDrawable;

// A display's surface on an OpenGL ES device: the view's drawable behind a system framebuffer, with an offscreen
// target and a multisampled framebuffer when asked for, on a context of its own that shares the objects of the
// main context (the one the interface choice made, whose version is the interface's). A zero GL name means "not
// created".
class OrrinDisplaySurfaceGLES : public OrrinDisplaySurface
{
public:
    OrrinDisplaySurfaceGLES() = default;
    ~OrrinDisplaySurfaceGLES() override;

    void InitCapabilities() override;
    void PrepareFrame() override;
    void FinishFrame() override;
    void RecordGraphicsCaps(ShellEngine& engine) const override;
    bool StartEngineDevice(ShellEngine* engine, int width, int height) override;
    std::string StartupLine() const override;
    std::string SummaryName() const override;

    void Init(HostView* view) override;
    void Recreate(const RenderingSurfaceParams& params, HostSize screenSize) override;
    bool IsMade() const override { return systemFB != 0; }
    bool CanShowFrame() const override { return context != nullptr && systemFB != 0; }
    void StartFrame() override;
    void EndFrame() override;
    void Present() override;
    bool PresentOverlay() override;
    GLContext* GetContext() const override { return context; }
    unsigned GetSystemFramebuffer() const override { return systemFB; }
    bool ReadShownPicture(ImageRGBA8& image, std::string* error) const override;

    GLDrawable* layer = nullptr;  // not owned: the view's
    GLContext* context = nullptr; // owned
    unsigned systemFB = 0;
    unsigned systemColorRB = 0;
    unsigned targetFB = 0;
    unsigned targetColorRT = 0;
    unsigned msaaFB = 0;
    unsigned msaaColorRB = 0;
    unsigned depthRB = 0;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;

private:
    void PaintOverlay();
};
