/*
 * Lets a caller hold a value that will arrive later: consumers attach callbacks, a producer
 * settles the promise once, and the outcome is stored for whoever asks afterwards. The interface
 * templates dispatch to script methods by position, while PromiseOf holds the state, the callback
 * lists and the combinators. Then, Transform, All and Race build a new promise and attach
 * callbacks to their sources that settle it, so a result travels through a chain by nested calls
 * of Resolve or Reject. Settling stores the outcome and the state before it runs callbacks, and
 * ThenDo depends on that order.
 */
#pragma once

#include "Game/GameImage.h"
#include "Game/Sequencer/Kit/LinqExts.h"
#include "Game/Sequencer/Kit/Promise.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <type_traits>

// The promise that resolves with a value: the script classes "Promise`1", "IPromise`1" and "IPendingPromise`1"
// beside the untyped promise. It settles, chains and combines as the untyped one does; value callbacks run before
// the callbacks without arguments.
//
// Script classes are made ahead of time, and each All names a promise of a sequence one level deeper, so the chain
// has to end somewhere: a promise of a value and a promise of a sequence (what All makes) have All and ThenAll, a
// promise of a sequence of sequences has none.

namespace RevuRizad::Promise
{

template <class T>
struct IPromiseOf;
template <class T>
class PromiseOf;

// Counts how many sequences are wrapped around a value type. This general case ends the recursion:
// a type that is not a pointer to IEnumerable counts 0, and so does a pointer to a List or an
// array, because the specialization below matches the IEnumerable pointer exactly.
template <class T>
inline constexpr int kPromisedSequenceDepth = 0;
// Strips one IEnumerable and adds 1: a sequence of int gives 1 + 0 = 1, a sequence of sequences of
// int gives 1 + 1 = 2.
template <class U>
inline constexpr int kPromisedSequenceDepth<System::Collections::Generic::IEnumerable<U>*> =
    1 + kPromisedSequenceDepth<U>;
// Depths 0 and 1 pass, depth 2 does not. Starting from int, All leads to a promise of a sequence
// (depth 1), whose own All leads to depth 2, and there the chain of class instantiations stops.
template <class T>
inline constexpr bool kPromiseHasAll = kPromisedSequenceDepth<T> < 2;

// What All resolves with. Each use adds one to kPromisedSequenceDepth.
template <class T>
using PromisedSequence = System::Collections::Generic::IEnumerable<T>*;

// The consumer's view.
template <class T>
struct IPromiseOf
{
    // The script name is "IPromise", as for the untyped interface; the value type comes in as the
    // generic argument.
    SCRIPT_GENERIC_INTERFACE(IPromiseOf, "RevuRizad.Promise", "IPromise", Game::GetScriptImage)
    using ValueCallback = System::Action<T>;
    using Inputs = ScriptRuntime::ArrayOf<IPromiseOf*>;
    using InputSequence = System::Collections::Generic::IEnumerable<IPromiseOf*>;
    // Where ThenRace stands among the members (after ThenAll's two, when the interface has them).
    static constexpr size_t kThenRaceIndex = kPromiseHasAll<T> ? 6 : 4;

    // The numbers passed to Call are positions in DefineScriptClass below, counted from 0. Adding,
    // removing or reordering a method there means renumbering these calls, and the compiler will
    // not notice a mismatch.
    IPromiseOf* Catch(ErrorCallback* onError) { return Call<IPromiseOf*>(0, onError); }
    IPromiseOf* Done(ValueCallback* onCompleted) { return Call<IPromiseOf*>(1, onCompleted); }
    IPromiseOf* Done(CompletedCallback* onCompleted) { return Call<IPromiseOf*>(2, onCompleted); }
    IPromiseOf* ThenDo(ValueCallback* action) { return Call<IPromiseOf*>(3, action); }
    IPromiseOf<PromisedSequence<T>>* ThenAll(Inputs* promises)
    {
        // Bodies of template members are compiled on use, so this stops a caller of ThenAll at
        // depth 2 while leaving the rest of such a promise usable. Without it the call would land
        // on position 4, which is ThenRace there.
        static_assert(kPromiseHasAll<T>, "a promise of a sequence of sequences has no ThenAll to dispatch to");
        return Call<IPromiseOf<PromisedSequence<T>>*>(4, promises);
    }
    IPromiseOf<PromisedSequence<T>>* ThenAll(InputSequence* promises)
    {
        static_assert(kPromiseHasAll<T>, "a promise of a sequence of sequences has no ThenAll to dispatch to");
        return Call<IPromiseOf<PromisedSequence<T>>*>(5, promises);
    }
    // With ThenAll registered the two overloads sit at 6 and 7; without it they move up to 4 and
    // 5.
    IPromiseOf* ThenRace(Inputs* promises) { return Call<IPromiseOf*>(kThenRaceIndex, promises); }
    IPromiseOf* ThenRace(InputSequence* promises) { return Call<IPromiseOf*>(kThenRaceIndex + 1, promises); }

    // Generic members dispatch to the promise class itself, the only implementation.
    template <class C>
    IPromiseOf<C>* Then(System::Func<IPromiseOf<C>*, T>* chain);
    // Func names its result first, so Func<C, T> takes a T and returns a C.
    template <class C>
    IPromiseOf<C>* Transform(System::Func<C, T>* transform);

    // Declares the methods in the order the indices above count on: Catch 0, the two Done 1 and 2,
    // ThenDo 3, then the ThenAll pair if present, then the ThenRace pair.
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IPromiseOf>& builder)
    {
        builder.template AbstractMethod<IPromiseOf*(ErrorCallback*)>("Catch");
        builder.template AbstractMethod<IPromiseOf*(ValueCallback*)>("Done");
        builder.template AbstractMethod<IPromiseOf*(CompletedCallback*)>("Done");
        builder.template AbstractMethod<IPromiseOf*(ValueCallback*)>("ThenDo");
        // The same condition that picks kThenRaceIndex; the two must change together.
        if constexpr (kPromiseHasAll<T>)
        {
            builder.template AbstractMethod<IPromiseOf<PromisedSequence<T>>*(Inputs*)>("ThenAll");
            builder.template AbstractMethod<IPromiseOf<PromisedSequence<T>>*(InputSequence*)>("ThenAll");
        }
        builder.template AbstractMethod<IPromiseOf*(Inputs*)>("ThenRace");
        builder.template AbstractMethod<IPromiseOf*(InputSequence*)>("ThenRace");
        // The generic members come last, so they shift none of the positions used by Call. C is
        // unknown here, so they are described with plain System::Object pointers.
        builder.template GenericMethod<System::Object*(System::Object*)>(
            "Then", 1, ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodVirtual | ScriptRuntime::kMethodAbstract);
        builder.template GenericMethod<System::Object*(System::Object*)>(
            "Transform", 1,
            ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodVirtual | ScriptRuntime::kMethodAbstract);
    }

private:
    // R must match the return type registered at that index, since the method is picked by number
    // and not by signature.
    template <class R, class... A>
    R Call(size_t index, A... arguments)
    {
        return CallPromiseInterface<R>(GetScriptClass(), AsObject(), index, arguments...);
    }
};

// The producer's view.
template <class T>
struct IPendingPromiseOf
{
    // Has its own numbering, independent of the consumer's interface: Reject is 0 and Resolve is
    // 1, matching DefineScriptClass below.
    SCRIPT_GENERIC_INTERFACE(IPendingPromiseOf, "RevuRizad.Promise", "IPendingPromise", Game::GetScriptImage)
    void Reject(System::Exception* ex) { CallPromiseInterface<void>(GetScriptClass(), AsObject(), 0, ex); }
    void Resolve(T value) { CallPromiseInterface<void>(GetScriptClass(), AsObject(), 1, value); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IPendingPromiseOf>& builder)
    {
        builder.template AbstractMethod<void(System::Exception*)>("Reject");
        builder.template AbstractMethod<void(T)>("Resolve");
    }
};

// Both views of one promise in one object: what consumers attach waits in the three lists until
// the producer's Reject or Resolve empties them. The state leaves Pending once, and after that new
// callbacks are answered from the stored value or exception.
template <class T>
class PromiseOf : public System::Object, public IPromiseOf<T>, public IPendingPromiseOf<T>
{
    SCRIPT_GENERIC_CLASS(PromiseOf, "RevuRizad.Promise", "Promise", Game::GetScriptImage, System::Object)
public:
    using Interface = IPromiseOf<T>;
    using ValueCallback = System::Action<T>;
    using Inputs = typename Interface::Inputs;
    using InputSequence = typename Interface::InputSequence;
    using Resolver = System::Action<ValueCallback*, ErrorCallback*>;
    // A function that takes this promise's value and returns the promise to follow.
    template <class C>
    using Chain = System::Func<IPromiseOf<C>*, T>;

    PromiseOf() {}
    // An absent resolver, or one that raises, rejects the promise with that error.
    explicit PromiseOf(Resolver* resolver)
    {
        // The resolver runs inside the constructor, so the promise may be settled before the
        // caller sees it. The two callbacks may also be kept and called later. Between them they
        // may settle the promise once; a second call meets RequirePendingPromise and raises.
        try
        {
            PromiseOf* self = this;
            ScriptRuntime::NullCheck(resolver)->Invoke(
                ValueCallback::FromLambda([self](T value) { self->Resolve(value); }),
                ErrorCallback::FromLambda([self](System::Exception* ex) { self->Reject(ex); }));
        }
        catch (...)
        {
            Reject(ScriptRuntime::CurrentExceptionAsScriptException());
        }
    }

    PromiseState get_CurState() { return CurState; }

    // Returns this same promise and not a new one, so Catch(a)->Done(b) attaches both callbacks to
    // one source. On a pending promise rejectionException is still null, but that argument is used
    // just when the callback runs at once.
    Interface* Catch(ErrorCallback* onError)
    {
        AttachPromiseCallback(CurState, PromiseState::Rejected, errorHandlers, onError, rejectionException);
        return this;
    }
    // Value callbacks have a list of their own, apart from the callbacks without arguments,
    // because the two delegate types are invoked differently. Attached after resolution, the
    // callback receives the stored resolveValue at once.
    Interface* Done(ValueCallback* onCompleted)
    {
        AttachPromiseCallback(CurState, PromiseState::Resolved, valueCompletedHandlers, onCompleted, resolveValue);
        return this;
    }
    Interface* Done(CompletedCallback* onCompleted)
    {
        AttachPromiseCallback(CurState, PromiseState::Resolved, completedHandlers, onCompleted);
        return this;
    }

    // A new promise that settles like the one chain makes from the value.
    template <class C>
    IPromiseOf<C>* Then(Chain<C>* chain)
    {
        // The result starts pending and is settled by one of the two callbacks below, since this
        // promise either rejects or resolves. A rejection here skips chain altogether and passes
        // the same exception on.
        ScriptRuntime::Ref<PromiseOf<C>> result(ScriptRuntime::New<PromiseOf<C>>());
        PromiseOf<C>* target = result.Get();
        Catch(ErrorCallback::FromLambda([target](System::Exception* ex) { target->Reject(ex); }));
        Done(ValueCallback::FromLambda(
            [target, chain](T value)
            {
                try
                {
                    // Both null checks raise into the catch below, so an absent chain function or
                    // one that returns no promise rejects the result. An absent chain goes
                    // unnoticed until this promise resolves. If next is still pending, the result
                    // stays pending with it.
                    IPromiseOf<C>* next = ScriptRuntime::NullCheck(ScriptRuntime::NullCheck(chain)->Invoke(value));
                    next->Catch(ErrorCallback::FromLambda([target](System::Exception* ex) { target->Reject(ex); }));
                    next->Done(System::Action<C>::FromLambda([target](C converted) { target->Resolve(converted); }));
                }
                catch (...)
                {
                    target->Reject(ScriptRuntime::CurrentExceptionAsScriptException());
                }
            }));
        return result.Get();
    }
    // A new promise of what transform makes of the value.
    template <class C>
    IPromiseOf<C>* Transform(System::Func<C, T>* transform)
    {
        // Same wiring as Then, but transform returns the value itself, so the result settles as
        // soon as this promise resolves, with no second promise to wait for. An absent or raising
        // transform rejects the result.
        ScriptRuntime::Ref<PromiseOf<C>> result(ScriptRuntime::New<PromiseOf<C>>());
        PromiseOf<C>* target = result.Get();
        Catch(ErrorCallback::FromLambda([target](System::Exception* ex) { target->Reject(ex); }));
        Done(ValueCallback::FromLambda(
            [target, transform](T value)
            {
                try
                {
                    target->Resolve(ScriptRuntime::NullCheck(transform)->Invoke(value));
                }
                catch (...)
                {
                    target->Reject(ScriptRuntime::CurrentExceptionAsScriptException());
                }
            }));
        return result.Get();
    }
    // Resolves with the same value once action has run on it.
    Interface* ThenDo(ValueCallback* action)
    {
        // Built on Then: the chain runs action and hands back this promise. By then CurState is
        // already Resolved, so the Done that Then attaches to it fires at once with the stored
        // value. If action raises, the new promise is rejected while this one stays resolved.
        Interface* self = this;
        return Then<T>(Chain<T>::FromLambda(
            [self, action](T value)
            {
                ScriptRuntime::NullCheck(action)->Invoke(value);
                return self;
            }));
    }
    // Neither waits for this promise.
    IPromiseOf<PromisedSequence<T>>* ThenAll(Inputs* promises) { return All(promises); }
    // These four ignore this promise's state and value and forward to the static combinators, so a
    // rejection here does not reach the returned promise.
    IPromiseOf<PromisedSequence<T>>* ThenAll(InputSequence* promises) { return All(promises); }
    Interface* ThenRace(Inputs* promises) { return Race(promises); }
    Interface* ThenRace(InputSequence* promises) { return Race(promises); }

    void Reject(System::Exception* ex)
    {
        // The check comes first, so a second settle raises before it can overwrite the stored
        // outcome.
        RequirePendingPromise(CurState, "reject", "rejected");
        rejectionException = ex;
        // Must come before the callbacks run: one that attaches another callback to this promise
        // then has it answered at once, instead of adding it to the list being walked.
        set_CurState(PromiseState::Rejected);
        RunPromiseCallbacks(errorHandlers, rejectionException);
        // Drops the lists for both outcomes, as the value callbacks can no longer run. A callback
        // that raises leaves this method before the lists are cleared, with the state already
        // Rejected.
        ClearHandlers();
    }
    void Resolve(T value)
    {
        RequirePendingPromise(CurState, "resolve", "resolved");
        // Stored before the state changes, because anything that sees Resolved may read
        // resolveValue.
        resolveValue = value;
        set_CurState(PromiseState::Resolved);
        // Value callbacks go first even if a callback without arguments was attached earlier. If
        // one raises, the rest of the value callbacks and the whole second list are skipped.
        RunPromiseCallbacks(valueCompletedHandlers, resolveValue);
        RunPromiseCallbacks(completedHandlers);
        ClearHandlers();
    }

    // The values in input order, once every input resolved; rejected by the first input that is.
    static IPromiseOf<PromisedSequence<T>>* All(Inputs* promises)
    {
        return All(ScriptRuntime::NullCheck(promises)->AsEnumerable());
    }
    static IPromiseOf<PromisedSequence<T>>* All(InputSequence* promises)
    {
        using Result = PromiseOf<PromisedSequence<T>>;
        // The inputs are copied into an array because both their count and their positions are
        // needed, and the sequence should be enumerated once.
        ScriptRuntime::Ref<Inputs> inputs(PromiseSnapshot(promises));
        // With no inputs no callback would ever count down, so the result is resolved here with an
        // empty sequence.
        if (inputs->get_Length() == 0)
            return Result::Resolved(Shared::LinqExts::Empty<T>());
        // A one-element array serves as the shared counter. The lambdas capture by value, so a
        // plain int would be copied into each of them and the copies would not count together.
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<int32_t>> remaining(ScriptRuntime::ArrayOf<int32_t>::New(1));
        // Set to the full count before anything is attached, because inputs that are already
        // resolved run their callbacks during the loop; counting up while attaching would resolve
        // the result too early.
        remaining->Data()[0] = inputs->get_Length();
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>> results(ScriptRuntime::ArrayOf<T>::New(inputs->get_Length()));
        ScriptRuntime::Ref<Result> result(ScriptRuntime::New<Result>());
        Result* target = result.Get();
        ScriptRuntime::ArrayOf<int32_t>* count = remaining.Get();
        ScriptRuntime::ArrayOf<T>* values = results.Get();
        Shared::LinqExts::Each<Interface*>(inputs->AsEnumerable(),
                                           System::Action<Interface*, int32_t>::FromLambda(
                                               [target, count, values](Interface* input, int32_t index)
                                               {
                                                   // A null input raises out of All itself instead of
                                                   // rejecting the result. RejectWhilePending lets the
                                                   // first rejection through and ignores the later
                                                   // ones.
                                                   ScriptRuntime::NullCheck(input)
                                                       ->Catch(RejectWhilePending(target))
                                                       ->Done(ValueCallback::FromLambda(
                                                           [target, count, values, index](T value)
                                                           {
                                                               // Each value goes to its input's own index, whatever
                                                               // the order of arrival. With three inputs resolving
                                                               // as 2, 0, 1 the counter goes 3, 2, 1, 0 and the
                                                               // third arrival resolves the result in input order.
                                                               // No state check is needed: a rejected input never
                                                               // counts down, so the counter cannot reach 0 after a
                                                               // rejection. A promise listed twice fills two slots
                                                               // and counts twice.
                                                               values->Data()[index] = value;
                                                               if (--count->Data()[0] <= 0)
                                                                   target->Resolve(values->AsEnumerable());
                                                           }));
                                               }));
        return result.Get();
    }
    // Settles like the first input to settle.
    static Interface* Race(Inputs* promises) { return Race(ScriptRuntime::NullCheck(promises)->AsEnumerable()); }
    // Raises when there are no inputs, since nothing could ever settle the result. Inputs that
    // have already settled answer while they are being attached, so among several of those the
    // earliest in the sequence wins.
    static Interface* Race(InputSequence* promises)
    {
        ScriptRuntime::Ref<Inputs> inputs(PromiseSnapshot(promises));
        if (inputs->get_Length() == 0)
            RaiseRaceOfNothing();
        ScriptRuntime::Ref<PromiseOf> result(ScriptRuntime::New<PromiseOf>());
        PromiseOf* target = result.Get();
        Shared::LinqExts::Each<Interface*>(inputs->AsEnumerable(),
                                           System::Action<Interface*, int32_t>::FromLambda(
                                               [target](Interface* input, int32_t)
                                               {
                                                   ScriptRuntime::NullCheck(input)
                                                       ->Catch(RejectWhilePending(target))
                                                       ->Done(ValueCallback::FromLambda(
                                                           [target](T value)
                                                           {
                                                               // Unlike All, several inputs may get here, and
                                                               // Resolve raises on a settled promise, so the later
                                                               // ones have to be dropped.
                                                               if (target->CurState == PromiseState::Pending)
                                                                   target->Resolve(value);
                                                           }));
                                               }));
        return result.Get();
    }
    // Goes through the ordinary Resolve on a new promise, which has no callbacks yet; a Done
    // attached later runs at once.
    static Interface* Resolved(T promisedValue)
    {
        ScriptRuntime::Ref<PromiseOf> promise(ScriptRuntime::New<PromiseOf>());
        promise->Resolve(promisedValue);
        return promise.Get();
    }
    // The counterpart of Resolved: a Catch attached later runs at once with ex, and a Done is
    // dropped.
    static Interface* Rejected(System::Exception* ex)
    {
        ScriptRuntime::Ref<PromiseOf> promise(ScriptRuntime::New<PromiseOf>());
        promise->Reject(ex);
        return promise.Get();
    }

    // Describes the class to the script runtime. Overloaded members need the static_cast to select
    // one signature, since their bare name is ambiguous.
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<PromiseOf>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Interface>();
        builder.template Implements<IPendingPromiseOf<T>>();
        builder.template Field<&PromiseOf::rejectionException>("rejectionException", kFieldPrivate);
        builder.template Field<&PromiseOf::resolveValue>("resolveValue", kFieldPrivate);
        builder.template Field<&PromiseOf::errorHandlers>("errorHandlers", kFieldPrivate);
        builder.template Field<&PromiseOf::valueCompletedHandlers>("valueCompletedHandlers", kFieldPrivate);
        builder.template Field<&PromiseOf::completedHandlers>("completedHandlers", kFieldPrivate);
        builder.template Field<&PromiseOf::CurState>("CurState", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Constructor<Resolver*>();
        builder.template Method<&PromiseOf::get_CurState>("get_CurState");
        builder.template Method<&PromiseOf::set_CurState>("set_CurState", kMethodPrivate);
        builder.template Virtual<&PromiseOf::Catch>("Catch");
        builder.template Virtual<static_cast<Interface* (PromiseOf::*)(ValueCallback*)>(&PromiseOf::Done)>("Done");
        builder.template Virtual<static_cast<Interface* (PromiseOf::*)(CompletedCallback*)>(&PromiseOf::Done)>("Done");
        // Registered by name with one type parameter and object-typed signatures; C++ callers
        // holding the interface reach the real templates through PromiseOfImplementation.
        builder.template GenericMethod<System::Object*(System::Object*)>(
            "Then", 1, kMethodPublic | kMethodVirtual | kMethodNewSlot);
        builder.template GenericMethod<System::Object*(System::Object*)>(
            "Transform", 1, kMethodPublic | kMethodVirtual | kMethodNewSlot);
        builder.template Virtual<&PromiseOf::ThenDo>("ThenDo");
        // Taking the address of ThenAll or All compiles its body, which creates the promise class
        // one level deeper. Without this condition each class would demand the next without end.
        if constexpr (kPromiseHasAll<T>)
        {
            using AllResult = IPromiseOf<PromisedSequence<T>>*;
            builder.template Virtual<static_cast<AllResult (PromiseOf::*)(Inputs*)>(&PromiseOf::ThenAll)>("ThenAll");
            builder.template Virtual<static_cast<AllResult (PromiseOf::*)(InputSequence*)>(&PromiseOf::ThenAll)>(
                "ThenAll");
            builder.template Method<static_cast<AllResult (*)(Inputs*)>(&PromiseOf::All)>("All");
            builder.template Method<static_cast<AllResult (*)(InputSequence*)>(&PromiseOf::All)>("All");
        }
        builder.template Virtual<static_cast<Interface* (PromiseOf::*)(Inputs*)>(&PromiseOf::ThenRace)>("ThenRace");
        builder.template Virtual<static_cast<Interface* (PromiseOf::*)(InputSequence*)>(&PromiseOf::ThenRace)>(
            "ThenRace");
        builder.template Virtual<&PromiseOf::Reject>("Reject");
        builder.template Virtual<&PromiseOf::Resolve>("Resolve");
        builder.template Method<static_cast<Interface* (*)(Inputs*)>(&PromiseOf::Race)>("Race");
        builder.template Method<static_cast<Interface* (*)(InputSequence*)>(&PromiseOf::Race)>("Race");
        builder.template Method<&PromiseOf::Resolved>("Resolved");
        builder.template Method<&PromiseOf::Rejected>("Rejected");
    }

    // Meaningful once the state is Rejected; null before that.
    System::Exception* rejectionException = nullptr;
    // Value-initialized, so it reads as zero or null until Resolve stores the real value. CurState
    // tells a resolved zero from an unset one.
    T resolveValue{};
    // The lists stay null until a callback has to wait: AttachPromiseCallback takes the field by
    // reference and creates the list on first use.
    System::Collections::Generic::List<ErrorCallback*>* errorHandlers = nullptr;
    System::Collections::Generic::List<ValueCallback*>* valueCompletedHandlers = nullptr;
    System::Collections::Generic::List<CompletedCallback*>* completedHandlers = nullptr;
    // Starts Pending and is moved on by Reject or Resolve. The combinators read it directly on
    // their target to see whether it has settled.
    PromiseState CurState = PromiseState::Pending;

private:
    void set_CurState(PromiseState value) { CurState = value; }
    void ClearHandlers()
    {
        errorHandlers = nullptr;
        valueCompletedHandlers = nullptr;
        completedHandlers = nullptr;
    }
};

// The generic members are compiled for the kit's own promise class only.
template <class T>
PromiseOf<T>* PromiseOfImplementation(IPromiseOf<T>* promise)
{
    // As yields null for an object of another class, which becomes an invalid cast error here
    // instead of a call on the wrong type.
    auto* implementation = ScriptRuntime::As<PromiseOf<T>>(ScriptRuntime::NullCheck(promise)->AsObject());
    if (!implementation)
        ScriptRuntime::RaiseInvalidCastException("Then and Transform chain only the kit's own promises");
    return implementation;
}

// Defined below PromiseOf because the body needs that class complete.
template <class T>
template <class C>
IPromiseOf<C>* IPromiseOf<T>::Then(System::Func<IPromiseOf<C>*, T>* chain)
{
    return PromiseOfImplementation(this)->template Then<C>(chain);
}

// Reaches the class template in the same way as Then above.
template <class T>
template <class C>
IPromiseOf<C>* IPromiseOf<T>::Transform(System::Func<C, T>* transform)
{
    return PromiseOfImplementation(this)->template Transform<C>(transform);
}

} // namespace RevuRizad::Promise
