#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/EffectsLabRun.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kEffectsLabTolerance = 1;
// Metal draws with the programs the data builder made from the OpenGL ES 3 ones and is held within 2 of their
// pictures, as its other scenes are.
constexpr int kEffectsLabMetalTolerance = 2;

// The effects of the lab by the name of their camera, and the name of their reference pictures.
struct EffectsLabEffect
{
    const char* camera;
    const char* picture;
};
constexpr EffectsLabEffect kEffectsLabEffects[] = {
    {"ColorCorrection", "color-correction"}, {"Grayscale", "grayscale"},
    {"SepiaTone", "sepia-tone"},             {"Twirl", "twirl"},
    {"Vortex", "vortex"},                    {"Glow", "glow"},
    {"ContrastStretch", "contrast-stretch"}, {"MotionBlur", "motion-blur"},
    {"Noise", "noise"},                      {"Blur", "blur"},
    {"BlurEffect", "blur-effect"},           {"FastBloom", "fast-bloom"},
    {"SunShafts", "sun-shafts"},             {"Tonemapping", "tonemapping"},
    {"Vignetting", "vignetting"},            {"ScreenOverlay", "screen-overlay"},
    {"TiltShift", "tilt-shift"},             {"Bloom", "bloom"},
    {"BloomAndLensFlares", "bloom-and-lens-flares"}, {"SSAO", "ssao"},
    {"GlobalFog", "global-fog"},             {"ContrastEnhance", "contrast-enhance"},
    {"Crease", "crease"},                    {"EdgeDetect", "edge-detect"},
    {"Fisheye", "fisheye"},                  {"AmbientObscurance", "ambient-obscurance"},
    {"Antialiasing", "antialiasing"},        {"NoiseAndGrain", "noise-and-grain"},
    {"ColorCorrectionCurves", "color-correction-curves"}, {"DepthOfField34", "depth-of-field-34"},
    {"CameraMotionBlur", "camera-motion-blur"}, {"DepthOfFieldScatter", "depth-of-field-scatter"},
    {"ColorCorrectionLut", "color-correction-lut"},
};

// Effects that need volume textures, which the OpenGL ES 2 device does not make: there they copy the frame.
constexpr const char* kEffectsLabVolumeEffects[] = {"ColorCorrectionLut"};

// Effects whose Metal pictures differ from the OpenGL ES 3 ones by more than 2, held to what was measured: pixels
// beyond 2 and the largest channel difference. The plain lab and the other effects match within 2.
// - SSAO: mostly the OpenGL ES drivers' half precision (see the Metal pictures below): with every GLES 3 text at
//   highp floats and samplers, 395 / 6 are left, single pixels of the half-size occlusion term that repeat every 128
//   pixels across, with the random texture's 64-texel tile, so they follow particular sample directions, not places
//   on the screen. The depth and normals texture both devices draw is the same at highp (its low depth byte 1 apart
//   on 59 pixels), so they arise in the occlusion pass; making its two decisions (the side of the normal, the least
//   depth difference) soft ramps, or reading the depths filtered, moved them but did not remove them. Not explained.
struct EffectsLabMetalDifference
{
    const char* camera;
    int pixels;
    int largest;
};
// - ColorCorrectionLut: the lookup volume, which the OpenGL ES programs read through a lowp sampler (rounded to
//   half floats) and Metal at 32 bits, 26 pixels by 3 (not tried at highp).
constexpr EffectsLabMetalDifference kEffectsLabMetalDifferences[] = {
    {"SSAO", 3272, 7},
    {"ColorCorrectionLut", 26, 3},
};

// Effects whose Metal pictures are references of their own (effect-<name>-metal, held within 2), looked at, each
// for the reason given with it. Mostly: the OpenGL ES drivers here compute "precision mediump float" at half
// precision, while the Metal programs the builder converts compute in 32-bit floats; a GLSL ES sampler is lowp
// unless declared otherwise, so what it reads is rounded to half floats too. Shown for each by a trial: its GLES 3
// picture drawn with the programs at "precision highp float" (and "highp sampler2D" where it says so) matches the
// Metal one within 2. Figures: pixels beyond 2 and the largest difference against the GLES 3 picture, then against
// the GLES 3 picture at highp.
constexpr const char* kEffectsLabMetalPictures[] = {
    // 6359 / 87, 0 / 1: outside the turn GLES 3 reads 3% of the next texel on both sides of the middle column and
    // row (u = 239.5 / 480 rounds to 0.49902 at half precision, 240.5 / 480 to 0.500977), and the turned part moves.
    "Twirl",
    // 6811 / 89, 0 / 1: as the twirl.
    "Vortex",
    // 6096 / 40, 0 / 1: the bent coordinates land on other texels along the checker's and the objects' edges.
    "Fisheye",
    // 5014 / 23, 0 / 1: the antialiasing's neighbour taps and its blend along the edges.
    "Antialiasing",
    // 394 / 6, 0 / 2: the blur's tap offsets.
    "Blur",
    // 3049 / 20, 0 / 1: the lens blur's taps and its sharp area's mask.
    "TiltShift",
    // Not precision: these read a ramp with mipmaps at the brightness, whose slope is steep across the checker's
    // edges. Each driver takes a 2x2 block's x-derivative from the block's first row, its bottom row on GLES and its
    // top row on Metal, whose screen runs from the top; so the blocks on an edge read other mip levels. Checked per
    // pixel: every value beyond 8 but 4 is the one the level of that row's slope gives. Grayscale 451 / 40 (all 32
    // pixels beyond 8), highp 451 / 40; ColorCorrection 857 / 103 (530 of 534 channel values beyond 8), highp the same.
    "Grayscale",
    "ColorCorrection",
    // 4053 / 31, 0 / 1 with highp samplers (3711 / 10 with highp floats only): the depth texture is read at half
    // precision, and its Sobel gradient shows each rounding step as a faint line across the surfaces.
    "EdgeDetect",
    // 2423 / 79, 11 / 40 with highp samplers: the linear depth stored in 8-bit targets differs by one on 528 pixels
    // (the GLES depth texture holds 16 bits, Metal's 32-bit floats) and the blurred one on 44; where the two steps
    // do not cancel, the crease (40 x intensity per step) is one step darker or lighter, 11 pixels by the red box.
    "Crease",
    // For the ones below the trial also made the samplers highp (a fragment program's samplers default to lowp,
    // and what they read is rounded to half precision too); in brackets, with the float precision alone.
    // 40584 / 9, 0 / 1 (33913 / 6): the rounding of each downsample, blur and streak pass adds up into bands
    // along the sky's gradient.
    "Bloom",
    // 24607 / 8, 0 / 0 (23627 / 6): its bright pass stretches what lies above 0.85 by 1 / (1 - 0.85), so the
    // sky's rounding grows; the flares magnify it.
    "BloomAndLensFlares",
    // 1271 / 11, 0 / 1 (9 / 3): the sky mask from the depth texture and the radial blur's taps, at the tower's top.
    "SunShafts",
    // 5855 / 24, 0 / 1 (0 / 2): the chromatic aberration's and the blur's shifted taps, along the edges.
    "Vignetting",
    // 8583 / 3, 0 / 1 (8267 / 3): the cone taps' offsets.
    "BlurEffect",
    // 769 / 4, 0 / 1 (0 / 2): the bloom's taps and its threshold.
    "FastBloom",
    // 2840 / 5, 0 / 1 (1035 / 4): the distance rebuilt from the depth texture.
    "GlobalFog",
    // 2726 / 5, 1 / 3 (0 / 2): the blurred frame's taps; the one pixel, (216, 164), is 1 apart in the plain frames
    // and the contrast stretch makes it 3 (within 2 of its own Metal picture).
    "ContrastEnhance",
    // 811 / 3, 1 / 3 (0 / 2): the curves' lookups; the same one pixel as the contrast enhance.
    "ColorCorrectionCurves",
    // 2283 / 18, 0 / 0 (highp floats and samplers): the blur amounts worked out from the depth texture read at half
    // precision, along the edges and in the sun's bokeh sprite. (3009 / 68 while the bokeh sprites, placed in clip
    // space, landed mirrored on Metal.)
    "DepthOfField34",
    // 1246 / 42, 0 / 0: the circle of confusion from the depth texture read at half precision, along the edges.
    "DepthOfFieldScatter",
    // 3275 / 13, 0 / 0: the velocities rebuilt from the depth texture read at half precision, along the edges.
    // (5972 / 30 while the velocity pass built its clip point the OpenGL way from Metal's matrices.)
    "CameraMotionBlur",
    // 2 / 3, 0 / 1: the lens dirt's coordinates, turned by the overlay's transform, worked out at half precision.
    "ScreenOverlay",
    // 4572 / 168, 247 / 20, and 57 / 9 with the GLES camera depth texture 24 bits as well: where the boxes and the
    // sphere stand on the floor, the obscurance follows the depth texture's steps, which the OpenGL ES device gives
    // 16 bits and the Metal one 32-bit floats (banded contact shadows on OpenGL ES, smooth ones on Metal).
    "AmbientObscurance",
};

// A picture against its reference: within the tolerance, or on Metal within the measured bounds of a camera whose
// pictures are known to differ.
void ExpectEffectsLabPicture(const ImageComparison& result, const std::string& camera, bool metal)
{
    for (const EffectsLabMetalDifference& known : kEffectsLabMetalDifferences)
        if (metal && camera == known.camera)
        {
            EXPECT_LE(result.differingPixels, known.pixels) << camera << ": " << result.message;
            EXPECT_LE(result.largestDifference, known.largest) << camera << ": " << result.message;
            return;
        }
    EXPECT_TRUE(result.matches) << camera << ": " << result.message;
}

class EffectsLabImageTest : public testing::TestWithParam<std::tuple<int, int>>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    }
    // The plain lab once per device for the whole suite.
    static const ImageRGBA8& Plain(int version)
    {
        static std::map<int, ImageRGBA8> pictures;
        auto found = pictures.find(version);
        if (found != pictures.end())
            return found->second;
        TempFolder folder;
        ImageRGBA8& picture = pictures[version];
        std::string failure;
        EXPECT_TRUE(EffectsLabPictures::Shoot(folder, "", false, version, picture, failure)) << failure;
        return picture;
    }

    TempFolder folder;
};

// Each effect draws its picture of the lab on each device. The two grains are placed at random each run, so their
// pictures are compared by their mean colour (the grain is grey on average) and by differing from the plain one.
TEST_P(EffectsLabImageTest, EachEffectDrawsItsPicture)
{
    const auto [version, index] = GetParam();
    const EffectsLabEffect& effect = kEffectsLabEffects[index];
    ImageRGBA8 picture;
    std::string failure;
    ASSERT_TRUE(EffectsLabPictures::Shoot(folder, effect.camera, false, version, picture, failure)) << failure;
    const bool metal = version == kEffectsLabMetal;
    bool ownMetalPicture = false;
    for (const char* camera : kEffectsLabMetalPictures)
        ownMetalPicture = ownMetalPicture || (metal && std::string(camera) == effect.camera);
    const std::string name = std::string("effect-") + effect.picture +
                             (ownMetalPicture ? std::string("-metal") : "-gles" + std::to_string(metal ? 3 : version));
    const ImageRGBA8& plain = Plain(version);
    ASSERT_EQ(plain.width, picture.width);
    const std::string camera = effect.camera;
    if (version == 2 && std::find(std::begin(kEffectsLabVolumeEffects), std::end(kEffectsLabVolumeEffects), camera) !=
                            std::end(kEffectsLabVolumeEffects))
    {
        const ImageComparison copy = CompareImages(picture, plain, 0);
        EXPECT_TRUE(copy.matches) << camera << " is not a copy of the frame: " << copy.message;
        return;
    }
    EXPECT_FALSE(CompareImages(picture, plain, 4).matches) << effect.camera << " changed nothing";
    if (camera != "Noise" && camera != "NoiseAndGrain")
    {
        const ImageComparison result =
            CompareWithReference(picture, name, metal ? kEffectsLabMetalTolerance : kEffectsLabTolerance);
        ExpectEffectsLabPicture(result, camera, metal);
        return;
    }
    double mean[2][3] = {};
    for (int which = 0; which < 2; ++which)
    {
        const ImageRGBA8& image = which == 0 ? picture : plain;
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                mean[which][c] += image.pixels[i + c];
    }
    const double count = double(picture.pixels.size() / 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mean[0][c] / count, mean[1][c] / count, 6.0) << "channel " << c;
}

// Without its shaders every effect switches itself off, and the frame is the plain one (a suite of its own, so
// the test runner plays it beside the pictures).
class EffectsLabPlainFrameTest : public EffectsLabImageTest
{
};

TEST_P(EffectsLabPlainFrameTest, WithoutShadersTheFrameIsPlain)
{
    const auto [version, index] = GetParam();
    const EffectsLabEffect& effect = kEffectsLabEffects[index];
    ImageRGBA8 picture;
    std::string failure;
    ASSERT_TRUE(EffectsLabPictures::Shoot(folder, effect.camera, true, version, picture, failure)) << failure;
    const ImageComparison result = CompareImages(picture, Plain(version), 0);
    EXPECT_TRUE(result.matches) << effect.camera << ": " << result.message;
}

// The water behind the lab, seen by its own cameras: the single water in its three modes (the refraction and the
// reflection, the reflection alone, neither) and the tiled pond with its shared reflection. The three modes differ
// from one another, and each picture matches its reference.
// On Metal each is held within 2 of the OpenGL ES 3 picture but for what was measured (pixels beyond 2, largest):
// - Water, WaterReflective, WaterSimple: one pixel, (303, 151), on the crate's left edge in front of the water (up to
//   103): the three pools stand 40 units apart with their crates and cameras placed alike, so the edge passes
//   within rounding of that pixel's centre in all three, and whether the crate covers it follows the last bits of
//   its transformed corners (with every GLES 3 text at highp floats and samplers WaterSimple's goes Metal's way, the
//   other two stay). The few reflection pixels by 3 to 5 go at highp (the OpenGL ES drivers work out medium
//   precision in half floats).
// - WaterTiles: the specular highlight and the soft edge where the crate and the post stand in the water, worked
//   out at half precision on OpenGL ES: with the GLES 3 texts at highp floats and samplers 4347 / 64 fall to 5 / 4
//   (the highlight).
struct EffectsLabWater
{
    const char* camera;
    const char* picture;
    int metalPixels;
    int metalLargest;
};
constexpr EffectsLabWater kEffectsLabWaters[] = {
    {"Water", "water-refractive", 3, 42},
    {"WaterReflective", "water-reflective", 6, 103},
    {"WaterSimple", "water-simple", 1, 84},
    {"WaterTiles", "water-tiles", 4347, 64},
};

class EffectsLabWaterTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    }
    static void TearDownTestSuite() { s_Builds.clear(); }
    // The lab seen by the water's camera, built once for the suite and played on each device with preferences,
    // saves and caches of its own.
    static bool Shoot(const std::string& camera, int version, ImageRGBA8& picture, std::string& failure)
    {
        std::unique_ptr<TempFolder>& build = s_Builds[camera];
        if (build == nullptr)
        {
            build = std::make_unique<TempFolder>("grum-water-lab");
            if (!EffectsLabPictures::Build(*build, camera, false, failure))
            {
                build.reset();
                return false;
            }
        }
        return EffectsLabPictures::Play(*build, "play-" + std::to_string(version), version, picture, failure);
    }

private:
    static std::map<std::string, std::unique_ptr<TempFolder>> s_Builds;
};
std::map<std::string, std::unique_ptr<TempFolder>> EffectsLabWaterTest::s_Builds;

TEST_P(EffectsLabWaterTest, WaterModesDrawTheirPictures)
{
    const int version = GetParam();
    ImageRGBA8 pictures[std::size(kEffectsLabWaters)];
    for (size_t i = 0; i < std::size(kEffectsLabWaters); ++i)
    {
        const EffectsLabWater& water = kEffectsLabWaters[i];
        std::string failure;
        ASSERT_TRUE(Shoot(water.camera, version, pictures[i], failure)) << failure;
        const bool metal = version == kEffectsLabMetal;
        const std::string name = std::string("effect-") + water.picture + "-gles" + std::to_string(metal ? 3 : version);
        const ImageComparison result =
            CompareWithReference(pictures[i], name, metal ? kEffectsLabMetalTolerance : kEffectsLabTolerance);
        if (!metal)
        {
            EXPECT_TRUE(result.matches) << result.message;
            continue;
        }
        EXPECT_LE(result.differingPixels, water.metalPixels) << result.message;
        EXPECT_LE(result.largestDifference, water.metalLargest) << result.message;
    }
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            EXPECT_FALSE(CompareImages(pictures[i], pictures[j], 4).matches)
                << kEffectsLabWaters[i].camera << " and " << kEffectsLabWaters[j].camera << " look the same";
}

// The water drawn into a texture (its camera given an image effect, so the frame is drawn into one and the sepia
// tone copies it out): on Metal, which draws textures with the projection inverted, the reflection, refraction and
// depth are read where they were drawn. Read upside down, about 36,000 and 32,000 pixels differ from OpenGL ES 3; what
// is left is what the water draws on the screen too (WaterTiles: the half-precision highlight and the soft edge).
class EffectsLabWaterIntoTextureTest : public EffectsLabWaterTest
{
};

TEST_F(EffectsLabWaterIntoTextureTest, WaterDrawnIntoATextureReadsItsImagesTheWayUp)
{
    const std::string sepia = "      - class: ScriptBehaviour\n"
                              "        fields:\n"
                              "          m_Script: !ref Scripts/CameraEffects/SepiaToneEffect.script\n"
                              "          shader: !ref Shaders/Effects/SepiaToneEffect.shader\n";
    const struct
    {
        const char* camera;
        int pixels;
        int largest;
    } cases[] = {{"Water", 2, 5}, {"WaterTiles", 3600, 64}};
    for (const auto& water : cases)
    {
        // One build serves both devices.
        ImageRGBA8 pictures[2];
        TempFolder folder;
        std::string failure;
        ASSERT_TRUE(EffectsLabPictures::Build(folder, water.camera, false, failure, sepia)) << failure;
        for (int device = 0; device < 2; ++device)
            ASSERT_TRUE(EffectsLabPictures::Play(folder, device == 0 ? "gles3" : "metal",
                                                 device == 0 ? 3 : kEffectsLabMetal, pictures[device], failure))
                << failure;
        const ImageComparison result = CompareImages(pictures[1], pictures[0], kEffectsLabMetalTolerance);
        EXPECT_LE(result.differingPixels, water.pixels) << water.camera << ": " << result.message;
        EXPECT_LE(result.largestDifference, water.largest) << water.camera << ": " << result.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, EffectsLabWaterTest, testing::Values(3, 2, kEffectsLabMetal),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kEffectsLabMetal ? std::string("Metal")
                                                                   : "GLES" + std::to_string(info.param);
                         });

std::string EffectsLabCaseName(const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    const int version = std::get<0>(info.param);
    return std::string(kEffectsLabEffects[std::get<1>(info.param)].camera) +
           (version == kEffectsLabMetal ? std::string("Metal") : "GLES" + std::to_string(version));
}

INSTANTIATE_TEST_SUITE_P(DevicesAndEffects, EffectsLabImageTest,
                         testing::Combine(testing::Values(3, 2, kEffectsLabMetal),
                                          testing::Range(0, int(std::size(kEffectsLabEffects)))),
                         EffectsLabCaseName);
INSTANTIATE_TEST_SUITE_P(Effects, EffectsLabPlainFrameTest,
                         testing::Combine(testing::Values(3), testing::Range(0, int(std::size(kEffectsLabEffects)))),
                         EffectsLabCaseName);
} // namespace
