/*
 * Gives the field transfer one view of arrays and lists, of nested objects and of array elements.
 * ScriptArrayFieldAccessor finds the array behind a field once, at construction, and GetArray and
 * SetArray then work through what it found. The nested-instance functions yield either an address
 * inside the owner, for a struct, or an object, made when the field is null.
 * ScriptArrayElementCursor does the same for each element: the caller sets index and calls Next
 * before using the element's context or commands.
 */
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"

#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
constexpr int32_t kSZArrayCode = 29;
}

ScriptingArrayPtr NewScriptArray(ScriptingClassPtr elementClass, int32_t length)
{
    return ScriptingArrayNew(elementClass, ScriptingArrayClassGetElementSize(elementClass), length);
}

ScriptArrayFieldAccessor::ScriptArrayFieldAccessor(const ScriptInstanceContext& context, ScriptingFieldPtr scriptField)
{
    // Both contexts start out empty, so a field that turns out to be neither array nor list leaves
    // an accessor without an owner.
    m_Owner = {true, nullptr, nullptr};
    m_Outer = {true, nullptr, nullptr};
    ScriptingTypePtr type = ScriptingFieldGetType(scriptField);
    if (ScriptingTypeGetKind(type) == kSZArrayCode)
    {
        m_IsPlainArray = true;
        m_ArrayField = scriptField;
        // m_Owner is whatever holds the array reference: here the script instance itself, in the
        // list case the list object, with m_Outer then holding the instance.
        m_Owner = context;
    }
    else
    {
        ScriptingClassPtr listClass = ScriptingClassFromType(type);
        m_ArrayField = GetGenericListItemsField(listClass);
        m_SizeField = ScriptingClassGetFieldFromName(listClass, "_size");
        if (m_ArrayField == nullptr || m_SizeField == nullptr)
        {
            // A null array field marks the accessor as unusable: GetArray answers a count of -1,
            // SetArray does nothing and the element class stays null.
            m_ArrayField = nullptr;
            return;
        }
        m_Owner = GetOrCreateNestedInstance(scriptField, context, false);
        m_OuterField = scriptField;
        m_Outer = context;
    }
    // For a list m_ArrayField is its items field, so an int[] field and a List<int> field both
    // arrive at int.
    m_ElementClass = ScriptingClassGetElementType(ScriptingClassFromType(ScriptingFieldGetType(m_ArrayField)));
}

ScriptArrayValue ScriptArrayFieldAccessor::GetArray() const
{
    if (m_ArrayField == nullptr || m_Owner.instance == nullptr)
        return {};
    ScriptingObjectPtr stored = ScriptFieldReference(m_Owner, ScriptingFieldGetOffset(m_ArrayField));
    auto array = reinterpret_cast<ScriptingArrayPtr>(stored);
    if (array == nullptr)
        return {};
    if (m_IsPlainArray)
        return {array, ScriptingArrayLength(array)};
    // A list of 3 elements over an items array of length 4 gives a count of 3; a stored size of 9
    // over the same array gives 4.
    int32_t size = *reinterpret_cast<int32_t*>(m_Owner.FieldAddress(ScriptingFieldGetOffset(m_SizeField)));
    // A size the items array cannot hold is not trusted past the array's end.
    if (size < 0 || size > ScriptingArrayLength(array))
        size = ScriptingArrayLength(array);
    return {array, size};
}

void ScriptArrayFieldAccessor::SetArray(const ScriptArrayValue& value) const
{
    if (m_ArrayField == nullptr || m_Owner.instance == nullptr)
        return;
    ScriptFieldReference(m_Owner, ScriptingFieldGetOffset(m_ArrayField)) =
        reinterpret_cast<ScriptingObjectPtr>(value.array);
    if (m_IsPlainArray)
        return;
    int32_t& size = *reinterpret_cast<int32_t*>(m_Owner.FieldAddress(ScriptingFieldGetOffset(m_SizeField)));
    // The count of -1 that stands for no array is stored as an empty list's size, 0.
    size = value.count < 0 ? 0 : value.count;
    // A list made by the constructor becomes part of the script object only here; one that was
    // already in the field is just written again.
    if (m_Outer.instance != nullptr)
        ScriptFieldReference(m_Outer, ScriptingFieldGetOffset(m_OuterField)) =
            static_cast<ScriptingObjectPtr>(m_Owner.instance);
}

ScriptInstanceContext GetOrCreateNestedInstance(ScriptingFieldPtr field, const ScriptInstanceContext& context,
                                                bool storeBack)
{
    if (context.instance == nullptr)
        return {true, nullptr, nullptr};
    // The slot is a reference into the owning object, so assigning to it below changes the field
    // itself.
    ScriptingObjectPtr& slot = ScriptFieldReference(context, ScriptingFieldGetOffset(field));
    ScriptingClassPtr klass = ScriptingClassFromType(ScriptingFieldGetType(field));
    ScriptingObjectPtr object = slot;
    if (object == nullptr)
    {
        object = ScriptingObjectNew(klass);
        ScriptingObjectRunDefaultConstructor(object);
        if (storeBack)
            slot = object;
    }
    // The class returned is the field's declared class, even when the object held is of a derived
    // one.
    return {true, object, klass};
}

ScriptInstanceContext ResolveNestedScriptInstance(const ScriptTransferCommandData& data,
                                                  const ScriptInstanceContext& context)
{
    if (ScriptingClassIsValueType(data.fieldClass))
    {
        // Without an instance there is no address to count the offset from, but the class is still
        // passed on.
        if (context.instance == nullptr)
            return {false, nullptr, data.fieldClass};
        // A struct lies inside its owner, so what is written through this address lands in the
        // owner with no storing back.
        return {false, context.FieldAddress(data.offset), data.fieldClass};
    }
    if (context.instance == nullptr)
    {
        // Type trees of classes without an instance walk a throwaway object.
        return {true, ScriptingObjectNew(data.fieldClass), data.fieldClass};
    }
    // A new object is stored into the field, or the data read into it would be lost with it.
    return GetOrCreateNestedInstance(data.field, context, true);
}

// The cursor keeps the pointer to the caller's value, which must outlive it and hold an array by
// the time Next is called.
ScriptArrayElementCursor::ScriptArrayElementCursor(ScriptArrayValue* value, ScriptingClassPtr elementClass,
                                                   const ScriptTransferCommandCursor& subCommands)
    : m_Value(value),
      m_ElementsAreValues(ScriptingClassIsValueType(elementClass)),
      m_ElementSize(ScriptingArrayClassGetElementSize(elementClass)),
      m_ElementClass(elementClass),
      m_Range(subCommands),
      m_SubCommands(subCommands)
{
    elementContext = {true, nullptr, nullptr};
}

// Does not advance or check index; the caller keeps it within the array.
void ScriptArrayElementCursor::Next()
{
    // Walking the previous element moved the working cursor, so it is copied afresh from the kept
    // range and set to the first command.
    m_SubCommands = m_Range;
    m_SubCommands.current = m_SubCommands.begin;
    // This points into the cursor itself, so a copied cursor refers to the original's commands
    // until its own Next.
    subCommandCursor = &m_SubCommands;
    void* address = ScriptingArrayElementAddress(m_Value->array, index, m_ElementSize);
    if (m_ElementsAreValues)
    {
        // Struct elements are used in place in the array's memory, with no object made for them.
        elementContext = {false, address, m_ElementClass};
        return;
    }
    ScriptingObjectPtr element = *static_cast<ScriptingObjectPtr*>(address);
    if (element == nullptr)
    {
        element = ScriptingObjectNew(m_ElementClass);
        ScriptingObjectRunDefaultConstructor(element);
        ScriptingArraySetReference(m_Value->array, index, element);
    }
    elementContext = {true, element, m_ElementClass};
}
