#include "Tests/Game/DebugOverlay/VorrelWindowTest.h"

#include "Game/CameraEffects/ParticleSpawner.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

// The particle lab's browser on the player's frames, driven by its arrow keys: its prefabs and materials in name
// order, a page of buttons at a time.

namespace ParticleSpawnerTests
{
constexpr int kSpawnerKeyUp = 273;
constexpr int kSpawnerKeyRight = 275;
constexpr int kSpawnerKeyLeft = 276;

class ParticleSpawnerTest : public VorrelWindowTest
{
protected:
    void TearDown() override
    {
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectNow(object);
        VorrelWindowTest::TearDown();
    }

    // A woken spawner over this many prefabs "P00", "P01"... (listed last first) and two materials, "M1" first.
    Game::ParticleSpawner* Spawner(int prefabs)
    {
        auto* spawner = InstanceOf<Game::ParticleSpawner>(
            AddInactive("Spawner", ScriptRuntime::ClassOf<Game::ParticleSpawner>()));
        spawner->particles = ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>::New(prefabs);
        for (int i = 0; i < prefabs; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "P%02d", prefabs - 1 - i);
            OrrinEngine::Transform* prefab = AddChild(name, nullptr);
            prefab->get_gameObject()->SetActive(false);
            spawner->particles->Data()[i] = prefab->get_gameObject().Get();
        }
        spawner->materials = ScriptRuntime::ArrayOf<OrrinEngine::Material*>::New(2);
        for (int i = 0; i < 2; ++i)
        {
            auto* material = CreateObjectFromCode<Orrin::Material>();
            m_Owned.push_back(material->GetInstanceID());
            auto* wrapper = reinterpret_cast<OrrinEngine::Material*>(GetOrCreateScriptingWrapper(material));
            wrapper->set_name(System::String::New(i == 0 ? "M1" : "M0"));
            spawner->materials->Data()[i] = wrapper;
        }
        spawner->get_gameObject()->SetActive(true);
        Frames(1);
        return spawner;
    }

    std::vector<int> m_Owned;
};

// 25 prefabs over ten buttons make three pages (the index of the last is 2); the first prefab shows at the start,
// the arrows wrap round both ends, and the first Up press takes material 0.
TEST_F(ParticleSpawnerTest, ArrowsWrapRoundThePrefabsAndMaterialsStartAtTheFirst)
{
    Game::ParticleSpawner* spawner = Spawner(25);
    EXPECT_EQ(spawner->pages, 2);
    EXPECT_EQ(spawner->counter, 0);
    ASSERT_TRUE(OrrinEngine::Object::op_Implicit(spawner->currentGO));
    EXPECT_EQ(ScriptRuntime::ToUtf8(spawner->currentGO->get_name()), "P00(Clone)");

    PressKeys({kSpawnerKeyLeft});
    EXPECT_EQ(spawner->counter, 24);
    EXPECT_EQ(ScriptRuntime::ToUtf8(spawner->currentGOInfo), "25/25\nP24\n0 Tris");
    PressKeys({kSpawnerKeyRight});
    EXPECT_EQ(spawner->counter, 0);

    EXPECT_EQ(spawner->matCounter, -1);
    PressKeys({kSpawnerKeyUp});
    EXPECT_EQ(spawner->matCounter, 0);
    ASSERT_TRUE(OrrinEngine::Object::op_Implicit(spawner->material));
    EXPECT_EQ(ScriptRuntime::ToUtf8(spawner->material->get_name()), "M0");

    // Ten prefabs fill one page: its index is 0.
    EXPECT_EQ(Spawner(10)->pages, 0);
}
} // namespace ParticleSpawnerTests
