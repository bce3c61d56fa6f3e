#pragma once

#include <cstdint>
#include <string>

class OrrinDisplaySurfaceMTL;
struct ImageRGBA8;

// Capabilities of the Metal path: multisampling only.
void InitRenderingMTL();

// The parts of a surface; each create first releases what it replaces.
void CreateSystemSurfaceMTL(OrrinDisplaySurfaceMTL* surface);
void DestroySystemSurfaceMTL(OrrinDisplaySurfaceMTL* surface);
void CreateTargetSurfaceMTL(OrrinDisplaySurfaceMTL* surface);
void DestroyTargetSurfaceMTL(OrrinDisplaySurfaceMTL* surface);
void CreateDepthBufferMTL(OrrinDisplaySurfaceMTL* surface);
void DestroyDepthBufferMTL(OrrinDisplaySurfaceMTL* surface);
void CreateEngineBuffersMTL(OrrinDisplaySurfaceMTL* surface);
void DestroyEngineBuffersMTL(OrrinDisplaySurfaceMTL* surface);

// Frame steps. Prepare numbers the frame and starts the device's frame on the main display's buffers; the
// device then asks for Start on every display (each takes its drawable); End gives the drawables back and
// Teardown commits the frame's command buffer.
void PrepareFrameRenderingMTL(OrrinDisplaySurfaceMTL* main);
void StartFrameRenderingMTL(OrrinDisplaySurfaceMTL* surface);
void PreparePresentMTL(OrrinDisplaySurfaceMTL* surface);
// A frame drawn at a lower resolution is scaled into the drawable by the engine, on the main thread before the
// present is queued (a render worker is sent the copy; the present may run there).
void CopyLowerResTargetMTL(OrrinDisplaySurfaceMTL* surface);
void PresentMTL(OrrinDisplaySurfaceMTL* surface);
void EndFrameRenderingMTL(OrrinDisplaySurfaceMTL* surface);
void TeardownRenderingMTL();

// The process's frame number: 0 at start, the first frame is 1.
int32_t MetalFrameNumber();

// What the display shows: the layer's last presented picture once the GPU finished it, rows top first.
bool ReadShownPictureMTL(const OrrinDisplaySurfaceMTL* surface, ImageRGBA8& image, std::string* error);
// Waits for the last committed frame and drops it (the device and layer are about to go).
void ForgetLastFrameMTL();
