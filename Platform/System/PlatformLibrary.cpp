/*
 * Thin layer over the dynamic loader.
 */
#include "Platform/System/PlatformLibrary.h"

#include <dlfcn.h>

void* PlatformOpenLibrary(const char* name, std::string* error)
{
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_GLOBAL
    // offers the symbols to libraries loaded later.
    void* library = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr && error != nullptr)
    {
        const char* reason = dlerror();
        *error = std::string(name) + " could not be loaded: " + (reason != nullptr ? reason : "unknown error");
    }
    return library;
}

void* PlatformProcessLibrary()
{
    static void* const s_Process = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    return s_Process;
}

void* PlatformLibrarySymbol(void* library, const char* name)
{
    // glibc takes a null handle as a search of the default scope, so null is answered here.
    return library != nullptr ? dlsym(library, name) : nullptr;
}
