#pragma once

#include <string>

#include "ScriptApi/GUI/Event.h"

// What the layout's files share and others do not use.

namespace OrrinEngine
{
// The event type's name as layout errors give it.
std::string GUILayoutEventName(EventType type);
EventType CurrentGUILayoutEventType();
float ClampGUILayoutSize(float value, float low, float high);
} // namespace OrrinEngine
