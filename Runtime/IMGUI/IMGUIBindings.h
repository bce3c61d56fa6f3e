#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The internal calls of GUI, GUILayout, GUIStyle, GUIUtility and Event, which the module's record registers.
void RegisterIMGUIBindings();

struct NativeGUIContent;
// A script GUIContent's text, tooltip and image in native form; a null content is empty, with a warning.
NativeGUIContent& ScriptGUIContentToNative(ScriptingObjectPtr content, NativeGUIContent& out);
// Into the one shared temporary content of the native controls.
NativeGUIContent& ScriptGUIContentToTemp(ScriptingObjectPtr content);
