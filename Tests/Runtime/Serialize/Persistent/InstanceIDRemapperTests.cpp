#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"

#include <gtest/gtest.h>

#include <thread>

// IDs are handed out in steps of two on first naming and found again afterwards, both ways.
TEST(InstanceIDRemapper, HandsOutEvenIDsOnFirstNaming)
{
    InstanceIDRemapper remapper;
    EXPECT_EQ(remapper.IdentifierToInstanceID(0, 1), 2);
    EXPECT_EQ(remapper.IdentifierToInstanceID(0, 9), 4);
    EXPECT_EQ(remapper.IdentifierToInstanceID(3, 1), 6);
    EXPECT_EQ(remapper.IdentifierToInstanceID(0, 1), 2);
    EXPECT_EQ(remapper.IdentifierToInstanceID(-1, 5), 0);
    EXPECT_EQ(remapper.GetPlaceCount(), 3u);
    int32_t file = 0, local = 0;
    ASSERT_TRUE(remapper.InstanceIDToIdentifier(4, file, local));
    EXPECT_EQ(file, 0);
    EXPECT_EQ(local, 9);
    EXPECT_FALSE(remapper.InstanceIDToIdentifier(8, file, local));
    EXPECT_EQ(file, -1);
    remapper.RaiseLastInstanceID(10000);
    EXPECT_EQ(remapper.IdentifierToInstanceID(7, 7), 10002);
}

// A batch answers for its file from the range without storing anything; other files keep counting after it.
TEST(InstanceIDRemapper, BatchLendsARangeForOneFile)
{
    InstanceIDRemapper remapper;
    remapper.RaiseLastInstanceID(10000);
    EXPECT_EQ(remapper.BeginBatch(5, 5), 10002);
    EXPECT_EQ(remapper.IdentifierToInstanceID(5, 3), 10008);
    int32_t file = 0, local = 0;
    ASSERT_TRUE(remapper.InstanceIDToIdentifier(10008, file, local));
    EXPECT_EQ(file, 5);
    EXPECT_EQ(local, 3);
    EXPECT_EQ(remapper.IdentifierToInstanceID(6, 1), 10014);
    // Outside the lent range an ID would collide with later ones.
    EXPECT_EQ(remapper.IdentifierToInstanceID(5, 6), 0);
    EXPECT_EQ(remapper.IdentifierToInstanceID(5, -1), 0);
    remapper.EndBatch();
    EXPECT_FALSE(remapper.InstanceIDToIdentifier(10008, file, local));
    EXPECT_EQ(remapper.GetPlaceCount(), 1u);

    remapper.RaiseLastInstanceID(0x7FFFFF00);
    EXPECT_EQ(remapper.BeginBatch(5, 1000), 0);
    EXPECT_FALSE(remapper.HasBatch());
}

// The loading thread numbers from a range of its own, so the IDs each thread hands out do not depend on how
// the two interleave: the same namings in either order give the same IDs, and a place keeps the ID of the
// thread that named it first.
TEST(InstanceIDRemapper, TheLoadingThreadNumbersFromItsOwnRange)
{
    constexpr int kLoader = InstanceIDRemapper::kLoaderFirstInstanceID;
    for (bool loaderFirst : {true, false})
    {
        InstanceIDRemapper remapper;
        remapper.RaiseLastInstanceID(10000);
        int loaded[3] = {};
        auto load = [&] {
            std::thread loader([&] {
                InstanceIDRemapper::SetCurrentThreadIsLoader(true);
                loaded[0] = remapper.IdentifierToInstanceID(5, 1);
                loaded[1] = remapper.BeginBatch(6, 3);
                remapper.EndBatch();
                loaded[2] = remapper.IdentifierToInstanceID(5, 2);
            });
            loader.join();
        };
        if (loaderFirst)
            load();
        EXPECT_EQ(remapper.IdentifierToInstanceID(3, 9), 10002);
        EXPECT_EQ(remapper.IdentifierToInstanceID(3, 4), 10004);
        if (!loaderFirst)
            load();
        EXPECT_EQ(loaded[0], kLoader);
        EXPECT_EQ(loaded[1], kLoader + 2);
        EXPECT_EQ(loaded[2], kLoader + 10);
        EXPECT_EQ(remapper.IdentifierToInstanceID(5, 1), kLoader);
        EXPECT_FALSE(InstanceIDRemapper::CurrentThreadIsLoader());
    }
}

// Removing a file forgets its places in local-ID order and leaves other files alone.
TEST(InstanceIDRemapper, RemoveFileAndRemoveInstanceID)
{
    InstanceIDRemapper remapper;
    const int a = remapper.IdentifierToInstanceID(2, 7);
    const int other = remapper.IdentifierToInstanceID(3, 1);
    const int b = remapper.IdentifierToInstanceID(2, 1);
    std::vector<int> removed;
    remapper.RemoveFile(2, removed);
    EXPECT_EQ(removed, (std::vector<int>{b, a}));
    EXPECT_EQ(remapper.IdentifierToInstanceID(3, 1), other);
    EXPECT_GT(remapper.IdentifierToInstanceID(2, 1), other);
    remapper.RemoveInstanceID(other);
    int32_t file = 0, local = 0;
    EXPECT_FALSE(remapper.InstanceIDToIdentifier(other, file, local));
    EXPECT_NE(remapper.IdentifierToInstanceID(3, 1), other);
}
