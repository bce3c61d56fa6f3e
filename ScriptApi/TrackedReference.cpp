/*
 * Compares wrappers by the native pointer they hold instead of by object identity, and registers
 * Equals and GetHashCode as overrides built on that same pointer, so wrappers that compare equal
 * also hash alike.
 */
#include "ScriptApi/TrackedReference.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

bool TrackedReference::op_Equality(TrackedReference* x, TrackedReference* y)
{
    if (!x && !y)
        return true;
    if (!x)
        return y->m_Ptr == nullptr;
    if (!y)
        return x->m_Ptr == nullptr;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::TrackedEquals(System::Object* other)
{
    // If the cast yields null, op_Equality takes its one-sided branch and the answer is whether
    // this wrapper's own pointer is zero.
    return op_Equality(ScriptRuntime::As<TrackedReference>(other), this);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TrackedReference, System::Object, "OrrinEngine", "TrackedReference",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TrackedReference;
    builder.Field<&TrackedReference::m_Ptr>("m_Ptr", ScriptRuntime::kFieldFamily);
    builder.Constructor<>(ScriptRuntime::kMethodFamily);
    builder.Method<&TrackedReference::op_Equality>("op_Equality");
    builder.Method<&TrackedReference::op_Inequality>("op_Inequality");
    builder.Method<&TrackedReference::op_Implicit>("op_Implicit");
    builder.Override<&TrackedReference::TrackedEquals>("Equals");
    builder.Override<&TrackedReference::TrackedGetHashCode>("GetHashCode");
}
