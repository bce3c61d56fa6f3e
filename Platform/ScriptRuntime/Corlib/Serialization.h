#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// The serialization types that exception constructors take.

namespace System::Runtime::Serialization
{

class SerializationInfo : public Object
{
    SCRIPT_CLASS(SerializationInfo)
public:
    SerializationInfo() = default;
    void AddValue(String* name, Object* value);
    // Null when there is no such entry.
    Object* GetValue(String* name);
    String* GetString(String* name);
    int32_t GetInt32(String* name);

private:
    Object* m_Values = nullptr; // Dictionary<String, Object>
};

struct StreamingContext
{
    int32_t m_State;
};
SCRIPT_STRUCT(StreamingContext);

}
