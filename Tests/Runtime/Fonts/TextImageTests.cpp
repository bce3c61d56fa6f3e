#include <string>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Laid-out text drawn through the GL devices: a dynamic font renders its glyphs into its texture on the device,
// and the geometry cache's entry draws with the content's font shader.

namespace
{
// Measured: llvmpipe draws the text the same on both devices, to the bit.
constexpr int kTextImageTolerance = 1;

class TextImages : public DeviceImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterTestClasses<TimeManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        GetGraphicsCaps().maxTextureSize = 2048;
        TextGeometryCache::Clear();
    }
    void TearDown() override
    {
        TextGeometryCache::Clear();
        if (m_Font != nullptr)
            DestroyObjectNow(m_Font);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
        ShaderImageTest::TearDown();
    }

    Font* MakeFont(Texture2D* texture)
    {
        m_Font = MakeDejaVuDynamicFont(texture, 14, 16, 13);
        return m_Font;
    }

    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
};
} // namespace

// Two lines, the second centred and partly red through rich text, at whole pixels in a 64 x 64 target whose
// origin is its top-left corner.
TEST_P(TextImages, DrawsLaidOutText)
{
    LogCapture log;
    Shader* shader = MakeShader(ContentSource("BuiltinShaders/Font.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    Own(texture);
    Font* font = MakeFont(texture);
    Orrin::Material* material = MakeMaterial(shader);
    material->SetTexture(FastPropertyName("_MainTex"), texture);

    CachedTextGeometry& text =
        GetCachedTextGeometry(UTF16String("Grum\n<color=#ff4040>runs</color> far"), font, kUpperCenter, kCenter, 0,
                              4, 1, true, true, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(text.GetRect().height, 32.0f);
    const Vector2f origin = text.GetTextOrigin(Rectf(0, 8, 64, 48));
    Matrix4x4f projection;
    projection.SetOrtho(0, 64, 64, 0, -1, 1);
    device->SetProjectionMatrix(projection);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(origin.x, origin.y, 0));
    Clear(0.1f, 0.1f, 0.3f);
    const VertexChannelMap* channels = material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    device->SetWorldMatrix(world);
    text.Draw(*channels);

    const ImageRGBA8 picture = ReadBack();
    const ImageComparison result = CompareWithReference(picture, "text-layout", kTextImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, TextImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
