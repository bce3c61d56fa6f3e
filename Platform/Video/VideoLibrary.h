#pragma once

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

// FFmpeg is opened on first use (a movie, a camera) instead of being linked: its libraries and the codec
// libraries they pull in are well over a hundred shared objects, mapped and relocated at every start-up, and
// most runs play no video.

#define VIDEO_CODEC_FUNCTIONS(X)                                                                                \
    X(av_find_best_stream)                                                                                      \
    X(av_frame_alloc)                                                                                           \
    X(av_frame_free)                                                                                            \
    X(av_frame_unref)                                                                                           \
    X(av_log_set_level)                                                                                         \
    X(av_packet_alloc)                                                                                          \
    X(av_packet_free)                                                                                           \
    X(av_packet_unref)                                                                                          \
    X(av_read_frame)                                                                                            \
    X(av_seek_frame)                                                                                            \
    X(av_strerror)                                                                                              \
    X(avcodec_alloc_context3)                                                                                   \
    X(avcodec_flush_buffers)                                                                                    \
    X(avcodec_free_context)                                                                                     \
    X(avcodec_open2)                                                                                            \
    X(avcodec_parameters_to_context)                                                                            \
    X(avcodec_receive_frame)                                                                                    \
    X(avcodec_send_packet)                                                                                      \
    X(avformat_close_input)                                                                                     \
    X(avformat_find_stream_info)                                                                                \
    X(avformat_open_input)

#define VIDEO_SCALER_FUNCTIONS(X)                                                                               \
    X(sws_freeContext)                                                                                          \
    X(sws_getCachedContext)                                                                                     \
    X(sws_scale)

struct VideoCodecFunctions
{
#define VIDEO_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
    VIDEO_CODEC_FUNCTIONS(VIDEO_LIBRARY_MEMBER)
#undef VIDEO_LIBRARY_MEMBER
};

struct VideoScalerFunctions
{
#define VIDEO_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
    VIDEO_SCALER_FUNCTIONS(VIDEO_LIBRARY_MEMBER)
#undef VIDEO_LIBRARY_MEMBER
};

// Demuxing and decoding (the format library and the codec and utility libraries it links), opened once for the
// process; null with the reason when a library or one of its functions is missing.
const VideoCodecFunctions* VideoCodecLibrary(std::string* error = nullptr);
// Pixel format conversion, opened on its own: a camera needs it without the decoders.
const VideoScalerFunctions* VideoScalerLibrary(std::string* error = nullptr);
