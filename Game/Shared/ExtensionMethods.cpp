/*
 * Runs script methods by name after a delay in seconds or frames, and offers a timer for loops
 * that spread their work over frames. Each delayed call gets a handle, an entry in a shared
 * registry and a coroutine on its behaviour; the entry is what makes it pending. Call removes the
 * entry when the delay is over, CancelInvokeKQ when it is called off, and DropEnded when the
 * behaviour can no longer run it. YieldTimer compares the time since the last resume with a
 * budget, and relies on its user to report each resume.
 */
#include "Game/Shared/ExtensionMethods.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Services/Time.h"

#include <cfloat>
#include <string>

namespace Game
{

namespace
{

using Registry = System::Collections::Generic::Dictionary<int32_t, InvokeObject*>;

Registry* InvokeHandles()
{
    // Created on first use and held by a strong reference, since no script object refers to it.
    static ScriptRuntime::StrongRef<Registry> s_Handles(ScriptRuntime::New<Registry>());
    return s_Handles.Get();
}

// Counts up with each call and is not handed back, so a call that ends late cannot remove the
// entry of a newer one.
int32_t s_HandleIdx = 0;

// A component that is gone, or whose object is inactive, has had its coroutines stopped by the engine.
bool CanStillRun(OrrinEngine::ScriptBehaviour* behaviour)
{
    if (!OrrinEngine::Object::op_Implicit(behaviour))
        return false;
    return behaviour->get_gameObject()->get_activeInHierarchy();
}

bool SameName(System::String* a, System::String* b)
{
    // Ordinal comparison: upper and lower case differ, and the language settings play no part.
    return System::String::Equals(a, b, System::StringComparison::Ordinal);
}

}

void ExtensionMethods::DropEnded()
{
    // A coroutine stopped by the engine does not get as far as Call, so its entry would stay
    // pending if it were not removed here.
    Registry* handles = InvokeHandles();
    System::Collections::Generic::List<int32_t>* ended = nullptr;
    handles->ForEach([&](int32_t handle, InvokeObject* entry) {
        if (!CanStillRun(entry->behaviour))
        {
            // Handles are collected first, because removing them inside ForEach would change the
            // dictionary while it is being walked. The list is made only when there is something
            // to put in it.
            if (!ended)
                ended = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
            ended->Add(handle);
        }
    });
    if (ended)
        for (int32_t i = 0; i < ended->get_Count(); ++i)
            handles->Remove((*ended)[i]);
}

void ExtensionMethods::Schedule(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, int32_t handle,
                                const ScriptRuntime::Enumerator& routine)
{
    // Entered before the coroutine starts: should a routine without delay get through to Call
    // during the start, its entry is already there to be removed. Added afterwards, it would stay
    // behind as pending.
    InvokeHandles()->Add(handle, ScriptRuntime::New<InvokeObject>(method, routine.GetObject(), behaviour));
    try
    {
        ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour>(behaviour)->StartCoroutine(routine.GetEnumerator());
    }
    catch (...)
    {
        // A call that could not start (no component, an inactive one) is not pending.
        InvokeHandles()->Remove(handle);
        throw;
    }
}

void ExtensionMethods::InvokeKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, float delay,
                                ScriptRuntime::ArrayOf<System::Object*>* options)
{
    // The same handle goes to the registry and into the routine, which is how Call knows which
    // entry to remove.
    const int32_t handle = s_HandleIdx++;
    Schedule(behaviour, method, handle, InvokeAfterSeconds(behaviour, method, delay, options, handle));
}

void ExtensionMethods::InvokeFrameKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* method, int32_t delay,
                                     ScriptRuntime::ArrayOf<System::Object*>* options)
{
    const int32_t handle = s_HandleIdx++;
    Schedule(behaviour, method, handle, InvokeAfterFrames(behaviour, method, delay, options, handle));
}

ScriptRuntime::Enumerator ExtensionMethods::InvokeAfterSeconds(
    ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour> behaviour, ScriptRuntime::Ref<System::String> method, float delay,
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::Object*>> options, int32_t handle)
{
    // A delay of 0 or less skips the wait, and Call runs in the routine's first step. The
    // parameters are taken by value, so the coroutine frame has its own copies after InvokeKQ has
    // returned.
    if (delay > 0.0f)
        co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(delay);
    Call(behaviour.Get(), method.Get(), options.Get(), handle);
    co_yield nullptr;
}

ScriptRuntime::Enumerator ExtensionMethods::InvokeAfterFrames(
    ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour> behaviour, ScriptRuntime::Ref<System::String> method,
    int32_t delay, ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::Object*>> options, int32_t handle)
{
    // One yield per frame of delay: with 3, the call happens on the step after the third yield.
    // Zero and negative delays do not wait.
    for (int32_t lCount = 0; lCount < delay; ++lCount)
        co_yield ScriptRuntime::Box<int32_t>(0);
    Call(behaviour.Get(), method.Get(), options.Get(), handle);
    co_yield nullptr;
}

void ExtensionMethods::Call(OrrinEngine::ScriptBehaviour* behaviour, System::String* method,
                            ScriptRuntime::ArrayOf<System::Object*>* options, int32_t handle)
{
    // No options array means a method without parameters.
    const int32_t count = options ? options->get_Length() : 0;
    const std::string name = ScriptRuntime::Ref<System::String>(method)->ToUtf8();
    // Looked up when the delay is over, on the object's actual class, by name and argument count;
    // the argument types are not compared. Of the flags, only the low three bits are tested
    // against public.
    const ScriptRuntime::MethodInfo* target =
        ScriptRuntime::FindMethod(reinterpret_cast<System::Object*>(behaviour)->GetClass(), name.c_str(), count, 0);
    // The entry goes on every way out: a missing method or a throwing one ends this call for good.
    if (!target || (target->flags & 0x7) != ScriptRuntime::kMethodPublic)
    {
        InvokeHandles()->Remove(handle);
        ScriptRuntime::RaiseNullReferenceException(("No public method " + name + " to invoke").c_str());
    }
    // The runtime hands back a script exception through this pointer, which leaves room to remove
    // the entry before throwing it on.
    System::Exception* exception = nullptr;
    // The entry is still registered while the method runs, so CheckInvokeKQ called from inside can
    // find it. A method that schedules itself again gets a new handle, which the removal below
    // does not touch.
    ScriptRuntime::InvokeBoxed(target, reinterpret_cast<System::Object*>(behaviour), count ? options->Data() : nullptr,
                               count, &exception);
    InvokeHandles()->Remove(handle);
    if (exception)
        ScriptRuntime::Throw(exception);
}

void ExtensionMethods::CancelInvokeKQ(OrrinEngine::ScriptBehaviour* behaviour, System::String* methodName)
{
    Registry* handles = InvokeHandles();
    System::Collections::Generic::List<int32_t>* stopped = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
    handles->ForEach([&](int32_t handle, InvokeObject* entry) {
        // Name and behaviour both have to match, so the same method pending on another component
        // goes on.
        if (SameName(entry->method, methodName) && entry->behaviour == behaviour)
            stopped->Add(handle);
    });
    for (int32_t i = 0; i < stopped->get_Count(); ++i)
    {
        // Fetched before the removal, because the enumerator in it is needed to stop the
        // coroutine.
        InvokeObject* entry = handles->get_Item((*stopped)[i]);
        handles->Remove((*stopped)[i]);
        ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour>(behaviour)->StopCoroutine(
            reinterpret_cast<System::Collections::IEnumerator*>(entry->enumerator));
    }
    DropEnded();
}

// The behaviour takes no part in the test: a pending call of that name on any component gives
// true.
bool ExtensionMethods::CheckInvokeKQ(OrrinEngine::ScriptBehaviour*, System::String* methodName)
{
    DropEnded();
    bool found = false;
    InvokeHandles()->ForEach([&](int32_t, InvokeObject* entry) { found = found || SameName(entry->method, methodName); });
    return found;
}

// Entries whose behaviour can no longer run are removed before counting.
int32_t ExtensionMethods::PendingCount()
{
    DropEnded();
    return InvokeHandles()->get_Count();
}

// The budget starts to run at construction, measured in real time since start-up.
YieldTimer::YieldTimer(float pMaxProcessTime)
    : yieldResumedTime(OrrinEngine::Time::get_realtimeSinceStartup()), maxProcessTime(pMaxProcessTime)
{
}

YieldTimer* YieldTimer::get_NeverYield()
{
    // A new timer on each call, with a budget too large to be reached in practice.
    return ScriptRuntime::New<YieldTimer>(FLT_MAX);
}

float YieldTimer::get_processTime()
{
    return OrrinEngine::Time::get_realtimeSinceStartup() - yieldResumedTime;
}

bool YieldTimer::ShouldYield()
{
    // Reaching the budget exactly is enough, so a budget of 0 asks for a yield at each check.
    return OrrinEngine::Time::get_realtimeSinceStartup() - yieldResumedTime >= maxProcessTime;
}

System::Object* YieldTimer::get_YieldToFrame()
{
    // Never collected: the one request every loop compares against.
    static ScriptRuntime::Ref<System::Object> request(ScriptRuntime::New<System::Object>());
    return request.Get();
}

void YieldTimer::ResumedFromYield()
{
    // To be called after each yield; otherwise the time spent outside the loop counts as work and
    // ShouldYield remains true.
    yieldResumedTime = OrrinEngine::Time::get_realtimeSinceStartup();
}

YieldTimer* YieldTimer::Copy()
{
    YieldTimer* copy = ScriptRuntime::New<YieldTimer>(maxProcessTime);
    // The constructor has just set the present time, so the original's is put back: a copy of a
    // timer with 6 of 10 milliseconds used has 4 left, not 10.
    copy->yieldResumedTime = yieldResumedTime;
    return copy;
}

}

// Scripts see this class in the OrrinEngine namespace, although it is in Game on the C++ side.
SCRIPT_DEFINE_CLASS(Game::InvokeObject, System::Object, "OrrinEngine", "InvokeObject", Game::GetScriptImage)
{
    SCRIPT_FIELD(method);
    SCRIPT_FIELD(enumerator);
    SCRIPT_FIELD(behaviour);
}

SCRIPT_DEFINE_CLASS(Game::YieldTimer, System::Object, "", "YieldTimer", Game::GetScriptImage)
{
    builder.Constructor<float>();
    SCRIPT_FIELD(yieldResumedTime, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(maxProcessTime, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_NeverYield);
    SCRIPT_METHOD(get_processTime);
    SCRIPT_METHOD(ShouldYield);
    SCRIPT_METHOD(ResumedFromYield);
    SCRIPT_METHOD(Copy);
}
