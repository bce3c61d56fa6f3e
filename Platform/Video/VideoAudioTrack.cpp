/*
 * Decodes one audio stream of a media file into a vector of interleaved floats.
 * DecodeVideoAudioTrack opens the file, starts the decoder and feeds it packets; after each packet
 * read, TrackReader::Drain takes the finished frames and SampleAt converts their samples. Channel
 * count and rate must be set in the result before the first Drain, which divides by the one and
 * compares frames with both. A failure during set-up resets the result; once packets are being
 * read, whatever was decoded is kept and the call succeeds.
 */
#include "Platform/Video/VideoAudioTrack.h"

#include "Platform/Video/VideoLibrary.h"

#include <algorithm>
#include <cstring>

namespace
{
// One sample of a decoded frame as float; planar formats keep each channel in a plane of its own.
float SampleAt(const AVFrame& frame, AVSampleFormat format, int channel, int channels, int index)
{
    const bool planar = format >= AV_SAMPLE_FMT_U8P && format <= AV_SAMPLE_FMT_DBLP;
    const int plane = planar ? channel : 0;
    // Packed stereo, index 3, channel 1: 3 * 2 + 1 = element 7; a planar frame uses element 3 of
    // plane 1.
    const int at = planar ? index : index * channels + channel;
    const uint8_t* data = frame.extended_data[plane];
    // The planar formats lie in the same order as the packed ones, so subtracting
    // AV_SAMPLE_FMT_U8P gives the packed twin for the switch.
    switch (planar ? AVSampleFormat(format - AV_SAMPLE_FMT_U8P) : format)
    {
    // Unsigned 8-bit silence is 128: 0 maps to -1, 255 to about 0.992.
    case AV_SAMPLE_FMT_U8: return (float(data[at]) - 128.0f) / 128.0f;
    case AV_SAMPLE_FMT_S16:
    {
        int16_t v;
        std::memcpy(&v, data + size_t(at) * 2, 2);
        return float(v) / 32768.0f;
    }
    case AV_SAMPLE_FMT_S32:
    {
        int32_t v;
        std::memcpy(&v, data + size_t(at) * 4, 4);
        // The division is done in double because a float cannot hold all 32 bits of the value.
        return float(double(v) / 2147483648.0);
    }
    case AV_SAMPLE_FMT_FLT:
    {
        float v;
        std::memcpy(&v, data + size_t(at) * 4, 4);
        return v;
    }
    case AV_SAMPLE_FMT_DBL:
    {
        double v;
        std::memcpy(&v, data + size_t(at) * 8, 8);
        return float(v);
    }
    default: return 0.0f;
    }
}

// Keeps out formats SampleAt has no case for, such as 64-bit integers, which would come out as
// silence.
bool KnownFormat(int format)
{
    return (format >= AV_SAMPLE_FMT_U8 && format <= AV_SAMPLE_FMT_DBL) ||
           (format >= AV_SAMPLE_FMT_U8P && format <= AV_SAMPLE_FMT_DBLP);
}

// Owns the FFmpeg objects of one decode, so every return from DecodeVideoAudioTrack frees them;
// members still null at that point are accepted by the free functions.
struct TrackReader
{
    const VideoCodecFunctions& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    explicit TrackReader(const VideoCodecFunctions& functions) : av(functions) {}
    ~TrackReader()
    {
        av.av_frame_free(&frame);
        av.av_packet_free(&packet);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }

    // Appends the frames the decoder has ready; false once the limit is reached.
    bool Drain(VideoAudioTrack& out, size_t maxFrames)
    {
        while (av.avcodec_receive_frame(codec, frame) == 0)
        {
            const int channels = out.channels;
            const size_t have = out.samples.size() / size_t(channels);
            // A frame of another shape than the stream's (a mid-stream change) is left out.
            const bool fits = frame->ch_layout.nb_channels == channels && frame->sample_rate == out.sampleRate &&
                              KnownFormat(frame->format);
            // have never exceeds maxFrames, since count is cut to the room left, so the
            // subtraction cannot wrap.
            const size_t count = fits ? std::min<size_t>(size_t(frame->nb_samples), maxFrames - have) : 0;
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    out.samples.push_back(SampleAt(*frame, AVSampleFormat(frame->format), c, channels, int(i)));
            av.av_frame_unref(frame);
            if (have + count >= maxFrames)
                return false;
        }
        return true;
    }
};
} // namespace

bool DecodeVideoAudioTrack(const std::string& path, VideoAudioTrack& out, std::string* error)
{
    out = VideoAudioTrack();
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        out = VideoAudioTrack();
        return false;
    };
    std::string reason;
    const VideoCodecFunctions* av = VideoCodecLibrary(&reason);
    if (!av)
        return fail("cannot open \"" + path + "\": " + reason);
    TrackReader r(*av);
    if (av->avformat_open_input(&r.format, path.c_str(), nullptr, nullptr) < 0 ||
        av->avformat_find_stream_info(r.format, nullptr) < 0)
        return fail("cannot read the streams of \"" + path + "\"");
    const AVCodec* decoder = nullptr;
    const int stream = av->av_find_best_stream(r.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return fail("\"" + path + "\" has no sound that can be decoded");
    r.codec = av->avcodec_alloc_context3(decoder);
    if (!r.codec || av->avcodec_parameters_to_context(r.codec, r.format->streams[stream]->codecpar) < 0 ||
        av->avcodec_open2(r.codec, decoder, nullptr) < 0)
        return fail("cannot start the sound decoder for \"" + path + "\"");
    out.channels = r.codec->ch_layout.nb_channels;
    out.sampleRate = r.codec->sample_rate;
    if (out.channels < 1 || out.channels > 8 || out.sampleRate < 1000 || out.sampleRate > 384000)
        return fail("\"" + path + "\" has a sound of a shape that cannot be played");
    r.packet = av->av_packet_alloc();
    r.frame = av->av_frame_alloc();
    if (!r.packet || !r.frame)
        return fail("out of memory");
    // At 48000 Hz this is 600 * 48000 = 28,800,000 frames, whatever the channel count.
    const size_t maxFrames = size_t(kMaxVideoAudioSeconds * out.sampleRate);
    bool more = true;
    while (more && av->av_read_frame(r.format, r.packet) >= 0)
    {
        if (r.packet->stream_index == stream)
            av->avcodec_send_packet(r.codec, r.packet); // a damaged packet is dropped, the next one may decode
        av->av_packet_unref(r.packet);
        more = r.Drain(out, maxFrames);
    }
    if (more)
    {
        // A null packet puts the decoder into draining, which releases frames it held back for
        // later input.
        av->avcodec_send_packet(r.codec, nullptr);
        r.Drain(out, maxFrames);
    }
    return true;
}
