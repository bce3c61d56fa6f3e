/*
 * Checks the text rules for joining paths and for splitting off extensions, leaves and
 * directories, using tables of literal inputs and expected strings. The expectations are non-fatal
 * and print the input, so one bad row does not hide the rows after it.
 */
#include "Runtime/Utilities/PathUtilities.h"

#include <gtest/gtest.h>

// Exactly one slash between the parts, however the parts end and begin.
TEST(PathUtilitiesTest, JoinPathCases)
{
    // At most one slash is dropped at the seam: "a//" and "//b" meet with four and keep three. An
    // empty part adds no slash, so "" and "b" give "b".
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a/b"},
        {"", "b", "b"},        {"a", "", "a"},     {"a//", "//b", "a///b"}, {"", "", ""},
        {"/", "x", "/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

// Extensions belong to the last component only, and a leading dot counts as one.
TEST(PathUtilitiesTest, ExtensionCases)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* stripped;
    } cases[] = {
        {"dir/name.tar.gz", "gz", "dir/name.tar"},
        {"dir.d/name", "", "dir.d/name"},
        {"name.", "", "name"},
        {".hidden", "hidden", ""},
        {"dir/.hidden", "hidden", "dir/"},
        {"plain", "", "plain"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(StripPathExtension(c.path), c.stripped) << c.path;
    }
    // The dot is added even after a trailing one, and only an empty extension adds none.
    EXPECT_EQ(AddPathExtension("name.", "txt"), "name..txt");
    EXPECT_EQ(AddPathExtension("name", ""), "name");
    EXPECT_EQ(AddPathExtension("a/b", "png"), "a/b.png");
}

TEST(PathUtilitiesTest, LeafAndDirectoryCases)
{
    struct Case
    {
        const char* path;
        const char* leaf;
        const char* directory;
    } cases[] = {
        {"a/b/c.txt", "c.txt", "a/b"}, {"dir/", "", "dir"}, {"name", "name", ""},
        {"/root", "root", ""},         {"", "", ""},        {"a//b", "b", "a/"},
    };
    // The split is at the last slash, which neither part keeps; "/root" therefore loses its root.
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathLeaf(c.path), c.leaf) << c.path;
        EXPECT_EQ(GetPathDirectory(c.path), c.directory) << c.path;
    }
}
