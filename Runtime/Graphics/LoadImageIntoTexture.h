#pragma once

#include <cstddef>
#include <cstdint>

class Texture2D;

// Decodes JPEG, else PNG bytes into the texture, which takes the picture's size and the decoder's format (RGB24
// for JPEG, ARGB32 for PNG) and keeps its mip-map choice; bytes that are neither give the 8 by 8 error image.
// The texture is then applied and uploaded; markNonReadable drops its CPU copy after the upload. Compression on
// load is never available on this platform, so `compress` changes nothing. False only when the texture ends in a
// DXT format.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress = false,
                          bool markNonReadable = false);
