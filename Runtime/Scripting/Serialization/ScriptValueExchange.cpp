#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingObjects.h"

#include <cstring>

namespace
{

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

template <class T>
void ToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, T& destination)
{
    if (const T* native = NativeOf<T>(klass, slot))
        destination = *native;
}

template <class T>
void FromNative(ScriptingClassPtr klass, const T& source, ScriptingObjectPtr& slot)
{
    if (T* native = NativeOf<T>(klass, slot))
        *native = source;
}

}

void* ScriptWrapperNativePointer(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    ScriptRuntime::FieldInfo* field = ScriptRuntime::FindField(ScriptingObjectGetClass(wrapper), "m_Ptr");
    if (field == nullptr || field->IsStatic())
        return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + field->offset);
}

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

void AssignScriptString(ScriptingStringPtr string, std::string& out)
{
    out.clear();
    if (string == nullptr || string->get_Length() == 0)
        return;
    ScriptingStringToStdString(out, string);
    const size_t end = std::strlen(out.c_str());
    if (end < out.size())
        out.resize(end);
}

ScriptingStringPtr NewScriptStringFromBytes(const char* bytes, size_t count)
{
    const void* zero = count ? std::memchr(bytes, 0, count) : nullptr;
    if (zero != nullptr)
        count = size_t(static_cast<const char*>(zero) - bytes);
    return System::String::NewLenient(bytes, count);
}
