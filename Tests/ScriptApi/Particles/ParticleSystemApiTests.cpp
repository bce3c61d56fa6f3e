#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"

#include <string>
#include <vector>

// Named, so that the script API names brought in here stay out of the files batched after this one.
namespace ParticleSystemApiTests
{
namespace SE = OrrinEngine;
using Records = ScriptRuntime::ArrayOf<SE::ParticleSystem::Particle>;

// Particle systems on active objects of the frame-stepped scene, reached through their script objects.
class ParticleSystemApiTest : public SceneFrameTest
{
protected:
    void SetUp() override { SetUpScene({}); }
    void TearDown() override
    {
        ::ParticleSystem::SyncJobs();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            if (Object* gameObject = Object::IDToPointer(*it))
                DestroyObjectImmediately(gameObject);
        SceneFrameTest::TearDown();
        EXPECT_TRUE(::ParticleSystem::GetActiveSystems().empty());
    }
    // A new active object under the parent, with a system unless asked otherwise.
    Orrin::GameObject& Make(const char* name, Orrin::GameObject* parent = nullptr, bool withSystem = true)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, true);
        m_Made.push_back(gameObject->GetInstanceID());
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        if (withSystem)
            AddComponentToGameObject(gameObject, ::ParticleSystem::kClassID);
        return *gameObject;
    }
    static ::ParticleSystem& Native(Orrin::GameObject& gameObject)
    {
        return *gameObject.QueryComponent<::ParticleSystem>();
    }
    static SE::ParticleSystem* Script(Orrin::GameObject& gameObject)
    {
        return reinterpret_cast<SE::ParticleSystem*>(GetOrCreateScriptingWrapper(&Native(gameObject)));
    }

    // A frame of the player's particle phases.
    void ParticleFrame()
    {
        Step(1, 0.05);
        ::ParticleSystem::BeginUpdateAll();
        ::ParticleSystem::EndUpdateAll();
    }

    std::vector<int> m_Made;
};

// The members over children reach the root's systems depth first and stop at a child without one: the
// grandchild under it keeps its own state. Simulating leaves the reached systems paused but alive.
TEST_F(ParticleSystemApiTest, ChildrenAreReachedDownToAChildWithoutASystem)
{
    Orrin::GameObject& root = Make("Root");
    Orrin::GameObject& child = Make("Child", &root);
    Orrin::GameObject& bare = Make("Bare", &root, false);
    Orrin::GameObject& grandchild = Make("Grandchild", &bare);
    Orrin::GameObject& deeper = Make("Deeper", &child);
    SE::ParticleSystem* system = Script(root);

    ScriptRuntime::ArrayOf<SE::ParticleSystem*>* reached = SE::ParticleSystem::GetParticleSystems(system);
    ASSERT_NE(reached, nullptr);
    ASSERT_EQ(reached->get_Length(), 3);
    EXPECT_EQ((*reached)[0], system);
    EXPECT_EQ((*reached)[1], Script(child));
    EXPECT_EQ((*reached)[2], Script(deeper));
    EXPECT_EQ(SE::ParticleSystem::GetParticleSystems(nullptr), nullptr);

    // A stopped system stays playing until an update finds it without particles.
    for (Orrin::GameObject* each : {&root, &child, &deeper, &grandchild})
        Native(*each).Stop();
    ParticleFrame();
    system->Play();
    EXPECT_TRUE(Native(deeper).IsPlaying());
    EXPECT_FALSE(Native(grandchild).IsPlaying());
    system->Stop(false);
    ParticleFrame();
    EXPECT_FALSE(system->get_isPlaying());
    EXPECT_TRUE(Script(child)->get_isPlaying());

    system->Simulate(1.0f);
    for (Orrin::GameObject* reachedObject : {&root, &child, &deeper})
    {
        EXPECT_FALSE(Script(*reachedObject)->get_isPlaying()) << reachedObject->GetName();
        EXPECT_GT(Native(*reachedObject).GetParticleCount(), 0u) << reachedObject->GetName();
    }
    EXPECT_TRUE(system->IsAlive(true));
    EXPECT_EQ(Native(grandchild).GetParticleCount(), 0u);
}

// Particles go out into an array as far as it holds and come back in by the size asked, all of the array for a
// size below 0 or beyond it; degrees come in as radians; emitted particles carry seed 5. A null array raises.
TEST_F(ParticleSystemApiTest, ParticlesInAndOut)
{
    Orrin::GameObject& gameObject = Make("Sparks");
    SE::ParticleSystem* system = Script(gameObject);
    system->set_enableEmission(false);
    for (int i = 0; i < 25; ++i)
        system->Emit(SE::Vector3(float(i), 0, 0), SE::Vector3(0, 1, 0), 0.5f, 2.0f, SE::Color32(255, 0, 0, 255));
    Records* ten = Records::New(10);
    EXPECT_EQ(system->GetParticles(ten), 10);
    EXPECT_EQ(Native(gameObject).GetParticleCount(), 25u);
    EXPECT_EQ((*ten)[3].m_Position.x, 3.0f);
    EXPECT_EQ((*ten)[3].m_RandomSeed, 5u);
    EXPECT_EQ((*ten)[3].m_Lifetime, 2.0f);
    EXPECT_EQ((*ten)[3].m_StartLifetime, 2.0f);

    (*ten)[0].set_rotation(180.0f);
    const struct
    {
        int32_t size;
        uint32_t kept;
    } cases[] = {{-1, 10}, {20, 10}, {4, 4}, {0, 0}};
    for (const auto& c : cases)
    {
        system->SetParticles(ten, c.size);
        EXPECT_EQ(Native(gameObject).GetParticleCount(), c.kept) << "size " << c.size;
    }
    system->SetParticles(ten, 1);
    Records* back = Records::New(3);
    ASSERT_EQ(system->GetParticles(back), 1);
    EXPECT_FLOAT_EQ((*back)[0].m_Rotation, 3.1415927f);

    EXPECT_EQ(RaisedClass([&] { system->GetParticles(nullptr); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { system->SetParticles(nullptr, 1); }), "System.NullReferenceException");
}

// The property calls read and write the native settings; each waits for the frame's jobs first.
TEST_F(ParticleSystemApiTest, PropertiesWaitForTheJobs)
{
    Orrin::GameObject& gameObject = Make("Dust");
    ::ParticleSystem& native = Native(gameObject);
    SE::ParticleSystem* system = Script(gameObject);
    EXPECT_EQ(system->get_simulationSpace(), SE::ParticleSystemSimulationSpace::Local);
    native.GetSettings().moveWithTransform = false;
    EXPECT_EQ(system->get_simulationSpace(), SE::ParticleSystemSimulationSpace::World);
    EXPECT_EQ(system->get_loop(), native.GetLoop());
    EXPECT_EQ(system->get_duration(), native.GetLengthInSec());

    system->set_startSpeed(7.0f);
    system->set_startSize(0.25f);
    system->set_emissionRate(40.0f);
    system->set_enableEmission(false);
    EXPECT_EQ(native.GetInitialModule().startSpeed.scalar, 7.0f);
    EXPECT_EQ(native.GetInitialModule().startSize.scalar, 0.25f);
    EXPECT_EQ(native.GetEmissionModule().rate.scalar, 40.0f);
    EXPECT_FALSE(native.GetEmissionModule().enabled);
    native.GetInitialModule().startLifetime.SetScalar(3.5f);
    EXPECT_EQ(system->get_startLifetime(), 3.5f);

    system->set_enableEmission(true);
    Step(1, 0.05);
    ::ParticleSystem::BeginUpdateAll();
    ASSERT_TRUE(::ParticleSystem::JobsRunning());
    EXPECT_TRUE(system->get_isPlaying());
    EXPECT_FALSE(::ParticleSystem::JobsRunning());
    ::ParticleSystem::EndUpdateAll();
    EXPECT_GT(native.GetParticleCount(), 0u);
}
} // namespace ParticleSystemApiTests
