#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"

namespace OrrinEngine
{

// On a script class: the field serializer stores its non-public fields too, as if each carried SerializeField.
class SerializePrivateVariables : public System::Attribute
{
    SCRIPT_CLASS(SerializePrivateVariables)
public:
    SerializePrivateVariables() = default;
};

}
