#pragma once

#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"

// How the transfer kinds reach into script objects: the array behind an array or list field, the object behind
// a field of a serializable class type, and the elements of an array of serializable structs or classes.

// {array, count}; count -1 when the field holds no array. For a list the count is its size, which may be
// shorter than its items array.
struct ScriptArrayValue
{
    ScriptingArrayPtr array = nullptr;
    int32_t count = -1;
};

class ScriptArrayFieldAccessor
{
public:
    // A list field that holds null is read through a new list that is stored only by SetArray.
    ScriptArrayFieldAccessor(const ScriptInstanceContext& context, ScriptingFieldPtr scriptField);

    ScriptArrayValue GetArray() const;
    // Stores the array; for a list also its size, and the list into the field.
    void SetArray(const ScriptArrayValue& value) const;
    ScriptingClassPtr GetElementClass() const { return m_ElementClass; }

private:
    ScriptingFieldPtr m_ArrayField = nullptr;
    ScriptInstanceContext m_Owner;
    ScriptingClassPtr m_ElementClass = nullptr;
    bool m_IsPlainArray = false;
    ScriptingFieldPtr m_OuterField = nullptr;
    ScriptingFieldPtr m_SizeField = nullptr;
    ScriptInstanceContext m_Outer;
};

// The object a class-typed field holds; a null field gets a new constructed object of the field's class,
// stored into the field when storeBack is set. No instance in the context: {object, none, none}.
ScriptInstanceContext GetOrCreateNestedInstance(ScriptingFieldPtr field, const ScriptInstanceContext& context,
                                                bool storeBack);
// The nested instance of a nested-class command: raw data in place for a struct, the object for a class.
ScriptInstanceContext ResolveNestedScriptInstance(const ScriptTransferCommandData& data,
                                                  const ScriptInstanceContext& context);

class ScriptArrayElementCursor
{
public:
    ScriptArrayElementCursor(ScriptArrayValue* value, ScriptingClassPtr elementClass,
                             const ScriptTransferCommandCursor& subCommands);

    // Prepares the element at `index` (a null class element gets a new constructed object stored into the
    // array) and rewinds the sub-commands.
    void Next();

    int32_t index = 0;
    ScriptTransferCommandCursor* subCommandCursor = nullptr;
    ScriptInstanceContext elementContext;

private:
    ScriptArrayValue* m_Value;
    bool m_ElementsAreValues;
    int32_t m_ElementSize;
    ScriptingClassPtr m_ElementClass;
    ScriptTransferCommandCursor m_Range;
    ScriptTransferCommandCursor m_SubCommands;
};

// A new array of `length` elements of the class.
ScriptingArrayPtr NewScriptArray(ScriptingClassPtr elementClass, int32_t length);
// The reference at a field's address.
inline ScriptingObjectPtr& ScriptFieldReference(const ScriptInstanceContext& context, int32_t offset)
{
    return *reinterpret_cast<ScriptingObjectPtr*>(context.FieldAddress(offset));
}
