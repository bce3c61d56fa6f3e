/*
 * Fills buffers with kernel randomness and turns sixteen such bytes into an identifier and its
 * text. PlatformCreateUuid gets its bytes from PlatformRandomBytes, which asks getrandom first and
 * falls back to the device file, so both share one failure result: a zeroed buffer and false.
 */
#include "Platform/System/PlatformUuid.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace
{
bool ReadDevUrandom(uint8_t* out, size_t count)
{
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < count)
    {
        // A read may return fewer bytes than asked, so each pass continues at done.
        const ssize_t n = read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    return done == count;
}
} // namespace

bool PlatformRandomBytes(void* out, size_t count)
{
    uint8_t* bytes = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = getrandom(bytes + done, count - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // Old kernels and some sandboxes refuse getrandom; the device file still serves there.
    if (done == count || ReadDevUrandom(bytes, count))
        return true;
    // A partly filled buffer must not pass for random data.
    memset(out, 0, count);
    return false;
}

bool PlatformCreateUuid(uint8_t out[kPlatformUuidSize])
{
    if (!PlatformRandomBytes(out, kPlatformUuidSize))
        return false;
    // The high nibble becomes 4 and the top two bits of byte 8 become 10: 0xAB turns into 0x4B,
    // 0xFF into 0xBF.
    out[6] = static_cast<uint8_t>((out[6] & 0x0F) | 0x40);
    out[8] = static_cast<uint8_t>((out[8] & 0x3F) | 0x80);
    return true;
}

std::string PlatformUuidToCanonicalString(const uint8_t uuid[kPlatformUuidSize])
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < kPlatformUuidSize; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[uuid[i] >> 4]);
        text.push_back(kDigits[uuid[i] & 0xF]);
    }
    return text;
}
