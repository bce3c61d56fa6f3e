/*
 * Defines the typed static operations on one-dimensional arrays as templates, so the bodies must
 * be visible wherever they are called. Arguments are checked before the array is touched, and then
 * the work is either a plain loop over the raw elements or is handed to the runtime's sort and
 * search helpers. Exists and Find are built on FindIndex, which also does their null checks.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

// The generic static methods of System.Array for typed arrays (declared in Array.h).

namespace System
{

namespace Detail
{
template <class T>
void RequireArray(ScriptRuntime::ArrayOf<T>* array)
{
    if (!array)
        ScriptRuntime::RaiseArgumentNullException("array");
}
template <class T>
void RequireMatch(Predicate<T>* match)
{
    if (!match)
        ScriptRuntime::RaiseArgumentNullException("match");
}
}

template <class T>
void Array::Sort(ScriptRuntime::ArrayOf<T>* array)
{
    Detail::RequireArray(array);
    ScriptRuntime::SortDefault(array->Data(), array->get_Length());
}

// With both arguments null the exception names "array", because that check runs first.
template <class T>
void Array::Sort(ScriptRuntime::ArrayOf<T>* array, Comparison<T>* comparison)
{
    Detail::RequireArray(array);
    if (!comparison)
        ScriptRuntime::RaiseArgumentNullException("comparison");
    ScriptRuntime::SortWith(array->Data(), array->get_Length(), [comparison](T a, T b) { return comparison->Invoke(a, b); });
}

template <class T>
int32_t Array::IndexOf(ScriptRuntime::ArrayOf<T>* array, T value)
{
    Detail::RequireArray(array);
    for (int32_t i = 0; i < array->get_Length(); ++i)
        if (ScriptRuntime::ElementEquals(array->Data()[i], value))
            return i;
    return -1;
}

// Scans down from the last element. An empty array starts at -1, so the loop is skipped and -1 is
// returned.
template <class T>
int32_t Array::LastIndexOf(ScriptRuntime::ArrayOf<T>* array, T value)
{
    Detail::RequireArray(array);
    for (int32_t i = array->get_Length() - 1; i >= 0; --i)
        if (ScriptRuntime::ElementEquals(array->Data()[i], value))
            return i;
    return -1;
}

// The elements must already be in DefaultCompare order, because the search relies on that same
// comparison.
template <class T>
int32_t Array::BinarySearch(ScriptRuntime::ArrayOf<T>* array, T value)
{
    Detail::RequireArray(array);
    return ScriptRuntime::BinarySearchWith(array->Data(), 0, array->get_Length(), value,
                                           [](const T& a, const T& b) { return ScriptRuntime::DefaultCompare(a, b); });
}

// A new array of the size holding the elements that fit (null gives a new array).
template <class T>
void Array::Resize(ScriptRuntime::ArrayOf<T>*& array, int32_t newSize)
{
    if (newSize < 0)
        ScriptRuntime::RaiseArgumentOutOfRangeException("newSize", "Non-negative number required.");
    auto* resized = ScriptRuntime::ArrayOf<T>::New(newSize);
    if (array)
    {
        // Growing from 3 to 5 keeps 3 elements and leaves the last two zeroed; shrinking from 5 to
        // 3 keeps the first 3.
        const int32_t kept = array->get_Length() < newSize ? array->get_Length() : newSize;
        std::copy(array->Data(), array->Data() + kept, resized->Data());
    }
    // Only the caller's reference is replaced; other references still see the old array, even when
    // the size is unchanged.
    array = resized;
}

template <class T>
bool Array::Exists(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match)
{
    return FindIndex(array, match) >= 0;
}

// No match gives T(), which for int is 0 and looks the same as a found 0; FindIndex tells the two
// apart.
template <class T>
T Array::Find(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match)
{
    const int32_t index = FindIndex(array, match);
    return index < 0 ? T() : array->Data()[index];
}

template <class T>
int32_t Array::FindIndex(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match)
{
    Detail::RequireArray(array);
    Detail::RequireMatch(match);
    for (int32_t i = 0; i < array->get_Length(); ++i)
        if (match->Invoke(array->Data()[i]))
            return i;
    return -1;
}

}
