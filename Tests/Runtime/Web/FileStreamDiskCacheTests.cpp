#include "Runtime/Web/FileStreamDiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/Runtime/Web/CacheTestSupport.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr const char* kDiskCacheTestUrl = "http://host.example/bundles/test.orrin3d?session=4";

class FileStreamDiskCacheTest : public CacheFolderTest
{
protected:
    void SetUp() override
    {
        CacheFolderTest::SetUp();
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }

    static std::vector<uint8_t> Payload(const std::vector<WebFileWriterFile>& files, bool compressed)
    {
        const std::vector<uint8_t> container = WriteWebFile(files, WebFileOptions(compressed));
        return std::vector<uint8_t>(container.begin() + WebFileTestHeaderSize(container), container.end());
    }
    static std::unique_ptr<FileStream> MakeStream(bool compressed, uint32_t storedSize, int32_t version = 1)
    {
        if (compressed)
            return std::make_unique<CompressedFileStreamDiskCache>(kDiskCacheTestUrl, version);
        auto stream = std::make_unique<UncompressedFileStreamDiskCache>(kDiskCacheTestUrl, version);
        stream->SetExpectedSize(storedSize);
        return stream;
    }
    static void Feed(FileStream& stream, const std::vector<uint8_t>& payload, size_t chunk)
    {
        for (size_t at = 0; at < payload.size() && !stream.HasError(); at += chunk)
            stream.FeedData(payload.data() + at, uint32_t(std::min(chunk, payload.size() - at)));
    }
    static std::string FileText(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(ReadFileToString(text, path)) << path;
        return text;
    }
};
} // namespace

// Both forms write every file of the container into the cache folder of the URL and version, whatever the
// chunks (sizes that end a file mid-chunk, all at once), with the info file listing
// them, every file marked out of backups; the temporary folder is gone and the folder is indexed with the bytes written.
TEST_F(FileStreamDiskCacheTest, ChunksBecomeTheCachedFiles)
{
    const auto files = WebFileTestFiles({{"CAB-first", 150000}, {"empty", 0}, {"CAB-second", 300000}});
    for (bool compressed : {true, false})
    {
        const std::vector<uint8_t> payload = Payload(files, compressed);
        for (size_t chunk : {size_t(102400), size_t(100000), size_t(3 * 102400), payload.size()})
        {
            // The directory must come in the first chunk, as the web stream's 128 KiB buffers bring it.
            SCOPED_TRACE(testing::Message() << (compressed ? "compressed" : "stored") << ", chunks of " << chunk);
            auto stream = MakeStream(compressed, uint32_t(payload.size()));
            Feed(*stream, payload, chunk);
            ASSERT_EQ(stream->GetError(), "");
            ASSERT_EQ(stream->GetProcessedSize(), stream->GetExpectedSize());
            stream->Complete();
            ASSERT_EQ(stream->GetError(), "");
            const std::string folder = BundleFolder(kDiskCacheTestUrl, 1);
            EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"CAB-first", "empty", "CAB-second", "__info"}));
            for (const WebFileWriterFile& file : files)
                EXPECT_EQ(FileText(folder + "/" + file.name), std::string(file.data.begin(), file.data.end()));
            EXPECT_EQ(FileText(folder + "/__info"),
                      "-1\n" + std::to_string(kCacheTestNow) + "\n3\nCAB-first\nempty\nCAB-second\n");
            EXPECT_TRUE(FolderNames(Root() + "/Temp").empty());
            if (BackupMarksKept(folder))
            {
                for (const std::string& name : FolderNames(folder))
                    EXPECT_TRUE(ExcludedFromBackup(folder + "/" + name)) << name << " goes into backups";
            }
            const std::vector<CacheEntry> entries = GetCachingManager().GetCurrentCache().GetEntries();
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries.back().path, folder);
            EXPECT_EQ(entries.back().size, int32_t(450000 + FileText(folder + "/__info").size()));
        }
    }
}

// Entry names become file names in the folder: any that could leave it, or that stand for the cache's own
// files, fail the stream on its first chunk and nothing is written.
TEST_F(FileStreamDiskCacheTest, HostileEntryNamesFailTheStream)
{
    for (const std::string& name : {std::string(""), std::string("/"), std::string("a/b"), std::string("..\\x"),
                                   std::string("\\"), std::string("."), std::string(".."), std::string("__info"),
                                   std::string("__lock")})
    {
        SCOPED_TRACE("name '" + name + "'");
        const auto files = WebFileTestFiles({{"CAB-ok", 10}, {name, 10}});
        for (bool compressed : {true, false})
        {
            const std::vector<uint8_t> payload = Payload(files, compressed);
            auto stream = MakeStream(compressed, uint32_t(payload.size()));
            stream->FeedData(payload.data(), uint32_t(payload.size()));
            EXPECT_NE(stream->GetError(), "");
            stream.reset();
            EXPECT_FALSE(DirectoryExists(BundleFolder(kDiskCacheTestUrl, 1)));
            EXPECT_TRUE(FolderNames(Root() + "/Temp").empty());
        }
    }
    EXPECT_FALSE(IsValidCacheEntryName(std::string("a\0b", 3)));
    EXPECT_TRUE(IsValidCacheEntryName("CAB-0a1b"));
}

// A download that ends short is aborted: the folder already cached for the URL and version goes too, and the
// temporary folder with the stream.
TEST_F(FileStreamDiskCacheTest, AbortRemovesTheOldFolder)
{
    const auto files = WebFileTestFiles({{"CAB-a", 200000}});
    const std::vector<uint8_t> payload = Payload(files, true);
    auto first = MakeStream(true, 0);
    Feed(*first, payload, payload.size());
    first->Complete();
    ASSERT_TRUE(DirectoryExists(BundleFolder(kDiskCacheTestUrl, 1)));
    auto second = MakeStream(true, 0);
    Feed(*second, std::vector<uint8_t>(payload.begin(), payload.begin() + long(payload.size() / 2)), 4096);
    EXPECT_EQ(FolderNames(Root() + "/Temp").size(), 1u);
    second->Abort();
    second.reset();
    EXPECT_FALSE(DirectoryExists(BundleFolder(kDiskCacheTestUrl, 1)));
    EXPECT_TRUE(FolderNames(Root() + "/Temp").empty());
}

// The web stream decodes a cached download into the cache; when the cache cannot make room it goes on in
// memory and no longer counts as cached.
TEST_F(FileStreamDiskCacheTest, WebStreamCachesOrFallsBackToMemory)
{
    const auto files = WebFileTestFiles({{"CAB-web", 70000}});
    for (bool room : {true, false})
    {
        SCOPED_TRACE(room ? "room" : "no room");
        GetCachingManager().GetCurrentCache().SetMaximumSize(room ? INT64_MAX : 1000);
        const std::vector<uint8_t> container = WriteWebFile(files, WebFileOptions(true));
        auto* stream = new WebStream(kDiskCacheTestUrl, 2, ComputeWebFileCRC(files));
        stream->Retain();
        stream->AppendData(container.data(), container.size(), true);
        stream->WaitAndUpdate();
        EXPECT_FALSE(stream->HasError()) << stream->GetError();
        EXPECT_TRUE(stream->IsReady());
        EXPECT_EQ(stream->IsDiskCached(), room);
        EXPECT_EQ(stream->GetFileStream()->GetKind(),
                  room ? kFileStreamCompressedDiskCache : kFileStreamCompressedMemory);
        EXPECT_EQ(DirectoryExists(BundleFolder(kDiskCacheTestUrl, 2)), room);
        stream->Release();
    }
}
