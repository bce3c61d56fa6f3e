#include "Tests/Game/Shared/GameSceneTest.h"


#include "Game/CameraEffects/FastBloom.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/RunFlow/EffectsManager.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/RunFlow/RenderTransition.h"
#include "Game/Shared/TransitionList.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>
#include <vector>

namespace OE = OrrinEngine;

namespace
{
using Game::EffectsManager;
using Game::TransitionData;
using Game::TransitionList;

using ScriptRuntime::Ref;

constexpr float kEffectsTolerance = 1e-5f;

// A run's scene as the zone effects see it: the hero, the camera rig with its main camera (carrying the bloom),
// sky quad and bent-world controller, the music, the performance detector, the render settings and the
// manager, stepped through the player loop.
class EffectsSceneTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_OwnsShaderSystem = Tintora::GetGlobalProperties() == nullptr;
        Tintora::InitializeShaderSystem();
        m_RenderSettings = CreateObjectFromCode<::RenderSettings>();
        m_RenderSettings->Reset();
        m_RenderSettings->SetUseFog(true);
        SetManagerInSlot(kRenderSettingsSlot, m_RenderSettings);

        hero = Add<Game::GrumController>("Hero");
        performance = Add<Game::PerformanceDetector>("Performance");
        performance->set_performanceLevel(Game::PerformanceLevel::HIGH);

        Orrin::GameObject* eye = NewObject("Main Camera");
        camera = Wrapper<OE::Camera>(AddComponentToGameObject(eye, ::Camera::kClassID));
        bloom = AddScript<Game::FastBloom>(eye);
        skyQuad = Wrapper<OE::MeshRenderer>(AddComponentToGameObject(NewObject("Sky"), MeshRenderer::kClassID));
        world = Add<Game::GrumBentWorldController>("Bent World");
        rig = Add<Game::CameraController>("Rig");
        rig->mainCamera = camera;
        rig->mainCameraSkyQuad = skyQuad;
        rig->set_BentWorldController(world);

        ScriptBehaviour* native = AddInactive("Music", ScriptRuntime::ClassOf<Game::MusicBehaviour>());
        AddComponentToGameObject(native->GetGameObjectPtr(), ::AudioSource::kClassID);
        music = InstanceOf<Game::MusicBehaviour>(native);
        music->m_Music = ScriptRuntime::ArrayOf<Game::AudioPoolClip*>::New(2);
        music->m_Music->Data()[0] = NewEntry("Menu", 0.6f);
        music->m_Music->Data()[1] = NewEntry("Run", 0.8f);
        music->m_Ambient = ScriptRuntime::ArrayOf<Game::AudioPoolClip*>::New(0);
        native->GetGameObjectPtr()->Activate();

        effects = Add<EffectsManager>("Effects");
        Step();
    }
    void TearDown() override
    {
        SetManagerInSlot(kRenderSettingsSlot, nullptr);
        DestroyObjectNow(m_RenderSettings);
        GameSceneTest::TearDown();
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
        if (m_OwnsShaderSystem)
            Tintora::CleanupShaderSystem();
    }

    // A looping music entry of a new, empty clip of the name.
    Game::AudioPoolClip* NewEntry(const char* clipName, float volume)
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        clip->SetName(clipName);
        m_Owned.push_back(clip->GetInstanceID());
        auto* entry = ScriptRuntime::New<Game::AudioPoolClip>();
        entry->m_Clip = reinterpret_cast<OE::AudioClip*>(GetOrCreateScriptingWrapper(clip));
        entry->m_Volume = volume;
        entry->m_Loop = true;
        return entry;
    }

    Orrin::GameObject* NewObject(const char* name)
    {
        OE::Transform* transform = AddChild(name, nullptr);
        return ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform))->GetGameObjectPtr();
    }
    template <class T>
    static T* Wrapper(Object* native)
    {
        return reinterpret_cast<T*>(GetOrCreateScriptingWrapper(native));
    }
    template <class T>
    static T* AddScript(Orrin::GameObject* gameObject)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    OE::Material* NewMaterial()
    {
        auto* material = CreateObjectFromCode<Orrin::Material>();
        m_Owned.push_back(material->GetInstanceID());
        return Wrapper<OE::Material>(material);
    }

    // A zone whose every value differs from the scene's starting look and from the other zones'.
    TransitionList* Zone(const char* name, float base)
    {
        auto* zone = ScriptRuntime::New<TransitionList>();
        zone->zoneName = System::String::New(name);
        zone->fogActive = true;
        zone->fogColor = OE::Color(base, 0.5f, 0, 1);
        zone->fogDensity = base / 10;
        zone->fogStart = base;
        zone->fogEnd = 10 * base;
        zone->fog2Color = OE::Color(0, base, 1, 1);
        zone->fog2Density = base / 20;
        zone->fog2Start = 2 * base;
        zone->fog2End = 20 * base;
        zone->skyQuadMaterial = NewMaterial();
        zone->skyQuadUVTiling = OE::Vector2(base, 2 * base);
        zone->skyQuadUVOffset = OE::Vector2(base / 10, base / 5);
        zone->ambientLightColor = OE::Color(0, 0, base / 10, 1);
        zone->cameraClearColor = OE::Color(0, base / 10, 0, 1);
        zone->bloomThresholdMin = 0.1f;
        zone->bloomIntensityMin = 0.2f;
        zone->bloomThresholdMax = 1.1f;
        zone->bloomIntensityMax = 2.2f;
        zone->BloomCurve = OE::AnimationCurve::Linear(0, 0, 1, 1);
        zone->bloomTime = 0.3f;
        zone->m_Music = Game::Music::Game;
        return zone;
    }
    TransitionList* AddZone(const char* name, float base)
    {
        TransitionList* zone = Zone(name, base);
        effects->m_Settings->Add(zone);
        return zone;
    }
    static TransitionData* Blend(float lengthMeters, OE::AnimationCurve* curve)
    {
        auto* data = ScriptRuntime::New<TransitionData>();
        data->lengthMeters = lengthMeters;
        data->transitionCurve = curve;
        return data;
    }
    // The look the scene shows before any move: fog of both kinds, background and ambient of its own.
    void SetStartingLook()
    {
        world->enableFog = false;
        world->_BW_Fog_Color_GLOBAL = OE::Color(0.2f, 0.2f, 0.2f, 1);
        world->_BW_Fog_Density_GLOBAL = 0.5f;
        world->_BW_Fog_Start_GLOBAL = 4;
        world->_BW_Fog_End_GLOBAL = 40;
        world->_Fog_2_End_GLOBAL = 60;
        camera->set_backgroundColor(OE::Color(1, 0, 0, 1));
        OE::RenderSettings::set_ambientLight(OE::Color(0.5f, 0.5f, 0.5f, 1));
    }
    static float GlobalFloat(const char* name)
    {
        return Tintora::GetGlobalProperties()->GetFloat(OE::Shader::PropertyToID(System::String::New(name)));
    }
    // The look on screen equals the zone's exactly.
    void ExpectLookOf(TransitionList* zone)
    {
        EXPECT_EQ(m_RenderSettings->m_FogMode, int(OE::FogMode::Linear));
        EXPECT_EQ(m_RenderSettings->m_FogColor.r, zone->fogColor.r);
        EXPECT_EQ(m_RenderSettings->m_FogDensity, zone->fogDensity);
        EXPECT_EQ(m_RenderSettings->m_LinearFogStart, zone->fogStart);
        EXPECT_EQ(m_RenderSettings->m_LinearFogEnd, zone->fogEnd);
        EXPECT_EQ(world->enableFog, zone->fogActive);
        EXPECT_EQ(world->_BW_Fog_Color_GLOBAL.r, zone->fogColor.r);
        EXPECT_EQ(world->_BW_Fog_End_GLOBAL, zone->fogEnd);
        EXPECT_EQ(world->_Fog_2_Color_GLOBAL.g, zone->fog2Color.g);
        EXPECT_EQ(world->_Fog_2_End_GLOBAL, zone->fog2End);
        EXPECT_EQ(GlobalFloat("QDV_FOG2_END"), zone->fog2End);
        EXPECT_EQ(camera->get_backgroundColor().g, zone->cameraClearColor.g);
        EXPECT_EQ(OE::RenderSettings::get_ambientLight().b, zone->ambientLightColor.b);
    }
    bool Running() const { return effects->m_NextTransition != nullptr; }
    // The behaviour written as a scene stores it and read into a new behaviour; the test destroys it.
    template <class T>
    static T* StoredAndRead(T* instance, ScriptBehaviour*& loaded)
    {
        InstallScriptBehaviourFieldSerialization();
        auto* source = ScriptingObjectToNative<ScriptBehaviour>(reinterpret_cast<ScriptingObjectPtr>(instance));
        // A scene names the behaviour's script by its asset.
        ScriptAsset* script = FindScriptAssetForClass(ScriptRuntime::ClassOf<T>());
        source->SetScript(script ? script : CreateScriptAssetForClass(ScriptRuntime::ClassOf<T>()),
                          reinterpret_cast<ScriptingObjectPtr>(instance));
        const std::vector<uint8_t> bytes =
            WriteBytes(0, [&](BinaryWriteTransfer& transfer) { source->WriteBinary(transfer); });
        loaded = static_cast<ScriptBehaviour*>(
            Object::CreateByClassID(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectUnregistered));
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& transfer) { loaded->ReadBinary(transfer); });
        return InstanceOf<T>(loaded);
    }

    ::RenderSettings* m_RenderSettings = nullptr;
    Game::GrumController* hero = nullptr;
    Game::PerformanceDetector* performance = nullptr;
    OE::Camera* camera = nullptr;
    Game::FastBloom* bloom = nullptr;
    OE::MeshRenderer* skyQuad = nullptr;
    Game::GrumBentWorldController* world = nullptr;
    Game::CameraController* rig = nullptr;
    Game::MusicBehaviour* music = nullptr;
    EffectsManager* effects = nullptr;
    std::vector<int> m_Owned;
    bool m_OwnsShaderSystem = false;
};

// Start finds the bloom on the rig's main camera and switches it off until a move needs it.
TEST_F(EffectsSceneTest, StartTakesTheMainCameraAndSwitchesTheBloomOff)
{
    EXPECT_EQ(effects->m_Camera, camera);
    EXPECT_EQ(effects->m_FastBloom, bloom);
    EXPECT_FALSE(bloom->get_enabled());
    EXPECT_FALSE(effects->m_Debug);
}

// A move over 50 m started at 1000 m follows the transition curve by the distance run, not by time; it ends,
// with the zone's look applied exactly, on the frame the hero reaches 1050 m, even where the curve stops short
// of 1. The background starts from the colour on screen (the saved look once left it transparent black).
TEST_F(EffectsSceneTest, ABlendFollowsTheCurveOverTheDistanceAndEndsOnTheExactLook)
{
    SetStartingLook();
    TransitionList* mines = AddZone("Mines", 8);
    OE::AnimationCurve* curve = OE::AnimationCurve::EaseInOut(0, 0, 1, 0.9f);
    hero->m_DistanceUnscaled = 1000;
    effects->DoEffect(System::String::New("Mines"), Blend(50, curve), false);
    ASSERT_TRUE(Running());
    EXPECT_EQ(effects->m_OldSettings->fogEnd, 40);
    EXPECT_EQ(effects->m_OldSettings->cameraClearColor.r, 1);

    struct Frame
    {
        float distance;
        bool running;
    };
    const Frame frames[] = {{1012.5f, true}, {1025, true}, {1040, true}, {1049.9f, true}, {1050, false}};
    for (const Frame& frame : frames)
    {
        hero->m_DistanceUnscaled = frame.distance;
        Step(1, 0.1);
        EXPECT_EQ(Running(), frame.running) << frame.distance;
        if (!frame.running)
            break;
        const float t = curve->Evaluate((frame.distance - 1000) / 50);
        EXPECT_EQ(effects->m_DistanceCurve, t) << frame.distance;
        EXPECT_NEAR(m_RenderSettings->m_LinearFogEnd, 40 + (80 - 40) * t, 1e-3f) << frame.distance;
        EXPECT_NEAR(world->_BW_Fog_End_GLOBAL, 40 + (80 - 40) * t, 1e-3f) << frame.distance;
        EXPECT_NEAR(GlobalFloat("QDV_FOG2_END"), 60 + (160 - 60) * t, 1e-3f) << frame.distance;
        EXPECT_NEAR(camera->get_backgroundColor().r, 1 - t, kEffectsTolerance) << frame.distance;
        EXPECT_NEAR(OE::RenderSettings::get_ambientLight().r, 0.5f * (1 - t), kEffectsTolerance) << frame.distance;
    }
    ExpectLookOf(mines);
    hero->m_DistanceUnscaled = 1200;
    Step();
    EXPECT_EQ(m_RenderSettings->m_LinearFogEnd, mines->fogEnd);
}

// Without a distance to blend over (a length of 0, no data, or the settings form, which ignores its data) the
// zone's look is shown from the first frame and the move ends on the first frame whose bloom time is used up.
TEST_F(EffectsSceneTest, MovesWithoutADistanceJumpToTheLookAndEndWithTheBloomPhase)
{
    struct Case
    {
        const char* name;
        bool byName;
        float lengthMeters;
        bool withData;
    };
    const Case cases[] = {
        {"length 0", true, 0, true},
        {"no data", true, 0, false},
        {"settings with a length", false, 50, true},
    };
    float base = 5;
    for (const Case& c : cases)
    {
        SetStartingLook();
        base += 1;
        TransitionList* zone = AddZone(c.name, base);
        hero->m_DistanceUnscaled = 300;
        TransitionData* data = c.withData ? Blend(c.lengthMeters, OE::AnimationCurve::Linear(0, 0, 1, 1)) : nullptr;
        if (c.byName)
            effects->DoEffect(zone->zoneName, data, false);
        else
            effects->DoEffect(zone, data, false);
        EXPECT_EQ(effects->m_TransitionData, nullptr) << c.name;
        EXPECT_EQ(effects->m_BloomTime, 0.001f) << c.name;
        Step(1, 0.02);
        EXPECT_EQ(effects->m_DistanceCurve, 1.0f) << c.name;
        EXPECT_FALSE(Running()) << c.name;
        ExpectLookOf(zone);
    }
}

// The bloom phase keeps the move alive after the distance is covered; the flash rises from the old zone's
// bloom in its first half and settles towards the new zone's in the second.
TEST_F(EffectsSceneTest, TheBloomFlashesAlongItsCurveAndHoldsTheMoveUntilItEnds)
{
    TransitionList* zone = AddZone("Casino", 3);
    zone->bloomTime = 1;
    bloom->threshhold = 0.6f;
    bloom->intensity = 0.9f;
    hero->m_DistanceUnscaled = 0;
    effects->DoEffect(System::String::New("Casino"), Blend(10, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
    hero->m_DistanceUnscaled = 20;
    Step(1, 0.25);
    EXPECT_TRUE(bloom->get_enabled());
    EXPECT_NEAR(bloom->threshhold, 0.6f + (1.1f - 0.6f) * 0.25f, kEffectsTolerance);
    EXPECT_NEAR(bloom->intensity, 0.9f + (2.2f - 0.9f) * 0.25f, kEffectsTolerance);
    Step(2, 0.25);
    EXPECT_NEAR(bloom->threshhold, 0.1f + (1.1f - 0.1f) * 0.75f, kEffectsTolerance);
    EXPECT_NEAR(bloom->intensity, 0.2f + (2.2f - 0.2f) * 0.75f, kEffectsTolerance);
    EXPECT_TRUE(Running());
    Step(1, 0.25);
    EXPECT_FALSE(Running());

    // Underground zones blend the bloom with the distance instead.
    TransitionList* underground = AddZone("Mines", 4);
    underground->undergroundBool = true;
    underground->bloomThresholdMin = 0.5f;
    const float before = bloom->threshhold;
    effects->DoEffect(System::String::New("Mines"), Blend(10, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
    hero->m_DistanceUnscaled = 25;
    Step(1, 0.1);
    EXPECT_NEAR(bloom->threshhold, before + (0.5f - before) * 0.5f, kEffectsTolerance);
}

// On a device of the LOW level the bloom is kept off in every frame of a move and its settings are left as
// they were; other levels switch it on.
TEST_F(EffectsSceneTest, ALowPerformanceDeviceKeepsTheBloomOff)
{
    struct Case
    {
        Game::PerformanceLevel level;
        bool enabled;
    };
    const Case cases[] = {{Game::PerformanceLevel::LOW, false},
                          {Game::PerformanceLevel::UNKNOWN, true},
                          {Game::PerformanceLevel::MEDIUM, true}};
    TransitionList* zone = AddZone("Bridge", 2);
    zone->bloomTime = 0.25f;
    for (const Case& c : cases)
    {
        performance->set_performanceLevel(c.level);
        bloom->threshhold = 0.25f;
        hero->m_DistanceUnscaled = 0;
        effects->DoEffect(zone->zoneName, Blend(10, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
        for (int frame = 0; frame < 3; ++frame)
        {
            bloom->set_enabled(!c.enabled);
            hero->m_DistanceUnscaled += 5;
            Step(1, 0.1);
            EXPECT_EQ(bloom->get_enabled(), c.enabled) << int(c.level) << " frame " << frame;
        }
        EXPECT_EQ(bloom->threshhold == 0.25f, !c.enabled) << int(c.level);
        EXPECT_FALSE(Running());
    }
}

// Zones that share the sky material slide its tiling and offset with the blend; a zone with a material of its
// own puts it on the sky quad at once with its offset, and leaves that material's tiling alone.
TEST_F(EffectsSceneTest, TheSkyQuadSlidesASharedMaterialAndSwitchesADifferentOne)
{
    for (const bool shared : {true, false})
    {
        OE::Material* current = NewMaterial();
        current->set_mainTextureScale(OE::Vector2(2, 2));
        current->set_mainTextureOffset(OE::Vector2(0.1f, 0));
        skyQuad->set_sharedMaterial(current);
        TransitionList* zone = AddZone(shared ? "Shared" : "Own", 4);
        if (shared)
            zone->skyQuadMaterial = current;
        else
            zone->skyQuadMaterial->set_mainTextureScale(OE::Vector2(7, 7));
        hero->m_DistanceUnscaled = 0;
        effects->DoEffect(zone->zoneName, Blend(10, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
        hero->m_DistanceUnscaled = 5;
        Step(1, 0.1);

        ScriptRuntime::ArrayOf<OE::Object*>* onQuad = skyQuad->get_sharedMaterials();
        ASSERT_EQ(onQuad->get_Length(), 1);
        EXPECT_EQ((*onQuad)[0], zone->skyQuadMaterial) << shared;
        const OE::Vector2 scale = zone->skyQuadMaterial->get_mainTextureScale();
        const OE::Vector2 offset = zone->skyQuadMaterial->get_mainTextureOffset();
        if (shared)
        {
            EXPECT_NEAR(scale.x, 2 + (4 - 2) * 0.5f, kEffectsTolerance);
            EXPECT_NEAR(scale.y, 2 + (8 - 2) * 0.5f, kEffectsTolerance);
            EXPECT_NEAR(offset.x, 0.1f + (0.4f - 0.1f) * 0.5f, kEffectsTolerance);
            EXPECT_NEAR(offset.y, 0.8f * 0.5f, kEffectsTolerance);
        }
        else
        {
            EXPECT_EQ(scale.x, 7);
            EXPECT_NEAR(offset.x, 0.4f, kEffectsTolerance);
            EXPECT_NEAR(offset.y, 0.8f, kEffectsTolerance);
            EXPECT_EQ(current->get_mainTextureOffset().x, 0.1f);
        }
        hero->m_DistanceUnscaled = 20;
        Step(3, 0.1);
        EXPECT_FALSE(Running());
    }
}

// A rig without a sky quad gets the error every frame; the fog still blends but the rest of the look stays and
// the move does not end, until the quad is there. The saved look stops at the quad; the music is still asked
// for.
TEST_F(EffectsSceneTest, AMissingSkyQuadIsReportedEveryFrameAndHoldsTheMove)
{
    SetStartingLook();
    TransitionList* zone = AddZone("Theatre", 6);
    zone->m_Ambient = Game::eAmbient::Theatre;
    rig->mainCameraSkyQuad = nullptr;
    LogCapture log;
    effects->DoEffect(zone->zoneName, nullptr, true);
    EXPECT_EQ(effects->m_OldSettings->skyQuadMaterial, nullptr);
    EXPECT_EQ(effects->m_OldSettings->fogEnd, 40);
    EXPECT_EQ(music->m_QueuedAmbient, Game::eAmbient::Theatre);
    Step(3, 0.1);
    EXPECT_EQ(log.Count("mainCameraSkyQuad hasn't been setup on CameraController"), 3);
    EXPECT_EQ(m_RenderSettings->m_LinearFogEnd, zone->fogEnd);
    EXPECT_EQ(world->_BW_Fog_End_GLOBAL, zone->fogEnd);
    EXPECT_EQ(camera->get_backgroundColor().r, 1);
    EXPECT_TRUE(Running());

    rig->mainCameraSkyQuad = skyQuad;
    Step();
    EXPECT_FALSE(Running());
    ExpectLookOf(zone);
    EXPECT_EQ(log.Count("mainCameraSkyQuad hasn't been setup on CameraController"), 3);
}

// The zone of a theme context is its most specific theme that has settings; a context with none gives null.
TEST_F(EffectsSceneTest, FindZoneNameTakesTheMostSpecificThemeWithSettings)
{
    AddZone("B", 1);
    AddZone("A", 2);
    auto context = [](std::initializer_list<const char*> names) {
        auto* list = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
        for (const char* name : names)
            list->Add(System::String::New(name));
        return ScriptRuntime::New<Game::Context>(list);
    };
    EXPECT_EQ(ScriptRuntime::ToUtf8(effects->FindZoneName(context({"A", "B", "C"}))), "B");
    EXPECT_EQ(ScriptRuntime::ToUtf8(effects->FindZoneName(context({"B", "A"}))), "A");
    EXPECT_EQ(effects->FindZoneName(context({"C", "D"})), nullptr);
    EXPECT_EQ(effects->FindZoneName(context({})), nullptr);
}

// A zone name without settings stops the running move and leaves the look as it is.
TEST_F(EffectsSceneTest, AnUnknownZoneStopsTheMoveAndKeepsTheLook)
{
    AddZone("Mines", 8);
    hero->m_DistanceUnscaled = 0;
    effects->DoEffect(System::String::New("Mines"), Blend(50, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
    hero->m_DistanceUnscaled = 25;
    Step();
    const float fogEnd = m_RenderSettings->m_LinearFogEnd;
    effects->DoEffect(System::String::New("Nowhere"), nullptr, false);
    EXPECT_FALSE(Running());
    hero->m_DistanceUnscaled = 50;
    Step();
    EXPECT_EQ(m_RenderSettings->m_LinearFogEnd, fogEnd);
}

// A trigger with a zone name moves to that zone of the manager, one without to its own settings; both switch
// to the zone's music.
TEST_F(EffectsSceneTest, ATriggerMovesToItsZoneOrItsOwnSettingsWithTheMusic)
{
    TransitionList* named = AddZone("Vegas", 3);
    named->m_Music = Game::Music::Menu;
    for (const bool withName : {true, false})
    {
        Game::RenderTransition* trigger = Add<Game::RenderTransition>(withName ? "Named" : "Own");
        trigger->m_TransitionData = Blend(0, OE::AnimationCurve::Linear(0, 0, 1, 1));
        trigger->m_Settings = Zone("Unused", 9);
        trigger->m_Settings->m_Music = Game::Music::Game;
        if (withName)
            trigger->m_ZoneName = System::String::New("Vegas");
        trigger->InternalRenderTrigger();
        TransitionList* expected = withName ? named : trigger->m_Settings;
        EXPECT_EQ(effects->m_NextTransition, expected) << withName;
        EXPECT_EQ(music->m_QueuedMusic, expected->m_Music) << withName;
        Step();
        ExpectLookOf(expected);
    }
}

// The zones of the manager and the trigger's blend and settings are scene data that reads back as written; the
// manager's running state is not stored.
TEST_F(EffectsSceneTest, ZoneSettingsAreSceneDataAndTheRunningStateIsNot)
{
    TransitionList* zone = AddZone("Mines", 8);
    zone->m_Ambient = Game::eAmbient::Theatre;
    effects->DoEffect(zone->zoneName, Blend(30, OE::AnimationCurve::Linear(0, 0, 1, 1)), false);
    ScriptBehaviour* loaded = nullptr;
    EffectsManager* copy = StoredAndRead(effects, loaded);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->m_Settings->get_Count(), 1);
    TransitionList* read = (*copy->m_Settings)[0];
    EXPECT_EQ(ScriptRuntime::ToUtf8(read->zoneName), "Mines");
    EXPECT_EQ(read->fog2End, zone->fog2End);
    EXPECT_EQ(read->fogColor.r, zone->fogColor.r);
    EXPECT_EQ(read->skyQuadUVTiling.y, zone->skyQuadUVTiling.y);
    EXPECT_EQ(read->skyQuadMaterial, zone->skyQuadMaterial);
    EXPECT_EQ(read->bloomIntensityMax, zone->bloomIntensityMax);
    EXPECT_EQ(Ref(read->BloomCurve)->Evaluate(0.25f), 0.25f);
    EXPECT_EQ(read->m_Music, Game::Music::Game);
    EXPECT_EQ(read->m_Ambient, Game::eAmbient::Theatre);
    EXPECT_EQ(copy->m_NextTransition, nullptr);
    EXPECT_EQ(copy->m_BloomTime, 1.0f);
    DestroyObjectNow(loaded);

    auto* trigger = Add<Game::RenderTransition>("Trigger");
    trigger->m_TransitionData = Blend(30, OE::AnimationCurve::Linear(0, 0, 1, 1));
    trigger->m_ZoneName = System::String::New("Vegas");
    trigger->m_Settings = Zone("Own", 3);
    Game::RenderTransition* readTrigger = StoredAndRead(trigger, loaded);
    ASSERT_NE(readTrigger, nullptr);
    EXPECT_EQ(Ref(readTrigger->m_TransitionData)->lengthMeters, 30);
    EXPECT_EQ(Ref(readTrigger->m_TransitionData)->transitionCurve->Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ScriptRuntime::ToUtf8(readTrigger->m_ZoneName), "Vegas");
    EXPECT_EQ(Ref(readTrigger->m_Settings)->fogEnd, 30);
    DestroyObjectNow(loaded);
}

// Validation names the manager's object when an entry has no sky material, through the validatable interface.
TEST_F(EffectsSceneTest, ValidationRefusesAnEntryWithoutASkyMaterial)
{
    AddZone("A", 1);
    auto* validatable = static_cast<Game::IValidatable*>(effects);
    validatable->RunValidation();
    AddZone("B", 2)->skyQuadMaterial = nullptr;
    try
    {
        validatable->RunValidation();
        ADD_FAILURE() << "no exception";
    }
    catch (const ScriptRuntime::ScriptException& thrown)
    {
        auto* exception = thrown.As<Game::ValidationException>();
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(ScriptRuntime::ToUtf8(exception->get_Message()), "One or more settings have no sky quad material set.");
        EXPECT_EQ(exception->get_sourceObject(), effects->get_gameObject().Get());
    }
}

// A new look tiles its sky once; a copy takes every value and shares the sky material and bloom curve, so a later
// change of the source's colours leaves the copy as it was.
TEST_F(EffectsSceneTest, ACopiedLookKeepsItsValuesAndSharesItsObjects)
{
    auto* fresh = ScriptRuntime::New<TransitionList>();
    EXPECT_EQ(fresh->skyQuadUVTiling, OE::Vector2(1, 1));
    EXPECT_EQ(fresh->skyQuadUVOffset, OE::Vector2(0, 0));

    TransitionList* source = Zone("Casino", 3);
    source->undergroundBool = true;
    source->m_Ambient = Game::eAmbient::Casino;
    auto* copy = ScriptRuntime::New<TransitionList>();
    copy->CopyFrom(source);
    source->fogColor = OE::Color(0, 0, 0, 0);
    source->cameraClearColor = OE::Color(1, 1, 1, 1);
    source->fogDensity = 99;
    EXPECT_EQ(ScriptRuntime::ToUtf8(copy->zoneName), "Casino");
    EXPECT_FLOAT_EQ(copy->fogColor.r, 3);
    EXPECT_FLOAT_EQ(copy->fogColor.a, 1);
    EXPECT_FLOAT_EQ(copy->cameraClearColor.g, 0.3f);
    EXPECT_FLOAT_EQ(copy->cameraClearColor.r, 0);
    EXPECT_FLOAT_EQ(copy->fogDensity, 0.3f);
    EXPECT_FLOAT_EQ(copy->fog2End, 60);
    EXPECT_EQ(copy->skyQuadUVTiling, OE::Vector2(3, 6));
    EXPECT_FLOAT_EQ(copy->bloomIntensityMax, 2.2f);
    EXPECT_FLOAT_EQ(copy->bloomTime, 0.3f);
    EXPECT_TRUE(copy->undergroundBool);
    EXPECT_EQ(copy->m_Music, Game::Music::Game);
    EXPECT_EQ(copy->m_Ambient, Game::eAmbient::Casino);
    EXPECT_EQ(copy->skyQuadMaterial, source->skyQuadMaterial);
    EXPECT_EQ(copy->BloomCurve, source->BloomCurve);
}


}
