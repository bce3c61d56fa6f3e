#include <gtest/gtest.h>

#include "Runtime/Tintora/ShaderTags.h"

// Tags match whatever their letter case and print as first registered; numbering restarts after the clean-up,
// and an integer never handed out has no name.
TEST(ShaderTags, CaseFoldedIdsAndCleanup)
{
    CleanupShaderTags();
    EXPECT_EQ(GetShaderTagID("Queue"), 0);
    EXPECT_EQ(GetShaderTagID("Transparent"), 1);
    EXPECT_EQ(GetShaderTagID("QUEUE"), 0);
    EXPECT_EQ(GetShaderTagID("queue"), 0);
    EXPECT_EQ(GetShaderTagName(0), "Queue");
    EXPECT_EQ(GetShaderTagName(2), "<unknown tag>");

    CleanupShaderTags();
    CleanupShaderTags();
    EXPECT_EQ(GetShaderTagName(0), "<unknown tag>");
    EXPECT_EQ(GetShaderTagID("RenderType"), 0);
    CleanupShaderTags();
}
