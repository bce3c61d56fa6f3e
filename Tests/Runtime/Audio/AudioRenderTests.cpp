#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Tests/Runtime/Audio/AudioTestFixture.h"

// Offline renders of sources, checked two ways: against what the signal must be (its length, its cycles, its
// level, sums and time reversal of other renders), and sample for sample against reference WAVs under
// Tests/Fixtures/audio, which catch any other change of the mix. A mismatch writes the actual render into the
// build's "audio-test-output" folder; references are made once from such a render, checked and committed.

namespace
{
std::vector<float> Left(const std::vector<float>& stereo)
{
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i];
    return left;
}

// One past the last frame louder than the floor.
size_t SoundingLength(const std::vector<float>& samples)
{
    for (size_t i = samples.size(); i > 0; --i)
        if (std::fabs(samples[i - 1]) > 1e-6f)
            return i;
    return 0;
}

int SignChanges(const std::vector<float>& samples, size_t end)
{
    int changes = 0;
    for (size_t i = 1; i < end; ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

float Peak(const std::vector<float>& samples, size_t begin, size_t end)
{
    float peak = 0;
    for (size_t i = begin; i < end && i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

float LargestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return INFINITY;
    float largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

class AudioRenderTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
    // The tone played alone at pitch 1 from its start, for comparisons.
    std::vector<float> Plain(AudioClip* clip, uint32_t frames)
    {
        AudioSource* source = NewSource(clip);
        source->Play();
        std::vector<float> out = Render(frames);
        source->Stop(true);
        Render(0);
        return out;
    }
};

// A quarter-second 440 Hz tone keeps its 110 cycles and its level at every pitch; the pitch sets how long it
// sounds, and a negative pitch plays it from its end, the exact reverse of pitch 1.
TEST_F(AudioRenderTest, ToneAtPitchesOneTwoHalfAndBackwards)
{
    AudioClip* tone = Tone(440, 0.25);
    const uint32_t frames = 9600;
    const std::vector<float> forward = Left(Plain(tone, frames));
    const struct
    {
        float pitch;
        const char* reference;
    } cases[] = {{1, "tone-pitch-1"}, {2, "tone-pitch-2"}, {0.5f, "tone-pitch-0.5"}, {-1, "tone-pitch-minus-1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = NewSource(tone);
        source->SetPitch(c.pitch);
        source->Play();
        const std::vector<float> stereo = Render(frames);
        source->Stop(true);
        const std::vector<float> left = Left(stereo);
        const size_t sounding = SoundingLength(left);
        EXPECT_NEAR(double(sounding), 4000.0 / std::fabs(c.pitch), 3.0);
        EXPECT_NEAR(SignChanges(left, sounding), 220, 2);
        EXPECT_NEAR(Peak(left, 0, sounding), 0.5f, 0.01f);
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_EQ(stereo[2 * i + 1], left[i]) << "both sides carry the centred source alike, frame " << i;
        if (c.pitch < 0)
        {
            std::vector<float> reversed(forward.begin(), forward.begin() + 4000);
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_LT(LargestDifference(std::vector<float>(left.begin(), left.begin() + 4000), reversed), 1e-6f);
        }
        EXPECT_TRUE(MatchesAudioReference(stereo, c.reference, kRate));
    }
}

// A looping clip of a whole number of cycles crosses its end without a seam: after one clip length the render
// repeats itself sample for sample.
TEST_F(AudioRenderTest, LoopCrossesItsEnd)
{
    AudioSource* source = NewSource(Tone(440, 0.1));
    source->SetLoop(true);
    source->Play();
    const std::vector<float> stereo = Render(4000);
    const std::vector<float> left = Left(stereo);
    EXPECT_GT(Peak(left, 3600, 4000), 0.45f);
    float seam = 0;
    for (size_t i = 1600; i < left.size(); ++i)
        seam = std::max(seam, std::fabs(left[i] - left[i - 1600]));
    EXPECT_LT(seam, 1e-6f);
    EXPECT_TRUE(MatchesAudioReference(stereo, "loop-crossing-end", kRate));
}

// Two sources mix as the sum of each played alone, each at its own volume.
TEST_F(AudioRenderTest, TwoSourcesMixAsTheirSum)
{
    AudioClip* low = Tone(440, 0.25);
    AudioClip* high = Tone(660, 0.25);
    AudioSource* a = NewSource(low);
    AudioSource* b = NewSource(high);
    a->SetVolume(0.5f);
    b->SetVolume(0.25f);
    a->Play();
    const std::vector<float> aloneA = Render(4800);
    a->Stop(true);
    b->Play();
    const std::vector<float> aloneB = Render(4800);
    b->Stop(true);
    a->Play();
    b->Play();
    const std::vector<float> mixed = Render(4800);
    std::vector<float> sum(aloneA.size());
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = aloneA[i] + aloneB[i];
    EXPECT_LT(LargestDifference(mixed, sum), 1e-6f);
    EXPECT_NEAR(Peak(aloneA, 0, aloneA.size()), 0.25f, 0.01f);
    EXPECT_NEAR(Peak(aloneB, 0, aloneB.size()), 0.125f, 0.01f);
    EXPECT_TRUE(MatchesAudioReference(mixed, "two-sources", kRate));
}

// A one-shot at scale 0.5 on a source of volume 0.8 plays at 0.4, keeps its factor when the source volume
// changes, and plays once although the source loops.
TEST_F(AudioRenderTest, OneShotsScaleTheSourceVolume)
{
    AudioClip* tone = Tone(440, 0.25);
    const std::vector<float> plain = Plain(tone, 6000);
    AudioSource* source = NewSource(nullptr);
    source->SetVolume(0.8f);
    source->SetLoop(true);
    source->PlayOneShot(*tone, 0.5f);
    std::vector<float> render = Render(2000);
    source->SetVolume(0.5f);
    const std::vector<float> rest = Render(4000);
    render.insert(render.end(), rest.begin(), rest.end());
    ASSERT_EQ(render.size(), plain.size());
    float wrong = 0;
    for (size_t i = 0; i < render.size(); ++i)
        wrong = std::max(wrong, std::fabs(render[i] - plain[i] * (i < 4000 ? 0.4f : 0.25f)));
    EXPECT_LT(wrong, 1e-6f);
    EXPECT_EQ(SoundingLength(Left(render)), SoundingLength(Left(plain)));
    EXPECT_TRUE(MatchesAudioReference(render, "one-shot-half-on-0.8", kRate));
}

// A paused source is silent and, played again, goes on from where it stopped.
TEST_F(AudioRenderTest, PausedThenResumedGoesOnWhereItStopped)
{
    AudioClip* tone = Tone(440, 0.25);
    const std::vector<float> plain = Plain(tone, 5000);
    AudioSource* source = NewSource(tone);
    source->Play();
    std::vector<float> render = Render(1000);
    source->Pause();
    const std::vector<float> paused = Render(800);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const std::vector<float> resumed = Render(4000);
    EXPECT_EQ(Peak(paused, 0, paused.size()), 0.0f);
    std::vector<float> expected(plain.begin(), plain.begin() + 2000);
    expected.insert(expected.end(), plain.begin() + 2000, plain.end());
    render.insert(render.end(), resumed.begin(), resumed.end());
    EXPECT_LT(LargestDifference(render, expected), 1e-6f);
    render.insert(render.begin() + 2000, paused.begin(), paused.end());
    EXPECT_TRUE(MatchesAudioReference(render, "pause-resume", kRate));
}
} // namespace
