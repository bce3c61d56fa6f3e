#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

// Edge anchors: what they store, which candidate they snap to, and moving an anchored rectangle.

namespace UIRectTestsLocal
{
using OrrinEngine::Vector3;
using UiToolkit::DORUMath;
using UiToolkit::UIRect;
using UiToolkit::UIWidget;

using AnchorPoint = UIRect::AnchorPoint;

class UIRectTest : public UiToolkitSceneTest
{
};

// Absolute offsets round halves up; of three candidates the one nearest its target wins, the last on a tie, but
// never a farther third one.
TEST_F(UIRectTest, AnchorPointsRoundAndSnapToTheNearest)
{
    AnchorPoint* a = ScriptRuntime::New<AnchorPoint>();
    const struct
    {
        float absolute;
        int stored;
    } rounding[] = {{2.5f, 3}, {-2.5f, -2}, {2.49f, 2}};
    for (const auto& r : rounding)
    {
        a->Set(0.5f, r.absolute);
        EXPECT_EQ(a->absolute, r.stored) << r.absolute;
    }
    const struct
    {
        float abs0, abs1, abs2;
        float relative;
        int absolute;
    } nearest[] = {{-3, 3, 10, 0, -3}, {-1, 3, 10, 0, -1}, {5, -2, 2, 1, 2}, {4, 9, 4, 1, 4}, {9, 8, 7, 1, 7}};
    for (const auto& n : nearest)
    {
        a->SetToNearest(n.abs0, n.abs1, n.abs2);
        EXPECT_EQ(a->relative, n.relative) << n.abs0 << " " << n.abs1 << " " << n.abs2;
        EXPECT_EQ(a->absolute, n.absolute) << n.abs0 << " " << n.abs1 << " " << n.abs2;
    }
}

// An anchor to a rectangle measures from the point `relative` of the way across its sides; without a camera a
// rectangle's sides are four copies of its position.
TEST_F(UIRectTest, MeasuringFromTheTargetsSides)
{
    UIWidget* target = AddWidget("Target", nullptr, 100, 40);
    UIWidget* w = AddWidget("W", nullptr, 10, 10);
    w->leftAnchor->Set(target->get_transform().Get(), 0.5f, 0);
    w->ResetAnchors();
    w->leftAnchor->SetHorizontal(nullptr, 20);
    EXPECT_EQ(w->leftAnchor->absolute, 20);
    w->leftAnchor->relative = 0;
    w->leftAnchor->SetHorizontal(nullptr, 20);
    EXPECT_EQ(w->leftAnchor->absolute, 70);

    UiToolkit::UIPanel* plain = AddComponentOn<UiToolkit::UIPanel>("Plain");
    plain->get_transform()->set_localPosition(Vector3(3, 4, 0));
    auto* sides = plain->GetSides(nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*sides)[i], Vector3(3, 4, 0)) << i;
}

// Moving a rectangle goes by whole pixels, halves up, and carries its anchors' offsets along.
TEST_F(UIRectTest, MoveRectCarriesTheAnchors)
{
    UIWidget* target = AddWidget("Target", nullptr, 100, 100);
    UIWidget* w = AddWidget("W", nullptr, 10, 10);
    w->leftAnchor->Set(target->get_transform().Get(), 0, 45);
    w->rightAnchor->Set(target->get_transform().Get(), 1, -45);
    w->ResetAnchors();
    DORUMath::MoveRect(w, 0.5f, -0.5f);
    EXPECT_EQ(w->get_transform()->get_localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(w->leftAnchor->absolute, 46);
    EXPECT_EQ(w->rightAnchor->absolute, -44);

    UIWidget* free = AddWidget("Free", nullptr, 10, 10);
    DORUMath::MoveRect(free, 2.4f, 2.6f);
    EXPECT_EQ(free->get_transform()->get_localPosition(), Vector3(2, 3, 0));
}

}
