/*
 * Implements promises that carry no value: one starts pending, settles once as resolved or
 * rejected, and runs the callbacks attached through Done or Catch. Then links a new promise to an
 * old one with such callbacks, and All, Race and Sequence combine several promises by the same
 * means. Errors raised in a resolver or a chain function turn into rejections, while settling a
 * promise twice raises. Calls through the two interfaces go by slot number, which ties the
 * wrappers here to the order of the registrations at the end.
 */
#include "Game/Sequencer/Kit/Promise.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/Kit/LinqExts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <string>

namespace RevuRizad::Promise
{

using ScriptRuntime::New;
using ScriptRuntime::NullCheck;
using ScriptRuntime::Ref;

const char* PromiseStateName(PromiseState state)
{
    switch (state)
    {
    case PromiseState::Pending:
        return "Pending";
    case PromiseState::Rejected:
        return "Rejected";
    case PromiseState::Resolved:
        return "Resolved";
    }
    // Reached for a value outside the three states, such as one cast from an integer. Empty text
    // is returned and not null, because the message below appends the result to a std::string.
    return "";
}

// The guard that Reject and Resolve run first, before they change anything. For a resolved
// promise, "reject" and "rejected" give: Attempt to reject a promise that is already in state:
// Resolved, a promise can only be rejected when it is still in state: Pending.
void RequirePendingPromise(PromiseState state, const char* verb, const char* done)
{
    if (state == PromiseState::Pending)
        return;
    const std::string message =
        std::string("Attempt to ") + verb + " a promise that is already in state: " + PromiseStateName(state) +
        ", a promise can only be " + done + " when it is still in state: " + PromiseStateName(PromiseState::Pending);
    ScriptRuntime::Throw(New<System::ApplicationException>(System::String::New(message)));
}

// A race without inputs has nothing that could ever settle it, so it is refused at once instead of
// returning a promise that stays pending.
void RaiseRaceOfNothing()
{
    ScriptRuntime::Throw(
        New<System::ApplicationException>(System::String::New("At least 1 input promise must be provided for Race")));
}

namespace
{
ScriptRuntime::Class* IPromiseClass()
{
    return ScriptRuntime::ClassOf<IPromise>();
}

// Rejects the promise with the error of whatever was raised.
void RejectPromiseWithCurrentError(Promise* promise)
{
    // Call this inside a catch block, since it reads the exception being handled. The promise must
    // still be pending, or Reject raises out of that block.
    promise->Reject(ScriptRuntime::CurrentExceptionAsScriptException());
}
} // namespace

// The number passed in these wrappers is the method's slot, counted from 0 in the order of the
// AbstractMethod lines for IPromise below: Catch is 0, Done is 1, and so on to 9.
IPromise* IPromise::Catch(ErrorCallback* onError)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 0, onError);
}
IPromise* IPromise::Done(CompletedCallback* onCompleted)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 1, onCompleted);
}
IPromise* IPromise::Then(ChainFunction* chain)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 2, chain);
}
IPromise* IPromise::ThenDo(CompletedCallback* action)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 3, action);
}
// Overloads share a name, so the slot alone tells them apart: 4 takes the array, 5 takes the
// Promises form.
IPromise* IPromise::ThenAll(PromiseArray* promises)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 4, promises);
}
IPromise* IPromise::ThenAll(Promises* promises)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 5, promises);
}
IPromise* IPromise::ThenRace(PromiseArray* promises)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 6, promises);
}
IPromise* IPromise::ThenRace(Promises* promises)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 7, promises);
}
IPromise* IPromise::ThenSequence(ChainArray* fns)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 8, fns);
}
IPromise* IPromise::ThenSequence(ChainFunctions* fns)
{
    return CallPromiseInterface<IPromise*>(IPromiseClass(), AsObject(), 9, fns);
}

// IPendingPromise counts its own slots from 0 again: Reject is 0 and Resolve is 1.
void IPendingPromise::Reject(System::Exception* ex)
{
    CallPromiseInterface<void>(ScriptRuntime::ClassOf<IPendingPromise>(), AsObject(), 0, ex);
}
void IPendingPromise::Resolve()
{
    CallPromiseInterface<void>(ScriptRuntime::ClassOf<IPendingPromise>(), AsObject(), 1);
}

// Runs the resolver before the constructor returns, handing it two callbacks that settle this
// promise. The resolver may call one of them right away or keep them for later.
Promise::Promise(Resolver* resolver)
{
    try
    {
        Promise* self = this;
        CompletedCallback* resolve = CompletedCallback::FromLambda([self]() { self->Resolve(); });
        ErrorCallback* reject = ErrorCallback::FromLambda([self](System::Exception* ex) { self->Reject(ex); });
        // The null check sits inside the try, so an error from it, like one from the resolver,
        // rejects the promise instead of leaving the constructor.
        NullCheck(resolver)->Invoke(resolve, reject);
    }
    catch (...)
    {
        RejectPromiseWithCurrentError(this);
    }
}

IPromise* Promise::Catch(ErrorCallback* onError)
{
    // The present state goes along with the wanted one, so that a promise already settled can be
    // told from one still pending. The stored exception is passed as the error for the callback.
    // Returning this means that a Done after a Catch attaches to the same promise, and that a
    // Catch does not turn a failure into success.
    AttachPromiseCallback(CurState, PromiseState::Rejected, errorHandlers, onError, rejectionException);
    return this;
}

IPromise* Promise::Done(CompletedCallback* onCompleted)
{
    AttachPromiseCallback(CurState, PromiseState::Resolved, completedHandlers, onCompleted);
    return this;
}

// The result settles in two stages. When this promise resolves, chain is invoked, and the promise
// it returns then decides the result. When this promise is rejected, chain is not invoked and the
// result gets the same error.
IPromise* Promise::Then(ChainFunction* chain)
{
    Ref<Promise> result(New<Promise>());
    Promise* target = result.Get();
    // The error callback goes first, so a failure passes down a chain of steps to its last Catch.
    Catch(ErrorCallback::FromLambda([target](System::Exception* ex) { target->Reject(ex); }));
    Done(CompletedCallback::FromLambda(
        [target, chain]()
        {
            try
            {
                // This runs from within Resolve of the first promise. The try keeps an error from
                // the checks or from chain out of that call and makes it the result's rejection.
                IPromise* next = NullCheck(NullCheck(chain)->Invoke());
                next->Catch(ErrorCallback::FromLambda([target](System::Exception* ex) { target->Reject(ex); }));
                next->Done(CompletedCallback::FromLambda([target]() { target->Resolve(); }));
            }
            catch (...)
            {
                RejectPromiseWithCurrentError(target);
            }
        }));
    return result.Get();
}

IPromise* Promise::ThenDo(CompletedCallback* action)
{
    IPromise* self = this;
    return Then(ChainFunction::FromLambda(
        [self, action]()
        {
            NullCheck(action)->Invoke();
            // Resolve sets the state before it runs callbacks, so self already counts as resolved
            // here and the new promise can resolve from it. If action raises, the new promise is
            // rejected while this one stays resolved.
            return self;
        }));
}

IPromise* Promise::ThenSequence(ChainFunctions* fns)
{
    // Sequence is called inside the chain function, so fns is not walked until this promise has
    // resolved, and not at all if it is rejected.
    return Then(ChainFunction::FromLambda([fns]() { return Sequence(fns); }));
}

void Promise::Reject(System::Exception* ex)
{
    RequirePendingPromise(CurState, "reject", "rejected");
    // The error is stored before the state changes and the callbacks run, so a callback that calls
    // Catch on this promise again passes the right exception along.
    rejectionException = ex;
    // Set before the callbacks run: one that tries to settle this promise again is stopped by the
    // guard above.
    set_CurState(PromiseState::Rejected);
    RunPromiseCallbacks(errorHandlers, rejectionException);
    // A promise settles once, so neither list is needed again. Dropping both also lets go of the
    // callbacks for the outcome that did not happen.
    errorHandlers = nullptr;
    completedHandlers = nullptr;
}

void Promise::Resolve()
{
    RequirePendingPromise(CurState, "resolve", "resolved");
    // The same order as in Reject, state first and callbacks second. ThenDo relies on it, since it
    // hands this promise back from inside a callback.
    set_CurState(PromiseState::Resolved);
    RunPromiseCallbacks(completedHandlers);
    errorHandlers = nullptr;
    completedHandlers = nullptr;
}

IPromise* Promise::All(Promises* promises)
{
    // The inputs are copied to an array first, so the count taken below and the loop that attaches
    // callbacks see the same promises.
    Ref<PromiseArray> inputs(PromiseSnapshot(promises));
    // With no inputs no callback would ever run to bring the count to zero, so the answer is an
    // already resolved promise.
    if (inputs->get_Length() == 0)
        return Resolved();
    // The count lives in a one-element array because the callbacks outlast this call and must
    // share one number. A lambda that copied a plain int would count down its own.
    Ref<ScriptRuntime::ArrayOf<int32_t>> remaining(ScriptRuntime::ArrayOf<int32_t>::New(1));
    remaining->Data()[0] = inputs->get_Length();
    Ref<Promise> result(New<Promise>());
    Promise* target = result.Get();
    ScriptRuntime::ArrayOf<int32_t>* count = remaining.Get();
    Shared::LinqExts::Each<IPromise*>(inputs->AsEnumerable(),
                                      System::Action<IPromise*>::FromLambda(
                                          [target, count](IPromise* input)
                                          {
                                              // A rejected input is passed on to the result and
                                              // leaves the count alone. With three inputs and one
                                              // rejected, the count stops at 1, so the Resolve
                                              // below is not reached on a result that is already
                                              // rejected.
                                              NullCheck(input)->Catch(RejectWhilePending(target));
                                              input->Done(CompletedCallback::FromLambda(
                                                  [target, count]()
                                                  {
                                                      // With three inputs the count goes 3, 2, 1, 0, and
                                                      // the third to resolve settles the result. The order
                                                      // in which they finish does not matter.
                                                      if (--count->Data()[0] <= 0)
                                                          target->Resolve();
                                                  }));
                                          }));
    return result.Get();
}

IPromise* Promise::Race(Promises* promises)
{
    Ref<PromiseArray> inputs(PromiseSnapshot(promises));
    if (inputs->get_Length() == 0)
        RaiseRaceOfNothing();
    Ref<Promise> result(New<Promise>());
    Promise* target = result.Get();
    Shared::LinqExts::Each<IPromise*>(inputs->AsEnumerable(),
                                      System::Action<IPromise*>::FromLambda(
                                          [target](IPromise* input)
                                          {
                                              NullCheck(input)->Catch(RejectWhilePending(target));
                                              input->Done(CompletedCallback::FromLambda(
                                                  [target]()
                                                  {
                                                      // Later inputs still run their callbacks after one
                                                      // has won. Resolve raises on a settled promise, so
                                                      // they must check first: of two inputs already
                                                      // resolved, the first settles the result and the
                                                      // second is passed over.
                                                      if (target->CurState == PromiseState::Pending)
                                                          target->Resolve();
                                                  }));
                                          }));
    return result.Get();
}

IPromise* Promise::Sequence(ChainFunctions* fns)
{
    // One slot holds the end of the chain while the links are made.
    Ref<PromiseArray> last(PromiseArray::New(1));
    // Starting from a resolved promise gives the first function something to follow, and is also
    // the answer when fns is empty.
    last->Data()[0] = Resolved();
    PromiseArray* end = last.Get();
    // Functions f, g and h become Resolved()->Then(f)->Then(g)->Then(h). The links are made in
    // this one pass, but g runs after the promise from f has resolved, and if that one is rejected
    // g and h are skipped.
    Shared::LinqExts::Each<ChainFunction*>(
        fns, System::Action<ChainFunction*>::FromLambda([end](ChainFunction* fn)
                                                        { end->Data()[0] = end->Data()[0]->Then(fn); }));
    // The slot now holds the last link, which settles when the whole chain has finished or one
    // step has failed.
    return last->Data()[0];
}

// A fresh promise is pending, so it passes the guard in Resolve. It has no callbacks yet; the
// caller attaches them to a promise that is already settled.
IPromise* Promise::Resolved()
{
    Ref<Promise> promise(New<Promise>());
    promise->Resolve();
    return promise.Get();
}

IPromise* Promise::Rejected(System::Exception* ex)
{
    Ref<Promise> promise(New<Promise>());
    promise->Reject(ex);
    return promise.Get();
}

} // namespace RevuRizad::Promise

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad::Promise, PromiseState, "RevuRizad.Promise", "PromiseState", Game::GetScriptImage,
                         GRUM_ENUM_PromiseState)

SCRIPT_DEFINE_INTERFACE(RevuRizad::Promise::IPromise, "RevuRizad.Promise", "IPromise", Game::GetScriptImage)
{
    using namespace RevuRizad::Promise;
    // Keep this order in step with the slot numbers in the IPromise wrappers above. A line moved
    // or inserted shifts those after it, and the wrappers would then reach the wrong method with
    // no complaint from the C++ compiler.
    builder.AbstractMethod<IPromise*(ErrorCallback*)>("Catch");
    builder.AbstractMethod<IPromise*(CompletedCallback*)>("Done");
    builder.AbstractMethod<IPromise*(ChainFunction*)>("Then");
    builder.AbstractMethod<IPromise*(CompletedCallback*)>("ThenDo");
    builder.AbstractMethod<IPromise*(PromiseArray*)>("ThenAll");
    builder.AbstractMethod<IPromise*(Promises*)>("ThenAll");
    builder.AbstractMethod<IPromise*(PromiseArray*)>("ThenRace");
    builder.AbstractMethod<IPromise*(Promises*)>("ThenRace");
    builder.AbstractMethod<IPromise*(ChainArray*)>("ThenSequence");
    builder.AbstractMethod<IPromise*(ChainFunctions*)>("ThenSequence");
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::Promise::IPendingPromise, "RevuRizad.Promise", "IPendingPromise",
                        Game::GetScriptImage)
{
    // The same rule holds here: Reject must stay first and Resolve second.
    builder.AbstractMethod<void(System::Exception*)>("Reject");
    builder.AbstractMethod<void()>("Resolve");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Promise::Promise, System::Object, "RevuRizad.Promise", "Promise", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using namespace RevuRizad::Promise;
    using Self = RevuRizad::Promise::Promise;
    builder.Implements<IPromise>();
    builder.Implements<IPendingPromise>();
    SCRIPT_FIELD(rejectionException, kFieldPrivate);
    SCRIPT_FIELD(errorHandlers, kFieldPrivate);
    SCRIPT_FIELD(completedHandlers, kFieldPrivate);
    SCRIPT_FIELD(CurState, kFieldPrivate);
    // The bare constructor makes a pending promise for the code that settles it, as Then and All
    // do. The other runs a resolver.
    builder.Constructor<>();
    builder.Constructor<Self::Resolver*>();
    SCRIPT_METHOD(get_CurState);
    // Private for script, so that script code changes the state through Resolve or Reject, which
    // check it and run the callbacks.
    SCRIPT_METHOD(set_CurState, kMethodPrivate);
    builder.Virtual<&Self::Catch>("Catch");
    builder.Virtual<&Self::Done>("Done");
    builder.Virtual<&Self::Then>("Then");
    builder.Virtual<&Self::ThenDo>("ThenDo");
    // The cast picks one overload, as the bare member name would be ambiguous. The array and
    // Promises forms are registered separately under one script name.
    builder.Virtual<static_cast<IPromise* (Self::*)(PromiseArray*)>(&Self::ThenAll)>("ThenAll");
    builder.Virtual<static_cast<IPromise* (Self::*)(Promises*)>(&Self::ThenAll)>("ThenAll");
    builder.Virtual<static_cast<IPromise* (Self::*)(PromiseArray*)>(&Self::ThenRace)>("ThenRace");
    builder.Virtual<static_cast<IPromise* (Self::*)(Promises*)>(&Self::ThenRace)>("ThenRace");
    builder.Virtual<static_cast<IPromise* (Self::*)(ChainArray*)>(&Self::ThenSequence)>("ThenSequence");
    builder.Virtual<static_cast<IPromise* (Self::*)(ChainFunctions*)>(&Self::ThenSequence)>("ThenSequence");
    builder.Virtual<&Self::Reject>("Reject");
    builder.Virtual<&Self::Resolve>("Resolve");
    // All, Race and Sequence are static, so the casts use plain function pointers, and they are
    // registered as methods and not as virtuals.
    builder.Method<static_cast<IPromise* (*)(PromiseArray*)>(&Self::All)>("All");
    builder.Method<static_cast<IPromise* (*)(Promises*)>(&Self::All)>("All");
    builder.Method<static_cast<IPromise* (*)(PromiseArray*)>(&Self::Race)>("Race");
    builder.Method<static_cast<IPromise* (*)(Promises*)>(&Self::Race)>("Race");
    builder.Method<static_cast<IPromise* (*)(ChainArray*)>(&Self::Sequence)>("Sequence");
    builder.Method<static_cast<IPromise* (*)(ChainFunctions*)>(&Self::Sequence)>("Sequence");
    SCRIPT_METHOD(Resolved);
    SCRIPT_METHOD(Rejected);
}
