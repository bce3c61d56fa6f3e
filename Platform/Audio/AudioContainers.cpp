/*
 * Parses WAV and Ogg data that may arrive in pieces and turns it into interleaved float frames,
 * and also measures, sniffs and writes sound data. The parsers are stateless and answer read, wait
 * or damaged; the progressive decoders keep unused bytes in a feed buffer and try again as more
 * arrive. Complete data goes through the same decoders, fed in pieces by a wrapper, with the codec
 * library taking the other types and the WAV files refused here. Vorbis packets are cut out of the
 * pages here but decoded elsewhere. After a rewind, a progressive decoder must be fed from the
 * first byte again.
 */
#include "Platform/Audio/AudioCodec.h"

#include "Platform/Audio/AudioKit.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>

// Our readers of the WAV and Ogg containers: the header probe that tells a sound's format and length without
// decoding it, and the progressive decoders that decode a download as its bytes arrive. Every length and count
// read from the data is checked before it is used.

namespace
{
constexpr int kMaxSampleRate = 384000;

// Builds the value from single bytes, so it works at any address and on any byte order. The caller
// has checked that the bytes are there.
uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int64_t Read64(const uint8_t* p)
{
    return int64_t(uint64_t(Read32(p)) | (uint64_t(Read32(p + 4)) << 32));
}

// The format chunk of a WAV file.
struct WavFormat
{
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
    bool isFloat = false;
};

// Accepts only what ConvertPcm can read, so that function needs no checks of its own. On false the
// format may be partly filled.
bool ParseWavFormat(const uint8_t* chunk, uint32_t size, WavFormat& format)
{
    if (size < 16)
        return false;
    uint16_t tag = Read16(chunk);
    format.channels = Read16(chunk + 2);
    // A rate above the range of int turns negative here and is refused by the lower limit below.
    format.sampleRate = int(Read32(chunk + 4));
    format.blockAlign = Read16(chunk + 12);
    format.bits = Read16(chunk + 14);
    // The extensible form keeps the actual coding in the first two bytes of its sub-format field
    // at offset 24, so the chunk must have its full 40 bytes.
    if (tag == 0xFFFE)
    {
        if (size < 40)
            return false;
        tag = Read16(chunk + 24);
    }
    if (tag == 1)
        format.isFloat = false;
    else if (tag == 3)
        format.isFloat = true;
    else
        return false;
    const bool bitsOk = format.isFloat ? (format.bits == 32 || format.bits == 64)
                                       : (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    // The block size must match the other fields exactly: 2 channels of 16 bits need 4 bytes. As
    // channels and bits are above zero, the later divisions by blockAlign are valid.
    return bitsOk && format.channels >= 1 && format.channels <= kAudioMaxSourceChannels && format.sampleRate >= 1 &&
           format.sampleRate <= kMaxSampleRate && format.blockAlign == format.channels * format.bits / 8;
}

int WavKitFormat(const WavFormat& format)
{
    if (format.isFloat)
        return AUDIOKIT_SOUND_FORMAT_PCMFLOAT;
    switch (format.bits)
    {
    case 8: return AUDIOKIT_SOUND_FORMAT_PCM8;
    case 16: return AUDIOKIT_SOUND_FORMAT_PCM16;
    case 24: return AUDIOKIT_SOUND_FORMAT_PCM24;
    default: return AUDIOKIT_SOUND_FORMAT_PCM32;
    }
}

// Where the header of a WAV file ends. Result: 1 read (format and the data chunk's place and size), 0 more bytes
// needed, -1 not a readable WAV file.
struct WavHeader
{
    WavFormat format;
    size_t dataOffset = 0;
    // 0xFFFFFFFF (or 0) when the writer did not know it: the data runs to the end.
    uint32_t dataSize = 0;
};

// Starts from the first byte on each call, so the caller must keep everything until the result is
// 1. It succeeds as soon as the data chunk's 8-byte head is there, without waiting for any
// samples.
int ParseWavHeader(const uint8_t* data, size_t size, WavHeader& header)
{
    if (size < 12)
        return 0;
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return -1;
    size_t at = 12;
    bool haveFormat = false;
    for (;;)
    {
        // The position never passes size at this point, so the subtraction cannot wrap.
        if (size - at < 8)
            return 0;
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = Read32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0)
        {
            // Samples cannot be read without knowing their format, so a data chunk that comes
            // before it is refused.
            if (!haveFormat)
                return -1;
            header.dataOffset = at + 8;
            header.dataSize = chunkSize;
            return 1;
        }
        // Chunks before the data are read whole; an unreasonable one is damage, not a reason to wait.
        if (chunkSize > (1u << 24))
            return -1;
        if (size - at - 8 < chunkSize)
            return 0;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (!ParseWavFormat(chunk + 8, chunkSize, header.format))
                return -1;
            haveFormat = true;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14. The padding
        // byte may not have arrived yet, hence the test that follows.
        at += 8 + size_t(chunkSize) + (chunkSize & 1);
        if (at > size)
            return 0;
    }
}

// Expects a format that ParseWavFormat accepted and frames * blockAlign readable bytes. Integer
// samples end up in -1..1; float samples pass through without clamping.
void ConvertPcm(const uint8_t* in, size_t frames, const WavFormat& format, float* out)
{
    const size_t samples = frames * size_t(format.channels);
    for (size_t i = 0; i < samples; ++i)
    {
        const uint8_t* p = in + i * size_t(format.bits / 8);
        float value;
        if (format.isFloat)
        {
            if (format.bits == 32)
            {
                const uint32_t word = Read32(p);
                std::memcpy(&value, &word, 4);
            }
            else
            {
                const uint64_t word = uint64_t(Read64(p));
                double d;
                std::memcpy(&d, &word, 8);
                value = float(d);
            }
        }
        else
        {
            switch (format.bits)
            {
            case 8: value = (float(p[0]) - 128.0f) / 128.0f; break;
            case 16: value = float(int16_t(Read16(p))) / 32768.0f; break;
            // The three bytes go into the top of a 32-bit word so that the sign bit is in place,
            // and dividing by 256 brings the value back to 24 bits. The bytes 00 00 80 become
            // -2147483648, then -8388608, and finally -1.0.
            case 24: value = float(int32_t(uint32_t(p[0] << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) / 256) / 8388608.0f; break;
            default: value = float(double(int32_t(Read32(p))) / 2147483648.0); break;
            }
        }
        out[i] = value;
    }
}

// One Ogg page. Result: 1 read (total bytes in size), 0 more bytes needed, -1 damaged (skip a byte and look
// for the next capture pattern).
struct OggPage
{
    // Bit 1 marks a page that begins inside a packet, and bit 4 the last page of the stream.
    uint8_t headerType = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
    // This and body point into the parsed bytes, so a page is usable only until those are consumed
    // or more are appended.
    const uint8_t* lacing = nullptr;
    int segments = 0;
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
    size_t size = 0;
};

// The checksum starts at 0, takes the highest bit first and has no final inversion. The table is
// built on first use.
uint32_t OggCrc(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        // Bytes 22 to 25 hold the checksum itself, and it is computed as if they were zero.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

int ParseOggPage(const uint8_t* data, size_t size, OggPage& page)
{
    // The fixed part of the header takes 27 bytes, the last of which gives the number of segment
    // lengths that follow. The total size is known only when these have arrived too.
    if (size < 27)
        return 0;
    if (std::memcmp(data, "OggS", 4) != 0 || data[4] != 0)
        return -1;
    const int segments = data[26];
    if (size < 27 + size_t(segments))
        return 0;
    size_t body = 0;
    for (int i = 0; i < segments; ++i)
        body += data[27 + i];
    const size_t total = 27 + size_t(segments) + body;
    if (size < total)
        return 0;
    // Tested only on a whole page. A capture pattern that appears by chance inside sound data
    // fails here, so callers can search for pages byte by byte.
    if (OggCrc(data, total) != Read32(data + 22))
        return -1;
    page.headerType = data[5];
    page.granule = Read64(data + 6);
    page.serial = Read32(data + 14);
    page.lacing = data + 27;
    page.segments = segments;
    page.body = data + 27 + segments;
    page.bodySize = body;
    page.size = total;
    return 1;
}

// Channels and rate from a Vorbis identification header packet.
bool ParseVorbisIdentification(const uint8_t* packet, size_t size, AudioStreamInfo& info)
{
    // Besides the packet type and the name, the version field must be 0. The packet has 30 bytes,
    // and all fields read below lie within them.
    if (size < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0 || Read32(packet + 7) != 0)
        return false;
    const int channels = packet[11];
    const uint32_t rate = Read32(packet + 12);
    if (channels < 1 || channels > kAudioMaxSourceChannels || rate < 1 || rate > uint32_t(kMaxSampleRate))
        return false;
    info.type = AUDIOKIT_SOUND_TYPE_OGGVORBIS;
    // Vorbis has no sample width of its own; the sound is reported as 16-bit although it is
    // decoded to float.
    info.format = AUDIOKIT_SOUND_FORMAT_PCM16;
    info.channels = channels;
    info.sampleRate = int(rate);
    info.bits = 16;
    return true;
}

// Bytes fed in and not used yet; the used front is dropped now and then rather than on every read.
class FeedBuffer
{
public:
    void Append(const uint8_t* data, size_t size) { m_Bytes.insert(m_Bytes.end(), data, data + size); }
    // The pointer holds only until the next Append, Consume or Clear, as each of them may move or
    // drop the bytes.
    const uint8_t* Data() const { return m_Bytes.data() + m_Start; }
    size_t Size() const { return m_Bytes.size() - m_Start; }
    void Consume(size_t count)
    {
        m_Start += std::min(count, Size());
        // Erasing moves all the bytes that remain, so it waits until the used front is both above
        // 64 KiB and more than half of the storage. With 100000 of 150000 bytes used, the other
        // 50000 are moved; with 100000 of 300000, nothing is.
        if (m_Start > 65536 && m_Start * 2 > m_Bytes.size())
        {
            m_Bytes.erase(m_Bytes.begin(), m_Bytes.begin() + std::ptrdiff_t(m_Start));
            m_Start = 0;
        }
    }
    void Clear()
    {
        m_Bytes.clear();
        m_Start = 0;
    }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_Start = 0;
};

class ProgressiveWavDecoder : public ProgressiveAudioDecoder
{
public:
    void Feed(const uint8_t* data, size_t size) override { m_Buffer.Append(data, size); }
    void EndOfData() override { m_Ended = true; }
    bool HasFormat() const override { return m_HaveHeader; }

    // Until the header is complete this returns 0 without an error, and the caller feeds more and
    // asks again. A request for 0 frames is enough to get the header read.
    size_t Read(float* out, size_t frames) override
    {
        if (!m_HaveHeader && !ReadHeader())
            return 0;
        const size_t block = size_t(m_Header.format.blockAlign);
        // Only whole blocks are converted. With 4-byte blocks and 10 bytes in the buffer, 2 frames
        // come out and 2 bytes wait for the next piece.
        size_t count = std::min(frames, m_Buffer.Size() / block);
        if (m_Remaining != UINT64_MAX)
            count = size_t(std::min<uint64_t>(count, m_Remaining));
        ConvertPcm(m_Buffer.Data(), count, m_Header.format, out);
        m_Buffer.Consume(count * block);
        if (m_Remaining != UINT64_MAX)
            m_Remaining -= count;
        // With a known size the sound ends after that many frames, and chunks behind the samples
        // are not played. Otherwise it ends when no more bytes will come and less than one block
        // is left.
        if (m_Remaining == 0 || (m_Ended && m_Buffer.Size() < block))
            m_AtEnd = true;
        return count;
    }

    bool Rewind() override
    {
        m_Buffer.Clear();
        m_HaveHeader = false;
        m_Ended = false;
        m_AtEnd = false;
        // An error is not cleared, so a decoder that has failed stays failed.
        return !HasFailed();
    }

private:
    bool ReadHeader()
    {
        const int rc = ParseWavHeader(m_Buffer.Data(), m_Buffer.Size(), m_Header);
        // An incomplete header is an error only once no more bytes can come.
        if (rc < 0 || (rc == 0 && m_Ended))
        {
            m_Error = "the data is not a WAV file the kit reads";
            m_AtEnd = m_Ended;
            return false;
        }
        if (rc == 0)
            return false;
        const WavFormat& f = m_Header.format;
        m_Info.type = AUDIOKIT_SOUND_TYPE_WAV;
        m_Info.format = WavKitFormat(f);
        m_Info.channels = f.channels;
        m_Info.sampleRate = f.sampleRate;
        m_Info.bits = f.bits;
        const bool sized = m_Header.dataSize != 0 && m_Header.dataSize != 0xFFFFFFFFu;
        // Counted in frames, with UINT64_MAX for a size the writer did not know. 4001 bytes in
        // 4-byte blocks give 1000 frames, and the odd byte is left out.
        m_Remaining = sized ? m_Header.dataSize / uint32_t(f.blockAlign) : UINT64_MAX;
        m_Info.frames = sized ? int64_t(m_Remaining) : -1;
        // Leaves the buffer at the first sample, as Read expects. Until this point the header
        // bytes had to stay, because parsing begins anew with each attempt.
        m_Buffer.Consume(m_Header.dataOffset);
        m_HaveHeader = true;
        return true;
    }

    FeedBuffer m_Buffer;
    WavHeader m_Header;
    bool m_HaveHeader = false;
    bool m_Ended = false;
    uint64_t m_Remaining = 0;
};

class ProgressiveOggDecoder : public ProgressiveAudioDecoder
{
public:
    void Feed(const uint8_t* data, size_t size) override { m_Buffer.Append(data, size); }
    void EndOfData() override { m_Ended = true; }
    bool HasFormat() const override { return m_Decoder != nullptr; }

    // Takes pages one at a time and only when the pending frames are used up, so little decoded
    // sound is held. A page that yields no frames just leads to the next.
    size_t Read(float* out, size_t frames) override
    {
        // Reading nothing still reads the headers, once their pages are in.
        while (!m_Decoder && !HasFailed() && !m_StreamEnded && NextPage())
        {
        }
        // The channel count is 0 until the identification header is read, and it is used as a
        // divisor below.
        const size_t channels = size_t(std::max(m_Info.channels, 1));
        size_t done = 0;
        while (done < frames && !HasFailed())
        {
            if (m_PendingAt < m_Pending.size())
            {
                const size_t count = std::min((m_Pending.size() - m_PendingAt) / channels, frames - done);
                std::memcpy(out + done * channels, m_Pending.data() + m_PendingAt, count * channels * sizeof(float));
                m_PendingAt += count * channels;
                done += count;
                continue;
            }
            m_Pending.clear();
            m_PendingAt = 0;
            if (m_StreamEnded || !NextPage())
                break;
        }
        // The last page's frames are still to be read after it: only then is the sound at its end.
        m_AtEnd = m_StreamEnded && m_PendingAt >= m_Pending.size();
        return done;
    }

    // Keeps the decoder, the serial and the header packets, so the format stays known. When the
    // data is fed again, the repeated header packets are passed over because their first byte is
    // odd.
    bool Rewind() override
    {
        m_Buffer.Clear();
        m_Pending.clear();
        m_PendingAt = 0;
        m_Packet.clear();
        m_Ended = false;
        m_StreamEnded = false;
        m_AtEnd = false;
        m_Output = 0;
        m_SkipContinuation = false;
        if (m_Decoder)
            m_Decoder->Reset();
        return !HasFailed();
    }

private:
    // Reads one page and decodes its complete packets; false when no whole page is there yet (or at the end).
    bool NextPage()
    {
        for (;;)
        {
            OggPage page;
            const int rc = ParseOggPage(m_Buffer.Data(), m_Buffer.Size(), page);
            if (rc == 0)
            {
                // The bytes left over are an incomplete page that can no longer be finished, so
                // the stream ends here even without its end mark.
                if (m_Ended)
                    Finish();
                return false;
            }
            if (rc < 0)
            {
                // Look for the next capture pattern past the damage.
                const uint8_t* data = m_Buffer.Data();
                // Starts at 1 so that the damaged place is left behind. If no pattern is found,
                // the last 3 bytes stay, since they may be the start of one: of 100 bytes, 97 are
                // dropped.
                size_t skip = 1;
                while (skip + 4 <= m_Buffer.Size() && std::memcmp(data + skip, "OggS", 4) != 0)
                    ++skip;
                m_Buffer.Consume(skip);
                continue;
            }
            // Until a Vorbis stream has been found any page is looked at; afterwards pages with
            // another serial are dropped unread.
            const bool ours = m_HaveSerial ? page.serial == m_Serial : true;
            if (ours)
                ReadPage(page);
            // Only after ReadPage, because the page points into the buffer.
            m_Buffer.Consume(page.size);
            if (ours)
                return true;
        }
    }

    void ReadPage(const OggPage& page)
    {
        // A page that continues a packet whose start was lost carries nothing usable until that packet ends.
        if (!(page.headerType & 1))
        {
            // This page starts with a new packet, so a packet still open from before has lost its
            // end and is thrown away.
            if (!m_Packet.empty())
                m_Packet.clear();
            m_SkipContinuation = false;
        }
        else if (m_Packet.empty())
            m_SkipContinuation = true;
        m_PageSerial = page.serial;
        const uint8_t* body = page.body;
        for (int i = 0; i < page.segments; ++i)
        {
            const uint8_t length = page.lacing[i];
            if (!m_SkipContinuation)
                m_Packet.insert(m_Packet.end(), body, body + length);
            body += length;
            // A segment of 255 bytes means the packet goes on; a shorter one ends it. Lengths of
            // 255, 255, 10 form one packet of 520 bytes, and a packet of exactly 255 bytes ends
            // with a length of 0. A packet without such an end is kept in m_Packet for the next
            // page.
            if (length < 255)
            {
                if (!m_SkipContinuation)
                    Packet(m_Packet);
                m_Packet.clear();
                m_SkipContinuation = false;
            }
            if (HasFailed())
                return;
        }
        if ((page.headerType & 4) && m_HaveSerial)
        {
            // End of the stream: its last granule is the sound's length.
            m_FinalLength = page.granule;
            // Must come after the packets of this page have been decoded, since it cuts their
            // frames.
            Trim();
            m_StreamEnded = true;
        }
    }

    // The packet's place in the stream decides its use: first the identification header, then the
    // other two headers, then sound.
    void Packet(const std::vector<uint8_t>& packet)
    {
        if (!m_HaveSerial)
        {
            AudioStreamInfo info;
            // Not an error: packets that are not a Vorbis identification are ignored, and the
            // search goes on with the next.
            if (!ParseVorbisIdentification(packet.data(), packet.size(), info))
                return;
            m_HaveSerial = true;
            m_Serial = m_PageSerial;
            m_Info = info;
            m_Headers[0] = packet;
            m_HeaderCount = 1;
            return;
        }
        if (m_HeaderCount < 3)
        {
            // The comment header has type 3 and the setup header type 5, and they must come in
            // this order.
            const uint8_t expected = m_HeaderCount == 1 ? 3 : 5;
            if (packet.size() < 7 || packet[0] != expected || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
            {
                m_Error = "the Ogg stream's Vorbis headers are damaged";
                return;
            }
            m_Headers[m_HeaderCount++] = packet;
            if (m_HeaderCount == 3 && !m_Decoder)
            {
                // The decoder exists only once all three headers are in, and that is what
                // HasFormat reports.
                m_Decoder = CreateVorbisPacketDecoder(m_Headers, &m_Error);
                if (!m_Decoder && m_Error.empty())
                    m_Error = "the Vorbis headers are refused";
            }
            return;
        }
        // Sound packets have an even first byte. An odd one marks a header, as seen again after a
        // rewind.
        if (packet.empty() || (packet[0] & 1))
            return;
        const size_t before = m_Pending.size();
        // A damaged packet decodes to nothing; the stream goes on with the next one.
        m_Decoder->Decode(packet.data(), packet.size(), m_Pending);
        // Counts all frames decoded since the start, whether read yet or not, for comparison with
        // the last granule.
        m_Output += int64_t((m_Pending.size() - before) / size_t(m_Info.channels));
    }

    // Drops what the last page's granule says lies past the end of the sound.
    void Trim()
    {
        // A negative granule gives no length, and a stream that produced no more than its length
        // has nothing to cut.
        if (m_FinalLength < 0 || m_Output <= m_FinalLength)
            return;
        // The last block is often longer than the sound. With 10240 frames decoded and a granule
        // of 10000, the excess is 240 frames, or 480 samples in stereo.
        const size_t excess = size_t(m_Output - m_FinalLength) * size_t(m_Info.channels);
        const size_t keep = m_Pending.size() > excess ? m_Pending.size() - excess : 0;
        // Never cuts into samples that have been handed out, so the read position stays inside the
        // buffer.
        m_Pending.resize(std::max(keep, m_PendingAt));
        m_Output = m_FinalLength;
    }

    void Finish()
    {
        if (!m_Decoder && !HasFailed())
            m_Error = "the data is not an Ogg Vorbis stream the kit reads";
        m_StreamEnded = true;
    }

    FeedBuffer m_Buffer;
    std::vector<uint8_t> m_Packet;
    std::vector<uint8_t> m_Headers[3];
    int m_HeaderCount = 0;
    bool m_HaveSerial = false;
    uint32_t m_Serial = 0;
    uint32_t m_PageSerial = 0;
    bool m_SkipContinuation = false;
    bool m_Ended = false;
    // The last page is read (or the data ended): what is pending is all that is left.
    bool m_StreamEnded = false;
    std::unique_ptr<VorbisPacketDecoder> m_Decoder;
    std::vector<float> m_Pending;
    size_t m_PendingAt = 0;
    int64_t m_Output = 0;
    int64_t m_FinalLength = -1;
};

bool ProbeOgg(const uint8_t* data, size_t size, AudioStreamInfo& info);

// Complete WAV or Ogg Vorbis data through our progressive readers, fed a piece at a time as frames are asked
// for: a sound decoded whole is the same as the one streamed from a download, an Ogg sound's length is its last
// granule's, and neither needs the codec library for its container (a PCM WAV not at all).
template <class Reader>
class WholeDataDecoder : public AudioDecoder
{
public:
    // Keeps a pointer to the caller's data. Open must succeed before Read, as it sets the format.
    WholeDataDecoder(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool Open(std::string& error)
    {
        for (;;)
        {
            float none[1];
            // Asking for 0 frames makes the reader parse its header and writes nothing to the
            // array. Pieces are fed until the format is known, the reader fails or the data is
            // used up.
            m_Inner.Read(none, 0);
            if (m_Inner.HasFormat() || m_Inner.HasFailed() || !FeedMore())
                break;
        }
        if (!m_Inner.HasFormat())
        {
            error = m_Inner.HasFailed() ? m_Inner.GetError() : "the data holds no sound header the kit reads";
            return false;
        }
        m_Info = m_Inner.GetInfo();
        AudioStreamInfo probed;
        // The progressive reader cannot know the length in advance, but with all the data at hand
        // it is looked up in the last page.
        if (m_Info.type == AUDIOKIT_SOUND_TYPE_OGGVORBIS && ProbeOgg(m_Data, m_Size, probed))
            m_Info.frames = probed.frames;
        return true;
    }

    size_t Read(float* out, size_t frames) override
    {
        const size_t channels = size_t(m_Info.channels);
        size_t done = 0;
        while (done < frames)
        {
            // The reader returns fewer frames when it lacks bytes, so feeding and reading
            // alternate until the request is met or nothing is left to feed.
            done += m_Inner.Read(out + done * channels, frames - done);
            if (done == frames || m_Inner.IsAtEnd() || m_Inner.HasFailed() || !FeedMore())
                break;
        }
        m_AtEnd = m_Inner.IsAtEnd() || (done < frames && m_Fed == m_Size);
        if (m_Inner.HasFailed())
            m_Error = m_Inner.GetError();
        return done;
    }

    bool Rewind() override
    {
        // The inner reader drops its bytes, so feeding has to begin at the first byte again.
        m_Inner.Rewind();
        m_Fed = 0;
        m_AtEnd = false;
        m_Error.clear();
        return !m_Inner.HasFailed();
    }

private:
    static constexpr size_t kPiece = 16384;

    bool FeedMore()
    {
        if (m_Fed == m_Size)
            return false;
        const size_t count = std::min(kPiece, m_Size - m_Fed);
        m_Inner.Feed(m_Data + m_Fed, count);
        m_Fed += count;
        // Announced together with the last piece, so the next read can already recognise the end.
        if (m_Fed == m_Size)
            m_Inner.EndOfData();
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Fed = 0;
    Reader m_Inner;
};

bool ProbeOgg(const uint8_t* data, size_t size, AudioStreamInfo& info)
{
    OggPage first;
    // The identification header has to be the first packet of the first page and fit in one
    // segment, so a length of 255, which would continue, is refused.
    if (ParseOggPage(data, size, first) != 1 || first.segments < 1 || first.lacing[0] == 255)
        return false;
    if (!ParseVorbisIdentification(first.body, first.lacing[0], info))
        return false;
    // The length is the granule of the last page of this stream.
    for (size_t at = size >= 27 ? size - 27 : 0;; --at)
    {
        if (std::memcmp(data + at, "OggS", 4) == 0)
        {
            OggPage page;
            // Searching backwards, the first page that passes all tests is the last of the stream.
            // The checksum rules out chance matches, the serial rules out other streams, and a
            // negative granule belongs to a page on which no packet ends. If none passes, the
            // result is still true, with frames at -1.
            if (ParseOggPage(data + at, size - at, page) == 1 && page.serial == first.serial && page.granule >= 0)
            {
                info.frames = page.granule;
                return true;
            }
        }
        if (at == 0)
            break;
    }
    return true;
}
} // namespace

bool ProbeAudioData(const uint8_t* data, size_t size, int typeHint, AudioStreamInfo& info)
{
    info = AudioStreamInfo();
    if (data == nullptr)
        return false;
    // A given type is used as it stands, and the parser then checks the data against it.
    const int type = typeHint != 0 ? typeHint : SniffAudioType(data, size);
    if (type == AUDIOKIT_SOUND_TYPE_OGGVORBIS)
        return ProbeOgg(data, size, info);
    if (type != AUDIOKIT_SOUND_TYPE_WAV)
        return false;
    WavHeader header;
    if (ParseWavHeader(data, size, header) != 1)
        return false;
    const WavFormat& f = header.format;
    // A cut-off file is measured by what is there: with 8000 bytes announced, 6000 present and
    // 4-byte blocks, the sound has 1500 frames.
    const uint64_t available = (size - header.dataOffset) / uint32_t(f.blockAlign);
    const bool sized = header.dataSize != 0 && header.dataSize != 0xFFFFFFFFu;
    info.type = AUDIOKIT_SOUND_TYPE_WAV;
    info.format = WavKitFormat(f);
    info.channels = f.channels;
    info.sampleRate = f.sampleRate;
    info.bits = f.bits;
    info.frames = int64_t(sized ? std::min<uint64_t>(available, header.dataSize / uint32_t(f.blockAlign)) : available);
    return true;
}

int SniffAudioType(const uint8_t* data, size_t size)
{
    // Tests the length before comparing, so short data simply does not match.
    auto at = [&](size_t offset, const char* text) {
        const size_t n = std::strlen(text);
        return size >= offset + n && std::memcmp(data + offset, text, n) == 0;
    };
    if (data == nullptr)
        return AUDIOKIT_SOUND_TYPE_UNKNOWN;
    if (at(0, "RIFF") && at(8, "WAVE"))
        return AUDIOKIT_SOUND_TYPE_WAV;
    if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC")))
        return AUDIOKIT_SOUND_TYPE_AIFF;
    if (at(0, "OggS"))
        return AUDIOKIT_SOUND_TYPE_OGGVORBIS;
    if (at(0, "IMPM"))
        return AUDIOKIT_SOUND_TYPE_IT;
    if (at(0, "Extended Module:"))
        return AUDIOKIT_SOUND_TYPE_XM;
    // These tracker formats carry their mark deep inside the file, at offset 44 or 1080, and not
    // at the start.
    if (at(44, "SCRM"))
        return AUDIOKIT_SOUND_TYPE_S3M;
    if (at(1080, "M.K.") || at(1080, "M!K!") || at(1080, "FLT4") || at(1080, "4CHN") || at(1080, "6CHN") ||
        at(1080, "8CHN"))
        return AUDIOKIT_SOUND_TYPE_MOD;
    // Comes last because it is the weakest test: without an ID3 tag, only eleven set bits identify
    // MPEG data.
    if (at(0, "ID3") || (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0))
        return AUDIOKIT_SOUND_TYPE_MPEG;
    return AUDIOKIT_SOUND_TYPE_UNKNOWN;
}

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size, int typeHint, std::string* error)
{
    const int type = typeHint != 0 || data == nullptr ? typeHint : SniffAudioType(data, size);
    std::string reason;
    if (data != nullptr && size > 0 && type == AUDIOKIT_SOUND_TYPE_OGGVORBIS)
    {
        auto decoder = std::make_unique<WholeDataDecoder<ProgressiveOggDecoder>>(data, size);
        if (decoder->Open(reason))
            return decoder;
        if (error)
            *error = reason;
        return nullptr;
    }
    if (data != nullptr && size > 0 && type == AUDIOKIT_SOUND_TYPE_WAV)
    {
        // WAV codings other than PCM and float are the library's.
        auto decoder = std::make_unique<WholeDataDecoder<ProgressiveWavDecoder>>(data, size);
        if (decoder->Open(reason))
            return decoder;
    }
    // Also reached by WAV data refused above, whose reason is dropped in favour of the library's.
    // Empty data comes here as well and gets its error there. Ogg has no such second try.
    return OpenLibraryAudioDecoder(data, size, typeHint, error);
}

std::unique_ptr<ProgressiveAudioDecoder> OpenProgressiveAudioDecoder(int type, std::string* error)
{
    if (type == AUDIOKIT_SOUND_TYPE_WAV)
        return std::make_unique<ProgressiveWavDecoder>();
    if (type == AUDIOKIT_SOUND_TYPE_OGGVORBIS)
        return std::make_unique<ProgressiveOggDecoder>();
    if (error)
        *error = "only WAV and Ogg Vorbis data can be decoded while it arrives";
    return nullptr;
}

// The caller's vector is decoded into directly. A result longer than maxSamples is an error and is
// not shortened.
int DecodeAudioData(const uint8_t* data, size_t size, int typeHint, size_t maxSamples, std::vector<float>& samples,
                    AudioStreamInfo& info, std::string* error)
{
    samples.clear();
    std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(data, size, typeHint, error);
    if (!decoder)
        return AUDIOKIT_ERR_FORMAT;
    info = decoder->GetInfo();
    const size_t channels = size_t(info.channels);
    constexpr size_t kChunk = 4096;
    // Decoded in place: the known length (and one chunk more) is made room for once, anything longer as it comes.
    const size_t expected = info.frames > 0 && size_t(info.frames) * channels <= maxSamples
                                ? size_t(info.frames) * channels
                                : 0;
    // The spare chunk leaves room for the final read, which finds the end. A mono sound of 8192
    // frames gets 12288 places: two full reads and one that returns 0, without growing.
    samples.resize(expected + kChunk * channels);
    size_t filled = 0;
    for (;;)
    {
        // Each read needs room for a whole chunk. Doubling keeps the number of copies small when
        // the length is unknown or was announced too short.
        if (samples.size() < filled + kChunk * channels)
            samples.resize(std::max(filled + kChunk * channels, samples.size() * 2));
        const size_t got = decoder->Read(samples.data() + filled, kChunk);
        filled += got * channels;
        if (filled > maxSamples)
        {
            samples.clear();
            samples.shrink_to_fit();
            if (error)
                *error = "the sound is longer than the kit decodes whole";
            return AUDIOKIT_ERR_TOO_LONG;
        }
        // All the data is present, so a short read can only mean the end or a failure, never a
        // wait.
        if (got < kChunk)
            break;
    }
    samples.resize(filled);
    // Sound decoded before a failure is kept and returned as a success; only a failure without any
    // samples is an error.
    if (decoder->HasFailed() && samples.empty())
    {
        if (error)
            *error = decoder->GetError();
        return AUDIOKIT_ERR_FILE_BAD;
    }
    // Replaces the announced length with the number of frames actually decoded.
    info.frames = int64_t(samples.size() / channels);
    return AUDIOKIT_OK;
}

void WriteWavHeader(uint8_t* header, uint32_t dataBytes, int channels, int sampleRate, bool floatSamples)
{
    const uint32_t bytesPerSample = floatSamples ? 4 : 2;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = uint8_t(value >> (8 * i));
    };
    std::memcpy(header, "RIFF", 4);
    // This size counts everything after its own field, which is the 44-byte header less 8, plus
    // the samples. dataBytes must therefore leave room for 36 more in 32 bits.
    put(4, 36 + dataBytes, 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, floatSamples ? 3 : 1, 2);
    put(22, uint32_t(channels), 2);
    put(24, uint32_t(sampleRate), 4);
    // Bytes per second: 48000 Hz in 16-bit stereo gives 48000 * 2 * 2 = 192000.
    put(28, uint32_t(sampleRate) * uint32_t(channels) * bytesPerSample, 4);
    put(32, uint32_t(channels) * bytesPerSample, 2);
    put(34, bytesPerSample * 8, 2);
    std::memcpy(header + 36, "data", 4);
    put(40, dataBytes, 4);
}

void ConvertToPcm16(const float* samples, size_t count, uint8_t* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Clamping comes before the conversion, as a larger value would not fit 16 bits. The scale
        // is 32767, so 1.0 gives 32767 and -1.0 gives -32767. A sample that is not a number comes
        // out as 1.0, because fmin returns its other argument.
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, samples[i]));
        const uint16_t value = uint16_t(int16_t(std::lrint(clamped * 32767.0f)));
        out[2 * i] = uint8_t(value & 0xFF);
        out[2 * i + 1] = uint8_t(value >> 8);
    }
}

std::string EncodeWav(const float* samples, size_t frames, int channels, int sampleRate, bool floatSamples)
{
    const size_t bytesPerSample = floatSamples ? 4 : 2;
    const size_t dataBytes = frames * size_t(channels) * bytesPerSample;
    std::string out;
    // The margin of 64 leaves room for the 36 header bytes that the file's first size field adds.
    // Zero frames are allowed and give a file of just the header.
    if (dataBytes > 0xFFFFFFFFu - 64 || channels < 1)
        return out;
    out.resize(44 + dataBytes);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.data());
    WriteWavHeader(bytes, uint32_t(dataBytes), channels, sampleRate, floatSamples);
    const size_t count = frames * size_t(channels);
    if (!floatSamples)
    {
        ConvertToPcm16(samples, count, bytes + 44);
        return out;
    }
    for (size_t i = 0; i < count; ++i)
    {
        // The float's bit pattern is copied unchanged and written lowest byte first. Unlike the
        // 16-bit form, these samples are not clamped.
        uint32_t bits = 0;
        std::memcpy(&bits, &samples[i], sizeof bits);
        for (int b = 0; b < 4; ++b)
            bytes[44 + 4 * i + b] = uint8_t(bits >> (8 * b));
    }
    return out;
}
