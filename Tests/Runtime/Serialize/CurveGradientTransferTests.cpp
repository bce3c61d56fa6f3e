/*
 * Checks that animation curves and colour gradients survive being written to bytes and read back,
 * and that their stored layout and type trees stay exactly as expected. The round-trip tests write
 * a known value, inspect the raw bytes at computed offsets, then read them into a second object
 * and compare it with the first. Other tests feed in counts that cannot be right and check what
 * the read leaves behind. The type tree tests compare the described fields row by row, so a change
 * in the order, size or flags of a field fails there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Infinity equals itself, unlike NaN, so a slope holding it can be compared exactly after a round
// trip.
const float kInf = std::numeric_limits<float>::infinity();

Keyframe Key(float time, float value, float inSlope, float outSlope)
{
    Keyframe k(time, value);
    k.inSlope = inSlope;
    k.outSlope = outSlope;
    return k;
}

// Copies the bytes instead of casting the pointer, so the offset need not be aligned for T.
// Nothing checks the range: the caller must know that offset + sizeof(T) lies inside the array.
template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

// The colour times and alpha times differ on purpose, so a transfer that mixes up the two arrays
// is noticed. The first alpha time is 1000, not 0, which lets the repair test see it being reset.
Gradient ThreeKeyGradient()
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[1] = ColorRGBA32(50, 60, 70, 80);
    g.m_Keys[2] = ColorRGBA32(90, 100, 110, 120);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 30000;
    g.m_ColorTimes[2] = 65535;
    g.m_AlphaTimes[0] = 1000;
    g.m_AlphaTimes[1] = 0xBEEF;
    g.m_AlphaTimes[2] = 65535;
    g.m_NumColorKeys = 3;
    g.m_NumAlphaKeys = 3;
    return g;
}
}

// The stored curve is the key count, 16 bytes per key, then both modes; a read restores keys and modes exactly
// and drops the segment cached for the keys that were there before.
TEST(CurveGradientTransfer, CurveRoundTripAndCacheInvalidation)
{
    AnimationCurve source;
    source.AddKey(Key(0.0f, 1.0f, 0.0f, 2.0f));
    source.AddKey(Key(1.0f, 3.0f, -1.0f, kInf));
    source.AddKey(Key(4.0f, -2.0f, 0.5f, 0.0f));
    // The modes are set to two different values, so a swap of the two stored fields shows up.
    source.SetPreWrapMode(kWrapModePingPong);
    source.SetPostWrapMode(kWrapModeLoop);

    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { source.TransferWrite(t); });
    // Three keys give 4 + 48 + 8 = 60 bytes.
    ASSERT_EQ(bytes.size(), 4u + 3u * 16u + 8u);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 0), 3);
    // Key 1 starts at 4 + 16 = 20 with its time; its outSlope is the fourth float, 12 bytes
    // further on at 32.
    EXPECT_EQ(ReadAt<float>(bytes, 4 + 16), 1.0f);
    EXPECT_EQ(ReadAt<float>(bytes, 4 + 16 + 12), kInf);
    // The modes follow the last key, at 4 + 48 = 52 and at 56. They are stored as the internal
    // values, not as the wrap modes passed to the setters.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 52), kInternalPingPong);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 56), kInternalRepeat);

    AnimationCurve target;
    target.AddKey(Key(0.0f, 100.0f, 0.0f, 0.0f));
    target.AddKey(Key(10.0f, 100.0f, 0.0f, 0.0f));
    // These two calls make the target cache its old segment from 0 to 10. Without them the
    // comparison after the read could not show that the cache is dropped.
    ASSERT_EQ(target.Evaluate(0.5f), 100.0f);
    ASSERT_EQ(target.EvaluateClamp(0.5f), 100.0f);

    const uint32_t end = ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { target.TransferRead(t); }, -1, 8);
    EXPECT_EQ(end, bytes.size());
    ASSERT_EQ(target.GetKeyCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&target.GetKey(i), &source.GetKey(i), sizeof(Keyframe)), 0) << "key " << i;
    EXPECT_EQ(target.GetPreWrapMode(), kWrapModePingPong);
    EXPECT_EQ(target.GetPostWrapMode(), kWrapModeLoop);
    // Times 0.5 and 2 fall in the two segments, -1.5 and 9 outside the keys, where the wrap modes
    // decide. The old segment also covered 0.5, 2 and 9, so a stale cache would answer 100 there.
    for (float t : {0.5f, 2.0f, -1.5f, 9.0f})
    {
        EXPECT_FLOAT_EQ(target.Evaluate(t), source.Evaluate(t)) << t;
        EXPECT_FLOAT_EQ(target.EvaluateClamp(t), source.EvaluateClamp(t)) << t;
    }
}

// A stored key count larger than the bytes that follow is refused instead of sizing the key array for it.
TEST(CurveGradientTransfer, CurveWithCorruptCountReadsNoKeys)
{
    // The count takes 4 of the 12 bytes, which leaves 8, less than a single 16-byte key.
    std::vector<uint8_t> bytes(12, 0);
    const int32_t count = 0x7FFFFFFF;
    std::memcpy(bytes.data(), &count, 4);
    AnimationCurve curve;
    // This key must be gone afterwards: a refused count leaves the curve empty, not with its
    // former keys, and an empty curve evaluates to 0.
    curve.AddKey(Key(0.0f, 1.0f, 0.0f, 0.0f));
    LogCapture log;
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { curve.TransferRead(t); });
    EXPECT_TRUE(log.ContainsPart("Serialized element count 2147483647 does not fit")) << log.Console();
    EXPECT_EQ(curve.GetKeyCount(), 0);
    EXPECT_EQ(curve.Evaluate(1.0f), 0.0f);
}

// The curve's type tree, as the script field serializer and the legacy animation data describe it.
TEST(CurveGradientTransfer, CurveTypeTree)
{
    AnimationCurve curve;
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    builder.BeginField("curve", AnimationCurve::GetTypeString(), &curve, 0);
    curve.GenerateTypeTree(builder);
    builder.EndField();
    EXPECT_EQ(root.m_Version, 2);
    // The size is -1 for the array and for each node that contains it, because it depends on the
    // number of keys. A Keyframe has a fixed size of four floats, 16 bytes.
    ExpectTypeTreeRows(root, {
                         {0, "curve", "AnimationCurve", -1, 0, 0},
                         {1, "m_Curve", "vector", -1, 0, 0},
                         {2, "Array", "Array", -1, 0, 1},
                         {3, "size", "int", 4, 0, 0},
                         {3, "data", "Keyframe", 16, 0, 0},
                         {4, "time", "float", 4, 0, 0},
                         {4, "value", "float", 4, 0, 0},
                         {4, "inSlope", "float", 4, 0, 0},
                         {4, "outSlope", "float", 4, 0, 0},
                         {1, "m_PreInfinity", "int", 4, 0, 0},
                         {1, "m_PostInfinity", "int", 4, 0, 0},
                     });
}

// The gradient's exact byte layout: 8 colours, 8 colour times, 8 alpha times, two counts, two zero pad bytes.
TEST(CurveGradientTransfer, GradientBytesAndRoundTrip)
{
    const Gradient source = ThreeKeyGradient();
    Gradient copy = source;
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { copy.TransferWrite(t); });
    // 8 * 4 + 8 * 2 + 8 * 2 + 2 + 2 = 68. All eight slots are stored, however many keys are in
    // use.
    ASSERT_EQ(bytes.size(), 68u);
    // Each colour takes 4 bytes, so key 1 spans bytes 4 to 7, from red to alpha.
    EXPECT_EQ(bytes[4], 50);
    EXPECT_EQ(bytes[7], 80);
    // Colour times start at 32 and alpha times at 48; the entry at index 1 is 2 bytes further on.
    EXPECT_EQ(ReadAt<uint16_t>(bytes, 32 + 2), 30000);
    EXPECT_EQ(ReadAt<uint16_t>(bytes, 48 + 2), 0xBEEF);
    EXPECT_EQ(bytes[64], 3);
    EXPECT_EQ(bytes[65], 3);
    EXPECT_EQ(bytes[66], 0);
    EXPECT_EQ(bytes[67], 0);

    Gradient target;
    EXPECT_EQ(ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { target.TransferRead(t); }, -1, 8), 68u);
    // Compares the whole struct, so the slots beyond the three used keys must be restored as well.
    EXPECT_EQ(std::memcmp(&target, &source, sizeof(Gradient)), 0);
}

// Stored counts are outside input: fewer than two keys of a kind load as two keys of key 0's value at the ends,
// and counts above eight are limited to the key arrays.
TEST(CurveGradientTransfer, GradientRepairOnRead)
{
    struct Case
    {
        // Colour and alpha counts are repaired independently: {1, 3} becomes {2, 3}, while {200,
        // 9} becomes {8, 8}.
        uint8_t colorKeys, alphaKeys, expectColor, expectAlpha;
    } cases[] = {{1, 3, 2, 3}, {3, 0, 3, 2}, {0, 1, 2, 2}, {200, 9, 8, 8}};
    for (const Case& c : cases)
    {
        Gradient stored = ThreeKeyGradient();
        stored.m_NumColorKeys = c.colorKeys;
        stored.m_NumAlphaKeys = c.alphaKeys;
        std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { stored.TransferWrite(t); });
        Gradient g;
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { g.TransferRead(t); });
        EXPECT_EQ(g.m_NumColorKeys, c.expectColor) << int(c.colorKeys);
        EXPECT_EQ(g.m_NumAlphaKeys, c.expectAlpha) << int(c.alphaKeys);
        if (c.colorKeys < 2)
        {
            // Key 1 held red 50 and blue 70 at time 30000; it now repeats key 0's colour at the
            // far end, 65535.
            EXPECT_EQ(g.m_Keys[1].r, 10);
            EXPECT_EQ(g.m_Keys[1].b, 30);
            EXPECT_EQ(g.m_ColorTimes[0], 0);
            EXPECT_EQ(g.m_ColorTimes[1], 65535);
        }
        if (c.alphaKeys < 2)
        {
            // Colour and alpha share m_Keys, so this repair concerns only the alpha channel: 80
            // becomes key 0's 40, and the first alpha time moves from 1000 to 0.
            EXPECT_EQ(g.m_Keys[1].a, 40);
            EXPECT_EQ(g.m_AlphaTimes[0], 0);
            EXPECT_EQ(g.m_AlphaTimes[1], 65535);
        }
    }
}

// Every node of the gradient carries meta flag 1; the colours are version 2 "ColorRGBA" records of one word.
TEST(CurveGradientTransfer, GradientTypeTree)
{
    Gradient g;
    TypeTree root;
    TypeTreeBuilder builder(root, 0, &g, sizeof(g));
    builder.Transfer(g, "maxGradient");
    // The size 66 is 32 + 16 + 16 + 2 and leaves out the two pad bytes. The padding shows only in
    // the flags: 0x4000 on the last field and 0x8000 on this parent.
    std::vector<TypeTreeRow> expected = {{0, "maxGradient", "GradientNEW", 66, 0x1 | 0x8000, 0}};
    static const char* const keys[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const ctimes[] = {"ctime0", "ctime1", "ctime2", "ctime3", "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const atimes[] = {"atime0", "atime1", "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
    // Rows are compared in transfer order, so each colour is followed at once by its child row,
    // before the next colour.
    for (const char* name : keys)
    {
        expected.push_back({1, name, "ColorRGBA", 4, 0x1, 0});
        expected.push_back({2, "rgba", "unsigned int", 4, 0x1, 0});
    }
    for (const char* name : ctimes)
        expected.push_back({1, name, "UInt16", 2, 0x1, 0});
    for (const char* name : atimes)
        expected.push_back({1, name, "UInt16", 2, 0x1, 0});
    expected.push_back({1, "m_NumColorKeys", "UInt8", 1, 0x1, 0});
    expected.push_back({1, "m_NumAlphaKeys", "UInt8", 1, 0x1 | 0x4000, 0});
    ExpectTypeTreeRows(root, expected);

    const TypeTree* key3 = root.FindChildByPath("key3");
    ASSERT_NE(key3, nullptr);
    EXPECT_EQ(key3->m_Version, 2);
    // Three 4-byte colours come before key3, hence 12; atime1 lies at 32 + 16 + 2 = 50.
    EXPECT_EQ(key3->m_ByteOffset, 12);
    const TypeTree* atime1 = root.FindChildByPath("atime1");
    ASSERT_NE(atime1, nullptr);
    EXPECT_EQ(atime1->m_ByteOffset, 50);
}
