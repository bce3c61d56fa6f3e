/*
 * Builds a sound from a memory block, a range of a disk file or user file callbacks, either
 * decoded whole or as a stream with its own decoder and ring buffer. LoadSound picks the way from
 * the mode bits and hands the sound out only on success. WAV and Ogg Vorbis streams are decoded as
 * their bytes come in; disk files join that path through callbacks over a DiskRange. Streams in
 * other containers are read whole and then played from memory. Data that is still arriving gives
 * "not ready" rather than a format error, so the caller can try again later.
 */
#include "Platform/Audio/AudioKitPrivate.h"
#include "Platform/System/PlatformFile.h"

#include <algorithm>
#include <cstring>

// Making sounds: where their bytes come from (memory, a file, the file callbacks) and whether they are decoded
// whole or streamed.

namespace AudioKit
{
namespace
{
// A path given as zero-terminated UTF-16 (AUDIOKIT_UNICODE), as UTF-8.
std::string Utf8FromUtf16(const char* text)
{
    std::string out;
    // The text is passed as char but read in 16-bit units, so it must be aligned for them and end
    // in a 16-bit zero.
    const auto* units = reinterpret_cast<const uint16_t*>(text);
    for (size_t i = 0; units[i] != 0; ++i)
    {
        uint32_t code = units[i];
        // Looking one unit ahead stays inside the text, because the current unit is not the
        // terminator.
        if (code >= 0xD800 && code < 0xDC00 && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
        {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes
            // below.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80)
            out += char(code);
        else if (code < 0x800)
        {
            // 0xE9 becomes C3 A9: the upper bits go into the lead byte, the lower six into the
            // next.
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        else
        {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Reads the range in one go; a length of 0 means up to the end of the file.
AUDIOKIT_RESULT ReadFileRange(const std::string& path, unsigned int offset, unsigned int length,
                              std::vector<uint8_t>& bytes)
{
    PlatformFileStream* file = PlatformFileOpen(path.c_str(), "rb");
    if (!file)
        return AUDIOKIT_ERR_FILE_NOTFOUND;
    const int64_t size = PlatformFileSize(file);
    AUDIOKIT_RESULT rc = AUDIOKIT_OK;
    // Added in 64 bits, so a large offset and length cannot wrap past the check. An offset right
    // at the end with length 0 passes and gives no bytes, which LoadSound then turns down.
    if (size < 0 || int64_t(offset) > size || (length != 0 && int64_t(offset) + int64_t(length) > size))
        rc = AUDIOKIT_ERR_FILE_EOF;
    else if (!PlatformFileSeek(file, offset, PlatformSeekOrigin::Begin))
        rc = AUDIOKIT_ERR_FILE_COULDNOTSEEK;
    else
    {
        bytes.resize(length != 0 ? length : size_t(size - int64_t(offset)));
        bool error = false;
        // After a short read bytes still has its full size, so callers must go by the result and
        // not by the buffer.
        if (PlatformFileRead(file, bytes.data(), bytes.size(), &error) != bytes.size() || error)
            rc = AUDIOKIT_ERR_FILE_EOF;
    }
    PlatformFileClose(file);
    return rc;
}

// A range of a file on disk, read through the file callbacks so that a stream decodes it as it plays instead
// of holding the whole range in memory. The stream's file thread is its only user.
struct DiskRange
{
    PlatformFileStream* file = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
    // Counted from the start of the range, not of the file: the file itself stands at offset +
    // position.
    uint32_t position = 0;
};

// Opens nothing: OpenDiskRange already has, and the range arrives through userData. It becomes the
// handle, which is all that the other three callbacks use.
AUDIOKIT_RESULT DiskRangeOpen(const char*, int, unsigned int* fileSize, void** handle, void** userData)
{
    auto* range = static_cast<DiskRange*>(*userData);
    *fileSize = range->length;
    *handle = range;
    return AUDIOKIT_OK;
}

// Frees the range along with its file, so the handle must be closed once and not used afterwards.
AUDIOKIT_RESULT DiskRangeClose(void* handle, void*)
{
    auto* range = static_cast<DiskRange*>(handle);
    PlatformFileClose(range->file);
    delete range;
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT DiskRangeRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void*)
{
    auto* range = static_cast<DiskRange*>(handle);
    // The position does not pass the length, here or in the seek, so the subtraction cannot wrap.
    const uint32_t want = std::min<uint32_t>(sizeBytes, range->length - range->position);
    bool error = false;
    const size_t got = want != 0 ? PlatformFileRead(range->file, buffer, want, &error) : 0;
    range->position += uint32_t(got);
    *bytesRead = unsigned(got);
    // The length was measured at open, so a short read here is a file cut or failing under the stream.
    if (error || got < want)
        return AUDIOKIT_ERR_FILE_BAD;
    // The end is reported together with the last bytes: with 100 left and 4096 asked for, 100 are
    // delivered with the end-of-file result. A read that ends exactly at the range's end is still
    // OK, and the next one gives 0 bytes and end of file.
    return got < sizeBytes ? AUDIOKIT_ERR_FILE_EOF : AUDIOKIT_OK;
}

AUDIOKIT_RESULT DiskRangeSeek(void* handle, unsigned int position, void*)
{
    auto* range = static_cast<DiskRange*>(handle);
    // Seeking to the very end is allowed and leaves nothing to read. The position is updated only
    // once the file has moved, so the two stay in step.
    if (position > range->length ||
        !PlatformFileSeek(range->file, int64_t(range->offset) + position, PlatformSeekOrigin::Begin))
        return AUDIOKIT_ERR_FILE_COULDNOTSEEK;
    range->position = position;
    return AUDIOKIT_OK;
}

// Opens [offset, offset + length) of the file (length 0: to its end) for a stream; the range is checked here,
// once, against the file's size.
AUDIOKIT_RESULT OpenDiskRange(const std::string& path, unsigned int offset, unsigned int length, DiskRange*& out)
{
    PlatformFileStream* file = PlatformFileOpen(path.c_str(), "rb");
    if (!file)
        return AUDIOKIT_ERR_FILE_NOTFOUND;
    const int64_t size = PlatformFileSize(file);
    AUDIOKIT_RESULT rc = AUDIOKIT_OK;
    // Besides the checks of ReadFileRange, an open-ended range of more than UINT32_MAX bytes is
    // refused, as DiskRange keeps its length in 32 bits.
    if (size < 0 || int64_t(offset) > size || (length != 0 && int64_t(offset) + int64_t(length) > size) ||
        (length == 0 && size - int64_t(offset) > int64_t(UINT32_MAX)))
        rc = AUDIOKIT_ERR_FILE_EOF;
    else if (!PlatformFileSeek(file, offset, PlatformSeekOrigin::Begin))
        rc = AUDIOKIT_ERR_FILE_COULDNOTSEEK;
    if (rc != AUDIOKIT_OK)
    {
        PlatformFileClose(file);
        return rc;
    }
    // The caller owns the range and gives it back through DiskRangeClose; on failure out is not
    // set.
    out = new DiskRange{file, offset, length != 0 ? length : uint32_t(size - int64_t(offset)), 0};
    return AUDIOKIT_OK;
}

// A file reached through the callbacks.
struct UserFile
{
    AUDIOKIT_FILE_CLOSECALLBACK close = nullptr;
    AUDIOKIT_FILE_READCALLBACK read = nullptr;
    AUDIOKIT_FILE_SEEKCALLBACK seek = nullptr;
    void* handle = nullptr;
    void* userData = nullptr;
    unsigned int size = 0;
    // Set only between a successful open and Close. There is no destructor to close the file, so
    // each path must either call Close or pass the handle on, as the progressive stream does.
    bool open = false;

    void Close()
    {
        if (open && close)
            close(handle, userData);
        open = false;
    }
};

AUDIOKIT_RESULT OpenUserFile(const char* name, const AUDIOKIT_CREATESOUNDEXINFO& ex, UserFile& file)
{
    file.close = ex.userclose;
    file.read = ex.userread;
    file.seek = ex.userseek;
    void* handle = nullptr;
    void* userData = ex.userdata;
    // The user data goes in by address, so the callback may replace it; the value it leaves is the
    // one later calls get. After a failed open nothing is marked open, so Close will not call
    // back.
    const AUDIOKIT_RESULT rc = ex.useropen(name, 0, &file.size, &handle, &userData);
    if (rc != AUDIOKIT_OK)
        return rc;
    file.handle = handle;
    file.userData = userData;
    file.open = true;
    return AUDIOKIT_OK;
}

// The whole file through the callbacks; a file that is not all there yet answers "not ready".
AUDIOKIT_RESULT ReadWholeUserFile(UserFile& file, unsigned int chunk, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    for (;;)
    {
        const size_t start = bytes.size();
        // The limit for decoded sound, taken in bytes, also bounds the raw file, so a source that
        // never ends stops with an error.
        if (start + chunk > kMaxDecodedSamples * sizeof(float))
            return AUDIOKIT_ERR_TOO_LONG;
        bytes.resize(start + chunk);
        unsigned int got = 0;
        const AUDIOKIT_RESULT rc = file.read(file.handle, bytes.data() + start, chunk, &got, file.userData);
        // The buffer grew by a full chunk before the read and is cut back to what came; the min
        // covers a callback that reports more than it was asked for.
        bytes.resize(start + std::min(got, chunk));
        // The only successful way out; bytes delivered along with the end-of-file result have been
        // kept already.
        if (rc == AUDIOKIT_ERR_FILE_EOF)
            return AUDIOKIT_OK;
        if (rc != AUDIOKIT_OK)
            return rc;
        // An OK result without bytes means nothing more is there for now; going on would spin in
        // this loop.
        if (got == 0)
            return AUDIOKIT_ERR_NOTREADY;
    }
}

// An unknown type is sniffed from the first bytes by the progressive opener.
bool DecodesAsItArrives(int type)
{
    return type == 0 || type == AUDIOKIT_SOUND_TYPE_WAV || type == AUDIOKIT_SOUND_TYPE_OGGVORBIS;
}

int TypeOf(int hint, const uint8_t* data, size_t size)
{
    // A given type wins over the content, which is looked at only when the hint is 0.
    return hint != 0 ? hint : SniffAudioType(data, size);
}

// A negative frame count stands for an unknown length. It is stored as 0 frames with lengthKnown
// false, so the flag tells an unknown length from an empty sound.
void SetFormat(SoundImpl& sound, const AudioStreamInfo& info)
{
    sound.info = info;
    sound.defaultFrequency = float(info.sampleRate);
    sound.lengthKnown = info.frames >= 0;
    sound.frames = info.frames >= 0 ? uint64_t(info.frames) : 0;
}

// Adds a default only where the caller chose neither bit of a pair; bits already set stay.
uint32_t NormalisedMode(uint32_t mode)
{
    if (!(mode & (AUDIOKIT_LOOP_OFF | AUDIOKIT_LOOP_NORMAL)))
        mode |= AUDIOKIT_LOOP_OFF;
    if (!(mode & (AUDIOKIT_2D | AUDIOKIT_3D)))
        mode |= AUDIOKIT_2D;
    return mode;
}

AUDIOKIT_RESULT MakeRing(SystemImpl& s, StreamImpl& stream)
{
    // The decoder must already know its format, since the ring is sized from its channels and
    // rate.
    stream.channels = stream.decoder->GetInfo().channels;
    const int rate = std::max(stream.decoder->GetInfo().sampleRate, 1);
    // Half a second, or four mixer blocks if that is more: with 1024-frame blocks, 24000 frames at
    // 48000 Hz, but 4096 rather than 4000 at 8000 Hz.
    stream.ringFrames = std::max<size_t>(size_t(rate) / 2, size_t(s.blockFrames) * 4);
    if (!stream.ring.Allocate(stream.ringFrames * size_t(stream.channels)))
        return AUDIOKIT_ERR_MEMORY;
    return AUDIOKIT_OK;
}

// A stream over data read through the callbacks, decoded as it arrives. It is made once its header is in.
AUDIOKIT_RESULT OpenProgressiveStream(SystemImpl& s, const char* name, const AUDIOKIT_CREATESOUNDEXINFO& ex,
                                      SoundImpl& sound)
{
    UserFile file;
    AUDIOKIT_RESULT rc = OpenUserFile(name, ex, file);
    if (rc != AUDIOKIT_OK)
        return rc;
    auto stream = std::make_unique<StreamImpl>();
    stream->readChunk = ex.decodebuffersize != 0 ? ex.decodebuffersize : s.streamBufferSize;
    std::vector<uint8_t> chunk(stream->readChunk);
    std::unique_ptr<ProgressiveAudioDecoder> decoder;
    int type = ex.suggestedsoundtype;
    unsigned int position = 0;
    std::vector<uint8_t> head;
    // Each round reads one chunk, feeds it and asks the decoder whether the header is complete.
    // Each failure inside closes the user's file before returning.
    while (!decoder || !decoder->HasFormat())
    {
        unsigned int got = 0;
        rc = file.read(file.handle, chunk.data(), stream->readChunk, &got, file.userData);
        got = std::min(got, stream->readChunk);
        // The end-of-file result alone is not trusted: the file has ended only if the bytes so far
        // reach the size given at open. Otherwise it is taken as a file still being filled.
        const bool ended = rc == AUDIOKIT_ERR_FILE_EOF && position + got >= file.size;
        if (rc != AUDIOKIT_OK && rc != AUDIOKIT_ERR_FILE_EOF)
        {
            file.Close();
            return rc;
        }
        position += got;
        // Runs for the first chunk only: its bytes settle the type if none was given, and the
        // decoder is made from that or the open fails.
        if (!decoder)
        {
            head.insert(head.end(), chunk.begin(), chunk.begin() + got);
            type = TypeOf(type, head.data(), head.size());
            decoder = OpenProgressiveAudioDecoder(type, nullptr);
            if (!decoder)
            {
                file.Close();
                return AUDIOKIT_ERR_FORMAT;
            }
            decoder->Feed(head.data(), head.size());
        }
        else
            decoder->Feed(chunk.data(), got);
        if (ended)
            decoder->EndOfData();
        // Takes no sound out; it lets the decoder work on what it was fed before its state is
        // asked for.
        float probe = 0;
        decoder->Read(&probe, 0);
        if (decoder->HasFailed())
        {
            file.Close();
            return AUDIOKIT_ERR_FORMAT;
        }
        if (decoder->HasFormat())
            break;
        // The header is not all there yet: the sound can be made once more of the download is in.
        if (ended || got == 0 || rc == AUDIOKIT_ERR_FILE_EOF)
        {
            file.Close();
            // With 2000 of 90000 bytes there and no header yet, the answer is "not ready"; with
            // all 90000 read and still no header, the data is not in the format.
            return ended ? AUDIOKIT_ERR_FORMAT : AUDIOKIT_ERR_NOTREADY;
        }
    }
    // Two views of one decoder: stream->decoder owns it, and this plain pointer keeps the
    // progressive interface within reach. It must be taken before the move empties the local.
    stream->progressive = decoder.get();
    stream->decoder = std::move(decoder);
    // The stream takes over the open handle here, which is why the successful path does not call
    // file.Close.
    stream->userClose = file.close;
    stream->userRead = file.read;
    stream->userSeek = file.seek;
    stream->userHandle = file.handle;
    stream->userData = file.userData;
    stream->fileSize = file.size;
    // The bytes up to here have been fed already, so reading goes on from this point.
    stream->filePosition = position;
    rc = MakeRing(s, *stream);
    if (rc != AUDIOKIT_OK)
    {
        file.Close();
        return rc;
    }
    SetFormat(sound, stream->decoder->GetInfo());
    sound.stream = std::move(stream);
    return AUDIOKIT_OK;
}

// Makes a stream whose whole source is held in memory, for containers that cannot be fed in pieces
// and for data given as a memory block.
AUDIOKIT_RESULT OpenMemoryStream(SystemImpl& s, const uint8_t* data, size_t size, int type, SoundImpl& sound)
{
    auto stream = std::make_unique<StreamImpl>();
    if (!stream->bytes.Allocate(size))
        return AUDIOKIT_ERR_MEMORY;
    // The stream keeps its own copy and the decoder reads from that, so the caller's buffer may go
    // once this returns.
    std::memcpy(stream->bytes.Data(), data, size);
    stream->byteCount = size;
    stream->sourceEnded = true;
    stream->decoder = OpenAudioDecoder(stream->bytes.Data(), size, TypeOf(type, data, size), nullptr);
    if (!stream->decoder)
        return AUDIOKIT_ERR_FORMAT;
    const AUDIOKIT_RESULT rc = MakeRing(s, *stream);
    if (rc != AUDIOKIT_OK)
        return rc;
    AudioStreamInfo info = stream->decoder->GetInfo();
    AudioStreamInfo probed;
    // The decoder may not know its length, but all the data is at hand, so it is probed for the
    // count. If that fails too, the length stays unknown.
    if (info.frames < 0 && ProbeAudioData(data, size, info.type, probed))
        info.frames = probed.frames;
    SetFormat(sound, info);
    sound.stream = std::move(stream);
    return AUDIOKIT_OK;
}

// Only the containers with a decoder that takes its bytes a piece at a time stream from disk; the others are
// read whole and stream from memory.
bool StreamsFromDisk(const std::string& path, const AUDIOKIT_CREATESOUNDEXINFO& ex)
{
    int type = ex.suggestedsoundtype;
    if (type == 0)
    {
        DiskRange* range = nullptr;
        // A file that cannot be opened answers false; LoadSound then goes on to ReadFileRange,
        // which reports the actual error.
        if (OpenDiskRange(path, ex.fileoffset, ex.length, range) != AUDIOKIT_OK)
            return false;
        uint8_t head[64];
        unsigned int got = 0;
        // The result is ignored on purpose: a range under 64 bytes ends early, and got says how
        // much there is to look at.
        DiskRangeRead(range, head, sizeof head, &got, nullptr);
        DiskRangeClose(range, nullptr);
        type = SniffAudioType(head, got);
    }
    return type == AUDIOKIT_SOUND_TYPE_WAV || type == AUDIOKIT_SOUND_TYPE_OGGVORBIS;
}

// An Ogg stream's length is the granule of its last page, which a stream from the front does not reach: the
// head (for the stream's serial) and the tail of the range are read once, side by side, and probed.
void ProbeDiskLength(const std::string& path, const AUDIOKIT_CREATESOUNDEXINFO& ex, SoundImpl& sound)
{
    constexpr unsigned int kHead = 4096, kTail = 65536;
    DiskRange* range = nullptr;
    if (OpenDiskRange(path, ex.fileoffset, ex.length, range) != AUDIOKIT_OK)
        return;
    // Of a range of 1000000 bytes, the first 4096 and the last 65536 (from 934464) are read. One
    // of 50000 is read completely: the rest of 45904 bytes starts at 4096, right behind the head.
    std::vector<uint8_t> bytes(std::min(range->length, kHead + kTail));
    unsigned int head = 0, tail = 0;
    DiskRangeRead(range, bytes.data(), std::min<unsigned int>(unsigned(bytes.size()), kHead), &head, nullptr);
    const unsigned int rest = unsigned(bytes.size()) - head;
    if (rest > 0 && DiskRangeSeek(range, range->length - rest, nullptr) == AUDIOKIT_OK)
        DiskRangeRead(range, bytes.data() + head, rest, &tail, nullptr);
    DiskRangeClose(range, nullptr);
    AudioStreamInfo probed;
    // Failing here is no error: the sound simply keeps its unknown length.
    if (ProbeAudioData(bytes.data(), head + tail, AUDIOKIT_SOUND_TYPE_OGGVORBIS, probed) && probed.frames >= 0)
    {
        sound.info.frames = probed.frames;
        sound.lengthKnown = true;
        sound.frames = uint64_t(probed.frames);
    }
}

AUDIOKIT_RESULT OpenDiskStream(SystemImpl& s, const std::string& path, const AUDIOKIT_CREATESOUNDEXINFO& ex,
                               SoundImpl& sound)
{
    DiskRange* range = nullptr;
    AUDIOKIT_RESULT rc = OpenDiskRange(path, ex.fileoffset, ex.length, range);
    if (rc != AUDIOKIT_OK)
        return rc;
    // Works on a copy with the callbacks replaced, so the caller's record is unchanged while its
    // type and buffer size still apply.
    AUDIOKIT_CREATESOUNDEXINFO disk = ex;
    disk.useropen = DiskRangeOpen;
    disk.userclose = DiskRangeClose;
    disk.userread = DiskRangeRead;
    disk.userseek = DiskRangeSeek;
    disk.userdata = range;
    // The stream owns the range from here: every path out of the open closes it on failure.
    rc = OpenProgressiveStream(s, path.c_str(), disk, sound);
    // The probe opens the file a second time, so the read position of the stream just made is not
    // disturbed.
    if (rc == AUDIOKIT_OK && sound.info.frames < 0)
        ProbeDiskLength(path, ex, sound);
    return rc;
}

// Decodes the whole sound into the sound's own PCM memory, or takes just its format when nothing
// will be heard.
AUDIOKIT_RESULT MakeSample(SystemImpl& s, const uint8_t* data, size_t size, int type, SoundImpl& sound)
{
    type = TypeOf(type, data, size);
    AudioStreamInfo info;
    // The no-sound output never plays a sample's frames: what its header says is enough.
    if (s.IsSilent() && ProbeAudioData(data, size, type, info))
    {
        // Returns without allocating PCM or setting decoded, so a sound made this way has no
        // samples to read.
        SetFormat(sound, info);
        return AUDIOKIT_OK;
    }
    std::vector<float> samples;
    const int rc = DecodeAudioData(data, size, type, kMaxDecodedSamples, samples, info, nullptr);
    if (rc != AUDIOKIT_OK)
        return AUDIOKIT_RESULT(rc);
    if (!sound.pcm.Allocate(samples.size()))
        return AUDIOKIT_ERR_MEMORY;
    // Data that decodes to no samples still makes a sound; the copy is skipped because an empty
    // vector may have no buffer.
    if (!samples.empty())
        std::memcpy(sound.pcm.Data(), samples.data(), samples.size() * sizeof(float));
    sound.decoded = true;
    SetFormat(sound, info);
    return AUDIOKIT_OK;
}
} // namespace

AUDIOKIT_RESULT LoadSound(SystemImpl& s, const char* nameOrData, uint32_t mode, AUDIOKIT_CREATESOUNDEXINFO* exinfo,
                          SoundImpl*& out)
{
    AUDIOKIT_CREATESOUNDEXINFO ex;
    if (exinfo)
    {
        // A caller built with another layout of the record is refused before its other fields are
        // read.
        if (exinfo->cbsize != int(sizeof(AUDIOKIT_CREATESOUNDEXINFO)))
            return AUDIOKIT_ERR_INVALID_PARAM;
        ex = *exinfo;
    }
    if (mode & AUDIOKIT_OPENRAW)
        return AUDIOKIT_ERR_FORMAT;
    // Callbacks count only when both open and read are there; close is optional, as UserFile tests
    // for it.
    const bool user = ex.useropen != nullptr && ex.userread != nullptr;
    const bool memory = (mode & (AUDIOKIT_OPENMEMORY | AUDIOKIT_OPENMEMORY_POINT)) != 0;
    // With callbacks the name may be null and is passed to them as it is.
    if (!nameOrData && !user)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // A memory block does not show where it ends, so its length must be given.
    if (memory && ex.length == 0)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Owned here until release, so each early return frees the sound and leaves out unset.
    auto sound = std::make_unique<SoundImpl>();
    sound->system = &s;
    sound->mode = NormalisedMode(mode);
    const unsigned int chunk = ex.decodebuffersize != 0 ? ex.decodebuffersize : 16384;
    AUDIOKIT_RESULT rc;
    std::vector<uint8_t> bytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (memory)
    {
        // The length counts from the offset, so the block must hold fileoffset + length bytes.
        // Memory also takes precedence when callbacks are set.
        data = reinterpret_cast<const uint8_t*>(nameOrData) + ex.fileoffset;
        size = ex.length;
    }
    else if (user)
    {
        if ((mode & AUDIOKIT_CREATESTREAM) && DecodesAsItArrives(ex.suggestedsoundtype))
            rc = OpenProgressiveStream(s, nameOrData, ex, *sound);
        else if (mode & AUDIOKIT_CREATESTREAM)
        {
            // No reader decodes this container piece by piece: the stream is made from memory once all is in.
            UserFile file;
            rc = OpenUserFile(nameOrData, ex, file);
            if (rc == AUDIOKIT_OK)
            {
                rc = ReadWholeUserFile(file, chunk, bytes);
                // The callback reported its end before the size given at open was reached, so part
                // of the file is still to come.
                if (rc == AUDIOKIT_OK && bytes.size() < file.size)
                    rc = AUDIOKIT_ERR_NOTREADY;
                file.Close();
            }
            if (rc == AUDIOKIT_OK)
                rc = OpenMemoryStream(s, bytes.data(), bytes.size(), ex.suggestedsoundtype, *sound);
        }
        else
        {
            UserFile file;
            rc = OpenUserFile(nameOrData, ex, file);
            if (rc == AUDIOKIT_OK)
            {
                rc = ReadWholeUserFile(file, chunk, bytes);
                file.Close();
            }
            if (rc == AUDIOKIT_OK)
                rc = MakeSample(s, bytes.data(), bytes.size(), ex.suggestedsoundtype, *sound);
        }
        if (rc != AUDIOKIT_OK)
            return rc;
        out = sound.release();
        return AUDIOKIT_OK;
    }
    else
    {
        const std::string path = (mode & AUDIOKIT_UNICODE) ? Utf8FromUtf16(nameOrData) : std::string(nameOrData);
        // Streams in other containers, or from files that cannot be opened, carry on to the whole
        // read below.
        if ((mode & AUDIOKIT_CREATESTREAM) && StreamsFromDisk(path, ex))
        {
            rc = OpenDiskStream(s, path, ex, *sound);
            if (rc != AUDIOKIT_OK)
                return rc;
            out = sound.release();
            return AUDIOKIT_OK;
        }
        rc = ReadFileRange(path, ex.fileoffset, ex.length, bytes);
        if (rc != AUDIOKIT_OK)
            return rc;
        data = bytes.data();
        size = bytes.size();
    }
    // Memory blocks and files read whole arrive here; the callback and disk stream branches have
    // already returned.
    if (size == 0)
        return AUDIOKIT_ERR_FORMAT;
    // The data may lie in the local vector, which ends with this call; both functions copy or
    // decode it before they return.
    rc = (mode & AUDIOKIT_CREATESTREAM) ? OpenMemoryStream(s, data, size, ex.suggestedsoundtype, *sound)
                                        : MakeSample(s, data, size, ex.suggestedsoundtype, *sound);
    if (rc != AUDIOKIT_OK)
        return rc;
    out = sound.release();
    return AUDIOKIT_OK;
}

} // namespace AudioKit
