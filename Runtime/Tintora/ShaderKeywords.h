#pragma once

#include <cstdint>
#include <string_view>

// Shader keywords select GPU program variants. Each name gets an index 0-63 once, and sets of keywords are
// 64-bit masks. The built-in keywords always hold the first indices ("SPOT" 0 to "HDR_LIGHT_PREPASS_ON" 18).

using ShaderKeywordSet = uint64_t;

// Returned when the table is full; its mask is empty.
constexpr int kMaxShaderKeywords = 64;

// The name's index, registering an unknown name while fewer than 64 exist; 64 once the table is full.
int GetShaderKeywordIndex(std::string_view name);

// Bit of a keyword index; an index of 64 (a name that did not fit) sets no bit.
inline ShaderKeywordSet ShaderKeywordMask(int index)
{
    return index >= 0 && index < kMaxShaderKeywords ? ShaderKeywordSet(1) << index : 0;
}

// Destroys the table; the next use starts again from the built-ins.
void CleanupShaderKeywords();

// The process-wide set of enabled keywords, initially empty. Code that needs keywords for one operation saves
// it, ORs its mask in and writes the saved value back afterwards.
ShaderKeywordSet GetGlobalShaderKeywords();
void SetGlobalShaderKeywords(ShaderKeywordSet keywords);

// What the script API's Shader.EnableKeyword and Shader.DisableKeyword do to the global set. Both register an
// unknown name.
void EnableGlobalShaderKeyword(std::string_view name);
void DisableGlobalShaderKeyword(std::string_view name);
