#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"

namespace OrrinEngine
{

// Marks a serialized field that the inspector does not show; the engine looks the class up by name when the
// script manager loads, and stores the field as usual.
class HideInInspector : public System::Attribute
{
    SCRIPT_CLASS(HideInInspector)
public:
    HideInInspector() = default;
};

}
