#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"

// Offline renders through the filters and the zones' reverb, read as numbers: impulse responses against reference
// WAVs, the low pass's level at its cutoff on a sweep, the echo's delay and decay, the reverb's decay time, and
// the wet level of a zone as the listener walks in.

namespace
{
std::vector<float> FilterRenderLeft(const std::vector<float>& stereo)
{
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i];
    return left;
}

double FilterRenderRMS(const std::vector<float>& samples, size_t begin, size_t end)
{
    double sum = 0;
    for (size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * double(samples[i]);
    return std::sqrt(sum / double(std::max<size_t>(end - begin, 1)));
}

// The 60 dB decay time of an impulse response below about 200 Hz: four one-pole low passes, then the backward
// integrated energy fitted by a line between 5 and 25 dB down.
double FilterRenderDecayTime(std::vector<float> response, int rate)
{
    const double a = 1.0 - std::exp(-2.0 * M_PI * 200.0 / rate);
    for (int pass = 0; pass < 4; ++pass)
    {
        double state = 0;
        for (float& x : response)
            x = float(state += a * (double(x) - state));
    }
    std::vector<double> energy(response.size() + 1, 0.0);
    for (size_t i = response.size(); i > 0; --i)
        energy[i - 1] = energy[i] + double(response[i - 1]) * double(response[i - 1]);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (size_t i = 0; i < response.size(); ++i)
    {
        const double level = 10.0 * std::log10(std::max(energy[i] / energy[0], 1e-30));
        if (level > -5.0 || level < -25.0)
            continue;
        const double t = double(i) / rate;
        sx += t;
        sy += level;
        sxx += t * t;
        sxy += t * level;
        ++n;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return -60.0 / slope;
}

class AudioFilterRenderTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
    // One sample of the height at the start of silence.
    AudioClip* Impulse(double seconds = 0.5, float height = 1.0f)
    {
        std::vector<float> frames(size_t(seconds * kRate), 0.0f);
        frames[0] = height;
        return Clip("Impulse", frames);
    }
    // The clip through a source carrying the filter that `add` puts on it, rendered for the frames.
    std::vector<float> Through(AudioClip* clip, const std::function<void(Orrin::GameObject*)>& add, uint32_t frames)
    {
        AudioSource* source = NewSource(clip);
        add(source->GetGameObjectPtr());
        source->Play();
        std::vector<float> out = Render(frames);
        DestroyObjectImmediately(source->GetGameObjectPtr());
        Render(0);
        return out;
    }
};

// An impulse of 0.5 (which the distortion shapes to 0.75) through each filter at its defaults (the echo shortened
// to fit, the reverb a small room), sample for sample as the references hold it.
TEST_F(AudioFilterRenderTest, ImpulseThroughEachFilter)
{
    const struct
    {
        const char* reference;
        std::function<void(Orrin::GameObject*)> add;
    } cases[] = {
        {"impulse-chorus", [&](Orrin::GameObject* g) { Add<AudioChorusFilter>(g); }},
        {"impulse-distortion", [&](Orrin::GameObject* g) { Add<AudioDistortionFilter>(g); }},
        {"impulse-echo",
         [&](Orrin::GameObject* g) {
             auto* echo = Add<AudioEchoFilter>(g);
             echo->SetValues(50, 0.5f, 1, 1);
             echo->Update();
         }},
        {"impulse-high-pass", [&](Orrin::GameObject* g) { Add<AudioHighPassFilter>(g); }},
        {"impulse-low-pass", [&](Orrin::GameObject* g) { Add<AudioLowPassFilter>(g); }},
        {"impulse-reverb",
         [&](Orrin::GameObject* g) {
             auto* reverb = Add<AudioReverbFilter>(g);
             AudioReverbFilter::Values v = reverb->GetValues();
             v.reverbPreset = 2;
             reverb->SetValues(v);
             reverb->Update();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reference);
        const std::vector<float> render = Through(Impulse(0.5, 0.5f), c.add, 4800);
        EXPECT_TRUE(MatchesAudioReference(render, c.reference, kRate));
    }
}

// The resonance-1 low pass lets a slow sweep through at full level well below its cutoff, 3 dB down at it and
// more than 20 dB down two octaves above.
TEST_F(AudioFilterRenderTest, LowPassIsThreeDecibelsDownAtItsCutoff)
{
    const double seconds = 3.0, from = 200.0, to = 5000.0;
    std::vector<float> sweep(size_t(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < sweep.size(); ++i)
    {
        const double f = from * std::pow(to / from, double(i) / double(sweep.size()));
        sweep[i] = float(0.5 * std::sin(phase));
        phase += 2.0 * M_PI * f / kRate;
    }
    const std::vector<float> out = FilterRenderLeft(Through(Clip("Sweep", sweep), [&](Orrin::GameObject* g) {
        auto* low = Add<AudioLowPassFilter>(g);
        low->SetValues(1000, 1);
        low->Update();
    }, uint32_t(sweep.size())));
    // The level in a window of 40 ms around where the sweep passes a frequency.
    auto levelAt = [&](double frequency) {
        const double t = std::log(frequency / from) / std::log(to / from);
        const size_t centre = size_t(t * double(sweep.size()));
        const size_t half = kRate / 50;
        return 20.0 * std::log10(FilterRenderRMS(out, centre - half, centre + half) / (0.5 / std::sqrt(2.0)));
    };
    EXPECT_NEAR(levelAt(300), 0.0, 0.5);
    EXPECT_NEAR(levelAt(1000), -3.0, 0.5);
    EXPECT_LT(levelAt(4000), -20.0);
}

// The echo's impulse response shows its delay between the dry impulse and the first repeat, and its decay
// ratio between repeats.
TEST_F(AudioFilterRenderTest, EchoDelayAndDecayReadBack)
{
    const std::vector<float> out = FilterRenderLeft(Through(Impulse(1.0), [&](Orrin::GameObject* g) {
        auto* echo = Add<AudioEchoFilter>(g);
        echo->SetValues(125, 0.6f, 1, 0.8f);
        echo->Update();
    }, kRate));
    std::vector<size_t> peaks;
    for (size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out[i]) > 1e-3f)
            peaks.push_back(i);
    ASSERT_GE(peaks.size(), 4u);
    EXPECT_EQ(peaks[0], 0u);
    EXPECT_FLOAT_EQ(out[peaks[0]], 1.0f) << "the dry mix";
    const double delayMs = double(peaks[1] - peaks[0]) * 1000.0 / kRate;
    EXPECT_DOUBLE_EQ(delayMs, 125.0);
    EXPECT_EQ(peaks[2] - peaks[1], peaks[1] - peaks[0]);
    EXPECT_FLOAT_EQ(out[peaks[1]], 0.8f) << "the wet mix";
    EXPECT_NEAR(out[peaks[2]] / out[peaks[1]], 0.6f, 1e-5f);
    EXPECT_NEAR(out[peaks[3]] / out[peaks[2]], 0.6f, 1e-5f);
}

// The reverb's low-frequency decay follows the preset's decay time within 10 %.
TEST_F(AudioFilterRenderTest, ReverbDecaysInItsDecayTime)
{
    for (int preset : {1, 5, 23})
    {
        SCOPED_TRACE(preset);
        const double decay = GetReverbPreset(preset).DecayTime;
        const uint32_t frames = uint32_t(std::max(1.0, decay * 1.5) * kRate);
        const std::vector<float> out = FilterRenderLeft(Through(Impulse(double(frames) / kRate + 0.1),
                                                                [&](Orrin::GameObject* g) {
                                                                    auto* reverb = Add<AudioReverbFilter>(g);
                                                                    AudioReverbFilter::Values v = reverb->GetValues();
                                                                    v.reverbPreset = preset;
                                                                    v.dryLevel = -10000;
                                                                    reverb->SetValues(v);
                                                                    reverb->Update();
                                                                },
                                                                frames));
        EXPECT_NEAR(FilterRenderDecayTime(out, kRate), decay, decay * 0.1);
    }
}

// A listener walking from outside a zone through its outer radius to its inner one hears more of the zone's
// reverb at each step, then all of it: the tail after a burst of a 3D source at the listener grows with the
// zone's weight, which is 0 outside, falls linearly between the radii and is 1 inside.
TEST_F(AudioFilterRenderTest, ZoneWetLevelRisesAsTheListenerWalksIn)
{
    Orrin::GameObject* zoneObject = Make("Zone");
    auto* zone = Add<AudioReverbZone>(zoneObject);
    AudioReverbZone::Values v = zone->GetValues();
    v.minDistance = 2;
    v.maxDistance = 6;
    v.reverbPreset = 3;
    zone->SetValues(v);
    zone->ApplyPreset();
    zone->UpdateReverb();

    Orrin::GameObject* ear = Make("Listener");
    Add<AudioListener>(ear);
    AudioSource* source = NewSource(Clip("Burst", SineFrames(300, 0.05, kRate), 1, true), ear);

    const struct
    {
        float x;
        float weight;
    } steps[] = {{10, 0}, {6, 0}, {5, 0.25f}, {4, 0.5f}, {3, 0.75f}, {2, 1}, {0, 1}};
    double previous = -1;
    float previousWeight = -1;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.x);
        T(ear).SetPosition(Vector3f(step.x, 0, 0));
        source->Play();
        const std::vector<float> out = FilterRenderLeft(Render(kRate));
        float weight = -1;
        Manager().GetAudioKitSystem()->get3DReverbMix(nullptr, &weight);
        EXPECT_NEAR(weight, step.weight, 1e-5f);
        const double tail = FilterRenderRMS(out, kRate / 10, kRate / 2);
        if (step.weight == 0)
            EXPECT_EQ(tail, 0.0);
        else if (step.weight == previousWeight)
            EXPECT_NEAR(tail, previous, previous * 1e-3) << "all of the reverb inside the inner radius";
        else
            EXPECT_GT(tail, previous) << "more reverb further in";
        previous = tail;
        previousWeight = step.weight;
    }
}
} // namespace
