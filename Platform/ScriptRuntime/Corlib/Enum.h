#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Enum: the base of enum classes. Enum values are the enum class's literal fields.

namespace System
{

class Enum : public ValueType
{
    SCRIPT_CLASS(Enum)
public:
    // The name of the value, or its number when no literal has it.
    static String* GetName(ScriptRuntime::Class* enumClass, int64_t value);
};

}

namespace ScriptRuntime
{
// The value of a boxed enum or integer, widened.
int64_t ReadIntegerValue(Class* klass, const void* value);
}
