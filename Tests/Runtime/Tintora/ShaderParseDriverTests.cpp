#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Runtime/Tintora/ShaderParserPrivate.h"
#include "Tests/Runtime/Tintora/ShaderParseFixture.h"

namespace
{
using ShaderParseDriver = ShaderParseFixture;

const char* const kMinimal = "Shader \"Minimal\" { SubShader { Pass { } } }";

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    out.reserve(text.size() * size_t(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}
} // namespace

// A byte-order mark is skipped; the two bytes of an incomplete one reach the lexer, where they end the input.
TEST_F(ShaderParseDriver, ByteOrderMark)
{
    EXPECT_TRUE(Parse("\xEF\xBB\xBF" + std::string(kMinimal)));
    EXPECT_FALSE(Parse("\xEF\xBB" + std::string(kMinimal)));
    EXPECT_EQ(ErrorText(), "1: Parse error: syntax error\n");
}

// Errors come before warnings whatever their lines; an identical entry is kept once; clearing keeps only
// program errors.
TEST_F(ShaderParseDriver, ErrorList)
{
    ShaderErrors list;
    AddShaderError(list, "warning", 3, true);
    AddShaderError(list, "Parse error: syntax error", 20, false);
    AddShaderError(list, "Parse error: syntax error", 20, false);
    AddShaderError(list, "Parse error: syntax error", 4, false);
    AddShaderError(list, "compile failed", 1, false, true);
    std::string order;
    for (const ShaderError& e : list)
        order += std::to_string(e.line) + (e.warning ? "w " : " ");
    EXPECT_EQ(order, "1 4 20 3w ");
    EXPECT_TRUE(HasShaderErrors(list));

    ClearShaderErrors(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.begin()->programError);
    list.clear();
    AddShaderError(list, "only a warning", 1, true);
    EXPECT_FALSE(HasShaderErrors(list));
}

// A pass without a Fog block reads the device's fog values.
TEST_F(ShaderParseDriver, RootStateReadsBuiltinFog)
{
    auto shader = Parse(kMinimal);
    ASSERT_TRUE(shader);
    const auto& state = static_cast<const Tintora::ParserPass&>(*shader->subShaders[0]->passes[0]).state;
    EXPECT_EQ(state.fogColor.property, 0x40000000 + 76);
    EXPECT_EQ(state.fogStart.property, 0x40000000 + 73);
    EXPECT_EQ(state.fogEnd.property, 0x40000000 + 74);
    EXPECT_EQ(state.fogDensity.property, 0x40000000 + 75);
    EXPECT_EQ(state.fogMode, -1);
    EXPECT_EQ(state.stencil[Tintora::kStencilBack].comp.value, 8);
    EXPECT_EQ(state.stencilReadMask.value, 255);
}

// A parse that stops inside nested blocks leaves no state block, program or sub-program behind, and the name
// it read stays the current shader name.
TEST_F(ShaderParseDriver, FailedParseLeavesNothingBehind)
{
    const std::string source = "Shader \"Broken\" { Category { ZWrite Off SubShader { Pass { Program \"vp\" { "
                               "SubProgram \"gles \" { \"text\" Keywords { \"A\" } } } Material { Ambient (1,1,1)";
    EXPECT_FALSE(Parse(source));
    EXPECT_EQ(ErrorText(), "1: Parse error: syntax error\n");
    const Tintora::ShaderParseContext& context = Tintora::GetShaderParseContext();
    EXPECT_TRUE(context.states.empty());
    for (const auto& program : context.programs)
        EXPECT_FALSE(program);
    EXPECT_EQ(context.shader, nullptr);
    EXPECT_EQ(Tintora::GetCurrentShaderName(), "Broken");

    Tintora::SetCurrentShaderName("Saved");
    EXPECT_TRUE(Parse(kMinimal));
    EXPECT_EQ(Tintora::GetCurrentShaderName(), "Minimal");
}

// Outside input of any depth or size ends in a result or an error, never in a stack overflow: the parser keeps
// its stack on the heap, up to 10000 entries, so categories nest about 2000 deep; comments nest without limit.
TEST_F(ShaderParseDriver, DeepAndLongSources)
{
    auto nested = [](int depth)
    {
        return "Shader \"Deep\" {\n" + Repeat("Category {\n", depth) + "SubShader { Pass { } }\n" +
               Repeat("}\n", depth) + "}";
    };
    EXPECT_TRUE(Parse(nested(1000))) << ErrorText();
    EXPECT_FALSE(Parse(nested(3000)));
    EXPECT_EQ(ErrorText(), "2000: Parse error: memory exhausted\n");

    const std::string megabyte(1 << 20, 'x');
    auto program =
        Parse("Shader \"Long\" { SubShader { Pass { Program \"vp\" { SubProgram { \"" + megabyte + "\" } } } } }");
    ASSERT_TRUE(program) << ErrorText();
    EXPECT_EQ(
        static_cast<const Tintora::ParserPass&>(*program->subShaders[0]->passes[0]).programs[1]->subPrograms[0]->text,
        megabyte);

    EXPECT_FALSE(Parse("Shader \"a\" {" + Repeat("/*", 1 << 19)));
    EXPECT_EQ(ErrorText(), "1: Parse error: Block comment not closed (EOF in comment)\n1: Parse error: syntax error\n");
    EXPECT_FALSE(Parse("Shader \"a\" {" + Repeat("Category {", 100000)));
    EXPECT_EQ(ErrorText(), "1: Parse error: memory exhausted\n");
    EXPECT_FALSE(Parse(Repeat("{", 1 << 20)));
    EXPECT_EQ(ErrorText(), "1: Parse error: syntax error\n");

    // Refused before a byte is read.
    errors.clear();
    EXPECT_FALSE(Tintora::ParseShaderSource(kMinimal, size_t(INT_MAX), kGles2, errors));
    EXPECT_EQ(ErrorText(), "0: Parse error: shader source too large\n");
}

// The renderer's name must occur in a sub-program's platform string; renderers without a name take everything.
TEST_F(ShaderParseDriver, RendererExclusion)
{
    struct Case
    {
        int renderer;
        const char* platforms;
        bool excluded;
    };
    const Case cases[] = {
        {8, "gles ", false},         {8, "glesdesktop ", true}, {8, "opengl ", true}, {8, "d3d9 gles ", false},
        {10, "glesdesktop ", false}, {10, "gles ", true},       {0, "opengl", false}, {8, nullptr, false},
        {11, "opengl ", false},      {16, "", false},           {5, "x", false},      {14, "xboxone", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tintora::IsRendererExcluded(c.renderer, c.platforms), c.excluded)
            << c.renderer << " " << (c.platforms ? c.platforms : "null");
}
