/*
 * Checks the audio system by rendering or timing mixes without a sound device and comparing
 * samples, positions and result codes with values worked out by hand. The fixture-based tests
 * share one system whose offline sink produces frames on request, so a test plays a channel,
 * updates the system, renders a number of frames and reads them back. The last test builds its own
 * no-sound system, which has no sink, and drives it with a hand-set clock instead. In both setups
 * the output type is chosen before init, and the system is released last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Used for both the offline device and the test sounds, so at normal pitch one sound frame makes
// one output frame and frame counts can be compared directly.
constexpr int kKitRate = 16000;

// 32-bit float mono WAV of the samples.
std::vector<uint8_t> FloatWav(const std::vector<float>& samples)
{
    const std::string bytes = EncodeWav(samples.data(), samples.size(), 1, kKitRate, true);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Doubles what passes through it.
AUDIOKIT_RESULT Double(AUDIOKIT_DSP_STATE*, float* in, float* out, unsigned int length, int inChannels, int)
{
    // The length counts frames, so it is multiplied by the channel count to cover every
    // interleaved sample: 64 stereo frames are 128 floats.
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 2.0f;
    return AUDIOKIT_OK;
}

// A kit system on the offline output at 16 kHz stereo, and a steady-level sound.
class AudioKitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The device is set through a free function rather than on a system, so it is in place
        // before the system is created and initialised.
        AudioKitOfflineDevice device;
        device.sampleRate = kKitRate;
        AudioKit_SetOfflineDevice(device);
        ASSERT_EQ(AudioKit::System_Create(&m_System), AUDIOKIT_OK);
        m_System->setOutput(AUDIOKIT_OUTPUTTYPE_OFFLINE);
        ASSERT_EQ(m_System->init(32, 0, nullptr), AUDIOKIT_OK);
        m_System->getOfflineSink(&m_Sink);
        m_System->getMasterChannelGroup(&m_Master);
        // One second at a constant 0.25. Because every sample is equal, an expected level follows
        // from the volumes and effects alone, not from the position reached in the sound.
        m_Level = FloatWav(std::vector<float>(kKitRate, 0.25f));
        AUDIOKIT_CREATESOUNDEXINFO exinfo;
        // The length is that of the whole WAV in bytes, header included, because the sound is
        // opened from memory rather than from a named file.
        exinfo.length = unsigned(m_Level.size());
        ASSERT_EQ(m_System->createSound(reinterpret_cast<const char*>(m_Level.data()),
                                        AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESAMPLE | AUDIOKIT_2D, &exinfo, &m_Sound),
                  AUDIOKIT_OK);
    }
    void TearDown() override
    {
        m_System->release();
        // The offline device setting is not part of the system just released, so it is put back to
        // its defaults for whatever test runs next.
        AudioKit_SetOfflineDevice(AudioKitOfflineDevice());
    }
    AudioKit::Channel Play(AudioKit::ChannelGroup* group = nullptr)
    {
        // The channel starts paused so that it can be moved to its group before it is heard. The
        // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
        // value.
        AudioKit::Channel channel;
        EXPECT_EQ(m_System->playSound(-1, m_Sound, true, &channel), AUDIOKIT_OK);
        if (group)
            channel.setChannelGroup(group);
        channel.setPaused(false);
        return channel;
    }
    // The left sample of the last of the frames rendered after an update.
    float LevelAfter(uint32_t frames)
    {
        // The update comes first so that changes made by the test are applied before rendering.
        // Clearing next drops earlier frames, leaving only the requested ones to be read.
        m_System->update();
        m_Sink->Clear();
        m_Sink->Render(frames);
        // Samples are interleaved stereo, so the last frame's left sample is at twice its index:
        // for 64 frames, (64 - 1) * 2 = 126. At least one frame has to be rendered for that index
        // to exist.
        const float level = m_Sink->GetSamples()[(m_Sink->GetFrameCount() - 1) * 2];
        m_Sink->Clear();
        return level;
    }

    AudioKit::System* m_System = nullptr;
    AudioKit::OfflineSink* m_Sink = nullptr;
    AudioKit::ChannelGroup* m_Master = nullptr;
    AudioKit::Sound* m_Sound = nullptr;
    // The encoded WAV that createSound was pointed at. As a member it outlives SetUp and is still
    // there when TearDown releases the system.
    std::vector<uint8_t> m_Level;
};

// Group volumes multiply down the tree, a muted or paused group is silent, a DSP in a group's or a channel's
// chain processes what passes, a bypassed one lets it through, and no group goes under itself.
TEST_F(AudioKitTest, GroupsAndChainsShapeTheMix)
{
    AudioKit::ChannelGroup* outer = nullptr;
    AudioKit::ChannelGroup* inner = nullptr;
    m_System->createChannelGroup("outer", &outer);
    m_System->createChannelGroup("inner", &inner);
    ASSERT_EQ(m_Master->addGroup(outer), AUDIOKIT_OK);
    ASSERT_EQ(outer->addGroup(inner), AUDIOKIT_OK);
    // The tree is now master, outer, inner. Either of these two calls would close a loop in it,
    // the first with a parent and the second with the root.
    EXPECT_EQ(inner->addGroup(outer), AUDIOKIT_ERR_INVALID_PARAM);
    EXPECT_EQ(inner->addGroup(m_Master), AUDIOKIT_ERR_INVALID_PARAM);
    AudioKit::Channel channel = Play(inner);
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.25f);
    outer->setVolume(0.5f);
    inner->setVolume(0.5f);
    // The sound's 0.25 passes both groups: 0.25 * 0.5 * 0.5 = 0.0625. The DSP in the outer group
    // then doubles this to 0.125.
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.0625f);

    AUDIOKIT_DSP_DESCRIPTION description;
    std::strcpy(description.name, "double");
    description.read = &Double;
    AudioKit::DSP* doubler = nullptr;
    ASSERT_EQ(m_System->createDSP(&description, &doubler), AUDIOKIT_OK);
    outer->addDSP(doubler);
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.125f);
    doubler->setBypass(true);
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.0625f);
    doubler->setBypass(false);
    // The DSP is still in the outer group's chain here. If adding it to the channel left it in
    // both places, the level would be 0.25 * 2 * 2 * 0.25 = 0.25 instead of 0.125.
    channel.addDSP(doubler);
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.125f) << "the DSP moved from the group to the channel";

    inner->setMute(true);
    EXPECT_EQ(LevelAfter(64), 0.0f);
    inner->setMute(false);
    // Muting was tried on the inner group and pausing on the outer, so the pause has to reach the
    // channel through a group in between.
    outer->setPaused(true);
    EXPECT_EQ(LevelAfter(64), 0.0f);
    outer->setPaused(false);
    EXPECT_FLOAT_EQ(LevelAfter(64), 0.125f);
    doubler->release();
    inner->release();
    outer->release();
}

// A stopped channel's handle goes stale and a new channel does not answer to it; a released sound stops its
// channels.
TEST_F(AudioKitTest, StaleHandlesAreRefused)
{
    AudioKit::Channel first = Play();
    first.stop();
    bool playing = false;
    EXPECT_EQ(first.isPlaying(&playing), AUDIOKIT_ERR_INVALID_HANDLE);
    // The new channel is started only after the first has stopped, so the old handle must be
    // refused even though a live channel exists again.
    AudioKit::Channel second = Play();
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.setVolume(0.5f), AUDIOKIT_ERR_INVALID_HANDLE);
    EXPECT_EQ(second.isPlaying(&playing), AUDIOKIT_OK);
    EXPECT_TRUE(playing);
    m_Sound->release();
    // The sound is gone, so the fixture's pointer is cleared. TearDown releases only the system
    // and does not touch this pointer.
    m_Sound = nullptr;
    EXPECT_EQ(second.isPlaying(&playing), AUDIOKIT_ERR_INVALID_HANDLE);
    EXPECT_EQ(LevelAfter(64), 0.0f);
}

// 3D: a source on the listener's right is louder on the right; one coming closer plays higher (Doppler), one
// going away lower.
TEST_F(AudioKitTest, PositionPansAndSpeedShiftsThePitch)
{
    // One second of a 1000 Hz tone, 16 samples a period. Half a second is rendered below, so even
    // a source raised in pitch by a tenth does not reach its end.
    std::vector<float> tone(kKitRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2.0 * M_PI * 1000.0 * double(i) / kKitRate));
    const std::vector<uint8_t> wav = FloatWav(tone);
    AUDIOKIT_CREATESOUNDEXINFO exinfo;
    exinfo.length = unsigned(wav.size());
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(m_System->createSound(reinterpret_cast<const char*>(wav.data()),
                                    AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESAMPLE | AUDIOKIT_3D, &exinfo, &sound),
              AUDIOKIT_OK);
    const AUDIOKIT_VECTOR zero{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
    m_System->set3DListenerAttributes(0, &zero, &zero, &forward, &up);
    m_System->set3DSettings(1.0f, 1.0f, 1.0f);
    // Plays the tone from one place at one velocity. The attributes are set while the channel is
    // paused so they hold from the first frame, the samples are copied because the next call
    // clears the sink, and the channel is stopped so it does not mix into the next render.
    const auto render = [&](AUDIOKIT_VECTOR position, AUDIOKIT_VECTOR velocity) {
        AudioKit::Channel channel;
        m_System->playSound(-1, sound, true, &channel);
        channel.set3DAttributes(&position, &velocity);
        channel.setPaused(false);
        m_System->update();
        m_Sink->Clear();
        m_Sink->Render(kKitRate / 2);
        std::vector<float> out(m_Sink->GetSamples(), m_Sink->GetSamples() + m_Sink->GetFrameCount() * 2);
        channel.stop();
        return out;
    };
    // Counts sign changes in the left channel as a measure of pitch. It steps by two to stay on
    // left samples and starts at 2 because each is compared with the one before it.
    const auto crossings = [](const std::vector<float>& stereo) {
        int count = 0;
        for (size_t i = 2; i < stereo.size(); i += 2)
            count += (stereo[i - 2] < 0) != (stereo[i] < 0);
        return count;
    };
    const std::vector<float> right = render({1, 0, 0}, zero);
    float left = 0, rightPeak = 0;
    for (size_t i = 0; i < right.size(); i += 2)
    {
        left = std::fmax(left, std::fabs(right[i]));
        rightPeak = std::fmax(rightPeak, std::fabs(right[i + 1]));
    }
    EXPECT_GT(rightPeak, 2 * left);
    // A 1000 Hz tone crosses zero 2000 times a second, hence about 1000 times in the half second
    // rendered. At 34.7, about a tenth of the speed of sound in metres per second, the shift is
    // roughly 100 crossings, well clear of the margin of 50.
    const int still = crossings(render({0, 0, 1}, zero));
    const int closing = crossings(render({0, 0, 1}, {0, 0, -34.7f}));
    const int leaving = crossings(render({0, 0, 1}, {0, 0, 34.7f}));
    EXPECT_NEAR(still, 1000, 4);
    EXPECT_GT(closing, still + 50);
    EXPECT_LT(leaving, still - 50);
    sound->release();
}

// What the sink rendered goes to a 32-bit float WAV file that decodes back to the same samples.
TEST_F(AudioKitTest, SinkWritesWhatItRendered)
{
    // LevelAfter is not used here because it clears the sink, and the rendered frames are needed
    // for the file and the comparison.
    Play();
    m_System->update();
    m_Sink->Render(500);
    TempFolder folder;
    const std::string path = folder.Path() + "/render.wav";
    ASSERT_TRUE(m_Sink->WriteWav(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    AudioStreamInfo info;
    ASSERT_EQ(DecodeAudioData(bytes.data(), bytes.size(), 0, 1 << 20, samples, info, nullptr), 0);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, kKitRate);
    ASSERT_EQ(samples.size(), 1000u);
    // The file holds 32-bit floats, so nothing is rounded and the 500 stereo frames, 1000 samples,
    // can be compared bit for bit.
    EXPECT_EQ(std::memcmp(samples.data(), m_Sink->GetSamples(), 1000 * sizeof(float)), 0);
}
} // namespace

// Clock callback whose user pointer is the test's own variable. That variable has to live as long
// as the system may ask for the time.
double ReadTestClock(void* seconds)
{
    return *static_cast<double*>(seconds);
}

// The no-sound output plays the clock's time, a stall included (as a device would have), but none of the time it
// was suspended: a paused engine's channels resume where they stood and the next update mixes one frame's worth.
TEST(AudioKitNoSoundTest, SuspendedTimeIsNotPlayed)
{
    AudioKit::System* system = nullptr;
    ASSERT_EQ(AudioKit::System_Create(&system), AUDIOKIT_OK);
    double seconds = 0.0;
    system->setOutput(AUDIOKIT_OUTPUTTYPE_NOSOUND);
    ASSERT_EQ(system->init(8, 0, nullptr), AUDIOKIT_OK);
    system->setClockSource(&ReadTestClock, &seconds);
    int rate = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Ten seconds of sound, so the channel is still playing after the 4.6 seconds the test lets
    // pass.
    const std::vector<uint8_t> level = FloatWav(std::vector<float>(kKitRate * 10, 0.25f));
    AUDIOKIT_CREATESOUNDEXINFO exinfo;
    exinfo.length = unsigned(level.size());
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(level.data()),
                                  AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESAMPLE | AUDIOKIT_2D, &exinfo, &sound),
              AUDIOKIT_OK);
    AudioKit::Channel channel;
    ASSERT_EQ(system->playSound(-1, sound, false, &channel), AUDIOKIT_OK);
    // Returns the mixed time in seconds and the channel's position in milliseconds. The low half
    // of the clock is enough for the few seconds played here.
    const auto played = [&] {
        unsigned int hi = 0, lo = 0, position = 0;
        system->getDSPClock(&hi, &lo);
        channel.getPosition(&position, AUDIOKIT_TIMEUNIT_MS);
        return std::pair<double, unsigned>(double(lo) / rate, position);
    };
    system->update();
    seconds = 1.0;
    system->update();
    EXPECT_NEAR(played().first, 1.0, 0.001);
    seconds = 1.5;
    ASSERT_EQ(system->suspendMixer(), AUDIOKIT_OK);
    EXPECT_NEAR(played().first, 1.5, 0.001) << "the time before the pause is played when it starts";
    channel.setPaused(true);
    // Five seconds go by while suspended, from 1.5 to 6.5, and the update in between must not play
    // any of them.
    seconds = 6.5;
    system->update();
    EXPECT_NEAR(played().first, 1.5, 0.001);
    ASSERT_EQ(system->resumeMixer(), AUDIOKIT_OK);
    channel.setPaused(false);
    // Only the 0.1 seconds since resuming are added: 1.5 + 0.1 = 1.6, which is 1600 ms in the
    // channel.
    seconds = 6.6;
    system->update();
    EXPECT_NEAR(played().first, 1.6, 0.001);
    EXPECT_NEAR(played().second, 1600u, 2u) << "the channel resumed where it was paused";
    // Three seconds without an update but also without a suspension, so all of them count: 1.6 +
    // 3.0 = 4.6.
    seconds = 9.6;
    system->update();
    EXPECT_NEAR(played().first, 4.6, 0.001) << "a stall that is not a pause is played";
    sound->release();
    system->release();
}
