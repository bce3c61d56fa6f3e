#pragma once

// Writes short video files for the tests: solid-colour frames, so a decoded frame tells which one it was.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <cstdint>
#include <string>

// Frame i is grey level `LevelOf(i)` (the Y plane); false when the file could not be written.
inline int TestClipLevel(int frame)
{
    return 40 + (frame * 30) % 200;
}

inline bool WriteTestClip(const std::string& path, int width, int height, int frames, int fps)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "matroska", path.c_str()) < 0)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, fps};
    encoder->framerate = AVRational{fps, 1};
    encoder->gop_size = 1;
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    encoder->global_quality = FF_QP2LAMBDA * 2;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
              avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
    stream->time_base = encoder->time_base;
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    AVPacket* packet = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0)
        {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    for (int i = 0; ok && i <= frames; ++i)
    {
        if (i < frames)
        {
            av_frame_make_writable(frame);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    frame->data[0][y * frame->linesize[0] + x] = uint8_t(TestClipLevel(i));
            for (int y = 0; y < height / 2; ++y)
                for (int x = 0; x < width / 2; ++x)
                {
                    frame->data[1][y * frame->linesize[1] + x] = 128;
                    frame->data[2][y * frame->linesize[2] + x] = 128;
                }
            frame->pts = i;
            ok = avcodec_send_frame(encoder, frame) >= 0;
        }
        else
            avcodec_send_frame(encoder, nullptr);
        drain();
    }
    if (ok)
        ok = av_write_trailer(format) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    if (format->pb)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}
