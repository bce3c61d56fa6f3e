/*
 * Stores mesh vertices as interleaved channels in up to four streams inside one owned memory
 * block, and converts between such layouts. ComputeLayout derives offsets, strides and sizes from
 * channel masks and formats without touching the block; Resize and the reading side of Transfer
 * call it first and then provide the memory. Resize carries old values across through
 * CopyChannels, which handles each shared channel separately and converts formats where it can.
 * The layout members and m_Data describe each other, so they have to change together.
 */
#include "Runtime/Filters/Mesh/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"
#include "Runtime/Filters/Mesh/MeshTransferSupport.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

const uint32_t kStreamSplitSingle[kVertexStreamCount] = {kVertexChannelMaskAll, 0, 0, 0};
// Position, normal and tangent share stream 0, while colour and both texture coordinates go to
// stream 1.
const uint32_t kStreamSplitSkinned[kVertexStreamCount] = {
    kVertexChannelBitPosition | kVertexChannelBitNormal | kVertexChannelBitTangent,
    kVertexChannelBitColor | kVertexChannelBitUV0 | kVertexChannelBitUV1, 0, 0};

// With every channel present a vertex takes 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes.
const ChannelFormatPair kVertexFormatsFull[kVertexChannelCount] = {
    {kChannelFormatFloat, 3}, {kChannelFormatFloat, 3}, {kChannelFormatColor, 1},
    {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2}, {kChannelFormatFloat, 4}};
// A vertex with every channel takes 40 bytes. The fourth normal component makes that channel 8
// bytes instead of 6, so the offsets after it stay multiples of four.
const ChannelFormatPair kVertexFormatsHalf[kVertexChannelCount] = {
    {kChannelFormatFloat, 3},   {kChannelFormatFloat16, 4}, {kChannelFormatColor, 1},
    {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 4}};
// A vertex with every channel takes 32 bytes; normal and tangent shrink to four bytes each, and
// position stays in full floats.
const ChannelFormatPair kVertexFormatsCompact[kVertexChannelCount] = {
    {kChannelFormatFloat, 3},   {kChannelFormatByte, 4},    {kChannelFormatColor, 1},
    {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 2}, {kChannelFormatByte, 4}};

namespace
{
// Indexed by the format value, so the order must follow the format constants.
constexpr uint8_t kFormatSizes[4] = {4, 2, 4, 1};
constexpr size_t kBlockAlignment = 32;
// Added to each allocation but not counted in m_DataSize, so it is neither cleared nor written
// out.
constexpr uint32_t kBlockSpare = 16;

// The sum is made in size_t so that a size near the 32-bit limit does not wrap. Size 0 still asks
// for the spare bytes.
uint8_t* AllocateBlock(uint32_t dataSize)
{
    return static_cast<uint8_t*>(
        LabeledMalloc(size_t(dataSize) + kBlockSpare, kBlockAlignment, kMemVertexData, kAllocateOptionNone, __FILE__, __LINE__));
}

void FreeBlock(uint8_t* block)
{
    if (block != nullptr)
        LabeledFree(block, kMemVertexData);
}

// Exact binary16 to binary32: signed zeros, subnormals, infinities and NaN included.
float HalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    // Adding 112 moves the exponent from bias 15 to bias 127, and shifting by 13 widens the
    // mantissa from 10 to 23 bits. For example 0x3C00 has exponent 15, which becomes 127, giving
    // 1.0.
    uint32_t bits;
    if (exponent == 0x1F)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    else if (mantissa == 0)
        bits = sign;
    else
    {
        // A subnormal has no implicit leading one, so the mantissa is shifted until bit 10 is set
        // and the exponent drops once per shift. The smallest, 0x0001, takes 10 shifts and ends at
        // exponent 103, which is 2^-24.
        exponent = 113;
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Both pointers address the channel in the first vertex and advance by their own stream's stride.
// The two ranges must not overlap, because memcpy is used.
void CopyChannel(uint32_t count, const ChannelInfo& from, const uint8_t* source, uint32_t sourceStride,
                 const ChannelInfo& to, uint8_t* destination, uint32_t destinationStride)
{
    const uint32_t common = std::min(from.dimension, to.dimension);
    if (from.format == to.format)
    {
        const uint32_t componentSize = kFormatSizes[to.format & 3];
        const uint32_t copyBytes = componentSize * common;
        // Components the source lacks are zeroed: three floats into four copy 12 bytes and clear
        // 4. Surplus source components are dropped.
        const uint32_t zeroBytes = componentSize * to.dimension - copyBytes;
        for (uint32_t v = 0; v < count; ++v, source += sourceStride, destination += destinationStride)
        {
            std::memcpy(destination, source, copyBytes);
            if (zeroBytes != 0)
                std::memset(destination + copyBytes, 0, zeroBytes);
        }
        return;
    }
    if (to.format == kChannelFormatFloat && (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte))
    {
        for (uint32_t v = 0; v < count; ++v, source += sourceStride, destination += destinationStride)
        {
            // Holds four components, so neither dimension may exceed 4; those missing from the
            // source stay 0.
            float out[4] = {0, 0, 0, 0};
            for (uint32_t c = 0; c < common; ++c)
            {
                if (from.format == kChannelFormatFloat16)
                {
                    uint16_t half;
                    std::memcpy(&half, source + 2 * c, sizeof(half));
                    out[c] = HalfToFloat(half);
                }
                else
                    out[c] = float(source[c]) / 255.0f * 2.0f - 1.0f;
            }
            std::memcpy(destination, out, sizeof(float) * to.dimension);
        }
        return;
    }
    // The destination channel is left as it was, which after Resize means zeros, because the new
    // block is cleared before the copy.
    ErrorString("Unsupported conversion of vertex formats");
}
} // namespace

// The unsigned cast turns a negative format into a large number, so it also gives 0.
int GetChannelFormatSize(int format)
{
    return unsigned(format) < 4 ? kFormatSizes[format] : 0;
}

VertexData::~VertexData()
{
    FreeBlock(m_Data);
}

// The stream masks must be disjoint: a channel in two would count towards both strides but keep
// only the later position. With the skinned split, full formats, 3 vertices and position, normal
// and UV0, stream 0 has stride 24 and takes 72 bytes, stream 1 starts at 80 with stride 8, and
// m_DataSize is 104.
void VertexData::ComputeLayout(uint32_t channels, uint32_t vertexCount, const uint32_t streams[kVertexStreamCount],
                               const ChannelFormatPair formats[kVertexChannelCount])
{
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = vertexCount;
    uint32_t offset = 0;
    for (int s = 0; s < kVertexStreamCount; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        const uint32_t mask = channels & streams[s] & kVertexChannelMaskAll;
        stream.channelMask = mask;
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        for (int c = 0; c < kVertexChannelCount; ++c)
        {
            if ((mask & (1u << c)) == 0)
                continue;
            ChannelInfo& channel = m_Channels[c];
            channel.stream = uint8_t(s);
            // Offsets and strides are narrowed to a byte, so one stream's vertex must stay within
            // 255 bytes.
            channel.offset = uint8_t(stride);
            channel.format = formats[c].format;
            channel.dimension = formats[c].dimension;
            stride += uint32_t(GetChannelFormatSize(formats[c].format)) * formats[c].dimension;
        }
        stream.stride = uint8_t(stride);
        // Rounds up to the next multiple of 16; this makes the gaps between streams.
        offset = (offset + 15) & ~15u;
        stream.offset = offset;
        m_VertexSize += stride;
        offset += vertexCount * stride;
    }
    // Clears what an earlier layout left, since HasChannel and GetChannelPointer judge presence by
    // these entries.
    for (int c = 0; c < kVertexChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    m_DataSize = offset;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channels, const uint32_t streams[kVertexStreamCount],
                        const ChannelFormatPair formats[kVertexChannelCount])
{
    // ComputeLayout overwrites the members, yet the old layout is still needed to find the old
    // values, so it is saved first.
    ChannelInfo oldChannels[kVertexChannelCount];
    StreamInfo oldStreams[kVertexStreamCount];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    ComputeLayout(channels, vertexCount, streams, formats);

    // Equal channels and streams mean every kept vertex stays at its offset, so the bytes need no
    // rearranging. A lone stream starts at 0 for any count and passes; with two streams a new
    // count usually moves the second, and the values are copied instead.
    if (oldData != nullptr && std::equal(m_Channels, m_Channels + kVertexChannelCount, oldChannels) &&
        std::equal(m_Streams, m_Streams + kVertexStreamCount, oldStreams))
    {
        m_Data = static_cast<uint8_t*>(LabeledRealloc(oldData, size_t(m_DataSize) + kBlockSpare, kBlockAlignment,
                                                      kMemVertexData, kAllocateOptionNone, __FILE__, __LINE__));
        return;
    }
    m_Data = AllocateBlock(m_DataSize);
    // Streams start on 16 bytes: the gaps between them are written out with the data, so they must not hold
    // whatever the allocator left (a skinned mesh's split streams made two builds of the same content differ).
    std::memset(m_Data, 0, m_DataSize);
    if (oldData != nullptr)
    {
        // Only vertices and channels present in both layouts are copied; the rest keep the zeros.
        // The old block is the source, so it is freed afterwards.
        CopyChannels(std::min(vertexCount, oldCount), m_CurrentChannels & oldMask, oldStreams, oldChannels, oldData,
                     m_Streams, m_Channels, m_Data);
        FreeBlock(oldData);
    }
}

// Clearing the pointer keeps the destructor or a later Resize from using the freed block.
void VertexData::Deallocate()
{
    FreeBlock(m_Data);
    m_Data = nullptr;
}

// Exchanges ownership of the blocks without copying vertices. Each data member is listed, and a
// new one must be added, or layout and block would no longer match.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

void VertexData::GetStreamMasks(uint32_t out[kVertexStreamCount]) const
{
    for (int s = 0; s < kVertexStreamCount; ++s)
        out[s] = m_Streams[s].channelMask;
}

void VertexData::GetChannelFormats(ChannelFormatPair out[kVertexChannelCount]) const
{
    for (int c = 0; c < kVertexChannelCount; ++c)
        out[c] = ChannelFormatPair{m_Channels[c].format, m_Channels[c].dimension};
}

// A subset test: a stream may hold fewer channels than its mask allows, but none outside it. UV0
// in stream 1 fails against kStreamSplitSingle, whose second mask is 0.
bool VertexData::StreamsCompatible(const uint32_t streams[kVertexStreamCount]) const
{
    for (int s = 0; s < kVertexStreamCount; ++s)
        if ((m_Streams[s].channelMask & ~streams[s]) != 0)
            return false;
    return true;
}

// Absent channels are skipped, so an empty layout matches any formats.
bool VertexData::FormatsMatch(const ChannelFormatPair formats[kVertexChannelCount]) const
{
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (m_Channels[c].dimension != 0 &&
            (m_Channels[c].format != formats[c].format || m_Channels[c].dimension != formats[c].dimension))
            return false;
    return true;
}

// Points at the channel in the first vertex; later vertices follow at steps of GetChannelStride.
uint8_t* VertexData::GetChannelPointer(int channel) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (info.dimension == 0 || m_Data == nullptr)
        return nullptr;
    return m_Data + m_Streams[info.stream].offset + info.offset;
}

// Replaces the m_DataSize that ComputeLayout set, so it has to run after it. The new bytes are
// unset until the caller fills them.
void VertexData::AllocateForRead(uint32_t size)
{
    FreeBlock(m_Data);
    m_DataSize = size;
    m_Data = AllocateBlock(size);
}

template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channels(m_Channels, m_Channels + kVertexChannelCount);
    std::vector<StreamInfo> streams(m_Streams, m_Streams + kVertexStreamCount);
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    int32_t size = int32_t(m_DataSize);
    // Decided at compile time, so the reading code is built only for transfers that read.
    if constexpr (!kIsReadTransfer<TransferFunction>)
    {
        transfer.TransferTypelessDataHeader(size, "m_DataSize");
        transfer.TransferTypelessData(uint32_t(size), m_Data);
    }
    else
    {
        if (channels.size() == kVertexChannelCount)
            std::copy(channels.begin(), channels.end(), m_Channels);
        if (streams.size() == kVertexStreamCount)
            std::copy(streams.begin(), streams.end(), m_Streams);
        else
            std::fill(m_Streams, m_Streams + kVertexStreamCount, StreamInfo());
        // Masks and formats are copied to locals because ComputeLayout resets the streams and
        // channels while it works.
        uint32_t streamMasks[kVertexStreamCount];
        uint32_t used = 0;
        for (int s = 0; s < kVertexStreamCount; ++s)
            used |= streamMasks[s] = m_Streams[s].channelMask;
        // The stored offsets and strides are never trusted: the layout always comes from the masks and formats.
        if (used != 0)
        {
            ChannelFormatPair formats[kVertexChannelCount];
            GetChannelFormats(formats);
            ComputeLayout(used, m_VertexCount, streamMasks, formats);
        }
        else
            ComputeLayout(m_CurrentChannels, m_VertexCount, kStreamSplitSingle, kVertexFormatsFull);
        transfer.TransferTypelessDataHeader(size, "m_DataSize");
        // The size is compared with what remains before any memory is taken, so a damaged length
        // cannot cause a huge allocation. A negative or oversized one is handled as 0 bytes.
        const uint32_t available = ReadableBytesLeft(transfer);
        if (size < 0 || uint32_t(size) > available)
        {
            if (size != 0)
                ErrorString(FormatToString("Vertex data of %d bytes does not fit in the %u bytes left of the object",
                                           size, available));
            size = 0;
        }
        AllocateForRead(uint32_t(size));
        transfer.TransferTypelessData(uint32_t(size), m_Data);
    }
}

INSTANTIATE_TEMPLATE_TRANSFER(VertexData)

// Channel copy between any two layouts.
void CopyChannels(uint32_t count, uint32_t channels, const StreamInfo* sourceStreams, const ChannelInfo* sourceChannels,
                  const uint8_t* source, const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                  uint8_t* destination)
{
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if ((channels & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        // A channel absent on either side is skipped, so the mask may name more channels than the
        // layouts share.
        if (from.dimension == 0 || to.dimension == 0)
            continue;
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        CopyChannel(count, from, source + fromStream.offset + from.offset, fromStream.stride, to,
                    destination + toStream.offset + to.offset, toStream.stride);
    }
}

// Does nothing unless both sides have a block. The count must not exceed either vertex count, as
// it is not checked here.
void CopyVertexDataChannels(uint32_t count, uint32_t channels, const VertexData& source, VertexData& destination)
{
    if (source.GetDataPtr() == nullptr || destination.GetDataPtr() == nullptr)
        return;
    CopyChannels(count, channels, source.GetStreams(), source.GetChannels(), source.GetDataPtr(),
                 destination.GetStreams(), destination.GetChannels(), destination.GetDataPtr());
}
