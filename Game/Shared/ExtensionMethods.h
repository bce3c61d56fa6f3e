#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
class Enumerator;
}
namespace OrrinEngine
{
class ScriptBehaviour;
}

// Calls of a behaviour's public method by name after a delay in seconds or frames, each run as a coroutine of
// that behaviour and listed, until it ends, in one process-wide registry that can be asked and cancelled by
// method name. Main thread only.

namespace Game
{

// One pending call; `behaviour` is the component it runs on, so that a cancel or a dead component can drop it.
class InvokeObject : public System::Object
{
    SCRIPT_CLASS(InvokeObject)
public:
    InvokeObject(System::String* method, System::Object* enumerator, OrrinEngine::ScriptBehaviour* behaviour)
        : method(method), enumerator(enumerator), behaviour(behaviour)
    {
    }

    System::String* method;
    System::Object* enumerator;
    OrrinEngine::ScriptBehaviour* behaviour;
};

class ExtensionMethods
{
public:
    // `options` are the method's arguments (null or empty for none). A delay of 0 or less calls the method
    // before these return.
    static void InvokeKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, float delay,
                         ScriptRuntime::ArrayOf<System::Object*>* options);
    static void InvokeFrameKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, int32_t delay,
                              ScriptRuntime::ArrayOf<System::Object*>* options);
    // Stops the pending calls of that name on `behaviour` and drops them from the registry.
    static void CancelInvokeKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* methodName);
    // Whether a call of that name is pending on any component.
    static bool CheckInvokeKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* methodName);

    // The number of listed calls, for tests.
    static int32_t PendingCount();

private:
    static void Schedule(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, int32_t handle,
                         const ScriptRuntime::Enumerator& routine);
    static ScriptRuntime::Enumerator InvokeAfterSeconds(ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour> behaviour,
                                                        ScriptRuntime::Ref<System::String> method, float delay,
                                                        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::Object*>> options,
                                                        int32_t handle);
    static ScriptRuntime::Enumerator InvokeAfterFrames(ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour> behaviour,
                                                       ScriptRuntime::Ref<System::String> method, int32_t delay,
                                                       ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::Object*>> options,
                                                       int32_t handle);
    static void Call(OrrinEngine::ScriptBehaviour* behaviour, System::String* method,
                     ScriptRuntime::ArrayOf<System::Object*>* options, int32_t handle);
    static void DropEnded();
};

// A budget of real time for long loops in coroutines: do a unit of work, and when ShouldYield answers true,
// yield to the next frame and call ResumedFromYield.
class YieldTimer : public System::Object
{
    SCRIPT_CLASS(YieldTimer)
public:
    explicit YieldTimer(float pMaxProcessTime);

    // A new timer whose budget is never spent.
    static YieldTimer* get_NeverYield();
    float get_processTime();
    bool ShouldYield();
    // What a job yields to have the frame given back whatever the budget: a job that waits for real time (which
    // stands still within a headless frame) must see frames pass.
    static System::Object* get_YieldToFrame();
    // Whether a loop that just advanced a job must yield: the job asked for the frame, or the budget is spent.
    bool ShouldYieldAfter(System::Object* yielded) { return yielded == get_YieldToFrame() || ShouldYield(); }
    // What such a loop yields in turn: the job's request for the frame goes up to the outermost loop.
    static System::Object* Forward(System::Object* yielded) { return yielded == get_YieldToFrame() ? yielded : nullptr; }
    void ResumedFromYield();
    YieldTimer* Copy();

    float yieldResumedTime = 0.0f;
    float maxProcessTime = 0.0f;
};

}
