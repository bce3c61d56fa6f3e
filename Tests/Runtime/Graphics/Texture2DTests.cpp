#include <cstring>
#include <thread>

#include "Runtime/Image/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
using Texture2DTest = TextureTest;

// A texture of the size and format whose level 0 bytes count up from `seed`.
Texture2D* Filled(Texture2D* texture, int width, int height, TextureFormat format, int flags = 0, uint8_t seed = 0)
{
    EXPECT_TRUE(texture->InitTexture(width, height, format, flags));
    uint8_t* data = texture->GetRawImageData(0);
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
        data[i] = uint8_t(seed + i);
    return texture;
}
} // namespace

// Sides up to 10000 fit; beyond, or negative (compared unsigned for the width), they are refused and the texture
// keeps what it had.
TEST_F(Texture2DTest, InitTextureRefusesOutOfRangeSizesAndKeepsState)
{
    Texture2D* texture = Make<Texture2D>();
    EXPECT_TRUE(texture->InitTexture(10000, 10000, TextureFormat::Alpha8));
    for (auto [w, h] : {std::pair{10001, 1}, std::pair{1, 10001}, std::pair{-1, 1}, std::pair{1, -1}})
        EXPECT_FALSE(texture->InitTexture(w, h, TextureFormat::Alpha8)) << w << "x" << h;
    EXPECT_EQ(texture->GetDataWidth(), 10000);
    EXPECT_TRUE(log.Contains("Texture has out of range width / height"));
    EXPECT_FALSE(texture->InitTexture(4, 4, TextureFormat(16)));
    EXPECT_TRUE(log.Contains("TextureFormat is invalid!"));
}

TEST_F(Texture2DTest, ImageSizesCoverTheMipChain)
{
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, TextureFormat::DXT1, Texture2D::kMipmapMask));
    EXPECT_EQ(texture->GetCompleteImageSize(), 24);
    ASSERT_TRUE(texture->InitTexture(256, 256, TextureFormat::RGBA32, Texture2D::kMipmapMask));
    EXPECT_EQ(texture->GetCompleteImageSize(), 349524);
    // Fresh pixel memory is marked, so a texture never shows stale memory.
    EXPECT_EQ(texture->GetRawImageData(0)[100], 0xCD);
}

// With full non-power-of-two support the data goes up as it is; without any it is scaled to powers of two and
// the unscaled texture holds the data in its top-left corner with repeated edges.
TEST_F(Texture2DTest, NonPowerOfTwoUploadsFollowTheDevice)
{
    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture2D* full = Filled(Make<Texture2D>(), 100, 60, TextureFormat::RGBA32);
    full->UploadOnly();
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 100);
    EXPECT_EQ(device.uploads[0].height, 60);
    EXPECT_FALSE(full->IsUnscaledUploaded());
    EXPECT_EQ(0, std::memcmp(device.uploads[0].data.data(), full->GetRawImageData(0), 100 * 60 * 4));

    GetGraphicsCaps().npotSupport = kNPOTNone;
    device.uploads.clear();
    Texture2D* none = Filled(Make<Texture2D>(), 100, 60, TextureFormat::RGBA32);
    none->UploadOnly();
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[0].width, 128);
    EXPECT_EQ(device.uploads[0].height, 64);
    const TextureTestDevice::Upload& unscaled = device.uploads[1];
    EXPECT_EQ(unscaled.texture, none->GetUnscaledTextureID());
    EXPECT_EQ(none->GetTextureID(), none->GetUnscaledTextureID());
    const uint8_t* source = none->GetRawImageData(0);
    auto at = [&](int x, int y) { return &unscaled.data[size_t(y * 128 + x) * 4]; };
    EXPECT_EQ(0, std::memcmp(at(99, 59), source + (59 * 100 + 99) * 4, 4));
    EXPECT_EQ(0, std::memcmp(at(127, 59), source + (59 * 100 + 99) * 4, 4));
    EXPECT_EQ(0, std::memcmp(at(10, 63), source + (59 * 100 + 10) * 4, 4));
}

TEST_F(Texture2DTest, RestrictedSupportClampsOrScales)
{
    GetGraphicsCaps().npotSupport = kNPOTRestricted;
    Texture2D* plain = Filled(Make<Texture2D>(), 100, 60, TextureFormat::RGBA32);
    EXPECT_EQ(plain->GetWrapMode(), kTexWrapClamp);
    Texture2D* mipped = Filled(Make<Texture2D>(), 100, 60, TextureFormat::RGBA32, Texture2D::kMipmapMask);
    EXPECT_EQ(mipped->GetGLWidth(), 128);
    EXPECT_EQ(mipped->GetGLHeight(), 64);
}

// Block formats are padded to whole blocks: the main texture gets the decoded picture, the unscaled one the
// block canvas.
TEST_F(Texture2DTest, BlockFormatsUploadDecodedAndPaddedImages)
{
    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture2D* texture = Filled(Make<Texture2D>(), 6, 6, TextureFormat::ETC2_RGB);
    EXPECT_EQ(texture->GetGLWidth(), 8);
    texture->UploadOnly();
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[0].format, TextureFormat::RGBA32);
    EXPECT_EQ(device.uploads[0].width, 6);
    EXPECT_EQ(device.uploads[1].format, TextureFormat::ETC2_RGB);
    EXPECT_EQ(device.uploads[1].width, 8);
    EXPECT_EQ(device.uploads[1].data.size(), size_t(TextureFormat::CalculateImageSize(8, 8, TextureFormat::ETC2_RGB)));
}

TEST_F(Texture2DTest, AwakeWithoutDataUploadsNothing)
{
    Texture2D* texture = Make<Texture2D>();
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_TRUE(log.All().empty());
}

// A texture made unreadable gives up its copy for good: no later reload touches it.
TEST_F(Texture2DTest, ApplyMakingUnreadableFreesTheCopy)
{
    Texture2D* texture = Filled(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    texture->Apply(false, true);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetRawImageData(0), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    Texture::SetMasterTextureLimit(1, true);
    EXPECT_EQ(device.CountUploadsOf(texture->GetScaledTextureID()), 1);
}

TEST_F(Texture2DTest, MasterLimitSkipsAtMostAllButTheLastLevel)
{
    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture::SetMasterTextureLimit(2, false);
    struct Case
    {
        int size, flags, skip;
    };
    for (const Case c : {Case{256, Texture2D::kMipmapMask, 2}, Case{2, Texture2D::kMipmapMask, 1}, Case{4, 0, 0}})
    {
        Texture2D* texture = Filled(Make<Texture2D>(), c.size, c.size, TextureFormat::RGBA32, c.flags);
        texture->UploadOnly();
        EXPECT_EQ(device.LastUploadOf(texture->GetScaledTextureID())->skipMipLevels, c.skip) << c.size;
    }
}

// The serialized form in its field order, read back into a fresh texture.
TEST_F(Texture2DTest, SerializationRoundTripsEveryField)
{
    Texture2D* texture = Filled(Make<Texture2D>(), 8, 4, TextureFormat::RGB24, Texture2D::kMipmapMask, 7);
    texture->SetName("Sky");
    texture->GetSettings().m_FilterMode = 2;
    texture->GetSettings().m_MipBias = 0.25f;
    texture->SetLightmapFormat(3);
    texture->SetColorSpace(1);
    texture->SetReadAllowed(false);

    TypeTree tree;
    BuildObjectTypeTree(*texture, tree, 0);
    const char* fields[] = {"m_Name", "m_Width", "m_Height", "m_CompleteImageSize", "m_TextureFormat", "m_MipMap",
                            "m_IsReadable", "m_ReadAllowed", "m_ImageCount", "m_TextureDimension",
                            "m_TextureSettings", "m_LightmapFormat", "m_ColorSpace", "image data"};
    ASSERT_EQ(tree.m_Children.size(), std::size(fields));
    auto child = tree.m_Children.begin();
    for (const char* field : fields)
        EXPECT_EQ((child++)->m_Name, field);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_TextureSettings")->m_Type, "GLTextureSettings");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Width")->m_MetaFlag & 16u, 16u);

    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*texture, bytes, 0);
    Texture2D* copy = Make<Texture2D>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_STREQ(copy->GetName(), "Sky");
    EXPECT_EQ(copy->GetDataWidth(), 8);
    EXPECT_EQ(copy->GetDataHeight(), 4);
    EXPECT_EQ(copy->GetTextureFormat(), TextureFormat::RGB24);
    EXPECT_EQ(copy->GetCompleteImageSize(), texture->GetCompleteImageSize());
    EXPECT_TRUE(copy->HasMipMap());
    EXPECT_FALSE(copy->GetReadAllowed());
    EXPECT_EQ(copy->GetImageCount(), 1);
    EXPECT_EQ(copy->GetDimension(), kTexDim2D);
    EXPECT_EQ(copy->GetFilterMode(), 2);
    EXPECT_EQ(copy->GetSettings().m_MipBias, 0.25f);
    EXPECT_EQ(copy->GetLightmapFormat(), 3);
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
    EXPECT_EQ(copy->GetGLWidth(), 8);
    EXPECT_EQ(0, std::memcmp(copy->GetRawImageData(0), texture->GetRawImageData(0), size_t(texture->GetCompleteImageSize())));
}

// Image bytes that disagree with the stored size or run past the object are refused: reading them would leave
// an upload reading beyond the copy.
TEST_F(Texture2DTest, DamagedImageDataIsRefused)
{
    Texture2D* texture = Filled(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    std::vector<uint8_t> good;
    WriteObjectToBuffer(*texture, good, 0);
    // The name (4-byte length, empty), then width, height, and the complete image size at offset 12.
    struct Damage
    {
        size_t offset;
        int32_t value;
    };
    for (const Damage d : {Damage{4, 4096}, Damage{12, 8}, Damage{good.size() - 68, 1 << 30}})
    {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[d.offset], &d.value, 4);
        Texture2D* copy = Make<Texture2D>();
        const size_t before = log.Errors().size();
        ReadObjectFromBuffer(*copy, bad, 0);
        EXPECT_EQ(copy->GetRawImageData(0), nullptr) << d.offset;
        EXPECT_EQ(copy->GetDataWidth(), 0);
        ASSERT_GT(log.Errors().size(), before);
        EXPECT_NE(log.Errors().back().find("has damaged image data"), std::string::npos) << d.offset;
        copy->AwakeFromLoad(kDidLoadFromDisk);
    }
    // Truncated: the image bytes are cut off.
    std::vector<uint8_t> cut(good.begin(), good.end() - 20);
    Texture2D* copy = Make<Texture2D>();
    ReadObjectFromBuffer(*copy, cut, 0);
    EXPECT_EQ(copy->GetRawImageData(0), nullptr);
}

// Loading threads queue textures; the main thread uploads them in queue order, holding the queue only for large
// batches.
TEST_F(Texture2DTest, PendingUploadsDrainInOrder)
{
    GetGraphicsCaps().npotSupport = kNPOTFull;
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(Filled(Make<Texture2D>(), 128, 128, TextureFormat::RGBA32));
    std::thread loader([&] {
        for (Texture2D* texture : textures)
            texture->ThreadAwake();
    });
    loader.join();
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 3u);
    static std::vector<bool> held;
    held.clear();
    device.onUpload = [] { held.push_back(Texture2D::IsPendingQueueHeldByDrain()); };
    Texture2D::ProcessPendingUploads();
    ASSERT_EQ(device.uploads.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(device.uploads[i].texture, textures[i]->GetScaledTextureID());
    // 3 x 64 KiB stays under the limit; 10 x 64 KiB (640 KiB) goes over it.
    EXPECT_EQ(held, std::vector<bool>(3, false));
    held.clear();
    for (int i = 0; i < 10; ++i)
        Filled(Make<Texture2D>(), 128, 128, TextureFormat::RGBA32)->ThreadAwake();
    Texture2D::ProcessPendingUploads();
    EXPECT_EQ(held, std::vector<bool>(10, true));
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 0u);
}

// A queued texture that is destroyed before the drain is dropped from the queue, not uploaded from freed memory.
TEST_F(Texture2DTest, DestroyedQueuedTextureIsNotUploaded)
{
    Texture2D* texture = Filled(Make<Texture2D>(), 4, 4, TextureFormat::RGBA32);
    texture->ThreadAwake();
    DestroyObjectNow(texture);
    Forget(texture);
    Texture2D::ProcessPendingUploads();
    EXPECT_TRUE(device.uploads.empty());
}
