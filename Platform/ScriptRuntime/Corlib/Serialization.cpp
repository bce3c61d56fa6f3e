/*
 * Keeps named values for script code and hands them back by name, as objects, strings or integers.
 * AddValue creates the dictionary behind m_Values on first use; GetString and GetInt32 both go
 * through GetValue, so they share its null check and lookup. The macros at the end register the
 * types and their members with the runtime.
 */
#include "Platform/ScriptRuntime/Corlib/Serialization.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System::Runtime::Serialization
{

namespace
{
using ValueMap = Collections::Generic::Dictionary<String*, Object*>;
}

void SerializationInfo::AddValue(String* name, Object* value)
{
    if (!name)
        RaiseArgumentNullException("name");
    if (!m_Values)
        m_Values = New<ValueMap>();
    reinterpret_cast<ValueMap*>(m_Values)->Add(name, value);
}

Object* SerializationInfo::GetValue(String* name)
{
    if (!name)
        RaiseArgumentNullException("name");
    // Stays null when nothing was ever added or the name is unknown, so a missing entry raises
    // nothing.
    Object* value = nullptr;
    if (m_Values)
        reinterpret_cast<ValueMap*>(m_Values)->TryGetValue(name, value);
    return value;
}

String* SerializationInfo::GetString(String* name)
{
    // A cast, not a conversion: a boxed number is not turned into text.
    return ScriptRuntime::As<String>(GetValue(name));
}

int32_t SerializationInfo::GetInt32(String* name)
{
    Object* value = GetValue(name);
    // A missing entry and a stored null both give 0, the same as a stored 0.
    return value ? Unbox<int32_t>(value) : 0;
}

}

SCRIPT_DEFINE_CLASS(System::Runtime::Serialization::SerializationInfo, System::Object, "System.Runtime.Serialization",
                    "SerializationInfo", ScriptRuntime::GetCorlibImage)
{
    using System::Runtime::Serialization::SerializationInfo;
    builder.Field<&SerializationInfo::m_Values>("m_values", kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&SerializationInfo::AddValue>("AddValue");
    builder.Method<&SerializationInfo::GetValue>("GetValue");
    builder.Method<&SerializationInfo::GetString>("GetString");
    builder.Method<&SerializationInfo::GetInt32>("GetInt32");
}

SCRIPT_DEFINE_STRUCT(System::Runtime::Serialization, StreamingContext, "System.Runtime.Serialization",
                     "StreamingContext", ScriptRuntime::GetCorlibImage)
{
    builder.Field<&System::Runtime::Serialization::StreamingContext::m_State>("m_state", kFieldPrivate);
}
