#include <gtest/gtest.h>

#include <string>

#include "Runtime/Tintora/ShaderKeywords.h"

namespace
{
class ShaderKeywords : public testing::Test
{
protected:
    void SetUp() override
    {
        CleanupShaderKeywords();
        SetGlobalShaderKeywords(0);
    }
    void TearDown() override
    {
        CleanupShaderKeywords();
        SetGlobalShaderKeywords(0);
    }
};
} // namespace

// The built-ins hold fixed indices that variant masks in stored programs rely on; other names follow in the
// order they are asked for, and names are case-sensitive.
TEST_F(ShaderKeywords, BuiltinsFirstThenOrderOfFirstUse)
{
    EXPECT_EQ(GetShaderKeywordIndex("SPOT"), 0);
    EXPECT_EQ(GetShaderKeywordIndex("SHADOWS_NATIVE"), 11);
    EXPECT_EQ(GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(GetShaderKeywordIndex("ENABLE_LOD_FADE"), 19);
    EXPECT_EQ(GetShaderKeywordIndex("spot"), 20);
    EXPECT_EQ(GetShaderKeywordIndex("ENABLE_LOD_FADE"), 19);
    EXPECT_EQ(ShaderKeywordMask(19), uint64_t(1) << 19);
    EXPECT_EQ(ShaderKeywordMask(63), uint64_t(1) << 63);
}

// The 65th distinct name does not fit: it maps to 64, which sets no bit, so enabling it changes nothing;
// after the clean-up the built-ins are back at their indices and the table has room again.
TEST_F(ShaderKeywords, FullTableAndCleanup)
{
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(GetShaderKeywordIndex("KW_" + std::to_string(i)), 19 + i);
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeywordMask(64), 0u);
    EnableGlobalShaderKeyword("SPOT");
    EnableGlobalShaderKeyword("ONE_TOO_MANY");
    EXPECT_EQ(GetGlobalShaderKeywords(), 1u);
    EXPECT_EQ(GetShaderKeywordIndex("KW_44"), 63);

    CleanupShaderKeywords();
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), 19);
    EXPECT_EQ(GetShaderKeywordIndex("POINT"), 3);
}

// Disabling a keyword that is not enabled leaves the set alone but still registers the name.
TEST_F(ShaderKeywords, EnableAndDisableGlobal)
{
    EnableGlobalShaderKeyword("POINT");
    EnableGlobalShaderKeyword("LIGHTMAP_ON");
    EXPECT_EQ(GetGlobalShaderKeywords(), (1u << 3) | (1u << 13));
    DisableGlobalShaderKeyword("NEVER_SEEN");
    EXPECT_EQ(GetGlobalShaderKeywords(), (1u << 3) | (1u << 13));
    EXPECT_EQ(GetShaderKeywordIndex("NEVER_SEEN"), 19);
    DisableGlobalShaderKeyword("POINT");
    EXPECT_EQ(GetGlobalShaderKeywords(), 1u << 13);
}
