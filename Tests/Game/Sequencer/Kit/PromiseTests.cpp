/*
 * Checks that promises settle once, run their callbacks inside the settling call, and pass values
 * or errors on to the promises derived from them. The tests share one list of notes: callbacks
 * append their name, and a test compares the list with the exact order it expects. Assertions
 * follow directly after the call that settles a promise, so they also prove that nothing is put
 * off until later. A name such as "never" marks a callback that must not run, and shows up in the
 * comparison if it does. Tests that reuse the list for a new case clear it first.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/Kit/Promise.h"
#include "Game/Sequencer/Kit/PromiseOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>
#include <vector>

// The kit's promises, untyped and typed: settling, callbacks, chains and combinators.

namespace
{
namespace RP = RevuRizad::Promise;
using PromiseNotes = std::vector<std::string>;

// The helpers are static so that lambdas can call them without capturing the fixture. That matters
// for RaisedBy, which takes a plain function pointer and so accepts only lambdas that capture
// nothing.
class PromiseTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        // The list is static and outlives the fixture object, so notes from an earlier test in the
        // same process would otherwise appear in this one's comparisons.
        Notes().clear();
    }
    static PromiseNotes& Notes()
    {
        static PromiseNotes notes;
        return notes;
    }
    static System::Exception* Error(const char* message)
    {
        return ScriptRuntime::New<System::Exception>(System::String::New(message));
    }
    static std::string MessageOf(System::Exception* error)
    {
        // A missing error reads as "none", so a callback that is handed null leaves a readable
        // note instead of dereferencing it.
        return error ? ScriptRuntime::ToUtf8(error->get_Message()) : std::string("none");
    }
    // A callback that notes its name when it runs.
    static RP::CompletedCallback* Note(const char* name)
    {
        // The lambda keeps the pointer and not a copy of the text, so the name must live as long
        // as the callback can run. The string literals passed here do.
        return RP::CompletedCallback::FromLambda([name]() { Notes().push_back(name); });
    }
    static RP::ErrorCallback* NoteError(const char* name)
    {
        // The note is the name, a space and the error's message: NoteError("caught") given an
        // error "boom" adds "caught boom". The name is held by pointer here too.
        return RP::ErrorCallback::FromLambda([name](System::Exception* error)
                                             { Notes().push_back(std::string(name) + " " + MessageOf(error)); });
    }
    static RP::Promise* Pending() { return ScriptRuntime::New<RP::Promise>(); }
    // The cast is unchecked, so this is only for interface pointers whose object really is an
    // untyped RP::Promise. Typed promises need a cast to their own class, as the typed tests do.
    static RP::PromiseState StateOf(RP::IPromise* promise) { return reinterpret_cast<RP::Promise*>(promise)->CurState; }
    // Returns the text of the script exception the action raises, which starts with the
    // exception's class name, or "nothing raised" when it returns normally. Comparing that text
    // checks the kind of exception and the message in one step. Other C++ exceptions pass through.
    static std::string RaisedBy(void (*action)(RP::Promise*), RP::Promise* promise)
    {
        try
        {
            action(promise);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            return e.what();
        }
        return "nothing raised";
    }
};

// Callbacks attached while pending run once each, in order, when the promise settles; attached afterwards they
// run at once when they match the outcome and never otherwise; a second settling raises and changes nothing.
TEST_F(PromiseTest, CallbacksFollowTheOutcome)
{
    RP::Promise* resolved = Pending();
    resolved->Done(Note("first"))->Done(Note("second"));
    resolved->Catch(NoteError("never"));
    EXPECT_TRUE(Notes().empty());
    resolved->Resolve();
    EXPECT_EQ(Notes(), (PromiseNotes{"first", "second"}));
    // Settling also drops the list of waiting callbacks, so a settled promise no longer holds on
    // to them.
    EXPECT_EQ(resolved->completedHandlers, nullptr);
    resolved->Done(Note("late"));
    resolved->Catch(NoteError("never"));
    EXPECT_EQ(Notes(), (PromiseNotes{"first", "second", "late"}));

    EXPECT_EQ(RaisedBy([](RP::Promise* p) { p->Resolve(); }, resolved),
              "ApplicationException: Attempt to resolve a promise that is already in state: Resolved, a promise can "
              "only be resolved when it is still in state: Pending");
    // The null error does not matter here: the expected message is the one about the state, so
    // that check decides before the error does.
    EXPECT_EQ(RaisedBy([](RP::Promise* p) { p->Reject(nullptr); }, resolved),
              "ApplicationException: Attempt to reject a promise that is already in state: Resolved, a promise can "
              "only be rejected when it is still in state: Pending");
    EXPECT_EQ(resolved->CurState, RP::PromiseState::Resolved);

    Notes().clear();
    RP::Promise* rejected = Pending();
    rejected->Catch(NoteError("caught"));
    rejected->Done(Note("never"));
    rejected->Reject(Error("boom"));
    // The error is kept after the settling, so a callback attached late gets the same "boom" as
    // the one that was waiting.
    rejected->Catch(NoteError("late"));
    rejected->Done(Note("never"));
    EXPECT_EQ(Notes(), (PromiseNotes{"caught boom", "late boom"}));
    EXPECT_EQ(RaisedBy([](RP::Promise* p) { p->Resolve(); }, rejected),
              "ApplicationException: Attempt to resolve a promise that is already in state: Rejected, a promise can "
              "only be resolved when it is still in state: Pending");

    // A callback that raises leaves the settling at once; the promise stays settled.
    Notes().clear();
    RP::Promise* failing = Pending();
    failing->Done(
        RP::CompletedCallback::FromLambda([]() { ScriptRuntime::RaiseInvalidOperationException("callback"); }));
    failing->Done(Note("after"));
    EXPECT_THROW(failing->Resolve(), ScriptRuntime::ScriptException);
    // The state is Resolved although the first callback raised out of Resolve, which shows that
    // the state is set before the callbacks run.
    EXPECT_EQ(failing->CurState, RP::PromiseState::Resolved);
    // "after" was attached second and is skipped, because the exception ends the run through the
    // callbacks.
    EXPECT_TRUE(Notes().empty());
}

TEST_F(PromiseTest, ThenPassesOutcomesDownTheChain)
{
    // On a resolved promise the chain runs during Then.
    RP::IPromise* direct = RP::Promise::Resolved()->Then(RP::ChainFunction::FromLambda(
        []()
        {
            Notes().push_back("chain");
            return RP::Promise::Resolved();
        }));
    EXPECT_EQ(Notes(), (PromiseNotes{"chain"}));
    EXPECT_EQ(StateOf(direct), RP::PromiseState::Resolved);

    // A rejected promise never calls the chain; its error reaches the end.
    Notes().clear();
    // Neither function may run. The second would reject with "second", so the single note "end
    // first" proves that the original error passed through both links unchanged.
    RP::IPromise* skipped =
        RP::Promise::Rejected(Error("first"))
            ->Then(RP::ChainFunction::FromLambda(
                []()
                {
                    Notes().push_back("never");
                    return RP::Promise::Resolved();
                }))
            ->Then(RP::ChainFunction::FromLambda([]() { return RP::Promise::Rejected(Error("second")); }))
            ->Catch(NoteError("end"));
    EXPECT_EQ(Notes(), (PromiseNotes{"end first"}));
    // Catch only observes the error. The promise it returns is still rejected, not recovered.
    EXPECT_EQ(StateOf(skipped), RP::PromiseState::Rejected);

    // A chain that raises, one that is missing, or one that gives no promise rejects the result.
    Notes().clear();
    // Four separate links hang on one pending source. They run in the order they were attached
    // when it resolves, which is what fixes the positions of the four notes below. A failure in
    // one link rejects only that link's result and does not keep the others from running.
    RP::Promise* source = Pending();
    source
        ->Then(RP::ChainFunction::FromLambda([]() -> RP::IPromise*
                                             { ScriptRuntime::RaiseInvalidOperationException("chain failed"); }))
        ->Catch(NoteError("raised"));
    source->Then(nullptr)->Catch(NoteError("missing"));
    source
        ->Then(RP::ChainFunction::FromLambda([]() -> RP::IPromise* { return nullptr; }))
        ->Catch(NoteError("empty"));
    RP::IPromise* afterDo = source->ThenDo(Note("did"));
    source->Resolve();
    // ASSERT ends the test here on a wrong count, before the indexing below could read past the
    // end.
    ASSERT_EQ(Notes().size(), 4u);
    EXPECT_EQ(Notes()[0], "raised chain failed");
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // check. It requires that an error arrived for this link but leaves its message open.
    EXPECT_EQ(Notes()[1].rfind("missing ", 0), 0u);
    EXPECT_EQ(Notes()[2].rfind("empty ", 0), 0u);
    EXPECT_EQ(Notes()[3], "did");
    EXPECT_EQ(StateOf(afterDo), RP::PromiseState::Resolved);

    // The result follows a pending next promise.
    RP::Promise* next = Pending();
    RP::IPromise* follower =
        RP::Promise::Resolved()->Then(RP::ChainFunction::FromLambda([next]() -> RP::IPromise* { return next; }));
    // The chain function has already run, but the promise it returned is pending, so the result
    // must wait for that one.
    EXPECT_EQ(StateOf(follower), RP::PromiseState::Pending);
    next->Resolve();
    EXPECT_EQ(StateOf(follower), RP::PromiseState::Resolved);
}

TEST_F(PromiseTest, CombinatorsWaitRaceAndRunInTurn)
{
    using Inputs = RP::PromiseArray;
    // Copies the listed promises into a script array, which is the form the combinators take. The
    // order is kept.
    auto inputs = [](std::initializer_list<RP::IPromise*> promises)
    {
        Inputs* array = Inputs::New(int32_t(promises.size()));
        int32_t i = 0;
        for (RP::IPromise* promise : promises)
            array->Data()[i++] = promise;
        return array;
    };

    // With no inputs there is nothing to wait for, so the result is resolved as soon as All
    // returns.
    EXPECT_EQ(StateOf(RP::Promise::All(Inputs::New(0))), RP::PromiseState::Resolved);
    EXPECT_EQ(StateOf(RP::Promise::All(inputs({RP::Promise::Resolved(), RP::Promise::Resolved()}))),
              RP::PromiseState::Resolved);

    RP::Promise* a = Pending();
    RP::Promise* b = Pending();
    RP::Promise* c = Pending();
    RP::IPromise* all = RP::Promise::All(inputs({a, b, c}));
    a->Resolve();
    b->Resolve();
    // Two of three inputs are resolved, which is not enough; only the last one settles the result.
    EXPECT_EQ(StateOf(all), RP::PromiseState::Pending);
    c->Resolve();
    EXPECT_EQ(StateOf(all), RP::PromiseState::Resolved);

    RP::Promise* first = Pending();
    RP::Promise* second = Pending();
    RP::Promise* third = Pending();
    // The first rejection decides. The later rejection of third and the resolving of first must be
    // ignored, since settling the combined promise again would raise. Only "all second" is noted.
    RP::IPromise* failed = RP::Promise::All(inputs({first, second, third}))->Catch(NoteError("all"));
    second->Reject(Error("second"));
    third->Reject(Error("third"));
    first->Resolve();
    EXPECT_EQ(StateOf(failed), RP::PromiseState::Rejected);
    EXPECT_EQ(Notes(), (PromiseNotes{"all second"}));

    // Race needs at least one input, whereas All accepts none. The action ignores its promise
    // argument, so null is passed for it.
    EXPECT_EQ(RaisedBy([](RP::Promise*) { RP::Promise::Race(Inputs::New(0)); }, nullptr),
              "ApplicationException: At least 1 input promise must be provided for Race");
    RP::Promise* slow = Pending();
    RP::Promise* fast = Pending();
    RP::IPromise* race = RP::Promise::Race(inputs({slow, fast}));
    fast->Resolve();
    // The race is already decided by fast, so this rejection must neither change its state nor
    // raise.
    slow->Reject(Error("late"));
    EXPECT_EQ(StateOf(race), RP::PromiseState::Resolved);

    // A sequence calls each function once the promise before it resolved; a rejection skips the rest.
    Notes().clear();
    RP::Promise* gate = Pending();
    RP::ChainArray* steps = RP::ChainArray::New(3);
    steps->Data()[0] = RP::ChainFunction::FromLambda(
        [gate]() -> RP::IPromise*
        {
            Notes().push_back("one");
            return gate;
        });
    steps->Data()[1] = RP::ChainFunction::FromLambda(
        []()
        {
            Notes().push_back("two");
            return RP::Promise::Resolved();
        });
    steps->Data()[2] = RP::ChainFunction::FromLambda(
        []()
        {
            Notes().push_back("three");
            return RP::Promise::Resolved();
        });
    RP::IPromise* sequence = RP::Promise::Sequence(steps);
    // The first function runs inside Sequence itself. The second waits, because the first returned
    // the pending gate.
    EXPECT_EQ(Notes(), (PromiseNotes{"one"}));
    // Resolving the gate runs the two remaining steps before Resolve returns, since their promises
    // are resolved already.
    gate->Resolve();
    EXPECT_EQ(Notes(), (PromiseNotes{"one", "two", "three"}));
    EXPECT_EQ(StateOf(sequence), RP::PromiseState::Resolved);

    Notes().clear();
    RP::Promise* refusal = Pending();
    // Only the first slot changes. The functions noting "two" and "three" are still in the array,
    // so their absence below shows that they were skipped.
    steps->Data()[0] = RP::ChainFunction::FromLambda([refusal]() -> RP::IPromise* { return refusal; });
    RP::IPromise* stopped = RP::Promise::Sequence(steps)->Catch(NoteError("sequence"));
    refusal->Reject(Error("no"));
    EXPECT_EQ(Notes(), (PromiseNotes{"sequence no"}));
    EXPECT_EQ(StateOf(stopped), RP::PromiseState::Rejected);

    // ThenAll does not wait for its promise; ThenSequence does.
    Notes().clear();
    RP::Promise* waiting = Pending();
    // The input is already resolved, so the result is too, although waiting is still pending at
    // this point.
    EXPECT_EQ(StateOf(waiting->ThenAll(inputs({RP::Promise::Resolved()}))), RP::PromiseState::Resolved);
    // The first slot still gives the rejected promise from the case before, which would stop this
    // sequence at once, so it is replaced.
    steps->Data()[0] = RP::ChainFunction::FromLambda(
        []()
        {
            Notes().push_back("one");
            return RP::Promise::Resolved();
        });
    RP::IPromise* later = reinterpret_cast<RP::IPromise*>(waiting)->ThenSequence(steps);
    EXPECT_TRUE(Notes().empty());
    waiting->Resolve();
    EXPECT_EQ(Notes(), (PromiseNotes{"one", "two", "three"}));
    EXPECT_EQ(StateOf(later), RP::PromiseState::Resolved);
}

TEST_F(PromiseTest, ResolversSettleTheirPromise)
{
    // The constructor runs the resolver itself. An exception from it does not leave the
    // constructor but becomes the promise's rejection, with the error kept in rejectionException.
    auto* failing = ScriptRuntime::New<RP::Promise>(RP::Promise::Resolver::FromLambda(
        [](RP::CompletedCallback*, RP::ErrorCallback*) { ScriptRuntime::RaiseInvalidOperationException("resolver"); }));
    EXPECT_EQ(failing->CurState, RP::PromiseState::Rejected);
    EXPECT_EQ(MessageOf(failing->rejectionException), "resolver");

    // The resolver gets callbacks that settle the new promise, so it can already be resolved when
    // New returns.
    auto* resolving = ScriptRuntime::New<RP::Promise>(RP::Promise::Resolver::FromLambda(
        [](RP::CompletedCallback* resolve, RP::ErrorCallback*) { resolve->Invoke(); }));
    EXPECT_EQ(resolving->CurState, RP::PromiseState::Resolved);

    try
    {
        // Here the resolver resolves first and raises afterwards. The constructor answers the
        // exception by rejecting, but the promise is already resolved, so the rejection raises in
        // turn. That second exception is what the caller sees, in place of "after".
        ScriptRuntime::New<RP::Promise>(RP::Promise::Resolver::FromLambda(
            [](RP::CompletedCallback* resolve, RP::ErrorCallback*)
            {
                resolve->Invoke();
                ScriptRuntime::RaiseInvalidOperationException("after");
            }));
        ADD_FAILURE() << "the failed rejection leaves the constructor";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_STREQ(e.what(), "ApplicationException: Attempt to reject a promise that is already in state: Resolved, "
                               "a promise can only be rejected when it is still in state: Pending");
    }
}

// The typed promise: values reach value callbacks before the others, chains convert, combinators keep order.
TEST_F(PromiseTest, TypedPromisesCarryTheirValue)
{
    using IntPromise = RP::PromiseOf<int32_t>;
    using IntCallback = System::Action<int32_t>;
    IntPromise* promise = ScriptRuntime::New<IntPromise>();
    // The plain callback is attached first but noted second: on settling, value callbacks run
    // ahead of plain ones, whatever the order of attachment.
    promise->Done(Note("plain"));
    promise->Done(IntCallback::FromLambda([](int32_t value) { Notes().push_back("value " + std::to_string(value)); }));
    promise->Catch(NoteError("never"));
    promise->Resolve(7);
    promise->Done(IntCallback::FromLambda([](int32_t value) { Notes().push_back("late " + std::to_string(value)); }));
    EXPECT_EQ(Notes(), (PromiseNotes{"value 7", "plain", "late 7"}));

    IntPromise* rejected = ScriptRuntime::New<IntPromise>();
    rejected->Reject(Error("gone"));
    rejected->Done(Note("never"));
    // Written out because RaisedBy only takes actions on the untyped promise.
    try
    {
        rejected->Resolve(1);
        ADD_FAILURE() << "a rejected promise resolves";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_STREQ(e.what(), "ApplicationException: Attempt to resolve a promise that is already in state: "
                               "Rejected, a promise can only be resolved when it is still in state: Pending");
    }
    // The typed constructor behaves the same way when its resolver raises after resolving. Only
    // the exception's type is checked here.
    EXPECT_THROW(ScriptRuntime::New<IntPromise>(IntPromise::Resolver::FromLambda(
                     [](IntCallback* resolve, RP::ErrorCallback*)
                     {
                         resolve->Invoke(1);
                         ScriptRuntime::RaiseInvalidOperationException("after");
                     })),
                 ScriptRuntime::ScriptException);

    // Chains through the interface: Then converts, Transform maps, ThenDo keeps the value.
    Notes().clear();
    using Text = System::String*;
    // The source is resolved from the start, so each link below runs during the call that attaches
    // it and the notes follow the order of the statements.
    RP::IPromiseOf<int32_t>* source = IntPromise::Resolved(20);
    // The function returns a promise of another type, and the result takes that promise's value:
    // 20 + 1 gives the text "21".
    RP::IPromiseOf<Text>* converted = source->Then<Text>(System::Func<RP::IPromiseOf<Text>*, int32_t>::FromLambda(
        [](int32_t value) { return RP::PromiseOf<Text>::Resolved(System::String::New(std::to_string(value + 1))); }));
    converted->Done(System::Action<Text>::FromLambda([](Text value)
                                                     { Notes().push_back("then " + ScriptRuntime::ToUtf8(value)); }));
    // Transform takes a plain value from its function, not a promise. 20 / 8 is 2.5, which
    // std::to_string prints with six decimals as "2.500000".
    source->Transform<float>(System::Func<float, int32_t>::FromLambda([](int32_t value) { return value / 8.0f; }))
        ->Done(System::Action<float>::FromLambda([](float value)
                                                 { Notes().push_back("transform " + std::to_string(value)); }));
    // The callback returns nothing, and the promise ThenDo gives back still carries 20 for the
    // next Done.
    source->ThenDo(IntCallback::FromLambda([](int32_t value) { Notes().push_back("do " + std::to_string(value)); }))
        ->Done(IntCallback::FromLambda([](int32_t value) { Notes().push_back("kept " + std::to_string(value)); }));
    source
        ->Then<int32_t>(System::Func<RP::IPromiseOf<int32_t>*, int32_t>::FromLambda(
            [](int32_t) -> RP::IPromiseOf<int32_t>* { ScriptRuntime::RaiseInvalidOperationException("chain"); }))
        ->Catch(NoteError("failed"));
    EXPECT_EQ(Notes(), (PromiseNotes{"then 21", "transform 2.500000", "do 20", "kept 20", "failed chain"}));

    // All keeps input order whatever the order of resolution and resolves once.
    Notes().clear();
    using Inputs = IntPromise::Inputs;
    IntPromise* inputs[3] = {ScriptRuntime::New<IntPromise>(), ScriptRuntime::New<IntPromise>(),
                             ScriptRuntime::New<IntPromise>()};
    Inputs* array = Inputs::New(3);
    for (int i = 0; i < 3; ++i)
        array->Data()[i] = inputs[i];
    using Values = System::Collections::Generic::IEnumerable<int32_t>*;
    IntPromise::All(array)->Done(System::Action<Values>::FromLambda(
        [](Values values)
        {
            Notes().push_back("all");
            RevuRizad::Shared::LinqExts::Each<int32_t>(
                values, IntCallback::FromLambda([](int32_t value) { Notes().push_back(std::to_string(value)); }));
        }));
    // The inputs resolve in the order 3, 1, 2, while the values must come out as 1, 2, 3. Each
    // value therefore belongs to its input's position and not to the moment it arrived.
    inputs[2]->Resolve(3);
    inputs[0]->Resolve(1);
    EXPECT_TRUE(Notes().empty());
    inputs[1]->Resolve(2);
    EXPECT_EQ(Notes(), (PromiseNotes{"all", "1", "2", "3"}));

    Notes().clear();
    // A promise settles only once, so the second round needs new ones. The array and the local
    // pointers are refilled together to keep them naming the same promises.
    for (int i = 0; i < 3; ++i)
        array->Data()[i] = inputs[i] = ScriptRuntime::New<IntPromise>();
    IntPromise::All(array)->Catch(NoteError("all"));
    inputs[1]->Reject(Error("second"));
    inputs[2]->Reject(Error("third"));
    inputs[0]->Resolve(1);
    EXPECT_EQ(Notes(), (PromiseNotes{"all second"}));
    // All returns an interface pointer, and CurState is read from the class. The class to cast to
    // is the promise of a sequence of int32_t, not the promise of a single int32_t.
    EXPECT_EQ(reinterpret_cast<RP::PromiseOf<System::Collections::Generic::IEnumerable<int32_t>*>*>(
                  IntPromise::All(Inputs::New(0)))
                  ->CurState,
              RP::PromiseState::Resolved);

    // Race: an input settled already decides at once; ThenAll on a rejected promise still combines.
    Notes().clear();
    array->Data()[0] = IntPromise::Resolved(5);
    array->Data()[1] = ScriptRuntime::New<IntPromise>();
    // The old array has a third slot that still holds the promise rejected above, so the race gets
    // an array of exactly two. Its second input stays pending.
    Inputs* two = ScriptRuntime::ArrayOf<RP::IPromiseOf<int32_t>*>::New(2);
    two->Data()[0] = array->Data()[0];
    two->Data()[1] = array->Data()[1];
    IntPromise::Race(two)->Done(
        IntCallback::FromLambda([](int32_t value) { Notes().push_back("race " + std::to_string(value)); }));
    EXPECT_EQ(Notes(), (PromiseNotes{"race 5"}));
    // The source's error does not reach the result. The empty input array alone decides, so the
    // combination resolves.
    RP::IPromiseOf<int32_t>* failedSource = IntPromise::Rejected(Error("source"));
    EXPECT_EQ(reinterpret_cast<RP::PromiseOf<System::Collections::Generic::IEnumerable<int32_t>*>*>(
                  failedSource->ThenAll(Inputs::New(0)))
                  ->CurState,
              RP::PromiseState::Resolved);
}

// The typed classes stand beside the untyped ones under the script names the kit gives them.
TEST_F(PromiseTest, TypedClassesAreGenericInstances)
{
    ScriptRuntime::Class* typed = ScriptRuntime::ClassOf<RP::PromiseOf<int32_t>>();
    typed->EnsureReady();
    EXPECT_STREQ(typed->nameSpace, "RevuRizad.Promise");
    // Only the start of the typed name is fixed, while the untyped class below must be called
    // exactly "Promise".
    EXPECT_EQ(std::string(typed->name).rfind("Promise", 0), 0u);
    EXPECT_STREQ(ScriptRuntime::ClassOf<RP::Promise>()->name, "Promise");
    EXPECT_NE(typed, ScriptRuntime::ClassOf<RP::Promise>());
    // A promise of a sequence combines too: All and ThenAll are script members of its class and interface, and
    // All of two such promises resolves with both sequences in order.
    using IntPromise = RP::PromiseOf<int32_t>;
    using IntCallback = System::Action<int32_t>;
    using Values = System::Collections::Generic::IEnumerable<int32_t>*;
    using ValuesPromise = RP::PromiseOf<Values>;
    ScriptRuntime::Class* sequence = ScriptRuntime::ClassOf<ValuesPromise>();
    sequence->EnsureReady();
    // The first entry spells out std::pair to fix the element type of the list; the bare braces
    // after it convert to that type. All is looked up on the class alone, ThenAll on both the
    // class and the interface.
    for (auto [klass, name] : {std::pair{sequence, "All"}, {sequence, "ThenAll"},
                               {ScriptRuntime::ClassOf<RP::IPromiseOf<Values>>(), "ThenAll"}})
        EXPECT_NE(ScriptRuntime::FindMethod(klass, name, 1, 0), nullptr) << name;
    ValuesPromise::Inputs* both = ValuesPromise::Inputs::New(2);
    IntPromise::Inputs* one = IntPromise::Inputs::New(1);
    one->Data()[0] = IntPromise::Resolved(4);
    both->Data()[0] = IntPromise::All(one);
    // An empty combination gives an empty sequence, which must still hold its place as the second
    // element.
    both->Data()[1] = IntPromise::All(IntPromise::Inputs::New(0));
    Notes().clear();
    // The null value is never looked at, because ThenAll takes its result from the given inputs.
    // Both are resolved already, so the callback runs within Done.
    ValuesPromise::Resolved(nullptr)->ThenAll(both)->Done(
        System::Action<System::Collections::Generic::IEnumerable<Values>*>::FromLambda(
            [](System::Collections::Generic::IEnumerable<Values>* lists)
            {
                RevuRizad::Shared::LinqExts::Each<Values>(
                    lists, System::Action<Values>::FromLambda(
                               [](Values values)
                               {
                                   // Noted once for each inner sequence, before its values, so
                                   // that an empty one still leaves a trace. The first adds "list"
                                   // and "4", the second only "list".
                                   Notes().push_back("list");
                                   RevuRizad::Shared::LinqExts::Each<int32_t>(
                                       values, IntCallback::FromLambda(
                                                   [](int32_t value) { Notes().push_back(std::to_string(value)); }));
                               }));
            }));
    EXPECT_EQ(Notes(), (PromiseNotes{"list", "4", "list"}));
}

} // namespace
