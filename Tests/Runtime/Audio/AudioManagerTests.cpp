#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A component of the rigid body's class ID, for the choice of update step.
class TestRigidbody : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(TestRigidbody, Orrin::Component, 54)

    TestRigidbody(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}
};
IMPLEMENT_OBJECT_CLASS(TestRigidbody)

class AudioManagerTest : public AudioTest
{
protected:
    uint64_t Clock() { return Manager().GetDSPClock(); }
    // A long steady level, so that it sounds from its first frame to wherever a test listens.
    AudioSource* LongSource() { return NewSource(Clip("Level", std::vector<float>(8 * kRate, 0.25f))); }
};

// The clock counts mixed frames; a pause takes its ticks out of the script time, which stands still while
// paused and does not jump on resume. A second pause or resume changes nothing.
TEST_F(AudioManagerTest, DSPTimeStandsStillWhilePaused)
{
    StartAudio();
    Render(1600);
    EXPECT_EQ(Clock(), 1600u);
    EXPECT_DOUBLE_EQ(Manager().GetDSPTime(), 0.1);
    Manager().SetPause(true);
    Render(8000);
    EXPECT_DOUBLE_EQ(Manager().GetDSPTime(), 0.1);
    Manager().SetPause(true);
    Render(800);
    Manager().SetPause(false);
    EXPECT_DOUBLE_EQ(Manager().GetDSPTime(), 0.1);
    Manager().SetPause(false);
    Render(1600);
    EXPECT_EQ(Clock(), 12000u);
    EXPECT_DOUBLE_EQ(Manager().GetDSPTime(), 0.2);
}

// Without a kit system the clock and the time are 0, a pause is only remembered, and a listener volume is lost.
TEST_F(AudioManagerTest, WithoutAKitSystemTheTimeIsZero)
{
    AudioManager* manager = CreateObjectFromCode<AudioManager>();
    ASSERT_EQ(manager->GetAudioKitSystem(), nullptr);
    EXPECT_EQ(manager->GetDSPTime(), 0.0);
    manager->SetPause(true);
    EXPECT_TRUE(manager->GetPause());
    EXPECT_EQ(manager->GetDSPTime(), 0.0);
    manager->SetVolume(0.25f);
    EXPECT_EQ(manager->GetVolume(), 1.0f);
    DestroyObjectImmediately(manager);
}

// A start on the audio clock lands at the scripts' time plus the ticks spent paused; a negative time counts
// from the update that applies it. Nothing sounds before the tick.
TEST_F(AudioManagerTest, ScheduledStartsLandOnTheirTick)
{
    StartAudio();
    Render(1000);
    Manager().SetPause(true);
    Render(4000);
    Manager().SetPause(false);
    AudioSource* onClock = LongSource();
    onClock->Play(2.5);
    Render(0);
    const uint64_t expected = uint64_t(2.5 * kRate) + 4000;
    EXPECT_EQ(StartTick(onClock->GetMainChannel()), expected);
    const uint64_t now = Clock();
    EXPECT_EQ(FirstSoundingFrame(Render(uint32_t(expected - now) + 100)), expected - now);
    onClock->Stop(true);

    Render(333);
    AudioSource* afterDelay = LongSource();
    afterDelay->Play(-0.5);
    Render(0);
    const uint64_t update = Clock();
    EXPECT_EQ(StartTick(afterDelay->GetMainChannel()), update + kRate / 2);
    EXPECT_EQ(FirstSoundingFrame(Render(kRate)), size_t(kRate / 2));
}

// When the audio system pauses, a source the user paused stays paused after the resume, a playing one plays on,
// and a start still ahead moves later by the paused ticks.
TEST_F(AudioManagerTest, ResumeKeepsUserPausesAndMovesPendingStarts)
{
    StartAudio();
    AudioSource* playing = LongSource();
    AudioSource* userPaused = LongSource();
    AudioSource* pending = LongSource();
    playing->Play();
    userPaused->Play();
    pending->Play(-1.0);
    Render(160);
    userPaused->Pause();
    Render(160);
    const uint64_t start = StartTick(pending->GetMainChannel());

    Manager().SetPause(true);
    bool paused = false;
    playing->GetMainChannel().getPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_EQ(FirstSoundingFrame(Render(3000)), 3000u);
    Manager().SetPause(false);

    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_FALSE(userPaused->IsPlaying());
    userPaused->GetMainChannel().getPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_EQ(StartTick(pending->GetMainChannel()), start + 3000);
}

// The speaker mode asked for plays when the device has as many speakers; a wider one falls back to the
// device's; the matrix mode is asked for whatever the device has.
TEST_F(AudioManagerTest, SpeakerModeFollowsTheDevice)
{
    const struct
    {
        int asked;
        int device;
        int plays;
    } cases[] = {
        {AUDIOKIT_SPEAKERMODE_7POINT1, AUDIOKIT_SPEAKERMODE_STEREO, AUDIOKIT_SPEAKERMODE_STEREO},
        {AUDIOKIT_SPEAKERMODE_PROLOGIC, AUDIOKIT_SPEAKERMODE_STEREO, AUDIOKIT_SPEAKERMODE_PROLOGIC},
        {AUDIOKIT_SPEAKERMODE_QUAD, AUDIOKIT_SPEAKERMODE_5POINT1, AUDIOKIT_SPEAKERMODE_QUAD},
        {AUDIOKIT_SPEAKERMODE_MONO, AUDIOKIT_SPEAKERMODE_STEREO, AUDIOKIT_SPEAKERMODE_MONO},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        TestAudioManager::Settings settings;
        settings.speakerMode = c.asked;
        settings.deviceSpeakerMode = c.device;
        StartAudio(settings);
        int mode = -1;
        Manager().GetAudioKitSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(mode, c.plays);
        EXPECT_EQ(Manager().GetDriverSpeakerMode(), c.device);
        m_Audio.reset();
    }
}

// A project with audio disabled runs on the no-sound output and its sources refuse to play, silently.
TEST_F(AudioManagerTest, DisabledAudioRefusesPlays)
{
    TestAudioManager::Settings settings;
    settings.disableAudio = true;
    StartAudio(settings);
    int output = -1;
    Manager().GetAudioKitSystem()->getOutput(&output);
    EXPECT_EQ(output, AUDIOKIT_OUTPUTTYPE_NOSOUND);
    LogCapture log;
    AudioClip* tone = Tone();
    AudioSource* source = NewSource(tone);
    source->Play();
    source->PlayOneShot(*tone, 1.0f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_TRUE(log.Messages().empty());
}

// The listener volume turns down the "UseVol" groups only: a source that ignores it keeps full volume.
TEST_F(AudioManagerTest, ListenerVolumeSparesTheIgnoreVolumeGroups)
{
    StartAudio();
    Manager().SetVolume(0.25f);
    float volume = 0;
    Manager().GetFXUseVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 0.25f);
    Manager().GetNoFXUseVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 0.25f);
    Manager().GetFXIgnoreVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 1.0f);
    Manager().GetNoFXIgnoreVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 1.0f);

    AudioClip* tone = Tone(440, 0.1);
    float peaks[2] = {};
    for (bool ignore : {false, true})
    {
        AudioSource* source = NewSource(tone);
        source->SetIgnoreListenerVolume(ignore);
        source->Play();
        for (float sample : Render(1600))
            peaks[ignore] = std::fmax(peaks[ignore], std::fabs(sample));
        source->Stop(true);
    }
    EXPECT_NEAR(peaks[0], 0.125f, 0.005f);
    EXPECT_NEAR(peaks[1], 0.5f, 0.01f);
}

// The profiler option starts the kit with the profiling flag; the debug level is the option's value, 0 without.
TEST_F(AudioManagerTest, CommandLineOptionsReachTheKit)
{
    const int savedArgc = GetArgc();
    const std::vector<std::string> saved(GetArgv(), GetArgv() + savedArgc);
    const struct
    {
        std::vector<const char*> argv;
        uint32_t flags;
        int level;
    } cases[] = {
        {{"grum"}, AUDIOKIT_INIT_NORMAL, 0},
        {{"grum", "-audioprofiler", "-audiodebuglevel", "3"}, AUDIOKIT_INIT_ENABLE_PROFILE, 3},
        {{"grum", "-audiodebuglevel"}, AUDIOKIT_INIT_NORMAL, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argv.size());
        AudioKit_Debug_SetLevel(-1);
        SetupArgv(int(c.argv.size()), const_cast<const char**>(c.argv.data()));
        StartAudio();
        uint32_t flags = 99;
        Manager().GetAudioKitSystem()->getInitFlags(&flags);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(AudioKit_Debug_GetLevel(), c.level);
        m_Audio.reset();
    }
    std::vector<const char*> restore;
    for (const std::string& argument : saved)
        restore.push_back(argument.c_str());
    SetupArgv(savedArgc, restore.data());
}

// The kit's platform record follows the player settings: recording wins over taking the music player over,
// which stops mixing with other applications; without player settings the ambient defaults.
TEST_F(AudioManagerTest, PlatformRecordFollowsThePlayerSettings)
{
    const struct
    {
        bool havePlayerSettings, overrideMusic, record;
        int32_t category;
        unsigned char mixWithOthers;
    } cases[] = {
        {false, false, false, 1, 1},
        {true, false, false, 1, 1},
        {true, true, false, 2, 0},
        {true, false, true, 4, 1},
        {true, true, true, 4, 0},
    };
    Object* saved = GetManagerPointerFromSlot(kPlayerSettingsSlot);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.overrideMusic << c.record);
        PlayerSettings* player = nullptr;
        if (c.havePlayerSettings)
        {
            player = CreateObjectFromCode<PlayerSettings>();
            player->overrideIPodMusic = c.overrideMusic;
            player->prepareIOSForRecording = c.record;
        }
        SetManagerInSlot(kPlayerSettingsSlot, player);
        StartAudio();
        unsigned char record[8];
        std::memset(record, 0xEE, sizeof record);
        ASSERT_EQ(Manager().GetAudioKitSystem()->getExtraDriverData(record), AUDIOKIT_OK);
        int32_t category = 0;
        std::memcpy(&category, record, 4);
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(record[4], 0);
        EXPECT_EQ(record[5], c.mixWithOthers);
        EXPECT_EQ(record[6], 0);
        EXPECT_EQ(record[7], 0);
        m_Audio.reset();
        SetManagerInSlot(kPlayerSettingsSlot, saved);
        if (player)
            DestroyObjectImmediately(player);
    }
}

// A failed kit call logs its context and the kit's text, which is "Unknown error." past the table.
TEST_F(AudioManagerTest, KitErrorsAreLoggedWithTheirContext)
{
    StartAudio();
    LogCapture log;
    EXPECT_TRUE(Manager().CheckAudioKitError(AUDIOKIT_OK, "Opening ... "));
    EXPECT_FALSE(Manager().CheckAudioKitError(AUDIOKIT_RESULT(96), "Opening ... "));
    EXPECT_FALSE(Manager().CheckAudioKitError(AUDIOKIT_ERR_FILE_NOTFOUND, "Loading ... "));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Opening ... Unknown error.");
    EXPECT_EQ(log.Errors()[1], std::string("Loading ... ") + AudioKit_ErrorString(AUDIOKIT_ERR_FILE_NOTFOUND));
    EXPECT_EQ(Manager().GetLastErrorCode(), AUDIOKIT_ERR_FILE_NOTFOUND);
}

// A component under a rigid body updates in the fixed step, others per frame; the choice is made once.
TEST_F(AudioManagerTest, RigidBodyAncestorsChooseTheFixedStep)
{
    RegisterTestClasses<TestRigidbody>();
    StartAudio();
    Orrin::GameObject* body = Make("Body");
    Add<TestRigidbody>(body);
    Orrin::GameObject* child = Make("Child", body);
    Orrin::GameObject* loose = Make("Loose");
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(body), 1);
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(child), 1);
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(loose), 2);

    auto* underBody = Add<AudioListener>(child);
    auto* source = Add<AudioSource>(loose);
    source->SetAudioClip(Tone());
    source->Play();
    Manager().FixedUpdate();
    Render(0);
    EXPECT_EQ(underBody->GetUpdateMode(), 1);
    EXPECT_EQ(source->GetUpdateMode(), 2);
    Add<TestRigidbody>(loose);
    T(child).SetParent(nullptr);
    Manager().FixedUpdate();
    Render(0);
    EXPECT_EQ(underBody->GetUpdateMode(), 1);
    EXPECT_EQ(source->GetUpdateMode(), 2);
}

// The physics module's side that a source asks for the velocity of its rigid body.
class FakePhysics : public IPhysics
{
public:
    explicit FakePhysics(const Vector3f& velocity) : m_Velocity(velocity) { SetPhysicsInterface(this); }
    ~FakePhysics() override { SetPhysicsInterface(nullptr); }
    Vector3f GetRigidbodyVelocity(Object&) override { return m_Velocity; }
    void SetRigidbodyState(Object&, const RigidbodyState&) override {}
    void GetRigidbodyState(Object&, RigidbodyState&) override {}
    Vector3f GetGravity() override { return Vector3f::zero; }
    ShapeHandle CreateMeshFromStream(int, PhysicsStream&) override { return 0; }
    void ReleaseTriangleMesh(ShapeHandle) override {}
    void ReleaseConvexMesh(ShapeHandle) override {}
    void SetCapsuleHeight(Object&, float) override {}
    System::Object* ConvertCollision(void*) override { return nullptr; }
    int GetColliderMaterial(Object&) override { return 0; }
    int GetMeshColliderMesh(Object&) override { return 0; }
    bool CookMesh(Mesh&, int, const Matrix4x4f&, int, PhysicsStream&) override { return false; }
    ShapeHandle CreateCookedMesh(Mesh&, int, const Matrix4x4f&, int) override { return 0; }
    PhysicsStream* CookMeshToNewStream(Mesh&, int) override { return nullptr; }
    void ReleaseObject(PhysicsStream*) override {}
    void UpdateSkinnedCloth(Object&, void*, void*, void*, uint32_t) override {}

private:
    Vector3f m_Velocity;
};

int ZeroCrossings(const std::vector<float>& stereo)
{
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
    return crossings;
}

// A source on a rigid body moves at the body's velocity, not at its step since the last update: a standing
// body coming at the listener at half the speed of sound sounds an octave up.
TEST_F(AudioManagerTest, RigidBodySourcesMoveAtTheBodysVelocity)
{
    RegisterTestClasses<TestRigidbody>();
    StartAudio();
    Add<AudioListener>(Make("Ears"));
    int crossings[2] = {};
    for (int moving = 0; moving < 2; ++moving)
    {
        FakePhysics physics(Vector3f(0, 0, moving ? -170.0f : 0.0f));
        AudioSource* source = NewSource(Tone(440, 0.5, 0.5f, true));
        Add<TestRigidbody>(source->GetGameObjectPtr());
        T(source->GetGameObjectPtr()).SetPosition(Vector3f(0, 0, 10));
        source->Play();
        Render(0);
        crossings[moving] = ZeroCrossings(Render(1600));
        source->Stop(true);
    }
    EXPECT_NEAR(crossings[0], 88, 2);
    EXPECT_NEAR(crossings[1], 176, 2);
}

double s_ListenerClock = 0;
double ListenerClock(void*)
{
    return s_ListenerClock;
}

// The listener's velocity is its move over the frame's time, 0 on the frame it is enabled whatever it did
// while disabled; the listener added last is the one the kit hears, and the one before it once it goes.
TEST_F(AudioManagerTest, ListenerVelocityAndTheListenerHeard)
{
    TimeManager::SetRealtimeClock(&ListenerClock, nullptr);
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    time->AwakeFromLoad(kDefaultAwakeFromLoad);
    time->SetCaptureFramerate(50);
    StartAudio();
    const auto frame = [&] {
        s_ListenerClock += 0.02;
        time->Update();
        Render(0);
    };
    const auto heard = [&](AUDIOKIT_VECTOR& position, AUDIOKIT_VECTOR& velocity) {
        Manager().GetAudioKitSystem()->get3DListenerAttributes(0, &position, &velocity, nullptr, nullptr);
    };

    Orrin::GameObject* ears = Make("Ears");
    auto* listener = Add<AudioListener>(ears);
    frame();
    ASSERT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    listener->SetEnabled(false);
    T(ears).SetPosition(Vector3f(5, 0, 0));
    frame();
    listener->SetEnabled(true);
    frame();
    AUDIOKIT_VECTOR position{}, velocity{};
    heard(position, velocity);
    EXPECT_EQ(position.x, 5.0f);
    EXPECT_EQ(velocity.x, 0.0f);
    T(ears).SetPosition(Vector3f(7, 0, 0));
    frame();
    heard(position, velocity);
    EXPECT_NEAR(velocity.x, 100.0f, 1e-3f);

    Orrin::GameObject* second = Make("Second");
    T(second).SetPosition(Vector3f(0, 3, 0));
    auto* last = Add<AudioListener>(second);
    EXPECT_EQ(Manager().GetAudioListener(), last);
    frame();
    heard(position, velocity);
    EXPECT_EQ(position.y, 3.0f);
    last->SetEnabled(false);
    EXPECT_EQ(Manager().GetAudioListener(), listener);
    frame();
    heard(position, velocity);
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_EQ(position.y, 0.0f);

    m_Audio.reset();
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectImmediately(time);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
}
} // namespace
