#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Game/Developer/OptimisationManager.h"
#include "Game/Track/Objects/ScatterCrusher.h"
#include "Game/Track/Objects/TrackObstacleEffects.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

// The behaviours of obstacle and scenery prefabs, driven by the messages the engine and the pools send them: a
// component that reacts to the wrong contact, or fails to put itself back for its next use from the pool, shows
// on every obstacle of its kind along the run.

namespace
{
using OrrinEngine::Vector3;

class TrackObstacleEffectsTest : public ParticleSceneTest
{
protected:
    void SetUp() override
    {
        EnsurePhysicsStarted();
        ParticleSceneTest::SetUp();
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        ::Animation::InitializeClass();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        const char* tags[] = {"Kart", "kart", "Obstacle"};
        for (uint32_t i = 0; i < 3; ++i)
            if (StringToTag(tags[i]) == -1)
                RegisterDefaultTag(kFirstUserTag + 220 + i, tags[i]);
    }
    void TearDown() override
    {
        ParticleSceneTest::TearDown();
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
        ::Animation::CleanupClass();
    }
    template <class T>
    static T* Wrapper(Object* native)
    {
        return reinterpret_cast<T*>(GetOrCreateScriptingWrapper(native));
    }
    static Orrin::GameObject& Native(OrrinEngine::Transform* transform)
    {
        return NativeObject(reinterpret_cast<OrrinEngine::Component*>(transform));
    }
    // A component of the class on a new inactive object under the parent; the test wakes it with Wake.
    template <class T>
    T* AddAsleep(const char* name, OrrinEngine::Transform* parent = nullptr)
    {
        ScriptBehaviour* native = AddInactive(name, ScriptRuntime::ClassOf<T>());
        if (parent != nullptr)
            native->GetGameObjectPtr()->GetTransformComponent()->SetParent(
                static_cast<Transform*>(ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(parent),
                                                                Transform::kClassID)));
        return InstanceOf<T>(native);
    }
    static void Wake(OrrinEngine::Component* component) { NativeObject(component).Activate(); }

    // A legacy animation whose default clip "Base Stack" lifts a child "Lid" 4 units over a second.
    ::Animation& AddStack(OrrinEngine::Transform* owner)
    {
        Orrin::GameObject& go = Native(owner);
        Native(AddChild("Lid", owner));
        auto* clip = CreateObjectFromCode<::AnimationClip>();
        m_Owned.push_back(clip->GetInstanceID());
        clip->SetName("Base Stack");
        AnimationClip::Vector3Curve lift;
        lift.path = "Lid";
        lift.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0)));
        lift.curve.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(0, 4, 0)));
        clip->GetPositionCurves().push_back(lift);
        clip->ClipWasModified(false);
        auto* animation = static_cast<::Animation*>(AddComponentToGameObject(&go, ::Animation::kClassID));
        animation->SetClips({PPtr<AnimationClip>(clip)});
        animation->SetClip(clip);
        animation->SetPlayAutomatically(false);
        animation->Stop();
        return *animation;
    }
    static float LidHeight(OrrinEngine::Transform* owner) { return owner->Find(ScriptRuntime::Str("Lid"))->get_localPosition().y; }
    void Animate(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            SceneFrameTest::Step(1, 0.1);
            GetLegacyAnimationManager()->Update();
        }
    }
    // A collider on a new object with the tag; "" leaves it untagged.
    OrrinEngine::Collider* Contact(const char* tag)
    {
        OrrinEngine::GameObject* go = AddChild("Contact", nullptr)->get_gameObject().Get();
        if (*tag != '\0')
            go->set_tag(System::String::New(tag));
        return go->AddComponent<OrrinEngine::BoxCollider>().Get();
    }
    static void Send(OrrinEngine::Component* target, const char* message, OrrinEngine::Collider* other)
    {
        target->get_gameObject()->SendMessage(System::String::New(message), reinterpret_cast<System::Object*>(other),
                                              OrrinEngine::SendMessageOptions::DontRequireReceiver);
    }
    // A particle system that waits to be told to play.
    ParticleSystem& AddIdleSystem(OrrinEngine::Transform* owner)
    {
        ParticleSystem& system = AddSystem(Native(owner));
        system.GetSettings().playOnAwake = false;
        Halt(system);
        return system;
    }
    static void Halt(ParticleSystem& system)
    {
        system.Stop();
        system.Clear(true);
    }
    OrrinEngine::Material* NewMaterial()
    {
        auto* material = CreateObjectFromCode<Orrin::Material>();
        m_Owned.push_back(material->GetInstanceID());
        return Wrapper<OrrinEngine::Material>(material);
    }

    std::vector<int> m_Owned;
};
} // namespace

// The two kart-only components answer the tag "Kart" exactly, and nothing else; an obstacle's animation plays on
// entry and its first pose comes back on exit.
TEST_F(TrackObstacleEffectsTest, KartOnlyComponentsIgnoreEveryOtherContact)
{
    auto* obstacle = AddAsleep<Game::AnimatedTrackObstacle>("Obstacle");
    ::Animation& stack = AddStack(obstacle->get_transform().Get());
    auto* fall = AddAsleep<Game::TrackFallParticles>("Fall");
    ParticleSystem& dust = AddIdleSystem(fall->get_transform().Get());
    fall->trackParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>::New(1);
    (*fall->trackParticles)[0] = Wrapper<OrrinEngine::ParticleSystem>(&dust);
    Wake(obstacle);
    Wake(fall);

    for (const char* tag : {"kart", "", "Obstacle"})
    {
        Send(obstacle, "OnTriggerEnter", Contact(tag));
        Send(fall, "OnTriggerEnter", Contact(tag));
        EXPECT_FALSE(stack.IsPlayingAny()) << tag;
        EXPECT_FALSE(dust.IsPlaying()) << tag;
        EXPECT_TRUE(fall->lTriggerSwitch) << tag;
    }
    // A contact that names no collider is nobody's.
    obstacle->OnTriggerEnter(nullptr);
    fall->OnTriggerEnter(nullptr);
    EXPECT_FALSE(stack.IsPlayingAny());
    EXPECT_TRUE(fall->lTriggerSwitch);

    OrrinEngine::Collider* kart = Contact("Kart");
    Send(obstacle, "OnTriggerEnter", kart);
    Animate(3);
    EXPECT_TRUE(stack.IsPlaying("Base Stack"));
    EXPECT_GT(LidHeight(obstacle->get_transform().Get()), 0.1f);
    Send(obstacle, "OnTriggerExit", Contact("kart"));
    EXPECT_GT(LidHeight(obstacle->get_transform().Get()), 0.1f);
    Send(obstacle, "OnTriggerExit", kart);
    EXPECT_FLOAT_EQ(LidHeight(obstacle->get_transform().Get()), 0.0f);
}

// The falling track's particles go off once per stay of the kart: a second entry before it leaves plays nothing,
// and systems on inactive objects under an entry are left alone.
TEST_F(TrackObstacleEffectsTest, FallingTrackParticlesFireOncePerKartStay)
{
    auto* fall = AddAsleep<Game::TrackFallParticles>("Fall");
    OrrinEngine::Transform* piece = AddChild("Piece", fall->get_transform().Get());
    ParticleSystem& top = AddIdleSystem(piece);
    ParticleSystem& under = AddIdleSystem(AddChild("Under", piece));
    OrrinEngine::Transform* hidden = AddChild("Hidden", piece);
    ParticleSystem& off = AddIdleSystem(hidden);
    hidden->get_gameObject()->SetActive(false);
    fall->trackParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>::New(2);
    (*fall->trackParticles)[0] = Wrapper<OrrinEngine::ParticleSystem>(&top);
    Wake(fall);

    OrrinEngine::Collider* kart = Contact("Kart");
    Send(fall, "OnTriggerEnter", kart);
    EXPECT_TRUE(top.IsPlaying());
    EXPECT_TRUE(under.IsPlaying());
    EXPECT_FALSE(off.IsPlaying());

    Halt(top);
    Halt(under);
    Send(fall, "OnTriggerEnter", kart);
    EXPECT_FALSE(top.IsPlaying());
    Send(fall, "OnTriggerExit", kart);
    Send(fall, "OnTriggerEnter", kart);
    EXPECT_TRUE(top.IsPlaying());
}

// A door opens from the top half's closed height by the curve, ignores further contacts while it moves, and is
// closed again when its instance is taken from the pool.
TEST_F(TrackObstacleEffectsTest, SlidingDoorOpensByItsCurveAndClosesForTheNextUse)
{
    struct Case
    {
        const char* name;
        std::vector<OrrinEngine::Keyframe> keys;
        float top;
        float bottom;
    };
    const Case cases[] = {
        {"empty curve", {}, 2.0f, 2.0f},
        {"rising curve", {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}, 7.0f, -3.0f},
    };
    for (const Case& c : cases)
    {
        auto* door = AddAsleep<Game::SlidingDoor>(c.name);
        door->top = AddChild("Top", door->get_transform().Get());
        door->top->set_localPosition(Vector3(1, 2, 3));
        door->bottom = AddChild("Bottom", door->get_transform().Get());
        door->bottom->set_localPosition(Vector3(-1, 0.5f, 3));
        if (!c.keys.empty())
        {
            auto* keys = ScriptRuntime::ArrayOf<OrrinEngine::Keyframe>::New(int32_t(c.keys.size()));
            for (size_t i = 0; i < c.keys.size(); ++i)
                (*keys)[int32_t(i)] = c.keys[i];
            door->anim = ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
        }
        Wake(door);
        EXPECT_FLOAT_EQ(door->topClosedY, 2.0f) << c.name;

        Send(door, "OnTriggerEnter", Contact(""));
        SceneFrameTest::Step(12, 0.1);
        EXPECT_EQ(door->state, Game::SlidingDoor::State::Animating) << c.name;
        Send(door, "OnTriggerEnter", Contact("Obstacle"));
        EXPECT_NEAR(door->time, 1.2f, 1e-4f) << c.name;
        EXPECT_NEAR(door->top->get_localPosition().y, c.top, 1e-4f) << c.name;
        EXPECT_NEAR(door->bottom->get_localPosition().y, c.bottom, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(door->top->get_localPosition().x, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(door->bottom->get_localPosition().x, -1.0f) << c.name;

        door->OnTakenFromPool();
        EXPECT_EQ(door->state, Game::SlidingDoor::State::Armed) << c.name;
        EXPECT_FLOAT_EQ(door->time, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(door->top->get_localPosition().y, 2.0f) << c.name;
        EXPECT_FLOAT_EQ(door->bottom->get_localPosition().y, 2.0f) << c.name;
    }
}

// The trap plays the first animation under its parent on any contact and takes its first pose from the pool; it
// is reachable as an object view, but refuses the track view's calls.
TEST_F(TrackObstacleEffectsTest, BeartrapSnapsOnAnyContactAndResetsFromThePool)
{
    OrrinEngine::Transform* root = AddChild("Trap", nullptr);
    OrrinEngine::Transform* jaw = AddChild("Jaw", root);
    ::Animation& snap = AddStack(jaw);
    auto* trap = AddAsleep<Game::BeartrapEffect>("Trigger", root);
    Wake(trap);
    ASSERT_EQ(trap->animEffect->get_Length(), 1);

    Send(trap, "OnTriggerEnter", Contact("Obstacle"));
    Animate(3);
    EXPECT_TRUE(snap.IsPlaying("Base Stack"));
    EXPECT_GT(LidHeight(jaw), 0.1f);
    trap->OnTakenFromPool();
    EXPECT_FLOAT_EQ(LidHeight(jaw), 0.0f);

    auto* view = static_cast<Game::ITrackView*>(trap);
    EXPECT_EQ(view->get_transform(), trap->get_transform().Get());
    EXPECT_EQ(view->get_gameObject(), trap->get_gameObject().Get());
    for (auto call : {+[](Game::BeartrapEffect* t) { t->UpdateAssetsInRangeV2(0, 1, 1); },
                      +[](Game::BeartrapEffect* t) { t->OnAppliedToTrackV2(nullptr, nullptr, nullptr, nullptr, 0, 0, 1); },
                      +[](Game::BeartrapEffect* t) { t->OnRemovalFromTrackV2(); }})
        EXPECT_EQ(RaisedClass([&] { call(trap); }), "System.NotImplementedException");
}

// The charge finds the models under its parent and the particles of the last child named "CFX_Explosion"; it
// hides its model when it goes off, and shows it again for the next use. Without that child it fails to go off.
TEST_F(TrackObstacleEffectsTest, DynamiteExplodesTheLastExplosionChildAndHidesItsModel)
{
    OrrinEngine::Transform* crate = AddChild("Crate", nullptr);
    auto* model = AddChild("Model", crate)->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>().Get();
    ParticleSystem& first = AddIdleSystem(AddChild("CFX_Explosion", crate));
    auto* charge = AddAsleep<Game::DynamiteExplosionEffect>("Fuse", crate);
    ParticleSystem& last = AddIdleSystem(AddChild("CFX_Explosion", crate));
    Wake(charge);
    EXPECT_EQ(charge->parent, crate->get_gameObject().Get());
    ASSERT_EQ(charge->targetMesh->get_Length(), 1);

    Send(charge, "OnTriggerEnter", Contact(""));
    EXPECT_TRUE(last.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(model->get_enabled());
    charge->OnTakenFromPool();
    EXPECT_TRUE(model->get_enabled());

    OrrinEngine::Transform* bare = AddChild("Bare", nullptr);
    AddChild("Model", bare)->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>();
    auto* dud = AddAsleep<Game::DynamiteExplosionEffect>("Fuse", bare);
    Wake(dud);
    EXPECT_EQ(RaisedClass([&] { dud->OnTriggerEnter(nullptr); }), "System.NullReferenceException");
}

// The cap's alpha is the curve at 0 for a viewer at the far distance, 1 at the near one, and beyond them the
// parameter runs on unclamped; without a viewer nothing changes and no material copy is made.
TEST_F(TrackObstacleEffectsTest, FogCapFadesWithTheViewersDistance)
{
    auto* cap = AddAsleep<Game::PipeFogCapFader>("Cap");
    cap->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>();
    cap->referenceMaterial = NewMaterial();
    cap->referenceMaterial->set_color(OrrinEngine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* keys = ScriptRuntime::ArrayOf<OrrinEngine::Keyframe>::New(2);
    (*keys)[0] = OrrinEngine::Keyframe(-1.0f, -1.0f, 1.0f, 1.0f);
    (*keys)[1] = OrrinEngine::Keyframe(1.0f, 1.0f, 1.0f, 1.0f);
    cap->alphaCurve = ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
    cap->maxDistance = 50;
    cap->minDistance = 10;
    Wake(cap);
    SceneFrameTest::Step();
    EXPECT_EQ(cap->materialInstance, nullptr);

    OrrinEngine::Transform* eye = AddChild("Eye", nullptr);
    cap->testCamera = eye->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    for (const auto& [distance, alpha] : {std::pair{50.0f, 0.0f}, {10.0f, 1.0f}, {30.0f, 0.5f}, {70.0f, -0.5f}})
    {
        eye->set_position(Vector3(0, 0, distance));
        SceneFrameTest::Step();
        ASSERT_NE(cap->materialInstance, nullptr);
        const OrrinEngine::Color colour = cap->materialInstance->get_color();
        EXPECT_NEAR(colour.a, alpha, 1e-4f) << distance;
        EXPECT_FLOAT_EQ(colour.g, 0.4f) << distance;
    }
    OrrinEngine::Material* copy = cap->materialInstance;
    EXPECT_NE(copy, cap->referenceMaterial);
    cap->OnDestroy();
    EXPECT_EQ(cap->materialInstance, nullptr);
    // Destruction lands at the end of the frame.
    SceneFrameTest::Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(copy));
}

// Headings are whole degrees below 360 and heights stay within 0.6 to 1.0.
TEST_F(TrackObstacleEffectsTest, SceneryStartRotationStaysInItsRanges)
{
    auto* mountain = AddAsleep<Game::MountainTallCentreStartRotation>("Mountain");
    Wake(mountain);
    std::set<int> headings;
    for (int i = 0; i < 2000; ++i)
    {
        mountain->Awake();
        const float y = mountain->get_transform()->get_eulerAngles().y;
        const float whole = std::round(y);
        EXPECT_NEAR(y, whole, 1e-2f);
        headings.insert(int(whole) % 360);
        const Vector3 scale = mountain->get_transform()->get_localScale();
        EXPECT_GE(scale.y, 0.6f);
        EXPECT_LE(scale.y, 1.0f);
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
    }
    EXPECT_GT(headings.size(), 300u);
    EXPECT_EQ(headings.count(360), 0u);
}

// The heading and height are the engine generator's draws: the same seed gives the same scenery.
TEST_F(TrackObstacleEffectsTest, SceneryStartRotationDrawsFromTheEngineGenerator)
{
    auto* mountain = AddAsleep<Game::MountainTallCentreStartRotation>("Mountain");
    Wake(mountain);
    OrrinEngine::Random::set_seed(77);
    const int32_t heading = OrrinEngine::Random::Range(0, 360);
    const float height = OrrinEngine::Random::Range(0.6f, 1.0f);

    OrrinEngine::Random::set_seed(77);
    mountain->Awake();
    EXPECT_NEAR(mountain->get_transform()->get_eulerAngles().y, float(heading), 1e-2f);
    EXPECT_FLOAT_EQ(mountain->get_transform()->get_localScale().y, height);
}

// Particles follow the global particle switch when the optimisation manager lives, and are left alone without it.
TEST_F(TrackObstacleEffectsTest, ParticlesFollowTheGlobalParticleSwitch)
{
    auto* alone = AddAsleep<Game::ParticleOptimization>("Alone");
    Wake(alone);
    EXPECT_TRUE(alone->get_gameObject()->get_activeSelf());

    auto* manager = AddAsleep<Game::OptimisationManager>("Optimisation");
    Wake(manager);
    for (bool on : {false, true})
    {
        manager->m_GlobalParticleToggle = on;
        auto* sparks = AddAsleep<Game::ParticleOptimization>("Sparks");
        Wake(sparks);
        EXPECT_EQ(sparks->get_gameObject()->get_activeSelf(), on);
    }
}

// The crusher ignores who touched it: each entry plays the clip again, and the first to leave stops it even with
// another still inside; without animations it reacts to nothing.
TEST_F(TrackObstacleEffectsTest, ScatterCrusherPlaysOnEveryEntryAndStopsOnAnyExit)
{
    auto* empty = AddAsleep<Game::ScatterCrusher>("Empty");
    Wake(empty);
    EXPECT_EQ(empty->animObj->get_Length(), 0);
    Send(empty, "OnTriggerEnter", Contact(""));
    Send(empty, "OnTriggerExit", Contact(""));

    auto* crusher = AddAsleep<Game::ScatterCrusher>("Crusher");
    ::Animation& own = AddStack(crusher->get_transform().Get());
    OrrinEngine::Transform* arm = AddChild("Arm", crusher->get_transform().Get());
    ::Animation& child = AddStack(arm);
    OrrinEngine::Transform* hidden = AddChild("Hidden", crusher->get_transform().Get());
    AddStack(hidden);
    hidden->get_gameObject()->SetActive(false);
    Wake(crusher);
    ASSERT_EQ(crusher->animObj->get_Length(), 3);

    Send(crusher, "OnTriggerEnter", Contact(""));
    EXPECT_TRUE(own.IsPlaying("Base Stack"));
    EXPECT_TRUE(child.IsPlaying("Base Stack"));
    Animate(4);
    Send(crusher, "OnTriggerEnter", Contact("Obstacle"));
    EXPECT_TRUE(own.IsPlaying("Base Stack"));
    Send(crusher, "OnTriggerExit", Contact(""));
    EXPECT_FALSE(own.IsPlayingAny());
    EXPECT_FALSE(child.IsPlayingAny());
}
