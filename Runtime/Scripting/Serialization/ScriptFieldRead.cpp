/*
 * Fills managed script fields from a binary stream through callbacks that the kind table hands to
 * the command runner. Scalar commands go to ReadScalar; array commands go through
 * ReadScriptArrayField, which lends the array to the element callback through context.array and
 * then stores it back in the field. Nested classes and class arrays take their sub-commands from
 * the context and run them on the inner object or on each element. The callbacks share one stream
 * position, so commands must run in the order the values were stored.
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
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <string>
#include <vector>

// The binary read kind: the layout the write kind produces, read back into the managed fields. Counts from the
// stream are checked against the bytes left in the object before anything is sized for them.

namespace
{

// Gives 0 once the position is at or past the range end. Without the comparison, position 120 in a
// range ending at 100 would wrap to almost four billion and let nearly any count through.
uint32_t BytesLeft(CachedStreamReader& reader)
{
    const uint32_t position = reader.GetPosition();
    return reader.GetRangeEnd() > position ? reader.GetRangeEnd() - position : 0;
}

// A count whose elements cannot fit in the rest of the object is refused as 0.
int32_t ReadCount(BinaryReadTransfer& transfer, uint32_t minimumElementBytes)
{
    CachedStreamReader& reader = transfer.GetCachedReader();
    int32_t count = 0;
    reader.ReadValue(count);
    const uint32_t remaining = BytesLeft(reader);
    // The product is taken in 64 bits because it can wrap in 32: 0x20000000 elements of 8 bytes
    // make exactly 2^32, which would become 0 and pass. The count itself is already consumed, so
    // the comparison covers the elements alone.
    if (count < 0 || uint64_t(count) * minimumElementBytes > remaining)
    {
        // A reader in error has failed for its own reasons, so the count it left is not reported
        // as well.
        if (!reader.HasError())
            ErrorString(FormatToString("Serialized element count %d does not fit in the %u bytes left of the object",
                                       count, remaining));
        return 0;
    }
    return count;
}

// A count of 0 still goes through the conversion, with length 0, so the caller always replaces the
// field's old text.
ScriptingObjectPtr ReadScriptString(BinaryReadTransfer& transfer)
{
    const int32_t count = ReadCount(transfer, 1);
    // Short texts, the common case, need no heap buffer on their way to the managed string.
    char local[256];
    std::string heap;
    char* bytes = local;
    // 256 bytes still fit the stack buffer, 257 go to the heap. The heap string is declared
    // outside this block because bytes points into it until the conversion below.
    if (size_t(count) > sizeof local)
    {
        heap.resize(size_t(count));
        bytes = heap.data();
    }
    if (count > 0)
        transfer.GetCachedReader().Read(bytes, uint32_t(count));
    transfer.Align();
    return reinterpret_cast<ScriptingObjectPtr>(NewScriptStringFromBytes(bytes, size_t(count)));
}

// Same layout as ReadScriptString, but the text stays native so that a string array can be read
// completely before its managed array is filled.
void ReadNativeString(BinaryReadTransfer& transfer, std::string& text)
{
    const int32_t count = ReadCount(transfer, 1);
    text.resize(size_t(count));
    if (count > 0)
        transfer.GetCachedReader().Read(text.data(), uint32_t(count));
    transfer.Align();
}

ScriptingObjectPtr ReadReference(BinaryReadTransfer& transfer, ScriptingClassPtr klass)
{
    PPtrBase reference;
    transfer.TransferPPtr(reference);
    return ScriptFieldInstanceIDToObject(reference.GetInstanceID(), klass, transfer.GetFlags());
}

// Expects a fixed-layout kind and room for its full size at address. Padding is left to the
// caller.
void ReadFixed(BinaryReadTransfer& transfer, const ScriptTransferCommandData& data, uint8_t* address)
{
    CachedStreamReader& reader = transfer.GetCachedReader();
    // The transpose needs a separate source buffer, since in place it would overwrite floats it
    // has yet to read. Stored index 1 (row 0, column 1) lands at managed index 4.
    if (data.kind == ScriptFieldKind::Matrix4x4f)
    {
        float rows[16];
        reader.Read(rows, sizeof rows);
        TransposeMatrix(rows, reinterpret_cast<float*>(address));
        return;
    }
    reader.Read(address, uint32_t(ScriptFixedValueSize(data.kind)));
    if (data.metaFlags & kScriptBoolMetaFlag)
        *address = *address != 0; // any other byte would be a bool the runtime cannot represent
}

// Reads a special value into the wrapper in the slot, creating the wrapper when the slot is null.
void ReadSpecial(BinaryReadTransfer& transfer, ScriptFieldKind kind, ScriptingClassPtr klass, ScriptingObjectPtr& slot)
{
    switch (kind)
    {
    case ScriptFieldKind::AnimationCurve:
    {
        AnimationCurve curve;
        curve.TransferRead(transfer);
        NativeToScriptSpecialValue(klass, curve, slot);
        break;
    }
    case ScriptFieldKind::Gradient:
    {
        Gradient gradient;
        gradient.TransferRead(transfer);
        NativeToScriptSpecialValue(klass, gradient, slot);
        // The native gradient is released explicitly, and only after its contents have been handed
        // to the wrapper.
        gradient.Destroy();
        break;
    }
    case ScriptFieldKind::RectOffset:
    {
        NativeRectOffset offsets;
        transfer.GetCachedReader().Read(&offsets, sizeof offsets);
        NativeToScriptSpecialValue(klass, offsets, slot);
        break;
    }
    case ScriptFieldKind::GUIStyle:
    {
        ScriptGUIStyleTemporary style;
        // Without a native style there is nothing to read into, and the slot keeps its object.
        if (style.Get() == nullptr)
            break;
        style.Exchange().readBinary(style.Get(), transfer);
        NativeToScriptGUIStyle(klass, style, slot);
        break;
    }
    default: break;
    }
}

// Fixed-layout kinds are copied as raw bytes into the field; the other kinds store a managed
// reference there. Without an instance the stream is not touched.
void ReadScalar(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<BinaryReadTransfer>();
    uint8_t* address = ScriptFieldAddress(data, context);
    if (address == nullptr)
        return;
    const int32_t size = ScriptFixedValueSize(data.kind);
    if (size != 0)
    {
        ReadFixed(transfer, data, address);
        // Only these sizes can leave the stream unaligned; the other fixed sizes are all multiples
        // of four.
        if (size == 1 || size == 2)
            transfer.Align();
        return;
    }
    // Bound by reference, so that ReadSpecial can put a newly created wrapper into the field
    // itself.
    auto& slot = *reinterpret_cast<ScriptingObjectPtr*>(address);
    if (data.kind == ScriptFieldKind::String)
        slot = ReadScriptString(transfer);
    else if (data.kind == ScriptFieldKind::ObjectReference)
        slot = ReadReference(transfer, data.valueClass);
    else
    {
        ReadSpecial(transfer, data.kind, data.valueClass, slot);
        if (data.kind == ScriptFieldKind::GUIStyle)
            InvokeGUIStyleAfterDeserialize(slot);
    }
}

// The slot's array when it already has `count` elements, else a new one of that length.
void SizeArray(ScriptArrayValue& value, ScriptingClassPtr elementClass, int32_t count)
{
    // An array of matching length is refilled in place, so other managed references to it see the
    // new contents. With 3 elements present, a count of 3 keeps the array and 4 replaces it. A
    // null array is replaced even for a count of 0, so it becomes empty rather than staying null.
    if (value.array == nullptr || value.count != count)
        value = {NewScriptArray(elementClass, count), count};
}

void ReadPlainElements(BinaryReadTransfer& transfer, const ScriptTransferCommandData& data, ScriptArrayValue& value,
                       int32_t count)
{
    ScriptPlainVector elements;
    elements.elementSize = ScriptFixedValueSize(data.kind);
    // The stream size follows from the kind, but the managed stride is asked of the runtime, so
    // the copy into the array does not assume that the two agree.
    elements.managedStride = ScriptingArrayClassGetElementSize(data.valueClass);
    elements.Resize(count);
    // Matrices are read one by one because each must be transposed. Other kinds lie back to back
    // in the stream, so a single read fills the whole buffer; Element(0) is asked for only when
    // there is an element.
    if (data.kind == ScriptFieldKind::Matrix4x4f)
        for (int32_t i = 0; i < count; ++i)
            ReadFixed(transfer, data, elements.Element(i));
    else if (count > 0)
    {
        transfer.ReadDirect(elements.Element(0), uint32_t(elements.bytes.size()));
        if (data.metaFlags & kScriptBoolMetaFlag)
            for (uint8_t& byte : elements.bytes)
                byte = byte != 0;
    }
    NativeVectorToScriptArray(elements, value, data.valueClass);
}

// Reads count elements into the native vector of the kind, then hands them to the managed array.
template <class Vector, class ReadOne>
void ReadConvertedElements(const ScriptTransferCommandData& data, ScriptArrayValue& value, int32_t count,
                           ReadOne readOne)
{
    // Suits native types that clean up after themselves. Gradient needs an explicit Destroy after
    // the hand-over and therefore has its own case in ReadOtherElements.
    Vector natives(static_cast<size_t>(count));
    for (auto& native : natives)
        readOne(native);
    NativeVectorToScriptArray(natives, value, data.valueClass);
}

void ReadGUIStyleElements(BinaryReadTransfer& transfer, const ScriptTransferCommandData& data, ScriptArrayValue& value,
                          int32_t count)
{
    ScriptGUIStyleVector styles;
    for (int32_t i = 0; i < count; ++i)
    {
        // Added even when no native style comes with it, so that vector indexes keep matching
        // array indexes.
        styles.emplace_back();
        if (styles.back().Get() != nullptr)
            styles.back().Exchange().readBinary(styles.back().Get(), transfer);
    }
    NativeVectorToScriptArray(styles, value, data.valueClass);
    // Once every element holds its new data.
    for (int32_t i = 0; i < value.count; ++i)
        InvokeGUIStyleAfterDeserialize(ScriptingArrayGetElement(value.array, i));
}

void ReadOtherElements(BinaryReadTransfer& transfer, const ScriptTransferCommandData& data, ScriptArrayValue& value,
                       int32_t count)
{
    switch (data.kind)
    {
    case ScriptFieldKind::String:
        ReadConvertedElements<std::vector<std::string>>(data, value, count,
                                                        [&](std::string& text) { ReadNativeString(transfer, text); });
        break;
    case ScriptFieldKind::ObjectReference:
        // References have no native form to collect first, so the array gets its length up front
        // and each object is stored as soon as it is resolved.
        SizeArray(value, data.valueClass, count);
        for (int32_t i = 0; i < count; ++i)
            ScriptingArraySetReference(value.array, i, ReadReference(transfer, data.valueClass));
        break;
    case ScriptFieldKind::AnimationCurve:
        ReadConvertedElements<std::vector<AnimationCurve>>(
            data, value, count, [&](AnimationCurve& curve) { curve.TransferRead(transfer); });
        break;
    case ScriptFieldKind::Gradient:
    {
        std::vector<Gradient> gradients(static_cast<size_t>(count));
        for (Gradient& gradient : gradients)
            gradient.TransferRead(transfer);
        NativeVectorToScriptArray(gradients, value, data.valueClass);
        for (Gradient& gradient : gradients)
            gradient.Destroy();
        break;
    }
    case ScriptFieldKind::RectOffset:
        ReadConvertedElements<std::vector<NativeRectOffset>>(data, value, count, [&](NativeRectOffset& offsets) {
            transfer.GetCachedReader().Read(&offsets, sizeof offsets);
        });
        break;
    case ScriptFieldKind::GUIStyle: ReadGUIStyleElements(transfer, data, value, count); break;
    default: SizeArray(value, data.valueClass, count); break;
    }
}

void ReadArrayElements(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& transfer = context.Transfer<BinaryReadTransfer>();
    ScriptArrayValue& value = *context.array;
    // The bound depends on the kind: with 20 bytes left, 5 ints pass and 6 are refused as 0.
    // Strings count as 4 bytes each, the size of their own length.
    const int32_t count = ReadCount(transfer, ScriptMinimumElementBytes(data.kind));
    const int32_t size = ScriptFixedValueSize(data.kind);
    if (size == 0)
    {
        ReadOtherElements(transfer, data, value, count);
        return;
    }
    ReadPlainElements(transfer, data, value, count);
    // Small elements are packed, with padding once after the last one. String elements differ:
    // each is aligned in ReadNativeString.
    if (size == 1 || size == 2)
        transfer.Align();
}

void ReadScriptArrayField(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    if (context.instance.instance == nullptr)
        return;
    ScriptArrayFieldAccessor accessor(context.instance, data.field);
    ScriptArrayValue value = accessor.GetArray();
    // The context only borrows this local, so the pointer is cleared again before the function
    // returns.
    context.array = &value;
    data.elementCallback(data, context);
    context.array = nullptr;
    // The element callback may have swapped in a new array, so the result is written back. A count
    // of -1 means there is still no array, and the field is left alone.
    if (value.count != -1)
        accessor.SetArray(value);
}

void ReadScriptClassArray(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    // Taken before the count is read, so an empty array uses up its sub-commands just like a
    // filled one.
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    auto& transfer = context.Transfer<BinaryReadTransfer>();
    ScriptArrayValue* value = context.array;
    // Kind None gives a minimum of one byte per element, so 20 bytes left admit at most 20
    // elements, and a corrupt count cannot size a huge array.
    const int32_t count = ReadCount(transfer, ScriptMinimumElementBytes(ScriptFieldKind::None));
    SizeArray(*value, data.valueClass, count);
    ScriptArrayElementCursor elements(value, data.valueClass, sub);
    for (elements.index = 0; elements.index < count; ++elements.index)
    {
        // The same sub-commands run for every element, so Next() must first set up the cursor and
        // the context for this index.
        elements.Next();
        RunScriptTransferCommands(*elements.subCommandCursor, context.transfer, elements.elementContext);
    }
}

// Reads nothing itself: the inner fields lie inline in the stream, with no count or null marker
// before them, and the sub-commands read them from the same transfer.
void ReadNestedScriptObject(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    ScriptInstanceContext nested = ResolveNestedScriptInstance(data, context.instance);
    RunScriptTransferCommands(sub, context.transfer, nested);
}

// Commands not marked as after are skipped here. The callback runs when its command is reached, so
// it sees the fields whose commands came earlier.
void InvokeAfterDeserializeCallback(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    if (data.after)
        InvokeScriptSerializationCallback(data, context.instance);
}

// These steps ask for the table when they run, while MakeReadTable only takes their addresses.
// Calling one of them during construction would re-enter the static's initialisation in
// GetScriptReadKindTable.
SCRIPT_FIELD_KIND_STEPS(Read, GetScriptReadKindTable)

ScriptTransferKindTable MakeReadTable()
{
    // Value-initialised, so entry 0 stays null. From 1 on, two functions serve all kinds, because
    // they branch on data.kind at run time.
    ScriptTransferKindTable table{};
    for (int kind = 1; kind < kScriptFieldKindCount; ++kind)
    {
        table.scalar[kind] = &ReadScalar;
        table.element[kind] = &ReadArrayElements;
    }
    table.arrayField = &ReadScriptArrayField;
    table.nested = &ReadNestedScriptObject;
    table.classArray = &ReadScriptClassArray;
    table.serializationCallback = &InvokeAfterDeserializeCallback;
    SCRIPT_FIELD_KIND_STEP_ENTRIES(table, Read);
    return table;
}

}

// Built on the first call and shared by later ones; the language guarantees that concurrent first
// calls initialise it once.
const ScriptTransferKindTable& GetScriptReadKindTable()
{
    static const ScriptTransferKindTable s_Table = MakeReadTable();
    return s_Table;
}
