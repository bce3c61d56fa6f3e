#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/EngineMessageTable.h"

class Object;

// Parameter type tags of messages and payloads; class IDs (1..235) stand for engine objects of that class.
enum MessageParameterType : int32_t
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVelocityChange = 100005,
    kMessageParameterAnimatorMove = 100006,
    kMessageParameterCollision2D = 100007,
};


// One fixed engine message; the records exist for the whole run.
struct EngineMessage
{
    const char* name;
    // The script-side type an integer argument stands for, or null.
    const char* scriptParameterName;
    // -1 until indexed; then the position in the dispatch table.
    int32_t index;
    int32_t parameterType;
    uint32_t options;

    bool HasOption(uint32_t option) const { return (options & option) != 0; }
};

// The argument of one send. The value is pointer-wide so that objects and records fit on 64-bit hosts.
struct MessagePayload
{
    int32_t type = 0;
    union
    {
        int32_t intValue;
        bool boolValue;
        float floatValue;
        void* pointerValue;
    };
    void* scriptObject = nullptr;

    MessagePayload() : pointerValue(nullptr) {}

    static MessagePayload Int(int32_t v)
    {
        MessagePayload p;
        p.type = kMessageParameterInt;
        p.intValue = v;
        return p;
    }
    static MessagePayload Bool(bool v)
    {
        MessagePayload p;
        p.type = kMessageParameterBool;
        p.boolValue = v;
        return p;
    }
    static MessagePayload Float(float v)
    {
        MessagePayload p;
        p.type = kMessageParameterFloat;
        p.floatValue = v;
        return p;
    }
    // An engine object argument, tagged with the class ID given.
    static MessagePayload ObjectOf(int32_t classID, Object* object)
    {
        MessagePayload p;
        p.type = classID;
        p.pointerValue = object;
        return p;
    }
};

// The fixed messages, in definition order.
#define ORRIN_DECLARE_MESSAGE(Name, ScriptParameter, ParameterType, Options) extern EngineMessage k##Name;
ORRIN_ENGINE_MESSAGES(ORRIN_DECLARE_MESSAGE)
#undef ORRIN_DECLARE_MESSAGE

using EngineMessageList = std::vector<EngineMessage*>;

// Every defined message in definition order; built on first use.
EngineMessageList& GetEngineMessageList();
// Adds a record to the definition list (the built-in ones are added on first use of the list).
void DefineEngineMessage(EngineMessage& message);
void ClearEngineMessageList();
