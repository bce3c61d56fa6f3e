#include "Runtime/Serialize/ResourceImage.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/Core/ObjectTestSupport.h"
#include "Tests/Runtime/Files/FileTestSupport.h"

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
    ObjectLogCapture log;
    ResourceImage image(folder / "missing.res", false);
    EXPECT_TRUE(log.Contains("Resource image couldn't be loaded completely"));
    EXPECT_EQ(image.GetSize(), 0);
    EXPECT_EQ(image.GetData(0, 1), nullptr);
}
} // namespace
