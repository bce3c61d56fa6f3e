#pragma once

#include <cstdint>
#include <version>

// The call-site position that stack traces use. libstdc++ only offers std::source_location to compilers with
// __builtin_source_location (g++, not clang 14), so without it the older builtins fill an equivalent record;
// their function name is the bare name, not the full signature.
#if defined(__cpp_lib_source_location)
#include <source_location>
namespace ScriptRuntime
{
using SourceLocation = std::source_location;
}
#define SCRIPT_CURRENT_LOCATION() ::std::source_location::current()
#else
namespace ScriptRuntime
{
class SourceLocation
{
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE(),
                                            unsigned column = __builtin_COLUMN()) noexcept
    {
        SourceLocation location;
        location.m_File = file;
        location.m_Function = function;
        location.m_Line = line;
        location.m_Column = column;
        return location;
    }

    constexpr SourceLocation() noexcept = default;
    constexpr uint_least32_t line() const noexcept { return m_Line; }
    constexpr uint_least32_t column() const noexcept { return m_Column; }
    constexpr const char* file_name() const noexcept { return m_File; }
    constexpr const char* function_name() const noexcept { return m_Function; }

private:
    const char* m_File = "";
    const char* m_Function = "";
    uint_least32_t m_Line = 0;
    uint_least32_t m_Column = 0;
};
}
// In a function body the signature is still at hand.
#define SCRIPT_CURRENT_LOCATION() ::ScriptRuntime::SourceLocation::current(__FILE__, __PRETTY_FUNCTION__, __LINE__, 0)
#endif
