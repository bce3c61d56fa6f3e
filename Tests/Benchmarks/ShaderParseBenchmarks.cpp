/*
 * Times the shader source parser against a plain tokenizer on one generated source of about 2,000
 * lines. MakeSource builds the text pass by pass, and Source() writes it to a temporary folder on
 * the first call and hands out the same file from then on. Both benchmarks read that file again
 * inside the timed loop, so the cost of reading is part of both figures and the difference between
 * them comes from what is done with the text.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// One pass of a compiled shader: render state, two texture stages and a program of two variants whose text
// spans several lines, as the data files carry them.
void AppendPass(std::string& out, int index)
{
    // The pass number goes into the name, a tag and the ZWrite property, so no two passes have the
    // same text. One pass adds 46 lines: 12 up to the Program line, 15 for each of the two
    // variants and 4 to close.
    const std::string n = std::to_string(index);
    out += "  Pass {\n"
           "    Name \"PASS" +
           n +
           "\"\n"
           "    Tags { \"LightMode\"=\"ForwardBase\" \"Pass" +
           n +
           "\"=\"Yes\" }\n"
           "    ZWrite [_ZWrite" +
           n +
           "] ZTest LEqual Cull Back\n"
           "    Blend SrcAlpha OneMinusSrcAlpha, One Zero\n"
           "    ColorMask RGB\n"
           "    Offset -1, -1\n"
           "    Stencil { Ref [_Ref] Comp Always Pass Replace }\n"
           "    Fog { Mode Linear Color (0.5, 0.5, 0.5, 1) Range 10, 100 }\n"
           "    Material { Diffuse [_Color] Ambient (0.2, 0.2, 0.2, 1) }\n"
           "    BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord0 }\n"
           "    Program \"vp\" {\n";
    for (const char* platform : {"gles ", "glesdesktop "})
    {
        // The quote opened before !!GLES closes only after #endif, so a reader has to take seven
        // lines as one string, line breaks and # signs included.
        out += std::string("      SubProgram \"") + platform +
               "\" {\n"
               "        Keywords { \"DIRECTIONAL\" \"LIGHTMAP_OFF\" \"DIRLIGHTMAP_OFF\" }\n"
               "        Bind \"vertex\" Vertex\n"
               "        Bind \"texcoord\" TexCoord0\n"
               "        Vector 0 [_Color]\n"
               "        Vector 1 [_MainTex_ST]\n"
               "        Matrix 2 [_Object2World]\n"
               "        \"!!GLES\n"
               "#ifdef VERTEX\n"
               "attribute vec4 _glesVertex;\n"
               "uniform mediump vec4 _MainTex_ST;\n"
               "varying mediump vec2 xlv_TEXCOORD0;\n"
               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
               "#endif\"\n"
               "      }\n";
    }
    out += "    }\n"
           "    SetTexture [_MainTex] { constantColor [_Color] combine texture * constant, texture alpha * primary }\n"
           "    SetTexture [_Detail] { combine previous * texture double }\n"
           "  }\n";
}

// Gives a source of exactly 2,000 lines for 2,000: 6 lines of header, 14 subshaders of 142 lines,
// 2 closing lines and 4 of padding.
std::string MakeSource(int lines)
{
    std::string out = "Shader \"Bench/Large\" {\n"
                      "Properties {\n"
                      "  _Color (\"Main Color\", Color) = (1,1,1,1)\n"
                      "  _MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n"
                      "  _Cutoff (\"Cutoff\", Range(0,1)) = 0.5\n"
                      "}\n";
    int pass = 0;
    // Stopping 40 lines short leaves room for the ending, but a pass is 46 lines, so for other
    // sizes the text can run a few lines past the request.
    while (std::count(out.begin(), out.end(), '\n') < lines - 40)
    {
        out += "SubShader {\n  Tags { \"Queue\"=\"Geometry\" }\n  LOD 200\n";
        for (int i = 0; i < 3 && std::count(out.begin(), out.end(), '\n') < lines - 40; ++i)
            AppendPass(out, pass++);
        out += "}\n";
    }
    out += "Fallback \"Diffuse\"\n}\n";
    while (std::count(out.begin(), out.end(), '\n') < lines)
        out += "// padding\n";
    return out;
}

// The 2,000-line source as a file.
struct SourceFile
{
    // Binary mode keeps the bytes as written, with no line-end translation.
    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Must stay declared before path, whose initializer writes through it.
    TempFolder folder{"orrin-shader-bench"};
    std::string path = folder.Write("source.shader", MakeSource(2000));
};

const SourceFile& Source()
{
    static const SourceFile file;
    return file;
}

// The reference: the same file read and split into words, quoted strings and single characters.
void BM_ShaderSourceTokenizeReference(benchmark::State& state)
{
    // Kept outside the loop so that clear() retains the capacity. The views point into the text of
    // one iteration, so after the loop only their count may be used.
    std::vector<std::string_view> tokens;
    for (auto _ : state)
    {
        const std::string text = Source().Read();
        tokens.clear();
        size_t i = 0;
        while (i < text.size())
        {
            // std::isspace and std::isalnum are undefined for negative values, hence the unsigned
            // char.
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (std::isspace(c))
            {
                ++i;
                continue;
            }
            size_t end = i + 1;
            if (c == '"')
            {
                // A string runs to the next quote, across lines; without one it takes the rest of
                // the text.
                end = text.find('"', i + 1);
                end = end == std::string::npos ? text.size() : end + 1;
            }
            else if (std::isalnum(c) || c == '_' || c == '.' || c == '#' || c == '-')
            {
                // A minus can start a word but not continue it: -1 is one token, while a-b gives a
                // and -b.
                while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                             text[end] == '.' || text[end] == '#'))
                    ++end;
            }
            tokens.emplace_back(text.data() + i, end - i);
            i = end;
        }
        benchmark::DoNotOptimize(tokens.data());
    }
    state.counters["tokens"] = double(tokens.size());
}

// The parser over the same file: lexer, grammar and the whole parse tree.
void BM_ShaderSourceParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        const std::string text = Source().Read();
        // Errors and shader live for one iteration, so releasing them is timed too.
        ShaderErrors errors;
        auto shader = Tintora::ParseShaderSource(text.data(), text.size(), 8, errors);
        if (!shader || !errors.empty())
            state.SkipWithError("the source did not parse");
        benchmark::DoNotOptimize(shader.get());
    }
}
} // namespace

BENCHMARK(BM_ShaderSourceTokenizeReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShaderSourceParse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
