#pragma once

#include "ScriptApi/Core/Object.h"

// Shared by the toolkit's own files only.

namespace Game
{
// The engine's presence test: a reference that exists and whose object has not been destroyed.
inline bool Present(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}
}
