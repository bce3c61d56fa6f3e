#pragma once

// MPEG audio (layer 2) bytes for the tests, made with the codec library's own encoder: raw frames one after
// another, which is what an ".mp2" download holds.

extern "C"
{
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstdint>
#include <vector>

// Mono frames (-1 to 1) at one of the layer's rates (16000 to 48000); empty when the encoder refuses.
inline std::vector<uint8_t> EncodeTestMp2(const std::vector<float>& samples, int sampleRate)
{
    std::vector<uint8_t> out;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    AVCodecContext* encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!encoder)
        return out;
    encoder->sample_rate = sampleRate;
    encoder->sample_fmt = AV_SAMPLE_FMT_S16;
    encoder->bit_rate = 64000;
    av_channel_layout_default(&encoder->ch_layout, 1);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 && frame && packet;
    const int frameSize = ok ? encoder->frame_size : 0;
    auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0)
        {
            out.insert(out.end(), packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    for (size_t start = 0; ok && start < samples.size(); start += size_t(frameSize))
    {
        av_frame_unref(frame);
        frame->nb_samples = frameSize;
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        ok = av_frame_get_buffer(frame, 0) >= 0;
        auto* pcm = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; ok && i < frameSize; ++i)
            pcm[i] = start + size_t(i) < samples.size() ? int16_t(std::lrint(samples[start + size_t(i)] * 32767.0f)) : 0;
        ok = ok && avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    if (!ok)
        out.clear();
    return out;
}
