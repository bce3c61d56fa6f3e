#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The built-in GUI skin (a script GUISkin): the built-in resource "GameSkin/GameSkin.guiskin" when the
// resources hold one, otherwise a skin made here once, whose button, box and label draw with small generated
// textures. Null without the script classes.
ScriptingObjectPtr GetDefaultGUISkin();
// Forgets the remembered skin (engine shutdown, tests).
void ResetDefaultGUISkin();

class GUIStyle;
// The look of the built-in skin's button: generated panel backgrounds for normal, hover and active (hidden
// textures the style keeps for the run), light text, 4-texel borders, centred content.
void SetUpDefaultButtonStyle(GUIStyle& style);
// The toggle's look: the button's, with lighter panels for the on states.
void SetUpDefaultToggleStyle(GUIStyle& style);
