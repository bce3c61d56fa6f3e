#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// Track-piece sources built into piece prefabs, and the theme folders whose index the builder writes.

namespace
{
namespace fs = std::filesystem;
using Orrin::GameObject;

class TrackPieceContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset, Settings/ResourceManager.asset, "
                                          "Settings/TagManager.asset]\nthemes: [Core]\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll, Game.dll]}\n");
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        // The scripts, material and shader the pieces refer to are the game's own.
        const fs::path game = fs::path(GRUM_SOURCE_DIR) / "Content";
        // A bent board's copy takes its reference's tag, which needs the tag manager.
        for (const char* path : {"Settings/TagManager.asset", "Scripts/Track", "Scripts/Splines",
                                 "Materials/TrackBoard.asset", "Shaders/LitVertexColour.shader", "Materials/Fence.asset",
                                 "Shaders/Lit.shader", "BuiltinResources/Cube.primitive",
                                 "BuiltinResources/Cube.primitive.import"})
        {
            fs::create_directories((fs::path(m_Content.Path()) / path).parent_path());
            fs::copy(game / path, fs::path(m_Content.Path()) / path, fs::copy_options::recursive);
        }
        m_Content.Write("Resources/Core/Track/Bend.trackpiece",
                        "# Right by 45 degrees, climbing 2 m.\nlength: 30\nlanes: [-2, 0, 2]\nheading: 45\nslope: 2\n"
                        "categories: [Random, RandomBridge]\n");
        m_Content.Write("Resources/Core/Track/Flat.trackpiece", "length: 20\nlanes: 3\ncategories: [Start]\n");
        m_Content.Write("Resources/Core/Props/Rock.txt", "a rock");
        m_Content.Write("Resources/Core/Props/Rock.txt.import", "{name: Rock}\n");
    }
};

Transform* TrackPieceChild(Transform* parent, const std::string& path)
{
    Transform* at = parent;
    size_t start = 0;
    while (at != nullptr && start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        Transform* found = nullptr;
        for (int i = 0; i < at->GetChildrenCount(); ++i)
            if (at->GetChild(i)->GetGameObject().GetName() == name)
                found = at->GetChild(i);
        at = found;
        start = end + 1;
    }
    return at;
}
} // namespace

// The theme's files are resources under "Core", and its index lists them by their path in the theme, a piece by
// the prefab it becomes, in an order that does not depend on the folder listing; the game's reader takes it as
// written. A piece is its prefab: the piece on layer 10 with its board and a collider around the board, and its
// reference with splines whose control points follow the turn and the climb, under the names the game looks for.
TEST_F(TrackPieceContentTest, BuildsPiecesAndTheThemeIndex)
{
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    // This store does not awake what it reads, so the behaviours find no script class and say so.
    LogCapture log;
    ASSERT_TRUE(store.AddFile("mainData", ReadBytes(m_Data / "mainData")));
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(m_Data / "resources.assets")));
    std::vector<std::string> paths;
    std::map<std::string, int> resourceIDs;
    for (Object* object : store.LoadAll("mainData"))
        if (auto* resources = dynamic_pptr_cast<ResourceManager>(object))
            for (const auto& entry : resources->GetContainer())
            {
                paths.push_back(entry.first);
                resourceIDs[entry.first] = entry.second.GetInstanceID();
            }
    EXPECT_EQ(paths, (std::vector<std::string>{"core/index", "core/props/rock", "core/track/bend", "core/track/flat"}));

    std::map<std::string, GameObject*> objects;
    std::map<std::string, Mesh*> meshes;
    std::string index;
    for (Object* object : store.LoadAll("resources.assets"))
    {
        if (auto* gameObject = dynamic_pptr_cast<GameObject>(object))
            objects[gameObject->GetName()] = gameObject;
        else if (auto* text = dynamic_pptr_cast<TextAsset>(object); text != nullptr && std::string(text->GetName()) == "index")
            index = text->GetScriptText();
        else if (auto* mesh = dynamic_pptr_cast<Mesh>(object))
            meshes[mesh->GetName()] = mesh;
    }
    EXPECT_EQ(index, "3\nProps/Rock.txt\nTrack/Bend.prefab\nTrack/Flat.prefab\n");
    auto* data = ScriptRuntime::New<Game::ThemeData>();
    data->LoadFromString(System::String::New(index.c_str()));
    ASSERT_EQ(data->files->get_Count(), 3);
    EXPECT_EQ(ScriptRuntime::ToUtf8(data->files->get_Item(1)), "Track/Bend.prefab");

    ASSERT_TRUE(objects.count("Bend") && objects.count("Bend Reference"));
    GameObject* piece = objects["Bend"];
    // The piece is what its resource path loads, so a load by the piece's component finds it.
    EXPECT_EQ(resourceIDs["core/track/bend"], piece->GetInstanceID());
    EXPECT_EQ(piece->GetLayer(), 10u);
    Mesh* board = meshes["Bend Board"];
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->GetVertexData().HasChannel(kVertexChannelColor));
    EXPECT_EQ(piece->QueryComponent<MeshFilter>()->GetSharedMesh(), board);
    BoxCollider* collider = piece->QueryComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const AABB bounds = board->GetBounds();
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(collider->GetSize()[axis], bounds.GetExtent()[axis] * 2.0f, 1e-4f) << axis;
        EXPECT_NEAR(collider->GetCenter()[axis], bounds.GetCenter()[axis], 1e-4f) << axis;
    }
    // The top on the alignment, up to the climb's 2 m, the slab 0.2 m under it.
    EXPECT_NEAR(bounds.GetMax().y, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.GetMin().y, -0.2f, 1e-4f);
    // Three lanes of 3 m: 9 m across, 20 m long from the input at the origin.
    ASSERT_NE(meshes["Flat Board"], nullptr);
    const AABB flat = meshes["Flat Board"]->GetBounds();
    EXPECT_NEAR(flat.GetExtent().x * 2.0f, 9.0f, 1e-5f);
    EXPECT_NEAR(flat.GetMin().z, 0.0f, 1e-5f);
    EXPECT_NEAR(flat.GetMax().z, 20.0f, 1e-5f);

    Transform* reference = objects["Bend Reference"]->QueryComponent<Transform>();
    ASSERT_NE(reference, nullptr);
    Transform* align = TrackPieceChild(reference, "Splines/Alignment/Align I:A O:A");
    ASSERT_NE(align, nullptr);
    ASSERT_EQ(align->GetChildrenCount(), 4) << "a control point every 15 degrees of the turn and 10 m of the climb";
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_NE(TrackPieceChild(reference, "Splines/Lane Splines/Lane I:A" + std::to_string(lane) + " O:A" +
                                                 std::to_string(lane) + "/CP003"),
                  nullptr);
    // The output: a quarter of a right angle along an arc of 30 m (radius 38.197 m), 2 m up, turned 45 degrees.
    const double radius = 30.0 / (M_PI / 4.0);
    Transform* end = TrackPieceChild(align, "CP003");
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(end->GetLocalPosition().x, float(radius * (1.0 - std::cos(M_PI / 4.0))), 1e-4f);
    EXPECT_NEAR(end->GetLocalPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(end->GetLocalPosition().z, float(radius * std::sin(M_PI / 4.0)), 1e-4f);
    EXPECT_NEAR(QuaternionToEuler(end->GetLocalRotation()).y, float(M_PI / 4.0), 1e-6f);
    Transform* laneEnd = TrackPieceChild(reference, "Splines/Lane Splines/Lane I:A2 O:A2/CP003");
    ASSERT_NE(laneEnd, nullptr);
    EXPECT_NEAR(Magnitude(laneEnd->GetLocalPosition() - end->GetLocalPosition()), 2.0f, 1e-5f);
    // The splines are made from the reference's guide strips: each lane's control points are its strip's right-hand
    // corners, the inner ones facing the next point as the strip generator turns them, the ends turned to the
    // piece's heading there.
    for (const char* guide : {"SplineGuides/Alignment/Align", "SplineGuides/Lanes/Lane 0", "SplineGuides/Lanes/Lane 2"})
    {
        Transform* strip = TrackPieceChild(reference, guide);
        ASSERT_NE(strip, nullptr) << guide;
        MeshFilter* filter = strip->GetGameObject().QueryComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr) << guide;
        ASSERT_NE(filter->GetSharedMesh(), nullptr) << guide;
        EXPECT_EQ(filter->GetSharedMesh()->GetVertexCount(), 7u) << "four on the course, three beside it";
    }
    Transform* laneStart = TrackPieceChild(reference, "Splines/Lane Splines/Lane I:A0 O:A0/CP000");
    ASSERT_NE(laneStart, nullptr);
    EXPECT_NEAR(Magnitude(laneStart->GetLocalPosition() - Vector3f(-2.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    Transform* inner = TrackPieceChild(align, "CP001");
    Transform* next = TrackPieceChild(align, "CP002");
    ASSERT_TRUE(inner != nullptr && next != nullptr);
    const Vector3f chord = Normalize(next->GetLocalPosition() - inner->GetLocalPosition());
    EXPECT_NEAR(Magnitude(RotateVectorByQuat(inner->GetLocalRotation(), Vector3f(0.0f, 0.0f, 1.0f)) - chord), 0.0f, 1e-5f);
    EXPECT_NE(TrackPieceChild(reference, "Connection Points/Output 0"), nullptr);
    Transform* pieceOutput = TrackPieceChild(piece->QueryComponent<Transform>(), "Connection Points/Output 0");
    ASSERT_NE(pieceOutput, nullptr);
    EXPECT_NEAR(Magnitude(pieceOutput->GetLocalPosition() - end->GetLocalPosition()), 0.0f, 1e-6f);
}

// A source the game's track code would refuse is refused here, at the line that says what is wrong.
TEST_F(TrackPieceContentTest, RefusesPiecesTheTrackCannotJoin)
{
    const std::string source = "Resources/Core/Track/Flat.trackpiece";
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"lanes: 3\n", "1:1: a track piece needs its 'length'"},
        {"length: 0\nlanes: 3\n", "1:9: the length is more than 0 and at most 1000 metres"},
        {"length: 20\nlanes: 9\n", "2:8: a lane count is a whole number from 1 to 8"},
        {"length: 20\nlanes: [2, 0, -2]\n", "2:12: lanes run left to right: each x is greater than the one before"},
        {"length: 20\nlanes: [0, 0.005]\n", "2:12: two lanes at the same x"},
        {"length: 20\nlanes: [-3, 0, 3.006]\n",
         "2:16: lanes are evenly spaced: this gap differs from the one before by more than 0.005"},
        {"length: 20\nlanes: 3\nheading: 30\n", "3:10: the heading turns in steps of 45 degrees"},
        {"length: 20\nlanes: 3\nheading: 45.01\n", "3:10: the heading turns in steps of 45 degrees"},
        {"length: 4\nlanes: 3\nheading: 90\n", "3:10: the piece is too short for this turn: its inner edge would fold over"},
        {"length: 20\nlanes: 3\nslope: 21\n", "3:8: the slope climbs at most the piece's length"},
        {"length: 20\nlanes: 3\ncategories: [Start, Boost]\n",
         "3:21: no track category 'Boost' (Start, Random, RandomBridge, ManuallyAdded)"},
        {"length: 20\nlanes: 3\nwidth: 9\n", "3:1: unknown key 'width'"},
        {"length: twenty\nlanes: 3\n", "1:9: expected a number"},
        {"length: 20\nlanes: 3\nshift: 2\n", "3:8: only a dynamic piece shifts"},
        {"length: 20\nlanes: 3\ndynamic: yes\n", "3:10: expected true or false"},
        {"length: 20\nlanes: 3\ndynamic: true\nshift: 11\n", "4:8: the shift is at most half the piece's length either way"},
        {"length: 20\nlanes: 3\ndynamic: true\nheading: 45\n",
         "4:10: a dynamic piece takes its shape from its path, not from 'heading'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Content.Write(source, c.text);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(Errors(result), std::vector<std::string>{source + ":" + c.error});
    }
    // Just past a step within 0.0001, and lanes evenly spaced within 0.005, pass.
    for (const char* text : {"length: 30\nlanes: 3\nheading: 45.00005\n", "length: 30\nlanes: [-3, 0, 3.004]\n"})
    {
        m_Content.Write(source, text);
        const ContentBuildResult result = Build();
        EXPECT_TRUE(result.succeeded) << text << testing::PrintToString(Errors(result));
    }
}

// A dynamic piece: a straight reference with more than its two ends, its path shifted sideways and square at both
// ends, its points on the path's ends, and its board a slab bent along the path (one repeat a 10 m slab), its box
// round the bent board, a pair of edge posts copied along with each repeat.
TEST_F(TrackPieceContentTest, DynamicPieceBendsItsBoardAlongItsPath)
{
    m_Content.Write("Resources/Core/Track/Flat.trackpiece", "length: 40\nlanes: 3\ndynamic: true\nshift: 6\n");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    LogCapture log;
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(m_Data / "resources.assets")));
    std::map<std::string, GameObject*> objects;
    Mesh* board = nullptr;
    for (Object* object : store.LoadAll("resources.assets"))
        if (auto* gameObject = dynamic_pptr_cast<GameObject>(object))
            objects[gameObject->GetName()] = gameObject;
        else if (auto* mesh = dynamic_pptr_cast<Mesh>(object); mesh != nullptr && std::string(mesh->GetName()) == "Flat Board")
            board = mesh;
    ASSERT_TRUE(objects.count("Flat") && objects.count("Flat Reference"));
    Transform* piece = objects["Flat"]->QueryComponent<Transform>();
    Transform* path = TrackPieceChild(piece, "DynamicTrackSpline");
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetChildrenCount(), 9);
    const Vector3f end = path->GetChild(8)->GetLocalPosition();
    EXPECT_NEAR(end.x, 6.0f, 1e-5f);
    EXPECT_NEAR(end.z, 40.0f, 1e-5f);
    EXPECT_NEAR(QuaternionToEuler(path->GetChild(8)->GetLocalRotation()).y, 0.0f, 1e-6f);
    Transform* output = TrackPieceChild(piece, "Connection Points/Output 0");
    ASSERT_NE(output, nullptr);
    EXPECT_NEAR(Magnitude(output->GetLocalPosition() - end), 0.0f, 1e-5f);
    Transform* align = TrackPieceChild(objects["Flat Reference"]->QueryComponent<Transform>(),
                                       "Splines/Alignment/Align I:A O:A");
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->GetChildrenCount(), 5);
    EXPECT_NEAR(align->GetChild(4)->GetLocalPosition().x, 0.0f, 1e-6f);

    // Four bent repeats of the slab: from 4.5 m left of the start to 4.5 m right of the shifted end.
    ASSERT_NE(board, nullptr);
    const AABB bounds = board->GetBounds();
    EXPECT_NEAR(bounds.GetMin().x, -4.5f, 1e-3f);
    EXPECT_NEAR(bounds.GetMax().x, 10.5f, 1e-3f);
    EXPECT_NEAR(bounds.GetMax().z, 40.0f, 1e-3f);
    EXPECT_EQ(board->GetVertexCount() % 4, 0u);
    BoxCollider* collider = objects["Flat"]->QueryComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR(collider->GetCenter().x + collider->GetSize().x * 0.5f, 10.5f, 1e-3f);

    // The pair of each repeat stands across the bent board, its 9 m turned with the path, half way along it.
    Transform* posts = TrackPieceChild(piece, "Edge Posts");
    ASSERT_NE(posts, nullptr);
    ASSERT_EQ(posts->GetChildrenCount(), 8);
    for (int pair = 0; pair < 4; ++pair)
    {
        const Vector3f left = posts->GetChild(pair)->GetLocalPosition();
        const Vector3f right = posts->GetChild(4 + pair)->GetLocalPosition();
        EXPECT_NEAR(Magnitude(right - left), 9.0f, 1e-3f) << pair;
        EXPECT_NEAR(left.y, 0.3f, 1e-4f);
        EXPECT_NEAR((left.z + right.z) * 0.5f, 5.0f + 10.0f * float(pair), 1.5f) << pair;
        if (pair == 0)
        {
            EXPECT_GT(right.x - left.x, 8.5f); // the path has barely begun to turn
        }
    }
}

// The builder writes every theme's index: a file of that name in the theme folder would be shadowed, and a theme
// without a folder has nothing to list.
TEST_F(TrackPieceContentTest, ThemeFoldersAreTheBuildersToIndex)
{
    m_Content.Write("Resources/Core/index.txt", "1\nTrack/Flat.prefab\n");
    ContentBuildResult result = Build();
    EXPECT_EQ(Errors(result), std::vector<std::string>{
                                  "Resources/Core/index.txt: the builder writes the theme's index; this file would shadow it"});
    fs::remove(fs::path(m_Content.Path()) / "Resources/Core/index.txt");
    m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\nthemes: [Core, Mines]\n");
    result = Build();
    EXPECT_EQ(Errors(result),
              std::vector<std::string>{"Build.manifest: the theme 'Mines' has no folder 'Resources/Themes/Mines'"});
}
