#include "Runtime/GfxDevice/RenderPlugins.h"

#include <vector>

namespace
{
std::vector<RenderPluginEventFunction> s_RenderPlugins;
} // namespace

void AddRenderPlugin(RenderPluginEventFunction function)
{
    s_RenderPlugins.push_back(function);
}

void IssueRenderPluginEvent(int eventID)
{
    for (RenderPluginEventFunction function : s_RenderPlugins)
        if (function != nullptr)
            function(eventID);
}

size_t GetRenderPluginCount()
{
    return s_RenderPlugins.size();
}

RenderPluginEventFunction GetRenderPlugin(size_t index)
{
    return index < s_RenderPlugins.size() ? s_RenderPlugins[index] : nullptr;
}
