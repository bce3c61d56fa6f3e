#pragma once

#include <cstdint>

#include "ScriptApi/GUI/GUILayoutEntry.h"

namespace OrrinEngine
{
class GUIContent;
class GUIStyle;

// One layout entry for a whole grid of equally sized buttons; it knows all its sizes once made.
class GUIGridSizer : public GUILayoutEntry
{
    SCRIPT_CLASS(GUIGridSizer)
public:
    GUIGridSizer(ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount, GUIStyle* buttonStyle,
                 GUILayoutOptions* options);

    // The grid's rectangle: recorded in a layout event, placed in the events after it.
    static Rect GetRect(ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount, GUIStyle* style,
                        GUILayoutOptions* options);
    int32_t get_rows() { return xCount > 0 ? count / xCount + (count % xCount != 0 ? 1 : 0) : 0; }

    int32_t count = 0;
    int32_t xCount = 0;
    float minButtonWidth = -1;
    float maxButtonWidth = -1;
    float minButtonHeight = -1;
    float maxButtonHeight = -1;
};

} // namespace OrrinEngine
