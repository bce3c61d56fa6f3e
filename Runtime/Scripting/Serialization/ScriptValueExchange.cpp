/*
 * Copies values between script objects and their native counterparts, in both directions. A
 * wrapper object is handled by finding the native value behind it and copying into or out of that
 * value; strings are converted to and from bytes. The array functions build on these single-value
 * ones: towards native the vector is sized from the array and then filled, towards script the
 * array is first made to fit and then each element is converted. Slots and array values are passed
 * by reference because a null wrapper or an array of the wrong length is replaced, and the caller
 * has to store the replacement.
 */
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"

#include <algorithm>
#include <cstring>

namespace
{

// Returns the native value behind the wrapper in slot, first creating and constructing a wrapper
// when slot is null. klass is used only for that creation, so a caller with a non-null object may
// pass a null class. The result can still be null, which is why the callers test it before
// copying.
template <class T>
T* NativeOf(ScriptingClassPtr klass, ScriptingObjectPtr& slot)
{
    if (slot == nullptr)
    {
        slot = ScriptingObjectNew(klass);
        ScriptingObjectRunDefaultConstructor(slot);
    }
    return static_cast<T*>(ScriptWrapperNativePointer(slot));
}

// Reading can change the script side: a null slot is left holding a new wrapper, and destination
// then receives that wrapper's constructed value. Without a native pointer destination keeps its
// old value.
template <class T>
void ToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, T& destination)
{
    if (const T* native = NativeOf<T>(klass, slot))
        destination = *native;
}

// Overwrites the native value of an existing wrapper instead of replacing the wrapper, so other
// script references to the same object see the new value.
template <class T>
void FromNative(ScriptingClassPtr klass, const T& source, ScriptingObjectPtr& slot)
{
    if (T* native = NativeOf<T>(klass, slot))
        *native = source;
}

// Gives 0 for a null array and for a negative count, so the result can be used as a vector size
// and loop bound without further checks.
int32_t ManagedCount(const ScriptArrayValue& value)
{
    return value.array != nullptr && value.count > 0 ? value.count : 0;
}

// The slot's array when it has that many elements already, else a new one.
void SizeScriptArray(ScriptArrayValue& value, ScriptingClassPtr elementClass, int32_t count)
{
    // A null array is replaced even when count is 0, so an empty vector yields an empty array and
    // not null. Going from 3 elements to 5 makes a new array, and the old elements are not carried
    // over.
    if (value.array == nullptr || value.count != count)
        value = {NewScriptArray(elementClass, count), count};
}

// The vector must already hold as many elements as the array. Null array elements are skipped, so
// their native entries keep the value they had before the call.
template <class Vector, class Convert>
void ElementsToNative(Vector& vector, const ScriptArrayValue& value, Convert convert)
{
    const int32_t count = ManagedCount(value);
    for (int32_t i = 0; i < count; ++i)
        if (ScriptingObjectPtr element = ScriptingArrayGetElement(value.array, i))
            convert(element, vector[size_t(i)]);
}

template <class T>
void SpecialsToNative(std::vector<T>& vector, const ScriptArrayValue& value)
{
    // Assigning default values, instead of only resizing, keeps contents from an earlier use from
    // showing through where the array has a null element.
    vector.assign(size_t(ManagedCount(value)), T());
    // A non-null element needs no class: nothing is created for it.
    ElementsToNative(vector, value, [](ScriptingObjectPtr element, T& native) {
        ScriptSpecialValueToNative(nullptr, element, native);
    });
}

template <class Vector, class Convert>
void ElementsToScript(const Vector& vector, ScriptArrayValue& value, ScriptingClassPtr elementClass, Convert convert)
{
    // After this value.count equals the vector's size, so one index is valid on both sides.
    SizeScriptArray(value, elementClass, int32_t(vector.size()));
    for (int32_t i = 0; i < value.count; ++i)
    {
        // This is a local copy of the reference. The conversion may put a new object into it, so
        // it has to be stored back into the array afterwards.
        ScriptingObjectPtr element = ScriptingArrayGetElement(value.array, i);
        convert(vector[size_t(i)], element);
        ScriptingArraySetReference(value.array, i, element);
    }
}

template <class T>
void SpecialsToScript(const std::vector<T>& vector, ScriptArrayValue& value, ScriptingClassPtr elementClass)
{
    ElementsToScript(vector, value, elementClass, [&](const T& native, ScriptingObjectPtr& element) {
        NativeToScriptSpecialValue(elementClass, native, element);
    });
}

} // namespace

// The field is looked up on the object's own class, not on a class given by the caller.
void* ScriptWrapperNativePointer(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    ScriptRuntime::FieldInfo* field = ScriptRuntime::FindField(ScriptingObjectGetClass(wrapper), "m_Ptr");
    // A static field has no place inside the object, so its offset must not be added to the
    // wrapper's address.
    if (field == nullptr || field->IsStatic())
        return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + field->offset);
}

// This overload and the similar ones below let the array templates choose the conversion by the
// native element type.
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, AnimationCurve& destination)
{
    ToNative(klass, slot, destination);
}
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, Gradient& destination)
{
    ToNative(klass, slot, destination);
}
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, NativeRectOffset& destination)
{
    ToNative(klass, slot, destination);
}
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const AnimationCurve& source, ScriptingObjectPtr& slot)
{
    FromNative(klass, source, slot);
}
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const Gradient& source, ScriptingObjectPtr& slot)
{
    FromNative(klass, source, slot);
}
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const NativeRectOffset& source, ScriptingObjectPtr& slot)
{
    FromNative(klass, source, slot);
}

// The exchange pointer is kept so that the destructor hands the style back to the same exchange
// that created it.
ScriptGUIStyleTemporary::ScriptGUIStyleTemporary() : m_Exchange(GetScriptFieldServices().guiStyle)
{
    if (m_Exchange != nullptr)
        m_Style = m_Exchange->create();
}

ScriptGUIStyleTemporary::~ScriptGUIStyleTemporary()
{
    // A non-null style implies a non-null exchange, because the style is only ever set from one.
    if (m_Style != nullptr)
        m_Exchange->destroy(m_Style);
}

// destination is const although its style is written: the const covers the holder, not the style
// it points to.
void ScriptGUIStyleToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot,
                            const ScriptGUIStyleTemporary& destination)
{
    // Returning here keeps the null exchange of an empty temporary from being dereferenced, and
    // leaves a null slot null.
    if (destination.Get() == nullptr)
        return;
    // The style is handled as an untyped pointer that only the exchange copies. Its copy function
    // takes the target first and the source second.
    if (const void* native = NativeOf<void>(klass, slot))
        destination.Exchange().copy(destination.Get(), native);
}

void NativeToScriptGUIStyle(ScriptingClassPtr klass, const ScriptGUIStyleTemporary& source, ScriptingObjectPtr& slot)
{
    // With an empty source the slot is untouched, so no wrapper is created for it.
    if (source.Get() == nullptr)
        return;
    if (void* native = NativeOf<void>(klass, slot))
        source.Exchange().copy(native, source.Get());
}

void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style)
{
    if (style == nullptr)
        return;
    ScriptingMethodPtr method =
        ScriptingClassFindMethod(ScriptingObjectGetClass(style), "InternalOnAfterDeserialize", 0);
    // A style without the method is accepted silently.
    if (method == kScriptingNoMethod)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = style;
    invocation.Invoke();
}

void AssignScriptString(ScriptingStringPtr string, std::string& out)
{
    // Clearing comes first so that a null or empty string does not leave the previous text in out.
    out.clear();
    if (string == nullptr || string->get_Length() == 0)
        return;
    ScriptingStringToStdString(out, string);
    // Finds the first zero byte: a converted "ab", zero, "cd" has 5 bytes, end is 2, and the
    // result is "ab". Without a zero inside, end equals the size and nothing is cut.
    const size_t end = std::strlen(out.c_str());
    if (end < out.size())
        out.resize(end);
}

ScriptingStringPtr NewScriptStringFromBytes(const char* bytes, size_t count)
{
    // The search is skipped for count 0, so bytes may then be null. For the bytes "ab", zero, "c"
    // with count 4, the zero is at index 2 and count becomes 2.
    const void* zero = count ? std::memchr(bytes, 0, count) : nullptr;
    if (zero != nullptr)
        count = size_t(static_cast<const char*>(zero) - bytes);
    return System::String::NewLenient(bytes, count);
}

// The caller sets elementSize and managedStride beforehand; only the bytes are filled here.
void ScriptArrayToNativeVector(ScriptPlainVector& vector, const ScriptArrayValue& value)
{
    const int32_t count = ManagedCount(value);
    vector.Resize(count);
    // With no elements the array may be null, and there is no element 0 whose address could be
    // taken.
    if (count == 0)
        return;
    if (vector.managedStride == vector.elementSize)
    {
        // With equal sizes both sides have the same layout, so one copy moves all elements.
        std::memcpy(vector.Element(0), ScriptingArrayElementAddress(value.array, 0, vector.managedStride),
                    vector.bytes.size());
        return;
    }
    // With differing sizes only the leading bytes common to both are copied. For elementSize 4 and
    // managedStride 1, each element gets 1 byte and its other 3 stay zero from Resize.
    const size_t copied = size_t(std::min(vector.elementSize, vector.managedStride));
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(vector.Element(i), ScriptingArrayElementAddress(value.array, i, vector.managedStride), copied);
}

void ScriptArrayToNativeVector(std::vector<std::string>& vector, const ScriptArrayValue& value)
{
    vector.assign(size_t(ManagedCount(value)), std::string());
    // The cast is unchecked, so the array must really hold strings.
    ElementsToNative(vector, value, [](ScriptingObjectPtr element, std::string& native) {
        AssignScriptString(reinterpret_cast<ScriptingStringPtr>(element), native);
    });
}

void ScriptArrayToNativeVector(std::vector<AnimationCurve>& vector, const ScriptArrayValue& value)
{
    SpecialsToNative(vector, value);
}
void ScriptArrayToNativeVector(std::vector<Gradient>& vector, const ScriptArrayValue& value)
{
    SpecialsToNative(vector, value);
}
void ScriptArrayToNativeVector(std::vector<NativeRectOffset>& vector, const ScriptArrayValue& value)
{
    SpecialsToNative(vector, value);
}

void ScriptArrayToNativeVector(ScriptGUIStyleVector& vector, const ScriptArrayValue& value)
{
    vector.clear();
    const int32_t count = ManagedCount(value);
    // Elements are constructed in place because the temporary cannot be copied, and a deque can
    // grow at its end without moving those it already has.
    for (int32_t i = 0; i < count; ++i)
        vector.emplace_back();
    ElementsToNative(vector, value, [](ScriptingObjectPtr element, ScriptGUIStyleTemporary& native) {
        ScriptGUIStyleToNative(nullptr, element, native);
    });
}

void NativeVectorToScriptArray(const ScriptPlainVector& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    const int32_t count = vector.Count();
    // Sizing comes before the test for 0 so that an empty vector still replaces a null or longer
    // array.
    SizeScriptArray(value, elementClass, count);
    if (count == 0)
        return;
    if (vector.managedStride == vector.elementSize)
    {
        std::memcpy(ScriptingArrayElementAddress(value.array, 0, vector.managedStride), vector.Element(0),
                    vector.bytes.size());
        return;
    }
    // Where the managed element is larger, its trailing bytes keep what the array held before.
    const size_t copied = size_t(std::min(vector.elementSize, vector.managedStride));
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(ScriptingArrayElementAddress(value.array, i, vector.managedStride), vector.Element(i), copied);
}

void NativeVectorToScriptArray(const std::vector<std::string>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    // Strings are not updated in place: each element becomes a new string, which ends at the first
    // zero byte of the native text.
    ElementsToScript(vector, value, elementClass, [](const std::string& native, ScriptingObjectPtr& element) {
        element = reinterpret_cast<ScriptingObjectPtr>(NewScriptStringFromBytes(native.data(), native.size()));
    });
}

void NativeVectorToScriptArray(const std::vector<AnimationCurve>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    SpecialsToScript(vector, value, elementClass);
}
void NativeVectorToScriptArray(const std::vector<Gradient>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    SpecialsToScript(vector, value, elementClass);
}
void NativeVectorToScriptArray(const std::vector<NativeRectOffset>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    SpecialsToScript(vector, value, elementClass);
}

void NativeVectorToScriptArray(const ScriptGUIStyleVector& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass)
{
    // An empty temporary leaves its element as it was, possibly null.
    ElementsToScript(vector, value, elementClass,
                     [&](const ScriptGUIStyleTemporary& native, ScriptingObjectPtr& element) {
                         NativeToScriptGUIStyle(elementClass, native, element);
                     });
}
