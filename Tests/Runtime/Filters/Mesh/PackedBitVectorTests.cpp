#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Items are least significant bit first and floats quantise by truncation against the range.
TEST(PackedBitVector, BitLayoutOfFloatsAndInts)
{
    PackedBitVector floats;
    const float values[3] = {0, 0.5f, 1};
    floats.PackFloats(values, 1, 4, 3, 2, false);
    EXPECT_EQ(floats.m_Range, 1.0f);
    EXPECT_EQ(floats.m_Start, 0.0f);
    EXPECT_EQ(floats.m_Data, std::vector<uint8_t>{0x34});
    float out[3];
    floats.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[1], 0.33333334f);
    EXPECT_EQ(out[2], 1.0f);

    PackedBitVector ints;
    const uint32_t small[3] = {5, 3, 7};
    ints.PackInts(small, 3);
    EXPECT_EQ(ints.m_BitSize, 3);
    EXPECT_EQ(ints.m_Data, (std::vector<uint8_t>{0xDD, 0x01}));

    const uint32_t zeros[4] = {};
    ints.PackInts(zeros, 4);
    EXPECT_EQ(ints.m_BitSize, 0);
    EXPECT_TRUE(ints.m_Data.empty());
    uint32_t back[4] = {9, 9, 9, 9};
    ints.UnpackInts(back);
    EXPECT_EQ(back[3], 0u);

    // A zero range packs to 0 and comes back as the start.
    const float same[2] = {2.5f, 2.5f};
    floats.PackFloats(same, 1, 4, 2, 8, true);
    floats.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[1], 2.5f);
}

// The identity packs to a known word; the dropped component comes back from the unit length.
TEST(PackedQuatVector, IdentityWord)
{
    PackedQuatVector packed;
    const Quaternionf identity(0, 0, 0, 1);
    packed.Pack(&identity, 1);
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0xFB, 0xF7, 0xDF, 0x7F}));
    Quaternionf out;
    packed.Unpack(&out);
    EXPECT_NEAR(out.x, -0.0019569f, 1e-6f);
    EXPECT_NEAR(out.y, -0.00097752f, 1e-7f);
    EXPECT_NEAR(out.w, 0.9999971f, 1e-6f);
}

// Times are delta-coded hundredths from the earliest key (or 0); slopes store out slopes only when they differ.
TEST(CompressedAnimationCurve, RotationCurveRoundTrip)
{
    RotationCurveEntry entry;
    entry.path = "Hips/Spine";
    for (float t : {0.0f, 0.5f, 1.25f})
    {
        QuaternionCurve::Keyframe key(t, Quaternionf(0, 0, 0, 1));
        key.inSlope = key.outSlope = Quaternionf(0.1f, 0, 0, 0);
        entry.curve.AddKey(key);
    }
    CompressedAnimationCurve compressed;
    compressed.CompressRotationCurve(entry);
    std::vector<uint32_t> times(3);
    compressed.m_Times.UnpackInts(times.data());
    EXPECT_EQ(times, (std::vector<uint32_t>{0, 50, 75}));
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 12u);

    RotationCurveEntry back;
    compressed.DecompressRotationCurve(back);
    EXPECT_EQ(back.path, "Hips/Spine");
    ASSERT_EQ(back.curve.GetKeyCount(), 3);
    EXPECT_EQ(back.curve.GetKey(2).time, 1.25f);
    EXPECT_NEAR(back.curve.GetKey(1).value.w, 1.0f, 1e-5f);

    entry.curve.GetKey(1).outSlope = Quaternionf(0.2f, 0, 0, 0);
    compressed.CompressRotationCurve(entry);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 24u);
}
} // namespace
