#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/ActiveAnimation.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIPlayAnimation.h"

#include <gtest/gtest.h>

#include <vector>

// The legacy animation driver on a one-second default clip that moves its object from x 0 to x 10, advanced by the
// player's frames of 0.1 s.

namespace ActiveAnimationTestsLocal
{
using UiToolkit::ActiveAnimation;
using UiToolkit::AnimationOrTweenDirection;
using UiToolkit::AnimationOrTweenDisableCondition;
using UiToolkit::AnimationOrTweenEnableCondition;
using UiToolkit::EventDelegate;

int g_AnimationFinishes = 0;

class ActiveAnimationTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        Animation::InitializeClass();
        g_AnimationFinishes = 0;
        m_Object = CreateGameObjectWithTransform("Mover", true);
        m_Made.push_back(m_Object->GetInstanceID());
        auto* animation = static_cast<::Animation*>(AddComponentToGameObject(m_Object, ::Animation::kClassID));
        AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
        m_Made.push_back(clip->GetInstanceID());
        clip->SetName("Slide");
        AnimationClip::Vector3Curve record;
        record.path = "";
        KeyframeTpl<Vector3f> start(0.0f, Vector3f(0, 0, 0));
        KeyframeTpl<Vector3f> end(1.0f, Vector3f(10, 0, 0));
        start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(10, 0, 0);
        record.curve.AddKey(start);
        record.curve.AddKey(end);
        record.curve.InvalidateCache();
        clip->GetPositionCurves().push_back(record);
        clip->ClipWasModified(false);
        animation->SetClips({PPtr<AnimationClip>(clip)});
        animation->SetClip(clip);
        m_Animation = reinterpret_cast<OrrinEngine::Animation*>(GetOrCreateScriptingWrapper(animation));
    }
    void TearDown() override
    {
        OrrinEngine::Time::set_timeScale(1.0f);
        for (int id : m_Made)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
        GetGlobalCallbacks()[kCallbackAnimationReset].Invoke();
        Animation::CleanupClass();
        UiToolkitSceneTest::TearDown();
    }
    float X() { return m_Animation->get_transform()->get_localPosition().x; }
    ScriptRuntime::Ref<OrrinEngine::GameObject> Go() { return m_Animation->get_gameObject(); }

    Orrin::GameObject* m_Object = nullptr;
    OrrinEngine::Animation* m_Animation = nullptr;
    std::vector<int> m_Made;
};

// Reversing a clip that has not run starts it from its end; it runs back on its own, tells its delegates
// once with `current` naming it, and deactivates the object after finishing in reverse.
TEST_F(ActiveAnimationTest, ReverseFromTheStartRunsBackFromTheEnd)
{
    ActiveAnimation* aa = ActiveAnimation::Play(m_Animation, System::String::New("Slide"),
                                                AnimationOrTweenDirection::Reverse,
                                                AnimationOrTweenEnableCondition::DoNothing,
                                                AnimationOrTweenDisableCondition::DisableAfterReverse);
    ASSERT_NE(aa, nullptr);
    EventDelegate::Add(aa->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_AnimationFinishes += ActiveAnimation::current ? 1 : 100;
                       }));
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    EXPECT_TRUE(aa->get_isPlaying());
    Step(4, 0.1);
    EXPECT_NEAR(X(), 6.0f, 1e-2f);
    EXPECT_TRUE(Go()->get_activeSelf());
    EXPECT_EQ(g_AnimationFinishes, 0);
    Step(8, 0.1);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    EXPECT_EQ(g_AnimationFinishes, 1);
    EXPECT_EQ(ActiveAnimation::current, nullptr);
    EXPECT_FALSE(Go()->get_activeSelf());
}

// The driver runs on real time: with the game paused the clip still advances, and finishing in the other
// direction than the disabling one leaves the object active.
TEST_F(ActiveAnimationTest, AdvancesWhileTheGameIsPaused)
{
    OrrinEngine::Time::set_timeScale(0.0f);
    ActiveAnimation* aa =
        ActiveAnimation::Play(m_Animation, nullptr, AnimationOrTweenDirection::Forward,
                              AnimationOrTweenEnableCondition::DoNothing,
                              AnimationOrTweenDisableCondition::DisableAfterReverse);
    ASSERT_NE(aa, nullptr);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    Step(5, 0.1);
    EXPECT_NEAR(X(), 5.0f, 1e-2f);
    Step(6, 0.1);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    EXPECT_FALSE(aa->get_isPlaying());
    EXPECT_TRUE(Go()->get_activeSelf());
}

// An inactive object plays only when the condition activates it.
TEST_F(ActiveAnimationTest, InactiveObjectPlaysOnlyWhenEnabledFirst)
{
    Go()->SetActive(false);
    EXPECT_EQ(ActiveAnimation::Play(m_Animation, AnimationOrTweenDirection::Forward), nullptr);
    EXPECT_FALSE(Go()->get_activeSelf());
    EXPECT_NE(ActiveAnimation::Play(m_Animation, nullptr, AnimationOrTweenDirection::Forward,
                                    AnimationOrTweenEnableCondition::EnableThenPlay,
                                    AnimationOrTweenDisableCondition::DoNotDisable),
              nullptr);
    EXPECT_TRUE(Go()->get_activeSelf());
}

// A click trigger plays the clip and runs its delegates once at the end with `current` naming the trigger; a
// toggling trigger plays the next click back.
TEST_F(ActiveAnimationTest, ClickTriggerPlaysAndToggleReturns)
{
    auto* play = Go()->AddComponent<UiToolkit::UIPlayAnimation>().Get();
    play->target = m_Animation;
    play->playDirection = AnimationOrTweenDirection::Toggle;
    EventDelegate::Add(play->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_AnimationFinishes += UiToolkit::UIPlayAnimation::current ? 1 : 100;
                       }));
    Step(1, 0.1);
    play->OnClick();
    Step(11, 0.1);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    EXPECT_EQ(g_AnimationFinishes, 1);
    EXPECT_EQ(UiToolkit::UIPlayAnimation::current, nullptr);
    play->OnClick();
    Step(5, 0.1);
    EXPECT_NEAR(X(), 5.0f, 1e-2f);
    Step(6, 0.1);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    EXPECT_EQ(g_AnimationFinishes, 2);
}
}
