/*
 * Maps the names of internal calls to native function pointers, and separately records the names
 * that call sites ask for. AddInternalCall fills the table, ResolveInternalCall reads it, and
 * ResolveInternalCallOrThrow turns a failed lookup into a script exception. The table and the list
 * of sites have separate locks, and both live until the process ends.
 */
#include "Platform/ScriptRuntime/InternalCalls.h"

#include "Platform/ScriptRuntime/ScriptException.h"

#include <map>
#include <mutex>
#include <string>

namespace ScriptRuntime
{

namespace
{
struct CallTable
{
    std::mutex mutex;
    std::map<std::string, InternalCallFunction, std::less<>> calls;
};

CallTable& InternalCallTable()
{
    static CallTable* s_Table = new CallTable;
    return *s_Table;
}

struct CallSites
{
    std::mutex mutex;
    std::vector<std::string> names;
};

// Filled by static initialisers, so it is made on first use and never destroyed.
CallSites& Sites()
{
    static CallSites* s_Sites = new CallSites;
    return *s_Sites;
}
}

bool Detail::RecordInternalCallSite(const char* resolutionName)
{
    CallSites& sites = Sites();
    std::lock_guard<std::mutex> lock(sites.mutex);
    sites.names.emplace_back(resolutionName);
    return true;
}

std::vector<std::string> GetInternalCallSiteNames()
{
    CallSites& sites = Sites();
    std::lock_guard<std::mutex> lock(sites.mutex);
    return sites.names;
}

void AddInternalCall(const char* name, InternalCallFunction function)
{
    if (!name)
        return;
    CallTable& table = InternalCallTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.calls[name] = function;
}

InternalCallFunction ResolveInternalCall(const char* resolutionName)
{
    if (!resolutionName)
        return nullptr;
    CallTable& table = InternalCallTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string.
    std::string_view text(resolutionName);
    auto found = table.calls.find(text);
    if (found != table.calls.end())
        return found->second;
    // The exact text was tried first, so an overload registered with its signature wins over the
    // bare name. "OrrinEngine.Canvas::get_renderMode()" falls back to
    // "OrrinEngine.Canvas::get_renderMode".
    size_t open = text.find('(');
    if (open == std::string_view::npos)
        return nullptr;
    found = table.calls.find(text.substr(0, open));
    return found == table.calls.end() ? nullptr : found->second;
}

int GetInternalCallCount()
{
    CallTable& table = InternalCallTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return int(table.calls.size());
}

InternalCallFunction ResolveInternalCallOrThrow(const char* resolutionName)
{
    InternalCallFunction function = ResolveInternalCall(resolutionName);
    // A name registered with a null function ends up here too, just like an unknown one.
    if (!function)
    {
        std::string message = std::string("The internal call '") + (resolutionName ? resolutionName : "") +
                              "' is not registered.";
        RaiseMissingMethodException(message.c_str());
    }
    return function;
}

}
