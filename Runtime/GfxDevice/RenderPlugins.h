#pragma once

#include <cstddef>

// The native render plug-ins, whose event functions the device calls for GL.IssuePluginEvent; the list is
// empty unless a plug-in adds itself.
using RenderPluginEventFunction = void (*)(int eventID);
void AddRenderPlugin(RenderPluginEventFunction function);
// Each plug-in's function with the event, outside the device's bracketing (see InvokePluginRenderEvent).
void IssueRenderPluginEvent(int eventID);
size_t GetRenderPluginCount();
RenderPluginEventFunction GetRenderPlugin(size_t index);
