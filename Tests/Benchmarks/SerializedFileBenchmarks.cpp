/*
 * Times opening a serialized file, finding objects in it and reading their bytes, with simpler
 * references beside the lookup and the reading. The benchmarks share one SampleFile, built on
 * first use, which holds the same content as flat bytes, as memory blocks, as a parsed file, as a
 * map of its object table and as a file on disk. The reading benchmarks walk the parsed file's
 * table, and for each entry point a CachedStreamReader at the object's range in some cache, read,
 * and call EndRead.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/CachedStreamReader.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

namespace
{
constexpr int kObjectCount = 20000;
// The calls that open the file pass block pointers and a total length but not this size, so it
// cannot be changed here alone.
constexpr size_t kMemoryBlockSize = 102400;

// A file of 20,000 small objects (sizes 16 to 140 bytes) with local ids 1, 3, 5, ...
struct SampleFile
{
    SampleFile()
    {
        EnsureEngineClassesRegistered();
        SerializedFileWriter writer("bench");
        // A fixed seed and plain modulo, not a library distribution, give the same sizes and
        // lookups on every run and every standard library.
        std::mt19937 random(7);
        // Object i gets id 2 * i + 1 and is filled with the low byte of i: object 300 has id 601
        // and bytes of value 44.
        for (int i = 0; i < kObjectCount; ++i)
            writer.AddObjectData(2 * i + 1, 18, std::vector<uint8_t>(16 + random() % 125, uint8_t(i)));
        writer.WriteToMemory(ObjectLocationTable(), bytes);
        for (size_t start = 0; start < bytes.size(); start += kMemoryBlockSize)
        {
            storage.emplace_back(bytes.begin() + ptrdiff_t(start),
                                 bytes.begin() + ptrdiff_t(std::min(bytes.size(), start + kMemoryBlockSize)));
            // The last slice is usually short and is padded with zeros to a full block. Of 250,000
            // bytes, the third block would hold 45,200 real ones.
            storage.back().resize(kMemoryBlockSize);
            // Taken after the resize, which may move the data. Later growth of storage only moves
            // the inner vectors, and their buffers stay where they are.
            blocks.push_back(storage.back().data());
        }
        // The length is that of the real bytes, without the padding of the last block.
        file.InitializeFromMemoryBlocks("bench", blocks.data(), uint32_t(bytes.size()), 0, 0);
        for (const SerializedObjectEntry& entry : file.GetObjectTable())
            map[entry.localID] = entry;
        // Ids are drawn from 0 to 39,999 and only odd ones exist, so about half the lookups miss:
        // 601 is found, 602 is not.
        for (int i = 0; i < 4096; ++i)
            lookups.push_back(int(random() % (2 * kObjectCount)));
        filePath = folder / "sample";
        WriteBytesToFile(bytes.data(), int32_t(bytes.size()), filePath);
    }
    // Members are destroyed in reverse order, so the folder outlives everything else here, and the
    // blocks outlive the file that was opened from them.
    TempFolder folder{"orrin-bench"};
    std::vector<uint8_t> bytes;
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    SerializedFile file;
    std::map<int32_t, SerializedObjectEntry> map;
    std::vector<int> lookups;
    std::string filePath;
};

SampleFile& Sample()
{
    static SampleFile sample;
    return sample;
}

// Header and metadata parse of the whole table: one read into one buffer, parsed in place.
void BM_SerializedFileOpen(benchmark::State& state)
{
    SampleFile& sample = Sample();
    for (auto _ : state)
    {
        // A new object on each pass makes every open start from nothing; its destruction is timed
        // as well.
        SerializedFile file;
        benchmark::DoNotOptimize(
            file.InitializeFromMemoryBlocks("bench", sample.blocks.data(), uint32_t(sample.bytes.size()), 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_SerializedFileOpen);

// Object lookup by binary search over the table in file order...
void BM_SerializedFileLookup(benchmark::State& state)
{
    SampleFile& sample = Sample();
    for (auto _ : state)
        for (int id : sample.lookups)
            benchmark::DoNotOptimize(sample.file.IsObjectAvailable(id));
    state.SetItemsProcessed(state.iterations() * int64_t(sample.lookups.size()));
}
BENCHMARK(BM_SerializedFileLookup);

// ...beside the ordered map it replaces.
void BM_ReferenceMapLookup(benchmark::State& state)
{
    SampleFile& sample = Sample();
    for (auto _ : state)
        for (int id : sample.lookups)
            benchmark::DoNotOptimize(sample.map.find(id) != sample.map.end());
    state.SetItemsProcessed(state.iterations() * int64_t(sample.lookups.size()));
}
BENCHMARK(BM_ReferenceMapLookup);

// Reading every object's bytes in table order through a file cache of two 7168-byte blocks...
void BM_FileCacherReadObjects(benchmark::State& state)
{
    SampleFile& sample = Sample();
    // Large enough for any object of the sample, the largest being 140 bytes.
    std::vector<uint8_t> buffer(256);
    for (auto _ : state)
    {
        // Built anew on each pass, so no pass starts with blocks cached by the one before. The
        // operating system may still have the file in memory.
        FileCacherRead cache(sample.filePath, 7168, 2);
        for (const SerializedObjectEntry& entry : sample.file.GetObjectTable())
        {
            CachedStreamReader reader;
            reader.InitRead(cache, uint32_t(entry.byteStart), uint32_t(entry.byteSize));
            reader.Read(buffer.data(), uint32_t(entry.byteSize));
            benchmark::DoNotOptimize(reader.EndRead());
        }
    }
    // The rate is based on the whole file, not just the object data, in all three reading
    // benchmarks, so their figures compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t(sample.bytes.size()));
}
BENCHMARK(BM_FileCacherReadObjects);

// Reading every object as a transfer does, a byte and then aligned words, with the file at an aligned and at
// an odd offset of its storage (alignment counts from the object's start, so both read the same values).
void BM_CachedStreamReaderAlignedValues(benchmark::State& state)
{
    SampleFile& sample = Sample();
    const uint32_t shift = uint32_t(state.range(0));
    // The prefix of shift bytes moves every object by that much in storage, and InitRead adds the
    // same shift to find it again.
    std::vector<uint8_t> storage(shift, 0);
    storage.insert(storage.end(), sample.bytes.begin(), sample.bytes.end());
    MemoryCacheReader cache(storage);
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (const SerializedObjectEntry& entry : sample.file.GetObjectTable())
        {
            CachedStreamReader reader;
            reader.InitRead(cache, shift + uint32_t(entry.byteStart), uint32_t(entry.byteSize));
            uint8_t flag = 0;
            reader.ReadValue(flag);
            // One byte has been read, so this moves on to offset 4 of the object, where the loop
            // below begins.
            reader.Align();
            // Here at follows the reader's offset and stops before a word that would not fit. An
            // object of 18 bytes gives words at 4, 8 and 12, and its last 2 bytes stay unread.
            for (int32_t at = 4; at + 4 <= entry.byteSize; at += 4)
            {
                uint32_t word = 0;
                reader.ReadValue(word);
                sum += word + flag;
            }
            benchmark::DoNotOptimize(reader.EndRead());
        }
        // Using the sum keeps the compiler from discarding the reads. It may wrap, which is
        // harmless for an unsigned value.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(sample.bytes.size()));
}
BENCHMARK(BM_CachedStreamReaderAlignedValues)->Arg(0)->Arg(1);

// ...beside reading the whole file into memory first and reading the objects from there.
void BM_ReferenceWholeFileRead(benchmark::State& state)
{
    SampleFile& sample = Sample();
    std::vector<uint8_t> buffer(256);
    for (auto _ : state)
    {
        // Allocating the buffer and reading the file are repeated on every pass, so the time
        // covers the full cost of this approach.
        std::vector<uint8_t> whole(size_t(GetFileLength(sample.filePath)));
        ReadFileBytes(sample.filePath, whole.data(), int32_t(whole.size()));
        MemoryCacheReader cache(whole);
        for (const SerializedObjectEntry& entry : sample.file.GetObjectTable())
        {
            CachedStreamReader reader;
            reader.InitRead(cache, uint32_t(entry.byteStart), uint32_t(entry.byteSize));
            reader.Read(buffer.data(), uint32_t(entry.byteSize));
            benchmark::DoNotOptimize(reader.EndRead());
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t(sample.bytes.size()));
}
BENCHMARK(BM_ReferenceWholeFileRead);
} // namespace

BENCHMARK_MAIN();
