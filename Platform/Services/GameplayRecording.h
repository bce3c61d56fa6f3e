#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ImageRGBA8;

// One recorded run as the capture service keeps it: small RGB frames, each compressed on its own, and the
// entries the game attached (score, distance). On disk:
//
//     "GRUMVID1", then little-endian u32 width, height, frame step (shown frames per recorded frame),
//     frame count, entry count; each entry u16 key length, key, u16 value length, value; each frame u32
//     compressed length and the zlib stream of width * height * 3 bytes, rows top first.
//
// A file is outside input: every length is checked against the limits below and what is left of the file.
class GameplayRecording
{
public:
    static constexpr uint32_t kMaxSide = 1024;
    static constexpr uint32_t kMaxFrames = 20000;
    static constexpr uint32_t kMaxEntries = 64;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frameStep = 1;
    std::vector<std::pair<std::string, std::string>> entries;

    // Every `shrink`-th pixel of every `shrink`-th row of the picture, as the next frame. The first frame sets
    // the size; a frame of another size is refused.
    bool AddFrame(const ImageRGBA8& picture, uint32_t shrink);
    size_t FrameCount() const { return m_Frames.size(); }
    // Frame i as RGB bytes, rows top first; false for a frame out of range or one whose data is damaged.
    bool DecodeFrame(size_t index, std::vector<uint8_t>& rgb) const;
    // A later entry of the same key replaces the earlier one.
    void SetEntry(const std::string& key, const std::string& value);
    const std::string* FindEntry(const std::string& key) const;
    void Clear();

    std::vector<uint8_t> Encode() const;
    // False with the reason for bytes that are not a whole recording; the recording is left empty then.
    bool Decode(const uint8_t* data, size_t size, std::string* error);
    // The file is replaced in one step, so a reader finds the old recording or the new one.
    bool Write(const std::string& path, std::string* error) const;
    bool Read(const std::string& path, std::string* error);

private:
    std::vector<std::vector<uint8_t>> m_Frames;
};
