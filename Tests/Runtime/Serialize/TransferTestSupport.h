/*
 * Lets tests run transfer code entirely in memory. WriteBytes collects what a body writes, and
 * ReadBytes cuts such bytes into blocks and hands a body a reader over them, so the two together
 * make a round trip. The type tree helpers flatten a tree into rows, which are then compared field
 * by field with a literal table.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

// Runs body(BinaryWriteTransfer&) over a block writer and returns the bytes written.
template <class Body>
std::vector<uint8_t> WriteBytes(uint32_t flags, Body&& body)
{
    BlockMemoryCacheWriter cache(kMemDefault);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(cache);
    body(transfer);
    // The length and blocks are read only after this call. If it fails the result is an empty
    // vector, the same as for a body that wrote nothing.
    const bool completed = transfer.GetCachedWriter().CompleteWriting();
    std::vector<uint8_t> bytes(size_t(cache.GetFileLength()));
    MemoryCacherReadBlocks reader(cache.GetBlocks(), cache.GetFileLength(), BlockMemoryCacheWriter::kBlockSize);
    reader.DirectRead(bytes.data(), 0, uint32_t(bytes.size()));
    return completed ? bytes : std::vector<uint8_t>();
}

// Runs body(BinaryReadTransfer&) over the bytes split into blocks; the object's range is the first
// rangeSize bytes (all by default). Returns the reader's final position.
template <class Body>
uint32_t ReadBytes(const std::vector<uint8_t>& bytes, uint32_t flags, Body&& body, int64_t rangeSize = -1,
                   int blockSize = 256)
{
    // Each block has full size and is zero-filled, so 600 bytes in blocks of 256 give three, the
    // last holding 88 bytes. Empty input still gets one block.
    std::vector<std::vector<uint8_t>> storage(bytes.size() / size_t(blockSize) + 1,
                                              std::vector<uint8_t>(size_t(blockSize)));
    std::vector<uint8_t*> blocks;
    for (size_t i = 0; i < storage.size(); ++i)
    {
        const size_t start = i * size_t(blockSize);
        const size_t count = std::min(size_t(blockSize), bytes.size() - std::min(bytes.size(), start));
        std::copy_n(bytes.begin() + ptrdiff_t(std::min(bytes.size(), start)), count, storage[i].begin());
        blocks.push_back(storage[i].data());
    }
    MemoryCacherReadBlocks cache(blocks.data(), int(bytes.size()), blockSize);
    BinaryReadTransfer transfer(flags);
    // The cache spans all the bytes even when the range is shorter, so a test can place data
    // beyond the object's end.
    transfer.GetCachedReader().InitRead(cache, 0, uint32_t(rangeSize < 0 ? int64_t(bytes.size()) : rangeSize));
    body(transfer);
    return transfer.GetCachedReader().EndRead();
}

// One row of an expected type tree, in pre-order.
struct TypeTreeRow
{
    int depth;
    // Borrowed pointers: rows made by FlattenTypeTree point into the tree's own strings, so the
    // tree must outlive them unchanged.
    const char* name;
    const char* type;
    int byteSize;
    uint32_t metaFlags;
    int isArray;
};

inline void FlattenTypeTree(const TypeTree& node, int depth, std::vector<TypeTreeRow>& out)
{
    out.push_back({depth, node.m_Name.c_str(), node.m_Type.c_str(), node.m_ByteSize, node.m_MetaFlag, node.m_IsArray});
    for (const TypeTree& child : node.m_Children)
        FlattenTypeTree(child, depth + 1, out);
}

// Compares the tree, flattened in pre-order, with the expected rows.
inline void ExpectTypeTreeRows(const TypeTree& root, const std::vector<TypeTreeRow>& expected)
{
    std::vector<TypeTreeRow> actual;
    FlattenTypeTree(root, 0, actual);
    // Stops here on a mismatch, since the loop indexes both vectors by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].depth, expected[i].depth) << "row " << i;
        EXPECT_STREQ(actual[i].name, expected[i].name) << "row " << i;
        EXPECT_STREQ(actual[i].type, expected[i].type) << "row " << i;
        EXPECT_EQ(actual[i].byteSize, expected[i].byteSize) << "row " << i << " " << expected[i].name;
        EXPECT_EQ(actual[i].metaFlags, expected[i].metaFlags) << "row " << i << " " << expected[i].name;
        EXPECT_EQ(actual[i].isArray, expected[i].isArray) << "row " << i << " " << expected[i].name;
    }
}
