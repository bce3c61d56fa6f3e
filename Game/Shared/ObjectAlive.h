#pragma once

#include "ScriptApi/Core/Object.h"

namespace Game
{

// The reference names an object that is still there: null and destroyed objects are not, as a script's
// `if (object)` would test it.
inline bool ObjectAlive(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}

// The same test for a reference held as a plain script object.
inline bool ObjectAlive(System::Object* object)
{
    return OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(object));
}
}
