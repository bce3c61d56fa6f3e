/*
 * Drives the texture kit through its whole path: an assembly is pushed into a linker handle, an
 * output is given a format and selected, the link yields a binary, and a handle made from that
 * binary computes pixels. The fixture owns one engine context, linker context and linker handle
 * per test, and LinkAndCompute runs every step after the push. Results come back through
 * callbacks, which copy images into a caller's vector and UID renames into a file-wide list. The
 * remaining tests check which error code comes back for bad arguments and damaged bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Tests/Support/ProcKitSample.h"

namespace
{
// Channel c of the result reads channel c of the source, so the pixel checks can compare directly
// with the colours the graph gives.
ProcKitChannelLayout Straight(uint32_t uid)
{
    ProcKitChannelLayout layout = {};
    for (int c = 0; c < 4; ++c)
        layout.entries[c] = {uid, c, 0.0f, 1.0f};
    return layout;
}

struct Collision
{
    uint32_t kind, previous, next;
};
// Shared by the whole file because the collision callback gets no user pointer to carry a
// destination. SetUp empties it, so one test's renames don't show up in the next.
std::vector<Collision> s_Collisions;
void RecordCollision(ProcKitLinkerHandle*, uint32_t kind, uint32_t previous, uint32_t next)
{
    s_Collisions.push_back({kind, previous, next});
}

struct Computed
{
    uint32_t uid;
    std::vector<uint8_t> pixels;
    int width, height, mips;
};
// The user pointer must be the vector of Computed given to ProcKitHandleCompute. The pixels are
// copied by byteCount, which covers all mip levels, so the results don't depend on the image after
// the callback returns.
void CollectProcKitImage(void* user, uint32_t uid, const ProcKitImage& image)
{
    static_cast<std::vector<Computed>*>(user)->push_back(
        {uid, std::vector<uint8_t>(image.pixels, image.pixels + image.byteCount), image.width, image.height,
         image.mipCount});
}

class ProcKitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Collisions.clear();
        ASSERT_EQ(ProcKitEngineContextInit(&engine), 0);
        ASSERT_EQ(ProcKitLinkerContextInit(&context, kProcKitLinkerAPIVersion, kProcKitLinkerPlatform), 0);
        // Set before a test pushes its first assembly, since renames are reported during the push.
        ASSERT_EQ(ProcKitLinkerContextSetCallback(context, kProcKitCallbackUIDCollision, &RecordCollision), 0);
        ASSERT_EQ(ProcKitLinkerHandleInit(&linker, context), 0);
    }
    void TearDown() override
    {
        // Tests that never link, such as LinkerRefusals, leave this null. Each object is released
        // before the context it was made from.
        if (handle != nullptr)
            ProcKitHandleRelease(handle);
        ProcKitLinkerHandleRelease(linker);
        ProcKitLinkerContextRelease(context);
        ProcKitEngineContextRelease(engine);
    }
    // Links output 10 reshaped straight, with the given mip levels, and makes a handle on it.
    std::vector<Computed> LinkAndCompute(int mips, uint32_t source = 10)
    {
        uint32_t reshaped = 0;
        EXPECT_EQ(ProcKitLinkerHandleSetOutputFormat(linker, &reshaped, kProcKitPixelFormatRGBA8, mips,
                                                     kProcKitLayoutWithLevels, Straight(source)),
                  0);
        // The start call has to come first: selecting an output without it returns
        // kProcKitInvalidArgument.
        EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0), 0);
        EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, source), 0);
        const void* data = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(ProcKitLinkerHandleLink(linker, &data, &size), 0);
        // The fixture keeps its own copy of the binary: the handle is made from it, and
        // DamagedDataIsRefused derives its cut and patched versions from it.
        linked.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        EXPECT_EQ(ProcKitHandleInit(&handle, engine, linked.data(), uint32_t(linked.size()), nullptr), 0);
        std::vector<Computed> out;
        // A function that returns a value can't use ASSERT, so a failed step is recorded and the
        // code goes on. Without a handle the result stays empty, and the caller's check of its
        // size stops the test.
        if (handle != nullptr)
        {
            EXPECT_EQ(ProcKitHandleCompute(handle, &CollectProcKitImage, &out), 0);
        }
        return out;
    }

    ProcKitEngineContext* engine = nullptr;
    ProcKitLinkerContext* context = nullptr;
    ProcKitLinkerHandle* linker = nullptr;
    ProcKitHandle* handle = nullptr;
    std::vector<uint8_t> linked;
};
} // namespace

// The evaluator writes what the graph says: the tint on every texel, levels averaged down to 1x1, and the
// size from "$outputsize" rather than the output's own.
TEST_F(ProcKitTest, ComputesOutputsWithTheirMipChain)
{
    // The sample's size is an exponent of two, so 2 gives 4x4 texels.
    const std::vector<uint8_t> assembly = SampleProcKitAssembly(2);
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    // Zero mip levels asks for the full chain, here 4x4, 2x2 and 1x1.
    const std::vector<Computed> out = LinkAndCompute(0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].width, 4);
    EXPECT_EQ(out[0].height, 4);
    EXPECT_EQ(out[0].mips, 3);
    // The three levels lie in one buffer of 21 texels, 84 bytes, so the loop below checks the
    // smaller levels too. Averaging equal texels must leave the tint unchanged.
    ASSERT_EQ(out[0].pixels.size(), (16u + 4u + 1u) * 4u);
    for (size_t i = 0; i < out[0].pixels.size(); i += 4)
        EXPECT_EQ(std::vector<uint8_t>(out[0].pixels.begin() + long(i), out[0].pixels.begin() + long(i) + 4),
                  (std::vector<uint8_t>{0, 255, 0, 255}));

    // A new value reaches the next computation; the input list shows every input that is not a constant.
    ProcKitInputDesc desc = {};
    ASSERT_EQ(ProcKitHandleGetInputDesc(handle, 0, &desc), 0);
    EXPECT_EQ(desc.uid, 1u);
    EXPECT_STREQ(desc.name, "tint");
    // The sample has three inputs and none is fixed here, so 3 is the first index past the end.
    EXPECT_EQ(ProcKitHandleGetInputDesc(handle, 3, &desc), kProcKitIndexOutOfRange);
    // The alpha of 0.5 becomes 127.5 on the byte scale and is expected to round up to 128.
    const float blue[4] = {0, 0, 1, 0.5f};
    ASSERT_EQ(ProcKitHandleSetInputValue(handle, 0, blue), 0);
    std::vector<Computed> again;
    ASSERT_EQ(ProcKitHandleCompute(handle, &CollectProcKitImage, &again), 0);
    EXPECT_EQ(std::vector<uint8_t>(again[0].pixels.begin(), again[0].pixels.begin() + 4),
              (std::vector<uint8_t>{0, 0, 255, 128}));
}

// Fixed inputs leave the handle's input list; the checker alternates its two colours cell by cell.
TEST_F(ProcKitTest, ConstantsAndCheckerCells)
{
    const std::vector<uint8_t> assembly = SampleProcKitAssembly(1);
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    // Exponents again: 2 and 0 make the output 4 texels wide and 1 high.
    const int32_t size[4] = {2, 0, 0, 0};
    // Input 2 is "$outputsize". It has to be fixed before the link, because the binary made there
    // decides which inputs the handle lists.
    ASSERT_EQ(ProcKitLinkerHandleSetInputConstant(linker, 2, size), 0);
    EXPECT_EQ(ProcKitLinkerHandleSetInputConstant(linker, 99, size), kProcKitUnknownUID);
    const std::vector<Computed> out = LinkAndCompute(1, 11);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].width, 4);
    EXPECT_EQ(out[0].height, 1);
    // Two cells across four texels, the one row in the second cell row: tint, tint, red, red.
    EXPECT_EQ(out[0].pixels[0], 0);
    EXPECT_EQ(out[0].pixels[1], 255);
    // With four bytes per texel, 5 is the green of the second texel, and 8 and 12 are the reds of
    // the third and fourth.
    EXPECT_EQ(out[0].pixels[5], 255);
    EXPECT_EQ(out[0].pixels[8], 255);
    EXPECT_EQ(out[0].pixels[9], 0);
    EXPECT_EQ(out[0].pixels[12], 255);
    ProcKitInputDesc desc = {};
    // With input 2 fixed, the inputs left are 1 and 3, so index 1 now names UID 3.
    ASSERT_EQ(ProcKitHandleGetInputDesc(handle, 1, &desc), 0);
    EXPECT_EQ(desc.uid, 3u);
}

// A second push of the same graph renames every UID and reports each rename once, inputs as kind 1.
TEST_F(ProcKitTest, SecondPushRenamesCollidingUIDs)
{
    const std::vector<uint8_t> assembly = SampleProcKitAssembly();
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    EXPECT_TRUE(s_Collisions.empty());
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    // Three inputs and two outputs, reported in that order, which puts the first output at index
    // 3.
    ASSERT_EQ(s_Collisions.size(), 5u);
    EXPECT_EQ(s_Collisions[0].kind, kProcKitCollisionInput);
    EXPECT_EQ(s_Collisions[0].previous, 1u);
    EXPECT_EQ(s_Collisions[3].kind, kProcKitCollisionOutput);
    EXPECT_EQ(s_Collisions[3].previous, 10u);
    // The linker picks the new UID, and the callback is how the test learns it.
    const uint32_t renamed = s_Collisions[3].next;
    EXPECT_NE(renamed, 10u);
    // The renamed copy reads its own renamed inputs.
    const std::vector<Computed> out = LinkAndCompute(1, renamed);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pixels[1], 255);
}

// What the linker refuses: other pixel formats, unknown sources, selecting before the start, linking nothing.
TEST_F(ProcKitTest, LinkerRefusals)
{
    const std::vector<uint8_t> assembly = SampleProcKitAssembly();
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    uint32_t uid = 0;
    // DXT1's code: the kit makes four-byte pixels and PVRTC only.
    EXPECT_EQ(ProcKitLinkerHandleSetOutputFormat(linker, &uid, 1, 1, kProcKitLayoutWithLevels, Straight(10)),
              kProcKitUnsupportedFormat);
    EXPECT_EQ(ProcKitLinkerHandleSetOutputFormat(linker, &uid, 0, 1, kProcKitLayoutWithLevels, Straight(42)),
              kProcKitUnknownUID);
    EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, 10), kProcKitInvalidArgument);
    ASSERT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0), 0);
    EXPECT_EQ(ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, 42), kProcKitUnknownUID);
    const void* data = nullptr;
    uint32_t size = 0;
    // The only selection since the start named the unknown UID 42, so it added nothing to link.
    EXPECT_EQ(ProcKitLinkerHandleLink(linker, &data, &size), kProcKitNothingSelected);
    ProcKitLinkerContext* other = nullptr;
    EXPECT_EQ(ProcKitLinkerContextInit(&other, 1, kProcKitLinkerPlatform), kProcKitVersionMismatch);
    EXPECT_EQ(other, nullptr);
}

// Damaged assemblies and linked binaries are refused whole, whatever part is wrong.
TEST_F(ProcKitTest, DamagedDataIsRefused)
{
    const std::vector<uint8_t> good = SampleProcKitAssembly();
    // Each call patches one 32-bit word in a fresh copy of the good assembly, so a case has a
    // single fault.
    auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    // Input 0 starts at 8; output 0 at 8 + 3 inputs (28 bytes plus names 4, 11, 5) + 4.
    const size_t output0 = 8 + 3 * 28 + 4 + 11 + 5 + 4;
    // Output 0 starts at byte 116 with its UID, two size exponents, generator and first
    // parameter's input UID, so the patches at +4, +12 and +16 land on 120, 128 and 132. In input
    // 0, byte 12 holds the component count and byte 16 the first float, where 0x7fc00000 is a NaN.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"bad magic", patched(0, 0x31414b51)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"trailing bytes", [&] { auto b = good; b.push_back(0); return b; }()},
        {"huge input count", patched(4, 0x7fffffff)},
        {"zero components", patched(12, 0)},
        {"repeated uid", patched(output0, 1)},
        {"size too large", patched(output0 + 4, 12)},
        {"unknown generator", patched(output0 + 12, 9)},
        {"parameter names no input", patched(output0 + 16, 77)},
        {"not finite", patched(16, 0x7fc00000)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // For the empty case data() may be null, and the result must still be kProcKitDamagedData.
        EXPECT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, c.bytes.data(), uint32_t(c.bytes.size())),
                  kProcKitDamagedData);
    }
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, good.data(), uint32_t(good.size())), 0);
    LinkAndCompute(1);
    ASSERT_NE(handle, nullptr);
    ProcKitHandle* other = nullptr;
    std::vector<uint8_t> shorter(linked.begin(), linked.end() - 1);
    EXPECT_EQ(ProcKitHandleInit(&other, engine, shorter.data(), uint32_t(shorter.size()), nullptr), kProcKitDamagedData);
    std::vector<uint8_t> badSource = linked;
    // The length stays right here, so the refusal has to come from the content and not from the
    // size.
    badSource[badSource.size() - 4 - 64] = 0x55;
    EXPECT_EQ(ProcKitHandleInit(&other, engine, badSource.data(), uint32_t(badSource.size()), nullptr),
              kProcKitDamagedData);
    // Size 0 trusts the binary's own header, which this kit wrote.
    ASSERT_EQ(ProcKitHandleInit(&other, engine, linked.data(), 0, nullptr), 0);
    // TearDown releases only the fixture's handle, so this one is released here, while the engine
    // still exists.
    ProcKitHandleRelease(other);
}

// A mottle lies between its two colours by one noise value per texel, the same for every channel, and the noise
// varies across the output.
TEST_F(ProcKitTest, MottleMixesItsTwoColoursByNoise)
{
    // The graph has no inputs: input UID 0 in a parameter means that the values beside it are
    // used. The exponents 4 and 4 give 16x16 texels.
    const ProcKitAssemblyOutput output = {
        1, 4, 4, 3, {{0, {0.2f, 0.4f, 0.6f, 1}}, {0, {0.6f, 0.8f, 1, 1}}, {0, {5, 4, 0, 0}}}};
    // The first call has no buffer and only returns the byte count; the second writes into a
    // vector of that size.
    std::vector<uint8_t> assembly(ProcKitWriteAssembly(nullptr, 0, &output, 1, nullptr, 0));
    ProcKitWriteAssembly(nullptr, 0, &output, 1, assembly.data(), uint32_t(assembly.size()));
    ASSERT_EQ(ProcKitLinkerHandlePushAssemblyMemory(linker, assembly.data(), uint32_t(assembly.size())), 0);
    const std::vector<Computed> out = LinkAndCompute(1, 1);
    ASSERT_EQ(out.size(), 1u);
    float lowest = 1, highest = 0;
    for (size_t i = 0; i < 16 * 16 * 4; i += 4)
    {
        // Recovers the noise value from red, which runs from 0.2 to 0.6. A red byte of 102 is 0.4,
        // so the mix is 0.5, and green must be near 153 and blue near 204. All three channels span
        // 0.4, so rounding puts them off by at most one.
        const float mix = (float(out[0].pixels[i]) / 255.0f - 0.2f) / 0.4f;
        EXPECT_NEAR(out[0].pixels[i + 1], std::lround((0.4f + 0.4f * mix) * 255.0f), 1);
        EXPECT_NEAR(out[0].pixels[i + 2], std::lround((0.6f + 0.4f * mix) * 255.0f), 1);
        EXPECT_EQ(out[0].pixels[i + 3], 255);
        lowest = std::min(lowest, mix);
        highest = std::max(highest, mix);
    }
    // Rounding red to a byte can shift the mix by about 0.005, hence the margin of 0.01 at both
    // ends.
    EXPECT_GE(lowest, -0.01f);
    EXPECT_LE(highest, 1.01f);
    EXPECT_GT(highest - lowest, 0.3f);
}
