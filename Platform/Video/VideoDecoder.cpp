/*
 * Opens a media file, then hands out its pictures one at a time as BGRA buffers of a fixed size.
 * Open builds a State and fills it step by step; ReadFrame loops between asking the decoder for a
 * frame and feeding it the next packet; Rewind seeks back and clears the end marks. Two flags
 * carry the end of the stream: State::flushing says that the decoder has been told no more packets
 * come, m_AtEnd that it has given its last frame. Close undoes any stage of Open.
 */
#include "Platform/Video/VideoDecoder.h"

#include "Platform/Video/VideoLibrary.h"

namespace
{
std::string VideoAvError(const VideoCodecFunctions& av, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

// Lives from the middle of Open until Close, so a non-null m_State is what IsOpen tests. av and
// sws are set right after creation, before any step that can fail and call Close, which uses both.
struct VideoDecoder::State
{
    const VideoCodecFunctions* av = nullptr;
    const VideoScalerFunctions* sws = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startTime = 0;
    bool flushing = false;
};

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder()
{
    Close();
}

bool VideoDecoder::IsOpen() const
{
    return m_State != nullptr;
}

void VideoDecoder::Close()
{
    if (!m_State)
        return;
    // The libraries are open whenever a state exists.
    const VideoCodecFunctions& av = *m_State->av;
    // Open may have stopped at any step, so some of these can still be null, which the free
    // functions accept.
    m_State->sws->sws_freeContext(m_State->scaler);
    av.av_frame_free(&m_State->frame);
    av.av_packet_free(&m_State->packet);
    av.avcodec_free_context(&m_State->codec);
    av.avformat_close_input(&m_State->format);
    delete m_State;
    m_State = nullptr;
    m_Width = m_Height = 0;
    m_Duration = 0;
    m_AudioTracks = 0;
    m_AtEnd = false;
}

bool VideoDecoder::Open(const std::string& path, std::string* error)
{
    Close();
    // Close here also removes a half-built State, so a failed Open leaves the object closed.
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        Close();
        return false;
    };
    std::string reason;
    const VideoCodecFunctions* av = VideoCodecLibrary(&reason);
    // The scaler is asked for only when the codec library opened, so reason keeps the first
    // failure.
    const VideoScalerFunctions* sws = av != nullptr ? VideoScalerLibrary(&reason) : nullptr;
    if (av == nullptr || sws == nullptr)
        return fail("cannot open \"" + path + "\": " + reason);
    // Failures come back as our own messages; the library's console lines would only repeat them.
    static const bool quiet = [av] {
        // The static initialiser runs once per process, on the first Open that finds both
        // libraries.
        av->av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
    m_State = new State();
    State& s = *m_State;
    s.av = av;
    s.sws = sws;
    int rc = s.av->avformat_open_input(&s.format, path.c_str(), nullptr, nullptr);
    if (rc < 0)
        return fail("cannot open \"" + path + "\": " + VideoAvError(*s.av, rc));
    if ((rc = s.av->avformat_find_stream_info(s.format, nullptr)) < 0)
        return fail("cannot read the streams of \"" + path + "\": " + VideoAvError(*s.av, rc));
    const AVCodec* decoder = nullptr;
    s.stream = s.av->av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder)
        return fail("\"" + path + "\" has no video that can be decoded");
    AVStream* stream = s.format->streams[s.stream];
    s.codec = s.av->avcodec_alloc_context3(decoder);
    if (!s.codec || s.av->avcodec_parameters_to_context(s.codec, stream->codecpar) < 0 ||
        (rc = s.av->avcodec_open2(s.codec, decoder, nullptr)) < 0)
        return fail("cannot start the video decoder for \"" + path + "\"");
    if (s.codec->width <= 0 || s.codec->height <= 0 || s.codec->width > 16384 || s.codec->height > 16384)
        return fail("\"" + path + "\" has a video size that cannot be shown");
    s.packet = s.av->av_packet_alloc();
    s.frame = s.av->av_frame_alloc();
    if (!s.packet || !s.frame)
        return fail("out of memory");
    s.timeBase = av_q2d(stream->time_base);
    s.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    m_Width = s.codec->width;
    m_Height = s.codec->height;
    // The stream's length is in its own time base, the container's in AV_TIME_BASE units
    // (microseconds): 2500000 gives 2.5 seconds. With neither known, the 0 set by Close stays.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        m_Duration = double(stream->duration) * s.timeBase;
    else if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
        m_Duration = double(s.format->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < s.format->nb_streams; ++i)
        m_AudioTracks += s.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    m_AtEnd = false;
    return true;
}

bool VideoDecoder::ReadFrame(VideoDecodedFrame& out)
{
    if (!m_State || m_AtEnd)
        return false;
    State& s = *m_State;
    for (;;)
    {
        int rc = s.av->avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0)
        {
            // A frame whose size changed mid-stream is scaled to the stream's size.
            s.scaler = s.sws->sws_getCachedContext(s.scaler, s.frame->width, s.frame->height,
                                                   AVPixelFormat(s.frame->format), m_Width, m_Height, AV_PIX_FMT_BGRA,
                                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
            // A new buffer for each frame lets a caller keep earlier ones while reading on.
            VideoPixelBufferRef buffer = VideoPixelBuffer::Create(m_Width, m_Height);
            if (!s.scaler || !buffer)
            {
                s.av->av_frame_unref(s.frame);
                continue;
            }
            uint8_t* planes[4] = {buffer->pixels.data(), nullptr, nullptr, nullptr};
            int strides[4] = {buffer->bytesPerRow, 0, 0, 0};
            s.sws->sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
            int64_t pts = s.frame->best_effort_timestamp;
            // With a time base of 1/90000, a start of 900 and a pts of 4500, the time is 3600 /
            // 90000 = 0.04 s.
            out.time = pts == AV_NOPTS_VALUE ? 0 : double(pts - s.startTime) * s.timeBase;
            out.buffer = std::move(buffer);
            s.av->av_frame_unref(s.frame);
            return true;
        }
        if (rc == AVERROR_EOF)
        {
            m_AtEnd = true;
            return false;
        }
        // EAGAIN means the decoder wants another packet; any other error returns with m_AtEnd
        // still false.
        if (rc != AVERROR(EAGAIN))
            return false;
        // After the flush no packet is left to offer, so asking for more input counts as the end.
        if (s.flushing)
        {
            m_AtEnd = true;
            return false;
        }
        rc = s.av->av_read_frame(s.format, s.packet);
        if (rc < 0)
        {
            // End of the file (or a read error): drain what the decoder still holds.
            s.flushing = true;
            s.av->avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream)
            s.av->avcodec_send_packet(s.codec, s.packet); // a damaged packet is dropped, the next one may decode
        s.av->av_packet_unref(s.packet);
    }
}

bool VideoDecoder::Rewind()
{
    if (!m_State)
        return false;
    State& s = *m_State;
    if (s.av->av_seek_frame(s.format, s.stream, s.startTime, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops frames from before the seek and takes the decoder out of draining, without which it
    // would accept no packets after the end was reached.
    s.av->avcodec_flush_buffers(s.codec);
    s.flushing = false;
    m_AtEnd = false;
    return true;
}
