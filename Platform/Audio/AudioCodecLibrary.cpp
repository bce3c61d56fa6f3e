/*
 * Turns encoded sound held in memory into interleaved float frames, and float frames into Ogg
 * Vorbis bytes, through codec libraries opened at run time. The public functions at the end make
 * sure the function table is filled before anything else runs, because the classes, destructors
 * included, call through it unchecked. Whole-data decoding goes from the memory callbacks through
 * the container reader and the codec into a pending buffer that Read empties. The Vorbis packet
 * decoder takes bare packets and appends to its caller's vector. Encoding runs in one call, with a
 * state object that frees whatever was built when a step fails.
 */
#include "Platform/Audio/AudioCodec.h"

#include "Platform/Audio/AudioKit.h"
#include "Platform/System/PlatformLibrary.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

// Every call into the codec libraries is in this file. They open on first use: a player that never decodes compressed sound does not load them (and
// the many libraries they pull in). Every call into them goes through this table.
namespace
{
// One list feeds both the pointer table and the code that fills it, so the two cannot drift apart.
// A library function must be added here before it can be called through Av(). The first column
// names the owning library for the reader; both expansions use only the second.
#define AUDIO_CODEC_FUNCTIONS(X) \
    X(avutil, av_channel_layout_copy) \
    X(avutil, av_channel_layout_default) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_frame_get_buffer) \
    X(avutil, av_frame_unref) \
    X(avutil, av_free) \
    X(avutil, av_freep) \
    X(avutil, av_get_packed_sample_fmt) \
    X(avutil, av_log_set_level) \
    X(avutil, av_malloc) \
    X(avutil, av_mallocz) \
    X(avutil, av_rescale_q) \
    X(avutil, av_sample_fmt_is_planar) \
    X(avutil, av_strerror) \
    X(avcodec, av_new_packet) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_rescale_ts) \
    X(avcodec, av_packet_unref) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_find_decoder) \
    X(avcodec, avcodec_find_encoder_by_name) \
    X(avcodec, avcodec_flush_buffers) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_parameters_from_context) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_receive_packet) \
    X(avcodec, avcodec_send_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avformat, av_find_best_stream) \
    X(avformat, av_find_input_format) \
    X(avformat, av_interleaved_write_frame) \
    X(avformat, av_read_frame) \
    X(avformat, av_write_trailer) \
    X(avformat, avformat_alloc_context) \
    X(avformat, avformat_alloc_output_context2) \
    X(avformat, avformat_close_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_free_context) \
    X(avformat, avformat_new_stream) \
    X(avformat, avformat_open_input) \
    X(avformat, avformat_write_header) \
    X(avformat, avio_alloc_context) \
    X(avformat, avio_close_dyn_buf) \
    X(avformat, avio_context_free) \
    X(avformat, avio_open_dyn_buf)

struct CodecFunctions
{
// The pointer type is taken from the library header's own declaration, so a call through the table
// is checked against the same signature as a direct call.
#define AUDIO_CODEC_POINTER(library, name) decltype(&::name) name = nullptr;
    AUDIO_CODEC_FUNCTIONS(AUDIO_CODEC_POINTER)
#undef AUDIO_CODEC_POINTER
};

// The major version comes from the headers compiled against: with major N the name is
// libavformat.so.N. Struct fields are accessed directly below, so a library of another major
// version, with another layout, must not be loaded.
#define AUDIO_CODEC_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)

// Null when a library or one of its functions is missing. The format library's own dependencies resolve the
// codec and utility functions.
const CodecFunctions* LoadCodecFunctions()
{
    return PlatformLibraryFunctions<CodecFunctions>(
        AUDIO_CODEC_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), [](void* library, CodecFunctions& table) {
// Each entry expands to a lookup followed by &&, and the closing true ends the chain. The first
// function that is not found stops it and makes the whole table count as unavailable.
#define AUDIO_CODEC_RESOLVE(owner, name) PlatformResolveFunction(library, #name, table.name) &&
            return AUDIO_CODEC_FUNCTIONS(AUDIO_CODEC_RESOLVE) true;
#undef AUDIO_CODEC_RESOLVE
        });
}

// Only after LoadCodecFunctions answered.
const CodecFunctions& Av()
{
    // There is no null test here. The public functions test LoadCodecFunctions before they
    // construct a decoder or an encoder state, since even the destructors of those come through
    // here.
    return *LoadCodecFunctions();
}

constexpr const char kNoCodecLibraries[] = "the codec libraries cannot be loaded";
} // namespace

namespace
{
std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}

// Called at the start of each open or encode path; the static initializer makes the level change
// happen once, also when several threads arrive together.
void QuietLibrary()
{
    // Failures come back as our own messages; the library's console lines would only repeat them.
    static const bool quiet = [] {
        Av().av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
}

// Naming the container reader keeps the library from guessing it out of the bytes. Null, for an
// unknown type, leaves the guess to the library.
const char* InputFormatName(int type)
{
    switch (type)
    {
    case AUDIOKIT_SOUND_TYPE_WAV: return "wav";
    case AUDIOKIT_SOUND_TYPE_AIFF: return "aiff";
    case AUDIOKIT_SOUND_TYPE_OGGVORBIS: return "ogg";
    case AUDIOKIT_SOUND_TYPE_MPEG: return "mp3";
    case AUDIOKIT_SOUND_TYPE_IT:
    case AUDIOKIT_SOUND_TYPE_MOD:
    case AUDIOKIT_SOUND_TYPE_S3M:
    case AUDIOKIT_SOUND_TYPE_XM: return "libopenmpt";
    default: return nullptr;
    }
}

// Describes the samples the decoder hands out, planar and packed alike, because the format is
// reduced to its packed form first. Whatever is not 8, 16 or 32-bit integer is reported as 32-bit
// float, which is also what Read delivers.
int KitFormatOf(AVSampleFormat format, int& bits)
{
    switch (Av().av_get_packed_sample_fmt(format))
    {
    case AV_SAMPLE_FMT_U8: bits = 8; return AUDIOKIT_SOUND_FORMAT_PCM8;
    case AV_SAMPLE_FMT_S16: bits = 16; return AUDIOKIT_SOUND_FORMAT_PCM16;
    case AV_SAMPLE_FMT_S32: bits = 32; return AUDIOKIT_SOUND_FORMAT_PCM32;
    default: bits = 32; return AUDIOKIT_SOUND_FORMAT_PCMFLOAT;
    }
}

// Samples of one layout as float.
template <class T>
float ToFloat(T value);
// Unsigned 8-bit sound has its silence at 128: 0 gives -1.0, 128 gives 0.0 and 255 gives
// 0.9921875.
template <>
float ToFloat(uint8_t value)
{
    return (float(value) - 128.0f) / 128.0f;
}
// Dividing by 32768 maps -32768 to exactly -1.0, while the largest value, 32767, stays just below
// 1.0. The other signed integer versions scale in the same way.
template <>
float ToFloat(int16_t value)
{
    return float(value) / 32768.0f;
}
template <>
float ToFloat(int32_t value)
{
    return float(double(value) / 2147483648.0);
}
template <>
float ToFloat(float value)
{
    return value;
}
template <>
float ToFloat(double value)
{
    return float(value);
}
template <>
float ToFloat(int64_t value)
{
    return float(double(value) / 9223372036854775808.0);
}

// The destination must already have room for count * channels floats. Planar input has one array
// per channel and is woven together; packed input is in the wanted order already.
template <class T>
void Interleave(const AVFrame& frame, bool planar, size_t channels, size_t count, float* dst)
{
    if (!planar)
    {
        const T* in = reinterpret_cast<const T*>(frame.extended_data[0]);
        for (size_t i = 0; i < count * channels; ++i)
            dst[i] = ToFloat<T>(in[i]);
        return;
    }
    // Stereo gets its own loop that fills both channels in one pass; the result is the same as
    // that of the general loop below.
    if (channels == 2)
    {
        const T* left = reinterpret_cast<const T*>(frame.extended_data[0]);
        const T* right = reinterpret_cast<const T*>(frame.extended_data[1]);
        for (size_t i = 0; i < count; ++i)
        {
            dst[2 * i] = ToFloat<T>(left[i]);
            dst[2 * i + 1] = ToFloat<T>(right[i]);
        }
        return;
    }
    // Writes one channel at a time with a stride of channels. With six channels, frame 2 of
    // channel 1 lands at index 2 * 6 + 1 = 13.
    for (size_t c = 0; c < channels; ++c)
    {
        const T* plane = reinterpret_cast<const T*>(frame.extended_data[c]);
        for (size_t i = 0; i < count; ++i)
            dst[i * channels + c] = ToFloat<T>(plane[i]);
    }
}

// One decoded frame of any sample layout, appended as interleaved float.
void AppendFrame(const AVFrame& frame, int channels, std::vector<float>& out)
{
    const size_t count = size_t(frame.nb_samples);
    const size_t start = out.size();
    // Grows the vector behind what it already holds, so several frames can be collected in one
    // buffer. The write pointer is taken after the resize, which may move the storage.
    out.resize(start + count * size_t(channels));
    float* dst = out.data() + start;
    const AVSampleFormat format = AVSampleFormat(frame.format);
    const bool planar = Av().av_sample_fmt_is_planar(format);
    const size_t n = size_t(channels);
    switch (Av().av_get_packed_sample_fmt(format))
    {
    case AV_SAMPLE_FMT_U8: Interleave<uint8_t>(frame, planar, n, count, dst); break;
    case AV_SAMPLE_FMT_S16: Interleave<int16_t>(frame, planar, n, count, dst); break;
    case AV_SAMPLE_FMT_S32: Interleave<int32_t>(frame, planar, n, count, dst); break;
    case AV_SAMPLE_FMT_FLT: Interleave<float>(frame, planar, n, count, dst); break;
    case AV_SAMPLE_FMT_DBL: Interleave<double>(frame, planar, n, count, dst); break;
    case AV_SAMPLE_FMT_S64: Interleave<int64_t>(frame, planar, n, count, dst); break;
    // A sample layout not handled above becomes silence of the same length, so later sound keeps
    // its place in time.
    default: std::fill(dst, dst + count * n, 0.0f); break;
    }
}

// A read position over bytes that belong to the caller. The callbacks keep position between 0 and
// size, so size - position cannot wrap around.
struct MemoryInput
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadMemory(void* opaque, uint8_t* buffer, int length)
{
    MemoryInput& input = *static_cast<MemoryInput*>(opaque);
    const size_t left = input.size - input.position;
    // The end has to be reported as AVERROR_EOF and not as a count of 0. With 20000 bytes and a
    // 16384-byte buffer, the calls return 16384, then 3616, then the end code.
    if (left == 0)
        return AVERROR_EOF;
    const size_t count = std::min(left, size_t(length));
    std::memcpy(buffer, input.data + input.position, count);
    input.position += count;
    return int(count);
}

int64_t SeekMemory(void* opaque, int64_t offset, int whence)
{
    MemoryInput& input = *static_cast<MemoryInput*>(opaque);
    // This is a question about the length, not a move: the position stays where it is.
    if (whence == AVSEEK_SIZE)
        return int64_t(input.size);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE)
    {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(input.position); break;
    case SEEK_END: base = int64_t(input.size); break;
    default: return -1;
    }
    const int64_t target = base + offset;
    // A target equal to the size is allowed, and the next read then reports the end. A refused
    // seek leaves the position unchanged.
    if (target < 0 || target > int64_t(input.size))
        return -1;
    input.position = size_t(target);
    return target;
}

// Complete data through the container reader and the codec.
class LibraryDecoder : public AudioDecoder
{
public:
    // Keeps only a pointer to the data, which must outlive the decoder. Nothing is opened yet:
    // Open has to succeed before Read, which divides by the channel count that Open sets.
    LibraryDecoder(const uint8_t* data, size_t size, int typeHint) : m_Input{data, size, 0}, m_TypeHint(typeHint) {}
    ~LibraryDecoder() override { Close(); }

    // Builds the chain of memory reader, container reader, codec and work buffers. A failed step
    // returns at once and leaves the finished parts in the members, where Close finds them. Rewind
    // runs it again on the same object.
    bool Open(std::string& error)
    {
        QuietLibrary();
        constexpr int kBufferSize = 16384;
        uint8_t* buffer = static_cast<uint8_t*>(Av().av_malloc(kBufferSize));
        // The library keeps the address of m_Input, so the decoder must stay at one place in
        // memory while it is open. The buffer comes from av_malloc because the library may replace
        // it with another one.
        m_IO = buffer ? Av().avio_alloc_context(buffer, kBufferSize, 0, &m_Input, &ReadMemory, nullptr, &SeekMemory)
                      : nullptr;
        m_Format = Av().avformat_alloc_context();
        if (!m_IO || !m_Format)
        {
            // Without an I/O context nobody else owns the buffer, so it is freed here; otherwise
            // Close frees it through the context.
            if (!m_IO)
                Av().av_free(buffer);
            error = "out of memory";
            return false;
        }
        m_Format->pb = m_IO;
        // Tells the library that the I/O context is ours, so closing the format leaves it alone
        // and Close must free it.
        m_Format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // With a hint of 0 no reader is named, the library finds the container itself, and the
        // stream pass below runs even if the data turns out to be WAV or Ogg.
        int type = m_TypeHint;
        const AVInputFormat* input = nullptr;
        if (const char* name = InputFormatName(type))
            input = Av().av_find_input_format(name);
        // On failure the library frees the format context and sets m_Format to null, which is why
        // Close tests it. The I/O context survives and is still ours.
        int rc = Av().avformat_open_input(&m_Format, nullptr, input, nullptr);
        if (rc < 0)
        {
            error = "the data cannot be read (" + AvError(rc) + ")";
            return false;
        }
        // The container's own headers say enough for these; others need packets looked at.
        if (type != AUDIOKIT_SOUND_TYPE_WAV && type != AUDIOKIT_SOUND_TYPE_OGGVORBIS &&
            (rc = Av().avformat_find_stream_info(m_Format, nullptr)) < 0)
        {
            error = "the data has no readable stream (" + AvError(rc) + ")";
            return false;
        }
        const AVCodec* codec = nullptr;
        m_Stream = Av().av_find_best_stream(m_Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_Stream < 0 || codec == nullptr)
        {
            error = "the data holds no sound the kit can decode";
            return false;
        }
        const AVStream* stream = m_Format->streams[m_Stream];
        m_Codec = Av().avcodec_alloc_context3(codec);
        if (!m_Codec || Av().avcodec_parameters_to_context(m_Codec, stream->codecpar) < 0 ||
            (rc = Av().avcodec_open2(m_Codec, codec, nullptr)) < 0)
        {
            error = "the sound's codec cannot be opened";
            return false;
        }
        m_Packet = Av().av_packet_alloc();
        m_Frame = Av().av_frame_alloc();
        if (!m_Packet || !m_Frame)
        {
            error = "out of memory";
            return false;
        }
        // Checked after the codec is open, when its layout and rate are set. Read relies on at
        // least one channel for its divisions, and the rescaling below needs a rate above zero.
        const int channels = m_Codec->ch_layout.nb_channels;
        if (channels < 1 || channels > kAudioMaxSourceChannels || m_Codec->sample_rate < 1 ||
            m_Codec->sample_rate > 384000)
        {
            error = "the sound has " + std::to_string(channels) + " channels at " +
                    std::to_string(m_Codec->sample_rate) + " Hz, which the kit does not play";
            return false;
        }
        // The sniffed type is only reported in the info; the container reader has been chosen by
        // now.
        if (type == 0)
            type = SniffAudioType(m_Input.data, m_Input.size);
        m_Info.type = type;
        m_Info.channels = channels;
        m_Info.sampleRate = m_Codec->sample_rate;
        m_Info.format = KitFormatOf(m_Codec->sample_fmt, m_Info.bits);
        // Converts the duration from the container's time unit to frames. A duration of 30000 in
        // units of 1/1000 second at 44100 Hz gives 1323000 frames. The stream's own value is
        // preferred to that of the whole container, and with neither, frames stays -1.
        if (stream->duration > 0 && stream->time_base.den > 0)
            m_Info.frames = Av().av_rescale_q(stream->duration, stream->time_base, AVRational{1, m_Codec->sample_rate});
        else if (m_Format->duration > 0)
            m_Info.frames = Av().av_rescale_q(m_Format->duration, AV_TIME_BASE_Q, AVRational{1, m_Codec->sample_rate});
        return true;
    }

    // Serves leftovers first and decodes only when they run out. If a decoded frame holds 1152
    // frames and 1000 are asked for, 152 wait in m_Pending for the next call. A count below the
    // request means the end or a failure.
    size_t Read(float* out, size_t frames) override
    {
        const size_t channels = size_t(m_Info.channels);
        size_t done = 0;
        while (done < frames)
        {
            if (m_PendingAt < m_Pending.size())
            {
                const size_t available = (m_Pending.size() - m_PendingAt) / channels;
                const size_t count = std::min(available, frames - done);
                std::memcpy(out + done * channels, m_Pending.data() + m_PendingAt, count * channels * sizeof(float));
                m_PendingAt += count * channels;
                done += count;
                continue;
            }
            if (m_AtEnd || HasFailed() || !DecodeMore())
                break;
        }
        return done;
    }

    // Starts over by closing everything and opening it again, not by seeking. The position must be
    // back at 0 before Open, because Open reads the container header through it. The end and flush
    // flags must be cleared too, or the next Read would stop early.
    bool Rewind() override
    {
        Close();
        m_Input.position = 0;
        m_AtEnd = false;
        m_Error.clear();
        m_Flushing = false;
        std::string error;
        if (!Open(error))
        {
            m_Error = error;
            return false;
        }
        return true;
    }

private:
    // Fills m_Pending with the next decoded frame; false at the end or on failure.
    bool DecodeMore()
    {
        // The old samples have all been copied out when this is called, so the buffer can be
        // reused from its start.
        m_Pending.clear();
        m_PendingAt = 0;
        for (;;)
        {
            // The codec is asked for output before it is given input, because one packet may yield
            // several frames and a codec with frames waiting can refuse another packet.
            int rc = Av().avcodec_receive_frame(m_Codec, m_Frame);
            if (rc == 0)
            {
                AppendFrame(*m_Frame, m_Info.channels, m_Pending);
                Av().av_frame_unref(m_Frame);
                if (!m_Pending.empty())
                    return true;
                continue;
            }
            if (rc == AVERROR_EOF)
            {
                m_AtEnd = true;
                return false;
            }
            if (rc != AVERROR(EAGAIN))
            {
                m_Error = "decoding failed (" + AvError(rc) + ")";
                return false;
            }
            // A codec that still asks for input after the flush has nothing more to give. Without
            // this test the loop would go on reading past the end for ever.
            if (m_Flushing)
            {
                m_AtEnd = true;
                return false;
            }
            rc = Av().av_read_frame(m_Format, m_Packet);
            if (rc < 0)
            {
                // End of the data (or damage past what could be read): what is decoded so far stays.
                m_Flushing = true;
                // A null packet tells the codec that no input follows, so it releases the frames
                // it has held back; the loop then collects them.
                Av().avcodec_send_packet(m_Codec, nullptr);
                continue;
            }
            // Packets of other streams, such as a cover picture, are dropped, but they still have
            // to be released below.
            if (m_Packet->stream_index == m_Stream)
            {
                rc = Av().avcodec_send_packet(m_Codec, m_Packet);
                // A damaged packet is skipped; the decoder goes on with the next.
                (void)rc;
            }
            Av().av_packet_unref(m_Packet);
        }
    }

    // Can be called on a half-opened decoder and more than once, as each release leaves a null
    // pointer behind. The format is closed before the I/O context it reads through.
    void Close()
    {
        Av().av_frame_free(&m_Frame);
        Av().av_packet_free(&m_Packet);
        Av().avcodec_free_context(&m_Codec);
        if (m_Format)
            Av().avformat_close_input(&m_Format);
        if (m_IO)
        {
            // Freed through the context, since the buffer there may no longer be the one Open
            // allocated, and freeing the context does not free it.
            Av().av_freep(&m_IO->buffer);
            Av().avio_context_free(&m_IO);
        }
        m_Pending.clear();
        m_PendingAt = 0;
    }

    MemoryInput m_Input;
    int m_TypeHint;
    AVIOContext* m_IO = nullptr;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    int m_Stream = -1;
    bool m_Flushing = false;
    std::vector<float> m_Pending;
    // Counted in single samples, not frames, and moved by whole frames, so it stays a multiple of
    // the channel count.
    size_t m_PendingAt = 0;
};

class LibraryVorbisDecoder : public VorbisPacketDecoder
{
public:
    ~LibraryVorbisDecoder() override
    {
        Av().av_frame_free(&m_Frame);
        Av().av_packet_free(&m_Packet);
        Av().avcodec_free_context(&m_Codec);
    }

    // Needs exactly three packets behind the pointer: identification, comment and setup, in that
    // order.
    bool Open(const std::vector<uint8_t>* headers, std::string& error)
    {
        QuietLibrary();
        const AVCodec* codec = Av().avcodec_find_decoder(AV_CODEC_ID_VORBIS);
        if (!codec)
        {
            error = "no Vorbis decoder";
            return false;
        }
        // The three headers in Xiph lacing, as the decoder takes them.
        std::vector<uint8_t> extra;
        // The first byte is the number of packets minus one. Only the first two lengths follow, as
        // the third packet takes the rest. A length of 600 is written as 255, 255, 90, and a
        // length of 255 as 255, 0.
        extra.push_back(2);
        for (int i = 0; i < 2; ++i)
        {
            size_t length = headers[i].size();
            for (; length >= 255; length -= 255)
                extra.push_back(255);
            extra.push_back(uint8_t(length));
        }
        for (int i = 0; i < 3; ++i)
            extra.insert(extra.end(), headers[i].begin(), headers[i].end());
        m_Codec = Av().avcodec_alloc_context3(codec);
        m_Packet = Av().av_packet_alloc();
        m_Frame = Av().av_frame_alloc();
        if (!m_Codec || !m_Packet || !m_Frame)
        {
            error = "out of memory";
            return false;
        }
        // The codec may read a little past the end of this block, so it has zeroed padding that
        // extradata_size does not count. The codec context owns the block and frees it.
        m_Codec->extradata = static_cast<uint8_t*>(Av().av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!m_Codec->extradata)
        {
            error = "out of memory";
            return false;
        }
        std::memcpy(m_Codec->extradata, extra.data(), extra.size());
        m_Codec->extradata_size = int(extra.size());
        const int rc = Av().avcodec_open2(m_Codec, codec, nullptr);
        if (rc < 0)
        {
            error = "the Vorbis headers are refused (" + AvError(rc) + ")";
            return false;
        }
        // Decode uses this count for each later frame. When it is zero the function fails without
        // a reason, and the Ogg reader then supplies its own message.
        m_Channels = m_Codec->ch_layout.nb_channels;
        return m_Channels > 0;
    }

    bool Decode(const uint8_t* packet, size_t size, std::vector<float>& out) override
    {
        // The bytes are copied into a packet with the padding the decoder requires, so the
        // caller's buffer needs none and can be reused after the call.
        if (Av().av_new_packet(m_Packet, int(size)) < 0)
            return false;
        std::memcpy(m_Packet->data, packet, size);
        int rc = Av().avcodec_send_packet(m_Codec, m_Packet);
        Av().av_packet_unref(m_Packet);
        if (rc < 0)
            return false;
        while ((rc = Av().avcodec_receive_frame(m_Codec, m_Frame)) == 0)
        {
            AppendFrame(*m_Frame, m_Channels, out);
            Av().av_frame_unref(m_Frame);
        }
        // A request for more input is the normal outcome, also when the packet produced no frame.
        // Frames appended before an error stay in out.
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    }

    // The codec stays open with its headers; only what it carries from one packet to the next is
    // dropped.
    void Reset() override { Av().avcodec_flush_buffers(m_Codec); }

private:
    AVCodecContext* m_Codec = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    int m_Channels = 0;
};

// Owns all encoder objects, so that each early return in EncodeOggVorbis releases what exists at
// that moment.
struct EncoderState
{
    AVCodecContext* codec = nullptr;
    AVFormatContext* format = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVStream* stream = nullptr;

    ~EncoderState()
    {
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&codec);
        if (format)
        {
            // The memory stream can only be released by closing it, which hands over its bytes,
            // and these are then freed too. On success the encoder has already taken them and set
            // pb to null, so this part is skipped.
            if (format->pb)
            {
                uint8_t* bytes = nullptr;
                Av().avio_close_dyn_buf(format->pb, &bytes);
                Av().av_free(bytes);
            }
            Av().avformat_free_context(format);
        }
    }

    // Sends one frame, or with flush the end mark, then writes every packet that is ready. A
    // request for more input or the end after a flush counts as success.
    bool Drain(bool flush, std::string& error)
    {
        int rc = Av().avcodec_send_frame(codec, flush ? nullptr : frame);
        if (rc < 0)
        {
            error = "the encoder refused the sound (" + AvError(rc) + ")";
            return false;
        }
        while ((rc = Av().avcodec_receive_packet(codec, packet)) == 0)
        {
            // The encoder counts in frames, but writing the header may have given the stream
            // another time unit, so the timestamps are converted for each packet.
            Av().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = Av().av_interleaved_write_frame(format, packet);
            if (rc < 0)
            {
                error = "writing the Ogg stream failed (" + AvError(rc) + ")";
                return false;
            }
        }
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    }
};
} // namespace

std::unique_ptr<AudioDecoder> OpenLibraryAudioDecoder(const uint8_t* data, size_t size, int typeHint,
                                                      std::string* error)
{
    if (!LoadCodecFunctions())
    {
        if (error)
            *error = kNoCodecLibraries;
        return nullptr;
    }
    // Constructed only after the table is known to be there, since its destructor calls into it.
    // If Open fails, leaving the function destroys the decoder and with it all that was built.
    auto decoder = std::make_unique<LibraryDecoder>(data, size, typeHint);
    std::string reason;
    if (data == nullptr || size == 0)
        reason = "the data is empty";
    else if (decoder->Open(reason))
        return decoder;
    if (error)
        *error = reason;
    return nullptr;
}

std::unique_ptr<VorbisPacketDecoder> CreateVorbisPacketDecoder(const std::vector<uint8_t>* headers, std::string* error)
{
    if (!LoadCodecFunctions())
    {
        if (error)
            *error = kNoCodecLibraries;
        return nullptr;
    }
    auto decoder = std::make_unique<LibraryVorbisDecoder>();
    std::string reason;
    if (decoder->Open(headers, reason))
        return decoder;
    if (error)
        *error = reason;
    return nullptr;
}

// The output string is assigned only at the very end, so a failure leaves it as it was.
bool EncodeOggVorbis(const float* samples, size_t frames, int channels, int sampleRate, float quality,
                     std::string& out, std::string* error)
{
    std::string reason;
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!LoadCodecFunctions())
        return fail(kNoCodecLibraries);
    QuietLibrary();
    const AVCodec* codec = Av().avcodec_find_encoder_by_name("libvorbis");
    if (!codec)
        return fail("no Vorbis encoder");
    EncoderState state;
    state.codec = Av().avcodec_alloc_context3(codec);
    if (!state.codec)
        return fail("out of memory");
    state.codec->sample_rate = sampleRate;
    Av().av_channel_layout_default(&state.codec->ch_layout, channels);
    state.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // One tick is one frame, so a timestamp is simply the index of a block's first frame.
    state.codec->time_base = AVRational{1, sampleRate};
    state.codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // With the quality flag set, the encoder expects the value in the library's lambda units:
    // quality 5 becomes 5 * 118 = 590.
    state.codec->global_quality = int(quality * FF_QP2LAMBDA);
    if (Av().avformat_alloc_output_context2(&state.format, nullptr, "ogg", nullptr) < 0 || !state.format)
        return fail("no Ogg writer");
    // The same sound gives the same bytes: no random stream serial, no library version in the comments.
    state.format->flags |= AVFMT_FLAG_BITEXACT;
    // Has to be set before the encoder is opened: it makes the encoder put the Vorbis headers into
    // its parameters, from where they are copied to the stream and written by the Ogg header.
    if (state.format->oformat->flags & AVFMT_GLOBALHEADER)
        state.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = Av().avcodec_open2(state.codec, codec, nullptr);
    if (rc < 0)
        return fail("the Vorbis encoder cannot be opened (" + AvError(rc) + ")");
    state.stream = Av().avformat_new_stream(state.format, nullptr);
    if (!state.stream || Av().avcodec_parameters_from_context(state.stream->codecpar, state.codec) < 0)
        return fail("out of memory");
    state.stream->time_base = AVRational{1, sampleRate};
    if (Av().avio_open_dyn_buf(&state.format->pb) < 0)
        return fail("out of memory");
    if ((rc = Av().avformat_write_header(state.format, nullptr)) < 0)
        return fail("the Ogg header cannot be written (" + AvError(rc) + ")");
    state.packet = Av().av_packet_alloc();
    state.frame = Av().av_frame_alloc();
    if (!state.packet || !state.frame)
        return fail("out of memory");
    // An encoder without a fixed block size reports 0, and blocks of 1024 frames are used then.
    // With those, 2500 frames go out as 1024, 1024 and 452.
    const int frameSize = state.codec->frame_size > 0 ? state.codec->frame_size : 1024;
    for (size_t start = 0; start < frames; start += size_t(frameSize))
    {
        const int count = int(std::min(frames - start, size_t(frameSize)));
        // The encoder may still hold the previous buffer, so each block gets a new one.
        // Unreferencing also resets the frame's fields, which is why they are all set again.
        Av().av_frame_unref(state.frame);
        state.frame->nb_samples = count;
        state.frame->format = AV_SAMPLE_FMT_FLTP;
        state.frame->sample_rate = sampleRate;
        Av().av_channel_layout_copy(&state.frame->ch_layout, &state.codec->ch_layout);
        state.frame->pts = int64_t(start);
        if (Av().av_frame_get_buffer(state.frame, 0) < 0)
            return fail("out of memory");
        for (int c = 0; c < channels; ++c)
        {
            float* plane = reinterpret_cast<float*>(state.frame->extended_data[c]);
            for (int i = 0; i < count; ++i)
                plane[i] = samples[(start + size_t(i)) * size_t(channels) + size_t(c)];
        }
        if (!state.Drain(false, reason))
            return fail(reason);
    }
    // Collects the packets the encoder has held back. It must come before the trailer, which ends
    // the stream.
    if (!state.Drain(true, reason))
        return fail(reason);
    if ((rc = Av().av_write_trailer(state.format)) < 0)
        return fail("the Ogg stream cannot be finished (" + AvError(rc) + ")");
    uint8_t* bytes = nullptr;
    const int length = Av().avio_close_dyn_buf(state.format->pb, &bytes);
    // Closing has freed the memory stream, so the pointer is cleared to keep the state's
    // destructor from closing it again.
    state.format->pb = nullptr;
    out.assign(reinterpret_cast<const char*>(bytes), size_t(std::max(length, 0)));
    Av().av_free(bytes);
    return true;
}
