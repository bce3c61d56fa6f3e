/*
 * Builds a level whose wall uses a procedural package and reads the written asset file back, or
 * checks that a faulty graph stops the build. The package source has two parts: a graph, which
 * becomes the package's assembly, and objects, which become the material and texture that use it.
 * The first test compares the assembly with one made directly by the kit's writer; the second
 * keeps the objects and swaps the graph.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Tools/ToolsTestSupport.h"

// Procedural packages written by the data builder from their text, with the materials and textures made from them.

namespace
{
// The manifest lists just the level, so the package gets into the build through this renderer's
// reference.
const char kProcKitLevel[] = R"(gameObjects:
  - name: Wall
    components:
      - class: MeshRenderer
        fields: {m_Materials: [!ref Materials/Walls.prockit]}
)";

// A name after '#' refers to an object of this same source: Walls and Grain point at each other,
// and '#Package' is the package made from the graph. The texture UID 42949672970 is 10 * 2^32 +
// 10, so both of its 32-bit halves hold 10, the uid of the graph's output.
const char kProcKitWalls[] = R"(graph:
  inputs:
    - {uid: 1, name: grain, components: 2, default: [3, 6]}
  outputs:
    - uid: 10
      size: [5, 4]
      generator: mottle
      params:
        - {constant: [0.5, 0.4, 0.3, 1]}
        - {constant: [1, 1, 1, 1]}
        - {input: 1}
objects:
  - class: ProceduralMaterial
    name: Walls
    fields:
      m_Textures: [!ref '#Grain']
      m_ProcKitPackage: !ref '#Package'
      m_PrototypeName: Walls
  - class: ProceduralTexture
    name: Grain
    fields:
      m_ProcKitMaterial: !ref '#Walls'
      m_ProcKitTextureUID: 42949672970
      Format: 2
)";

class ProcKitPackageContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "levels: [Levels/Level.scene]\n");
        m_Content.Write("Levels/Level.scene", kProcKitLevel);
    }
};

// The package holds the assembly of its graph; the material and texture refer to it and to each other as the
// source says, and the level's renderer draws with the material.
TEST_F(ProcKitPackageContentTest, PackageMaterialAndTextureRoundTrip)
{
    m_Content.Write("Materials/Walls.prockit", kProcKitWalls);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    // A fresh store reads the file from disk, so the checks below see what was written and not the
    // objects the builder had in memory.
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("sharedassets0.assets", ReadBytes(m_Data / "sharedassets0.assets")));
    ProcKitArchive* package = nullptr;
    ProceduralMaterial* material = nullptr;
    ProceduralTexture* texture = nullptr;
    // The file may hold other objects too; these are picked by type, and a second one of a type
    // would replace the first.
    for (Object* object : store.LoadAll("sharedassets0.assets"))
    {
        if (auto* found = dynamic_pptr_cast<ProcKitArchive>(object))
            package = found;
        else if (auto* foundMaterial = dynamic_pptr_cast<ProceduralMaterial>(object))
            material = foundMaterial;
        else if (auto* foundTexture = dynamic_pptr_cast<ProceduralTexture>(object))
            texture = foundTexture;
    }
    ASSERT_NE(package, nullptr);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(package->GetName(), std::string("Walls"));

    // The same graph as in the source, written by hand: the two defaults 3 and 6 are padded to
    // four values, and the output's 3 stands for mottle, the last of the four generators counted
    // from 0. Change both together.
    const ProcKitAssemblyInput inputs[] = {{1, 2, {3, 6, 0, 0}, "grain"}};
    const ProcKitAssemblyOutput outputs[] = {{10, 5, 4, 3, {{0, {0.5f, 0.4f, 0.3f, 1}}, {0, {1, 1, 1, 1}}, {1, {}}}}};
    // The first call has no buffer and returns the size needed; the second fills the buffer. The
    // parentheses matter, as braces would ask for a one-element vector.
    std::vector<uint8_t> assembly(ProcKitWriteAssembly(inputs, 1, outputs, 1, nullptr, 0));
    ProcKitWriteAssembly(inputs, 1, outputs, 1, assembly.data(), uint32_t(assembly.size()));
    EXPECT_EQ(std::vector<uint8_t>(package->GetAssemblyData(), package->GetAssemblyData() + package->GetAssemblySize()),
              assembly);

    EXPECT_EQ(material->GetPrototypeName(), "Walls");
    ASSERT_EQ(material->GetTextureReferences().size(), 1u);
    // Compares pointers: the reference must resolve to the very texture loaded above, and the next
    // check follows the link back.
    EXPECT_EQ(material->GetTextureReferences()[0].Get(), texture);
    EXPECT_EQ(texture->GetOwnerInstanceID(), material->GetInstanceID());
    EXPECT_EQ(texture->GetPackageUID(), 10u);
    EXPECT_EQ(texture->GetOutputFormat(), 2);
}

// A graph the kit could not evaluate is refused where it is written.
TEST_F(ProcKitPackageContentTest, DamagedGraphsAreRefused)
{
    // Everything from the "objects:" key on, so each case below changes the graph alone.
    const std::string objects = std::string(kProcKitWalls).substr(std::string(kProcKitWalls).find("objects:"));
    // Each graph breaks one rule: an unknown generator, a uid used twice, a size of 12 where 11 is
    // the largest, a parameter naming an input that is not there, and no outputs. The last has no
    // graph at all, which leaves a source with just its objects.
    struct Case
    {
        const char* graph;
        const char* error;
    } cases[] = {
        {"graph:\n  outputs:\n    - {uid: 10, size: [5, 5], generator: plasma}\n",
         "'generator' is uniform, checker, noise or mottle"},
        {"graph:\n  outputs:\n    - {uid: 10, size: [5, 5], generator: uniform}\n    - {uid: 10, size: [5, 5], "
         "generator: uniform}\n",
         "uid 10 is 0 or taken"},
        {"graph:\n  outputs:\n    - {uid: 10, size: [5, 12], generator: uniform}\n",
         "'size' is a whole number from 0 to 11"},
        {"graph:\n  outputs:\n    - {uid: 10, size: [5, 5], generator: noise, params: [{input: 4}]}\n",
         "no input has uid 4"},
        {"graph:\n  inputs: []\n", "a graph has at least one output"},
        {"", "a procedural package source is a mapping of 'graph' and 'objects'"},
    };
    // Each round overwrites the package source and builds again; the checks do not stop the loop,
    // and they print the graph to tell which case failed.
    for (const Case& c : cases)
    {
        m_Content.Write("Materials/Walls.prockit", c.graph + objects);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.graph;
        EXPECT_NE(AllErrors(result).find(c.error), std::string::npos) << c.graph << AllErrors(result);
    }
}
} // namespace
