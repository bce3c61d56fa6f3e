/*
 * Checks the shader lexer by turning short source texts into one readable string of tokens and
 * comparing it with a hand-written expectation. Scan lends the shared parse context an error list
 * and a string allocator, runs the scanner from start to finish, joins the token descriptions and
 * takes both pointers back. The tests are tables fed through it: which token a word gives in its
 * context, which line a token is reported on, and what directives and unclosed input add to the
 * error list. Scan does not clear that list, so entries pile up across the rows of a test unless
 * the test clears it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Tintora/ShaderParserPrivate.h"
#include "Tests/Runtime/Tintora/ShaderParseFixture.h"

namespace
{
// Scan drives the lexer without the parser, so a text needs no valid shader structure and a wrong
// token shows up directly rather than as a syntax error.
class ShaderLexer : public ShaderParseFixture
{
protected:
    // The tokens of the text, " | " between them, each with "@line" when asked, up to and including the end.
    std::string Scan(const std::string& text, bool withLines = false)
    {
        // Local to one call, so each scan gets a fresh allocator. The context holds its address
        // from here on, which is why the pointer has to be reset before the return.
        StackAllocator strings(1 << 16, GetAllocationManager().GetAllocator(kMemDefault), "test strings");
        Tintora::ShaderParseContext& context = Tintora::GetShaderParseContext();
        context.errors = &errors;
        context.strings = &strings;
        // The length is passed explicitly, so a NUL inside the text is part of the input the
        // scanner is given. Line counting starts at 1 again for each text, whatever line the
        // previous one ended on.
        Tintora::StartScanner(text.data(), text.size());
        std::string tokens;
        for (;;)
        {
            const int token = Tintora::ScanToken();
            // Only the token code is passed, yet the result also holds the value, as in NUMBER
            // 2.5. That value comes from what the latest ScanToken left behind, so the description
            // must be taken before the next token is scanned.
            tokens += (tokens.empty() ? "" : " | ") + Tintora::DescribeScannedToken(token);
            if (withLines)
                tokens += "@" + std::to_string(Tintora::GetScannerLine());
            // Tested after the token was appended, so the closing "$end" is part of the result.
            // The comparison includes negative codes because a byte above 0x7F has to stop the
            // loop just as code 0 does.
            if (token <= 0)
                break;
        }
        // The scanner is shut down while the context still has its error list and allocator; the
        // pointers are dropped only afterwards.
        Tintora::FinishScanner();
        // The context outlives this call and the test, while the allocator dies at the return and
        // the error list goes with the fixture. Pointers left here would dangle.
        context.errors = nullptr;
        context.strings = nullptr;
        return tokens;
    }
};

// One row of a table, filled by position: the input first, then the expected result of Scan.
struct TokenCase
{
    // A plain C string, so its length ends at the first NUL; a text with a NUL inside cannot be a
    // row.
    const char* text;
    // Must match Scan's output character for character, separators included. Where a literal is
    // split over several lines, the pieces join into one string.
    const char* tokens;
};
} // namespace

// What each text scans to from the start of a source: keywords in any case, the words whose meaning depends on
// the command before them, numbers, names, strings and single characters.
TEST_F(ShaderLexer, TokenTable)
{
    // Each row starts in the initial state, so the word that switches the context must be in the
    // row itself. Inside Stencil braces "Zero" is STENCIL_OP 1; after the closing brace the same
    // word is BLEND_FACTOR 0. A bracketed name does not use up the pending state: in "ZTest
    // [_Mode] never" the last word is still COMPARE_FUNC 1. Numbers have no exponent and one point
    // at most, so "1e5" splits into 1 and "e5", and "5.5.5" into 5.5 and 0.5.
    const TokenCase cases[] = {
        {"SUBSHADER SubShader subshader subshaders",
         "SUBSHADER | SUBSHADER | SUBSHADER | IDENTIFIER \"subshaders\" | $end"},
        {"Shader \"Name/Sub\" Properties Category Fallback Off Dependency CustomEditor UsePass GrabPass",
         "SHADER | STRING \"Name/Sub\" | PROPERTIES | CATEGORY | FALLBACK | OFF | DEPENDENCY | CUSTOMEDITOR | USEPASS "
         "| "
         "GRABPASS | $end"},
        {"on TRUE off false", "ON | ON | OFF | OFF | $end"},
        // A texture dimension word enters the texture block, where combiner words live; one space before "alpha".
        {"2D texture  alpha texture alpha Previous ALPHA one - primary",
         "TEX_DIMENSION 2 | COMBINE_SOURCE 1 | IDENTIFIER \"alpha\" | COMBINE_SOURCE 5 | COMBINE_SOURCE 4 | ONE | '-' "
         "| "
         "COMBINE_SOURCE 3 | $end"},
        {"rect 3d cube any", "TEX_DIMENSION 2 | TEX_DIMENSION 3 | TEX_DIMENSION 4 | TEX_DIMENSION 5 | $end"},
        {"2.5 -.5 1e5 5.5.5 - 7.",
         "NUMBER 2.5 | NUMBER -0.5 | NUMBER 1 | IDENTIFIER \"e5\" | NUMBER 5.5 | NUMBER 0.5 | '-' | "
         "NUMBER 7 | $end"},
        {"[_Main Tex] [_A(1,2).x#] [_A-B]", "BRACKETED_NAME \"_Main Tex\" | BRACKETED_NAME \"_A(1,2).x#\" | '[' | "
                                            "IDENTIFIER \"_A\" | '-' | IDENTIFIER \"B\" | ']' | $end"},
        {"# #pragma _x1", "IDENTIFIER \"#\" | IDENTIFIER \"#pragma\" | IDENTIFIER \"_x1\" | $end"},
        {"\"a\nb\" \"\"", "STRING \"a\nb\" | STRING \"\" | $end"},
        {"{ } ( ) , = * + - ; [", "'{' | '}' | '(' | ')' | ',' | '=' | '*' | '+' | '-' | ';' | '[' | $end"},
        // Comparison words end the comparison state; the next one is a plain word.
        {"ZTest LEqual less AlphaTest Greater",
         "ZTEST | COMPARE_FUNC 4 | IDENTIFIER \"less\" | ALPHATEST | COMPARE_FUNC 5 | $end"},
        {"ZTest [_Mode] never", "ZTEST | BRACKETED_NAME \"_Mode\" | COMPARE_FUNC 1 | $end"},
        {"ColorMask RGB ColorMask a ColorMask 0 ColorMask rgba",
         "COLORMASK | COLOR_MASK_BITS 14 | COLORMASK | COLOR_MASK_BITS 1 | COLORMASK | COLOR_MASK_BITS 0 | COLORMASK | "
         "COLOR_MASK_BITS 15 | $end"},
        {"ColorMask [_M] 0 ColorMask alphatest",
         "COLORMASK | BRACKETED_NAME \"_M\" | COLOR_MASK_BITS 0 | COLORMASK | ALPHATEST | $end"},
        {"ColorMask abc", "COLORMASK | IDENTIFIER \"abc\" | $end"},
        {"Bind \"Vertex\", vertex Bind \"c\", color Bind \"x\", texcoord7 Bind \"y\", attr15",
         "BIND | STRING \"Vertex\" | ',' | CHANNEL 1 | BIND | STRING \"c\" | ',' | CHANNEL 2 | BIND | STRING \"x\" | "
         "',' | "
         "CHANNEL 12 | BIND | STRING \"y\" | ',' | CHANNEL 28 | $end"},
        {"Bind \"a\", attr16 color", "BIND | STRING \"a\" | ',' | IDENTIFIER \"attr16\" | CHANNEL 2 | $end"},
        {"Cull Front Cull back Cull Off", "CULL | CULL_MODE 1 | CULL | CULL_MODE 2 | CULL | OFF | $end"},
        {"Blend One OneMinusSrcAlpha, ConstantColor OneMinusConstantAlpha",
         "BLEND | BLEND_FACTOR 1 | BLEND_FACTOR 10 | ',' | BLEND_FACTOR 1 | BLEND_FACTOR 0 | $end"},
        {"BlendOp RevSub, LogicalOrInverted Max",
         "BLENDOP | BLEND_OPERATION 2 | ',' | BLEND_OPERATION 20 | BLEND_OPERATION 4 | $end"},
        // The fog and stencil blocks have their own words and no others until their closing brace.
        {"Fog { Mode Exp2 Color (1,0,0,1) Density 0.5 Range 1, 2 on } on",
         "FOG | '{' | MODE | FOG_MODE 3 | COLOR | '(' | NUMBER 1 | ',' | NUMBER 0 | ',' | NUMBER 0 | ',' | NUMBER 1 | "
         "')' | "
         "DENSITY | NUMBER 0.5 | RANGE | NUMBER 1 | ',' | NUMBER 2 | IDENTIFIER \"on\" | '}' | ON | $end"},
        {"Fog { Mode Off } Fog { Mode Global Mode Linear Mode Exp }",
         "FOG | '{' | MODE | FOG_MODE 0 | '}' | FOG | '{' | MODE | FOG_MODE -1 | MODE | FOG_MODE 1 | MODE | FOG_MODE 2 "
         "| '}' | $end"},
        {"Stencil { Ref 2 ReadMask 1 WriteMask 3 Comp Always Pass Replace Fail IncrWrap ZFail Zero } Zero Pass",
         "STENCIL | '{' | REF | NUMBER 2 | READMASK | NUMBER 1 | WRITEMASK | NUMBER 3 | COMP | COMPARE_FUNC 8 | "
         "STENCILPASS | STENCIL_OP 2 | FAIL | STENCIL_OP 6 | ZFAIL | STENCIL_OP 1 | '}' | BLEND_FACTOR 0 | PASS | "
         "$end"},
        {"Stencil { CompFront Less PassFront Keep FailFront Invert ZFailFront DecrSat CompBack NotEqual PassBack "
         "IncrSat "
         "FailBack DecrWrap ZFailBack Keep }",
         "STENCIL | '{' | COMPFRONT | COMPARE_FUNC 2 | PASSFRONT | STENCIL_OP 0 | FAILFRONT | STENCIL_OP 5 | "
         "ZFAILFRONT | "
         "STENCIL_OP 4 | COMPBACK | COMPARE_FUNC 6 | PASSBACK | STENCIL_OP 3 | FAILBACK | STENCIL_OP 7 | ZFAILBACK | "
         "STENCIL_OP 0 | '}' | $end"},
        {"ColorMaterial AmbientAndDiffuse Lighting On ColorMaterial x, Emission",
         "COLORMATERIAL | COLOR_MATERIAL_MODE 2 | LIGHTING | ON | COLORMATERIAL | COLOR_MATERIAL_MODE 1 | $end"},
        {"SetTexture [_T] { TexGen CubeReflect combine texture * primary Double, previous lerp(constant) one Quad "
         "ConstantColor (1,1,1,1) Matrix [_M] LightmapMode dot3 dot3rgba }",
         "SETTEXTURE | BRACKETED_NAME \"_T\" | '{' | TEXGEN | TEXGEN_MODE 4 | COMBINE | COMBINE_SOURCE 1 | '*' | "
         "COMBINE_SOURCE 3 | DOUBLE | ',' | COMBINE_SOURCE 0 | LERP | '(' | COMBINE_SOURCE 2 | ')' | ONE | QUAD | "
         "CONSTANTCOLOR | '(' | NUMBER 1 | ',' | NUMBER 1 | ',' | NUMBER 1 | ',' | NUMBER 1 | ')' | MATRIX | "
         "BRACKETED_NAME \"_M\" | LIGHTMAPMODE | DOT3 | DOT3RGBA | '}' | $end"},
        {"SetTexture TexGen SphereMap ObjectLinear TexGen EyeLinear TexGen CubeNormal",
         "SETTEXTURE | TEXGEN | TEXGEN_MODE 1 | IDENTIFIER \"ObjectLinear\" | TEXGEN | TEXGEN_MODE 3 | TEXGEN | "
         "TEXGEN_MODE 5 | $end"},
        // In the texture block the commands of a pass are plain words.
        {"SetTexture Pass ZWrite Bind }",
         "SETTEXTURE | IDENTIFIER \"Pass\" | IDENTIFIER \"ZWrite\" | BIND | '}' | $end"},
        {"Program \"vp\" SubProgram \"gles \" Keywords Float int Vector Matrix MatrixHalf ConstBuffer BindCB SetBuffer",
         "PROGRAM | STRING \"vp\" | SUBPROGRAM | STRING \"gles \" | KEYWORDS | FLOAT | FLOAT | VECTOR | MATRIX | "
         "MATRIXHALF | "
         "CONSTBUFFER | BINDCB | SETBUFFER | $end"},
        {"VectorInt ScalarInt VectorBool ScalarBool VectorHalf ScalarHalf VectorShort ScalarShort",
         "VECTORINT | SCALARINT | VECTORBOOL | SCALARBOOL | VECTORHALF | SCALARHALF | VECTORSHORT | SCALARSHORT | "
         "$end"},
        {"Tags LOD Name ZWrite AlphaToMask Offset SeparateSpecular Material Ambient Diffuse Specular Emission "
         "Shininess "
         "BindChannels GpuProgramID Range Color",
         "TAGS | LOD | NAME | ZWRITE | ALPHATOMASK | OFFSET | SEPARATESPECULAR | MATERIAL | AMBIENT | DIFFUSE | "
         "SPECULAR | "
         "EMISSION | SHININESS | BINDCHANNELS | GPUPROGRAMID | RANGE | COLOR | $end"},
        {"a // comment\n/* a /* b */ c */ b", "IDENTIFIER \"a\" | IDENTIFIER \"b\" | $end"},
        // Bytes above 0x7F are negative codes and a NUL ends the text: both read as the end.
        {"a \x80 b", "IDENTIFIER \"a\" | $end"},
    };
    // A mismatch does not stop the loop, so one run reports all the rows that differ, each with
    // its source text.
    for (const TokenCase& c : cases)
        EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
    // The explicit length of 3 keeps the bytes after the NUL; built from the literal alone, the
    // string would be just "a" and the case would test nothing.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Scan(withNul), "IDENTIFIER \"a\" | $end");
    // Covers the whole table at once, because the list is not cleared between rows: none of these
    // texts may record an error or a warning.
    EXPECT_TRUE(errors.empty()) << ErrorText();
}

// The line every token is reported on: each kind of line break counts once, "#line" sets the next line's
// number, and line breaks inside strings, comments, directives and colour-material words all count.
TEST_F(ShaderLexer, LineNumbers)
{
    const TokenCase cases[] = {
        {"a\r\nb\n\rc\rd\ne", "IDENTIFIER \"a\"@1 | IDENTIFIER \"b\"@2 | IDENTIFIER \"c\"@3 | IDENTIFIER \"d\"@4 | "
                              "IDENTIFIER \"e\"@5 | $end@5"},
        {"\"x\ny\n\" a", "STRING \"x\ny\n\"@3 | IDENTIFIER \"a\"@3 | $end@3"},
        {"a\n#line 40\nb", "IDENTIFIER \"a\"@1 | IDENTIFIER \"b\"@40 | $end@40"},
        {"#line 40\r\nb", "IDENTIFIER \"b\"@40 | $end@40"},
        {"#line 4 0\nb", "IDENTIFIER \"b\"@40 | $end@40"},
        {"#line\nb", "IDENTIFIER \"b\"@0 | $end@0"},
        {"#line40 b", "IDENTIFIER \"#line40\"@1 | IDENTIFIER \"b\"@1 | $end@1"},
        {"/*\n **\n */ a", "IDENTIFIER \"a\"@3 | $end@3"},
        {"/* *\n/\n*/ a", "IDENTIFIER \"a\"@3 | $end@3"},
        {"/*\r*/ a /*\r\r\n*/ b", "IDENTIFIER \"a\"@2 | IDENTIFIER \"b\"@4 | $end@4"},
        // "*/*" closes one level and opens another.
        {"/* /* */* */ */ a", "IDENTIFIER \"a\"@1 | $end@1"},
        {"// x\r\na", "IDENTIFIER \"a\"@2 | $end@2"},
        {"ColorMaterial\nEmission\na", "COLORMATERIAL@1 | COLOR_MATERIAL_MODE 1@2 | IDENTIFIER \"a\"@3 | $end@3"},
        {"#warning look here\r\na", "IDENTIFIER \"a\"@2 | $end@2"},
        {"#warning here\na", "IDENTIFIER \"a\"@2 | $end@2"},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(Scan(c.text, true), c.tokens) << c.text;
    // Both warnings gathered over the table, in the list's own order and not in scan order: the
    // "look here" row runs first, but on the same line "here" sorts before it. The CR before the
    // line feed is not part of the message.
    EXPECT_EQ(ErrorText(), "1: warning here\n1: warning look here\n");
}

// Directives add their text to the error list at their line; unterminated ones and an unclosed comment end the
// token stream with a parse error.
TEST_F(ShaderLexer, DirectivesAndUnterminatedInput)
{
    // Adds the expected error text to the input and tokens, since these inputs are judged by both
    // results.
    struct Case
    {
        const char* text;
        const char* tokens;
        // The expected ErrorText, one "line: message" entry per row here. It is a different thing
        // from the fixture's errors, which holds what the scan really recorded.
        const char* errors;
    };
    const Case cases[] = {
        {"a\n#warning  mind the gap \nb", "IDENTIFIER \"a\" | IDENTIFIER \"b\" | $end", "2: warning mind the gap \n"},
        {"#error bad input\n", "$end", "1: bad input\n"},
        {"\n#warning", "$end", "2: Parse error: #warning not terminated\n"},
        {"#warning \t\na", "$end", "1: Parse error: #warning not terminated\n"},
        {"#error text to the end", "$end", "1: Parse error: #error not terminated\n"},
        {"a /* open\n/* nested */", "IDENTIFIER \"a\" | $end",
         "2: Parse error: Block comment not closed (EOF in comment)\n"},
        {"/* **", "$end", "1: Parse error: Block comment not closed (EOF in comment)\n"},
    };
    for (const Case& c : cases)
    {
        // Without this, entries of earlier rows would still be in the list and the exact
        // comparison below would fail from the second row on.
        errors.clear();
        EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
        // Must follow Scan, which fills the list as a side effect of reading the tokens.
        EXPECT_EQ(ErrorText(), c.errors) << c.text;
    }
}
