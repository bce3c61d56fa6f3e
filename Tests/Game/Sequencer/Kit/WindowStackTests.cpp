/*
 * Exercises opening, stacking and closing of windows against a resource table and a root canvas
 * that are built in code. Each test places prefabs in the table, asks the stack for a window by
 * its script type and then looks at the resulting copy: its depth, its parent, the event system's
 * selection or the data it was handed. The fixture owns whatever it creates and takes it down
 * again, so the tests share no scene objects. Copies of the prefabs are inactive and have to be
 * activated before a frame is stepped, or they never start.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Sequencer/Kit/WindowStack.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>
#include <vector>

// The kit's window stack: windows open from the resources in front of each other and close from the top.

namespace WindowStackTests
{
ScriptRuntime::Image* Image();

class Pause : public RevuRizad::UI::Window
{
    SCRIPT_CLASS(Pause)
public:
    Pause() {}
};

class Options : public RevuRizad::UI::Window
{
    SCRIPT_CLASS(Options)
public:
    Options() {}
};

// Derives from the data-carrying window, so it can be opened with or without data. Pause is a
// plain window and stands for the kind that refuses data.
class Scores : public RevuRizad::UI::WindowWithDataComponent
{
    SCRIPT_CLASS(Scores)
public:
    Scores() {}
};

// A further window type needs a line here as well as its own class definition below.
void PopulateImage()
{
    ScriptRuntime::ClassOf<Pause>();
    ScriptRuntime::ClassOf<Options>();
    ScriptRuntime::ClassOf<Scores>();
}

SCRIPT_DEFINE_IMAGE(Image, "WindowStackTests.dll", PopulateImage)
} // namespace WindowStackTests

SCRIPT_DEFINE_CLASS(WindowStackTests::Pause, RevuRizad::UI::Window, "", "Pause", WindowStackTests::Image)
{
}

SCRIPT_DEFINE_CLASS(WindowStackTests::Options, RevuRizad::UI::Window, "", "Options", WindowStackTests::Image)
{
}

SCRIPT_DEFINE_CLASS(WindowStackTests::Scores, RevuRizad::UI::WindowWithDataComponent, "", "Scores",
                    WindowStackTests::Image)
{
}

namespace
{
namespace RU = RevuRizad::UI;
namespace OE = OrrinEngine;

// Window prefabs "UI/Window/Pause/Pause" (at z 3) and "UI/Window/Scores/Scores", kept inactive so only their
// copies start, under a resource table; a root canvas.
class WindowStackTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // Assigned before the base set-up runs, so that the image is already in place there.
        m_TestImage = WindowStackTests::Image();
        GameSceneTest::SetUp();
        InstallScriptBehaviourFieldSerialization();
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        // The z of 3 is the starting depth that the stacking test counts down from.
        Prefab<WindowStackTests::Pause>("ui/window/pause/pause")->set_localPosition(OE::Vector3(1, 2, 3));
        Prefab<WindowStackTests::Scores>("ui/window/scores/scores");
        OE::GameObject* root = Rect("Root")->get_gameObject().Get();
        m_Canvas = root->AddComponent<OE::Canvas>().Get();
        m_Events = root->AddComponent<OE::EventSystems::EventSystem>().Get();
        m_Stack = ScriptRuntime::New<RU::WindowStack>(m_Canvas, m_Events);
    }
    void TearDown() override
    {
        // An object may already be gone because its parent was destroyed first: "Ok" sits under
        // the Options prefab, which is earlier in the list. The check skips it.
        for (OE::GameObject* object : m_Made)
            if (OE::Object::op_Implicit(object))
                OE::Object::DestroyImmediate(object);
        // The slot is emptied before the table is destroyed, so it never points at a dead manager.
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GameSceneTest::TearDown();
    }
    // Makes an object with a RectTransform and records it for TearDown. The cast at the end holds
    // only because the added RectTransform serves as the object's transform.
    OE::RectTransform* Rect(const char* name)
    {
        OE::GameObject* object = ScriptRuntime::New<OE::GameObject>(System::String::New(name));
        object->AddComponent<OE::RectTransform>();
        m_Made.push_back(object);
        return reinterpret_cast<OE::RectTransform*>(object->get_transform().Get());
    }
    // Registers an inactive object carrying the window W under the given path. The table gets its
    // instance ID, not a pointer, so the object must stay alive as long as the entry is used.
    // Paths are in lower case and repeat the window's name, as in "ui/window/pause/pause".
    template <class W>
    OE::RectTransform* Prefab(const char* path)
    {
        OE::RectTransform* rect = Rect(path);
        OE::GameObject* object = rect->get_gameObject().Get();
        object->AddComponent<W>();
        object->SetActive(false);
        m_Table->AddResource(path, object->GetInstanceID());
        return rect;
    }
    // Opens a window through the stack and activates the copy by hand, since a copy of an inactive
    // prefab is inactive too.
    template <class W>
    RU::IWindow* Open()
    {
        RU::IWindow* window = m_Stack->OpenWindow(ScriptRuntime::TypeObjectOf<W>());
        AsWindow(window)->get_gameObject()->SetActive(true);
        return window;
    }
    // Reinterprets without adjusting the pointer, so it is valid only while the interface pointer
    // is the address of the window object itself.
    static RU::Window* AsWindow(RU::IWindow* window) { return reinterpret_cast<RU::Window*>(window); }
    static float LocalZ(RU::IWindow* window) { return AsWindow(window)->get_transform()->get_localPosition().z; }

    ResourceManager* m_Table = nullptr;
    OE::Canvas* m_Canvas = nullptr;
    OE::EventSystems::EventSystem* m_Events = nullptr;
    RU::WindowStack* m_Stack = nullptr;
    std::vector<OE::GameObject*> m_Made;
};

TEST_F(WindowStackTest, WindowsOpenInFrontOfEachOtherAndCloseFromTheTop)
{
    RU::IWindow* first = Open<WindowStackTests::Pause>();
    RU::IWindow* second = Open<WindowStackTests::Pause>();
    RU::IWindow* third = Open<WindowStackTests::Pause>();
    EXPECT_EQ(m_Stack->get_Count(), 3);
    // Each window lies 5 nearer than the one below it: 3, then 3 - 5 = -2, then -2 - 5 = -7.
    EXPECT_FLOAT_EQ(LocalZ(first), 3.0f);
    EXPECT_FLOAT_EQ(LocalZ(second), -2.0f);
    EXPECT_FLOAT_EQ(LocalZ(third), -7.0f);
    EXPECT_EQ(AsWindow(first)->get_transform()->get_parent(), m_Canvas->get_transform().Get());
    EXPECT_EQ(AsWindow(third)->m_WindowStack, m_Stack);

    // Only the top closes; a lower one raises and nothing moves.
    try
    {
        // Caught by hand rather than with EXPECT_THROW because the message is compared as well;
        // the failure after the call covers the case where nothing is thrown.
        AsWindow(second)->CloseWindow();
        ADD_FAILURE() << "a lower window closed";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_STREQ(e.what(), "Exception: Trying to pop a window Pause that is not at the head of the stack");
    }
    EXPECT_EQ(m_Stack->get_Count(), 3);
    EXPECT_TRUE(OE::Object::op_Implicit(AsWindow(second)));

    // Static so that the callback can use it without a capture, and cleared so that a repeated run
    // starts empty.
    static std::vector<int32_t> closedAt;
    closedAt.clear();
    RU::WindowStack* stack = m_Stack;
    AsWindow(third)->m_OnClose = System::Action<>::FromLambda([stack]() { closedAt.push_back(stack->get_Count()); });
    OE::GameObject* thirdObject = AsWindow(third)->get_gameObject().Get();
    AsWindow(third)->CloseWindow();
    // The callback sees 2, not 3: the window is off the stack before its close action runs.
    EXPECT_EQ(closedAt, (std::vector<int32_t>{2}));
    // The window's object is checked only after a frame has passed, through the pointer fetched
    // before the close.
    Step(1);
    EXPECT_FALSE(OE::Object::op_Implicit(thirdObject));
    AsWindow(second)->CloseWindow();
    AsWindow(first)->CloseWindow();
    EXPECT_EQ(m_Stack->get_Count(), 0);
    // With the stack empty there is no head to match, and closing throws again.
    EXPECT_THROW(m_Stack->CloseWindow(first), ScriptRuntime::ScriptException);
}

// A window's first selection becomes the event system's selection when it opens; a window without one leaves the
// selection as it was.
TEST_F(WindowStackTest, OpenedWindowsTakeTheSelection)
{
    OE::GameObject* elsewhere = Rect("Elsewhere")->get_gameObject().Get();
    m_Events->SetSelectedGameObject(elsewhere);
    Open<WindowStackTests::Pause>();
    EXPECT_EQ(m_Events->get_currentSelectedGameObject(), elsewhere);

    OE::RectTransform* options = Prefab<WindowStackTests::Options>("ui/window/options/options");
    OE::GameObject* ok = Rect("Ok")->get_gameObject().Get();
    // Made a child of the prefab so that opening the window copies it along.
    ok->get_transform()->SetParent(options, false);
    options->get_gameObject()->GetComponent<RU::Window>()->set_FirstSelectedGameObject(ok);
    RU::IWindow* opened = Open<WindowStackTests::Options>();
    OE::GameObject* selected = m_Events->get_currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    // The selection must be the copy's own child, not the prefab's: a different object from "Ok"
    // whose parent is the opened window.
    EXPECT_NE(selected, ok);
    EXPECT_EQ(selected->get_transform()->get_parent(), AsWindow(opened)->get_transform().Get());
}

// The data is in place before the window starts; a window opened without it says so at its start, and a window
// that takes no data cannot be opened with it.
TEST_F(WindowStackTest, DataWindowsGetTheirDataBeforeTheyStart)
{
    auto* data = ScriptRuntime::New<RevuRizad::Data::HUDData>();
    data->set_HealthRatio(0.5f);
    LogCapture log;
    // Opened without the helper so that the data is handed over while the window is still
    // inactive; activating it and stepping a frame then lets it start.
    RU::IWindow* withData = m_Stack->OpenWindowWithData(ScriptRuntime::TypeObjectOf<WindowStackTests::Scores>(), data);
    AsWindow(withData)->get_gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(reinterpret_cast<RU::WindowWithDataComponent*>(withData)->get_Data(), data);
    EXPECT_EQ(log.Count("Window has started without being Initialized"), 0);

    Open<WindowStackTests::Scores>();
    Step(1);
    EXPECT_EQ(log.Count("Window has started without being Initialized, you probably should have called "
                        "OpenWindowWithData on the windowStack"),
              1);

    EXPECT_THROW(m_Stack->OpenWindowWithData(ScriptRuntime::TypeObjectOf<WindowStackTests::Pause>(), data),
                 ScriptRuntime::ScriptException);
    // Two Scores and the refused Pause make 3, so the exception comes after the window has been
    // put on the stack.
    EXPECT_EQ(m_Stack->get_Count(), 3);

    auto* component = Rect("Data Holder")->get_gameObject()->AddComponent<RevuRizad::Data::DataComponent>().Get();
    Step(1);
    // The text begins with "Component", so the earlier message about a window does not match it.
    // Data given after the start is still accepted.
    EXPECT_EQ(log.Count("Component has started without being Initialized"), 1);
    component->InitFromData(data);
    EXPECT_EQ(component->get_Data(), data);
}

} // namespace
