#include "Game/CameraEffects/FastBloom.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/DebugOverlay/VorrelTypes.h"
#include "Game/Developer/DebugCameraFXManager.h"
#include "Game/Developer/OptimisationManager.h"
#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <string>
#include <vector>

// The quality toggles' panel and the camera filter tool, opened from the developer overlay over a small
// interface: "UI Root" with the UI controller and the tools' panels.

namespace DeveloperToolsTests
{
ScriptRuntime::Image* Image();

// Stand-ins for camera filters that a build may carry.
class FilterA : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FilterA)
public:
    FilterA() {}
};
class FilterB : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FilterB)
public:
    FilterB() {}
};

namespace
{
void PopulateDeveloperToolsTests()
{
    ScriptRuntime::ClassOf<FilterA>();
    ScriptRuntime::ClassOf<FilterB>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "DeveloperToolsTests.dll", PopulateDeveloperToolsTests)
}

SCRIPT_DEFINE_CLASS(DeveloperToolsTests::FilterA, OrrinEngine::ScriptBehaviour, "", "FilterA", DeveloperToolsTests::Image)
{
}
SCRIPT_DEFINE_CLASS(DeveloperToolsTests::FilterB, OrrinEngine::ScriptBehaviour, "", "FilterB", DeveloperToolsTests::Image)
{
}

namespace DeveloperToolsTestsLocal
{
namespace OE = OrrinEngine;
using Game::OptimisationControl;
using Game::OptimisationManager;
using Game::UI;
using Game::Vorrel;
using OE::Transform;
using UiToolkit::EventDelegate;
using UiToolkit::UIButton;
using UiToolkit::UIPanel;

class DeveloperToolsTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        m_TestImage = DeveloperToolsTests::Image();
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        m_Quality = CreateObjectFromCode<::QualitySettings>();
        m_Quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        overlay = AddOverlay();
        root = AddChild("UI Root", nullptr);
    }
    void TearDown() override
    {
        OE::Time::set_timeScale(1);
        OE::GUI::set_enabled(true);
        UIButton::current = nullptr;
        GameSceneTest::TearDown();
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        DestroyObjectNow(m_Quality);
    }
    UIPanel* Panel(const char* name)
    {
        return AddChild(name, root)->get_gameObject()->AddComponent<UIPanel>().Get();
    }
    // The controller lists and hides the panels made so far.
    void WakeUI() { AddChild("Controller", root)->get_gameObject()->AddComponent<UI>(); }
    Game::CustomFunction* OverlayFunction(int32_t slot)
    {
        if (!overlay->m_CustomFunctions)
            return nullptr;
        Game::CustomFunction* entry = overlay->m_CustomFunctions->get_Item(slot);
        return entry && entry->m_Callback ? entry : nullptr;
    }
    OE::GameObject* MainCamera()
    {
        Transform* eye = AddChild("Main Camera", nullptr);
        eye->get_gameObject()->AddComponent<OE::Camera>();
        eye->get_gameObject()->set_tag(Str("MainCamera"));
        return eye->get_gameObject().Get();
    }

    ::QualitySettings* m_Quality = nullptr;
    Vorrel* overlay = nullptr;
    Transform* root = nullptr;
};

class OptimisationTest : public DeveloperToolsTest
{
protected:
    void SetUp() override
    {
        DeveloperToolsTest::SetUp();
        Transform* panel = Panel("OptimisationUI")->get_transform().Get();
        grid = AddChild("Grid", panel)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        WakeUI();
        // The button template: a button with its label and tick, parked inactive.
        Transform* prefab = AddChild("Template", nullptr);
        prefab->get_gameObject()->AddComponent<UIButton>();
        AddChild("Label", prefab)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        AddChild("Sprite Tick", prefab);
        prefab->get_gameObject()->SetActive(false);
        manager = Add<OptimisationManager>("Optimisation");
        manager->m_ButtonPrefab = prefab->get_gameObject().Get();
    }
    OptimisationControl* Control(const char* label, int32_t bit, const char* callback)
    {
        auto* control = ScriptRuntime::New<OptimisationControl>();
        control->m_ButtonName = Str(label);
        control->m_Bit = bit;
        control->m_EventDelegate = ScriptRuntime::New<EventDelegate>(manager, Str(callback));
        manager->m_ControlList->Add(control);
        return control;
    }
    Transform* Button(int index) { return grid->get_transform()->GetChild(index); }
    static bool TickShown(Transform* button)
    {
        return button->Find(Str("Sprite Tick"))->get_gameObject()->get_activeSelf();
    }
    // A press as the UI camera makes it: the button is current while its click list runs.
    static void Press(Transform* button)
    {
        UIButton* pressed = button->get_gameObject()->GetComponent<UIButton>().Get();
        UIButton::current = pressed;
        EventDelegate::Execute(pressed->onClick);
        UIButton::current = nullptr;
    }

    UiToolkit::UIGrid* grid = nullptr;
    OptimisationManager* manager = nullptr;
};

// The overlay entry freezes time and fills the panel: one button per control, named by position, labelled, ticked
// while its bit is clear; leaving resumes time.
TEST_F(OptimisationTest, TheOverlayEntryOpensThePanelWithOneButtonPerControl)
{
    for (int i = 0; i < 12; ++i)
        Control(("Toggle " + std::to_string(i)).c_str(), i, "CallbackCameraParticles");
    Step();
    Game::CustomFunction* entry = OverlayFunction(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_DisplayName->ToUtf8(), "Optimisation");
    entry->m_Callback->Invoke();

    EXPECT_EQ(OE::Time::get_timeScale(), 0);
    EXPECT_TRUE(UI::get_Instance()->GetPanel(Str("OptimisationUI"))->get_gameObject()->get_activeSelf());
    ASSERT_EQ(grid->get_transform()->get_childCount(), 12);
    EXPECT_EQ(Button(0)->get_name()->ToUtf8(), "Button00");
    EXPECT_EQ(Button(2)->get_name()->ToUtf8(), "Button02");
    EXPECT_EQ(Button(11)->get_name()->ToUtf8(), "Button11");
    EXPECT_EQ(Button(1)->Find(Str("Label"))->GetComponent<UiToolkit::UILabel>()->get_text()->ToUtf8(), "Toggle 1");
    EXPECT_TRUE(TickShown(Button(5)));

    manager->DisplayUIExit();
    EXPECT_EQ(OE::Time::get_timeScale(), 1);
    EXPECT_FALSE(UI::get_Instance()->GetPanel(Str("OptimisationUI"))->get_gameObject()->get_activeSelf());
}

// Two presses of the world-shadow button: quality level 2, then 1 with the bit clear and the tick back. Reopening
// the panel rebuilds it with ticks only where bits are clear. Without a game controller the decorations' press
// flips only its bit.
TEST_F(OptimisationTest, PressesFlipTheBitsAndTheTicks)
{
    Control("Shadows", 3, "CallbackWorldShadow");
    Control("Particles", 7, "CallbackCameraParticles");
    Control("Decorations", 4, "CallbackDecorations");
    manager->DisplayUI();
    Press(Button(0));
    EXPECT_EQ(OE::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(manager->m_CurrentBits, 1 << 3);
    EXPECT_FALSE(TickShown(Button(0)));
    Press(Button(0));
    EXPECT_EQ(OE::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(manager->m_CurrentBits, 0);
    EXPECT_TRUE(TickShown(Button(0)));

    Press(Button(1));
    Press(Button(2));
    EXPECT_EQ(manager->m_CurrentBits, (1 << 7) | (1 << 4));
    manager->DisplayUI();
    Step();
    ASSERT_EQ(grid->get_transform()->get_childCount(), 3);
    EXPECT_TRUE(TickShown(Button(0)));
    EXPECT_FALSE(TickShown(Button(1)));
    EXPECT_FALSE(TickShown(Button(2)));
}

// Each callback's effect: the decoration level, the bloom on the main camera (nothing at all without one), the
// global particles flag; Init replays the set bits lowest first, outside any press.
TEST_F(OptimisationTest, CallbacksActOnTheirSubsystems)
{
    AddGameController("Game");
    Control("Decorations", 0, "CallbackDecorations");
    Control("Bloom", 1, "CallbackBloom");
    Control("Particles", 2, "CallbackGlobalParticles");
    manager->DisplayUI();

    Press(Button(1));
    EXPECT_EQ(manager->m_CurrentBits, 0);
    Press(Button(0));
    EXPECT_EQ(GameControllerHooks::DecorationLevel(), Game::DecorationLevel::Fastest);
    Press(Button(0));
    EXPECT_EQ(GameControllerHooks::DecorationLevel(), Game::DecorationLevel::Fantastic);

    OE::GameObject* eye = MainCamera();
    auto* bloom = eye->AddComponent<Game::FastBloom>().Get();
    bloom->set_enabled(false);
    Press(Button(1));
    EXPECT_TRUE(bloom->get_enabled());
    Press(Button(1));
    EXPECT_FALSE(bloom->get_enabled());

    Press(Button(2));
    EXPECT_FALSE(manager->m_GlobalParticleToggle);

    manager->m_CurrentBits = 0;
    manager->Init(0b101);
    EXPECT_EQ(manager->m_CurrentBits, 0b101);
    EXPECT_EQ(GameControllerHooks::DecorationLevel(), Game::DecorationLevel::Fastest);
    EXPECT_FALSE(manager->m_GlobalParticleToggle);
}

class CameraFXTest : public DeveloperToolsTest
{
protected:
    void SetUp() override
    {
        DeveloperToolsTest::SetUp();
        Panel("CameraFXDebug");
        WakeUI();
        // Components are added by class name through their script assets, as the data builder makes them.
        for (ScriptRuntime::Class* klass : {ScriptRuntime::ClassOf<DeveloperToolsTests::FilterA>(),
                                            ScriptRuntime::ClassOf<DeveloperToolsTests::FilterB>()})
            m_Scripts.push_back(CreateScriptAssetForClass(klass));
    }
    void TearDown() override
    {
        DeveloperToolsTest::TearDown();
        for (ScriptAsset* script : m_Scripts)
            DestroyObjectNow(script);
    }
    std::vector<ScriptAsset*> m_Scripts;
    Game::DebugCameraFXManager* Tool(std::initializer_list<const char*> filters)
    {
        ScriptBehaviour* native = AddInactive("Camera FX", ScriptRuntime::ClassOf<Game::DebugCameraFXManager>());
        auto* tool = InstanceOf<Game::DebugCameraFXManager>(native);
        tool->AllFilters = ScriptRuntime::ArrayOf<System::String*>::New(int32_t(filters.size()));
        int32_t i = 0;
        for (const char* name : filters)
            tool->AllFilters->Data()[i++] = Str(name);
        native->GetGameObjectPtr()->Activate();
        Step();
        return tool;
    }
    template <class F>
    static bool Enabled(OE::GameObject* eye)
    {
        return eye->GetComponent<F>()->get_enabled();
    }
};

// Without a main camera the tool does nothing. With one, the filters are added disabled up to the first class
// the build lacks, and the overlay offers the test; choosing it flips the label and shows the panel.
TEST_F(CameraFXTest, StartAddsTheFiltersAndOffersTheTest)
{
    Tool({"FilterA"});
    EXPECT_EQ(OverlayFunction(Game::VorrelHelper::FuncId_CameraFXDebug), nullptr);
    Game::DebugCameraFXManager::s_Slot = nullptr;

    OE::GameObject* eye = MainCamera();
    Tool({"FilterA", "NoSuchFilter", "FilterB"});
    ASSERT_NE(eye->GetComponent<DeveloperToolsTests::FilterA>().Get(), nullptr);
    EXPECT_FALSE(Enabled<DeveloperToolsTests::FilterA>(eye));
    EXPECT_EQ(eye->GetComponent<DeveloperToolsTests::FilterB>().Get(), nullptr);

    Game::CustomFunction* entry = OverlayFunction(Game::VorrelHelper::FuncId_CameraFXDebug);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_DisplayName->ToUtf8(), "Camera Filter Test: OFF");
    entry->m_Callback->Invoke();
    EXPECT_EQ(OverlayFunction(Game::VorrelHelper::FuncId_CameraFXDebug)->m_DisplayName->ToUtf8(),
              "Camera Filter Test: ON");
    EXPECT_TRUE(UI::get_Instance()->GetPanel(Str("CameraFXDebug"))->get_gameObject()->get_activeSelf());
}

// Stepping wraps both ways and enables one filter at a time; clearing leaves none.
TEST_F(CameraFXTest, FiltersStepAndWrap)
{
    OE::GameObject* eye = MainCamera();
    Game::DebugCameraFXManager* tool = Tool({"FilterA", "FilterB"});
    tool->PrevFilter();
    EXPECT_EQ(tool->_currentFilter, 1);
    EXPECT_TRUE(Enabled<DeveloperToolsTests::FilterB>(eye));
    tool->NextFilter();
    EXPECT_EQ(tool->_currentFilter, 0);
    EXPECT_FALSE(Enabled<DeveloperToolsTests::FilterB>(eye));
    EXPECT_TRUE(Enabled<DeveloperToolsTests::FilterA>(eye));
    tool->PrevFilter();
    EXPECT_EQ(tool->_currentFilter, 1);
    tool->NextFilter();
    EXPECT_EQ(tool->_currentFilter, 0);
    tool->ClearFilter();
    EXPECT_EQ(tool->_currentFilter, -1);
    EXPECT_FALSE(Enabled<DeveloperToolsTests::FilterA>(eye));
    EXPECT_FALSE(Enabled<DeveloperToolsTests::FilterB>(eye));
}

// The shipped list names its 93 filters; the build has none of them, so stepping switches nothing and fails not.
TEST_F(CameraFXTest, TheShippedListStepsOverMissingFilters)
{
    MainCamera();
    ScriptBehaviour* native = AddInactive("Camera FX", ScriptRuntime::ClassOf<Game::DebugCameraFXManager>());
    auto* tool = InstanceOf<Game::DebugCameraFXManager>(native);
    ASSERT_EQ(tool->AllFilters->get_Length(), 93);
    EXPECT_EQ(ScriptRuntime::ToUtf8((*tool->AllFilters)[92]), "CameraFilterPack_TV_Vintage");
    native->GetGameObjectPtr()->Activate();
    Step();
    tool->PrevFilter();
    EXPECT_EQ(tool->_currentFilter, 92);
    tool->NextFilter();
    EXPECT_EQ(tool->_currentFilter, 0);
    EXPECT_NE(OverlayFunction(Game::VorrelHelper::FuncId_CameraFXDebug), nullptr);
}
}
