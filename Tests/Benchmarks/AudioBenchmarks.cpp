/*
 * Times two pairs of benchmarks, each pair fed the same synthetic input. OggFile() and Voices()
 * build that input on first use and keep it in static storage, and each benchmark fetches it
 * before its timing loop, so building it is not measured. The decode pair turns the Ogg bytes into
 * interleaved floats and reports a frame count for comparison. In the mix pair, the kit renders
 * through an offline device and sink, while the plain loop reads the voice buffers directly and
 * keeps its own play positions.
 */
#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The audio kit's two hot paths, each beside its floor in the same program run.
// Decoding: ten seconds of 44.1 kHz stereo Ogg Vorbis to interleaved float, by the kit's decoder and by the
// codec library's own reader and decoder on the same bytes (with the same interleaving). Target: within 1.1x.
// Mixing: 64 playing 3D voices (mono, each at its own pitch, position and speed) mixed into blocks of 1024 stereo
// frames by the kit, and by a plain scalar loop that resamples and pans the same 64 buffers at the same steps.
// Target: within 1.3x.

namespace
{
constexpr int kRate = 44100;

const std::string& OggFile()
{
    static const std::string s_Bytes = [] {
        const size_t frames = size_t(kRate) * 10;
        std::vector<float> samples(frames * 2);
        for (size_t i = 0; i < frames; ++i)
        {
            // The two sines peak at 0.4 + 0.1 = 0.5, inside the -1 to 1 range, and the sides
            // differ in pitch so that the channels are not identical.
            const double t = double(i) / kRate;
            samples[2 * i] = float(0.4 * std::sin(2 * M_PI * 440 * t) + 0.1 * std::sin(2 * M_PI * 3100 * t));
            samples[2 * i + 1] = float(0.4 * std::sin(2 * M_PI * 660 * t) + 0.1 * std::sin(2 * M_PI * 5300 * t));
        }
        std::string bytes, error;
        if (!EncodeOggVorbis(samples.data(), frames, 2, kRate, 4.0f, bytes, &error))
            std::fprintf(stderr, "encoding failed: %s\n", error.c_str());
        return bytes;
    }();
    return s_Bytes;
}

void BM_KitOggDecode(benchmark::State& state)
{
    const std::string& bytes = OggFile();
    std::vector<float> samples;
    for (auto _ : state)
    {
        AudioStreamInfo info;
        DecodeAudioData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, size_t(1) << 24, samples,
                        info, nullptr);
        benchmark::DoNotOptimize(samples.data());
    }
    // Two floats make a frame, so 882000 samples would report 441000. If this differs from the
    // library benchmark's counter, the two did not decode the same amount.
    state.counters["frames"] = double(samples.size() / 2);
}
BENCHMARK(BM_KitOggDecode)->Unit(benchmark::kMillisecond);

// A read cursor over bytes it does not own. Both callbacks keep position between 0 and the size,
// which is what stops the unsigned subtraction in ReadPacket from wrapping.
struct Reader
{
    const std::string* bytes;
    size_t position;
};

int ReadPacket(void* opaque, uint8_t* buffer, int size)
{
    auto& reader = *static_cast<Reader*>(opaque);
    const size_t count = std::min(size_t(size), reader.bytes->size() - reader.position);
    // FFmpeg expects a read callback to signal the end with AVERROR_EOF rather than with 0. A
    // shorter read before the end is fine: with 100 bytes left and 65536 asked for, 100 are
    // returned.
    if (count == 0)
        return AVERROR_EOF;
    std::memcpy(buffer, reader.bytes->data() + reader.position, count);
    reader.position += count;
    return int(count);
}

int64_t Seek(void* opaque, int64_t offset, int whence)
{
    auto& reader = *static_cast<Reader*>(opaque);
    // A size query must not move the cursor. It is tested first because the mask below would strip
    // its flag and leave it looking like SEEK_SET.
    if (whence == AVSEEK_SIZE)
        return int64_t(reader.bytes->size());
    // The low two bits hold SEEK_SET, SEEK_CUR or SEEK_END; masking drops extra flags such as
    // AVSEEK_FORCE.
    const int64_t base = (whence & 3) == SEEK_CUR ? int64_t(reader.position)
                         : (whence & 3) == SEEK_END ? int64_t(reader.bytes->size())
                                                    : 0;
    // Out-of-range targets stop at the ends: in 1000 bytes, 900 plus a relative 200 lands on 1000,
    // and the next read reports the end.
    reader.position = size_t(std::clamp<int64_t>(base + offset, 0, int64_t(reader.bytes->size())));
    return int64_t(reader.position);
}

// The codec library alone: its Ogg reader and Vorbis decoder over memory, planar float interleaved.
size_t LibraryDecode(const std::string& bytes, std::vector<float>& out)
{
    // Clearing keeps the vector's capacity, so later rounds append without growing it again.
    out.clear();
    Reader reader{&bytes, 0};
    // The buffer has to come from av_malloc because FFmpeg may free it and put another in its
    // place.
    auto* buffer = static_cast<uint8_t*>(av_malloc(65536));
    AVIOContext* io = avio_alloc_context(buffer, 65536, 0, &reader, &ReadPacket, nullptr, &Seek);
    AVFormatContext* format = avformat_alloc_context();
    // With pb set before opening, the demuxer reads through the callbacks and needs no file name.
    // It also makes io the caller's to free, as avformat_close_input leaves a custom context
    // alone.
    format->pb = io;
    avformat_open_input(&format, nullptr, av_find_input_format("ogg"), nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Takes every frame the decoder has ready and stops at the first nonzero result, which means
    // either that it wants more input or that it has finished. The samples are planar, one array
    // per channel, so they are woven into left-right pairs after what is already in out.
    const auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0)
        {
            const size_t n = size_t(frame->nb_samples);
            const size_t start = out.size();
            out.resize(start + n * 2);
            const auto* left = reinterpret_cast<const float*>(frame->extended_data[0]);
            const auto* right = reinterpret_cast<const float*>(frame->extended_data[1]);
            for (size_t i = 0; i < n; ++i)
            {
                out[start + 2 * i] = left[i];
                out[start + 2 * i + 1] = right[i];
            }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0)
    {
        if (packet->stream_index == stream)
            avcodec_send_packet(context, packet);
        // The decoder keeps its own reference to the data it was sent, so the packet can be
        // released at once and reused for the next read.
        av_packet_unref(packet);
        drain();
    }
    // A null packet tells the decoder that input has ended, so the last drain can collect frames
    // it was still holding back.
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    // Freed through io because the local buffer pointer may be stale by now, and only after the
    // format context that reads through io is closed.
    av_freep(&io->buffer);
    avio_context_free(&io);
    return out.size() / 2;
}

void BM_LibraryOggDecode(benchmark::State& state)
{
    // The log level is process-wide, so it stays quiet after this benchmark too.
    av_log_set_level(AV_LOG_QUIET);
    const std::string& bytes = OggFile();
    std::vector<float> samples;
    size_t frames = 0;
    for (auto _ : state)
    {
        frames = LibraryDecode(bytes, samples);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_LibraryOggDecode)->Unit(benchmark::kMillisecond);

constexpr int kVoices = 64;
constexpr unsigned int kBlock = 1024;
constexpr size_t kVoiceFrames = size_t(kRate) * 2;

// Each voice's buffer, and the step its pitch and speed give it.
struct VoiceSet
{
    std::vector<std::vector<float>> buffers;
    std::vector<float> pitches;
};

const VoiceSet& Voices()
{
    static const VoiceSet s_Voices = [] {
        VoiceSet set;
        for (int v = 0; v < kVoices; ++v)
        {
            std::vector<float> buffer(kVoiceFrames);
            // Frequencies run from 200 Hz for voice 0 to 1019 Hz for voice 63. Whole hertz over
            // two seconds give whole cycles, so the loop point has no jump.
            for (size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = float(0.2 * std::sin(2 * M_PI * (200 + 13 * v) * double(i) / kRate));
            set.buffers.push_back(std::move(buffer));
            // Pitches rise from 0.8 to just under 1.2; voice 32 gets exactly 1.0.
            set.pitches.push_back(0.8f + 0.4f * float(v) / kVoices);
        }
        return set;
    }();
    return s_Voices;
}

// 32-bit float mono WAV of a buffer, for the kit.
std::vector<uint8_t> Wav(const std::vector<float>& samples)
{
    const std::string bytes = EncodeWav(samples.data(), samples.size(), 1, kRate, true);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

float Rolloff(AudioKit::Channel*, float distance)
{
    // Distances below 1 count as 1, so the gain never exceeds 1 and zero is never a divisor. At
    // distance 3 the gain is a third.
    return 1.0f / std::max(distance, 1.0f);
}

void BM_KitMix64Voices(benchmark::State& state)
{
    AudioKitOfflineDevice device;
    device.sampleRate = kRate;
    AudioKit_SetOfflineDevice(device);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AUDIOKIT_OUTPUTTYPE_OFFLINE);
    system->setDSPBufferSize(kBlock, 4);
    system->init(100, 0, nullptr);
    system->set3DRolloffCallback(&Rolloff);
    const AUDIOKIT_VECTOR zero{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
    system->set3DListenerAttributes(0, &zero, &zero, &forward, &up);
    AudioKit::OfflineSink* sink = nullptr;
    system->getOfflineSink(&sink);
    std::vector<AudioKit::Sound*> sounds;
    for (int v = 0; v < kVoices; ++v)
    {
        const std::vector<uint8_t> wav = Wav(Voices().buffers[size_t(v)]);
        AUDIOKIT_CREATESOUNDEXINFO exinfo;
        exinfo.length = unsigned(wav.size());
        AudioKit::Sound* sound = nullptr;
        system->createSound(reinterpret_cast<const char*>(wav.data()),
                            AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESAMPLE | AUDIOKIT_3D | AUDIOKIT_3D_CUSTOMROLLOFF |
                                AUDIOKIT_LOOP_NORMAL,
                            &exinfo, &sound);
        sounds.push_back(sound);
        AudioKit::Channel channel;
        // Started paused, so that position, velocity and frequency are all set before the voice is
        // let go below.
        system->playSound(-1, sound, true, &channel);
        // Steps of 0.1 radian spread the voices over about one full circle of radius 3 around the
        // listener, the last at 6.3 radians.
        const float angle = float(v) * 0.1f;
        const AUDIOKIT_VECTOR position{3 * std::cos(angle), 0, 3 * std::sin(angle)};
        const AUDIOKIT_VECTOR velocity{0, 0, float(v % 5)};
        channel.set3DAttributes(&position, &velocity);
        channel.setFrequency(float(kRate) * Voices().pitches[size_t(v)]);
        channel.setPaused(false);
    }
    for (auto _ : state)
    {
        // One round is one block; the update, the render and the clearing of the sink are all
        // timed.
        system->update();
        sink->Render(kBlock);
        benchmark::DoNotOptimize(sink->GetSamples());
        sink->Clear();
    }
    // Items are stereo frames, so items per second divided by 44100 tells how many times faster
    // than real time the mix runs.
    state.SetItemsProcessed(int64_t(state.iterations()) * kBlock);
    for (AudioKit::Sound* sound : sounds)
        sound->release();
    system->release();
    AudioKit_SetOfflineDevice(AudioKitOfflineDevice());
}
BENCHMARK(BM_KitMix64Voices)->Unit(benchmark::kMicrosecond);

// The floor: each voice linearly resampled at its step and added to both sides at fixed gains.
void BM_PlainMix64Voices(benchmark::State& state)
{
    const VoiceSet& voices = Voices();
    std::vector<double> positions(kVoices, 0.0);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v)
        {
            const float* buffer = voices.buffers[size_t(v)].data();
            const double step = voices.pitches[size_t(v)];
            // The gains sum to 0.9 for every voice while the balance shifts from 0.3 and 0.6 at
            // voice 0 to 0.615 and 0.285 at voice 63.
            const float left = 0.3f + 0.005f * float(v), right = 0.6f - 0.005f * float(v);
            double position = positions[size_t(v)];
            for (unsigned int i = 0; i < kBlock; ++i)
            {
                const size_t a = size_t(position);
                // The last sample blends towards the first, as the buffer loops: index 88199 pairs
                // with 0. Elsewhere position 10.25 gives a = 10, b = 11 and f = 0.25.
                const size_t b = a + 1 < kVoiceFrames ? a + 1 : 0;
                const float f = float(position - double(a));
                const float sample = buffer[a] + (buffer[b] - buffer[a]) * f;
                out[2 * i] += sample * left;
                out[2 * i + 1] += sample * right;
                position += step;
                // One subtraction is enough because a step is below 1.2. Keeping the remainder,
                // 88200.5 becoming 0.5, preserves the fraction and keeps the next index in range.
                if (position >= double(kVoiceFrames))
                    position -= double(kVoiceFrames);
            }
            // Stored so that the next block continues where this one stopped.
            positions[size_t(v)] = position;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(BM_PlainMix64Voices)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
