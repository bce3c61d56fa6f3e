#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIPanel.h"

#include <gtest/gtest.h>

#include <cmath>

// Pivots, rectangle constraints and the bounds of the widgets under a transform.

namespace DORUMathTestsLocal
{
using OrrinEngine::Bounds;
using OrrinEngine::Transform;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using UiToolkit::DORUMath;
using UiToolkit::Pivot;

TEST(DORUMathTest, PivotOffsetsRoundTripAndInBetweenIsTheCentre)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(DORUMath::GetPivot(DORUMath::GetPivotOffset(Pivot(i))), Pivot(i)) << i;
    EXPECT_EQ(DORUMath::GetPivotOffset(Pivot::TopLeft), Vector2(0, 1));
    EXPECT_EQ(DORUMath::GetPivotOffset(Pivot::BottomRight), Vector2(1, 0));
    EXPECT_EQ(DORUMath::GetPivot(Vector2(0.3f, 0.7f)), Pivot::Center);
}

// Content inside moves in; content larger than the area may not leave its grown area.
TEST(DORUMathTest, ConstrainRect)
{
    const struct
    {
        float minX, maxX, areaMin, areaMax, expected;
    } cases[] = {
        {0, 10, 2, 20, 2}, {15, 25, 2, 20, -5}, {5, 10, 2, 20, 0},
        {0, 30, 0, 20, 0}, {5, 35, 0, 20, -5},  {20, 50, 0, 20, -20},
    };
    for (const auto& c : cases)
    {
        const Vector2 offset = DORUMath::ConstrainRect(Vector2(c.minX, 0), Vector2(c.maxX, 1), Vector2(c.areaMin, 0),
                                                       Vector2(c.areaMax, 1));
        EXPECT_FLOAT_EQ(offset.x, c.expected) << c.minX << ".." << c.maxX;
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
    }
}

class WidgetBoundsTest : public UiToolkitSceneTest
{
};

// Widgets below count by their pivots, positions and scales; inactive ones only when asked; a clipped panel
// stands for its content and a disabled one hides it.
TEST_F(WidgetBoundsTest, RelativeBoundsOfTheWidgetsBelow)
{
    Transform* root = AddChild("Root", nullptr);
    AddWidget("A", root, 100, 40, Pivot::Center);
    Transform* scaled = AddWidget("B", root, 10, 10, Pivot::BottomLeft, Vector3(200, 0, 0))->get_transform().Get();
    scaled->set_localScale(Vector3(2, 3, 1));
    Bounds b = DORUMath::CalculateRelativeWidgetBounds(root);
    EXPECT_EQ(b.get_min(), Vector3(-50, -20, 0));
    EXPECT_EQ(b.get_max(), Vector3(220, 30, 0));

    UiToolkit::UIWidget* hidden = AddWidget("Hidden", root, 10, 10, Pivot::TopRight, Vector3(-300, 0, 0));
    hidden->get_gameObject()->SetActive(false);
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(root).get_min(), Vector3(-50, -20, 0));
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(root, true).get_min(), Vector3(-310, -20, 0));

    UiToolkit::UIPanel* panel = AddComponentOn<UiToolkit::UIPanel>("Panel", root);
    AddWidget("Far", panel->get_transform().Get(), 10, 10, Pivot::Center, Vector3(0, 900, 0));
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(root).get_max(), Vector3(220, 905, 0));
    panel->set_clipping(UiToolkit::Clipping::SoftClip);
    panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 20, 100));
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(root).get_max(), Vector3(220, 50, 0));
    panel->set_enabled(false);
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(root).get_max(), Vector3(220, 30, 0));

    // Measured from another transform's space, and nothing at all without widgets.
    Transform* other = AddChild("Other", nullptr);
    other->set_localPosition(Vector3(10, 0, 0));
    EXPECT_EQ(DORUMath::CalculateRelativeWidgetBounds(other, root).get_min(), Vector3(-60, -20, 0));
    b = DORUMath::CalculateRelativeWidgetBounds(other);
    EXPECT_EQ(b.get_center(), Vector3());
    EXPECT_EQ(b.get_size(), Vector3());
}

}

namespace DORUMathTestsLocal
{
using UiToolkit::DORUMath;

// Time goes in whole milliseconds, capped at one second.
TEST(DORUMathTest, SpringsStepByMilliseconds)
{
    EXPECT_FLOAT_EQ(DORUMath::SpringLerp(100, 0), 0.0f);
    EXPECT_FLOAT_EQ(DORUMath::SpringLerp(100, 0.001f), 0.1f);
    EXPECT_FLOAT_EQ(DORUMath::SpringLerp(5, 5), DORUMath::SpringLerp(5, 1));
    EXPECT_FLOAT_EQ(DORUMath::SpringLerp(10, 20, 100, 0.002f), 10 + 10 * (1 - 0.9f * 0.9f));

    // One millisecond at strength 100 keeps 0.9 of the velocity and covers 0.06 x (0.9 - 1) / ln 0.9 of it.
    OrrinEngine::Vector3 velocity(10, -20, 0);
    const OrrinEngine::Vector3 covered = DORUMath::SpringDampen(velocity, 100, 0.001f);
    EXPECT_EQ(velocity, OrrinEngine::Vector3(9, -18, 0));
    const float f = 0.06f * (0.9f - 1.0f) / std::log(0.9f);
    EXPECT_EQ(covered, OrrinEngine::Vector3(10 * f, -20 * f, 0));
}

}

namespace DORUMathTestsLocal
{
// A strength of 0 or 1000 and more has no decay to speak of; either used to give NaN positions.
TEST(DORUMathTest, SpringDampenStaysFiniteAtAnyStrength)
{
    for (float strength : {-5.0f, 0.0f, 0.001f, 999.0f, 1000.0f, 5000.0f})
    {
        OrrinEngine::Vector2 velocity(10, -20);
        const OrrinEngine::Vector2 covered = DORUMath::SpringDampen(velocity, strength, 0.016f);
        EXPECT_TRUE(std::isfinite(covered.x) && std::isfinite(covered.y)) << strength;
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << strength;
        EXPECT_LE(std::fabs(velocity.x), 10.0f) << strength;
    }
}

}
