/*
 * Checks message digests computed in one call and in pieces, against fixed hexadecimal strings and
 * against OpenSSL. For the pieces, a digest object takes any number of Update calls and then one
 * successful Finish, after which it accepts nothing more. Results are compared as hexadecimal
 * text, so a mismatch prints readably.
 */
#include "Platform/System/PlatformDigest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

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
        // The high four bits come first: 0xa9 becomes "a9".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

std::string Digest(PlatformDigestKind kind, const std::string& data)
{
    // Large enough for every kind; a shorter digest fills only the front, and only that part is
    // turned into text.
    uint8_t out[kPlatformDigestMaxSize];
    // The word returned on failure can match no expected digest, so an error appears as an
    // ordinary mismatch.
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
        // The 80-digit message is longer than one 64-byte MD5 block, so it takes the code past its
        // first block.
        const char* data;
        const char* hex;
    } cases[] = {
        {PlatformDigestKind::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {PlatformDigestKind::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {PlatformDigestKind::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {PlatformDigestKind::MD5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {PlatformDigestKind::MD5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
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
    // 32 is exactly the SHA-256 size, so a buffer with no room to spare must be enough.
    ASSERT_TRUE(PlatformComputeDigest(PlatformDigestKind::SHA256, data.data(), data.size(), expected, 32));

    PlatformDigest digest(PlatformDigestKind::SHA256);
    EXPECT_EQ(digest.Size(), 32u);
    size_t offset = 0;
    // Pieces grow as 1, 4, 13, 40 and so on up to 29524, which makes 44281 bytes; the next would
    // be 88573 and is cut to the 55719 left.
    for (size_t piece = 1; offset < data.size(); piece = piece * 3 + 1)
    {
        const size_t n = std::min(piece, data.size() - offset);
        ASSERT_TRUE(digest.Update(data.data() + offset, n));
        offset += n;
    }
    // An empty update with a null pointer is accepted and must not alter the result.
    EXPECT_TRUE(digest.Update(nullptr, 0));
    uint8_t out[kPlatformDigestMaxSize];
    // 16 bytes cannot hold the digest. The refusal must leave the state untouched, since the next
    // Finish has to give the full result.
    EXPECT_FALSE(digest.Finish(out, 16));
    ASSERT_TRUE(digest.Finish(out, sizeof(out)));
    EXPECT_EQ(Hex(out, 32), Hex(expected, 32));
    EXPECT_FALSE(digest.Update("x", 1));
    EXPECT_FALSE(digest.Finish(out, sizeof(out)));
}

// MD5 is computed by our own code: it must agree with the crypto library's for every length around the block
// and padding boundaries, fed whole and in uneven pieces.
TEST(PlatformDigestTest, OwnMd5MatchesTheLibrary)
{
    // Lengths 0 to 300 cross four block ends and the padding limits between them: MD5 adds one
    // byte and an 8-byte length, so 55 bytes still fit one block and 56 need a second.
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 37 + 11);
    for (size_t length = 0; length <= data.size(); ++length)
    {
        uint8_t expected[16];
        unsigned int written = 0;
        ASSERT_EQ(EVP_Digest(data.data(), length, expected, &written, EVP_md5(), nullptr), 1);
        uint8_t whole[16];
        ASSERT_TRUE(PlatformComputeDigest(PlatformDigestKind::MD5, data.data(), length, whole, sizeof whole));
        EXPECT_EQ(Hex(whole, 16), Hex(expected, 16)) << length << " bytes at once";
        PlatformDigest pieces(PlatformDigestKind::MD5);
        // Pieces run 1, 8, 15, 22 and so on, so they straddle block ends at changing offsets; min
        // trims the last one to what is left. For length 0 the loop does not run, and Finish is
        // called without any Update.
        for (size_t at = 0, piece = 1; at < length; at += piece, piece = piece % 61 + 7)
            ASSERT_TRUE(pieces.Update(data.data() + at, std::min(piece, length - at)));
        uint8_t out[16];
        ASSERT_TRUE(pieces.Finish(out, sizeof out));
        EXPECT_EQ(Hex(out, 16), Hex(expected, 16)) << length << " bytes in pieces";
    }
}
