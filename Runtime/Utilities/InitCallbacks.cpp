#include "Runtime/Utilities/InitCallbacks.h"

#include <algorithm>

namespace
{
struct Entry
{
    int32_t order;
    InitCallbackFunction init;
    InitCallbackFunction cleanup;
};

constexpr int kMaxEntries = 40;
// Plain zero-initialised storage: filled by static initialisers in any order.
Entry s_Entries[kMaxEntries];
int s_Count;
} // namespace

int RegisterInitAndCleanupCallbacks(int tag, InitCallbackFunction init, InitCallbackFunction cleanup, int32_t order)
{
    // A registrant past the table would be lost silently; the table holds well more than the engine registers.
    if (s_Count < kMaxEntries)
        s_Entries[s_Count++] = Entry{order, init, cleanup};
    return tag;
}

void RunRegisteredInitCallbacks()
{
    if (s_Count == 0)
        return;
    std::sort(s_Entries, s_Entries + s_Count, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (int i = 0; i < s_Count; ++i)
        if (s_Entries[i].init != nullptr)
            s_Entries[i].init();
}

void RunRegisteredCleanupCallbacks()
{
    for (int i = s_Count; i-- > 0;)
        if (s_Entries[i].cleanup != nullptr)
            s_Entries[i].cleanup();
}
