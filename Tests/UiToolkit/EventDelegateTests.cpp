#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Core/Behaviour.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/UIGrid.h"

#include <string>
#include <vector>

// A behaviour whose methods take arguments, for delegates with parameters.
namespace EventDelegateTests
{
class ParameterTarget : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ParameterTarget)
public:
    float get_level() { return 2.5f; }
    void Take(float value, System::String* label)
    {
        taken.push_back(ScriptRuntime::ToUtf8(label) + " " + std::to_string(int(value * 10.0f)));
    }
    // Counts up from what it is handed, as a counter kept by the caller.
    void Give(int32_t& result) { result += 7; }

    static inline std::vector<std::string> taken;
};

void PopulateEventDelegateTestImage()
{
    ScriptRuntime::ClassOf<ParameterTarget>();
}
SCRIPT_DEFINE_IMAGE(Image, "EventDelegateTests.dll", PopulateEventDelegateTestImage)
}

SCRIPT_DEFINE_CLASS(EventDelegateTests::ParameterTarget, OrrinEngine::ScriptBehaviour, "", "ParameterTarget",
                    EventDelegateTests::Image)
{
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(Take).Parameters({"value", "label"});
    SCRIPT_METHOD(Give).Parameters({"out result"});
}

// Event delegates named in data (a behaviour and a method name) and handed over by code, alone and in lists.
// The grid's Reposition, which calls the grid's callback, serves as a named method.

namespace
{
using UiToolkit::EventDelegate;
using UiToolkit::UIGrid;

std::vector<std::string> g_Calls;

EventDelegate::Callback* Named(const char* name)
{
    static std::vector<std::string> s_Names;
    s_Names.push_back(name);
    const size_t index = s_Names.size() - 1;
    return EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
        [index] { g_Calls.push_back(s_Names[index]); });
}

class EventDelegateTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        g_Calls.clear();
    }
    UIGrid* Grid()
    {
        UIGrid* grid = AddComponentOn<UIGrid>("Grid");
        grid->onReposition = UIGrid::OnReposition::FromLambda<UIGrid::OnReposition>([] { g_Calls.push_back("grid"); });
        return grid;
    }
    EventDelegate::List* NewList() { return ScriptRuntime::New<EventDelegate::List>(); }
};

// A behaviour's method is found by name and called; a name no method has fails with the message, once, and the
// delegate stays valid but does nothing.
TEST_F(EventDelegateTest, NamedMethodsResolveOrReportOnce)
{
    UIGrid* grid = Grid();
    auto* named = ScriptRuntime::New<EventDelegate>(grid, Str("Reposition"));
    EXPECT_TRUE(named->Execute());
    EXPECT_EQ(g_Calls, std::vector<std::string>{"grid"});
    EXPECT_EQ(named->DelegateToString()->ToUtf8(), "UIGrid/Reposition");

    LogCapture log;
    auto* missing = ScriptRuntime::New<EventDelegate>(grid, Str("Nope"));
    EXPECT_FALSE(missing->Execute());
    EXPECT_FALSE(missing->Execute());
    EXPECT_TRUE(missing->get_isValid());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not find method 'Nope' on UIGrid"});

    // Setting the name again resolves again.
    missing->set_methodName(Str("Reposition"));
    EXPECT_TRUE(missing->Execute());
    EXPECT_EQ(g_Calls.size(), 2u);
}

// A callback whose target is no behaviour is kept as it is; the same callback added twice is one entry, whose
// one-shot flag keeps its first value. An empty delegate equals null; a valid one does not.
TEST_F(EventDelegateTest, RawCallbacksAddOnceAndCompare)
{
    EventDelegate::List* list = NewList();
    EventDelegate::Callback* call = Named("a");
    EventDelegate* first = EventDelegate::Add(list, call, false);
    EXPECT_EQ(EventDelegate::Add(list, call, true), first);
    EXPECT_FALSE(first->oneShot);
    EXPECT_EQ(list->get_Count(), 1);
    EXPECT_EQ(first->DelegateToString()->ToUtf8(), "[delegate]");
    EXPECT_TRUE(first->get_isEnabled());
    EXPECT_FALSE(first->DelegateEquals(nullptr));
    EXPECT_TRUE(ScriptRuntime::New<EventDelegate>()->DelegateEquals(nullptr));
    EXPECT_TRUE(EventDelegate::Remove(list, call));
    EXPECT_FALSE(EventDelegate::Remove(list, call));

    LogCapture log;
    EXPECT_EQ(EventDelegate::Add(nullptr, call), nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Attempting to add a callback to a list that's null"});
}

// Executing a list runs each entry in order and drops one-shot entries after their call; an entry that removes
// itself does not make the next one skipped, and an exception in one entry is logged without stopping the rest.
TEST_F(EventDelegateTest, ListExecutionSurvivesChangesAndFailures)
{
    static EventDelegate::List* s_List;
    s_List = NewList();
    EventDelegate::Add(s_List, Named("once"), true);
    static EventDelegate* s_Self;
    s_Self = EventDelegate::Add(s_List, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                                    g_Calls.push_back("self");
                                    s_List->Remove(s_Self);
                                }));
    EventDelegate::Add(s_List, EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
                                   [] { ScriptRuntime::RaiseInvalidOperationException("broken"); }));
    EventDelegate::Add(s_List, Named("last"));

    LogCapture log;
    EventDelegate::Execute(s_List);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"once", "self", "last"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"broken"});
    EXPECT_EQ(s_List->get_Count(), 2);
    g_Calls.clear();
    EventDelegate::Execute(s_List);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"last"});
}

// A copy of a named delegate goes in once; a copy of a raw one goes in through its callback.
TEST_F(EventDelegateTest, AddingCopiesOfDelegates)
{
    UIGrid* grid = Grid();
    EventDelegate::List* list = NewList();
    auto* named = ScriptRuntime::New<EventDelegate>(grid, Str("Reposition"));
    EventDelegate::Add(list, named);
    EventDelegate::Add(list, named);
    ASSERT_EQ(list->get_Count(), 1);
    EXPECT_NE(list->get_Item(0), named);
    EXPECT_TRUE(list->get_Item(0)->DelegateEquals(reinterpret_cast<System::Object*>(named)));
    EventDelegate::Add(list, ScriptRuntime::New<EventDelegate>(Named("raw")));
    EventDelegate::Execute(list);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"grid", "raw"}));
}


class EventDelegateParameterTest : public EventDelegateTest
{
protected:
    void SetUp() override
    {
        m_TestImage = EventDelegateTests::Image();
        EventDelegateTest::SetUp();
        EventDelegateTests::ParameterTarget::taken.clear();
    }
};

// A method with parameters gets one source per parameter: a member read by name from an object, or a fixed
// value. An out parameter's written value becomes its source's fixed value, so the next call starts from it.
// A value of the wrong type is reported with both signatures and the delegate still counts as called.
TEST_F(EventDelegateParameterTest, SourcesFeedTheArgumentsAndOutValuesStay)
{
    using EventDelegateTests::ParameterTarget;
    auto* target = AddComponentOn<ParameterTarget>("Target");
    auto* take = ScriptRuntime::New<EventDelegate>(target, Str("Take"));
    ScriptRuntime::ArrayOf<EventDelegate::Parameter*>* sources = take->get_parameters();
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->get_Length(), 2);
    EXPECT_EQ(ScriptRuntime::ToUtf8(sources->Data()[0]->expectedType->get_FullName()), "System.Single");
    sources->Data()[0]->obj = reinterpret_cast<OrrinEngine::Object*>(target);
    sources->Data()[0]->field = Str("level");
    sources->Data()[1]->set_value(reinterpret_cast<System::Object*>(Str("level")));
    EXPECT_TRUE(take->Execute());
    EXPECT_EQ(ParameterTarget::taken, std::vector<std::string>{"level 25"});

    auto* give = ScriptRuntime::New<EventDelegate>(target, Str("Give"));
    EXPECT_TRUE(give->Execute());
    EXPECT_TRUE(give->Execute());
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(give->get_parameters()->Data()[0]->get_value()), 14);

    // A copy shares the sources: a value set through one is the other's too.
    EventDelegate::List* list = NewList();
    EventDelegate::Add(list, give);
    give->get_parameters()->Data()[0]->set_value(ScriptRuntime::Box<int32_t>(100));
    EventDelegate::Execute(list);
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(give->get_parameters()->Data()[0]->get_value()), 107);

    LogCapture log;
    sources->Data()[0]->set_value(reinterpret_cast<System::Object*>(Str("not a number")));
    EXPECT_TRUE(take->Execute());
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string error = log.Errors()[0];
    EXPECT_EQ(error.rfind("Error calling ParameterTarget.Take: ", 0), 0u) << error;
    EXPECT_NE(error.find("\n  Expected: System.Single value, System.String\n  Received: System.String, System.String\n"),
              std::string::npos)
        << error;
    EXPECT_EQ(ParameterTarget::taken.size(), 1u);

    // A source with neither an object nor a value passes null.
    auto* empty = ScriptRuntime::New<EventDelegate::Parameter>();
    EXPECT_EQ(empty->get_value(), nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(empty->get_type()->get_FullName()), "System.Void");
}

}
