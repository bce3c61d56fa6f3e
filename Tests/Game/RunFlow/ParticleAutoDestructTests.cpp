#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/RunFlow/ParticleAutoDestruct.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <functional>
#include <string>

namespace
{
using Game::ParticleAutoDestruct;

class ParticleAutoDestructTest : public ParticleSceneTest
{
protected:
    ScriptBehaviour* AddAutoDestruct(const char* name)
    {
        return AddEffect(name, ScriptRuntime::ClassOf<ParticleAutoDestruct>());
    }
    // The frame after enabling on which the object went inactive, or 0 when it never did within `frames`.
    int FrameOfDeactivation(Orrin::GameObject& watched, int frames)
    {
        for (int frame = 1; frame <= frames; ++frame)
        {
            Step(1, kFrame);
            if (!watched.IsActive())
                return frame;
        }
        return 0;
    }
};

// The parent goes off at the first half-second check that finds no system alive, children included, and never
// while a system loops: a burst that ends after 1.05 s is switched off at 1.5 s, one that has already ended at
// the first check, 0.5 s after enabling.
TEST_F(ParticleAutoDestructTest, SwitchesItsObjectOffAtTheFirstCheckAfterTheParticlesDie)
{
    struct Case
    {
        const char* name;
        std::function<void(ParticleSystem& root, ParticleSystem& child)> script;
        int expectedFrame;
    };
    const Case cases[] = {
        {"burst of 1.05 s", [](auto& root, auto&) { MakeBurst(root, 1.05f); }, 12},
        {"already finished", [](auto&, auto&) {}, 4},
        {"child lives on", [](auto&, auto& child) { MakeBurst(child, 0.75f); }, 8},
        {"looping", [](auto& root, auto&) { root.GetSettings().looping = true; }, 0},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        ScriptBehaviour* effect = AddAutoDestruct(c.name);
        OrrinEngine::Transform* child = AddChild("Sparks", nullptr);
        child->set_parent(InstanceOf<ParticleAutoDestruct>(effect)->get_transform().Get());
        ParticleSystem& childSystem = AddSystem(NativeObject(child));
        MakeBurst(SystemOf(effect), 0.0f);
        MakeBurst(childSystem, 0.0f);
        c.script(SystemOf(effect), childSystem);
        effect->GetGameObjectPtr()->Activate();
        EXPECT_EQ(FrameOfDeactivation(*effect->GetGameObjectPtr(), 40), c.expectedFrame) << c.name;
        EXPECT_EQ(InstanceOf<ParticleAutoDestruct>(effect)->m_Parent.Get(),
                  InstanceOf<ParticleAutoDestruct>(effect)->get_gameObject().Get())
            << c.name;
        EXPECT_TRUE(log.Errors().empty()) << c.name << ": " << log.Errors().front();
    }
}

// A parent set in the prefab is the object switched off, and the effect itself stays active.
TEST_F(ParticleAutoDestructTest, SwitchesTheConfiguredParentOff)
{
    OrrinEngine::Transform* outer = AddChild("Pickup effect", nullptr);
    ScriptBehaviour* effect = AddAutoDestruct("Burst");
    auto* component = InstanceOf<ParticleAutoDestruct>(effect);
    component->get_transform()->set_parent(outer);
    component->m_Parent = outer->get_gameObject();
    MakeBurst(SystemOf(effect), 0.0f);
    effect->GetGameObjectPtr()->Activate();
    EXPECT_EQ(FrameOfDeactivation(NativeObject(outer), 8), 4);
    EXPECT_TRUE(effect->GetGameObjectPtr()->IsActive());
}

// Without a particle system the check ends at once and the object stays on; a system destroyed while the check
// waits ends it too, without an error.
TEST_F(ParticleAutoDestructTest, EndsWithoutASystem)
{
    LogCapture log;
    ScriptBehaviour* bare = AddInactive("No system", ScriptRuntime::ClassOf<ParticleAutoDestruct>());
    bare->GetGameObjectPtr()->Activate();
    ScriptBehaviour* effect = AddAutoDestruct("Destroyed system");
    MakeBurst(SystemOf(effect), 0.0f);
    effect->GetGameObjectPtr()->Activate();
    Step(1, kFrame);
    DestroyObjectImmediately(&SystemOf(effect));
    Step(16, kFrame);
    EXPECT_TRUE(bare->GetGameObjectPtr()->IsActive());
    EXPECT_TRUE(effect->GetGameObjectPtr()->IsActive());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}
