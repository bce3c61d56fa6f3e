#include "Tests/Game/Shared/GameSceneTest.h"

#include "Tests/Game/Shared/FakeAudio.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Shared/AudioPool.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/Shared/PlaySFX.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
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

#include <string>
#include <vector>

namespace
{
using Game::AudioPoolClip;
using Game::AudioPoolManager;
using Game::MusicBehaviour;

class AudioSceneTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<FakeAudio::AudioClip, FakeAudio::AudioListener, FakeAudio::AudioSource>();
        GameSceneTest::SetUp();
        FakeAudio::Install();
        FakeAudio::s_Played.clear();
        FakeAudio::s_DspTime = 10;
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectImmediately(clip);
    }
    AudioPoolClip* Entry(const char* clipName, float volume = 0.5f, bool loop = false)
    {
        return FakeAudio::NewEntry(clipName, volume, loop, m_Clips);
    }
    static FakeAudio::AudioSource& Source(OrrinEngine::AudioSource* source)
    {
        return FakeAudio::Native(reinterpret_cast<ScriptingObjectPtr>(source));
    }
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
    for (int32_t i = 0; i < 16; ++i)
        Source((*sources)[i]).playing = i != 3 && i != 7;

    AudioPoolClip* jump = Entry("Jump", 0.8f, true);
    EXPECT_EQ(jump->PlayClip(1.5f), (*sources)[3]);
    FakeAudio::AudioSource& chosen = Source((*sources)[3]);
    EXPECT_EQ(chosen.pitch, 1.5f);
    EXPECT_EQ(chosen.volume, 0.8f);
    EXPECT_TRUE(chosen.loop);
    EXPECT_EQ(jump->m_AudioSource, (*sources)[3]);
    EXPECT_EQ(jump->PlayClip(1.0f), (*sources)[7]);
    EXPECT_EQ(jump->PlayClip(1.0f), nullptr);
    EXPECT_EQ(jump->m_AudioSource, nullptr);
    int plays = 0;
    for (int32_t i = 0; i < 16; ++i)
        plays += Source((*sources)[i]).plays;
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(ScriptRuntime::New<AudioPoolClip>()->PlayClip(1.0f), nullptr);

    for (int32_t i = 0; i < 16; ++i)
        Source((*sources)[i]).playing = false;
    FakeAudio::s_Played.clear();
    Entry("Coin")->PlayClipTimed(0.15f);
    Entry("Gem")->PlayClipTimed(0.2f);
    AudioPoolClip* now = Entry("Now");
    now->PlayClipTimed(0.0f);
    Step(1, 0.1);
    EXPECT_EQ(FakeAudio::s_Played, (std::vector<std::string>{"Now"}));
    EXPECT_EQ(Source(now->m_AudioSource).pitch, 1.0f);
    Step(1, 0.1);
    EXPECT_EQ(FakeAudio::s_Played, (std::vector<std::string>{"Now", "Gem", "Coin"}));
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
    EXPECT_EQ(Source((*sources)[0]).volume, 0.5f);
}

class MusicTest : public AudioSceneTest
{
protected:
    void SetUp() override
    {
        AudioSceneTest::SetUp();
        ScriptBehaviour* native = AddInactive("Music", ScriptRuntime::ClassOf<MusicBehaviour>());
        AddComponentToGameObject(native->GetGameObjectPtr(), FakeAudio::AudioSource::kClassID);
        music = InstanceOf<MusicBehaviour>(native);
        music->m_Music = ScriptRuntime::ArrayOf<AudioPoolClip*>::New(2);
        music->m_Music->Data()[0] = Entry("Menu", 0.6f, true);
        music->m_Music->Data()[1] = Entry("Run", 0.8f, true);
        music->m_Ambient = ScriptRuntime::ArrayOf<AudioPoolClip*>::New(1);
        music->m_Ambient->Data()[0] = Entry("Bridge", 0.4f, true);
        native->GetGameObjectPtr()->Activate();
        Step();
    }
    FakeAudio::AudioSource& Out() { return Source(music->m_MusicSource); }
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
    Step();
    EXPECT_EQ(music->get_playing(), Game::Music::Game);
    EXPECT_EQ(Out().scheduledAt, 10.5);
    EXPECT_EQ(Out().volume, 0.8f);
    EXPECT_TRUE(Out().ignoreListenerVolume);
    EXPECT_FALSE(music->m_PlayOtherMusic);

    music->set_playing(Game::Music::Game);
    EXPECT_FALSE(music->m_PlayOtherMusic);
    music->set_playing(Game::Music::Menu);
    Step(1, 0.25);
    EXPECT_NEAR(Out().volume, 0.55f, 1e-4f);
    music->set_playing(Game::Music::Game);
    Step(3, 0.25);
    EXPECT_EQ(Out().stops, 1);
    EXPECT_FALSE(Out().playing);
    FakeAudio::s_DspTime = 20;
    Step();
    EXPECT_EQ(music->get_playing(), Game::Music::Game);
    EXPECT_EQ(Out().scheduledAt, 20.5);
    EXPECT_EQ(Out().volume, 0.8f);
}

// Pausing fades out at twice the speed; resuming before the end plays the source again and climbs from where
// the fade had got to.
TEST_F(MusicTest, PauseAndResume)
{
    music->set_playing(Game::Music::Menu);
    Step();
    music->PauseMusic(true);
    Step(1, 0.1);
    EXPECT_NEAR(Out().volume, 0.4f, 1e-4f);
    music->PauseMusic(false);
    EXPECT_EQ(Out().plays, 1);
    Step(1, 0.05);
    EXPECT_NEAR(Out().volume, 0.5f, 1e-4f);
    Step(2, 0.1);
    EXPECT_NEAR(Out().volume, 0.6f, 1e-4f);
    EXPECT_EQ(music->m_PauseState, Game::ePauseState::Normal);
    music->PauseMusic(true);
    Step(4, 0.1);
    EXPECT_EQ(Out().pauses, 1);
    EXPECT_EQ(Out().volume, 0.0f);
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
    Step();
    EXPECT_EQ(music->get_PlayingAmbient(), Game::eAmbient::Bridge);
    EXPECT_EQ(FakeAudio::s_Played.size(), 0u);
    EXPECT_NEAR(Out().volume, 0.4f, 1e-4f);
    music->set_SoundOnOff(false);
    EXPECT_EQ(Out().volume, 0.0f);
    EXPECT_EQ(music->m_MusicState, Game::eMusicState::Off);
    Out().playing = false;
    music->set_OnOff(true);
    Step();
    EXPECT_EQ(music->get_playing(), Game::Music::Menu);
    EXPECT_EQ(Out().volume, 0.6f);
}

// An obstacle 50 units ahead of a hero driving at 10 units a second, timed to sound half a second before the
// hero reaches it.
class ObstacleSoundTest : public AudioSceneTest
{
protected:
    void SetUp() override
    {
        AudioSceneTest::SetUp();
        game = Add<Game::GameController>("Game");
        game->m_GameState = Game::GameControllerState::Endless;
        hero = Add<Game::GrumController>("Hero");
        hero->m_GrumTransform = AddChild("Grum", nullptr);
        hero->m_DrivingVelocity = 10;
        performance = Add<Game::PerformanceDetector>("Performance");
        performance->set_performanceLevel(Game::PerformanceLevel::HIGH);
    }
    // The sound component on a new obstacle at z 50; its source sits on an inactive child when asked.
    Game::PlaySFX* AddObstacle(bool sourceOnInactiveChild)
    {
        ScriptBehaviour* native = AddInactive("Obstacle", ScriptRuntime::ClassOf<Game::PlaySFX>());
        Orrin::GameObject* owner = native->GetGameObjectPtr();
        if (sourceOnInactiveChild)
        {
            Orrin::GameObject* speaker = CreateGameObjectWithTransform("Speaker", false);
            m_Speaker = speaker->GetInstanceID();
            speaker->QueryComponent<::Transform>()->SetParent(owner->QueryComponent<::Transform>());
            AddComponentToGameObject(speaker, FakeAudio::AudioSource::kClassID);
        }
        else
            AddComponentToGameObject(owner, FakeAudio::AudioSource::kClassID);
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

    Game::GameController* game = nullptr;
    Game::GrumController* hero = nullptr;
    Game::PerformanceDetector* performance = nullptr;
    int m_Speaker = 0;
};

// The sound plays once, when the hero is at most the target time away, and fades out over the cut-off distance
// behind the hero; enabling again re-arms it. Outside a run nothing is timed.
TEST_F(ObstacleSoundTest, PlaysOnceAsTheHeroArrivesAndFadesBehindIt)
{
    Game::PlaySFX* sfx = AddObstacle(false);
    FakeAudio::AudioSource& source = Source(sfx->_audioSource);
    EXPECT_EQ(source.stops, 1);
    struct Case
    {
        float heroZ;
        float time;
        int oneShots;
        float volume;
    };
    for (const Case& c : {Case{0, 5, 0, 1}, Case{44, 0.6f, 0, 1}, Case{45.5f, 0.45f, 1, 1}, Case{48, 0.45f, 1, 1},
                          Case{65, 0.45f, 1, 0.5f}, Case{80, 0.45f, 1, 0}, Case{95, 0.45f, 1, 0}})
    {
        SCOPED_TRACE(c.heroZ);
        HeroAt(c.heroZ);
        Step();
        EXPECT_NEAR(sfx->time, c.time, 1e-5f);
        EXPECT_EQ(source.oneShots, c.oneShots);
        EXPECT_NEAR(source.volume, c.volume, 1e-5f);
    }
    EXPECT_EQ(FakeAudio::s_Played.size(), 0u);
    EXPECT_NE(source.clip, 0);

    sfx->set_enabled(false);
    sfx->set_enabled(true);
    EXPECT_FALSE(sfx->isGrumInRange);
    EXPECT_EQ(source.volume, 1);
    EXPECT_EQ(source.stops, 2);
    game->m_GameState = Game::GameControllerState::Death;
    HeroAt(49);
    Step();
    EXPECT_EQ(source.oneShots, 1);
    game->m_GameState = Game::GameControllerState::Endless;
    Step();
    EXPECT_EQ(source.oneShots, 2);
}

// The source may sit on an inactive child; a device below the minimum level removes the component, which still
// finishes waking; an obstacle without any source fails as it wakes.
TEST_F(ObstacleSoundTest, FindsItsSourceAndStepsAsideOnSlowDevices)
{
    Game::PlaySFX* onChild = AddObstacle(true);
    EXPECT_EQ(Source(onChild->_audioSource).stops, 1);

    performance->set_performanceLevel(Game::PerformanceLevel::MEDIUM);
    Game::PlaySFX* removed = AddObstacle(false);
    EXPECT_NE(removed->_audioSource, nullptr);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(removed));

    LogCapture log;
    ScriptBehaviour* bare = AddInactive("Bare", ScriptRuntime::ClassOf<Game::PlaySFX>());
    bare->GetGameObjectPtr()->Activate();
    EXPECT_EQ(log.Count("IndexOutOfRangeException"), 1);
}

}
