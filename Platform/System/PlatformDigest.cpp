#include "Platform/System/PlatformDigest.h"

#include <openssl/evp.h>

namespace
{
const EVP_MD* DigestAlgorithm(PlatformDigestKind kind)
{
    switch (kind)
    {
        case PlatformDigestKind::MD5: return EVP_md5();
        case PlatformDigestKind::SHA1: return EVP_sha1();
        case PlatformDigestKind::SHA256: return EVP_sha256();
        case PlatformDigestKind::SHA384: return EVP_sha384();
        case PlatformDigestKind::SHA512: return EVP_sha512();
    }
    return nullptr;
}
} // namespace

size_t PlatformDigestSize(PlatformDigestKind kind)
{
    const EVP_MD* md = DigestAlgorithm(kind);
    return md ? static_cast<size_t>(EVP_MD_get_size(md)) : 0;
}

bool PlatformComputeDigest(PlatformDigestKind kind, const void* data, size_t size, uint8_t* out, size_t outSize)
{
    PlatformDigest digest(kind);
    return digest.Update(data, size) && digest.Finish(out, outSize);
}

PlatformDigest::PlatformDigest(PlatformDigestKind kind) : m_Context(nullptr), m_Size(PlatformDigestSize(kind))
{
    const EVP_MD* md = DigestAlgorithm(kind);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx != nullptr && md != nullptr && EVP_DigestInit_ex(ctx, md, nullptr) == 1)
        m_Context = ctx;
    else
        EVP_MD_CTX_free(ctx);
}

PlatformDigest::~PlatformDigest()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_Context));
}

bool PlatformDigest::Update(const void* data, size_t size)
{
    if (m_Context == nullptr || (data == nullptr && size != 0))
        return false;
    return size == 0 || EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_Context), data, size) == 1;
}

bool PlatformDigest::Finish(uint8_t* out, size_t outSize)
{
    if (m_Context == nullptr || out == nullptr || outSize < m_Size)
        return false;
    unsigned int written = 0;
    const bool ok = EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_Context), out, &written) == 1 && written == m_Size;
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_Context));
    m_Context = nullptr;
    return ok;
}
