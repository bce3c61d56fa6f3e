#pragma once

#include <vector>

#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"

// Finds a control in a laid-out window by the indices of the groups that hold it, as a test clicks it.

// The entry at this path of group indices below the given one, or null.
inline OrrinEngine::GUILayoutEntry* GUILayoutEntryAt(OrrinEngine::GUILayoutEntry* entry, const std::vector<int>& path)
{
    for (int index : path)
    {
        auto* group = ScriptRuntime::As<OrrinEngine::GUILayoutGroup>(reinterpret_cast<System::Object*>(entry));
        if (group == nullptr || index >= group->entries->get_Count())
            return nullptr;
        entry = group->entries->get_Item(index);
    }
    return entry;
}

// The entry at this path in the window of this id, or null when the window was not laid out.
inline OrrinEngine::GUILayoutEntry* WindowLayoutEntry(int32_t windowID, const std::vector<int>& path)
{
    OrrinEngine::LayoutCache* cache = nullptr;
    if (!OrrinEngine::GUILayoutUtility::storedWindows->TryGetValue(windowID, cache) || cache == nullptr)
        return nullptr;
    return GUILayoutEntryAt(cache->topLevel.Get(), path);
}
