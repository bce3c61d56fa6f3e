#pragma once

// Writes short video files for the tests: solid-colour frames, so a decoded frame tells which one it was.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Frame i is grey level `LevelOf(i)` (the Y plane); false when the file could not be written.
inline int TestClipLevel(int frame)
{
    return 40 + (frame * 30) % 200;
}

// Sample i of a clip's sound: a sine of that frequency at half the full scale, as 16-bit PCM.
inline int16_t TestClipSample(int i, int sampleRate, float frequency)
{
    return int16_t(std::lrint(16383.0 * std::sin(2.0 * M_PI * frequency * double(i) / sampleRate)));
}

// With a sample rate, the clip has a mono sound track (16-bit PCM) of TestClipSample as long as its pictures.
inline bool WriteTestClip(const std::string& path, int width, int height, int frames, int fps, int sampleRate = 0,
                          float frequency = 440)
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
    AVStream* sound = sampleRate > 0 ? avformat_new_stream(format, nullptr) : nullptr;
    if (sound)
    {
        AVCodecParameters* par = sound->codecpar;
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = AV_CODEC_ID_PCM_S16LE;
        par->format = AV_SAMPLE_FMT_S16;
        par->sample_rate = sampleRate;
        av_channel_layout_default(&par->ch_layout, 1);
        par->bits_per_coded_sample = 16;
        par->block_align = 2;
        sound->time_base = AVRational{1, sampleRate};
    }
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
        if (i < frames && sound)
        {
            // The sound of this picture's time span, ahead of the picture.
            const int first = int(int64_t(i) * sampleRate / fps), end = int(int64_t(i + 1) * sampleRate / fps);
            std::vector<int16_t> samples;
            for (int n = first; n < end; ++n)
                samples.push_back(TestClipSample(n, sampleRate, frequency));
            AVPacket* piece = av_packet_alloc();
            ok = piece && av_new_packet(piece, int(samples.size() * 2)) >= 0;
            if (ok)
            {
                std::memcpy(piece->data, samples.data(), samples.size() * 2);
                piece->pts = piece->dts = first;
                piece->duration = end - first;
                // The container chose its own time base when the header was written.
                av_packet_rescale_ts(piece, AVRational{1, sampleRate}, sound->time_base);
                piece->stream_index = sound->index;
                ok = av_interleaved_write_frame(format, piece) >= 0;
            }
            av_packet_free(&piece);
        }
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
