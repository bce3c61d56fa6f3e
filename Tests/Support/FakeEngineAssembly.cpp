#include "Tests/Support/FakeEngineAssembly.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

#include <cstring>

namespace SR = ScriptRuntime;

namespace FakeEngine
{

// The cast is unchecked, so cachedPtr must hold a ScriptBehaviour or null; an object backed by
// another native type must not be asked for it.
ScriptBehaviour* EngineObject::Native() const
{
    return static_cast<ScriptBehaviour*>(m_OrrinRuntimeReferenceData.cachedPtr);
}

// Gives "?" when no native object is attached, so callers get a printable name either way.
std::string ScriptBehaviourBase::OwnerName() const
{
    ScriptBehaviour* native = Native();
    return native != nullptr ? native->GetName() : "?";
}

// Searches from the target's own class up through its parents, so the most derived match wins.
// Names must match exactly, case included, and only methods with one parameter count: if a class
// has just a two-parameter Run and its parent a one-parameter Run, the parent's is called. The
// argument's type plays no part in the choice.
System::Object* SetupCoroutine::InvokeMember(System::Object* target, System::String* name, System::Object* argument)
{
    std::string text = SR::ToUtf8(name);
    for (SR::Class* c = target->GetClass(); c; c = c->parent)
    {
        // Done at every level before its method list is read, as the walk may be the first use of
        // a parent class.
        c->EnsureReady();
        for (SR::MethodInfo* method : c->methods)
            if (std::strcmp(method->name, text.c_str()) == 0 && method->parameterCount == 1)
            {
                System::Object* arguments[1] = {argument};
                System::Exception* exception = nullptr;
                System::Object* result = SR::InvokeBoxed(method, target, arguments, 1, &exception);
                // InvokeBoxed hands a script exception back through the pointer, so it is thrown
                // again here to reach the caller; the result is not used in that case.
                if (exception)
                    SR::Throw(exception);
                return result;
            }
    }
    // Reached once the parent chain is exhausted; no return follows, so this call must not come
    // back.
    SR::RaiseMissingMethodException(("late binding found no " + text).c_str());
}

namespace
{
// Bases stand before the classes derived from them, and ReferenceData before EngineObject, which
// holds one.
void Populate()
{
    SR::ClassOf<ReferenceData>();
    SR::ClassOf<EngineObject>();
    SR::ClassOf<Component>();
    SR::ClassOf<Transform>();
    SR::ClassOf<Behaviour>();
    SR::ClassOf<ScriptBehaviourBase>();
    SR::ClassOf<ScriptableObject>();
    SR::ClassOf<GameObject>();
    SR::ClassOf<YieldInstruction>();
    SR::ClassOf<WaitForSeconds>();
    SR::ClassOf<WaitForFixedUpdate>();
    SR::ClassOf<WaitForEndOfFrame>();
    SR::ClassOf<Coroutine>();
    SR::ClassOf<AsyncOperation>();
    SR::ClassOf<RenderTexture>();
    SR::ClassOf<Collision>();
    SR::ClassOf<SetupCoroutine>();
}
} // namespace

SCRIPT_DEFINE_IMAGE(Image, "FakeEngine.dll", Populate)

} // namespace FakeEngine

SCRIPT_DEFINE_STRUCT(FakeEngine, ReferenceData, "OrrinEngine", "ReferenceData", FakeEngine::Image)
{
    builder.Field<&FakeEngine::ReferenceData::instanceID>("instanceID");
    builder.Field<&FakeEngine::ReferenceData::cachedPtr>("cachedPtr");
}
// Scripts see this type as OrrinEngine.Object; the C++ name and the registered name are
// independent.
SCRIPT_DEFINE_CLASS(FakeEngine::EngineObject, System::Object, "OrrinEngine", "Object", FakeEngine::Image)
{
    builder.Field<&FakeEngine::EngineObject::m_OrrinRuntimeReferenceData>("m_OrrinRuntimeReferenceData",
                                                                          SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(FakeEngine::Component, FakeEngine::EngineObject, "OrrinEngine", "Component", FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::Transform, FakeEngine::Component, "OrrinEngine", "Transform", FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::Behaviour, FakeEngine::Component, "OrrinEngine", "Behaviour", FakeEngine::Image)
{
}
// Registered as ScriptBehaviour, the name that in C++ belongs to the native class Native()
// returns.
SCRIPT_DEFINE_CLASS(FakeEngine::ScriptBehaviourBase, FakeEngine::Behaviour, "OrrinEngine", "ScriptBehaviour",
                    FakeEngine::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(FakeEngine::ScriptableObject, FakeEngine::EngineObject, "OrrinEngine", "ScriptableObject",
                    FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::GameObject, FakeEngine::EngineObject, "OrrinEngine", "GameObject", FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::YieldInstruction, System::Object, "OrrinEngine", "YieldInstruction", FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::WaitForSeconds, FakeEngine::YieldInstruction, "OrrinEngine", "WaitForSeconds",
                    FakeEngine::Image)
{
    builder.Field<&FakeEngine::WaitForSeconds::m_Seconds>("m_Seconds");
}
SCRIPT_DEFINE_CLASS(FakeEngine::WaitForFixedUpdate, FakeEngine::YieldInstruction, "OrrinEngine", "WaitForFixedUpdate",
                    FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::WaitForEndOfFrame, FakeEngine::YieldInstruction, "OrrinEngine", "WaitForEndOfFrame",
                    FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::Coroutine, FakeEngine::YieldInstruction, "OrrinEngine", "Coroutine", FakeEngine::Image)
{
    builder.Field<&FakeEngine::Coroutine::m_Ptr>("m_Ptr");
}
SCRIPT_DEFINE_CLASS(FakeEngine::AsyncOperation, FakeEngine::YieldInstruction, "OrrinEngine", "AsyncOperation",
                    FakeEngine::Image)
{
    builder.Field<&FakeEngine::AsyncOperation::m_Ptr>("m_Ptr");
}
SCRIPT_DEFINE_CLASS(FakeEngine::RenderTexture, FakeEngine::EngineObject, "OrrinEngine", "RenderTexture",
                    FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::Collision, System::Object, "OrrinEngine", "Collision", FakeEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FakeEngine::SetupCoroutine, System::Object, "OrrinEngine", "SetupCoroutine", FakeEngine::Image)
{
    builder.Method<&FakeEngine::SetupCoroutine::InvokeMember>("InvokeMember");
}
