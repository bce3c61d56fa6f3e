#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Tests/Runtime/ProceduralMaterial/ProceduralTestFixture.h"

namespace
{
class ProceduralTextureTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        queue->PauseWorker(true);
    }
    // An image of one byte value over every level of a w x h RGBA32 chain.
    GeneratedImage Image(int w, int h, uint8_t mips, uint8_t byte)
    {
        const int levels = mips == 0 ? CalculateMipMapCount(w, h, 1) : mips;
        const int32_t size = CalculateMipChainSize(w, h, TextureFormat::RGBA32, levels);
        m_Pixels.emplace_back(size_t(size), byte);
        return {m_Pixels.back().data(), uint32_t(size), uint16_t(w), uint16_t(h), mips};
    }

private:
    std::vector<std::vector<uint8_t>> m_Pixels;
};
} // namespace

// Until content arrives the texture shows one opaque blue ARGB32 texel; the data size stays 0 by 0.
TEST_F(ProceduralTextureTest, PlaceholderAtLoad)
{
    ProceduralTexture* texture = MakeTexture(10);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentPlaceholder);
    EXPECT_EQ(texture->GetDataWidth(), 0);
    const TextureTestDevice::Upload* upload = device.LastUploadOf(texture->GetTextureID());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->format, TextureFormat::ARGB32);
    EXPECT_EQ(upload->data, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(Texture::FindTextureByID(texture->GetTextureID()), texture);
}

// A second image of the same size, chain and format updates the device texture in place; another format or
// size recreates it. A full-chain request (0) is answered with the real count.
TEST_F(ProceduralTextureTest, GeneratedImagesUpdateInPlace)
{
    ProceduralTexture* texture = MakeTexture(10);
    GeneratedImage first = Image(8, 4, 0, 1);
    texture->UploadGeneratedImage(first);
    EXPECT_EQ(first.mipCount, 4);
    EXPECT_EQ(texture->CountMipmaps(), 4);
    EXPECT_TRUE(texture->HasMipMap());
    EXPECT_EQ(device.uploads.back().flags, 1u);
    GeneratedImage second = Image(8, 4, 4, 2);
    texture->UploadGeneratedImage(second);
    EXPECT_EQ(device.uploads.back().flags, 0u);
    EXPECT_EQ(device.uploads.back().data[0], 2);
    EXPECT_TRUE(device.deleted.empty());

    GeneratedImage smaller = Image(4, 4, 1, 3);
    texture->UploadGeneratedImage(smaller);
    EXPECT_EQ(device.uploads.back().flags, 1u);
    EXPECT_EQ(device.deleted.size(), 1u);
    EXPECT_FALSE(texture->HasMipMap());

    // An image shorter than its size and format need is refused, nothing uploaded.
    const size_t count = device.uploads.size();
    GeneratedImage shortImage = Image(4, 4, 1, 3);
    shortImage.byteCount = 60;
    texture->UploadGeneratedImage(shortImage);
    EXPECT_EQ(device.uploads.size(), count);
    EXPECT_TRUE(log.ContainsPart("smaller than its size"));
}

// With the owner's keep-CPU-copy flag the image is kept as baked data, every level its parameters name (a copy
// of the top level alone made the baked upload read past it); uploading baked data empties it and keeps the
// parameters.
TEST_F(ProceduralTextureTest, BakedCopies)
{
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing, ProceduralMaterial::kKeepCPUCopy);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    GeneratedImage image = Image(2, 2, 2, 9);
    texture->UploadGeneratedImage(image);
    EXPECT_EQ(texture->GetBakedData(), std::vector<uint8_t>(20, 9));
    EXPECT_EQ(texture->GetBakedParameters(), (TextureParameters{2, 2, 2, TextureFormat::RGBA32}));

    texture->UploadBakedData();
    EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentBaked);
    EXPECT_TRUE(texture->GetBakedData().empty());
    EXPECT_EQ(texture->GetBakedParameters().width, 2);
    EXPECT_EQ(device.uploads.back().data.size(), 20u);
    EXPECT_EQ(device.uploads.back().mipCount, 2);

    // Baked data that does not hold what its parameters say is refused.
    ProceduralTexture* damaged = MakeTexture(11);
    damaged->SetBakedData(std::vector<uint8_t>(8, 1), {4, 4, 1, TextureFormat::RGBA32});
    damaged->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(log.ContainsPart("does not match its parameters"));
    EXPECT_NE(damaged->GetContentState(), ProceduralTexture::kContentBaked);
}

// A clone takes the identifiers and formats, not the pixels, and later takes the source's place in the
// owner's property sheet.
TEST_F(ProceduralTextureTest, CloneTakesIdentifiersAndPlace)
{
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing);
    ProceduralTexture* source = MakeTexture(10);
    source->SetUsageType(4);
    source->SetLightmapFormat(4);
    source->SetBakedData({1, 2, 3, 4}, {1, 1, 1, 4});
    source->AwakeFromLoad(kDefaultAwakeFromLoad);
    FastPropertyName mainTex("_MainTex");
    material->SetShader(errorShader);
    material->SetTexture(mainTex, source);
    ASSERT_NE(material->GetWritableProperties().FindTexEnv(mainTex.index), nullptr);
    ProceduralTexture* clone = ProceduralTexture::Clone(*source, material);
    Own(clone);
    EXPECT_EQ(clone->GetProcKitTextureUID(), source->GetProcKitTextureUID());
    EXPECT_EQ(clone->GetUsageType(), 4);
    EXPECT_EQ(clone->GetLightmapFormat(), 4);
    EXPECT_TRUE(clone->GetBakedData().empty());
    EXPECT_EQ(clone->GetSourceTextureID(), source->GetTextureID());
    EXPECT_NE(clone->GetTextureFlags() & ProceduralTexture::kAssignPending, 0u);
    GeneratedImage image = Image(1, 1, 1, 5);
    clone->UploadGeneratedImage(image);
    EXPECT_EQ(material->GetWritableProperties().FindTexEnv(mainTex.index)->GetTexture(), clone);
    EXPECT_EQ(clone->GetTextureFlags() & ProceduralTexture::kAssignPending, 0u);
}
