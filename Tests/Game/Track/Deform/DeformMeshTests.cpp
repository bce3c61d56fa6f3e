#include "Tests/Game/Splines/SplineTestSupport.h"

#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/AlignSpline.h"
#include "Game/Track/Deform/CreateSplineFromTriStrip.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Deform/DeformToSplineReference.h"
#include "Game/Track/Deform/MeshDestroyer.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/TagManager.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <vector>

// Bending meshes and splines along a path: a wrong repeat count or scale stretches the track's board, a pose
// taken past the end throws vertices away, and a count of 0 or a huge one must not allocate without end.

namespace
{
using Game::DeformFillMode;
using Game::DeformToSpline;
using Game::IBendyBaked;
using OrrinEngine::Mesh;
using OrrinEngine::Quaternion;
using ScriptRuntime::ArrayOf;

class DeformMeshTest : public SplineSceneTest
{
protected:
    // Bent copies take their reference's tag and layer.
    void SetUp() override
    {
        SplineSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
    }

    // A baked guide through these four points, every rotation the identity.
    static constexpr Vector3 kGuidePoints[4] = {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(5, 0, 20),
                                                Vector3(10, 0, 30)};
    static IBendyBaked* BakedGuide(int32_t granularity)
    {
        auto* positions = ArrayOf<Vector3>::New(4);
        auto* rotations = ArrayOf<Quaternion>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            positions->Data()[i] = kGuidePoints[i];
            rotations->Data()[i] = Quaternion::get_identity();
        }
        return Game::BendyBakedFactory::Create(positions, rotations, granularity);
    }

    // A flat strip from z = 0 to z = length, one metre a step, x from -1 to 1, facing up.
    static Mesh* Slab(int32_t steps, float length)
    {
        auto* mesh = ScriptRuntime::New<Mesh>();
        const int32_t count = (steps + 1) * 2;
        auto* vertices = ArrayOf<Vector3>::New(count);
        auto* normals = ArrayOf<Vector3>::New(count);
        for (int32_t i = 0; i <= steps; ++i)
            for (int32_t side = 0; side < 2; ++side)
            {
                vertices->Data()[i * 2 + side] = Vector3(side == 0 ? -1.0f : 1.0f, 0.0f, length * float(i) / float(steps));
                normals->Data()[i * 2 + side] = Vector3(0, 1, 0);
            }
        auto* triangles = ArrayOf<int32_t>::New(steps * 6);
        for (int32_t i = 0; i < steps; ++i)
        {
            const int32_t a = i * 2;
            const int32_t quad[6] = {a, a + 2, a + 1, a + 1, a + 2, a + 3};
            for (int32_t j = 0; j < 6; ++j)
                triangles->Data()[i * 6 + j] = quad[j];
        }
        mesh->set_vertices(vertices);
        mesh->set_normals(normals);
        mesh->set_subMeshCount(1);
        mesh->SetTriangles(triangles, 0);
        mesh->set_name(System::String::New("Slab"));
        return mesh;
    }

    OrrinEngine::MeshFilter* SlabFilter(int32_t steps, float length)
    {
        OrrinEngine::Transform* object = AddChild("Board", nullptr);
        auto* filter = object->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>().Get();
        filter->set_sharedMesh(Slab(steps, length));
        return filter;
    }

    static IBendyBaked* Line(float length, Quaternion rotation = Quaternion::get_identity())
    {
        return ScriptRuntime::New<Game::BendyBakedLine>(System::String::New("Line"), Vector3(0, 0, 0),
                                                       rotation * Vector3(0, 0, length), rotation);
    }

    // The single bent copy made under the parent.
    static Mesh* MadeMesh(OrrinEngine::Transform* parent)
    {
        if (parent->get_childCount() != 1)
            return nullptr;
        return parent->GetChild(0)->get_gameObject()->GetComponent<OrrinEngine::MeshFilter>()->get_sharedMesh();
    }
};
}

TEST_F(DeformMeshTest, ScaleAndIterationsTable)
{
    const struct
    {
        int32_t mode;
        float target, reference;
        int32_t iterations;
        float scale;
    } cases[] = {
        {0, 24, 10, 2, 1.2f},     {0, 25, 10, 3, 25.0f / 30.0f}, {0, 4, 10, 1, 0.4f}, {3, 25, 10, 2, 1},
        {3, 4, 10, 1, 1},         {1, 37, 10, 1, 1},             {2, 37, 10, 1, 3.7f}, {4, 25, 10, 0, 0},
        {0, 25, 0, 0, 0},         {2, 25, -1, 0, 0},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        float scale = -1;
        int32_t iterations = -1;
        DeformToSpline::CalculateScaleAndIterations(DeformFillMode(c.mode), c.target, c.reference, scale, iterations);
        EXPECT_EQ(iterations, c.iterations) << c.mode << " " << c.target << " / " << c.reference;
        EXPECT_NEAR(scale, c.scale, 1e-6f) << c.mode << " " << c.target << " / " << c.reference;
        // A reference without length is refused aloud instead of asking for endless repeats.
        EXPECT_EQ(log.Errors().size(), c.reference > 0 ? 0u : 1u);
    }
}

// Two repeats fill 24 m with a 10 m slab stretched by 1.2; the copy sits at the stretch's start, its triangles
// repeat per copy, normals follow the path's turn, and the bounds hold the origin.
TEST_F(DeformMeshTest, SlabRepeatsAndStretchesAlongThePath)
{
    OrrinEngine::Transform* parent = AddChild("Parent", nullptr);
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    DeformToSpline::DeformMesh(parent, nullptr, DeformFillMode::RepeatAndScale, Line(24, turn), SlabFilter(10, 10),
                               false, 0, 0, 0, 10, 0, 1, nullptr);
    Mesh* mesh = MadeMesh(parent);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->get_vertexCount(), 44);
    EXPECT_EQ(mesh->GetTriangles(0)->get_Length(), 120);
    EXPECT_EQ((*mesh->GetTriangles(0))[60], 22);
    ArrayOf<Vector3>* vertices = mesh->get_vertices();
    // Along +x after the turn: the far end of the second copy reaches 24 m, its left edge at z = +1.
    ExpectVector((*vertices)[43], Vector3(24, 0, -1));
    ExpectVector((*vertices)[2 * 5], Vector3(6, 0, 1), 1e-3f);
    ExpectVector((*mesh->get_normals())[0], Vector3(0, 1, 0));
    EXPECT_EQ(ScriptRuntime::ToUtf8(mesh->get_name()), "Board:Slab");
    const OrrinEngine::Bounds bounds = mesh->get_bounds();
    EXPECT_LE(bounds.get_min().x, 0.0f);
    EXPECT_GE(bounds.get_max().x, 24.0f - 1e-3f);
}

// A reference longer than the path walks off its end: those vertices collapse onto the end's cross-section.
TEST_F(DeformMeshTest, VerticesPastTheEndCollapseOntoIt)
{
    OrrinEngine::Transform* parent = AddChild("Parent", nullptr);
    DeformToSpline::DeformMesh(parent, nullptr, DeformFillMode::OnceNoScale, Line(6), SlabFilter(10, 10), false, 0, 0,
                               0, 10, 0, 1, nullptr);
    ArrayOf<Vector3>* vertices = MadeMesh(parent)->get_vertices();
    for (int32_t i = 7; i <= 10; ++i)
    {
        ExpectVector((*vertices)[i * 2], Vector3(-1, 0, 6));
        ExpectVector((*vertices)[i * 2 + 1], Vector3(1, 0, 6));
    }
    ExpectVector((*vertices)[8], Vector3(-1, 0, 4));
}

// No repeats still make an empty mesh object; a copy beyond what a mesh holds is refused with an error and makes
// nothing, rather than a mesh that silently drops its vertices.
TEST_F(DeformMeshTest, EmptyAndOversizedCopies)
{
    OrrinEngine::Transform* parent = AddChild("Parent", nullptr);
    DeformToSpline::DeformMesh(parent, nullptr, DeformFillMode(4), Line(20), SlabFilter(10, 10), false, 0, 0, 0, 10, 0,
                               1, nullptr);
    ASSERT_NE(MadeMesh(parent), nullptr);
    EXPECT_EQ(MadeMesh(parent)->get_vertexCount(), 0);

    OrrinEngine::Transform* other = AddChild("Other", nullptr);
    LogCapture log;
    // 2,002 vertices a copy, 33 copies: 66,066.
    DeformToSpline::DeformMesh(other, nullptr, DeformFillMode::RepeatAndScale, Line(330), SlabFilter(1000, 10), false,
                               0, 0, 0, 10, 0, 1, nullptr);
    EXPECT_EQ(other->get_childCount(), 0);
    EXPECT_TRUE(log.ContainsPart("more than a mesh holds (65000)"));
}

// Object copies follow the path per repeat; those past the path's length are left out.
TEST_F(DeformMeshTest, ObjectCopiesAlongThePath)
{
    OrrinEngine::Transform* parent = AddChild("Parent", nullptr);
    OrrinEngine::Transform* post = AddChild("Post", nullptr);
    post->set_position(Vector3(2, 1, 8));
    auto* objects = ScriptRuntime::New<DeformToSpline::ObjectList>();
    objects->Add(post->get_gameObject().Get());
    DeformToSpline::DuplicateObjectsAlong(parent, DeformFillMode::RepeatNoScale, Line(25), objects, 0, 0, 0, 10, 0, 1);
    ASSERT_EQ(parent->get_childCount(), 2);
    ExpectVector(parent->GetChild(0)->get_position(), Vector3(2, 1, 8));
    ExpectVector(parent->GetChild(1)->get_position(), Vector3(2, 1, 18));
}

// A mesh made for a bent copy goes with its object.
TEST_F(DeformMeshTest, GeneratedMeshGoesWithItsObject)
{
    Mesh* mesh = Slab(1, 1);
    const int32_t id = mesh->GetInstanceID();
    OrrinEngine::MeshFilter* filter = DeformToSpline::CreateMeshFilterForMesh(mesh, nullptr, nullptr);
    EXPECT_EQ(filter->get_sharedMesh(), mesh);
    OrrinEngine::Object::DestroyImmediate(filter->get_gameObject().Get());
    Step();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

// The repeated slab is the mesh's depth in its own space; without a mesh the authored values stand.
TEST_F(DeformMeshTest, ReferenceSlabFromTheMeshBounds)
{
    OrrinEngine::MeshFilter* filter = SlabFilter(4, 8);
    filter->get_transform()->set_localScale(Vector3(3, 3, 3));
    filter->get_transform()->set_position(Vector3(0, 0, -2));
    Mesh* mesh = filter->get_sharedMesh();
    auto* moved = ArrayOf<Vector3>::New(mesh->get_vertexCount());
    for (int32_t i = 0; i < moved->get_Length(); ++i)
        moved->Data()[i] = (*mesh->get_vertices())[i] + Vector3(0, 0, -2);
    mesh->set_vertices(moved);
    mesh->RecalculateBounds();
    auto* reference = filter->get_gameObject()->AddComponent<Game::DeformToSplineReference>().Get();
    reference->Update();
    EXPECT_FLOAT_EQ(reference->repeatMinZ, -2);
    EXPECT_FLOAT_EQ(reference->repeatLengthZ, 8);

    auto* bare = Add<Game::DeformToSplineReference>("Bare");
    bare->Update();
    EXPECT_FLOAT_EQ(bare->repeatMinZ, 0);
    EXPECT_FLOAT_EQ(bare->repeatLengthZ, 10);
}

// A subject spline takes the guide's number of points, laid along it at the offset; a single point takes the
// guide's first pose; the held spline keeps one refresh subscription.
TEST_F(DeformMeshTest, SplineLaidAlongAGuide)
{
    const Vector3* along = kGuidePoints;
    IBendyBaked* guide = BakedGuide(10);
    auto* subject = MakeSpline({Vector3(5, 0, 0), Vector3(5, 0, 3)}, Game::BendyInterpolation::Linear);
    DeformToSpline::DeformSplineEqualPoints(guide, subject, OrrinEngine::Vector2(2, 0.5f), 0, 1, true);
    ASSERT_EQ(subject->get_ControlPointCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
    {
        // 2 m to the side and 0.5 m up in the guide's frame at each of its points.
        const Vector3 p = subject->get_ControlPoints()->get_Item(i)->get_Position();
        EXPECT_NEAR(p.y, 0.5f, 1e-4f) << i;
        EXPECT_NEAR(Vector3(p.x - along[i].x, 0, p.z - along[i].z).get_magnitude(), 2.0f, 1e-3f) << i;
    }

    auto* single = MakeSpline({Vector3(7, 7, 7)}, Game::BendyInterpolation::Linear);
    DeformToSpline::DeformSplineToSpline(guide, single, OrrinEngine::Vector2(2, 0.5f), 0, 1, false);
    ExpectVector(single->get_ControlPoints()->get_Item(0)->get_Position(), Vector3(0, 0, 0));

    // Set twice, the spline is subscribed once: setting none leaves no handler behind.
    auto* deform = Add<DeformToSpline>("Deform");
    deform->autoRebuild = true;
    deform->set_spline(subject);
    deform->set_spline(subject);
    subject->RefreshImmediately();
    EXPECT_TRUE(deform->rebuild);
    deform->set_spline(nullptr);
    deform->rebuild = false;
    subject->RefreshImmediately();
    EXPECT_FALSE(deform->rebuild);
}

// Along an edited guide the points keep the share of the subject they stood at; a baked copy of the guide's own
// count sits beside it at the guide's granularity.
TEST_F(DeformMeshTest, SplineLaidInProportionAndBakedBeside)
{
    auto* guide = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 30)}, Game::BendyInterpolation::Linear);
    auto* subject = MakeSpline({Vector3(9, 0, 0), Vector3(9, 0, 3), Vector3(9, 0, 12)},
                               Game::BendyInterpolation::Linear);
    const float share = subject->get_ControlPoints()->get_Item(1)->LocalFToTF(0.0f);
    ASSERT_GT(share, 0.0f);
    ASSERT_LT(share, 1.0f);
    DeformToSpline::DeformSplineToSpline(guide, subject, OrrinEngine::Vector2(2, 0.5f), 0, 1, true);
    const float expectedZ[3] = {0.0f, 30.0f * share, 30.0f};
    for (int32_t i = 0; i < 3; ++i)
        ExpectVector(subject->get_ControlPoints()->get_Item(i)->get_Position(), Vector3(2, 0.5f, expectedZ[i]),
                     1e-3f);

    IBendyBaked* baked = BakedGuide(12);
    IBendyBaked* beside = DeformToSpline::DeformSplineToSpline(baked, OrrinEngine::Vector2(-1, 0), -1);
    ASSERT_EQ(beside->get_ControlPointCount(), baked->get_ControlPointCount());
    EXPECT_EQ(beside->get_Granularity(), baked->get_Granularity());
    // The ends take the guide's end poses, whose rotations were given as they are.
    ExpectVector(beside->GetFirstControlPointPos(), Vector3(-1, 0, 0), 1e-3f);
    ExpectVector(beside->GetLastControlPointPos(), Vector3(9, 0, 30), 1e-3f);
}

// The ends follow their neighbours: points at 0, a/4 and a from each connection, missing points added after the
// first; with a count of 1 per connection the spacing still holds (two points each).
TEST_F(DeformMeshTest, AlignmentTable)
{
    const struct
    {
        const char* what;
        int32_t points;
        bool in, out;
        int32_t perConnection;
        int32_t expectedPoints;
        std::vector<float> z; // every control point's z after the alignment, nan where it keeps its place
    } cases[] = {
        {"outgoing only", 2, false, true, 3, 4, {0, 95, 98.75f, 100}},
        {"both on eight", 8, true, true, 3, 8, {0, 1.25f, 5, 30, 40, 95, 98.75f, 100}},
        {"one per connection", 2, true, true, 1, 4, {0, 5, 95, 100}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> points;
        for (int32_t i = 0; i < c.points; ++i)
            points.push_back(Vector3(3, 0, 10.0f * float(i)));
        auto* target = MakeSpline(points, Game::BendyInterpolation::Linear);
        Game::AlignSpline::Align(target, c.in, Vector3(0, 0, 0), Quaternion::get_identity(), c.out,
                                 Vector3(0, 0, 100), Quaternion::get_identity(), 5, 5, c.perConnection);
        ASSERT_EQ(target->get_ControlPointCount(), c.expectedPoints);
        for (int32_t i = 0; i < c.expectedPoints; ++i)
            if (!std::isnan(c.z[size_t(i)]))
            {
                EXPECT_NEAR(target->get_ControlPoints()->get_Item(i)->get_Position().z, c.z[size_t(i)], 1e-4f) << i;
            }
        EXPECT_NEAR(target->get_ControlPoints()->get_Item(0)->get_Position().x, c.in ? 0.0f : 3.0f, 1e-4f);
    }
}

// A component asked once aligns once; asked always, every frame.
TEST_F(DeformMeshTest, AlignComponentRunsOnRequest)
{
    auto* target = MakeSpline({Vector3(3, 0, 0), Vector3(3, 0, 50)}, Game::BendyInterpolation::Linear);
    auto* incoming = MakeSpline({Vector3(0, 0, -10), Vector3(0, 0, 0)}, Game::BendyInterpolation::Linear, false, "In");
    auto* align = target->get_gameObject()->AddComponent<Game::AlignSpline>().Get();
    align->incommingAlign = incoming;
    align->Update();
    EXPECT_NEAR(target->get_ControlPoints()->get_Item(0)->get_Position().x, 3, 1e-4f);
    align->execute = true;
    align->Update();
    EXPECT_FALSE(align->execute);
    EXPECT_NEAR(target->get_ControlPoints()->get_Item(0)->get_Position().x, 0, 1e-4f);
    target->get_ControlPoints()->get_Item(0)->set_Position(Vector3(9, 0, 0));
    align->executeAlways = true;
    align->Update();
    EXPECT_NEAR(target->get_ControlPoints()->get_Item(0)->get_Position().x, 0, 1e-4f);
}

// A strip's edge becomes control points without repeats, each facing the next; too few indices give none.
TEST_F(DeformMeshTest, SplineFromATriangleStrip)
{
    auto* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 1)}, Game::BendyInterpolation::Linear);
    Mesh* strip = Slab(3, 3);
    // Corners 1 then 2 of each triangle (a, a+2, a+1): the left edge and the right edge interleaved, once each.
    Game::CreateSplineFromTriStrip::Create(spline, strip, nullptr, 0, 0, true, false);
    EXPECT_EQ(spline->get_ControlPointCount(), 7);
    EXPECT_EQ(spline->Granularity, 4);
    Game::CreateSplineFromTriStrip::Create(spline, strip, nullptr, 0, 1, true, true);
    // Corners 2 and 0: the right and left edges' points, reversed; the first point now faces back along -z.
    ASSERT_GT(spline->get_ControlPointCount(), 1);
    ExpectVector(spline->get_ControlPoints()->get_Item(0)->get_Position(), Vector3(1, 0, 3));

    auto* empty = ScriptRuntime::New<Mesh>();
    Game::CreateSplineFromTriStrip::Create(spline, empty, nullptr, 0, 0, true, false);
    EXPECT_EQ(spline->get_ControlPointCount(), 0);
}
