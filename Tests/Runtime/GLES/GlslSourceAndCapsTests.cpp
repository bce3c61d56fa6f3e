/*
 * Pins down the text helpers behind GLES shader loading and capability detection, using literal
 * inputs and no device. One program text is split into a vertex and a fragment source, and
 * fragment text then gets a default precision. Driver strings and memory sizes become capability
 * values and per-renderer flags.
 */
#include <gtest/gtest.h>

#include "Runtime/GLES/GLESCaps.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/GlslSourcePatching.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
TEST(GlslSourcePatching, BlocksAreCutAndTheSharedLinesLead)
{
    std::string vertex, fragment;
    SplitGlslProgramText("A\n#ifdef VERTEX\nV\n#endif\nB\n#ifdef FRAGMENT\nF\n#endif\n", vertex, fragment);
    // The blank line is the newline that ended the #ifdef line: the cut block is "\nV\n", appended
    // to the shared "A\nB\n".
    EXPECT_EQ(vertex, "A\nB\n\nV\n");
    EXPECT_EQ(fragment, "A\nB\n\nF\n");

    // A nested conditional stays; an #endif at the very end closes the block.
    std::string rest = "S\n#ifdef VERTEX\n#ifdef X\nx\n#endif\nv\n#endif";
    // Nesting is counted, so the first #endif closes X and only the second ends the VERTEX block.
    EXPECT_EQ(ExtractGlslBlock("VERTEX", rest), "\n#ifdef X\nx\n#endif\nv\n");
    EXPECT_EQ(rest, "S\n");
    // Unbalanced: empty block, text unchanged.
    rest = "#ifdef VERTEX\nv\n";
    EXPECT_EQ(ExtractGlslBlock("VERTEX", rest), "");
    EXPECT_EQ(rest, "#ifdef VERTEX\nv\n");
}

TEST(GlslSourcePatching, PrecisionGoesAfterTheLeadingDirectives)
{
    EXPECT_EQ(PrepareGlslFragmentText("#version 100\n#extension E : enable\nvoid main(){}", false),
              "#version 100\n#extension E : enable\nprecision mediump float;\nvoid main(){}");
    // An existing precision statement does not stop the insertion. The added one goes first, so in
    // GLSL the shader's own lowp, coming later, still wins.
    EXPECT_EQ(PrepareGlslFragmentText("precision lowp float;\n", true), "precision highp float;\nprecision lowp float;\n");
    EXPECT_EQ(PrepareGlslFragmentText("#define A", false), "#define Aprecision mediump float;\n");
    EXPECT_EQ(PrepareGlslFragmentText("", false), "precision mediump float;\n");
}

TEST(GLESCapsDetection, DriverVersionMemoryAndExtensionTokens)
{
    EXPECT_EQ(ParseGLDriverVersion("OpenGL ES 3.2 Mesa 22.3.6"), "Mesa 22.3.6");
    EXPECT_EQ(ParseGLDriverVersion("OpenGL ES 2.0 build-7"), "build-7");
    EXPECT_EQ(ParseGLDriverVersion("OpenGL ES 2.0"), "n/a");
    EXPECT_EQ(ParseGLDriverVersion("OpenGL XX 2.0 drv"), "n/a");
    // The version after the prefix must start with a digit, so "v2" yields no driver part.
    EXPECT_EQ(ParseGLDriverVersion("OpenGL ES v2 drv"), "n/a");

    EXPECT_EQ(VideoMemoryMBFromPhysical(1024), 256.0f);
    // A quarter of the input, rounded up: 1000 / 4 = 250 gives 256, while 1025 / 4 = 256.25 gives
    // 512.
    EXPECT_EQ(VideoMemoryMBFromPhysical(1000), 256.0f);
    EXPECT_EQ(VideoMemoryMBFromPhysical(1025), 512.0f);
    EXPECT_EQ(VideoMemoryMBFromPhysical(0), 0.0f);

    EXPECT_TRUE(HasGLExtensionInText("GL_A GL_EXT_texture_rg GL_B", "GL_EXT_texture_rg"));
    EXPECT_FALSE(HasGLExtensionInText("GL_EXT_texture_rg8 GL_B", "GL_EXT_texture_rg"));
    // A name containing a space is refused even though the text matches it exactly, because names
    // are compared as single tokens.
    EXPECT_FALSE(HasGLExtensionInText("GL_A GL_B", "GL_A GL_B"));
    EXPECT_FALSE(HasGLExtensionInText(nullptr, "GL_A"));
    EXPECT_FALSE(HasGLExtensionInText("GL_A", ""));
}

TEST(GLESCapsDetection, RendererFlagsAndQuirks)
{
    // The two Adreno rows differ only in version: finish depends on it, highp does not.
    struct Case
    {
        const char* renderer;
        const char* version;
        bool adreno, finish, highp;
    } cases[] = {
        {"llvmpipe", "OpenGL ES 3.2 Mesa", false, false, false},
        {"Adreno (TM) 320", "OpenGL ES 2.0 V@14", true, true, true},
        {"Adreno (TM) 320", "OpenGL ES 3.0 V@14", true, false, true},
        {"NVIDIA Tegra 3", "OpenGL ES 2.0", false, false, true},
    };
    for (const Case& c : cases)
    {
        // Fresh caps for each row keep flags set by an earlier renderer from carrying over.
        GraphicsCaps caps;
        caps.rendererString = c.renderer;
        caps.versionString = c.version;
        ApplyGLES2RendererFlags(caps);
        EXPECT_TRUE(caps.isPowerVR) << c.renderer;
        EXPECT_TRUE(caps.dropTrivialAlphaTest) << c.renderer;
        EXPECT_EQ(caps.isAdreno, c.adreno) << c.renderer;
        EXPECT_EQ(caps.finishBeforeTextureUpload, c.finish) << c.renderer << c.version;
        EXPECT_EQ(caps.useHighpFragments, c.highp) << c.renderer;
        EXPECT_FALSE(caps.isMali || caps.isIntel) << c.renderer;
    }
}
} // namespace
