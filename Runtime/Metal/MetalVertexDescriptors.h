#pragma once

#include <cstdint>
#include <map>

#include "Platform/Metal/MetalTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

// A vertex layout of the Metal layer, and whether it reads the constant default attribute (buffer index 5).
struct MetalVertexDescriptorEntry
{
    MetalVertexDescriptor descriptor;
    bool needsDefaultBuffer = false;
};

// The device's vertex descriptors, one per distinct input: made once, kept (and their addresses stable) for the
// cache's life. Buffer index 0 is the constant ring's, streams bind at 1 to 4, the default attribute at 5.
class MetalVertexDescriptorCache
{
public:
    static constexpr uint32_t kDefaultAttributeBuffer = 5;
    // The vertex channels of the engine: position, normal, colour, coordinates 0 and 1, tangent.
    using ChannelLayout = ChannelInfo[VertexBufferData::kChannelCount];

    // A mesh's: the pass's inputs, where the mesh keeps its channels, its four strides (stream i in bits 8i to
    // 8i + 7), and the units whose coordinates come from the position or the normal.
    const MetalVertexDescriptorEntry& GetMesh(const VertexChannelMap& inputs, const ChannelLayout& layout,
                                              uint32_t packedStrides, uint32_t coordinatesFromPosition,
                                              uint32_t coordinatesFromNormal);
    // Immediate mode's: records of 76 bytes at buffer index 1.
    const MetalVertexDescriptorEntry& GetImmediate(uint32_t unitCount, uint32_t channelMask,
                                                   uint32_t coordinatesFromPosition, uint32_t coordinatesFromNormal);

    size_t GetMeshCount() const { return m_Mesh.size(); }
    size_t GetImmediateCount() const { return m_Immediate.size(); }

private:
    struct MeshKey
    {
        uint32_t strides;
        VertexChannelMap inputs;
        ChannelInfo layout[VertexBufferData::kChannelCount];
        uint32_t fromPosition;
        uint32_t fromNormal;
        bool operator<(const MeshKey& other) const;
        bool operator==(const MeshKey& other) const;
    };
    struct ImmediateKey
    {
        uint32_t units, mask, fromPosition, fromNormal;
        bool operator<(const ImmediateKey& other) const;
    };

    std::map<MeshKey, MetalVertexDescriptorEntry> m_Mesh;
    // Runs of draws share their input: the last entry is taken without a search.
    MeshKey m_LastMeshKey{};
    const MetalVertexDescriptorEntry* m_LastMesh = nullptr;
    std::map<ImmediateKey, MetalVertexDescriptorEntry> m_Immediate;
};

// The attribute format of a channel's component format (0 float, 1 half, 2 colour bytes, 3 bytes) and dimension.
MetalVertexFormat MetalVertexFormatOfChannel(int format, int dimension);
