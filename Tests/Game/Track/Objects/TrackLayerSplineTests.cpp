#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"

// A layer's spline side: records are placed by the spline of their name, so a cache that loses or reorders
// bakes places them on the wrong spline; distances and parameters along the layer must not divide by a length
// of 0; a bent object that does not fit must not be made.

namespace
{
using Game::TrackLayer;

class TrackLayerSplineTest : public TrackPieceTest
{
protected:
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
    }

    TrackLayer* MakeLayer(Game::TrackRefBase* reference)
    {
        TrackLayer* layer = Add<TrackLayer>("Layer");
        layer->_refTrack = reference;
        return layer;
    }

    static System::String* NameOf(Game::BendySpline* spline) { return spline->get_name(); }
};
}

// Splines of one name share an entry, the reference's in order and a custom one after them.
TEST_F(TrackLayerSplineTest, CacheGroupsBakesByName)
{
    Game::StaticTrackRef* reference = MakeReference("Straight");
    Game::TrackRefSpline* alignment = reference->inputs->get_Item(0)->GetAlignment();
    Game::TrackRefSpline* lane = reference->inputs->get_Item(0)->GetLane(0);
    lane->get_gameObject()->set_name(NameOf(alignment));
    TrackLayer* layer = MakeLayer(reference);
    Transform* custom = AddChild("Custom", layer->get_customSplineGroup());
    auto* spline = custom->get_gameObject()->AddComponent<Game::BendySpline>().Get();
    AddControlPoint(spline, 0, Vector3(9, 0, 0));
    AddControlPoint(spline, 1, Vector3(9, 0, 30));
    custom->get_gameObject()->set_name(NameOf(alignment));
    layer->BuildCachedSplines();
    TrackLayer::BakedArray* baked = layer->FindCachedLocalSplines(NameOf(alignment));
    ASSERT_NE(baked, nullptr);
    ASSERT_EQ(baked->get_Length(), 3);
    ExpectVector((*baked)[0]->GetFirstControlPointPos(), Vector3(0, 0, 0));
    ExpectVector((*baked)[1]->GetFirstControlPointPos(), Vector3(-3, 0, 0));
    ExpectVector((*baked)[2]->GetFirstControlPointPos(), Vector3(9, 0, 0));
    EXPECT_EQ(layer->FindCachedLocalSpline(ScriptRuntime::Str("")), nullptr);
    EXPECT_EQ(layer->FindCachedLocalSpline(ScriptRuntime::Str("None")), nullptr);

    layer->set_dynamicLength(50);
    EXPECT_NE(layer->cachedLocalSplines, nullptr);
    layer->set_dynamicLength(40);
    EXPECT_EQ(layer->cachedLocalSplines, nullptr);
}

// A dynamic reference: custom splines switched off, the layer's splines straightened along its length; without a
// reference the group is on and there is no cache.
TEST_F(TrackLayerSplineTest, DynamicReferenceAndNone)
{
    Shape shape;
    shape.controlPoints = 4;
    shape.turnDegrees = 30.0f;
    auto* reference = MakeReference<Game::DynamicTrackRef>("Flexible", shape);
    TrackLayer* layer = MakeLayer(nullptr);
    layer->SetRefTrack(reference);
    EXPECT_FALSE(layer->get_customSplineGroup()->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(layer->AreCustomSplinesAllowed());
    layer->BuildCachedSplines();
    Game::IBendyBaked* lane = layer->FindCachedLocalSpline(NameOf(reference->GetLane(2)));
    ASSERT_NE(lane, nullptr);
    ExpectVector(lane->GetLastControlPointPos(), Vector3(3, 0, 50));
    EXPECT_TRUE(System::String::Equals(layer->GetDefaultSpline(), NameOf(reference->get_alignmentSpline())));

    layer->SetRefTrack(nullptr);
    EXPECT_TRUE(layer->get_customSplineGroup()->get_gameObject()->get_activeSelf());
    layer->BuildCachedSplines();
    EXPECT_EQ(layer->cachedLocalSplines, nullptr);
}

// Along the layer: half of 50 m is 0.5 and back; a length of 0 answers 0 instead of dividing by it.
TEST_F(TrackLayerSplineTest, ConversionsAlongTheLayer)
{
    TrackLayer* layer = MakeLayer(nullptr);
    layer->get_transform()->set_position(Vector3(5, 0, 10));
    EXPECT_FLOAT_EQ(layer->PositionToTF(Vector3(5, 0, 35)), 0.5f);
    ExpectVector(layer->TFToPosition(0.5f), Vector3(5, 0, 35));
    EXPECT_EQ(layer->PositionToLayerOffset(Vector3(7, 1, 11)), OrrinEngine::Vector2(2, 1));
    layer->_dynamicLength = 0;
    EXPECT_EQ(layer->PositionToTF(Vector3(5, 0, 35)), 0.0f);
    EXPECT_EQ(layer->LocalPositionToTF(Vector3(0, 0, 25)), 0.0f);
    ExpectVector(layer->TFToPosition(0.5f), Vector3(5, 0, 10));
}

// An object reaching 12 m along the layer does not fit between 90 and 100 and is not made; up to 102 it is bent,
// with its box collider carried along and its mesh collider not.
TEST_F(TrackLayerSplineTest, DeformObjectPlacementCheck)
{
    TrackLayer* layer = MakeLayer(nullptr);
    Transform* object = AddChild("Barrier", layer->get_transform());
    Transform* body = AddChild("Body", object);
    body->set_localScale(Vector3(1, 1, 12));
    body->set_localPosition(Vector3(0, 0, 6));
    auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
    auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(2);
    vertices->Data()[0] = Vector3(-0.5f, 0, -0.5f);
    vertices->Data()[1] = Vector3(0.5f, 1, 0.5f);
    mesh->set_vertices(vertices);
    mesh->RecalculateBounds();
    body->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh);
    body->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
    body->get_gameObject()->AddComponent<OrrinEngine::MeshCollider>();
    auto* path = ScriptRuntime::New<Game::BendyBakedLine>(ScriptRuntime::Str("Path"), Vector3(0, 0, 0),
                                                         Vector3(0, 0, 200), Quaternion::get_identity());
    Transform* parent = AddChild("Bent", nullptr);
    layer->DeformObject(true, object->get_gameObject().Get(), 90, 100, parent, path, 0, 0, 0, 12, 0.45f, 0.06f);
    EXPECT_EQ(parent->get_childCount(), 0);
    layer->DeformObject(true, object->get_gameObject().Get(), 90, 102, parent, path, 0, 0, 0, 12, 0.45f, 0.06f);
    ASSERT_EQ(parent->get_childCount(), 2);
    EXPECT_NE(parent->GetChild(1)->get_gameObject()->GetComponent<OrrinEngine::BoxCollider>().Get(), nullptr);
}

// A custom spline laid along a guide keeps its points before the window's end; a point at the end is clamped
// onto it and those after are dropped.
TEST_F(TrackLayerSplineTest, CustomSplineAlongAGuide)
{
    TrackLayer* layer = MakeLayer(nullptr);
    auto* guide = ScriptRuntime::New<Game::BendyBakedLine>(ScriptRuntime::Str("Guide"), Vector3(0, 0, 0),
                                                          Vector3(0, 0, 100), Quaternion::get_identity());
    auto* inside = MakeSpline({Vector3(1, 0, 0), Vector3(2, 0, 10), Vector3(1, 0, 20)}, Game::BendyInterpolation::Linear);
    EXPECT_EQ(layer->DeformCustomSplineToCurveWithCPs(guide, inside, 0.5f, 0.3f)->get_ControlPointCount(), 3);
    auto* past = MakeSpline({Vector3(1, 0, 0), Vector3(1, 0, 30), Vector3(1, 0, 40)}, Game::BendyInterpolation::Linear);
    Game::IBendyBaked* clamped = layer->DeformCustomSplineToCurveWithCPs(guide, past, 0.5f, 0.3f);
    ASSERT_EQ(clamped->get_ControlPointCount(), 2);
    ExpectVector(clamped->GetLastControlPointPos(), Vector3(1, 0, 80));
}
