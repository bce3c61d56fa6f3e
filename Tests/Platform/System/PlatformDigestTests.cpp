#include "Platform/System/PlatformDigest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::string Hex(const uint8_t* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

std::string Digest(PlatformDigestKind kind, const std::string& data)
{
    uint8_t out[kPlatformDigestMaxSize];
    if (!PlatformComputeDigest(kind, data.data(), data.size(), out, sizeof(out)))
        return "failed";
    return Hex(out, PlatformDigestSize(kind));
}
} // namespace

// Published test vectors for each kind.
TEST(PlatformDigestTest, KnownVectors)
{
    struct Case
    {
        PlatformDigestKind kind;
        const char* data;
        const char* hex;
    } cases[] = {
        {PlatformDigestKind::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {PlatformDigestKind::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {PlatformDigestKind::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {PlatformDigestKind::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {PlatformDigestKind::SHA384, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {PlatformDigestKind::SHA512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
         "454d4423643ce80e2a9ac94fa54ca49f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Digest(c.kind, c.data), c.hex) << c.data;
}

// Feeding data in uneven pieces gives the one-shot digest; a too small buffer is refused without ending it.
TEST(PlatformDigestTest, IncrementalMatchesOneShot)
{
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 131 + 7);
    uint8_t expected[kPlatformDigestMaxSize];
    ASSERT_TRUE(PlatformComputeDigest(PlatformDigestKind::SHA256, data.data(), data.size(), expected, 32));

    PlatformDigest digest(PlatformDigestKind::SHA256);
    EXPECT_EQ(digest.Size(), 32u);
    size_t offset = 0;
    for (size_t piece = 1; offset < data.size(); piece = piece * 3 + 1)
    {
        const size_t n = std::min(piece, data.size() - offset);
        ASSERT_TRUE(digest.Update(data.data() + offset, n));
        offset += n;
    }
    EXPECT_TRUE(digest.Update(nullptr, 0));
    uint8_t out[kPlatformDigestMaxSize];
    EXPECT_FALSE(digest.Finish(out, 16));
    ASSERT_TRUE(digest.Finish(out, sizeof(out)));
    EXPECT_EQ(Hex(out, 32), Hex(expected, 32));
    EXPECT_FALSE(digest.Update("x", 1));
    EXPECT_FALSE(digest.Finish(out, sizeof(out)));
}
