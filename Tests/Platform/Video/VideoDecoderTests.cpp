#include "Platform/Video/VideoAudioTrack.h"
#include "Platform/Video/VideoDecoder.h"

#include "Tests/Platform/Video/TestClip.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
std::string TempPath(const char* name)
{
    return ProcessTempPath(name);
}

// A clip made here decodes to every frame in order, BGRA, at the right times, and ends.
TEST(VideoDecoderTest, DecodesClipToTheEnd)
{
    std::string path = TempPath("decoder_clip.mkv");
    ASSERT_TRUE(WriteTestClip(path, 64, 48, 6, 10));
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(path, &error)) << error;
    EXPECT_EQ(decoder.GetWidth(), 64);
    EXPECT_EQ(decoder.GetHeight(), 48);
    EXPECT_NEAR(decoder.GetDuration(), 0.6, 0.11);
    VideoDecodedFrame frame;
    int count = 0;
    while (decoder.ReadFrame(frame))
    {
        ASSERT_TRUE(frame.buffer && frame.buffer->IsConsistent());
        EXPECT_NEAR(frame.time, count * 0.1, 0.001);
        const uint8_t* p = frame.buffer->Row(20) + 30 * 4;
        // Limited-range grey comes back close to its full-range value; alpha is opaque.
        EXPECT_NEAR(p[0], (TestClipLevel(count) - 16) * 255 / 219, 6) << count;
        EXPECT_EQ(p[3], 255);
        ++count;
    }
    EXPECT_TRUE(decoder.IsAtEnd());
    EXPECT_EQ(count, 6);
    ASSERT_TRUE(decoder.Rewind());
    ASSERT_TRUE(decoder.ReadFrame(frame));
    EXPECT_NEAR(frame.time, 0, 0.001);
    std::remove(path.c_str());
}

// Missing, empty and non-video files are refused with a message.
TEST(VideoDecoderTest, UnreadableFilesRefused)
{
    std::string junk = TempPath("decoder_junk.mp4");
    std::ofstream(junk) << "this is not a movie";
    for (const std::string& path : {TempPath("decoder_missing.mp4"), junk})
    {
        VideoDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.Open(path, &error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(decoder.IsOpen());
        VideoDecodedFrame frame;
        EXPECT_FALSE(decoder.ReadFrame(frame));
    }
    std::remove(junk.c_str());
}

// A movie's sound track decodes whole to the very samples it holds, as long as the pictures; a movie without one
// and a file that is no movie give no track, with a reason.
TEST(VideoDecoderTest, DecodesTheSoundTrack)
{
    const std::string withSound = TempPath("decoder_sound.mkv"), silent = TempPath("decoder_silent.mkv");
    ASSERT_TRUE(WriteTestClip(withSound, 32, 16, 8, 10, 8000, 300));
    ASSERT_TRUE(WriteTestClip(silent, 32, 16, 8, 10));
    VideoAudioTrack track;
    std::string error;
    ASSERT_TRUE(DecodeVideoAudioTrack(withSound, track, &error)) << error;
    EXPECT_EQ(track.sampleRate, 8000);
    EXPECT_EQ(track.channels, 1);
    ASSERT_EQ(track.samples.size(), 6400u);
    for (size_t i = 0; i < track.samples.size(); i += 97)
        EXPECT_FLOAT_EQ(track.samples[i], TestClipSample(int(i), 8000, 300) / 32768.0f) << i;
    for (const std::string& path : {silent, TempPath("decoder_missing.mkv")})
    {
        error.clear();
        EXPECT_FALSE(DecodeVideoAudioTrack(path, track, &error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(track.samples.empty());
    }
    std::remove(withSound.c_str());
    std::remove(silent.c_str());
}
} // namespace
