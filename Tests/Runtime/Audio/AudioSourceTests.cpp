#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();

class AudioSourceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
    static float PeakOf(const std::vector<float>& samples)
    {
        float peak = 0;
        for (float sample : samples)
            peak = std::fmax(peak, std::fabs(sample));
        return peak;
    }
};

// The distance gain of each rolloff: logarithmic from the minimum distance (the manager's scale stretches what
// lies beyond it), linear between minimum and maximum, and the custom curve over distance / maximum.
TEST_F(AudioSourceTest, DistanceGains)
{
    const struct
    {
        int mode;
        float minDistance, maxDistance, scale, distance, gain;
    } cases[] = {
        {0, 1, 500, 1, 2, 0.5f},    {0, 1, 500, 1, 0.5f, 1},   {0, 1, 500, 2, 2, 1.0f / 3},
        {0, 1, 500, 2, 0.5f, 1},    {1, 1, 11, 1, 6, 0.5f},    {1, 1, 11, 1, 12, 0},
        {1, 1, 11, 1, 0.5f, 1},     {1, 4, 4, 1, 9, 1},        {2, 1, 500, 1, 250, 0.5f},
        {2, 1, 500, 1, 600, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.distance << " scale " << c.scale);
        TestAudioManager::Settings settings;
        settings.rolloffScale = c.scale;
        StartAudio(settings);
        AudioSource* source = NewSource(nullptr);
        source->CheckConsistency();
        source->SetRolloffMode(c.mode);
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        EXPECT_NEAR(source->CalculateAttenuation(c.distance), c.gain, 1e-6f);
        DestroyObjectImmediately(source->GetGameObjectPtr());
    }
}

// The kit asks the source for the gain of its 3D channels: a 3D source twice its minimum distance away sounds
// at half the level it has inside that distance.
TEST_F(AudioSourceTest, ThreeDChannelsSoundAtTheSourcesGain)
{
    Add<AudioListener>(Make("Ears"));
    AudioClip* tone = Tone(440, 0.1, 0.5f, true);
    float peaks[2] = {};
    const float distances[2] = {0.5f, 2.0f};
    for (int i = 0; i < 2; ++i)
    {
        AudioSource* source = NewSource(tone);
        T(source->GetGameObjectPtr()).SetPosition(Vector3f(0, 0, distances[i]));
        source->Play();
        Render(0);
        peaks[i] = PeakOf(Render(1600));
        source->Stop(true);
    }
    EXPECT_GT(peaks[0], 0.1f);
    EXPECT_NEAR(peaks[1] / peaks[0], 0.5f, 1e-4f);
}

// What the setters store: non-finite pitches and NaN volumes are refused with an error and the old value kept,
// other values (infinite volumes too) are clamped into their ranges; the consistency check clamps pitch to -3..3 and keeps the maximum
// distance above the minimum.
TEST_F(AudioSourceTest, SettersStoreClampedValues)
{
    AudioSource* source = NewSource(Tone());
    const struct
    {
        const char* what;
        float value;
        float stored;
        const char* error;
    } pitches[] = {
        {"pitch", 3.5f, 3.5f, nullptr},
        {"pitch", kInf, 3.5f, "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
        {"pitch", -kInf, 3.5f, "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
        {"pitch", NAN, 3.5f, "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"},
        {"pitch", -5.0f, -5.0f, nullptr},
        {"volume", 0.5f, 0.5f, nullptr},
        {"volume", NAN, 0.5f, "Attempt to set volume to NaN value in AudioSource::SetVolume ignored!"},
        {"volume", kInf, 1.0f, nullptr},
        {"volume", -kInf, 0.0f, nullptr},
        {"volume", 1.5f, 1.0f, nullptr},
        {"volume", -1.0f, 0.0f, nullptr},
        {"priority", 300, 255, nullptr},
        {"priority", -3, 0, nullptr},
        {"min distance", -2, 0, nullptr},
        {"min distance", 1, 1, nullptr},
        {"max distance", 0.5f, 1, nullptr},
        {"pan", -4, -1, nullptr},
    };
    for (const auto& c : pitches)
    {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.value);
        LogCapture log;
        const std::string what = c.what;
        float stored = 0;
        if (what == "pitch")
            source->SetPitch(c.value), stored = source->GetPitch();
        else if (what == "volume")
            source->SetVolume(c.value), stored = source->GetVolume();
        else if (what == "priority")
            source->SetPriority(int(c.value)), stored = float(source->GetPriority());
        else if (what == "min distance")
            source->SetMinDistance(c.value), stored = source->GetMinDistance();
        else if (what == "max distance")
            source->SetMaxDistance(c.value), stored = source->GetMaxDistance();
        else
            source->SetPan(c.value), stored = source->GetPan();
        EXPECT_EQ(stored, c.stored);
        if (c.error)
            EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        else
            EXPECT_TRUE(log.Messages().empty());
    }
    source->SetPitch(3.5f);
    source->CheckConsistency();
    EXPECT_EQ(source->GetPitch(), 3.0f);
    EXPECT_EQ(source->GetMaxDistance(), 1.000001f);
}

// A new source, once checked, holds the default curves: rolloff (0, 1) to (1, 0), pan level 1, spread 0.
TEST_F(AudioSourceTest, NewSourceHoldsTheDefaultCurves)
{
    AudioSource* source = NewSource(nullptr);
    source->CheckConsistency();
    const auto keys = [](AnimationCurve& curve) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < curve.GetKeyCount(); ++i)
            out.emplace_back(curve.GetKey(i).time, curve.GetKey(i).value);
        return out;
    };
    using Keys = std::vector<std::pair<float, float>>;
    EXPECT_EQ(keys(source->GetCustomRolloffCurve()), (Keys{{0.0f, 1.0f}, {1.0f, 0.0f}}));
    EXPECT_EQ(keys(source->GetPanLevelCurve()), (Keys{{0.0f, 1.0f}}));
    EXPECT_EQ(keys(source->GetSpreadCurve()), (Keys{{0.0f, 0.0f}}));
}

// Playing a playing source starts it over on a new channel; of two starts asked for in one frame only the second
// is kept.
TEST_F(AudioSourceTest, PlayAgainStartsOver)
{
    AudioClip* tone = Tone(440, 0.25);
    AudioSource* source = NewSource(tone);
    source->Play();
    const std::vector<float> first = Render(1000);
    const AudioKit::Channel before = source->GetMainChannel();
    source->Play();
    EXPECT_FALSE(source->GetMainChannel() == before);
    bool playing = false;
    EXPECT_EQ(AudioKit::Channel(before).isPlaying(&playing), AUDIOKIT_ERR_INVALID_HANDLE);
    EXPECT_EQ(Render(1000), first);

    source->Play(-1.0);
    source->Play(-0.25);
    Render(0);
    EXPECT_EQ(StartTick(source->GetMainChannel()), Manager().GetDSPClock() + kRate / 4);
}

// A source whose clip ended keeps its place among the playing sources without a channel and is not playing; Play
// starts it on a new channel.
TEST_F(AudioSourceTest, EndedClipLeavesNoChannel)
{
    AudioSource* source = NewSource(Tone(440, 0.05));
    source->Play();
    Render(1600);
    // The kit forgets the ended channel in one update; the source sees that in the next.
    Render(0);
    Render(0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_TRUE(source->GetSourceNode().IsLinked());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(PeakOf(Render(400)), 0.4f);
}

// Setting the clip it has changes nothing; another clip stops the source and its one-shots.
TEST_F(AudioSourceTest, OnlyAnotherClipStopsTheSource)
{
    AudioClip* tone = Tone(440, 0.5);
    AudioSource* source = NewSource(tone);
    source->Play();
    source->PlayOneShot(*tone, 1.0f);
    Render(100);
    source->SetAudioClip(tone);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->GetOneShotCount(), 1u);
    source->SetAudioClip(Tone(660, 0.5));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(PeakOf(Render(100)), 0.0f);
}
} // namespace
