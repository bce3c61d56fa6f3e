#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

// Track layer records take their distance, offset and pooling range from where the layer source places them.

namespace
{
const char* const kTrackLayerContentLayer = "Resources/Core/Layers/Test.prefab";

class TrackLayerContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Resources/Core/Track/Straight20.trackpiece", "length: 20\nlanes: 3\n");
        m_Content.Write("Resources/Core/Track/Bend.trackpiece", "length: 20\nlanes: 3\nheading: 45\n");
        m_Content.Write("BuiltinResources/Cube.primitive", "shape: cube\n");
        // A 0.4 m deep model and a 2 m deep collision box whose centre sits 0.5 m ahead of the root.
        m_Content.Write(
            "Resources/Core/Obstacles/Bar.model.prefab",
            "gameObjects:\n  - name: Bar\n    children:\n      - name: Mesh\n        components:\n"
            "          - class: Transform\n            fields: {m_LocalScale: {x: 2, y: 1, z: 0.4}}\n"
            "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n");
        m_Content.Write(
            "Resources/Core/Obstacles/Bar.collision.prefab",
            "gameObjects:\n  - name: Bar Collision\n    children:\n      - name: Box\n        components:\n"
            "          - class: BoxCollider\n            fields: {m_Center: {z: 0.5}, m_Size: {x: 2, y: 1, z: 2}}\n");
    }

    // A layer on the piece, its records as given (each a game object under a group at z 2).
    static std::string Layer(const std::string& records, const char* piece = "Straight20")
    {
        return std::string("gameObjects:\n  - name: Test\n    components:\n      - class: ScriptBehaviour\n"
                           "        fields:\n          m_Script: !ref Scripts/TrackObjects/TrackLayer.script\n"
                           "          _refTrack: !ref \"Resources/Core/Track/") +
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
               script + ".script\n" + extra;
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

    // The fields of the record of that name, as the builder left them.
    const TextNode& Fields(const std::string& name) const
    {
        for (const ContentObject& object : m_Asset.objects)
            if (object.path == "Test/Track Objects/" + name + ":ScriptBehaviour")
                return *object.fields;
        static const TextNode kNone;
        ADD_FAILURE() << "no record " << name;
        return kNone;
    }

    static double Number(const TextNode* node)
    {
        return node != nullptr ? std::strtod(node->value.c_str(), nullptr) : -999;
    }

    TempFolder m_Content;
    DataFileSet m_Files;
    std::unique_ptr<ContentBuildContext> m_Context;
    ContentAsset m_Asset;
};
} // namespace

// The distance, offset and range come from the placement (group and record positions added) and from the
// model and collision boxes; a kind that works out its own range gets only the distance and offset.
TEST_F(TrackLayerContentTest, RecordsTakeTheirPlaceFromTheSource)
{
    const std::string records = Record("Bar", "TrackObjectData", "{x: -3, y: 0.5, z: 10}",
                                       "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n"
                                       "                  _collisionPrefabPath: Obstacles/Bar.collision.prefab\n") +
                                Record("Coins", "PickupPathData", "{x: 3, z: 0}",
                                       "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n");
    ASSERT_EQ(Describe(Layer(records)), std::vector<std::string>());

    const TextNode& bar = Fields("Bar");
    EXPECT_DOUBLE_EQ(Number(bar.Find("_layerSplineDist")), 12);
    ASSERT_NE(bar.Find("_splineOffsetPos"), nullptr);
    EXPECT_DOUBLE_EQ(Number(bar.Find("_splineOffsetPos")->Find("x")), -3);
    EXPECT_DOUBLE_EQ(Number(bar.Find("_splineOffsetPos")->Find("y")), 0.5);
    EXPECT_DOUBLE_EQ(Number(bar.Find("_poolingRangeMin")), -0.5);
    EXPECT_DOUBLE_EQ(Number(bar.Find("_poolingRangeMax")), 1.5);

    const TextNode& coins = Fields("Coins");
    EXPECT_DOUBLE_EQ(Number(coins.Find("_layerSplineDist")), 2);
    EXPECT_DOUBLE_EQ(Number(coins.Find("_splineOffsetPos")->Find("x")), 3);
    EXPECT_EQ(coins.Find("_poolingRangeMin"), nullptr);
}

// Another theme's copy of a model widens the range: a layer's object may be built from either.
TEST_F(TrackLayerContentTest, RangeCoversEveryThemesModel)
{
    m_Content.Write(
        "Resources/Themes/VegasDay/Obstacles/Bar.model.prefab",
        "gameObjects:\n  - name: Bar\n    children:\n      - name: Mesh\n        components:\n"
        "          - class: Transform\n            fields: {m_LocalPosition: {z: -1}, m_LocalScale: {z: 4}}\n"
        "          - class: MeshFilter\n            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n");
    ASSERT_EQ(Describe(Layer(Record("Bar", "TrackObjectData", "{z: 10}",
                                    "                  _modelPrefabPath: Obstacles/Bar.model.prefab\n"))),
              std::vector<std::string>());
    EXPECT_DOUBLE_EQ(Number(Fields("Bar").Find("_poolingRangeMin")), -3);
    EXPECT_DOUBLE_EQ(Number(Fields("Bar").Find("_poolingRangeMax")), 1);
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

// The tutorial's rail and side wall are long objects: their built ranges reach over the whole model (the rail's
// 10 m, the wall's 60 m along the piece), so neither is taken away while the hero still runs beside it.
TEST_F(TrackLayerContentTest, TutorialRangesCoverTheLongObjects)
{
    const struct
    {
        const char* layer;
        const char* name;
        double splineDist, rangeMin, rangeMax;
    } longOnes[] = {{"TutorialEnd", "Rail Left", 14, 0, 10}, {"TutorialSteer", "Side Wall", 0, 0, 60}};
    for (const auto& [layer, name, splineDist, rangeMin, rangeMax] : longOnes)
    {
        SCOPED_TRACE(name);
        const std::string path = std::string("Resources/Core/Layers/LaneItems/") + layer + ".prefab";
        m_Asset = ContentAsset();
        m_Asset.path = path;
        m_Asset.type = "prefab";
        m_Asset.sourceName = std::string(GRUM_SOURCE_DIR) + "/Content/" + path;
        ASSERT_TRUE(ReadFileToString(m_Asset.bytes, m_Asset.sourceName));
        m_Asset.contentHash = ContentDigest(m_Asset.bytes);
        m_Context = std::make_unique<ContentBuildContext>(m_Files);
        GetObjectSourceImporter().Describe(m_Asset, *m_Context);
        ASSERT_EQ(m_Context->GetErrors(), std::vector<std::string>());
        const TextNode* fields = nullptr;
        for (const ContentObject& object : m_Asset.objects)
            if (object.path == std::string(layer) + "/Track Objects/" + name + ":ScriptBehaviour")
                fields = object.fields;
        ASSERT_NE(fields, nullptr);
        EXPECT_DOUBLE_EQ(Number(fields->Find("_layerSplineDist")), splineDist);
        EXPECT_LE(Number(fields->Find("_poolingRangeMin")), rangeMin);
        EXPECT_GE(Number(fields->Find("_poolingRangeMax")), rangeMax);
    }
}
