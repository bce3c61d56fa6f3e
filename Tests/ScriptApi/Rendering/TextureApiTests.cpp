/*
 * Drives the texture classes the way a script would and checks the result at three places: the
 * native pixel bytes, the uploads recorded by the test device, and the raised exceptions or logged
 * messages. Script textures are made with ScriptRuntime::New, and Native() leads from such a
 * wrapper to the engine object behind it. Pixel writes change the memory copy at once, while Apply
 * is what produces an upload. Failures come in two forms that the tests keep apart: some calls
 * raise to the script, others only log and return.
 */
#include <cstring>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureBindings.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

using OrrinEngine::Color;
using ColorArray = ScriptRuntime::ArrayOf<Color>;
namespace SE = OrrinEngine;

namespace
{
// The message contains the texture's name, so a test that compares with it must first name its
// texture Portrait.
constexpr const char* kNotReadable =
    "Texture 'Portrait' is not readable, the texture memory can not be accessed from scripts. You can make the "
    "texture readable in the Texture Import Settings.";

class TextureApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        EnsureEngineClassesRegistered();
        RegisterTextureBindings();
        // The capabilities are reached through a shared accessor, so the value is set for each
        // test instead of relying on what was there before.
        GetGraphicsCaps().npotSupport = kNPOTFull;
    }

    // The result is dereferenced unchecked, so the wrapper passed in must still have its native
    // object.
    static ::Texture2D& Native(SE::Texture2D* texture)
    {
        return *ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture));
    }
    // No output list is passed, since only the returned count matters.
    static int CountTextures()
    {
        return Object::CollectObjectIDsOfClass(::Texture2D::kClassID, nullptr, false);
    }

    TextureTestDevice device;
};

// Builds a script array of exactly the list's length, in list order, so that SetPixels gets one
// colour per pixel.
ColorArray* Colors(std::initializer_list<Color> colors)
{
    ColorArray* array = ColorArray::New(int32_t(colors.size()));
    int i = 0;
    for (const Color& c : colors)
        (*array)[i++] = c;
    return array;
}
} // namespace

// The short constructor gives ARGB32 with a mip chain; the last level of a 4x4 texture is one pixel.
TEST_F(TextureApiTest, DefaultsOfTheShortConstructor)
{
    auto* texture = ScriptRuntime::New<SE::Texture2D>(4, 4);
    EXPECT_EQ(Native(texture).GetTextureFormat(), TextureFormat::ARGB32);
    EXPECT_TRUE(Native(texture).HasMipMap());
    EXPECT_EQ(texture->GetPixels(2)->get_Length(), 1);
    EXPECT_EQ(texture->get_width(), 4);
    // The texel size is the reciprocal of the dimension: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(texture->get_texelSize().x, 0.25f);
    // The width setter exists for scripts but always ends in this exception; the size is fixed at
    // creation.
    EXPECT_EQ(RaisedMessage([&] { texture->set_width(8); }), "not implemented");
}

// Coordinates outside wrap or clamp by the wrap mode; channels are clamped and rounded into bytes.
TEST_F(TextureApiTest, SetPixelWrapsClampsAndRounds)
{
    auto* texture = ScriptRuntime::New<SE::Texture2D>(4, 4, SE::TextureFormat::RGBA32, false);
    // No wrap mode has been set yet, and the default repeats: x = -1 becomes column 3, whose four
    // bytes start at 3 * 4 = 12. The channels become 255 (1.5 clamped), 0 (-0.2 clamped) and 128
    // (0.5 * 255 = 127.5 rounded up).
    texture->SetPixel(-1, 0, Color{1.5f, -0.2f, 0.5f, 1.0f});
    const uint8_t* row = Native(texture).GetRawImageData(0);
    EXPECT_EQ(row[3 * 4 + 0], 255);
    EXPECT_EQ(row[3 * 4 + 1], 0);
    EXPECT_EQ(row[3 * 4 + 2], 128);
    texture->set_wrapMode(SE::TextureWrapMode::Clamp);
    texture->SetPixel(-1, 0, Color{0.0f, 1.0f, 0.0f, 1.0f});
    // With clamping, x = -1 becomes column 0, so green is byte 1 of the row. The pointer taken
    // earlier still sees the write because the pixels are changed in place.
    EXPECT_EQ(row[1], 255);
}

// Pixel calls on an unreadable texture raise before touching anything; a short array is refused by the texture.
TEST_F(TextureApiTest, ReadabilityAndArrayChecks)
{
    auto* texture = ScriptRuntime::New<SE::Texture2D>(4, 4, SE::TextureFormat::RGBA32, false);
    Native(texture).SetName("Portrait");
    LogCapture log;
    // A 4x4 block needs 16 colours, so 15 is one too few. This is logged and does not raise.
    texture->SetPixels(0, 0, 4, 4, ColorArray::New(15), 0);
    EXPECT_TRUE(log.ContainsPart("Array size must be at least width*height"));
    // A block of zero width needs no colours, so even a null array must come back without an
    // exception.
    texture->SetPixels(0, 0, 0, 4, nullptr, 0);
    // The second argument gives up the readable copy. The writes above must therefore come first,
    // and from here on even another Apply is refused.
    texture->Apply(false, true);
    EXPECT_EQ(RaisedMessage([&] { texture->GetPixels(); }), kNotReadable);
    EXPECT_EQ(RaisedClass([&] { texture->EncodeToPNG(); }), "OrrinEngine.OrrinException");
    EXPECT_EQ(RaisedMessage([&] { texture->Apply(); }), kNotReadable);
}

// A refused size raises and leaves no engine texture behind.
TEST_F(TextureApiTest, RefusedCreationLeavesNothing)
{
    // Other textures may already be alive, so the count is compared with this starting value and
    // not with zero.
    const int before = CountTextures();
    LogCapture log;
    EXPECT_EQ(RaisedMessage([] { ScriptRuntime::New<SE::Texture2D>(10001, 4); }),
              "Failed to create texture because of invalid parameters.");
    EXPECT_TRUE(log.ContainsPart("Texture has out of range width / height"));
    EXPECT_EQ(CountTextures(), before);
    EXPECT_EQ(RaisedMessage([] { ScriptRuntime::New<SE::Texture3D>(16, 16, 12, SE::TextureFormat::ARGB32, false); }),
              "Failed to create texture because of invalid parameters.");
}

// A script creates a texture, fills it, uploads it, encodes it as PNG, and the file decodes to the same pixels.
TEST_F(TextureApiTest, CreateFillApplyEncodeAndLoadAgain)
{
    auto* texture = ScriptRuntime::New<SE::Texture2D>(2, 2, SE::TextureFormat::RGBA32, false);
    // The last colour is white with zero alpha, which shows that colour channels survive the
    // upload under full transparency.
    ColorArray* colors = Colors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}});
    texture->SetPixels(colors);
    texture->Apply();
    // The upload is looked up by this texture's own ID, so uploads of other textures cannot be
    // mistaken for it.
    const TextureTestDevice::Upload* upload = device.LastUploadOf(Native(texture).GetScaledTextureID());
    ASSERT_NE(upload, nullptr);
    const uint8_t expected[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_EQ(upload->data.size(), 16u);
    EXPECT_EQ(0, std::memcmp(upload->data.data(), expected, 16));

    ScriptRuntime::ArrayOf<uint8_t>* png = texture->EncodeToPNG();
    ASSERT_NE(png, nullptr);
    Image decoded;
    ImageDecodeToImage target(decoded);
    ASSERT_TRUE(DecodePNGImage(png->Data(), size_t(png->get_Length()), target, nullptr, false));
    auto* again = ScriptRuntime::New<SE::Texture2D>(2, 2, SE::TextureFormat::RGBA32, false);
    // The reference points into the second texture's own pixels, so the blit fills that texture
    // directly and GetPixels reads the decoded image back.
    ImageReference level;
    ASSERT_TRUE(Native(again).ExtractImage(level));
    level.BlitImage(decoded, kBlitCopy);
    ColorArray* back = again->GetPixels();
    ASSERT_EQ(back->get_Length(), 4);
    // Exact comparison works because the channels are 0 or 1, which become bytes 0 or 255 and
    // return unchanged.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ((*back)[i].r, (*colors)[i].r) << i;
        EXPECT_EQ((*back)[i].a, (*colors)[i].a) << i;
    }
    // 0.5 * 2 = 1 falls exactly on column 1, where green is 1. A half-texel shift would mix in
    // column 0 and give 0.5.
    EXPECT_FLOAT_EQ(again->GetPixelBilinear(0.5f, 0.0f).g, 1.0f);
}

// Fills a 2x2x2 volume from a script array and follows its last voxel to the upload.
TEST_F(TextureApiTest, VolumeFromScript)
{
    GetGraphicsCaps().has3DTextures = true;
    auto* volume = ScriptRuntime::New<SE::Texture3D>(2, 2, 2, SE::TextureFormat::RGBA32, false);
    ColorArray* colors = ColorArray::New(8);
    (*colors)[7] = Color{0, 0, 1, 1};
    volume->SetPixels(colors);
    volume->Apply(false);
    ASSERT_FALSE(device.uploads.empty());
    EXPECT_EQ(device.uploads.back().dimension, kTexDim3D);
    // Voxel 7 is the last of the eight, and its blue channel is byte 7 * 4 + 2 = 30.
    EXPECT_EQ(device.uploads.back().data[7 * 4 + 2], 255);
    LogCapture log;
    // The volume was made without a mip chain, so level 3 does not exist; the call logs and
    // returns.
    volume->SetPixels(colors, 3);
    EXPECT_TRUE(log.ContainsPart("Invalid mip level"));
}

// The built-in textures have to be set up before the getter is asked, and they are reset at the
// end so that they do not stay behind for later tests. The sampling position is arbitrary, because
// a white texture gives 1 everywhere.
TEST_F(TextureApiTest, WhiteTextureIsTheBuiltinOne)
{
    InitBuiltinTextures();
    SE::Texture2D* white = SE::Texture2D::get_whiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(&Native(white), ::Texture2D::GetWhiteTexture());
    EXPECT_EQ(white->GetPixelBilinear(0.3f, 0.7f).b, 1.0f);
    ResetBuiltinTextures();
}
