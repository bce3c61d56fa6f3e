/*
 * Writes small source folders to disk, runs the content builder on them and checks either the
 * meshes read back from the built files or the first error reported. The fixture holds one folder
 * for sources and one for output, and its setup lays down a valid default project that a test then
 * overwrites in part before building. Successful builds are read by adding the output files to a
 * persistent store and picking meshes out of the loaded objects. Refusal checks replace one source
 * with a faulty one and look for both the message and the place in the error. The last test skips
 * the builder and checks the winding of the primitive shapes directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"

namespace
{
// The base for the builder tests. GoogleTest makes a fresh fixture for each test, so both folders
// start anew and files overwritten in one test do not reach the next.
class MeshContentTest : public testing::Test
{
protected:
    // Leaves a project that builds as it stands. Tests rely on this: they change one or two files
    // and take the rest as valid, so a fault added here would show up as the first error of
    // unrelated refusal checks.
    void SetUp() override
    {
        RegisterPlayerClasses();
        // The resources entry is read back from "resources.assets", and the files entry from an
        // output file of its own name, spaces included.
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                          "resources:\n  Meshes/Tri: Meshes/Tri.obj\n"
                                          "files:\n  orrin default resources: [Builtin/Cube.primitive]\n");
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        m_Content.Write("Builtin/Cube.primitive", "shape: cube\n");
        // The id and name given here are what the tests look up later: the mesh is found by 10202
        // and reports "Cube.fbx", not a name taken from the source path.
        m_Content.Write("Builtin/Cube.primitive.import", "{name: Cube.fbx, id: 10202}\n");
        // The faces use the position/uv pairs 1/1, 2/2 and 3/3, then 2/2, 4/1 and 3/3. Two pairs
        // are shared across the objects, so six corners weld to four vertices, while the two "o"
        // lines still give two sub-meshes.
        m_Content.Write("Meshes/Tri.obj", "o Tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                                          "f 1/1 2/2 3/3\no Second\nf 2/2 4/1 3/3\n");
        m_Content.Write("Meshes/Tri.obj.import", "{compression: 2}\n");
    }
    // Builds whatever the content folder holds at the moment of the call. A test may call it many
    // times, with source edits in between; each run writes to the same output folder.
    ContentBuildResult Build()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }
    // The build fails, its first error naming the source file and saying the message.
    void ExpectRefused(const std::string& source, const std::string& text, const std::string& message)
    {
        // The message labels failures, as several refusals are checked through this one helper.
        // The faulty text stays in place afterwards, so a caller that goes on to other checks must
        // overwrite it or expect the same refusal.
        SCOPED_TRACE(message);
        m_Content.Write(source, text);
        const ContentBuildResult bad = Build();
        EXPECT_FALSE(bad.succeeded);
        // Guards the front() calls below, which are undefined on an empty list. It leaves only
        // this helper, and the calling test carries on.
        ASSERT_FALSE(bad.errors.empty());
        EXPECT_NE(bad.errors.front().find(message), std::string::npos) << bad.errors.front();
        // The colon after the path asks for a place in the file, as in
        // "Builtin/Cube.primitive:1:8:", and not just a mention of the name.
        EXPECT_NE(bad.errors.front().find(source + ":"), std::string::npos) << bad.errors.front();
    }
    // Adds one built file to the store and returns a mesh from it. With localID 0 the first mesh
    // met is taken, which suits files holding a single mesh; otherwise the id is turned into an
    // instance id and compared. Returns null when nothing matches, so callers assert on the result
    // before using it.
    Mesh* LoadMesh(TestPersistentStore& store, const char* file, int32_t localID = 0)
    {
        // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_TRUE(store.AddFile(file, ReadBytes(m_Data / file)));
        for (Object* object : store.LoadAll(file))
            if (auto* mesh = dynamic_pptr_cast<Mesh>(object))
                if (localID == 0 || store.InstanceIDFor(file, localID) == mesh->GetInstanceID())
                    return mesh;
        return nullptr;
    }

    // The sources that Build reads; m_Data below receives the output and is where the tests read
    // the built files from.
    TempFolder m_Content;
    TempFolder m_Data;
};

// OBJ objects become sub-meshes over welded vertices, stored in the compressed form the import settings ask
// for; the built-in primitives land in the default resources under their fixed ids.
TEST_F(MeshContentTest, BuildsObjMeshesAndPrimitives)
{
    ContentBuildResult result = Build();
    // The errors are printed on failure, since a bare false would not tell which source was
    // refused. It is an ASSERT because the output files read next depend on the build.
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    Mesh* tri = LoadMesh(store, "resources.assets");
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->GetVertexCount(), 4u);
    EXPECT_EQ(tri->GetSubMeshCount(), 2u);
    EXPECT_EQ(tri->GetMeshCompression(), 2);
    std::vector<int32_t> triangles;
    tri->GetTriangles(triangles);
    // Two triangles of three indices each: the call takes no sub-mesh, and gathers the indices of
    // both.
    EXPECT_EQ(triangles.size(), 6u);
    EXPECT_TRUE(tri->GetVertexData().HasChannel(kVertexChannelNormal)) << "normals are computed when OBJ has none";
    Mesh* cube = LoadMesh(store, "orrin default resources", 10202);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(std::string(cube->GetName()), "Cube.fbx");
    // Six faces of four corners: a corner is not shared between faces, since each face needs its
    // own normal there. Welding by position alone would leave 8.
    EXPECT_EQ(cube->GetVertexCount(), 24u);
    EXPECT_FLOAT_EQ(cube->GetBounds().GetExtent().y, 0.5f);
}

// A primitive of parts is one mesh with a submesh per part, each placed by its position, rotation (degrees) and
// scale: a trunk of a 2-unit cylinder stretched to 3 and a pyramid turned point up above it.
TEST_F(MeshContentTest, PrimitivePartsMakeOneMesh)
{
    // Only the shape is replaced; the import file from the setup stays, so the mesh is still found
    // under 10202. The trunk, 2 units high, is scaled by 1.5 to 3 and centred at 1.5, so it spans
    // y 0 to 3.
    m_Content.Write("Builtin/Cube.primitive", "parts:\n  - {shape: cylinder, position: {y: 1.5}, scale: {x: 0.5, y: 1.5, z: 0.5}}\n"
                                              "  - {shape: pyramid, position: {y: 7}, rotation: {x: 90}, scale: {z: 4}}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    Mesh* tree = LoadMesh(store, "orrin default resources", 10202);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetSubMeshCount(), 2u);
    // The trunk stands on 0; the pyramid's base (its z 1, scaled by 4) lies 4 below its point at 7.
    EXPECT_NEAR(tree->GetBounds().GetMin().y, 0.0f, 1e-4f);
    EXPECT_NEAR(tree->GetBounds().GetMax().y, 7.0f, 1e-4f);
    // Scale is applied before rotation: the base at z 1 goes to z 4, the quarter turn about x
    // takes that to y -4, and the position gives 7 - 4 = 3. Turning first would leave the length
    // at 1 and the base at 6.
    EXPECT_NEAR(tree->GetSubMesh(1).localAABB.GetMin().y, 3.0f, 1e-4f);
    // A scale part left out counts as 1, not 0: the pyramid lists only z, and its base keeps its
    // full width in x.
    EXPECT_NEAR(tree->GetBounds().GetMax().x, 1.0f, 1e-4f);
}

// A source the importer cannot read fails the build with its file named.
TEST_F(MeshContentTest, RefusesBadSources)
{
    // The numbers in the expected errors are line and column, counted from 1. In "shape: torus"
    // the value starts at column 8; in the second case column 19 is the key "size" itself, so an
    // unknown key is reported at the key and a bad value at the value.
    const struct
    {
        const char* source;
        const char* text;
        const char* error;
    } cases[] = {
        {"Builtin/Cube.primitive", "shape: torus\n", "Builtin/Cube.primitive:1:8: no primitive shape 'torus'"},
        {"Builtin/Cube.primitive", "parts:\n  - {shape: cube, size: 2}\n", "Builtin/Cube.primitive:2:19: unknown key 'size'"},
        {"Builtin/Cube.primitive", "parts:\n  - {shape: cube, scale: {w: 2}}\n",
         "Builtin/Cube.primitive:2:27: a vector is a mapping of x, y and z numbers"},
        {"Builtin/Cube.primitive", "parts: []\n", "parts is a list of primitives"},
        {"Meshes/Tri.obj", "o Empty\nv 0 0 0\n", "Meshes/Tri.obj:1:1: the OBJ source has no faces"},
        {"Meshes/Tri.obj.import", "{compression: 7}\n",
         "Meshes/Tri.obj.import:1:15: compression is a level from 0 to 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        // Kept so the source can be put back at the end of the turn. Without that, the broken
        // primitive would still be there when the OBJ cases run, and its error could come first.
        const std::string original = ReadWholeFile(m_Content / c.source);
        m_Content.Write(c.source, c.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
        m_Content.Write(c.source, original);
    }
}

// A street marked static: two renderers of one material and one of another, under a moved top; a renderer beside
// it that may move.
const char kStaticStreet[] = R"(gameObjects:
  - name: Street
    static: true
    components:
      - class: Transform
        fields: {m_LocalPosition: {x: 10}}
    children:
      - name: Wide
        components:
          - class: Transform
            fields: {m_LocalPosition: {x: 1}, m_LocalScale: {x: 2, y: 1, z: 1}}
          - class: MeshFilter
            fields: {m_Mesh: !ref Builtin/Cube.primitive}
          - class: MeshRenderer
            fields: {m_Materials: [!ref Materials/Stone.asset]}
      - name: Deep
        components:
          - class: Transform
            fields: {m_LocalPosition: {z: 3}, m_LocalRotation: {x: 0, y: 0.70711, z: 0, w: 0.70711}}
          - class: MeshFilter
            fields: {m_Mesh: !ref Builtin/Cube.primitive}
          - class: MeshRenderer
            fields: {m_Materials: [!ref Materials/Stone.asset]}
      - name: Glass
        components:
          - class: MeshFilter
            fields: {m_Mesh: !ref Builtin/Cube.primitive}
          - class: MeshRenderer
            fields: {m_Materials: [!ref Materials/Glass.asset]}
  - name: Cart
    components:
      - class: MeshFilter
        fields: {m_Mesh: !ref Builtin/Cube.primitive}
      - class: MeshRenderer
        fields: {m_Materials: [!ref Materials/Stone.asset]}
)";

// Adds a level with a static hierarchy to the base project. The tests change the scene text, while
// the cube and its import settings come from the base.
class StaticBatchContentTest : public MeshContentTest
{
protected:
    void SetUp() override
    {
        // Must run first: it writes the cube and resource manager that the new manifest lists, and
        // its own manifest is then overwritten. Called after the writes below, it would put the
        // old manifest back and the level would not be built.
        MeshContentTest::SetUp();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                          "levels: [Levels/Street.scene]\n"
                                          "files:\n  orrin default resources: [Builtin/Cube.primitive]\n");
        m_Content.Write("Materials/Stone.asset", "class: Material\n");
        m_Content.Write("Materials/Glass.asset", "class: Material\n");
        m_Content.Write("Levels/Street.scene", kStaticStreet);
    }
};

// Each set of materials of the static street becomes one mesh in the street's own space, a sub-mesh per renderer,
// and the renderers draw theirs under the street's transform; the renderer that may move keeps the cube.
TEST_F(StaticBatchContentTest, AStaticHierarchyDrawsFromOneMeshPerMaterialSet)
{
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    // Both files are in the store before mainData is loaded, because Cart's mesh filter still
    // points at the cube in the default resources, and the last check follows that reference.
    ASSERT_TRUE(store.AddFile("orrin default resources", ReadBytes(m_Data / "orrin default resources")));
    ASSERT_TRUE(store.AddFile("mainData", ReadBytes(m_Data / "mainData")));
    // Keyed by game object name, which works because the names in the scene differ; two objects of
    // one name would overwrite each other here.
    std::map<std::string, MeshRenderer*> renderers;
    std::map<std::string, Mesh*> meshes;
    for (Object* object : store.LoadAll("mainData"))
    {
        if (auto* renderer = dynamic_pptr_cast<MeshRenderer>(object))
            renderers[renderer->GetGameObject().GetName()] = renderer;
        if (auto* mesh = dynamic_pptr_cast<Mesh>(object))
            meshes[mesh->GetName()] = mesh;
    }
    // The combined meshes are stored in the level's own file. The shared cube lives in the default
    // resources, so exactly the two batches are counted.
    ASSERT_EQ(meshes.size(), 2u);
    Mesh* stone = meshes["Street Static Batch"];
    // The first batch takes the plain name and the second a number, starting at 2. The order
    // follows the scene: stone is met on Wide before glass is met on Glass.
    Mesh* glass = meshes["Street Static Batch 2"];
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(glass, nullptr);
    // Two cubes of 24 vertices each. The copies are not shared, as each has its own placement
    // worked into its vertices.
    EXPECT_EQ(stone->GetVertexCount(), 48u);
    EXPECT_EQ(stone->GetSubMeshCount(), 2u);
    EXPECT_EQ(glass->GetSubMeshCount(), 1u);
    // The transform that the batched vertices are relative to, reached as the parent of a child of
    // Street.
    const Transform* street = renderers["Wide"]->GetGameObject().GetTransformComponent()->GetParent();
    const struct
    {
        const char* name;
        Mesh* mesh;
        uint32_t subMesh;
    } batched[] = {{"Wide", stone, 0}, {"Deep", stone, 1}, {"Glass", glass, 0}};
    for (const auto& b : batched)
    {
        SCOPED_TRACE(b.name);
        MeshRenderer* renderer = renderers[b.name];
        ASSERT_NE(renderer, nullptr);
        // Each renderer draws just its own sub-mesh. Wide and Deep share the stone mesh, so
        // without the index either would draw both cubes.
        EXPECT_EQ(renderer->GetSubsetIndices(), std::vector<uint32_t>{b.subMesh});
        // Compared by address: the renderer must report Street's transform and not its own. Wide's
        // position and scale are already in the vertices, and using its own transform would apply
        // them a second time.
        EXPECT_EQ(&renderer->GetTransform(), street);
        EXPECT_EQ(renderer->GetGameObject().QueryComponent<MeshFilter>()->GetSharedMesh(), b.mesh);
    }
    // In the street's space: the wide cube's box from x 0 to 2, the turned one's 1 deep at z 3.
    const AABB& wide = stone->GetSubMesh(0).localAABB;
    // The cube's x from -0.5 to 0.5 is scaled by 2 and moved by 1, giving 0 to 2. Street's own x
    // of 10 must stay out of the vertices; if it were worked in, the centre would be 11.
    EXPECT_NEAR(wide.GetCenter().x, 1.0f, 1e-5f);
    EXPECT_NEAR(wide.GetExtent().x, 1.0f, 1e-5f);
    const AABB& deep = stone->GetSubMesh(1).localAABB;
    // Deep is turned a quarter about y, which leaves a cube's box the same size, so z runs from
    // 2.5 to 3.5.
    EXPECT_NEAR(deep.GetCenter().z, 3.0f, 1e-5f);
    EXPECT_NEAR(deep.GetExtent().z, 0.5f, 1e-5f);
    // Normals stay of unit length on the scaled part.
    std::vector<Vector3f> normals(stone->GetVertexCount());
    // GetNormals is handed a bare pointer, so the vector is sized to the vertex count beforehand.
    stone->GetNormals(normals.data());
    for (const Vector3f& n : normals)
        EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
    // Cart lies outside the static hierarchy. Sharing the stone material with Wide and Deep is not
    // enough to draw it into their batch.
    EXPECT_FALSE(renderers["Cart"]->IsStaticBatched());
    EXPECT_STREQ(renderers["Cart"]->GetGameObject().QueryComponent<MeshFilter>()->GetSharedMesh()->GetName(), "Cube.fbx");
}

// Both cases edit a copy of the working scene, so the one change is what gets refused.
TEST_F(StaticBatchContentTest, RefusesWhatCannotBeCombined)
{
    std::string noMark = kStaticStreet;
    // The 12 is the length of "static: true". The mark appears once in the scene, and "yes" is not
    // taken as a boolean.
    noMark.replace(noMark.find("static: true"), 12, "static: yes");
    ExpectRefused("Levels/Street.scene", noMark, "'static' is true or false");
    std::string noMesh = kStaticStreet;
    // Must match the scene text to the space. The first match is Wide's filter, which is why the
    // expected error names Street/Wide; Cart's filter is indented less and does not match.
    const std::string filter = "          - class: MeshFilter\n            fields: {m_Mesh: !ref Builtin/Cube.primitive}\n";
    noMesh.erase(noMesh.find(filter), filter.size());
    ExpectRefused("Levels/Street.scene", noMesh, "the static renderer 'Street/Wide:MeshRenderer' has no mesh to combine");
}

// A body mesh around a rig: skinned to its bones in their listed order (bind poses undoing the bones' rest places,
// every vertex's weights adding to one, the nearer bone the stronger), textured inside its part's region; a rigid
// one sits on its bone, with no skin.
TEST_F(MeshContentTest, BodyMeshesAreBuiltAroundTheRig)
{
    // Replaces the default manifest, so neither the OBJ nor the cube is listed for this build and
    // the two body meshes are the resources.
    m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                      "resources:\n  Meshes/Leg: Meshes/Leg.bodymesh\n  Meshes/Hat: Meshes/Hat.bodymesh\n");
    // Positions are relative to the parent: Leg lies at 0.2 in x from Hips, which stands at y 1,
    // so its rest place is (0.2, 1, 0). The bind pose check below uses that sum.
    m_Content.Write("Meshes/Rig.txt", "bones:\n  - {name: Hips, position: {y: 1}}\n"
                                      "  - {name: Leg, parent: Hips, position: {x: 0.2}, tip: {y: -1}}\n"
                                      "regions:\n  Legs: {x: 0.5, y: 0, width: 0.5, height: 0.25}\n");
    // The bones are listed in the reverse of the rig's order on purpose for the checks: index 0
    // must mean Leg. The tube runs from Leg at y 1 down to y 0.
    m_Content.Write("Meshes/Leg.bodymesh", "rig: Meshes/Rig.txt\nbones: [Leg, Hips]\nparts:\n"
                                           "  - {shape: tube, region: Legs, from: {bone: Leg}, to: {bone: Leg, y: -1}, "
                                           "radius: 0.1, sides: 6, rings: 5}\n");
    // The key "bone" in place of "bones" makes the mesh rigid: it is built in that bone's space
    // and gets no weights.
    m_Content.Write("Meshes/Hat.bodymesh", "rig: Meshes/Rig.txt\nbone: Leg\nparts:\n"
                                           "  - {shape: box, region: Legs, at: {bone: Leg, y: 0.5}, size: {x: 0.1, y: 0.1, z: 0.1}}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(m_Data / "resources.assets")));
    Mesh* leg = nullptr;
    Mesh* hat = nullptr;
    // Sorts the two meshes by name, since the order of the loaded objects is not relied on.
    // Whatever is not "Leg" lands in hat.
    for (Object* object : store.LoadAll("resources.assets"))
        if (auto* mesh = dynamic_pptr_cast<Mesh>(object))
            (std::string(mesh->GetName()) == "Leg" ? leg : hat) = mesh;
    ASSERT_NE(leg, nullptr);
    ASSERT_NE(hat, nullptr);

    ASSERT_EQ(leg->GetBindposes().size(), 2u);
    // A bind pose takes a point from mesh space to the bone's space, so each bone's rest place
    // must come out at the origin: x 0.2 goes to 0 for Leg, and y 1 goes to 0 for Hips.
    EXPECT_NEAR(leg->GetBindposes()[0].MultiplyPoint3(Vector3f(0.2f, 1, 0)).x, 0.0f, 1e-5f);
    EXPECT_NEAR(leg->GetBindposes()[1].MultiplyPoint3(Vector3f(0, 1, 0)).y, 0.0f, 1e-5f);
    std::vector<Vector3f> positions(leg->GetVertexCount());
    leg->GetVertices(positions.data());
    std::vector<Vector2f> uvs(leg->GetVertexCount());
    // The uvs are written as plain floats through a pointer to the first x, which relies on
    // Vector2f being two packed floats.
    leg->GetUv(0, &uvs[0].x);
    // There must be one influence per vertex before the loop indexes the skin by vertex number.
    ASSERT_EQ(leg->GetSkin().size(), positions.size());
    for (size_t v = 0; v < positions.size(); ++v)
    {
        const BoneInfluence& influence = leg->GetSkin()[v];
        EXPECT_NEAR(influence.weight[0] + influence.weight[1] + influence.weight[2] + influence.weight[3], 1.0f, 1e-4f);
        // Down the leg, away from the hips' place, the leg (bone 0) leads.
        if (positions[v].y < 0.5f)
        {
            // The index counts in the mesh's own bone list and not in the rig's, where Leg would
            // be 1.
            EXPECT_EQ(influence.boneIndex[0], 0);
            EXPECT_GT(influence.weight[0], 0.9f);
        }
        // The region spans x 0.5 to 1 and y 0 to 0.25. Its other two sides lie on the texture's
        // own edges, so the left and upper limits are the ones that tell the region from the whole
        // texture.
        EXPECT_GE(uvs[v].x, 0.5f);
        EXPECT_LE(uvs[v].y, 0.25f);
    }
    EXPECT_TRUE(hat->GetSkin().empty());
    EXPECT_TRUE(hat->GetBindposes().empty());
    // The centre is in Leg's space, (0, 0.5, 0). Built in the rig's space instead, it would be at
    // x 0.2 and y 1.5.
    EXPECT_NEAR(hat->GetBounds().GetCenter().y, 0.5f, 1e-4f);
    EXPECT_NEAR(hat->GetBounds().GetCenter().x, 0.0f, 1e-4f);

    // Each text replaces the leg mesh while the hat and the rig stay valid. A rig file that cannot
    // be read is also reported at the body mesh that names it, because the helper looks for that
    // path in the error.
    const struct
    {
        const char* text;
        const char* error;
    } refused[] = {
        {"rig: Meshes/Rig.txt\nbones: [Knee]\nparts: [{shape: box, region: Legs, at: {bone: Leg}, size: {x: 1}}]\n",
         "no bone 'Knee' in the rig"},
        {"rig: Meshes/Rig.txt\nbones: [Leg]\nparts: [{shape: box, region: Hat, at: {bone: Leg}, size: {x: 1}}]\n",
         "a part names a \"region\" of the rig"},
        {"rig: Meshes/None.txt\nbone: Leg\nparts: [{shape: box, region: Legs, at: {bone: Leg}, size: {x: 1}}]\n",
         "cannot read 'Meshes/None.txt'"},
    };
    for (const auto& c : refused)
        ExpectRefused("Meshes/Leg.bodymesh", c.text, c.error);
}

// A body mesh's blend shapes: each channel's frames in order, with their full weights, its name's CRC-32 for the
// animation bindings, and each frame's offsets on every vertex of the parts it moves; normals and tangents are
// flagged only where a move gives them. Sources that would make frames without a span, a channel that hides
// another, or a move outside the parts are refused at their place.
TEST_F(MeshContentTest, BodyMeshBlendShapesAreStored)
{
    m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                      "resources:\n  Meshes/Blob: Meshes/Blob.bodymesh\n");
    m_Content.Write("Meshes/Rig.txt", "bones:\n  - {name: Base}\n  - {name: Top, parent: Base, position: {y: 1}}\n"
                                      "regions:\n  Plain: {x: 0, y: 0, width: 1, height: 1}\n");
    // The valid first half of the source, kept apart so that the refused cases at the end can put
    // other blend shapes after the same rig and parts.
    const std::string head = "rig: Meshes/Rig.txt\nbones: [Base, Top]\nparts:\n"
                             "  - {shape: box, region: Plain, at: {bone: Base}, size: {x: 0.2, y: 0.2, z: 0.2}}\n"
                             "  - {shape: box, region: Plain, at: {bone: Top}, size: {x: 0.1, y: 0.1, z: 0.1}}\n";
    m_Content.Write("Meshes/Blob.bodymesh",
                    head + "blendShapes:\n"
                           "  - name: Lift\n    frames: [{weight: 100, moves: [{part: 1, vertex: {y: 0.5}}]}]\n"
                           "  - name: Lean\n    frames:\n"
                           "      - {weight: 50, moves: [{part: 0, vertex: {x: 0.1}}, {part: 1, vertex: {x: 0.2}, normal: {x: 0.3}}]}\n"
                           "      - {weight: 100, moves: [{part: 1, vertex: {x: 0.4}, normal: {x: 0.5}, tangent: {z: 0.6}}]}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    Mesh* blob = LoadMesh(store, "resources.assets");
    ASSERT_NE(blob, nullptr);
    // Two boxes of 24 vertices, so part 0 holds vertices 0 to 23 and part 1 holds 24 to 47. The
    // offsets checked below depend on this split.
    ASSERT_EQ(blob->GetVertexCount(), 48u);
    const BlendShapeData& shapes = blob->GetBlendShapeData();
    ASSERT_EQ(shapes.channels.size(), 2u);
    const char* names[] = {"Lift", "Lean"};
    for (size_t c = 0; c < 2; ++c)
    {
        EXPECT_EQ(shapes.channels[c].name, names[c]);
        // The hash covers the four letters of the name without the closing zero. The fixed length
        // of 4 holds for both names, so a name of another length added here would need its own.
        EXPECT_EQ(shapes.channels[c].nameHash, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(names[c]), uInt(4))));
        EXPECT_EQ(shapes.FindChannelByName(names[c]), int(c));
    }
    // Frames of all channels lie in one list, and a channel is a first index and a count: Lift
    // owns frame 0, Lean owns frames 1 and 2. The full weights are in the same order.
    EXPECT_EQ(shapes.channels[0].frameIndex, 0);
    EXPECT_EQ(shapes.channels[0].frameCount, 1);
    EXPECT_EQ(shapes.channels[1].frameIndex, 1);
    EXPECT_EQ(shapes.channels[1].frameCount, 2);
    EXPECT_EQ(shapes.fullWeights, (std::vector<float>{100, 50, 100}));
    ASSERT_EQ(shapes.shapes.size(), 3u);
    // Each frame's vertices follow the previous frame's: 0 + 24 = 24, 24 + 48 = 72, and 72 + 24 =
    // 96 in total. The flags belong to a frame, not a channel: Lean has tangents in its second
    // frame alone, and one move with a normal is enough to flag a frame that also moves another
    // part.
    const struct
    {
        uint32_t first, count;
        bool normals, tangents;
    } frames[] = {{0, 24, false, false}, {24, 48, true, false}, {72, 24, true, true}};
    for (size_t f = 0; f < 3; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_EQ(shapes.shapes[f].firstVertex, frames[f].first);
        EXPECT_EQ(shapes.shapes[f].vertexCount, frames[f].count);
        EXPECT_EQ(shapes.shapes[f].hasNormals, frames[f].normals);
        EXPECT_EQ(shapes.shapes[f].hasTangents, frames[f].tangents);
    }
    ASSERT_EQ(shapes.vertices.size(), 96u);
    // The second part's vertices follow the first's; the first frame lifts each of them once.
    for (uint32_t v = 0; v < 24; ++v)
    {
        // The stored index points into the mesh's vertices, not into the list of offsets. Entry 0
        // of Lift is mesh vertex 24, while entry 24, the first of Lean, is mesh vertex 0.
        EXPECT_EQ(shapes.vertices[v].index, 24 + v);
        EXPECT_FLOAT_EQ(shapes.vertices[v].vertex.y, 0.5f);
        EXPECT_EQ(shapes.vertices[24 + v].index, v);
        EXPECT_FLOAT_EQ(shapes.vertices[24 + v].vertex.x, 0.1f);
    }
    // Lean's first frame starts at 24 and spends 24 entries on part 0, so 48 is its first entry
    // for part 1, the part given a normal. Entry 95 is the last of Lean's second frame.
    EXPECT_FLOAT_EQ(shapes.vertices[48].normal.x, 0.3f);
    EXPECT_FLOAT_EQ(shapes.vertices[95].tangent.z, 0.6f);
    // The lift reaches above the top box: the bounds hold the shapes' targets.
    EXPECT_NEAR(blob->GetBounds().GetCenter().y + blob->GetBounds().GetExtent().y, 1.6f, 1e-4f);

    // Parts count from 0, so part 2 is past the end of two. Weights must rise strictly from zero:
    // a frame at 0, or 60 after 60, would leave a span of 0 to blend across.
    const struct
    {
        const char* shapes;
        const char* error;
    } refused[] = {
        {"  - {name: Lift, frames: [{weight: 100, moves: [{part: 2, vertex: {y: 1}}]}]}\n", "from 0 to 1"},
        {"  - {name: Lift, frames: [{weight: 100, moves: [{part: 1}, {part: 1}]}]}\n", "moves part 1 twice"},
        {"  - {name: Lift, frames: [{weight: 0, moves: [{part: 1}]}]}\n", "above zero and above the frame before it"},
        {"  - {name: Lift, frames: [{weight: 60, moves: [{part: 1}]}, {weight: 60, moves: [{part: 0}]}]}\n",
         "above zero and above the frame before it"},
        {"  - {name: Lift, frames: [{weight: 100, moves: [{part: 1}]}]}\n"
         "  - {name: Lift, frames: [{weight: 100, moves: [{part: 0}]}]}\n",
         "a second blend-shape channel named 'Lift'"},
        {"  - {name: Lift, frames: []}\n", "lists its frames"},
        {"  - {name: Lift, frames: [{weight: 100, moves: [{part: 1, colour: {x: 1}}]}]}\n", "unknown key 'colour'"},
        {"  - {name: Lift, frames: [{weight: 100, moves: [{part: 1, vertex: {x: up}}]}]}\n", "a number"},
    };
    // Each turn overwrites the whole source, so no case carries its fault into the next.
    for (const auto& c : refused)
        ExpectRefused("Meshes/Blob.bodymesh", head + "blendShapes:\n" + c.shapes, c.error);
}

// An animator's clips weight blend shapes by their channels' names: the builder refuses a curve whose path reaches
// no skinned mesh under the animator, or whose mesh has no channel of that name, at the animator's place.
TEST_F(MeshContentTest, BlendShapeCurvesNameChannelsOfTheirMesh)
{
    // The level is the one entry listed; the controller, the clip and the mesh are reached through
    // references from the scene, and so are built and checked with it.
    m_Content.Write("Build.manifest", "levels: [Levels/Lab.scene]\n");
    m_Content.Write("Meshes/Rig.txt", "bones:\n  - {name: Base}\nregions:\n  Plain: {x: 0, y: 0, width: 1, height: 1}\n");
    m_Content.Write("Meshes/Blob.bodymesh", "rig: Meshes/Rig.txt\nbones: [Base]\nparts:\n"
                                            "  - {shape: box, region: Plain, at: {bone: Base}, size: {x: 0.2, y: 0.2, z: 0.2}}\n"
                                            "blendShapes:\n  - {name: Lift, frames: [{weight: 100, moves: [{part: 0, vertex: {y: 1}}]}]}\n");
    m_Content.Write("Anim/Blob.asset", "class: AnimatorController\nname: Blob\nfields:\n  m_AnimationClips: [!ref Anim/Swell.asset]\n"
                                       "  m_Layers:\n    - {name: Base Layer, defaultState: Swell, states: [{name: Swell, motion: 0}]}\n");
    // Gives the paths their targets: Shape carries the skinned renderer, while Base exists but is
    // only a bone. Both are children of the object with the animator, so a path is just the
    // child's name.
    m_Content.Write("Levels/Lab.scene", "gameObjects:\n  - name: Blob\n    components:\n      - class: Transform\n"
                                        "      - class: Animator\n        fields: {m_Controller: !ref Anim/Blob.asset}\n"
                                        "    children:\n      - name: Base\n        components: [{class: Transform}]\n"
                                        "      - name: Shape\n        components:\n          - class: Transform\n"
                                        "          - class: SkinnedMeshRenderer\n"
                                        "            fields: {m_Mesh: !ref Meshes/Blob.bodymesh, m_Bones: [!ref \"#Blob/Base:Transform\"]}\n");
    // A null error marks the case that must build. It shows that the setup itself is sound, so the
    // three refusals come from the attribute or path alone. An object without a skinned renderer
    // and an object that does not exist get the same message.
    const struct
    {
        const char* attribute;
        const char* path;
        const char* error;
    } cases[] = {
        {"blendShape.Lift", "Shape", nullptr},
        {"blendShape.Lean", "Shape", "the clip 'Swell' weights the blend shape 'Lean' of 'Shape', whose mesh 'Blob' has no such channel"},
        {"blendShape.Lift", "Base", "which is no skinned mesh renderer with a mesh under the animator"},
        {"blendShape.Lift", "Gone", "which is no skinned mesh renderer with a mesh under the animator"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.attribute) + " of " + c.path);
        // Only the clip changes between turns, and each turn writes it whole, so nothing has to be
        // restored.
        m_Content.Write("Anim/Swell.asset", std::string("class: AnimationClip\nname: Swell\nfields:\n  m_AnimationType: 2\n"
                                                        "  m_FloatCurves:\n    - {attribute: ") + c.attribute +
                                                ", path: " + c.path + ", classID: 137, curve: {m_Curve: [{time: 0, value: 0}, "
                                                "{time: 1, value: 100}]}}\n");
        const ContentBuildResult result = Build();
        // One check serves both outcomes: success is expected exactly when no error is listed.
        EXPECT_EQ(result.succeeded, c.error == nullptr) << testing::PrintToString(result.errors);
        if (c.error != nullptr)
        {
            ASSERT_FALSE(result.errors.empty());
            EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
            // The error points at the level and not at the clip, since a path has a meaning only
            // under a given animator.
            EXPECT_NE(result.errors.front().find("Levels/Lab.scene:"), std::string::npos) << result.errors.front();
        }
    }
}

// Every primitive's triangles are front faces seen from outside (clockwise, the devices' front-face rule), so
// back-face culling keeps what faces the camera: a triangle's winding normal points the way the surface faces.
TEST(PrimitiveMeshTest, EveryTriangleFacesOutwards)
{
    // This test has no fixture behind it, so it registers the classes itself before creating
    // meshes.
    RegisterPlayerClasses();
    // The closed shapes surround the origin, so the direction from there to a triangle's middle
    // serves as outwards. For a plane or quad through the origin that direction lies in the
    // surface and the dot product would be 0, so these give their facing outright.
    const struct
    {
        const char* shape;
        bool flat;
        Vector3f facing;
    } cases[] = {
        {"cube", false, {}},     {"sphere", false, {}},          {"capsule", false, {}},
        {"cylinder", false, {}}, {"plane", true, {0, 1, 0}},     {"quad", true, {0, 0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape);
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        ASSERT_TRUE(BuildPrimitiveMesh(c.shape, *mesh));
        std::vector<Vector3f> positions(mesh->GetVertexCount());
        mesh->GetVertices(positions.data());
        std::vector<int32_t> triangles;
        mesh->GetTriangles(triangles);
        int inward = 0, checked = 0;
        // Three indices make a triangle; the bound on i + 2 keeps a trailing incomplete group from
        // being read.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        {
            const Vector3f& a = positions[size_t(triangles[i])];
            const Vector3f& b = positions[size_t(triangles[i + 1])];
            const Vector3f& d = positions[size_t(triangles[i + 2])];
            // For a (0,0,0), b (0,0,1) and d (1,0,0) the product is (0,1,0), the way the plane
            // must face. Swapping b and d flips the sign. Its length is twice the triangle's area.
            const Vector3f winding = Cross(b - a, d - a);
            // The poles of the sphere bands are rows of zero-area triangles.
            if (Magnitude(winding) < 1e-6f)
                continue;
            // The mean of the three corners. On the cube's side at x 0.5 it has a positive x, and
            // so agrees with a winding normal along +x.
            const Vector3f outwards = c.flat ? c.facing : (a + b + d) * (1.0f / 3.0f);
            ++checked;
            // Zero counts as a failure too, so a triangle seen edge-on from the centre is not let
            // through.
            if (Dot(winding, outwards) <= 0.0f)
                ++inward;
        }
        // Without this, a mesh with no triangles, or with nothing but zero-area ones, would pass
        // with no inward faces found.
        EXPECT_GT(checked, 0);
        EXPECT_EQ(inward, 0) << "of " << checked;
        // The mesh was created by hand for this turn and belongs to no store, so the test destroys
        // it itself.
        DestroyObjectImmediately(mesh);
    }
}
} // namespace
