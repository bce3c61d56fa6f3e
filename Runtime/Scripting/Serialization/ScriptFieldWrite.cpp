/*
 * Writes a script's fields to a binary stream in command order, through callbacks that the table
 * at the end assigns to each kind. Values of fixed size are copied from managed memory, while
 * strings, curves, gradients, offsets and styles are first converted to a native temporary. For
 * arrays, WriteScriptArrayField fetches the array and passes it on in context.array, which the
 * element callback reads. Nested classes and class arrays take their sub-commands off the cursor
 * and run them on the inner instance. No names or types are written, so the bytes can be read back
 * only with the same order and padding.
 */
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldKindsPrivate.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

#include <string>
#include <vector>

// The binary write kind: each field in the stored layout, 1- and 2-byte values padded to 4, containers as an
// int32 count followed by the elements.

namespace
{

// Adds no padding itself. The callers align, once after a single value or once after a whole
// array, so that small elements stay packed.
void WriteFixed(BinaryWriteTransfer& transfer, ScriptFieldKind kind, const uint8_t* address)
{
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    const int32_t size = ScriptFixedValueSize(kind);
    if (kind == ScriptFieldKind::Matrix4x4f)
    {
        // The managed matrix is stored by columns and the stream by rows, the order of e00, e01,
        // e02 in the type tree. The transposed copy leaves the script's matrix untouched.
        float rows[16];
        TransposeMatrix(reinterpret_cast<const float*>(address), rows);
        writer.Write(rows, sizeof rows);
    }
    else
        writer.Write(address, uint32_t(size));
}

void WriteNativeString(BinaryWriteTransfer& transfer, const std::string& text)
{
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    // The count is in bytes of the converted text, not in characters of the script string. A text
    // of 5 bytes takes 4 + 5 + 3 bytes, the last 3 being the padding that brings the next value to
    // a multiple of 4.
    writer.WriteValue(int32_t(text.size()));
    writer.Write(text.data(), uint32_t(text.size()));
    writer.Align();
}

void WriteScriptString(BinaryWriteTransfer& transfer, ScriptingObjectPtr string)
{
    std::string text;
    AssignScriptString(reinterpret_cast<ScriptingStringPtr>(string), text);
    WriteNativeString(transfer, text);
}

void WriteReference(BinaryWriteTransfer& transfer, ScriptingObjectPtr object)
{
    // The ID is the one the wrapper holds, whether or not its object still exists.
    PPtrBase reference;
    // An instance ID is a run-time number, so it goes through TransferPPtr and not to the writer
    // directly as an int field does.
    reference.SetInstanceID(ScriptingObjectGetInstanceID(object));
    transfer.TransferPPtr(reference);
}

void WriteSpecial(BinaryWriteTransfer& transfer, ScriptFieldKind kind, ScriptingClassPtr klass,
                  ScriptingObjectPtr object)
{
    // The write hands over a copy of the reference, so a null field is not filled.
    ScriptingObjectPtr copy = object;
    switch (kind)
    {
    case ScriptFieldKind::AnimationCurve:
    {
        AnimationCurve curve;
        ScriptSpecialValueToNative(klass, copy, curve);
        curve.TransferWrite(transfer);
        break;
    }
    case ScriptFieldKind::Gradient:
    {
        Gradient gradient;
        ScriptSpecialValueToNative(klass, copy, gradient);
        gradient.TransferWrite(transfer);
        // Called by hand, and only after the write has finished reading the gradient.
        gradient.Destroy();
        break;
    }
    case ScriptFieldKind::RectOffset:
    {
        NativeRectOffset offsets;
        ScriptSpecialValueToNative(klass, copy, offsets);
        // Written as raw memory, so the member order of NativeRectOffset is the stored order and
        // must stay that of the type tree: left, right, top, bottom.
        transfer.GetCachedWriter().Write(&offsets, sizeof offsets);
        break;
    }
    case ScriptFieldKind::GUIStyle:
    {
        ScriptGUIStyleTemporary style;
        // With no native style nothing is written, and the type tree has no node for the field
        // either.
        if (style.Get() == nullptr)
            break;
        ScriptGUIStyleToNative(klass, copy, style);
        style.Exchange().writeBinary(style.Get(), transfer);
        break;
    }
    default: break;
    }
}

void WriteValue(BinaryWriteTransfer& transfer, const ScriptTransferCommandData& data, uint8_t* address)
{
    const ScriptFieldKind kind = data.kind;
    // A fixed size of 0 marks the kinds whose field holds a reference. For those the address is
    // where the reference lies, so it is read through once more before converting; fixed values
    // are copied from the address itself.
    if (ScriptFixedValueSize(kind) != 0)
        WriteFixed(transfer, kind, address);
    else if (kind == ScriptFieldKind::String)
        WriteScriptString(transfer, *reinterpret_cast<ScriptingObjectPtr*>(address));
    else if (kind == ScriptFieldKind::ObjectReference)
        WriteReference(transfer, *reinterpret_cast<ScriptingObjectPtr*>(address));
    else
        WriteSpecial(transfer, kind, data.valueClass, *reinterpret_cast<ScriptingObjectPtr*>(address));
}

void WriteScalar(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<BinaryWriteTransfer>();
    uint8_t* address = ScriptFieldAddress(data, context);
    // A field without an address writes nothing, not even padding.
    if (address == nullptr)
        return;
    WriteValue(transfer, data, address);
    // Larger fixed values are multiples of 4 and strings align themselves, so only 1- and 2-byte
    // values are padded here.
    const int32_t size = ScriptFixedValueSize(data.kind);
    if (size == 1 || size == 2)
        transfer.Align();
}

void WritePlainElements(BinaryWriteTransfer& transfer, const ScriptTransferCommandData& data,
                        const ScriptArrayValue& value)
{
    ScriptPlainVector elements;
    // The stored size of an element and its spacing in the managed array are separate values. Both
    // must be set before the conversion fills the buffer.
    elements.elementSize = ScriptFixedValueSize(data.kind);
    elements.managedStride = ScriptingArrayClassGetElementSize(data.valueClass);
    ScriptArrayToNativeVector(elements, value);
    const int32_t count = elements.Count();
    // Matrices go one by one because each has to be transposed. Everything else is written as one
    // block, for example 36 bytes for three Vector3f. An empty array stops here, so element 0 is
    // never asked for when there is none.
    if (data.kind == ScriptFieldKind::Matrix4x4f)
        for (int32_t i = 0; i < count; ++i)
            WriteFixed(transfer, data.kind, elements.Element(i));
    else if (count > 0)
        transfer.GetCachedWriter().Write(elements.Element(0), uint32_t(elements.bytes.size()));
}

// Each element through the native vector of its kind, written as the single values are.
template <class Vector, class WriteOne>
void WriteConvertedElements(const ScriptArrayValue& value, WriteOne writeOne)
{
    // The whole array is converted before the first element is written, so all native copies exist
    // at the same time. They are passed on as non-const references, which lets the gradient case
    // destroy each one after writing it.
    Vector natives;
    ScriptArrayToNativeVector(natives, value);
    for (auto& native : natives)
        writeOne(native);
}

void WriteOtherElements(BinaryWriteTransfer& transfer, const ScriptTransferCommandData& data,
                        const ScriptArrayValue& value)
{
    switch (data.kind)
    {
    case ScriptFieldKind::String:
        WriteConvertedElements<std::vector<std::string>>(
            value, [&](const std::string& text) { WriteNativeString(transfer, text); });
        break;
    case ScriptFieldKind::ObjectReference:
        // References need no native vector, since all that is stored of an element is its ID.
        for (int32_t i = 0; i < value.count; ++i)
            WriteReference(transfer, ScriptingArrayGetElement(value.array, i));
        break;
    case ScriptFieldKind::AnimationCurve:
        WriteConvertedElements<std::vector<AnimationCurve>>(
            value, [&](AnimationCurve& curve) { curve.TransferWrite(transfer); });
        break;
    case ScriptFieldKind::Gradient:
        WriteConvertedElements<std::vector<Gradient>>(value, [&](Gradient& gradient) {
            gradient.TransferWrite(transfer);
            gradient.Destroy();
        });
        break;
    case ScriptFieldKind::RectOffset:
        WriteConvertedElements<std::vector<NativeRectOffset>>(value, [&](const NativeRectOffset& offsets) {
            transfer.GetCachedWriter().Write(&offsets, sizeof offsets);
        });
        break;
    case ScriptFieldKind::GUIStyle:
        WriteConvertedElements<ScriptGUIStyleVector>(value, [&](const ScriptGUIStyleTemporary& style) {
            if (style.Get() != nullptr)
                style.Exchange().writeBinary(style.Get(), transfer);
        });
        break;
    default: break;
    }
}

void WriteArrayElements(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<BinaryWriteTransfer>();
    // Expects WriteScriptArrayField to have set the array and to have replaced a missing one, so
    // the count is at least 0 here.
    const ScriptArrayValue& value = *context.array;
    transfer.GetCachedWriter().WriteValue(value.count);
    const int32_t size = ScriptFixedValueSize(data.kind);
    if (size != 0)
        WritePlainElements(transfer, data, value);
    else
        WriteOtherElements(transfer, data, value);
    // The padding comes once, after the last element: three bytes are stored as 4 bytes of count,
    // 3 of data and 1 of padding, not as three padded values.
    if (size == 1 || size == 2)
        transfer.Align();
}

void WriteScriptArrayField(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    ScriptArrayFieldAccessor accessor(context.instance, data.field);
    ScriptArrayValue value;
    if (context.instance.instance != nullptr)
        value = accessor.GetArray();
    // A count of -1 means there is no array. Without the replacement the -1 would go into the
    // stream as the stored count; this way a null array is written like an empty one, with count
    // 0.
    if (value.count == -1)
        value = {NewScriptArray(data.valueClass, 0), 0}; // the field itself stays null
    // The value lives on this stack frame, so the pointer is valid only for the element callback
    // and is cleared before returning.
    context.array = &value;
    data.elementCallback(data, context);
    context.array = nullptr;
}

void WriteScriptClassArray(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    // Must happen for an empty array too. With the sub-commands left on the outer cursor, the
    // outer loop would run the element's fields against the enclosing instance.
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    ScriptArrayValue* value = context.array;
    context.Transfer<BinaryWriteTransfer>().GetCachedWriter().WriteValue(value->count);
    ScriptArrayElementCursor elements(value, data.valueClass, sub);
    for (elements.index = 0; elements.index < value->count; ++elements.index)
    {
        // Sets up the context and commands for the element at the current index. A run uses up its
        // cursor, so this has to come before every run and not just the first.
        elements.Next();
        RunScriptTransferCommands(*elements.subCommandCursor, context.transfer, elements.elementContext);
    }
}

void WriteNestedScriptObject(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    // The nested fields follow directly, with no marker for null: a null class field receives a
    // new object here, so the layout is the same for every instance.
    ScriptInstanceContext nested = ResolveNestedScriptInstance(data, context.instance);
    RunScriptTransferCommands(sub, context.transfer, nested);
}

void InvokeBeforeSerializeCallback(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    // A class's list has one callback command before its fields and one after them. A write acts
    // only on the first, which lets the script prepare its fields before they are read; the later
    // one passes through here without effect.
    if (data.before && !data.after)
        InvokeScriptSerializationCallback(data, context.instance);
}

SCRIPT_FIELD_KIND_STEPS(Write, GetScriptWriteKindTable)

ScriptTransferKindTable MakeWriteKindTable()
{
    ScriptTransferKindTable table{};
    for (int kind = 1; kind < kScriptFieldKindCount; ++kind)
    {
        table.scalar[kind] = &WriteScalar;
        table.element[kind] = &WriteArrayElements;
    }
    table.arrayField = &WriteScriptArrayField;
    table.nested = &WriteNestedScriptObject;
    table.classArray = &WriteScriptClassArray;
    table.serializationCallback = &InvokeBeforeSerializeCallback;
    SCRIPT_FIELD_KIND_STEP_ENTRIES(table, Write);
    return table;
}

}

const ScriptTransferKindTable& GetScriptWriteKindTable()
{
    // Built once on the first call and shared by all later writes, which only read it.
    static const ScriptTransferKindTable s_Table = MakeWriteKindTable();
    return s_Table;
}
