#pragma once

#include <string>
#include <string_view>

// Tag names and values of sub-shaders and passes as small integers: 0, 1, 2, ... in order of first
// registration. Strings compare without regard to ASCII case; a tag keeps the spelling registered first.

// The string's integer, registering it when new. Never fails.
int GetShaderTagID(std::string_view name);
// The spelling of an integer, or "<unknown tag>".
const std::string& GetShaderTagName(int id);
// Forgets every tag, so numbering restarts at 0. Harmless when repeated.
void CleanupShaderTags();
