#pragma once

// The internal calls of GUIElement, GUIText, GUITexture and GUILayer, which the module's record registers.
void RegisterGUIElementBindings();
