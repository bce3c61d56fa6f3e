#pragma once

#include <set>
#include <string>

// The messages of one shader's parse and build. Errors sort before warnings, then by file, line, platform and
// message; an entry equal to one already present is not added again.
struct ShaderError
{
    std::string message;
    // Filled only by program compilers that report them; empty for the parser's own entries.
    std::string messageDetails;
    std::string file;
    int platform = -1;
    // 0 or -1 where no line applies.
    int line = 0;
    bool warning = false;
    // Program errors survive ClearShaderErrors.
    bool programError = false;
};

struct ShaderErrorLess
{
    bool operator()(const ShaderError& a, const ShaderError& b) const;
};

using ShaderErrors = std::set<ShaderError, ShaderErrorLess>;

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning,
                    bool programError = false);
// Removes every entry that is not a program error.
void ClearShaderErrors(ShaderErrors& errors);
// True when some entry is an error rather than a warning.
bool HasShaderErrors(const ShaderErrors& errors);
