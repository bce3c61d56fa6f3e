#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <iosfwd>

namespace OrrinEngine
{
class ScriptBehaviour;
}

// A storable callback: either a behaviour of the scene and the name of one of its methods, resolved by name on
// first use, or a callback handed over by code. A control's event is a list of them.

namespace UiToolkit
{

class EventDelegate : public System::Object
{
    SCRIPT_CLASS(EventDelegate)
public:
    class Callback : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(Callback)
    };
    using List = System::Collections::Generic::List<EventDelegate*>;
    // One argument source per parameter of a named method (EventDelegateParameter.h).
    class Parameter;

    EventDelegate() {}
    explicit EventDelegate(Callback* call) { SetCallback(call); }
    EventDelegate(OrrinEngine::ScriptBehaviour* target, System::String* methodName) { Set(target, methodName); }

    void Set(OrrinEngine::ScriptBehaviour* target, System::String* methodName);
    void Clear();
    OrrinEngine::ScriptBehaviour* get_target() { return mTarget.Get(); }
    void set_target(OrrinEngine::ScriptBehaviour* value);
    System::String* get_methodName() { return mMethodName; }
    void set_methodName(System::String* value);
    // Resolves first; one source per parameter of the method, null for a method without parameters.
    ScriptRuntime::ArrayOf<Parameter*>* get_parameters();
    bool get_isValid();
    bool get_isEnabled();
    // True when a callback or method was invoked.
    bool Execute();
    bool DelegateEquals(System::Object* obj);
    int32_t DelegateGetHashCode() { return s_Hash; }
    System::String* DelegateToString();

    // The one instance method of that name declared on the class, or on the nearest base that declares
    // exactly one; what a delegate named in data calls.
    static const ScriptRuntime::MethodInfo* FindTargetMethod(ScriptRuntime::Class* klass, const std::string& name);
    static System::String* GetMethodName(Callback* callback);
    static bool IsValid(Callback* callback);
    static void Execute(List* list);
    static bool IsValid(List* list);
    static EventDelegate* Set(List* list, Callback* callback);
    static void Set(List* list, EventDelegate* del);
    static EventDelegate* Add(List* list, Callback* callback) { return Add(list, callback, false); }
    static EventDelegate* Add(List* list, Callback* callback, bool oneShot);
    static void Add(List* list, EventDelegate* ev) { Add(list, ev, ev->oneShot); }
    static void Add(List* list, EventDelegate* ev, bool oneShot);
    static bool Remove(List* list, Callback* callback);
    static bool Remove(List* list, EventDelegate* ev);

    ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour> mTarget;
    System::String* mMethodName = nullptr;
    bool oneShot = false;
    Callback* mCachedCallback = nullptr;
    bool mRawDelegate = false;
    bool mCached = false;
    // Metadata, not a collected object.
    const ScriptRuntime::MethodInfo* mMethod = nullptr;
    ScriptRuntime::ArrayOf<Parameter*>* mParameters = nullptr;
    // Reused between calls; in and out arguments are written back to their sources.
    ScriptRuntime::ArrayOf<System::Object*>* mArgs = nullptr;

    static inline int32_t s_Hash = 0;

private:
    void SetCallback(Callback* call);
    void ResetResolution();
    void Cache();
    void ReadyParameters();
    bool ExecuteWithParameters();
    void LogArgumentError(System::Exception* error);
    bool CallbackNeedsResolution();
    static bool ListHas(List* list, System::Object* match, int32_t& index);
    static bool RemoveMatch(List* list, System::Object* match);
};

}

// Every widget with a notify list names this list: it is compiled once, in EventDelegate.cpp.
namespace System::Collections::Generic
{
SCRIPT_SEQUENCE_INSTANCES(extern template, UiToolkit::EventDelegate*)
SCRIPT_LIST_INSTANCES(extern template, UiToolkit::EventDelegate*)
}
