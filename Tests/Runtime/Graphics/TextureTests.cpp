#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
class RecordingUser : public TextureUser
{
public:
    void SetMipBias(float bias) override { biases.push_back(bias); }
    void SetUVScale(float x, float y) override { scales.push_back({x, y}); }
    std::vector<float> biases;
    std::vector<std::pair<float, float>> scales;
};

using TextureBaseTest = TextureTest;
} // namespace

// The defaults every texture starts from; a zero id would alias "no texture" on the device.
TEST_F(TextureBaseTest, NewTextureHasDefaultSettingsAndAnID)
{
    Texture2D* texture = Make<Texture2D>();
    const GLTextureSettings& s = texture->GetSettings();
    EXPECT_EQ(s.m_FilterMode, kTexFilterBilinear);
    EXPECT_EQ(s.m_Aniso, 1);
    EXPECT_EQ(s.m_MipBias, 0.0f);
    EXPECT_EQ(s.m_WrapMode, kTexWrapRepeat);
    EXPECT_EQ(texture->GetTexelSizeX(), 1.0f);
    EXPECT_EQ(texture->GetUVScaleY(), 1.0f);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
    EXPECT_EQ(texture->GetLightmapFormat(), 0);
    EXPECT_NE(texture->GetScaledTextureID().m_ID, 0);
    EXPECT_NE(texture->GetUnscaledTextureID(), texture->GetScaledTextureID());
}

// Setters re-apply only on a change; each apply sends the settings once more to the device.
TEST_F(TextureBaseTest, SettersApplyOnlyOnChange)
{
    Texture2D* texture = Make<Texture2D>();
    texture->SetFilterMode(kTexFilterTrilinear);
    texture->SetFilterMode(kTexFilterTrilinear);
    ASSERT_EQ(device.params.size(), 1u);
    EXPECT_EQ(device.params[0].filter, kTexFilterTrilinear);

    RecordingUser user;
    texture->AddTexEnvUser(&user);
    texture->SetMipBias(0.5f);
    texture->SetMipBias(0.5f);
    EXPECT_EQ(user.biases, std::vector<float>{0.5f});
    texture->RemoveTexEnvUser(&user, user.m_UserIndex);
}

// The anisotropy reaching the device: off for point filtering and level 0, clamped by the global mode's limits.
TEST_F(TextureBaseTest, AnisotropyIsLimitedByFilterAndMode)
{
    struct Case
    {
        int aniso, filter, mode, expected;
    };
    for (const Case c : {Case{4, kTexFilterNearest, 1, 1}, Case{0, kTexFilterBilinear, 1, 1},
                         Case{40, kTexFilterBilinear, 1, 16}, Case{2, kTexFilterBilinear, 2, 9}})
    {
        Texture::ApplyAnisotropicFiltering(c.mode, true);
        GLTextureSettings settings;
        settings.m_Aniso = c.aniso;
        settings.m_FilterMode = c.filter;
        device.params.clear();
        settings.Apply(TextureID(5), kTexDim2D, false, 0);
        ASSERT_EQ(device.params.size(), 1u);
        EXPECT_EQ(device.params[0].aniso, c.expected) << c.aniso << " " << c.filter << " " << c.mode;
    }
}

TEST_F(TextureBaseTest, GlobalLimitsOutOfRangeAreReportedAndKept)
{
    Texture::SetGlobalAnisoLimits(0, 17);
    int minimum = 0, maximum = 0;
    Texture::GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 17);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
}

TEST_F(TextureBaseTest, CheckConsistencyClampsFilterAndWrap)
{
    Texture2D* texture = Make<Texture2D>();
    texture->GetSettings().m_FilterMode = 7;
    texture->GetSettings().m_WrapMode = 5;
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetFilterMode(), 2);
    EXPECT_EQ(texture->GetWrapMode(), 1);
    texture->GetSettings().m_FilterMode = -3;
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetFilterMode(), 0);
}

// Every loaded 2D texture is uploaded once more for a new limit, none for the same limit or without reload.
TEST_F(TextureBaseTest, MasterTextureLimitReloadsTextures)
{
    GetGraphicsCaps().npotSupport = kNPOTFull;
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(256, 256, TextureFormat::RGBA32, Texture2D::kMipmapMask));
    texture->UploadOnly();
    const TextureID id = texture->GetScaledTextureID();
    Texture::SetMasterTextureLimit(2, true);
    EXPECT_EQ(device.CountUploadsOf(id), 2);
    EXPECT_EQ(device.LastUploadOf(id)->skipMipLevels, 2);
    Texture::SetMasterTextureLimit(2, true);
    Texture::SetMasterTextureLimit(3, false);
    EXPECT_EQ(device.CountUploadsOf(id), 2);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 3);
}

// In gamma space the texture's colour space never reaches the device.
TEST_F(TextureBaseTest, ColorSpaceIsSentOnlyInLinearSpace)
{
    Texture2D* texture = Make<Texture2D>();
    texture->SetColorSpace(1);
    ASSERT_FALSE(device.params.empty());
    EXPECT_EQ(device.params.back().colorSpace, 0);
}

// Removal moves the last user into the hole and rewrites its index.
TEST_F(TextureBaseTest, RemovingAUserKeepsTheListDense)
{
    Texture2D* texture = Make<Texture2D>();
    RecordingUser a, b, c;
    texture->AddTexEnvUser(&a);
    texture->AddTexEnvUser(&b);
    texture->AddTexEnvUser(&c);
    texture->RemoveTexEnvUser(&a, a.m_UserIndex);
    EXPECT_EQ(texture->GetTexEnvUserCount(), 2);
    EXPECT_EQ(texture->GetTexEnvUser(0), &c);
    EXPECT_EQ(c.m_UserIndex, 0);
    EXPECT_EQ(a.m_UserTexture, nullptr);
    texture->SetUVScale(2.0f, 3.0f);
    texture->NotifyUVScaleUsers();
    EXPECT_EQ(c.scales.size(), 1u);
    EXPECT_TRUE(a.scales.empty());
    // Destruction detaches the rest, so no user points at a freed texture.
    DestroyObjectNow(texture);
    Forget(texture);
    EXPECT_EQ(b.m_UserTexture, nullptr);
    EXPECT_EQ(c.m_UserTexture, nullptr);
}
