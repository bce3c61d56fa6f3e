/*
 * Checks that a level-of-detail group survives the way from scene text through the data builder to
 * loaded objects. The fixture registers the classes and names one level in the manifest; the test
 * then writes that scene, builds it and loads every object from the resulting file. References are
 * compared by pointer with the renderers found in the same load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Renderer/LODGroup.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Tools/ToolsTestSupport.h"

// Level-of-detail groups written by the data builder from a scene's text and read back as the player reads them.

namespace
{
// Fine is used by both levels and comes second in the last one, so the test covers a shared
// renderer and the order of the list. The reference point gives only y; x and z are expected to
// load as zero.
const char kLODGroupLevel[] = R"(gameObjects:
  - name: Tree
    components:
      - class: LODGroup
        fields:
          m_LocalReferencePoint: {y: 2}
          m_Size: 4
          m_FadeWidth: 0.5
          m_LODs:
            - screenRelativeHeight: 0.4
              renderers: [!ref "#Tree/Fine:MeshRenderer"]
            - screenRelativeHeight: 0.05
              renderers: [!ref "#Tree/Coarse:MeshRenderer", !ref "#Tree/Fine:MeshRenderer"]
    children:
      - name: Fine
        components:
          - class: MeshRenderer
      - name: Coarse
        components:
          - class: MeshRenderer
)";

class LODGroupContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "levels: [Levels/Level.scene]\n");
    }
};

// The stored group keeps its size, reference point, fade and levels, each level's renderers resolved to the
// scene's own renderers.
TEST_F(LODGroupContentTest, LevelsAndTheirRenderersRoundTrip)
{
    m_Content.Write("Levels/Level.scene", kLODGroupLevel);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("mainData", ReadBytes(m_Data / "mainData")));
    LODGroup* group = nullptr;
    MeshRenderer* fine = nullptr;
    MeshRenderer* coarse = nullptr;
    for (Object* object : store.LoadAll("mainData"))
    {
        // The objects are told apart by type, and the renderers by their game object's name. Any
        // renderer not named Fine counts as coarse, which works because the scene has just two.
        if (auto* found = dynamic_pptr_cast<LODGroup>(object))
            group = found;
        else if (auto* renderer = dynamic_pptr_cast<MeshRenderer>(object))
            (renderer->GetGameObject().GetName() == std::string("Fine") ? fine : coarse) = renderer;
    }
    ASSERT_NE(group, nullptr);
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(group->m_LocalReferencePoint, Vector3f(0, 2, 0));
    EXPECT_EQ(group->m_Size, 4.0f);
    EXPECT_EQ(group->m_FadeWidth, 0.5f);
    ASSERT_EQ(group->m_LODs.size(), 2u);
    // 0.4 has no exact binary form, so it is compared within a few rounding steps, while 4 and 0.5
    // above are exact.
    EXPECT_FLOAT_EQ(group->m_LODs[0].screenRelativeHeight, 0.4f);
    ASSERT_EQ(group->m_LODs[0].renderers.size(), 1u);
    EXPECT_EQ(group->m_LODs[0].renderers[0].Get(), fine);
    ASSERT_EQ(group->m_LODs[1].renderers.size(), 2u);
    EXPECT_EQ(group->m_LODs[1].renderers[0].Get(), coarse);
    EXPECT_EQ(group->m_LODs[1].renderers[1].Get(), fine);
}
} // namespace
