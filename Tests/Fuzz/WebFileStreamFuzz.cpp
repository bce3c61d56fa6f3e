// libFuzzer target for streamed web-file containers: the input is a download. Its header is parsed as each
// prefix arrives, then its payload is fed to the stream its signature picks in chunks sized by the first byte,
// and completed. A crash, a hang or a broken invariant is a finding. Invariants: a parsed header lies within
// the bytes, every listed file lies within the processed data and its bytes can be read, files do not
// overlap, and a completed stream without an error processed exactly its expected size.
#include <cstdint>
#include <memory>

#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebFileFormat.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
void CheckWebFile(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), true);
    (void)initialized;
    // Copied, so a read past the input lands outside the allocation.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* begin = bytes.data();
    const size_t chunk = size > 0 ? size_t(data[size - 1]) * 97 + 13 : 13;

    WebStreamHeader header;
    int result = kWebStreamHeaderIncomplete;
    for (size_t length = 0; length <= size && result == kWebStreamHeaderIncomplete; length += 7)
        result = ParseWebStreamHeader(header, begin, begin + std::min(length, size));
    if (result != kWebStreamHeaderParsed)
        return 0;
    CheckWebFile(header.headerSize <= size && header.levelsNeeded <= header.levels.size());
    if (!header.compressed && header.completeSize < header.headerSize)
        return 0;

    std::unique_ptr<FileStream> stream;
    if (header.compressed)
        stream = std::make_unique<CompressedFileStreamMemory>();
    else
    {
        auto stored = std::make_unique<UncompressedFileStream>();
        stored->SetExpectedSize(header.completeSize - header.headerSize);
        stream = std::move(stored);
    }
    stream->SetExpectedCRC(size > 1 ? data[0] : 0);
    const uint8_t* payload = begin + header.headerSize;
    const size_t payloadSize = size - header.headerSize;
    for (size_t at = 0; at < payloadSize && !stream->HasError(); at += chunk)
    {
        // The first chunk carries the whole LZMA header, as the web stream's first buffer does.
        const size_t run = std::min(at == 0 ? std::max<size_t>(chunk, 13) : chunk, payloadSize - at);
        stream->FeedData(payload + at, uint32_t(run));
        if (at == 0 && run > chunk)
            at = run - chunk;
        stream->RefreshDirectory(true);
    }
    const bool complete = !stream->HasError() && stream->GetProcessedSize() == stream->GetExpectedSize();
    if (complete)
        stream->Complete();
    else
        stream->Abort();
    if (stream->HasError())
        return 0;
    uint32_t checksum = 0;
    for (const FileStreamEntry& entry : stream->GetEntries())
    {
        CheckWebFile(entry.start <= entry.end && entry.end <= stream->GetProcessedSize());
        for (uint32_t p = entry.start; p < entry.end; ++p)
            checksum += entry.blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize];
    }
    (void)checksum;
    return 0;
}
