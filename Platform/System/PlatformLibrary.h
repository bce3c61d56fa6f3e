#pragma once

#include <string>

// Shared libraries opened at run time, for outside libraries that only some runs need: a linked library is mapped
// and relocated at every start-up. A library stays open to the end of the process.

// The library of that file name (a soname such as "libSDL2-2.0.so.0"), or null with the reason.
void* PlatformOpenLibrary(const char* name, std::string* error);
// The address of the named function or object of an open library, or null.
void* PlatformLibrarySymbol(void* library, const char* name);
