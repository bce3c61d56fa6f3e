#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Tintora/ShaderErrors.h"

class Shader;

namespace Tintora
{
class RuntimeShader;
struct ParserShader;

// Parses the source and builds its runtime form for the renderer; null when the parse failed or reported
// errors, or when nothing can run. The parse tree is handed back whenever there is one.
RuntimeShader* CreateRuntimeShader(const char* text, size_t length, std::vector<PPtr<Shader>>& dependencies,
                                   bool baked, std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors,
                                   int renderer, Shader* shader);
} // namespace Tintora
