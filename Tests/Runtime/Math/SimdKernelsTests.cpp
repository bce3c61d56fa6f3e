/*
 * Runs the matrix, vertex-transform and skinning kernels beside plain scalar code and compares the
 * bytes, so a change in rounding or operation order counts as a failure. Inputs come from
 * generators with fixed seeds, which makes a failing case repeatable. Outputs of the two large
 * sweeps sit between guard bytes at varied alignment, so stray writes show up too. Smaller tests
 * use values that can be followed by hand, for layouts, aliasing, empty ranges and colour
 * rounding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Math/Simd/MatrixKernels.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"
#include "Tests/Runtime/Math/ScalarKernelReference.h"

namespace
{
const uint8_t kGuard = 0xCD;
// Wider than a 16-byte store, so an overrun by one such store lands in the guard and not outside
// the allocation.
const int kGuardBytes = 32;

// An output area with guard bytes on both sides and a deliberately unaligned start.
struct GuardedOutput
{
    std::vector<uint8_t> storage;
    size_t size;
    size_t offset;

    // For 24 bytes and a misalignment of 4 the storage holds 92 bytes: data starts at 36 and ends
    // at 60, leaving 32 guard bytes behind it.
    GuardedOutput(size_t bytes, size_t misalign) : storage(bytes + 2 * kGuardBytes + misalign, kGuard), size(bytes), offset(kGuardBytes + misalign) {}
    uint8_t* data() { return storage.data() + offset; }
    // Checks the bytes before the data, including the misalignment gap, and those after it; the
    // data itself is not examined.
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < offset; ++i)
            if (storage[i] != kGuard)
                return false;
        for (size_t i = offset + size; i < storage.size(); ++i)
            if (storage[i] != kGuard)
                return false;
        return true;
    }
};

// The size is given in floats, not bytes. Building the bytes from real floats keeps NaN and
// infinity out of the input, and memcpy avoids writing floats through a byte pointer.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t floats)
{
    std::uniform_real_distribution<float> dist(-10.0f, 10.0f);
    std::vector<uint8_t> bytes(floats * 4);
    for (size_t i = 0; i < floats; ++i)
    {
        float f = dist(rng);
        std::memcpy(&bytes[i * 4], &f, 4);
    }
    return bytes;
}

// All 16 elements are random, so the matrix is not affine and a kernel that mixed in the bottom
// row would give different results.
Matrix4x4f RandomMatrix(std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    Matrix4x4f m;
    for (float& f : m.m_Data)
        f = dist(rng);
    return m;
}

// Zero covers the empty range; 5 and 17 leave one vertex over after batches of 4 and 16, which
// exercises the leftover handling.
const int kCounts[] = {0, 1, 2, 3, 5, 17};

// The template flags choose the layout; group only varies the seed and labels the trace.
template <bool Normals, bool Tangents>
void CheckTransformGroup(int group)
{
    std::mt19937 rng(1234 + group);
    for (int extraBytes = 0; extraBytes <= 20; extraBytes += 4)
        for (int count : kCounts)
            for (size_t misalign : {size_t(0), size_t(4)})
            {
                SCOPED_TRACE(testing::Message() << "group " << group << " extra " << extraBytes << " count " << count << " misalign " << misalign);
                // Input vertex: position, normal, extra, tangent, then 4 bytes of padding the kernel must not copy.
                const int stride = 24 + extraBytes + 16 + 4;
                // The stride is a multiple of 4, so the division gives an exact float count.
                std::vector<uint8_t> input = RandomBytes(rng, (size_t)stride * count / 4);
                const uint8_t* in = input.data();
                const uint8_t* extra = in + 24;
                const uint8_t* tangent = in + 24 + extraBytes;
                // The input has normal and tangent in every case, but the output holds just the
                // selected parts. With 8 extra bytes and both flags set, 52 input bytes become 48.
                size_t outStride = 12 + (Normals ? 12 : 0) + extraBytes + (Tangents ? 16 : 0);

                Matrix4x4f matrix = RandomMatrix(rng);
                GuardedOutput expected(outStride * count, misalign);
                reference::TransformVertices<Normals, Tangents>(in, count, extra, extraBytes, matrix, expected.data(), stride, tangent);
                // The table's entry, and the kernel chosen for the layout (the wide forms where they fit).
                const int index = TransformVerticesKernelIndex(Normals, Tangents, extraBytes);
                for (TransformVerticesKernel kernel : {kTransformVerticesKernels[index], SelectTransformVerticesKernel(index, 24, stride)})
                {
                    GuardedOutput actual(outStride * count, misalign);
                    // The kernel takes an end pointer one stride past the last vertex, where the
                    // reference takes a count.
                    kernel(in, in + (size_t)stride * count, extra, matrix, actual.data(), stride, tangent);
                    EXPECT_TRUE(actual.GuardsIntact());
                    // For an empty range there is nothing to compare; the intact guards already
                    // show that nothing was written.
                    if (count > 0)
                    {
                        EXPECT_EQ(0, std::memcmp(actual.data(), expected.data(), outStride * count));
                    }
                }
            }
}

// Influence must be the type that belongs to the given number of bones, since the kernel receives
// it without type checking.
template <class Influence, bool Normals, bool Tangents>
void CheckSkinning(int bones)
{
    std::mt19937 rng(99 + bones * 4 + Normals + Tangents);
    std::vector<Matrix4x4f> boneMatrices(7);
    for (Matrix4x4f& m : boneMatrices)
        m = RandomMatrix(rng);
    const int floats = Tangents ? 10 : (Normals ? 6 : 3);
    // The indices 0 to 6 match the seven matrices above; both must change together or the kernels
    // read past the array.
    std::uniform_int_distribution<int> boneDist(0, 6);
    std::uniform_real_distribution<float> weightDist(0.0f, 1.0f);
    for (int count : kCounts)
        for (size_t misalign : {size_t(0), size_t(4)})
        {
            SCOPED_TRACE(testing::Message() << "bones " << bones << " floats " << floats << " count " << count << " misalign " << misalign);
            std::vector<uint8_t> inputBytes = RandomBytes(rng, (size_t)floats * count);
            std::vector<float> input(inputBytes.size() / 4);
            // An empty vector may return a null pointer, which memcpy does not accept even for
            // zero bytes.
            if (!input.empty())
                std::memcpy(input.data(), inputBytes.data(), inputBytes.size());
            std::vector<Influence> influences(count);
            for (Influence& inf : influences)
            {
                // The single-bone type is just a 4-byte index without weights. The branch is
                // resolved at compile time because the loop below would not compile for it.
                if constexpr (sizeof(Influence) == 4)
                    inf.boneIndex = boneDist(rng);
                else
                    for (int k = 0; k < (int)(sizeof(inf.weight) / 4); ++k)
                    {
                        // The random weights do not add up to 1, so a kernel that normalized them
                        // would differ from the reference.
                        inf.weight[k] = weightDist(rng);
                        inf.boneIndex[k] = boneDist(rng);
                    }
            }

            GuardedOutput actual(sizeof(float) * floats * count, misalign);
            std::vector<float> expected(floats * count);
            SkinVerticesKernel kernel = GetSkinVerticesKernel(bones, Normals, Tangents);
            // Stops here if the table has no entry, before the null pointer is called.
            ASSERT_NE(nullptr, kernel);
            kernel(boneMatrices.data(), input.data(), input.data() + input.size(), influences.data(), actual.data());
            reference::SkinVertices<Influence, Normals, Tangents>(boneMatrices.data(), input.data(), count, influences.data(), expected.data());

            EXPECT_TRUE(actual.GuardsIntact());
            if (count > 0)
            {
                EXPECT_EQ(0, std::memcmp(actual.data(), expected.data(), expected.size() * 4));
            }
        }
}
}

// Guards against the kernels diverging from plain arithmetic, writing past their output (the 16-byte stores) or
// touching anything for an empty range, for every entry of the dispatch table.
// Every register width the processor offers is checked (the wide kernels must round exactly as the 4-lane ones).
TEST(VertexTransformKernels, MatchScalarReferenceForAllTableEntries)
{
    // Read before the loop starts changing the limit, so that the full width can be put back
    // afterwards. The limit outlives this test, and later ones would otherwise run with it.
    const int widest = GetVertexKernelWidth();
    for (int width = kVertexKernelSse2; width <= widest; ++width)
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        LimitVertexKernelWidth(width);
        CheckTransformGroup<false, false>(1);
        CheckTransformGroup<true, false>(2);
        CheckTransformGroup<true, true>(3);
    }
    LimitVertexKernelWidth(widest);
}

TEST(VertexTransformKernels, TranslationMovesPositionsAndKeepsNormals)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    float in[6] = {1, 1, 1, 0, 0.6f, 0.8f};
    float out[6];
    // The layout has neither extra data nor tangents, so both pointers may be null. The stride of
    // 24 bytes is six floats.
    kTransformVerticesKernels[TransformVerticesKernelIndex(true, false, 0)](in, in + 6, nullptr, m, out, 24, nullptr);
    EXPECT_EQ(Vector3f(2, 3, 4), Vector3f(out));
    EXPECT_EQ(Vector3f(0, 0.6f, 0.8f), Vector3f(out + 3));
}

// Guards the sprite layouts: constant normal and tangent from the matrix, the colour word, the copied texcoord.
TEST(VertexTransformKernels, SpriteVerticesLayout)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f), Vector3f(2, 2, 2));
    // An input vertex is five floats: position and texcoord. An output vertex is 12 + 12 + 4 + 8 +
    // 16 = 52 bytes: position, normal, colour, texcoord and tangent.
    float in[10] = {1, 2, 3, 0.25f, 0.75f, -1, 0, 1, 0.5f, 0.5f};
    const uint32_t color = 0x11223344;
    std::vector<uint8_t> out(2 * 52);
    TransformSpriteVerticesNormalTangent(in, in + 10, m, out.data(), color);
    for (int v = 0; v < 2; ++v)
    {
        const uint8_t* o = out.data() + 52 * v;
        float f[13];
        // Position and normal fill f[0] to f[5]. The colour is read separately as an integer, and
        // texcoord and tangent follow from f[7], so f[6] stays unused.
        std::memcpy(f, o, 12 * 2);
        uint32_t c;
        std::memcpy(&c, o + 24, 4);
        std::memcpy(f + 7, o + 28, 24);
        Vector3f expected = m.MultiplyPoint3(Vector3f(in + 5 * v));
        EXPECT_NEAR(expected.x, f[0], 1e-5f);
        EXPECT_NEAR(expected.y, f[1], 1e-5f);
        EXPECT_NEAR(expected.z, f[2], 1e-5f);
        // The normal is the matrix's negated z axis and the tangent its x axis with w = -1, the
        // same for both vertices.
        EXPECT_EQ(-m.GetAxisZ(), Vector3f(f + 3));
        EXPECT_EQ(color, c);
        EXPECT_EQ(in[5 * v + 3], f[7]);
        EXPECT_EQ(in[5 * v + 4], f[8]);
        EXPECT_EQ(m.GetAxisX(), Vector3f(f + 9));
        EXPECT_EQ(-1.0f, f[12]);
    }

    // The short layout is 12 + 4 + 8 = 24 bytes. The 8 bytes behind it catch a texcoord written
    // with a 16-byte store at offset 16, which would end at 32.
    std::vector<uint8_t> plain(24 + 8, kGuard);
    TransformSpriteVertices(in, in + 5, m, plain.data(), color);
    for (int i = 24; i < 32; ++i)
        EXPECT_EQ(kGuard, plain[i]);
}

TEST(SkinningKernels, MatchScalarReferenceForEveryMember)
{
    CheckSkinning<BoneInfluence1, false, false>(1);
    CheckSkinning<BoneInfluence1, true, false>(1);
    CheckSkinning<BoneInfluence1, true, true>(1);
    CheckSkinning<BoneInfluence2, false, false>(2);
    CheckSkinning<BoneInfluence2, true, false>(2);
    CheckSkinning<BoneInfluence2, true, true>(2);
    CheckSkinning<BoneInfluence4, false, false>(4);
    CheckSkinning<BoneInfluence4, true, false>(4);
    CheckSkinning<BoneInfluence4, true, true>(4);
}

TEST(SkinningKernels, IdentityBoneReproducesInput)
{
    Matrix4x4f bone = Matrix4x4f::identity;
    float in[20] = {1.5f, -2, 3, 0, 1, 0, 1, 0, 0, -1, 4, 5, 6, 0.6f, 0.8f, 0, 0, 1, 0, 1};
    float out[20];
    BoneInfluence1 influences[2] = {{0}, {0}};
    GetSkinVerticesKernel(1, true, true)(&bone, in, in + 20, influences, out);
    // An exact comparison is possible because multiplying by 1 and adding 0 do not round. The
    // tangent w values, -1 and 1, must come through as well.
    EXPECT_EQ(0, std::memcmp(in, out, sizeof(in)));
}

TEST(SkinningKernels, HalfWeightsAverageTranslations)
{
    Matrix4x4f bones[2];
    bones[0].SetTranslate(Vector3f(2, 0, 0));
    bones[1].SetTranslate(Vector3f(0, 2, 0));
    float in[6] = {0, 0, 0, 0, 0, 1};
    float out[6];
    // The blended translation is half of (2,0,0) plus half of (0,2,0), or (1,1,0). Both rotation
    // parts are the identity and the weights add up to 1, so the normal is unchanged.
    BoneInfluence2 influence = {{0.5f, 0.5f}, {0, 1}};
    GetSkinVerticesKernel(2, true, false)(bones, in, in + 6, &influence, out);
    EXPECT_EQ(Vector3f(1, 1, 0), Vector3f(out));
    EXPECT_EQ(Vector3f(0, 0, 1), Vector3f(out + 3));
}

TEST(SkinningKernels, UnsupportedCombinationsHaveNoKernel)
{
    // Three bones are not supported, nor are tangents without normals; callers have to check for
    // null.
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(3, true, false));
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(4, false, true));
}

// Guards aliasing: the product must read each input column before its output column is written.
TEST(MatrixKernels, ProductsMatchScalarAndAllowAliasing)
{
    std::mt19937 rng(7);
    Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng);
    Matrix4x4f expected;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            expected.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c) + a.Get(r, 3) * b.Get(3, c);

    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    EXPECT_EQ(0, std::memcmp(&expected, &out, 64));
    // Each aliasing case works on a copy, because the product destroys the operand it overwrites
    // and a and b are needed again.
    Matrix4x4f aliasA = a;
    MultiplyMatrices4x4(&aliasA, &b, &aliasA);
    EXPECT_EQ(0, std::memcmp(&expected, &aliasA, 64));
    Matrix4x4f aliasB = b;
    MultiplyMatrices4x4(&a, &aliasB, &aliasB);
    EXPECT_EQ(0, std::memcmp(&expected, &aliasB, 64));

    Matrix4x4f transposed;
    TransposeMatrix4x4(&a, &transposed);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(a.Get(r, c), transposed.Get(c, r));
    Matrix4x4f copy;
    CopyMatrix4x4Fast(&a, &copy);
    EXPECT_EQ(0, std::memcmp(&a, &copy, 64));
}

TEST(MatrixKernels, ArrayProductsInPlaceAndEmpty)
{
    std::mt19937 rng(8);
    const int kCount = 5;
    Matrix4x4f root = RandomMatrix(rng);
    std::vector<Matrix4x4f> world(kCount), bind(kCount), separate(kCount), pairwise(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        world[i] = RandomMatrix(rng);
        bind[i] = RandomMatrix(rng);
    }
    MultiplyMatrixArray4x4(&root, world.data(), bind.data(), separate.data(), kCount);
    MultiplyMatrixArrays4x4(world.data(), bind.data(), pairwise.data(), kCount);
    for (int i = 0; i < kCount; ++i)
    {
        // Evaluated as (root * world) * bind. Grouping it the other way is equal in algebra but
        // rounds differently, and the byte comparison would fail.
        Matrix4x4f expected = root * world[i] * bind[i];
        EXPECT_EQ(0, std::memcmp(&expected, &separate[i], 64));
        Matrix4x4f product = world[i] * bind[i];
        EXPECT_EQ(0, std::memcmp(&product, &pairwise[i], 64));
    }
    // The output replaces the world matrices, so this has to come after the checks that still read
    // them. The earlier separate results serve as the expected values.
    MultiplyMatrixArray4x4(&root, world.data(), bind.data(), world.data(), kCount);
    EXPECT_EQ(0, std::memcmp(separate.data(), world.data(), 64 * kCount));

    Matrix4x4f untouched[1];
    // Filled with the guard value, so that a write for a count of zero becomes visible.
    std::memset(untouched, 0xCD, sizeof(untouched));
    MultiplyMatrixArray4x4(&root, world.data(), bind.data(), untouched, 0);
    MultiplyMatrixArrays4x4(world.data(), bind.data(), untouched, 0);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(untouched);
    for (size_t i = 0; i < sizeof(untouched); ++i)
        EXPECT_EQ(kGuard, bytes[i]);
}

TEST(ColorConversion, ClampsAndRounds)
{
    // 1.5 is clamped to 255 and -0.2 to 0, while 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(ColorRGBA32(255, 0, 128, 255), ConvertToColorRGBA32(ColorRGBAf(1.5f, -0.2f, 0.5f, 1.0f)));
    // NaN must not reach an undefined float-to-byte conversion.
    EXPECT_EQ(0, FloatToColorByte(std::numeric_limits<float>::quiet_NaN()));
}
