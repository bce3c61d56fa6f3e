#pragma once

#include "Classes/Orrin/OrrinDisplaySurface.h"

// A display's surface on the null device, which draws nothing: its sizes and the engine's records of its buffers,
// with no context, drawable or GL object behind them (the machine may have no GL driver at all).
class OrrinDisplaySurfaceNull : public OrrinDisplaySurface
{
public:
    OrrinDisplaySurfaceNull() = default;
    ~OrrinDisplaySurfaceNull() override;

    bool StartEngineDevice(ShellEngine*, int, int) override { return true; }
    std::string StartupLine() const override;
    std::string SummaryName() const override;

    void Init(HostView*) override {}
    void Recreate(const RenderingSurfaceParams& params, HostSize screenSize) override;
    bool IsMade() const override { return engineColorBuffer != nullptr; }
    bool CanShowFrame() const override { return true; }
    // The engine's null device keeps a back buffer of its own; the records are the shell's alone.
    void SetMainBackBuffer(ShellEngine&) const override {}
    bool ReadShownPicture(ImageRGBA8& image, std::string* error) const override;
};
