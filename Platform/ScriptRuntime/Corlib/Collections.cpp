/*
 * Holds the non-template half of the collection support: equality, hashing and ordering of values
 * known only by their class, the shared range checks and exceptions, and the object Stack.
 * ValueEquals and ValueHash walk a value's instance fields and come back to themselves through
 * SlotEquals and SlotHash for nested values. The two must choose their cases alike, because equal
 * values have to hash alike. The registration of Stack and the template instances for common
 * element types stand at the end.
 */
#include "Platform/ScriptRuntime/Corlib/Collections.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace ScriptRuntime
{

// 32-bit FNV-1a over the raw bytes. The arithmetic is unsigned so that overflow wraps; size 0
// returns the start value.
int32_t HashBytes(const void* data, size_t size)
{
    uint32_t hash = 2166136261u;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return int32_t(hash);
}

namespace
{
bool HasInstanceFields(Class* klass)
{
    for (FieldInfo* field : klass->fields)
        if (!field->IsStatic())
            return true;
    return false;
}

// value points at the bare bytes without an object header, so a field whose offset equals
// kObjectHeaderSize starts at value itself.
const void* FieldAddress(const void* value, const FieldInfo* field)
{
    // Value-type field offsets are those of the boxed layout.
    return static_cast<const char*>(value) + field->offset - kObjectHeaderSize;
}

// A slot of a reference class holds a pointer, which is loaded and compared by Equals; a slot of a
// value class is the value itself and goes back to ValueEquals.
bool SlotEquals(Class* klass, const void* a, const void* b)
{
    if (!klass->IsValueType())
        return System::Object::Equals(*static_cast<System::Object* const*>(a), *static_cast<System::Object* const*>(b));
    return ValueEquals(klass, a, b);
}

int32_t SlotHash(Class* klass, const void* value)
{
    if (!klass->IsValueType())
    {
        System::Object* object = *static_cast<System::Object* const*>(value);
        return object ? object->GetHashCode() : 0;
    }
    return ValueHash(klass, value);
}
}

bool ValueEquals(Class* klass, const void* a, const void* b)
{
    klass->EnsureReady();
    // Floats are taken out before the byte comparison below, which would tell 0 from -0.
    switch (klass->kind)
    {
    case TypeKind::R4: return FloatEquals(*static_cast<const float*>(a), *static_cast<const float*>(b));
    case TypeKind::R8: return FloatEquals(*static_cast<const double*>(a), *static_cast<const double*>(b));
    default: break;
    }
    if (klass->IsEnum() || (klass->traits & kClassPrimitive))
        return std::memcmp(a, b, size_t(klass->valueSize)) == 0;
    if (!HasInstanceFields(klass))
        return std::memcmp(a, b, size_t(klass->valueSize)) == 0; // no layout known: the bytes are all there is
    for (FieldInfo* field : klass->fields)
    {
        if (field->IsStatic())
            continue;
        RuntimeType* type = field->GetType();
        if (!SlotEquals(type->klass, FieldAddress(a, field), FieldAddress(b, field)))
            return false;
    }
    return true;
}

int32_t ValueHash(Class* klass, const void* value)
{
    klass->EnsureReady();
    switch (klass->kind)
    {
    case TypeKind::R4: return FloatHash(*static_cast<const float*>(value));
    case TypeKind::R8: return FloatHash(*static_cast<const double*>(value));
    default: break;
    }
    if (klass->IsEnum() || (klass->traits & kClassPrimitive))
    {
        // Folds the upper half into the lower: 5 gives 5, and an integer with all 64 bits set
        // gives 0.
        const int64_t integer = ReadIntegerValue(klass, value);
        return int32_t(uint32_t(integer) ^ uint32_t(uint64_t(integer) >> 32));
    }
    if (!HasInstanceFields(klass))
        return HashBytes(value, size_t(klass->valueSize));
    // Field order matters: fields that hash to 1 and 2 give (17 * 31 + 1) * 31 + 2 = 16370, in the
    // other order 16400.
    uint32_t hash = 17;
    for (FieldInfo* field : klass->fields)
        if (!field->IsStatic())
            hash = hash * 31u + uint32_t(SlotHash(field->GetType()->klass, FieldAddress(value, field)));
    return int32_t(hash);
}

void RaiseNotComparable(Class*)
{
    RaiseArgumentException("At least one object must implement IComparable.");
}

int32_t CompareObjects(System::Object* a, System::Object* b)
{
    // Has to settle a null a, because the lines below call a->GetClass().
    if (int32_t order; OrderByIdentity(a, b, order))
        return order;
    System::String* left = As<System::String>(a);
    System::String* right = As<System::String>(b);
    if (left && right)
        return System::String::Compare(left, right);
    // Only the left object is asked; when it is not comparable, CompareTo of b is not tried.
    if (IsSubclassOf(a->GetClass(), ClassOf<System::IComparable>()))
        return reinterpret_cast<System::IComparable*>(a)->CompareTo(b);
    RaiseNotComparable(a->GetClass());
}

int32_t CompareValues(Class* valueClass, const void* a, const void* b)
{
    // Both values are boxed on each call, so a sort that comes this way boxes twice per
    // comparison.
    return CompareObjects(Box(valueClass, a), Box(valueClass, b));
}

void RaiseWrongElementType(System::Object* value, Class* wanted)
{
    const std::string message = "The value \"" + ToUtf8(value ? value->ToString() : nullptr) + "\" is not of type \"" +
                                GetClassFullName(wanted) + "\" and cannot be used in this generic collection.";
    RaiseArgumentException(message.c_str());
}

void RaiseCollectionModified()
{
    RaiseInvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

void RaiseEnumerationNotPositioned()
{
    RaiseInvalidOperationException("Enumeration has either not started or has already finished.");
}

// Call it inside a catch block, as SortCounted does: the exception being handled becomes the inner
// one.
void RaiseComparerFailed()
{
    System::Exception* inner = CurrentExceptionAsScriptException();
    Throw(New<System::InvalidOperationException>(System::String::New("Failed to compare two elements in the array."),
                                                 inner));
}

void CheckRange(int32_t index, int32_t count, int32_t size)
{
    if (index < 0)
        RaiseArgumentOutOfRangeException("index", "Non-negative number required.");
    if (count < 0)
        RaiseArgumentOutOfRangeException("count", "Non-negative number required.");
    // Subtracting avoids the overflow of index + count: with index 5, count 2147483647 and size
    // 10, the 5 left is less than count and it raises. An index equal to size passes with count 0;
    // a larger one makes the difference negative and raises even then.
    if (size - index < count)
        RaiseArgumentException("Offset and length were out of bounds for the array or count is greater than the "
                               "number of elements from index to the end of the source collection.");
}

void CheckCopyTarget(System::Array* array, int32_t index, int32_t count)
{
    if (!array)
        RaiseArgumentNullException("array");
    if (array->get_Rank() != 1)
        RaiseArgumentException("Only single dimensional arrays are supported for the requested action.");
    if (index < 0)
        RaiseArgumentOutOfRangeException("arrayIndex", "Non-negative number required.");
    // The same subtraction as in CheckRange; an empty collection may be copied at an index equal
    // to the length.
    if (array->get_Length() - index < count)
        RaiseArgumentException("Destination array is not long enough to copy all the items in the collection. Check "
                               "array index and length.");
}

}

namespace System::Collections::Generic
{

void RaiseDuplicateKey()
{
    RaiseArgumentException("An item with the same key has already been added.");
}

// A null part, or one whose ToString gives null, leaves its place empty: key a with a null value
// gives [a, ].
String* FormatPair(Object* key, Object* value)
{
    std::u16string text = u"[";
    if (key)
        if (String* keyText = key->ToString())
            text += keyText->View();
    text += u", ";
    if (value)
        if (String* valueText = value->ToString())
            text += valueText->View();
    text += u"]";
    return String::NewUtf16(text);
}

}

namespace System::Collections
{

void Stack::Push(Object* value)
{
    const int32_t capacity = m_Array ? m_Array->get_Length() : 0;
    if (m_Size == capacity)
    {
        // The capacity goes 0, 10, 20, 40, so the eleventh push copies ten elements. m_Array may
        // be null before the first push, and is replaced only after the copy is complete.
        auto* grown = ArrayOf<Object*>::New(capacity == 0 ? 10 : capacity * 2);
        for (int32_t i = 0; i < m_Size; ++i)
            grown->Data()[i] = m_Array->Data()[i];
        m_Array = grown;
    }
    m_Array->Data()[m_Size++] = value;
    ++m_Version;
}

Object* Stack::Pop()
{
    if (m_Size == 0)
        RaiseInvalidOperationException("Stack empty.");
    Object* value = m_Array->Data()[--m_Size];
    // Clears the freed slot so that the array no longer refers to the popped object.
    m_Array->Data()[m_Size] = nullptr;
    ++m_Version;
    return value;
}

Object* Stack::Peek()
{
    if (m_Size == 0)
        RaiseInvalidOperationException("Stack empty.");
    return m_Array->Data()[m_Size - 1];
}

bool Stack::Contains(Object* value)
{
    for (int32_t i = 0; i < m_Size; ++i)
        if (Object::Equals(m_Array->Data()[i], value))
            return true;
    return false;
}

void Stack::Clear()
{
    // The array is kept, so later pushes reuse its capacity. While m_Array is null m_Size is 0 and
    // the loop does not run.
    for (int32_t i = 0; i < m_Size; ++i)
        m_Array->Data()[i] = nullptr;
    m_Size = 0;
    ++m_Version;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(System::Collections::Stack, System::Object, "System.Collections", "Stack",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    using System::Collections::Stack;
    // The strings, not the C++ member names, are what gets registered, so renaming a member in C++
    // leaves them as they are.
    builder.Field<&Stack::m_Array>("_array", kFieldPrivate);
    builder.Field<&Stack::m_Size>("_size", kFieldPrivate);
    builder.Field<&Stack::m_Version>("_version", kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Stack::get_Count>("get_Count");
    builder.Method<&Stack::Push>("Push");
    builder.Method<&Stack::Pop>("Pop");
    builder.Method<&Stack::Peek>("Peek");
    builder.Method<&Stack::Contains>("Contains");
    builder.Method<&Stack::Clear>("Clear");
}

namespace System::Collections::Generic
{
// Explicit instances for common element types, so that their code is generated in this translation
// unit.
SCRIPT_SEQUENCE_INSTANCES(template, int32_t)
SCRIPT_SEQUENCE_INSTANCES(template, float)
SCRIPT_SEQUENCE_INSTANCES(template, String*)
SCRIPT_SEQUENCE_INSTANCES(template, Object*)
SCRIPT_LIST_INSTANCES(template, int32_t)
SCRIPT_LIST_INSTANCES(template, float)
SCRIPT_LIST_INSTANCES(template, String*)
SCRIPT_LIST_INSTANCES(template, Object*)
SCRIPT_DICTIONARY_INSTANCES(template, String*, int32_t)
SCRIPT_DICTIONARY_INSTANCES(template, String*, String*)
SCRIPT_DICTIONARY_INSTANCES(template, String*, Object*)
}
