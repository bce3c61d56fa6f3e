#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "Runtime/Physics2D/PolygonShapeValidation.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"

namespace
{
std::vector<Vector2f> PolygonVertices(const b2Fixture* fixture)
{
    const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    std::vector<Vector2f> vertices;
    for (int i = 0; i < shape->m_count; ++i)
        vertices.emplace_back(shape->m_vertices[i].x, shape->m_vertices[i].y);
    return vertices;
}

bool HasVertex(const std::vector<Vector2f>& vertices, Vector2f v)
{
    for (const Vector2f& p : vertices)
        if (std::fabs(p.x - v.x) < 1e-4f && std::fabs(p.y - v.y) < 1e-4f)
            return true;
    return false;
}

std::vector<Vector2f> Square(float x0, float y0, float size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}
} // namespace

// A box whose corners would weld in pairs is refused before the library sees it; one a little wider builds.
TEST_F(Physics2DTest, ThinBoxRefusedWiderBuilt)
{
    for (auto [width, built] : {std::pair{0.04f, false}, std::pair{0.1f, true}})
    {
        BoxCollider2D* box = AddBox(MakeAt("Box", Vector3f(0, 0, 0)), Vector2f(width, 1));
        EXPECT_EQ(box->GetFixtures().size(), built ? 1u : 0u) << width;
        EXPECT_EQ(box->GetShapeError(), built ? 0 : 1) << width;
    }
}

// Placement and scale are baked into the vertices: a box scaled (2, 3) on the ground body has world corners;
// one on a child of a turned, moved rigid body has corners in that body's frame; a circle takes the larger
// scale, mirrored or not.
TEST_F(Physics2DTest, ScaleAndPlacementBakedIntoShapes)
{
    Orrin::GameObject* scaled = MakeAt("Scaled", Vector3f(1, 1, 0));
    T(scaled).SetLocalScale(Vector3f(2, 3, 1));
    BoxCollider2D* box = AddBox(scaled, Vector2f(1, 1));
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    EXPECT_TRUE(HasVertex(PolygonVertices(box->GetFixtures()[0]), Vector2f(2, 2.5f)));
    EXPECT_TRUE(HasVertex(PolygonVertices(box->GetFixtures()[0]), Vector2f(0, -0.5f)));

    Orrin::GameObject* parent = MakeAt("Parent", Vector3f(5, 0, 0));
    T(parent).SetRotation(Quaternionf(0, 0, std::sin(0.7853982f), std::cos(0.7853982f)));
    Rigidbody2D* body = AddBody(parent);
    Orrin::GameObject* child = MakeAt("Child", Vector3f(5, 2, 0), parent);
    BoxCollider2D* inner = AddBox(child, Vector2f(1, 1));
    ASSERT_EQ(inner->GetAttachedRigidbody(), body);
    // (5, 2) in world is 2 up from a body turned 90 degrees: 2 along its own x, the box turned with it.
    const std::vector<Vector2f> corners = PolygonVertices(inner->GetFixtures()[0]);
    EXPECT_TRUE(HasVertex(corners, Vector2f(2.5f, 0.5f)));
    EXPECT_TRUE(HasVertex(corners, Vector2f(1.5f, -0.5f)));

    Orrin::GameObject* mirrored = MakeAt("Mirrored", Vector3f(0, 0, 0));
    T(mirrored).SetLocalScale(Vector3f(-3, 2, 1));
    CircleCollider2D* circle = AddCircle(mirrored, 0.5f);
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, 1.5f);
}

// An edge drops points within the weld distance of the last one kept, and each segment is hit from both sides.
TEST_F(Physics2DTest, EdgeWeldsPointsAndIsTwoSided)
{
    auto* edge = Add<EdgeCollider2D>(MakeAt("Edge", Vector3f(0, 0, 0)));
    const Vector2f points[] = {{0, 0}, {0.001f, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(edge->SetPoints(points, 1));
    EXPECT_EQ(edge->GetPoints().size(), 2u);
    ASSERT_TRUE(edge->SetPoints(points, 4));
    ASSERT_EQ(edge->GetFixtures().size(), 2u);
    const auto* first = static_cast<const b2EdgeShape*>(edge->GetFixtures()[0]->GetShape());
    EXPECT_EQ(first->m_vertex2.x, 1.0f);
    EXPECT_FALSE(first->m_oneSided);

    settings->m_RaycastsStartInColliders = false;
    for (float from : {1.0f, -1.0f})
    {
        RaycastHit2D hit;
        ASSERT_EQ(Manager().Raycast(Vector2f(0.5f, from), Vector2f(0, -from), 5, -1, -INFINITY, INFINITY, &hit, 1), 1)
            << from;
        EXPECT_NEAR(hit.m_Point.y, 0.0f, 1e-5f);
    }
}

// A concave twelve-pointed star is cut into convex pieces of at most 8 vertices on one body, which cover it:
// its tips are inside and the notches between them outside.
TEST_F(Physics2DTest, ConcaveStarCutIntoConvexPieces)
{
    std::vector<Vector2f> star;
    for (int i = 0; i < 12; ++i)
    {
        const float angle = float(i) * 6.2831855f / 12.0f;
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        star.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    Orrin::GameObject* go = MakeAt("Star", Vector3f(0, 0, 0));
    AddBody(go);
    auto* polygon = Add<PolygonCollider2D>(go);
    polygon->SetPaths({star});
    ASSERT_GT(polygon->GetFixtures().size(), 1u);
    for (const b2Fixture* fixture : polygon->GetFixtures())
    {
        EXPECT_LE(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count, 8);
        EXPECT_EQ(fixture->GetBody(), polygon->GetFixtures()[0]->GetBody());
    }
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(1.8f, 0)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0, 0)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1.2f * std::cos(0.5235988f), 1.2f * std::sin(0.5235988f))));
}

// Under the odd rule two overlapping paths leave their overlap empty, whichever way they wind.
TEST_F(Physics2DTest, OverlappingPathsMakeAHole)
{
    auto* polygon = Add<PolygonCollider2D>(MakeAt("Holed", Vector3f(0, 0, 0)));
    polygon->SetPaths({Square(0, 0, 2), Square(1, 1, 2)});
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.5f, 0.5f)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(2.5f, 2.5f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1.5f, 1.5f)));
}

// Paths the decomposition cannot use: a first path of two points builds nothing even with a good second one, and
// a path with a point beyond a million units is left out whole.
TEST_F(Physics2DTest, UnusablePathsBuildNothing)
{
    auto* polygon = Add<PolygonCollider2D>(MakeAt("Poly", Vector3f(0, 0, 0)));
    polygon->SetPaths({{{0, 0}, {1, 0}}, Square(0, 0, 1)});
    EXPECT_TRUE(polygon->GetFixtures().empty());
    polygon->SetPaths({Square(0, 0, 1), {{1e7f, 0}, {1e7f + 1, 0}, {1e7f, 1}}});
    EXPECT_FALSE(polygon->GetFixtures().empty());
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1e7f + 0.2f, 0.2f)));
    std::vector<Vector2f> out;
    EXPECT_EQ(TransformPathPoints({{1e7f, 0}, {0, 0}, {0, 1}}, Matrix4x4f().SetIdentity(), out), 0);
}

// The polygon check repeats the library's preconditions: too few or too many vertices, welded ones, a sliver.
TEST(PolygonShapeValidation, Table)
{
    struct Case
    {
        std::vector<Vector2f> vertices;
        bool valid;
    } cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true},
        {{{0, 0}, {1, 0}}, false},
        {{{0, 0}, {0.01f, 0}, {0, 0.01f}}, false},
        {{{0, 0}, {1, 0}, {2, 0}}, false},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, true},
        {std::vector<Vector2f>(9, Vector2f(0, 0)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidatePolygonShape(c.vertices.data(), int(c.vertices.size())), c.valid) << c.vertices.size();
}
