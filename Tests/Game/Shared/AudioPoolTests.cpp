#include "Tests/Game/Shared/GameSceneTest.h"

#include "Tests/Game/Shared/FakeAudio.h"

#include "Game/Shared/AudioPool.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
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
        AudioPoolManager::s_HeroLookup = nullptr;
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

OrrinEngine::Transform* s_Hero = nullptr;
bool s_Boosting = false;
AudioPoolManager::HeroPlace FakeHero()
{
    return {s_Hero, s_Boosting};
}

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

    s_Hero = AddChild("Hero", nullptr);
    s_Hero->set_position({5, 7, 9});
    AudioPoolManager::s_HeroLookup = &FakeHero;
    s_Boosting = false;
    Step();
    OrrinEngine::Vector3 at = pool->get_transform()->get_position();
    EXPECT_EQ(at.x + at.y * 10 + at.z * 100, 5 + 0 + 900);
    s_Boosting = true;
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

}
