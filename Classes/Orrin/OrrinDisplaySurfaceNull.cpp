/*
 * Stands in for a display when nothing is drawn: it keeps the sizes and two engine buffer records,
 * which Recreate makes and the destructor frees.
 */
#include "Classes/Orrin/OrrinDisplaySurfaceNull.h"

#include "Classes/ShellEngine.h"

OrrinDisplaySurfaceNull::~OrrinDisplaySurfaceNull()
{
    ShellEngine::FreeStandInSurface(engineColorBuffer);
    ShellEngine::FreeStandInSurface(engineDepthBuffer);
}

std::string OrrinDisplaySurfaceNull::StartupLine() const
{
    return "Graphics: the null device, nothing is drawn";
}

std::string OrrinDisplaySurfaceNull::SummaryName() const
{
    return "the null graphics device";
}

void OrrinDisplaySurfaceNull::Recreate(const RenderingSurfaceParams& params, HostSize screenSize)
{
    ApplyParams(params, screenSize);
    // As on the other devices, the buffers are made once there is an engine to hand them to.
    if (!ShellEngine::Get())
        return;
    // The present record goes in and the returned one takes its place, so later calls pass on what
    // earlier ones made. Both records use the target size, not the system size.
    engineColorBuffer = ShellEngine::CreateStandInColorSurface(engineColorBuffer, 0, 0, targetWidth, targetHeight,
                                                               use32BitColor != 0, msaaSamples, true);
    engineDepthBuffer = ShellEngine::CreateStandInDepthSurface(engineDepthBuffer, 0, targetWidth, targetHeight,
                                                               use24BitDepth != 0, msaaSamples, true);
}

bool OrrinDisplaySurfaceNull::ReadShownPicture(ImageRGBA8&, std::string* error) const
{
    // The caller may pass no error string; the result is false either way.
    if (error)
        *error = "the null graphics device draws nothing, so there is no frame to save";
    return false;
}
