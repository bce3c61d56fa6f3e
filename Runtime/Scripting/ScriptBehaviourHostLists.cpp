/*
 * Holds the shared state that connects script behaviours to the render loop, the GUI, the cameras
 * and the audio module. The two behaviour lists and the filter map are function-local statics,
 * built on first use, so no start-up order matters. The hook and host slots hold plain pointers
 * that are null until installed and are not owned here.
 */
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"

#include <algorithm>
#include <map>

#include "Runtime/Scripting/ScriptBehaviour.h"

namespace
{
const ScriptGUIHooks* s_GUIHooks = nullptr;
ScriptAudioFilterHost* s_AudioFilterHost = nullptr;

std::map<int, std::vector<ImageFilter>>& ImageFilters()
{
    static std::map<int, std::vector<ImageFilter>> filters;
    return filters;
}
} // namespace

BehaviourList& GetRenderObjectList()
{
    static BehaviourList list;
    return list;
}

void RenderObjectsOfList()
{
    GetRenderObjectList().ForEach(
        [](Behaviour& behaviour) { static_cast<ScriptBehaviour&>(behaviour).RenderObject(); });
}

BehaviourList& GetGUIBehaviourList()
{
    static BehaviourList list;
    return list;
}

bool DispatchGUIEventToList(int layoutMode, int skinMode)
{
    bool used = false;
    // The GUI manager's members join at the head of its list: the newest is asked first.
    GetGUIBehaviourList().ForEachNewestFirst([&](Behaviour& behaviour) {
        if (static_cast<ScriptBehaviour&>(behaviour).CallOnGUI(layoutMode, skinMode))
            used = true;
    });
    return used;
}

void SetScriptGUIHooks(const ScriptGUIHooks* hooks)
{
    s_GUIHooks = hooks;
}

const ScriptGUIHooks* GetScriptGUIHooks()
{
    return s_GUIHooks;
}

void AddCameraImageFilter(int cameraInstanceID, const ImageFilter& filter)
{
    ImageFilters()[cameraInstanceID].push_back(filter);
}

// Both behaviour and callback must match. Adding does not look for duplicates, so a filter added
// twice sits there twice, and one removal takes out both. A camera left with no filters loses its
// map entry.
void RemoveCameraImageFilter(int cameraInstanceID, Behaviour* behaviour, ImageFilterCallback callback)
{
    auto found = ImageFilters().find(cameraInstanceID);
    if (found == ImageFilters().end())
        return;
    std::vector<ImageFilter>& filters = found->second;
    auto matches = [&](const ImageFilter& f) { return f.behaviour == behaviour && f.callback == callback; };
    filters.erase(std::remove_if(filters.begin(), filters.end(), matches), filters.end());
    if (filters.empty())
        ImageFilters().erase(found);
}

// The reference points into the map, so adding or removing filters for this camera can invalidate
// it. A camera without filters gets a shared empty vector, and the lookup adds no entry.
const std::vector<ImageFilter>& GetCameraImageFilters(int cameraInstanceID)
{
    static const std::vector<ImageFilter> kNone;
    auto found = ImageFilters().find(cameraInstanceID);
    return found != ImageFilters().end() ? found->second : kNone;
}

void RemoveImageFiltersOf(Behaviour* behaviour)
{
    auto& all = ImageFilters();
    for (auto it = all.begin(); it != all.end();)
    {
        std::vector<ImageFilter>& filters = it->second;
        filters.erase(std::remove_if(filters.begin(), filters.end(),
                                     [&](const ImageFilter& f) { return f.behaviour == behaviour; }),
                      filters.end());
        // Erasing invalidates the current iterator, so the loop continues from the one erase
        // returns.
        it = filters.empty() ? all.erase(it) : std::next(it);
    }
}

void SetScriptAudioFilterHost(ScriptAudioFilterHost* host)
{
    s_AudioFilterHost = host;
}

ScriptAudioFilterHost* GetScriptAudioFilterHost()
{
    return s_AudioFilterHost;
}
