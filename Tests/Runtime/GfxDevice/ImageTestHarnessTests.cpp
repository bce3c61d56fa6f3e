/*
 * Tests the image comparison itself by drawing a small scene and holding it against a stored
 * reference. For each fixture test, SetUp creates a 64 by 64 target, draws the scene and reads it
 * back into picture; the tests then compare that picture, or a copy altered by a known amount,
 * with the reference "harness-scene". The last test compares pictures made in memory and draws
 * nothing.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "Tests/Support/GLTestSupport.h"
#include "Tests/Support/ImageTest.h"

namespace
{
// Channel difference that llvmpipe and softpipe drawing this scene stay within; measured, see
// Tests/Fixtures/images/README.txt.
constexpr int kTolerance = 1;

// The version directive follows the opening parenthesis directly because GLSL ES 3.00 accepts
// nothing before it, not even an empty line.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
out vec4 vColor;
void main() { vColor = color; gl_Position = vec4(position, 0.0, 1.0); }
)";
// Fragment shaders in GLSL ES have no default precision for float, so this one would not compile
// without the precision line.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Laid out as the attribute pointers in DrawScene expect: six floats, 24 bytes, with the colour
// starting at byte 8. A change here must be matched there.
struct Vertex
{
    float x, y;
    float r, g, b, a;
};

// A shaded triangle over an opaque quad on a cleared background: a little of everything a rasteriser rounds.
void DrawScene()
{
    std::string log;
    const GLuint program = GLTestProgram(kVertexShader, kFragmentShader, log);
    ASSERT_NE(program, 0u) << log;
    glUseProgram(program);
    const Vertex quadCorner[4] = {{-0.8f, -0.8f, 0.2f, 0.3f, 0.6f, 1},
                                  {0.2f, -0.8f, 0.2f, 0.3f, 0.6f, 1},
                                  {0.2f, 0.2f, 0.2f, 0.3f, 0.6f, 1},
                                  {-0.8f, 0.2f, 0.2f, 0.3f, 0.6f, 1}};
    // GLES has no quad primitive, so the quad is two triangles sharing the diagonal from corner 0
    // to corner 2. The shaded triangle comes last so that it is drawn over the quad.
    const Vertex vertices[9] = {quadCorner[0],
                                quadCorner[1],
                                quadCorner[2],
                                quadCorner[0],
                                quadCorner[2],
                                quadCorner[3],
                                {-0.5f, -0.6f, 1, 0, 0, 1},
                                {0.9f, -0.1f, 0, 1, 0, 1},
                                {-0.2f, 0.9f, 0, 0, 1, 1}};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 9);
    glDeleteBuffers(1, &buffer);
    // The program is still current, so GL only marks it now and frees it once it is no longer in
    // use.
    glDeleteProgram(program);
}

class ImageTestHarness : public testing::Test
{
protected:
    // The order matters: the target must exist before anything is drawn, and the read-back must
    // follow the drawing. A note about the renderer is printed and does not fail the test.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(target.Create(64, 64, &error)) << error;
        DrawScene();
        ASSERT_TRUE(target.ReadBack(picture, &error)) << error;
        const std::string note = ReferenceRendererNote(target.GetRenderer(), target.GetVersion());
        if (!note.empty())
            std::printf("%s\n", note.c_str());
    }

    ImageTestTarget target;
    ImageRGBA8 picture;
};

TEST_F(ImageTestHarness, ASceneMatchesItsReference)
{
    const ImageComparison result = CompareWithReference(picture, "harness-scene", kTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// A harness that passes everything proves nothing: one pixel off by more than the tolerance must fail, and
// leave the pictures to look at.
TEST_F(ImageTestHarness, OnePixelBeyondTheToleranceFails)
{
    ImageRGBA8 changed = picture;
    // Row 32, column 40, four bytes a pixel: with a width of 64 that is byte (32 * 64 + 40) * 4 =
    // 8352.
    uint8_t* pixel = changed.pixels.data() + (size_t(32) * changed.width + 40) * 4;
    // Moves the green value towards the middle of the range, so that it cannot wrap around: with a
    // tolerance of 1, 200 becomes 198 and 10 becomes 12.
    pixel[1] = uint8_t(pixel[1] > 127 ? pixel[1] - (kTolerance + 1) : pixel[1] + (kTolerance + 1));
    const ImageComparison result = CompareWithReference(changed, "harness-scene", kTolerance);
    EXPECT_FALSE(result.matches);
    EXPECT_EQ(result.differingPixels, 1);
    EXPECT_EQ(result.largestDifference, kTolerance + 1);
    FILE* diff = std::fopen((ImageTestOutputFolder() + "/harness-scene-diff.png").c_str(), "rb");
    EXPECT_NE(diff, nullptr);
    if (diff)
        std::fclose(diff);

    // Within the tolerance it still matches.
    ImageRGBA8 close = picture;
    uint8_t* same = close.pixels.data() + (size_t(32) * close.width + 40) * 4;
    same[2] = uint8_t(same[2] > 127 ? same[2] - kTolerance : same[2] + kTolerance);
    EXPECT_TRUE(CompareWithReference(close, "harness-scene", kTolerance).matches);
}

TEST(ImageComparison, PicturesOfAnotherSizeNeverMatch)
{
    ImageRGBA8 a, b;
    a.Resize(4, 4, ImageRGBA8::kTopDown);
    b.Resize(4, 5, ImageRGBA8::kTopDown);
    // A tolerance of 255 lets any channel value through, so only the size can make this fail.
    EXPECT_FALSE(CompareImages(a, b, 255).matches);
    // Row order is the picture's own, not a difference.
    ImageRGBA8 flipped;
    flipped.Resize(4, 4, ImageRGBA8::kBottomUp);
    EXPECT_TRUE(CompareImages(a, flipped, 0).matches);
}
} // namespace
