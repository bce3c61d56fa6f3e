#pragma once

#include <mutex>
#include <string>

// Shared libraries opened at run time, for outside libraries that only some runs need: a linked library is mapped
// and relocated at every start-up. A library stays open to the end of the process.

// The library of that file name (a soname such as "libSDL2-2.0.so.0"), or null with the reason.
void* PlatformOpenLibrary(const char* name, std::string* error);
// The program itself with the libraries it loaded, searched in their load order; never null.
void* PlatformProcessLibrary();
// The address of the named function or object of an open library, or null.
void* PlatformLibrarySymbol(void* library, const char* name);

// Resolves the named function of an open library into the pointer; false when the library lacks it.
template <class Function>
bool PlatformResolveFunction(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(PlatformLibrarySymbol(library, name));
    return function != nullptr;
}

// The function table of an outside library opened on first use, resolved once for the process: resolve (library,
// table) fills the table and is false when a function is missing. Null when the library does not open or lacks a
// function; the reason then goes once to report, when one is given, and to reason on every failed call.
template <class Table, class Resolve>
const Table* PlatformLibraryFunctions(const char* name, Resolve resolve, void (*report)(const std::string&) = nullptr,
                                      std::string* reason = nullptr)
{
    static Table table;
    static bool loaded = false;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [&] {
        void* library = PlatformOpenLibrary(name, &failure);
        Table resolved;
        if (library != nullptr && !resolve(library, resolved))
            failure = std::string(name) + " lacks one of the functions used";
        if (!failure.empty())
        {
            if (report != nullptr)
                report(failure);
            return;
        }
        table = resolved;
        loaded = true;
    });
    if (!loaded && reason != nullptr)
        *reason = failure;
    return loaded ? &table : nullptr;
}
