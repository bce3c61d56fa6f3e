#include "Tests/Game/Splines/SplineTestSupport.h"

#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// A reference's splines made from its guide strips: a spline per active guide in the type's group, named after
// it, ends that meet joined from both sides; an old spline left in the group, or two ends that meet but stay
// apart, would send the hero off the lane at the join.

namespace
{
using OrrinEngine::Vector3;

class TrackSplineGuideTest : public SplineSceneTest
{
protected:
    // A strip of one quad, 2 m wide, from z to z + 4, as a guide under the group.
    OrrinEngine::MeshFilter* Guide(const char* name, OrrinEngine::Transform* group, float z)
    {
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(4);
        const Vector3 corners[4] = {{-1, 0, z}, {1, 0, z}, {-1, 0, z + 4}, {1, 0, z + 4}};
        for (int32_t i = 0; i < 4; ++i)
            vertices->Data()[i] = corners[i];
        auto* triangles = ScriptRuntime::ArrayOf<int32_t>::New(6);
        const int32_t strip[6] = {0, 2, 1, 1, 2, 3};
        for (int32_t i = 0; i < 6; ++i)
            triangles->Data()[i] = strip[i];
        mesh->set_vertices(vertices);
        mesh->set_subMeshCount(1);
        mesh->SetTriangles(triangles, 0);
        OrrinEngine::Transform* child = AddChild(name, group);
        auto* filter = child->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>().Get();
        filter->set_sharedMesh(mesh);
        return filter;
    }
};
} // namespace

TEST_F(TrackSplineGuideTest, GuidesBecomeJoinedSplinesInTheirGroup)
{
    auto* ref = Add<Game::StaticTrackRef>("Reference");
    Guide("Lane Near", ref->get_laneSplineGuideGroup(), 0.0f);
    Guide("Lane Far", ref->get_laneSplineGuideGroup(), 4.0f);
    Guide("Lane Off", ref->get_laneSplineGuideGroup(), 20.0f)->get_gameObject()->SetActive(false);
    Guide("Align", ref->get_alignmentSplineGuideGroup(), 0.0f);
    AddChild("Old Lane", ref->get_laneSplineGroup());

    LogCapture log;
    Game::TrackRefBase::SplineList* lanes = ref->CreateSplinesFromGuides(Game::SplineType::Lane, false, true);
    ASSERT_EQ(lanes->get_Count(), 2);
    OrrinEngine::Transform* laneGroup = ref->get_laneSplineGroup();
    EXPECT_EQ(laneGroup->get_childCount(), 2) << "the old spline stays";
    const char* names[] = {"Lane Near", "Lane Far"};
    for (int32_t i = 0; i < 2; ++i)
    {
        Game::TrackRefSpline* spline = lanes->get_Item(i);
        EXPECT_EQ(ScriptRuntime::ToUtf8(spline->get_name()), names[i]);
        EXPECT_EQ(spline->get_transform()->get_parent(), laneGroup);
        EXPECT_EQ(spline->ShowGizmos, Game::GizmoVisibility::OnlySelected);
        EXPECT_GT(spline->get_ControlPointCount(), 1);
    }
    // The near strip's far end meets the far strip's near end: joined, and reported, from each side.
    int32_t nearToFar = 0, farToNear = 0;
    for (const std::string& line : log.Messages())
    {
        nearToFar += line.rfind("Connected: Lane Near[", 0) == 0 && line.find("] to Lane Far[") != std::string::npos;
        farToNear += line.rfind("Connected: Lane Far[", 0) == 0 && line.find("] to Lane Near[") != std::string::npos;
    }
    EXPECT_GT(nearToFar, 0);
    EXPECT_EQ(nearToFar, farToNear);
    EXPECT_EQ(log.Errors(), std::vector<std::string>());

    // An alignment guide goes to the alignment group and leaves the lanes alone.
    Game::TrackRefBase::SplineList* align = ref->CreateSplinesFromGuides(Game::SplineType::Alignment, false, false);
    ASSERT_EQ(align->get_Count(), 1);
    EXPECT_EQ(align->get_Item(0)->get_transform()->get_parent(), ref->get_alignmentSplineGroup());
    EXPECT_EQ(laneGroup->get_childCount(), 2);
    EXPECT_EQ(ref->CreateSplinesFromGuides(Game::SplineType(7), false, true)->get_Count(), 0);
    EXPECT_EQ(laneGroup->get_childCount(), 2);
}
