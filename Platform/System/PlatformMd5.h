#pragma once

#include <cstddef>
#include <cstdint>

// MD5 (RFC 1321) of our own. The crypto library's digests load its configuration and register every algorithm
// on first use, some 2 MiB of resident memory at start-up, where the program cache names its files by MD5.
class PlatformMd5
{
public:
    PlatformMd5();
    void Update(const void* data, size_t size);
    // Writes the 16 bytes of the digest; the state is spent afterwards.
    void Finish(uint8_t out[16]);

private:
    void Block(const uint8_t block[64]);

    uint32_t m_State[4];
    uint64_t m_Length = 0; // bytes so far
    uint8_t m_Buffer[64];
};

// The digest of `length` bytes at `data` into `digest`, in one call; always true.
bool ComputeMD5(const void* data, uint32_t length, uint8_t digest[16]);
