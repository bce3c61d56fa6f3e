// Fuzz target for a gameplay recording read back from the save folder: any bytes are refused or give a recording
// whose every frame decodes to its size or fails, without reading past the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Services/GameplayRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameplayRecording recording;
    std::string error;
    if (!recording.Decode(data, size, &error))
    {
        if (recording.FrameCount() != 0 || error.empty())
            abort();
        return 0;
    }
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < recording.FrameCount() && i < 8; ++i)
        if (recording.DecodeFrame(i, rgb) && rgb.size() != size_t(recording.width) * recording.height * 3)
            abort();
    if (recording.Encode() != std::vector<uint8_t>(data, data + size))
        abort();
    return 0;
}
