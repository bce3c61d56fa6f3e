#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerLayerViewV2.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineLayerView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "Tests/Support/LogCapture.h"

#include <map>
#include <string>
#include <type_traits>

// The views write what the track generation orders and pools by: a distance that misses the spline places the
// object elsewhere, a range that misses the model's reach takes its assets away while the hero still sees it.

namespace
{
using Game::TrackLayer;
using Game::TrackObjectData;
using Game::TrackObjectLayerView;

// Models by theme and path for the views' loader.
std::map<std::string, OrrinEngine::GameObject*> g_LayerViewModels;

OrrinEngine::GameObject* LayerViewTestLoad(System::String* theme, System::String* path)
{
    auto found = g_LayerViewModels.find(ScriptRuntime::ToUtf8(theme) + "/" + ScriptRuntime::ToUtf8(path));
    return found != g_LayerViewModels.end() ? found->second : nullptr;
}

TrackObjectLayerView::StringArray* LayerViewTestThemes()
{
    auto* themes = TrackObjectLayerView::StringArray::New(2);
    themes->Data()[0] = System::String::New("Core");
    themes->Data()[1] = System::String::New("VegasDay");
    return themes;
}

class TrackObjectLayerViewTest : public TrackPieceTest
{
protected:
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        g_LayerViewModels.clear();
        TrackObjectLayerView::s_ThemedModelLoader = &LayerViewTestLoad;
        TrackObjectLayerView::s_ThemeLister = &LayerViewTestThemes;
        m_Layer = Add<TrackLayer>("Layer");
        m_Layer->_refTrack = MakeReference("Straight");
        m_Layer->BuildCachedSplines();
    }
    void TearDown() override
    {
        TrackObjectLayerView::s_ThemedModelLoader = nullptr;
        TrackObjectLayerView::s_ThemeLister = nullptr;
        TrackObjectLayerView::lockSplineOffsets = true;
        g_LayerViewModels.clear();
        TrackPieceTest::TearDown();
    }

    // A model whose one mesh spans z from `from` to `to` in its own space.
    void AddModel(const char* theme, const char* path, float from, float to)
    {
        Transform* root = AddChild(path, nullptr);
        Transform* part = AddChild("Mesh", root);
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(2);
        vertices->Data()[0] = Vector3(-1, 0, from);
        vertices->Data()[1] = Vector3(1, 1, to);
        mesh->set_vertices(vertices);
        mesh->RecalculateBounds();
        part->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh);
        g_LayerViewModels[std::string(theme) + "/" + path] = root->get_gameObject().Get();
    }

    // A record at a place in the layer, on the alignment, with its view.
    template <class R = TrackObjectData>
    R* AddRecord(Vector3 at, const char* model = nullptr)
    {
        Transform* object = AddChild("Record", m_Layer->get_trackObjects());
        object->set_localPosition(at);
        R* record = object->get_gameObject()->AddComponent<R>().Get();
        record->_splineName = m_Layer->GetDefaultSpline();
        if constexpr (std::is_base_of_v<TrackObjectData, R>)
            if (model != nullptr)
                record->set_modelPrefabPath(System::String::New(model));
        m_View = reinterpret_cast<TrackObjectLayerView*>(
            Game::TrackObjectLayerViewFactory::get_Instance()->AddViewForData(object->get_gameObject().Get(), record));
        return record;
    }

    TrackLayer* m_Layer = nullptr;
    TrackObjectLayerView* m_View = nullptr;
};
}

// Ranges from model bounds: ahead of the root 0 to 5, behind it -4 to 0, nothing 0 to 0, and over the themes
// the outermost of their copies (3 and 6 give 6).
TEST_F(TrackObjectLayerViewTest, RangesFromModelBoundsOverThemes)
{
    AddModel("Core", "Ahead.model.prefab", 2, 5);
    AddModel("Core", "Behind.model.prefab", -4, -1);
    AddModel("Core", "Themed.model.prefab", 0, 3);
    AddModel("VegasDay", "Themed.model.prefab", 1, 6);
    const struct
    {
        const char* model;
        float min, max;
    } cases[] = {{"Ahead.model.prefab", 0, 5}, {"Behind.model.prefab", -4, 0}, {"None.model.prefab", 0, 0},
                 {"Themed.model.prefab", 0, 6}};
    for (const auto& c : cases)
    {
        TrackObjectData* record = AddRecord(Vector3(0, 0, 10), c.model);
        m_View->RefreshData();
        EXPECT_FLOAT_EQ(record->get_poolingRangeMin(), c.min) << c.model;
        EXPECT_FLOAT_EQ(record->get_poolingRangeMax(), c.max) << c.model;
    }
}

// Snapping writes the distance along the layer, and the offset from the spline only while offsets are not locked;
// a record past the spline's end is not snapped (it keeps what it had), one exactly on the end is.
TEST_F(TrackObjectLayerViewTest, SnapsOntoItsSpline)
{
    TrackObjectLayerView::lockSplineOffsets = false;
    TrackObjectData* record = AddRecord(Vector3(-3, 0.5f, 12));
    m_View->RefreshData();
    EXPECT_NEAR(record->get_layerSplineDist(), 12, 1e-4f);
    EXPECT_NEAR(record->get_splineOffsetPos().x, -3, 1e-4f);
    EXPECT_NEAR(record->get_splineOffsetPos().y, 0.5f, 1e-4f);
    ExpectVector(record->get_transform()->get_position(), Vector3(0, 0, 12));

    TrackObjectLayerView::lockSplineOffsets = true;
    record->get_transform()->set_position(Vector3(4, 0, 20));
    m_View->RefreshData();
    EXPECT_NEAR(record->get_layerSplineDist(), 20, 1e-4f);
    EXPECT_NEAR(record->get_splineOffsetPos().x, -3, 1e-4f);

    TrackObjectData* past = AddRecord(Vector3(0, 0, 31));
    past->set_layerSplineDist(7);
    m_View->RefreshData();
    EXPECT_FLOAT_EQ(past->get_layerSplineDist(), 7);
    TrackObjectData* end = AddRecord(Vector3(0, 0, 30));
    m_View->RefreshData();
    EXPECT_NEAR(end->get_layerSplineDist(), 30, 1e-4f);
}

// Names: the type name in brackets, the contiguous group before it, then the model's name; the kinds' own type
// names; a layer without configurations shows every record.
TEST_F(TrackObjectLayerViewTest, NamesKindsAndConfigurations)
{
    TrackObjectData* record = AddRecord(Vector3(0, 0, 5), "Props/Rock.prefab");
    m_View->RefreshName();
    EXPECT_EQ(ScriptRuntime::ToUtf8(record->get_gameObject()->get_name()), "[Obj] Rock");
    record->set_contiguousGroup(System::String::New("G1"));
    m_View->RefreshName();
    EXPECT_EQ(ScriptRuntime::ToUtf8(record->get_gameObject()->get_name()), "[G1-Obj] Rock");
    record->set_activeConfigs(0);
    EXPECT_TRUE(m_View->IsConfigActive());

    auto* factory = Game::TrackObjectLayerViewFactory::get_Instance();
    AddRecord<Game::LaneWalkerDataV2>(Vector3(0, 0, 5));
    EXPECT_EQ(reinterpret_cast<System::Object*>(m_View)->GetType(),
              ScriptRuntime::TypeObjectOf<Game::LaneWalkerLayerViewV2>());
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_View->GetTrackObjectTypeName()), "WalkerV2");
    Game::TrainDataV2* train = AddRecord<Game::TrainDataV2>(Vector3(0, 0, 5));
    EXPECT_EQ(factory->ViewTypeForData(train), ScriptRuntime::TypeObjectOf<Game::TrainLayerViewV2>());
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_View->GetTrackObjectTypeName()), "TrainV2");

    // The layer files a new record's view and brings the record under its track objects.
    Transform* loose = AddChild("Loose", nullptr);
    loose->set_position(Vector3(7, 7, 7));
    auto* added = loose->get_gameObject()->AddComponent<TrackObjectData>().Get();
    ASSERT_NE(m_Layer->AddLayerViewForData(added), nullptr);
    EXPECT_EQ(loose->get_parent(), m_Layer->get_trackObjects());
    ExpectVector(loose->get_localPosition(), Vector3(0, 0, 0));
}

// A scatter row's view names it after its model, measures the model's bounds in the theme named for them (a theme
// without the model is an error that keeps the bounds), and previews one row per seed.
TEST_F(TrackObjectLayerViewTest, ScatterRowMeasuresItsModelAndPreviewsOneRowPerSeed)
{
    AddModel("VegasDay", "Scenery/Cone.model.prefab", -0.25f, 0.25f);
    auto* row = AddRecord<Game::ScatterSplineData>(Vector3(0, 0, 1));
    row->modelPath = System::String::New("Scenery/Cone.model.prefab");
    row->repeatRange = 2.0f;
    auto* view = ScriptRuntime::As<Game::ScatterSplineLayerView>(reinterpret_cast<System::Object*>(m_View));
    ASSERT_NE(view, nullptr);
    view->themeForBounds = System::String::New("VegasDay");
    view->RefreshAll(false);
    EXPECT_EQ(ScriptRuntime::ToUtf8(view->get_gameObject()->get_name()), "Scatter: Cone.model");
    EXPECT_NEAR(row->modelBounds.get_size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(row->modelBounds.get_size().z, 0.5f, 1e-5f);
    // The tools keep the row's distance along the layer; the record reports 0 to the layer.
    EXPECT_NEAR(row->_layerSplineDist, 1.0f, 1e-4f);
    EXPECT_EQ(row->get_layerSplineDist(), 0.0f);

    view->seed = 3;
    view->BuildVisualisation();
    const int32_t first = view->instances;
    ASSERT_GT(first, 2);
    std::vector<Vector3> before(view->positions->Data(), view->positions->Data() + first);
    view->BuildVisualisation();
    ASSERT_EQ(view->instances, first);
    for (int32_t i = 0; i < first; ++i)
        EXPECT_FLOAT_EQ((*view->positions)[i].z, before[size_t(i)].z) << i;
    view->DestroyVisualisation();
    EXPECT_EQ(view->instances, 0);

    view->themeForBounds = System::String::New("Core");
    LogCapture log;
    view->RefreshData();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Could not load model in theme in order to calculate and store model bounds. "
                                   "Change ThemeForBounds or ModelPath. model: Scenery/Cone.model.prefab theme:Core"),
              std::string::npos);
    EXPECT_NEAR(row->modelBounds.get_size().x, 2.0f, 1e-5f);
}
