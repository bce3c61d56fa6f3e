/*
 * Writes an object to bytes in memory and reads it back, so that tests can check its stored form.
 * Writing goes through a block cache and is flattened into one vector; reading cuts such a vector
 * into blocks again. The byte builder uses none of the transfer code, so what it builds is an
 * independent expectation for the written bytes.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"

// The bytes of an object's binary write.
inline std::vector<uint8_t> WriteObjectBytes(Object& object)
{
    BlockMemoryCacheWriter cache(kMemFile);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(cache);
    object.WriteBinary(transfer);
    // Must come before the length is read, since the vector is sized from it.
    transfer.GetCachedWriter().CompleteWriting();
    std::vector<uint8_t> bytes(size_t(cache.GetFileLength()));
    for (size_t offset = 0; offset < bytes.size(); offset += BlockMemoryCacheWriter::kBlockSize)
    {
        // The last block may be partly filled: with kBlockSize + 10 bytes the second pass copies
        // 10.
        const size_t chunk = std::min(bytes.size() - offset, size_t(BlockMemoryCacheWriter::kBlockSize));
        std::memcpy(bytes.data() + offset, cache.GetBlocks()[offset / BlockMemoryCacheWriter::kBlockSize], chunk);
    }
    return bytes;
}

// Reads an object from bytes as the loader would; false when the reader ran past the bytes.
inline bool ReadObjectBytes(Object& object, const std::vector<uint8_t>& bytes)
{
    constexpr size_t kBlock = 256;
    // Rounds up to whole zero-filled blocks, with at least one even for empty input: 10 bytes take
    // 256, and 256 take 512.
    std::vector<uint8_t> storage((bytes.size() / kBlock + 1) * kBlock);
    std::memcpy(storage.data(), bytes.data(), bytes.size());
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < storage.size(); offset += kBlock)
        blocks.push_back(storage.data() + offset);
    MemoryCacherReadBlocks cache(blocks.data(), int(bytes.size()), int(kBlock));
    BinaryReadTransfer transfer;
    // The limit is the real byte count, not the padded storage.
    transfer.GetCachedReader().InitRead(cache, 0, uint32_t(bytes.size()));
    object.ReadBinary(transfer);
    const bool ok = !transfer.GetCachedReader().HasError();
    transfer.GetCachedReader().EndRead();
    return ok;
}

inline TypeTree BuildObjectTypeTree(Object& object)
{
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    object.BuildTypeTree(builder);
    return root;
}

// Little-endian bytes written by hand, to pin the stored layout.
class ByteBuilder
{
public:
    ByteBuilder& Int(int32_t value) { return Raw(&value, 4); }
    ByteBuilder& Float(float value) { return Raw(&value, 4); }
    ByteBuilder& Bool(bool value)
    {
        const uint8_t byte = value ? 1 : 0;
        return Raw(&byte, 1);
    }
    // The length prefix leaves out the padding: from an aligned start, "abc" gives 3 as four
    // bytes, the letters and one zero.
    ByteBuilder& String(std::string_view text)
    {
        Int(int32_t(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    // Pads relative to the start of the buffer: 5 bytes become 8, and 8 stay 8.
    ByteBuilder& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    ByteBuilder& Raw(const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};
