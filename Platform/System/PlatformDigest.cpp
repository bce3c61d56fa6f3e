#include "Platform/System/PlatformDigest.h"

#include <openssl/evp.h>

#include "Platform/System/PlatformMd5.h"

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
    if (kind == PlatformDigestKind::MD5)
        return 16;
    const EVP_MD* md = DigestAlgorithm(kind);
    return md ? static_cast<size_t>(EVP_MD_get_size(md)) : 0;
}

bool PlatformComputeDigest(PlatformDigestKind kind, const void* data, size_t size, uint8_t* out, size_t outSize)
{
    PlatformDigest digest(kind);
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
    const EVP_MD* md = DigestAlgorithm(kind);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx != nullptr && md != nullptr && EVP_DigestInit_ex(ctx, md, nullptr) == 1)
        m_Context = ctx;
    else
        EVP_MD_CTX_free(ctx);
}

PlatformDigest::~PlatformDigest()
{
    Release();
}

void PlatformDigest::Release()
{
    if (m_Kind == PlatformDigestKind::MD5)
        delete static_cast<PlatformMd5*>(m_Context);
    else
        EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_Context));
    m_Context = nullptr;
}

bool PlatformDigest::Update(const void* data, size_t size)
{
    if (m_Context == nullptr || (data == nullptr && size != 0))
        return false;
    if (m_Kind == PlatformDigestKind::MD5)
    {
        if (size != 0)
            static_cast<PlatformMd5*>(m_Context)->Update(data, size);
        return true;
    }
    return size == 0 || EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_Context), data, size) == 1;
}

bool PlatformDigest::Finish(uint8_t* out, size_t outSize)
{
    if (m_Context == nullptr || out == nullptr || outSize < m_Size)
        return false;
    bool ok = true;
    if (m_Kind == PlatformDigestKind::MD5)
        static_cast<PlatformMd5*>(m_Context)->Finish(out);
    else
    {
        unsigned int written = 0;
        ok = EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_Context), out, &written) == 1 && written == m_Size;
    }
    Release();
    return ok;
}
