/*
 * Runs script terrains against their native instances, a shared terrain asset and the terrain
 * manager. The fixture builds the asset and manager, and MakeTerrain adds an enabled terrain
 * behaviour and remembers it. The single test walks a table of closures and disables the
 * remembered behaviours after each one, because the cases share one fixture and an active terrain
 * left over would change what the next case sees.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Terrain/TerrainBindings.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Terrain/Terrain.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include <functional>
#include <vector>

namespace OE = OrrinEngine;

namespace
{
// Script terrains on game objects, with a terrain asset and the terrain manager.
class TerrainApiTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({});
        // The internal calls and the manager are in place before a case can enable a terrain.
        RegisterTerrainInternalCalls();
        CreateTerrainManager();
        m_Data = CreateObjectFromCode<TerrainData>(kMemTerrain);
        m_Data->Reset();
        // A flat surface: 16383 is about half the largest int16_t, 32767, so with a height scale
        // of 40 it lies at about 20, the value the sampling case expects.
        m_Data->GetHeightmap().SetHeights(17, 17, 0, std::vector<int16_t>(17 * 17, 16383));
        // 17 samples a side leave 16 gaps of 2 units, so the terrain is 32 by 32 and (16, 16) is
        // its middle.
        m_Data->GetHeightmap().SetScale(Vector3f(2, 40, 2));
    }
    void TearDown() override
    {
        // The base is torn down while the asset and the manager still exist, because its terrains
        // may refer to both.
        BehaviourFrameTest::TearDown();
        DestroyObjectImmediately(m_Data);
        DestroyTerrainManager();
    }
    OE::Terrain* MakeTerrain(const char* name)
    {
        // The behaviour is enabled on an active object: the terrain is enabled from the start.
        ScriptBehaviour* behaviour = AddBehaviour(name, ScriptRuntime::ClassOf<OE::Terrain>());
        // Appending keeps the newest terrain at the back, which is how the cases reach the
        // behaviour they have just made.
        m_Behaviours.push_back(behaviour);
        return InstanceOf<OE::Terrain>(behaviour);
    }
    // The wrapper is made on the first call and found again later, so the cases talk to one script
    // object for the asset. The cast is unchecked.
    OE::TerrainData* Data() { return reinterpret_cast<OE::TerrainData*>(GetOrCreateScriptingWrapper(m_Data)); }
    static Orrin::GameObject* NativeObject(OE::GameObject* go)
    {
        return ScriptingObjectToNative<Orrin::GameObject>(reinterpret_cast<ScriptingObjectPtr>(go));
    }
    // The script side holds the instance as an integer address. It is dereferenced without a
    // check, so the terrain must already have its instance.
    static TerrainInstance& Native(OE::Terrain* terrain)
    {
        return *reinterpret_cast<TerrainInstance*>(terrain->get_InstanceObject());
    }

    TerrainData* m_Data = nullptr;
    // Grows through the whole test and is not emptied between cases, so behaviours from earlier
    // cases are disabled again, which changes nothing.
    std::vector<ScriptBehaviour*> m_Behaviours;
};

// The script terrain and its native instance, one case each: the defaults before and after the instance exists,
// the fields that only the script keeps, the active terrains, the lightmap shift, sampling and the asset's users.
TEST_F(TerrainApiTest, SettingsAndActiveTerrains)
{
    struct Case
    {
        const char* name;
        // A std::function and not a plain function pointer, because the closures capture the
        // fixture.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"defaults before and after the native instance is made",
         [&] {
             OE::Terrain* terrain = MakeTerrain("Defaults");
             // These two are read straight from the fields, before a getter runs, to see the
             // values from before the native instance is asked for.
             EXPECT_EQ(terrain->m_TreeDistance, 5000.0f);
             EXPECT_EQ(terrain->m_LightmapIndex, -1);
             EXPECT_EQ(terrain->get_treeDistance(), 5000.0f);
             EXPECT_EQ(terrain->get_treeBillboardDistance(), 50.0f);
             EXPECT_EQ(terrain->get_treeCrossFadeLength(), 5.0f);
             EXPECT_EQ(terrain->get_treeMaximumFullLODCount(), 50);
             EXPECT_EQ(terrain->get_detailObjectDistance(), 80.0f);
             EXPECT_EQ(terrain->get_heightmapPixelError(), 5.0f);
             EXPECT_EQ(terrain->get_basemapDistance(), 1000.0f);
             EXPECT_EQ(terrain->get_heightmapMaximumLOD(), 0);
             EXPECT_TRUE(terrain->get_castShadows());
             EXPECT_TRUE(terrain->get_drawTreesAndFoliage());
             EXPECT_TRUE(terrain->get_collectDetailPatches());
             EXPECT_EQ(terrain->get_editorRenderFlags(), OE::TerrainRenderFlags::all);
             EXPECT_NE(terrain->get_InstanceObject(), 0);
         }},
        {"a lightmap size of 512 reads back 512 while the native one stays 1024",
         [&] {
             OE::Terrain* terrain = MakeTerrain("Lightmap");
             terrain->set_lightmapSize(512);
             EXPECT_EQ(terrain->get_lightmapSize(), 512);
             EXPECT_EQ(Native(terrain).GetLightmapSize(), 1024);
         }},
        {"a density of 2 reads back 2 while the native one is held at 1, -1 at 0",
         [&] {
             OE::Terrain* terrain = MakeTerrain("Density");
             terrain->set_detailObjectDensity(2);
             EXPECT_EQ(terrain->get_detailObjectDensity(), 2.0f);
             EXPECT_EQ(Native(terrain).GetDetailObjectDensity(), 1.0f);
             terrain->set_detailObjectDensity(-1);
             EXPECT_EQ(Native(terrain).GetDetailObjectDensity(), 0.0f);
         }},
        {"a native value changed behind the script is pushed back by the getter",
         [&] {
             OE::Terrain* terrain = MakeTerrain("Pushed");
             terrain->set_treeDistance(300);
             Native(terrain).treeDistance = 7;
             // The getter has to come before the native check: calling it is what writes 300 over
             // the 7.
             EXPECT_EQ(terrain->get_treeDistance(), 300.0f);
             EXPECT_EQ(Native(terrain).treeDistance, 300.0f);
         }},
        {"shifting a lightmap index of 3 by 2 gives 5, in the native instance too",
         [&] {
             OE::Terrain* terrain = MakeTerrain("Shift");
             terrain->SetLightmapIndex(3);
             terrain->ShiftLightmapIndex(2);
             EXPECT_EQ(terrain->get_lightmapIndex(), 5);
             EXPECT_EQ(Native(terrain).GetLightmapIndex(), 5);
         }},
        {"disabling the later of two terrains leaves no active terrain and lists the first",
         [&] {
             // Holds only because the loop has disabled the terrains of the earlier cases.
             EXPECT_EQ(OE::Terrain::get_activeTerrains()->get_Length(), 0);
             OE::Terrain* first = MakeTerrain("First");
             OE::Terrain* second = MakeTerrain("Second");
             EXPECT_EQ(OE::Terrain::get_activeTerrain(), second);
             m_Behaviours.back()->SetEnabled(false);
             // The first terrain is still enabled and listed, but it is not promoted to active.
             EXPECT_EQ(OE::Terrain::get_activeTerrain(), nullptr);
             ScriptRuntime::ArrayOf<OE::Terrain*>* all = OE::Terrain::get_activeTerrains();
             ASSERT_EQ(all->get_Length(), 1);
             EXPECT_EQ((*all)[0], first);
         }},
        {"the asset's users follow enabling, and a height is sampled from the terrain's own position",
         [&] {
             OE::Terrain* terrain = MakeTerrain("User");
             // Disabled before the asset is assigned, to show that assigning alone does not make
             // the object a user.
             m_Behaviours.back()->SetEnabled(false);
             terrain->set_terrainData(Data());
             OE::GameObject* go = terrain->get_gameObject().Get();
             EXPECT_FALSE(Data()->HasUser(go));
             m_Behaviours.back()->SetEnabled(true);
             EXPECT_TRUE(Data()->HasUser(go));
             // The y of 999 plays no part; the result comes from the heightmap alone, 16383 /
             // 32767 * 40, or about 20.
             EXPECT_NEAR(terrain->SampleHeight(OE::Vector3(16, 999, 16)), 20.0f, 0.01f);
             m_Behaviours.back()->SetEnabled(false);
             EXPECT_FALSE(Data()->HasUser(go));
         }},
        {"trees go by prototype and radius",
         [&] {
             // Two prototypes, so that the indices 0 and 1 used below both exist.
             m_Data->GetTreeDatabase().GetTreePrototypes().resize(2);
             OE::Terrain* terrain = MakeTerrain("Trees");
             terrain->set_terrainData(Data());
             OE::TreeInstance tree;
             tree.m_Position = OE::Vector3(0.5f, 0, 0.5f);
             terrain->AddTreeInstance(tree);
             // The same tree is added again with only its index changed. Both stand at one spot
             // inside the radius, so the prototype is all that can tell them apart.
             tree.m_Index = 1;
             terrain->AddTreeInstance(tree);
             terrain->RemoveTrees(OE::Vector2(0.5f, 0.5f), 0.1f, 1);
             ASSERT_EQ(m_Data->GetTreeDatabase().GetInstances().size(), 1u);
             EXPECT_EQ(m_Data->GetTreeDatabase().GetInstances()[0].m_Index, 0);
             // A prototype of -1 matches every tree, so the remaining one with index 0 goes as
             // well.
             terrain->RemoveTrees(OE::Vector2(0.5f, 0.5f), 0.1f, -1);
             EXPECT_TRUE(m_Data->GetTreeDatabase().GetInstances().empty());
         }},
        {"a made terrain game object has the terrain and its collider on the asset, and is enabled",
         [&] {
             // This terrain does not come from MakeTerrain, so the loop below cannot disable it
             // and the case has to destroy the object itself.
             OE::GameObject* go = OE::Terrain::CreateTerrainGameObject(Data());
             ScriptRuntime::Ref<OE::Terrain> terrain = go->GetComponent<OE::Terrain>();
             ScriptRuntime::Ref<OE::TerrainCollider> collider = go->GetComponent<OE::TerrainCollider>();
             // A failed ASSERT leaves only this closure; the loop still disables the behaviours
             // and goes on to the next case.
             ASSERT_NE(terrain.Get(), nullptr);
             ASSERT_NE(collider.Get(), nullptr);
             EXPECT_TRUE(OE::Object::op_Equality(collider->get_terrainData(), Data()));
             EXPECT_TRUE(Data()->HasUser(go));
             EXPECT_EQ(OE::Terrain::get_activeTerrain(), terrain.Get());
             // A terrain that lost its place among the users gets it back.
             m_Data->RemoveUser(NativeObject(go));
             OE::Terrain::ReconnectTerrainData();
             EXPECT_TRUE(Data()->HasUser(go));
             // Destroying the object is enough to take it out of the asset's users, without
             // disabling the terrain first.
             DestroyObjectImmediately(NativeObject(go));
             EXPECT_FALSE(Data()->HasUser(go));
         }},
    };
    for (const Case& c : cases)
    {
        // Adds the name of the case to failures raised inside its closure.
        SCOPED_TRACE(c.name);
        c.check();
        for (ScriptBehaviour* behaviour : m_Behaviours)
            behaviour->SetEnabled(false);
    }
}
} // namespace
