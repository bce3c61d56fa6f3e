#include "Runtime/Web/WebFileWriter.h"

#include "Runtime/Web/WebFileFormat.h"

#include <lzma.h>

namespace
{
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
} // namespace

namespace
{
// Each file begins on a 16-byte boundary of the block. Readers no longer need it (alignment counts from each
// object's start); it keeps the layout of the containers already written.
uint32_t AlignWebFileOffset(uint32_t offset)
{
    return (offset + 15u) & ~15u;
}
} // namespace

std::vector<uint8_t> WriteWebFileDataBlock(const std::vector<WebFileWriterFile>& files)
{
    uint32_t directoryEnd = 4;
    for (const WebFileWriterFile& file : files)
        directoryEnd += uint32_t(file.name.size()) + 1 + 8;
    std::vector<uint8_t> block;
    PutBigEndian(block, uint32_t(files.size()));
    uint32_t offset = directoryEnd;
    for (const WebFileWriterFile& file : files)
    {
        offset = AlignWebFileOffset(offset);
        PutText(block, file.name);
        PutBigEndian(block, offset);
        PutBigEndian(block, uint32_t(file.data.size()));
        offset += uint32_t(file.data.size());
    }
    for (const WebFileWriterFile& file : files)
    {
        block.resize(AlignWebFileOffset(uint32_t(block.size())));
        block.insert(block.end(), file.data.begin(), file.data.end());
    }
    return block;
}

uint32_t ComputeWebFileCRC(const std::vector<WebFileWriterFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const WebFileWriterFile& file : files)
        crc = CRC32Update(crc, file.data.data(), file.data.size());
    return CRC32Finish(crc);
}

std::vector<uint8_t> EncodeWebFileLZMA(const std::vector<uint8_t>& block, uint32_t dictionarySize)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6))
        return {};
    options.dict_size = dictionarySize;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::vector<uint8_t> out(kLZMAHeaderSize);
    if (lzma_properties_encode(&filters[0], out.data()) != LZMA_OK)
        return {};
    const uint64_t size = block.size();
    for (int i = 0; i < 8; ++i)
        out[size_t(5 + i)] = uint8_t(size >> (8 * i));
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        return {};
    out.resize(kLZMAHeaderSize + block.size() + block.size() / 2 + 4096);
    stream.next_in = block.data();
    stream.avail_in = block.size();
    stream.next_out = out.data() + kLZMAHeaderSize;
    stream.avail_out = out.size() - kLZMAHeaderSize;
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK)
    {
        if (stream.avail_out == 0)
        {
            const size_t used = out.size();
            out.resize(used * 2);
            stream.next_out = out.data() + used;
            stream.avail_out = out.size() - used;
        }
        result = lzma_code(&stream, LZMA_FINISH);
    }
    const size_t written = out.size() - stream.avail_out;
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
        return {};
    out.resize(written);
    return out;
}

std::vector<uint8_t> WriteWebFile(const std::vector<WebFileWriterFile>& files, const WebFileWriterOptions& options)
{
    const std::vector<uint8_t> block = WriteWebFileDataBlock(files);
    std::vector<uint8_t> payload = options.compressed ? EncodeWebFileLZMA(block, options.dictionarySize) : block;
    if (payload.empty())
        return {};
    std::vector<uint32_t> levels = options.levelEnds;
    if (levels.empty() && !options.noLevels)
        levels.push_back(uint32_t(block.size()));
    std::vector<uint8_t> header;
    PutText(header, options.compressed ? "OrrinWeb" : "OrrinRaw");
    PutBigEndian(header, options.streamVersion);
    PutText(header, "3.x.x");
    PutText(header, "4.0.0");
    PutBigEndian(header, 0);
    const size_t headerSizeAt = header.size();
    PutBigEndian(header, 0);
    PutBigEndian(header, options.levelsNeeded != 0 ? options.levelsNeeded : uint32_t(levels.size()));
    PutBigEndian(header, uint32_t(levels.size()));
    for (uint32_t end : levels)
    {
        PutBigEndian(header, 0);
        PutBigEndian(header, end);
    }
    const size_t completeSizeAt = header.size();
    if (options.streamVersion >= 2)
        PutBigEndian(header, 0);
    if (options.streamVersion >= 3)
        PutBigEndian(header, 0);
    const uint32_t headerSize = uint32_t(header.size());
    const uint32_t completeSize = headerSize + uint32_t(payload.size());
    for (int i = 0; i < 4; ++i)
    {
        header[headerSizeAt + size_t(i)] = uint8_t(headerSize >> (24 - 8 * i));
        if (options.streamVersion >= 2)
            header[completeSizeAt + size_t(i)] = uint8_t(completeSize >> (24 - 8 * i));
    }
    header.insert(header.end(), payload.begin(), payload.end());
    return header;
}
