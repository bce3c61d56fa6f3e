#include "Platform/Metal/MetalFunctionCache.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

const char* const kVertexSource = "#version 450\nlayout(location = 0) in vec2 pos;\n"
                                  "void main() { gl_Position = vec4(pos, 0.0, 1.0); }\n";

std::vector<fs::path> Entries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    return entries;
}

// An entry answers only for the exact source it was made from; a damaged one, another source's or none at all
// is a miss, so the caller compiles again.
TEST(MetalFunctionCache, EntriesAnswerOnlyForTheirWholeSource)
{
    TempFolder temp("metal-function-cache");
    const std::string folder = (fs::path(temp.Path()) / "functions").string();
    const std::vector<uint32_t> words = {0x07230203u, 0x00010000u, 7u, 11u, 0u};
    std::vector<uint32_t> spirv;
    std::string messages;
    EXPECT_FALSE(LoadCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, spirv, messages));

    StoreCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, words, "program_source:2: warning: x\n");
    ASSERT_TRUE(LoadCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, spirv, messages));
    EXPECT_EQ(spirv, words);
    EXPECT_EQ(messages, "program_source:2: warning: x\n");
    EXPECT_FALSE(LoadCachedMetalFunction(folder, MetalShaderStage::kFragment, kVertexSource, spirv, messages));
    EXPECT_FALSE(LoadCachedMetalFunction("", MetalShaderStage::kVertex, kVertexSource, spirv, messages));

    // Another source under this entry's name (as a clash of the names' hashes would put it).
    const std::vector<fs::path> entries = Entries(folder);
    ASSERT_EQ(entries.size(), 1u);
    std::string other(kVertexSource);
    other.append("// another\n");
    StoreCachedMetalFunction(folder, MetalShaderStage::kVertex, other, words, "");
    for (const fs::path& entry : Entries(folder))
        if (entry != entries[0])
            fs::rename(entry, entries[0]);
    EXPECT_FALSE(LoadCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, spirv, messages));

    // Cut short at every length: never an answer.
    StoreCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, words, "");
    const uintmax_t size = fs::file_size(entries[0]);
    for (uintmax_t length = 0; length < size; ++length)
    {
        fs::resize_file(entries[0], length);
        EXPECT_FALSE(LoadCachedMetalFunction(folder, MetalShaderStage::kVertex, kVertexSource, spirv, messages))
            << length;
    }
}
} // namespace
