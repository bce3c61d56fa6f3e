#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/DebugOverlay/VorrelTypes.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// The developer overlay's console capture, log routing, behaviours and registration tables on woken overlays
// stepped through the player's frames.

namespace
{
using Game::eBehaviors;
using Game::Vorrel;
namespace OE = OrrinEngine;

class VorrelTest : public GameSceneTest
{
protected:
    // An overlay whose settings are set before it wakes.
    Vorrel* WokenOverlay(eBehaviors state, std::initializer_list<const char*> pages = {}, bool forceToConsole = false)
    {
        ScriptBehaviour* native = AddInactive("Overlay", ScriptRuntime::ClassOf<Vorrel>());
        auto* overlay = InstanceOf<Vorrel>(native);
        overlay->m_State = state;
        overlay->m_ForceToConsole = forceToConsole;
        for (const char* page : pages)
            overlay->m_PageList->Add(Str(page));
        native->GetGameObjectPtr()->Activate();
        return overlay;
    }
    static int32_t Lines(Vorrel* overlay) { return overlay->m_ConsoleLog ? overlay->m_ConsoleLog->get_Count() : 0; }
    static Game::ConsoleLog* Last(Vorrel* overlay)
    {
        return overlay->m_ConsoleLog->get_Item(overlay->m_ConsoleLog->get_Count() - 1);
    }
    static Game::CustomFunctionCallback* Function()
    {
        return Game::CustomFunctionCallback::FromLambda<Game::CustomFunctionCallback>([] {});
    }
};

// Tags in brackets file a line under the pages they name; a tag that names no page, a bracket that is never
// closed, or an empty page list leave it on the default page, and the text keeps its tags.
TEST_F(VorrelTest, LinesAreFiledUnderThePagesTheirTagsName)
{
    struct Case
    {
        const char* message;
        int32_t bits;
    };
    const Case cases[] = {
        {"[UI]DisplayPanel Shop = True", 4},
        {"[Advert][UI] both", 6},
        {"before [UI] and after [Advert]", 6},
        {"[Nothing] unknown tag", 1},
        {"[UI no closing bracket", 1},
        {"[UI] then [Advert", 4},
        {"no tags at all", 1},
        // Only 32 bits: the 31st page takes the top bit and the 32nd wraps onto the default page's.
        {"[P30]", int32_t(0x80000000u)},
        {"[P31]", 1},
    };
    Vorrel* overlay = WokenOverlay(eBehaviors::On, {"Advert", "UI"});
    for (int i = 2; i < 32; ++i)
        overlay->m_PageList->Add(Str("P" + std::to_string(i)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        overlay->OrrinLogCallback(Str(c.message), Str(""), OE::LogType::Log);
        EXPECT_EQ(Last(overlay)->m_Page, c.bits);
        EXPECT_EQ(Last(overlay)->m_Text->ToUtf8(), c.message);
    }

    Vorrel* bare = WokenOverlay(eBehaviors::On);
    bare->InitVorrel();
    bare->OrrinLogCallback(Str("[UI]DisplayPanel Shop = True"), Str(""), OE::LogType::Log);
    EXPECT_EQ(Last(bare)->m_Page, 1);
    bare->OrrinLogCallback(nullptr, Str(""), OE::LogType::Log);
    EXPECT_EQ(Lines(bare), 1);
}

// Plain lines drop the stack trace the engine hands over; warnings, errors, asserts and exceptions keep it. Each
// line carries its colour and the clock's frame and real time.
TEST_F(VorrelTest, CapturedLinesKeepStacksByType)
{
    struct Case
    {
        OE::LogType type;
        OE::Color color;
        const char* stack;
    };
    const OE::Color red = OE::Color::get_red();
    const Case cases[] = {
        {OE::LogType::Log, OE::Color::get_white(), ""},
        {OE::LogType::Warning, OE::Color::get_yellow(), "at Caller()"},
        {OE::LogType::Error, red, "at Caller()"},
        {OE::LogType::Assert, red, "at Caller()"},
        {OE::LogType::Exception, red, "at Caller()"},
        {OE::LogType(9), OE::Color(0, 0, 0, 0), ""},
    };
    Vorrel* overlay = WokenOverlay(eBehaviors::On);
    Step(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        overlay->OrrinLogCallback(Str("line"), Str("at Caller()"), c.type);
        Game::ConsoleLog* line = Last(overlay);
        EXPECT_EQ(line->m_Stack->ToUtf8(), c.stack);
        EXPECT_EQ(line->m_Color.r, c.color.r);
        EXPECT_EQ(line->m_Color.g, c.color.g);
        EXPECT_EQ(line->m_Color.b, c.color.b);
        EXPECT_EQ(line->m_Color.a, c.color.a);
        EXPECT_EQ(line->m_Type, c.type);
        EXPECT_EQ(line->m_Frame, OE::Time::get_frameCount());
        EXPECT_EQ(line->m_Time, OE::Time::get_realtimeSinceStartup());
        EXPECT_FALSE(line->m_Foldout);
    }
}

// The console holds m_MaxLogs lines: each capture past it drops the oldest.
TEST_F(VorrelTest, ConsoleKeepsTheNewestLines)
{
    Vorrel* overlay = WokenOverlay(eBehaviors::On);
    for (int i = 1; i <= 501; ++i)
        Vorrel::Log(Str("line " + std::to_string(i)));
    EXPECT_EQ(Lines(overlay), 500);
    EXPECT_EQ(overlay->m_ConsoleLog->get_Item(0)->m_Text->ToUtf8(), "line 2");
    EXPECT_EQ(Last(overlay)->m_Text->ToUtf8(), "line 501");
}

// The game's log calls go straight into the console, or through the engine log (whose hook brings them back)
// when the overlay forces them there; with no overlay, or one that is off, they reach the engine log and are
// not lost.
TEST_F(VorrelTest, GameLogCallsRoute)
{
    {
        LogCapture log;
        Vorrel::Log(Str("nobody listens"));
        Vorrel::LogWarning(Str("careful"), true);
        Vorrel::LogError(Str("broken"));
        EXPECT_TRUE(log.Contains("nobody listens"));
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"careful"});
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"broken"});
    }

    Vorrel* overlay = WokenOverlay(eBehaviors::On);
    {
        LogCapture log;
        Vorrel::Log(Str("direct"), true);
        Vorrel::LogWarning(Str("direct warning"));
        auto* exception = ScriptRuntime::New<System::Exception>(Str("thrown"));
        Vorrel::LogException(exception);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(Lines(overlay), 3);
        EXPECT_EQ(overlay->m_ConsoleLog->get_Item(1)->m_Type, OE::LogType::Warning);
        EXPECT_EQ(overlay->m_ConsoleLog->get_Item(1)->m_Stack->ToUtf8(), "");
        EXPECT_EQ(Last(overlay)->m_Type, OE::LogType::Exception);
        EXPECT_EQ(Last(overlay)->m_Text->ToUtf8(), "thrown");
    }
    OE::Object::DestroyImmediate(overlay->get_gameObject().Get());

    {
        LogCapture log;
        Vorrel* forced = WokenOverlay(eBehaviors::On, {}, true);
        Vorrel::LogWarning(Str("via the engine"));
        EXPECT_EQ(Lines(forced), 1);
        EXPECT_EQ(Last(forced)->m_Text->ToUtf8(), "via the engine");
        EXPECT_NE(log.Console().find("via the engine"), std::string::npos);
    }

    Vorrel::m_Instance = nullptr;
    Vorrel* off = WokenOverlay(eBehaviors::Off);
    {
        LogCapture log;
        Vorrel::Log(Str("still logged"));
        EXPECT_TRUE(log.Contains("still logged"));
        EXPECT_EQ(off->m_ConsoleLog, nullptr);
    }
}

// The first overlay to wake is the one; a second leaves it alone, and one that is destroyed gives way to the next.
TEST_F(VorrelTest, FirstWokenOverlayIsTheInstance)
{
    EXPECT_EQ(Vorrel::get_Instance(), nullptr);
    Vorrel* first = WokenOverlay(eBehaviors::On);
    Vorrel* second = WokenOverlay(eBehaviors::On);
    EXPECT_EQ(Vorrel::get_Instance(), first);
    EXPECT_EQ(second->m_ConsoleLog, nullptr);
    Step();
    EXPECT_FLOAT_EQ(second->m_TouchThreshold, 0.1f * float(std::min(OE::Screen::get_width(), OE::Screen::get_height())));

    OE::Object::DestroyImmediate(first->get_gameObject().Get());
    EXPECT_EQ(Vorrel::get_Instance(), second);
    Vorrel::Log(Str("to the second"));
    EXPECT_EQ(Lines(second), 1);
}

// Only a passive overlay changes behaviour, and only once; switching it off drops what was registered except the
// variables.
TEST_F(VorrelTest, OnlyPassiveOverlaysChangeState)
{
    Vorrel* overlay = WokenOverlay(eBehaviors::Passive);
    float value = 1.0f;
    Vorrel::AddFunction(3, Str("Three"), Function());
    Vorrel::CustomVariable(0, Str("Speed"), value, 0, 2);
    Vorrel::CustomText(0, Str("text"));
    Vorrel::StartTimer(0);
    Vorrel::State(eBehaviors::Off);
    EXPECT_EQ(overlay->m_State, eBehaviors::Off);
    EXPECT_EQ(overlay->m_ConsoleLog, nullptr);
    EXPECT_EQ(overlay->m_CustomFunctions, nullptr);
    EXPECT_EQ(overlay->m_CodeTimer, nullptr);
    EXPECT_EQ(overlay->m_CustomText, nullptr);
    EXPECT_NE(overlay->m_CustomVariables, nullptr);
    Vorrel::State(eBehaviors::On);
    EXPECT_EQ(overlay->m_State, eBehaviors::Off);

    Vorrel::m_Instance = nullptr;
    Vorrel* on = WokenOverlay(eBehaviors::On);
    Vorrel::State(eBehaviors::Off);
    EXPECT_EQ(on->m_State, eBehaviors::On);
    EXPECT_NE(on->m_ConsoleLog, nullptr);
}

// Function slots: -1 takes the highest free one, an index overwrites whatever its slot held, one past the table
// comes back unused, and a full table answers -1. Removal frees a slot, but -1 still picks the highest free one.
TEST_F(VorrelTest, FunctionSlots)
{
    Vorrel* overlay = WokenOverlay(eBehaviors::On);
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("a"), Function()), 31);
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("b"), Function()), 30);
    Game::CustomFunctionCallback* replacement = Function();
    Vorrel::AddFunction(Game::VorrelHelper::FuncId_CompleteWeeklyHunt, Str("first"), Function());
    EXPECT_EQ(Vorrel::AddFunction(21, Str("second"), replacement), 21);
    EXPECT_EQ(overlay->m_CustomFunctions->get_Item(21)->m_DisplayName->ToUtf8(), "second");
    EXPECT_EQ(overlay->m_CustomFunctions->get_Item(21)->m_Callback, replacement);
    EXPECT_EQ(Vorrel::AddFunction(32, Str("past"), Function()), 32);
    EXPECT_EQ(Vorrel::AddFunction(-2, Str("negative"), Function()), -1);
    EXPECT_EQ(overlay->m_CustomFunctions->get_Count(), 32);

    for (int32_t i = 0; i < 32; ++i)
        Vorrel::AddFunction(i, Str("full"), Function());
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("none"), Function()), -1);
    Vorrel::RemoveFunction(Game::VorrelHelper::FuncId_CameraFXDebug);
    EXPECT_EQ(overlay->m_CustomFunctions->get_Item(4)->m_DisplayName->ToUtf8(), "");
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("four"), Function()), 4);
    Vorrel::RemoveFunction(4);
    Vorrel::RemoveFunction(31);
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("top"), Function()), 31);
    Vorrel::RemoveFunction(40);
}

// Toggles keep their state through removal; variables hold a copy of the value and have 16 slots; timers
// measure real milliseconds; custom text has six lines; application data appends to pages 0 to 2 only.
TEST_F(VorrelTest, TogglesVariablesTimersTextAndApplicationData)
{
    Vorrel* overlay = WokenOverlay(eBehaviors::On);
    auto* toggle = Game::CustomToggleCallback::FromLambda<Game::CustomToggleCallback>([](bool) {});
    EXPECT_EQ(Vorrel::AddToggle(Game::VorrelHelper::ToggleId_FaceChanges, Str("Face Changes"), true, toggle), 12);
    EXPECT_EQ(Vorrel::AddToggle(-1, Str("auto"), false, toggle), 31);
    Vorrel::RemoveToggle(12);
    EXPECT_EQ(overlay->m_CustomToggles->get_Item(12)->m_Callback, nullptr);
    EXPECT_TRUE(overlay->m_CustomToggles->get_Item(12)->m_State);

    float value = 0.5f;
    EXPECT_EQ(Vorrel::CustomVariable(15, Str("Last"), value, 0, 1), 15);
    value = 0.75f;
    EXPECT_EQ(overlay->m_CustomVariables->get_Item(15)->m_Value, 0.5f);
    EXPECT_EQ(Vorrel::CustomVariable(16, Str("Past"), value, 0, 1), 16);
    EXPECT_EQ(overlay->m_CustomVariables->get_Count(), 16);
    EXPECT_EQ(Vorrel::CustomVariable(-1, Str("Auto"), value, 0, 1), 14);

    Vorrel::EndTimer(0);
    EXPECT_EQ(overlay->m_CodeTimer, nullptr);
    Vorrel::StartTimer(2);
    Step(15, 0.1);
    Vorrel::EndTimer(2);
    const std::string measured = overlay->m_CodeTimer->get_Item(2)->m_DisplayString->ToUtf8();
    EXPECT_NEAR(std::stod(measured), 1500.0, 1.0);
    EXPECT_EQ(measured.size() - measured.find('.'), 7u);
    EXPECT_FALSE(overlay->m_CodeTimer->get_Item(2)->m_TimerStarted);
    Vorrel::EndTimer(2);
    EXPECT_EQ(overlay->m_CodeTimer->get_Item(2)->m_DisplayString->ToUtf8(), measured);

    EXPECT_EQ(Vorrel::CustomText(6, Str("past")), 0);
    EXPECT_EQ(Vorrel::CustomText(5, Str("last")), 5);
    EXPECT_EQ(overlay->m_CustomText->get_Item(0)->ToUtf8(), "");
    EXPECT_EQ(overlay->m_CustomText->get_Item(5)->ToUtf8(), "last");

    Vorrel::ApplicationData(3, Str("nowhere"));
    Vorrel::ApplicationData(-1, Str("nowhere"));
    for (int i = 0; i < 3; ++i)
        Vorrel::ApplicationData(1, Str("line"));
    EXPECT_EQ(overlay->m_ApplicationList->Data()[0], nullptr);
    EXPECT_EQ(overlay->m_ApplicationList->Data()[1]->get_Count(), 3);
    EXPECT_EQ(overlay->m_ApplicationList->Data()[2], nullptr);
}

// With no overlay in the scene every call returns without effect.
TEST_F(VorrelTest, NoOverlayNoEffect)
{
    float value = 1;
    EXPECT_EQ(Vorrel::AddFunction(-1, Str("a"), Function()), -1);
    EXPECT_EQ(Vorrel::AddToggle(0, Str("a"), true, nullptr), -1);
    EXPECT_EQ(Vorrel::CustomVariable(0, Str("a"), value, 0, 1), -1);
    EXPECT_EQ(Vorrel::CustomText(0, Str("a")), -1);
    Vorrel::RemoveFunction(0);
    Vorrel::RemoveToggle(0);
    Vorrel::StartTimer(0);
    Vorrel::EndTimer(0);
    Vorrel::ApplicationData(0, Str("a"));
    Vorrel::State(eBehaviors::Off);
    EXPECT_EQ(Vorrel::get_Instance(), nullptr);
}

}

// The overlay's classes form an assembly of their own, which the game's refers to; the game's helper of function
// numbers stays with the game.
TEST_F(VorrelTest, TheOverlayIsAnAssemblyOfItsOwn)
{
    ScriptRuntime::Image* overlay = ScriptRuntime::FindImage("Vorrel.dll");
    ASSERT_NE(overlay, nullptr);
    for (ScriptRuntime::Class* klass : {ScriptRuntime::ClassOf<Vorrel>(), ScriptRuntime::ClassOf<Game::ConsoleLog>(),
                                        ScriptRuntime::ClassOf<Game::CustomFunction>(), ScriptRuntime::ClassOf<Game::CustomToggles>(),
                                        ScriptRuntime::ClassOf<Game::CustomVariables>(), ScriptRuntime::ClassOf<Game::CodeTimer>(),
                                        ScriptRuntime::ClassOf<Game::CustomFunctionCallback>(), ScriptRuntime::ClassOf<eBehaviors>()})
        EXPECT_EQ(klass->image, overlay) << klass->name;
    EXPECT_EQ(overlay->FindClass("", "Vorrel"), ScriptRuntime::ClassOf<Vorrel>());
    EXPECT_EQ(ScriptRuntime::FindImage("Game.dll")->FindClass("", "Vorrel"), nullptr);
    EXPECT_EQ(ScriptRuntime::ClassOf<Game::VorrelHelper>()->image, ScriptRuntime::FindImage("Game.dll"));
}
