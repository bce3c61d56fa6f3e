#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

// Track layer records take their distance, offset and pooling range from where the layer source places them, as
// the layer's views work them out once the objects are built; what they cannot place is refused in the source.

namespace
{
const char* const kTrackLayerContentLayer = "Resources/Core/Layers/Test.prefab";

// A 0.4 m deep model and a 2 m deep collision box whose centre sits 0.5 m ahead of the root.
void TrackLayerContentModels(TempFolder& content)
{
    content.Write("Resources/Core/Obstacles/Bar.model.prefab",
                  "gameObjects:\n  - name: Bar\n    children:\n      - name: Mesh\n        components:\n"
                  "          - class: Transform\n            fields: {m_LocalScale: {x: 2, y: 1, z: 0.4}}\n"
                  "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n");
    content.Write("Resources/Core/Obstacles/Bar.collision.prefab",
                  "gameObjects:\n  - name: Bar Collision\n    children:\n      - name: Box\n        components:\n"
                  "          - class: BoxCollider\n            fields: {m_Center: {z: 0.5}, m_Size: {x: 2, y: 1, z: 2}}\n");
}

class TrackLayerContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Resources/Core/Track/Straight20.trackpiece", "length: 20\nlanes: 3\n");
        m_Content.Write("Resources/Core/Track/Bend.trackpiece", "length: 20\nlanes: 3\nheading: 45\n");
        m_Content.Write("BuiltinResources/Cube.primitive", "shape: cube\n");
        TrackLayerContentModels(m_Content);
    }

public:
    // A layer on the piece, its records as given (each a game object under a group at z 2).
    static std::string Layer(const std::string& records, const char* piece = "Straight20",
                             const char* themes = "          visualisationThemeContext: {themeOrder: {Array: [Core]}}\n")
    {
        return std::string("gameObjects:\n  - name: Test\n    components:\n      - class: ScriptBehaviour\n"
                           "        fields:\n          m_Script: !ref Scripts/TrackObjects/TrackLayer.script\n") +
               themes +
               "          _refTrack: !ref \"Resources/Core/Track/" +
               piece + ".trackpiece#" + piece +
               " Reference:ScriptBehaviour\"\n    children:\n"
               "      - name: Track Objects\n        components:\n          - class: Transform\n"
               "            fields: {m_LocalPosition: {z: 2}}\n        children:\n" +
               records;
    }

    static std::string Record(const char* name, const char* script, const char* position, const char* extra = "")
    {
        return std::string("          - name: ") + name +
               "\n            components:\n              - class: Transform\n"
               "                fields: {m_LocalPosition: " +
               position +
               "}\n              - class: ScriptBehaviour\n"
               "                fields:\n                  m_Script: !ref Scripts/TrackObjects/" +
               script + ".script\n                  _splineName: \"Align I:A O:A\"\n" + extra;
    }

    // Describes the layer source as the builder does; its errors without the content folder's path.
    std::vector<std::string> Describe(const std::string& source)
    {
        m_Content.Write(kTrackLayerContentLayer, source);
        m_Asset.path = kTrackLayerContentLayer;
        m_Asset.type = "prefab";
        m_Asset.sourceName = m_Content.Path() + "/" + kTrackLayerContentLayer;
        m_Asset.bytes = source;
        m_Asset.contentHash = ContentDigest(source);
        m_Context = std::make_unique<ContentBuildContext>(m_Files);
        GetObjectSourceImporter().Describe(m_Asset, *m_Context);
        std::vector<std::string> errors;
        for (std::string error : m_Context->GetErrors())
        {
            if (error.rfind(m_Content.Path() + "/", 0) == 0)
                error.erase(0, m_Content.Path().size() + 1);
            errors.push_back(error);
        }
        return errors;
    }

    TempFolder m_Content;
    DataFileSet m_Files;
    std::unique_ptr<ContentBuildContext> m_Context;
    ContentAsset m_Asset;
};

// A whole build of the layer: what its records hold once the layer's views have placed them.
class TrackLayerBuildTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        // The managers the layers' test builds use: the tags the objects carry and delayed destruction.
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset, Settings/ResourceManager.asset, "
                                          "Settings/TagManager.asset, Settings/DelayedCallManager.asset]\n"
                                          "themes: [Core, VegasDay]\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll, Game.dll]}\n");
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        const std::filesystem::path game = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* path : {"Settings/TagManager.asset", "Settings/DelayedCallManager.asset", "Scripts/Track",
                                 "Scripts/Splines", "Scripts/TrackObjects", "Scripts/Screens/UIHandlerTrigger.script",
                                 "Materials/TrackBoard.asset", "Shaders/LitVertexColour.shader", "Materials/Fence.asset",
                                 "Shaders/Lit.shader", "BuiltinResources/Cube.primitive"})
        {
            std::filesystem::create_directories((std::filesystem::path(m_Content.Path()) / path).parent_path());
            std::filesystem::copy(game / path, std::filesystem::path(m_Content.Path()) / path,
                                  std::filesystem::copy_options::recursive);
        }
        m_Content.Write("Resources/Core/Track/Straight20.trackpiece", "length: 20\nlanes: 3\n");
        m_Content.Write("Resources/Themes/VegasDay/Keep.txt", "a theme folder");
        m_Content.Write("Resources/Themes/VegasDay/Keep.txt.import", "{name: Keep}\n");
        TrackLayerContentModels(m_Content);
        // The views take collisions by their component, as the game's collisions carry it.
        m_Content.Write("Resources/Core/Obstacles/Bar.collision.prefab",
                        "gameObjects:\n  - name: Bar Collision\n    components:\n      - class: ScriptBehaviour\n"
                        "        fields: {m_Script: !ref Scripts/TrackObjects/TrackObjectCollision.script, metricDeathName: Bar}\n"
                        "    children:\n      - name: Box\n        components:\n"
                        "          - class: BoxCollider\n            fields: {m_Center: {z: 0.5}, m_Size: {x: 2, y: 1, z: 2}}\n");
    }

    // The fields of the layer's records once the build has placed them, by record name.
    struct Placed
    {
        float distance = -999, offsetX = -999, offsetY = -999, rangeMin = -999, rangeMax = -999;
        // A scatter row's model box.
        OrrinEngine::Vector3 modelSize;
    };
    std::map<std::string, Placed> BuildLayer(const std::string& source, std::vector<std::string>* errors = nullptr)
    {
        m_Content.Write(kTrackLayerContentLayer, source);
        std::map<std::string, Placed> placed;
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        options.inspectFilled = [&](const std::string& asset, const std::string&, Object& object) {
            auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
            auto* instance = behaviour != nullptr ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
            auto* record = ScriptRuntime::As<Game::TrackObjectData>(instance);
            auto* row = ScriptRuntime::As<Game::ScatterSplineData>(instance);
            if (asset != kTrackLayerContentLayer)
                return;
            // A scatter row is a record of its own kind, with its own distance and offset fields.
            if (row != nullptr)
                placed[ScriptRuntime::ToUtf8(row->get_name())] = {row->_layerSplineDist, row->splineOffsetPos.x,
                                                                  row->splineOffsetPos.y, row->get_poolingRangeMin(),
                                                                  row->get_poolingRangeMax(),
                                                                  row->modelBounds.get_size()};
            if (record == nullptr)
                return;
            placed[ScriptRuntime::ToUtf8(record->get_name())] = {record->get_layerSplineDist(),
                                                                 record->get_splineOffsetPos().x,
                                                                 record->get_splineOffsetPos().y,
                                                                 record->get_poolingRangeMin(),
                                                                 record->get_poolingRangeMax(), {}};
        };
        const ContentBuildResult result = BuildContent(options);
        if (errors != nullptr)
            *errors = Errors(result);
        else
            EXPECT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
        return placed;
    }
};
} // namespace

// The distance and offset come from where the source puts the record on its spline (group and record positions
// added), the range from the model and collision boxes; a kind that works out its own range keeps it.
TEST_F(TrackLayerBuildTest, RecordsTakeTheirPlaceFromTheirViews)
{
    const std::string records = TrackLayerContentTest::Record("Bar", "TrackObjectData", "{x: -3, y: 0.5, z: 10}",
                                       "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n"
                                       "                  _collisionPrefabPath: Obstacles/Bar.collision.prefab\n") +
                                TrackLayerContentTest::Record("Coins", "PickupPathData", "{x: 3, z: 0}",
                                       "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n"
                                       "                  zoneLength: 8\n");
    std::map<std::string, Placed> placed = BuildLayer(TrackLayerContentTest::Layer(records));
    ASSERT_EQ(placed.count("Bar"), 1u);
    EXPECT_NEAR(placed["Bar"].distance, 12, 1e-4f);
    EXPECT_NEAR(placed["Bar"].offsetX, -3, 1e-4f);
    EXPECT_NEAR(placed["Bar"].offsetY, 0.5f, 1e-4f);
    EXPECT_NEAR(placed["Bar"].rangeMin, -0.5f, 1e-4f);
    EXPECT_NEAR(placed["Bar"].rangeMax, 1.5f, 1e-4f);
    ASSERT_EQ(placed.count("Coins"), 1u);
    EXPECT_NEAR(placed["Coins"].distance, 2, 1e-4f);
    EXPECT_NEAR(placed["Coins"].offsetX, 3, 1e-4f);
    EXPECT_NEAR(placed["Coins"].rangeMax, 8, 1e-4f);
}

// A scatter row is spaced by its model's box, which the build measures in the first theme holding the model; a
// row whose model no theme holds is refused, since it would strew nothing.
TEST_F(TrackLayerBuildTest, ScatterRowsGetTheirModelsBox)
{
    const std::string row = TrackLayerContentTest::Record("Row", "ScatterSplineData", "{z: 1}",
                                                          "                  modelPath: Obstacles/Bar.model.prefab\n");
    std::map<std::string, Placed> placed = BuildLayer(TrackLayerContentTest::Layer(row));
    ASSERT_EQ(placed.count("Row"), 1u);
    EXPECT_NEAR(placed["Row"].modelSize.x, 2, 1e-4f);
    EXPECT_NEAR(placed["Row"].modelSize.y, 1, 1e-4f);
    EXPECT_NEAR(placed["Row"].modelSize.z, 0.4f, 1e-4f);

    std::string missing = row;
    missing.replace(missing.find("Obstacles/Bar.model.prefab"), 26, "Scenery/None.model.prefab");
    std::vector<std::string> errors;
    BuildLayer(TrackLayerContentTest::Layer(missing), &errors);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("the scatter row 'Row' has no model with a volume: 'Scenery/None.model.prefab' is in no "
                             "theme or has no mesh"),
              std::string::npos)
        << errors[0];
}

// A record its views cannot place (no spline of its name on the piece) is refused at its layer.
TEST_F(TrackLayerBuildTest, RefusesARecordOffItsSpline)
{
    std::string records = TrackLayerContentTest::Record("Bar", "TrackObjectData", "{z: 10}");
    records.replace(records.find("Align I:A O:A"), 13, "Lane I:B0 O:B0");
    std::vector<std::string> errors;
    BuildLayer(TrackLayerContentTest::Layer(records), &errors);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("the record 'Bar' is not on a spline named 'Lane I:B0 O:B0' of the layer's reference piece"),
              std::string::npos)
        << errors[0];
}

// A layer without preview themes is refused at its place: its objects could not be shown while it is authored.
TEST_F(TrackLayerBuildTest, RefusesALayerWithoutPreviewThemes)
{
    for (const char* themes : {"", "          visualisationThemeContext: {themeOrder: {Array: []}}\n"})
    {
        SCOPED_TRACE(themes);
        std::vector<std::string> errors;
        BuildLayer(TrackLayerContentTest::Layer(TrackLayerContentTest::Record("Bar", "TrackObjectData", "{z: 10}"),
                                                "Straight20", themes),
                   &errors);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("Track Layer doesn't have a visualisationThemeContext set. Track Objects won't be "
                                 "visible when editing unless you specify the themes to use and their order in "
                                 "visualisationThemeContext"),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(kTrackLayerContentLayer), std::string::npos) << errors[0];
    }
}

// Another theme's copy of a model widens the range: a layer's object may be built from either.
TEST_F(TrackLayerBuildTest, RangeCoversEveryThemesModel)
{
    m_Content.Write(
        "Resources/Themes/VegasDay/Obstacles/Bar.model.prefab",
        "gameObjects:\n  - name: Bar\n    children:\n      - name: Mesh\n        components:\n"
        "          - class: Transform\n            fields: {m_LocalPosition: {z: -1}, m_LocalScale: {z: 4}}\n"
        "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n");
    std::map<std::string, Placed> placed = BuildLayer(TrackLayerContentTest::Layer(TrackLayerContentTest::Record(
        "Bar", "TrackObjectData", "{z: 10}", "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n")));
    EXPECT_NEAR(placed["Bar"].rangeMin, -3, 1e-4f);
    EXPECT_NEAR(placed["Bar"].rangeMax, 1, 1e-4f);
}

// The first level's layers build as their views place them: the tutorial's rail and side wall are long objects
// whose ranges reach over the whole model (the rail's 10 m, the wall's 60 m along the piece), so neither is taken
// away while the hero still runs beside it.
TEST_F(TrackLayerBuildTest, TutorialRangesCoverTheLongObjects)
{
    const std::filesystem::path game = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
    for (const char* path : {"Resources/Core/Obstacles", "Resources/Core/Pickups", "Resources/Core/Track/Start.trackpiece",
                             "Resources/Core/Track/Straight60.trackpiece", "Materials", "BuiltinResources", "Shaders",
                             "Scripts/RunFlow", "Scripts/CameraEffects", "Meshes", "Textures", "Sounds",
                             "Animation/BannerSwing.asset"})
    {
        std::filesystem::create_directories((std::filesystem::path(m_Content.Path()) / path).parent_path());
        std::filesystem::copy(game / path, std::filesystem::path(m_Content.Path()) / path,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    const struct
    {
        const char* layer;
        const char* name;
        float splineDist, rangeMin, rangeMax;
    } longOnes[] = {{"TutorialEnd", "Rail Left", 14, 0, 10}, {"TutorialSteer", "Side Wall", 0, 0, 60}};
    for (const auto& [layer, name, splineDist, rangeMin, rangeMax] : longOnes)
    {
        SCOPED_TRACE(name);
        std::string tutorial;
        ASSERT_TRUE(ReadFileToString(
            tutorial, (game / "Resources/Core/Layers/LaneItems" / (std::string(layer) + ".prefab")).string()));
        const std::string root = std::string("  - name: ") + layer + "\n";
        ASSERT_NE(tutorial.find(root), std::string::npos);
        tutorial.replace(tutorial.find(root), root.size(), "  - name: Test\n");
        std::map<std::string, Placed> placed = BuildLayer(tutorial);
        ASSERT_EQ(placed.count(name), 1u);
        EXPECT_NEAR(placed[name].distance, splineDist, 1e-4f);
        EXPECT_LE(placed[name].rangeMin, rangeMin);
        EXPECT_GE(placed[name].rangeMax, rangeMax - 1e-4f);
    }
}

// What the builder cannot place is refused with its place in the source.
TEST_F(TrackLayerContentTest, RefusesWhatItCannotPlace)
{
    struct Case
    {
        const char* what;
        std::string source;
        const char* message;
    };
    const Case cases[] = {
        {"a distance written by hand",
         Layer(Record("Bar", "TrackObjectData", "{z: 10}", "                  _layerSplineDist: 4\n")),
         "'_layerSplineDist' follows from where the record is placed: leave it out"},
        {"a record beyond the piece", Layer(Record("Bar", "TrackObjectData", "{z: 19}")),
         "the record lies off its reference piece (at 21 m along a piece of 20 m)"},
        {"a bent reference piece", Layer(Record("Bar", "TrackObjectData", "{z: 1}"), "Bend"),
         "records are placed along a straight, level reference piece; 'Resources/Core/Track/Bend.trackpiece' is not "
         "one"},
        {"a model no theme holds",
         Layer(
             Record("Bar", "TrackObjectData", "{z: 1}", "                  _modelPrefabPath: Obstacles/None.prefab\n")),
         "no theme holds 'Obstacles/None.prefab'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Asset = ContentAsset();
        const std::vector<std::string> errors = Describe(c.source);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].rfind(kTrackLayerContentLayer, 0), 0u) << errors[0];
    }
}

// The model's source is part of the layer's content hash, so changing the model rebuilds the layer's file.
TEST_F(TrackLayerContentTest, ModelSourcesJoinTheLayersHash)
{
    const std::string source = Layer(Record("Bar", "TrackObjectData", "{z: 10}",
                                            "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n"));
    ASSERT_EQ(Describe(source), std::vector<std::string>());
    const std::string before = m_Asset.contentHash;
    EXPECT_NE(before, ContentDigest(source));
    m_Content.Write("Resources/Core/Obstacles/Bar.model.prefab", "gameObjects:\n  - name: Bar\n");
    m_Asset = ContentAsset();
    ASSERT_EQ(Describe(source), std::vector<std::string>());
    EXPECT_NE(m_Asset.contentHash, before);
}

// Each layer is built on a copy of its piece with the models its preview themes hold, and what was built checks
// itself: a model no theme holds, a train carriage without a collision and a model that refuses its own check
// each fail the build at the layer, where a run would have shown a hole.
TEST_F(TrackLayerBuildTest, TestBuildRefusesWhatThePieceCannotShow)
{
    m_Content.Write("Resources/Core/Obstacles/Meshy.model.prefab",
                    "gameObjects:\n  - name: Meshy\n    components:\n      - class: ScriptBehaviour\n"
                    "        fields: {m_Script: !ref Scripts/TrackObjects/TrackObjectModel.script}\n"
                    "    children:\n      - name: Mesh\n        components:\n"
                    "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n"
                    "          - class: MeshCollider\n");
    struct Case
    {
        const char* name;
        std::string record;
        const char* refusal;
    };
    const Case cases[] = {
        {"no theme holds the model",
         TrackLayerContentTest::Record("Bar", "TrackObjectData", "{z: 10}",
                                       "                  _modelPrefabPath: Obstacles/Missing.model.prefab\n"),
         "Obstacles/Missing.model.prefab"},
        {"a carriage without collision",
         TrackLayerContentTest::Record("Train", "TrainDataV2", "{z: 10}",
                                       "                  carriageData:\n                    Array:\n"
                                       "                      - {carriageModel: Obstacles/Bar.model.prefab}\n"),
         "Train carriage 0 has not had collision set"},
        {"a model with a mesh collider",
         TrackLayerContentTest::Record("Meshy", "TrackObjectData", "{z: 10}",
                                       "                  _modelPrefabPath: Obstacles/Meshy.model.prefab\n"),
         "refused its check"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        BuildLayer(TrackLayerContentTest::Layer(c.record), &errors);
        const std::string all = testing::PrintToString(errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(all.find(c.refusal), std::string::npos) << all;
        EXPECT_NE(all.find(kTrackLayerContentLayer), std::string::npos) << all;
    }
}

// Every prefab the themes hold checks itself once the layers are test built, placed by a layer or not: a model
// that refuses its check fails the build even where no layer uses it yet.
TEST_F(TrackLayerBuildTest, ThemesResourcesAreValidatedWithTheBuild)
{
    m_Content.Write("Resources/Core/Obstacles/Loose.model.prefab",
                    "gameObjects:\n  - name: Loose\n    components:\n      - class: ScriptBehaviour\n"
                    "        fields: {m_Script: !ref Scripts/TrackObjects/TrackObjectModel.script}\n"
                    "    children:\n      - name: Mesh\n        components:\n"
                    "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n"
                    "          - class: MeshCollider\n");
    std::vector<std::string> errors;
    BuildLayer(TrackLayerContentTest::Layer(TrackLayerContentTest::Record(
                   "Bar", "TrackObjectData", "{z: 10}", "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n")),
               &errors);
    const std::string all = testing::PrintToString(errors);
    EXPECT_NE(all.find("validating the track's resources"), std::string::npos) << all;
    EXPECT_NE(all.find("1 failed (Obstacles/Loose.model.prefab)"), std::string::npos) << all;

    std::filesystem::remove(std::filesystem::path(m_Content.Path()) / "Resources/Core/Obstacles/Loose.model.prefab");
    BuildLayer(TrackLayerContentTest::Layer(TrackLayerContentTest::Record(
        "Bar", "TrackObjectData", "{z: 10}", "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n")));
}

// A deformable on a dynamic piece is bent onto the piece's built path as its layer bends its objects: with its
// placement check on, one that reaches past the piece's end is refused at its layer; with the check off it is bent
// all the same (its far end gathered at the end of the path), and a deformable that fits is bent where its view
// bends it for the run. Its collision is carried along the bend too: the run places it unbent, which on the bend
// holds only at the object's start, so a collision further along stands off the wall and is refused.
TEST_F(TrackLayerBuildTest, DeformablesOnABendMustFitItsPath)
{
    m_Content.Write("Resources/Core/Track/Bend20.trackpiece", "length: 20\nlanes: 3\ndynamic: true\nshift: 4\n");
    const auto wall = [&](const char* name, float length) {
        m_Content.Write(std::string("Resources/Core/Scenery/") + name + ".model.prefab",
                        std::string("gameObjects:\n  - name: ") + name +
                            "\n    components:\n      - class: ScriptBehaviour\n"
                            "        fields: {m_Script: !ref Scripts/TrackObjects/DeformableObjModel.script}\n"
                            "    children:\n      - name: Mesh\n        components:\n"
                            "          - class: Transform\n            fields: {m_LocalPosition: {z: " +
                            std::to_string(length / 2) + "}, m_LocalScale: {x: 0.3, y: 1, z: " +
                            std::to_string(length) + "}}\n"
                            "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n");
    };
    wall("ShortWall", 10.0f);
    wall("LongWall", 30.0f);
    const auto collision = [&](const char* name, float z) {
        m_Content.Write(std::string("Resources/Core/Scenery/") + name + ".collision.prefab",
                        std::string("gameObjects:\n  - name: ") + name +
                            "\n    components:\n      - class: ScriptBehaviour\n"
                            "        fields: {m_Script: !ref Scripts/TrackObjects/TrackObjectCollision.script, "
                            "metricDeathName: Wall}\n"
                            "    children:\n      - name: Box\n        components:\n"
                            "          - class: BoxCollider\n            fields: {m_Center: {z: " +
                            std::to_string(z) + "}, m_Size: {x: 0.3, y: 1, z: 1}}\n");
    };
    collision("StartBox", 0.0f);
    collision("FarBox", 8.0f);
    const std::string dynamic = "          visualisationThemeContext: {themeOrder: {Array: [Core]}}\n"
                                "          _dynamicLength: 20\n";
    struct Case
    {
        const char* name;
        const char* model;
        const char* check;
        const char* collision;
        const char* refusal;
    };
    const Case cases[] = {
        {"a wall that fits", "ShortWall", "1", nullptr, nullptr},
        {"a wall past the end, checked", "LongWall", "1", nullptr, "'Wall' does not fit its piece, whose path is "},
        {"a wall past the end, unchecked", "LongWall", "0", nullptr, nullptr},
        {"a collision at the wall's start", "ShortWall", "1", "StartBox", nullptr},
        {"a collision along the wall", "ShortWall", "1", "FarBox", "'Wall' has a collision that the run leaves "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string extra = std::string("                  _modelPrefabPath: Scenery/") + c.model +
                            ".model.prefab\n                  atomicPlacementCheck: " + c.check + "\n";
        if (c.collision != nullptr)
            extra += std::string("                  _collisionPrefabPath: Scenery/") + c.collision + ".collision.prefab\n";
        std::vector<std::string> errors;
        BuildLayer(TrackLayerContentTest::Layer(
                       TrackLayerContentTest::Record("Wall", "DeformableObjData", "{x: -4}", extra.c_str()), "Bend20",
                       dynamic.c_str()),
                   &errors);
        const std::string all = testing::PrintToString(errors);
        if (c.refusal != nullptr)
        {
            EXPECT_NE(all.find(c.refusal), std::string::npos) << all;
            EXPECT_NE(all.find(kTrackLayerContentLayer), std::string::npos) << all;
        }
        else
            EXPECT_TRUE(errors.empty()) << all;
    }
}
