#include "Platform/ScriptRuntime/Corlib/Array.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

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

void Array::CheckIndex(int32_t index) const
{
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseIndexOutOfRangeException();
}

Object* Array::GetValue(int32_t index)
{
    CheckIndex(index);
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (element->IsValueType())
        return Box(element, address);
    return *static_cast<Object**>(address);
}

void Array::SetValue(Object* value, int32_t index)
{
    CheckIndex(index);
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

void Array::Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length)
{
    if (!source)
        RaiseArgumentNullException("sourceArray");
    if (!destination)
        RaiseArgumentNullException("destinationArray");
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
    builder.Method<&Array::Copy>("Copy");
    builder.Method<&Array::Clear>("Clear");
}
