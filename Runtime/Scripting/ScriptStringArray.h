#pragma once

#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

// A new script string array with one element per string, each made from the string's bytes and length, in order;
// an empty list gives an empty array.
ScriptingArrayPtr StringVectorToScriptArray(const std::vector<std::string>& strings);
