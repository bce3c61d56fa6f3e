#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/CanvasControls/Button.h"
#include "ScriptApi/CanvasControls/Toggle.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

namespace
{
namespace SE = OrrinEngine;
namespace ES = OrrinEngine::EventSystems;
using SE::UI::Button;
using SE::UI::Image;
using SE::UI::NavigationMode;
using SE::UI::Selectable;
using SE::UI::SelectionState;
using SE::UI::Toggle;
using SE::UI::ToggleGroup;
using Strings = std::vector<std::string>;

// Controls with image targets under the overlay canvas, and an event system for selection.
class SelectableTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        AddEventSystem();
    }
    // A control of class T over an image, at (x, y) about the canvas centre.
    template <class T>
    T* Control(const char* name, float x = 0, float y = 0, Orrin::GameObject* parent = nullptr)
    {
        auto* image = AddGraphic<Image>(name, parent);
        Orrin::GameObject* go = NativeObject(image->get_gameObject().Get());
        Place(go, x, y, 100, 100);
        return AddScript<T>(go);
    }
    ES::PointerEventData* Pointer(ES::InputButton button = ES::InputButton::Left)
    {
        ES::PointerEventData* data = LeftPointer();
        data->set_button(button);
        return data;
    }
    static SE::Color Shown(Selectable* control) { return control->get_targetGraphic()->get_canvasRenderer()->GetColor(); }
    static Orrin::GameObject* Native(Selectable* control) { return NativeObject(control->get_gameObject().Get()); }
};

#define EXPECT_COLOR_NEAR(actual, expected)          \
    do                                               \
    {                                                \
        const SE::Color a_ = (actual), e_ = (expected); \
        EXPECT_NEAR(a_.r, e_.r, 1e-4f);              \
        EXPECT_NEAR(a_.g, e_.g, 1e-4f);              \
        EXPECT_NEAR(a_.b, e_.b, 1e-4f);              \
        EXPECT_NEAR(a_.a, e_.a, 1e-4f);              \
    } while (0)

// Guards the tint: turning interactable off fades to the disabled colour times the multiplier (alpha too, not
// clamped) over the fade time in unscaled time; disabling the control shows plain white at once.
TEST_F(SelectableTest, ColourFadesToDisabledTimesTheMultiplier)
{
    auto* control = Control<Selectable>("Control");
    SE::UI::ColorBlock colors = control->get_colors();
    colors.set_colorMultiplier(1.5f);
    control->set_colors(colors);
    StepFor(0.2);
    EXPECT_COLOR_NEAR(Shown(control), SE::Color(1.5f, 1.5f, 1.5f, 1.5f));
    control->set_interactable(false);
    const SE::Color disabled = colors.get_disabledColor() * 1.5f;
    Step(0.05);
    const SE::Color half = Shown(control);
    EXPECT_GT(half.a, disabled.a);
    EXPECT_LT(half.a, 1.5f);
    StepFor(0.06);
    EXPECT_COLOR_NEAR(Shown(control), disabled);
    EXPECT_GT(Shown(control).r, 1.0f) << "the product is not clamped";
    control->set_enabled(false);
    EXPECT_COLOR_NEAR(Shown(control), SE::Color(1, 1, 1, 1));
}

// Guards the canvas-group walk: a group that is not interactable disables the controls below; a nearer group that
// ignores its parents stops the walk, but its own interactable still counts. The look follows at once on a change.
TEST_F(SelectableTest, CanvasGroupsDisableUntilAGroupIgnoresItsParents)
{
    Orrin::GameObject* outer = MakeObject("Outer");
    Orrin::GameObject* inner = MakeObject("Inner", outer);
    auto* control = Control<Selectable>("Control", 0, 0, inner);
    auto* outerGroup = static_cast<UI::CanvasGroup*>(AddComponentToGameObject(outer, UI::CanvasGroup::kClassID));
    auto* innerGroup = static_cast<UI::CanvasGroup*>(AddComponentToGameObject(inner, UI::CanvasGroup::kClassID));
    struct Case
    {
        bool outerInteractable, innerIgnores, innerInteractable, interactable;
    };
    for (const Case& c : {Case{false, false, true, false}, Case{false, true, true, true}, Case{true, true, false, false},
                          Case{true, false, true, true}})
    {
        outerGroup->SetInteractable(c.outerInteractable);
        innerGroup->SetIgnoreParentGroups(c.innerIgnores);
        innerGroup->SetInteractable(c.innerInteractable);
        innerGroup->NotifyGroupChanged();
        EXPECT_EQ(control->IsInteractable(), c.interactable)
            << c.outerInteractable << c.innerIgnores << c.innerInteractable;
    }
    outerGroup->SetInteractable(false);
    outerGroup->NotifyGroupChanged();
    StepFor(0.2);
    EXPECT_COLOR_NEAR(Shown(control), control->get_colors().get_disabledColor());
}

// Guards the directional search: the nearest, best aligned candidate wins, ties go to the one enabled first, a
// candidate exactly beside the start point is never taken, explicit mode answers its target even when null, and
// horizontal mode finds nothing up or down.
TEST_F(SelectableTest, NavigationScoresCandidates)
{
    auto* from = Control<Selectable>("From");
    auto* near = Control<Selectable>("Near", 150, 0);
    auto* twin = Control<Selectable>("Twin", 150, 0);
    auto* far = Control<Selectable>("Far", 300, 0);
    auto* beside = Control<Selectable>("Beside", 0, 150);
    (void)far;
    EXPECT_EQ(from->FindSelectableOnRight(), near) << "the earlier of two equal scores";
    EXPECT_EQ(from->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(from->FindSelectableOnUp(), beside);
    EXPECT_EQ(twin->FindSelectableOnLeft(), from) << "near shares its centre with the twin's: behind the start point";
    // A candidate straight above the right edge's middle has a dot product of 0 with a move to the right.
    auto* edge = Control<Selectable>("Edge", 50, 200);
    Place(Native(near), 0, -500, 10, 10);
    Place(Native(twin), 0, -500, 10, 10);
    Place(Native(far), 0, -500, 10, 10);
    (void)edge;
    EXPECT_EQ(from->FindSelectableOnRight(), nullptr);

    SE::UI::Navigation navigation = from->get_navigation();
    navigation.set_mode(NavigationMode::Explicit);
    navigation.set_selectOnUp(far);
    from->set_navigation(navigation);
    EXPECT_EQ(from->FindSelectableOnUp(), far);
    EXPECT_EQ(from->FindSelectableOnLeft(), nullptr);
    navigation.set_mode(NavigationMode::Horizontal);
    from->set_navigation(navigation);
    EXPECT_EQ(from->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(from->FindSelectableOnDown(), nullptr);
}

// Guards the interaction flags: only the left button presses; a press that moved off stays highlighted, a release
// over the control is highlighted; a press selects the control through the event system.
TEST_F(SelectableTest, PointerFlagsMakeTheState)
{
    auto* control = Control<Selectable>("Control");
    control->OnPointerDown(Pointer(ES::InputButton::Right));
    EXPECT_FALSE(control->get_isPointerDown());
    control->OnPointerEnter(Pointer());
    ES::PointerEventData* press = Pointer();
    press->m_PointerPress = control->get_gameObject().Get();
    control->OnPointerDown(press);
    EXPECT_EQ(control->get_currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), control->get_gameObject().Get());
    control->OnPointerExit(press);
    EXPECT_EQ(control->get_currentSelectionState(), SelectionState::Highlighted) << "pressed here, moved off";
    control->OnPointerEnter(press);
    control->OnPointerUp(press);
    EXPECT_EQ(control->get_currentSelectionState(), SelectionState::Highlighted) << "released over it";
    control->OnDeselect(press);
    control->OnPointerExit(press);
    EXPECT_EQ(control->get_currentSelectionState(), SelectionState::Normal);
}

// Guards the button: a left click or a submit invokes the click event, a right click or a submit on a button that
// is not interactable invokes nothing; after a submit the pressed look lasts one fade, then the current state's.
TEST_F(SelectableTest, ButtonClicksAndSubmitsWithAPressedFade)
{
    auto* button = Control<Button>("Button");
    int clicks = 0;
    button->get_onClick()->AddListener(SE::Events::OrrinAction<>::FromLambda([&] { ++clicks; }));
    button->OnPointerClick(Pointer(ES::InputButton::Right));
    button->OnPointerClick(Pointer());
    EXPECT_EQ(clicks, 1);
    StepFor(0.2);
    button->OnSubmit(Pointer());
    EXPECT_EQ(clicks, 2);
    Step(0.05);
    Step(0.05);
    EXPECT_COLOR_NEAR(Shown(button), button->get_colors().get_pressedColor());
    StepFor(0.3);
    EXPECT_COLOR_NEAR(Shown(button), button->get_colors().get_normalColor());
    button->set_interactable(false);
    button->OnSubmit(Pointer());
    button->OnPointerClick(Pointer());
    EXPECT_EQ(clicks, 2);
}

// Guards the toggles and their group: setting the current value invokes nothing; in a group without switching off
// the only toggle on stays on and still reports true; the previous toggle reports false before the new one reports
// true; an unregistered toggle is refused with the argument error; SetAllTogglesOff turns all off and restores the
// group's setting.
TEST_F(SelectableTest, TogglesInAGroup)
{
    auto* group = AddScript<ToggleGroup>(MakeObject("Group"));
    Strings log;
    auto makeToggle = [&](const char* name) {
        auto* toggle = Control<Toggle>(name);
        toggle->onValueChanged->AddListener(SE::Events::OrrinAction<bool>::FromLambda(
            [&log, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); }));
        toggle->set_group(group);
        return toggle;
    };
    Toggle* a = makeToggle("a");
    Toggle* b = makeToggle("b");
    a->set_isOn(true);
    log.clear();
    a->set_isOn(true);
    EXPECT_TRUE(log.empty());
    a->OnPointerClick(Pointer());
    EXPECT_TRUE(a->get_isOn());
    EXPECT_EQ(log, (Strings{"a on"}));
    log.clear();
    b->set_isOn(true);
    EXPECT_EQ(log, (Strings{"a off", "b on"}));
    auto* stranger = Control<Toggle>("stranger");
    EXPECT_EQ(RaisedMessage([&] { group->NotifyToggleOn(stranger); }),
              "Toggle stranger (OrrinEngine.UI.Toggle) is not part of ToggleGroup Group (OrrinEngine.UI.ToggleGroup)");
    EXPECT_TRUE(b->get_isOn()) << "the failed call changed nothing";
    group->SetAllTogglesOff();
    EXPECT_FALSE(a->get_isOn());
    EXPECT_FALSE(b->get_isOn());
    EXPECT_FALSE(group->get_allowSwitchOff());
}
} // namespace
