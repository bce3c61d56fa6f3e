#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Names are made with append, not `std::string(kFile) + ...`: g++ 12 takes the sum's move for a copy past the
// temporary's inline buffer (a false -Warray-bounds inside the standard headers).
constexpr const char* kFile = "sharedassets0.assets";

// Clips written into a data file as the data builder writes them and read back by the persistent manager, so
// a clip that streams takes its bytes from the file's streamed-resource image on disk.
class AudioClipStreamingTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        m_PreviousBase = GetBaseDirectory();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    void TearDown() override
    {
        AudioTest::TearDown();
        DeletePersistentManager();
        if (m_PreviousBase.empty())
            ClearBaseDirectory();
        else
            SetBaseDirectory(m_PreviousBase);
    }
    // Writes one clip per load kind of the same bytes (local IDs 1 on) and loads them back.
    std::vector<AudioClip*> WriteAndLoad(const std::vector<uint8_t>& bytes, const std::vector<int>& loadKinds,
                                         bool streamedResources = true, int type = AudioClip::kWAV)
    {
        DataFileSet build;
        build.GetFile(kFile).SetWritesStreamedResources(streamedResources);
        for (size_t i = 0; i < loadKinds.size(); ++i)
        {
            auto* clip = CreateObjectFromCode<AudioClip>();
            clip->SetName(("Clip" + std::to_string(i)).c_str());
            clip->SetSourceData(bytes, type, AUDIOKIT_SOUND_FORMAT_PCMFLOAT, false, loadKinds[i]);
            build.Add(kFile, *clip, int32_t(i + 1));
        }
        EXPECT_TRUE(build.WriteAll(m_Folder.Path()));
        build.DestroyObjects();
        std::vector<AudioClip*> clips;
        for (size_t i = 0; i < loadKinds.size(); ++i)
        {
            auto* clip = static_cast<AudioClip*>(
                ResolveObjectPPtr(GetPersistentManager()->LookupInstanceID(kFile, int(i + 1))));
            EXPECT_NE(clip, nullptr);
            if (clip)
                m_Clips.push_back(clip->GetInstanceID());
            clips.push_back(clip);
        }
        return clips;
    }
    std::vector<float> Play(AudioClip* clip, bool loop, uint32_t frames)
    {
        AudioSource* source = NewSource(clip);
        source->SetLoop(loop);
        source->Play();
        std::vector<float> mix = Render(frames);
        source->Stop(true);
        Render(0);
        return mix;
    }

    TempFolder m_Folder;
    std::string m_PreviousBase;
};

// A streamed clip keeps its bytes on disk, in the image beside the data file, and plays from there the very
// samples the same bytes give decoded whole, through the end and, looping, around to its start again; its
// length is known before it plays, for Ogg Vorbis too.
TEST_F(AudioClipStreamingTest, StreamFromDiskPlaysTheWholeClipsSamples)
{
    const std::vector<float> tone = SineFrames(440, 0.75, kRate, 1, 0.4f);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int type;
        int wholeKind;
    } cases[] = {
        {"wav", EncodeTestWav(tone, 1, kRate), AudioClip::kWAV, AudioClip::kDecompressOnLoad},
        {"ogg", EncodeTestOgg(tone, 1, kRate), AudioClip::kOGGVORBIS, AudioClip::kDecompressOnLoad},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<AudioClip*> clips =
            WriteAndLoad(c.bytes, {c.wholeKind, AudioClip::kStreamFromDisk}, true, c.type);
        ASSERT_TRUE(clips[0] && clips[1]);
        AudioClip& whole = *clips[0];
        AudioClip& streamed = *clips[1];

        std::string image;
        ASSERT_TRUE(ReadFileToString(image, JoinPath(m_Folder.Path(), std::string(kFile).append(".resS"))));
        EXPECT_EQ(image, std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(streamed.GetLoadKind(), AudioClip::kStreamFromDisk);
        EXPECT_TRUE(streamed.GetAudioData().empty()) << "the bytes stay on disk";
        EXPECT_FALSE(streamed.GetStreamedResourcePath().empty());
        EXPECT_EQ(streamed.GetFrequency(), kRate);
        EXPECT_FLOAT_EQ(streamed.GetLength(), 0.75f);

        for (bool loop : {false, true})
        {
            SCOPED_TRACE(loop ? "looping" : "once");
            // Past the clip's 12,000 frames: a loop comes round, a single play falls silent.
            const std::vector<float> expected = Play(&whole, loop, 20000);
            const std::vector<float> actual = Play(&streamed, loop, 20000);
            ASSERT_EQ(actual.size(), expected.size());
            float worst = 0, loudest = 0;
            for (size_t i = 0; i < expected.size(); ++i)
            {
                worst = std::fmax(worst, std::fabs(actual[i] - expected[i]));
                loudest = std::fmax(loudest, std::fabs(expected[i]));
            }
            EXPECT_GT(loudest, 0.1f);
            EXPECT_LT(worst, 1e-6f);
        }
        for (int id : m_Clips)
            DestroyObjectImmediately(Object::IDToPointer(id));
        m_Clips.clear();
        DeletePersistentManager();
        InitPersistentManager();
    }
}

// Where no image goes with the file (a bundle), a streaming clip keeps its bytes in place and still plays; an
// image cut short under a clip loads it without sound instead of reading past the image's end.
TEST_F(AudioClipStreamingTest, InPlaceWithoutAnImageAndRefusedWhenTheImageIsCut)
{
    const std::vector<uint8_t> wav = EncodeTestWav(SineFrames(440, 0.25, kRate, 1, 0.4f), 1, kRate);
    {
        const std::vector<AudioClip*> clips = WriteAndLoad(wav, {AudioClip::kStreamFromDisk}, false);
        ASSERT_TRUE(clips[0]);
        EXPECT_FALSE(FileExists(JoinPath(m_Folder.Path(), std::string(kFile).append(".resS"))));
        EXPECT_TRUE(clips[0]->GetStreamedResourcePath().empty());
        const std::vector<float> mix = Play(clips[0], false, 2000);
        EXPECT_GT(*std::max_element(mix.begin(), mix.end()), 0.3f);
        for (int id : m_Clips)
            DestroyObjectImmediately(Object::IDToPointer(id));
        m_Clips.clear();
    }
    DeletePersistentManager();
    InitPersistentManager();
    DataFileSet build;
    build.GetFile(kFile).SetWritesStreamedResources(true);
    auto* clip = CreateObjectFromCode<AudioClip>();
    clip->SetSourceData(wav, AudioClip::kWAV, AUDIOKIT_SOUND_FORMAT_PCMFLOAT, false, AudioClip::kStreamFromDisk);
    build.Add(kFile, *clip, 1);
    ASSERT_TRUE(build.WriteAll(m_Folder.Path()));
    build.DestroyObjects();
    const std::string imagePath = JoinPath(m_Folder.Path(), std::string(kFile).append(".resS"));
    ASSERT_TRUE(WriteBytesToFile(wav.data(), 100, imagePath));
    LogCapture log;
    auto* cut = static_cast<AudioClip*>(ResolveObjectPPtr(GetPersistentManager()->LookupInstanceID(kFile, 1)));
    ASSERT_NE(cut, nullptr);
    m_Clips.push_back(cut->GetInstanceID());
    EXPECT_EQ(cut->GetSound(), nullptr);
    EXPECT_EQ(Play(cut, false, 2000), std::vector<float>(4000, 0.0f));
}
} // namespace
