/*
 * Checks the path of filter settings from a component's stored fields to the DSP that the kit
 * runs. Values are stored by the setters, clamped by CheckConsistency and pushed by Update or by
 * enabling; most tests then read them back from the DSP itself instead of trusting the component.
 * The fixture starts the kit and makes one source without a clip, and filters are added to that
 * source's game object. Expected parameter lists follow the kit's parameter indices, which for the
 * reverb differ from the field order of its Values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The DSP parameters of a filter, read back from the kit.
std::vector<float> FilterParameters(AudioFilter& filter)
{
    // Stays empty when the filter has no DSP or the count can't be read, so comparing the whole
    // vector then fails on its size instead of dereferencing null.
    std::vector<float> values;
    AudioKit::DSP* dsp = filter.GetDSP();
    int count = 0;
    if (!dsp || dsp->getNumParameters(&count) != AUDIOKIT_OK)
        return values;
    for (int i = 0; i < count; ++i)
    {
        float value = 0;
        dsp->getParameter(i, &value);
        values.push_back(value);
    }
    return values;
}

// The filter must already have a DSP, as the pointer is used unchecked; a disabled filter still
// qualifies, because disabling keeps its DSP.
bool FilterBypassed(AudioFilter& filter)
{
    bool bypass = false;
    filter.GetDSP()->getBypass(&bypass);
    return bypass;
}

class AudioFilterTest : public AudioTest
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture is set up first, then the kit is started, and only
        // then is the source created in it.
        AudioTest::SetUp();
        StartAudio();
        m_Source = NewSource(nullptr);
    }
    // Every call adds to the same game object, so filters pile up on one source within a test
    // unless they are destroyed.
    template <class T>
    T* AddFilter()
    {
        return Add<T>(m_Source->GetGameObjectPtr());
    }

    // Made anew for each test. It has no clip, which the custom filter test depends on.
    AudioSource* m_Source = nullptr;
};

// Each filter's defaults reach its DSP in full when it is enabled; what the kit holds past them (the chorus
// feedback, the echo's channel count) stays at the kit's default.
TEST_F(AudioFilterTest, DefaultsArePushedOnEnable)
{
    const struct
    {
        const char* name;
        // Adding is deferred to the loop, so that each filter exists only during its own case.
        std::function<AudioFilter*()> add;
        int type;
        // Compared exactly and by length, so a parameter the kit gains or loses fails the case as
        // well as a changed default.
        std::vector<float> parameters;
    } cases[] = {
        {"chorus", [&] { return AddFilter<AudioChorusFilter>(); }, AUDIOKIT_DSP_TYPE_CHORUS,
         {0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f, 0.0f}},
        {"distortion", [&] { return AddFilter<AudioDistortionFilter>(); }, AUDIOKIT_DSP_TYPE_DISTORTION, {0.5f}},
        {"echo", [&] { return AddFilter<AudioEchoFilter>(); }, AUDIOKIT_DSP_TYPE_ECHO, {500.0f, 0.5f, 0.0f, 1.0f, 1.0f}},
        {"high pass", [&] { return AddFilter<AudioHighPassFilter>(); }, AUDIOKIT_DSP_TYPE_HIGHPASS, {5000.0f, 1.0f}},
        {"low pass", [&] { return AddFilter<AudioLowPassFilter>(); }, AUDIOKIT_DSP_TYPE_LOWPASS, {5000.0f, 1.0f}},
        {"reverb", [&] { return AddFilter<AudioReverbFilter>(); }, AUDIOKIT_DSP_TYPE_SFXREVERB,
         {0.0f, 0.0f, 0.0f, 1.0f, 0.5f, -10000.0f, 0.0f, 0.0f, 0.04f, 100.0f, 100.0f, 5000.0f, 0.0f, 250.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioFilter* filter = c.add();
        ASSERT_NE(filter, nullptr);
        // Fatal, since the lines below dereference the DSP.
        ASSERT_NE(filter->GetDSP(), nullptr) << "an enabled filter on an active game object has its DSP";
        int type = 0;
        filter->GetDSP()->getType(&type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(FilterParameters(*filter), c.parameters);
        EXPECT_FALSE(FilterBypassed(*filter));
        // Removes the filter before the next case adds its own to the same game object.
        DestroyObjectImmediately(filter);
    }
}

// CheckConsistency clamps every stored parameter into its range, from both sides.
TEST_F(AudioFilterTest, ConsistencyClampsEveryParameter)
{
    auto* chorus = AddFilter<AudioChorusFilter>();
    // The four mixes alternate sides, so -1, 2, -3, 4 become 0, 1, 0, 1. Delay 0.05 rises to 0.1,
    // while rate 25 and depth 7 drop to 20 and 1.
    chorus->SetValues(-1, 2, -3, 4, 0.05f, 25, 7);
    chorus->CheckConsistency();
    EXPECT_EQ((std::vector<float>{chorus->GetDryMix(), chorus->GetWetMix1(), chorus->GetWetMix2(),
                                  chorus->GetWetMix3(), chorus->GetDelay(), chorus->GetRate(), chorus->GetDepth()}),
              (std::vector<float>{0, 1, 0, 1, 0.1f, 20, 1}));
    // Tries the opposite bounds for the last three: 500 drops to 100, and -2 and -1 rise to 0.
    chorus->SetValues(0.5f, 0.5f, 0.5f, 0.5f, 500, -2, -1);
    chorus->CheckConsistency();
    EXPECT_EQ(chorus->GetDelay(), 100.0f);
    EXPECT_EQ(chorus->GetRate(), 0.0f);
    EXPECT_EQ(chorus->GetDepth(), 0.0f);

    auto* distortion = AddFilter<AudioDistortionFilter>();
    distortion->SetDistortionLevel(3);
    distortion->CheckConsistency();
    EXPECT_EQ(distortion->GetDistortionLevel(), 1.0f);

    auto* echo = AddFilter<AudioEchoFilter>();
    const struct
    {
        uint32_t delay;
        uint32_t clamped;
    } delays[] = {{3, 10}, {0x80000000u, 10}, {0xFFFFFFFFu, 10}, {6000, 5000}, {1234, 1234}};
    for (const auto& d : delays)
    {
        echo->SetValues(d.delay, 2, -1, 5);
        echo->CheckConsistency();
        EXPECT_EQ(echo->GetDelay(), d.clamped) << d.delay;
        EXPECT_EQ(echo->GetDecayRatio(), 1.0f);
        EXPECT_EQ(echo->GetDryMix(), 0.0f);
        EXPECT_EQ(echo->GetWetMix(), 1.0f);
    }
    // Clamping has to come before Update here, or the DSP would be handed a value far from the 10
    // expected.
    echo->SetValues(0x80000000u, 0.5f, 1, 1);
    echo->CheckConsistency();
    echo->Update();
    EXPECT_EQ(FilterParameters(*echo)[AUDIOKIT_DSP_ECHO_DELAY], 10.0f) << "pushed as a float of the clamped delay";

    // The casts give the list one element type; the concrete class is recovered inside the loop
    // because the two filters' setters and getters are reached through it.
    for (AudioFilter* pass : {static_cast<AudioFilter*>(AddFilter<AudioHighPassFilter>()),
                              static_cast<AudioFilter*>(AddFilter<AudioLowPassFilter>())})
    {
        if (auto* high = dynamic_cast<AudioHighPassFilter*>(pass))
        {
            high->SetValues(1, 0);
            high->CheckConsistency();
            EXPECT_EQ(high->GetCutoffFrequency(), 10.0f);
            EXPECT_EQ(high->GetResonanceQ(), 1.0f);
            high->SetValues(50000, 11);
            high->CheckConsistency();
            EXPECT_EQ(high->GetCutoffFrequency(), 22000.0f);
            EXPECT_EQ(high->GetResonanceQ(), 10.0f);
        }
        else if (auto* low = dynamic_cast<AudioLowPassFilter*>(pass))
        {
            low->SetValues(50000, 0.5f);
            low->CheckConsistency();
            EXPECT_EQ(low->GetCutoffFrequency(), 22000.0f);
            EXPECT_EQ(low->GetResonanceQ(), 1.0f);
        }
    }

    auto* reverb = AddFilter<AudioReverbFilter>();
    // The values stand in the order of the expected list below, with the preset last. It is 27,
    // which selects no row, so the comparison sees the clamped input and not a preset's values.
    AudioReverbFilter::Values v{1,     1,     1,    -5,    0,     5,      -20000, 3000,
                                1,     -1,    101,  1,     1,     20000,  -7,     27};
    reverb->SetValues(v);
    reverb->CheckConsistency();
    const AudioReverbFilter::Values& r = reverb->GetValues();
    EXPECT_EQ((std::vector<float>{r.dryLevel, r.room, r.roomHF, r.roomRolloff, r.decayTime, r.decayHFRatio,
                                  r.reflectionsLevel, r.reverbLevel, r.reverbDelay, r.diffusion, r.density,
                                  r.hfReference, r.roomLF, r.lfReference, r.reflectionsDelay}),
              (std::vector<float>{0, 0, 0, -5, 0.1f, 2, -10000, 2000, 0.1f, 0, 100, 20, 0, 10000, -7}))
        << "the room rolloff and the reflections delay are not clamped";
}

// A reset low pass holds one key at level 1 − 5000 / 22000; CheckConsistency adds the key of the cutoff to an
// empty curve.
TEST_F(AudioFilterTest, LowPassCurveGetsItsKey)
{
    auto* low = AddFilter<AudioLowPassFilter>();
    // A reference to the filter's own curve: removing the key below empties the filter's curve,
    // and the key added later shows up through it.
    AnimationCurve& curve = low->GetCustomLowpassLevelCurve();
    ASSERT_EQ(curve.GetKeyCount(), 1);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_NEAR(curve.GetKey(0).value, 0.7727f, 1e-4f);
    curve.RemoveKeys(0, 1);
    // A cutoff of 11000 gives 1 − 11000 / 22000 = 0.5, well apart from the 0.7727 of the removed
    // key, so a leftover key can't pass.
    low->SetValues(11000, 1);
    low->CheckConsistency();
    ASSERT_EQ(curve.GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(curve.GetKey(0).value, 0.5f);
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
}

// Disabling keeps the DSP where it is but bypassed; enabling pushes the current parameters again.
TEST_F(AudioFilterTest, DisabledIsBypassedAndEnablingPushesAgain)
{
    auto* distortion = AddFilter<AudioDistortionFilter>();
    AudioKit::DSP* dsp = distortion->GetDSP();
    ASSERT_NE(dsp, nullptr);
    distortion->SetEnabled(false);
    EXPECT_EQ(distortion->GetDSP(), dsp);
    EXPECT_TRUE(FilterBypassed(*distortion));
    // Written straight to the DSP as a marker. Any push made while the filter is disabled would
    // replace 0.9 with the component's level.
    dsp->setParameter(AUDIOKIT_DSP_DISTORTION_LEVEL, 0.9f);
    distortion->SetDistortionLevel(0.25f);
    EXPECT_EQ(FilterParameters(*distortion)[0], 0.9f) << "no push while disabled";
    distortion->SetEnabled(true);
    EXPECT_FALSE(FilterBypassed(*distortion));
    EXPECT_EQ(FilterParameters(*distortion)[0], 0.25f);
}

// A preset row sets the pushed reverb whatever the fields held; the dry level and reflections delay stay the
// component's. A preset of 27 pushes the fields themselves.
TEST_F(AudioFilterTest, ReverbPresetOverridesItsFields)
{
    auto* reverb = AddFilter<AudioReverbFilter>();
    // A copy, so the fields not set below keep their defaults. Room, roomHF and decay time are
    // given values unlike the row's, so the result shows which side won.
    AudioReverbFilter::Values v = reverb->GetValues();
    v.room = 0;
    v.roomHF = 0;
    v.decayTime = 7;
    v.dryLevel = -300;
    v.reflectionsDelay = 0.05f;
    v.reverbPreset = 1;
    reverb->SetValues(v);
    reverb->Update();
    const std::vector<float> row1 = FilterParameters(*reverb);
    // The DSP order has no room rolloff and puts the reflections delay seventh: -300 and 0.05 come
    // from the component, the rest from the row.
    EXPECT_EQ(row1, (std::vector<float>{-300, -1000, -100, 1.49f, 0.83f, -2602, 0.05f, 200, 0.011f, 100, 100, 5000, 0,
                                        250}));
    EXPECT_EQ(reverb->GetValues().room, -1000.0f) << "the row is copied into the fields";

    // Read again because applying the row changed the fields; the older copy would bring back the
    // values from before it.
    v = reverb->GetValues();
    v.reverbPreset = 27;
    v.room = -500;
    v.decayTime = 3;
    reverb->SetValues(v);
    reverb->Update();
    const std::vector<float> own = FilterParameters(*reverb);
    EXPECT_EQ(own[AUDIOKIT_DSP_SFXREVERB_ROOM], -500.0f);
    EXPECT_EQ(own[AUDIOKIT_DSP_SFXREVERB_DECAYTIME], 3.0f);

    // The copy still holds a room of -500, so reading that value back shows that no row replaced
    // it.
    v.reverbPreset = -4;
    reverb->SetValues(v);
    reverb->Update();
    EXPECT_EQ(FilterParameters(*reverb)[AUDIOKIT_DSP_SFXREVERB_ROOM], -500.0f) << "a negative preset is no row";
}

// A source without a clip plays only a script filter; a built-in first filter is refused with a warning that
// names the game object.
TEST_F(AudioFilterTest, OnlyCustomFiltersPlayWithoutAClip)
{
    AddFilter<AudioChorusFilter>();
    // Capturing starts after the filter is added, so the message found comes from Play.
    LogCapture log;
    m_Source->Play();
    EXPECT_TRUE(log.Contains("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                             "audiosource (Source)."));
    // The refusal leaves no channel behind, so nothing was started.
    EXPECT_TRUE(m_Source->GetMainChannel().IsNull());
}

// The kit going away releases every filter's DSP, also one on a game object with no source; the next request
// makes it again.
TEST_F(AudioFilterTest, KitShutdownReleasesFilterDSPs)
{
    auto* echo = AddFilter<AudioEchoFilter>();
    ASSERT_NE(echo->GetDSP(), nullptr);
    Manager().CloseAudioKit();
    // The component outlives the kit, so its pointer must be cleared and not left on a released
    // DSP.
    EXPECT_EQ(echo->GetDSP(), nullptr);
    ASSERT_TRUE(Manager().InitAudioKit());
    // GetDSP only reports the current DSP; this call is the one that makes a missing one, and it
    // needs the kit running again.
    EXPECT_NE(echo->GetOrCreateDSP(), nullptr);
}
} // namespace
