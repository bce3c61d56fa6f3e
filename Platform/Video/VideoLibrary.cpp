/*
 * Binds the FFmpeg functions listed in the header at run time: each accessor names a shared object
 * by the major version of the headers compiled against, so struct layouts match, and fills a table
 * of typed pointers.
 */
#include "Platform/Video/VideoLibrary.h"

#include "Platform/System/PlatformLibrary.h"

#define VIDEO_LIBRARY_STRING(x) #x
// The extra macro layer lets the version constant expand before it is turned into text.
#define VIDEO_LIBRARY_SONAME(name, major) "lib" name ".so." VIDEO_LIBRARY_STRING(major)

const VideoCodecFunctions* VideoCodecLibrary(std::string* error)
{
    // The format library's own dependencies resolve the codec and utility functions.
    return PlatformLibraryFunctions<VideoCodecFunctions>(
        VIDEO_LIBRARY_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
        [](void* library, VideoCodecFunctions& table) {
// The list expands to a chain of && ending in true, so the first missing function fails the table.
#define VIDEO_LIBRARY_RESOLVE(name) PlatformResolveFunction(library, #name, table.name) &&
            return VIDEO_CODEC_FUNCTIONS(VIDEO_LIBRARY_RESOLVE) true;
#undef VIDEO_LIBRARY_RESOLVE
        },
        nullptr, error);
}

const VideoScalerFunctions* VideoScalerLibrary(std::string* error)
{
    return PlatformLibraryFunctions<VideoScalerFunctions>(
        VIDEO_LIBRARY_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
        [](void* library, VideoScalerFunctions& table) {
#define VIDEO_LIBRARY_RESOLVE(name) PlatformResolveFunction(library, #name, table.name) &&
            return VIDEO_SCALER_FUNCTIONS(VIDEO_LIBRARY_RESOLVE) true;
#undef VIDEO_LIBRARY_RESOLVE
        },
        nullptr, error);
}
