#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackBuilderRangeTester.h"
#include "Game/Track/Endless/TrackPositionJSON.h"
#include "Game/Track/Nodes/LayerDevelopmentHelper.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/CurveTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <limits>
#include <string>
#include <vector>

// The track's developer tools: the layer designers' helper, the preview of a prefab's meshes, the range tester
// and the track position record.

namespace TrackToolTests
{
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

class TrackToolTest : public GameSceneTest
{
protected:
    void TearDown() override
    {
        GetRendererScene().ClearIntermediateRenderers();
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectNow(object);
        GameSceneTest::TearDown();
    }

    // A helper over children that each carry a layer of this difficulty and name.
    Game::LayerDevelopmentHelper* Helper(const std::vector<std::pair<const char*, float>>& layers)
    {
        auto* helper = Add<Game::LayerDevelopmentHelper>("Workbench");
        for (const auto& [name, difficulty] : layers)
        {
            Transform* child = AddChild(name, helper->get_transform().Get());
            Game::TrackLayer* layer = child->get_gameObject()->AddComponent<Game::TrackLayer>().Get();
            layer->difficultyRating = difficulty;
        }
        return helper;
    }
    static std::vector<bool> Shown(Game::LayerDevelopmentHelper* helper)
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < helper->get_transform()->get_childCount(); ++i)
            shown.push_back(helper->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf());
        return shown;
    }

    OrrinEngine::Material* NewMaterial()
    {
        auto* material = CreateObjectFromCode<Orrin::Material>();
        m_Owned.push_back(material->GetInstanceID());
        return reinterpret_cast<OrrinEngine::Material*>(GetOrCreateScriptingWrapper(material));
    }
    // A triangle mesh with this many submeshes.
    OrrinEngine::Mesh* NewMesh(int submeshes)
    {
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(3);
        vertices->Data()[0] = Vector3(0, 0, 0);
        vertices->Data()[1] = Vector3(1, 0, 0);
        vertices->Data()[2] = Vector3(0, 1, 0);
        mesh->set_vertices(vertices);
        ScriptingObjectToNative<::Mesh>(reinterpret_cast<ScriptingObjectPtr>(mesh))->SetSubMeshCount(submeshes, true);
        auto* triangle = ScriptRuntime::ArrayOf<int32_t>::New(3);
        for (int32_t i = 0; i < 3; ++i)
            triangle->Data()[i] = i;
        for (int32_t i = 0; i < submeshes; ++i)
            mesh->SetTriangles(triangle, i);
        m_Owned.push_back(mesh->GetInstanceID());
        return mesh;
    }
    // A child with a mesh filter and renderer.
    OrrinEngine::MeshRenderer* AddMesh(const char* name, Transform* parent, OrrinEngine::Mesh* mesh,
                                       const std::vector<OrrinEngine::Material*>& materials = {})
    {
        Transform* child = AddChild(name, parent);
        child->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh);
        auto renderer = child->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>();
        auto* shared = ScriptRuntime::ArrayOf<OrrinEngine::Object*>::New(int32_t(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            shared->Data()[i] = reinterpret_cast<OrrinEngine::Object*>(materials[i]);
        renderer->set_sharedMaterials(shared);
        return renderer.Get();
    }
    Game::ProxyPrefab* AddProxy(const char* name, Transform* parent, OrrinEngine::GameObject* prefab)
    {
        Transform* child = AddChild(name, parent);
        Game::ProxyPrefab* proxy = child->get_gameObject()->AddComponent<Game::ProxyPrefab>().Get();
        proxy->prefab = prefab;
        return proxy;
    }

    std::vector<int> m_Owned;
};

// Cycling wraps both ways and shows one child at a time; a backward difficulty search from index 1 over 5, 3, 5
// shows child 0 and counts both matches; a name search for nothing finds nothing and stays where it was.
TEST_F(TrackToolTest, TheLayerHelperCyclesAndSearches)
{
    Game::LayerDevelopmentHelper* helper = Helper({{"Five A", 5.0f}, {"Three", 3.0f}, {"Five B", 5.0f}});
    helper->index = 2;
    helper->CycleNext();
    EXPECT_EQ(helper->index, 0);
    EXPECT_EQ(Shown(helper), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ScriptRuntime::ToUtf8(helper->currentName), "Five A");
    helper->CyclePrevious();
    EXPECT_EQ(helper->index, 2);
    EXPECT_EQ(Shown(helper), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(helper->currentDifficulty, 5.0f);

    helper->index = 1;
    helper->searchDifficulty = 5.0f;
    helper->CylcleDifficultyPrevious();
    EXPECT_EQ(helper->index, 0);
    EXPECT_EQ(helper->searchCount, 2);
    EXPECT_TRUE(helper->lockIndex);
    EXPECT_EQ(Shown(helper), (std::vector<bool>{true, false, false}));

    // The only match is the child shown: it stays, counted once.
    helper->searchDifficulty = 3.0f;
    helper->index = 1;
    helper->CylcleDifficultyNext();
    EXPECT_EQ(helper->index, 1);
    EXPECT_EQ(helper->searchCount, 1);

    helper->searchName = System::String::GetEmpty();
    helper->CycleNameNext();
    EXPECT_EQ(helper->index, 1);
    EXPECT_EQ(helper->searchCount, 0);
    EXPECT_FALSE(helper->lockIndex);
    helper->searchName = ScriptRuntime::Literal<"Five">();
    helper->CycleNameNext();
    EXPECT_EQ(helper->index, 2);
    EXPECT_EQ(helper->searchCount, 2);
    EXPECT_EQ(helper->GetCurrent(), helper->get_transform()->GetChild(2)->GetComponent<Game::TrackLayer>().Get());
    helper->index = 3;
    EXPECT_EQ(helper->GetCurrent(), nullptr);
}

// Pickup path keys snap to the lane within the tolerance, with flipped tangents (an infinite one kept); a key
// near no lane becomes 0 with the message, and inactive paths are cleaned too.
TEST_F(TrackToolTest, CleanCoinPathsSnapsKeysToTheLanes)
{
    Game::LayerDevelopmentHelper* helper = Helper({{"Coins", 0.5f}});
    Transform* path = AddChild("Path", helper->get_transform()->GetChild(0));
    auto* data = path->get_gameObject()->AddComponent<Game::PickupPathData>().Get();
    const float infinite = std::numeric_limits<float>::infinity();
    data->splineOffsetCurveX = MakeTestCurve({{0.0f, 1.42f, 0.5f, -0.25f}, {1.0f, 2.2f, infinite, 1.0f}});
    path->get_gameObject()->SetActive(false);

    LogCapture log;
    helper->CleanCoinPaths();
    OrrinEngine::AnimationCurve::KeyArray* keys = data->splineOffsetCurveX->get_keys();
    ASSERT_EQ(keys->get_Length(), 2);
    EXPECT_FLOAT_EQ(keys->Data()[0].m_Value, 1.5f);
    EXPECT_FLOAT_EQ(keys->Data()[0].m_InTangent, -0.5f);
    EXPECT_FLOAT_EQ(keys->Data()[0].m_OutTangent, 0.25f);
    EXPECT_FLOAT_EQ(keys->Data()[1].m_Time, 1.0f);
    EXPECT_FLOAT_EQ(keys->Data()[1].m_Value, 0.0f);
    EXPECT_EQ(keys->Data()[1].m_InTangent, infinite);
    EXPECT_FLOAT_EQ(keys->Data()[1].m_OutTangent, -1.0f);
    EXPECT_TRUE(helper->applyVisuals);
    EXPECT_TRUE(log.ContainsPart("FOUND INCORRECT KEY VAlUE!!!!!!...")) << log.Console();
    EXPECT_TRUE(log.ContainsPart("Objects Found: 1")) << log.Console();
}

// One renderer of a three-submesh mesh with two materials gives one model and three draws, the third without a
// material; a disabled renderer adds nothing, an enabled one on an inactive child does.
TEST_F(TrackToolTest, TheVisualiserDrawsEverySubmesh)
{
    Transform* source = AddChild("Source", nullptr);
    OrrinEngine::Material* first = NewMaterial();
    OrrinEngine::Material* second = NewMaterial();
    AddMesh("Body", source, NewMesh(3), {first, second});
    AddMesh("Hidden", source, NewMesh(1))->set_enabled(false);
    AddMesh("Asleep", source, NewMesh(1))->get_gameObject()->SetActive(false);
    // Moved with its children: the models stay where they are in its space.
    source->set_position(Vector3(0, 0, 5));

    auto* visualiser = ScriptRuntime::New<Game::MeshVisualiser>();
    visualiser->BuildGameObject(source->get_gameObject().Get(), source->get_worldToLocalMatrix());
    ASSERT_EQ(visualiser->models->get_Count(), 2);
    EXPECT_NEAR(visualiser->models->get_Item(0).matrix.MultiplyPoint(Vector3()).z, 0.0f, 1e-5f);

    IntermediateRendererList& draws = GetRendererScene().GetIntermediateRenderers();
    GetRendererScene().ClearIntermediateRenderers();
    visualiser->DrawMeshes(OrrinEngine::Matrix4x4::get_identity());
    ASSERT_EQ(draws.GetCount(), 4);
    const int ids[] = {first->GetInstanceID(), second->GetInstanceID(), 0};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draws.entries[size_t(i)].renderer->GetSubsetIndex(0), i);
        EXPECT_EQ(draws.entries[size_t(i)].renderer->GetMaterialID(0), ids[i]);
    }

    visualiser->DestroyMeshes();
    EXPECT_EQ(visualiser->models->get_Count(), 0);
    EXPECT_TRUE(OrrinEngine::Object::op_Implicit(source->GetChild(0)->GetComponent<OrrinEngine::MeshFilter>()->get_sharedMesh()));
}

// A proxy at (10, 0, 0) places its prefab's mesh there; proxies that reach each other's prefabs stop at the
// cycle with a warning instead of building without end.
TEST_F(TrackToolTest, ProxiesPlaceTheirPrefabsAndStopAtACycle)
{
    Transform* prefab = AddChild("Prefab", nullptr);
    AddMesh("Mesh", prefab, NewMesh(1));
    // The prefab stands elsewhere; its mesh at its own origin lands on the proxy.
    prefab->set_position(Vector3(0, 50, 0));
    Transform* source = AddChild("Source", nullptr);
    AddProxy("Proxy", source, prefab->get_gameObject().Get())->get_transform()->set_localPosition(Vector3(10, 0, 0));

    auto* visualiser = ScriptRuntime::New<Game::MeshVisualiser>();
    visualiser->BuildGameObject(source->get_gameObject().Get(), source->get_worldToLocalMatrix());
    ASSERT_EQ(visualiser->models->get_Count(), 1);
    const Vector3 placed = visualiser->models->get_Item(0).matrix.MultiplyPoint(Vector3());
    EXPECT_NEAR(placed.x, 10.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 0.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 0.0f, 1e-4f);

    // The prefab's own proxy leads back to the source.
    AddProxy("Back", prefab, source->get_gameObject().Get());
    auto* cyclic = ScriptRuntime::New<Game::MeshVisualiser>();
    LogCapture log;
    cyclic->BuildGameObject(source->get_gameObject().Get(), source->get_worldToLocalMatrix());
    EXPECT_EQ(cyclic->models->get_Count(), 1);
    EXPECT_TRUE(log.ContainsPart("[TrackBuilder] ProxyPrefab cycle: Source is already being built")) << log.Console();
}

// The tester sets the builder's ranges from its radii, the asset radius clamped to 0 .. the object radius.
TEST_F(TrackToolTest, TheRangeTesterClampsTheAssetRange)
{
    auto* builder = Add<Game::TrackBuilder>("Builder");
    auto* tester = Add<Game::TrackBuilderRangeTester>("Tester");
    tester->target = builder;
    const struct
    {
        float object, asset, expected;
    } cases[] = {{40, 60, 40}, {40, -5, 0}, {40, 25, 25}};
    for (const auto& c : cases)
    {
        tester->objectRadius = c.object;
        tester->assetRadius = c.asset;
        tester->Update();
        EXPECT_FLOAT_EQ(builder->assetRangeAhead, c.expected) << c.asset;
        EXPECT_FLOAT_EQ(builder->assetRangeBehind, c.expected) << c.asset;
        EXPECT_FLOAT_EQ(builder->objectRangeAhead, c.object);
        EXPECT_FLOAT_EQ(builder->objectRangeBehind, c.object);
    }
}

// The record's six members in order; quotes and backslashes in names are escaped so the text stays JSON.
TEST_F(TrackToolTest, TheTrackPositionRecordEscapesItsNames)
{
    auto* json = ScriptRuntime::New<Game::JSONBuilder>(256);
    json->BeginObject();
    Game::TrackPositionJSON::CreateJSON(json, System::String::New("Bar \"7\""), System::String::New("None"),
                                        System::String::New("Straight\\30"), System::String::New("Lane A"), 0.5f,
                                        Vector3(0, 1, 2));
    json->EndObject();
    EXPECT_EQ(ScriptRuntime::ToUtf8(json->BuilderText()), "{\"layer\":\"Bar \\\"7\\\"\",\"config\":\"None\",\"track\":"
                                           "\"Straight\\\\30\",\"lane\":\"Lane A\",\"laneTf\":0.5,"
                                           "\"laneOffset\":[0,1,2]}");
}
} // namespace TrackToolTests
