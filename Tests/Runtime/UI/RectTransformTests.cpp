#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"

namespace
{
using UI::RectTransform;

struct RectLayoutCase
{
    Rectf parent;
    Vector2f anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
    Rectf inParent;
    Vector3f local;
    Rectf own;
};

class RectTransformTest : public CanvasTest
{
protected:
    // A parent whose rect is exactly the one given: pivot at its lower-left corner, anchors collapsed.
    RectTransform* MakeParent(const Rectf& rect)
    {
        RectTransform* parent = world.MakeRect("Parent");
        parent->SetPivot(Vector2f(-rect.x / rect.width, -rect.y / rect.height));
        parent->SetSizeDelta(Vector2f(rect.width, rect.height));
        parent->SetAnchoredPosition(Vector2f(0, 0));
        return parent;
    }
};

// Guards the layout against the parent rectangle: anchor points, size, pivot offset, the local position and the
// pivot-relative rect, for stretched and centred anchors.
TEST_F(RectTransformTest, RectFollowsAnchorsSizeAndPivot)
{
    const RectLayoutCase cases[] = {
        {Rectf(-50, -50, 100, 100), {0, 0}, {1, 1}, {-20, -20}, {0, 0}, {0.5f, 0.5f}, Rectf(-40, -40, 80, 80),
         Vector3f(0, 0, 0), Rectf(-40, -40, 80, 80)},
        {Rectf(0, 0, 200, 100), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 0}, {0, 0}, Rectf(110, 50, 100, 100),
         Vector3f(110, 50, 0), Rectf(0, 0, 100, 100)},
    };
    for (const RectLayoutCase& c : cases)
    {
        RectTransform* parent = MakeParent(c.parent);
        EXPECT_EQ(parent->GetRect(), c.parent);
        RectTransform* child = world.MakeRect("Child", parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetPivot(c.pivot);
        EXPECT_EQ(child->CalculateRectInParentSpace(), c.inParent);
        EXPECT_EQ(child->GetLocalPosition(), c.local);
        EXPECT_EQ(child->GetRect(), c.own);
    }
}

// Guards the tolerance that stops float drift from re-running layouts: 0.00001 is within max(1e-6 x |v|, 8e-5),
// 0.0001 is not.
TEST_F(RectTransformTest, SettersIgnoreChangesWithinTheTolerance)
{
    RectTransform* rect = world.MakeRect("Rect");
    rect->SetAnchoredPosition(Vector2f(0.00001f, 0));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(0, 0));
    rect->SetAnchoredPosition(Vector2f(0.0001f, 0));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(0.0001f, 0));
    EXPECT_NEAR(rect->GetLocalPosition().x, 0.0001f, 1e-6f);
}

// Guards the script's way of moving an element: a local position set from outside moves the anchored position
// by the same amount, while the rect transform's own layout moves (mask 0x40) leave it alone.
TEST_F(RectTransformTest, LocalMovesAreAbsorbedByTheAnchoredPosition)
{
    RectTransform* parent = MakeParent(Rectf(0, 0, 200, 100));
    RectTransform* child = world.MakeRect("Child", parent);
    child->SetAnchoredPosition(Vector2f(5, 5));
    child->SetLocalPosition(Vector3f(125, 65, 0));
    // The child sat at (105, 55); the move of (20, 10) lands on the anchored position.
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2f(25, 15));
    parent->SetSizeDelta(Vector2f(300, 100));
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2f(25, 15));
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(175, 65, 0));
}

// Guards the re-parenting that keeps world values: the rectangle keeps its size and place in the world.
TEST_F(RectTransformTest, ReparentingKeepsTheWorldRect)
{
    RectTransform* a = MakeParent(Rectf(0, 0, 200, 100));
    RectTransform* b = MakeParent(Rectf(-50, -50, 100, 100));
    b->SetLocalPosition(Vector3f(300, 40, 0));
    RectTransform* child = world.MakeRect("Child", a);
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(1, 1));
    child->SetSizeDelta(Vector2f(-20, -20));
    const Vector3f before = child->GetPosition();
    const Rectf rectBefore = child->GetRect();
    ASSERT_TRUE(child->SetParent(b, Transform::kWorldPositionStays));
    EXPECT_NEAR(child->GetPosition().x, before.x, 1e-4f);
    EXPECT_NEAR(child->GetPosition().y, before.y, 1e-4f);
    EXPECT_FLOAT_EQ(child->GetRect().width, rectBefore.width);
    EXPECT_FLOAT_EQ(child->GetRect().height, rectBefore.height);
}

// Guards the deepest-first notification: only rect transforms whose rectangle changed hear of it, children
// before their parents.
TEST_F(RectTransformTest, DimensionChangesPropagateToStretchedChildren)
{
    RectTransform* parent = MakeParent(Rectf(0, 0, 200, 100));
    RectTransform* stretched = world.MakeRect("Stretched", parent);
    stretched->SetAnchorMin(Vector2f(0, 0));
    stretched->SetAnchorMax(Vector2f(1, 1));
    RectTransform* fixed = world.MakeRect("Fixed", parent);
    const Rectf fixedBefore = fixed->GetRect();
    parent->SetSizeDelta(Vector2f(400, 100));
    EXPECT_FLOAT_EQ(stretched->GetRect().width, 400 + 100);
    EXPECT_EQ(fixed->GetRect(), fixedBefore);
}

// Guards the reset to a sprite: nothing without a sprite renderer, a unit size for a renderer without a sprite,
// and the sprite's size in units with the pivot where the sprite's own pivot falls; a sprite of no width leaves
// the pivot alone.
TEST_F(RectTransformTest, ResetToSpriteTakesTheSpritesSizeAndPivot)
{
    RectTransform* plain = world.MakeRect("Plain");
    plain->ResetToSprite();
    EXPECT_EQ(plain->GetSizeDelta(), Vector2f(100, 100));

    RectTransform* rect = world.MakeRect("Sprite");
    auto* renderer = CanvasWorld::Add<SpriteRenderer>(rect);
    ASSERT_NE(renderer, nullptr);
    rect->ResetToSprite();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(1, 1));
    EXPECT_EQ(rect->GetPivot(), Vector2f(0.5f, 0.5f));

    Sprite* sprite = CreateObjectFromCode<Sprite>();
    world.Keep(sprite);
    // 64 x 32 pixels at 32 a unit, its pivot 16 pixels right of and 8 above the centre.
    sprite->m_Rect = Rectf(0, 0, 64, 32);
    sprite->m_PixelsToUnits = 32;
    sprite->m_Offset = Vector2f(16, 8);
    renderer->SetSprite(sprite->GetInstanceID());
    rect->ResetToSprite();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(2, 1));
    EXPECT_FLOAT_EQ(rect->GetPivot().x, 0.75f);
    EXPECT_FLOAT_EQ(rect->GetPivot().y, 0.75f);

    sprite->m_Rect = Rectf(0, 0, 0, 32);
    rect->ResetToSprite();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(0, 1));
    EXPECT_FLOAT_EQ(rect->GetPivot().x, 0.75f);
}
} // namespace
