#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextureTestDevice.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

namespace
{
constexpr const char* kManifest = "resources:\n  Textures/Pic: Textures/Pic.png\n";

// A 5x3 picture whose every channel differs, bottom row first as images are kept.
Image Picture()
{
    Image image(5, 3, TextureFormat::RGBA32);
    for (int i = 0; i < 5 * 3 * 4; ++i)
        image.GetImageData()[i] = uint8_t(17 + i * 3);
    return image;
}

std::string PNGBytes(const Image& image)
{
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodeImageToPNG(image, png));
    return std::string(png.begin(), png.end());
}

class TextureImportTest : public testing::Test
{
protected:
    void SetUp() override { RegisterPlayerClasses(); }

    ContentBuildResult Build()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }

    // The first object of the class in the built resources file, read as the player reads it.
    Object* LoadFirst(int classID)
    {
        if (!m_File.InitializeFromFile(m_Data / "resources.assets", ResourceImageGroup(), 4096, 4, 0))
            return nullptr;
        std::vector<int> ids;
        m_File.CollectLoadableObjectIDs(ids);
        for (int id : ids)
            if (m_File.GetClassIDOfObject(id) == classID)
            {
                bool changed = false;
                m_File.ReadObject(id, 0, kCreateObjectRegistered, false, nullptr, &changed, m_Loaded);
                return m_Loaded;
            }
        return nullptr;
    }
    Texture2D* LoadTexture() { return static_cast<Texture2D*>(LoadFirst(Texture2D::kClassID)); }
    void TearDown() override
    {
        if (m_Loaded != nullptr)
            DestroyObjectNow(m_Loaded);
    }

    TempFolder m_Content;
    TempFolder m_Data;
    SerializedFile m_File;
    Object* m_Loaded = nullptr;
};
} // namespace

// A PNG source becomes a texture in the data files; uploaded on load it sends the picture's pixels unchanged.
TEST_F(TextureImportTest, PictureIsUploadedAsItsPixels)
{
    const Image picture = Picture();
    m_Content.Write("Build.manifest", kManifest);
    m_Content.Write("Textures/Pic.png", PNGBytes(picture));
    m_Content.Write("Textures/Pic.png.import", "format: RGBA32\nmipmaps: false\nreadable: true\nwrapMode: Clamp\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);

    TextureTestDevice device;
    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture2D* texture = LoadTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Pic");
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    EXPECT_TRUE(texture->IsReadable());
    texture->AwakeFromLoad(kDidLoadFromDisk);
    const TextureTestDevice::Upload* upload = device.LastUploadOf(texture->GetScaledTextureID());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->width, 5);
    EXPECT_EQ(upload->height, 3);
    EXPECT_EQ(upload->format, TextureFormat::RGBA32);
    ASSERT_EQ(upload->data.size(), 60u);
    EXPECT_EQ(0, std::memcmp(upload->data.data(), picture.GetImageData(), 60));
}

// By default a texture has mip maps rebuilt from the picture and gives up its CPU copy once uploaded.
TEST_F(TextureImportTest, DefaultsAreMipMappedAndUnreadable)
{
    Image picture(4, 4, TextureFormat::RGBA32);
    std::memset(picture.GetImageData(), 200, 64);
    m_Content.Write("Build.manifest", kManifest);
    m_Content.Write("Textures/Pic.png", PNGBytes(picture));
    ASSERT_TRUE(Build().succeeded);
    TextureTestDevice device;
    Texture2D* texture = LoadTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->HasMipMap());
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetRawImageData(0)[64 + 16 + 3], 200);
    texture->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(device.LastUploadOf(texture->GetScaledTextureID())->mipCount, 3);
    EXPECT_EQ(texture->GetRawImageData(0), nullptr);
}

TEST_F(TextureImportTest, BadSourcesAreRefused)
{
    m_Content.Write("Build.manifest", kManifest);
    m_Content.Write("Textures/Pic.png", "not a picture");
    ContentBuildResult broken = Build();
    EXPECT_FALSE(broken.succeeded);
    ASSERT_FALSE(broken.errors.empty());
    EXPECT_NE(broken.errors[0].find("not a readable PNG picture"), std::string::npos) << broken.errors[0];

    m_Content.Write("Textures/Pic.png", PNGBytes(Picture()));
    m_Content.Write("Textures/Pic.png.import", "format: DXT5\nsharpness: 3\n");
    ContentBuildResult settings = Build();
    EXPECT_FALSE(settings.succeeded);
    EXPECT_EQ(settings.errors.size(), 2u) << testing::PrintToString(settings.errors);
}

// The built-in default spot cookie, from its source in the game's content: a square, clamped Alpha8 falloff,
// opaque at the centre, fading outwards along a radius, zero on the rim so nothing outside the cone is lit.
TEST_F(TextureImportTest, DefaultSpotCookieIsASoftRoundFalloff)
{
    for (const char* file : {"Soft.falloff", "Soft.falloff.import"})
    {
        const std::vector<uint8_t> bytes = ReadBytes(std::string(GRUM_SOURCE_DIR) + "/Content/BuiltinResources/" + file);
        ASSERT_FALSE(bytes.empty()) << file;
        m_Content.Write(std::string("BuiltinResources/") + file, std::string(bytes.begin(), bytes.end()));
    }
    m_Content.Write("Build.manifest", "resources:\n  Cookie: BuiltinResources/Soft.falloff\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    Texture2D* texture = LoadTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Soft.psd");
    EXPECT_EQ(texture->GetDataWidth(), 64);
    EXPECT_EQ(texture->GetDataHeight(), 64);
    EXPECT_EQ(texture->GetTextureFormat(), TextureFormat::Alpha8);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    const uint8_t* alpha = texture->GetRawImageData(0);
    ASSERT_NE(alpha, nullptr);
    auto at = [&](int x, int y) { return int(alpha[y * 64 + x]); };
    EXPECT_EQ(at(32, 32), 255);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(at(i, 0), 0);
        EXPECT_EQ(at(0, i), 0);
        EXPECT_EQ(at(i, 63), 0);
        EXPECT_EQ(at(63, i), 0);
    }
    for (int x = 33; x < 63; ++x)
        EXPECT_LE(at(x, 32), at(x - 1, 32)) << x;
    EXPECT_GT(at(48, 32), 0);
    EXPECT_LT(at(48, 32), 255);
    EXPECT_EQ(at(20, 32), at(43, 32)) << "symmetric about the centre";
}

TEST_F(TextureImportTest, BadFalloffSourcesAreRefused)
{
    m_Content.Write("Build.manifest", "resources:\n  Cookie: Textures/Cookie.falloff\n");
    const struct
    {
        const char* source;
        const char* message;
    } cases[] = {
        {"size: 2\n", "4 to 1024 texels"},
        {"size: 4096\n", "4 to 1024 texels"},
        {"size: 64\nshape: round\n", "one key"},
        {"shape: round\n", "one key"},
        {"size: big\n", "Cookie.falloff"},
    };
    for (const auto& c : cases)
    {
        m_Content.Write("Textures/Cookie.falloff", c.source);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.source;
        ASSERT_FALSE(result.errors.empty()) << c.source;
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

// A lookup strip becomes a volume: slice z at columns z * dim on, red across it, green from the picture's top row
// down, kept alpha first (ARGB32); a strip of another shape is refused with what a strip is.
TEST_F(TextureImportTest, VolumeStripBecomesALookupVolume)
{
    m_Content.Write("Build.manifest", "resources:\n  Textures/Lut: Textures/Lut.png\n");
    m_Content.Write("Textures/Lut.png.import", "volume: true\nwrapMode: Clamp\n");
    // dim 4: a 16 x 4 strip; the texel (x, y, z) is (x * 60, y * 60, z * 60) with alpha 200.
    Image strip(16, 4, TextureFormat::RGBA32);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 16; ++column)
        {
            uint8_t* p = strip.GetRowPtr(3 - row) + 4 * column; // images keep their bottom row first
            p[0] = uint8_t(column % 4 * 60);
            p[1] = uint8_t(row * 60);
            p[2] = uint8_t(column / 4 * 60);
            p[3] = 200;
        }
    m_Content.Write("Textures/Lut.png", PNGBytes(strip));
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    auto* volume = static_cast<Texture3D*>(LoadFirst(Texture3D::kClassID));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetDataWidth(), 4);
    EXPECT_EQ(volume->GetDepth(), 4);
    EXPECT_EQ(volume->GetTextureFormat(), TextureFormat::ARGB32);
    EXPECT_FALSE(volume->HasMipMap());
    EXPECT_EQ(volume->GetWrapMode(), kTexWrapClamp);
    const uint8_t* texel = volume->GetImageData() + 4 * (1 + 2 * 4 + 3 * 16);
    EXPECT_EQ((std::vector<int>{texel[0], texel[1], texel[2], texel[3]}), (std::vector<int>{200, 60, 120, 180}));

    for (const auto& [width, height] : {std::pair{16, 3}, std::pair{9, 3}, std::pair{15, 4}})
    {
        m_Content.Write("Textures/Lut.png", PNGBytes(Image(width, height, TextureFormat::RGBA32)));
        ContentBuildResult refused = Build();
        EXPECT_FALSE(refused.succeeded) << width << " x " << height;
        ASSERT_FALSE(refused.errors.empty());
        EXPECT_NE(refused.errors[0].find("a volume strip is dim x dim slices side by side"), std::string::npos)
            << refused.errors[0];
    }
}

// A sky cube source becomes a six-faced cube texture: straight up is the zenith's colour, straight down the
// ground's, and a face's middle row at the horizon is the horizon's; sources without a colour, or with a size that
// is not a power of two in range, are refused with what a sky cube is.
TEST_F(TextureImportTest, SkyCubeBecomesACubeOfItsDirectionsColours)
{
    m_Content.Write("Build.manifest", "resources:\n  Textures/Sky: Textures/Sky.skycube\n");
    m_Content.Write("Textures/Sky.skycube.import", "readable: true\nmipmaps: false\n");
    const std::string colours = "zenith: {r: 0, g: 0, b: 1, a: 1}\nhorizon: {r: 1, g: 1, b: 1, a: 1}\n"
                                "ground: {r: 0.2, g: 0.2, b: 0, a: 1}\n";
    m_Content.Write("Textures/Sky.skycube", "size: 8\n" + colours);
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    auto* cube = static_cast<Cubemap*>(LoadFirst(Cubemap::kClassID));
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->GetImageCount(), 6);
    EXPECT_EQ(cube->GetDataWidth(), 8);
    // The centre texels of +Y and -Y look nearly straight up and down; +Z's row 4 col 4 is just below the horizon.
    auto texel = [&](int face, int x, int y) {
        const uint8_t* p = cube->GetRawImageData(face) + 4 * (y * 8 + x);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> up = texel(2, 4, 4), down = texel(3, 4, 4), side = texel(4, 3, 4);
    EXPECT_LT(up[0], 40);
    EXPECT_GT(up[2], 250);
    EXPECT_LT(down[0], 70);
    EXPECT_LT(down[2], 20);
    EXPECT_GT(side[0], 150);

    const struct
    {
        std::string source;
        const char* message;
    } cases[] = {
        {"size: 12\n" + colours, "a power of two from 4 to 256"},
        {"size: 512\n" + colours, "a power of two from 4 to 256"},
        {"size: 8\nzenith: {r: 0, g: 0, b: 1, a: 1}\n", "gives its size, zenith, horizon and ground"},
        {"size: 8\nsun: {r: 1, g: 1, b: 1, a: 1}\n" + colours, "unknown key 'sun'"},
    };
    for (const auto& c : cases)
    {
        m_Content.Write("Textures/Sky.skycube", c.source);
        ContentBuildResult refused = Build();
        EXPECT_FALSE(refused.succeeded) << c.source;
        ASSERT_FALSE(refused.errors.empty()) << c.source;
        EXPECT_NE(refused.errors[0].find(c.message), std::string::npos) << refused.errors[0];
    }
}
