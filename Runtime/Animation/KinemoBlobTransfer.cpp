/*
 * Places the fields of a packed record at their native offsets and copies a finished blob into an
 * allocator. Packer asks FieldOffset where a field lies in the writer's innermost record; Written
 * and PlaceAt compare that with the bytes already emitted there.
 */
#include "Runtime/Animation/KinemoBlobTransfer.h"

#include <cstring>

namespace kinemo::transfer
{

int64_t Packer::FieldOffset(const void* field) const
{
    if (m_Writer.GetContextDepth() == 0)
        return -1;
    const BlobWriterContext& context = m_Writer.GetTopContext();
    const auto* start = static_cast<const uint8_t*>(context.source);
    const auto* at = static_cast<const uint8_t*>(field);
    if (start == nullptr || at < start || at >= start + context.size)
        return -1;
    return at - start;
}

bool Packer::Written(const void* field) const
{
    const int64_t offset = FieldOffset(field);
    return offset >= 0 && offset < m_Writer.GetTopContext().written;
}

bool Packer::PlaceAt(const void* field)
{
    const int64_t offset = FieldOffset(field);
    // A refusal is sticky: once m_Sound is false, later fields are refused too.
    if (!m_Sound || offset < 0 || offset < m_Writer.GetTopContext().written)
    {
        m_Sound = false;
        return false;
    }
    // With 5 bytes written and a field at offset 8, three zero bytes fill the gap.
    while (m_Writer.GetTopContext().written < offset)
        m_Writer.TransferScalar(uint8_t(0), 1);
    return true;
}

void* CopyBlob(const std::vector<uint8_t>& blob, memory::ChainedAllocator& allocator)
{
    // The limit keeps size + 15 below from wrapping around.
    if (blob.empty() || blob.size() > UINT32_MAX - 15)
        return nullptr;
    const uint32_t size = uint32_t(blob.size());
    // The fit test allows for the largest alignment gap: with it reserved the blob lands in one block.
    allocator.Reserve(size + 15);
    void* copy = allocator.Allocate(size, 16);
    if (copy != nullptr)
        std::memcpy(copy, blob.data(), size);
    return copy;
}

} // namespace kinemo::transfer
