/*
 * Looks up optional GL functions by name and answers questions about the driver's extension text.
 * The ES 2 load clears the table and tries extension names, and the ES 3 load then runs over the
 * result and replaces what it finds under core names. The extension text is cached in file-level
 * state on the first query, so a new context needs a reset before it is asked.
 */
#include "Runtime/GLES/GLESEntryPoints.h"

#include <cstring>
#include <type_traits>

namespace
{
GLESEntryPoints g_EntryPoints;
std::string g_ExtensionText;
bool g_ExtensionTextRead = false;
bool g_ExtensionTextNull = false;

template <class Function>
void Load(Function& entry, const char* name)
{
    entry = reinterpret_cast<Function>(LookupGLEntryPoint(name));
}

template <class Function>
void LoadAnySuffix(Function& entry, const std::string& name)
{
    // The first name that resolves wins. When none does, the last lookup has stored null, so the
    // entry ends as null rather than keeping an older pointer.
    for (const char* suffix : {"", "KHR", "OES", "EXT", "NV"})
    {
        Load(entry, (name + suffix).c_str());
        if (entry != nullptr)
            return;
    }
}
} // namespace

GLESEntryPoints& GetGLESEntryPoints()
{
    return g_EntryPoints;
}

void LoadGLExtensionEntryPoints(GLESEntryPoints& table)
{
    Load(table.pushGroupMarker, "glPushGroupMarkerEXT");
    Load(table.popGroupMarker, "glPopGroupMarkerEXT");
    Load(table.alphaFuncQCOM, "glAlphaFuncQCOM");
    Load(table.queryCounter, "glQueryCounterEXT");
    if (table.queryCounter == nullptr)
        Load(table.queryCounter, "glQueryCounterNV");
    Load(table.getQueryObjectui64v, "glGetQueryObjectui64vEXT");
    if (table.getQueryObjectui64v == nullptr)
        Load(table.getQueryObjectui64v, "glGetQueryObjectui64vNV");
    Load(table.debugMessageControl, "glDebugMessageControlKHR");
    Load(table.debugMessageCallback, "glDebugMessageCallbackKHR");
    // The unsuffixed names are tried only when both KHR lookups failed, so the two entries never
    // come from different naming families.
    if (table.debugMessageControl == nullptr && table.debugMessageCallback == nullptr)
    {
        Load(table.debugMessageControl, "glDebugMessageControl");
        Load(table.debugMessageCallback, "glDebugMessageCallback");
    }
}

void LoadGLESEntryPoints(GLESEntryPoints& table)
{
    // Clearing first drops pointers found for an earlier context, including entries that this
    // function does not load itself.
    table = GLESEntryPoints();
    LoadGLExtensionEntryPoints(table);
    // The core name first, then the extension suffixes drivers publish it under.
    LoadAnySuffix(table.genQueries, "glGenQueries");
    LoadAnySuffix(table.deleteQueries, "glDeleteQueries");
    LoadAnySuffix(table.beginQuery, "glBeginQuery");
    LoadAnySuffix(table.endQuery, "glEndQuery");
    LoadAnySuffix(table.getQueryObjectuiv, "glGetQueryObjectuiv");
    Load(table.getProgramBinary, "glGetProgramBinaryOES");
    Load(table.programBinary, "glProgramBinaryOES");
    LoadAnySuffix(table.mapBufferRange, "glMapBufferRange");
    LoadAnySuffix(table.flushMappedBufferRange, "glFlushMappedBufferRange");
    LoadAnySuffix(table.unmapBuffer, "glUnmapBuffer");
    Load(table.discardFramebuffer, "glDiscardFramebufferEXT");
    Load(table.mapBuffer, "glMapBufferOES");
    Load(table.drawBuffers, "glDrawBuffersNV");
}

void LoadGLES3CoreEntryPoints(GLESEntryPoints& table)
{
    // Unlike Load, this writes only on success, so a missing core name leaves the extension
    // pointer found earlier in place.
    const auto core = [](auto& entry, const char* name) {
        if (void* found = LookupGLEntryPoint(name))
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(found);
    };
    core(table.genQueries, "glGenQueries");
    core(table.deleteQueries, "glDeleteQueries");
    core(table.beginQuery, "glBeginQuery");
    core(table.endQuery, "glEndQuery");
    core(table.getQueryObjectuiv, "glGetQueryObjectuiv");
    core(table.getProgramBinary, "glGetProgramBinary");
    core(table.programBinary, "glProgramBinary");
    core(table.getActiveUniformBlockiv, "glGetActiveUniformBlockiv");
    core(table.getActiveUniformBlockName, "glGetActiveUniformBlockName");
    core(table.uniformBlockBinding, "glUniformBlockBinding");
    core(table.getActiveUniformsiv, "glGetActiveUniformsiv");
    core(table.mapBufferRange, "glMapBufferRange");
    core(table.flushMappedBufferRange, "glFlushMappedBufferRange");
    core(table.unmapBuffer, "glUnmapBuffer");
    core(table.bindBufferBase, "glBindBufferBase");
    core(table.renderbufferStorageMultisample, "glRenderbufferStorageMultisample");
}

bool HasGLExtensionInText(const char* text, const char* name)
{
    // A name with a space could match across two neighbouring extensions, and an empty one would
    // match without naming anything, so both are refused.
    if (text == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    // A hit counts only when it is bounded by spaces or the ends of the text. In "GL_EXT_foo_bar
    // GL_EXT_foo", a search for GL_EXT_foo rejects position 0, where an underscore follows, and
    // accepts position 15.
    for (const char* at = std::strstr(text, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool startsToken = at == text || at[-1] == ' ';
        const bool endsToken = at[length] == '\0' || at[length] == ' ';
        if (startsToken && endsToken)
            return true;
    }
    return false;
}

const char* GetGLExtensionText()
{
    if (!g_ExtensionTextRead)
    {
        // This needs a current context. A null answer is remembered too, so the driver is not
        // asked again until the cache is reset.
        const GLubyte* text = glGetString(GL_EXTENSIONS);
        g_ExtensionTextNull = text == nullptr;
        g_ExtensionText = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        g_ExtensionTextRead = true;
    }
    return g_ExtensionTextNull ? nullptr : g_ExtensionText.c_str();
}

bool HasGLExtension(const char* name)
{
    return HasGLExtensionInText(GetGLExtensionText(), name);
}

void ResetGLExtensionCache()
{
    g_ExtensionTextRead = false;
    g_ExtensionTextNull = false;
    g_ExtensionText.clear();
}

int FindSubstring(const std::string& text, const char* needle, size_t start, size_t needleLength)
{
    // A start equal to the size is still allowed; beyond it the answer is -1.
    if (start > text.size())
        return -1;
    // Exactly needleLength characters of the needle are compared, so it may be a prefix of a
    // longer string.
    const size_t at = text.find(needle, start, needleLength);
    return at == std::string::npos ? -1 : int(at);
}
