#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"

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

} // namespace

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

ScriptGUIStyleTemporary::ScriptGUIStyleTemporary() : m_Exchange(GetScriptFieldServices().guiStyle)
{
    if (m_Exchange != nullptr)
        m_Style = m_Exchange->create();
}

ScriptGUIStyleTemporary::~ScriptGUIStyleTemporary()
{
    if (m_Style != nullptr)
        m_Exchange->destroy(m_Style);
}

void ScriptGUIStyleToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot,
                            const ScriptGUIStyleTemporary& destination)
{
    if (destination.Get() == nullptr)
        return;
    if (const void* native = NativeOf<void>(klass, slot))
        destination.Exchange().copy(destination.Get(), native);
}

void NativeToScriptGUIStyle(ScriptingClassPtr klass, const ScriptGUIStyleTemporary& source, ScriptingObjectPtr& slot)
{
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
    if (method == kScriptingNoMethod)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = style;
    invocation.Invoke();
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
