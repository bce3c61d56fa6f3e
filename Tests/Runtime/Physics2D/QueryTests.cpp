#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Runtime/Physics2D/Physics2DTest.h"

namespace
{
constexpr float kInf = INFINITY;
}

// A ray starting inside a collider reports it first at fraction 0 with a normal back along the ray when that
// setting is on; with it off only colliders whose boundary the segment enters. A zero direction then hits nothing.
TEST_F(Physics2DTest, RaysStartingInColliders)
{
    AddBox(MakeAt("Inside", Vector3f(0, 0, 0)), Vector2f(2, 2));
    AddBox(MakeAt("Ahead", Vector3f(5, 0, 0)), Vector2f(2, 2));
    std::vector<RaycastHit2D> hits;
    Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 10, -1, -kInf, kInf, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].m_Fraction, 0.0f);
    EXPECT_EQ(hits[0].m_Normal.x, -1.0f);
    EXPECT_EQ(std::string(hits[0].m_Collider->GetGameObject().GetName()), "Inside");
    EXPECT_NEAR(hits[1].m_Distance, 4.0f, 1e-4f);

    settings->m_RaycastsStartInColliders = false;
    Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 10, -1, -kInf, kInf, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(std::string(hits[0].m_Collider->GetGameObject().GetName()), "Ahead");
    EXPECT_NEAR(hits[0].m_Point.x, 4.0f, 1e-4f);
    RaycastHit2D hit;
    EXPECT_EQ(Manager().Raycast(Vector2f(0, 0), Vector2f(0, 0), 10, -1, -kInf, kInf, &hit, 1), 0);
}

// The all-hit query's order and filters: one hit per collider however many pieces it has, at its nearest
// fraction; equal fractions by depth; triggers only when queries see them; layers by mask; an infinite distance
// gives fractions that are distances.
TEST_F(Physics2DTest, RaycastOrderAndFilters)
{
    settings->m_RaycastsStartInColliders = false;
    auto* polygon = Add<PolygonCollider2D>(MakeAt("Piecewise", Vector3f(3, 0, 0)));
    polygon->SetPaths({{{0, -1}, {1, -1}, {1, 1}, {0, 1}, {0.5f, 0}}});
    ASSERT_GT(polygon->GetFixtures().size(), 1u);
    AddBox(MakeAt("Far", Vector3f(8, 0, 2)), Vector2f(1, 1));
    AddBox(MakeAt("Near", Vector3f(8, 0, -2)), Vector2f(1, 1));
    BoxCollider2D* trigger = AddBox(MakeAt("Trigger", Vector3f(6, 0, 0)), Vector2f(1, 1));
    trigger->SetIsTrigger(true);
    Orrin::GameObject* other = MakeAt("OtherLayer", Vector3f(10, 0, 0));
    other->SetLayer(5);
    AddBox(other, Vector2f(1, 1));

    std::vector<RaycastHit2D> hits;
    auto names = [&] {
        std::vector<std::string> n;
        for (const RaycastHit2D& h : hits)
            n.push_back(h.m_Collider->GetGameObject().GetName());
        return n;
    };
    Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), kInf, ~(1 << 5), -kInf, kInf, hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Piecewise", "Trigger", "Near", "Far"}));
    EXPECT_NEAR(hits[0].m_Fraction, 3.5f, 1e-3f);
    settings->m_RaycastsHitTriggers = false;
    Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 20, -1, -kInf, kInf, hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Piecewise", "Near", "Far", "OtherLayer"}));
    // A reversed depth range is the same range.
    Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 20, -1, 5, 1, hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Far"}));
}

// A camera ray against colliders laid out in depth: none for a ray that does not travel in depth; towards +z the
// nearer plane first, towards -z the other; the non-allocating form fills only what its array holds.
TEST_F(Physics2DTest, RayIntersectionThroughDepth)
{
    for (int i = 0; i < 5; ++i)
        AddBox(MakeAt("Layer", Vector3f(0, 0, float(i))), Vector2f(2, 2))->GetGameObject().SetName(
            std::to_string(i).c_str());
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, -1), Vector3f(1, 0, 0), kInf, -1, hits), 0);
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, -10), Vector3f(0, 0, 1), kInf, -1, hits), 5);
    EXPECT_EQ(std::string(hits[0].m_Collider->GetGameObject().GetName()), "0");
    EXPECT_FLOAT_EQ(hits[0].m_Distance, 10.0f);
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, 10), Vector3f(0, 0, -1), 100, -1, hits), 5);
    EXPECT_EQ(std::string(hits[0].m_Collider->GetGameObject().GetName()), "4");
    EXPECT_FLOAT_EQ(hits[0].m_Fraction, 0.06f);

    RaycastHit2D two[2];
    EXPECT_EQ(Manager().GetRayIntersection(Vector3f(0, 0, -10), Vector3f(0, 0, 1), kInf, -1, two, 2), 2);
    EXPECT_EQ(std::string(two[1].m_Collider->GetGameObject().GetName()), "1");
    EXPECT_EQ(Manager().GetRayIntersection(Vector3f(0, 0, -10), Vector3f(0, 0, 1), kInf, -1, two, 0), 0);
}

// Point overlaps: the nearest in depth first, nothing at an empty point.
TEST_F(Physics2DTest, OverlapPointByDepth)
{
    AddBox(MakeAt("Deep", Vector3f(0, 0, 3)), Vector2f(2, 2));
    AddBox(MakeAt("Shallow", Vector3f(0.5f, 0, 1)), Vector2f(2, 2));
    Collider2D* first = Manager().OverlapPoint(Vector2f(0.2f, 0), -1, -kInf, kInf);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->GetGameObject().GetName()), "Shallow");
    std::vector<Collider2D*> all;
    EXPECT_EQ(Manager().OverlapPointAll(Vector2f(0.2f, 0), -1, -kInf, kInf, all), 2);
    EXPECT_EQ(Manager().OverlapPoint(Vector2f(9, 9), -1, -kInf, kInf), nullptr);
}
