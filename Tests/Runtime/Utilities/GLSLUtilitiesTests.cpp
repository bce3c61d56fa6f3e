/*
 * Runs the fog patcher over tiny shaders and checks the text it writes. The patcher edits the
 * vertex and fragment strings in place: the vertex shader computes a fog factor from gl_Position,
 * and the fragment shader applies it to its output colour. With the last argument false the factor
 * is a scalar used in a mix; with true it is a vec4, joined by a second varying colour that is
 * added.
 */
#include <gtest/gtest.h>

#include "Runtime/Utilities/GLSLUtilities.h"

namespace
{
const char* const kVertex = "#version 100\nattribute vec4 _glesVertex;\nvoid main()\n{\n  gl_Position = _glesVertex;\n}\n";
const char* const kFragment = "#version 100\n#define X 1\nvoid main()\n{\n  gl_FragColor = vec4(1.0);\n}\n";

TEST(GLSLFogPatch, PlainLinearFogIsDeclaredComputedAndMixed)
{
    std::string vertex = kVertex, fragment = kFragment;
    ASSERT_TRUE(PatchShaderFogGLSL(vertex, fragment, 1, false));
    // Declarations follow #version, which GLSL wants first, and the factor comes after the
    // gl_Position statement because it reads its z. With params z = -0.1 and w = 1.5, a position z
    // of 10 gives 0.5.
    EXPECT_EQ(vertex, "#version 100\nuniform highp vec4 _orrin_FogParams;\nvarying lowp float _orrin_FogVar;\n"
                      "attribute vec4 _glesVertex;\nvoid main()\n{\n  gl_Position = _glesVertex;\n"
                      "  _orrin_FogVar = clamp (_orrin_FogParams.z * gl_Position.z + _orrin_FogParams.w, 0.0, 1.0);\n"
                      "}\n");
    // The shader's write is redirected to a local, so fog can be mixed in before the real output
    // is set. Factor 1 keeps the shader's colour, 0 gives pure fog colour; alpha is untouched.
    EXPECT_EQ(fragment, "#version 100\n#define X 1\nuniform lowp vec4 _orrin_FogColor;\nvarying lowp float _orrin_FogVar;\n"
                        "void main()\n{\nlowp vec4 _patchFragColor;\n\n  _patchFragColor = vec4(1.0);"
                        "\n  _patchFragColor.rgb = mix (_orrin_FogColor.rgb, _patchFragColor.rgb, _orrin_FogVar); "
                        "gl_FragColor = _patchFragColor;\n\n}\n");
}

TEST(GLSLFogPatch, VersionChoosesQualifiersAndTheFirstOutputNameWins)
{
    std::string vertex = "#version 300 es\nin vec4 p;\nvoid main() { gl_Position = p;\n}\n";
    std::string fragment = "#version 300 es\nout mediump vec4 _glesFragColor;\nvoid main() { gl_FragData[0] = vec4(0.0);\n"
                           "_glesFragColor = vec4(1.0); }\n";
    ASSERT_TRUE(PatchShaderFogGLSL(vertex, fragment, 3, true));
    EXPECT_NE(vertex.find("out lowp vec4 _orrin_FogColorPreMul;"), std::string::npos);
    EXPECT_NE(fragment.find("in lowp vec4 _orrin_FogVar;"), std::string::npos);
    // Mode 3 squares the value, so 0.5 becomes 0.25.
    EXPECT_NE(vertex.find("_patchFog = _patchFog * _patchFog;"), std::string::npos);
    // gl_FragData[0] is the output; the global declaration of the other name stays.
    EXPECT_NE(fragment.find("out mediump vec4 _glesFragColor;"), std::string::npos);
    // With factor 0.25, shader colour 0.8 and added colour 0.3 the result is 0.2 + 0.3 = 0.5.
    EXPECT_NE(fragment.find("gl_FragData[0] = _patchFragColor * _orrin_FogVar + _orrin_FogColorPreMul;"),
              std::string::npos);
    EXPECT_NE(fragment.find("_glesFragColor = vec4(1.0);"), std::string::npos);
}

TEST(GLSLFogPatch, MissingAnchorsFail)
{
    struct Case
    {
        const char* vertex;
        const char* fragment;
    } cases[] = {
        {"void main() { }\n", kFragment},                    // no gl_Position
        {"void main() { gl_Position = p;", kFragment},       // nothing after its statement
        {kVertex, "void main() { discard; }\n"},             // no output
    };
    // Each row breaks one shader and leaves the other usable. Only the return value is checked,
    // not what the strings hold after a failure.
    for (const Case& c : cases)
    {
        std::string vertex = c.vertex, fragment = c.fragment;
        EXPECT_FALSE(PatchShaderFogGLSL(vertex, fragment, 2, false)) << c.vertex << c.fragment;
    }
}

TEST(GLSLFogPatch, VersionsVaryingRoomAndArrays)
{
    // Blanks around the # are accepted, but a comment ahead of the directive already gives 0.
    EXPECT_EQ(GetGLSLVersion("  #  version 300 es\n", 0), 300);
    EXPECT_EQ(GetGLSLVersion("// c\n#version 300 es\n", 0), 0);
    EXPECT_EQ(GetGLSLVersion("void main(){}", 0), 0);

    // Fog may need two varyings: 6 + 2 fits the limit of 8, 7 + 2 does not.
    std::string six, seven;
    for (int i = 0; i < 6; ++i)
        six += "varying vec4 v" + std::to_string(i) + ";\n";
    seven = six + "varying vec4 v6;\n";
    EXPECT_TRUE(HasRoomForFogVaryings(six, 8));
    EXPECT_FALSE(HasRoomForFogVaryings(seven, 8));

    bool zero = false;
    EXPECT_TRUE(IsGLSLUniformArray("abcdef[0]", 9, 1, &zero));
    EXPECT_TRUE(zero);
    // A size above 1 makes an array even without a "[0]" suffix, and the flag left true by the
    // previous call is reset.
    EXPECT_TRUE(IsGLSLUniformArray("abcde", 5, 4, &zero));
    EXPECT_FALSE(zero);
    // A subscript with no name before it is not an array.
    EXPECT_FALSE(IsGLSLUniformArray("[0]", 3, 1, &zero));
}
} // namespace
