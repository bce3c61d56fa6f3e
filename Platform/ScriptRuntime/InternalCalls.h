#pragma once

#include "Platform/ScriptRuntime/AtomicWord.h"

#include <cstddef>
#include <iosfwd>
#include <vector>

// The internal-call table: native functions of the engine stored under their script-side names
// ("OrrinEngine.Transform::INTERNAL_set_position"), filled before scripts run and resolved by the script side
// once per call site.

namespace ScriptRuntime
{

using InternalCallFunction = const void*;

// Stores the function under the name; a name registered again keeps the last function.
void AddInternalCall(const char* name, InternalCallFunction function);
// The whole text, else the text cut at its first "(" ; null when neither is registered.
InternalCallFunction ResolveInternalCall(const char* resolutionName);
int GetInternalCallCount();

// Resolves into the slot on first use; raises System.MissingMethodException naming the resolution name when
// the table has no such call, so a script method never calls through a null slot.
InternalCallFunction ResolveInternalCallOrThrow(const char* resolutionName);

// The stored function as its real type. The table keeps const void*; clang refuses a reinterpret_cast that
// drops that const, so the conversion goes through here.
template <class Fn>
Fn InternalCallAs(InternalCallFunction function)
{
    return reinterpret_cast<Fn>(const_cast<void*>(function));
}

// The resolution names of every SCRIPT_INTERNAL_CALL linked into the program, recorded before main, so a test
// can resolve them all without running each call site.
std::vector<std::string> GetInternalCallSiteNames();

namespace Detail
{
bool RecordInternalCallSite(const char* resolutionName);

template <size_t N>
struct CallSiteName
{
    constexpr CallSiteName(const char (&text)[N])
    {
        for (size_t i = 0; i < N; ++i)
            this->text[i] = text[i];
    }
    char text[N];
};

template <CallSiteName Name>
struct InternalCallSite
{
    static inline const bool recorded = RecordInternalCallSite(Name.text);
};
}

template <class Fn>
Fn InternalCallSlot(AtomicWord<Fn>& slot, const char* resolutionName)
{
    Fn function = slot.load(__ATOMIC_ACQUIRE);
    if (!function)
    {
        // Two threads resolving at once store the same function.
        function = InternalCallAs<Fn>(ResolveInternalCallOrThrow(resolutionName));
        slot.store(function, __ATOMIC_RELEASE);
    }
    return function;
}

}

// Body helper of a script method that is an internal call:
//   SCRIPT_INTERNAL_CALL(int (*)(Canvas*), "OrrinEngine.Canvas::get_renderMode()")(this)
#define SCRIPT_INTERNAL_CALL(FunctionType, ResolutionName)                                    \
    ([]() {                                                                                   \
        (void)::ScriptRuntime::Detail::InternalCallSite<ResolutionName>::recorded;            \
        static ::ScriptRuntime::AtomicWord<FunctionType> s_Slot{nullptr};                     \
        return ::ScriptRuntime::InternalCallSlot(s_Slot, ResolutionName);                     \
    }())

// The same, resolved on every call instead of once: for the debug-drawing calls, which tests replace with
// recorders after other tests have made them; it costs a table look-up a call.
#define SCRIPT_INTERNAL_CALL_EACH_TIME(FunctionType, ResolutionName)                          \
    ([]() {                                                                                   \
        (void)::ScriptRuntime::Detail::InternalCallSite<ResolutionName>::recorded;            \
        return ::ScriptRuntime::InternalCallAs<FunctionType>(                                 \
            ::ScriptRuntime::ResolveInternalCallOrThrow(ResolutionName));                     \
    }())
