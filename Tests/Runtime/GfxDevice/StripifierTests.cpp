/*
 * Checks that turning triangle lists into strips loses no triangle and flips none, and tests the
 * sorter and combiner decoder alongside. Strips are not compared index by index, as many are
 * equally right: TrianglesOfList and TrianglesOfStrip reduce both sides to multisets of canonical
 * triangles, which must be equal. A stripifier must pass Init before Compute can succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "Runtime/GfxDevice/TriangleStripifier.h"
#include "Runtime/Math/TriangleStrip.h"

namespace
{
using Triangle = std::array<int32_t, 3>;

// The same triangle whichever corner it starts at, winding kept.
Triangle Canonical(Triangle t)
{
    // Puts the smallest index first by rotation, which keeps the winding: {2, 0, 1} becomes {0, 1,
    // 2}, while {2, 1, 0} becomes {0, 2, 1} and stays different.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

std::multiset<Triangle> TrianglesOfList(const std::vector<uint32_t>& list)
{
    std::multiset<Triangle> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        out.insert(Canonical({int32_t(list[i]), int32_t(list[i + 1]), int32_t(list[i + 2])}));
    return out;
}

// Reads a strip as the hardware does, one triangle for each index from the third on. Triangles
// with a repeated index are joints and draw nothing, but they still advance k and so count towards
// the parity.
std::multiset<Triangle> TrianglesOfStrip(const std::vector<int32_t>& strip)
{
    std::multiset<Triangle> out;
    for (size_t k = 0; k + 2 < strip.size(); ++k)
    {
        Triangle t = {strip[k], strip[k + 1], strip[k + 2]};
        if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2])
            continue;
        // Every other triangle of a strip has its winding reversed. In the strip 0, 1, 2, 3 the
        // second is read as (1, 2, 3) and stands for (2, 1, 3).
        if (k & 1)
            std::swap(t[0], t[1]);
        out.insert(Canonical(t));
    }
    return out;
}

// Init takes a count of triangles, not of indices. The checks are EXPECT because the fatal ASSERT
// form cannot be used in a function that returns a value.
StripifierResult Stripify(const std::vector<uint32_t>& list)
{
    TriangleStripifier stripifier;
    StripifierResult result;
    EXPECT_TRUE(stripifier.Init(uint32_t(list.size() / 3), list.data()));
    EXPECT_TRUE(stripifier.Compute(result));
    return result;
}

// Every strip must draw exactly the input triangles with their winding, in one strip.
TEST(TriangleStripifier, StripsKeepEveryTriangleAndItsWinding)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> triangles;
        // 0 means the length is not checked, only the triangles.
        size_t expectedLength;
    };
    const Case cases[] = {
        {"one triangle", {0, 1, 2}, 3},
        {"a quad", {0, 1, 2, 2, 1, 3}, 4},
        {"a fan", {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, 0},
        {"a degenerate triangle", {0, 1, 2, 2, 2, 3}, 0},
        {"two apart", {0, 1, 2, 3, 4, 5}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StripifierResult result = Stripify(c.triangles);
        ASSERT_EQ(result.stripCount, 1);
        ASSERT_EQ(result.stripLengths.size(), 1u);
        EXPECT_EQ(size_t(result.stripLengths[0]), result.stripIndices.size());
        if (c.expectedLength != 0)
        {
            EXPECT_EQ(result.stripIndices.size(), c.expectedLength);
        }
        std::multiset<Triangle> expected = TrianglesOfList(c.triangles);
        // A degenerate input triangle draws nothing either way.
        for (auto it = expected.begin(); it != expected.end();)
            it = ((*it)[0] == (*it)[1] || (*it)[1] == (*it)[2] || (*it)[0] == (*it)[2]) ? expected.erase(it) : ++it;
        EXPECT_EQ(TrianglesOfStrip(result.stripIndices), expected);
    }
}

TEST(TriangleStripifier, GridMeshesBecomeOneFaithfulStrip)
{
    std::mt19937 random(7);
    for (int size : {2, 3, 5, 8})
    {
        std::vector<uint32_t> list;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // A row has size + 1 vertices. For size 2 the cell at x = 1, y = 0 has a = 1, b =
                // 2, c = 4, d = 5 and gives (1, 2, 4) and (4, 2, 5).
                const uint32_t a = uint32_t(y * (size + 1) + x), b = a + 1, c = a + uint32_t(size) + 1, d = c + 1;
                list.insert(list.end(), {a, b, c, c, b, d});
            }
        // Triangle order must not matter.
        std::vector<std::array<uint32_t, 3>> shuffled(list.size() / 3);
        // Shuffled as groups of three, so that the triangles change places while each keeps its
        // own corner order.
        std::memcpy(shuffled.data(), list.data(), list.size() * 4);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::memcpy(list.data(), shuffled.data(), list.size() * 4);
        SCOPED_TRACE(size);
        EXPECT_EQ(TrianglesOfStrip(Stripify(list).stripIndices), TrianglesOfList(list));
    }
}

TEST(TriangleStripifier, AnEdgeOfThreeTrianglesFails)
{
    // The edge between 0 and 1 belongs to all three triangles. Init refuses such a mesh, and
    // Compute must then fail as well.
    const std::vector<uint32_t> fin = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    TriangleStripifier stripifier;
    EXPECT_FALSE(stripifier.Init(3, fin.data()));
    StripifierResult result;
    EXPECT_FALSE(stripifier.Compute(result));
}

TEST(TriangleStripifier, ReachedThroughTheMeshCode)
{
    InstallTriangleStripifier();
    std::vector<uint32_t> strip;
    const uint32_t quad[] = {0, 1, 2, 2, 1, 3};
    // The count here is of indices, 6 for two triangles.
    ASSERT_TRUE(StripifyTriangleList(quad, 6, strip));
    EXPECT_EQ(strip.size(), 4u);
    SetTriangleStripifierFactory(nullptr);
}

TEST(ConnectAllStrips, JoinsKeepTheNextStripsWinding)
{
    StripifierResult strips;
    strips.stripCount = 2;
    strips.stripLengths = {3, 4};
    strips.stripIndices = {0, 1, 2, 3, 4, 5, 6};
    // The join repeats the last index, 2, and then the first of the next strip, 3. After a strip
    // of odd length one more 3 is needed, so that (3, 4, 5) starts at position 6, an even one, and
    // keeps its winding; the even strip below needs no extra index.
    EXPECT_EQ(ConnectAllStrips(strips), (std::vector<int32_t>{0, 1, 2, 2, 3, 3, 3, 4, 5, 6}));

    strips.stripLengths = {4, 3};
    strips.stripIndices = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ConnectAllStrips(strips), (std::vector<int32_t>{0, 1, 2, 3, 3, 4, 4, 5, 6}));
}

// The result is the order of the keys' indices, not the sorted keys. Signed, -5 at index 2 comes
// first; unsigned, the negative keys become the largest, so 2 comes first and -1 last.
TEST(RadixSorter, SignedAndUnsignedOrders)
{
    const int32_t keys[] = {-1, 2, -5};
    RadixSorter sorter;
    const uint32_t* order = sorter.Sort(keys, 3, true).GetOrder();
    EXPECT_EQ((std::vector<uint32_t>(order, order + 3)), (std::vector<uint32_t>{2, 0, 1}));
    RadixSorter unsignedSorter;
    order = unsignedSorter.Sort(keys, 3, false).GetOrder();
    EXPECT_EQ((std::vector<uint32_t>(order, order + 3)), (std::vector<uint32_t>{1, 2, 0}));

    // A later sort of fewer keys must not start from the indices of the longer one.
    const int32_t fewer[] = {9, 3};
    order = sorter.Sort(fewer, 2, true).GetOrder();
    EXPECT_EQ((std::vector<uint32_t>(order, order + 2)), (std::vector<uint32_t>{1, 0}));
}

TEST(DecodeTextureCombiner, TwoAndThreeArgumentForms)
{
    const TextureCombinerDecoded plain = DecodeTextureCombiner(0x02050300u | (1u << 2) | 2u, true);
    EXPECT_EQ(plain.operation, 3);
    EXPECT_EQ(plain.sources[2], 0);
    EXPECT_EQ(plain.modifiers[2], 0);
    EXPECT_EQ(plain.sources[1], 1);
    EXPECT_EQ(plain.modifiers[1], 2);
    EXPECT_EQ(plain.sources[0], 1);
    EXPECT_EQ(plain.modifiers[0], 1);
    EXPECT_EQ(plain.scale, 2);

    // Unlike the word above, this one has bit 15 set and uses a third source. The flag changes how
    // the same word is read: operation 10 with it, 5 without.
    const uint32_t lerp = 0x8000u | (2u << 13) | (1u << 8) | (3u << 11);
    EXPECT_EQ(DecodeTextureCombiner(lerp, true).operation, 10);
    EXPECT_EQ(DecodeTextureCombiner(lerp, false).operation, 5);
    EXPECT_EQ(DecodeTextureCombiner(lerp, true).sources[2], 7);
    EXPECT_EQ(DecodeTextureCombiner(lerp, true).modifiers[2], 1);
}
} // namespace
