#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/AnimatedProperties.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <vector>

// The position spring stepped by frames of 1/60 s, and the fields an animation clip drives into widgets.

namespace SpringPositionTestsLocal
{
using OrrinEngine::Vector3;
using UiToolkit::SpringPosition;

std::vector<SpringPosition*> g_SpringFinishes;

class SpringPositionTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        g_SpringFinishes.clear();
    }
    static SpringPosition::OnFinished* Recorder()
    {
        return SpringPosition::OnFinished::FromLambda<SpringPosition::OnFinished>(
            [] { g_SpringFinishes.push_back(SpringPosition::current); });
    }
    // The remaining distance before each frame until the spring stops, then the final x.
    std::vector<float> RunToTheEnd(SpringPosition* sp, bool worldSpace)
    {
        std::vector<float> remaining;
        OrrinEngine::Transform* t = sp->get_transform().Get();
        for (int i = 0; i < 2000 && sp->get_enabled(); ++i)
        {
            remaining.push_back(100.0f - (worldSpace ? t->get_position().x : t->get_localPosition().x));
            Step(1, 1.0 / 60.0);
        }
        remaining.push_back(100.0f - (worldSpace ? t->get_position().x : t->get_localPosition().x));
        return remaining;
    }
};

// Strength 10 at 1/60 s (17 steps of a millisecond) closes 1 - 0.99^17 of the distance per frame; from 100 the
// spring snaps once what remains is below 0.316 locally and 3.16 in world space, exactly onto the target,
// telling its listener once with `current` naming it.
TEST_F(SpringPositionTest, ClosesPerFrameAndSnapsRelativeToTheStart)
{
    for (bool worldSpace : {false, true})
    {
        OrrinEngine::Transform* t = AddChild(worldSpace ? "World" : "Local", nullptr);
        auto* sp = t->get_gameObject()->AddComponent<SpringPosition>().Get();
        sp->worldSpace = worldSpace;
        sp->set_enabled(false);
        SpringPosition::Begin(t->get_gameObject().Get(), Vector3(100, 0, 0), 10.0f);
        sp->onFinished = Recorder();
        Step(1, 1.0 / 60.0);
        EXPECT_NEAR(t->get_localPosition().x, 15.71f, 0.01f) << worldSpace;
        const std::vector<float> remaining = RunToTheEnd(sp, worldSpace);
        const float limit = worldSpace ? 3.1623f : 0.31623f;
        ASSERT_GE(remaining.size(), 2u);
        EXPECT_EQ(remaining.back(), 0.0f);
        const float beforeSnap = remaining[remaining.size() - 2];
        EXPECT_GT(beforeSnap, limit) << worldSpace;
        EXPECT_LE(beforeSnap * 0.8429f, limit * 1.001f) << worldSpace;
        EXPECT_EQ(g_SpringFinishes, (std::vector<SpringPosition*>{sp}));
        EXPECT_EQ(SpringPosition::current, nullptr);
        g_SpringFinishes.clear();
    }
}

// A spring begun where it stands snaps, tells and stops in its first update; callbacks attached before Begin are
// dropped by it; a retarget of a running spring keeps the threshold of the first, short hop, so it snaps
// closer to the new target than a fresh start would.
TEST_F(SpringPositionTest, BeginDropsCallbacksAndKeepsARunningThreshold)
{
    OrrinEngine::Transform* t = AddChild("Spring", nullptr);
    SpringPosition* sp = SpringPosition::Begin(t->get_gameObject().Get(), Vector3(), 10.0f);
    sp->onFinished = Recorder();
    Step(1, 1.0 / 60.0);
    EXPECT_FALSE(sp->get_enabled());
    EXPECT_EQ(g_SpringFinishes.size(), 1u);

    sp->onFinished = Recorder();
    SpringPosition::Begin(t->get_gameObject().Get(), Vector3(1, 0, 0), 10.0f);
    EXPECT_EQ(sp->onFinished, nullptr);
    Step(1, 1.0 / 60.0);
    SpringPosition::Begin(t->get_gameObject().Get(), Vector3(100, 0, 0), 10.0f);
    const std::vector<float> remaining = RunToTheEnd(sp, false);
    // A fresh start towards 100 would snap from about 0.37 away; the kept threshold is that of a distance of 1.
    EXPECT_LT(remaining[remaining.size() - 2], 0.004f);
    EXPECT_EQ(g_SpringFinishes.size(), 1u);
}

// The animated fields reach the widget after the frame: sizes to the nearest pixel, alpha into both the widget
// and the panel of one object.
TEST_F(SpringPositionTest, AnimatedFieldsReachTheWidget)
{
    UiToolkit::UIWidget* w = AddWidget("Animated", nullptr, 20, 20);
    auto* size = w->get_gameObject()->AddComponent<UiToolkit::AnimatedWidget>().Get();
    size->width = 10.5f;
    size->height = 10.49f;
    Step(1, 1.0 / 60.0);
    EXPECT_EQ(w->get_width(), 11);
    EXPECT_EQ(w->get_height(), 10);

    auto* panel = w->get_gameObject()->AddComponent<UiToolkit::UIPanel>().Get();
    auto* alpha = w->get_gameObject()->AddComponent<UiToolkit::AnimatedAlpha>().Get();
    alpha->alpha = 0.25f;
    Step(1, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(w->get_alpha(), 0.25f);
    EXPECT_FLOAT_EQ(panel->get_alpha(), 0.25f);
}
}
