#pragma once

#include <cstddef>
#include <cstdint>

// Message digests: SHA over the system crypto library, opened on the first SHA digest; MD5 is our own
// (PlatformMd5.h says why).

enum class PlatformDigestKind
{
    MD5,
    SHA1,
    SHA256,
    SHA384,
    SHA512,
};

constexpr size_t kPlatformDigestMaxSize = 64;

// Size in bytes of a digest of the kind (16 for MD5 ... 64 for SHA-512).
size_t PlatformDigestSize(PlatformDigestKind kind);

// One-shot digest. out must hold at least outSize bytes; false when outSize is too small or the library fails.
bool PlatformComputeDigest(PlatformDigestKind kind, const void* data, size_t size, uint8_t* out, size_t outSize);

// Incremental digest. A successful Finish ends it: Update and Finish then return false, as they do when the
// library could not set it up. A Finish refused for a too small buffer leaves it going.
class PlatformDigest
{
public:
    explicit PlatformDigest(PlatformDigestKind kind);
    ~PlatformDigest();
    PlatformDigest(const PlatformDigest&) = delete;
    PlatformDigest& operator=(const PlatformDigest&) = delete;

    bool Update(const void* data, size_t size);
    bool Finish(uint8_t* out, size_t outSize);
    size_t Size() const { return m_Size; }

private:
    void Release();

    void* m_Context; // PlatformMd5 for MD5, else the library's digest context
    size_t m_Size;
    PlatformDigestKind m_Kind;
};
