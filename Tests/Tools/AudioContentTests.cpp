#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Audio/AudioCodec.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObject.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

namespace
{
// Clips from a WAV file, a WAV tone and an Ogg Vorbis tone, and a prefab whose game object carries a source
// playing one of them and the listener.
class AudioContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "resources:\n"
                                          "  Sounds/Click: Sounds/Click.wav\n"
                                          "  Sounds/Beep: Sounds/Beep.tone\n"
                                          "  Sounds/Music: Sounds/Music.tone\n"
                                          "  Prefabs/Speaker: Prefabs/Speaker.prefab\n");
        const std::vector<uint8_t> click = EncodeTestWav(SineFrames(1000, 0.01, 8000), 1, 8000, true);
        m_Content.Write("Sounds/Click.wav", std::string(click.begin(), click.end()));
        m_Content.Write("Sounds/Click.wav.import", "{threeD: false}\n");
        m_Content.Write("Sounds/Beep.tone", "{frequency: 880, seconds: 0.25, rate: 16000}\n");
        m_Content.Write("Sounds/Music.tone", "{frequency: 220, seconds: 2, rate: 22050, channels: 2, encoding: ogg}\n");
        m_Content.Write("Sounds/Music.tone.import", "{name: Theme, loadType: CompressedInMemory}\n");
        m_Content.Write("Prefabs/Speaker.prefab",
                        "gameObjects:\n"
                        "  - name: Speaker\n"
                        "    components:\n"
                        "      - class: Transform\n"
                        "      - class: AudioSource\n"
                        "        fields: {m_audioClip: !ref Sounds/Beep.tone, m_Volume: 0.5, Loop: true,\n"
                        "                 MaxDistance: 40}\n"
                        "      - class: AudioListener\n");
    }
    ContentBuildResult Build()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }
    template <class T>
    std::vector<T*> Loaded(TestPersistentStore& store)
    {
        std::vector<T*> out;
        for (Object* object : store.LoadAll("resources.assets"))
            if (auto* typed = dynamic_pptr_cast<T>(object))
                out.push_back(typed);
        return out;
    }
    static AudioClip* Named(const std::vector<AudioClip*>& clips, const std::string& name)
    {
        for (AudioClip* clip : clips)
            if (clip->GetName() == name)
                return clip;
        return nullptr;
    }

    TempFolder m_Content;
    TempFolder m_Data;
};

// Each source becomes a clip holding a sound the kit reads, of the type, positioning and load kind its settings
// give; the prefab's source refers to its clip and keeps its fields, beside the listener.
TEST_F(AudioContentTest, BuildsClipsAndTheirComponents)
{
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(m_Data / "resources.assets")));
    const std::vector<AudioClip*> clips = Loaded<AudioClip>(store);
    const struct
    {
        const char* name;
        int type;
        bool threeD;
        int loadKind;
        int channels;
        int rate;
        int64_t frames;
    } expected[] = {
        {"Click", AudioClip::kWAV, false, AudioClip::kDecompressOnLoad, 1, 8000, 80},
        {"Beep", AudioClip::kWAV, true, AudioClip::kDecompressOnLoad, 1, 16000, 4000},
        {"Theme", AudioClip::kOGGVORBIS, true, AudioClip::kCompressedInMemory, 2, 22050, 44100},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.name);
        AudioClip* clip = Named(clips, e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetType(), e.type);
        EXPECT_EQ(clip->Is3D(), e.threeD);
        EXPECT_EQ(clip->GetLoadKind(), e.loadKind);
        AudioStreamInfo info;
        const std::vector<uint8_t>& data = clip->GetAudioData();
        ASSERT_TRUE(ProbeAudioData(data.data(), data.size(), 0, info));
        EXPECT_EQ(info.channels, e.channels);
        EXPECT_EQ(info.sampleRate, e.rate);
        EXPECT_EQ(info.frames, e.frames);
    }
    const std::vector<AudioSource*> sources = Loaded<AudioSource>(store);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->GetAudioClip(), Named(clips, "Beep"));
    EXPECT_EQ(sources[0]->GetVolume(), 0.5f);
    EXPECT_TRUE(sources[0]->GetLoop());
    EXPECT_EQ(sources[0]->GetMaxDistance(), 40.0f);
    const std::vector<AudioListener*> listeners = Loaded<AudioListener>(store);
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->GetGameObjectPtr(), sources[0]->GetGameObjectPtr());
}

// A streaming clip's bytes go to the image beside its data file, and the file holds only where they are; once no
// clip of the file streams, a rebuild takes the image away again, so the player cannot read a stale one.
TEST_F(AudioContentTest, StreamingClipsWriteTheImageBesideTheirFile)
{
    m_Content.Write("Sounds/Beep.tone.import", "{loadType: Streaming}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    const std::vector<uint8_t> image = ReadBytes(m_Data / "resources.assets.resS");
    AudioStreamInfo info;
    ASSERT_TRUE(ProbeAudioData(image.data(), image.size(), 0, info));
    EXPECT_EQ(info.sampleRate, 16000);
    EXPECT_EQ(info.frames, 4000);
    const std::vector<uint8_t> file = ReadBytes(m_Data / "resources.assets");
    EXPECT_EQ(std::search(file.begin(), file.end(), image.begin(), image.begin() + 64), file.end())
        << "the clip's bytes are not in the data file too";

    m_Content.Write("Sounds/Beep.tone.import", "{loadType: DecompressOnLoad}\n");
    result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    EXPECT_FALSE(std::filesystem::exists(m_Data / "resources.assets.resS"));
}

// A source the kit cannot read, a tone out of range and an unknown setting fail the build with the file named.
TEST_F(AudioContentTest, RefusesBadSources)
{
    const struct
    {
        const char* source;
        const char* text;
        const char* error;
    } cases[] = {
        {"Sounds/Click.wav", "RIFF but not a sound", "Sounds/Click.wav:1:1: not a WAV sound the audio kit reads"},
        {"Sounds/Beep.tone", "{frequency: 9000, rate: 16000}\n", "Sounds/Beep.tone:1:1: a tone lasts up to"},
        {"Sounds/Beep.tone", "{encoding: mp3}\n", "a tone's encoding is wav or ogg, not 'mp3'"},
        {"Sounds/Beep.tone", "{wave: pulse}\n", "a tone's wave is sine, square, triangle, saw or noise, not 'pulse'"},
        {"Sounds/Beep.tone", "{notes: \"C4 H4\"}\n", "'H4' is not a note"},
        {"Sounds/Beep.tone", "{notes: \"C4\", seconds: 2}\n", "a pattern is given by its notes and beat"},
        {"Sounds/Beep.tone", "{decay: -1}\n", "a tone lasts up to"},
        {"Sounds/Music.tone.import", "{loadType: Streamed}\n", "unknown loadType 'Streamed'"},
        {"Sounds/Click.wav.import", "{volume: 2}\n", "Sounds/Click.wav.import:1:2: unknown key 'volume'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        const std::string original = ReadWholeFile(m_Content / c.source);
        m_Content.Write(c.source, c.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
        m_Content.Write(c.source, original);
    }
}
// A pattern plays each note for its beats under its envelope, rests in silence and repeats; a sweep glides.
TEST_F(AudioContentTest, TonesPlayPatternsUnderTheirEnvelope)
{
    m_Content.Write("Build.manifest", "resources:\n"
                                      "  Sounds/Tune: Sounds/Tune.tone\n");
    m_Content.Write("Sounds/Tune.tone",
                    "{wave: square, notes: \"A4 - A5*2\", beat: 0.1, repeat: 2, rate: 8000, amplitude: 0.5, decay: 0.05}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(m_Data / "resources.assets")));
    AudioClip* clip = Named(Loaded<AudioClip>(store), "Tune");
    ASSERT_NE(clip, nullptr);
    const std::vector<uint8_t>& data = clip->GetAudioData();
    std::vector<float> samples;
    AudioStreamInfo info;
    ASSERT_EQ(DecodeAudioData(data.data(), data.size(), AUDIOKIT_SOUND_TYPE_WAV, size_t(1) << 20, samples, info, nullptr),
              0);
    // Four beats twice: A4 for 800 frames, a rest, A5 for two beats.
    ASSERT_EQ(samples.size(), 6400u);
    const auto peak = [&](size_t from, size_t to) {
        float largest = 0;
        for (size_t i = from; i < to; ++i)
            largest = std::max(largest, std::fabs(samples[i]));
        return largest;
    };
    EXPECT_NEAR(peak(0, 40), 0.5f, 0.02f);      // full at the start of a note
    EXPECT_NEAR(peak(200, 220), 0.25f, 0.02f);  // halfway through its decay
    EXPECT_EQ(peak(400, 800), 0.0f);            // decayed before the next beat
    EXPECT_EQ(peak(800, 1600), 0.0f);           // the rest
    EXPECT_NEAR(peak(1600, 1640), 0.5f, 0.02f); // A5
    EXPECT_NEAR(peak(3200, 3240), 0.5f, 0.02f); // the repeat
    // A square at 440 Hz over 8000 frames a second changes sign every 9 or 10 frames, A5 twice as often.
    const auto crossings = [&](size_t from, size_t to) {
        int count = 0;
        for (size_t i = from + 1; i < to; ++i)
            count += (samples[i] > 0) != (samples[i - 1] > 0) && samples[i] != 0 && samples[i - 1] != 0;
        return count;
    };
    EXPECT_NEAR(crossings(0, 200), 22, 1);
    EXPECT_NEAR(crossings(1600, 1800), 44, 1);
}
} // namespace
