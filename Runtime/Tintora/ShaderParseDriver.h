#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Runtime/Tintora/ShaderErrors.h"

// Turning one shader source text into its parse tree. One parse at a time, on the main thread.
namespace Tintora
{
struct ParserShader;

// Parses the text (a leading UTF-8 byte-order mark is skipped) for the graphics device's renderer type, whose
// name selects the sub-programs that are kept. Null after a syntax error. Every message goes to errors, and an
// accepted source may still have added errors there (HasShaderErrors).
std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int renderer, ShaderErrors& errors);

// The name the last parse declared; later build stages quote it, and lookups that parse other shaders save and
// restore it.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// True when the renderer has a name and the sub-program's platform string does not contain it. Renderers
// without a name (OpenGL ES 3, Metal) and a null string exclude nothing.
bool IsRendererExcluded(int renderer, const char* platforms);

// At shutdown of the shader system: forgets the shader name and gives back the parser's storage.
void CleanupShaderParseDriver();
} // namespace Tintora
