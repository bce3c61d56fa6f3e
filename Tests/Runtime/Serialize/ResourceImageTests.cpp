#include "Runtime/Serialize/ResourceImage.h"

#include <gtest/gtest.h>

#include "Runtime/Files/File.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
// Offsets into an image come from object data: a range that is not wholly inside the loaded bytes gives
// null, including ranges whose end wraps around.
TEST(ResourceImage, LookupsStayInsideTheImage)
{
    TempFolder folder;
    const std::string path = folder.Write("level0.resS", std::string("0123456789"));
    ResourceImage image(path, false);
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.GetSize(), 10);
    ASSERT_NE(image.GetData(2, 3), nullptr);
    EXPECT_EQ(*image.GetData(2, 3), '2');
    EXPECT_NE(image.GetData(0, 10), nullptr);
    EXPECT_NE(image.GetData(10, 0), nullptr);
    EXPECT_EQ(image.GetData(8, 3), nullptr);
    EXPECT_EQ(image.GetData(11, 0), nullptr);
    EXPECT_EQ(image.GetData(4, 0xFFFFFFFE), nullptr);
    EXPECT_EQ(image.GetData(0xFFFFFFFF, 2), nullptr);

    ResourceImage pathOnly(path, true);
    EXPECT_FALSE(pathOnly.IsLoaded());
    EXPECT_EQ(pathOnly.GetPath(), path);
    EXPECT_EQ(pathOnly.GetData(0, 1), nullptr);
    EXPECT_STREQ(GetResourceImageExtension(2), "resS");
}

// An image that cannot be read whole is reported and holds nothing readable beyond its zeroed buffer.
TEST(ResourceImage, UnreadableFileIsReported)
{
    TempFolder folder;
    LogCapture log;
    ResourceImage image(folder / "missing.res", false);
    EXPECT_TRUE(log.ContainsPart("Resource image couldn't be loaded completely"));
    EXPECT_EQ(image.GetSize(), 0);
    EXPECT_EQ(image.GetData(0, 1), nullptr);
}

// An array whose data lies in the active image is stored as (count, offset): the read takes the elements from
// the image, clears the active image for the next array, and refuses a range outside the image with an error
// instead of reading past it.
TEST(ResourceImage, ArrayReadFromTheActiveImage)
{
    TempFolder folder;
    const int32_t values[] = {-1, 7, 1000, 42};
    const std::string path =
        folder.Write("level0.resS", std::string(reinterpret_cast<const char*>(values), sizeof(values)));
    ResourceImage image(path, false);
    ResourceImageGroup group;
    group.images[2] = &image;

    struct Case
    {
        int32_t count, offset;
        std::vector<int32_t> expected;
        bool error;
    } cases[] = {
        {2, 4, {7, 1000}, false},
        {4, 0, {-1, 7, 1000, 42}, false},
        {0, 16, {}, false},
        {2, 12, {}, true},
        {-3, 0, {}, true},
        {0x40000001, 0, {}, true},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) {
            int32_t count = c.count, offset = c.offset, next[] = {1, 5};
            t.Transfer(count, "count");
            t.Transfer(offset, "offset");
            std::vector<int32_t> plain(next, next + 2);
            t.Transfer(plain, "plain");
        });
        LogCapture log;
        std::vector<int32_t> fromImage = {9, 9, 9}, plain;
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
            t.GetCachedReader().SetResourceImageGroup(group);
            t.GetCachedReader().SetActiveResourceImage(t.GetCachedReader().GetResourceImage(2));
            t.Transfer(fromImage, "data");
            EXPECT_EQ(t.GetCachedReader().GetActiveResourceImage(), nullptr);
            t.Transfer(plain, "plain");
        });
        EXPECT_EQ(fromImage, c.expected) << c.count << " at " << c.offset;
        EXPECT_EQ(plain, std::vector<int32_t>({1, 5})) << c.count << " at " << c.offset;
        EXPECT_EQ(!log.Messages().empty(), c.error) << c.count << " at " << c.offset;
    }
}

// Without an active image, or with a path-only one, there is no memory to point at.
TEST(ResourceImage, DataWithoutALoadedActiveImageIsAnError)
{
    TempFolder folder;
    const std::string path = folder.Write("level0.resS", std::string("abcd"));
    ResourceImage pathOnly(path, true);
    std::vector<uint8_t> bytes(8, 0);
    LogCapture log;
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        CachedStreamReader& reader = t.GetCachedReader();
        EXPECT_EQ(reader.GetResourceImageData(0, 1), nullptr);
        EXPECT_TRUE(log.ContainsPart("Resource image for '"));
        ResourceImageLocation location;
        EXPECT_FALSE(reader.GetResourceImageLocation(0, 4, location));
        reader.SetActiveResourceImage(&pathOnly);
        EXPECT_EQ(reader.GetResourceImageData(0, 1), nullptr);
        ASSERT_TRUE(reader.GetResourceImageLocation(1, 3, location));
        EXPECT_EQ(location.path, path);
        EXPECT_EQ(location.offset, 1);
        EXPECT_EQ(location.size, 3);
    });
}
// A clip's range in the streamed image is checked against the file's length, whether the image was read whole or
// is only named (as the streamed audio's is): a range past its end is reported naming the image from the data
// folder on, and kept as the reader's fault, for which start-up refuses the level (a cut image once played silence).
TEST(ResourceImage, RangesPastTheImagesEndAreFaults)
{
    TempFolder folder;
    const std::string path = folder.Write("sharedassets0.assets.resS", std::string(100, 'x'));
    const std::string kept = GetBaseDirectory();
    SetBaseDirectory(folder.Path());
    for (bool pathOnly : {true, false})
    {
        SCOPED_TRACE(pathOnly ? "named" : "read whole");
        ResourceImage image(path, pathOnly);
        LogCapture log;
        std::vector<uint8_t> bytes(8, 0);
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
            CachedStreamReader& reader = t.GetCachedReader();
            EXPECT_TRUE(reader.CheckResourceImageRange(image, 60, 40));
            EXPECT_TRUE(reader.GetFault().empty());
            EXPECT_FALSE(reader.CheckResourceImageRange(image, 60, 41));
            EXPECT_FALSE(reader.CheckResourceImageRange(image, 0xFFFFFFFF, 2));
            EXPECT_EQ(reader.GetFault(), "the resource image 'sharedassets0.assets.resS' is damaged: 41 bytes at "
                                         "offset 60 lie past its end (100 bytes)");
        });
        EXPECT_EQ(log.Count("The resource image 'sharedassets0.assets.resS' is damaged"), 2);
    }
    SetBaseDirectory(kept);
}
} // namespace
