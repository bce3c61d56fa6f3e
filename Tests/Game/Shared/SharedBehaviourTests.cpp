/*
 * Steps the game's shared script components through simulated frames and checks singletons,
 * delayed calls, time budgets, saved settings, hierarchy and interface searches, and
 * missing-script validation. The script classes defined here are registered in an image of their
 * own, which the fixture loads beside the UI toolkit and game images before a test adds
 * components. Receiver's methods append to a static log, stamped with a frame number that Step
 * raises before it runs each frame, so a test can compare order and timing as one list of strings.
 * The log and the flush counters are static and outlive a fixture, so SetUp resets them. The
 * settings tests also put the shared preferences store on a temporary folder and reopen the file
 * separately to see what was really written.
 */
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include "Game/GameImage.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Shared/UserBase.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/VirtualClock.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cfloat>
#include <string>
#include <vector>

// Game components on the engine's script classes, stepped frame by frame on the virtual clock.

namespace GameTests
{
// Declared here and defined by SCRIPT_DEFINE_IMAGE below; the class definitions and the fixture's
// SetUp both name it.
ScriptRuntime::Image* Image();

// Two singleton types with nothing of their own, so the tests can show that filling or emptying
// one type's slot leaves the other's alone.
class Manager : public Game::SingletonScriptBehaviour<Manager>
{
    SCRIPT_CLASS(Manager)
public:
    Manager() {}
};

class OtherManager : public Game::SingletonScriptBehaviour<OtherManager>
{
    SCRIPT_CLASS(OtherManager)
public:
    OtherManager() {}
};

// A settings store that counts its flushes and can hold them back, as the game's store does during a run.
class Settings : public Game::UserBase<Settings>
{
    SCRIPT_CLASS(Settings)
public:
    Settings() {}
    // m_Save has to be read before the base call, because it is false again once a commit has gone
    // through. Returning early while held leaves m_Save set, so the same change is offered again
    // in a later frame.
    void TryCommitChanges()
    {
        if (s_Hold)
            return;
        if (m_Save)
            ++s_Flushes;
        UserBaseCore::TryCommitChanges();
    }
    static inline int s_Flushes = 0;
    static inline bool s_Hold = false;
};

// Public methods called by name; each logs its call.
class Receiver : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Receiver)
public:
    Receiver() {}
    // The stamp is the number of the current Step: "Ping@0" was called before any step, "Ping@3"
    // during the third.
    void Ping() { s_Calls.push_back("Ping@" + std::to_string(s_Frame)); }
    // Receives its arguments from an object array, a boxed number first and a string second. The
    // text is used without a null check, so a caller has to supply one.
    void Takes(int32_t number, System::String* text)
    {
        s_Calls.push_back("Takes:" + std::to_string(number) + ":" + text->ToUtf8());
    }
    void Throws()
    {
        s_Calls.push_back("Throws");
        ScriptRuntime::RaiseInvalidOperationException("thrown on purpose");
    }
    // Asks about its own name while it is still running. The answer is true because the entry is
    // dropped only after the method has ended.
    void Reschedules()
    {
        s_Calls.push_back("Reschedules");
        s_SeenPending = Game::ExtensionMethods::CheckInvokeKQ(this, System::String::New("Reschedules"));
    }
    static inline std::vector<std::string> s_Calls;
    // Counted by the fixture's Step, independently of the engine's own frame count.
    static inline int s_Frame = 0;
    static inline bool s_SeenPending = false;
};

struct ITrackView
{
    SCRIPT_INTERFACE(ITrackView)
};

// A view, and a subclass that names the interface again: each component is still found once.
class TrackView : public OrrinEngine::ScriptBehaviour, public ITrackView
{
    SCRIPT_CLASS(TrackView)
public:
    TrackView() {}
};

class SpecialTrackView : public TrackView
{
    SCRIPT_CLASS(SpecialTrackView)
public:
    SpecialTrackView() {}
};

namespace
{
// Handed to the image definition below. It names all seven script types defined here, with the
// interface and the base view ahead of the classes built on them.
void Populate()
{
    ScriptRuntime::ClassOf<ITrackView>();
    ScriptRuntime::ClassOf<TrackView>();
    ScriptRuntime::ClassOf<SpecialTrackView>();
    ScriptRuntime::ClassOf<Manager>();
    ScriptRuntime::ClassOf<OtherManager>();
    ScriptRuntime::ClassOf<Settings>();
    ScriptRuntime::ClassOf<Receiver>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "GameTests.dll", Populate)
}

// The script-side parent is the plain SingletonBehaviourBase, although the C++ class derives from
// a template over itself; the template layer has no script class of its own in this definition.
SCRIPT_DEFINE_CLASS(GameTests::Manager, Game::SingletonBehaviourBase, "", "Manager", GameTests::Image)
{
    SCRIPT_SINGLETON_MEMBERS();
}
SCRIPT_DEFINE_CLASS(GameTests::OtherManager, Game::SingletonBehaviourBase, "", "OtherManager", GameTests::Image)
{
    SCRIPT_SINGLETON_MEMBERS();
}
SCRIPT_DEFINE_CLASS(GameTests::Settings, Game::UserBaseCore, "", "Settings", GameTests::Image)
{
    SCRIPT_SINGLETON_MEMBERS();
    // Registers the counting version under the base's method name, so that a commit made through
    // the script class reaches it. The flush counts in the settings tests depend on this.
    builder.Override<&GameTests::Settings::TryCommitChanges>("TryCommitChanges");
}
SCRIPT_DEFINE_INTERFACE(GameTests::ITrackView, "", "ITrackView", GameTests::Image) {}
SCRIPT_DEFINE_CLASS(GameTests::TrackView, OrrinEngine::ScriptBehaviour, "", "TrackView", GameTests::Image)
{
    builder.Implements<GameTests::ITrackView>();
}
SCRIPT_DEFINE_CLASS(GameTests::SpecialTrackView, GameTests::TrackView, "", "SpecialTrackView", GameTests::Image)
{
    // Repeats what the parent's definition already declares, which sets up the duplicate that
    // InterfaceLookups must not report twice.
    builder.Implements<GameTests::ITrackView>();
}
SCRIPT_DEFINE_CLASS(GameTests::Receiver, OrrinEngine::ScriptBehaviour, "", "Receiver", GameTests::Image)
{
    // Delayed calls find their method by name, so a method has to be listed here to be callable.
    // The name "Missing" used in a test is left unlisted on purpose.
    SCRIPT_METHOD(Ping);
    SCRIPT_METHOD(Takes);
    SCRIPT_METHOD(Throws);
    SCRIPT_METHOD(Reschedules);
}

namespace SharedBehaviourTestsLocal
{
using GameTests::Manager;
using GameTests::OtherManager;
using GameTests::Receiver;
using GameTests::Settings;
using Game::ExtensionMethods;
using System::String;

class GameBehaviourTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({UiToolkit::GetScriptImage(), Game::GetScriptImage(), GameTests::Image()});
        Receiver::s_Calls.clear();
        Receiver::s_Frame = 0;
    }
    // The number goes up before the frame runs, so calls made during the first step are stamped 1.
    // With the default of 0.1 seconds a frame, a delay of 0.25 seconds falls due in the third
    // step, at 0.3.
    void Step(int frames = 1, double deltaTime = 0.1)
    {
        for (int i = 0; i < frames; ++i)
        {
            ++Receiver::s_Frame;
            Frame(deltaTime);
        }
    }
    // Creates a new object carrying the component and returns its script instance. The component
    // has already woken by then, which the singleton tests rely on when they read the slot
    // straight away.
    template <class T>
    T* Add(const char* name)
    {
        return InstanceOf<T>(AddBehaviour(name, ScriptRuntime::ClassOf<T>()));
    }
};

// The slot is empty until a component wakes, holds the first one afterwards (a second one is refused with the
// warning and left running), is per type, and is emptied when its component is destroyed.
TEST_F(GameBehaviourTest, SingletonSlots)
{
    EXPECT_EQ(Manager::get_Instance(), nullptr);
    Manager* first = Add<Manager>("First");
    EXPECT_EQ(Manager::get_Instance(), first);
    // Taking the slot also fills the component's cached object and transform.
    EXPECT_EQ(first->m_GameObject.Get(), first->get_gameObject().Get());
    EXPECT_EQ(first->m_Transform.Get(), first->get_transform().Get());
    EXPECT_EQ(OtherManager::get_Instance(), nullptr);

    Manager* second = nullptr;
    {
        LogCapture log;
        second = Add<Manager>("Second");
        EXPECT_TRUE(log.ContainsPart("[Singleton]Manager.Awake DEFINED"));
    }
    EXPECT_EQ(Manager::get_Instance(), first);
    // A refused component never gets its cached references, so null here shows that its Awake
    // stopped at the conflict.
    EXPECT_EQ(second->m_GameObject.Get(), nullptr);
    {
        LogCapture log;
        // Waking the holder again is no conflict, because the slot already holds that same
        // component; hence no warning.
        first->Awake();
        EXPECT_TRUE(log.All().empty());
    }
    OtherManager* other = Add<OtherManager>("Other");
    EXPECT_EQ(OtherManager::get_Instance(), other);
    EXPECT_EQ(Manager::get_Instance(), first);

    // The second Manager is still alive here, yet it does not move up into the emptied slot.
    OrrinEngine::Object::DestroyImmediate(first);
    EXPECT_EQ(Manager::get_Instance(), nullptr);
}

// Delays in seconds run on game time and in frames on frames; a delay of 0 calls before the scheduling returns.
TEST_F(GameBehaviourTest, DelayedCallsRunWhenDue)
{
    Receiver* receiver = Add<Receiver>("Receiver");
    ExtensionMethods::InvokeKQ(receiver, Str("Ping"), 0.0f, nullptr);
    EXPECT_EQ(Receiver::s_Calls, (std::vector<std::string>{"Ping@0"}));
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Ping")));

    Receiver::s_Calls.clear();
    // At 0.1 seconds a step the 0.25 second call is due in step 3, together with the three-frame
    // call, while the one-frame call comes in step 1. "Takes" has a delay of 0 and runs during
    // scheduling, so three calls are pending and its line comes first in the log.
    ExtensionMethods::InvokeKQ(receiver, Str("Ping"), 0.25f, nullptr);
    ExtensionMethods::InvokeFrameKQ(receiver, Str("Ping"), 1, nullptr);
    ExtensionMethods::InvokeFrameKQ(receiver, Str("Ping"), 3, nullptr);
    auto* arguments = ScriptRuntime::ArrayOf<System::Object*>::New(2);
    // The array holds object references, so the number has to be boxed; the string is already an
    // object and only needs the cast.
    arguments->Data()[0] = ScriptRuntime::Box<int32_t>(7);
    arguments->Data()[1] = reinterpret_cast<System::Object*>(Str("seven"));
    ExtensionMethods::InvokeFrameKQ(receiver, Str("Takes"), 0, arguments);
    EXPECT_EQ(ExtensionMethods::PendingCount(), 3);
    Step(3);
    EXPECT_EQ(Receiver::s_Calls, (std::vector<std::string>{"Takes:7:seven", "Ping@1", "Ping@3", "Ping@3"}));
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Ping")));
    EXPECT_EQ(ExtensionMethods::PendingCount(), 0);
}

// A pending call of a name counts on any component; a cancel stops and drops those of the given component.
TEST_F(GameBehaviourTest, CheckAndCancel)
{
    Receiver* a = Add<Receiver>("A");
    Receiver* b = Add<Receiver>("B");
    ExtensionMethods::InvokeFrameKQ(b, Str("Ping"), 2, nullptr);
    EXPECT_TRUE(ExtensionMethods::CheckInvokeKQ(a, Str("Ping")));
    ExtensionMethods::InvokeFrameKQ(a, Str("Ping"), 2, nullptr);
    ExtensionMethods::InvokeFrameKQ(a, Str("Ping"), 3, nullptr);
    // Drops both of a's entries and leaves b's, taking the count from three to one.
    ExtensionMethods::CancelInvokeKQ(a, Str("Ping"));
    EXPECT_EQ(ExtensionMethods::PendingCount(), 1);
    EXPECT_TRUE(ExtensionMethods::CheckInvokeKQ(a, Str("Ping")));
    // Four steps go past frame 3, so a cancelled call that still ran would show up as an extra
    // line.
    Step(4);
    EXPECT_EQ(Receiver::s_Calls, (std::vector<std::string>{"Ping@2"}));
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(a, Str("Ping")));
}

// Entries once stayed for good after a cancel, a missing method, a throwing method or a destroyed component,
// so the check answered true forever; every way a call ends drops it now.
TEST_F(GameBehaviourTest, EveryEndDropsTheEntry)
{
    Receiver* receiver = Add<Receiver>("Receiver");
    Receiver* doomed = Add<Receiver>("Doomed");
    {
        LogCapture log;
        // Neither failure reaches the test as an exception. The unknown name and the throwing
        // method both end as log lines, which the capture collects.
        ExtensionMethods::InvokeFrameKQ(receiver, Str("Missing"), 1, nullptr);
        ExtensionMethods::InvokeFrameKQ(receiver, Str("Throws"), 1, nullptr);
        ExtensionMethods::InvokeFrameKQ(doomed, Str("Ping"), 2, nullptr);
        // Runs within this line, since the delay is 0, and sets s_SeenPending from inside the
        // call.
        ExtensionMethods::InvokeKQ(receiver, Str("Reschedules"), 0.0f, nullptr);
        Step();
        EXPECT_TRUE(log.ContainsPart("NullReferenceException"));
        EXPECT_TRUE(log.ContainsPart("thrown on purpose"));
    }
    EXPECT_TRUE(Receiver::s_SeenPending);
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Missing")));
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Throws")));
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Reschedules")));
    // Only one step has passed and the doomed component's call is due in the second, so it is
    // still waiting. The check finds it through the other component because it goes by name alone.
    EXPECT_TRUE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Ping")));
    OrrinEngine::Object::DestroyImmediate(doomed);
    EXPECT_FALSE(ExtensionMethods::CheckInvokeKQ(receiver, Str("Ping")));
    EXPECT_EQ(ExtensionMethods::PendingCount(), 0);
    // The null component is turned down before an entry is recorded, so the count stays at 0.
    EXPECT_THROW(ExtensionMethods::InvokeKQ(nullptr, Str("Ping"), 1.0f, nullptr), ScriptRuntime::ScriptException);
    EXPECT_EQ(ExtensionMethods::PendingCount(), 0);
}

// A clock in seconds that moves only when a test changes it, which makes the slice lengths exact.
double s_RealTime = 0.0;
double ReadRealTime(void*)
{
    return s_RealTime;
}

// Slices are measured on real time: a budget of 0 is spent at once, asking does not restart the slice, a copy
// answers as its original, and the never-yielding timer never is.
TEST_F(GameBehaviourTest, YieldTimerBudgets)
{
    s_RealTime = 10.0;
    TimeManager::SetRealtimeClock(&ReadRealTime, nullptr);
    RegisterTestClasses<TimeManager>();
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    Game::YieldTimer* none = ScriptRuntime::New<Game::YieldTimer>(0.0f);
    // No time has passed on the clock, so zero elapsed already uses up a budget of zero.
    EXPECT_TRUE(none->ShouldYield());
    Game::YieldTimer* slice = ScriptRuntime::New<Game::YieldTimer>(0.005f);
    EXPECT_FALSE(slice->ShouldYield());
    s_RealTime += 0.004;
    // Taken 4 ms into a 5 ms slice. Another 2 ms brings the original to 6 ms, over its budget. The
    // copy must agree, so it has to carry the original's start; counting from the moment of
    // copying it would be at 2 ms and answer false.
    Game::YieldTimer* copy = slice->Copy();
    s_RealTime += 0.002;
    EXPECT_TRUE(slice->ShouldYield());
    EXPECT_TRUE(slice->ShouldYield());
    EXPECT_EQ(copy->ShouldYield(), slice->ShouldYield());
    EXPECT_NEAR(copy->get_processTime(), slice->get_processTime(), 1e-6);
    // Starts a new slice at the current clock value, so the elapsed time is 0 again and below 5
    // ms.
    slice->ResumedFromYield();
    EXPECT_FALSE(slice->ShouldYield());
    Game::YieldTimer* never = Game::YieldTimer::get_NeverYield();
    s_RealTime += 1e6;
    EXPECT_FALSE(never->ShouldYield());
    EXPECT_EQ(never->maxProcessTime, FLT_MAX);
    // The slot is emptied before the manager is destroyed so that it never points at a dead
    // object, and the fake clock is removed last, once nothing here uses it.
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectNow(time);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
}

class SettingsTest : public GameBehaviourTest
{
protected:
    // The store is opened on the temporary folder and emptied before the component is added, so
    // the component never works on other preferences. If the open fails, the assertion ends SetUp
    // and the test body is skipped, but TearDown still runs.
    void SetUp() override
    {
        GameBehaviourTest::SetUp();
        ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
        GetPreferencesStore().DeleteAll();
        Settings::s_Flushes = 0;
        Settings::s_Hold = false;
        settings = Add<Settings>("User");
    }
    void TearDown() override
    {
        // The keys are deleted while the store is still on the test's file, before it is opened
        // elsewhere.
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        GameBehaviourTest::TearDown();
    }
    // What the file on disk holds, read by a fresh store.
    bool Stored(const char* key)
    {
        // The shared store also answers for changes it has only in memory. A second one opened on
        // the same path knows just what was flushed.
        PreferencesStore fresh;
        return fresh.Open(m_Folder / "prefs") && fresh.HasKey(key);
    }
    // A member, so the folder lasts until the fixture is destroyed, after TearDown has finished
    // with the store.
    TempFolder m_Folder;
    Settings* settings = nullptr;
};

// Missing keys read as their defaults and answer false; counters never go below zero.
TEST_F(SettingsTest, DefaultsAndCounters)
{
    // The variables start away from the defaults, so the checks below prove that a failed read
    // overwrites them instead of leaving them alone.
    int32_t i = 9;
    String* s = nullptr;
    float f = 9;
    bool b = true;
    int64_t l = 9;
    OrrinEngine::Color c;
    EXPECT_FALSE(settings->GetSetting(Str("k"), i));
    EXPECT_FALSE(settings->GetSetting(Str("k"), s));
    EXPECT_FALSE(settings->GetSetting(Str("k"), f));
    EXPECT_FALSE(settings->GetSetting(Str("k"), b));
    EXPECT_FALSE(settings->GetSetting(Str("k"), l));
    EXPECT_FALSE(settings->GetSetting(Str("k"), c));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s->ToUtf8(), "");
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(b);
    // A missing 64-bit value reads as -1, unlike the 32-bit one, which reads as 0.
    EXPECT_EQ(l, -1);
    // Four channels of 1 add up to 4, which is opaque white.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 4.0f);
    EXPECT_FALSE(settings->m_Save);

    settings->SetSetting(Str("coins"), int32_t(10));
    EXPECT_EQ(settings->DecrementSetting(Str("coins"), 3), 7);
    // Taking 10 from 7 would go below zero, so the call is refused: it returns -1 and the stored 7
    // stays. An absent key is refused in the same way and is not created.
    EXPECT_EQ(settings->DecrementSetting(Str("coins"), 10), -1);
    EXPECT_TRUE(settings->GetSetting(Str("coins"), i));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(settings->DecrementSetting(Str("absent"), 1), -1);
    EXPECT_FALSE(settings->GetSetting(Str("absent"), i));
    // Incrementing treats a missing key as 0 and creates it. Going back down to exactly 0 is
    // allowed.
    EXPECT_EQ(settings->IncrementSetting(Str("fresh"), 5), 5);
    EXPECT_EQ(settings->DecrementSetting(Str("fresh"), 5), 0);
    EXPECT_EQ(settings->IncrementSetting(Str("fresh"), INT32_MAX), INT32_MAX);
    // There is no upper limit: one more than INT32_MAX wraps round to INT32_MIN.
    EXPECT_EQ(settings->IncrementSetting(Str("fresh"), 1), INT32_MIN);

    settings->SetSetting(Str("big"), int64_t(INT64_MIN));
    EXPECT_TRUE(settings->GetSetting(Str("big"), l));
    EXPECT_EQ(l, INT64_MIN);
    settings->SetSetting(Str("flag"), true);
    EXPECT_TRUE(settings->GetSetting(Str("flag"), b));
    EXPECT_TRUE(b);
    // Lets the earlier writes commit so that m_Save is false. Clearing an absent key then leaves
    // it false, and only removing a real key marks a change.
    Step();
    EXPECT_FALSE(settings->ClearSetting(Str("absent")));
    EXPECT_FALSE(settings->m_Save);
    EXPECT_TRUE(settings->ClearSetting(Str("flag")));
    EXPECT_TRUE(settings->m_Save);
}

// Any number of writes in a frame cost one flush at its end; a frame without writes none; a store that holds
// its flush back keeps the change pending for a later frame.
TEST_F(SettingsTest, OneFlushPerFrame)
{
    settings->SetSetting(Str("a"), int32_t(1));
    settings->SetSetting(Str("b"), Str("two"));
    settings->SetSetting(Str("c"), 3.0f);
    // The write is visible to the component at once but reaches the disk only at the end of the
    // frame.
    EXPECT_FALSE(Stored("a"));
    Step();
    EXPECT_EQ(Settings::s_Flushes, 1);
    EXPECT_TRUE(Stored("a") && Stored("b") && Stored("c"));
    Step();
    EXPECT_EQ(Settings::s_Flushes, 1);

    Settings::s_Hold = true;
    settings->SetSetting(Str("d"), int32_t(4));
    // Neither held frame writes or counts a flush. The step after the release writes "d" without
    // another SetSetting, because the change was still marked as pending.
    Step(2);
    EXPECT_FALSE(Stored("d"));
    Settings::s_Hold = false;
    Step();
    EXPECT_EQ(Settings::s_Flushes, 2);
    EXPECT_TRUE(Stored("d"));
}

// Colours keep their alpha; text that is not a colour once threw into the caller and now reads as white with a
// log line.
TEST_F(SettingsTest, ColourText)
{
    // Channels are cut down to whole numbers, not rounded: 0.5 times 255 is 127.5 and is written
    // as 127.
    EXPECT_EQ(Game::UserBaseCore::ColorToString(OrrinEngine::Color(1, 0.5f, 0, 1))->ToUtf8(), "RGBA(255, 127, 0, 255)");
    OrrinEngine::Color half(0.2f, 0.4f, 0.6f, 0.5f);
    settings->SetSetting(Str("tint"), half);
    OrrinEngine::Color read;
    EXPECT_TRUE(settings->GetSetting(Str("tint"), read));
    // The alpha of 0.5 was stored as 127, so it comes back as 127/255, slightly below what went
    // in; 0.4 gives exactly 102.
    EXPECT_NEAR(read.a, 127.0f / 255.0f, 1e-6);
    EXPECT_NEAR(read.g, 102.0f / 255.0f, 1e-6);

    // A channel above 255 keeps only its low eight bits: 300 - 256 = 44.
    OrrinEngine::Color red = Game::UserBaseCore::StringToColor(Str("RGBA(300, 0, 0, 255)"));
    EXPECT_FLOAT_EQ(red.r, 44.0f / 255.0f);
    // Three numbers are enough, spaces are optional, and a missing alpha reads as fully opaque.
    OrrinEngine::Color three = Game::UserBaseCore::StringToColor(Str("RGBA(10,20,30)"));
    EXPECT_FLOAT_EQ(three.b, 30.0f / 255.0f);
    EXPECT_FLOAT_EQ(three.a, 1.0f);

    for (const char* bad : {"RGBA(1, 2)", "RGBA(a, b, c, d)", "", "blue"})
    {
        // The key is used again after further strings have been created, so it is kept in a Ref
        // instead of a bare pointer. The text goes in through PlayerPrefs because SetSetting would
        // only write well-formed colours.
        ScriptRuntime::Ref<String> key(Str("bad"));
        OrrinEngine::PlayerPrefs::SetString(key.Get(), Str(bad));
        LogCapture log;
        EXPECT_FALSE(settings->GetSetting(key.Get(), read)) << bad;
        EXPECT_EQ(read.r + read.g + read.b + read.a, 4.0f) << bad;
        EXPECT_TRUE(log.ContainsPart("'bad' is not a readable colour")) << bad;
    }
    // Digits followed by other text do not count as a number: the read fails and gives -1, not 12.
    OrrinEngine::PlayerPrefs::SetString(Str("long"), Str("12x"));
    int64_t l = 0;
    LogCapture log;
    EXPECT_FALSE(settings->GetSetting(Str("long"), l));
    EXPECT_EQ(l, -1);
}

// Child paths are made once, at the parent's origin, and found again; names are searched direct children first
// and then subtree by subtree; ancestry holds for every ancestor and a null target, not for the transform itself.
TEST_F(GameBehaviourTest, HierarchySearches)
{
    using Game::Transform_FindOrCreateChildTransform;
    using Game::Transform_FindInChildren;
    Receiver* holder = Add<Receiver>("Root");
    OrrinEngine::Transform* root = holder->get_transform().Get();
    OrrinEngine::Transform* b = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("A/B"));
    EXPECT_EQ(b->get_name()->ToUtf8(), "B");
    EXPECT_EQ(b->get_parent()->get_name()->ToUtf8(), "A");
    EXPECT_EQ(b->get_localScale().x, 1.0f);
    EXPECT_EQ(Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("A/B")), b);
    // A leading slash and spaces around a name are ignored, so this is the same path, and the root
    // still has a single child.
    EXPECT_EQ(Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("/A/ B")), b);
    EXPECT_EQ(root->get_childCount(), 1);
    EXPECT_THROW(Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("")),
                 ScriptRuntime::ScriptException);

    OrrinEngine::Transform* x = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("A/X"));
    // So far the only "X" sits under A, so the search has to go below the direct children.
    EXPECT_EQ(Transform_FindInChildren::FindInChildren(root, Str("X")), x);
    // A comes first among the children and holds an "X" too, yet the root's direct child now wins.
    OrrinEngine::Transform* directX = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("X"));
    EXPECT_EQ(Transform_FindInChildren::FindInChildren(root, Str("X")), directX);
    Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(root, Str("X/X"));
    // Collecting all matches walks each child's subtree in turn, unlike the single search: A's "X"
    // comes first, then the direct one, then the "X" beneath that.
    auto* many = Transform_FindInChildren::FindManyInChildren(root, Str("X"));
    ASSERT_EQ(many->get_Length(), 3);
    EXPECT_EQ(many->Data()[0], x);
    EXPECT_EQ(many->Data()[1], directX);
    // The starting transform is itself named "Root" and is not considered a match.
    EXPECT_EQ(Transform_FindInChildren::FindInChildren(root, Str("Root")), nullptr);

    EXPECT_TRUE(Game::KQTransformExtensions::IsDescendantOf(b, root));
    EXPECT_TRUE(Game::KQTransformExtensions::IsDescendantOf(b, nullptr));
    EXPECT_FALSE(Game::KQTransformExtensions::IsDescendantOf(b, b));
    EXPECT_FALSE(Game::KQTransformExtensions::IsDescendantOf(root, b));
}

// The components implementing an interface: each once although its class and its base both name it, the
// nearest one upwards from a transform, none where there is none.
TEST_F(GameBehaviourTest, InterfaceLookups)
{
    using Finder = Game::GameObject_GetInterfacesInChildren;
    Receiver* holder = Add<Receiver>("Section");
    OrrinEngine::GameObject* section = holder->get_gameObject().Get();
    OrrinEngine::Transform* deep = Game::Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(
        holder->get_transform().Get(), Str("Layer/Model"));
    EXPECT_EQ(Finder::GetInterfaceInParent<GameTests::ITrackView>(deep), nullptr);
    auto special = section->AddComponent<GameTests::SpecialTrackView>();
    auto plain = deep->get_gameObject()->AddComponent<GameTests::TrackView>();
    auto* found = Finder::GetInterfacesInChildren<GameTests::ITrackView>(section, true);
    ASSERT_EQ(found->get_Length(), 2);
    EXPECT_NE(found->Data()[0], found->Data()[1]);
    // Two component classes carry the interface, TrackView and SpecialTrackView; the interface
    // itself is not counted.
    EXPECT_EQ(Finder::GetOrBuildTypes(ScriptRuntime::TypeObjectOf<GameTests::ITrackView>())->get_Count(), 2);
    // Compared as plain addresses, because the interface pointer refers to the start of the
    // component object. A normal C++ conversion could shift it to the interface's base part, and
    // the two would differ.
    EXPECT_EQ(reinterpret_cast<void*>(Finder::GetInterface<GameTests::ITrackView>(section)),
              reinterpret_cast<void*>(special.Get()));
    // Layer has no view of its own, so the search climbs to the section. Starting from the model
    // it stops at once, since the starting transform is searched too.
    OrrinEngine::Transform* layer = deep->get_parent();
    EXPECT_EQ(reinterpret_cast<void*>(Finder::GetInterfaceInParent<GameTests::ITrackView>(layer)),
              reinterpret_cast<void*>(special.Get()));
    EXPECT_EQ(reinterpret_cast<void*>(Finder::GetInterfaceInParent<GameTests::ITrackView>(deep)),
              reinterpret_cast<void*>(plain.Get()));
    EXPECT_EQ(Finder::GetInterfaceInParent<GameTests::ITrackView>(static_cast<OrrinEngine::Transform*>(nullptr)),
              nullptr);
}

// A component whose script is missing compares equal to null; its object is named once, however many it holds.
TEST_F(GameBehaviourTest, MissingScriptsAreReported)
{
    ScriptBehaviour* native = AddBehaviour("Model", ScriptRuntime::ClassOf<Receiver>());
    OrrinEngine::GameObject* model = InstanceOf<Receiver>(native)->get_gameObject().Get();
    EXPECT_NO_THROW(Game::ValidationUtility::CheckMissingScriptBehaviours(model));
    // A ScriptBehaviour created directly by class ID has no script assigned, which is the state a
    // missing script leaves behind.
    AddComponentToGameObject(&native->GetGameObject(), ScriptBehaviour::kClassID);
    AddComponentToGameObject(&native->GetGameObject(), ScriptBehaviour::kClassID);
    // Caught by hand, since the test needs the script exception inside to check its type, message
    // and source object.
    try
    {
        Game::ValidationUtility::CheckMissingScriptBehaviours(model);
        ADD_FAILURE() << "no validation error";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        auto* error = e.As<Game::ValidationException>();
        ASSERT_NE(error, nullptr);
        // Two components are missing but the count is 1, because objects are counted; the list
        // numbers them from 000.
        EXPECT_EQ(error->get_Message()->ToUtf8(), "Found 1 missing components in GameObject: Model All missing: 000.Model\n");
        EXPECT_EQ(error->get_sourceObject(), reinterpret_cast<OrrinEngine::Object*>(model));
    }
}

}
