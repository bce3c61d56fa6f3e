#pragma once

#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"

// Shared by the four transfer kinds' callback files; not for use outside this folder.

// Each kind's named steps of the list builder: its per-field, array, nested-class and class-array adders and
// its field and array selectors, the shared steps run with the kind's table. The table names them, so they are
// the path every list of the kind is compiled through.
#define SCRIPT_FIELD_KIND_STEPS(Kind, getTable)                                                                     \
    void AddScriptField##Kind##Command(const ScriptFieldInfo& info, ScriptTransferCommandList& list)               \
    {                                                                                                               \
        AddScriptFieldCommandStep(getTable(), info, list);                                                          \
    }                                                                                                               \
    void AddScriptArrayField##Kind##Command(const ScriptFieldInfo& info, ScriptTransferCommandList& list)          \
    {                                                                                                               \
        AddScriptArrayFieldCommandStep(getTable(), info, list);                                                     \
    }                                                                                                               \
    void AddNestedScriptObject##Kind##Commands(const ScriptFieldInfo& info, ScriptTransferCommandList& list)       \
    {                                                                                                               \
        AddNestedScriptObjectCommandsStep(getTable(), info, list);                                                  \
    }                                                                                                               \
    void AddScriptClassArray##Kind##Commands(const ScriptFieldInfo& element, ScriptTransferCommand& command,       \
                                             ScriptTransferCommandList& list)                                      \
    {                                                                                                               \
        AddScriptClassArrayCommandsStep(getTable(), element, command, list);                                        \
    }                                                                                                               \
    ScriptTransferCallback SelectScriptField##Kind##Callback(const ScriptFieldInfo& info,                          \
                                                             ScriptTransferCommandData& data, bool& mayHold)       \
    {                                                                                                               \
        return SelectScriptCallbackStep(getTable().scalar, info, data, mayHold);                                    \
    }                                                                                                               \
    ScriptTransferCallback SelectScriptArray##Kind##Callback(const ScriptFieldInfo& element,                       \
                                                             ScriptTransferCommandData& data, bool& mayHold)       \
    {                                                                                                               \
        return SelectScriptCallbackStep(getTable().element, element, data, mayHold);                                \
    }

// The table entries of a kind's named steps.
#define SCRIPT_FIELD_KIND_STEP_ENTRIES(table, Kind)                                                                 \
    do                                                                                                              \
    {                                                                                                               \
        (table).addField = &AddScriptField##Kind##Command;                                                          \
        (table).addArrayField = &AddScriptArrayField##Kind##Command;                                                \
        (table).addNested = &AddNestedScriptObject##Kind##Commands;                                                 \
        (table).addClassArray = &AddScriptClassArray##Kind##Commands;                                               \
        (table).selectField = &SelectScriptField##Kind##Callback;                                                   \
        (table).selectArray = &SelectScriptArray##Kind##Callback;                                                   \
    } while (false)

// Bytes a value of a fixed-layout kind takes in the stream and in managed memory; 0 for the other kinds.
inline int32_t ScriptFixedValueSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case ScriptFieldKind::UInt8:
    case ScriptFieldKind::SInt8: return 1;
    case ScriptFieldKind::UInt16:
    case ScriptFieldKind::SInt16: return 2;
    case ScriptFieldKind::Int:
    case ScriptFieldKind::UnsignedInt:
    case ScriptFieldKind::Float:
    case ScriptFieldKind::Color32:
    case ScriptFieldKind::BitField: return 4;
    case ScriptFieldKind::SInt64:
    case ScriptFieldKind::UInt64:
    case ScriptFieldKind::Double:
    case ScriptFieldKind::Vector2f: return 8;
    case ScriptFieldKind::Vector3f: return 12;
    case ScriptFieldKind::Vector4f:
    case ScriptFieldKind::Rectf:
    case ScriptFieldKind::Quaternionf:
    case ScriptFieldKind::ColorRGBA: return 16;
    case ScriptFieldKind::AABB: return 24;
    case ScriptFieldKind::Matrix4x4f: return 64;
    default: return 0;
    }
}

// The fewest stream bytes one element of the kind takes: what bounds a stored element count.
inline uint32_t ScriptMinimumElementBytes(ScriptFieldKind kind)
{
    if (int32_t size = ScriptFixedValueSize(kind))
        return uint32_t(size);
    switch (kind)
    {
    case ScriptFieldKind::String: return 4;
    case ScriptFieldKind::ObjectReference: return 8;
    case ScriptFieldKind::AnimationCurve: return 12;
    case ScriptFieldKind::Gradient: return 68;
    case ScriptFieldKind::RectOffset: return 16;
    case ScriptFieldKind::GUIStyle:
        return GetScriptFieldServices().guiStyle ? GetScriptFieldServices().guiStyle->minimumStoredBytes : 1;
    default: return 1; // nested classes: at least a byte each, so a count never exceeds the bytes left
    }
}

// The stream holds a matrix row by row, managed memory column by column.
inline void TransposeMatrix(const float* source, float* destination)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            destination[row * 4 + column] = source[column * 4 + row];
}

// The address of the command's field in the context's instance, null without an instance.
inline uint8_t* ScriptFieldAddress(const ScriptTransferCommandData& data, const ScriptTransferContext& context)
{
    return context.instance.instance ? context.instance.FieldAddress(data.offset) : nullptr;
}
