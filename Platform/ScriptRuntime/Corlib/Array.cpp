/*
 * Arrays here are single collector blocks: a header with class, bounds offset and length, then the
 * elements, and for two or more dimensions a table of lengths at the end. New and
 * NewMultiDimensional build the blocks, and a zero m_Bounds marks a one-dimensional array for the
 * rest of the code. Element access turns indices into one flat storage index, then GetFlat and
 * SetFlat box or unbox value elements and pass references as they are. Searching and sorting work
 * on one-dimensional arrays, and sorting picks a typed, in-place or boxed path by element kind.
 * The end of the code registers the class, its enumerator and its IList functions with the
 * runtime.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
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

// Builds a one-dimensional array. A length of zero is accepted and gives a block with a header
// alone.
Array* Array::New(Class* elementClass, int32_t length)
{
    if (!elementClass)
        RaiseArgumentNullException("elementType");
    if (length < 0)
        RaiseArgumentOutOfRangeException("length", "Arrays cannot have a negative length.");
    Class* arrayClass = GetArrayClass(elementClass, 1);
    // Both factors are widened before the multiplication: 300,000,000 elements of 8 bytes take
    // 2,400,000,000 bytes, more than an int32_t holds.
    const size_t bytes = size_t(kArrayHeaderSize) + size_t(length) * size_t(elementClass->elementSize);
    // The flag comes from the array class, so an array whose elements hold references must not
    // report itself pointer-free, or the collector would miss what they point to. No element is
    // written here; the contents are what AllocateMemory hands back.
    void* memory = AllocateMemory(bytes, arrayClass->IsPointerFree());
    *static_cast<Class**>(memory) = arrayClass;
    Array* array = static_cast<Array*>(memory);
    // Zero means that no table of lengths follows the elements. GetLength, GetFlatIndex and
    // CheckVector all depend on it.
    array->m_Bounds = 0;
    array->m_Length = length;
    return array;
}

// Lays out the header, the elements in one run, padding to a multiple of 4, then one int32_t
// length per dimension, the first dimension first. m_Bounds holds the byte offset of that table.
Array* Array::NewMultiDimensional(Class* elementClass, const int32_t* lengths, int32_t rank)
{
    if (!elementClass)
        RaiseArgumentNullException("elementType");
    if (!lengths || rank < 1 || rank > 32)
        RaiseArgumentOutOfRangeException("rank", "An array has from 1 to 32 dimensions.");
    // Handing rank 1 to New keeps the rule that a nonzero m_Bounds means at least two dimensions.
    if (rank == 1)
        return New(elementClass, lengths[0]);
    uint64_t total = 1;
    for (int32_t d = 0; d < rank; ++d)
    {
        // Each length is tested before it is multiplied in, since a negative one would turn into a
        // huge unsigned factor.
        if (lengths[d] < 0)
            RaiseArgumentOutOfRangeException("lengths", "Arrays cannot have a negative length.");
        total *= uint64_t(lengths[d]); // each factor and the running total stay below 2^31, so no wrap
        // The limit is tested after each factor, not at the end. Lengths 65536, 65536 and 0 fail
        // at the second step with 4294967296, although the full product would be zero.
        if (total > uint64_t(INT32_MAX))
            Throw(ScriptRuntime::New<OutOfMemoryException>());
    }
    Class* arrayClass = GetArrayClass(elementClass, rank);
    // Adding 3 and masking the low two bits rounds up to the next multiple of 4, so that the
    // lengths are aligned for int32_t. Elements that end at byte 22 put the table at 24; an end at
    // 24 stays there.
    const uint64_t boundsOffset =
        (uint64_t(kArrayHeaderSize) + total * uint64_t(elementClass->elementSize) + 3) & ~uint64_t(3);
    // m_Bounds is 32 bits wide, so an offset beyond that could not be stored. This limits the byte
    // size of arrays with several dimensions; New has no such check.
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

// The number of lengths given is the rank, so a single length yields an ordinary one-dimensional
// array. The empty case is caught here to raise its own message before NewMultiDimensional tests
// the rank.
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
    // The unsigned comparison covers both ends at once: dimension -1 becomes 4294967295 and fails
    // like one that is too large.
    if (uint32_t(dimension) >= uint32_t(GetClass()->rank))
        RaiseIndexOutOfRangeException();
    // A one-dimensional array has no table to read, and its total length is its only dimension.
    return m_Bounds ? Dimensions()[dimension] : m_Length;
}

int32_t Array::GetLowerBound(int32_t dimension) const
{
    // Called for its range check alone, so that a bad dimension raises here too; the length is
    // dropped because every dimension starts at 0.
    GetLength(dimension);
    return 0;
}

// Gives the last valid index, which is -1 for an empty dimension.
int32_t Array::GetUpperBound(int32_t dimension) const
{
    return GetLength(dimension) - 1;
}

// Turns one index per dimension into a storage position, with the last dimension varying fastest.
// For lengths 2, 3, 4 and indices 1, 2, 3 the running value is 1, then 1*3+2 = 5, then 5*4+3 = 23,
// the last of 24 elements.
int32_t Array::GetFlatIndex(const int32_t* indices, int32_t count) const
{
    // Must come before any index is read: the loop and the one-dimensional case trust that there
    // are as many indices as dimensions.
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
        // Checking the final position alone would not do. In a 2 by 3 array the indices 0, 4 give
        // position 4, which is inside the array but belongs to 1, 1.
        if (uint32_t(indices[d]) >= uint32_t(dimensions[d]))
            RaiseIndexOutOfRangeException();
        flat = flat * dimensions[d] + indices[d]; // below the total length, which fits
    }
    return flat;
}

// Guards the operations that take a single index. m_Length counts the elements of all dimensions,
// so without this a single index would silently address storage order.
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

// Takes a storage index of an array of any rank, which the callers here have already checked.
// Value elements come back boxed, references as stored.
Object* Array::GetFlat(int32_t index)
{
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (element->IsValueType())
        return Box(element, address);
    return *static_cast<Object**>(address);
}

// The counterpart of GetFlat, again with an index checked by the caller. The type of the value is
// checked before the element is written, so a mismatch leaves the old element in place.
void Array::SetFlat(Object* value, int32_t index)
{
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (element->IsValueType())
    {
        // Null stands for the default of a value type, so the element's bytes are zeroed instead
        // of raising.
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
    // Tests the object's actual class against the class this array was made with, because a caller
    // may hold an array of a derived class as an array of its base. Null fits any reference
    // element.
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

// Accepts any rank: GetFlatIndex checks the number of indices and the range of each before GetFlat
// reads.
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

// Copies a run of elements in storage order. Ranks must agree but the lengths of the dimensions
// need not, so a 2 by 3 array can be copied into a 3 by 2 one.
void Array::Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length)
{
    if (!source)
        RaiseArgumentNullException("sourceArray");
    if (!destination)
        RaiseArgumentNullException("destinationArray");
    if (source->GetClass()->rank != destination->GetClass()->rank)
        Throw(ScriptRuntime::New<RankException>());
    // Subtracting avoids the overflow that index plus length could cause, and the sign of length
    // is tested first so that the subtraction itself stays in range. With 10 elements and a length
    // of 4 the last valid start is 6; a length of 20 gives -10, which every start exceeds.
    if (length < 0 || sourceIndex < 0 || destinationIndex < 0 || sourceIndex > source->m_Length - length ||
        destinationIndex > destination->m_Length - length)
        RaiseArgumentOutOfRangeException("length");
    Class* from = source->GetElementClass();
    Class* to = destination->GetElementClass();
    if (from != to)
    {
        // Value elements of different classes differ in size or meaning and are not converted, so
        // only identical classes may be copied as bytes.
        if (from->IsValueType() || to->IsValueType())
            Throw(ScriptRuntime::New<ArrayTypeMismatchException>());
        // Goes through the whole run before anything is moved, so one unsuitable object leaves the
        // destination unchanged.
        for (int32_t i = 0; i < length; ++i)
        {
            Object* value = static_cast<ArrayOf<Object*>*>(source)->Data()[sourceIndex + i];
            if (value && !IsAssignableFrom(to, value->GetClass()))
                RaiseInvalidCastException();
        }
    }
    const size_t size = size_t(from->elementSize);
    // memmove, since source and destination may be the same array. Copying 4 elements from index 0
    // to index 1 of 1, 2, 3, 4, 5 gives 1, 1, 2, 3, 4.
    std::memmove(destination->GetElementAddress(destinationIndex, int32_t(size)),
                 source->GetElementAddress(sourceIndex, int32_t(size)), size * size_t(length));
}

// Zeroes a run in storage order for any rank, leaving null references or zero values; the length
// of the array does not change.
void Array::Clear(Array* array, int32_t index, int32_t length)
{
    if (!array)
        RaiseArgumentNullException("array");
    if (index < 0 || length < 0 || index > array->m_Length - length)
        RaiseIndexOutOfRangeException();
    const int32_t size = array->GetElementSize();
    std::memset(array->GetElementAddress(index, size), 0, size_t(size) * size_t(length));
}

void Array::Copy(Array* source, Array* destination, int32_t length)
{
    Copy(source, 0, destination, 0, length);
}

// Checks only its own rank; Copy then rejects a null destination, one of another rank, or one too
// short from index on.
void Array::CopyTo(Array* destination, int32_t index)
{
    if (get_Rank() != 1)
        RaiseArgumentException("Only single dimensional arrays are supported for the requested action.");
    Copy(this, 0, destination, index, m_Length);
}

// Compares one element without boxing it, for the linear searches.
bool Array::ElementEquals(int32_t index, Object* value)
{
    Class* element = GetElementClass();
    void* address = GetElementAddress(index, element->elementSize);
    if (!element->IsValueType())
        return Object::Equals(*static_cast<Object**>(address), value);
    // The classes must be identical, as no numeric conversion is made: a boxed 64-bit 5 does not
    // match a 32-bit 5.
    if (!value || value->GetClass() != element)
        return false;
    // The boxed value's data begins right after its object header, so both sides are compared as
    // raw element storage.
    return ValueEquals(element, address, reinterpret_cast<char*>(value) + kObjectHeaderSize);
}

int32_t Array::IndexOf(Array* array, Object* value)
{
    if (!array)
        RaiseArgumentNullException("array");
    array->CheckVector();
    for (int32_t i = 0; i < array->m_Length; ++i)
        if (array->ElementEquals(i, value))
            return i;
    return -1;
}

int32_t Array::LastIndexOf(Array* array, Object* value)
{
    if (!array)
        RaiseArgumentNullException("array");
    array->CheckVector();
    // An empty array starts at -1, so the loop does not run and the result is -1.
    for (int32_t i = array->m_Length - 1; i >= 0; --i)
        if (array->ElementEquals(i, value))
            return i;
    return -1;
}

void Array::Reverse(Array* array)
{
    if (!array)
        RaiseArgumentNullException("array");
    Reverse(array, 0, array->m_Length);
}

void Array::Reverse(Array* array, int32_t index, int32_t length)
{
    if (!array)
        RaiseArgumentNullException("array");
    array->CheckVector();
    CheckRange(index, length, array->m_Length);
    const size_t size = size_t(array->GetElementSize());
    unsigned char swap[256];
    // Swaps from both ends inwards, leaving a middle element alone. A length of 0 puts j below i,
    // so nothing is touched.
    for (int32_t i = index, j = index + length - 1; i < j; ++i, --j)
    {
        unsigned char* a = static_cast<unsigned char*>(array->GetElementAddress(i, int32_t(size)));
        unsigned char* b = static_cast<unsigned char*>(array->GetElementAddress(j, int32_t(size)));
        // The buffer has a fixed size, so larger elements are swapped in pieces: one of 600 bytes
        // goes in pieces of 256, 256 and 88.
        for (size_t done = 0; done < size; done += sizeof swap)
        {
            const size_t chunk = size - done < sizeof swap ? size - done : sizeof swap;
            std::memcpy(swap, a + done, chunk);
            std::memcpy(a + done, b + done, chunk);
            std::memcpy(b + done, swap, chunk);
        }
    }
}

namespace
{
// Sorts the element storage in place as plain T values, without boxing. T must have the size and
// signedness of the element kind, which the switch in Sort ensures.
template <class T>
void SortTyped(Array* array)
{
    SortDefault(static_cast<T*>(array->GetData()), array->get_Length());
}

// Elements of any class as objects: value elements are boxed for the comparison and stored back in order.
void SortAsObjects(Array* array, Collections::IComparer* comparer)
{
    const int32_t length = array->get_Length();
    // The boxes are held in a script array, where the collector can see them while the comparisons
    // run.
    auto* boxed = ArrayOf<Object*>::New(length);
    for (int32_t i = 0; i < length; ++i)
        boxed->Data()[i] = array->GetValue(i);
    if (comparer)
        SortWith(boxed->Data(), length, [comparer](Object* a, Object* b) { return comparer->Compare(a, b); });
    else
        SortWith(boxed->Data(), length, [](Object* a, Object* b) { return CompareObjects(a, b); });
    // Storing back starts only after sorting has finished, so a comparer that throws leaves the
    // array as it was.
    for (int32_t i = 0; i < length; ++i)
        array->SetValue(boxed->Data()[i], i);
}
}

void Array::Sort(Array* array)
{
    Sort(array, nullptr);
}

// Without a comparer, numbers and characters are sorted as raw values and references in place by
// CompareObjects. With one, every element kind goes through SortAsObjects, so that the comparer
// alone decides the order.
void Array::Sort(Array* array, Collections::IComparer* comparer)
{
    if (!array)
        RaiseArgumentNullException("array");
    array->CheckVector();
    if (!comparer)
    {
        switch (array->GetElementClass()->kind)
        {
        case TypeKind::I1: return SortTyped<int8_t>(array);
        case TypeKind::U1: return SortTyped<uint8_t>(array);
        case TypeKind::I2: return SortTyped<int16_t>(array);
        // Char shares the unsigned 16-bit sort, so characters are ordered by code unit.
        case TypeKind::U2:
        case TypeKind::Char: return SortTyped<uint16_t>(array);
        case TypeKind::I4: return SortTyped<int32_t>(array);
        case TypeKind::U4: return SortTyped<uint32_t>(array);
        case TypeKind::I8: return SortTyped<int64_t>(array);
        case TypeKind::U8: return SortTyped<uint64_t>(array);
        case TypeKind::R4: return SortTyped<float>(array);
        case TypeKind::R8: return SortTyped<double>(array);
        default: break;
        }
        // References need no boxing and no storing back. Value kinds without a case above, such as
        // Boolean, go on to the boxed path.
        if (!array->GetElementClass()->IsValueType())
        {
            auto* objects = static_cast<ArrayOf<Object*>*>(array);
            SortWith(objects->Data(), objects->get_Length(), [](Object* a, Object* b) { return CompareObjects(a, b); });
            return;
        }
    }
    SortAsObjects(array, comparer);
}

// The array must already be in the order of CompareObjects, which each probe uses with the element
// first and the sought value second. An array sorted by a different comparer may give a wrong
// answer.
int32_t Array::BinarySearch(Array* array, Object* value)
{
    if (!array)
        RaiseArgumentNullException("array");
    array->CheckVector();
    return BinarySearchPositions(0, array->m_Length,
                                 [&](int32_t i) { return CompareObjects(array->GetValue(i), value); });
}

// Compares by identity, not with Equals, so null finds the first empty slot. There is no rank
// check: the result is a storage index over all dimensions. Value elements hold no references,
// hence -1.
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

namespace System
{

// The enumerator of an array's elements as objects, in storage order (all dimensions).
class ArrayEnumerator : public Object, public Collections::IEnumerator
{
    SCRIPT_CLASS(ArrayEnumerator)
public:
    explicit ArrayEnumerator(Array* array) : m_Array(array), m_Index(-1) {}
    // Past the end the index is pinned to the length, so further calls keep returning false
    // without counting on. With 2 elements it goes 0, 1, then 2 with false, and a further call
    // reaches 3 and is set back to 2.
    bool MoveNext() { return ++m_Index < m_Array->get_Length() || (m_Index = m_Array->get_Length(), false); }
    Object* get_Current()
    {
        // Covers both the start at -1, before the first MoveNext, and the position after the last
        // element.
        if (m_Index < 0 || m_Index >= m_Array->get_Length())
            RaiseEnumerationNotPositioned();
        return m_Array->GetFlat(m_Index);
    }
    void Reset() { m_Index = -1; }

private:
    Array* m_Array;
    int32_t m_Index;
};

// Every call makes a new enumerator, so nested loops over one array keep separate positions.
Collections::IEnumerator* Array::GetEnumerator()
{
    return ScriptRuntime::New<ArrayEnumerator>(this);
}

// IList over any array: of fixed size, so adding, inserting and removing are not supported.
struct ArrayList
{
    static int32_t Count(Array* self) { return self->get_Length(); }
    // Goes through GetValue, so an array of several dimensions raises here, although Count accepts
    // any rank.
    static Object* GetItem(Array* self, int32_t index) { return self->GetValue(index); }
    static void SetItem(Array* self, int32_t index, Object* value) { self->SetValue(value, index); }
    // Marked noreturn so that Add can be declared to return an int32_t without having a return
    // statement.
    [[noreturn]] static void FixedSize() { RaiseNotSupportedException("Collection was of a fixed size."); }
    static int32_t Add(Array*, Object*) { FixedSize(); }
    static void Insert(Array*, int32_t, Object*) { FixedSize(); }
    static void Remove(Array*, Object*) { FixedSize(); }
    static void RemoveAt(Array*, int32_t) { FixedSize(); }
    static bool Contains(Array* self, Object* value) { return Array::IndexOf(self, value) >= 0; }
    static int32_t IndexOf(Array* self, Object* value) { return Array::IndexOf(self, value); }
    // Resets every element to zero or null; Count stays the same, unlike clearing a list that can
    // shrink.
    static void Clear(Array* self) { Array::Clear(self, 0, self->get_Length()); }
    static bool False(Array*) { return false; }
    static bool True(Array*) { return true; }
};

}

SCRIPT_DEFINE_CLASS(System::ArrayEnumerator, System::Object, "System", "ArrayEnumerator", ScriptRuntime::GetCorlibImage)
{
    using System::ArrayEnumerator;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Field<&ArrayEnumerator::m_Array>("_array", kFieldPrivate);
    builder.Field<&ArrayEnumerator::m_Index>("_index", kFieldPrivate);
    builder.Method<&ArrayEnumerator::MoveNext>("MoveNext");
    builder.Method<&ArrayEnumerator::get_Current>("get_Current");
    builder.Method<&ArrayEnumerator::Reset>("Reset");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Array, System::Object, "System", "Array", ScriptRuntime::GetCorlibImage)
{
    using System::Array;
    using System::ArrayList;
    using System::Object;
    builder.Implements<System::Collections::IList>();
    builder.Method<&Array::GetEnumerator>("GetEnumerator");
    // The functions of ArrayList take the array as their first parameter and are registered as
    // instance methods. They are private and carry the interface's full name, which keeps them
    // apart from public methods such as IndexOf and Clear.
    builder.InstanceFunction<&ArrayList::Count>("System.Collections.ICollection.get_Count", kMethodPrivate);
    builder.Method<&Array::CopyTo>("CopyTo");
    builder.InstanceFunction<&ArrayList::GetItem>("System.Collections.IList.get_Item", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::SetItem>("System.Collections.IList.set_Item", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::Add>("System.Collections.IList.Add", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::Contains>("System.Collections.IList.Contains", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::Clear>("System.Collections.IList.Clear", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::IndexOf>("System.Collections.IList.IndexOf", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::Insert>("System.Collections.IList.Insert", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::Remove>("System.Collections.IList.Remove", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::RemoveAt>("System.Collections.IList.RemoveAt", kMethodPrivate);
    // Not read-only but of fixed size: set_Item may replace elements, while Add, Insert and Remove
    // raise.
    builder.InstanceFunction<&ArrayList::False>("System.Collections.IList.get_IsReadOnly", kMethodPrivate);
    builder.InstanceFunction<&ArrayList::True>("System.Collections.IList.get_IsFixedSize", kMethodPrivate);
    builder.Method<static_cast<int32_t (*)(Array*, Object*)>(&Array::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (*)(Array*, Object*)>(&Array::LastIndexOf)>("LastIndexOf");
    // Reverse, Sort and Copy have overloads, so the cast names the signature whose address is
    // meant; each overload is registered separately under the same script name.
    builder.Method<static_cast<void (*)(Array*)>(&Array::Reverse)>("Reverse");
    builder.Method<static_cast<void (*)(Array*, int32_t, int32_t)>(&Array::Reverse)>("Reverse");
    builder.Method<static_cast<void (*)(Array*)>(&Array::Sort)>("Sort");
    builder.Method<static_cast<void (*)(Array*, System::Collections::IComparer*)>(&Array::Sort)>("Sort");
    builder.Method<static_cast<int32_t (*)(Array*, Object*)>(&Array::BinarySearch)>("BinarySearch");
    builder.Method<&Array::get_Length>("get_Length");
    builder.Method<&Array::get_Rank>("get_Rank");
    builder.Method<&Array::GetValue>("GetValue");
    builder.Method<&Array::SetValue>("SetValue");
    // The C++ names differ but scripts see overloads of GetValue and SetValue, told apart by a
    // single index or an array of indices.
    builder.Method<&Array::GetValueAt>("GetValue");
    builder.Method<&Array::SetValueAt>("SetValue");
    builder.Method<&Array::GetLength>("GetLength");
    builder.Method<&Array::GetLowerBound>("GetLowerBound");
    builder.Method<&Array::GetUpperBound>("GetUpperBound");
    builder.Method<&Array::CreateInstance>("CreateInstance");
    builder.Method<static_cast<void (*)(Array*, int32_t, Array*, int32_t, int32_t)>(&Array::Copy)>("Copy");
    builder.Method<static_cast<void (*)(Array*, Array*, int32_t)>(&Array::Copy)>("Copy");
    builder.Method<&Array::Clear>("Clear");
}
