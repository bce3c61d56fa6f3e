#include "Platform/ScriptRuntime/Corlib/Interfaces.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace
{
// Interface methods are found once per process.
const MethodInfo* Method(Class* klass, const char* name, int32_t count)
{
    return GetInterfaceMethod(klass, name, count);
}
}

namespace System
{

void IDisposable::Dispose()
{
    static const MethodInfo* const s_Method = Method(GetScriptClass(), "Dispose", 0);
    CallInterface<void>(AsObject(), s_Method);
}

namespace Collections
{

bool IEnumerator::MoveNext()
{
    static const MethodInfo* const s_Method = Method(GetScriptClass(), "MoveNext", 0);
    return CallInterface<bool>(AsObject(), s_Method);
}

Object* IEnumerator::get_Current()
{
    static const MethodInfo* const s_Method = Method(GetScriptClass(), "get_Current", 0);
    return CallInterface<Object*>(AsObject(), s_Method);
}

void IEnumerator::Reset()
{
    static const MethodInfo* const s_Method = Method(GetScriptClass(), "Reset", 0);
    CallInterface<void>(AsObject(), s_Method);
}

IEnumerator* IEnumerable::GetEnumerator()
{
    static const MethodInfo* const s_Method = Method(GetScriptClass(), "GetEnumerator", 0);
    return CallInterface<IEnumerator*>(AsObject(), s_Method);
}

}

}

SCRIPT_DEFINE_INTERFACE(System::IDisposable, "System", "IDisposable", ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<void()>("Dispose");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IEnumerator, "System.Collections", "IEnumerator",
                        ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<bool()>("MoveNext");
    builder.AbstractMethod<System::Object*()>("get_Current");
    builder.AbstractMethod<void()>("Reset");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IEnumerable, "System.Collections", "IEnumerable",
                        ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<System::Collections::IEnumerator*()>("GetEnumerator");
}
