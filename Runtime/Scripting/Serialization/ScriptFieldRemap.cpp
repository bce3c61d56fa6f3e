/*
 * Passes the object references held in managed fields through PPtrRemapTransfer as instance IDs. A
 * plain reference goes from object to ID, through RemapID and back to an object, while a style
 * makes the trip as a native copy. Arrays reach their element callback through context.array;
 * nested classes and class arrays run their sub-commands on the inner objects. The transfer's
 * reading mode decides whether mapped IDs are used and whether an array is stored back in its
 * field.
 */
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldKindsPrivate.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

#include <vector>

// The remap kind: its list holds only fields that can hold object references (and the structures around them),
// so a behaviour without references costs an empty run.

namespace
{

// Pushes the command's meta flags for the functor, and pops them however the scope ends.
class MetaFlagScope
{
public:
    // Zero flags push nothing. That choice is remembered, because a pop without its push would
    // remove the flags of an enclosing scope.
    MetaFlagScope(PPtrRemapTransfer& transfer, uint32_t flags) : m_Transfer(transfer), m_Pushed(flags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(flags);
    }
    ~MetaFlagScope()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }

private:
    PPtrRemapTransfer& m_Transfer;
    bool m_Pushed;
};

// The transfer is shown the ID in both modes, but its answer counts only when reading. If it maps
// 10 to 25, the result is 25 when reading and 10 otherwise.
int32_t RemapID(PPtrRemapTransfer& transfer, int32_t instanceID)
{
    const int32_t mapped = transfer.RemapInstanceID(instanceID);
    return transfer.IsReading() ? mapped : instanceID;
}

void RemapScriptObjectReference(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<PPtrRemapTransfer>();
    uint8_t* address = ScriptFieldAddress(data, context);
    if (address == nullptr)
        return;
    auto& slot = *reinterpret_cast<ScriptingObjectPtr*>(address);
    int32_t instanceID = ScriptingObjectGetInstanceID(slot);
    {
        // The block ends before the lookup, so the flags cover only the transfer's own call.
        MetaFlagScope scope(transfer, data.metaFlags);
        instanceID = RemapID(transfer, instanceID);
    }
    // Reassigned in both modes, so a reference to an object that is gone becomes null.
    slot = ScriptFieldInstanceIDToObject(instanceID, data.valueClass, transfer.GetFlags());
}

void RemapReferenceElements(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<PPtrRemapTransfer>();
    ScriptArrayValue& value = *context.array;
    // A null array is marked by a count of -1, which as a size_t would ask for an enormous vector,
    // hence the clamp to 0.
    std::vector<int32_t> ids(size_t(value.count > 0 ? value.count : 0));
    for (int32_t i = 0; i < value.count; ++i)
        ids[size_t(i)] = ScriptingObjectGetInstanceID(ScriptingArrayGetElement(value.array, i));
    {
        // With the IDs gathered beforehand, one push covers the whole array instead of one for
        // each element.
        MetaFlagScope scope(transfer, data.metaFlags);
        for (int32_t& id : ids)
            id = RemapID(transfer, id);
    }
    for (int32_t i = 0; i < value.count; ++i)
        ScriptingArraySetReference(value.array, i,
                                   ScriptFieldInstanceIDToObject(ids[size_t(i)], data.valueClass, transfer.GetFlags()));
}

// The eight state backgrounds, then the font, under the field's meta flags.
void RemapGUIStyleReferences(const ScriptTransferCommandData& data, PPtrRemapTransfer& transfer,
                             ScriptGUIStyleTemporary& style)
{
    // The style is passed on unchecked, so callers make sure first that Get() is not null.
    MetaFlagScope scope(transfer, data.metaFlags);
    style.Exchange().remapReferences(style.Get(), transfer);
}

// The references go through a native copy; a null slot receives a new style, in both modes.
void RemapGUIStyleInSlot(const ScriptTransferCommandData& data, PPtrRemapTransfer& transfer, ScriptingObjectPtr& slot)
{
    ScriptGUIStyleTemporary style;
    if (style.Get() == nullptr)
        return;
    // The whole style is copied out and back although only its references change, so the other
    // settings must survive both conversions.
    ScriptGUIStyleToNative(data.valueClass, slot, style);
    RemapGUIStyleReferences(data, transfer, style);
    NativeToScriptGUIStyle(data.valueClass, style, slot);
}

// The after-deserialize call has no mode check, because the style is written back to the slot
// whether or not the transfer is reading.
void RemapGUIStyleField(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    uint8_t* address = ScriptFieldAddress(data, context);
    if (address == nullptr)
        return;
    auto& slot = *reinterpret_cast<ScriptingObjectPtr*>(address);
    RemapGUIStyleInSlot(data, context.Transfer<PPtrRemapTransfer>(), slot);
    InvokeGUIStyleAfterDeserialize(slot);
}

// The elements' styles through a native vector: remapped there, then copied back (null elements receive a
// new style).
void RemapGUIStyleElements(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<PPtrRemapTransfer>();
    ScriptArrayValue& value = *context.array;
    ScriptGUIStyleVector styles;
    ScriptArrayToNativeVector(styles, value);
    // Entries without a native style are skipped but stay in the vector, so the copy back still
    // lines up with the array by index.
    for (ScriptGUIStyleTemporary& style : styles)
        if (style.Get() != nullptr)
            RemapGUIStyleReferences(data, transfer, style);
    NativeVectorToScriptArray(styles, value, data.valueClass);
    for (int32_t i = 0; i < value.count; ++i)
        InvokeGUIStyleAfterDeserialize(ScriptingArrayGetElement(value.array, i));
}

void RemapScriptArrayField(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    if (context.instance.instance == nullptr)
        return;
    auto& transfer = context.Transfer<PPtrRemapTransfer>();
    ScriptArrayFieldAccessor accessor(context.instance, data.field);
    ScriptArrayValue value = accessor.GetArray();
    // Element callbacks thus get a real array. When reading, a null field ends up holding this
    // empty array; otherwise it stays null, as the array is not stored.
    if (value.count == -1)
        value = {NewScriptArray(data.valueClass, 0), 0};
    context.array = &value;
    data.elementCallback(data, context);
    context.array = nullptr;
    // This governs only the field's own reference to the array. Object references were already set
    // inside the array, in both modes.
    if (transfer.IsReading())
        accessor.SetArray(value);
}

// Unlike its read counterpart, this never resizes: it visits the elements the array already has,
// and an empty one runs no sub-commands.
void RemapScriptClassArray(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    auto& transfer = context.Transfer<PPtrRemapTransfer>();
    ScriptArrayValue* value = context.array;
    // Held until the function returns, so element fields are remapped under the array's flags,
    // with their own pushed on top.
    MetaFlagScope scope(transfer, data.metaFlags);
    ScriptArrayElementCursor elements(value, data.valueClass, sub);
    for (elements.index = 0; elements.index < value->count; ++elements.index)
    {
        elements.Next();
        RunScriptTransferCommands(*elements.subCommandCursor, context.transfer, elements.elementContext);
    }
}

void RemapNestedScriptObject(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    ScriptInstanceContext nested = ResolveNestedScriptInstance(data, context.instance);
    // Must stay alive across the run below, so that the inner fields see the flags of the field
    // containing them.
    MetaFlagScope scope(context.Transfer<PPtrRemapTransfer>(), data.metaFlags);
    RunScriptTransferCommands(sub, context.transfer, nested);
}

void InvokeRemapSerializationCallback(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    // A before callback runs in both modes. Any other runs only when reading, since only then have
    // the fields taken mapped values.
    if (data.before || context.Transfer<PPtrRemapTransfer>().IsReading())
        InvokeScriptSerializationCallback(data, context.instance);
}

SCRIPT_FIELD_KIND_STEPS(Remap, GetScriptRemapKindTable)

ScriptTransferKindTable MakeTable()
{
    // Value-initialised, so kinds not set below keep null entries. Only object references and
    // styles are handled directly; other references are reached through the nested and class-array
    // callbacks.
    ScriptTransferKindTable table{};
    table.scalar[int(ScriptFieldKind::ObjectReference)] = &RemapScriptObjectReference;
    table.element[int(ScriptFieldKind::ObjectReference)] = &RemapReferenceElements;
    table.scalar[int(ScriptFieldKind::GUIStyle)] = &RemapGUIStyleField;
    table.element[int(ScriptFieldKind::GUIStyle)] = &RemapGUIStyleElements;
    table.arrayField = &RemapScriptArrayField;
    table.nested = &RemapNestedScriptObject;
    table.classArray = &RemapScriptClassArray;
    table.serializationCallback = &InvokeRemapSerializationCallback;
    // Only addresses are taken here; the steps fetch the finished table when they are called.
    SCRIPT_FIELD_KIND_STEP_ENTRIES(table, Remap);
    return table;
}

} // namespace

const ScriptTransferKindTable& GetScriptRemapKindTable()
{
    static const ScriptTransferKindTable s_Table = MakeTable();
    return s_Table;
}
