/*
 * Checks the expansion of triangle strips into lists, and the reverse, which goes through an
 * installed stripifier factory. The expansion test runs one table through the counting, writing
 * and appending functions, so all three must agree. The reverse test swaps in a fake whose answers
 * are static, since the code under test gets its instance through the factory and the test never
 * holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Math/TriangleStrip.h"

namespace
{
// A stand-in for the graphics layer's stripifier that answers with prepared strips.
struct FakeStripifier : TriangleStripifierInterface
{
    static bool s_Succeed;
    static std::vector<int32_t> s_Lengths;
    static std::vector<int32_t> s_Indices;
    static int s_Triangles;

    bool Stripify(int triangleCount, const uint32_t*) override
    {
        s_Triangles = triangleCount;
        return s_Succeed;
    }
    bool GetStrips(int& count, const int32_t*& lengths, const int32_t*& indices) override
    {
        count = (int)s_Lengths.size();
        lengths = s_Lengths.data();
        indices = s_Indices.data();
        return true;
    }
    static TriangleStripifierInterface* Create() { return new FakeStripifier; }
};
bool FakeStripifier::s_Succeed = true;
std::vector<int32_t> FakeStripifier::s_Lengths;
std::vector<int32_t> FakeStripifier::s_Indices;
int FakeStripifier::s_Triangles = 0;

// Keeps the fake factory installed for one scope. The destructor puts back null even when an
// ASSERT returns early, so later tests don't inherit the fake.
struct StripifierScope
{
    StripifierScope() { SetTriangleStripifierFactory(FakeStripifier::Create); }
    ~StripifierScope() { SetTriangleStripifierFactory(nullptr); }
};
}

TEST(TriangleStrip, StripToTriangles)
{
    // In {0, 1, 2, 3} the second triangle is written 2, 1, 3 to keep the winding. In {0, 1, 1, 2,
    // 3} the first two windows repeat an index and are dropped, leaving 1, 2, 3.
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint16_t> triangles;
    } cases[] = {
        {{}, {}},
        {{0, 1}, {}},
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 1, 2, 3}, {1, 2, 3}},
        {{4, 4, 4}, {}},
    };
    for (const Case& c : cases)
    {
        int count = CountStripTriangles(c.strip.data(), (int)c.strip.size());
        ASSERT_EQ(c.triangles.size(), (size_t)count * 3);
        // The extra last element shows a write past the counted triangles.
        std::vector<uint16_t> out(count * 3 + 1, 0xBEEF);
        StripToTriangleList(c.strip.data(), (int)c.strip.size(), out.data());
        EXPECT_EQ(c.triangles, std::vector<uint16_t>(out.begin(), out.end() - 1));
        EXPECT_EQ(0xBEEF, out.back());

        // The leading 77 must survive, because this form appends.
        std::vector<uint32_t> list = {77};
        AppendStripAsTriangles(c.strip.data(), (int)c.strip.size(), list);
        std::vector<uint32_t> expected = {77};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        EXPECT_EQ(expected, list);
    }
}

TEST(TriangleStrip, StripifyAcceptsOnlyOneStrip)
{
    const uint32_t triangles[6] = {0, 1, 2, 2, 1, 3};
    std::vector<uint32_t> out = {9, 9};

    // No factory is installed yet: the call fails and still empties the output.
    EXPECT_FALSE(StripifyTriangleList(triangles, 6, out));
    EXPECT_TRUE(out.empty());

    StripifierScope scope;
    FakeStripifier::s_Succeed = true;
    FakeStripifier::s_Lengths = {4};
    FakeStripifier::s_Indices = {0, 1, 2, 3};
    ASSERT_TRUE(StripifyTriangleList(triangles, 6, out));
    EXPECT_EQ(2, FakeStripifier::s_Triangles);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), out);
    EXPECT_EQ(4u, out.capacity());

    FakeStripifier::s_Lengths = {3, 3};
    FakeStripifier::s_Indices = {0, 1, 2, 2, 1, 3};
    EXPECT_FALSE(StripifyTriangleList(triangles, 6, out));
    EXPECT_TRUE(out.empty());

    FakeStripifier::s_Succeed = false;
    out = {1};
    EXPECT_FALSE(StripifyTriangleList(triangles, 6, out));
    EXPECT_TRUE(out.empty());
    FakeStripifier::s_Succeed = true;
    EXPECT_FALSE(StripifyTriangleList(triangles, 0, out));
}
