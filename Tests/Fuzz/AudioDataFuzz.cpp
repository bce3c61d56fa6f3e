// libFuzzer target for sound data as clips and downloads hold it: the first byte picks the type the caller
// claims (bits 0-1: none, WAV, Ogg Vorbis) and the size of the pieces a download arrives in (bits 2-7), the rest
// is the data. It goes through the header probe, the complete decoder, the progressive decoder and the audio
// kit, which makes a sample and a stream of it and mixes a little of each. A crash, a hang, a leak or a broken
// invariant is a finding. Invariants: a decoded sound has 1 to 8 channels and whole frames; the probe and the
// decoder agree on the format; Ogg Vorbis decodes the same whole and in pieces.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr size_t kMaxSamples = size_t(1) << 20;

void CheckSound(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<float> DecodeInPieces(const uint8_t* data, size_t size, int type, size_t piece)
{
    std::vector<float> out;
    std::unique_ptr<ProgressiveAudioDecoder> decoder = OpenProgressiveAudioDecoder(type, nullptr);
    if (!decoder)
        return out;
    float block[2048];
    for (size_t at = 0;;)
    {
        if (at < size)
        {
            const size_t count = std::min(piece, size - at);
            decoder->Feed(data + at, count);
            at += count;
            if (at == size)
                decoder->EndOfData();
        }
        // Reading nothing reads the header, so that the block is asked for whole frames of the right width.
        decoder->Read(block, 0);
        const int channels = std::max(decoder->GetInfo().channels, 1);
        for (size_t got; (got = decoder->Read(block, 2048 / size_t(channels))) > 0 && out.size() < kMaxSamples;)
            out.insert(out.end(), block, block + got * size_t(channels));
        if (at == size)
            break;
    }
    return out;
}

AudioKit::System* KitSystem()
{
    static AudioKit::System* system = [] {
        AudioKit::System* made = nullptr;
        AudioKitOfflineDevice device;
        device.sampleRate = 8000;
        AudioKit_SetOfflineDevice(device);
        AudioKit::System_Create(&made);
        made->setOutput(AUDIOKIT_OUTPUTTYPE_OFFLINE);
        made->init(8, 0, nullptr);
        return made;
    }();
    return system;
}

void PlayThroughTheKit(const uint8_t* data, size_t size, int type, uint32_t creation)
{
    AudioKit::System* system = KitSystem();
    AUDIOKIT_CREATESOUNDEXINFO exinfo;
    exinfo.length = unsigned(size);
    exinfo.suggestedsoundtype = type;
    AudioKit::Sound* sound = nullptr;
    if (system->createSound(reinterpret_cast<const char*>(data), AUDIOKIT_OPENMEMORY | AUDIOKIT_2D | creation,
                            &exinfo, &sound) != AUDIOKIT_OK)
        return;
    AudioKit::Channel channel;
    if (system->playSound(-1, sound, false, &channel) == AUDIOKIT_OK)
    {
        channel.setFrequency(-11025.0f);
        AudioKit::OfflineSink* sink = nullptr;
        system->getOfflineSink(&sink);
        system->update();
        sink->Render(700);
        sink->Clear();
        channel.stop();
    }
    sound->release();
    system->update();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), true);
    (void)initialized;
    if (inputSize == 0)
        return 0;
    const int claims[] = {0, AUDIOKIT_SOUND_TYPE_WAV, AUDIOKIT_SOUND_TYPE_OGGVORBIS, 0};
    const int claimed = claims[input[0] & 3];
    const size_t piece = size_t(input[0] >> 2) * 97 + 1;
    // A copy of exactly the data, so that a read past it lands outside the allocation.
    std::vector<uint8_t> copy(input + 1, input + inputSize);
    const uint8_t* data = copy.empty() ? nullptr : copy.data();
    const size_t size = copy.size();
    const int type = claimed != 0 ? claimed : SniffAudioType(data, size);

    AudioStreamInfo probed;
    const bool probedOk = ProbeAudioData(data, size, claimed, probed);
    std::vector<float> whole;
    AudioStreamInfo info;
    std::string error;
    const int result = DecodeAudioData(data, size, claimed, kMaxSamples, whole, info, &error);
    if (result == 0)
    {
        CheckSound(info.channels >= 1 && info.channels <= kAudioMaxSourceChannels);
        CheckSound(whole.size() % size_t(info.channels) == 0);
        CheckSound(whole.size() <= kMaxSamples);
        if (probedOk && type == AUDIOKIT_SOUND_TYPE_OGGVORBIS)
            CheckSound(probed.channels == info.channels && probed.sampleRate == info.sampleRate);
    }
    else
        CheckSound(whole.empty() && !error.empty());

    if (type == AUDIOKIT_SOUND_TYPE_WAV || type == AUDIOKIT_SOUND_TYPE_OGGVORBIS)
    {
        const std::vector<float> pieces = DecodeInPieces(data, size, type, piece);
        if (type == AUDIOKIT_SOUND_TYPE_OGGVORBIS && result == 0 && pieces.size() < kMaxSamples)
            CheckSound(pieces.size() == whole.size() &&
                       (whole.empty() ||
                        std::memcmp(pieces.data(), whole.data(), whole.size() * sizeof(float)) == 0));
    }

    if (data != nullptr)
    {
        PlayThroughTheKit(data, size, claimed, AUDIOKIT_CREATESAMPLE);
        PlayThroughTheKit(data, size, claimed, AUDIOKIT_CREATESTREAM);
    }
    return 0;
}
