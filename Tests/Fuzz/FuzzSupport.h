#pragma once

// What the fuzz targets share: a quiet engine with every class registered, and the input as memory blocks.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Utilities/Logging.h"

namespace FuzzSupport
{
inline int SilentPrint(int, const char*, va_list)
{
    return 0;
}

// Bad input logs on every run.
inline void SilenceLogging()
{
    SetLogPrintHook(&SilentPrint);
}

// A broken invariant is a finding: the fuzzer stops on the trap.
inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The input as script text (UTF-8, invalid bytes as U+FFFD), the script runtime started on first use.
inline System::String* ScriptText(const uint8_t* data, size_t size)
{
    static const bool initialized = (ScriptRuntime::Initialize(), true);
    (void)initialized;
    return System::String::NewLenient(reinterpret_cast<const char*>(data), size);
}

// Logging silenced, then the engine classes registered and initialised.
inline void RegisterClassesQuietly()
{
    SilenceLogging();
    Object::StaticInitialize();
    RegisterAllEngineClasses();
    ClassRegistry::RunClassRegistrations();
    ClassRegistry::RunClassInitializations();
}

// The input in blocks of exactly the data, the last one short, so reads past the data land outside any
// allocation. Empty input gives one null block.
class InputBlocks
{
public:
    InputBlocks(const uint8_t* data, size_t size, size_t blockSize)
    {
        for (size_t start = 0; start < size; start += blockSize)
        {
            m_Storage.emplace_back(data + start, data + std::min(size, start + blockSize));
            m_Blocks.push_back(m_Storage.back().data());
        }
        if (m_Blocks.empty())
            m_Blocks.push_back(nullptr);
    }
    uint8_t** Get() { return m_Blocks.data(); }

private:
    std::vector<std::vector<uint8_t>> m_Storage;
    std::vector<uint8_t*> m_Blocks;
};
} // namespace FuzzSupport
