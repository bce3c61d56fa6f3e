#include <gtest/gtest.h>

#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"

namespace
{
AUDIOKIT_REVERB_PROPERTIES ZoneKitProperties(AudioReverbZone& zone)
{
    AUDIOKIT_REVERB_PROPERTIES properties{};
    zone.GetKitReverb()->getProperties(&properties);
    return properties;
}

class AudioReverbZoneTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        m_Zone = Add<AudioReverbZone>(Make("Zone"));
    }
    // The values as a data file would hold them, then the load's awakening.
    void Load(const AudioReverbZone::Values& values)
    {
        m_Zone->SetValues(values);
        m_Zone->AwakeFromLoad(kDefaultAwakeFromLoad);
    }

    AudioReverbZone* m_Zone = nullptr;
};

// The radii: none below 0, the outer never inside the inner.
TEST_F(AudioReverbZoneTest, DistancesAreClamped)
{
    const struct
    {
        float minimum, maximum, clampedMinimum, clampedMaximum;
    } cases[] = {{-3, -1, 0, 0}, {20, 5, 20, 20}, {2, 8, 2, 8}};
    for (const auto& c : cases)
    {
        AudioReverbZone::Values v = m_Zone->GetValues();
        v.minDistance = c.minimum;
        v.maxDistance = c.maximum;
        m_Zone->SetValues(v);
        m_Zone->CheckConsistency();
        EXPECT_EQ(m_Zone->GetValues().minDistance, c.clampedMinimum) << c.minimum;
        EXPECT_EQ(m_Zone->GetValues().maxDistance, c.clampedMaximum) << c.maximum;
    }
}

// A new zone is preset 1 with radii 10 and 15; a preset's row replaces the reverb fields on load and is what the
// kit gets, the rolloff factor reads 0; preset 27 sends the zone's own values in the user record.
TEST_F(AudioReverbZoneTest, PresetsAndOwnValuesReachTheKit)
{
    EXPECT_EQ(m_Zone->GetValues().reverbPreset, 1);
    EXPECT_EQ(m_Zone->GetValues().minDistance, 10.0f);
    EXPECT_EQ(m_Zone->GetValues().maxDistance, 15.0f);
    EXPECT_EQ(m_Zone->GetValues().room, -1000);
    ASSERT_NE(m_Zone->GetKitReverb(), nullptr);

    AudioReverbZone::Values v = m_Zone->GetValues();
    v.reverbPreset = 23;
    v.room = 0;
    v.roomRolloffFactor = 5;
    Load(v);
    EXPECT_EQ(m_Zone->GetValues().room, -1000);
    EXPECT_EQ(m_Zone->GetValues().roomRolloffFactor, 0.0f);
    AUDIOKIT_REVERB_PROPERTIES kit = ZoneKitProperties(*m_Zone);
    EXPECT_EQ(kit.Room, -1000);
    EXPECT_EQ(kit.ModulationTime, 1.18f);
    EXPECT_EQ(kit.Reverb, 1700);

    v = m_Zone->GetValues();
    v.reverbPreset = 27;
    v.room = -300;
    v.roomHF = -50;
    v.decayTime = 4;
    v.reflections = 100;
    v.roomRolloffFactor = 5;
    Load(v);
    EXPECT_EQ(m_Zone->GetValues().roomRolloffFactor, 0.0f) << "no effect, also for the user record";
    kit = ZoneKitProperties(*m_Zone);
    EXPECT_EQ(kit.Environment, -1);
    EXPECT_EQ(kit.EnvDiffusion, 1.0f);
    EXPECT_EQ(kit.Room, -300);
    EXPECT_EQ(kit.RoomHF, -50);
    EXPECT_EQ(kit.DecayTime, 4.0f);
    EXPECT_EQ(kit.DecayLFRatio, 1.0f);
    EXPECT_EQ(kit.Reflections, 100);
    EXPECT_EQ(kit.ModulationTime, 0.25f);
    EXPECT_EQ(kit.ModulationDepth, 0.0f);
    EXPECT_EQ(kit.Flags, 0x33Fu);
}

// Moving the zone moves the kit's reverb in the same frame's audio update; a disabled zone's reverb stays but
// is inactive and no longer follows.
TEST_F(AudioReverbZoneTest, FollowsItsTransformWhileEnabled)
{
    T(m_Zone->GetGameObjectPtr()).SetPosition(Vector3f(3, 4, 5));
    Manager().Update();
    AUDIOKIT_VECTOR at{};
    float minimum = 0, maximum = 0;
    m_Zone->GetKitReverb()->get3DAttributes(&at, &minimum, &maximum);
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.y, 4.0f);
    EXPECT_EQ(at.z, 5.0f);
    EXPECT_EQ(minimum, 10.0f);
    EXPECT_EQ(maximum, 15.0f);

    m_Zone->SetEnabled(false);
    bool active = true;
    m_Zone->GetKitReverb()->getActive(&active);
    EXPECT_FALSE(active);
    T(m_Zone->GetGameObjectPtr()).SetPosition(Vector3f(0, 0, 0));
    Manager().Update();
    m_Zone->GetKitReverb()->get3DAttributes(&at, nullptr, nullptr);
    EXPECT_EQ(at.x, 3.0f);

    m_Zone->SetEnabled(true);
    m_Zone->GetKitReverb()->getActive(&active);
    EXPECT_TRUE(active);
}
} // namespace
