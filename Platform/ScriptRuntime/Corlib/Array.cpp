#include "Platform/ScriptRuntime/Corlib/Array.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstdint>
#include <cstring>

using namespace ScriptRuntime;

namespace System
{

Array* Array::New(Class* elementClass, int32_t length)
{
    if (!elementClass)
        RaiseArgumentNullException("elementType");
    if (length < 0)
        RaiseArgumentOutOfRangeException("length", "Arrays cannot have a negative length.");
    Class* arrayClass = GetArrayClass(elementClass, 1);
    const size_t bytes = size_t(kArrayHeaderSize) + size_t(length) * size_t(elementClass->elementSize);
    void* memory = AllocateMemory(bytes, arrayClass->IsPointerFree());
    *static_cast<Class**>(memory) = arrayClass;
    Array* array = static_cast<Array*>(memory);
    array->m_Bounds = 0;
    array->m_Length = length;
    return array;
}

Array* Array::NewMultiDimensional(Class* elementClass, const int32_t* lengths, int32_t rank)
{
    if (!elementClass)
        RaiseArgumentNullException("elementType");
    if (!lengths || rank < 1 || rank > 32)
        RaiseArgumentOutOfRangeException("rank", "An array has from 1 to 32 dimensions.");
    if (rank == 1)
        return New(elementClass, lengths[0]);
    uint64_t total = 1;
    for (int32_t d = 0; d < rank; ++d)
    {
        if (lengths[d] < 0)
            RaiseArgumentOutOfRangeException("lengths", "Arrays cannot have a negative length.");
        total *= uint64_t(lengths[d]); // each factor and the running total stay below 2^31, so no wrap
        if (total > uint64_t(INT32_MAX))
            Throw(ScriptRuntime::New<OutOfMemoryException>());
    }
    Class* arrayClass = GetArrayClass(elementClass, rank);
    const uint64_t boundsOffset =
        (uint64_t(kArrayHeaderSize) + total * uint64_t(elementClass->elementSize) + 3) & ~uint64_t(3);
    if (boundsOffset > UINT32_MAX)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    void* memory = AllocateMemory(size_t(boundsOffset) + sizeof(int32_t) * size_t(rank), arrayClass->IsPointerFree());
    *static_cast<Class**>(memory) = arrayClass;
    Array* array = static_cast<Array*>(memory);
    array->m_Bounds = uint32_t(boundsOffset);
    array->m_Length = int32_t(total);
    std::memcpy(static_cast<char*>(memory) + boundsOffset, lengths, sizeof(int32_t) * size_t(rank));
    return array;
}

Array* Array::CreateInstance(Type* elementType, ArrayOf<int32_t>* lengths)
{
    if (!elementType)
        RaiseArgumentNullException("elementType");
    if (!lengths)
        RaiseArgumentNullException("lengths");
    if (lengths->get_Length() == 0)
        RaiseArgumentException("Must provide at least one rank.");
    return NewMultiDimensional(elementType->GetRuntimeClass(), lengths->Data(), lengths->get_Length());
}

int32_t Array::GetLength(int32_t dimension) const
{
    if (uint32_t(dimension) >= uint32_t(GetClass()->rank))
        RaiseIndexOutOfRangeException();
    return m_Bounds ? Dimensions()[dimension] : m_Length;
}

int32_t Array::GetLowerBound(int32_t dimension) const
{
    GetLength(dimension);
    return 0;
}

int32_t Array::GetUpperBound(int32_t dimension) const
{
    return GetLength(dimension) - 1;
}

int32_t Array::GetFlatIndex(const int32_t* indices, int32_t count) const
{
    if (count != GetClass()->rank)
        RaiseArgumentException("Indices length does not match the array rank.");
    if (!m_Bounds)
    {
        CheckIndex(indices[0]);
        return indices[0];
    }
    const int32_t* dimensions = Dimensions();
    int32_t flat = 0;
    for (int32_t d = 0; d < count; ++d)
    {
        if (uint32_t(indices[d]) >= uint32_t(dimensions[d]))
            RaiseIndexOutOfRangeException();
        flat = flat * dimensions[d] + indices[d]; // below the total length, which fits
    }
    return flat;
}

void Array::CheckVector() const
{
    if (m_Bounds)
        RaiseArgumentException("Only single dimensional arrays are supported for the requested action.");
}

void Array::CheckIndex(int32_t index) const
{
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseIndexOutOfRangeException();
}

Object* Array::GetFlat(int32_t index)
{
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (element->IsValueType())
        return Box(element, address);
    return *static_cast<Object**>(address);
}

void Array::SetFlat(Object* value, int32_t index)
{
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (element->IsValueType())
    {
        if (!value)
        {
            std::memset(address, 0, size_t(element->elementSize));
            return;
        }
        void* data = UnboxAddress(value, element);
        if (!data)
            RaiseInvalidCastException("The value is not of the array's element type.");
        std::memcpy(address, data, size_t(element->elementSize));
        return;
    }
    if (value && !IsAssignableFrom(element, value->GetClass()))
        Throw(ScriptRuntime::New<ArrayTypeMismatchException>());
    *static_cast<Object**>(address) = value;
}

Object* Array::GetValue(int32_t index)
{
    CheckVector();
    CheckIndex(index);
    return GetFlat(index);
}

void Array::SetValue(Object* value, int32_t index)
{
    CheckVector();
    CheckIndex(index);
    SetFlat(value, index);
}

Object* Array::GetValueAt(ArrayOf<int32_t>* indices)
{
    if (!indices)
        RaiseArgumentNullException("indices");
    return GetFlat(GetFlatIndex(indices->Data(), indices->get_Length()));
}

void Array::SetValueAt(Object* value, ArrayOf<int32_t>* indices)
{
    if (!indices)
        RaiseArgumentNullException("indices");
    SetFlat(value, GetFlatIndex(indices->Data(), indices->get_Length()));
}

void Array::Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length)
{
    if (!source)
        RaiseArgumentNullException("sourceArray");
    if (!destination)
        RaiseArgumentNullException("destinationArray");
    if (source->GetClass()->rank != destination->GetClass()->rank)
        Throw(ScriptRuntime::New<RankException>());
    if (length < 0 || sourceIndex < 0 || destinationIndex < 0 || sourceIndex > source->m_Length - length ||
        destinationIndex > destination->m_Length - length)
        RaiseArgumentOutOfRangeException("length");
    Class* from = source->GetElementClass();
    Class* to = destination->GetElementClass();
    if (from != to)
    {
        if (from->IsValueType() || to->IsValueType())
            Throw(ScriptRuntime::New<ArrayTypeMismatchException>());
        for (int32_t i = 0; i < length; ++i)
        {
            Object* value = static_cast<ArrayOf<Object*>*>(source)->Data()[sourceIndex + i];
            if (value && !IsAssignableFrom(to, value->GetClass()))
                RaiseInvalidCastException();
        }
    }
    const size_t size = size_t(from->elementSize);
    std::memmove(destination->GetElementAddress(destinationIndex, int32_t(size)),
                 source->GetElementAddress(sourceIndex, int32_t(size)), size * size_t(length));
}

void Array::Clear(Array* array, int32_t index, int32_t length)
{
    if (!array)
        RaiseArgumentNullException("array");
    if (index < 0 || length < 0 || index > array->m_Length - length)
        RaiseIndexOutOfRangeException();
    const int32_t size = array->GetElementSize();
    std::memset(array->GetElementAddress(index, size), 0, size_t(size) * size_t(length));
}

int32_t Array::IndexOfReference(Object* value)
{
    if (GetElementClass()->IsValueType())
        return -1;
    auto* references = static_cast<ArrayOf<Object*>*>(this);
    for (int32_t i = 0; i < m_Length; ++i)
        if (references->Data()[i] == value)
            return i;
    return -1;
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Array, System::Object, "System", "Array", ScriptRuntime::GetCorlibImage)
{
    using System::Array;
    builder.Method<&Array::get_Length>("get_Length");
    builder.Method<&Array::get_Rank>("get_Rank");
    builder.Method<&Array::GetValue>("GetValue");
    builder.Method<&Array::SetValue>("SetValue");
    builder.Method<&Array::GetValueAt>("GetValue");
    builder.Method<&Array::SetValueAt>("SetValue");
    builder.Method<&Array::GetLength>("GetLength");
    builder.Method<&Array::GetLowerBound>("GetLowerBound");
    builder.Method<&Array::GetUpperBound>("GetUpperBound");
    builder.Method<&Array::CreateInstance>("CreateInstance");
    builder.Method<&Array::Copy>("Copy");
    builder.Method<&Array::Clear>("Clear");
}
