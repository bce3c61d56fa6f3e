#pragma once

#include "Platform/Video/VideoPixelBuffer.h"

#include <cstdint>

struct CVTextureCache;
struct CVTextureCacheTexture;

// Turns decoded video frames (camera or movie) into textures through the pixel-buffer texture cache: the frame's
// buffer is kept as the latest image and the cache makes its texture (a GL name or a Metal texture, by the
// selected interface). Without a cache (no display to make one on) the image is still kept and no texture is
// made.
struct CMVideoSampling
{
    CVTextureCache* cvTextureCache = nullptr;               // owned
    CVTextureCacheTexture* cvTextureCacheTexture = nullptr; // owned: the last frame's
    VideoPixelBufferRef cvImageBuffer;
    // For uploads without a texture cache, which is always usable here: they stay 0.
    unsigned glTex[2] = {0, 0};
};

void InitVideoSampling(CMVideoSampling* sampling);
void ReleaseVideoSampling(CMVideoSampling* sampling);
// Keeps the frame, writes its size and answers its texture (0 when none could be made).
intptr_t SampleVideoFrame(CMVideoSampling* sampling, const VideoPixelBufferRef& frame, int* width, int* height);
intptr_t VideoSamplingTexture(CMVideoSampling* sampling);
// Whether the texture holds its image upside down for the interface (GL counts rows from the bottom).
bool VideoSamplingTextureFlipped(CMVideoSampling* sampling);
