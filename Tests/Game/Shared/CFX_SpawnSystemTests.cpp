/*
 * Checks a scene-wide pool that copies effect objects ahead of use and hands the copies out round
 * and round, from preloading to unloading and failure. The fixture builds inactive source effects
 * and then a pool whose arrays are filled before it wakes, and a stepped frame runs the pool's
 * Start. Tests then call the static operations, which reach the pool through its static instance,
 * and compare the results with the pool's own dictionaries, keyed by the source's instance ID.
 * What the fixture creates is remembered by ID and destroyed in a fixed order after each test.
 */
#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/Shared/CFX_SpawnSystem.h"
#include "Game/Shared/ParticleEffectComponents.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptComponentAdding.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
namespace OE = OrrinEngine;
using Game::CFX_SpawnSystem;

// Objects are remembered by instance ID rather than by pointer because tests destroy some of them
// themselves; an ID that no longer resolves gives null and is skipped at tear-down.
class SpawnSystemTest : public ParticleSceneTest
{
protected:
    // Copies go first because they are reachable only through the dictionaries of pools that still
    // exist. Script assets go last, after the objects whose components were made from them.
    void TearDown() override
    {
        for (int id : m_Pools)
            if (auto* pool = static_cast<ScriptBehaviour*>(Object::IDToPointer(id)))
                DestroyCopies(InstanceOf<CFX_SpawnSystem>(pool));
        // The instance is static and would otherwise carry over from one test to the next.
        CFX_SpawnSystem::instance = nullptr;
        for (int id : m_Objects)
            if (Object* gameObject = Object::IDToPointer(id))
                DestroyObjectImmediately(static_cast<Orrin::GameObject*>(gameObject));
        ParticleSceneTest::TearDown();
        for (int id : m_Assets)
            if (Object* script = Object::IDToPointer(id))
                DestroyObjectNow(script);
    }

    // A pool that has woken; its Start runs with the next frame.
    CFX_SpawnSystem* AddPool(std::initializer_list<OE::GameObject*> sources, std::initializer_list<int32_t> times)
    {
        // The object starts inactive so that both arrays are in place before Activate wakes the
        // component. Empty lists still give arrays of length zero, not null, and the two lengths
        // may differ, which the failure test relies on.
        ScriptBehaviour* native = AddInactive("Pool", ScriptRuntime::ClassOf<CFX_SpawnSystem>());
        m_Pools.push_back(native->GetInstanceID());
        auto* pool = InstanceOf<CFX_SpawnSystem>(native);
        pool->objectsToPreload = ScriptRuntime::ArrayOf<OE::GameObject*>::New(int32_t(sources.size()));
        std::copy(sources.begin(), sources.end(), pool->objectsToPreload->begin());
        pool->objectsToPreloadTimes = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(times.size()));
        std::copy(times.begin(), times.end(), pool->objectsToPreloadTimes->begin());
        native->GetGameObjectPtr()->Activate();
        return pool;
    }
    // An inactive effect as a prefab holds it: a particle system that removes its object when finished, and
    // an inactive child whose light fades and then removes its object. Their scripts are assets, as a prefab's
    // are, so that copies run them too.
    OE::GameObject* AddSource(const char* name)
    {
        Orrin::GameObject& effect = AddInactiveObject(name);
        MakeBurst(AddSystem(effect), 0.0f);
        AddScripted(effect, ScriptRuntime::ClassOf<Game::CFX_AutoDestructParticles>());
        Orrin::GameObject& glow = AddInactiveObject("Glow");
        AddComponentToGameObject(&glow, ::Light::kClassID);
        // Switched on here so that a copy found with it off shows that the pool changed it.
        InstanceOf<Game::CFX_LightIntensityFade>(
            AddScripted(glow, ScriptRuntime::ClassOf<Game::CFX_LightIntensityFade>()))
            ->autodestruct = true;
        ScriptOf<OE::Transform>(glow.GetTransformComponent())
            ->set_parent(ScriptOf<OE::Transform>(effect.GetTransformComponent()));
        return ScriptOf<OE::GameObject>(&effect);
    }
    // The ID is recorded at once, so the object is cleaned up even if the test stops early.
    Orrin::GameObject& AddInactiveObject(const char* name)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, false);
        m_Objects.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }
    // One script asset serves a class: an existing one is reused, and only an asset created here
    // is recorded for destruction, so those that were there before the test survive it.
    ScriptBehaviour* AddScripted(Orrin::GameObject& gameObject, ScriptRuntime::Class* klass)
    {
        ScriptAsset* script = FindScriptAssetForClass(klass);
        if (script == nullptr)
        {
            script = CreateScriptAssetForClass(klass);
            m_Assets.push_back(script->GetInstanceID());
        }
        return static_cast<ScriptBehaviour*>(AddScriptBehaviourToGameObject(gameObject, *script));
    }
    // The cast is unchecked, so T must be the script type that matches the native object.
    template <class T>
    static T* ScriptOf(Object* native)
    {
        return reinterpret_cast<T*>(GetOrCreateScriptingWrapper(native));
    }
    // Only for a source that has been preloaded; where it may be absent, the tests ask ContainsKey
    // instead.
    static CFX_SpawnSystem::CopyList* Copies(CFX_SpawnSystem* pool, OE::GameObject* source)
    {
        return pool->instantiatedObjects->get_Item(source->GetInstanceID());
    }
    // Gives null once the native object is destroyed, even though the script reference is still
    // held; DestroyCopies and the tests use this to tell a dead copy from a sleeping one.
    static Orrin::GameObject* Native(OE::GameObject* gameObject)
    {
        return static_cast<Orrin::GameObject*>(
            ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(gameObject), Orrin::GameObject::kClassID));
    }
    template <class T>
    static std::vector<T*> ComponentsIn(OE::GameObject* gameObject)
    {
        // The true argument includes inactive objects; without it the sleeping copies and their
        // inactive light child would yield nothing.
        auto* found = static_cast<ScriptRuntime::ArrayOf<T*>*>(
            gameObject->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
        return std::vector<T*>(found->begin(), found->end());
    }
    static void DestroyCopies(CFX_SpawnSystem* pool)
    {
        // Only the native objects are destroyed and no entry is removed, so the walk over the
        // dictionary and its lists is not disturbed. Copies that a test already destroyed are
        // skipped.
        pool->instantiatedObjects->ForEach([](int32_t, CFX_SpawnSystem::CopyList* copies) {
            for (int32_t i = 0; i < copies->get_Count(); ++i)
                if (Orrin::GameObject* copy = Native(copies->get_Item(i)))
                    DestroyObjectImmediately(copy);
        });
    }
    // The ending the pool's messages put after an object's name, so a source named Stray with ID
    // 42 reads "Stray (ID:42)".
    static std::string IDText(OE::GameObject* gameObject)
    {
        return " (ID:" + std::to_string(gameObject->GetInstanceID()) + ")";
    }

    std::vector<int> m_Pools;
    std::vector<int> m_Objects;
    std::vector<int> m_Assets;
};

// Start makes the configured number of inactive copies, hidden from the hierarchy when asked, whose effects
// deactivate instead of destroying themselves, down to inactive children; the source keeps its own settings.
// Copies are handed out in turn from the oldest (1, 2, 3, 1), activated unless asked not to, and a handed-out
// copy goes back to sleep at the first check after its particles have died, ready for its next turn.
TEST_F(SpawnSystemTest, HandsOutCopiesInTurnAndTheyReturnToThePool)
{
    OE::GameObject* source = AddSource("Explosion");
    CFX_SpawnSystem* pool = AddPool({source}, {3});
    // Setting this after the pool has woken is still in time, because the copies are made in
    // Start.
    pool->hideObjectsInHierarchy = true;
    EXPECT_FALSE(CFX_SpawnSystem::get_AllObjectsLoaded());
    Step(1, kFrame);
    EXPECT_TRUE(CFX_SpawnSystem::get_AllObjectsLoaded());

    CFX_SpawnSystem::CopyList* copies = Copies(pool, source);
    ASSERT_EQ(copies->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        OE::GameObject* copy = copies->get_Item(i);
        EXPECT_NE(copy, source);
        EXPECT_FALSE(copy->get_activeSelf());
        EXPECT_EQ(copy->get_hideFlags(), OE::HideFlags::HideInHierarchy);
        const auto autoDestructs = ComponentsIn<Game::CFX_AutoDestructParticles>(copy);
        ASSERT_EQ(autoDestructs.size(), 1u);
        EXPECT_TRUE(autoDestructs[0]->OnlyDeactivate);
        const auto fades = ComponentsIn<Game::CFX_LightIntensityFade>(copy);
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_FALSE(fades[0]->autodestruct);
    }
    EXPECT_FALSE(ComponentsIn<Game::CFX_AutoDestructParticles>(source)[0]->OnlyDeactivate);
    EXPECT_TRUE(ComponentsIn<Game::CFX_LightIntensityFade>(source)[0]->autodestruct);
    EXPECT_EQ(source->get_hideFlags(), OE::HideFlags::None);

    // Four requests on three copies take indices 0, 1, 2 and then 0 again, which leaves the cursor
    // at 1.
    std::vector<OE::GameObject*> handedOut;
    for (int i = 0; i < 4; ++i)
        handedOut.push_back(CFX_SpawnSystem::GetNextObject(source));
    EXPECT_EQ(handedOut, (std::vector<OE::GameObject*>{copies->get_Item(0), copies->get_Item(1),
                                                       copies->get_Item(2), copies->get_Item(0)}));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(copies->get_Item(i)->get_activeSelf());

    // After three frames the effect is still awake; the fourth brings the check that puts all
    // three copies to sleep.
    Step(3, kFrame);
    EXPECT_TRUE(copies->get_Item(0)->get_activeSelf());
    Step(1, kFrame);
    for (int32_t i = 0; i < 3; ++i)
    {
        // A copy must still exist here: had its effect destroyed it instead of deactivating it,
        // the next line would be asking a dead object.
        ASSERT_NE(Native(copies->get_Item(i)), nullptr);
        EXPECT_FALSE(copies->get_Item(i)->get_activeSelf());
    }
    // The cursor stood at 1 after the four earlier requests, and going back to sleep did not move
    // it.
    EXPECT_EQ(CFX_SpawnSystem::GetNextObject(source, false), copies->get_Item(1));
    EXPECT_FALSE(copies->get_Item(1)->get_activeSelf());
}

// Preloading a source again appends to its copies and leaves the cursor where it was.
TEST_F(SpawnSystemTest, PreloadingMoreKeepsTheCursor)
{
    OE::GameObject* source = AddSource("Sparks");
    // An empty pool, so every copy comes from the explicit preload calls.
    CFX_SpawnSystem* pool = AddPool({}, {});
    Step(1, kFrame);
    CFX_SpawnSystem::PreloadObject(source, 2);
    CFX_SpawnSystem::CopyList* copies = Copies(pool, source);
    EXPECT_EQ(CFX_SpawnSystem::GetNextObject(source, false), copies->get_Item(0));
    CFX_SpawnSystem::PreloadObject(source, 3);
    // The list was fetched before the second preload, so 2 + 3 = 5 shows that the same list grew
    // and was not replaced.
    ASSERT_EQ(copies->get_Count(), 5);
    // One request has moved the cursor to 1, so the new copies at 2, 3 and 4 come before the wrap
    // to 0. A reset cursor would give 0 first. Requests that leave the copy inactive advance it
    // too.
    for (int32_t expected : {1, 2, 3, 4, 0})
        EXPECT_EQ(CFX_SpawnSystem::GetNextObject(source, false), copies->get_Item(expected)) << expected;
}

// A source never preloaded gets null and an error naming it; unloading it warns; unloading a preloaded one
// destroys its copies and forgets it; a second pool warns and takes over.
TEST_F(SpawnSystemTest, MessagesOfThePool)
{
    OE::GameObject* source = AddSource("Smoke");
    OE::GameObject* stray = AddSource("Stray");
    CFX_SpawnSystem* pool = AddPool({source}, {2});
    Step(1, kFrame);
    // Capture begins after Start, so the exact comparisons below see only what the two calls on
    // the stray source log.
    LogCapture log;
    EXPECT_EQ(CFX_SpawnSystem::GetNextObject(stray), nullptr);
    CFX_SpawnSystem::UnloadObjects(stray);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: Stray" +
                                IDText(stray)});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: "
                                  "Stray" + IDText(stray)});

    // The IDs are taken before unloading, since afterwards the pool has no entry to read them
    // from.
    const int first = Native(Copies(pool, source)->get_Item(0))->GetInstanceID();
    const int second = Native(Copies(pool, source)->get_Item(1))->GetInstanceID();
    CFX_SpawnSystem::UnloadObjects(source);
    // A whole frame passes before the IDs are looked up, so destruction that waits for the end of
    // a frame has happened too.
    Step(1, kFrame);
    EXPECT_EQ(Object::IDToPointer(first), nullptr);
    EXPECT_EQ(Object::IDToPointer(second), nullptr);
    EXPECT_FALSE(pool->instantiatedObjects->ContainsKey(source->GetInstanceID()));
    EXPECT_FALSE(pool->poolCursors->ContainsKey(source->GetInstanceID()));
    EXPECT_EQ(CFX_SpawnSystem::GetNextObject(source), nullptr);

    // No frame is stepped after this, so both the warning and the takeover happen as the second
    // pool wakes, not in its Start.
    CFX_SpawnSystem* other = AddPool({}, {});
    EXPECT_TRUE(log.Contains("CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!"));
    EXPECT_EQ(CFX_SpawnSystem::instance, other);
}

// Fewer counts than sources stop Start with the index error after the sources before it; a copy destroyed
// elsewhere cannot be handed out active; without a pool in the scene (the last one destroyed) the static
// operations raise the null-reference error.
TEST_F(SpawnSystemTest, FailuresRaiseTheRuntimeErrors)
{
    OE::GameObject* counted = AddSource("Counted");
    OE::GameObject* uncounted = AddSource("Uncounted");
    // One count for two sources: index 0 is served, and index 1 is past the end of the counts.
    CFX_SpawnSystem* pool = AddPool({counted, uncounted}, {1});
    {
        LogCapture log;
        // The exception from Start ends up in the log and does not reach the test, so the frame
        // completes. The pool keeps what it had made, but never reports itself loaded.
        Step(1, kFrame);
        EXPECT_TRUE(log.ContainsPart("IndexOutOfRangeException"));
    }
    EXPECT_EQ(Copies(pool, counted)->get_Count(), 1);
    EXPECT_FALSE(pool->instantiatedObjects->ContainsKey(uncounted->GetInstanceID()));
    EXPECT_FALSE(CFX_SpawnSystem::get_AllObjectsLoaded());

    // The pool is not told, so its list still holds the dead copy and the next request picks it.
    DestroyObjectImmediately(Native(Copies(pool, counted)->get_Item(0)));
    // Passes only if the operation throws the null-reference exception: a normal return is
    // recorded as a failure, and so is a script exception of another kind.
    auto expectNullReference = [](auto operation) {
        try
        {
            operation();
            ADD_FAILURE() << "returned";
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            EXPECT_TRUE(e.Is<System::NullReferenceException>()) << e.what();
        }
    };
    expectNullReference([&] { CFX_SpawnSystem::GetNextObject(counted); });

    // The instance is cleared at once, without a frame in between. Tear-down can no longer reach
    // this pool's copies, but its only one was destroyed above.
    DestroyObjectImmediately(Native(pool->get_gameObject().Get()));
    EXPECT_EQ(CFX_SpawnSystem::instance, nullptr);
    // The same request as before, now failing because there is no pool rather than because the
    // copy is dead.
    expectNullReference([&] { CFX_SpawnSystem::GetNextObject(counted); });
    expectNullReference([&] { CFX_SpawnSystem::PreloadObject(counted, 1); });
    expectNullReference([&] { CFX_SpawnSystem::UnloadObjects(counted); });
    expectNullReference([] { CFX_SpawnSystem::get_AllObjectsLoaded(); });
}

}
