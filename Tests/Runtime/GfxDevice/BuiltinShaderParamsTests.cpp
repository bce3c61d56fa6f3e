/*
 * Pins the numbering behind shader parameter names, the values a fresh parameter block starts
 * with, and the bookkeeping of the vertex channel map. Name lookups run from a table of finder,
 * name and expected index, then a few go the other way, from index to name. The channel map tests
 * bind and unbind on one map and check it after each step, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

namespace
{
TEST(BuiltinShaderParams, NamesAndAliasesResolve)
{
    struct Case
    {
        bool (*find)(const char*, int*);
        const char* name;
        int index;
    };
    // Each finder has its own numbering: index 0 is orrin_LightColor0 among the vectors and
    // orrin_Scale among the instance vectors. Numbered names count up from the bare one, so
    // orrin_World2Shadow3 is 5 + 3 = 8.
    const Case cases[] = {
        {&FindBuiltinVectorParam, "orrin_LightColor0", 0},
        {&FindBuiltinVectorParam, "glstate_light2_position", 10},
        {&FindBuiltinVectorParam, "_glesFogParams", 117},
        {&FindBuiltinMatrixParam, "orrin_World2Shadow", 5},
        {&FindBuiltinMatrixParam, "orrin_World2Shadow0", 5},
        {&FindBuiltinMatrixParam, "orrin_World2Shadow3", 8},
        {&FindBuiltinTextureParam, "orrin_RandomRotation16", 13},
        {&FindBuiltinInstanceMatrixParam, "_glesNormalMatrix", 14},
        {&FindBuiltinInstanceVectorParam, "orrin_Scale", 0},
    };
    for (const Case& c : cases)
    {
        // No case expects -1, so a finder that returns true without writing the index still fails.
        int index = -1;
        EXPECT_TRUE(c.find(c.name, &index)) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    EXPECT_STREQ(GetBuiltinMatrixName(5), "_World2Shadow");
    // Index 10 was found above through glstate_light2_position; several names may share an index,
    // but the reverse lookup reports one of them.
    EXPECT_STREQ(GetShaderBuiltinName(10), "orrin_LightPosition2");
    EXPECT_STREQ(GetBuiltinInstanceMatrixName(0), "glstate_matrix_mvp");
    // An index past the named ones gives an empty string, not null, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(GetShaderBuiltinName(118), "");
    // Parameter names are case-sensitive.
    EXPECT_FALSE(FindBuiltinVectorParam("_time", nullptr));
    // The index pointer may be null when the caller just wants to know whether the name exists.
    EXPECT_TRUE(FindBuiltinVectorParam("_Time", nullptr));
}

TEST(BuiltinShaderParams, ValuesStartZeroButTheLightPositions)
{
    BuiltinShaderParamValues values;
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinLightPosition7).x, 1.0f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinLightColor0).x, 0.0f);
    EXPECT_EQ(values.GetMatrixParam(kShaderMatOrrinMatrixV)[0], 0.0f);

    BuiltinShaderParamIndices indices;
    EXPECT_EQ(indices.mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex, -1);
    EXPECT_TRUE(indices.SetMatrixParam("glstate_matrix_mvp", 3, 4, 4, -1));
    EXPECT_FALSE(indices.SetMatrixParam("_Object2World_", 3, 4, 4, -1));
    EXPECT_EQ(indices.mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex, 3);
}

TEST(VertexChannelMap, DefaultLayoutFollowsTheBindings)
{
    VertexChannelMap map;
    EXPECT_TRUE(map.isDefault);
    map.Bind(5, 7);
    EXPECT_TRUE(map.isDefault);
    map.Bind(5, 8);
    EXPECT_FALSE(map.isDefault);
    map.Unbind(8);
    // Source 5 on target 7 is a default pairing and source 5 on target 8 is not, so isDefault has
    // to be worked out again on Unbind, not just cleared by Bind.
    EXPECT_TRUE(map.isDefault);
    EXPECT_EQ(map.targetMap, 1u << 7);
    EXPECT_EQ(map.sourceMap, 1u << 5);

    VertexChannelMap colorOnly;
    colorOnly.Bind(2, 0);
    EXPECT_EQ(colorOnly.sourceMap, 1u << 2);
    // Target 0 sets no bit in targetMap, while target 7 above set bit 7.
    EXPECT_EQ(colorOnly.targetMap, 0u);
    EXPECT_FALSE(colorOnly.isDefault);
    EXPECT_FALSE(colorOnly.ReadsPositions());
}

TEST(VertexChannelMap, SemanticsIgnoreLetterCase)
{
    EXPECT_EQ(VertexChannelFromSemantic("texcoord1"), 4);
    EXPECT_EQ(VertexChannelFromSemantic("Vertex"), 0);
    EXPECT_EQ(VertexChannelFromSemantic("TANGENT"), 5);
    EXPECT_EQ(VertexChannelFromSemantic("TEXCOORD2"), -1);
    EXPECT_EQ(VertexChannelFromSemantic(nullptr), -1);
}
} // namespace
