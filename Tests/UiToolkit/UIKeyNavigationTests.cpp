#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Input.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIButtonKeys.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIKeyBinding.h"
#include "UiToolkit/UIKeyNavigation.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Key navigation between stops on the 400 x 400 screen of the input fixture, and a key bound to a widget.

namespace UIKeyNavigationTestsLocal
{
using OrrinEngine::KeyCode;
using UiToolkit::UIKeyNavigation;
using Strings = std::vector<std::string>;

class UIKeyNavigationTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        m_Camera = AddUICamera("UI Camera", 0);
        m_Camera->useKeyboard = true;
    }
    UIKeyNavigation* Stop(const char* name, float x, float y)
    {
        UiToolkit::UIWidget* w = Widget(name, x, y, 20, 20, 1);
        return w->get_gameObject()->AddComponent<UIKeyNavigation>().Get();
    }
    static std::string Name(OrrinEngine::GameObject* go) { return go ? go->get_name()->ToUtf8() : "none"; }
    // The presses and clicks of the log, in order.
    static Strings Clicks()
    {
        Strings kept;
        for (const std::string& line : Take())
            if (line.find("OnPress") != std::string::npos || line.find("OnClick") != std::string::npos)
                kept.push_back(line);
        return kept;
    }
    void Press(KeyCode key)
    {
        Key(key, true);
        Frame(0.1);
        Key(key, false);
        Frame(0.1);
    }

    UiToolkit::UICamera* m_Camera = nullptr;
};

// The search to the right from a stop at the middle: a cone of 45 degrees either side, sideways distance
// weighing four times in the squared length, and a tie going to the stop enabled later.
TEST_F(UIKeyNavigationTest, SearchStaysInTheConeAndWeighsSidewaysDistance)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<float, float>> others;
        const char* expected;
    };
    const Case cases[] = {
        {"exactly 45 degrees qualifies", {{100.0f, 100.0f}}, "S0"},
        {"46 degrees does not", {{100.0f, 103.6f}}, "none"},
        {"behind is never chosen", {{-100.0f, 0.0f}}, "none"},
        {"sideways distance weighs four times", {{100.0f, 60.0f}, {150.0f, 0.0f}}, "S1"},
        {"a tie goes to the later stop", {{100.0f, 20.0f}, {100.0f, -20.0f}}, "S1"},
    };
    for (const Case& c : cases)
    {
        std::vector<OrrinEngine::GameObject*> made;
        UIKeyNavigation* centre = Stop("C", 0.0f, 0.0f);
        made.push_back(centre->get_gameObject().Get());
        for (size_t i = 0; i < c.others.size(); ++i)
            made.push_back(Stop(("S" + std::to_string(i)).c_str(), c.others[i].first, c.others[i].second)
                               ->get_gameObject()
                               .Get());
        EXPECT_EQ(Name(centre->GetRight()), c.expected) << c.what;
        // Switched off, the stops leave the list before the next case.
        for (OrrinEngine::GameObject* go : made)
            go->SetActive(false);
        EXPECT_EQ(UIKeyNavigation::GetList()->size, 0) << c.what;
    }
}

// A disabled button is passed over by the search but an explicit link to it is followed; a link to an inactive
// object falls back to the search unless the constraint forbids it.
TEST_F(UIKeyNavigationTest, LinksAndConstraints)
{
    UIKeyNavigation* centre = Stop("C", 0.0f, 0.0f);
    UIKeyNavigation* nearStop = Stop("Near", 100.0f, 0.0f);
    Stop("Far", 200.0f, 0.0f);
    Stop("Up", 0.0f, 100.0f);
    auto* button = nearStop->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
    button->set_isEnabled(false);
    EXPECT_EQ(Name(centre->GetRight()), "Far");
    centre->onRight = nearStop->get_gameObject().Get();
    EXPECT_EQ(Name(centre->GetRight()), "Near");

    UiToolkit::UIWidget* hidden = Widget("Hidden", 0.0f, 50.0f, 20, 20, 1);
    hidden->get_gameObject()->SetActive(false);
    centre->onUp = hidden->get_gameObject().Get();
    EXPECT_EQ(Name(centre->GetUp()), "Up");
    centre->constraint = UiToolkit::KeyNavigationConstraint::Horizontal;
    EXPECT_EQ(Name(centre->GetUp()), "none");
    EXPECT_EQ(Name(centre->GetRight()), "Near");
    centre->constraint = UiToolkit::KeyNavigationConstraint::Explicit;
    centre->onRight = nullptr;
    EXPECT_EQ(Name(centre->GetRight()), "none");
}

// The keys reach the selected stop through the UI camera: the arrows move one way each, tab tries right, down,
// up, left, and with shift left, up, down, right.
TEST_F(UIKeyNavigationTest, ArrowsAndTabMoveTheSelection)
{
    UIKeyNavigation* centre = Stop("C", 0.0f, 0.0f);
    Stop("Left", -100.0f, 0.0f);
    Stop("Right", 100.0f, 0.0f);
    Stop("Down", 0.0f, -100.0f);
    auto from = [&](KeyCode key, bool shift) {
        UiToolkit::UICamera::set_selectedObject(centre->get_gameObject().Get());
        if (shift)
            Key(KeyCode::LeftShift, true);
        Press(key);
        Key(KeyCode::LeftShift, false);
        Frame();
        return Name(UiToolkit::UICamera::get_selectedObject());
    };
    EXPECT_EQ(from(KeyCode::DownArrow, false), "Down");
    EXPECT_EQ(from(KeyCode::LeftArrow, false), "Left");
    EXPECT_EQ(from(KeyCode::UpArrow, false), "C");
    EXPECT_EQ(from(KeyCode::Tab, false), "Right");
    EXPECT_EQ(from(KeyCode::Tab, true), "Left");
}

// The older component moves its links into the navigation links when it is enabled; a link already set keeps
// its older twin.
TEST_F(UIKeyNavigationTest, OlderLinksAreUpgradedOnEnable)
{
    UiToolkit::UIWidget* a = Widget("A", 0.0f, 0.0f, 20, 20, 1);
    UiToolkit::UIWidget* b = Widget("B", 100.0f, 0.0f, 20, 20, 1);
    auto* target = b->get_gameObject()->AddComponent<UiToolkit::UIButtonKeys>().Get();
    a->get_gameObject()->SetActive(false);
    auto* keys = a->get_gameObject()->AddComponent<UiToolkit::UIButtonKeys>().Get();
    keys->selectOnRight = target;
    keys->selectOnUp = target;
    keys->onUp = a->get_gameObject().Get();
    a->get_gameObject()->SetActive(true);
    EXPECT_EQ(Name(keys->onRight), "B");
    EXPECT_TRUE(keys->selectOnRight == nullptr);
    EXPECT_EQ(Name(keys->onUp), "A");
    EXPECT_TRUE(keys->selectOnUp == target);
}

// A bound key presses and clicks its widget; with the modifier `None` it does nothing while shift is held, and a
// release whose press was blocked does not click.
TEST_F(UIKeyNavigationTest, BoundKeyPressesAndClicksWithoutModifiers)
{
    UiToolkit::UIWidget* w = Widget("G", 0.0f, 0.0f, 40, 40, 1);
    auto* binding = w->get_gameObject()->AddComponent<UiToolkit::UIKeyBinding>().Get();
    binding->keyCode = KeyCode::G;
    binding->modifier = UiToolkit::KeyBindingModifier::None;
    Frame();
    Take();
    Press(KeyCode::G);
    EXPECT_EQ(Clicks(), (Strings{"G:OnPress:true", "G:OnPress:false", "G:OnClick"}));
    Key(KeyCode::LeftShift, true);
    Press(KeyCode::G);
    EXPECT_EQ(Clicks(), Strings{});
    Key(KeyCode::G, true);
    Frame(0.1);
    Key(KeyCode::LeftShift, false);
    Frame(0.1);
    Key(KeyCode::G, false);
    Frame(0.1);
    EXPECT_EQ(Clicks(), Strings{});
}
} // namespace UIKeyNavigationTestsLocal
