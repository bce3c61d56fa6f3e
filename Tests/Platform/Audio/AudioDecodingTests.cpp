#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"

namespace
{
constexpr int kRate = 16000;

std::vector<float> Sine(size_t frames, int channels)
{
    std::vector<float> out(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * size_t(channels) + size_t(c)] = 0.5f * float(std::sin(2.0 * M_PI * 500.0 * double(i) / kRate + c));
    return out;
}

std::vector<uint8_t> Ogg(const std::vector<float>& samples, int channels)
{
    std::string bytes, error;
    EXPECT_TRUE(EncodeOggVorbis(samples.data(), samples.size() / size_t(channels), channels, kRate, 4.0f, bytes,
                                &error))
        << error;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// All of the data fed in pieces of the given size.
std::vector<float> DecodeInPieces(const std::vector<uint8_t>& data, int type, size_t piece)
{
    std::string error;
    std::unique_ptr<ProgressiveAudioDecoder> decoder = OpenProgressiveAudioDecoder(type, &error);
    EXPECT_TRUE(decoder) << error;
    std::vector<float> out;
    float block[4096];
    for (size_t at = 0; at < data.size() || !decoder->IsAtEnd();)
    {
        if (at < data.size())
        {
            const size_t count = std::min(piece, data.size() - at);
            decoder->Feed(data.data() + at, count);
            at += count;
            if (at == data.size())
                decoder->EndOfData();
        }
        for (size_t got; (got = decoder->Read(block, 4096 / 2)) > 0;)
            out.insert(out.end(), block, block + got * size_t(decoder->GetInfo().channels));
        if (at == data.size() && !decoder->IsAtEnd())
            break;
    }
    return out;
}

float LargestDifference(const std::vector<float>& a, const std::vector<float>& b, size_t begin)
{
    float largest = 0;
    for (size_t i = begin; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// An Ogg Vorbis sound decodes to its exact length, close to what was encoded, the same whether decoded whole
// or as its bytes arrive in pieces of any size; the probe reads its format and length without decoding.
TEST(AudioDecoding, OggVorbisWholeAndInPiecesAgree)
{
    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        const std::vector<float> original = Sine(8000, channels);
        const std::vector<uint8_t> ogg = Ogg(original, channels);
        AudioStreamInfo probed;
        ASSERT_TRUE(ProbeAudioData(ogg.data(), ogg.size(), 0, probed));
        EXPECT_EQ(probed.type, AUDIOKIT_SOUND_TYPE_OGGVORBIS);
        EXPECT_EQ(probed.channels, channels);
        EXPECT_EQ(probed.sampleRate, kRate);
        EXPECT_EQ(probed.frames, 8000);

        std::vector<float> whole;
        AudioStreamInfo info;
        ASSERT_EQ(DecodeAudioData(ogg.data(), ogg.size(), 0, 1 << 20, whole, info, nullptr), 0);
        EXPECT_EQ(whole.size(), original.size());
        EXPECT_LT(LargestDifference(whole, original, 0), 0.05f);
        for (size_t piece : {size_t(1), size_t(37), size_t(4096), ogg.size()})
        {
            SCOPED_TRACE(piece);
            const std::vector<float> pieces = DecodeInPieces(ogg, AUDIOKIT_SOUND_TYPE_OGGVORBIS, piece);
            EXPECT_EQ(pieces.size(), original.size());
            EXPECT_LT(LargestDifference(pieces, whole, 0), 1e-6f);
        }
        // Read a block at a time, as a stream reads it: the end is the last frame's, not the last page's.
        std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(ogg.data(), ogg.size(), 0, nullptr);
        ASSERT_NE(decoder, nullptr);
        std::vector<float> blocks, block(1024 * size_t(channels));
        while (!decoder->IsAtEnd())
        {
            const size_t got = decoder->Read(block.data(), 1024);
            ASSERT_TRUE(got > 0 || decoder->IsAtEnd()) << "a read short of the end gives frames";
            blocks.insert(blocks.end(), block.begin(), block.begin() + std::ptrdiff_t(got * size_t(channels)));
        }
        EXPECT_EQ(blocks.size(), original.size());
        EXPECT_LT(LargestDifference(blocks, whole, 0), 1e-6f);
    }
}
} // namespace

namespace
{
// A 16-bit stereo WAV of the samples.
std::vector<uint8_t> Pcm16Wav(const std::vector<float>& samples)
{
    const std::string bytes = EncodeWav(samples.data(), samples.size() / 2, 2, kRate, false);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A WAV decodes alike whole and in pieces; data that is no sound is refused with a reason, and a sound longer
// than the bound is refused as too long.
TEST(AudioDecoding, WavPiecesRefusalsAndTheBound)
{
    const std::vector<float> original = Sine(3000, 2);
    const std::vector<uint8_t> wav = Pcm16Wav(original);
    std::vector<float> whole;
    AudioStreamInfo info;
    ASSERT_EQ(DecodeAudioData(wav.data(), wav.size(), 0, 1 << 20, whole, info, nullptr), 0);
    EXPECT_EQ(info.frames, 3000);
    EXPECT_EQ(info.bits, 16);
    EXPECT_LT(LargestDifference(whole, original, 0), 1.0f / 32767);
    for (size_t piece : {size_t(1), size_t(45), size_t(1000)})
        EXPECT_EQ(DecodeInPieces(wav, AUDIOKIT_SOUND_TYPE_WAV, piece), whole) << piece;

    std::string error;
    const std::vector<uint8_t> noise(4000, 0x5A);
    EXPECT_NE(DecodeAudioData(noise.data(), noise.size(), 0, 1 << 20, whole, info, &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(whole.empty());
    EXPECT_FALSE(ProbeAudioData(noise.data(), noise.size(), 0, info));
    EXPECT_EQ(DecodeAudioData(wav.data(), wav.size(), 0, 5999, whole, info, &error), AUDIOKIT_ERR_TOO_LONG);
    EXPECT_TRUE(whole.empty());
}
} // namespace
