/*
 * Tests drawing into render surfaces and reading them back on a 64x64 screen, and making
 * everything again after the context is lost. GLES2RenderSurfaces adds a colour program and a
 * triangle mesh to the texture fixture, with helpers that bind the screen, clear, draw and
 * capture. Most tests create a surface, bind it together with a viewport, clear or draw, then
 * compare texels with the captured screen or with known colours. The context-loss fixture builds
 * on this: it registers reloaders that reach the running test through a static pointer, draws one
 * frame, restores the device in a new context and draws the frame again. The bound target is
 * shared state, so tests return to the screen before they capture it.
 */
#include <GLES3/gl3.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/Image/Image.h"
#include "Tests/Runtime/GLES/GLES20/GLES2TextureTests.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Both stages in one text, chosen by VERTEX or FRAGMENT being defined. Positions go through
// untransformed, so meshes drawn with it are given in clip space, and the program has no uniforms
// to set.
const char* const kColorProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
varying lowp vec4 color;
void main()
{
  color = _glesColor;
  gl_Position = _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main()
{
  gl_FragColor = color;
}
#endif
)";

// The multisample extension this driver lacks, standing in through the core blit of the same context (the
// resolve copies the whole bound source into the bound destination, of one size here).
int s_ResolveSize = 0;
// Takes no arguments, as the entry point it replaces takes none, so the size comes from
// s_ResolveSize, which has to be set before the first resolve. Source and destination rectangles
// are the same because OpenGL ES 3 refuses a blit from a multisampled framebuffer when they
// differ.
void GL_APIENTRY ResolveByBlit()
{
    glBlitFramebuffer(0, 0, s_ResolveSize, s_ResolveSize, 0, 0, s_ResolveSize, s_ResolveSize, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

class GLES2RenderSurfaces : public GLES2TextureTest
{
protected:
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before a program is made on a device that may not be there.
    void SetUp() override
    {
        GLES2TextureTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Color = &MakeProgram(kColorProgram);
        ASSERT_TRUE(m_Color->program->IsSupported());
    }
    // Overwrites the mesh pointers without freeing what they held. A caller that runs it a second
    // time, as the context-loss test does, deletes the old meshes first.
    void MakeMeshes() override
    {
        GLES2TextureTest::MakeMeshes();
        m_Triangle = MakeTriangleSceneMesh(*device);
    }
    // The triangle goes before the base teardown, while the device is still there to delete it. A
    // null pointer means there was no triangle or the test has deleted it already.
    void TearDown() override
    {
        if (m_Triangle != nullptr)
            device->DeleteVBO(m_Triangle);
        GLES2TextureTest::TearDown();
    }
    RenderTextureSceneTargets Targets(TextureID texture, RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        RenderTextureSceneTargets targets;
        targets.triangle = m_Triangle;
        targets.quad = m_Quad;
        targets.texture = texture;
        targets.color = color;
        targets.depth = depth;
        // The screen's surfaces are asked for at each call and not kept, so a frame drawn after a
        // context restore gets the device's present ones.
        targets.screenColor = device->GetBackBufferColorSurface();
        targets.screenDepth = device->GetBackBufferDepthSurface();
        return targets;
    }
    void DrawTriangle()
    {
        // The program has no uniforms, so a single zero byte is enough as its value buffer.
        Bind(*m_Color->program, *m_Color->params, std::vector<uint8_t>(1, 0));
        m_Triangle->DrawVBO(*m_Color->params->GetChannelMap(), 0, 3, kPrimitiveTriangles, 0, 3);
    }
    // Alpha is fixed at 1, and depth goes to 1 and stencil to 0 along with the colour, so a
    // triangle drawn next is not held back by depth left from an earlier draw.
    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        device->Clear(kGfxClearAll, color, 1.0f, 0);
    }
    // Target and viewport are set together because the tests use smaller viewports for their
    // surfaces, such as 4x4 for a cube face, and later drawing is meant to cover all 64x64 pixels.
    void ToScreen()
    {
        RenderSurfaceHandle color = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &color, device->GetBackBufferDepthSurface(), 0, -1);
        device->SetViewport(0, 0, 64, 64);
    }
    // The whole screen as RGBA32 rows, bottom row first.
    std::vector<uint8_t> Screen()
    {
        // 64 * 64 * 4 = 16384 bytes. The capture is checked with EXPECT because the ASSERT macros
        // return without a value and cannot be used in a function that returns one.
        std::vector<uint8_t> pixels(64 * 64 * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, 64, 64, pixels.data()));
        return pixels;
    }

    Program* m_Color = nullptr;
    VBO* m_Triangle = nullptr;
};

// A frame of every kind of GL object the device makes: a render texture with depth, drawn into by a program
// from a mesh buffer, shown on the screen, and a fixed-function textured quad drawn in immediate mode.
class GLES2ContextLoss : public GLES2RenderSurfaces
{
protected:
    // The reloaders are stored outside the test object and capture nothing, so this pointer is
    // their only way to it. It is set in MakeResources and null when no test is running.
    static GLES2ContextLoss* s_Current;

    void TearDown() override
    {
        // A null m_Color means that SetUp did not get that far or that the test body has already
        // destroyed its surfaces and its device; in both cases there is nothing to destroy here.
        if (m_Color != nullptr)
        {
            device->DestroyRenderSurface(m_Target);
            device->DestroyRenderSurface(m_Depth);
        }
        GLES2RenderSurfaces::TearDown();
        SetDeviceResourceReloaders({});
        // This is what silences the reloaders that stay registered: each one checks the pointer
        // before using it.
        s_Current = nullptr;
    }
    void UploadChecker() { UploadContextCheckerScene(*device, m_Checker); }
    void MakeResources()
    {
        s_Current = this;
        m_Checker = device->CreateTextureID();
        UploadChecker();
        m_RenderTexture = device->CreateTextureID();
        // Colour and depth are both 32x32 with one sample, since attachments drawn into together
        // have to agree in samples. The depth surface gets an empty TextureID, as nothing samples
        // it later.
        m_Target = device->CreateRenderColorSurface(m_RenderTexture, 32, 32, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
        m_Depth = device->CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, 2, 0);
        // What the engine's texture and shader systems do after a loss: upload again and compile again. The
        // reloaders outlive the test (an empty set replaces none of them), so they do nothing once it is over.
        SetDeviceResourceReloaders({nullptr,
                                    [] {
                                        if (s_Current != nullptr)
                                            s_Current->RemakePrograms();
                                    },
                                    [](bool, bool) {
                                        if (s_Current != nullptr)
                                            s_Current->UploadChecker();
                                    }});
    }
    // Replaces both pointers with programs built in the context that is current now. Frame reads
    // the pointers at each call, so the next frame uses the new programs without further changes.
    void RemakePrograms()
    {
        m_Color = &MakeProgram(kColorProgram);
        m_Copy = &MakeProgram(kCopyProgramText);
    }
    // Draws and reads back in one step, so the pictures before and after the loss come from the
    // same calls and differ only through the state of the device.
    ImageRGBA8 Frame()
    {
        DrawEveryObjectFrameScene(*device, OneTextSceneProgram(*m_Color->program, *m_Color->params),
                                  OneTextSceneProgram(*m_Copy->program, *m_Copy->params),
                                  Targets(m_RenderTexture, m_Target, m_Depth), m_Checker);
        return ReadBack();
    }

    // m_Checker gets its texels from an upload, so a reloader has to send them again.
    // m_RenderTexture is filled by drawing, and each frame does that anew.
    TextureID m_Checker, m_RenderTexture;
    RenderSurfaceHandle m_Target = nullptr, m_Depth = nullptr;
};
GLES2ContextLoss* GLES2ContextLoss::s_Current = nullptr;

// The same frame on either device.
class GLESContextLoss : public GLES2ContextLoss, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};

TEST_F(GLES2RenderSurfaces, ARenderTextureIsDrawnIntoAndShownOnTheScreen)
{
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle color = device->CreateRenderColorSurface(texture, 32, 32, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // Taken as a difference, because setting up the test may already have changed targets. Two
    // equal calls may add only one change.
    const int changes = device->GetFrameStats().GetCounters().renderTargetChanges;
    device->SetRenderTargets(1, &color, depth, 0, -1);
    device->SetRenderTargets(1, &color, depth, 0, -1); // the same key: nothing changes
    EXPECT_EQ(device->GetFrameStats().GetCounters().renderTargetChanges, changes + 1);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), color);
    DrawRenderTextureScene(*device, OneTextSceneProgram(*m_Color->program, *m_Color->params),
                           OneTextSceneProgram(*m_Copy->program, *m_Copy->params), Targets(texture, color, depth));
    const ImageRGBA8 picture = ReadBack();
    // The render texture in the middle of the grey screen, texel for texel.
    const std::vector<uint8_t> screen = Screen();
    // Level 0 of the render texture, read on its own, so the comparison shows whether the copy to
    // the screen shifted, flipped or filtered anything.
    const std::vector<uint8_t> texels = ReadLevel(texture, 32, 0);
    // A 32 pixel square centred on 64 starts at (64 - 32) / 2 = 16 both ways. Row 0 of the texture
    // is therefore compared with the 128 bytes from (16 * 64 + 16) * 4 = 4160 on the screen.
    for (int y = 0; y < 32; ++y)
        ASSERT_EQ(std::memcmp(&screen[(size_t(16 + y) * 64 + 16) * 4], &texels[size_t(y) * 32 * 4], 32 * 4), 0)
            << "row " << y;
    // The corner lies outside the square and shows the grey background: 0.2 * 255 = 51.
    EXPECT_EQ(screen[0], 51);
    const ImageComparison result = CompareWithReference(picture, "gles2-render-texture", 1);
    EXPECT_TRUE(result.matches) << result.message;
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    // The handle is passed by reference and set to null, so a destroyed surface cannot be used
    // again through this variable.
    EXPECT_EQ(color, nullptr);
}

TEST_F(GLES2RenderSurfaces, CubeFacesAreChosenByTheTargetFace)
{
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle cube = device->CreateRenderColorSurface(texture, 4, 4, 1, 0, kTexDimCUBE, kRTFormatARGB32, 0);
    ASSERT_NE(cube, nullptr);
    // Face numbers outside 0 to 5 go to the nearest valid one: -1 clears face 0 and 7 clears face
    // 5, while 2 stays 2. Each case has its own colour, so a clear that lands on the wrong face
    // shows.
    const struct
    {
        int face;
        float r, g, b;
        int readFace;
    } cases[] = {{-1, 0, 1, 0, 0}, {7, 1, 0, 0, 5}, {2, 0, 0, 1, 2}};
    for (const auto& c : cases)
    {
        device->SetRenderTargets(1, &cube, nullptr, 0, c.face);
        device->SetViewport(0, 0, 4, 4);
        ClearTo(c.r, c.g, c.b);
    }
    ToScreen();
    // Read only after all three clears, so a later clear that overwrote an earlier face is caught
    // as well.
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> face = ReadCubeFace(texture, 4, c.readFace);
        const uint8_t expected[4] = {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
        EXPECT_EQ(std::memcmp(face.data(), expected, 4), 0) << "face " << c.face;
    }
    device->DestroyRenderSurface(cube);
}

TEST_F(GLES2RenderSurfaces, ADepthFormatColourSurfaceHasANameButNoStorage)
{
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle surface = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, kRTFormatDepth, 0);
    // Support for the format depends on the driver. Without it, creation must give a null handle,
    // and the test ends there.
    if (!GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth])
    {
        EXPECT_EQ(surface, nullptr);
        return;
    }
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(device->LookupTextureName(texture), 0u);
    // The texture has a GL name, yet the surface is not in the requested set, which is how the
    // device shows that no storage was asked for.
    EXPECT_FALSE(device->GetRenderSurfaces().GetRequested().Contains(SurfaceFromHandle(surface)));
    device->DestroyRenderSurface(surface);
}

TEST_F(GLES2RenderSurfaces, DestroyingTheBoundSurfaceReturnsToTheScreenAndDropsItsFramebuffers)
{
    RenderSurfaceHandle color =
        device->CreateRenderColorSurface(device->CreateTextureID(), 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device->SetRenderTargets(1, &color, nullptr, 0, -1);
    ClearTo(1, 0, 0);
    RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();
    // Counted after the clear, because a framebuffer is made when the target is first used and not
    // when it is set. The one for this surface is then included, and destroying the surface must
    // take exactly one away.
    const size_t framebuffers = surfaces.GetFramebufferCount();
    LogCapture log;
    device->DestroyRenderSurface(color);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "RenderTexture warning: Destroying active render texture. Switching to main context.");
    EXPECT_EQ(surfaces.GetFramebufferCount(), framebuffers - 1);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    device->SetViewport(0, 0, 64, 64);
    ClearTo(0, 1, 0);
    // Byte 1 is the green of the bottom left pixel; 255 shows that the clear after the destruction
    // reached the screen.
    EXPECT_EQ(Screen()[1], 255);
}

TEST_F(GLES2RenderSurfaces, AnIncompleteFramebufferIsLoggedAndRefused)
{
    ToScreen();
    // Black first, so the yellow found on the screen at the end can only come from the clear that
    // was turned away from the empty surface.
    ClearTo(0, 0, 0);
    // A surface of no pixels cannot be drawn into.
    RenderSurfaceHandle empty =
        device->CreateRenderColorSurface(device->CreateTextureID(), 0, 0, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(empty, nullptr);
    const size_t framebuffers = device->GetRenderSurfaces().GetFramebufferCount();
    device->SetRenderTargets(1, &empty, nullptr, 0, -1);
    // Starts after SetRenderTargets, since the framebuffer is built and checked at the clear; that
    // is where the one error is expected.
    LogCapture log;
    ClearTo(1, 1, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    // The text stops before the last digit of the status, because drivers may give different
    // reasons for such a framebuffer, for example 0x8CD6 for an incomplete attachment or 0x8CD7
    // for a missing one.
    EXPECT_NE(log.Errors()[0].find("framebuffer incomplete (status 0x8CD"), std::string::npos) << log.Errors()[0];
    // The refused framebuffer is not kept, so failed attempts do not add up in the cache.
    EXPECT_EQ(device->GetRenderSurfaces().GetFramebufferCount(), framebuffers);
    // The clear went to the screen instead.
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    const std::vector<uint8_t> screen = Screen();
    EXPECT_EQ(screen[0], 255);
    EXPECT_EQ(screen[1], 255);
    device->DestroyRenderSurface(empty);
}

// What a readback into an image of the format holds, from RGBA32 pixels.
std::vector<uint8_t> Converted(const std::vector<uint8_t>& rgba, int width, int height, TextureFormat format)
{
    std::vector<uint8_t> out(size_t(TextureFormat::CalculateImageSize(width, height, format)));
    // Wraps the memory of `out` without owning it, so the blit below writes straight into the
    // vector that is returned. The source is wrapped in the same way and only read, which is why
    // its const can be cast away.
    ImageReference destination(width, height, GetRowBytesFromWidthAndFormat(width, format), format, out.data());
    destination.BlitImage(ImageReference(width, height, width * 4, TextureFormat::RGBA32,
                                         const_cast<uint8_t*>(rgba.data())));
    return out;
}

TEST_F(GLES2RenderSurfaces, ReadbackMatchesTheRenderedFrameInEveryImageFormat)
{
    ToScreen();
    // Three different channel values, so a format that swaps two channels gives other bytes than
    // expected.
    ClearTo(0.1f, 0.3f, 0.5f);
    DrawTriangle();
    const std::vector<uint8_t> screen = Screen();
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24,
                                 TextureFormat::Alpha8, TextureFormat::RGB565})
    {
        Image image(64, 64, format);
        ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 64, 0, 0)) << format.value;
        const std::vector<uint8_t> expected = Converted(screen, 64, 64, format);
        EXPECT_EQ(std::memcmp(image.GetImageData(), expected.data(), expected.size()), 0) << format.value;
    }
    // A format that readback does not handle is refused with false.
    Image unsupported(4, 4, TextureFormat::BGRA32);
    EXPECT_FALSE(device->ReadbackImage(unsupported, 0, 0, 4, 4, 0, 0));
}

TEST_F(GLES2RenderSurfaces, ReadbackRectanglesAreClippedToTheTargetAndTheImage)
{
    ToScreen();
    ClearTo(0.1f, 0.3f, 0.5f);
    DrawTriangle();
    const std::vector<uint8_t> screen = Screen();
    auto screenPixel = [&](int x, int y) { return &screen[(size_t(y) * 64 + size_t(x)) * 4]; };
    {
        // 16x16 from (56, -4) into (2, 3): only the 8x12 inside the screen arrives, at (2, 7).
        Image image(20, 20, TextureFormat::RGBA32);
        // Fills the image with 7 so that pixels the readback must leave alone can be told from
        // those it writes.
        std::memset(image.GetImageData(), 7, size_t(image.GetRowBytes()) * 20);
        LogCapture log;
        ASSERT_TRUE(device->ReadbackImage(image, 56, -4, 16, 16, 2, 3));
        EXPECT_EQ(log.Warnings().size(), 1u);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                // Columns 56 to 63 exist on the screen, which leaves 8. The four rows below 0 are
                // dropped, which leaves 12 and moves the first row written from 3 to 3 + 4 = 7.
                const bool inside = x >= 2 && x < 10 && y >= 7 && y < 19;
                const uint8_t* pixel = image.GetRowPtr(y) + x * 4;
                // Image pixel (2, 7) holds screen pixel (56, 0), and the last one, (9, 18), holds
                // (63, 11). Everything outside keeps its 7.
                if (inside)
                    ASSERT_EQ(std::memcmp(pixel, screenPixel(56 + x - 2, y - 7), 4), 0) << x << "," << y;
                else
                    ASSERT_EQ(pixel[0], 7) << x << "," << y;
            }
    }
    {
        // Wholly outside: nothing read, and said so.
        Image image(8, 8, TextureFormat::RGBA32);
        std::memset(image.GetImageData(), 7, size_t(image.GetRowBytes()) * 8);
        LogCapture log;
        // Column 70 is past the 64 pixel screen, so no pixel is left after clipping and the call
        // returns false.
        EXPECT_FALSE(device->ReadbackImage(image, 70, 10, 8, 8, 0, 0));
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("nothing was read"), std::string::npos);
        EXPECT_EQ(image.GetImageData()[0], 7);
        // A destination past the image's edge is clipped the same way.
        EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 8, 8, 8, 0));
    }
}

TEST_F(GLES2RenderSurfaces, GrabbingTheScreenIntoATextureCopiesThatRectangle)
{
    ToScreen();
    ClearTo(0.1f, 0.3f, 0.5f);
    DrawTriangle();
    const std::vector<uint8_t> screen = Screen();
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle grab = device->CreateRenderColorSurface(texture, 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device->GrabIntoRenderTexture(grab, nullptr, 24, 8, 16, 16);
    const std::vector<uint8_t> texels = ReadLevel(texture, 16, 0);
    // Texture row y is screen row 8 + y from column 24 on, with no flip. The first row starts at
    // byte (8 * 64 + 24) * 4 = 2144 of the capture.
    for (int y = 0; y < 16; ++y)
        ASSERT_EQ(std::memcmp(&texels[size_t(y) * 16 * 4], &screen[(size_t(8 + y) * 64 + 24) * 4], 16 * 4), 0)
            << "row " << y;
    device->DestroyRenderSurface(grab);
}

// With the multisample capability forced on (as another driver reports it), a multisampled target is resolved
// before it is read: a readback and a grab of part of it go through a temporary surface that is gone afterwards,
// a grab of the whole of it and a colour-surface resolve go straight into the texture. Without the resolves the
// driver refuses to read a multisampled target, and the pixels stay unwritten.
TEST_F(GLES2RenderSurfaces, MultisampledTargetsAreResolvedBeforeTheyAreRead)
{
    GraphicsCaps& caps = GetGraphicsCaps(); // the fixture resets the caps after the test
    caps.hasAppleMultisample = caps.hasMultiSample = true;
    caps.maxSamples = 4;
    GLESEntryPoints& entries = GetGLESEntryPoints();
    // A copy of the whole table, since `entries` refers to the device's shared one; the last line
    // of the test puts it back.
    const GLESEntryPoints saved = entries;
    entries.renderbufferStorageMultisample = reinterpret_cast<void*>(&glRenderbufferStorageMultisample);
    entries.resolveMultisampleFramebuffer = reinterpret_cast<void*>(&ResolveByBlit);
    // Has to match the 16x16 surfaces resolved below, because ResolveByBlit copies exactly this
    // size.
    s_ResolveSize = 16;
    RenderSurfaceHandle samples =
        device->CreateRenderColorSurface(TextureID(), 16, 16, 4, 0, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(samples, nullptr);
    GLint sampleCount = 0;
    // Asks the driver itself how many samples the renderbuffer has. The check is only for more
    // than one, as OpenGL ES may allocate more samples than were requested.
    glBindRenderbuffer(GL_RENDERBUFFER, SurfaceFromHandle(samples)->renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &sampleCount);
    EXPECT_GT(sampleCount, 1);
    // Binds the multisampled target again each time, because the test goes back to the screen
    // between its steps.
    auto intoSamples = [&](float r, float g, float b)
    {
        device->SetRenderTargets(1, &samples, nullptr, 0, -1);
        device->SetViewport(0, 0, 16, 16);
        ClearTo(r, g, b);
    };
    // A failed ASSERT leaves only this lambda, so the steps after it still run.
    auto expectTexels = [](const std::vector<uint8_t>& texels, const std::array<uint8_t, 4>& colour)
    {
        for (size_t i = 0; i < texels.size(); i += 4)
            ASSERT_EQ(std::memcmp(&texels[i], colour.data(), 4), 0) << "texel " << i / 4;
    };
    const std::array<uint8_t, 4> red = {255, 0, 0, 255}, green = {0, 255, 0, 255};
    RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();

    intoSamples(1, 0, 0);
    Image image(16, 16, TextureFormat::RGBA32);
    std::memset(image.GetImageData(), 7, size_t(image.GetRowBytes()) * 16);
    // Taken after the clear, so the framebuffer of the multisampled target is already counted and
    // a difference can only come from the readback.
    const size_t framebuffers = surfaces.GetFramebufferCount();
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 16, 16, 0, 0));
    expectTexels(std::vector<uint8_t>(image.GetImageData(), image.GetImageData() + 16 * 16 * 4), red);
    EXPECT_EQ(surfaces.GetFramebufferCount(), framebuffers); // the temporary surface and its framebuffer are gone

    const TextureID resolved = device->CreateTextureID();
    RenderSurfaceHandle destination =
        device->CreateRenderColorSurface(resolved, 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device->ResolveColorSurface(samples, destination);
    ToScreen();
    expectTexels(ReadLevel(resolved, 16, 0), red);

    // Green this time, so red left over from the earlier readback and resolve cannot pass for a
    // working grab.
    intoSamples(0, 1, 0);
    const TextureID whole = device->CreateTextureID(), part = device->CreateTextureID();
    RenderSurfaceHandle wholeGrab =
        device->CreateRenderColorSurface(whole, 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle partGrab = device->CreateRenderColorSurface(part, 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device->GrabIntoRenderTexture(wholeGrab, nullptr, 0, 0, 16, 16);
    // Counted after the whole grab, so whatever that one added is not blamed on the partial grab,
    // whose temporary surface must leave the number unchanged.
    const size_t beforePart = surfaces.GetFramebufferCount();
    device->GrabIntoRenderTexture(partGrab, nullptr, 4, 4, 8, 8);
    EXPECT_EQ(surfaces.GetFramebufferCount(), beforePart);
    ToScreen();
    expectTexels(ReadLevel(whole, 16, 0), green);
    expectTexels(ReadLevel(part, 8, 0), green);

    LogCapture log;
    // Resolving a surface into itself is turned down with the message about NULL buffers, and a
    // depth source with the one about non-color surfaces. The log must hold the two in this order
    // and no other warning.
    device->ResolveColorSurface(samples, samples);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(), 16, 16, 1, kTexDim2D, 2, 0);
    device->ResolveColorSurface(depth, destination);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"RenderTexture: Resolving NULL buffers.",
                                                        "RenderTexture: Resolving non-color surfaces."}));
    // Goes through pointers to the variables because DestroyRenderSurface sets the handle it is
    // given to null.
    for (RenderSurfaceHandle* surface : {&samples, &destination, &wholeGrab, &partGrab, &depth})
        device->DestroyRenderSurface(*surface);
    entries = saved;
}
} // namespace

namespace
{
// Both devices forget every GL name of the lost context (textures, framebuffers, generated programs) and
// make them again: the OpenGL ES 3 device had kept the old names and drew with them.
TEST_P(GLESContextLoss, EveryObjectIsMadeAgainAndTheNextFrameMatches)
{
    MakeResources();
    const ImageRGBA8 first = Frame();
    const ImageComparison before = CompareWithReference(first, "gles2-context-restore", 1);
    EXPECT_TRUE(before.matches) << before.message;
    // The fixed-function quad accounts for one generated program. The same count is expected after
    // the restore, so programs of the lost context must not remain in the caches.
    EXPECT_EQ(device->GetFixedFunctionCaches().GetProgramCount(), 1u);

    // A new context: every name the device knew is gone (and may come back meaning something else).
    ImageTestTarget fresh;
    std::string error;
    // Creating the target makes its context current, so the restore that follows works in the new
    // one. A failure here has to stop the test, since the old names would still be valid.
    ASSERT_TRUE(fresh.Create(64, 64, &error)) << error;
    LogCapture log;
    // Runs the registered reloaders, which build both programs and upload the checker again. The
    // capture begins just before it, so errors from the restore count as well.
    device->RestoreAfterContextLoss();
    // Mesh owners send their data again, as the texture and shader systems did through the reloaders.
    device->DeleteVBO(m_Triangle);
    // Both meshes are deleted before MakeMeshes, which would otherwise overwrite the only pointers
    // to them.
    device->DeleteVBO(m_Quad);
    MakeMeshes();
    device->SetViewport(0, 0, 64, 64);
    const ImageRGBA8 next = Frame();
    const ImageComparison after = CompareWithReference(next, "gles2-context-restore", 1);
    EXPECT_TRUE(after.matches) << after.message;
    // Tolerance 0, stricter than the comparison with the reference: the same driver draws the same
    // calls, so both frames must agree in each byte.
    EXPECT_TRUE(CompareImages(next, first, 0).matches);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The fixed-function program was generated again in the new context.
    EXPECT_EQ(device->GetFixedFunctionCaches().GetProgramCount(), 1u);
    EXPECT_NE(device->LookupTextureName(m_Checker), 0u);
    // Torn down while the new context is current, before it goes.
    device->DestroyRenderSurface(m_Target);
    device->DestroyRenderSurface(m_Depth);
    // Tells TearDown that the surfaces are gone. The mesh pointers are set to null for the same
    // reason, because `fresh` and its context end with this function, before TearDown runs.
    m_Color = nullptr;
    device->DeleteVBO(m_Triangle);
    m_Triangle = nullptr;
    device->DeleteVBO(m_Quad);
    m_Quad = nullptr;
    // Programs are released while the device still exists, then the global device pointer is
    // cleared, and only then is the device destroyed, so nothing is left pointing at it.
    programs.clear();
    SetGfxDevice(nullptr);
    device.reset();
}
// Runs the test once per device version and names the runs GLES2 and GLES3.
INSTANTIATE_TEST_SUITE_P(BothDevices, GLESContextLoss, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
