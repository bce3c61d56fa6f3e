#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "Runtime/Web/WWW.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/MpegAudioSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A download the test feeds by hand: its bytes arrive when the test says, its progress is what the test sets.
class HandFedWWW : public WWW
{
public:
    explicit HandFedWWW(std::string url) : WWW(false, 0, 0), m_Url(std::move(url)) {}

    void Arrive(const std::vector<uint8_t>& bytes, size_t begin, size_t end)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Data.insert(m_Data.end(), bytes.begin() + std::ptrdiff_t(begin), bytes.begin() + std::ptrdiff_t(end));
    }
    void Finish() { m_Done = true; }
    float progress = 0.0f;

    const uint8_t* GetData() override { return m_Data.data(); }
    const uint8_t* GetPartialData() override { return m_Data.data(); }
    uint32_t GetSize() override { return uint32_t(m_Data.size()); }
    uint32_t GetPartialSize() override { return uint32_t(m_Data.size()); }
    double GetETA() override { return 0; }
    void LockPartialData() override { m_Lock.lock(); }
    void UnlockPartialData() override { m_Lock.unlock(); }
    void Cancel() override {}
    float GetProgress() override { return m_Done ? 1.0f : progress; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool HasDownloaded() override { return m_Done; }
    void BlockUntilDone() override {}
    int GetType() override { return kPlatformDownload; }
    bool IsDownloadDone() override { return m_Done; }

private:
    std::string m_Url;
    std::mutex m_Lock;
    std::vector<uint8_t> m_Data;
    bool m_Done = false;
};

class AudioClipTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
    void TearDown() override
    {
        AudioTest::TearDown();
        for (HandFedWWW* www : m_Downloads)
            www->Release();
    }
    HandFedWWW* Download(const char* url)
    {
        m_Downloads.push_back(new HandFedWWW(url));
        return m_Downloads.back();
    }
    AudioClip* NewClip()
    {
        auto* clip = CreateObjectFromCode<AudioClip>();
        m_Clips.push_back(clip->GetInstanceID());
        return clip;
    }
    static float PeakBetween(const std::vector<float>& stereo, size_t beginFrame, size_t endFrame)
    {
        float peak = 0;
        for (size_t i = 2 * beginFrame; i < 2 * endFrame && i < stereo.size(); ++i)
            peak = std::fmax(peak, std::fabs(stereo[i]));
        return peak;
    }

    std::vector<HandFedWWW*> m_Downloads;
};

// The type follows the lower-cased extension; a download can become a clip of every known type but Ogg Vorbis.
TEST_F(AudioClipTest, TypeFromTheExtension)
{
    const struct
    {
        const char* extension;
        int type;
        bool downloadable;
    } cases[] = {
        {"ogg", AudioClip::kOGGVORBIS, false}, {"mp3", AudioClip::kMPEG, true}, {"mp2", AudioClip::kMPEG, true},
        {"wav", AudioClip::kWAV, true},       {"it", AudioClip::kIT, true},    {"xm", AudioClip::kXM, true},
        {"s3m", AudioClip::kS3M, true},       {"mod", AudioClip::kMOD, true},  {"aiff", AudioClip::kUnknown, false},
        {"", AudioClip::kUnknown, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(AudioClip::GetAudioTypeFromExtension(c.extension), c.type);
        EXPECT_EQ(AudioClip::IsFormatSupported(c.extension), c.downloadable);
    }
    EXPECT_TRUE(AudioClip::IsFormatSupported("WAV"));
}

// What a download may become: a type from the URL (capitals too) or given, streamed or whole; Ogg Vorbis is
// refused either way, a tracker file only as a real stream, each with its own reason.
TEST_F(AudioClipTest, DownloadsThatCanBecomeClips)
{
    const struct
    {
        const char* url;
        bool realStream;
        int type;
        const char* error;
    } cases[] = {
        {"http://host/sound", false, 0,
         "Unable to determine the audio type from the URL (http://host/sound) . Please specify the type."},
        {"http://host/sound", false, AudioClip::kWAV, nullptr},
        {"http://host/LOUD.WAV", true, 0, nullptr},
        {"http://host/music.ogg", true, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/Music.OGG", false, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/music", false, AudioClip::kOGGVORBIS, "Streaming of '' on this platform is not supported"},
        {"http://host/song.xm", true, 0,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
        {"http://host/song.xm", false, 0, nullptr},
        {"http://host/song.mp3", true, 0, nullptr},
        {"http://host/song", true, AudioClip::kMOD, "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime "
                                                    "but must be fully downloaded before they can play."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        LogCapture log;
        HandFedWWW* www = Download(c.url);
        AudioClip* clip = NewClip();
        EXPECT_EQ(clip->InitStream(www, c.realStream, false, c.type), c.error == nullptr);
        EXPECT_EQ(clip->IsWWWStream(), c.error == nullptr);
        EXPECT_EQ(www->GetAudioClip(), c.error ? nullptr : clip);
        if (c.error)
            EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        else
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// A WAV download played as a real stream sounds what has arrived, waits silently for more, and plays on as it
// comes; a source on it keeps its pitch to 3.
TEST_F(AudioClipTest, RealStreamPlaysWhatHasArrived)
{
    const std::vector<uint8_t> wav = EncodeTestWav(std::vector<float>(kRate, 0.5f), 1, kRate, true);
    HandFedWWW* www = Download("http://host/level.wav");
    www->progress = 0.1f;
    const size_t quarter = 44 + kRate / 2;
    www->Arrive(wav, 0, quarter);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(www, true, false, 0));
    AudioSource* source = NewSource(clip);
    source->SetPitch(3.5f);
    EXPECT_EQ(source->GetPitch(), 3.0f);
    source->SetPitch(1.0f);
    source->Play();
    const std::vector<float> first = Render(kRate / 2);
    EXPECT_NEAR(PeakBetween(first, 0, 3000), 0.5f, 1e-3f);
    EXPECT_EQ(PeakBetween(first, kRate / 4 + 256, kRate / 2), 0.0f) << "nothing beyond what arrived";
    www->Arrive(wav, quarter, wav.size());
    www->Finish();
    const std::vector<float> rest = Render(kRate);
    EXPECT_NEAR(PeakBetween(rest, 0, 100), 0.5f, 1e-3f);
    size_t sounding = 0;
    for (size_t i = 0; i < rest.size(); i += 2)
        sounding += std::fabs(rest[i]) > 0.25f;
    EXPECT_NEAR(double(sounding), 0.75 * kRate, 300.0) << "the rest of the second, once";
}

// A download that is not a real stream becomes a clip once it is done; until then nothing plays.
TEST_F(AudioClipTest, WholeDownloadPlaysOnceDone)
{
    const std::vector<uint8_t> wav = EncodeTestWav(SineFrames(440, 0.5, kRate), 1, kRate, true);
    HandFedWWW* www = Download("http://host/tone.wav");
    www->Arrive(wav, 0, wav.size() / 2);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(www, false, false, 0));
    EXPECT_FALSE(clip->ReadyToPlay());
    www->Arrive(wav, wav.size() / 2, wav.size());
    www->Finish();
    Render(0);
    ASSERT_TRUE(clip->ReadyToPlay());
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f);
    AudioSource* source = NewSource(clip);
    source->Play();
    EXPECT_NEAR(PeakBetween(Render(kRate / 4), 0, kRate / 4), 0.5f, 0.05f);
}

// An MPEG download asked for as a real stream cannot be decoded as it arrives: nothing plays until it is done,
// then the whole of it does.
TEST_F(AudioClipTest, MpegDownloadPlaysOnceDone)
{
    const std::vector<uint8_t> mp2 = EncodeTestMp2(SineFrames(440, 0.5, kRate, 1, 0.5f), kRate);
    ASSERT_FALSE(mp2.empty());
    HandFedWWW* www = Download("http://host/theme.mp2");
    www->Arrive(mp2, 0, mp2.size() / 2);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(www, true, false, 0));
    EXPECT_EQ(clip->GetType(), AudioClip::kMPEG);
    EXPECT_FALSE(clip->ReadyToPlay());
    www->Arrive(mp2, mp2.size() / 2, mp2.size());
    www->Finish();
    Render(0);
    ASSERT_TRUE(clip->ReadyToPlay());
    EXPECT_NEAR(clip->GetLength(), 0.5f, 0.1f);
    AudioSource* source = NewSource(clip);
    source->Play();
    EXPECT_NEAR(PeakBetween(Render(kRate / 4), 0, kRate / 4), 0.5f, 0.05f);
}

// The kit's file callbacks over a download: an unknown total reads as the largest size, a seek past what arrived
// fails, a read past it waits, a read at its end is short.
TEST_F(AudioClipTest, DownloadFileCallbacks)
{
    HandFedWWW* www = Download("http://host/a.wav");
    unsigned int size = 0;
    void* handle = nullptr;
    void* user = nullptr;
    const char* name = reinterpret_cast<const char*>(static_cast<WWW*>(www));
    EXPECT_EQ(WWWAudioFileOpen(name, 0, &size, &handle, &user), AUDIOKIT_ERR_NOTREADY);
    const std::vector<uint8_t> bytes(100, 7);
    www->Arrive(bytes, 0, 40);
    ASSERT_EQ(WWWAudioFileOpen(name, 0, &size, &handle, &user), AUDIOKIT_OK);
    EXPECT_EQ(size, 0xFFFFFFFFu);
    EXPECT_EQ(WWWAudioFileSeek(handle, 41, user), AUDIOKIT_ERR_FILE_COULDNOTSEEK);
    EXPECT_EQ(WWWAudioFileSeek(handle, 30, user), AUDIOKIT_OK);
    uint8_t buffer[32] = {};
    unsigned int read = 0;
    EXPECT_EQ(WWWAudioFileRead(handle, buffer, 32, &read, user), AUDIOKIT_ERR_FILE_EOF);
    EXPECT_EQ(read, 10u);
    EXPECT_EQ(buffer[9], 7);
    www->Arrive(bytes, 40, 100);
    EXPECT_EQ(WWWAudioFileRead(handle, buffer, 32, &read, user), AUDIOKIT_OK);
    EXPECT_EQ(read, 32u);
    EXPECT_EQ(WWWAudioFileClose(handle, user), AUDIOKIT_OK);

    www->progress = 0.25f;
    ASSERT_EQ(WWWAudioFileOpen(name, 0, &size, &handle, &user), AUDIOKIT_OK);
    EXPECT_EQ(size, 400u) << "the total estimated from the progress";
    WWWAudioFileClose(handle, user);
}

// The kit mode of a clip from its load kind and type: a compressed Ogg Vorbis clip streams from memory, an MPEG
// one is a compressed sample with accurate time.
TEST_F(AudioClipTest, ModeFromLoadKindAndType)
{
    const uint32_t common = AUDIOKIT_LOOP_NORMAL | AUDIOKIT_SOFTWARE | AUDIOKIT_MPEGSEARCH |
                            AUDIOKIT_3D_CUSTOMROLLOFF | AUDIOKIT_2D;
    const struct
    {
        int loadKind;
        int type;
        uint32_t added;
    } cases[] = {
        {AudioClip::kDecompressOnLoad, AudioClip::kWAV, AUDIOKIT_OPENMEMORY},
        {AudioClip::kCompressedInMemory, AudioClip::kOGGVORBIS, 0x880},
        {AudioClip::kCompressedInMemory, AudioClip::kMPEG, 0xA00 | AUDIOKIT_ACCURATETIME},
        {AudioClip::kCompressedInMemory, AudioClip::kWAV, 0xA00},
        {AudioClip::kDecompressOnLoad, AudioClip::kXM, AUDIOKIT_OPENMEMORY | AUDIOKIT_ACCURATETIME},
    };
    const std::vector<uint8_t> wav = EncodeTestWav(std::vector<float>(160, 0.1f), 1, kRate);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.loadKind << " " << c.type);
        LogCapture quiet;
        AudioClip* clip = NewClip();
        clip->SetData(wav.data(), wav.size(), false, false, c.loadKind, false, c.type, 0);
        EXPECT_EQ(clip->GetMode(), common | c.added);
    }
}

// Overlapping plays of a streaming clip each get a stream instance of their own; a play after one has stopped
// takes that instance again. The length is the kit's, in seconds.
TEST_F(AudioClipTest, StreamInstancesAreReused)
{
    // 500 Hz: starts a whole number of its 32-frame periods apart add up in phase.
    const std::vector<uint8_t> ogg = EncodeTestOgg(SineFrames(500, 2.5, kRate), 1, kRate);
    AudioClip* clip = NewTestClip("Music", ogg, false, AudioClip::kCompressedInMemory, AudioClip::kOGGVORBIS);
    m_Clips.push_back(clip->GetInstanceID());
    EXPECT_FLOAT_EQ(clip->GetLength(), 2.5f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i)
    {
        sources.push_back(NewSource(clip));
        sources.back()->Play();
        Render(96);
    }
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    sources[1]->Stop(true);
    Render(0);
    NewSource(clip)->Play();
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    Render(96);
    const std::vector<float> mix = Render(800);
    EXPECT_GT(PeakBetween(mix, 0, 800), 1.4f) << "three streams sound at once";
}
} // namespace
