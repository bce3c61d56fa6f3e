#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/PPtr.h"

class Texture2D;

// A value of a procedural input: up to four numbers (integers and choices stored as floats, unused ones 0)
// and, for texture inputs, a texture.
struct ProcKitValue
{
    float scalar[4] = {};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "ProcKitValue"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ProcKitEnumItem
{
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "ProcKitEnumItem"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct Hash128
{
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One input of a procedural material as users and the kit see it.
struct ProcKitInput
{
    // Bits of flags.
    enum
    {
        kChanged = 0x2,
        kStorageOnly = 0x4,
        kResend = 0x8,
        kClamp = 0x10,
    };
    // type values acted on.
    enum
    {
        kTypeEnum = 7,
        kTypeTexture = 8,
    };
    static constexpr int32_t kInternalTypeImage = 5;
    static constexpr uint32_t kIndexNotFound = 0xFFFFFFFFu;

    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1;
    ProcKitValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    // The UID in the current linked data; not stored.
    uint32_t linkedUID = 0;
    std::vector<std::string> componentLabels;
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    float step = 0.0f;
    std::vector<ProcKitEnumItem> enumValues;
    uint32_t flags = kResend;
    std::set<uint32_t> alteredTexturesUID;

    static const char* GetTypeString() { return "ProcKitInput"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Numeric components of a kit value type (0..3 one to four floats, 4 an integer, 8..10 two to four
// integers); -1 for the types without numbers.
int ProcKitComponentCount(int32_t internalType);
bool ProcKitIsIntegerType(int32_t internalType);
