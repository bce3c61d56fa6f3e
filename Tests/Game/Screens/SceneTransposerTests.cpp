#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Screens/SceneTransposer.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/ParticleSceneTest.h"
#include "Tests/Support/LogCapture.h"

#include <string>

// The floating origin on a scene of its own: what a shift moves (bodies, world-space particles at any depth) and
// what it leaves (local-space particles, which ride on their transforms), and the particle buffer's limit.

namespace SceneTransposerTestsLocal
{
namespace SE = OrrinEngine;
using Records = ScriptRuntime::ArrayOf<SE::ParticleSystem::Particle>;

class SceneTransposerTest : public ParticleSceneTest
{
protected:
    void SetUp() override
    {
        ParticleSceneTest::SetUp();
        m_World = AddChild("World", nullptr);
        m_Hero = AddChild("Hero", m_World);
        m_Transposer = Add<Game::SceneTransposer>("Transposer");
        m_Transposer->focusObject = m_Hero;
        m_Transposer->gameSceneRoot = m_World;
        m_Overlay = AddOverlay();
    }

    // A system on a new object under the parent, simulated in world space or in its own; it emits nothing itself.
    SE::ParticleSystem* System(const char* name, SE::Transform* parent, bool worldSpace)
    {
        SE::Transform* transform = AddChild(name, parent);
        ::ParticleSystem& native = AddSystem(NativeObject(transform));
        native.GetSettings().moveWithTransform = !worldSpace;
        native.GetInitialModule().maxNumParticles = 20000;
        auto* system = reinterpret_cast<SE::ParticleSystem*>(GetOrCreateScriptingWrapper(&native));
        system->set_enableEmission(false);
        return system;
    }
    static void Fill(SE::ParticleSystem* system, int32_t count, float z)
    {
        Records* records = Records::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            (*records)[i].m_Position = SE::Vector3(0.0f, 1.0f, z);
            (*records)[i].m_Lifetime = 10.0f;
            (*records)[i].m_StartLifetime = 10.0f;
        }
        system->SetParticles(records, count);
    }
    // The overlay's console lines that start with the text.
    int Notes(const std::string& text)
    {
        int count = 0;
        for (int32_t i = 0; i < m_Overlay->m_ConsoleLog->get_Count(); ++i)
            count += m_Overlay->m_ConsoleLog->get_Item(i)->m_Text->ToUtf8().rfind(text, 0) == 0 ? 1 : 0;
        return count;
    }
    static Records* Read(SE::ParticleSystem* system, int32_t count)
    {
        Records* records = Records::New(count);
        EXPECT_EQ(system->GetParticles(records), count);
        return records;
    }

    SE::Transform* m_World = nullptr;
    SE::Transform* m_Hero = nullptr;
    Game::SceneTransposer* m_Transposer = nullptr;
    Game::Vorrel* m_Overlay = nullptr;
};

// A shift moves a child that carries a kinematic body, and the world-space particles of a grandchild; a local-space
// system keeps its particles where they are on its moved transform. Each world-space system's count is a developer
// note, which a scene without the overlay does not print.
TEST_F(SceneTransposerTest, AShiftTakesBodiesAndWorldSpaceParticlesAlong)
{
    SE::Transform* carriage = AddChild("Carriage", m_World);
    carriage->set_localPosition(SE::Vector3(2.0f, 0.0f, 70.0f));
    carriage->get_gameObject()->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
    SE::Transform* effects = AddChild("Effects", m_World);
    SE::ParticleSystem* dust = System("Dust", AddChild("Wheel", effects), true);
    SE::ParticleSystem* glow = System("Glow", effects, false);
    Fill(dust, 3, 55.0f);
    Fill(glow, 2, 4.0f);

    m_Hero->set_localPosition(SE::Vector3(0.0f, 0.0f, 50.0f));
    LogCapture log;
    Step(1, kFrame);

    EXPECT_FLOAT_EQ(carriage->get_localPosition().z, 20.0f);
    Records* moved = Read(dust, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ((*moved)[i].m_Position.z, 5.0f) << i;
    EXPECT_FLOAT_EQ((*Read(glow, 2))[1].m_Position.z, 4.0f);
    EXPECT_EQ(Notes("Particle relocation count: 3"), 1);
    EXPECT_EQ(Notes("Particle relocation count: "), 1);

    SE::Object::DestroyImmediate(m_Overlay->get_gameObject().Get());
    m_Hero->set_localPosition(SE::Vector3(0.0f, 0.0f, 50.0f));
    Step(1, kFrame);
    EXPECT_FLOAT_EQ((*Read(dust, 3))[0].m_Position.z, -45.0f);
    EXPECT_EQ(log.Count("Particle relocation count: "), 0);
}

// The systems a shift moves are the world-space ones anywhere under the root, each once; one under another root
// stays.
TEST_F(SceneTransposerTest, EveryWorldSpaceSystemUnderTheRootMovesOnce)
{
    SE::Transform* deep = AddChild("Deeper", AddChild("Deep", AddChild("Down", m_World)));
    SE::ParticleSystem* sparks = System("Sparks", deep, true);
    SE::ParticleSystem* near = System("Near", m_World, true);
    SE::ParticleSystem* elsewhere = System("Elsewhere", AddChild("Elsewhere Root", nullptr), true);
    for (SE::ParticleSystem* system : {sparks, near, elsewhere})
        Fill(system, 2, 60.0f);

    m_Hero->set_localPosition(SE::Vector3(0.0f, 0.0f, 50.0f));
    Step(1, kFrame);

    EXPECT_FLOAT_EQ((*Read(sparks, 2))[1].m_Position.z, 10.0f);
    EXPECT_FLOAT_EQ((*Read(near, 2))[1].m_Position.z, 10.0f);
    EXPECT_FLOAT_EQ((*Read(elsewhere, 2))[1].m_Position.z, 60.0f);
    EXPECT_EQ(Notes("Particle relocation count: "), 2);
}

// Only the distance along the run counts and only that axis moves: the lanes stay where the views expect them,
// whichever lane the hero runs in, and a focus behind the origin is brought forward as one ahead is brought back.
TEST_F(SceneTransposerTest, TheRunsAxisAloneCountsAndMoves)
{
    SE::Transform* piece = AddChild("Piece", m_World);
    const struct
    {
        SE::Vector3 focus;
        float shift;
    } cases[] = {{{0.0f, 0.0f, 49.9f}, 0.0f},
                 {{30.0f, 0.0f, 40.0f}, 0.0f},
                 {{-2.0f, 1.5f, 50.0f}, -50.0f},
                 {{0.0f, 0.0f, -50.0f}, 50.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.focus.z);
        piece->set_localPosition(SE::Vector3(1.0f, 2.0f, 3.0f));
        m_Hero->set_localPosition(c.focus);
        Step(1, kFrame);
        EXPECT_FLOAT_EQ(piece->get_localPosition().x, 1.0f);
        EXPECT_FLOAT_EQ(piece->get_localPosition().y, 2.0f);
        EXPECT_FLOAT_EQ(piece->get_localPosition().z, 3.0f + c.shift);
        EXPECT_FLOAT_EQ(m_Hero->get_localPosition().x, c.focus.x);
        EXPECT_FLOAT_EQ(m_Hero->get_localPosition().z, c.focus.z + c.shift);
    }
}

// The buffer starts at 16384 particles. Writing back replaces a system's particles, so a larger world-space
// system grows the buffer rather than losing the ones beyond it; a smaller one then reuses the grown buffer.
TEST_F(SceneTransposerTest, ABufferTooSmallGrowsAndNoParticleIsLost)
{
    m_Transposer->Start();
    ASSERT_EQ(m_Transposer->worldSpaceParticles->get_Length(), Game::SceneTransposer::kParticleBufferSize);
    SE::ParticleSystem* rain = System("Rain", m_World, true);
    SE::ParticleSystem* mist = System("Mist", m_World, true);
    Fill(rain, 20000, 60.0f);
    Fill(mist, 16384, 70.0f);
    m_Hero->set_localPosition(SE::Vector3(0.0f, 0.0f, 50.0f));
    Step(1, kFrame);
    Records* all = Read(rain, 20000);
    EXPECT_FLOAT_EQ((*all)[0].m_Position.z, 10.0f);
    EXPECT_FLOAT_EQ((*all)[19999].m_Position.z, 10.0f);
    EXPECT_FLOAT_EQ((*Read(mist, 16384))[16383].m_Position.z, 20.0f);
    EXPECT_EQ(Notes("Particle relocation count: 20000"), 1);
    EXPECT_EQ(Notes("Particle relocation count: 16384"), 1);
    EXPECT_EQ(m_Transposer->worldSpaceParticles->get_Length(), 2 * Game::SceneTransposer::kParticleBufferSize);
}

}
