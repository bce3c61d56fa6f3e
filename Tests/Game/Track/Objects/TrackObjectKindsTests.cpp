#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/BreakableObjectTrackView.h"
#include "Game/Track/Objects/CollisionEventListener.h"
#include "Game/Track/Objects/TrackParticleMgr.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

#include <string>

// The track's object kinds beside the plain models: triggers made by their factories and mirrored with their
// piece, the particle manager's pools of break effects, and breakables that break once.

namespace
{
using Game::TrackParticleMgr;
using Game::TriggerObjectData;
using OrrinEngine::Vector3;

std::string TriggerText(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}

class TrackObjectKindsTest : public ParticleSceneTest
{
protected:
    // A manager whose one entry "Splinters" keeps `copies` stopped copies of a looping system.
    TrackParticleMgr* AddParticleMgr(int32_t copies)
    {
        OrrinEngine::Transform* source = AddChild("Splinter Source", nullptr);
        m_Source = &AddSystem(NativeObject(source));
        auto* entry = ScriptRuntime::New<Game::PfxEntry>();
        entry->name = System::String::New("Splinters");
        entry->system = reinterpret_cast<OrrinEngine::ParticleSystem*>(GetOrCreateScriptingWrapper(m_Source));
        entry->poolInstances = copies;
        ScriptBehaviour* effect = AddInactive("Track Particles", ScriptRuntime::ClassOf<TrackParticleMgr>());
        TrackParticleMgr* manager = InstanceOf<TrackParticleMgr>(effect);
        manager->pfxList = ScriptRuntime::New<TrackParticleMgr::Entries>();
        manager->pfxList->Add(entry);
        effect->GetGameObjectPtr()->Activate();
        // The stopped copies leave playing at the next particle update.
        Step(1, kFrame);
        m_Mgr = manager;
        return manager;
    }
    void TearDown() override
    {
        // The pool group stands at the scene's root, outside the fixture's objects.
        if (m_Mgr != nullptr && OrrinEngine::Object::op_Implicit(m_Mgr->_poolGroup))
            OrrinEngine::Object::DestroyImmediate(m_Mgr->_poolGroup->get_gameObject().Get());
        ParticleSceneTest::TearDown();
    }
    static int32_t Playing(TrackParticleMgr* manager)
    {
        Game::PfxEntry* entry = manager->pfxList->get_Item(0);
        int32_t playing = 0;
        for (int32_t i = 0; i < entry->pool->get_Count(); ++i)
            playing += entry->pool->get_Item(i)->get_isPlaying();
        return playing;
    }

    ParticleSystem* m_Source = nullptr;
    TrackParticleMgr* m_Mgr = nullptr;
};
}

// Each factory's layer, tag, name, box and offset; mirrored, a knocker turns to the other side and a named
// trigger keeps its name.
TEST_F(TrackObjectKindsTest, TriggerFactoriesAndMirroring)
{
    const struct
    {
        const char* name;
        TriggerObjectData* (*create)();
        int32_t layer;
        const char* tag;
        const char* triggerName;
        Vector3 size;
        float offsetY;
        const char* mirroredName;
    } cases[] = {
        {"knocker left", [] { return TriggerObjectData::CreateKnocker(true); }, 14, "Trigger_Knocker", "Knocker Left",
         Vector3(3, 50, 0.5f), 0, "Knocker Right"},
        {"knocker right", [] { return TriggerObjectData::CreateKnocker(false); }, 14, "Trigger_Knocker",
         "Knocker Right", Vector3(3, 50, 0.5f), 0, "Knocker Left"},
        {"tunnel entrance", [] { return TriggerObjectData::CreateTunnelEnterExit(true); }, 14, "Trigger_Tunnel",
         "TriggerTunnelEnter", Vector3(10, 4, 4), 2, "TriggerTunnelEnter"},
        {"tunnel exit", [] { return TriggerObjectData::CreateTunnelEnterExit(false); }, 14, "Trigger_Tunnel",
         "TriggerTunnelExit", Vector3(10, 4, 1), 2, "TriggerTunnelExit"},
        {"tutorial zone", &TriggerObjectData::CreateTutorialZone, 14, "Trigger_Tutorial", "", Vector3(20, 50, 0.1f), 0,
         ""},
        {"respawn", [] { return static_cast<TriggerObjectData*>(Game::RespawnTriggerData::CreateRespawnZone()); }, 17,
         "Respawn", "", Vector3(20, 50, 0.1f), 0, ""},
    };
    for (const auto& c : cases)
    {
        TriggerObjectData* record = c.create();
        EXPECT_EQ(record->layer, c.layer) << c.name;
        EXPECT_EQ(TriggerText(record->tag), c.tag) << c.name;
        EXPECT_EQ(TriggerText(record->triggerName), c.triggerName) << c.name;
        EXPECT_EQ(record->size, c.size) << c.name;
        EXPECT_FLOAT_EQ(record->get_splineOffsetPos().y, c.offsetY) << c.name;
        record->MirrorAboutSpline();
        EXPECT_EQ(TriggerText(record->triggerName), c.mirroredName) << c.name;
        OrrinEngine::Object::DestroyImmediate(record->get_gameObject().Get());
    }
}

// Effects at a point come from the pool: a free copy plays where asked, and with every copy busy one of them
// restarts there; the pool never grows, and an entry without copies or an unknown name plays nothing.
TEST_F(TrackObjectKindsTest, PlayAtPointUsesThePool)
{
    TrackParticleMgr* manager = AddParticleMgr(2);
    System::String* name = System::String::New("Splinters");
    Game::PfxEntry* entry = manager->pfxList->get_Item(0);
    ASSERT_EQ(entry->pool->get_Count(), 2);
    EXPECT_EQ(Playing(manager), 0);
    const Vector3 points[] = {Vector3(1, 0, 10), Vector3(-3, 0, 20), Vector3(3, 0, 30)};
    const int32_t playing[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(manager->PlayAtPoint(name, points[i], OrrinEngine::Quaternion::get_identity())) << i;
        EXPECT_EQ(Playing(manager), playing[i]) << i;
        bool there = false;
        for (int32_t n = 0; n < entry->pool->get_Count(); ++n)
            there |= entry->pool->get_Item(n)->get_transform()->get_position() == points[i];
        EXPECT_TRUE(there) << i;
    }
    EXPECT_EQ(entry->pool->get_Count(), 2);
    EXPECT_FALSE(manager->PlayAtPoint(System::String::New("Unknown"), Vector3(), OrrinEngine::Quaternion::get_identity()));
    entry->pool->Clear();
    EXPECT_FALSE(manager->PlayAtPoint(name, Vector3(), OrrinEngine::Quaternion::get_identity()));
}

// Emitting by hand adds the asked count of particles; a count of 0 adds none and draws no random numbers. An
// effect without pool copies still plays on the hero.
TEST_F(TrackObjectKindsTest, EmitParticlesAddsTheCount)
{
    TrackParticleMgr* manager = AddParticleMgr(0);
    EXPECT_TRUE(manager->PlayParticlesOnGrum(System::String::New("Splinters")));
    EXPECT_FALSE(manager->PlayAtPoint(System::String::New("Splinters"), Vector3(), OrrinEngine::Quaternion::get_identity()));
    auto* system = reinterpret_cast<OrrinEngine::ParticleSystem*>(GetOrCreateScriptingWrapper(m_Source));
    const uint32_t before = m_Source->GetParticleCount();
    OrrinEngine::Random::set_seed(7);
    TrackParticleMgr::EmitParticles(system, Vector3(), Vector3(0, 1, 0), 30, 5, 1, 0, 0.3f, 0.1f, 1, 0.2f,
                                    OrrinEngine::Color(1, 1, 1, 1));
    EXPECT_EQ(m_Source->GetParticleCount(), before);
    const float next = OrrinEngine::Random::get_value();
    OrrinEngine::Random::set_seed(7);
    EXPECT_EQ(OrrinEngine::Random::get_value(), next) << "no draws for no particles";
    TrackParticleMgr::EmitParticles(system, Vector3(), Vector3(0, 1, 0), 30, 5, 1, 3, 0.3f, 0.1f, 1, 0.2f,
                                    OrrinEngine::Color(1, 1, 1, 1));
    EXPECT_EQ(m_Source->GetParticleCount(), before + 3);
}

// A breakable breaks on its first contact only: the intact model goes, the broken one shows and one splinter
// effect plays at the placeholder; a model without a broken child just loses the intact one.
TEST_F(TrackObjectKindsTest, BreakableBreaksOnce)
{
    TrackParticleMgr* manager = AddParticleMgr(2);
    for (bool withBroken : {true, false})
    {
        ScriptBehaviour* native = AddInactive("Crate", ScriptRuntime::ClassOf<Game::BreakableObjectModel>());
        auto* model = InstanceOf<Game::BreakableObjectModel>(native);
        OrrinEngine::Transform* root = model->get_transform().Get();
        model->original = AddChild("Intact", root)->get_gameObject().Get();
        model->broken = withBroken ? AddChild("Broken", root)->get_gameObject().Get() : nullptr;
        model->particlePlaceholder = AddChild("Splinter Point", root);
        model->particlePlaceholder->set_position(Vector3(0, 1, 12));
        model->particlesName = System::String::New("Splinters");
        native->GetGameObjectPtr()->Activate();
        auto* view = Add<Game::BreakableObjectTrackView>(withBroken ? "Crate View" : "Plain Crate View");
        view->breakableModel = model;
        view->UpdateActive(Game::BreakableObjectState::Original);
        EXPECT_TRUE(model->original->get_activeSelf());
        for (int contact = 0; contact < 2; ++contact)
            view->OnBreakableCollision(nullptr, false);
        EXPECT_EQ(view->state, Game::BreakableObjectState::Broken);
        EXPECT_FALSE(model->original->get_activeSelf()) << withBroken;
        if (withBroken)
        {
            EXPECT_TRUE(model->broken->get_activeSelf());
        }
        EXPECT_EQ(Playing(manager), withBroken ? 1 : 2) << withBroken;
    }
}

// The hero's probes pass a crate's box through to its relay as a trigger contact with the box itself: that is the
// hero's contact, so the splinters play on him (the manager's own system), not at the placeholder; two contacts
// in one frame break the crate once. Without an effect name the crate breaks without particles.
TEST_F(TrackObjectKindsTest, TriggerContactBreaksOnTheHero)
{
    TrackParticleMgr* manager = AddParticleMgr(2);
    auto* onHero = reinterpret_cast<OrrinEngine::ParticleSystem*>(GetOrCreateScriptingWrapper(m_Source));
    for (const char* effect : {"Splinters", ""})
    {
        SCOPED_TRACE(effect);
        onHero->Stop(true);
        Step(1, kFrame);
        ScriptBehaviour* native = AddInactive("Crate Model", ScriptRuntime::ClassOf<Game::BreakableObjectModel>());
        auto* model = InstanceOf<Game::BreakableObjectModel>(native);
        model->original = AddChild("Intact", model->get_transform().Get())->get_gameObject().Get();
        model->particlePlaceholder = AddChild("Splinter Point", model->get_transform().Get());
        model->particlesName = System::String::New(effect);
        native->GetGameObjectPtr()->Activate();

        ScriptBehaviour* collisionNative =
            AddInactive("Crate Collision", ScriptRuntime::ClassOf<Game::BreakableObjectCollision>());
        auto* collision = InstanceOf<Game::BreakableObjectCollision>(collisionNative);
        OrrinEngine::GameObject* box = AddChild("Box", collision->get_transform().Get())->get_gameObject().Get();
        OrrinEngine::Collider* boxCollider = box->AddComponent<OrrinEngine::BoxCollider>().Get();
        box->AddComponent<Game::CollisionEventListener>();
        collisionNative->GetGameObjectPtr()->Activate();

        auto* view = Add<Game::BreakableObjectTrackView>("Crate View");
        view->breakableModel = model;
        view->breakableCollision = collision;
        collision->add_OnBreakableCollision(
            Game::BreakableCollision::FromMember<&Game::BreakableObjectTrackView::OnBreakableCollision,
                                                 Game::BreakableCollision>(reinterpret_cast<System::Object*>(view)));
        for (int contact = 0; contact < 2; ++contact)
            box->SendMessage(System::String::New("OnTriggerEnter"), reinterpret_cast<System::Object*>(boxCollider),
                             OrrinEngine::SendMessageOptions::DontRequireReceiver);
        EXPECT_EQ(view->state, Game::BreakableObjectState::Broken);
        EXPECT_FALSE(model->original->get_activeSelf());
        EXPECT_EQ(onHero->get_isPlaying(), *effect != '\0');
        EXPECT_EQ(Playing(manager), 0) << "nothing at the placeholder";
    }
}
