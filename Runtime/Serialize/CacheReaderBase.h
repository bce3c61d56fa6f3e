#pragma once

#include <cstdint>
#include <string>

// A block cache to read from: numbered blocks of one fixed size over some storage.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() {}
    // Copies storage bytes [position, position + size) without touching cached blocks.
    virtual void DirectRead(void* destination, uint32_t position, uint32_t size) = 0;
    // Gives block index's first byte and the end of its valid bytes; valid until unlocked.
    virtual void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int blockIndex) = 0;
    // A multiple of 4.
    virtual int GetCacheBlockSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual int GetFileLength() const = 0;
    // Whether storage positions are offsets in the file GetPathName names, so its bytes can be read again later.
    virtual bool IsFileOnDisk() const { return false; }
    // The whole storage as one block, where the cache has one; null (with an error) otherwise.
    virtual void* GetAddressOfMemory();
};

// A block cache to write into; the storage grows as blocks are locked.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() {}
    // Called once after the last write with the number of bytes written.
    virtual bool CompleteWriting(uint32_t size) = 0;
    virtual bool IsAsyncWriter() const { return false; }
    virtual void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int blockIndex) = 0;
    virtual int GetCacheBlockSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual int GetFileLength() const = 0;
    virtual void* GetAddressOfMemory();
};
