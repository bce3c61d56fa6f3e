#pragma once

#include "Platform/Video/VideoPixelBuffer.h"

#include <cstdint>

// Turns decoded video frames (camera or movie) into a GL texture. The frame's buffer is kept as the latest
// image; its pixels go into the record's own texture, `glTex[0]`, while a GL context is current (without one
// the image is still kept and no texture is made).
struct CMVideoSampling
{
    void* cvTextureCache = nullptr;        // reserved for a pixel-buffer texture cache; unused here
    void* cvTextureCacheTexture = nullptr; // likewise
    VideoPixelBufferRef cvImageBuffer;
    unsigned glTex[2] = {0, 0};
};

void InitVideoSampling(CMVideoSampling* sampling);
void ReleaseVideoSampling(CMVideoSampling* sampling);
// Keeps the frame, writes its size and answers its texture (0 when none could be made).
intptr_t SampleVideoFrame(CMVideoSampling* sampling, const VideoPixelBufferRef& frame, int* width, int* height);
intptr_t VideoSamplingTexture(CMVideoSampling* sampling);
// The texture holds the image's top row first, so with GL's bottom-left origin it reads upside down.
bool VideoSamplingTextureFlipped(CMVideoSampling* sampling);
