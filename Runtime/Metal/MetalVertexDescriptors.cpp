/*
 * Turns channel maps and mesh layouts, or immediate mode's unit count and channel mask, into Metal
 * vertex descriptors and caches each result in a std::map. A mesh request is tried against the
 * last key, then looked up in the map, and built only when both miss; an immediate request goes
 * straight to its map. The comparison functions define when two inputs may share a descriptor, so
 * a field that affects the result has to take part in them. GetMesh updates the last-used entry
 * without a lock, so calls must not overlap.
 */
#include "Runtime/Metal/MetalVertexDescriptors.h"

#include <cstring>
#include <tuple>

namespace
{
// Position takes bytes 0 to 11, normal 12 to 23 and colour 24 to 27; coordinate sets of 12 bytes
// follow from 28. Four sets fill the record: 28 + 4 * 12 = 76.
constexpr uint32_t kMetalImmediateStride = 76;

// The channel map's fields in their order, bytes of the source channels compared as bytes (its padding is not).
int MetalVertexDescriptorsCompareInputs(const VertexChannelMap& a, const VertexChannelMap& b)
{
    if (a.targetMap != b.targetMap)
        return a.targetMap < b.targetMap ? -1 : 1;
    if (a.sourceMap != b.sourceMap)
        return a.sourceMap < b.sourceMap ? -1 : 1;
    if (const int c = std::memcmp(a.channels, b.channels, sizeof a.channels))
        return c;
    return int(a.isDefault) - int(b.isDefault);
}

// The first differing channel decides. If channel 0 is equal and channel 1 differs only in offset,
// 12 against 16, the result is -1 whatever the later channels hold.
int MetalVertexDescriptorsCompareLayouts(const ChannelInfo* a, const ChannelInfo* b)
{
    for (int i = 0; i < VertexBufferData::kChannelCount; ++i)
    {
        const auto fields = [](const ChannelInfo& c) { return std::make_tuple(c.stream, c.offset, c.format, c.dimension); };
        if (fields(a[i]) != fields(b[i]))
            return fields(a[i]) < fields(b[i]) ? -1 : 1;
    }
    return 0;
}
} // namespace

// Adds the dimension to the first format of a family, which relies on the enum values of a family
// being consecutive: format 0 with dimension 3 gives Float + 2, that is Float3. Unlisted formats
// and dimensions outside a family's range give Invalid.
MetalVertexFormat MetalVertexFormatOfChannel(int format, int dimension)
{
    switch (format)
    {
    case 0:
        if (dimension >= 1 && dimension <= 4)
            return MetalVertexFormat(kMetalVertexFormatFloat + dimension - 1);
        break;
    case 1:
        if (dimension >= 2 && dimension <= 4)
            return MetalVertexFormat(kMetalVertexFormatHalf2 + dimension - 2);
        break;
    // The dimension is ignored: colour is read as four bytes scaled to 0 to 1, even if the channel
    // states dimension 1.
    case 2: return kMetalVertexFormatUChar4Normalized;
    case 3:
        if (dimension >= 2 && dimension <= 4)
            return MetalVertexFormat(kMetalVertexFormatUChar2 + dimension - 2);
        break;
    default: break;
    }
    return kMetalVertexFormatInvalid;
}

// Gives the map its strict ordering; each later group is consulted only when the earlier ones are
// equal.
bool MetalVertexDescriptorCache::MeshKey::operator<(const MeshKey& other) const
{
    if (strides != other.strides)
        return strides < other.strides;
    if (const int c = MetalVertexDescriptorsCompareInputs(inputs, other.inputs))
        return c < 0;
    if (const int c = MetalVertexDescriptorsCompareLayouts(layout, other.layout))
        return c < 0;
    return std::tie(fromPosition, fromNormal) < std::tie(other.fromPosition, other.fromNormal);
}

// Serves only the last-entry shortcut. A false result merely costs a map search, while a wrong
// true would hand out another input's descriptor, so the test may be stricter than the ordering
// but not looser.
bool MetalVertexDescriptorCache::MeshKey::operator==(const MeshKey& other) const
{
    return strides == other.strides && fromPosition == other.fromPosition && fromNormal == other.fromNormal &&
           std::memcmp(layout, other.layout, sizeof layout) == 0 && inputs == other.inputs;
}

bool MetalVertexDescriptorCache::ImmediateKey::operator<(const ImmediateKey& other) const
{
    return std::tie(units, mask, fromPosition, fromNormal) <
           std::tie(other.units, other.mask, other.fromPosition, other.fromNormal);
}

const MetalVertexDescriptorEntry& MetalVertexDescriptorCache::GetMesh(const VertexChannelMap& inputs,
                                                                      const ChannelLayout& layout,
                                                                      uint32_t packedStrides,
                                                                      uint32_t coordinatesFromPosition,
                                                                      uint32_t coordinatesFromNormal)
{
    MeshKey key{packedStrides, inputs, {}, coordinatesFromPosition, coordinatesFromNormal};
    std::memcpy(key.layout, layout, sizeof key.layout);
    // The null test matters before the first call, when m_LastMeshKey is still zeroed and could
    // equal a real key.
    if (m_LastMesh != nullptr && key == m_LastMeshKey)
        return *m_LastMesh;
    m_LastMeshKey = key;
    const auto found = m_Mesh.find(key);
    if (found != m_Mesh.end())
    {
        m_LastMesh = &found->second;
        return found->second;
    }

    MetalVertexDescriptorEntry entry;
    // Semantic inputs (position, colour, normal, coordinates) when any of them reads a channel; else the generic
    // inputs 13 to 28, each at its own attribute index.
    bool semantic = false;
    // A source number of kChannelCount or more means that the input reads no channel.
    for (int input = 1; input <= 12; ++input)
        semantic = semantic || inputs.channels[input] < VertexBufferData::kChannelCount;
    const int first = semantic ? 1 : 13, last = semantic ? 12 : kShaderInputCount - 1;
    uint32_t usedStreams = 0;
    uint32_t nextAttribute = 0;
    for (int input = first; input <= last; ++input)
    {
        const bool bound = (inputs.targetMap >> input) & 1u;
        int source = inputs.channels[input];
        bool used = bound;
        // Coordinates taken from position (channel 0) or normal (channel 1) replace the mapped
        // source and count as used even without a targetMap bit. Position wins if both masks name
        // the unit. With coordinatesFromNormal = 2 only unit 1 is redirected.
        if (semantic && input >= kShaderInputTexCoord0)
        {
            const int unit = input - kShaderInputTexCoord0;
            if ((coordinatesFromPosition >> unit) & 1u)
                source = 0, used = true;
            else if ((coordinatesFromNormal >> unit) & 1u)
                source = 1, used = true;
        }
        if (!used)
            continue;
        // Semantic attributes are numbered without gaps, since unused inputs were skipped above:
        // used inputs 1, 3 and 4 get 0, 1 and 2. Generic inputs keep fixed places, so input 15
        // gets 2 even if 13 and 14 are unused.
        MetalVertexAttributeDescriptor& attribute =
            entry.descriptor.attributes[semantic ? nextAttribute++ : uint32_t(input - 13)];
        // The range test comes first because it guards the index into layout. A channel the mesh
        // lacks reads the constant default instead.
        if (source >= VertexBufferData::kChannelCount || layout[source].dimension == 0)
        {
            attribute = {kMetalVertexFormatFloat4, 0, kDefaultAttributeBuffer};
            entry.needsDefaultBuffer = true;
            continue;
        }
        const ChannelInfo& channel = layout[source];
        attribute = {MetalVertexFormatOfChannel(channel.format, channel.dimension), channel.offset,
                     uint32_t(channel.stream) + 1};
        usedStreams |= 1u << channel.stream;
    }
    for (uint32_t stream = 0; stream < uint32_t(VertexBufferData::kStreamCount); ++stream)
    {
        // With packedStrides 0x200C, stream 0 gives 0x0C = 12 and stream 1 gives 0x20 = 32.
        // Streams that no attribute reads get no layout.
        const uint32_t stride = (packedStrides >> (8 * stream)) & 0xFF;
        if (((usedStreams >> stream) & 1u) && stride != 0)
            entry.descriptor.layouts[stream + 1] = {stride, kMetalVertexStepFunctionPerVertex, 1};
    }
    // The constant step function, with its rate of 0, makes all vertices read the same 16 bytes,
    // one float4.
    if (entry.needsDefaultBuffer)
        entry.descriptor.layouts[kDefaultAttributeBuffer] = {16, kMetalVertexStepFunctionConstant, 0};
    // Points at the copy inside the map, not at the local entry; map nodes stay put when others
    // are added.
    m_LastMesh = &m_Mesh.emplace(key, entry).first->second;
    return *m_LastMesh;
}

// Mask bits 1, 2 and 4 select position, normal and colour, 8 and 16 the two coordinate sets, and
// 32 the default attribute. Attributes are numbered in the order they are added, so a missing one
// moves the later ones down.
const MetalVertexDescriptorEntry& MetalVertexDescriptorCache::GetImmediate(uint32_t unitCount, uint32_t channelMask,
                                                                           uint32_t coordinatesFromPosition,
                                                                           uint32_t coordinatesFromNormal)
{
    const ImmediateKey key{unitCount, channelMask, coordinatesFromPosition, coordinatesFromNormal};
    const auto found = m_Immediate.find(key);
    if (found != m_Immediate.end())
        return found->second;

    MetalVertexDescriptorEntry entry;
    uint32_t next = 0;
    const auto add = [&](MetalVertexFormat format, uint32_t offset, uint32_t buffer) {
        entry.descriptor.attributes[next++] = {format, offset, buffer};
    };
    if (channelMask & 1u)
        add(kMetalVertexFormatFloat3, 0, 1);
    if (channelMask & 2u)
        add(kMetalVertexFormatFloat3, 12, 1);
    if (channelMask & 4u)
        add(kMetalVertexFormatUChar4Normalized, 24, 1);
    // A unit count of 0 means that the mask chooses between two units; otherwise every unit up to
    // the count is added, whatever the mask says. With count 0, mask 16 and no redirection, unit 0
    // is skipped and unit 1 is added at 28 + 12 = 40.
    for (uint32_t unit = 0; unit < (unitCount == 0 ? 2u : unitCount); ++unit)
    {
        const bool fromPosition = (coordinatesFromPosition >> unit) & 1u;
        const bool fromNormal = (coordinatesFromNormal >> unit) & 1u;
        if (unitCount == 0 && !fromPosition && !fromNormal && !((channelMask >> (3 + unit)) & 1u))
            continue;
        add(kMetalVertexFormatFloat3, fromPosition ? 0 : fromNormal ? 12 : 28 + 12 * unit, 1);
    }
    entry.descriptor.layouts[1] = {kMetalImmediateStride, kMetalVertexStepFunctionPerVertex, 1};
    // The 76-byte record has no room for this channel, so it comes from the default buffer, as the
    // last attribute.
    if (channelMask & 32u)
    {
        add(kMetalVertexFormatFloat4, 0, kDefaultAttributeBuffer);
        entry.descriptor.layouts[kDefaultAttributeBuffer] = {16, kMetalVertexStepFunctionConstant, 0};
        entry.needsDefaultBuffer = true;
    }
    return m_Immediate.emplace(key, entry).first->second;
}
