#pragma once

#include "Runtime/Web/FileStream.h"

struct LZMADecoderState;

// The LZMA payload of an "OrrinWeb" container, decoded in 256 KiB output chunks whatever the input chunks are.
class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void Complete() override { ReleaseDecoder(); }
    void Abort() override { ReleaseDecoder(); }
    void FeedData(const uint8_t* bytes, uint32_t length) override;
    uint32_t GetExpectedSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_DecodedSize.load(std::memory_order_acquire); }
    // Takes the length bytes at the start of the output buffer, written at the decoded size.
    virtual void ProcessDecompressedData(uint32_t length) = 0;

    // Null (error text set) when the header is short or refused; else past it, with length reduced by it.
    const uint8_t* DecodeLZMAHeader(const uint8_t* bytes, uint32_t& length);
    void Decompress(const uint8_t* bytes, uint32_t length);
    void ReleaseDecoder();
    bool IsDecoderReady() const { return m_DecoderReady; }

protected:
    uint8_t* m_OutputBuffer = nullptr;

private:
    bool m_DecoderReady = false;
    LZMADecoderState* m_Decoder = nullptr;
    uint32_t m_TotalSize = 0;
    std::atomic<uint32_t> m_DecodedSize{0};
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    ~CompressedFileStreamMemory() override = default;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Complete() override;
    int GetKind() const override { return kFileStreamCompressedMemory; }
    void ProcessDecompressedData(uint32_t length) override;
    bool RefreshDirectory(bool lenient) override;

private:
    FileStreamBlocks m_Blocks;
};

constexpr uint32_t kLZMAOutputBufferSize = 0x40000;
constexpr uint32_t kLZMACachedDictionarySize = 0x800000;
// The largest dictionary a stream may ask for; the data builder writes 1 MiB ones.
constexpr uint32_t kLZMAMaxDictionarySize = 0x10000000;

// The decoder's allocator: one 8 MiB dictionary is kept and lent to one decoder at a time.
void* LZMADecoderAlloc(void* opaque, size_t count, size_t size);
void LZMADecoderFree(void* opaque, void* pointer);
void ReleaseCachedLZMADictionary();
// For tests: whether the kept dictionary is lent out now.
bool IsCachedLZMADictionaryInUse();
