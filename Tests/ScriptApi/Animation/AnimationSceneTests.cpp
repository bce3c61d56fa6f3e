/*
 * Plays legacy animation clips on small scenes and checks what they change in transforms,
 * materials, blend shapes, flags and script fields. The script classes at the top form an image of
 * their own; their event methods write to one shared log, which shows which listener ran and in
 * what order. A test builds its objects through the fixture, fills a clip, gives it to an
 * Animation component and then advances the scene in frames of 0.1 s. Curves are made linear
 * first, so an expected value is simply the slope times the elapsed time. The last test skips
 * playback and drives the binding cache directly with bindings made by hand.
 */
#include <string>
#include <tuple>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace AnimationScene
{
// Declared ahead of its definition by SCRIPT_DEFINE_IMAGE further down; the class definitions and
// the fixture refer to the image through this function.
ScriptRuntime::Image* Image();

// One list shared by the listeners and the tests, in order of the calls. It is static and outlives
// a test, so SetUp clears it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Two listeners of one event on the same object, in component order.
class FirstListener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FirstListener)
public:
    void Step(int32_t value) { Log().push_back("First:" + std::to_string(value)); }
};

// Has a method of the same name as FirstListener, so one event reaches both; the prefix in the log
// tells them apart.
class SecondListener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SecondListener)
public:
    void Step(int32_t value) { Log().push_back("Second:" + std::to_string(value)); }
};

// Keeps the event it was given beyond the call.
class Keeper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Keeper)
public:
    // Takes the event itself where Step takes its integer, so it can also reach the state that
    // fired it. State Wave with parameter 9 logs "Keep:Wave:9".
    void Keep(OrrinEngine::AnimationEvent* event)
    {
        SCRIPT_FRAME();
        kept = event;
        Log().push_back("Keep:" + ScriptRuntime::ToUtf8(event->get_animationState()->get_name()) + ":" +
                        std::to_string(event->get_intParameter()));
    }
    // Holds a reference to the script object, so the test can still call it after the event has
    // ended. The reference does not keep the engine's record valid.
    ScriptRuntime::Ref<OrrinEngine::AnimationEvent> kept;
};

// Animated through its enabled flag.
class Toggle : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Toggle)
};

// Fields the animator's clips drive.
class Mover : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Mover)
public:
    float speed = 0.0f;
    // A float curve drives this flag: 0.002 sets it and 0.0005 clears it.
    bool armed = false;
    // An engine component type, which an object curve may bind to, unlike the script type of
    // buddy.
    ScriptRuntime::Ref<OrrinEngine::Transform> target;
    ScriptRuntime::Ref<Mover> buddy;
};

namespace
{
// Asks for every class of the image once and is passed to the image definition below. A script
// class added to this scene belongs in this list too.
void Populate()
{
    ScriptRuntime::ClassOf<FirstListener>();
    ScriptRuntime::ClassOf<SecondListener>();
    ScriptRuntime::ClassOf<Keeper>();
    ScriptRuntime::ClassOf<Toggle>();
    ScriptRuntime::ClassOf<Mover>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "AnimationScene.dll", Populate)
} // namespace AnimationScene

SCRIPT_DEFINE_CLASS(AnimationScene::FirstListener, OrrinEngine::ScriptBehaviour, "AnimationScene", "FirstListener",
                    AnimationScene::Image)
{
    SCRIPT_METHOD(Step);
}
SCRIPT_DEFINE_CLASS(AnimationScene::SecondListener, OrrinEngine::ScriptBehaviour, "AnimationScene", "SecondListener",
                    AnimationScene::Image)
{
    SCRIPT_METHOD(Step);
}
SCRIPT_DEFINE_CLASS(AnimationScene::Keeper, OrrinEngine::ScriptBehaviour, "AnimationScene", "Keeper",
                    AnimationScene::Image)
{
    SCRIPT_METHOD(Keep);
    // Left out of serialisation because it holds a live event object, not data of the behaviour.
    SCRIPT_FIELD(kept, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
}
SCRIPT_DEFINE_CLASS(AnimationScene::Toggle, OrrinEngine::ScriptBehaviour, "AnimationScene", "Toggle",
                    AnimationScene::Image)
{
}
SCRIPT_DEFINE_CLASS(AnimationScene::Mover, OrrinEngine::ScriptBehaviour, "AnimationScene", "Mover",
                    AnimationScene::Image)
{
    // The binding test hashes these field names, so a renamed field has to be changed there as
    // well.
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(armed);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(buddy);
}

namespace
{
// The default red of 0.5 matters: the first test uses it to tell that the second material was left
// alone by the colour curve.
const std::string kAnimatedShader = "Shader \"Colored\" { Properties { _Color (\"C\", Color) = (0.5,0.5,0.5,0.5) "
                             "_MainTex (\"T\", 2D) = \"white\" {} } SubShader { " +
                             ProgramPass() + " } }";

// Gives both ends of each segment the slope between its keys, so the curve runs straight from key
// to key. It needs at least one key, as the end keys are read without a check, and no two
// neighbouring keys at the same time, as their distance is a divisor.
template <class T>
void Linearise(AnimationCurveTpl<T>& curve)
{
    for (int i = 0; i + 1 < curve.GetKeyCount(); ++i)
    {
        auto& a = curve.GetKey(i);
        auto& b = curve.GetKey(i + 1);
        // For the keys (0.55, 1) and (0.65, 0) this is (0 - 1) / 0.1 = -10.
        const T slope = (b.value - a.value) * (1.0f / (b.time - a.time));
        a.outSlope = slope;
        b.inSlope = slope;
    }
    // The outer sides of the first and last key have no segment, so they repeat the slope of their
    // inner side.
    curve.GetKey(0).inSlope = curve.GetKey(0).outSlope;
    curve.GetKey(curve.GetKeyCount() - 1).outSlope = curve.GetKey(curve.GetKeyCount() - 1).inSlope;
    // The keys were changed through references, without the curve taking part, so anything it has
    // cached must be dropped.
    curve.InvalidateCache();
}

// Hero (the player, two listeners, a keeper and a toggle) over Body (two materials) over Arm (a blend shape)
// over Hand, and Hat beside Body.
class AnimationSceneTest : public SceneFrameTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        // TearDown undoes these steps in reverse order: the Animation class first, then Stop, then
        // the scene. A step added here needs its counterpart at the matching place there.
        SetUpScene({AnimationScene::Image()});
        Start();
        Animation::InitializeClass();
        AnimationScene::Log().clear();
        colored = MakeShader(kAnimatedShader);
    }
    // Walks the recorded IDs twice, first for game objects and then for the remaining assets. An
    // ID may no longer resolve, for instance when its object has gone along with a parent, so each
    // one is looked up again and skipped when null.
    void TearDown() override
    {
        // Game objects first and with their components, so no renderer outlives the mesh it points at.
        for (bool gameObjects : {true, false})
            for (int id : m_Made)
                if (Object* object = Object::IDToPointer(id))
                    if ((dynamic_cast<Orrin::GameObject*>(object) != nullptr) == gameObjects)
                        DestroyObjectImmediately(object);
        // The binding cache's script tables name this test's classes, which go with its images.
        GetGlobalCallbacks()[kCallbackAnimationReset].Invoke();
        Animation::CleanupClass();
        Stop();
        SceneFrameTest::TearDown();
    }

    template <class T>
    T* Made(T* object)
    {
        // Inserting at the front makes TearDown go from newest to oldest, so within its pass a
        // child made after its parent is destroyed before it.
        m_Made.insert(m_Made.begin(), object->GetInstanceID());
        return object;
    }
    // The names given here make up the clip paths, which start below the object with the Animation
    // component: Hand under Arm under Body is "Body/Arm/Hand", and Hero itself is the empty path.
    Orrin::GameObject* Child(const char* name, Orrin::GameObject* parent)
    {
        Orrin::GameObject* gameObject = Made(CreateGameObjectWithTransform(name, true));
        gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        return gameObject;
    }
    // Adds the generic script component first and then gives it its class. It is not recorded in
    // m_Made, since a component is destroyed with its game object. The order of calls is the
    // component order, on which the listener test depends.
    ScriptBehaviour* Behaviour(Orrin::GameObject* gameObject, ScriptRuntime::Class* klass)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(klass);
        return behaviour;
    }
    // Adds one linear float curve to the clip. The script is needed only when the curve targets a
    // script behaviour, where the class ID alone does not say which script is meant.
    static void Float(AnimationClip& clip, const char* path, int classID, const char* attribute,
                      std::initializer_list<std::pair<float, float>> keys, ScriptAsset* script = nullptr)
    {
        AnimationClip::FloatCurve record;
        record.path = path;
        record.classID = classID;
        record.attribute = attribute;
        record.script = script;
        for (const auto& [time, value] : keys)
            record.curve.AddKey(AnimationCurve::Keyframe(time, value));
        // Must come before the push_back, which stores a copy of the record.
        Linearise(record.curve);
        clip.GetFloatCurves().push_back(record);
    }
    // Moves the local position in a straight line over one second, so after t seconds it is from +
    // t * (to - from).
    static void Position(AnimationClip& clip, const char* path, const Vector3f& from, const Vector3f& to)
    {
        AnimationClip::Vector3Curve record;
        record.path = path;
        record.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, from));
        record.curve.AddKey(KeyframeTpl<Vector3f>(1.0f, to));
        Linearise(record.curve);
        clip.GetPositionCurves().push_back(record);
    }
    static Transform& T(Orrin::GameObject* gameObject) { return *gameObject->GetTransformComponent(); }
    // Frames of 0.1 s, each with the legacy animation update the player runs after the script updates.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step();
            GetLegacyAnimationManager()->Update();
        }
    }

    TextureTestDevice device;
    Shader* colored = nullptr;
    // Instance IDs instead of pointers, because an object may be destroyed before TearDown reaches
    // it.
    std::vector<int> m_Made;
};

TEST_F(AnimationSceneTest, AClipDrivesAHierarchyMaterialsShapesFlagsAndEvents)
{
    Orrin::GameObject* hero = Made(CreateGameObjectWithTransform("Hero", true));
    auto* animation = static_cast<Animation*>(AddComponentToGameObject(hero, Animation::kClassID));
    // The first listener is added before the second, and the log is expected to show them in this
    // order.
    Behaviour(hero, ScriptRuntime::ClassOf<AnimationScene::FirstListener>());
    Behaviour(hero, ScriptRuntime::ClassOf<AnimationScene::SecondListener>());
    ScriptBehaviour* keeper = Behaviour(hero, ScriptRuntime::ClassOf<AnimationScene::Keeper>());
    ScriptBehaviour* toggle = Behaviour(hero, ScriptRuntime::ClassOf<AnimationScene::Toggle>());
    // The asset stands for the Toggle class in the clip, so that the m_Enabled curve finds this
    // behaviour among the four on the hero.
    ScriptAsset* toggleScript = Made(CreateScriptAssetForClass(toggle->GetScriptClass()));

    Orrin::GameObject* body = Child("Body", hero);
    auto* renderer = static_cast<MeshRenderer*>(AddComponentToGameObject(body, MeshRenderer::kClassID));
    // Two materials, so the test can tell a curve that names a material index from one that does
    // not.
    renderer->SetMaterialCount(2);
    for (int i = 0; i < 2; ++i)
        renderer->SetMaterialAtIndex(i, Made(Orrin::Material::CreateMaterial(*colored, 0))->GetInstanceID());
    Orrin::GameObject* arm = Child("Arm", body);
    auto* skinned = static_cast<SkinnedMeshRenderer*>(AddComponentToGameObject(arm, SkinnedMeshRenderer::kClassID));
    auto* mesh = Made(CreateObjectFromCode<Mesh>());
    MeshBlendShapeChannel channel;
    channel.name = "Smile";
    mesh->GetBlendShapeData().channels.push_back(channel);
    skinned->SetMesh(mesh->GetInstanceID());
    Orrin::GameObject* hand = Child("Hand", arm);
    Orrin::GameObject* hat = Child("Hat", hero);

    AnimationClip* clip = Made(CreateObjectFromCode<AnimationClip>());
    clip->SetName("Wave");
    clip->SetWrapMode(8);
    Position(*clip, "Body", Vector3f(0, 0, 0), Vector3f(10, 0, 0));
    Position(*clip, "Body/Arm", Vector3f(0, 0, 0), Vector3f(0, 2, 0));
    Position(*clip, "Body/Arm/Hand", Vector3f(0, 0, 0), Vector3f(0, 0, -4));
    // Without an index the curve changes the first material only; the "[1]." prefix in the next
    // curve selects the second.
    Float(*clip, "Body", 21, "_Color.r", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Float(*clip, "Body", 21, "[1]._MainTex.sx", {{0.0f, 1.0f}, {1.0f, 3.0f}});
    Float(*clip, "Body/Arm", SkinnedMeshRenderer::kClassID, "blendShape.Smile", {{0.0f, 0.0f}, {1.0f, 100.0f}});
    // The value stays flat except between 0.55 and 0.65, so the checks at 0.3 s and 0.8 s read a
    // plain 1 and 0, well away from the switch.
    Float(*clip, "Hat", 1, "m_IsActive", {{0.0f, 1.0f}, {0.55f, 1.0f}, {0.65f, 0.0f}, {1.0f, 0.0f}});
    // Both values are close to zero, yet the lower one means disabled and the higher one enabled.
    // Treating every non-zero value as true, or rounding at one half, would fail one of the two
    // checks.
    Float(*clip, "", ScriptBehaviour::kClassID, "m_Enabled",
          {{0.0f, 0.0005f}, {0.55f, 0.0005f}, {0.65f, 0.002f}, {1.0f, 0.002f}}, toggleScript);
    // Both times lie between two frames, 0.25 between 0.2 and 0.3 and 0.45 between 0.4 and 0.5, so
    // rounding in the summed frame time cannot move an event to another frame.
    for (const auto& [time, name, value] : {std::tuple{0.25f, "Step", 7}, std::tuple{0.45f, "Keep", 9}})
    {
        AnimationEvent event;
        event.time = time;
        event.functionName = name;
        event.intParameter = value;
        clip->GetEvents().push_back(event);
    }
    // Curves and events were put straight into the clip's lists, so the clip has to be told before
    // the component uses it.
    clip->ClipWasModified(false);
    animation->SetClips({PPtr<AnimationClip>(clip)});
    animation->Play("Wave", Animation::kStopSameLayer);

    const FastPropertyName color("_Color");
    const FastPropertyName mainTex("_MainTex");
    // Three frames reach 0.3 s, which gives x = 10 * 0.3 = 3, y = 2 * 0.3 = 0.6, z = -4 * 0.3 =
    // -1.2, a texture scale of 1 + 2 * 0.3 = 1.6 and a shape weight of 30. Only the event at 0.25
    // has been passed.
    Play(3);
    EXPECT_EQ(AnimationScene::Log(), (std::vector<std::string>{"First:7", "Second:7"}));
    EXPECT_NEAR(T(body).GetLocalPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(T(arm).GetLocalPosition().y, 0.6f, 1e-3f);
    EXPECT_NEAR(T(hand).GetLocalPosition().z, -1.2f, 1e-3f);
    EXPECT_NEAR(renderer->GetMaterial(0)->GetColor(color).r, 0.3f, 1e-3f);
    EXPECT_NEAR(renderer->GetMaterial(1)->GetTextureScale(mainTex).x, 1.6f, 1e-3f);
    // Still the shader's default, as the colour curve did not touch the second material.
    EXPECT_NEAR(renderer->GetMaterial(1)->GetColor(color).r, 0.5f, 1e-3f);
    EXPECT_NEAR(skinned->GetBlendShapeWeight(0), 30.0f, 1e-2f);
    EXPECT_TRUE(hat->IsActive());
    EXPECT_FALSE(toggle->GetEnabled());

    AnimationScene::Log().clear();
    // Five more frames reach 0.8 s and pass the event at 0.45. Step must not be logged again,
    // since its time was passed in the first three frames.
    Play(5);
    EXPECT_EQ(AnimationScene::Log(), (std::vector<std::string>{"Keep:Wave:9"}));
    EXPECT_NEAR(T(body).GetLocalPosition().x, 8.0f, 1e-3f);
    EXPECT_NEAR(skinned->GetBlendShapeWeight(0), 80.0f, 1e-2f);
    EXPECT_FALSE(hat->IsActive());
    EXPECT_TRUE(toggle->GetEnabled());

    // The event object lived for its call only.
    auto* kept = InstanceOf<AnimationScene::Keeper>(keeper)->kept.Get();
    // The script object survives through the kept reference, but its accessors raise an error once
    // the call is over.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(RaisedMessage([&] { kept->get_time(); }), "Animation Event is out of scope");
}

TEST_F(AnimationSceneTest, ScriptsSeeStatesByIndexByNameAndUnwrappedTime)
{
    Orrin::GameObject* hero = Made(CreateGameObjectWithTransform("Hero", true));
    auto* animation = static_cast<Animation*>(AddComponentToGameObject(hero, Animation::kClassID));
    std::vector<PPtr<AnimationClip>> clips;
    for (const char* name : {"Spin", "Bow"})
    {
        AnimationClip* clip = Made(CreateObjectFromCode<AnimationClip>());
        clip->SetName(name);
        clips.emplace_back(clip);
    }
    animation->SetClips(clips);
    auto* api = reinterpret_cast<OrrinEngine::Animation*>(GetOrCreateScriptingWrapper(animation));
    EXPECT_EQ(api->GetStateCount(), 2);
    // Two states have the indices 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(RaisedMessage([&] { api->GetStateAtIndex(2); }), "Animation State out of bounds!");
    std::vector<std::string> names;
    ScriptRuntime::Ref<System::Collections::IEnumerator> states = api->GetEnumerator();
    while (states->MoveNext())
        names.push_back(ScriptRuntime::ToUtf8(
            reinterpret_cast<OrrinEngine::AnimationState*>(states->get_Current())->get_name()));
    // The enumerator gives the states in the order in which the clips were set.
    EXPECT_EQ(names, (std::vector<std::string>{"Spin", "Bow"}));

    ScriptRuntime::Ref<OrrinEngine::AnimationState> spin = api->get_Item(ScriptRuntime::Str("Spin"));
    spin->set_wrapMode(OrrinEngine::WrapMode::Loop);
    EXPECT_TRUE(api->Play(ScriptRuntime::Str("Spin")));
    // 35 frames of 0.1 s make 3.5 s. The state's time keeps counting up when it loops instead of
    // starting again from 0, and the state still counts as playing.
    Play(35);
    EXPECT_NEAR(spin->get_time(), 3.5f, 1e-3f);
    EXPECT_TRUE(api->IsPlaying(ScriptRuntime::Str("Spin")));
    EXPECT_FALSE(api->IsPlaying(ScriptRuntime::Str("Bow")));
    // Names are matched with their case, and an unknown name gives null, not an error.
    EXPECT_EQ(api->get_Item(ScriptRuntime::Str("spin")), nullptr);
}

TEST_F(AnimationSceneTest, TheBindingCacheBindsAScriptsOwnFields)
{
    // The tables come from the script fields' type tree, as the player has it.
    InstallScriptBehaviourFieldSerialization();
    Orrin::GameObject* hero = Made(CreateGameObjectWithTransform("Hero", true));
    ScriptBehaviour* behaviour = Behaviour(hero, ScriptRuntime::ClassOf<AnimationScene::Mover>());
    // The script instance itself, so a value written through a binding can be checked directly in
    // its field.
    auto* mover = InstanceOf<AnimationScene::Mover>(behaviour);
    ScriptAsset* script = Made(CreateScriptAssetForClass(behaviour->GetScriptClass()));
    AnimationBindingCache& cache = *GetAnimationBindingCache();
    // Builds the key the cache looks up: the script asset's ID selects the class and the CRC of
    // the field name selects the field. The last flag separates object curves from float curves.
    const auto binding = [&](const char* field, bool reference) {
        GenericBinding generic;
        generic.classID = ScriptBehaviour::kClassID;
        generic.script = script->GetInstanceID();
        generic.attribute = AnimationCRC32(field);
        generic.isPPtrCurve = reference ? 1 : 0;
        return generic;
    };
    Transform& root = T(hero);

    BoundProperty speed;
    // The return value tells the kind of value the curve must supply, while speed receives the
    // bound target that SetBoundFloatValue writes to.
    EXPECT_EQ(cache.BindFloatCurve(binding("speed", false), root, speed), kBindValueFloat);
    EXPECT_EQ(speed.bindType, kBoundFloatField);
    SetBoundFloatValue(speed, 2.5f);
    EXPECT_EQ(mover->speed, 2.5f);
    // Binding the first field built one table for the script.
    EXPECT_EQ(cache.GetScriptTableCount(), 1);

    BoundProperty armed;
    EXPECT_EQ(cache.BindFloatCurve(binding("armed", false), root, armed), kBindValueBool);
    // The result tells whether the flag changed: 0.002 turns it on, the same value again changes
    // nothing, and 0.0005 turns it off.
    EXPECT_TRUE(SetBoundFloatValue(armed, 0.002f));
    EXPECT_TRUE(mover->armed);
    EXPECT_FALSE(SetBoundFloatValue(armed, 0.002f));
    EXPECT_TRUE(SetBoundFloatValue(armed, 0.0005f));
    EXPECT_FALSE(mover->armed);

    // An object field of an engine component type takes object curves only; one of a script type none.
    BoundProperty target;
    // For an object field the result is the class ID of the type it accepts, here Transform.
    EXPECT_EQ(cache.BindPPtrCurve(binding("target", true), root, target), Transform::kClassID);
    EXPECT_EQ(target.bindType, kBoundObjectReferenceField);
    // The value is passed as an instance ID, the field then holds the script wrapper of that
    // object, and reading the binding gives the ID back.
    EXPECT_TRUE(SetBoundPPtrValue(target, root.GetInstanceID()));
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(mover->target.Get()), GetOrCreateScriptingWrapper(&root));
    EXPECT_EQ(GetBoundPPtrValue(target), root.GetInstanceID());
    BoundProperty refused;
    EXPECT_EQ(cache.BindFloatCurve(binding("target", false), root, refused), kBindValueNone);
    EXPECT_EQ(cache.BindPPtrCurve(binding("buddy", true), root, refused), kBindValueNone);

    // A script reload drops the tables; the next binding builds its table again.
    GetGlobalCallbacks()[kCallbackAnimationReset].Invoke();
    EXPECT_EQ(cache.GetScriptTableCount(), 0);
    EXPECT_EQ(cache.BindFloatCurve(binding("speed", false), root, speed), kBindValueFloat);
    EXPECT_EQ(cache.GetScriptTableCount(), 1);
}

} // namespace
