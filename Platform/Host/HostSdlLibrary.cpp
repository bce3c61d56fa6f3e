/*
 * Opens the SDL2 shared library at run time and fills a table of function pointers from it. One
 * process-wide state holds the table, the failure reason and a loaded flag. HostSdlLoad runs the
 * opening once, while the other two accessors only look at the result.
 */
#include "Platform/Host/HostSdlLibrary.h"

#include "Platform/System/PlatformLibrary.h"

#include <atomic>
#include <mutex>

namespace
{
struct SdlLibraryState
{
    std::once_flag once;
    HostSdlFunctions functions;
    std::string error;
    std::atomic<bool> loaded{false};
};

SdlLibraryState& SdlState()
{
    static SdlLibraryState state;
    return state;
}

void OpenSdl(SdlLibraryState& state)
{
    void* library = PlatformOpenLibrary("libSDL2-2.0.so.0", &state.error);
    if (!library)
        return;
    // Symbols go into a local table first, so a missing one leaves the shared table untouched,
    // with no half-filled state.
    HostSdlFunctions functions;
#define HOST_SDL_RESOLVE(name)                                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(PlatformLibrarySymbol(library, #name));         \
    if (!functions.name)                                                                                        \
    {                                                                                                           \
        state.error = "SDL2 has no function " #name;                                                            \
        return;                                                                                                 \
    }
    HOST_SDL_FUNCTIONS(HOST_SDL_RESOLVE)
#undef HOST_SDL_RESOLVE
    state.functions = functions;
    // The release store pairs with the acquire loads below: a thread that sees the flag set also
    // sees the filled table.
    state.loaded.store(true, std::memory_order_release);
}
} // namespace

const HostSdlFunctions* HostSdlLoad(std::string* error)
{
    SdlLibraryState& state = SdlState();
    std::call_once(state.once, [&state] { OpenSdl(state); });
    if (state.loaded.load(std::memory_order_acquire))
        return &state.functions;
    // The reason was written inside call_once, so it is complete for every caller that gets here.
    if (error)
        *error = state.error;
    return nullptr;
}

const HostSdlFunctions* HostSdlIfLoaded()
{
    SdlLibraryState& state = SdlState();
    return state.loaded.load(std::memory_order_acquire) ? &state.functions : nullptr;
}

const HostSdlFunctions& HostSdl()
{
    return SdlState().functions;
}
