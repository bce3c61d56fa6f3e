#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIPlayTween.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// Tween triggers on a tapped widget, the rotation tween's two paths, and the toolkit helpers for widget
// depths, widget colliders and data files.

namespace UIPlayTweenTestsLocal
{
using OrrinEngine::TouchPhase;
using OrrinEngine::Vector3;
using UiToolkit::AnimationOrTweenDirection;
using UiToolkit::AnimationOrTweenDisableCondition;
using UiToolkit::AnimationOrTweenTrigger;
using UiToolkit::DORUTools;
using UiToolkit::EventDelegate;
using UiToolkit::UIPlayTween;

int g_PlayTweenFinishes = 0;

class UIPlayTweenTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        AddUICamera("UI Camera", 0);
        g_PlayTweenFinishes = 0;
    }
    void Tap()
    {
        Touch(1, TouchPhase::Began, 200, 200);
        Frame();
        Touch(1, TouchPhase::Ended, 200, 200);
        Frame();
    }
    template <class T>
    T* Idle(OrrinEngine::GameObject* go, float duration, int group)
    {
        T* tween = go->AddComponent<T>().Get();
        tween->duration = duration;
        tween->tweenGroup = group;
        tween->animationCurve = nullptr;
        tween->set_enabled(false);
        return tween;
    }
};

// A trigger beside a toggle follows its changes: an OnActivateTrue trigger plays when the toggle turns on, not
// when it turns off. The toggle is reached by its script names, so this runs once the toolkit's assembly has it.
TEST_F(UIPlayTweenTest, ActivationTriggerFollowsTheToggleBesideIt)
{
    ScriptRuntime::Class* toggleClass = UiToolkit::GetScriptImage()->FindClass("", "UIToggle");
    if (!toggleClass)
        GTEST_SKIP() << "the toolkit's assembly has no toggle";
    System::Type* toggleType = System::Type::GetTypeFromClass(toggleClass);
    OrrinEngine::GameObject* box = Widget("Box", 0, 0, 100, 100, 1)->get_gameObject().Get();
    auto* toggle = reinterpret_cast<System::Object*>(box->AddComponent(toggleType));
    OrrinEngine::GameObject* target = AddChild("Target", nullptr)->get_gameObject().Get();
    auto* move = Idle<UiToolkit::TweenPosition>(target, 0.2f, 0);
    move->to = Vector3(10, 0, 0);
    UIPlayTween* play = box->AddComponent<UIPlayTween>().Get();
    play->tweenTarget = target;
    play->trigger = AnimationOrTweenTrigger::OnActivateTrue;
    Frame();
    System::Reflection::PropertyInfo* value = toggleType->GetProperty(System::String::New("value"));
    ASSERT_NE(value, nullptr);
    value->SetValue(toggle, ScriptRuntime::Box(true));
    Frame();
    EXPECT_TRUE(move->get_enabled());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(move->get_enabled());
    value->SetValue(toggle, ScriptRuntime::Box(false));
    Frame();
    EXPECT_FALSE(move->get_enabled());
}

// A click plays the target's tweens of the trigger's group only; the delegates run once, when the last of
// them ends, with `current` naming the trigger, and the target goes inactive after finishing forward.
TEST_F(UIPlayTweenTest, ClickPlaysItsGroupAndDisablesTheTargetAtTheEnd)
{
    UiToolkit::UIWidget* button = Widget("Button", 0, 0, 100, 100, 1);
    OrrinEngine::GameObject* target = AddChild("Target", nullptr)->get_gameObject().Get();
    auto* move = Idle<UiToolkit::TweenPosition>(target, 0.2f, 3);
    move->to = Vector3(10, 0, 0);
    auto* grow = Idle<UiToolkit::TweenScale>(target, 0.4f, 3);
    grow->from = Vector3(1, 1, 1);
    grow->to = Vector3(2, 2, 2);
    auto* other = Idle<UiToolkit::TweenPosition>(target, 0.2f, 4);

    UIPlayTween* play = button->get_gameObject()->AddComponent<UIPlayTween>().Get();
    play->tweenTarget = target;
    play->tweenGroup = 3;
    play->disableWhenFinished = AnimationOrTweenDisableCondition::DisableAfterForward;
    EventDelegate::Add(play->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_PlayTweenFinishes += UIPlayTween::current ? 1 : 100;
                       }));
    Frame();
    Tap();
    EXPECT_TRUE(move->get_enabled());
    EXPECT_TRUE(grow->get_enabled());
    EXPECT_FALSE(other->get_enabled());
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_EQ(g_PlayTweenFinishes, 0);
    EXPECT_TRUE(target->get_activeSelf());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(g_PlayTweenFinishes, 1);
    EXPECT_EQ(UIPlayTween::current, nullptr);
    EXPECT_FALSE(target->get_activeSelf());
    EXPECT_EQ(target->get_transform()->get_localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(target->get_transform()->get_localScale(), Vector3(2, 2, 2));
}

// A press trigger plays forward on the press and back on the release; the reverse direction swaps the two.
TEST_F(UIPlayTweenTest, PressPlaysForwardThenBackAndReverseSwapsThem)
{
    for (AnimationOrTweenDirection direction : {AnimationOrTweenDirection::Forward, AnimationOrTweenDirection::Reverse})
    {
        UiToolkit::UIWidget* button = Widget("Button", 0, 0, 100, 100, 1);
        auto* move = Idle<UiToolkit::TweenPosition>(button->get_gameObject().Get(), 1.0f, 0);
        UIPlayTween* play = button->get_gameObject()->AddComponent<UIPlayTween>().Get();
        play->trigger = AnimationOrTweenTrigger::OnPress;
        play->playDirection = direction;
        Frame();
        const int pressSign = direction == AnimationOrTweenDirection::Forward ? 1 : -1;
        Touch(1, TouchPhase::Began, 200, 200);
        Frame();
        EXPECT_EQ(int(move->get_direction()), pressSign);
        Touch(1, TouchPhase::Ended, 200, 200);
        Frame();
        EXPECT_EQ(int(move->get_direction()), -pressSign);
        OrrinEngine::Object::DestroyImmediate(button->get_gameObject().Get());
        Frame();
    }
}

// From 0 to 270 degrees about z, halfway: the Euler path has turned 135 degrees, the quaternion path the short
// way round, 45 degrees backwards.
TEST_F(UIPlayTweenTest, RotationTakesTheEulerOrTheShortPath)
{
    for (bool quaternion : {false, true})
    {
        auto* turn = AddChild(quaternion ? "Short" : "Euler", nullptr)
                         ->get_gameObject()
                         ->AddComponent<UiToolkit::TweenRotation>()
                         .Get();
        turn->to = Vector3(0, 0, 270);
        turn->quaternionLerp = quaternion;
        turn->animationCurve = nullptr;
        turn->Sample(0.5f, false);
        const float z = turn->get_transform()->get_localRotation().get_eulerAngles().z;
        EXPECT_NEAR(z, quaternion ? 315.0f : 135.0f, 1e-2f) << quaternion;
    }
}

// Depths 12, 5, 9, 5 become 2, 0, 1, 0: equal depths stay equal and the gaps close.
TEST_F(UIPlayTweenTest, NormalizedDepthsCloseTheGaps)
{
    std::vector<UiToolkit::UIWidget*> widgets;
    auto* list = ScriptRuntime::ArrayOf<UiToolkit::UIWidget*>::New(4);
    const int depths[] = {12, 5, 9, 5};
    for (int i = 0; i < 4; ++i)
    {
        UiToolkit::UIWidget* w = AddWidget("W", m_Panel->get_transform().Get(), 10, 10);
        w->set_depth(depths[i]);
        widgets.push_back(w);
        (*list)[i] = w;
    }
    DORUTools::NormalizeWidgetDepths(list);
    std::vector<int> after;
    for (UiToolkit::UIWidget* w : widgets)
        after.push_back(w->get_depth());
    EXPECT_EQ(after, (std::vector<int>{2, 0, 1, 0}));
}

// A widget's box collider takes its size, flat in z, centred on its pivot-adjusted middle.
TEST_F(UIPlayTweenTest, WidgetColliderMatchesTheWidget)
{
    UiToolkit::UIWidget* w =
        AddWidget("Box", m_Panel->get_transform().Get(), 100, 40, UiToolkit::Pivot::BottomLeft, Vector3(0, 0, 0));
    DORUTools::AddWidgetCollider(w->get_gameObject().Get());
    auto box = w->get_gameObject()->GetComponent<OrrinEngine::BoxCollider>();
    ASSERT_TRUE(box.Get());
    EXPECT_EQ(box->get_size(), Vector3(100, 40, 0));
    EXPECT_EQ(box->get_center(), Vector3(50, 20, 0));
    w->set_width(60);
    DORUTools::UpdateWidgetCollider(w->get_gameObject().Get());
    EXPECT_EQ(box->get_size(), Vector3(60, 40, 0));
}

// Data files must be plain names inside the data folder: a path, a parent step or an empty name is refused
// with an error, and a plain name round-trips.
TEST_F(UIPlayTweenTest, DataFilesRefuseAnythingButAPlainName)
{
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(3);
    (*bytes)[0] = 7;
    (*bytes)[1] = 8;
    (*bytes)[2] = 9;
    {
        LogCapture log;
        for (const char* name : {"../escape.bin", "dir/file.bin", "dir\\file.bin", "..", ""})
        {
            EXPECT_FALSE(DORUTools::Save(System::String::New(name), bytes)) << name;
            EXPECT_EQ(DORUTools::Load(System::String::New(name)), nullptr) << name;
        }
        EXPECT_EQ(log.Errors().size(), 10u);
    }
    // The data folder is a fresh one of this test's.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ui-input-data-files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    struct DataFolderSwap
    {
        std::string& path = GetScriptPlatformServices().persistentDataPath;
        const std::string saved = path;
        ~DataFolderSwap() { path = saved; }
    } swap;
    swap.path = folder.string();
    System::String* plain = System::String::New("ui-input-test.bin");
    ASSERT_TRUE(DORUTools::Save(plain, bytes));
    auto* back = DORUTools::Load(plain);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_Length(), 3);
    EXPECT_EQ((*back)[2], 9);
    EXPECT_TRUE(std::filesystem::exists(folder / "ui-input-test.bin"));
    EXPECT_TRUE(DORUTools::Save(plain, nullptr));
    EXPECT_EQ(DORUTools::Load(plain), nullptr);
    std::filesystem::remove_all(folder);
    // A file that cannot be created is refused with the system's reason, naming the file but not the folder.
    LogCapture log;
    EXPECT_FALSE(DORUTools::Save(plain, bytes));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Unable to create 'ui-input-test.bin': ", 0), 0u) << log.Errors()[0];
    EXPECT_EQ(log.Errors()[0].find(folder.string()), std::string::npos) << log.Errors()[0];
}
}
