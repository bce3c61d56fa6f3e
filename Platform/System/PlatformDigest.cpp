/*
 * Computes MD5 with the built-in PlatformMd5 and the SHA digests with OpenSSL functions looked up
 * at run time. PlatformDigest keeps either kind of state behind the untyped m_Context, and m_Kind
 * tells which type to cast it to. Data flows from the constructor through any number of Update
 * calls to one Finish, which frees the state. A null m_Context means that set-up failed or the
 * digest is finished, and makes Update and Finish return false.
 */
#include "Platform/System/PlatformDigest.h"

#include <openssl/evp.h>

#include "Platform/System/PlatformLibrary.h"
#include "Platform/System/PlatformMd5.h"

// The crypto library is opened on the first SHA digest instead of being linked: linked, it is mapped and relocated
// at every start-up (1.4 MiB of resident memory), and start-up needs none of its digests.
namespace
{
#define PLATFORM_CRYPTO_FUNCTIONS(X)                                                                            \
    X(EVP_MD_CTX_new)                                                                                           \
    X(EVP_MD_CTX_free)                                                                                          \
    X(EVP_DigestInit_ex)                                                                                        \
    X(EVP_DigestUpdate)                                                                                         \
    X(EVP_DigestFinal_ex)                                                                                       \
    X(EVP_sha1)                                                                                                 \
    X(EVP_sha256)                                                                                               \
    X(EVP_sha384)                                                                                               \
    X(EVP_sha512)

struct CryptoFunctions
{
// decltype takes each pointer's type from the OpenSSL header, so the table cannot drift from the
// declared signatures. A function added to the list gets both its member and its lookup.
#define PLATFORM_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    PLATFORM_CRYPTO_FUNCTIONS(PLATFORM_CRYPTO_MEMBER)
#undef PLATFORM_CRYPTO_MEMBER
};

// Null when the library or one of its functions is missing; digests then fail as the library's own failures do.
const CryptoFunctions* Crypto()
{
    return PlatformLibraryFunctions<CryptoFunctions>("libcrypto.so.3", [](void* library, CryptoFunctions& table) {
// Expands to a chain of lookups joined by &&, closed by the final true, so the first function that
// is not found ends it with false.
#define PLATFORM_CRYPTO_RESOLVE(name) PlatformResolveFunction(library, #name, table.name) &&
        return PLATFORM_CRYPTO_FUNCTIONS(PLATFORM_CRYPTO_RESOLVE) true;
#undef PLATFORM_CRYPTO_RESOLVE
    });
}

const EVP_MD* DigestAlgorithm(const CryptoFunctions& crypto, PlatformDigestKind kind)
{
    switch (kind)
    {
        // MD5 never needs the library: the constructor sets it up and returns before asking for an
        // algorithm here.
        case PlatformDigestKind::MD5: return nullptr;
        case PlatformDigestKind::SHA1: return crypto.EVP_sha1();
        case PlatformDigestKind::SHA256: return crypto.EVP_sha256();
        case PlatformDigestKind::SHA384: return crypto.EVP_sha384();
        case PlatformDigestKind::SHA512: return crypto.EVP_sha512();
    }
    return nullptr;
}
} // namespace

// Also sets the smallest buffer Finish accepts and the length it expects from the library. A kind
// outside the enum gives 0.
size_t PlatformDigestSize(PlatformDigestKind kind)
{
    switch (kind)
    {
        case PlatformDigestKind::MD5: return 16;
        case PlatformDigestKind::SHA1: return 20;
        case PlatformDigestKind::SHA256: return 32;
        case PlatformDigestKind::SHA384: return 48;
        case PlatformDigestKind::SHA512: return 64;
    }
    return 0;
}

bool PlatformComputeDigest(PlatformDigestKind kind, const void* data, size_t size, uint8_t* out, size_t outSize)
{
    PlatformDigest digest(kind);
    // A refused Update skips Finish, so out is then left untouched.
    return digest.Update(data, size) && digest.Finish(out, outSize);
}

PlatformDigest::PlatformDigest(PlatformDigestKind kind)
    : m_Context(nullptr), m_Size(PlatformDigestSize(kind)), m_Kind(kind)
{
    if (kind == PlatformDigestKind::MD5)
    {
        m_Context = new PlatformMd5;
        return;
    }
    const CryptoFunctions* crypto = Crypto();
    if (crypto == nullptr)
        return;
    const EVP_MD* md = DigestAlgorithm(*crypto, kind);
    EVP_MD_CTX* ctx = crypto->EVP_MD_CTX_new();
    // The context is kept only once it is fully initialised. Otherwise it is freed, which OpenSSL
    // allows for null too, and m_Context stays null as the sign of failure.
    if (ctx != nullptr && md != nullptr && crypto->EVP_DigestInit_ex(ctx, md, nullptr) == 1)
        m_Context = ctx;
    else
        crypto->EVP_MD_CTX_free(ctx);
}

PlatformDigest::~PlatformDigest()
{
    Release();
}

void PlatformDigest::Release()
{
    // A library context exists only when the library was loaded.
    if (m_Kind == PlatformDigestKind::MD5)
        delete static_cast<PlatformMd5*>(m_Context);
    else if (m_Context != nullptr)
        Crypto()->EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_Context));
    // Cleared so that the destructor's Release after a Finish does not free the same state twice.
    m_Context = nullptr;
}

bool PlatformDigest::Update(const void* data, size_t size)
{
    // Null data is accepted with a size of 0, so an empty input can be hashed without a buffer.
    if (m_Context == nullptr || (data == nullptr && size != 0))
        return false;
    if (m_Kind == PlatformDigestKind::MD5)
    {
        if (size != 0)
            static_cast<PlatformMd5*>(m_Context)->Update(data, size);
        return true;
    }
    return size == 0 || Crypto()->EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_Context), data, size) == 1;
}

bool PlatformDigest::Finish(uint8_t* out, size_t outSize)
{
    // A buffer that is too small is refused before the state is touched, so the caller can call
    // again with a larger one; SHA256 needs at least 32 bytes.
    if (m_Context == nullptr || out == nullptr || outSize < m_Size)
        return false;
    bool ok = true;
    if (m_Kind == PlatformDigestKind::MD5)
        static_cast<PlatformMd5*>(m_Context)->Finish(out);
    else
    {
        unsigned int written = 0;
        ok = Crypto()->EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_Context), out, &written) == 1 &&
             written == m_Size;
    }
    // The state is freed even when the library reports failure, so a digest object serves one
    // message and cannot be continued afterwards.
    Release();
    return ok;
}
