/*
 * Checks the Metal graphics device at the level of its own state: capabilities, matrices, fog,
 * lights, immediate mode, textures, vertex buffers, render passes, pipelines and the constant
 * ring. The fixtures build on each other: the first makes the device, the second adds surfaces
 * that it destroys at the end, the third sets a cleared target and helpers that draw quads. Most
 * pass and draw tests follow one path: set a target, clear, perhaps draw, then read a texel, which
 * ends the pass and so carries out what was pending. Surfaces, buffers and programs have to go
 * before the device they were made on.
 */
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalVulkan.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Runtime/Metal/MetalVBO.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
// Gives each test a fresh 320x240 device on the base fixture's Metal device.
class GfxDeviceMetalTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        MetalDeviceTest::SetUp();
        // The built-in names are known before any program description is made.
        GetGfxDeviceModule().registerClasses();
        // The capabilities are global and creating the device fills them. They are reset before
        // creation and again in TearDown so that one test's values do not reach the next.
        ResetGraphicsCaps();
        LogCapture log;
        m_Gfx.reset(CreateGfxDeviceMetal(m_Device.Get(), 320, 240));
        ASSERT_TRUE(m_Gfx);
    }
    void TearDown() override
    {
        // The device goes first, since it was created on the Metal device that the base fixture
        // tears down.
        m_Gfx.reset();
        ResetGraphicsCaps();
        MetalDeviceTest::TearDown();
    }

    // Reads a whole mip level as 32-bit texels, so it suits formats of four bytes per texel. Each
    // side is halved per level but stays at least 1: a 4x4 texture gives 16 texels at level 0 and
    // 4 at level 1.
    std::vector<uint32_t> Level(TextureID id, uint32_t level = 0)
    {
        MetalTexture* texture = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(id));
        EXPECT_TRUE(texture);
        if (!texture)
            return {};
        const uint32_t w = std::max(1u, texture->GetWidth() >> level), h = std::max(1u, texture->GetHeight() >> level);
        std::vector<uint32_t> pixels(size_t(w) * h);
        EXPECT_TRUE(texture->GetBytes(pixels.data(), 0, MetalRegion{{0, 0, 0}, {w, h, 1}}, level, 0));
        return pixels;
    }

    std::unique_ptr<GfxDeviceMetal> m_Gfx;
};

// The cameras learn the window before the device is looked for, so they have it even when none is made.
TEST_F(GfxDeviceMetalTest, CreationLogsTheScreenAndReportsTheCapabilities)
{
    {
        // Static, so that the lambda below can write to it without a capture.
        static float window[2];
        window[0] = window[1] = 0.0f;
        SetMetalWindowRectFunction([](float width, float height) {
            window[0] = width;
            window[1] = height;
        });
        LogCapture log;
        EXPECT_EQ(CreateGfxDeviceMetal(nullptr, 640, 480), nullptr);
        // The callback is taken out again, so devices created by later tests do not call it.
        SetMetalWindowRectFunction(nullptr);
        EXPECT_NE(log.Console().find("Init: screen size 640x480"), std::string::npos);
        // Creation without a Metal device stops before the capabilities are set up, so the values
        // checked below are still those from SetUp.
        EXPECT_EQ(log.Console().find("Initializing Metal device caps"), std::string::npos);
        EXPECT_EQ(window[0], 640.0f);
        EXPECT_EQ(window[1], 480.0f);
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(caps.rendererString, m_Device->GetName());
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_EQ(caps.versionString, "Metal");
    EXPECT_EQ(caps.fixedVersionString, "Metal");
    EXPECT_EQ(caps.driverVersionString, "Metal");
    const struct
    {
        const char* name;
        int value, expected;
    } values[] = {
        {"shader level", caps.shaderLevel, 30},
        {"memory", int(caps.videoMemoryMB * 1000), 128000},
        {"lights", caps.maxLights, 8},
        {"anisotropy", caps.maxAnisotropy, 16},
        {"texture units", caps.maxTexUnits + caps.maxTexCoords + caps.maxTexImageUnits, 48},
        {"texture size", caps.maxTextureSize, 4096},
        {"cube size", caps.maxCubeMapSize, 4096},
        {"render texture size", caps.maxRenderTextureSize, 4096},
        {"targets", caps.maxMRTs, 4},
        {"npot", caps.npotSupport, kNPOTFull},
        {"npot render textures", caps.npotRenderTextures, kNPOTFull},
        {"vendor id", caps.vendorID + caps.rendererID, 0},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value, v.expected) << v.name;
    for (bool flag : {caps.hasAnisoFilter, caps.hasMipLevelBias, caps.hasMipMaxLevel, caps.hasBlendMinMax,
                      caps.has3DTextures, caps.hasRenderToCubemap, caps.hasStencil, caps.hasDepthTextures,
                      caps.hasShadowSamplers, caps.hasDepthStencilTextures, caps.hasSRGB, caps.hasVertexHalfFloat,
                      caps.hasMultiSample})
        EXPECT_TRUE(flag);
    // As on OpenGL ES, directional shadows are read from the map in the lit pass, not collected on the screen.
    EXPECT_FALSE(caps.screenShadowCollect);
    for (int format = 0; format < GraphicsCaps::kTextureFormatSlots; ++format)
    {
        // Twelve slots must be supported: 14, 30 to 33 and 41 to 47. Slot 9 is tested for the
        // opposite, since `listed` is false there, and the remaining slots are not checked.
        const bool listed = format == 14 || (format >= 30 && format <= 33) || (format >= 41 && format <= 47);
        if (listed || format == 9)
        {
            EXPECT_EQ(caps.supportsTextureFormat[format], listed) << format;
        }
    }
    for (int format = 0; format <= 19; ++format)
        if (format != 7 && format != 9 && format != 10)
        {
            EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
        }
    EXPECT_EQ(m_Gfx->GetRenderer(), kGfxRendererMetal);
    EXPECT_FALSE(m_Gfx->UsesGLConventions());
    EXPECT_EQ(m_Gfx->GetDefaultRenderTextureFormat(), kRTFormatARGB32); // the shared answers, 0 and 2
    EXPECT_EQ(m_Gfx->GetDefaultHDRRenderTextureFormat(), kRTFormatARGBHalf);
    // Render textures are drawn upside down (GfxDeviceMetalSceneImages.RenderTexture shows them sampled).
    EXPECT_FALSE(m_Gfx->UsesBottomLeftRenderTargets());
    // The back buffer's handles are the addresses of records inside the device, so they stay the
    // same while the textures behind them change from frame to frame.
    EXPECT_EQ(m_Gfx->GetBackBufferColorSurface(), HandleFromMetalSurface(&m_Gfx->GetBackBufferColor()));
    EXPECT_EQ(m_Gfx->GetBackBufferDepthSurface(), HandleFromMetalSurface(&m_Gfx->GetBackBufferDepth()));
    EXPECT_EQ(m_Gfx->GetNativeDevicePointer(), m_Device.Get());
}

TEST_F(GfxDeviceMetalTest, TheConstantBuffersAreMadeAtConstruction)
{
    float ones[4];
    std::memcpy(ones, m_Gfx->GetDefaultAttributeBuffer()->Contents(), sizeof ones);
    // Sixteen bytes are four floats, all 1.0. This is the value a shader input gets when the draw
    // supplies no data for it.
    EXPECT_EQ(m_Gfx->GetDefaultAttributeBuffer()->Length(), 16u);
    for (float v : ones)
        EXPECT_EQ(v, 1.0f);
    // 32768 bytes are room for 1024 fog records of 32 bytes each; the fog test below goes once
    // round it.
    EXPECT_EQ(m_Gfx->GetFogBuffer()->Length(), 32768u);
    EXPECT_EQ(m_Gfx->GetFogBuffer()->GetLabel(), "FogConstantBuffer");
    EXPECT_EQ(m_Gfx->GetFogBufferOffset(), 0u);
}

TEST_F(GfxDeviceMetalTest, ProjectionsMapDepthToZeroToWAndFlipYWhenInverted)
{
    Matrix4x4f m;
    // The elements are 1 to 16, all different, so an element taken from the wrong place shows up
    // as a wrong number.
    for (int i = 0; i < 16; ++i)
        m[i] = float(i + 1);
    for (bool invert : {false, true})
    {
        m_Gfx->SetInvertProjectionMatrix(invert);
        m_Gfx->SetProjectionMatrix(m);
        const Matrix4x4f& d = m_Gfx->GetDeviceProjectionMatrix();
        // The matrix handed in is returned unchanged; the conversion affects the device's own
        // copy.
        EXPECT_EQ(m_Gfx->GetProjectionMatrix()[6], m[6]);
        for (int column = 0; column < 4; ++column)
        {
            // The matrix is stored by columns, so rows 1 and 2 of a column are y and z, and z + 1
            // is w. In column 0, y is 2 and becomes -2 when inverted, and z becomes (3 + 4) / 2 =
            // 3.5.
            const int y = 4 * column + 1, z = 4 * column + 2;
            EXPECT_EQ(d[y], invert ? -m[y] : m[y]) << invert << column;
            EXPECT_EQ(d[z], (m[z] + m[z + 1]) / 2) << invert << column;
            EXPECT_EQ(d[4 * column], m[4 * column]);
            EXPECT_EQ(d[z + 1], m[z + 1]);
        }
    }
    // Switching the inversion afterwards flips the device projection's Y scale and translation and the sign.
    m_Gfx->SetInvertProjectionMatrix(false);
    // The loop ended with the inversion on, so element 5 was -6. Switching it off has to bring
    // back 6 without the projection being set again.
    EXPECT_EQ(m_Gfx->GetDeviceProjectionMatrix()[5], m[5]);
    EXPECT_EQ(m_Gfx->GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, 1.0f);
}

TEST_F(GfxDeviceMetalTest, RepeatedStatesRaiseTheirChangedFlagsOnce)
{
    RasterStateDesc rasterDesc;
    DeviceRasterState* raster = m_Gfx->CreateRasterState(rasterDesc);
    // Equal descriptions give the same pointer. Setting a state can therefore be recognised as a
    // repeat by comparing addresses, which the rows below rely on.
    EXPECT_EQ(m_Gfx->CreateRasterState(rasterDesc), raster);
    rasterDesc.cullMode = kCullFront;
    EXPECT_NE(m_Gfx->CreateRasterState(rasterDesc), raster);
    DeviceStencilState* stencil = m_Gfx->CreateStencilState(StencilStateDesc());
    const struct
    {
        const char* name;
        std::function<void()> set;
        bool raster, depthStencil;
    } rows[] = {
        {"raster", [&] { m_Gfx->SetRasterState(raster); }, true, false},
        {"wireframe", [&] { m_Gfx->SetWireframe(true); }, true, false},
        {"user backface", [&] { m_Gfx->SetUserBackfaceMode(true); }, true, false},
        {"backface", [&] { m_Gfx->SetNormalizationBackface(kNormalizationFull, true); }, true, false},
        {"depth", [&] { m_Gfx->SetDepthState(m_Gfx->CreateDepthState(DepthStateDesc())); }, false, true},
        {"stencil", [&] { m_Gfx->SetStencilState(stencil, 3); }, false, true},
    };
    // The rows run one after the other on the same device, so each has to change something the
    // earlier rows left. The setter then runs a second time, and neither flag may rise for the
    // repeat.
    for (const auto& row : rows)
    {
        m_Gfx->ClearStateChangedFlags();
        row.set();
        EXPECT_EQ(m_Gfx->IsRasterStateChanged(), row.raster) << row.name;
        EXPECT_EQ(m_Gfx->IsDepthStencilStateChanged(), row.depthStencil) << row.name;
        m_Gfx->ClearStateChangedFlags();
        row.set();
        EXPECT_FALSE(m_Gfx->IsRasterStateChanged() || m_Gfx->IsDepthStencilStateChanged()) << row.name;
    }
    // The same stencil state with another reference value, 4 after 3, still counts as a change.
    m_Gfx->SetStencilState(stencil, 4);
    EXPECT_TRUE(m_Gfx->IsDepthStencilStateChanged());
    m_Gfx->InvalidateState();
    // Invalidating raises both flags although no setter was called, so the next draw applies
    // everything again.
    EXPECT_TRUE(m_Gfx->IsRasterStateChanged() && m_Gfx->IsDepthStencilStateChanged());
}

TEST_F(GfxDeviceMetalTest, FogRecordsAreWrittenOnChangeAndWrapAt1024)
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    // Start and end are equal, so the range of the linear fog is zero. The two linear terms come
    // out as 0 instead of a division by zero.
    fog.start = fog.end = 5.0f;
    fog.density = 0.5f;
    fog.color[0] = 0.5f;
    fog.color[3] = 1.0f;
    m_Gfx->EnableFog(fog);
    const Vector4f& params = m_Gfx->GetBuiltinParamValues().GetVectorParam(kShaderVecGlesFogParams);
    // `params` is a reference into the device's values, so the later checks through it see each
    // new EnableFog call.
    EXPECT_FLOAT_EQ(params.x, 0.5f * 1.2011224f);
    EXPECT_FLOAT_EQ(params.y, 0.5f * 1.442695f);
    EXPECT_EQ(params.z, 0.0f);
    EXPECT_EQ(params.w, 0.0f);
    // The first change moves on by one record before writing, so the record stands at byte 32 and
    // not at 0.
    EXPECT_EQ(m_Gfx->GetFogBufferOffset(), 32u);
    const uint8_t* record = static_cast<const uint8_t*>(m_Gfx->GetFogBuffer()->Contents()) + 32;
    float written[4];
    uint16_t color[4];
    std::memcpy(written, record, sizeof written);
    // A record begins with the four parameters as floats, 16 bytes, followed by the colour as four
    // half floats.
    std::memcpy(color, record + 16, sizeof color);
    EXPECT_FLOAT_EQ(written[1], params.y);
    EXPECT_EQ(color[0], 0x3800); // 0.5 in half precision
    EXPECT_EQ(color[3], 0x3C00);
    m_Gfx->EnableFog(fog);
    // The same fog again writes no record, so the offset stays.
    EXPECT_EQ(m_Gfx->GetFogBufferOffset(), 32u);

    fog.end = 15.0f;
    m_Gfx->EnableFog(fog);
    // With start 5 and end 15 the range is 10: the factor is -1 / 10 = -0.1 and the offset 15 / 10
    // = 1.5, which gives 1 at distance 5 and 0 at 15.
    EXPECT_FLOAT_EQ(params.z, -0.1f);
    EXPECT_FLOAT_EQ(params.w, 1.5f);
    // Two records are written by now. Another 1022, each with a density that differs from the one
    // before, make 1024, and 1024 x 32 = 32768 is the buffer's length, so the offset is back at 0.
    for (int i = 0; i < 1022; ++i)
    {
        fog.density = float(i);
        m_Gfx->EnableFog(fog);
    }
    EXPECT_EQ(m_Gfx->GetFogBufferOffset(), 0u);
    m_Gfx->DisableFog();
    EXPECT_EQ(m_Gfx->GetFogParams().mode, kFogDisabled);
    EXPECT_EQ(m_Gfx->GetFogParams().density, 0.0f);
}

TEST_F(GfxDeviceMetalTest, LightsAndMaterialFollowTheFixedFunctionRules)
{
    GfxVertexLight light;
    light.color[0] = 1.0f;
    for (int i = 0; i < 8; ++i)
        m_Gfx->SetLight(i, light);
    m_Gfx->SetLight(8, light); // past the maximum: ignored
    // Switches off the lights from index 3 up. Lights 0 to 2 keep their red, and 3 to 7 get a
    // black colour and a position with z = 1.
    m_Gfx->DisableLights(3);
    const BuiltinShaderParamValues& values = m_Gfx->GetBuiltinParamValues();
    for (int i = 0; i < 8; ++i)
    {
        const Vector4f& color = values.GetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightColor0 + i));
        const Vector4f& position = values.GetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightPosition0 + i));
        EXPECT_EQ(color.x, i < 3 ? 1.0f : 0.0f) << i;
        if (i >= 3)
        {
            EXPECT_EQ(position.z, 1.0f) << i;
        }
    }
    m_Gfx->SetBlendState(m_Gfx->CreateBlendState(BlendStateDesc()), 0.25f);
    const Vector4f& reference = values.GetVectorParam(kShaderVecGlesAlphaTestReference);
    // The reference value is spread over all four components, so 4 x 0.25 adds up to 1.
    EXPECT_EQ(reference.x + reference.y + reference.z + reference.w, 1.0f);
}

TEST_F(GfxDeviceMetalTest, ImmediateModeStoresColourBytesAndCutsLongBatches)
{
    // Each channel meets a different edge case: 2 is cut to 255, -1 to 0, 0.5 x 255 = 127.5 is
    // rounded to 128, and a value that is not a number becomes 0.
    m_Gfx->ImmediateColor(2.0f, -1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN());
    const uint8_t* color = m_Gfx->GetCurrentImmediateVertex().color;
    EXPECT_EQ(color[0], 255);
    EXPECT_EQ(color[1], 0);
    EXPECT_EQ(color[2], 128);
    EXPECT_EQ(color[3], 0);

    m_Gfx->ImmediateBegin(kPrimitiveTriangles);
    // The batch is cut while vertices are still coming in. 2046 is 682 whole triangles, so the cut
    // does not split one, and the remaining 954 vertices (318 triangles) wait for ImmediateEnd.
    for (int i = 0; i < 3000; ++i)
        m_Gfx->ImmediateVertex(float(i), 0, 0);
    EXPECT_EQ(m_Gfx->GetImmediateBatchCount(), 1);
    EXPECT_EQ(m_Gfx->GetLastImmediateBatchVertices(), 2046);
    m_Gfx->ImmediateEnd();
    EXPECT_EQ(m_Gfx->GetImmediateBatchCount(), 2);
    EXPECT_EQ(m_Gfx->GetLastImmediateBatchVertices(), 954);
    m_Gfx->ImmediateEnd(); // empty: nothing drawn
    EXPECT_EQ(m_Gfx->GetImmediateBatchCount(), 2);

    LogCapture log;
    // Unit 4 is one past the last. It is reported in the log and the call goes no further than
    // that, while unit 3 is accepted.
    m_Gfx->ImmediateTexCoord(4, 1, 2, 3);
    EXPECT_TRUE(log.ContainsPart("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
    m_Gfx->ImmediateTexCoord(3, 1, 2, 3);
    EXPECT_EQ(m_Gfx->GetCurrentImmediateVertex().texCoords[3][2], 3.0f);
}

TEST_F(GfxDeviceMetalTest, TextureTransformsSetTheCoordinateSources)
{
    // Element 11 is 1, so in this column order the bottom row is (0, 0, 1, 1) and not (0, 0, 0,
    // 1). The divisor then depends on the third coordinate, which makes the transform projective.
    const float projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    const struct
    {
        int texGen;
        bool fromPosition, fromNormal;
    } rows[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, false}, {4, false, true}, {5, false, true}};
    for (const auto& row : rows)
    {
        // All rows use unit 1, so each replaces the one before. The device-wide answers must
        // therefore fall back too: row 1 turns the normal source on and row 2 has to turn it off
        // again.
        m_Gfx->SetTextureTransform(1, kTexDim2D, row.texGen, false, projective);
        const MetalTextureUnit& unit = m_Gfx->GetTextureUnit(1);
        EXPECT_EQ(unit.coordinatesFromPosition, row.fromPosition) << row.texGen;
        EXPECT_EQ(unit.coordinatesFromNormal, row.fromNormal) << row.texGen;
        EXPECT_TRUE(unit.projected);
        EXPECT_EQ(m_Gfx->AnyTexCoordFromPosition(), row.fromPosition) << row.texGen;
        EXPECT_EQ(m_Gfx->AnyTexCoordFromNormal(), row.fromNormal) << row.texGen;
    }
    // The fourth argument marks the matrix as identity, and it outweighs the matrix itself: the
    // same projective values no longer count as projected.
    m_Gfx->SetTextureTransform(1, kTexDim2D, 0, true, projective);
    EXPECT_FALSE(m_Gfx->GetTextureUnit(1).projected);
    EXPECT_TRUE(m_Gfx->GetTextureUnit(1).identityMatrix);
}

TEST_F(GfxDeviceMetalTest, TextureUploadsWriteEveryLevelAndReuploadsOfAnotherSizeMakeANewTexture)
{
    const TextureID id(41);
    // 4x4 and 2x2 levels of ARGB32 (bytes A, R, G, B), handed to the GPU as RGBA.
    std::vector<uint8_t> data;
    // Twenty texels, the 4x4 level followed directly by the 2x2 level, 80 bytes in all. Red is 10
    // in the first level and 20 in the second, so a level read from the wrong place is noticed.
    for (int i = 0; i < 16 + 4; ++i)
        data.insert(data.end(), {255, uint8_t(i < 16 ? 10 : 20), 30, 40});
    m_Gfx->UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 4, 4, TextureFormat::ARGB32, 2, 0, 0, 0, 0);
    // The bytes A, R, G, B = 255, 10, 30, 40 are stored as R, G, B, A = 0A 1E 28 FF, which a
    // little-endian read turns into 0xFF281E0A. The second level has red 20, hence 14 at the end.
    EXPECT_EQ(Level(id, 0)[5], 0xFF281E0Au);
    EXPECT_EQ(Level(id, 1)[3], 0xFF281E14u);
    // After the second upload this pointer serves as an address to compare and must not be
    // followed, since the id has moved on to another texture.
    MetalTexture* first = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(id));

    // The same id again at 8x8 with one level: a texture of that size, all of it written.
    std::vector<uint8_t> larger(8 * 8 * 4, 0x7F);
    m_Gfx->UploadTexture2D(id, kTexDim2D, larger.data(), int(larger.size()), 8, 8, TextureFormat::RGBA32, 1, 0, 0, 0,
                           0);
    MetalTexture* second = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(id));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetWidth(), 8u);
    EXPECT_EQ(Level(id)[63], 0x7F7F7F7Fu);

    // A sub-image in ARGB32 is converted like a whole upload.
    const uint8_t pixel[4] = {255, 1, 2, 3};
    // One texel at (7, 7) of an 8x8 texture is element 7 x 8 + 7 = 63. Element 62 beside it must
    // keep its old bytes.
    m_Gfx->UploadTextureSubData2D(id, pixel, 4, 0, 7, 7, 1, 1, TextureFormat::ARGB32, 0);
    EXPECT_EQ(Level(id)[63], 0xFF030201u);
    EXPECT_EQ(Level(id)[62], 0x7F7F7F7Fu);

    m_Gfx->DeleteTexture(id);
    // A deleted id answers 0, the same as an id that has no texture.
    EXPECT_EQ(m_Gfx->GetNativeTextureID(id), 0);
}

TEST_F(GfxDeviceMetalTest, SubImagesWriteTheLevelTheyAreGiven)
{
    const TextureID id(42);
    // 64 bytes for the 4x4 level and 16 for the 2x2 level, all zero, so anything else found later
    // came from the sub-image.
    std::vector<uint8_t> data(4 * 4 * 4 + 2 * 2 * 4, 0);
    m_Gfx->UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 4, 4, TextureFormat::RGBA32, 2, 0, 0, 0, 0);
    const uint32_t level1[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
    // The fourth argument is the level. The 2x2 block covers level 1 completely, and level 0 must
    // stay zero.
    m_Gfx->UploadTextureSubData2D(id, reinterpret_cast<const uint8_t*>(level1), 16, 1, 0, 0, 2, 2,
                                  TextureFormat::RGBA32, 0);
    EXPECT_EQ(Level(id, 1)[3], 0x44444444u);
    EXPECT_EQ(Level(id, 0)[0], 0u);
    LogCapture log;
    // The texture has levels 0 and 1, so level 5 is refused with a message in the log.
    m_Gfx->UploadTextureSubData2D(id, reinterpret_cast<const uint8_t*>(level1), 16, 5, 0, 0, 2, 2,
                                  TextureFormat::RGBA32, 0);
    EXPECT_TRUE(log.ContainsPart("no mip level 5"));
}

TEST_F(GfxDeviceMetalTest, AnOversizedTextureBecomesTheGreyBluePixel)
{
    const TextureID id(43);
    // One row of 8192 texels exceeds the maximum size of 4096 that the capabilities report. The
    // upload does not fail without a trace: the id gets a 1x1 texture with a colour that stands
    // out.
    std::vector<uint8_t> data(8192 * 4, 0);
    m_Gfx->UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 8192, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    const std::vector<uint32_t> pixels = Level(id);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0], 0xFFFF8080u); // R 128, G 128, B 255, A 255
}

TEST_F(GfxDeviceMetalTest, CubesAndVolumesUploadEveryFaceAndSlice)
{
    const TextureID cube(44), volume(45);
    std::vector<uint32_t> faces;
    // Each face has four texels filled with its number plus one, so face 0 holds 01 in each byte
    // and face 5 holds 06. The upload gets 16 bytes as the size of one face.
    for (uint32_t face = 0; face < 6; ++face)
        faces.insert(faces.end(), 4, 0x01010101u * (face + 1));
    m_Gfx->UploadTextureCube(cube, reinterpret_cast<const uint8_t*>(faces.data()), int(faces.size() * 4), 16, 2,
                             TextureFormat::RGBA32, 1, 0, 0);
    MetalTexture* texture = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(cube));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetTextureType(), kMetalTextureTypeCube);
    uint32_t texel = 0;
    // The last argument chooses the cube face, and 5 is the sixth.
    EXPECT_TRUE(texture->GetBytes(&texel, 0, MetalRegion{{1, 1, 0}, {1, 1, 1}}, 0, 5));
    EXPECT_EQ(texel, 0x06060606u);

    const uint32_t slices[2] = {0xAAAAAAAAu, 0xBBBBBBBBu};
    m_Gfx->UploadTexture3D(volume, reinterpret_cast<const uint8_t*>(slices), 8, 1, 1, 2, TextureFormat::RGBA32, 1, 0);
    texture = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(volume));
    ASSERT_TRUE(texture);
    // In a volume the slice is part of the region: origin z = 1 picks the second one, and the
    // slice argument stays 0.
    EXPECT_TRUE(texture->GetBytes(&texel, 0, MetalRegion{{0, 0, 1}, {1, 1, 1}}, 0, 0));
    EXPECT_EQ(texel, 0xBBBBBBBBu);
}

TEST_F(GfxDeviceMetalTest, NativeTexturesAreRegisteredAndUnregistered)
{
    MetalRef<MetalTexture> native = NewTexture(kMetalPixelFormatBGRA8Unorm, 4, 4);
    const TextureID id(46);
    // The native id is the texture's address passed as an integer, and reading it back gives the
    // same number.
    m_Gfx->UpdateTextureFromNative(id, intptr_t(native.Get()));
    EXPECT_EQ(m_Gfx->GetNativeTextureID(id), intptr_t(native.Get()));
    m_Gfx->SetTextureName(id, "camera");
    // The name goes onto the caller's own texture as its label; no copy is made.
    EXPECT_EQ(native->GetLabel(), "camera");
    m_Gfx->UnregisterNativeTexture(id);
    EXPECT_EQ(m_Gfx->GetNativeTextureID(id), 0);
    // After unregistering, the test's own reference is the last one, so the device has given back
    // any it took.
    EXPECT_EQ(native->GetReferenceCount(), 1);
}

// Every id the placeholder stands in for shares the one 4 x 4 texture of zeros, sampled bilinear and clamped; an
// upload to such an id gets a texture of its own and leaves the placeholder as it was for the others.
TEST_F(GfxDeviceMetalTest, ThePlaceholderIsSharedAndAnUploadReplacesIt)
{
    const TextureID first(47), second(48);
    m_Gfx->SetPlaceholderTexture(first);
    m_Gfx->SetPlaceholderTexture(second);
    auto* placeholder = reinterpret_cast<MetalTexture*>(m_Gfx->GetNativeTextureID(first));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(m_Gfx->GetNativeTextureID(second), intptr_t(placeholder));
    EXPECT_EQ(placeholder->GetPixelFormat(), kMetalPixelFormatBGRA8Unorm);
    EXPECT_EQ(placeholder->GetWidth(), 4u);
    EXPECT_EQ(placeholder->GetMipmapLevelCount(), 1u);
    EXPECT_EQ(Level(first), std::vector<uint32_t>(16, 0u));
    // The sampling settings belong to the id's entry in the table and not to the texture that the
    // ids share.
    const MetalTextureEntry* entry = m_Gfx->GetTextureTable().Find(first);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->filter, 1);
    EXPECT_EQ(entry->wrap, 1);
    EXPECT_EQ(entry->anisotropy, 1);
    EXPECT_EQ(entry->flags, 0);

    const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
    m_Gfx->UploadTexture2D(first, kTexDim2D, white.data(), int(white.size()), 4, 4, TextureFormat::BGRA32, 1, 0, 0, 0,
                           0);
    // The upload may not write into the shared texture, or `second` would turn white along with
    // `first`.
    EXPECT_NE(m_Gfx->GetNativeTextureID(first), intptr_t(placeholder));
    EXPECT_EQ(Level(first), std::vector<uint32_t>(16, 0xFFFFFFFFu));
    EXPECT_EQ(Level(second), std::vector<uint32_t>(16, 0u));
    m_Gfx->DeleteTexture(second);
    EXPECT_EQ(m_Gfx->GetNativeTextureID(second), 0);
}

TEST_F(GfxDeviceMetalTest, VertexBuffersKeepTheirStreamsAndReportTheirSize)
{
    VBO* vbo = m_Gfx->CreateVBO();
    // 100 vertices of 12 + 8 bytes. The streams follow each other and are not interleaved: stream
    // 1 starts at byte 1200, after 100 x 12.
    std::vector<uint8_t> bytes(100 * 20, 0x5A);
    VertexBufferData data;
    data.streams[0].stride = 12;
    data.streams[1].stride = 8;
    data.streams[1].offset = 1200;
    data.streams[1].channelMask = 1u << 3;
    data.buffer = bytes.data();
    data.bufferSize = uint32_t(bytes.size());
    data.vertexCount = 100;
    vbo->UpdateVertexData(data);
    std::vector<uint16_t> indices(300, 1);
    vbo->UpdateIndexData(indices.data(), 300);
    // 2000 bytes of vertices and 300 indices of 2 bytes make 2600.
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 2600);
    auto* metal = static_cast<MetalVBO*>(vbo);
    // Each stream's stride has a byte of its own, stream 0 in the lowest: 12 + 8 x 256 = 2060.
    EXPECT_EQ(metal->GetPackedStrides(), 12u | (8u << 8));
    VertexStreamData stream;
    ASSERT_TRUE(vbo->MapVertexStream(stream, 1));
    EXPECT_EQ(stream.stride, 8u);
    EXPECT_EQ(stream.channelMask, 1u << 3);
    // Stream 1 is 100 x 8 = 800 bytes long, so 799 is its last byte. The mapped pointer counts
    // from the start of the stream and not of the whole buffer.
    EXPECT_EQ(static_cast<uint8_t*>(stream.buffer)[799], 0x5A);
    {
        LogCapture log;
        // Stream 2 was given no data, so there is nothing to map: the call answers false and logs
        // it.
        EXPECT_FALSE(vbo->MapVertexStream(stream, 2));
        EXPECT_TRUE(log.Console().find("metal: attempt to map null vertex buffer") != std::string::npos);
    }
    m_Gfx->DeleteVBO(vbo);

    // Without index data nothing is drawn, and nothing said.
    VBO* empty = m_Gfx->CreateVBO();
    LogCapture log;
    empty->DrawVBO(VertexChannelMap(), 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_TRUE(log.Console().empty());
    m_Gfx->DeleteVBO(empty);
}

TEST_F(GfxDeviceMetalTest, DynamicChunksWithoutVerticesAreNotDrawn)
{
    DynamicVBO& dynamic = m_Gfx->GetDynamicVBO();
    // The cast reaches the vertex ring, whose offset shows whether a released chunk used up its
    // space.
    auto& rings = static_cast<DynamicMetalVBO&>(dynamic);
    void* vertices = nullptr;
    void* indices = nullptr;
    const struct
    {
        DynamicVBO::RenderMode mode;
        uint32_t vertices, indices;
        bool drawn;
    } rows[] = {
        {DynamicVBO::kDrawIndexedTriangles, 0, 3, false},
        {DynamicVBO::kDrawIndexedTriangles, 3, 0, false},
        {DynamicVBO::kDrawIndexedTriangles, 3, 3, true},
        {DynamicVBO::kDrawTriangleStrip, 4, 0, true},
        {DynamicVBO::kDrawQuads, 4, 0, true},
    };
    for (const auto& row : rows)
    {
        const size_t before = rings.GetVertexRing().offset;
        // Channel mask 1 asks for positions alone, three floats or 12 bytes. Room is requested for
        // 4 vertices and 6 indices, but the modes without indices get a null index pointer.
        ASSERT_TRUE(dynamic.GetChunk(1u, 4, 6, row.mode, &vertices, &indices));
        EXPECT_EQ(indices != nullptr, row.mode == DynamicVBO::kDrawIndexedTriangles);
        EXPECT_EQ(dynamic.GetLastChunkStride(), 12u);
        // The counts given here are what was really filled in and may be smaller than the request.
        // An indexed chunk needs both vertices and indices, while strips and quads need vertices
        // alone.
        dynamic.ReleaseChunk(row.vertices, row.indices);
        // After a chunk that was left out the channel mask reads 0, which serves as the sign that
        // nothing was drawn.
        EXPECT_EQ(dynamic.GetLastChunkChannelMask() != 0, row.drawn) << row.mode << " " << row.vertices;
        // A drawn chunk moves the ring on by 64 bytes, whether it used 3 vertices (36 bytes) or 4
        // (48 bytes). A skipped one leaves the offset alone, so its space is used again.
        EXPECT_EQ(rings.GetVertexRing().offset, row.drawn ? before + 64 : before) << row.mode;
    }
}

// Render passes: targets, clears as load actions, resolve and read-back.
class GfxDeviceMetalPassTest : public GfxDeviceMetalTest
{
protected:
    // Makes a square colour surface and notes it for TearDown, so tests need not destroy what they
    // create. Without an id the surface's texture is not registered under one.
    RenderSurfaceHandle Color(int size, int samples = 1, RenderTextureFormat format = kRTFormatARGB32,
                              TextureID id = TextureID())
    {
        RenderSurfaceHandle s = m_Gfx->CreateRenderColorSurface(id, size, size, samples, 0, kTexDim2D, format, 0);
        EXPECT_TRUE(s);
        m_Surfaces.push_back(s);
        return s;
    }
    RenderSurfaceHandle Depth(int size, int samples = 1)
    {
        RenderSurfaceHandle s = m_Gfx->CreateRenderDepthSurface(TextureID(), size, size, samples, kTexDim2D, 2, 0);
        m_Surfaces.push_back(s);
        return s;
    }
    void TearDown() override
    {
        // The surfaces are destroyed while the device still exists, since the base TearDown frees
        // it.
        for (RenderSurfaceHandle& s : m_Surfaces)
            m_Gfx->DestroyRenderSurface(s);
        GfxDeviceMetalTest::TearDown();
    }
    // The BGRA texel at (x, y) counted from the bottom-left, as the engine reads it.
    uint32_t ReadTexel(RenderSurfaceHandle surface, int x, int y)
    {
        std::vector<uint8_t> pixels;
        TextureFormat format;
        EXPECT_TRUE(ReadPixelsMetal(*m_Gfx, *MetalSurfaceFromHandle(surface), x, y, 1, 1, pixels, format));
        uint32_t texel = 0;
        // At most four bytes are taken, and a smaller texel leaves the upper bytes of the result
        // 0. Larger texels, such as half floats, are read by ReadPixelsMetal directly.
        std::memcpy(&texel, pixels.data(), std::min<size_t>(4, pixels.size()));
        return texel;
    }

    std::vector<RenderSurfaceHandle> m_Surfaces;
};

TEST_F(GfxDeviceMetalPassTest, AClearThatComesFirstOpensThePassAndAClearWithinItClearsAgain)
{
    RenderSurfaceHandle color = Color(16), depth = Depth(16);
    m_Gfx->SetRenderTarget(color, depth, 0, 0);
    // Setting targets merely records them. The pass opens with the clear below, which can then be
    // part of opening it.
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassTargetsSet);
    int viewport[4];
    m_Gfx->GetViewport(viewport);
    // A new target also sets the viewport to its full size.
    EXPECT_EQ(viewport[2], 16);
    const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    m_Gfx->Clear(7, red, 1.0f, 0);
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassOpen);
    // Memory order is blue, green, red, alpha, so opaque red reads 0xFFFF0000 and opaque blue
    // 0xFF0000FF.
    EXPECT_EQ(ReadTexel(color, 3, 3), 0xFFFF0000u);
    // Setting the same targets again changes nothing; reading ended the pass, so the next clear starts one.
    const int changes = m_Gfx->GetFrameStats().GetCounters().renderTargetChanges;
    m_Gfx->SetRenderTarget(color, depth, 0, 0);
    MetalEnsureRenderPass(*m_Gfx);
    m_Gfx->SetRenderTarget(color, depth, 0, 0);
    // The two calls and the pass opened between them add one change in all: targets that are
    // already active in an open pass are not counted again.
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().renderTargetChanges, changes + 1);
    m_Gfx->Clear(1, blue, 1.0f, 0);
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassOpen);
    EXPECT_EQ(ReadTexel(color, 0, 15), 0xFF0000FFu);
}

// Clears with nothing between them make one pass (a depth-only camera that draws nothing, then one that clears
// everything): the later clear takes the place of the unused pass, which keeps what the earlier clear did to the
// attachments the later one leaves; the first use makes the encoder, and a pass that only clears still clears.
TEST_F(GfxDeviceMetalPassTest, ClearsWithNothingBetweenThemMakeOnePass)
{
    RenderSurfaceHandle color = Color(8), other = Color(8);
    m_Gfx->SetRenderTarget(color, nullptr, 0, 0);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    m_Gfx->Clear(1, red, 1.0f, 0);
    EXPECT_TRUE(m_Gfx->IsPassPending());
    EXPECT_EQ(m_Gfx->GetRenderEncoder(), nullptr);
    // Mask 6 lacks the colour bit, so its green is not used. The red of the earlier clear, which
    // has not been carried out yet, has to survive into the merged pass.
    m_Gfx->Clear(6, green, 1.0f, 0);
    EXPECT_TRUE(m_Gfx->IsPassPending());
    // The encoder is made here, on first use, and the pending clears go into it.
    MetalEnsureRenderPass(*m_Gfx);
    EXPECT_FALSE(m_Gfx->IsPassPending());
    EXPECT_NE(m_Gfx->GetRenderEncoder(), nullptr);
    EXPECT_EQ(ReadTexel(color, 2, 2), 0xFFFF0000u);

    m_Gfx->Clear(1, green, 1.0f, 0);
    m_Gfx->Clear(1, blue, 1.0f, 0);
    EXPECT_TRUE(m_Gfx->IsPassPending());
    // Changing the target has to carry out the pending pass first, or both clears would be lost.
    // The second colour replaced the first, so blue is what remains.
    m_Gfx->SetRenderTarget(other, nullptr, 0, 0);
    EXPECT_EQ(ReadTexel(color, 1, 1), 0xFF0000FFu);
}

// Presenting ends the frame's pass (a clear still pending is done) before the shell takes the frame.
TEST_F(GfxDeviceMetalPassTest, PresentingEndsTheOpenPass)
{
    RenderSurfaceHandle color = Color(8);
    m_Gfx->SetRenderTarget(color, nullptr, 0, 0);
    const float green[4] = {0, 1, 0, 1};
    m_Gfx->Clear(1, green, 1.0f, 0);
    EXPECT_TRUE(m_Gfx->IsPassPending());
    // No draw follows the clear, so the green below shows that presenting carried out a pass that
    // had not yet been given an encoder.
    m_Gfx->PresentToScreen();
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassEnded);
    EXPECT_EQ(m_Gfx->GetRenderEncoder(), nullptr);
    EXPECT_EQ(ReadTexel(color, 4, 4), 0xFF00FF00u);
}

TEST_F(GfxDeviceMetalPassTest, APassAfterTheEndWithoutNewTargetsLoadsTheLastOnes)
{
    RenderSurfaceHandle color = Color(8);
    m_Gfx->SetRenderTarget(color, nullptr, 0, 0);
    const float green[4] = {0, 1, 0, 1};
    m_Gfx->Clear(1, green, 1.0f, 0);
    MetalEndRenderPass(*m_Gfx);
    // Ending the pass leaves no active target, although the device remembers the last ones for the
    // next pass.
    EXPECT_EQ(m_Gfx->GetActiveRenderColorSurface(0), nullptr);
    // With no new target set, the pass opens on the remembered surface and loads what it holds.
    // Had it cleared or discarded, the green would be gone.
    MetalEnsureRenderPass(*m_Gfx);
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassOpen);
    EXPECT_EQ(m_Gfx->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(ReadTexel(color, 7, 7), 0xFF00FF00u);
}

TEST_F(GfxDeviceMetalPassTest, MultisampledTargetsResolveAndReadBackTheResolvedTexture)
{
    RenderSurfaceHandle color = Color(8, 4), depth = Depth(8, 4);
    EXPECT_EQ(MetalSurfaceFromHandle(color)->samples, 4);
    // A multisampled surface carries a second texture beside the first, since multisampled
    // contents have to be resolved into a single-sampled texture before they can be read.
    ASSERT_TRUE(MetalSurfaceFromHandle(color)->second);
    m_Gfx->SetRenderTarget(color, depth, 0, 0);
    const float color4[4] = {0, 1, 1, 1};
    m_Gfx->Clear(3, color4, 1.0f, 0);
    EXPECT_EQ(ReadTexel(color, 1, 1), 0xFF00FFFFu);
    // Two samples become the four the driver offers.
    RenderSurfaceHandle two = Color(8, 2);
    EXPECT_EQ(MetalSurfaceFromHandle(two)->samples, 4);
}

TEST_F(GfxDeviceMetalPassTest, ReadBackCountsRowsFromTheBottomAndScreenshotsComeOutTopRowLast)
{
    RenderSurfaceHandle color = Color(4);
    MetalTexture& texture = *MetalSurfaceFromHandle(color)->texture;
    // Texture row r (top first) holds the value r + 1 in every byte.
    for (uint32_t r = 0; r < 4; ++r)
    {
        // Written straight into the texture, with no pass involved, so the row order is known
        // without relying on drawing.
        const uint32_t row[4] = {0x01010101u * (r + 1), 0x01010101u * (r + 1), 0x01010101u * (r + 1),
                                 0x01010101u * (r + 1)};
        ASSERT_TRUE(texture.ReplaceRegion(MetalRegion{{0, r, 0}, {4, 1, 1}}, 0, 0, row, 16, 0));
    }
    // Row 0 from the bottom is texture row 3 and holds 4, and row 3 from the bottom is texture row
    // 0 and holds 1.
    EXPECT_EQ(ReadTexel(color, 0, 0), 0x04040404u);
    EXPECT_EQ(ReadTexel(color, 0, 3), 0x01010101u);
    m_Gfx->SetRenderTarget(color, nullptr, 0, 0);
    uint8_t image[4 * 2 * 4];
    ImageReference destination(4, 2, 16, TextureFormat::BGRA32, image);
    // Reads two rows starting at row 1 from the bottom. These are texture rows 2 and 1 with the
    // values 3 and 2, and 16 bytes is the length of one row in the image.
    ASSERT_TRUE(m_Gfx->ReadbackImage(destination, 0, 1, 4, 2, 0, 0));
    // Rows 1 and 2 from the bottom, the upper one last.
    EXPECT_EQ(image[0], 3);
    EXPECT_EQ(image[16], 2);
    // Reading ended any pass but left the targets set, so drawing can go on without setting them
    // again.
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassTargetsSet);
}

TEST_F(GfxDeviceMetalPassTest, GrabsCopyOrConvertIntoTheDestination)
{
    RenderSurfaceHandle source = Color(8), same = Color(8), half = Color(8, 1, kRTFormatARGBHalf);
    m_Gfx->SetRenderTarget(source, nullptr, 0, 0);
    const float orange[4] = {1, 0.5f, 0, 1};
    m_Gfx->Clear(1, orange, 1.0f, 0);
    m_Gfx->GrabIntoRenderTexture(same, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(m_Gfx->GetPassState(), GfxDeviceMetal::kPassTargetsSet);
    // Opens a pass again, so the second grab has to end one that is in use, whereas the first met
    // a clear that was still pending.
    MetalEnsureRenderPass(*m_Gfx);
    m_Gfx->GrabIntoRenderTexture(half, nullptr, 0, 0, 8, 8);
    // Green is masked out because 0.5 x 255 = 127.5 may be rounded either way. The other three
    // channels are exact.
    EXPECT_EQ(ReadTexel(same, 2, 2) & 0xFFFF00FFu, 0xFFFF0000u);
    std::vector<uint8_t> pixels;
    TextureFormat format;
    ASSERT_TRUE(ReadPixelsMetal(*m_Gfx, *MetalSurfaceFromHandle(half), 0, 0, 1, 1, pixels, format));
    // The destination's own format comes back, so the grab converted the texels and did not
    // replace the texture with one of the source's format.
    EXPECT_EQ(format, TextureFormat::RGBAHalf);
    uint16_t halves[4];
    std::memcpy(halves, pixels.data(), sizeof halves);
    EXPECT_EQ(halves[0], 0x3C00); // red 1.0
    EXPECT_EQ(halves[2], 0);      // blue 0
    EXPECT_EQ(halves[3], 0x3C00);
}

// A record filled again keeps nothing of before; a placeholder keeps its size and flags alone, one sample.
TEST(MetalRenderSurfaceRecord, PlaceholdersKeepOnlyTheirSizeAndOthersUpToFourSamples)
{
    // A null record makes the function allocate one. The nine samples asked for are cut to four.
    MetalRenderSurface* record = InitRenderSurfaceMetal(nullptr, true, TextureID(7), MetalRenderSurface::kMipmaps,
                                                        64, 32, 9, false);
    EXPECT_EQ(record->textureID, 7);
    EXPECT_EQ(record->samples, 4);
    EXPECT_EQ(record->flags, uint32_t(MetalRenderSurface::kMipmaps));
    record->loadHint = 2;
    // The same record is filled again and its address returned. As a placeholder it drops the
    // texture id and the sRGB flag, four samples become one, and the load hint set just before is
    // back at 0.
    EXPECT_EQ(InitRenderSurfaceMetal(record, false, TextureID(8),
                                     MetalRenderSurface::kPlaceholder | MetalRenderSurface::kSRGB, 16, 8, 4, true),
              record);
    EXPECT_EQ(record->textureID, 0);
    EXPECT_EQ(record->samples, 1);
    EXPECT_EQ(record->flags, uint32_t(MetalRenderSurface::kPlaceholder));
    EXPECT_EQ(record->loadHint, 0);
    EXPECT_TRUE(record->backBuffer && !record->color && record->width == 16 && record->height == 8);
    EXPECT_TRUE(IsPlaceholderSurface(record));
    EXPECT_FALSE(IsPlaceholderSurface(nullptr));
    FreeRenderSurfaceRecordMetal(record);
}

TEST_F(GfxDeviceMetalPassTest, SurfacesRegisterTheirTexturesAndRefuseFormatsWithoutAPixelFormat)
{
    const TextureID id(77);
    RenderSurfaceHandle color = Color(4, 1, kRTFormatARGB32, id);
    // A colour surface made on an id registers its texture there, which is how a shader can sample
    // it. Destroying the surface takes the id out again.
    EXPECT_EQ(m_Gfx->GetNativeTextureID(id), intptr_t(MetalSurfaceFromHandle(color)->texture.Get()));
    LogCapture log;
    // A depth format has no place in a colour surface: the result is null and the log names the
    // format's number.
    EXPECT_EQ(m_Gfx->CreateRenderColorSurface(TextureID(), 4, 4, 1, 0, kTexDim2D, kRTFormatDepth, 0), nullptr);
    EXPECT_TRUE(log.ContainsPart("render texture format 1 is not supported"));
    // TearDown goes over this same element of the vector once more, so the element itself is
    // passed and not the local handle.
    m_Gfx->DestroyRenderSurface(m_Surfaces[0]);
    EXPECT_EQ(m_Gfx->GetNativeTextureID(id), 0);
    // The back buffer's records are not destroyed.
    RenderSurfaceHandle back = m_Gfx->GetBackBufferColorSurface();
    m_Gfx->DestroyRenderSurface(back);
    EXPECT_EQ(back, m_Gfx->GetBackBufferColorSurface());
}

TEST_F(GfxDeviceMetalPassTest, TheBackBufferIsNotLoadedAtTheFrameStart)
{
    MetalRenderSurface color;
    color.color = color.backBuffer = true;
    color.width = color.height = 8;
    color.texture = NewTexture(kMetalPixelFormatBGRA8Unorm, 8, 8);
    // The shell hands over its record, but the device works with a back buffer record of its own,
    // and that is the one checked below.
    MetalBeginFrame(*m_Gfx, &color, nullptr, 5);
    EXPECT_EQ(m_Gfx->GetCurrentFrame(), 5u);
    EXPECT_EQ(m_Gfx->GetActiveRenderColorSurface(0), m_Gfx->GetBackBufferColorSurface());
    EXPECT_EQ(m_Gfx->GetBackBufferColor().loadHint, 2);
    MetalEnsureRenderPass(*m_Gfx);
    // The hint counts for the frame's first pass. Opening that pass resets it, so a later pass in
    // the same frame loads what has been drawn.
    EXPECT_EQ(m_Gfx->GetBackBufferColor().loadHint, 0);
    // Taking the buffer passes the frame to the caller, who has to commit it. Here the test plays
    // the shell's part.
    MetalRef<MetalCommandBuffer> buffer = MetalTakeCommandBuffer(*m_Gfx);
    ASSERT_TRUE(buffer);
    // The completed frame number advances through this handler, so whoever commits the buffer must
    // add it before Commit.
    buffer->AddCompletedHandler([gfx = m_Gfx.get()](MetalCommandBuffer&) { MetalFrameCompleted(*gfx, 5); });
    buffer->Commit();
    // Waiting returns once the handlers have run.
    buffer->WaitUntilCompleted();
    EXPECT_EQ(m_Gfx->GetCompletedFrame(), 5u);
}

// The frame the shell commits reaches the device from the layer's thread when it completes. Finishing the rendering
// (the engine's shutdown does, before the device goes) and the device's own destruction wait for it: a device let go
// earlier was reached after it was freed.
TEST_F(GfxDeviceMetalPassTest, FinishingAndDestroyingWaitForTheShellsFrame)
{
    // Finishing comes first because the second round leaves m_Gfx empty. TearDown copes with that
    // since this test makes no surfaces, so its loop over them does not touch the device.
    for (const bool destroy : {false, true})
    {
        MetalRenderSurface color;
        color.color = color.backBuffer = true;
        color.width = color.height = 256;
        color.texture = NewTexture(kMetalPixelFormatBGRA8Unorm, 256, 256);
        MetalBeginFrame(*m_Gfx, &color, nullptr, 6);
        MetalEnsureRenderPass(*m_Gfx);
        MetalRef<MetalCommandBuffer> buffer = MetalTakeCommandBuffer(*m_Gfx);
        ASSERT_TRUE(buffer);
        // Atomic because the handler sets it from another thread while the test reads it.
        std::atomic<bool> completed{false};
        buffer->AddCompletedHandler([gfx = m_Gfx.get(), &completed](MetalCommandBuffer&) {
            MetalFrameCompleted(*gfx, 6);
            // Set after the device has been told, so a true value also means that the handler is
            // done with the device.
            completed = true;
        });
        buffer->Commit();
        if (destroy)
            m_Gfx.reset();
        else
            m_Gfx->FinishRendering();
        // Checked before the explicit wait below, which would otherwise hide a device that did not
        // wait. That later wait also keeps `completed` alive until the handler has run.
        EXPECT_TRUE(completed) << (destroy ? "destroyed" : "finished") << " before the frame completed";
        buffer->WaitUntilCompleted();
    }
}

// Draws through the device: generated programs for passes without their own, constants in the ring, cached
// pipelines.
class GfxDeviceMetalDrawTest : public GfxDeviceMetalPassTest
{
protected:
    void SetUp() override
    {
        GfxDeviceMetalPassTest::SetUp();
        // The target is 16x16 and cleared to blue, so a texel no draw has reached reads
        // 0xFF0000FF. The clear is still pending when the test body starts.
        m_Target = Color(16);
        m_Gfx->SetRenderTarget(m_Target, nullptr, 0, 0);
        // With projection and view both identity, the helpers' coordinates from -1 to 1 span the
        // target exactly.
        m_Gfx->SetProjectionMatrix(Matrix4x4f::identity);
        m_Gfx->SetViewMatrix(Matrix4x4f::identity);
        const float blue[4] = {0, 0, 1, 1};
        m_Gfx->Clear(1, blue, 1.0f, 0);
    }
    void SetColor(float r, float g, float b, float a)
    {
        const float c[4] = {r, g, b, a};
        m_Gfx->SetColor(c);
    }
    // A quad over the left half (x from -1 to 0) or the whole target.
    void Quad(bool whole = true)
    {
        // The right edge at x = 0 falls between texel columns 7 and 8 of the 16, so tests read
        // column 2 for the quad and column 13 for the background.
        const float right = whole ? 1.0f : 0.0f;
        m_Gfx->ImmediateBegin(kPrimitiveQuads);
        m_Gfx->ImmediateVertex(-1, -1, 0);
        m_Gfx->ImmediateVertex(right, -1, 0);
        m_Gfx->ImmediateVertex(right, 1, 0);
        m_Gfx->ImmediateVertex(-1, 1, 0);
        m_Gfx->ImmediateEnd();
    }
    // Binds a vertex and a fragment program that read no values.
    void SetPrograms(GpuProgram* vertex, GpuProgram* fragment)
    {
        // Both stages get an empty set of uniforms, and the buffer pointers stay null. The
        // parameters are fixture members because the device is handed their addresses and uses
        // them in later draws.
        m_VertexParams.CreateUniforms();
        m_FragmentParams.CreateUniforms();
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* buffers[kShaderTypeCount] = {};
        programs[kShaderVertex] = vertex;
        programs[kShaderFragment] = fragment;
        params[kShaderVertex] = &m_VertexParams;
        params[kShaderFragment] = &m_FragmentParams;
        m_Gfx->SetShaders(programs, params, buffers);
    }
    // A quad over the whole target from a mesh buffer of positions alone.
    void PositionQuad()
    {
        const float positions[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        VertexBufferData data;
        // Stream 0, offset 0, three floats. The mask below has the position bit alone, so a shader
        // that reads further inputs finds none in this buffer.
        data.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u;
        data.streams[0].stride = sizeof positions[0];
        data.buffer = reinterpret_cast<const uint8_t*>(positions);
        data.bufferSize = sizeof positions;
        data.vertexCount = 4;
        VBO* vbo = m_Gfx->CreateVBO();
        vbo->UpdateVertexData(data);
        vbo->UpdateIndexData(indices, 6);
        VertexChannelMap channels;
        channels.Bind(kVertexChannelVertex, kShaderInputVertex);
        vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
        // Callers read the target after this, so the recorded draw has to complete although its
        // buffer object has been deleted.
        m_Gfx->DeleteVBO(vbo);
    }
    RenderSurfaceHandle m_Target = nullptr;
    GpuProgramParameters m_VertexParams, m_FragmentParams;
};

TEST_F(GfxDeviceMetalDrawTest, AnImmediateQuadDrawsWithTheGeneratedProgramsAndTheConstantColour)
{
    SetColor(1, 0.5f, 0, 1);
    const int draws = m_Gfx->GetFrameStats().GetCounters().drawCalls;
    Quad(false);
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().drawCalls, draws + 1);
    // One program pair with one set of states needs one pipeline. The count must still be 1 after
    // the second quad, although reading the texels ended the pass in between.
    EXPECT_EQ(m_Gfx->GetPipelineCount(), 1u);
    // Texels as BGRA bytes: orange on the left, the blue clear on the right.
    const uint32_t left = ReadTexel(m_Target, 2, 8), right = ReadTexel(m_Target, 13, 8);
    EXPECT_EQ(left & 0xFFFF00FFu, 0xFFFF0000u) << std::hex << left;
    // 0.5 x 255 = 127.5 may become 127 or 128, so one step of difference is allowed.
    EXPECT_NEAR(double((left >> 8) & 0xFF), 128.0, 1.0);
    EXPECT_EQ(right, 0xFF0000FFu) << std::hex << right;
    // The same state again takes the cached pipeline.
    Quad(false);
    EXPECT_EQ(m_Gfx->GetPipelineCount(), 1u);
}

TEST_F(GfxDeviceMetalDrawTest, VertexColoursAndMeshBuffersDraw)
{
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };
    const Vertex vertices[4] = {{{-1, -1, 0}, {0, 255, 0, 255}},
                                {{1, -1, 0}, {0, 255, 0, 255}},
                                {{1, 1, 0}, {0, 255, 0, 255}},
                                {{-1, 1, 0}, {0, 255, 0, 255}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    VertexBufferData data;
    data.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    // The colour follows the position at byte 12 as four bytes, which makes the stride 16. Mask 1
    // | 4 names the two channels present, position and colour.
    data.channels[kVertexChannelColor] = {0, 12, kChannelFormatColor, 4};
    data.streams[0].channelMask = 1u | 4u;
    data.streams[0].stride = sizeof(Vertex);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = sizeof vertices;
    data.vertexCount = 4;
    VBO* vbo = m_Gfx->CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData(indices, 6);
    VertexChannelMap channels;
    channels.Bind(kVertexChannelVertex, kShaderInputVertex);
    channels.Bind(kVertexChannelColor, kShaderInputColor);
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFF00FF00u);
    // Six indices make two triangles. The count is a total, which works because the fixture's
    // set-up clears but draws nothing.
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().triangles, 2);
    m_Gfx->DeleteVBO(vbo);
}

// The device looks at its texture slots only when one changed or a pass opened: a texture set after draws that
// had none, and the same texture in the next pass (its id not set again), are both on the encoder. An id with no
// texture leaves the slot as it was; one on the placeholder draws zeros.
TEST_F(GfxDeviceMetalDrawTest, TexturesAreBoundAfterUntexturedDrawsAndAgainInEachPass)
{
    const uint8_t green[4] = {0, 255, 0, 255};
    const TextureID texture = m_Gfx->CreateTextureID();
    m_Gfx->UploadTexture2D(texture, kTexDim2D, green, 4, 1, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    // The stage set-up binds through the current device.
    SetGfxDevice(m_Gfx.get());
    // Zero stages: the generated program uses the constant colour, and the draw leaves the texture
    // slots unset.
    SetFixedFunctionStagesScene(*m_Gfx, 0, TextureID());
    SetColor(1, 0, 0, 1);
    Quad();
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFFFF0000u);

    SetFixedFunctionStagesScene(*m_Gfx, 1, texture);
    // White leaves the texture's green as it is when the two are combined.
    SetColor(1, 1, 1, 1);
    Quad(false);
    EXPECT_EQ(ReadTexel(m_Target, 2, 8), 0xFF00FF00u);
    // The right half still shows the red of the full quad, so the second draw covered the left
    // half and nothing else.
    EXPECT_EQ(ReadTexel(m_Target, 13, 8), 0xFFFF0000u);

    const float blue[4] = {0, 0, 1, 1};
    m_Gfx->Clear(1, blue, 1.0f, 0);
    // The read back ended the pass and the clear starts a new one. No texture is set here, so the
    // device has to bind the remembered one on the new encoder.
    Quad(false);
    EXPECT_EQ(ReadTexel(m_Target, 2, 8), 0xFF00FF00u);
    EXPECT_EQ(ReadTexel(m_Target, 13, 8), 0xFF0000FFu);

    // An id with nothing behind it is not remembered: the slot keeps the texture it had.
    m_Gfx->SetTexture(kShaderFragment, 0, 0, TextureID(9999), kTexDim2D, 0.0f);
    Quad(false);
    EXPECT_EQ(ReadTexel(m_Target, 2, 8), 0xFF00FF00u);
    // A texture standing on the placeholder samples zeros, transparent black.
    const TextureID waiting = m_Gfx->CreateTextureID();
    m_Gfx->SetPlaceholderTexture(waiting);
    SetFixedFunctionStagesScene(*m_Gfx, 1, waiting);
    Quad(false);
    // Zero in all four bytes, alpha included: the quad replaced the green that was there and was
    // not blended with it.
    EXPECT_EQ(ReadTexel(m_Target, 2, 8), 0u);
    // The texture stage is switched off and the current device cleared before the textures are
    // deleted, so the global pointer does not outlast this test's device.
    SetFixedFunctionStagesScene(*m_Gfx, 0, TextureID());
    SetGfxDevice(nullptr);
    m_Gfx->DeleteTexture(texture);
    m_Gfx->DeleteTexture(waiting);
}

TEST_F(GfxDeviceMetalDrawTest, AWriteMaskAloneSwitchesBlendingOn)
{
    BlendStateDesc desc;
    desc.renderTargetWriteMask = 7; // green, blue and alpha: red is kept
    m_Gfx->SetBlendState(m_Gfx->CreateBlendState(desc), 0.0f);
    SetColor(1, 0, 0, 1);
    Quad();
    // The target was blue (red 0). The quad writes green 0, blue 0 and alpha 1 but may not write
    // its red, so the result is opaque black. Red here would mean that the mask was dropped
    // because blending itself is off.
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFF000000u);
}

// The faces a stencil state gives: its own on systems from 8.1 on, exchanged before them under a flipped
// projection. The draw makes the state; the same key finds it again.
TEST_F(GfxDeviceMetalDrawTest, StencilFacesAreExchangedUnderAFlippedProjectionBeforeSystem81)
{
    StencilStateDesc desc;
    desc.stencilEnable = 1;
    // The faces differ in comparison and pass operation, so an exchange can be seen in both. The
    // back face's pass operation is left at its default, expected below as KEEP.
    desc.stencilFuncFront = kFuncLess;
    desc.stencilPassOpFront = kStencilOpReplace;
    desc.stencilFuncBack = kFuncGreater;
    HostDeviceProfile& profile = HostCurrentDeviceProfile();
    // The profile is shared by the whole process, so the version is put back after the loop.
    const std::string systemVersion = profile.systemVersion;
    struct Case
    {
        const char* version;
        bool invert;
        bool exchanged;
    };
    // Both conditions are needed for the exchange: 8.1 with a flipped projection keeps the faces,
    // as does 8.0 without one.
    for (const Case& c : {Case{"8.1", true, false}, Case{"8.0", false, false}, Case{"8.0", true, true}})
    {
        profile.systemVersion = c.version;
        // A state of its own for each case: the version is not part of the key.
        --desc.readMask;
        DeviceStencilState* stencil = m_Gfx->CreateStencilState(desc);
        m_Gfx->SetDepthState(m_Gfx->CreateDepthState(DepthStateDesc()));
        m_Gfx->SetStencilState(stencil, 1);
        m_Gfx->SetInvertProjectionMatrix(c.invert);
        // Counted before the draw, so that the check below shows exactly one new state, made by
        // the draw and merely found again by the lookup.
        const size_t before = m_Gfx->GetDepthStencilStateCount();
        Quad();
        MetalDepthStencilKey key;
        // Clears the padding bytes along with the members, so no leftover bytes are part of the
        // key.
        std::memset(&key, 0, sizeof key);
        key.depth = m_Gfx->CreateDepthState(DepthStateDesc());
        key.stencil = stencil;
        key.invertProjection = c.invert ? 1 : 0;
        const auto* state = static_cast<VulkanMetalDepthStencilState*>(GetDepthStencilStateMetal(*m_Gfx, key));
        // From here on the platform object is inspected, to see what the faces became after the
        // conversion and not what the description asked for.
        ASSERT_TRUE(state);
        // The lookup found what the draw made.
        EXPECT_EQ(m_Gfx->GetDepthStencilStateCount(), before + 1) << c.version << c.invert;
        EXPECT_TRUE(state->stencilTest);
        EXPECT_EQ(state->front.compare, c.exchanged ? VK_COMPARE_OP_GREATER : VK_COMPARE_OP_LESS) << c.version;
        EXPECT_EQ(state->back.compare, c.exchanged ? VK_COMPARE_OP_LESS : VK_COMPARE_OP_GREATER) << c.version;
        EXPECT_EQ(state->front.pass, c.exchanged ? VK_STENCIL_OP_KEEP : VK_STENCIL_OP_REPLACE) << c.version;
    }
    profile.systemVersion = systemVersion;
    m_Gfx->SetInvertProjectionMatrix(false);
    m_Gfx->InvalidateState();
}

TEST_F(GfxDeviceMetalDrawTest, ADrawWhosePipelineFailedIsLeftOut)
{
    LogCapture log;
    // The stage tags are valid but the bodies are not. The device reports the failure when it
    // builds the pipeline for the first draw.
    GpuProgram* vertex = CreateGpuProgramMetal(std::string("metal_vs\n") + "this is no program");
    GpuProgram* fragment = CreateGpuProgramMetal(std::string("metal_fs\n") + "nor this");
    SetPrograms(vertex, fragment);
    const int draws = m_Gfx->GetFrameStats().GetCounters().drawCalls;
    Quad();
    // The draw that is left out is not counted either, and the target keeps its blue.
    EXPECT_EQ(m_Gfx->GetFrameStats().GetCounters().drawCalls, draws);
    EXPECT_TRUE(log.Console().find("Metal: Error creating pipeline state") != std::string::npos);
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFF0000FFu);
    // The bound state is invalidated before the two programs it was set with are deleted.
    m_Gfx->InvalidateState();
    delete vertex;
    delete fragment;
}

// A program may read an input the draw's channel map leaves out (the light pre-pass marks its volumes with the
// default material, binding position alone): as on OpenGL ES it reads a constant, the default buffer's ones.
// Before, the pipeline failed for want of the attribute and the draw was lost.
TEST_F(GfxDeviceMetalDrawTest, AnInputTheChannelMapLeavesOutReadsTheDefaultBuffer)
{
    LogCapture log;
    // The shader declares two inputs and passes the second straight through as a colour, while
    // PositionQuad binds the position alone.
    GpuProgram* vertex = CreateGpuProgramMetal(R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_TEXCOORD0;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_i._glesVertex;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0;
  return _mtl_o;
}
)");
    GpuProgram* fragment = CreateGpuProgramMetal(R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_TEXCOORD0);
  return _mtl_o;
}
)");
    SetPrograms(vertex, fragment);
    PositionQuad();
    EXPECT_EQ(log.Console().find("Metal: Error creating pipeline state"), std::string::npos) << log.Console();
    // Attribute 1 reads four ones, which come out as opaque white. The blue of the clear would
    // mean that the draw did not happen.
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFFFFFFFFu);
    m_Gfx->InvalidateState();
    delete vertex;
    delete fragment;
}

// Pipelines are found by their programs' addresses: a program given back takes its pipelines along, or a later
// program at the same address would draw with the old one's functions (and every unloaded shader's pipelines
// stayed for the device's life).
TEST_F(GfxDeviceMetalDrawTest, AProgramGivenBackTakesItsPipelinesAlong)
{
    const auto program = [](const char* stage, const char* body) {
        // The stage tag must be the very first text of the source, so it goes ahead of the shared
        // header and the body.
        return CreateGpuProgramMetal(std::string(stage) + "\n#include <metal_stdlib>\nusing namespace metal;\n" + body);
    };
    GpuProgram* vertex = program("metal_vs", R"(
struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };
struct xlatMtlShaderOutput { float4 gl_Position [[position]]; };
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{ xlatMtlShaderOutput _mtl_o; _mtl_o.gl_Position = _mtl_i._glesVertex; return _mtl_o; }
)");
    // Puts the four colour numbers between the brackets of half4(), which gives fragment programs
    // that differ in their constant and nothing else.
    const auto solid = [&](const char* colour) {
        return program("metal_fs", (std::string(R"(
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
fragment xlatMtlShaderOutput xlatMtlMain ()
{ xlatMtlShaderOutput _mtl_o; _mtl_o._glesFragData_0 = half4()") + colour + "); return _mtl_o; }\n").c_str());
    };
    GpuProgram* red = solid("1.0, 0.0, 0.0, 1.0");
    GpuProgram* green = solid("0.0, 1.0, 0.0, 1.0");
    const size_t before = m_Gfx->GetPipelineCount();
    SetPrograms(vertex, red);
    PositionQuad();
    SetPrograms(vertex, green);
    PositionQuad();
    // One vertex program with two fragment programs makes two pairs, and each pair has a pipeline
    // of its own.
    EXPECT_EQ(m_Gfx->GetPipelineCount(), before + 2);
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFF00FF00u) << std::hex << ReadTexel(m_Target, 8, 8);

    // Red is no longer bound. Its pipeline goes, while the pair bound now, vertex and green, stays
    // active.
    m_Gfx->DeleteDeviceObject(red);
    EXPECT_EQ(m_Gfx->GetPipelineCount(), before + 1);
    // The bound pair is forgotten with its program: the next draw sets its programs again.
    EXPECT_TRUE(m_Gfx->IsShaderActive(kShaderFragment));
    m_Gfx->DeleteDeviceObject(green);
    // Green was the bound program, so the fragment stage must become inactive and the last of the
    // two pipelines goes.
    EXPECT_FALSE(m_Gfx->IsShaderActive(kShaderFragment));
    EXPECT_EQ(m_Gfx->GetPipelineCount(), before);
    // This program may be placed at an address just freed. White in the target shows that no
    // pipeline left from red or green was found for it.
    GpuProgram* white = solid("1.0, 1.0, 1.0, 1.0");
    SetPrograms(vertex, white);
    PositionQuad();
    EXPECT_EQ(ReadTexel(m_Target, 8, 8), 0xFFFFFFFFu) << std::hex << ReadTexel(m_Target, 8, 8);
    // DeleteDeviceObject takes the program over and no delete follows. Either program of a pair is
    // enough to remove their pipeline, so the count returns to where it began.
    m_Gfx->DeleteDeviceObject(vertex);
    m_Gfx->DeleteDeviceObject(white);
    EXPECT_EQ(m_Gfx->GetPipelineCount(), before);
    m_Gfx->InvalidateState();
}

TEST_F(GfxDeviceMetalTest, ConstantBlocksCopyForwardAndMoveOnWhenFull)
{
    // A ring of the test's own, separate from the device's, so that no draw moves its offsets.
    MetalConstantBufferRing ring(*m_Device);
    ring.BeginFrame(1);
    ring.BeginDraw();
    ring.Reserve(1, 100);
    ring.Reserve(2, 20);
    ring.EndReserve();
    // The two stages need 100 + 20 = 120 bytes, rounded up to 128. Stage 2 starts directly behind
    // stage 1 at byte 100.
    EXPECT_EQ(ring.GetDrawSize(), 128u);
    EXPECT_EQ(ring.GetStageOffset(2), 100u);
    std::memset(ring.StageData(1), 0xAB, 100);
    ring.CommitDraw();
    EXPECT_EQ(ring.GetDrawOffset(), 128u);
    // Committing moves on to offset 128 and copies the block there, so a draw that changes a few
    // constants still finds the others filled in.
    EXPECT_EQ(ring.StageData(1)[99], 0xAB);
    // A block that no longer fits goes to offset 0 of the next buffer, carrying its contents.
    ring.BeginDraw();
    // Half a buffer fits once behind the first 128 bytes. A second block of that size does not, so
    // committing has to change to another buffer.
    ring.Reserve(1, MetalConstantBufferRing::kBufferBytes / 2);
    ring.EndReserve();
    std::memset(ring.StageData(1), 0xCD, 16);
    const int first = ring.GetCurrentIndex();
    ring.CommitDraw();
    EXPECT_NE(ring.GetCurrentIndex(), first);
    EXPECT_EQ(ring.GetDrawOffset(), 0u);
    // The contents are carried over this change too, which means they are copied from one buffer
    // to another.
    EXPECT_EQ(ring.StageData(1)[15], 0xCD);
    // Buffers of frames the GPU has not finished are replaced, those of finished frames reused.
    MetalBuffer* kept[MetalConstantBufferRing::kBuffers];
    // Starts one frame for each buffer from frame 2 on and notes which buffer stands in each
    // place.
    for (int i = 0; i < MetalConstantBufferRing::kBuffers; ++i)
    {
        ring.BeginFrame(2 + i);
        kept[ring.GetCurrentIndex()] = ring.GetBuffer();
    }
    ring.SetCompletedFrame(2);
    ring.BeginFrame(6);
    // Frame 6 comes round to a place last used by a frame that is completed, so the buffer there
    // is used again.
    EXPECT_EQ(ring.GetBuffer(), kept[ring.GetCurrentIndex()]);
    ring.BeginFrame(7);
    // Frame 7 comes to a place whose frame is later than 2 and may still be read by the GPU. It
    // gets a new buffer, labelled with the frame's number.
    EXPECT_NE(ring.GetBuffer(), kept[ring.GetCurrentIndex()]);
    EXPECT_EQ(ring.GetBuffer()->GetLabel(), "ConstBuffer_7");
}
} // namespace
