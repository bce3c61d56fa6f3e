#pragma once

#include <string>

struct ImageRGBA8;

// The address of a GL function by name, null when absent: the process's own symbols first (the core functions it
// links), then the EGL lookup that also reaches extension functions.
void* LookupGLEntryPoint(const char* name);

// "GL_INVALID_ENUM" and so on; "unknown GL error" for codes outside the table.
const char* GLErrorName(unsigned error);

// Reads and clears every pending GL error; each is printed to standard output as
// "OpenGLES error 0x%04X in %s:%i\n". Returns the first error, 0 when there was none.
unsigned GLReportErrors(const char* file, int line);

// Reads a rectangle of the bound read framebuffer as RGBA8 (glReadPixels), bottom row first. Fails with a
// text when no context is current, the framebuffer is incomplete or GL reports an error.
bool GLReadPixelsRGBA8(int x, int y, int width, int height, ImageRGBA8& out, std::string* error = nullptr);
