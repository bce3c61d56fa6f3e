#pragma once

#include "Runtime/Allocator/MemoryManager.h"

#include <string>

// A byte string whose characters live in the calling thread's temporary memory (label 78).
using TempString = std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemTempAlloc>>;

// printf-style formatting through a 10,240-byte buffer: longer results are cut at 10,239 characters.
void FormatTempString(TempString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Folds only the bytes "A" to "Z" to lower case; every other byte is kept as it is.
std::string ToLowerCopy(const std::string& text);
std::string ToLowerCopy(const char* text);
TempString ToLowerCopy(const TempString& text);
