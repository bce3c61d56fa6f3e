/*
 * Checks that a property name survives a write and a read as text, with the name table cleared in
 * between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Shaders/FastPropertyNameTransfer.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"
#include "Tests/Runtime/Tintora/BuiltinNamesFixture.h"

namespace
{
using FastPropertyNames = BuiltinNamesFixture;

// Stored as the name string, so reading into another process's table registers it there.
TEST_F(FastPropertyNames, TransferAsName)
{
    FastPropertyName color("_TintColor");
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { t.Transfer(color, "key"); });
    // A 4-byte length of 10, the ten characters, then two zeros that pad 14 bytes to 16.
    const std::vector<uint8_t> expected = {10, 0, 0, 0, '_', 'T', 'i', 'n', 't', 'C', 'o', 'l', 'o', 'r', 0, 0};
    EXPECT_EQ(bytes, expected);

    // Without this the name would still be registered, and the read could not show that it
    // registers it.
    CleanupFastPropertyNames();
    FastPropertyName read;
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(read, "key"); });
    EXPECT_NE(read.index, -1);
    EXPECT_EQ(read.index, FastPropertyName().Init("_TintColor"));
    EXPECT_STREQ(read.GetName(), "_TintColor");
}
} // namespace
