#include "Platform/System/PlatformDigest.h"
#include "Platform/System/PlatformMd5.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string DigestHex16(const uint8_t* digest)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < 16; ++i)
    {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0xF]);
    }
    return text;
}

std::string Md5Hex(const std::string& data)
{
    uint8_t digest[16];
    EXPECT_TRUE(ComputeMD5(data.data(), uint32_t(data.size()), digest));
    return DigestHex16(digest);
}
} // namespace

// The digest of our own: the published vectors (empty input among them), and inputs across the 56-byte padding
// edge and over several blocks agree with the crypto library's.
TEST(PlatformMd5Test, DigestsMatchTheStandard)
{
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    for (size_t size : {55u, 56u, 63u, 64u, 65u, 1000u})
    {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i)
            data[i] = char(i * 31 + 7);
        uint8_t expected[kPlatformDigestMaxSize];
        ASSERT_TRUE(
            PlatformComputeDigest(PlatformDigestKind::MD5, data.data(), data.size(), expected, sizeof(expected)));
        EXPECT_EQ(Md5Hex(data), DigestHex16(expected)) << size;
    }
}
