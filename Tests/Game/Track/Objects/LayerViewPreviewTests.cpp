#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/Developer/LayerPreviewHost.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/LayerDevelopmentHelper.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathLayerView.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerLayerViewV2.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PickupPathLayerView.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineLayerView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectKindLayerViews.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Objects/TrainCarriageModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/ResourceManager.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What the layer views preview is all an author sees of an object's run-time reach: an arc drawn off the hero's
// speeds, a train laid the wrong way or a walker's path off its lane shows content that the run then plays
// differently. The player draws no gizmos, so the drawing is captured as lines and checked where it lands.

namespace
{
using Game::TrackLayer;
using Game::TrackObjectLayerView;
using OrrinEngine::Color;
using OrrinEngine::GizmoCapture;
using OrrinEngine::GizmoLine;
using OrrinEngine::Vector3;
using Lines = std::vector<GizmoLine>;

bool SameColour(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

Lines OfColour(const Lines& lines, Color colour)
{
    Lines kept;
    for (const GizmoLine& line : lines)
        if (SameColour(line.color, colour))
            kept.push_back(line);
    return kept;
}

// The middle of the lines' end points: a box's centre when they are its edges.
Vector3 Centre(const Lines& lines, size_t first, size_t count)
{
    Vector3 sum;
    for (size_t i = first; i < first + count; ++i)
        sum = sum + lines[i].from + lines[i].to;
    return sum * (1.0f / float(2 * count));
}

class LayerViewPreviewTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        PlaceHero(1);
        // The layer loads its objects' prefabs through the themes, as the authoring tools do.
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        m_Themes = ScriptRuntime::New<Game::ResMan>();
        Game::ResMan::set_Instance(m_Themes);
        m_Core = ScriptRuntime::New<Game::ThemeData>();
        m_Layer = Add<TrackLayer>("Layer");
        m_Layer->get_transform()->set_position(Vector3(0, 0, 100));
        auto* core = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
        core->Add(ScriptRuntime::Str("Core"));
        m_Layer->visualisationThemeContext = ScriptRuntime::New<Game::Context>(core);
        // The layer stands off the origin with its piece, so what is drawn must go through its matrix.
        m_Layer->_refTrack = MakeReference("Layer Piece", Shape{60.0f});
        m_Layer->_refTrack->get_transform()->set_position(Vector3(0, 0, 100));
        m_Layer->BuildCachedSplines();
    }
    void TearDown() override
    {
        GizmoCapture::End();
        TrackObjectLayerView::lockSplineOffsets = true;
        Game::ResMan::DestroyInstance();
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GrumTrackTest::TearDown();
    }

    // A prefab whose one mesh is a 1 m cube over its origin; T, when given, on its root.
    template <class T = OrrinEngine::Transform>
    T* AddModel(const char* path)
    {
        Transform* root = AddChild(path, nullptr);
        root->set_position(Vector3(50, 50, 50));
        Transform* part = AddChild("Mesh", root);
        part->set_localPosition(Vector3());
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(2);
        vertices->Data()[0] = Vector3(-0.5f, 0, -0.5f);
        vertices->Data()[1] = Vector3(0.5f, 1, 0.5f);
        mesh->set_vertices(vertices);
        mesh->RecalculateBounds();
        part->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh);
        part->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>();
        Offer(path, root->get_gameObject().Get());
        m_Models[path] = root->get_gameObject().Get();
        return root->get_gameObject()->GetComponent<T>().Get() ? root->get_gameObject()->GetComponent<T>().Get()
                                                               : root->get_gameObject()->AddComponent<T>().Get();
    }

    // A record on the layer's alignment at a place in the layer, with its view, refreshed as the tools do; the
    // theme takes what was offered before.
    template <class R, class V = TrackObjectLayerView>
    R* AddRecord(Vector3 at, V*& view, const std::function<void(R*)>& fill = nullptr)
    {
        if (!m_Themes->IsThemeLoaded(ScriptRuntime::Str("Core")))
            m_Themes->LoadThemeFromData(ScriptRuntime::Str("Core"), m_Core, nullptr);
        Transform* object = AddChild("Record", m_Layer->get_trackObjects());
        object->set_localPosition(at);
        R* record = object->get_gameObject()->AddComponent<R>().Get();
        record->_splineName = m_Layer->GetDefaultSpline();
        if (fill)
            fill(record);
        // Placed off the spline by hand: the offset is the view's to write.
        TrackObjectLayerView::lockSplineOffsets = false;
        view = reinterpret_cast<V*>(
            Game::TrackObjectLayerViewFactory::get_Instance()->AddViewForData(object->get_gameObject().Get(), record));
        m_Layer->RefreshDataImmediately();
        return record;
    }

    // The Core theme lists the path, and the resource table holds the object under it.
    void Offer(const char* path, OrrinEngine::GameObject* object)
    {
        std::string key = std::string("core/") + path;
        key = key.substr(0, key.size() - std::string(".prefab").size());
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        m_Table->AddResource(key, object->GetInstanceID());
        m_Core->files->Add(ScriptRuntime::Str(path));
    }

    static Lines Capture(const std::function<void()>& draw)
    {
        GizmoCapture::Begin();
        draw();
        GizmoCapture::End();
        Lines lines;
        for (int32_t i = 0; i < GizmoCapture::get_count(); ++i)
            lines.push_back(GizmoCapture::GetLine(i));
        return lines;
    }

    TrackLayer* m_Layer = nullptr;
    std::map<std::string, OrrinEngine::GameObject*> m_Models;
    ResourceManager* m_Table = nullptr;
    Game::ResMan* m_Themes = nullptr;
    Game::ThemeData* m_Core = nullptr;
};
} // namespace

// The capture keeps lines through the gizmo matrix in the gizmo colour, a box as its 12 edges, and a debug line
// with its own colour and without the matrix; closed, it keeps nothing more.
TEST_F(LayerViewPreviewTest, CaptureKeepsWhatTheGizmosDraw)
{
    const Lines lines = Capture(
        []
        {
            OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::get_identity(),
                                                                         Vector3(1, 1, 1)));
            OrrinEngine::Gizmos::set_color(Color(1, 0, 0, 1));
            OrrinEngine::Gizmos::DrawLine(Vector3(0, 0, 0), Vector3(0, 0, 5));
            OrrinEngine::Gizmos::DrawWireCube(Vector3(0, 1, 0), Vector3(2, 2, 2));
            OrrinEngine::Debug::DrawLine(Vector3(1, 1, 1), Vector3(2, 2, 2), Color(0, 1, 0, 1));
        });
    ASSERT_EQ(lines.size(), 14u);
    ExpectVector(lines[0].from, Vector3(10, 0, 0));
    ExpectVector(lines[0].to, Vector3(10, 0, 5));
    EXPECT_TRUE(SameColour(lines[0].color, Color(1, 0, 0, 1)));
    ExpectVector(Centre(lines, 1, 12), Vector3(10, 1, 0));
    ExpectVector(lines[13].from, Vector3(1, 1, 1));
    EXPECT_TRUE(SameColour(lines[13].color, Color(0, 1, 0, 1)));
    OrrinEngine::Gizmos::DrawLine(Vector3(), Vector3(1, 0, 0));
    EXPECT_EQ(GizmoCapture::get_count(), 14);
}

// A jump's arc at the hero's slowest (green), fastest (red) and previewed (grey) speed, each from the layer's
// placement of the computed positions; then a box of its model at every coin of the previewed arc.
TEST_F(LayerViewPreviewTest, JumpPathDrawsItsArcsAndItsCoins)
{
    AddModel("Coin.model.prefab");
    Game::JumpPathLayerView* view = nullptr;
    Game::JumpPathData* jump = AddRecord<Game::JumpPathData>(Vector3(0, 0, 20), view,
                                                             [](Game::JumpPathData* record)
                                                             {
                                                                 record->set_modelPrefabPath(
                                                                     System::String::New("Coin.model.prefab"));
                                                                 record->itemSpacing = 2.0f;
                                                                 record->origin = 0.5f;
                                                             });
    ASSERT_NE(view, nullptr);
    const Lines lines = Capture([&] { view->DrawGizmos(true); });
    Game::IBendyBaked* spline = view->FindCachedLocalSpline();
    auto arc = [&](float speed, float max)
    {
        auto* positions = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
        auto* rotations = ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>();
        jump->CalcSplineJumpPositions(positions, rotations, speed, spline, 0.0f, max, 1.0f);
        return positions;
    };
    const float length = ScriptRuntime::Ref<Game::IBendyBaked>(spline)->get_Length();
    const struct
    {
        Color colour;
        float speed;
    } arcs[] = {{Color(0, 1, 0, 1), m_Hero->m_MinVelocity},
                {Color(1, 0, 0, 1), m_Hero->m_MaxVelocity},
                {Color(0.5f, 0.5f, 0.5f, 1), Game::JumpPathLayerView::get_viewVelocity()}};
    for (const auto& a : arcs)
    {
        const Lines drawn = OfColour(lines, a.colour);
        auto* expected = arc(a.speed, length);
        ASSERT_EQ(int32_t(drawn.size()), expected->get_Count() - 1) << a.speed;
        for (int32_t i = 0; i + 1 < expected->get_Count(); ++i)
        {
            ExpectVector(drawn[size_t(i)].from, expected->get_Item(i) + Vector3(0, 0, 100), 1e-3f);
            ExpectVector(drawn[size_t(i)].to, expected->get_Item(i + 1) + Vector3(0, 0, 100), 1e-3f);
        }
    }
    // The faster hero flies further: his arc sets off earlier and holds more coins.
    EXPECT_LT(arc(m_Hero->m_MaxVelocity, length)->get_Item(0).z, arc(m_Hero->m_MinVelocity, length)->get_Item(0).z);
    EXPECT_GT(arc(m_Hero->m_MaxVelocity, length)->get_Count(), arc(m_Hero->m_MinVelocity, length)->get_Count());

    const Lines coins = OfColour(lines, Color(0, 0, 1, 0.5f));
    auto* shown = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
    auto* turned = ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>();
    jump->CalcSplineJumpPositions(shown, turned, Game::JumpPathLayerView::get_viewVelocity(), spline, 0.0f, 1e30f,
                                  1.0f);
    ASSERT_EQ(int32_t(coins.size()), 12 * shown->get_Count());
    for (int32_t i = 0; i < shown->get_Count(); ++i)
        ExpectVector(Centre(coins, size_t(12 * i), 12),
                     shown->get_Item(i) + turned->get_Item(i) * Vector3(0, 0.5f, 0) + Vector3(0, 0, 100), 1e-3f);
}

// A walker's path, from where it sets off down to its meeting point and past: a line every 0.3 m or so, joined
// end to end along its lane, white when not selected and blue when it is.
TEST_F(LayerViewPreviewTest, LaneWalkerDrawsItsPathAlongItsLane)
{
    Game::LaneWalkerLayerViewV2* view = nullptr;
    Game::LaneWalkerDataV2* walker = AddRecord<Game::LaneWalkerDataV2>(Vector3(3, 0, 45), view,
                                                                       [](Game::LaneWalkerDataV2* record)
                                                                       {
                                                                           record->speedFactor = -0.5f;
                                                                           record->startDistance = 12.0f;
                                                                           record->overrun = 3.0f;
                                                                       });
    const float walk = walker->get_maxDistance();
    const int32_t steps = int32_t(walk / 0.3f);
    for (bool selected : {false, true})
    {
        const Lines lines = Capture([&] { view->OnDrawGizmos(); if (selected) view->OnDrawGizmosSelected(); });
        const Lines path = OfColour(lines, selected ? Color(0, 0, 1, 1) : Color(1, 1, 1, 0.25f));
        ASSERT_EQ(int32_t(path.size()), steps) << selected;
        for (size_t i = 0; i + 1 < path.size(); ++i)
            ExpectVector(path[i].to, path[i + 1].from, 1e-3f);
        for (const GizmoLine& line : path)
            EXPECT_NEAR(line.from.x, 3.0f, 1e-3f);
        // It walks towards the hero: from its start, 12 m beyond the meeting point, down past that point.
        EXPECT_NEAR(path.front().from.z, 100 + 45 + 12, 1e-2f);
        EXPECT_NEAR(path.back().to.z, 100 + 45 + 12 - walk, 1e-2f);
    }
}

// A train's carriages: the first half its length back from the meeting point against its travel, the next a
// length on, both squeezed as their collisions are (1 / (1 - speed factor)); an unknown spline is logged.
TEST_F(LayerViewPreviewTest, TrainLaysItsCarriagesBackFromTheMeetingPoint)
{
    for (const char* path : {"Carriage.model.prefab", "Coin.model.prefab"})
        AddModel(path);
    m_Models["Carriage.model.prefab"]->AddComponent<Game::TrainCarriageModel>();
    auto* collision = AddModel<Game::TrainCarriageCollision>("Carriage.collision.prefab");
    collision->carriageLength = 10.0f;
    collision->carriagePickupLength = 8.0f;
    collision->carriagePickupOffset = Vector3(0, 3, 0);
    Game::TrainLayerViewV2* view = nullptr;
    Game::TrainDataV2* train = AddRecord<Game::TrainDataV2>(
        Vector3(3, 0, 30), view,
        [](Game::TrainDataV2* record)
        {
            record->speedFactor = -0.5f;
            record->startDistance = 12.0f;
            record->carriageData = ScriptRuntime::ArrayOf<Game::Carriage*>::New(2);
            for (int32_t i = 0; i < 2; ++i)
            {
                auto* carriage = ScriptRuntime::New<Game::Carriage>();
                carriage->carriageModel = System::String::New("Carriage.model.prefab");
                carriage->carriageCollision = System::String::New("Carriage.collision.prefab");
                (*record->carriageData)[i] = carriage;
            }
        });
    ASSERT_NE(view->carriageMeshes, nullptr);
    const Lines lines = Capture([&] { view->DrawGizmos(true); });
    const Lines boxes = OfColour(lines, Color(0.1f, 0.1f, 1, 1));
    ASSERT_EQ(boxes.size(), 48u);
    const float squeeze = 1.0f / 1.5f;
    for (int32_t i = 0; i < 2; ++i)
    {
        const Vector3 centre = Centre(boxes, size_t(24 * i), 24);
        EXPECT_NEAR(centre.x, 3.0f, 1e-3f) << i;
        EXPECT_NEAR(centre.z, 130.0f + (5.0f + 10.0f * float(i)) * squeeze, 1e-3f) << i;
    }
    EXPECT_FALSE(OfColour(lines, Color(0, 0, 1, 1)).empty()) << "the walker's path comes first";

    LogCapture log;
    train->_splineName = System::String::New("No Such Spline");
    EXPECT_TRUE(Capture([&] { view->DrawCarriages(true); }).empty());
    EXPECT_TRUE(log.Contains("Baked Spline not found: No Such Spline"));
}

// An object that has only a collision shows its box colliders, filled and outlined in green, where it stands.
TEST_F(LayerViewPreviewTest, ColliderOnlyObjectsShowTheirCollision)
{
    Transform* root = AddChild("Block.collision.prefab", nullptr);
    auto* box = root->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    box->set_center(Vector3(0, 1, 0));
    box->set_size(Vector3(2, 2, 2));
    Offer("Block.collision.prefab", root->get_gameObject().Get());
    TrackObjectLayerView* view = nullptr;
    AddRecord<Game::TrackObjectData>(Vector3(-3, 0, 10), view,
                                     [](Game::TrackObjectData* record)
                                     { record->set_collisionPrefabPath(System::String::New("Block.collision.prefab")); });
    const Lines lines = Capture([&] { view->OnDrawGizmosSelected(); });
    const Lines fill = OfColour(lines, Color(0, 1, 0, 0.1f));
    const Lines outline = OfColour(lines, Color(0, 1, 0, 1));
    ASSERT_EQ(fill.size(), 12u);
    ASSERT_EQ(outline.size(), 12u);
    ExpectVector(Centre(outline, 0, 12), Vector3(-3, 1, 110), 1e-3f);
}

// A coin row previews a coin on each slot from the record's distance, at the pickup height, and its two tubes: one
// through the coins and one along the bare spline; the first coin is where the row stands. A spacing too small to
// walk gives a single coin rather than thousands.
TEST_F(LayerViewPreviewTest, PickupPathPreviewsEveryCoinAndItsLines)
{
    AddModel("Coin.model.prefab");
    Game::PickupPathLayerView* view = nullptr;
    Game::PickupPathData* row = AddRecord<Game::PickupPathData>(Vector3(0, 0, 10), view,
                                                                [](Game::PickupPathData* record)
                                                                {
                                                                    record->set_modelPrefabPath(
                                                                        System::String::New("Coin.model.prefab"));
                                                                    record->zoneLength = 10;
                                                                    record->spacing = 4;
                                                                });
    ASSERT_NE(view->targetLayerPos, nullptr);
    const float height = m_Pickups->m_PickupYOffset;
    ASSERT_EQ(view->targetLayerPos->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        ExpectVector(view->targetLayerPos->get_Item(i), Vector3(0, height, 10.0f + 4.0f * float(i)), 1e-3f);
    Vector3 pos, scale;
    Quaternion rot;
    view->GetObjectPosition(pos, rot, scale);
    ExpectVector(pos, Vector3(0, height, 110), 1e-3f);
    ASSERT_NE(view->pickupVisualiser, nullptr);
    EXPECT_EQ(view->pickupVisualiser->models->get_Count(), 1);
    ASSERT_NE(view->lineVisualisation, nullptr);
    // 5 and 2 samples a metre of the zone, four corners each.
    EXPECT_EQ(view->lineVisualisation->get_vertexCount(), 4 * (50 + 20));
    EXPECT_EQ(ScriptRuntime::ToUtf8(view->GetTrackObjectTypeName()), "Path");
    row->skyPickup = true;
    EXPECT_EQ(ScriptRuntime::ToUtf8(view->GetTrackObjectTypeName()), "PathSky");
    row->skyPickup = false;
    row->spacing = 0.05f;
    view->RefreshData();
    EXPECT_EQ(view->targetLayerPos->get_Count(), 1);
}

// A scatter row previews its model at every instance of the row its seed gives, the same row each time; the
// instances lie along the layer's spline through the layer's matrix.
TEST_F(LayerViewPreviewTest, ScatterRowPreviewsEveryInstance)
{
    AddModel("Cone.model.prefab");
    Game::ScatterSplineLayerView* view = nullptr;
    AddRecord<Game::ScatterSplineData>(Vector3(0, 0, 1), view,
                                       [](Game::ScatterSplineData* record)
                                       {
                                           record->modelPath = System::String::New("Cone.model.prefab");
                                           record->modelBounds = OrrinEngine::Bounds(Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
                                           record->repeatLength = 3;
                                       });
    ASSERT_GT(view->instances, 10);
    ASSERT_EQ(view->visualiser->models->get_Count(), 1);
    // Its own kind of view, not a common one: the layer reaches it through the views' interface alone.
    EXPECT_EQ(ScriptRuntime::As<TrackObjectLayerView>(reinterpret_cast<System::Object*>(view)), nullptr);
    auto* asView = reinterpret_cast<Game::ITrackObjectLayerView*>(view);
    EXPECT_TRUE(asView->get_enabled());
    EXPECT_EQ(asView->get_gameObject().Get(), view->get_gameObject().Get());
    EXPECT_EQ(asView->get_parent(), m_Layer);
    const int32_t first = view->instances;
    const Vector3 at = (*view->positions)[0];
    view->RefreshVisualisation();
    EXPECT_EQ(view->instances, first);
    ExpectVector((*view->positions)[0], at, 1e-5f);
    const Lines lines = Capture([&] { view->OnDrawGizmosSelected(); });
    EXPECT_GE(lines.size(), size_t(12 * first)) << "a box for each instance";
    for (const GizmoLine& line : lines)
        EXPECT_GT(line.from.z, 99.0f) << "drawn through the layer's matrix";
}

// A placeholder previews its fallback at the bottom and its candidates stacked a unit apart above it; a path that
// loads nothing keeps its place in the stack. The slot is named after its candidates.
TEST_F(LayerViewPreviewTest, PlaceholderStacksItsCandidatesOverItsFallback)
{
    for (const char* path : {"Fallback.model.prefab", "A.model.prefab", "B.model.prefab"})
        AddModel(path);
    TrackObjectLayerView* view = nullptr;
    AddRecord<Game::PlaceholderPickupData>(Vector3(0, 0, 10), view,
                                           [](Game::PlaceholderPickupData* record)
                                           {
                                               record->fallbackPickupModel = System::String::New("Fallback.model.prefab");
                                               record->validPickupModels =
                                                   ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
                                               for (const char* path : {"A.model.prefab", "Missing.prefab", "B.model.prefab"})
                                                   record->validPickupModels->Add(System::String::New(path));
                                           });
    // Named after its candidates' files, each without its last extension.
    EXPECT_EQ(ScriptRuntime::ToUtf8(view->get_gameObject()->get_name()), "[Placeholder] A.model Missing B.model ");
    auto* models = view->visualiser->models;
    ASSERT_EQ(models->get_Count(), 3);
    const float heights[] = {0, 1, 3};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(models->get_Item(i).matrix.MultiplyPoint3x4(Vector3()).y, heights[i], 1e-4f) << i;
}

// The overlay's layer previews: a shipped layer (its records without views) is put on the workbench with a copy of
// its piece, shown alone, given its views and refreshed, and what the views draw is captured each frame; "Next
// Layer Preview" steps on; turned off, the workbench goes away and nothing is drawn. A path with no layer is logged
// and passed over. The workbench stands far below the piece the layer was authored against: a preview drawn at that
// piece instead would be out of sight.
TEST_F(LayerViewPreviewTest, TheOverlaysPreviewsShowShippedLayersOnTheWorkbench)
{
    AddModel("Coin.model.prefab");
    // The shipped layer: a jump over the middle of a piece, as the layer prefabs hold it.
    auto* shipped = AddChild("Jump Layer", nullptr)->get_gameObject()->AddComponent<TrackLayer>().Get();
    shipped->visualisationThemeContext = m_Layer->visualisationThemeContext;
    shipped->_refTrack = m_Layer->_refTrack;
    Transform* object = AddChild("Jump", shipped->get_trackObjects());
    object->set_localPosition(Vector3(0, 0, 20));
    auto* jump = object->get_gameObject()->AddComponent<Game::JumpPathData>().Get();
    jump->_splineName = m_Layer->GetDefaultSpline();
    jump->set_modelPrefabPath(System::String::New("Coin.model.prefab"));
    shipped->AddConfiguration(System::String::New("Slow"), -1);
    shipped->AddConfiguration(System::String::New("Fast"), -1);
    Offer("Layers/Jump.prefab", shipped->get_gameObject().Get());

    auto* bench = AddChild("Layer Workbench", nullptr)->get_gameObject()->AddComponent<Game::LayerDevelopmentHelper>().Get();
    bench->get_transform()->set_position(Vector3(0, -200, 0));
    AddChild("Easy Coins", bench->get_transform())->get_gameObject()->AddComponent<TrackLayer>();
    auto* host = Add<Game::LayerPreviewHost>("Layer Previews");
    host->workbench = bench;
    host->layerPaths = ScriptRuntime::ArrayOf<System::String*>::New(2);
    (*host->layerPaths)[0] = System::String::New("Layers/Jump.prefab");
    (*host->layerPaths)[1] = System::String::New("Layers/Missing.prefab");
    bench->get_gameObject()->SetActive(false);
    m_Themes->LoadThemeFromData(ScriptRuntime::Str("Core"), m_Core, nullptr);

    LogCapture log;
    host->SetShowing(true);
    EXPECT_TRUE(log.Contains("Layer Previews: no track layer at Layers/Missing.prefab"));
    ASSERT_EQ(bench->get_transform()->get_childCount(), 2);
    EXPECT_TRUE(bench->get_gameObject()->get_activeSelf());
    EXPECT_EQ(bench->index, 1);
    EXPECT_FALSE(bench->get_transform()->GetChild(0)->get_gameObject()->get_activeSelf());
    TrackLayer* shown = bench->GetCurrent();
    ASSERT_NE(shown, nullptr);
    auto* views = shown->get_gameObject()->GetComponentsInChildren(
        ScriptRuntime::TypeObjectOf<Game::JumpPathLayerView>(), true);
    ASSERT_EQ(views->get_Length(), 1);
    // The piece stands with the layer, so the jump snaps onto the piece's alignment on the workbench.
    ASSERT_NE(shown->get_refTrack(), nullptr);
    EXPECT_EQ(shown->get_refTrack()->get_transform()->get_parent(), shown->get_transform().Get());
    EXPECT_NE(shown->get_refTrack(), shipped->get_refTrack());
    const Vector3 placed = shown->get_gameObject()
                               ->GetComponentInChildren(ScriptRuntime::TypeObjectOf<Game::JumpPathData>())
                               ->get_transform()
                               ->get_position();
    EXPECT_NEAR(placed.y, -200.0f, 1e-3f);
    EXPECT_NEAR(placed.z, 20.0f, 1e-3f);
    EXPECT_EQ(shipped->get_refTrack(), m_Layer->_refTrack) << "the shipped layer keeps its piece";
    host->Update();
    const int32_t drawn = GizmoCapture::get_count();
    EXPECT_GT(drawn, 0) << "the jump's arcs and coins";
    EXPECT_EQ(host->CaptureGizmos(), drawn);
    for (int32_t i = 0; i < drawn; ++i)
    {
        const GizmoLine line = GizmoCapture::GetLine(i);
        EXPECT_LT(std::max(line.from.y, line.to.y), -150.0f) << "line " << i << " drawn off the workbench";
    }

    // The shown layer's configurations one after the other, each named; the pipe bend reaches the shown layer.
    {
        LogCapture configurations;
        host->ShowNextConfiguration();
        EXPECT_EQ(shown->visualisationConfigMask, 2);
        host->ShowNextConfiguration();
        EXPECT_EQ(shown->visualisationConfigMask, 1);
        EXPECT_TRUE(configurations.Contains("Layer Previews: Jump Layer shows configuration Fast"));
        EXPECT_TRUE(configurations.Contains("Layer Previews: Jump Layer shows configuration Slow"));
        EXPECT_EQ(host->CaptureGizmos(), drawn) << "the jump is in both configurations";
    }
    EXPECT_FALSE(shown->showPipeBend);
    host->SetPipeBend(true);
    EXPECT_TRUE(shown->showPipeBend);

    host->ShowNext();
    EXPECT_EQ(bench->index, 0);
    EXPECT_EQ(host->CaptureGizmos(), 0) << "the empty layer draws nothing";
    host->ShowNext();
    EXPECT_GT(host->CaptureGizmos(), 0);

    host->SetShowing(false);
    EXPECT_FALSE(bench->get_gameObject()->get_activeSelf());
    EXPECT_EQ(host->CaptureGizmos(), 0);
}

// A trigger draws its box where it stands, faint and as wire; a respawn zone draws even unselected and off its
// configurations, and marks where on its lane the hero comes back: the lane's point nearest the zone.
TEST_F(LayerViewPreviewTest, TriggersDrawTheirBoxAndRespawnsTheirLanePoint)
{
    Game::TriggerObjectLayerView* trigger = nullptr;
    AddRecord<Game::TriggerObjectData>(Vector3(3, 1, 20), trigger,
                                       [](Game::TriggerObjectData* record) { record->size = Vector3(2, 4, 1); });
    const Lines box = Capture([&] { trigger->DrawGizmos(false); });
    for (const Color colour : {Color(0, 1, 0, 0.05f), Color(0, 1, 0, 1)})
    {
        const Lines edges = OfColour(box, colour);
        ASSERT_EQ(edges.size(), 12u);
        ExpectVector(Centre(edges, 0, 12), Vector3(3, 1, 120), 1e-3f);
        float top = -1e9f, bottom = 1e9f;
        for (const GizmoLine& line : edges)
        {
            top = std::max({top, line.from.y, line.to.y});
            bottom = std::min({bottom, line.from.y, line.to.y});
        }
        EXPECT_NEAR(top - bottom, 4.0f, 1e-3f);
    }

    Game::RespawnTriggerLayerView* respawn = nullptr;
    AddRecord<Game::RespawnTriggerData>(Vector3(3, 0, 30), respawn, [this](Game::RespawnTriggerData* record)
                                        { record->respawnLane = m_Layer->GetDefaultSpline(); });
    m_Layer->hideGizmos = true;
    const Lines drawn = Capture([&] { respawn->OnDrawGizmos(); });
    const Lines green = OfColour(drawn, Color(0, 1, 0, 1));
    ASSERT_GT(green.size(), 12u) << "the box and the sphere";
    // The sphere's rings, after the box's edges: centred on the lane below the zone, a unit across.
    const Vector3 centre = Centre(green, 12, green.size() - 12);
    ExpectVector(centre, Vector3(0, 0, 130), 1e-2f);
    for (size_t i = 12; i < green.size(); ++i)
        EXPECT_NEAR((green[i].from - centre).get_magnitude(), 1.0f, 1e-3f);
}

// Deformable walls and grind rails draw their gizmos selected or not, even where the layer hides its gizmos.
TEST_F(LayerViewPreviewTest, DeformablesAndRailsDrawTheirGizmosAlways)
{
    AddModel("Wall.model.prefab");
    TrackObjectLayerView* views[2] = {};
    Game::DeformableObjLayerView* wall = nullptr;
    Game::DeformableObjData* record = AddRecord<Game::DeformableObjData>(
        Vector3(-3, 0, 10), wall,
        [](Game::DeformableObjData* r) { r->set_modelPrefabPath(System::String::New("Wall.model.prefab")); });
    EXPECT_EQ(wall->get_deformData(), record);
    Game::GrindObjectLayerView* rail = nullptr;
    Game::GrindObjectData* railRecord =
        AddRecord<Game::GrindObjectData>(Vector3(3, 0, 10), rail, [](Game::GrindObjectData* r)
                                         { r->set_modelPrefabPath(System::String::New("Wall.model.prefab")); });
    EXPECT_EQ(rail->get_data(), railRecord);
    views[0] = wall;
    views[1] = rail;
    m_Layer->hideGizmos = true;
    for (TrackObjectLayerView* view : views)
    {
        EXPECT_GT(Capture([&] { view->OnDrawGizmos(); }).size(), 0u) << view->GetTrackObjectTypeName()->ToUtf8();
        EXPECT_GT(Capture([&] { view->OnDrawGizmosSelected(); }).size(), 0u);
    }
    // The plain view keeps the layer's setting.
    TrackObjectLayerView* plain = nullptr;
    AddRecord<Game::TrackObjectData>(Vector3(0, 0, 20), plain, [](Game::TrackObjectData* r)
                                     { r->set_modelPrefabPath(System::String::New("Wall.model.prefab")); });
    EXPECT_EQ(Capture([&] { plain->OnDrawGizmosSelected(); }).size(), 0u);
}
