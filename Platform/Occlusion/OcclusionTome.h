#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stored form of a tome, little-endian, every field 4 bytes:
//   "OCTM", format version, byte count of the whole tome, CRC-32 of the bytes after this word,
//   object count, occluder count,
//   per object: user index, layer, box minimum xyz, box maximum xyz,
//   per occluder: its object's index, box minimum xyz, box maximum xyz.
// A reader takes only its own version, only bytes whose checksum and counts agree with their size, and only
// finite boxes with minimum <= maximum whose occluders lie inside their objects' boxes.
namespace Occlusion
{
constexpr uint32_t kTomeFormatVersion = 1;

struct TomeObject
{
    int32_t userIndex = 0;
    int32_t layer = 0;
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

struct TomeOccluder
{
    int32_t object = 0;
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

struct TomeContents
{
    std::vector<TomeObject> objects;
    std::vector<TomeOccluder> occluders;
};

std::vector<uint8_t> WriteTomeBytes(const TomeContents& contents);
// False with the reason when the bytes are not a tome this kit reads.
bool ReadTomeBytes(const uint8_t* data, size_t size, TomeContents& out, std::string& error);
} // namespace Occlusion
