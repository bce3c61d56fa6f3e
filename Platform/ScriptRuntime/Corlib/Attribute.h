#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"

// System.Attribute: the base of attribute classes; instances are made when their metadata is asked for.

namespace System
{

class Attribute : public Object
{
    SCRIPT_CLASS(Attribute)
public:
    // Equal when of the same class with equal fields.
    bool AttributeEquals(Object* other);
    // The runtime's attribute hash: from the attribute's class.
    int32_t AttributeGetHashCode();
};

}

namespace ScriptRuntime
{
// New instances of the attributes in a list, optionally only those of (or derived from) one class.
ArrayOf<System::Object*>* CreateAttributes(const std::vector<AttributeInfo>& attributes, Class* only = nullptr);
}
