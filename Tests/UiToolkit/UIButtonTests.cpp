#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/UI2DSprite.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIButtonActivate.h"
#include "UiToolkit/UIButtonMessage.h"
#include "UiToolkit/UIButtonOffset.h"
#include "UiToolkit/UIButtonScale.h"
#include "UiToolkit/UIEventListener.h"
#include "UiToolkit/UIForwardEvents.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIImageButton.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Buttons, their reactions and the event listener, driven by taps of the UI camera over a button centred on
// the screen.

namespace UIButtonTestsLocal
{
using OrrinEngine::Color;
using OrrinEngine::TouchPhase;
using OrrinEngine::Vector3;
using UiToolkit::UIButton;
using UiToolkit::UIButtonColorState;

int g_ButtonClicks = 0;

class UIButtonTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        AddUICamera("UI Camera", 0);
        m_Widget = Widget("Button", 0, 0, 100, 100, 1);
        g_ButtonClicks = 0;
    }
    OrrinEngine::GameObject* Go() { return m_Widget->get_gameObject().Get(); }
    void Tap()
    {
        Touch(1, TouchPhase::Began, 200, 200);
        Frame();
        Touch(1, TouchPhase::Ended, 200, 200);
        Frame();
    }

    UiToolkit::UIWidget* m_Widget = nullptr;
};

// A tap runs the click delegates with `current` naming the button; a disabled button takes no click, and its
// collider goes off with it.
TEST_F(UIButtonTest, TapRunsClickDelegatesUntilDisabled)
{
    UIButton* button = Go()->AddComponent<UIButton>().Get();
    UiToolkit::EventDelegate::Add(button->onClick,
                                  UiToolkit::EventDelegate::Callback::FromLambda<UiToolkit::EventDelegate::Callback>(
                                      [] { g_ButtonClicks += UIButton::current ? 1 : 100; }));
    Frame();
    Tap();
    EXPECT_EQ(g_ButtonClicks, 1);
    EXPECT_EQ(UIButton::current, nullptr);
    button->set_isEnabled(false);
    auto* col = reinterpret_cast<OrrinEngine::Collider*>(button->get_collider());
    EXPECT_FALSE(col->get_enabled());
    EXPECT_EQ(button->get_state(), UIButtonColorState::Disabled);
    Tap();
    EXPECT_EQ(g_ButtonClicks, 1);
    button->set_isEnabled(true);
    EXPECT_EQ(button->get_state(), UIButtonColorState::Normal);
    Tap();
    EXPECT_EQ(g_ButtonClicks, 2);
}

// The colour states: a press tints towards `pressed`, a touch release returns to the normal colour (no hover
// under touch), and disabling the component snaps the colour back and stops the tween.
TEST_F(UIButtonTest, ColourFollowsThePressAndSnapsBackOnDisable)
{
    m_Widget->set_color(Color(1, 1, 1, 1));
    UIButton* button = Go()->AddComponent<UIButton>().Get();
    button->duration = 0.0f;
    Frame();
    Touch(1, TouchPhase::Began, 200, 200);
    Frame();
    EXPECT_EQ(button->get_state(), UIButtonColorState::Pressed);
    EXPECT_EQ(m_Widget->get_color(), button->pressed);
    Touch(1, TouchPhase::Ended, 200, 200);
    Frame();
    EXPECT_EQ(button->get_state(), UIButtonColorState::Normal);
    EXPECT_EQ(m_Widget->get_color(), Color(1, 1, 1, 1));
    button->duration = 1.0f;
    button->SetState(UIButtonColorState::Hover, false);
    Frame(0.25);
    EXPECT_NE(m_Widget->get_color(), button->hover);
    button->set_enabled(false);
    EXPECT_EQ(m_Widget->get_color(), Color(1, 1, 1, 1));
    EXPECT_FALSE(Go()->GetComponent<UiToolkit::TweenColor>()->get_enabled());
}

// The face follows the state: an empty hover or pressed sprite keeps the one showing, a pressed sprite shows while
// pressed, and a normal sprite set while pressed waits for the return to Normal.
TEST_F(UIButtonTest, SpritesFollowTheStateAndEmptyNamesKeepTheFace)
{
    auto* face = AddComponentOn<UiToolkit::UISprite>("Face");
    face->set_spriteName(System::String::New("Frame"));
    UIButton* button = face->get_gameObject()->AddComponent<UIButton>().Get();
    button->duration = 0.0f;
    Frame();
    auto shown = [&] { return ScriptRuntime::ToUtf8(face->get_spriteName()); };
    button->SetState(UIButtonColorState::Hover, true);
    EXPECT_EQ(shown(), "Frame");
    button->SetState(UIButtonColorState::Pressed, true);
    EXPECT_EQ(shown(), "Frame");
    button->pressedSprite = System::String::New("Box");
    button->SetState(UIButtonColorState::Normal, true);
    button->SetState(UIButtonColorState::Pressed, true);
    EXPECT_EQ(shown(), "Box");
    button->set_normalSprite(System::String::New("Circle"));
    EXPECT_EQ(shown(), "Box");
    button->SetState(UIButtonColorState::Normal, true);
    EXPECT_EQ(shown(), "Circle");
    // With the normal face showing, a new normal sprite shows at once.
    button->set_normalSprite(System::String::New("Star"));
    EXPECT_EQ(shown(), "Star");
}

// The image button swaps its child sprite by state: a press shows the pressed face even while disabled, a touch
// release the normal face, a disabled button the disabled one, and a name its atlas lacks leaves the face as it
// is; validating fills the empty faces with the sprite showing.
TEST_F(UIButtonTest, ImageButtonSwapsItsTargetsSpriteByState)
{
    auto* atlas = AddComponentOn<UiToolkit::UIAtlas>("Atlas");
    for (const char* name : {"Normal", "Hover", "Pressed", "Disabled"})
    {
        auto* data = ScriptRuntime::New<UiToolkit::UISpriteData>();
        data->name = System::String::New(name);
        data->SetRect(0, 0, 10, 10);
        atlas->mSprites->Add(data);
    }
    auto* face = AddComponentOn<UiToolkit::UISprite>("Face", m_Widget->get_transform().Get());
    face->mAtlas = atlas;
    face->mSpriteName = System::String::New("Normal");
    auto* image = Go()->AddComponent<UiToolkit::UIImageButton>().Get();
    EXPECT_EQ(image->target, face);
    image->pixelSnap = false;
    image->normalSprite = System::String::New("Normal");
    image->hoverSprite = System::String::New("Hover");
    image->pressedSprite = System::String::New("Pressed");
    image->disabledSprite = System::String::New("Disabled");
    auto shown = [&] { return ScriptRuntime::ToUtf8(face->get_spriteName()); };
    Frame();
    Touch(1, TouchPhase::Began, 200, 200);
    Frame();
    EXPECT_EQ(shown(), "Pressed");
    Touch(1, TouchPhase::Ended, 200, 200);
    Frame();
    EXPECT_EQ(shown(), "Normal");
    image->OnHover(true);
    EXPECT_EQ(shown(), "Hover");
    image->set_isEnabled(false);
    EXPECT_FALSE(reinterpret_cast<OrrinEngine::Collider*>(image->get_collider())->get_enabled());
    EXPECT_EQ(shown(), "Disabled");
    image->OnHover(true);
    EXPECT_EQ(shown(), "Disabled");
    image->OnPress(true);
    EXPECT_EQ(shown(), "Pressed");
    image->OnPress(false);
    EXPECT_EQ(shown(), "Disabled");
    image->SetSprite(System::String::New("Missing"));
    EXPECT_EQ(shown(), "Disabled");
    image->hoverSprite = nullptr;
    image->OnValidate();
    EXPECT_EQ(ScriptRuntime::ToUtf8(image->hoverSprite), "Disabled");
    EXPECT_EQ(ScriptRuntime::ToUtf8(image->normalSprite), "Normal");
}

// An engine-sprite face shows a sprite per state; a state without one keeps the face showing (hover falls back
// to the normal sprite).
TEST_F(UIButtonTest, EngineSpriteFaceFollowsTheState)
{
    std::vector<::Sprite*> natives;
    auto sprite = [&] {
        natives.push_back(CreateObjectFromCode<::Sprite>());
        return reinterpret_cast<OrrinEngine::Sprite*>(GetOrCreateScriptingWrapper(natives.back()));
    };
    OrrinEngine::Sprite* normal = sprite();
    OrrinEngine::Sprite* pressed = sprite();
    OrrinEngine::Sprite* disabled = sprite();
    auto* face = AddComponentOn<UiToolkit::UI2DSprite>("Face");
    face->set_sprite2D(normal);
    UIButton* button = face->get_gameObject()->AddComponent<UIButton>().Get();
    button->duration = 0.0f;
    button->pressedSprite2D = pressed;
    button->disabledSprite2D = disabled;
    Frame();
    std::vector<OrrinEngine::Sprite*> shown;
    for (UIButtonColorState state : {UIButtonColorState::Hover, UIButtonColorState::Pressed,
                                     UIButtonColorState::Disabled, UIButtonColorState::Normal})
    {
        button->SetState(state, true);
        shown.push_back(face->get_sprite2D());
    }
    EXPECT_EQ(shown, (std::vector<OrrinEngine::Sprite*>{normal, pressed, disabled, normal}));
    EXPECT_EQ(button->get_normalSprite2D(), normal);
    button->hoverSprite2D = sprite();
    button->SetState(UIButtonColorState::Hover, true);
    EXPECT_EQ(face->get_sprite2D(), button->hoverSprite2D);
    button->SetState(UIButtonColorState::Normal, true);
    for (::Sprite* native : natives)
        DestroyObjectImmediately(native);
}

// Scale reaction: hover 1.1, press 1.05, and back to the base scale on a touch release (no hover under
// touch); the offset reaction moves a pressed button by (2, -2, 0).
TEST_F(UIButtonTest, ReactionsScaleAndOffsetThePressedButton)
{
    UiToolkit::UIButtonScale* scale = Go()->AddComponent<UiToolkit::UIButtonScale>().Get();
    UiToolkit::UIButtonOffset* offset = Go()->AddComponent<UiToolkit::UIButtonOffset>().Get();
    scale->duration = 0.0f;
    offset->duration = 0.0f;
    Frame();
    scale->OnHover(true);
    EXPECT_EQ(m_Widget->get_transform()->get_localScale(), Vector3(1.1f, 1.1f, 1.1f));
    Touch(1, TouchPhase::Began, 200, 200);
    Frame();
    EXPECT_EQ(m_Widget->get_transform()->get_localScale(), Vector3(1.05f, 1.05f, 1.05f));
    EXPECT_EQ(m_Widget->get_transform()->get_localPosition(), Vector3(2, -2, 0));
    Touch(1, TouchPhase::Ended, 200, 200);
    Frame();
    EXPECT_EQ(m_Widget->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(m_Widget->get_transform()->get_localPosition(), Vector3(0, 0, 0));
}

// The event listener is added once and forwards with its own object first; an empty callback does nothing.
TEST_F(UIButtonTest, EventListenerForwardsWithItsObject)
{
    using UiToolkit::UIEventListener;
    UIEventListener* listener = UIEventListener::Get(Go());
    EXPECT_EQ(UIEventListener::Get(Go()), listener);
    static OrrinEngine::GameObject* s_Clicked = nullptr;
    static bool s_Pressed = false;
    s_Clicked = nullptr;
    listener->onClick = UIEventListener::VoidDelegate::FromLambda<UIEventListener::VoidDelegate>(
        [](OrrinEngine::GameObject* go) { s_Clicked = go; });
    listener->onPress = UIEventListener::BoolDelegate::FromLambda<UIEventListener::BoolDelegate>(
        [](OrrinEngine::GameObject*, bool state) { s_Pressed = state; });
    Frame();
    Touch(1, TouchPhase::Began, 200, 200);
    Frame();
    EXPECT_TRUE(s_Pressed);
    Touch(1, TouchPhase::Ended, 200, 200);
    Frame();
    EXPECT_FALSE(s_Pressed);
    EXPECT_EQ(s_Clicked, Go());
}

// A tap activates or deactivates the target, sends a message by name to a target and its active children with
// the button as the argument, and forwards the chosen notifications; an empty name sends nothing.
TEST_F(UIButtonTest, ClicksActivateSendAndForward)
{
    UiToolkit::UIWidget* target = Widget("Target", 150, 150, 10, 10, 0);
    UiToolkit::UIWidget* child = Widget("Child", 150, 150, 10, 10, 0, target->get_transform().Get());
    UiToolkit::UIWidget* hidden = Widget("Hidden", 150, 150, 10, 10, 0, target->get_transform().Get());
    hidden->get_gameObject()->SetActive(false);
    UiToolkit::UIWidget* shown = Widget("Shown", -150, -150, 10, 10, 0);
    shown->get_gameObject()->SetActive(false);

    auto* activate = Go()->AddComponent<UiToolkit::UIButtonActivate>().Get();
    activate->target = shown->get_gameObject().Get();
    auto* message = Go()->AddComponent<UiToolkit::UIButtonMessage>().Get();
    message->target = target->get_gameObject().Get();
    message->functionName = System::String::New("OnDrop");
    message->includeChildren = true;
    auto* empty = Go()->AddComponent<UiToolkit::UIButtonMessage>().Get();
    empty->target = target->get_gameObject().Get();
    auto* forward = Go()->AddComponent<UiToolkit::UIForwardEvents>().Get();
    forward->target = child->get_gameObject().Get();
    forward->onPress = true;
    Frame();
    Take();
    Tap();
    EXPECT_TRUE(shown->get_gameObject()->get_activeSelf());
    const std::vector<std::string> log = Take();
    for (const char* line : {"Target:OnDrop:Button", "Child:OnDrop:Button", "Child:OnPress:true", "Child:OnPress:false"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find("Hidden"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("Child:OnClick", 0), std::string::npos) << "only the press is forwarded";
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target:OnDrop:Button"), 1);
}

}
