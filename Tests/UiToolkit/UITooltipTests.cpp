#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITooltip.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

// The tooltip window over a label without a camera, on frames of 1/60 s; the hovered object is set by the test.

namespace UITooltipTestsLocal
{
using UiToolkit::UICamera;
using UiToolkit::UITooltip;

class UITooltipTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        UICamera::ResetStaticState();
    }
    void TearDown() override
    {
        UICamera::ResetStaticState();
        UiToolkitSceneTest::TearDown();
    }
    UITooltip* Tooltip(const char* name)
    {
        OrrinEngine::Transform* window = AddChild(name, nullptr);
        UITooltip* tip = window->get_gameObject()->AddComponent<UITooltip>().Get();
        tip->text = AddComponentOn<UiToolkit::UILabel>("Text", window);
        tip->scalingTransitions = false;
        return tip;
    }
    static System::String* S(const char* s) { return System::String::New(s); }
};

// Shown, the fade climbs a sixth of the way per frame and the alpha is its square; `isVisible` follows the
// target, not the fade; a change of the hovered object fades it out without a call, and so does an empty text.
TEST_F(UITooltipTest, FadesWithTheHoverAndReportsItsTarget)
{
    OrrinEngine::GameObject* hovered = AddChild("Hovered", nullptr)->get_gameObject().Get();
    UICamera::hoveredObject = hovered;
    UITooltip* tip = Tooltip("Tip");
    Step(1, 1.0 / 60.0);
    EXPECT_FALSE(UITooltip::get_isVisible());
    UITooltip::ShowText(S("Jump"));
    EXPECT_TRUE(UITooltip::get_isVisible());
    EXPECT_EQ(ScriptRuntime::ToUtf8(tip->text->get_text()), "Jump");
    Step(1, 1.0 / 60.0);
    EXPECT_NEAR(tip->mCurrent, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(tip->text->get_alpha(), 1.0f / 36.0f, 1e-4f);
    Step(60, 1.0 / 60.0);
    EXPECT_EQ(tip->mCurrent, 1.0f);

    UICamera::hoveredObject = nullptr;
    Step(1, 1.0 / 60.0);
    EXPECT_FALSE(UITooltip::get_isVisible());
    EXPECT_LT(tip->mCurrent, 1.0f);

    UICamera::hoveredObject = hovered;
    UITooltip::Show(S("Again"));
    EXPECT_TRUE(UITooltip::get_isVisible());
    UITooltip::ShowText(S(""));
    EXPECT_FALSE(UITooltip::get_isVisible());
}

// Destroying a tooltip clears only its own registration: a later tooltip stays reachable.
TEST_F(UITooltipTest, DestroyingAnEarlierTooltipKeepsTheLaterOne)
{
    UITooltip* first = Tooltip("First");
    UITooltip* second = Tooltip("Second");
    EXPECT_EQ(UITooltip::mInstance, second);
    OrrinEngine::Object::DestroyImmediate(first->get_gameObject().Get());
    EXPECT_EQ(UITooltip::mInstance, second);
    UITooltip::ShowText(S("Still here"));
    EXPECT_TRUE(UITooltip::get_isVisible());
    OrrinEngine::Object::DestroyImmediate(second->get_gameObject().Get());
    EXPECT_EQ(UITooltip::mInstance, nullptr);
    UITooltip::ShowText(S("Nobody"));
    EXPECT_FALSE(UITooltip::get_isVisible());
}
}
