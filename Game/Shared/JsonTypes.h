#pragma once

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

// The containers of a read JSON tree, for code that builds or walks one.

namespace Game
{
using JsonObject = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
using JsonArray = System::Collections::Generic::List<System::Object*>;
}
