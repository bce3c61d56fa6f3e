#pragma once

#include "Game/Sequencer/Kit/LinqExts.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"

// Promises: an operation that will either complete or fail, with callbacks attached before or after it settles
// and combinators that make one promise of several. Everything runs at once on the calling thread: settling runs
// the waiting callbacks before it returns, and a callback attached to a settled promise runs (or is dropped) at
// once. Nothing keeps pending promises; an error no callback takes stays in its rejected promise.

namespace RevuRizad::Promise
{

#define GRUM_ENUM_PromiseState(ENTRY) \
    ENTRY(Pending, 0) \
    ENTRY(Rejected, 1) \
    ENTRY(Resolved, 2)
enum class PromiseState : int32_t
{
    GRUM_ENUM_PromiseState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PromiseState);

// "Pending", "Rejected" or "Resolved".
const char* PromiseStateName(PromiseState state);
// Raises the misuse error of settling a promise twice unless the state is Pending.
void RequirePendingPromise(PromiseState state, const char* verb, const char* done);
[[noreturn]] void RaiseRaceOfNothing();

// Calls the method at `index` of the interface (in the order the interface declares them) on the object; the
// interfaces overload names with one arity, so they dispatch by position.
template <class R, class... A>
R CallPromiseInterface(ScriptRuntime::Class* interfaceClass, System::Object* self, size_t index, A... arguments)
{
    interfaceClass->EnsureReady();
    return ScriptRuntime::CallInterface<R>(self, interfaceClass->methods[index], arguments...);
}

// The sequence, enumerated once, as an array.
template <class T>
ScriptRuntime::ArrayOf<T>* PromiseSnapshot(System::Collections::Generic::IEnumerable<T>* items)
{
    return ScriptRuntime::Ref<System::Collections::Generic::List<T>>(
               ScriptRuntime::New<System::Collections::Generic::List<T>>(items))
        ->ToArray();
}

// Attaches a callback: run at once when the promise settled the way it waits for, kept while the promise is
// pending, dropped otherwise.
template <class H, class... A>
void AttachPromiseCallback(PromiseState state, PromiseState runsOn, System::Collections::Generic::List<H*>*& waiting,
                           H* callback, A... arguments)
{
    if (state == runsOn)
        ScriptRuntime::NullCheck(callback)->Invoke(arguments...);
    else if (state == PromiseState::Pending)
    {
        if (!waiting)
            waiting = ScriptRuntime::New<System::Collections::Generic::List<H*>>();
        waiting->Add(callback);
    }
}

// Calls the waiting callbacks in the order they came; one that raises ends the walk.
template <class H, class... A>
void RunPromiseCallbacks(System::Collections::Generic::List<H*>* waiting, A... arguments)
{
    if (!waiting)
        return;
    Shared::LinqExts::Each<H*>(
        waiting, System::Action<H*>::FromLambda([arguments...](H* callback)
                                                { ScriptRuntime::NullCheck(callback)->Invoke(arguments...); }));
}

// An error callback that rejects the target unless it settled already: how combinators pass on the first error.
template <class P>
System::Action<System::Exception*>* RejectWhilePending(P* target)
{
    return System::Action<System::Exception*>::FromLambda(
        [target](System::Exception* ex)
        {
            if (target->CurState == PromiseState::Pending)
                target->Reject(ex);
        });
}

struct IPromise;
using ErrorCallback = System::Action<System::Exception*>;
using CompletedCallback = System::Action<>;
using ChainFunction = System::Func<IPromise*>;
using PromiseArray = ScriptRuntime::ArrayOf<IPromise*>;
using Promises = System::Collections::Generic::IEnumerable<IPromise*>;
using ChainArray = ScriptRuntime::ArrayOf<ChainFunction*>;
using ChainFunctions = System::Collections::Generic::IEnumerable<ChainFunction*>;

// The side that attaches work; every operation returns a promise.
struct IPromise
{
    SCRIPT_INTERFACE(IPromise)
    IPromise* Catch(ErrorCallback* onError);
    IPromise* Done(CompletedCallback* onCompleted);
    IPromise* Then(ChainFunction* chain);
    IPromise* ThenDo(CompletedCallback* action);
    IPromise* ThenAll(PromiseArray* promises);
    IPromise* ThenAll(Promises* promises);
    IPromise* ThenRace(PromiseArray* promises);
    IPromise* ThenRace(Promises* promises);
    IPromise* ThenSequence(ChainArray* fns);
    IPromise* ThenSequence(ChainFunctions* fns);
};

// The side that settles.
struct IPendingPromise
{
    SCRIPT_INTERFACE(IPendingPromise)
    void Reject(System::Exception* ex);
    void Resolve();
};

class Promise : public System::Object, public IPromise, public IPendingPromise
{
    SCRIPT_CLASS(Promise)
public:
    // Given the promise's resolve and reject callbacks at once.
    using Resolver = System::Action<CompletedCallback*, ErrorCallback*>;

    Promise() {}
    // An absent resolver, or one that raises, rejects the promise with that error.
    explicit Promise(Resolver* resolver);

    PromiseState get_CurState() { return CurState; }

    IPromise* Catch(ErrorCallback* onError);
    IPromise* Done(CompletedCallback* onCompleted);
    // A new promise that follows the one chain makes once this one resolves.
    IPromise* Then(ChainFunction* chain);
    IPromise* ThenDo(CompletedCallback* action);
    // Neither waits for this promise.
    IPromise* ThenAll(PromiseArray* promises) { return All(promises); }
    IPromise* ThenAll(Promises* promises) { return All(promises); }
    IPromise* ThenRace(PromiseArray* promises) { return Race(promises); }
    IPromise* ThenRace(Promises* promises) { return Race(promises); }
    // Starts the sequence once this promise resolves.
    IPromise* ThenSequence(ChainArray* fns) { return ThenSequence(ScriptRuntime::NullCheck(fns)->AsEnumerable()); }
    IPromise* ThenSequence(ChainFunctions* fns);
    void Reject(System::Exception* ex);
    void Resolve();

    static IPromise* All(PromiseArray* promises) { return All(ScriptRuntime::NullCheck(promises)->AsEnumerable()); }
    static IPromise* All(Promises* promises);
    static IPromise* Race(PromiseArray* promises) { return Race(ScriptRuntime::NullCheck(promises)->AsEnumerable()); }
    static IPromise* Race(Promises* promises);
    // Each chain function is called once the promise before it resolves.
    static IPromise* Sequence(ChainArray* fns) { return Sequence(ScriptRuntime::NullCheck(fns)->AsEnumerable()); }
    static IPromise* Sequence(ChainFunctions* fns);
    static IPromise* Resolved();
    static IPromise* Rejected(System::Exception* ex);

    System::Exception* rejectionException = nullptr;
    System::Collections::Generic::List<ErrorCallback*>* errorHandlers = nullptr;
    System::Collections::Generic::List<CompletedCallback*>* completedHandlers = nullptr;
    PromiseState CurState = PromiseState::Pending;

private:
    void set_CurState(PromiseState value) { CurState = value; }
};

} // namespace RevuRizad::Promise
