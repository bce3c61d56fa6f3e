#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

#include "Platform/GL/GLUtilities.h"

// GL functions beyond the OpenGL ES 2 core, looked up by name at device start; null when the driver lacks them.
struct GLESEntryPoints
{
    PFNGLPUSHGROUPMARKEREXTPROC pushGroupMarker = nullptr;
    PFNGLPOPGROUPMARKEREXTPROC popGroupMarker = nullptr;
    void(GL_APIENTRY* alphaFuncQCOM)(GLenum func, GLclampf ref) = nullptr;
    PFNGLQUERYCOUNTEREXTPROC queryCounter = nullptr;
    PFNGLGETQUERYOBJECTUI64VEXTPROC getQueryObjectui64v = nullptr;
    PFNGLDEBUGMESSAGECONTROLKHRPROC debugMessageControl = nullptr;
    PFNGLDEBUGMESSAGECALLBACKKHRPROC debugMessageCallback = nullptr;

    PFNGLGENQUERIESEXTPROC genQueries = nullptr;
    PFNGLDELETEQUERIESEXTPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYEXTPROC beginQuery = nullptr;
    PFNGLENDQUERYEXTPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVEXTPROC getQueryObjectuiv = nullptr;
    PFNGLGETPROGRAMBINARYOESPROC getProgramBinary = nullptr;
    PFNGLPROGRAMBINARYOESPROC programBinary = nullptr;
    PFNGLMAPBUFFERRANGEEXTPROC mapBufferRange = nullptr;
    PFNGLFLUSHMAPPEDBUFFERRANGEEXTPROC flushMappedBufferRange = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmapBuffer = nullptr;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer = nullptr;
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    PFNGLDRAWBUFFERSNVPROC drawBuffers = nullptr;
    // Filled by the multisample probe.
    void* renderbufferStorageMultisample = nullptr;
    void* resolveMultisampleFramebuffer = nullptr;
    void* framebufferTexture2DMultisample = nullptr;
    // Core in OpenGL ES 3 only.
    void* getActiveUniformBlockiv = nullptr;
    void* getActiveUniformBlockName = nullptr;
    void* uniformBlockBinding = nullptr;
    void* getActiveUniformsiv = nullptr;
    void* bindBufferBase = nullptr;
};

GLESEntryPoints& GetGLESEntryPoints();

// The marker, alpha-test, timer and debug entries.
void LoadGLExtensionEntryPoints(GLESEntryPoints& table);
// Everything of the table that OpenGL ES 2 reaches through extensions.
void LoadGLESEntryPoints(GLESEntryPoints& table);
// The OpenGL ES 3 core entries, over what `LoadGLESEntryPoints` found: core names win over extension ones.
void LoadGLES3CoreEntryPoints(GLESEntryPoints& table);

// A whole space-delimited name of the driver's extension text (read once and kept).
bool HasGLExtension(const char* name);
// The same test on a given extension text; a null text has no extensions.
bool HasGLExtensionInText(const char* text, const char* name);
// Forgets the kept extension text (a new context, tests).
void ResetGLExtensionCache();
const char* GetGLExtensionText();

// The first position at or after start where the needle occurs, -1 when none.
int FindSubstring(const std::string& text, const char* needle, size_t start, size_t needleLength);
