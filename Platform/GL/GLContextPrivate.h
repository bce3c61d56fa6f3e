#pragma once

// The two context backends behind GLContext; only GLContext.cpp calls them.

#include "Platform/GL/GLContext.h"

namespace GLBackendEGL
{
void* CreateContext(GLESVersion version, void* share, std::string* error);
void DestroyContext(void* context);
// A null context releases the calling thread's current one.
bool MakeCurrent(void* context, std::string* error);
void* GetProcAddress(const char* name);
}

namespace GLBackendSDL
{
void* CreateContext(GLWindow& window, GLESVersion version, void* share, std::string* error);
void DestroyContext(void* context);
bool MakeCurrent(GLWindow* window, void* context, std::string* error);
// For the current context.
void SetSwapInterval(int interval);
void SwapWindow(GLWindow& window);
void* GetProcAddress(const char* name);
}
