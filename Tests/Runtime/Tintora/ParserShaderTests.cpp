#include <gtest/gtest.h>

#include <string>

#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"

using namespace Tintora;

// Which vertex channel may feed which fixed-function input; a refused pair is reported with its codes at line 0
// and leaves the record as it was.
TEST(ParserShader, ChannelBindingRules)
{
    struct Case
    {
        const char* source;
        int target;
        bool valid;
    };
    const Case cases[] = {
        {"Vertex", 1, true},  {"vertex", 3, false},  {"NORMAL", 3, true},    {"Normal", 2, false},
        {"Color", 2, true},   {"color", 1, false},   {"TexCoord", 4, true},  {"texcoord1", 12, true},
        {"Tangent", 6, true}, {"tangent", 3, false}, {"none", 1, false},     {"none", 13, true},
        {"Vertex", 28, true}, {"Normal", 0, true},   {"texcoord", 13, true}, {"Color", 5, false},
    };
    for (const Case& c : cases)
    {
        ShaderErrors errors;
        ParserChannels channels;
        const int source = ShaderChannelFromName(c.source);
        BindChannel(channels, source, c.target, true, &errors);
        EXPECT_EQ(errors.empty(), c.valid) << c.source << " to " << c.target;
        if (c.valid)
        {
            EXPECT_EQ(channels.targetMask, c.target != 0 ? 1u << c.target : 0u) << c.source << " to " << c.target;
            EXPECT_EQ(channels.sourceMask, source >= 0 ? 1u << source : 0u) << c.source << " to " << c.target;
        }
        else
        {
            EXPECT_EQ(channels.targetMask, 0u);
            EXPECT_EQ(errors.begin()->message,
                      "Invalid channel binding (" + std::to_string(source) + " to " + std::to_string(c.target) + ")");
            EXPECT_EQ(errors.begin()->line, 0);
        }
    }
}

// A pass's bindings add to those it inherits and override only the targets they name.
TEST(ParserShader, MergedBindingsOverrideByTarget)
{
    ParserChannels subShader;
    BindChannel(subShader, 0, 1, true, nullptr);
    BindChannel(subShader, 3, 5, true, nullptr);
    ParserChannels pass;
    BindChannel(pass, 1, 3, true, nullptr);
    BindChannel(pass, 4, 5, true, nullptr);
    MergeChannelBindings(subShader, pass);
    EXPECT_EQ(subShader.sources[1], 0);
    EXPECT_EQ(subShader.sources[3], 1);
    EXPECT_EQ(subShader.sources[5], 4);
    EXPECT_EQ(subShader.targetMask, (1u << 1) | (1u << 3) | (1u << 5));
    EXPECT_EQ(subShader.sourceMask, 0x1Bu);
}

// A keyword past the table's 64 entries sets no bit; the others still do.
TEST(ParserShader, KeywordsBeyondTheTable)
{
    CleanupShaderKeywords();
    for (int i = 0; i < 45; ++i)
        GetShaderKeywordIndex("FILL_" + std::to_string(i));
    ParserSubProgram program;
    SetKeywords(program, {"NO_ROOM", "POINT", "FILL_44"});
    EXPECT_EQ(program.keywordMask, (uint64_t(1) << 3) | (uint64_t(1) << 63));
    SetKeywords(program, {});
    EXPECT_EQ(program.keywordMask, 0u);
    CleanupShaderKeywords();
}
