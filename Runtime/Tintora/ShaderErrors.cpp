/*
 * Keeps a shader's messages in a set whose comparison settles both their order and which of them
 * count as duplicates.
 */
#include "Runtime/Tintora/ShaderErrors.h"

bool ShaderErrorLess::operator()(const ShaderError& a, const ShaderError& b) const
{
    // False is less than true, which puts errors ahead of warnings.
    if (a.warning != b.warning)
        return a.warning < b.warning;
    if (const int c = a.file.compare(b.file))
        return c < 0;
    if (a.line != b.line)
        return a.line < b.line;
    if (a.platform != b.platform)
        return a.platform < b.platform;
    // Entries that differ only in messageDetails or programError compare equal, so the first one
    // added stays.
    return a.message < b.message;
}

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning, bool programError)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.programError = programError;
    errors.insert(std::move(error));
}

void ClearShaderErrors(ShaderErrors& errors)
{
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto it = errors.begin(); it != errors.end();)
        it = it->programError ? std::next(it) : errors.erase(it);
}

bool HasShaderErrors(const ShaderErrors& errors)
{
    for (const ShaderError& error : errors)
        if (!error.warning)
            return true;
    return false;
}
