#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/Shared/ParticleEffectComponents.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>
#include <utility>
#include <vector>

// The effect packs' demonstration movers, which only their demonstration scenes carry.
namespace ParticleEffectTests
{
ScriptRuntime::Image* DemoMoverImage();

class DemoMover : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DemoMover)
public:
    DemoMover() {}
};

class DemoMover3 : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DemoMover3)
public:
    DemoMover3() {}
};

namespace
{
void PopulateDemoMoverImage()
{
    ScriptRuntime::ClassOf<DemoMover>();
    ScriptRuntime::ClassOf<DemoMover3>();
}
}
SCRIPT_DEFINE_IMAGE(DemoMoverImage, "ParticleEffectTests.dll", PopulateDemoMoverImage)
}

SCRIPT_DEFINE_CLASS(ParticleEffectTests::DemoMover, OrrinEngine::ScriptBehaviour, "", "CFX_Demo_Translate",
                    ParticleEffectTests::DemoMoverImage)
{
}
SCRIPT_DEFINE_CLASS(ParticleEffectTests::DemoMover3, OrrinEngine::ScriptBehaviour, "", "CFX3_Demo_Translate",
                    ParticleEffectTests::DemoMoverImage)
{
}

namespace
{
namespace OE = OrrinEngine;

class ParticleEffectTest : public ParticleSceneTest
{
protected:
    // A script behaviour of the class added to the effect's object.
    static ScriptBehaviour* AddScript(ScriptBehaviour* effect, ScriptRuntime::Class* klass)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(
            AddComponentToGameObject(effect->GetGameObjectPtr(), ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(klass);
        return behaviour;
    }
    static OE::Transform* TransformOf(ScriptBehaviour* effect)
    {
        return InstanceOf<OE::ScriptBehaviour>(effect)->get_transform().Get();
    }
    // A child object, with a particle system when asked.
    OE::Transform* AddPart(const char* name, OE::Transform* parent, bool withSystem)
    {
        OE::Transform* part = AddChild(name, parent);
        if (withSystem)
            AddSystem(NativeObject(part));
        return part;
    }
    static ::Light& AddLight(ScriptBehaviour* effect, float intensity)
    {
        auto* light = static_cast<::Light*>(AddComponentToGameObject(effect->GetGameObjectPtr(), ::Light::kClassID));
        light->SetIntensity(intensity);
        return *light;
    }
    static bool Exists(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
};

// Each looped effect stops 2.5 s after each enabling: its own system and, depth first, the child systems
// below it, but none below a child without one; the pack's own demo mover is switched off, the other pack's
// is left alone.
TEST_F(ParticleEffectTest, AutoStopStopsTheEffectWithItsChildrenAfterItsDuration)
{
    struct Case
    {
        ScriptRuntime::Class* effectClass;
        bool firstPackMoverStops;
    };
    const Case cases[] = {{ScriptRuntime::ClassOf<Game::CFX_AutoStopLoopedEffect>(), true},
                          {ScriptRuntime::ClassOf<Game::CFX3_AutoStopLoopedEffect>(), false}};
    for (const Case& c : cases)
    {
        ScriptBehaviour* effect = AddEffect("Root", c.effectClass);
        OE::Transform* child = AddPart("Child", TransformOf(effect), true);
        AddPart("Grand", child, true);
        AddPart("Deep", AddPart("Holder", TransformOf(effect), false), true);
        AddPart("Sibling", TransformOf(effect), true);
        ScriptBehaviour* mover = AddScript(effect, ScriptRuntime::ClassOf<ParticleEffectTests::DemoMover>());
        ScriptBehaviour* mover3 = AddScript(effect, ScriptRuntime::ClassOf<ParticleEffectTests::DemoMover3>());
        for (int enabling = 0; enabling < 2; ++enabling)
        {
            effect->GetGameObjectPtr()->Activate();
            Step(19, kFrame);
            EXPECT_EQ(Stopping(), std::vector<std::string>{});
            Step(1, kFrame);
            const std::vector<std::string> stopped = {"Root", "Child", "Grand", "Sibling"};
            EXPECT_EQ(Stopping(), stopped);
            EXPECT_EQ(mover->GetEnabled(), !c.firstPackMoverStops);
            EXPECT_EQ(mover3->GetEnabled(), c.firstPackMoverStops);
            // A stopped system keeps playing while its particles (one a second, living a second) live on.
            EXPECT_TRUE(SystemOf(effect).IsPlaying());
            EXPECT_EQ(SystemOf(effect).GetParticleCount(), 1u);
            Step(8, kFrame);
            EXPECT_EQ(Stopping(), stopped);
            EXPECT_FALSE(SystemOf(effect).IsPlaying());
            effect->GetGameObjectPtr()->SetActive(false);
            mover->SetEnabled(true);
            mover3->SetEnabled(true);
        }
    }
}

// Outside a pool the effect destroys its object at the first half-second check after its particles have died;
// a pooled copy (OnlyDeactivate) is only deactivated.
TEST_F(ParticleEffectTest, AutoDestructDestroysOrDeactivatesOnceTheParticlesDie)
{
    for (bool onlyDeactivate : {false, true})
    {
        ScriptBehaviour* effect = AddEffect("Explosion", ScriptRuntime::ClassOf<Game::CFX_AutoDestructParticles>());
        InstanceOf<Game::CFX_AutoDestructParticles>(effect)->OnlyDeactivate = onlyDeactivate;
        const int id = effect->GetGameObjectPtr()->GetInstanceID();
        MakeBurst(SystemOf(effect), 0.8f);
        effect->GetGameObjectPtr()->Activate();
        Step(7, kFrame);
        ASSERT_TRUE(Exists(id));
        EXPECT_TRUE(effect->GetGameObjectPtr()->IsActive());
        Step(1, kFrame);
        EXPECT_EQ(Exists(id), onlyDeactivate);
        if (onlyDeactivate)
        {
            EXPECT_FALSE(effect->GetGameObjectPtr()->IsActive());
        }
    }
}

// The object lives while it has children and goes once the last one has gone.
TEST_F(ParticleEffectTest, DestroysItselfWhenItsChildrenHaveGone)
{
    ScriptBehaviour* effect =
        AddInactive("Trail holder", ScriptRuntime::ClassOf<Game::CFX_AutodestructWhenNoChildren>());
    OE::Transform* child = AddPart("Trail", TransformOf(effect), false);
    const int id = effect->GetGameObjectPtr()->GetInstanceID();
    effect->GetGameObjectPtr()->Activate();
    Step(2, kFrame);
    ASSERT_TRUE(Exists(id));
    DestroyObjectImmediately(&NativeObject(child));
    Step(1, kFrame);
    EXPECT_FALSE(Exists(id));
}

// With a delay the light is off until the delay has run out, comes on without a fade that frame, then fades
// from the intensity it started with to the final one over the duration; the object is destroyed afterwards
// only with autodestruct.
TEST_F(ParticleEffectTest, LightFadeWaitsThenFades)
{
    for (bool autodestruct : {false, true})
    {
        ScriptBehaviour* effect = AddInactive("Flash", ScriptRuntime::ClassOf<Game::CFX_LightIntensityFade>());
        ::Light& light = AddLight(effect, 2.0f);
        auto* fade = InstanceOf<Game::CFX_LightIntensityFade>(effect);
        fade->delay = 0.25f;
        fade->finalIntensity = 0.5f;
        fade->autodestruct = autodestruct;
        const int id = effect->GetGameObjectPtr()->GetInstanceID();
        effect->GetGameObjectPtr()->Activate();
        EXPECT_FALSE(light.GetEnabled());
        std::vector<std::pair<bool, float>> seen;
        for (int frame = 0; frame < 10; ++frame)
        {
            Step(1, kFrame);
            seen.emplace_back(light.GetEnabled(), light.GetIntensity());
        }
        std::vector<std::pair<bool, float>> expected = {{false, 2.0f}, {true, 2.0f}};
        for (int step = 0; step < 8; ++step)
            expected.emplace_back(true, 2.0f - 1.5f * 0.125f * float(step));
        EXPECT_EQ(seen, expected) << "autodestruct " << autodestruct;
        Step(1, kFrame);
        EXPECT_EQ(Exists(id), !autodestruct);
        if (!autodestruct)
        {
            EXPECT_EQ(light.GetIntensity(), 0.6875f);
        }
    }
}

// The flicker stays between the light's own intensity and addIntensity above it, following Perlin noise over
// game time scaled by smoothFactor.
TEST_F(ParticleEffectTest, LightFlickerFollowsNoiseAboveTheBaseIntensity)
{
    ScriptBehaviour* effect = AddInactive("Fire", ScriptRuntime::ClassOf<Game::CFX_LightFlicker>());
    ::Light& light = AddLight(effect, 1.0f);
    auto* flicker = InstanceOf<Game::CFX_LightFlicker>(effect);
    flicker->addIntensity = 2.0f;
    flicker->smoothFactor = 3.0f;
    effect->GetGameObjectPtr()->Activate();
    for (int frame = 0; frame < 6; ++frame)
    {
        Step(1, kFrame);
        const float noise = OE::Mathf::PerlinNoise(float(Now()) * 3.0f, 0.0f);
        EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f + 2.0f * noise) << "frame " << frame;
    }
}

// The spinners turn by degrees per second of frame time: the second pack's about the object's own axes, the
// first pack's in the space it is given.
TEST_F(ParticleEffectTest, SpinnersTurnInTheirSpace)
{
    const OE::Quaternion tilt = OE::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* name;
        ScriptRuntime::Class* klass;
        OE::Space space;
        OE::Quaternion expected;
    };
    const Case cases[] = {
        {"CFX2 default", ScriptRuntime::ClassOf<Game::CFX2_AutoRotate>(), OE::Space::Self,
         tilt * OE::Quaternion::Euler(0.0f, 10.0f, 0.0f)},
        {"CFX world", ScriptRuntime::ClassOf<Game::CFX_AutoRotate>(), OE::Space::World,
         OE::Quaternion::Euler(0.0f, 0.0f, 20.0f) * tilt},
        {"CFX self", ScriptRuntime::ClassOf<Game::CFX_AutoRotate>(), OE::Space::Self,
         tilt * OE::Quaternion::Euler(0.0f, 0.0f, 20.0f)},
    };
    for (const Case& c : cases)
    {
        ScriptBehaviour* effect = AddInactive(c.name, c.klass);
        TransformOf(effect)->set_rotation(tilt);
        if (c.klass == ScriptRuntime::ClassOf<Game::CFX_AutoRotate>())
        {
            auto* spinner = InstanceOf<Game::CFX_AutoRotate>(effect);
            EXPECT_EQ(spinner->space, OE::Space::Self);
            spinner->rotation = OE::Vector3(0.0f, 0.0f, 80.0f);
            spinner->space = c.space;
        }
        effect->GetGameObjectPtr()->Activate();
        Step(2, kFrame);
        EXPECT_LT(OE::Quaternion::Angle(TransformOf(effect)->get_rotation(), c.expected), 0.1f) << c.name;
    }
}

// Enabling switches emission off on the active systems of the object and its children (an inactive child's
// is not among them); the next frame switches it on again and plays each system with its children (the play
// of the inactive child's system is asked for too, and the system ignores it).
TEST_F(ParticleEffectTest, ThreadFixRestartsEmissionAFrameLater)
{
    ScriptBehaviour* effect = AddEffect("Root", ScriptRuntime::ClassOf<Game::CFX_ParticlesThreadFix>());
    AddPart("Child", TransformOf(effect), true);
    OE::Transform* hidden = AddPart("Hidden", TransformOf(effect), true);
    ParticleSystem& hiddenSystem = *NativeObject(hidden).QueryComponent<ParticleSystem>();
    NativeObject(hidden).SetActive(false);
    effect->GetGameObjectPtr()->Activate();
    EXPECT_EQ(Emitting(), std::vector<std::string>{});
    EXPECT_TRUE(hiddenSystem.GetEmissionModule().enabled);
    Step(1, kFrame);
    EXPECT_EQ(Emitting(), (std::vector<std::string>{"Root", "Child"}));
    EXPECT_TRUE(SystemOf(effect).IsPlaying());
    EXPECT_FALSE(hiddenSystem.IsPlaying());
    Step(2, kFrame);
    EXPECT_EQ(Emitting(), (std::vector<std::string>{"Root", "Child"}));
}

}
