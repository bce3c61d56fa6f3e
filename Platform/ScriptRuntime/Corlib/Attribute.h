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

// System.ObsoleteAttribute: marks a member that callers should stop using, with the text that names its
// replacement; an error flag makes use of it an error rather than a warning.
class ObsoleteAttribute : public Attribute
{
    SCRIPT_CLASS(ObsoleteAttribute)
public:
    ObsoleteAttribute() = default;
    explicit ObsoleteAttribute(String* message, bool error = false) : m_Message(message), m_Error(error) {}
    // For class metadata, which keeps its arguments for the whole run.
    explicit ObsoleteAttribute(const char* message, bool error = false);

    String* get_Message() { return m_Message; }
    bool get_IsError() { return m_Error; }

    String* m_Message = nullptr;
    bool m_Error = false;
};

}

namespace ScriptRuntime
{
// New instances of the attributes in a list, optionally only those of (or derived from) one class.
ArrayOf<System::Object*>* CreateAttributes(const std::vector<AttributeInfo>& attributes, Class* only = nullptr);
}
