#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"

// The allocators that clip blobs and the animator's runtime tables are made through: the code that builds such
// records never calls the memory manager itself.
namespace kinemo::memory
{

// No virtual destructor: allocators are members of their owners and die with them, never through the base.
class Allocator
{
public:
    // Null when the request cannot be served; alignment is a power of two.
    virtual void* Allocate(uint32_t size, uint32_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

protected:
    ~Allocator() = default;
};

// Each request is one memory-manager allocation under the label, freed on its own.
class KinemoAllocator final : public Allocator
{
public:
    explicit KinemoAllocator(MemLabelId label) : m_Label(label) {}
    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;

private:
    MemLabelId m_Label;
};

// A bump allocator over a chain of blocks (label "Animation", 16-byte aligned data areas). Nothing is freed one
// by one: the owner releases the whole chain with ReleaseAll before the allocator goes away.
class ChainedAllocator final : public Allocator
{
public:
    explicit ChainedAllocator(uint32_t blockSize) : m_BlockSize(blockSize) {}
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;
    ~ChainedAllocator() { ReleaseAll(); }

    // The fit test assumes the largest alignment gap, so a request may open a block it would have fitted in.
    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void*) override {}
    // For an owner that knows what it is about to allocate: a first block of exactly size bytes, or a new tail
    // of at least the block size (the rest of the old tail is abandoned). 0 does nothing.
    void Reserve(uint32_t size);
    // Frees every block; the allocator starts a new chain on its next request.
    void ReleaseAll();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    // Bytes from the start of the chain's data areas to the cursor, alignment gaps and abandoned tails included:
    // with the fit test's slack (alignment - 1) added, what Reserve needs to hold the same requests in one block.
    uint32_t GetBytesUsed() const;
    int GetBlockCount() const;
    // Capacity of the index-th block from the head; 0 past the chain.
    uint32_t GetBlockCapacity(int index) const;

private:
    struct Block
    {
        Block* next;
        uint8_t* data;
        uint32_t capacity;
    };
    // Appends a block of that capacity and moves the cursor to it; false (chain unchanged) when memory ran out.
    bool AppendBlock(uint32_t capacity);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uint8_t* m_Cursor = nullptr;
    uint32_t m_BlockSize;
};

// Room for count elements of T from the allocator, zero-filled (null for none, or when it cannot serve them);
// aligned for T at least.
template <class T>
T* ZeroedArray(Allocator& allocator, uint32_t count, uint32_t alignment = 4)
{
    if (count == 0)
        return nullptr;
    void* block =
        allocator.Allocate(uint32_t(sizeof(T)) * count, alignment > alignof(T) ? alignment : uint32_t(alignof(T)));
    if (block != nullptr)
        std::memset(block, 0, sizeof(T) * count);
    return static_cast<T*>(block);
}

// Gives a block back to its allocator; null is nothing to do.
inline void ReleaseBlock(Allocator& allocator, void* block)
{
    if (block != nullptr)
        allocator.Deallocate(block);
}
} // namespace kinemo::memory
