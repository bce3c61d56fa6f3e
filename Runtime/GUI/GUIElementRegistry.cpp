/*
 * Holds the set of participating elements and a queue of changes to it, both in one state object
 * that lives from Create to Destroy. QueueChange only appends; ApplyPendingChanges moves the queue
 * into the set. Outside that lifetime changes are dropped and reads give empty results.
 */
#include "Runtime/GUI/GUIElementRegistry.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
struct GUIElementRegistryState
{
    KeySet elements = MakeKeySet();
    std::vector<std::pair<uint8_t, int32_t>> pending;
};

std::unique_ptr<GUIElementRegistryState> s_GUIRegistry;
} // namespace

namespace GUIElementRegistry
{
void Create()
{
    if (!s_GUIRegistry)
        s_GUIRegistry = std::make_unique<GUIElementRegistryState>();
}

void Destroy()
{
    s_GUIRegistry.reset();
}

bool Exists()
{
    return s_GUIRegistry != nullptr;
}

void QueueChange(bool add, int32_t instanceID)
{
    if (s_GUIRegistry)
        s_GUIRegistry->pending.emplace_back(uint8_t(add ? 1 : 0), instanceID);
}

void ApplyPendingChanges()
{
    if (!s_GUIRegistry)
        return;
    // Order matters: an element added and then removed before a render ends up absent.
    for (const auto& [add, instanceID] : s_GUIRegistry->pending)
    {
        if (add != 0)
            s_GUIRegistry->elements.insert(instanceID);
        else
            s_GUIRegistry->elements.erase(instanceID);
    }
    s_GUIRegistry->pending.clear();
}

const KeySet& GetElements()
{
    static const KeySet empty = MakeKeySet();
    return s_GUIRegistry ? s_GUIRegistry->elements : empty;
}

size_t GetPendingChangeCount()
{
    return s_GUIRegistry ? s_GUIRegistry->pending.size() : 0;
}
} // namespace GUIElementRegistry
