#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Events/InvokableCallList.h"
#include "ScriptApi/Events/OrrinEvent.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

namespace EventTest
{
ScriptRuntime::Image* Image();

// Writes every call into one log, so the order across listeners shows.
class Listener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Listener)
public:
    Listener() {}
    void OnVoid() { s_Log.push_back("void"); }
    void OnInt(int32_t value) { s_Log.push_back("int " + std::to_string(value)); }
    void OnFloat(float value) { s_Log.push_back("float " + std::to_string(value)); }
    void OnString(System::String* value) { s_Log.push_back("string " + ScriptRuntime::ToUtf8(value)); }
    void OnBool(bool value) { s_Log.push_back(value ? "bool true" : "bool false"); }
    void OnObject(OrrinEngine::Object* value) { s_Log.push_back(value ? "object" : "object null"); }
    void OnBehaviour(OrrinEngine::Behaviour* value) { s_Log.push_back(value ? "behaviour" : "behaviour null"); }
    // An object parameter where a mode asks for an int: the primitive kinds differ, so it is passed over.
    void OnBoxed(System::Object*) { s_Log.push_back("boxed"); }
    static void OnStatic() { s_Log.push_back("static"); }

    static inline std::vector<std::string> s_Log;
};

// Inherits every listener method: persistent calls naming them are found on the base.
class DerivedListener : public Listener
{
    SCRIPT_CLASS(DerivedListener)
public:
    DerivedListener() {}
};

class FloatEvent : public OrrinEngine::Events::OrrinEvent<float>
{
    SCRIPT_CLASS(FloatEvent)
public:
    FloatEvent() {}
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<Listener>();
    ScriptRuntime::ClassOf<DerivedListener>();
    ScriptRuntime::ClassOf<FloatEvent>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "EventTest.dll", Populate)
} // namespace EventTest

SCRIPT_DEFINE_CLASS(EventTest::Listener, OrrinEngine::ScriptBehaviour, "EventTest", "Listener", EventTest::Image)
{
    SCRIPT_METHOD(OnVoid);
    SCRIPT_METHOD(OnInt);
    SCRIPT_METHOD(OnFloat);
    SCRIPT_METHOD(OnString);
    SCRIPT_METHOD(OnBool);
    SCRIPT_METHOD(OnObject);
    SCRIPT_METHOD(OnBehaviour);
    SCRIPT_METHOD(OnBoxed);
    SCRIPT_METHOD(OnStatic);
}

SCRIPT_DEFINE_CLASS(EventTest::DerivedListener, EventTest::Listener, "EventTest", "DerivedListener", EventTest::Image)
{
}

SCRIPT_DEFINE_CLASS_FLAGS(EventTest::FloatEvent, OrrinEngine::Events::OrrinEvent<float>, "EventTest", "FloatEvent",
                          EventTest::Image, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

namespace
{
namespace SE = OrrinEngine;
namespace EV = OrrinEngine::Events;
using EventTest::Listener;
using ScriptRuntime::Str;
using Strings = std::vector<std::string>;

class OrrinEventTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({EventTest::Image()});
        Listener::s_Log.clear();
        m_Listener = InstanceOf<Listener>(AddBehaviour("Listener", ScriptRuntime::ClassOf<EventTest::DerivedListener>()));
    }
    // A stored call as the serializer would read it.
    static EV::PersistentCall* Stored(SE::Object* target, const char* method, EV::PersistentListenerMode mode)
    {
        auto* call = ScriptRuntime::New<EV::PersistentCall>();
        call->m_Target = target;
        call->m_MethodName = Str(method);
        call->m_Mode = mode;
        return call;
    }
    static void Store(EV::OrrinEventBase* event, EV::PersistentCall* call)
    {
        event->m_PersistentCalls->m_Calls->Add(call);
        event->OnAfterDeserialize();
    }

    Listener* m_Listener = nullptr;
};

// Guards the resolution of every mode and the order: persistent calls first, as stored, each mode receiving what
// it should (the event's argument, nothing, or the stored value), then runtime listeners as added (twice when
// added twice). A method with a differently primitive parameter is passed over, a static one is never found, a
// switched-off call is left out, and an Object-mode argument that does not fit its parameter comes as null.
TEST_F(OrrinEventTest, PersistentCallsInEveryModeRunBeforeListeners)
{
    using Mode = EV::PersistentListenerMode;
    auto* event = ScriptRuntime::New<EventTest::FloatEvent>();
    Store(event, Stored(m_Listener, "OnFloat", Mode::EventDefined));
    Store(event, Stored(m_Listener, "OnVoid", Mode::Void));
    EV::PersistentCall* object = Stored(m_Listener, "OnBehaviour", Mode::Object);
    object->m_Arguments->m_ObjectArgument = m_Listener;
    object->m_Arguments->m_ObjectArgumentAssemblyTypeName = Str("OrrinEngine.Behaviour, OrrinEngine.dll");
    Store(event, object);
    EV::PersistentCall* misfit = Stored(m_Listener, "OnBehaviour", Mode::Object);
    misfit->m_Arguments->m_ObjectArgument = reinterpret_cast<SE::Object*>(m_Listener->get_gameObject().Get());
    misfit->m_Arguments->m_ObjectArgumentAssemblyTypeName = Str("OrrinEngine.Behaviour, OrrinEngine.dll");
    Store(event, misfit);
    EV::PersistentCall* unknownType = Stored(m_Listener, "OnObject", Mode::Object);
    unknownType->m_Arguments->m_ObjectArgumentAssemblyTypeName = Str("No.Such.Type");
    Store(event, unknownType);
    EV::PersistentCall* number = Stored(m_Listener, "OnInt", Mode::Int);
    number->m_Arguments->m_IntArgument = 3;
    Store(event, number);
    EV::PersistentCall* stored = Stored(m_Listener, "OnFloat", Mode::Float);
    stored->m_Arguments->m_FloatArgument = 0.5f;
    Store(event, stored);
    EV::PersistentCall* text = Stored(m_Listener, "OnString", Mode::String);
    text->m_Arguments->m_StringArgument = Str("hi");
    Store(event, text);
    EV::PersistentCall* flag = Stored(m_Listener, "OnBool", Mode::Bool);
    flag->m_Arguments->m_BoolArgument = true;
    Store(event, flag);
    EV::PersistentCall* off = Stored(m_Listener, "OnVoid", Mode::Void);
    off->m_CallState = EV::OrrinEventCallState::Off;
    Store(event, off);
    EV::PersistentCall* editor = Stored(m_Listener, "OnVoid", Mode::Void);
    editor->m_CallState = EV::OrrinEventCallState::EditorAndRuntime;
    Store(event, editor);
    Store(event, Stored(m_Listener, "OnBoxed", Mode::Int));
    Store(event, Stored(m_Listener, "OnStatic", Mode::Void));
    Store(event, Stored(m_Listener, "NoSuchMethod", Mode::Void));
    Store(event, Stored(nullptr, "OnVoid", Mode::Void));
    auto* listener = EV::OrrinAction<float>::FromLambda([](float value) {
        Listener::s_Log.push_back("listener " + std::to_string(value));
    });
    event->AddListener(listener);
    event->AddListener(listener);

    event->Invoke(2.5f);
    EXPECT_EQ(Listener::s_Log, (Strings{"float 2.500000", "void", "behaviour", "behaviour null", "object null", "int 3",
                                        "float 0.500000", "string hi", "bool true", "void", "listener 2.500000",
                                        "listener 2.500000"}));
    Listener::s_Log.clear();
    event->RemoveListener(listener);
    event->Invoke(1);
    EXPECT_EQ(Listener::s_Log.size(), 10u) << "both runtime calls of the callback are removed, the stored ones stay";
}

// Guards the call list of one raise against changes during it and against nesting: a listener added during a
// raise waits for the next, one removed still runs, and a listener that raises the event again shares the
// executing list: the nested raise appends every call once more, runs the whole list from its first entry and
// empties it, which ends the outer raise.
TEST_F(OrrinEventTest, ListenersChangedDuringARaiseAndNestedRaises)
{
    auto* event = ScriptRuntime::New<EV::OrrinEvent<>>();
    static EV::OrrinEvent<>* s_Event;
    static EV::OrrinAction<>* s_Late;
    static EV::OrrinAction<>* s_Second;
    static int s_Depth;
    s_Event = event;
    s_Depth = 0;
    s_Late = EV::OrrinAction<>::FromLambda([] { Listener::s_Log.push_back("late"); });
    s_Second = EV::OrrinAction<>::FromLambda([] { Listener::s_Log.push_back("second"); });
    event->AddListener(EV::OrrinAction<>::FromLambda([] {
        Listener::s_Log.push_back("first");
        if (s_Depth++ == 0)
        {
            s_Event->AddListener(s_Late);
            s_Event->m_Calls->RemoveListener(s_Second->get_Target(), s_Second->get_Method());
            s_Event->Invoke();
        }
    }));
    event->AddListener(s_Second);
    event->Invoke();
    EXPECT_EQ(Listener::s_Log, (Strings{"first", "first", "second", "first", "late"}))
        << "the nested raise runs the outer entries and its own; the outer raise then finds the list empty";
    EXPECT_EQ(event->m_Calls->m_ExecutingCalls->get_Count(), 0);
    Listener::s_Log.clear();
    event->Invoke();
    EXPECT_EQ(Listener::s_Log, (Strings{"first", "late"}));
}

// Guards the argument checks of invokable calls and the failure paths of a raise: a wrong array size, an argument of
// the wrong type (named in full), a null for a value parameter, a null listener that fails at its turn, and a
// persistent build that fails leaving nothing half built (the next raise builds every call once, no duplicates).
TEST_F(OrrinEventTest, CallsCheckTheirArgumentsAndFailuresLeaveNoDuplicates)
{
    auto* floatCall = ScriptRuntime::New<EV::InvokableCall<float>>(
        EV::OrrinAction<float>::FromLambda([](float) { Listener::s_Log.push_back("float"); }));
    auto* two = ScriptRuntime::ArrayOf<System::Object*>::New(2);
    EXPECT_EQ(RaisedMessage([&] { ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(floatCall, two); }),
              "Passed argument 'args' is invalid size. Expected size is 1");
    auto* one = ScriptRuntime::ArrayOf<System::Object*>::New(1);
    EXPECT_EQ(RaisedClass([&] { ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(floatCall, one); }),
              "System.NullReferenceException");
    one->Data()[0] = reinterpret_cast<System::Object*>(ScriptRuntime::Box(int32_t(3)));
    EXPECT_EQ(RaisedMessage([&] { ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(floatCall, one); }),
              "Passed argument 'args[0]' is of the wrong type. Type:System.Int32 Expected:System.Single");
    one->Data()[0] = nullptr;
    auto* any = ScriptRuntime::New<EV::InvokableCall<>>(EV::OrrinAction<>::FromLambda([] { Listener::s_Log.push_back("any"); }));
    ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(any, two);
    ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(any, nullptr);
    auto* cached = ScriptRuntime::New<EV::CachedInvokableCall<int32_t>>(
        reinterpret_cast<System::Object*>(m_Listener),
        System::Reflection::MethodInfo::FromRecord(ScriptRuntime::MethodRecordOf<&Listener::OnInt>::info), 7);
    ScriptRuntime::CallVirtual<&EV::BaseInvokableCall::Invoke>(cached, two);
    EXPECT_EQ(Listener::s_Log, (Strings{"any", "any", "int 7"}));
    EXPECT_EQ(RaisedMessage([] { ScriptRuntime::New<EV::InvokableCall<>>(nullptr, nullptr); }),
              RaisedMessage([] { ScriptRuntime::RaiseArgumentNullException("target"); }));

    Listener::s_Log.clear();
    auto* event = ScriptRuntime::New<EV::OrrinEvent<>>();
    Store(event, Stored(m_Listener, "OnVoid", EV::PersistentListenerMode::Void));
    event->AddListener(EV::OrrinAction<>::FromLambda([] { Listener::s_Log.push_back("before"); }));
    event->AddListener(nullptr);
    event->AddListener(EV::OrrinAction<>::FromLambda([] { Listener::s_Log.push_back("after"); }));
    EXPECT_EQ(RaisedClass([&] { event->Invoke(); }), "System.NullReferenceException");
    EXPECT_EQ(Listener::s_Log, (Strings{"void", "before"}));
    EXPECT_EQ(event->m_Calls->m_ExecutingCalls->get_Count(), 0) << "a failed raise leaves its list empty";

    auto* broken = ScriptRuntime::New<EV::OrrinEvent<>>();
    Store(broken, Stored(m_Listener, "OnVoid", EV::PersistentListenerMode::Void));
    EV::PersistentCall* unread = Stored(m_Listener, "OnVoid", EV::PersistentListenerMode::Void);
    unread->m_Arguments = nullptr;
    Store(broken, unread);
    EXPECT_EQ(RaisedClass([&] { broken->Invoke(); }), "System.NullReferenceException");
    EXPECT_EQ(broken->m_Calls->m_PersistentCalls->get_Count(), 0);
    EXPECT_TRUE(broken->m_CallsDirty);
    broken->m_PersistentCalls->m_Calls->RemoveAt(1);
    Listener::s_Log.clear();
    broken->Invoke();
    EXPECT_EQ(Listener::s_Log, (Strings{"void"}));
}
} // namespace
