/*
 * Tests sequence and array helpers, argument checks and a behaviour that needs a context, using
 * five small script classes defined here. Those classes are registered in an image of their own,
 * which the fixture hands to its base before the scene is set up. Script methods and callbacks
 * write short notes to one shared list, and the tests compare that list to learn what ran and in
 * which order. Errors are turned into their message text, so a raised error and a quiet return are
 * checked in the same way.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Sequencer/Kit/Argument.h"
#include "Game/Sequencer/Kit/ContextInitializer.h"
#include "Game/Sequencer/Kit/LinqExts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/GameObject.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// The kit's sequence and array helpers, argument checks and context-started behaviour.

namespace KitUtilityTests
{
// Declared ahead of the classes because their definitions below name it; the image macro after
// PopulateImage defines it.
ScriptRuntime::Image* Image();

// The shared list of notes. It outlives a single test, so SetUp and KitWalk empty it before use.
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

// A walk over 1, 2, 3 that says when it is disposed.
class WatchedEnumerator : public System::Object,
                          public System::Collections::IEnumerator,
                          public System::Collections::Generic::IEnumerator<int32_t>,
                          public System::IDisposable
{
    SCRIPT_CLASS(WatchedEnumerator)
public:
    WatchedEnumerator() {}
    // The position starts at -1, so three calls return true at 0, 1 and 2, and the fourth reaches
    // 3 and returns false. Current is one more than the position, which gives 1, 2, 3.
    bool MoveNext() { return ++position < 3; }
    int32_t get_Current() { return position + 1; }
    System::Object* CurrentObject() { return ScriptRuntime::Box(get_Current()); }
    void Reset() { position = -1; }
    void Dispose() { Seen().push_back("disposed"); }

    int32_t position = -1;
};

class WatchedSequence : public System::Object, public System::Collections::Generic::IEnumerable<int32_t>
{
    SCRIPT_CLASS(WatchedSequence)
public:
    WatchedSequence() {}
    // A new enumerator for each call, so every walk starts before the first item.
    WatchedEnumerator* GetEnumerator() { return ScriptRuntime::New<WatchedEnumerator>(); }
};

class ReadyContext : public System::Object, public RevuRizad::Initialization::IInitializationContext
{
    SCRIPT_CLASS(ReadyContext)
public:
    ReadyContext() {}
    bool IsContextSetupComplete() { return complete; }
    // A plain field, so a test can make the same context incomplete and then complete.
    bool complete = true;
};

class LevelStarter : public RevuRizad::Initialization::ContextInitializer<ReadyContext>
{
    SCRIPT_CLASS(LevelStarter)
public:
    LevelStarter() {}
    // Registered below under the name Ready, which is how the base's start reaches it; the C++
    // name plays no part in that.
    void ReadyOverride() { Seen().push_back("ready"); }
};

// Uses the base's Ready, which is missing.
class BareStarter : public RevuRizad::Initialization::ContextInitializer<ReadyContext>
{
    SCRIPT_CLASS(BareStarter)
public:
    BareStarter() {}
};

// Asks for each test class by type when the image is filled. A class added to this image belongs
// in this list too.
void PopulateImage()
{
    ScriptRuntime::ClassOf<WatchedEnumerator>();
    ScriptRuntime::ClassOf<WatchedSequence>();
    ScriptRuntime::ClassOf<ReadyContext>();
    ScriptRuntime::ClassOf<LevelStarter>();
    ScriptRuntime::ClassOf<BareStarter>();
}

SCRIPT_DEFINE_IMAGE(Image, "KitUtilityTests.dll", PopulateImage)
} // namespace KitUtilityTests

SCRIPT_DEFINE_CLASS(KitUtilityTests::WatchedEnumerator, System::Object, "", "WatchedEnumerator", KitUtilityTests::Image)
{
    using Self = KitUtilityTests::WatchedEnumerator;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::Collections::Generic::IEnumerator<int32_t>>();
    builder.Implements<System::IDisposable>();
    SCRIPT_FIELD(position);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    // The plain name is already taken by the int version, so the boxed one is registered privately
    // under the full name of the interface method.
    builder.Method<&Self::CurrentObject>("System.Collections.IEnumerator.get_Current", ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(KitUtilityTests::WatchedSequence, System::Object, "", "WatchedSequence", KitUtilityTests::Image)
{
    builder.Implements<System::Collections::Generic::IEnumerable<int32_t>>();
    SCRIPT_METHOD(GetEnumerator);
}

SCRIPT_DEFINE_CLASS(KitUtilityTests::ReadyContext, System::Object, "", "ReadyContext", KitUtilityTests::Image)
{
    builder.Implements<RevuRizad::Initialization::IInitializationContext>();
    SCRIPT_FIELD(complete);
    SCRIPT_METHOD(IsContextSetupComplete);
}

SCRIPT_DEFINE_CLASS(KitUtilityTests::LevelStarter,
                    RevuRizad::Initialization::ContextInitializer<KitUtilityTests::ReadyContext>, "", "LevelStarter",
                    KitUtilityTests::Image)
{
    // Takes the place of the base's Ready with family access. BareStarter has no such line, so a
    // call to Ready there ends in the base.
    builder.Override<&KitUtilityTests::LevelStarter::ReadyOverride>("Ready", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(KitUtilityTests::BareStarter,
                    RevuRizad::Initialization::ContextInitializer<KitUtilityTests::ReadyContext>, "", "BareStarter",
                    KitUtilityTests::Image)
{
}

namespace
{
namespace RS = RevuRizad::Shared;
using RevuRizad::Promise::Argument;
using KitNotes = std::vector<std::string>;

class KitUtilityTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // Set before the base's SetUp runs, so that the image is already in place during it.
        m_TestImage = KitUtilityTests::Image();
        GameSceneTest::SetUp();
        KitUtilityTests::Seen().clear();
    }
    // Returns the text of a script exception, which begins with its type name, or a fixed phrase
    // when the action returns. Exceptions of other kinds are not caught here.
    template <class F>
    static std::string KitRaised(F action)
    {
        try
        {
            action();
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            return e.what();
        }
        return "nothing raised";
    }
    static ScriptRuntime::ArrayOf<int32_t>* KitInts(std::initializer_list<int32_t> values)
    {
        auto* array = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            array->Data()[i++] = value;
        return array;
    }
    // Notes each item as index:item and returns a copy of the list. Notes made before the call are
    // lost, so a test must compare them first.
    static KitNotes KitWalk(System::Collections::Generic::IEnumerable<int32_t>* sequence)
    {
        KitUtilityTests::Seen().clear();
        RS::LinqExts::Each<int32_t>(
            sequence, System::Action<int32_t, int32_t>::FromLambda(
                          [](int32_t item, int32_t index)
                          { KitUtilityTests::Seen().push_back(std::to_string(index) + ":" + std::to_string(item)); }));
        return KitUtilityTests::Seen();
    }
};

TEST_F(KitUtilityTest, SequencesWalkLazilyAndAlone)
{
    auto* items = RS::LinqExts::FromItems<int32_t>(KitInts({1, 2, 3}));
    EXPECT_EQ(KitWalk(items), (KitNotes{"0:1", "1:2", "2:3"}));
    EXPECT_EQ(KitWalk(items), (KitNotes{"0:1", "1:2", "2:3"}));

    // Two enumerators of one sequence must not share a position: after two moves the first stands
    // on 2, while the second, moved once, is still on 1.
    auto* first = items->GetEnumerator();
    ASSERT_TRUE(first->MoveNext());
    auto* second = items->GetEnumerator();
    ASSERT_TRUE(second->MoveNext());
    ASSERT_TRUE(first->MoveNext());
    EXPECT_EQ(first->get_Current(), 2);
    EXPECT_EQ(second->get_Current(), 1);
    EXPECT_TRUE(first->MoveNext());
    // Moving past the end may be repeated and keeps returning false, and Current stays on the last
    // item.
    EXPECT_FALSE(first->MoveNext());
    EXPECT_FALSE(first->MoveNext());
    EXPECT_EQ(first->get_Current(), 3);
    EXPECT_EQ(KitRaised([first]() { first->AsNonGeneric()->Reset(); }),
              "NotSupportedException: Specified method is not supported.");

    auto* empty = RS::LinqExts::Empty<int32_t>();
    EXPECT_TRUE(KitWalk(empty).empty());
    // Each call makes its own empty sequence, so callers must not compare against a shared one.
    EXPECT_NE(empty, RS::LinqExts::Empty<int32_t>());

    // An error in the second call stops the walk, and the walk is still disposed.
    KitUtilityTests::Seen().clear();
    EXPECT_THROW(RS::LinqExts::Each<int32_t>(ScriptRuntime::New<KitUtilityTests::WatchedSequence>(),
                                             System::Action<int32_t, int32_t>::FromLambda(
                                                 [](int32_t item, int32_t index)
                                                 {
                                                     // The note is written before the item is tested.
                                                     // Item 2 therefore leaves its index 1 in the list,
                                                     // and item 3 is not reached.
                                                     KitUtilityTests::Seen().push_back(std::to_string(index));
                                                     if (item == 2)
                                                         ScriptRuntime::RaiseInvalidOperationException("second");
                                                 })),
                 ScriptRuntime::ScriptException);
    EXPECT_EQ(KitUtilityTests::Seen(), (KitNotes{"0", "1", "disposed"}));
    // A null sequence is an error and is not treated as an empty one.
    EXPECT_THROW(RS::LinqExts::Each<int32_t>(nullptr, System::Action<int32_t>::FromLambda([](int32_t) {})),
                 ScriptRuntime::ScriptException);

    // The arguments are a start index and a length: from index 1, two items, which are 11 and 12.
    ScriptRuntime::ArrayOf<int32_t>* part = RS::ArrayExtensions::SubArray(KitInts({10, 11, 12, 13}), 1, 2);
    EXPECT_EQ(KitWalk(part->AsEnumerable()), (KitNotes{"0:11", "1:12"}));
    // A negative index, a negative length, and a range that runs past the end: 3 + 2 is 5, but the
    // array has 4 items.
    for (auto [index, length] : {std::pair{-1, 1}, {0, -1}, {3, 2}})
        EXPECT_THROW(RS::ArrayExtensions::SubArray(KitInts({1, 2, 3, 4}), index, length),
                     ScriptRuntime::ScriptException)
            << index << " " << length;
    ScriptRuntime::ArrayOf<int32_t>* filled = KitInts({0, 0, 0});
    RS::ArrayExtensions::Populate(filled, 7);
    EXPECT_EQ(KitWalk(filled->AsEnumerable()), (KitNotes{"0:7", "1:7", "2:7"}));
}

// Each check names the member, its type and the function that called it, and refuses what is not a member.
TEST_F(KitUtilityTest, ArgumentChecksNameMemberTypeAndCaller)
{
    // Each check sits in a method of its own because the messages name the calling function, so
    // renaming a method here changes the expected texts.
    struct Loader
    {
        System::String* path = nullptr;
        int32_t slot = 0;
        float weight = 0.0f;
        void Open() { Argument::NotNull(ARGUMENT_MEMBER(path)); }
        // Written with this-> on purpose: the reported name is still path, as in Open.
        void Name() { Argument::StringNotNullOrEmpty(ARGUMENT_MEMBER(this->path)); }
        void Pick(int32_t count) { Argument::ArrayIndex(ARGUMENT_MEMBER(slot), count); }
        void Check()
        {
            // The member only supplies the name for the message; the condition is a separate
            // function that reads the value itself.
            Argument::Invariant(ARGUMENT_MEMBER(weight), [this]() { return weight > 0.0f; });
        }
    };
    Loader loader;
    // Reads the parameter name from the exception object and not from its text. It gives "none"
    // when nothing is raised or the error is not an argument error.
    auto paramName = [](auto action)
    {
        try
        {
            action();
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            if (auto* argument = e.As<System::ArgumentException>())
                return ScriptRuntime::ToUtf8(argument->get_ParamName());
        }
        return std::string("none");
    };

    EXPECT_EQ(KitRaised([&]() { loader.Open(); }),
              "ArgumentNullException: Parameter type: String, Function: Open\nParameter name: path");
    EXPECT_EQ(paramName([&]() { loader.Open(); }), "path");
    EXPECT_EQ(KitRaised([&]() { loader.Name(); }),
              "ArgumentNullException: Parameter type: String, Function: Name\nParameter name: path");
    // Null and empty are told apart: null raised ArgumentNullException above, while an empty
    // string raises ArgumentException with its own text.
    loader.path = System::String::New("");
    EXPECT_EQ(KitRaised([&]() { loader.Name(); }),
              "ArgumentException: Empty string parameter. Function: Name\nParameter name: path");
    loader.path = System::String::New("level");
    EXPECT_EQ(KitRaised([&]() { loader.Name(); }), "nothing raised");
    EXPECT_EQ(KitRaised([&]() { loader.Open(); }), "nothing raised");

    struct IndexCase
    {
        int32_t slot;
        const char* raised;
    };
    // The count is exclusive: with 5, slot 4 passes and slot 5 is refused. The Max in the message
    // is the count itself, not the last valid index.
    for (const IndexCase& c :
         {IndexCase{4, "nothing raised"},
          IndexCase{5, "ArgumentException: Array access out of bounds index is invalid. Max should "
                       "be: 5, Index is: 5, Function: Pick\nParameter name: slot"},
          IndexCase{-1, "ArgumentException: Negative array index is invalid. Index: -1, Function: "
                        "Pick\nParameter name: slot"}})
    {
        loader.slot = c.slot;
        EXPECT_EQ(KitRaised([&]() { loader.Pick(5); }), c.raised) << c.slot;
    }
    // The loop left slot at -1, so the form without a count has a negative index to refuse. The
    // function is TestBody because GoogleTest places the body of a test in a method of that name,
    // and only the last part of loader.slot is reported.
    EXPECT_EQ(KitRaised([&]() { Argument::ArrayIndex(ARGUMENT_MEMBER(loader.slot)); }),
              "ArgumentException: Negative array index is invalid. Function: TestBody\nParameter name: slot");

    // The weight is still 0 here, and the condition asks for more than 0.
    EXPECT_EQ(
        KitRaised([&]() { loader.Check(); }),
        "ArgumentException: Single parameter failed invariant condition, Function: Check\nParameter name: weight");
    loader.weight = 1.0f;
    EXPECT_EQ(KitRaised([&]() { loader.Check(); }), "nothing raised");

    // The path is not null and the next condition is true, so these errors come only from the form
    // of the expression: a call and a sum are not members. Both checks share one text, which names
    // NotNull even for Invariant.
    EXPECT_EQ(KitRaised([&]() { Argument::NotNull(ARGUMENT_MEMBER(loader.path->ToString())); }),
              "ApplicationException: Can only use a member expression with Argument.NotNull.");
    EXPECT_EQ(KitRaised([&]() { Argument::Invariant(ARGUMENT_MEMBER(loader.slot + 1), []() { return true; }); }),
              "ApplicationException: Can only use a member expression with Argument.NotNull.");
    // The wrong type is refused before the value matters, and the message uses the runtime's type
    // names, Single for float and Int32 for int32_t.
    EXPECT_EQ(KitRaised([&]() { Argument::ArrayIndex(ARGUMENT_MEMBER(loader.weight)); }),
              "ApplicationException: ArrayIndex can only be used with int arguments, type was Single");
    EXPECT_EQ(KitRaised([&]() { Argument::StringNotNullOrEmpty(ARGUMENT_MEMBER(loader.slot)); }),
              "ApplicationException: StringNotNullOrEmpty can only be used with string arguments, type was Int32");
}

// The behaviour starts only with a context that is set up, runs Ready once at its start, and takes one context.
TEST_F(KitUtilityTest, ContextInitializerStartsOnlyWithItsContext)
{
    using KitUtilityTests::LevelStarter;
    using KitUtilityTests::ReadyContext;
    auto* context = ScriptRuntime::New<ReadyContext>();

    // Added inactive so that the context can be given before the behaviour starts.
    ScriptBehaviour* native = AddInactive("Starter", ScriptRuntime::ClassOf<LevelStarter>());
    auto* starter = InstanceOf<LevelStarter>(native);
    context->complete = false;
    EXPECT_EQ(KitRaised([&]() { starter->SetContext(context); }),
              "Exception: The context passed to this oject has not been setup correctly.");
    // The refused context was not stored; otherwise the valid call below would fail as a second
    // context.
    EXPECT_EQ(starter->get_Context(), nullptr);
    EXPECT_EQ(KitRaised([&]() { starter->SetContext(nullptr); }),
              "Exception: Cannot pass a null context to the LevelInitialiser");
    context->complete = true;
    starter->SetContext(context);
    // Even the same context is refused the second time.
    EXPECT_EQ(KitRaised([&]() { starter->SetContext(context); }),
              "Exception: Setting a context on the level initializer when we already have one.");
    native->GetGameObjectPtr()->Activate();
    // Two steps but one note, which shows that Ready does not run again on the next step.
    Step(2);
    EXPECT_EQ(KitUtilityTests::Seen(), (KitNotes{"ready"}));

    // Opened after the first starter has run, so it captures only what the next two behaviours
    // log.
    LogCapture log;
    // This one is activated without a context, so its start must log an error and leave Ready
    // alone.
    AddInactive("Unready", ScriptRuntime::ClassOf<LevelStarter>())->GetGameObjectPtr()->Activate();
    ScriptBehaviour* bare = AddInactive("Bare", ScriptRuntime::ClassOf<KitUtilityTests::BareStarter>());
    // This one has a valid context, so its start gets as far as Ready and logs the base's message.
    InstanceOf<KitUtilityTests::BareStarter>(bare)->SetContext(context);
    bare->GetGameObjectPtr()->Activate();
    Step(1);
    // Still the single note from the first starter: neither of the later two added one.
    EXPECT_EQ(KitUtilityTests::Seen(), (KitNotes{"ready"}));
    EXPECT_TRUE(log.ContainsPart("Created an ContextInitializer without passing a Context before Start."));
    EXPECT_TRUE(log.ContainsPart("Your class must implement the Ready Method"));
}

} // namespace
