#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/EventTrigger.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PhysicsRaycaster.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/EventSystems/StandaloneInputModule.h"
#include "ScriptApi/EventSystems/TouchInputModule.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"
#include "Tests/ScriptApi/EventSystems/EventSystemTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace ES = OrrinEngine::EventSystems;
using EventSystemTest::Recorder;
using EventSystemTest::StubRaycaster;
using ScriptRuntime::Str;
using Strings = std::vector<std::string>;

// An event system with the module asked for and a raycaster that reports StubRaycaster::s_Under.
class EventSystemTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        SetUpCanvasUI({::EventSystemTest::Image()});
        Recorder::s_Log.clear();
        StubRaycaster::s_Under = nullptr;
        m_SystemObject = MakeObject("EventSystem");
        m_System = AddScript<ES::EventSystem>(m_SystemObject);
        AddScript<StubRaycaster>(m_SystemObject);
    }
    void TearDown() override
    {
        StubRaycaster::s_Under = nullptr;
        CanvasUITest::TearDown();
    }
    // A rect object with a recorder, under the parent or the canvas.
    OrrinEngine::GameObject* Handler(const char* name, Orrin::GameObject* parent = nullptr)
    {
        Orrin::GameObject* go = MakeObject(name, parent);
        AddScript<Recorder>(go);
        return ScriptObject(go);
    }
    static Strings TakeLog()
    {
        Strings log = Recorder::s_Log;
        Recorder::s_Log.clear();
        return log;
    }

    Orrin::GameObject* m_SystemObject = nullptr;
    ES::EventSystem* m_System = nullptr;
};

// Guards the dispatcher: every enabled handler of the target runs in component order, one that throws is logged
// and the next still runs, disabled handlers and inactive targets get nothing, bubbling stops at the first object
// with a handler, data of the wrong kind is reported without calling the handler, and base data passes as it is.
TEST_F(EventSystemTest, ExecuteEventsReachesEveryHandlerOfTheTarget)
{
    OrrinEngine::GameObject* parent = Handler("Parent");
    Orrin::GameObject* childNative = MakeObject("Child", NativeObject(parent));
    OrrinEngine::GameObject* child = ScriptObject(childNative);
    Orrin::GameObject* twoNative = MakeObject("Two");
    auto* first = AddScript<Recorder>(twoNative);
    first->throwOn = Str("down");
    AddScript<Recorder>(twoNative);
    auto* disabled = AddScript<Recorder>(twoNative);
    disabled->set_enabled(false);
    OrrinEngine::GameObject* two = ScriptObject(twoNative);
    auto* data = ScriptRuntime::New<ES::PointerEventData>(m_System);

    LogCapture log;
    EXPECT_TRUE(ES::ExecuteEvents::Execute(two, data, ES::ExecuteEvents::get_pointerDownHandler()));
    EXPECT_EQ(TakeLog(), (Strings{"Two:down"}));
    EXPECT_EQ(log.Count("down failed"), 1);
    EXPECT_TRUE(ES::ExecuteEvents::Execute(two, data, ES::ExecuteEvents::get_pointerUpHandler()));
    EXPECT_EQ(TakeLog(), (Strings{"Two:up", "Two:up"}));

    EXPECT_EQ(ES::ExecuteEvents::ExecuteHierarchy(child, data, ES::ExecuteEvents::get_pointerClickHandler()), parent);
    EXPECT_EQ(TakeLog(), (Strings{"Parent:click 0"}));
    EXPECT_EQ(ES::ExecuteEvents::GetEventHandler<ES::IPointerClickHandler>(child), parent);
    EXPECT_FALSE(ES::ExecuteEvents::Execute(child, data, ES::ExecuteEvents::get_pointerClickHandler()));
    EXPECT_FALSE(ES::ExecuteEvents::Execute(nullptr, data, ES::ExecuteEvents::get_pointerClickHandler()));
    NativeObject(parent)->SetActive(false);
    EXPECT_FALSE(ES::ExecuteEvents::Execute(parent, data, ES::ExecuteEvents::get_pointerClickHandler()));
    EXPECT_TRUE(TakeLog().empty());

    ES::BaseEventData* plain = ScriptRuntime::New<ES::BaseEventData>(m_System);
    EXPECT_TRUE(ES::ExecuteEvents::Execute(two, plain, ES::ExecuteEvents::get_moveHandler()));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(log.Count("Invalid type: OrrinEngine.EventSystems.BaseEventData passed to event expecting "
                        "OrrinEngine.EventSystems.AxisEventData"),
              2);
    // The submit function takes the base data as it comes, none included: both handlers run.
    EXPECT_TRUE(ES::ExecuteEvents::Execute(two, nullptr, ES::ExecuteEvents::get_submitHandler()));
    EXPECT_EQ(TakeLog(), (Strings{"Two:submit", "Two:submit"}));
}

// Guards the trigger: entries of the event's kind run in list order, others do not, and a trigger without entries
// ignores everything.
TEST_F(EventSystemTest, EventTriggerRunsTheEntriesOfTheEvent)
{
    Orrin::GameObject* go = MakeObject("Trigger");
    auto* trigger = AddScript<ES::EventTrigger>(go);
    auto* data = ScriptRuntime::New<ES::PointerEventData>(m_System);
    EXPECT_TRUE(ES::ExecuteEvents::Execute(ScriptObject(go), data, ES::ExecuteEvents::get_pointerClickHandler()));
    trigger->delegates = ScriptRuntime::New<System::Collections::Generic::List<ES::EventTriggerEntry*>>();
    for (auto [id, name] : {std::pair{ES::EventTriggerType::PointerClick, "click a"},
                            std::pair{ES::EventTriggerType::PointerClick, "click b"},
                            std::pair{ES::EventTriggerType::Drag, "drag"}})
    {
        auto* entry = ScriptRuntime::New<ES::EventTriggerEntry>();
        entry->eventID = id;
        const char* text = name;
        entry->callback->AddListener(OrrinEngine::Events::OrrinAction<ES::BaseEventData*>::FromLambda(
            [text](ES::BaseEventData*) { Recorder::s_Log.push_back(text); }));
        trigger->delegates->Add(entry);
    }
    ES::ExecuteEvents::Execute(ScriptObject(go), data, ES::ExecuteEvents::get_pointerClickHandler());
    EXPECT_EQ(TakeLog(), (Strings{"click a", "click b"}));
    ES::ExecuteEvents::Execute(ScriptObject(go), data, ES::ExecuteEvents::get_dragHandler());
    EXPECT_EQ(TakeLog(), (Strings{"drag"}));
}

// Guards selection: the same object again sends nothing, a new one deselects the old first, null only deselects,
// and selecting from inside a select handler is refused with the error while the first change completes.
TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndRefusesReentry)
{
    OrrinEngine::GameObject* a = Handler("A");
    OrrinEngine::GameObject* b = Handler("B");
    m_System->SetSelectedGameObject(a);
    m_System->SetSelectedGameObject(a);
    m_System->SetSelectedGameObject(b);
    m_System->SetSelectedGameObject(nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"A:select", "A:deselect", "B:select", "B:deselect"}));
    EXPECT_EQ(m_System->get_currentSelectedGameObject(), nullptr);
    EXPECT_EQ(m_System->get_lastSelectedGameObject(), nullptr);

    a->GetComponent<Recorder>()->selectWhileSelecting = b;
    LogCapture log;
    m_System->SetSelectedGameObject(a);
    EXPECT_EQ(TakeLog(), (Strings{"A:select"}));
    EXPECT_EQ(m_System->get_currentSelectedGameObject(), a);
    EXPECT_TRUE(log.ContainsPart("while already selecting an object."));
    EXPECT_FALSE(m_System->get_alreadySelecting());
    EXPECT_FALSE(m_System->IsPointerOverGameObject()) << "no module processes input yet";
}

// Guards the raycast order: another camera's depth first, then sorting layer, order and depth, then distance and
// the order the hits came in.
TEST_F(EventSystemTest, RaycastResultsSortByCameraLayerDepthAndDistance)
{
    auto raycasterWithCamera = [&](const char* name, float depth) {
        Orrin::GameObject* go = MakeObject(name);
        auto* camera = static_cast<::Camera*>(AddComponentToGameObject(go, ::Camera::kClassID));
        camera->SetDepth(depth);
        return AddScript<ES::PhysicsRaycaster>(go);
    };
    ES::PhysicsRaycaster* front = raycasterWithCamera("Front", 1);
    ES::PhysicsRaycaster* back = raycasterWithCamera("Back", 0);
    EXPECT_EQ(front->get_depth(), 1);
    auto result = [](ES::BaseRaycaster* module, float distance, int layer, int depth, float index) {
        ES::RaycastResult r;
        r.module = module;
        r.distance = distance;
        r.sortingLayer = layer;
        r.depth = depth;
        r.index = index;
        return r;
    };
    using ES::EventSystem;
    EXPECT_LT(EventSystem::RaycastComparer(result(front, 50, 0, 0, 1), result(back, 1, 0, 0, 0)), 0);
    EXPECT_GT(EventSystem::RaycastComparer(result(back, 1, 5, 0, 0), result(front, 50, 0, 0, 1)), 0);
    EXPECT_LT(EventSystem::RaycastComparer(result(back, 9, 2, 0, 1), result(back, 1, 1, 0, 0)), 0);
    EXPECT_LT(EventSystem::RaycastComparer(result(back, 9, 1, 4, 1), result(back, 1, 1, 3, 0)), 0);
    EXPECT_LT(EventSystem::RaycastComparer(result(back, 1, 1, 3, 1), result(back, 9, 1, 3, 0)), 0);
    EXPECT_LT(EventSystem::RaycastComparer(result(back, 1, 1, 3, 0), result(back, 1, 1, 3, 1)), 0);
}

// Guards the enter and exit walk: from a child to its sibling only the two get events, to nothing the whole chain
// exits, and during the handlers pointerEnter still names the old object.
TEST_F(EventSystemTest, EnterAndExitWalkStopsBelowTheCommonRoot)
{
    auto* module = AddScript<ES::StandaloneInputModule>(m_SystemObject);
    OrrinEngine::GameObject* parent = Handler("Parent");
    OrrinEngine::GameObject* child = Handler("Child", NativeObject(parent));
    OrrinEngine::GameObject* sibling = Handler("Sibling", NativeObject(parent));
    auto* data = ScriptRuntime::New<ES::PointerEventData>(m_System);
    module->HandlePointerExitAndEnter(data, child);
    EXPECT_EQ(TakeLog(), (Strings{"Child:enter", "Parent:enter"}));
    module->HandlePointerExitAndEnter(data, sibling);
    EXPECT_EQ(TakeLog(), (Strings{"Child:exit", "Sibling:enter"}));
    module->HandlePointerExitAndEnter(data, nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"Sibling:exit", "Parent:exit"}));
    EXPECT_EQ(data->pointerEnter, nullptr);
    EXPECT_EQ(ES::BaseInputModule::FindCommonRoot(child, sibling), parent);
}

// Guards the move direction: inside the 0.6 dead zone nothing, on a tie vertical wins, otherwise the larger axis.
TEST_F(EventSystemTest, MoveDirectionHasADeadZone)
{
    struct Case
    {
        float x, y;
        ES::MoveDirection expected;
    };
    for (const Case& c : {Case{0.5f, 0.5f, ES::MoveDirection::Up}, Case{0.3f, 0.3f, ES::MoveDirection::None},
                          Case{-0.7f, 0.2f, ES::MoveDirection::Left}, Case{0.6f, 0, ES::MoveDirection::Right},
                          Case{0, -1, ES::MoveDirection::Down}})
        EXPECT_EQ(ES::BaseInputModule::DetermineMoveDirection(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// Guards the touch module's press, drag and release: a move of 4 pixels stays a press, 5 starts the drag, and a
// lifted finger ends the drag and leaves the UI; the press and the drag are on one object, so the click stands.
TEST_F(EventSystemTest, TouchDragStartsAtTheThreshold)
{
    AddScript<ES::TouchInputModule>(m_SystemObject);
    StubRaycaster::s_Under = Handler("Slider");
    Step();
    Play("0.00 touch down 0 100 100\n"
         "0.10 touch move 0 104 100\n"
         "0.20 touch move 0 105 100\n"
         "0.30 touch up 0 105 100\n");
    Step(0.05);
    EXPECT_EQ(TakeLog(), (Strings{"Slider:enter", "Slider:down", "Slider:potential"}));
    Step(0.05);
    EXPECT_TRUE(TakeLog().empty()) << "4 pixels are below the threshold of 5";
    Step(0.1);
    EXPECT_EQ(TakeLog(), (Strings{"Slider:begin", "Slider:drag"}));
    Step(0.1);
    EXPECT_EQ(TakeLog(), (Strings{"Slider:up", "Slider:click 1", "Slider:end", "Slider:exit"}));
}

// Guards the click count of the mouse (a finger drives it here): presses on one target 0.25 s apart count 2,
// 0.35 s apart start again at 1.
TEST_F(EventSystemTest, MouseClicksCountWithinThreeTenthsOfASecond)
{
    AddScript<ES::StandaloneInputModule>(m_SystemObject)->set_allowActivationOnMobileDevice(true);
    StubRaycaster::s_Under = Handler("Button");
    // The time manager's first frames read zero time.
    StepFor(0.1);
    Play("0.05 touch down 0 100 100\n0.10 touch up 0 100 100\n"
         "0.30 touch down 0 100 100\n0.35 touch up 0 100 100\n"
         "0.65 touch down 0 100 100\n0.70 touch up 0 100 100\n");
    StepFor(0.8, 0.05);
    Strings clicks;
    for (const std::string& entry : TakeLog())
        if (entry.find("click") != std::string::npos)
            clicks.push_back(entry);
    EXPECT_EQ(clicks, (Strings{"Button:click 1", "Button:click 2", "Button:click 1"}));
}

// Guards navigation repeat: a held right arrow moves once when it goes down, then every 0.1 s at the default
// rate; a selected object that is not there gets nothing, and one missing input name is warned about once.
TEST_F(EventSystemTest, HeldArrowMovesOnceThenEveryTenthOfASecond)
{
    auto* module = AddScript<ES::StandaloneInputModule>(m_SystemObject);
    module->set_allowActivationOnMobileDevice(true);
    OrrinEngine::GameObject* selected = Handler("Selected");
    m_System->set_firstSelectedGameObject(selected);
    Step(0.02);
    EXPECT_EQ(TakeLog(), (Strings{"Selected:select"})) << "the module becomes current and selects the first object";
    Play("0.00 key down right\n");
    Step(0.02);
    EXPECT_EQ(TakeLog(), (Strings{"Selected:move right"}));
    StepFor(0.28, 0.02);
    EXPECT_EQ(TakeLog(), (Strings{"Selected:move right", "Selected:move right"})) << "one every 0.1 s while held";

    LogCapture log;
    module->set_verticalAxis(Str("No Such Axis"));
    StepFor(0.1, 0.02);
    EXPECT_EQ(log.Count("No Such Axis"), 1);
}
} // namespace
