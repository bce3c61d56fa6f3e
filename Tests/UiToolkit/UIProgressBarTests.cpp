#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISavedOption.h"
#include "UiToolkit/UIScrollBar.h"
#include "UiToolkit/UIToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Bars, toggles and the saved options that keep them: stepped values, change delegates that do not re-enter,
// radio groups, and the preferences entries.

namespace UIProgressBarTestsLocal
{
using OrrinEngine::PlayerPrefs;
using UiToolkit::EventDelegate;
using UiToolkit::UIProgressBar;
using UiToolkit::UIScrollBar;
using UiToolkit::UIToggle;

std::vector<std::string> g_Calls;

class UIProgressBarTest : public UiToolkitSceneTest
{
protected:
    template <class Bar = UIProgressBar>
    Bar* MakeBar(const char* name)
    {
        Bar* bar = AddComponentOn<Bar>(name);
        bar->mFG = AddWidget("Foreground", bar->get_transform().Get(), 200, 20, UiToolkit::Pivot::Left);
        return bar;
    }
    // A delegate that records its name each time it runs.
    static EventDelegate::Callback* Recorder(const char* name)
    {
        static std::vector<std::string> names;
        names.push_back(name);
        const size_t index = names.size() - 1;
        return EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
            [index] { g_Calls.push_back(names[index]); });
    }
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        g_Calls.clear();
    }
};

// The value snaps to the steps; a write that leaves the stepped value where it was changes the raw value only
// and runs nothing. Out-of-range writes clamp.
TEST_F(UIProgressBarTest, SteppedValues)
{
    const struct
    {
        int steps;
        float before;
        float write;
        float raw;
        float read;
        size_t delegates;
    } cases[] = {
        {5, 1.0f, 0.3f, 0.3f, 0.25f, 1},
        {5, 0.3f, 0.35f, 0.35f, 0.25f, 0},
        {3, 1.0f, 0.25f, 0.25f, 0.5f, 1},
        {0, 0.5f, -1.0f, 0.0f, 0.0f, 1},
        {1, 0.5f, 2.0f, 1.0f, 1.0f, 1},
    };
    for (const auto& c : cases)
    {
        UIProgressBar* bar = MakeBar("Bar");
        bar->numberOfSteps = c.steps;
        bar->mValue = c.before;
        EventDelegate::Add(bar->onChange, Recorder("change"));
        g_Calls.clear();
        bar->set_value(c.write);
        EXPECT_EQ(bar->mValue, c.raw) << c.steps << " " << c.write;
        EXPECT_FLOAT_EQ(bar->get_value(), c.read) << c.steps << " " << c.write;
        EXPECT_EQ(g_Calls.size(), c.delegates) << c.steps << " " << c.write;
    }
}

// A change made from inside a bar's change delegate, to that bar or another, updates it but runs no delegates.
TEST_F(UIProgressBarTest, NoDelegatesFromInsideADelegate)
{
    static UIProgressBar* s_Other = nullptr;
    UIProgressBar* first = MakeBar("First");
    s_Other = MakeBar("Second");
    EventDelegate::Add(first->onChange, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_Calls.push_back("first");
                           s_Other->set_value(0.5f);
                           UIProgressBar::current->set_value(0.2f);
                       }));
    EventDelegate::Add(s_Other->onChange, Recorder("second"));
    first->set_value(0.75f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first"}));
    EXPECT_FLOAT_EQ(s_Other->get_value(), 0.5f);
    EXPECT_FLOAT_EQ(first->get_value(), 0.2f);
    EXPECT_EQ(UIProgressBar::current, nullptr);
    s_Other = nullptr;
}

// A label told by the bar's change delegates shows its value, as a number with two decimals or a percentage
// rounded half away from zero; called with no bar running its delegates it keeps its text.
TEST_F(UIProgressBarTest, LabelsShowTheValueThroughTheirHandlers)
{
    UIProgressBar* bar = MakeBar("Bar");
    auto* number = AddComponentOn<UiToolkit::UILabel>("Number");
    auto* percent = AddComponentOn<UiToolkit::UILabel>("Percent");
    EventDelegate::Add(bar->onChange, ScriptRuntime::New<EventDelegate>(number, System::String::New("SetCurrentProgress")));
    EventDelegate::Add(bar->onChange, ScriptRuntime::New<EventDelegate>(percent, System::String::New("SetCurrentPercent")));
    const struct
    {
        float value;
        const char* number;
        const char* percent;
    } cases[] = {{0.25f, "0.25", "25%"}, {0.125f, "0.13", "13%"}, {0.0f, "0.00", "0%"}, {1.0f, "1.00", "100%"}};
    for (const auto& c : cases)
    {
        bar->set_value(c.value);
        EXPECT_EQ(number->get_text()->ToUtf8(), c.number) << c.value;
        EXPECT_EQ(percent->get_text()->ToUtf8(), c.percent) << c.value;
    }
    percent->SetCurrentPercent();
    number->SetCurrentSelection();
    EXPECT_EQ(percent->get_text()->ToUtf8(), "100%");
    EXPECT_EQ(number->get_text()->ToUtf8(), "1.00");
}

// Alpha 0 turns the widgets' colliders off, so a faded bar catches no touches; any visible alpha turns them on.
TEST_F(UIProgressBarTest, AlphaSwitchesTheColliders)
{
    UIProgressBar* bar = MakeBar("Bar");
    bar->mBG = AddWidget("Background", bar->get_transform().Get(), 200, 20);
    auto* fg = bar->mFG->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    auto* bg = bar->mBG->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    bar->set_alpha(0.0f);
    EXPECT_FALSE(fg->get_enabled());
    EXPECT_FALSE(bg->get_enabled());
    bar->set_alpha(0.01f);
    EXPECT_TRUE(fg->get_enabled());
    EXPECT_TRUE(bg->get_enabled());
}

// A full-size scroll bar has no track left to travel: a point on it reads the current value. A smaller bar maps
// the track shortened by half a bar at each end.
TEST_F(UIProgressBarTest, ScrollBarTrackIsShortenedByTheBar)
{
    UIScrollBar* bar = MakeBar<UIScrollBar>("Bar");
    bar->mValue = 0.4f;
    bar->mSize = 1.0f;
    EXPECT_FLOAT_EQ(bar->LocalToValue(OrrinEngine::Vector2(150, 0)), 0.4f);
    bar->mSize = 0.5f;
    // The foreground spans 0..200: the usable track is 50..150.
    EXPECT_FLOAT_EQ(bar->LocalToValue(OrrinEngine::Vector2(50, 0)), 0.0f);
    EXPECT_FLOAT_EQ(bar->LocalToValue(OrrinEngine::Vector2(125, 0)), 0.75f);
}

class UIToggleTest : public UIProgressBarTest
{
protected:
    UIToggle* Toggle(const char* name, int group, bool startsActive)
    {
        UIToggle* t = AddComponentOn<UIToggle>(name);
        t->group = group;
        t->startsActive = startsActive;
        t->instantTween = true;
        EventDelegate::Add(t->onChange, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                               g_Calls.push_back(UIToggle::current->get_gameObject()->get_name()->ToUtf8() +
                                                 (UIToggle::current->get_value() ? " on" : " off"));
                           }));
        return t;
    }
};

// Start applies and reports the start state; checking a toggle of a group unchecks the others first, which
// report before it; a checked toggle of a group stays checked when clicked.
TEST_F(UIToggleTest, RadioGroup)
{
    UIToggle* a = Toggle("A", 1, true);
    UIToggle* b = Toggle("B", 1, false);
    Step();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A on", "B off"}));
    g_Calls.clear();
    b->OnClick();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A off", "B on"}));
    g_Calls.clear();
    b->OnClick();
    EXPECT_TRUE(b->get_value());
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(UIToggle::GetActiveToggle(1), b);
    EXPECT_FALSE(a->get_value());
}

// A validator that says no keeps the state and reports nothing.
TEST_F(UIToggleTest, ValidatorRefuses)
{
    UIToggle* t = Toggle("T", 0, false);
    Step();
    g_Calls.clear();
    t->validator = UIToggle::Validate::FromLambda<UIToggle::Validate>([](bool) { return false; });
    t->OnClick();
    EXPECT_FALSE(t->get_value());
    EXPECT_TRUE(g_Calls.empty());
}

// Saved options keep a toggle as 1 or 0 and a bar as its stepped value under "DORU State: " and the object's
// name, restore them on enable, and write every change back.
TEST_F(UIToggleTest, SavedOptionsUseTheObjectName)
{
    System::String* toggleKey = System::String::New("DORU State: Sound On");
    System::String* barKey = System::String::New("DORU State: Volume");
    PlayerPrefs::DeleteKey(toggleKey);
    PlayerPrefs::SetFloat(barKey, 0.75f);
    UIToggle* t = Toggle("Sound On", 0, true);
    t->get_gameObject()->AddComponent<UiToolkit::UISavedOption>();
    UIProgressBar* bar = MakeBar("Volume");
    bar->numberOfSteps = 5;
    bar->get_gameObject()->AddComponent<UiToolkit::UISavedOption>();
    Step();
    EXPECT_FLOAT_EQ(bar->get_value(), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt(toggleKey, -1), 1);
    t->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(toggleKey, -1), 0);
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(barKey, -1.0f), 0.25f);
    PlayerPrefs::DeleteKey(toggleKey);
    PlayerPrefs::DeleteKey(barKey);
}

}
