#pragma once

#include <string>

struct GraphicsCaps;

// Capability detection of the OpenGL ES 2 device; the context must be current.
void InitGLES2Caps(GraphicsCaps& caps);
// Its part that rests on the optional entry points (loaded here) and the multisample probe.
void FinishGLES2Caps(GraphicsCaps& caps);
// The part both GLES detections share: strings, memory, vertex limits, vendor flags and the start-up log.
void DetectGLRendererAndVendor(GraphicsCaps& caps);
// The fields both GLES detections set alike: limits, blend and render-to-texture flags, the texture formats whose
// test is the same extension on both.
void DetectGLESSharedCaps(GraphicsCaps& caps);
// The vendor flags of the renderer string, for both detections.
void ApplyGLESVendorFlags(GraphicsCaps& caps);
// Whether a colour texture of the format can be rendered to (an 8x8 framebuffer probe).
bool ProbeRenderTextureFormat(unsigned internalFormat, unsigned format, unsigned type);

// The pieces of the detection that depend only on the strings, for the tests.
// "OpenGL ES <digit...> <driver...>" gives "<driver...>", anything else "n/a".
std::string ParseGLDriverVersion(const std::string& version);
// The smallest power of two not below the memory, divided by 4; 0 for 0.
float VideoMemoryMBFromPhysical(int physicalMB);
// Vendor flags and the OpenGL ES 2 quirks that follow from the renderer and version strings.
void ApplyGLES2RendererFlags(GraphicsCaps& caps);
