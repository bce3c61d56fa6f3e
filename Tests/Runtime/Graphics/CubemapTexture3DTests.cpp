/*
 * Checks cubemaps and volume textures on the test device: size and format validation, memory
 * layout, uploads, serialization and reference remapping. Both kinds keep their pixels in one CPU
 * buffer that the tests read directly, with expected offsets worked out by hand. Rejected calls
 * are checked twice, through the logged message and through the earlier state staying intact.
 * Round trips write an object to a byte buffer and read it into a second object.
 */
#include <cstring>

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
using CubemapTest = TextureTest;
using Texture3DTest = TextureTest;

// Records every id it is asked about and shifts it by 1000, so a test can see both which
// references were visited and that the result was written back. Null (0) stays null.
class RemapAll : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t) override
    {
        seen.push_back(instanceID);
        return instanceID == 0 ? 0 : instanceID + 1000;
    }
    std::vector<int> seen;
};
} // namespace

TEST_F(CubemapTest, InitMakesSixSquareFaces)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(64, 64, TextureFormat::RGBA32, 0, 1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    // One face without mips: 64 * 64 * 4 bytes.
    EXPECT_EQ(cube->GetCompleteImageSize(), 16384);
    // 64 and 32 are both powers of two, so this fails on squareness alone; 48 x 48 below is square
    // and fails on the power of two.
    EXPECT_FALSE(cube->InitTexture(64, 32, TextureFormat::RGBA32));
    EXPECT_TRUE(log.Contains("Cubemap faces must be square"));
    EXPECT_FALSE(cube->InitTexture(48, 48, TextureFormat::RGBA32));
    EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
    // The two refused calls left the first texture in place.
    EXPECT_EQ(cube->GetDataWidth(), 64);
}

// One cube upload of all six faces, wrapping forced to clamp.
TEST_F(CubemapTest, UploadSendsSixFacesClamped)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(4, 4, TextureFormat::RGBA32));
    // Marks just the last face, 4 * 4 * 4 = 64 bytes, so finding the 9 at byte 320 of the upload
    // proves that face 5 was sent in sixth place.
    std::memset(cube->GetRawImageData(5), 9, 64);
    cube->UploadOnly();
    ASSERT_EQ(device.uploads.size(), 1u);
    const TextureTestDevice::Upload& upload = device.uploads[0];
    EXPECT_EQ(upload.dimension, kTexDimCUBE);
    EXPECT_EQ(upload.data.size(), 6u * 64u);
    EXPECT_EQ(upload.faceDataSize, 64);
    EXPECT_EQ(upload.data[5 * 64], 9);
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(device.params.back().wrap, kTexWrapClamp);
}

TEST_F(CubemapTest, CompressedFacesKeepTheirMips)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(8, 8, TextureFormat::DXT5, Texture2D::kMipmapMask));
    // Reads all six faces as one run, which relies on them lying back to back in memory.
    std::vector<uint8_t> before(cube->GetRawImageData(0), cube->GetRawImageData(0) + cube->GetCompleteImageSize() * 6);
    cube->RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
    EXPECT_EQ(0, std::memcmp(before.data(), cube->GetRawImageData(0), before.size()));
}

// The source textures follow the 2D fields as an array of references, visited by the remap.
TEST_F(CubemapTest, SourceTexturesSerializeAndRemap)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(2, 2, TextureFormat::Alpha8));
    Texture2D* source = Make<Texture2D>();
    cube->m_SourceTextures[2] = PPtr<Texture2D>::FromInstanceID(source->GetInstanceID());
    TypeTree tree;
    BuildObjectTypeTree(*cube, tree, 0);
    const TypeTree* sources = FindTypeTreeChildByPath(tree, "m_SourceTextures");
    ASSERT_NE(sources, nullptr);
    // Being the last child of the tree shows that the references come after the inherited fields.
    EXPECT_EQ(tree.m_Children.back().m_Name, "m_SourceTextures");

    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*cube, bytes, 0);
    Cubemap* copy = Make<Cubemap>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    ASSERT_EQ(copy->m_SourceTextures.size(), 6u);
    EXPECT_EQ(copy->m_SourceTextures[2].GetInstanceID(), source->GetInstanceID());
    EXPECT_EQ(copy->GetImageCount(), 6);

    PPtrRemapTransfer remap(0, true);
    RemapAll functor;
    remap.SetGenerateIDFunctor(&functor);
    copy->RemapReferences(remap);
    // Six visits for one assigned texture: empty references reach the functor too, which is why it
    // must map 0 to 0.
    EXPECT_EQ(functor.seen.size(), 6u);
    EXPECT_EQ(copy->m_SourceTextures[2].GetInstanceID(), source->GetInstanceID() + 1000);
}

TEST_F(Texture3DTest, InitSizesTheWholeChain)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, TextureFormat::ARGB32, true));
    // Five levels of 4-byte texels: (4096 + 512 + 64 + 8 + 1) * 4 = 18724.
    EXPECT_EQ(volume->GetDataSize(), 18724u);
    struct Case
    {
        int w, h, d;
        TextureFormat format;
        const char* message;
    };
    // Each case breaks one rule and keeps the others. 2048 is a power of two, for example, so it
    // can fail just on range.
    for (const Case c : {Case{16, 16, 12, TextureFormat::ARGB32, "Texture3D has non-power of two size"},
                         Case{2048, 1, 1, TextureFormat::ARGB32, "Texture3D has out of range width / height / depth"},
                         Case{4, 4, 4, TextureFormat::DXT1, "Invalid texture format for Texture3D"},
                         Case{4, 4, 4, TextureFormat::BGRA32, "Invalid texture format for Texture3D"}})
    {
        EXPECT_FALSE(volume->InitTexture(c.w, c.h, c.d, c.format, false));
        ASSERT_FALSE(log.Errors().empty());
        // Looks at the newest error, because the log still holds those of the earlier cases.
        EXPECT_EQ(log.Errors().back(), c.message);
    }
    // None of the refused calls touched the volume set up at the start.
    EXPECT_EQ(volume->GetDataSize(), 18724u);
}

// Level 1 of a 16-cube starts after level 0's 16384 bytes and takes 8 x 64 colours.
TEST_F(Texture3DTest, SetPixelsWritesOneLevel)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, TextureFormat::ARGB32, true));
    std::vector<ColorRGBAf> colors(8 * 64, ColorRGBAf(1, 0, 0, 1));
    ASSERT_TRUE(volume->SetPixels(int(colors.size()), colors.data(), 1));
    EXPECT_EQ(volume->GetLevelOffset(1), 16384u);
    const uint8_t* level = volume->GetImageData() + 16384;
    // ARGB32 stores alpha first, so opaque red begins with 255, 255.
    EXPECT_EQ(level[0], 255);
    EXPECT_EQ(level[1], 255);
    // 0xCD is what InitTexture leaves in unwritten bytes. The two checks look at the last byte of
    // level 0 and, 2048 bytes after the start of level 1, the first byte of level 2; a write that
    // ran over either edge would change them.
    EXPECT_EQ(volume->GetImageData()[16383], 0xCD);
    EXPECT_EQ(level[8 * 64 * 4], 0xCD);
    // Sides 16, 8, 4, 2, 1 make levels 0 to 4, so 5 is the first invalid one.
    EXPECT_FALSE(volume->SetPixels(int(colors.size()), colors.data(), 5));
    EXPECT_TRUE(log.Contains("Invalid mip level"));
}

TEST_F(Texture3DTest, ApplyUploadsOnlyWithDeviceSupport)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, TextureFormat::Alpha8, true));
    // Without has3DTextures, Apply sends nothing to the device; the same call uploads once the
    // flag is set.
    volume->Apply(true);
    EXPECT_TRUE(device.uploads.empty());
    GetGraphicsCaps().has3DTextures = true;
    volume->Apply(true);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].depth, 2);
    // A 2-cube has two levels, with sides 2 and 1.
    EXPECT_EQ(device.uploads[0].mipCount, 2);
}

TEST_F(Texture3DTest, SerializationRoundTripsAndRefusesDamage)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 2, 2, TextureFormat::RGB24, false));
    // The volume holds 4 * 2 * 2 * 3 = 48 bytes, so each gets a different value and a shifted copy
    // would show.
    for (uint32_t i = 0; i < volume->GetDataSize(); ++i)
        volume->GetImageData()[i] = uint8_t(i);
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*volume, bytes, 0);
    Texture3D* copy = Make<Texture3D>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_EQ(copy->GetDepth(), 2);
    EXPECT_EQ(copy->GetTextureFormat(), TextureFormat::RGB24);
    ASSERT_EQ(copy->GetDataSize(), volume->GetDataSize());
    EXPECT_EQ(0, std::memcmp(copy->GetImageData(), volume->GetImageData(), volume->GetDataSize()));

    // Depth 4 instead of 2: the stored bytes no longer cover the volume.
    std::vector<uint8_t> bad = bytes;
    const int32_t depth = 4;
    // Byte 12 is where depth is stored in this layout; a field added ahead of it moves the offset.
    // The changed size needs 4 * 2 * 4 * 3 = 96 bytes while 48 are stored.
    std::memcpy(&bad[12], &depth, 4);
    Texture3D* damaged = Make<Texture3D>();
    ReadObjectFromBuffer(*damaged, bad, 0);
    // Damaged data leaves the object without any pixels rather than with a partly filled volume,
    // so users of a loaded volume must expect null.
    EXPECT_EQ(damaged->GetImageData(), nullptr);
    EXPECT_TRUE(log.ContainsPart("has damaged volume data"));
}
