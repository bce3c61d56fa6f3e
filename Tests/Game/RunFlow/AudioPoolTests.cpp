#include "Tests/Game/Shared/GameSceneTest.h"

#include "Tests/Support/AudioTestSupport.h"

#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/GameFlow.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/PlaySFX.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Game::AudioPoolClip;
using Game::AudioPoolManager;
using Game::MusicBehaviour;

// The game's audio on the engine's audio module, with the kit on its no-sound output: channels start, end and
// keep time with the frames as they would on a device, and nothing is mixed.
class AudioSceneTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Audio = std::make_unique<TestAudioManager>(AUDIOKIT_OUTPUTTYPE_NOSOUND);
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectImmediately(clip);
        m_Audio.reset();
    }
    // Frames as the player runs them, the audio update after the behaviours.
    void Step(int frames = 1, double deltaTime = 0.1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(deltaTime);
            m_Audio->Get().Update();
        }
    }
    // A pool entry for a new clip of the name, ten seconds long.
    AudioPoolClip* Entry(const char* clipName, float volume = 0.5f, bool loop = false)
    {
        static const std::vector<uint8_t> tone = EncodeTestWav(SineFrames(440, 10, 8000), 1, 8000, true);
        AudioClip* clip = NewTestClip(clipName, tone);
        m_Clips.push_back(clip->GetInstanceID());
        auto* entry = ScriptRuntime::New<AudioPoolClip>();
        entry->m_Clip = reinterpret_cast<OrrinEngine::AudioClip*>(GetOrCreateScriptingWrapper(clip));
        entry->m_Volume = volume;
        entry->m_Loop = loop;
        return entry;
    }
    static ::AudioSource& Native(OrrinEngine::AudioSource* source)
    {
        return *ScriptingObjectToNative<::AudioSource>(reinterpret_cast<ScriptingObjectPtr>(source));
    }
    static std::string ClipName(const ::AudioSource& source)
    {
        AudioClip* clip = source.GetAudioClip();
        return clip ? clip->GetName() : "";
    }
    std::unique_ptr<TestAudioManager> m_Audio;
    std::vector<int> m_Clips;
};

// The pool plays on the first idle source and never steals a busy one; delayed entries play at pitch 1 once
// due, the later-added first when several fall due together; the pool follows the hero, at ground level
// unless the hero is boosting.
TEST_F(AudioSceneTest, SoundPoolThroughThePlayerLoop)
{
    AudioPoolManager* pool = Add<AudioPoolManager>("Audio");
    Step();
    auto* sources = pool->m_AudiosSourceStack;
    ASSERT_EQ(sources->get_Count(), 16);
    EXPECT_EQ(pool->get_transform()->get_childCount(), 16);
    AudioPoolClip* busy = Entry("Busy", 0.5f, true);
    for (int32_t i = 0; i < 16; ++i)
        if (i != 3 && i != 7)
        {
            ScriptRuntime::Ref<OrrinEngine::AudioSource> source((*sources)[i]);
            source->set_clip(busy->m_Clip);
            source->Play();
        }

    AudioPoolClip* jump = Entry("Jump", 0.8f, true);
    EXPECT_EQ(jump->PlayClip(1.5f), (*sources)[3]);
    ::AudioSource& chosen = Native((*sources)[3]);
    EXPECT_EQ(chosen.GetPitch(), 1.5f);
    EXPECT_EQ(chosen.GetVolume(), 0.8f);
    EXPECT_TRUE(chosen.GetLoop());
    EXPECT_TRUE(chosen.IsPlaying());
    EXPECT_EQ(jump->m_AudioSource, (*sources)[3]);
    EXPECT_EQ(jump->PlayClip(1.0f), (*sources)[7]);
    EXPECT_EQ(jump->PlayClip(1.0f), nullptr);
    EXPECT_EQ(jump->m_AudioSource, nullptr);
    int jumps = 0;
    for (int32_t i = 0; i < 16; ++i)
        jumps += ClipName(Native((*sources)[i])) == "Jump" && Native((*sources)[i]).IsPlaying();
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(ScriptRuntime::New<AudioPoolClip>()->PlayClip(1.0f), nullptr);

    for (int32_t i = 0; i < 16; ++i)
        Native((*sources)[i]).Stop(true);
    auto playing = [&] {
        std::vector<std::string> names;
        for (int32_t i = 0; i < 16; ++i)
            if (Native((*sources)[i]).IsPlaying())
                names.push_back(ClipName(Native((*sources)[i])));
        return names;
    };
    Entry("Coin")->PlayClipTimed(0.15f);
    Entry("Gem")->PlayClipTimed(0.2f);
    AudioPoolClip* now = Entry("Now");
    now->PlayClipTimed(0.0f);
    Step(1, 0.1);
    EXPECT_EQ(playing(), (std::vector<std::string>{"Now"}));
    EXPECT_EQ(Native(now->m_AudioSource).GetPitch(), 1.0f);
    Step(1, 0.1);
    EXPECT_EQ(playing(), (std::vector<std::string>{"Now", "Gem", "Coin"}));
    EXPECT_EQ(pool->m_TimedAudio->get_Count(), 0);

    Step();
    EXPECT_EQ(pool->get_transform()->get_position().z, 0);
    Game::GrumController* hero = Add<Game::GrumController>("Hero");
    hero->m_GrumTransform = AddChild("Grum", nullptr);
    hero->m_GrumTransform->set_position({5, 7, 9});
    Step();
    OrrinEngine::Vector3 at = pool->get_transform()->get_position();
    EXPECT_EQ(at.x + at.y * 10 + at.z * 100, 5 + 0 + 900);
    hero->m_BoostState = Game::eBoostState::RocketBoost;
    Step();
    at = pool->get_transform()->get_position();
    EXPECT_EQ(at.y, 7);
    EXPECT_EQ(Native((*sources)[0]).GetVolume(), 0.5f);
}

class MusicTest : public AudioSceneTest
{
protected:
    void SetUp() override
    {
        AudioSceneTest::SetUp();
        ScriptBehaviour* native = AddInactive("Music", ScriptRuntime::ClassOf<MusicBehaviour>());
        AddComponentToGameObject(native->GetGameObjectPtr(), ::AudioSource::kClassID);
        music = InstanceOf<MusicBehaviour>(native);
        music->m_Music = ScriptRuntime::ArrayOf<AudioPoolClip*>::New(2);
        music->m_Music->Data()[0] = Entry("Menu", 0.6f, true);
        music->m_Music->Data()[1] = Entry("Run", 0.8f, true);
        music->m_Ambient = ScriptRuntime::ArrayOf<AudioPoolClip*>::New(1);
        music->m_Ambient->Data()[0] = Entry("Bridge", 0.4f, true);
        native->GetGameObjectPtr()->Activate();
        Step();
    }
    ::AudioSource& Out() { return Native(music->m_MusicSource); }
    // One frame; true when it scheduled the music half a second ahead of the audio clock the frame began at.
    bool StepSchedules()
    {
        const double clock = m_Audio->Get().GetDSPTime();
        Out().SetScheduledTime(0);
        Step();
        return Out().GetScheduledTime() == clock + 0.5 && Out().IsPlaying();
    }
    MusicBehaviour* music = nullptr;
};

// A request fades the playing track out on unscaled time, stops it, and schedules the queued one half a second
// ahead at its full volume; asking for the current track changes nothing; a change there and back restarts the
// same track after the fade.
TEST_F(MusicTest, TrackChangesFadeOutAndSchedule)
{
    ASSERT_NE(music->m_MusicSource, nullptr);
    EXPECT_TRUE(music->m_MusicOn);
    music->set_playing(Game::Music::Game);
    EXPECT_TRUE(StepSchedules());
    EXPECT_EQ(music->get_playing(), Game::Music::Game);
    EXPECT_EQ(ClipName(Out()), "Run");
    EXPECT_EQ(Out().GetVolume(), 0.8f);
    EXPECT_TRUE(Out().GetIgnoreListenerVolume());
    EXPECT_FALSE(music->m_PlayOtherMusic);

    music->set_playing(Game::Music::Game);
    EXPECT_FALSE(music->m_PlayOtherMusic);
    music->set_playing(Game::Music::Menu);
    Step(1, 0.25);
    EXPECT_NEAR(Out().GetVolume(), 0.55f, 1e-4f);
    music->set_playing(Game::Music::Game);
    Step(3, 0.25);
    EXPECT_FALSE(Out().IsPlaying());
    EXPECT_TRUE(StepSchedules());
    EXPECT_EQ(music->get_playing(), Game::Music::Game);
    EXPECT_EQ(Out().GetVolume(), 0.8f);
}

// Pausing fades out at twice the speed and pauses the source; resuming before the end plays the source again at
// once and climbs from where the fade had got to.
TEST_F(MusicTest, PauseAndResume)
{
    music->set_playing(Game::Music::Menu);
    EXPECT_TRUE(StepSchedules());
    music->PauseMusic(true);
    Step(1, 0.1);
    EXPECT_NEAR(Out().GetVolume(), 0.4f, 1e-4f);
    music->PauseMusic(false);
    EXPECT_TRUE(Out().IsPlaying());
    EXPECT_EQ(Out().GetScheduledTime(), 0.0);
    Step(1, 0.05);
    EXPECT_NEAR(Out().GetVolume(), 0.5f, 1e-4f);
    Step(2, 0.1);
    EXPECT_NEAR(Out().GetVolume(), 0.6f, 1e-4f);
    EXPECT_EQ(music->m_PauseState, Game::ePauseState::Normal);
    music->PauseMusic(true);
    Step(4, 0.1);
    EXPECT_TRUE(Out().IsPausedByUser());
    EXPECT_FALSE(Out().IsPlaying());
    EXPECT_EQ(Out().GetVolume(), 0.0f);
}

// With music off the source carries the ambient track; with music and sound both off the volume is 0 while
// tracks are still scheduled.
TEST_F(MusicTest, SwitchesChooseWhatTheSourceCarries)
{
    music->set_PlayingAmbient(Game::eAmbient::Bridge);
    music->set_playing(Game::Music::Menu);
    Step();
    music->set_OnOff(false);
    Step(7, 0.1);
    EXPECT_TRUE(StepSchedules());
    EXPECT_EQ(music->get_PlayingAmbient(), Game::eAmbient::Bridge);
    EXPECT_EQ(ClipName(Out()), "Bridge");
    EXPECT_NEAR(Out().GetVolume(), 0.4f, 1e-4f);
    music->set_SoundOnOff(false);
    EXPECT_EQ(Out().GetVolume(), 0.0f);
    EXPECT_EQ(music->m_MusicState, Game::eMusicState::Off);
    music->set_OnOff(true);
    EXPECT_TRUE(StepSchedules());
    EXPECT_EQ(music->get_playing(), Game::Music::Menu);
    EXPECT_EQ(ClipName(Out()), "Menu");
    EXPECT_EQ(Out().GetVolume(), 0.6f);
}

// An obstacle 50 units ahead of a hero driving at 10 units a second, timed to sound half a second before the
// hero reaches it.
class ObstacleSoundTest : public AudioSceneTest
{
protected:
    void SetUp() override
    {
        AudioSceneTest::SetUp();
        game = AddGameController("Game");
        // Only its state is wanted: a controller that started would load and go to the main menu.
        game->get_Behaviour()->set_enabled(false);
        GameControllerHooks::PutInState(Game::GameControllerState::Endless);
        hero = Add<Game::GrumController>("Hero");
        hero->m_GrumTransform = AddChild("Grum", nullptr);
        hero->m_DrivingVelocity = 10;
        performance = Add<Game::PerformanceDetector>("Performance");
        performance->set_performanceLevel(Game::PerformanceLevel::HIGH);
    }
    // The sound component on a new obstacle at z 50; its source sits on an inactive child when asked. The source
    // starts at volume 0.3, so that waking shows in it.
    Game::PlaySFX* AddObstacle(bool sourceOnInactiveChild)
    {
        ScriptBehaviour* native = AddInactive("Obstacle", ScriptRuntime::ClassOf<Game::PlaySFX>());
        Orrin::GameObject* owner = native->GetGameObjectPtr();
        Orrin::GameObject* holder = owner;
        if (sourceOnInactiveChild)
        {
            holder = CreateGameObjectWithTransform("Speaker", false);
            m_Speaker = holder->GetInstanceID();
            holder->QueryComponent<::Transform>()->SetParent(owner->QueryComponent<::Transform>());
        }
        static_cast<::AudioSource*>(AddComponentToGameObject(holder, ::AudioSource::kClassID))->SetVolume(0.3f);
        owner->QueryComponent<::Transform>()->SetPosition({0, 0, 50});
        Game::PlaySFX* sfx = InstanceOf<Game::PlaySFX>(native);
        sfx->ObstacleSFX = ScriptRuntime::ArrayOf<OrrinEngine::AudioClip*>::New(1);
        sfx->ObstacleSFX->Data()[0] = Entry("Crash")->m_Clip;
        sfx->targetTime = 0.5f;
        owner->Activate();
        return sfx;
    }
    void TearDown() override
    {
        if (Object* speaker = Object::IDToPointer(m_Speaker))
            DestroyObjectImmediately(speaker);
        AudioSceneTest::TearDown();
    }
    void HeroAt(float z) { hero->m_GrumTransform->set_position({0, 0, z}); }

    Game::GameFlow* game = nullptr;
    Game::GrumController* hero = nullptr;
    Game::PerformanceDetector* performance = nullptr;
    int m_Speaker = 0;
};

// The sound plays once as a one-shot, when the hero is at most the target time away, and fades out over the
// cut-off distance behind the hero; enabling again stops it and re-arms it. Outside a run nothing is timed.
TEST_F(ObstacleSoundTest, PlaysOnceAsTheHeroArrivesAndFadesBehindIt)
{
    Game::PlaySFX* sfx = AddObstacle(false);
    ::AudioSource& source = Native(sfx->_audioSource);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    struct Case
    {
        float heroZ;
        float time;
        size_t oneShots;
        float volume;
    };
    for (const Case& c : {Case{0, 5, 0, 1}, Case{44, 0.6f, 0, 1}, Case{45.5f, 0.45f, 1, 1}, Case{48, 0.45f, 1, 1},
                          Case{65, 0.45f, 1, 0.5f}, Case{80, 0.45f, 1, 0}, Case{95, 0.45f, 1, 0}})
    {
        SCOPED_TRACE(c.heroZ);
        HeroAt(c.heroZ);
        Step();
        EXPECT_NEAR(sfx->time, c.time, 1e-5f);
        EXPECT_EQ(source.GetOneShotCount(), c.oneShots);
        EXPECT_NEAR(source.GetVolume(), c.volume, 1e-5f);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(ClipName(source), "Crash");

    sfx->set_enabled(false);
    sfx->set_enabled(true);
    EXPECT_FALSE(sfx->isGrumInRange);
    EXPECT_EQ(source.GetVolume(), 1);
    EXPECT_EQ(source.GetOneShotCount(), 0u);
    GameControllerHooks::PutInState(Game::GameControllerState::Death);
    HeroAt(49);
    Step();
    EXPECT_EQ(source.GetOneShotCount(), 0u);
    GameControllerHooks::PutInState(Game::GameControllerState::Endless);
    Step();
    EXPECT_EQ(source.GetOneShotCount(), 1u);
}

// The source may sit on an inactive child; a device below the minimum level removes the component, which still
// finishes waking, and without a detector it stays; an obstacle without any source fails as it wakes.
TEST_F(ObstacleSoundTest, FindsItsSourceAndStepsAsideOnSlowDevices)
{
    Game::PlaySFX* onChild = AddObstacle(true);
    EXPECT_EQ(Native(onChild->_audioSource).GetVolume(), 1.0f);

    performance->set_performanceLevel(Game::PerformanceLevel::MEDIUM);
    Game::PlaySFX* removed = AddObstacle(false);
    EXPECT_NE(removed->_audioSource, nullptr);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(removed));

    // A copy made where no detector runs (the data builder's layer builds) has nothing to judge it by: it keeps
    // its sound instead of failing as it wakes.
    OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(performance));
    ASSERT_EQ(Game::PerformanceDetector::get_Instance(), nullptr);
    Game::PlaySFX* judged = AddObstacle(false);
    Step();
    EXPECT_TRUE(OrrinEngine::Object::op_Implicit(judged));
    EXPECT_NE(judged->_audioSource, nullptr);

    LogCapture log;
    ScriptBehaviour* bare = AddInactive("Bare", ScriptRuntime::ClassOf<Game::PlaySFX>());
    bare->GetGameObjectPtr()->Activate();
    EXPECT_EQ(log.Count("IndexOutOfRangeException"), 1);
}

}
