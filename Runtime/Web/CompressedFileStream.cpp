/*
 * Decodes an LZMA payload that arrives in chunks and hands the output on piece by piece. The first
 * chunk fed must hold the whole header, from which the decoder and the output buffer are made;
 * later chunks go straight to the decode loop. The memory variant copies each piece into blocks
 * and lists a file once all its bytes are there. The decoded size is published after the bytes are
 * stored, so a reader on another thread never sees a size ahead of the data. Decoders share one
 * kept dictionary block, guarded by its own mutex.
 */
#include "Runtime/Web/CompressedFileStream.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/InitCallbacks.h"
#include "Runtime/Web/WebFileFormat.h"

#include <lzma.h>

#include <algorithm>

// Defined here so that the header needs only a forward declaration and not lzma.h.
struct LZMADecoderState
{
    lzma_stream stream = LZMA_STREAM_INIT;
};

namespace
{
Mutex& CachedDictionaryMutex()
{
    // Never destroyed: decoders may still free into the cache while statics are torn down.
    static Mutex* mutex = new Mutex();
    return *mutex;
}
void* s_CachedDictionary = nullptr;
bool s_CachedDictionaryInUse = false;

const lzma_allocator kLZMAAllocator = {&LZMADecoderAlloc, &LZMADecoderFree, nullptr};

const int s_CachedDictionaryCleanup =
    RegisterInitAndCleanupCallbacks(0, nullptr, &ReleaseCachedLZMADictionary, 0);
} // namespace

void* LZMADecoderAlloc(void*, size_t count, size_t size)
{
    // Refuses a product that would wrap around and yield a block smaller than asked for.
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    const size_t bytes = count * size;
    // Only a request of exactly 8 MiB can borrow the kept block, which is allocated on first need.
    // If it is lent out or cannot be allocated, the request goes to the ordinary allocation below.
    if (bytes == kLZMACachedDictionarySize)
    {
        Mutex::AutoLock lock(CachedDictionaryMutex());
        if (!s_CachedDictionaryInUse)
        {
            if (s_CachedDictionary == nullptr)
                s_CachedDictionary = ORRIN_MALLOC_NULL(kMemFile, kLZMACachedDictionarySize);
            if (s_CachedDictionary != nullptr)
            {
                s_CachedDictionaryInUse = true;
                return s_CachedDictionary;
            }
        }
    }
    return ORRIN_MALLOC_NULL(kMemFile, bytes == 0 ? 1 : bytes);
}

void LZMADecoderFree(void*, void* pointer)
{
    if (pointer == nullptr)
        return;
    {
        Mutex::AutoLock lock(CachedDictionaryMutex());
        // The kept block is only marked as free again, ready for the next decoder. It cannot
        // change while lent out, because ReleaseCachedLZMADictionary leaves a block in use alone.
        if (pointer == s_CachedDictionary)
        {
            s_CachedDictionaryInUse = false;
            return;
        }
    }
    ORRIN_FREE(kMemFile, pointer);
}

void ReleaseCachedLZMADictionary()
{
    Mutex::AutoLock lock(CachedDictionaryMutex());
    if (s_CachedDictionary != nullptr && !s_CachedDictionaryInUse)
    {
        ORRIN_FREE(kMemFile, s_CachedDictionary);
        s_CachedDictionary = nullptr;
    }
}

bool IsCachedLZMADictionaryInUse()
{
    Mutex::AutoLock lock(CachedDictionaryMutex());
    return s_CachedDictionaryInUse;
}

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    // A stream dropped halfway must still give back a borrowed dictionary, or no later decoder
    // could use it.
    ReleaseDecoder();
}

// Must not be called after Complete or Abort: the decoder is then gone and the bytes would be read
// as a new header.
void CompressedFileStream::FeedData(const uint8_t* bytes, uint32_t length)
{
    if (HasError())
        return;
    if (!m_DecoderReady)
    {
        bytes = DecodeLZMAHeader(bytes, length);
        if (bytes == nullptr)
            return;
    }
    Decompress(bytes, length);
}

const uint8_t* CompressedFileStream::DecodeLZMAHeader(const uint8_t* bytes, uint32_t& length)
{
    if (length < kLZMAHeaderSize)
    {
        SetError(FormatToString("Invalid Orrin Web File (LZMA header to short, got %d, needed %d).", int(length),
                                int(kLZMAHeaderSize)));
        return nullptr;
    }
    // The header is five property bytes followed by an eight-byte size, lowest byte first. Size
    // bytes 00 00 10 00 00 00 00 00 give 0x100000, or 1048576.
    const uint32_t sizeLow = uint32_t(bytes[5]) | uint32_t(bytes[6]) << 8 | uint32_t(bytes[7]) << 16 |
                             uint32_t(bytes[8]) << 24;
    const uint32_t sizeHigh = uint32_t(bytes[9]) | uint32_t(bytes[10]) << 8 | uint32_t(bytes[11]) << 16 |
                              uint32_t(bytes[12]) << 24;
    // Sizes are 32-bit: a size above that, or the "unknown" marker, gives nothing to check the end against.
    if (sizeHigh != 0)
    {
        SetError("Invalid Orrin Web File (LZMA size unknown or too large).");
        return nullptr;
    }
    lzma_options_lzma* options = nullptr;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_ret result = lzma_properties_decode(&filters[0], &kLZMAAllocator, bytes, 5);
    if (result == LZMA_OK)
    {
        options = static_cast<lzma_options_lzma*>(filters[0].options);
        // The raw decoder learns the output size only from these fields, so they must be set
        // before it is created. The flag permits an end marker even though the size is known.
        options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options->ext_size_low = sizeLow;
        options->ext_size_high = 0;
        // No decode needs a dictionary larger than its whole output: a claimed size beyond both that and the
        // kept 8 MiB is cut to them, so a container cannot make the decoder allocate what it never uses.
        if (options->dict_size > sizeLow && options->dict_size > kLZMACachedDictionarySize)
            options->dict_size = std::max(sizeLow, kLZMACachedDictionarySize);
        // A damaged size field can still ask for gigabytes up front (the block itself would arrive in pieces):
        // past the limit the stream is refused before anything is allocated.
        if (options->dict_size > kLZMAMaxDictionarySize)
            result = LZMA_MEMLIMIT_ERROR;
        else
        {
            m_Decoder = new LZMADecoderState();
            m_Decoder->stream.allocator = &kLZMAAllocator;
            result = lzma_raw_decoder(&m_Decoder->stream, filters);
        }
        // The options came from lzma_properties_decode through the same allocator, and the decoder
        // no longer needs them once it is initialised.
        LZMADecoderFree(nullptr, options);
    }
    if (result == LZMA_OK)
        m_OutputBuffer = static_cast<uint8_t*>(ORRIN_MALLOC_NULL(kMemFile, kLZMAOutputBufferSize));
    if (result == LZMA_OK && m_OutputBuffer == nullptr)
        result = LZMA_MEM_ERROR;
    if (result != LZMA_OK)
    {
        SetError(FormatToString(
            "Invalid Orrin Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)", int(result),
            bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
        // Also frees a decoder whose initialisation or output buffer failed.
        ReleaseDecoder();
        return nullptr;
    }
    m_TotalSize = sizeLow;
    length -= kLZMAHeaderSize;
    m_DecoderReady = true;
    return bytes + kLZMAHeaderSize;
}

void CompressedFileStream::Decompress(const uint8_t* bytes, uint32_t length)
{
    lzma_stream& stream = m_Decoder->stream;
    stream.next_in = bytes;
    stream.avail_in = length;
    for (;;)
    {
        const uint32_t decoded = GetProcessedSize();
        // Never asks for more than the header promised: with 600000 bytes in total, the rounds
        // have room for 262144, 262144 and 75712. Once all are decoded the room is 0 and further
        // input is ignored.
        const uint32_t room = std::min<uint32_t>(kLZMAOutputBufferSize, m_TotalSize - decoded);
        stream.next_out = m_OutputBuffer;
        stream.avail_out = room;
        const lzma_ret result = room == 0 ? LZMA_STREAM_END : lzma_code(&stream, LZMA_RUN);
        // LZMA_BUF_ERROR only means that no progress was possible, usually for want of input; the
        // next chunk carries on from there.
        if (result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR)
        {
            SetError(kWebFileDecompressionError);
            return;
        }
        const uint32_t produced = room - uint32_t(stream.avail_out);
        // Input may be used up while the decoder still holds output, so the loop ends on an empty
        // round and not on empty input.
        if (produced == 0)
            return;
        ProcessDecompressedData(produced);
        if (HasError())
            return;
        // Stored only after the bytes are processed: ProcessDecompressedData uses the old size as
        // its write offset, and readers take the new one as proof that the data is there.
        m_DecodedSize.store(decoded + produced, std::memory_order_release);
        if (result == LZMA_STREAM_END)
            return;
    }
}

void CompressedFileStream::ReleaseDecoder()
{
    if (m_Decoder != nullptr)
    {
        // Must come before the delete, since it returns the decoder's memory, a borrowed
        // dictionary included, through the allocator.
        lzma_end(&m_Decoder->stream);
        delete m_Decoder;
        m_Decoder = nullptr;
    }
    // Reached with a null buffer when the release runs a second time, as after Complete and then
    // the destructor.
    ORRIN_FREE(kMemFile, m_OutputBuffer);
    m_OutputBuffer = nullptr;
    m_DecoderReady = false;
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // A file ending at 5000 is not listed while 4096 bytes are decoded; a later call with the same
    // range adds it.
    if (GetProcessedSize() >= end)
        m_Entries.push_back({name, end, m_Blocks.GetTable(), start});
}

void CompressedFileStreamMemory::ProcessDecompressedData(uint32_t length)
{
    // Allocated with the first output, because the total size is known only once the header is
    // decoded. An error here makes Decompress stop before it publishes the new size.
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(GetExpectedSize()))
    {
        SetError("Invalid Orrin Web File (Out of memory for the data block).");
        return;
    }
    if (!m_Blocks.Write(GetProcessedSize(), m_OutputBuffer, length))
        SetError("Invalid Orrin Web File (Out of memory for the data block).");
}

bool CompressedFileStreamMemory::RefreshDirectory(bool lenient)
{
    return RefreshMemoryDirectory(*this, m_Blocks, GetProcessedSize(), lenient);
}

void CompressedFileStreamMemory::Complete()
{
    // The strict refresh comes first, and the CRC is checked only if it left no error. The blocks
    // stay after the decoder is released, as the entries refer to their table.
    RefreshDirectory(false);
    if (!HasError())
        CheckCRC();
    ReleaseDecoder();
}
