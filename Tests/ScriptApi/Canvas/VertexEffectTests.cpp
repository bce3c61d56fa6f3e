#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Canvas/VertexEffects.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

namespace
{
using OrrinEngine::Color32;
using OrrinEngine::UIVertex;
using OrrinEngine::UI::VertexList;

class VertexEffectTest : public BindingTest
{
protected:
    // A quad of vertices at (i, 10 i) whose alphas are given.
    static VertexList* Quad(uint8_t alpha = 255)
    {
        auto* list = ScriptRuntime::New<VertexList>();
        for (int i = 0; i < 4; ++i)
        {
            UIVertex vertex = UIVertex::simpleVert;
            vertex.position = OrrinEngine::Vector3(float(i), float(10 * i), 0);
            vertex.color = Color32(200, 100, 50, alpha);
            list->Add(vertex);
        }
        return list;
    }
};

// A shadow shades the source vertices in place, offset, and appends unshaded copies that draw on top; with
// the graphic's alpha its alpha is scaled by each vertex's own, in whole numbers.
TEST_F(VertexEffectTest, ShadowShadesInPlaceAndAppendsTheOriginals)
{
    struct Case
    {
        uint8_t vertexAlpha;
        bool useGraphicAlpha;
        uint8_t shadowAlpha;
    };
    for (const Case& c : {Case{255, true, 128}, Case{127, true, 63}, Case{127, false, 128}})
    {
        SCOPED_TRACE(int(c.vertexAlpha));
        auto* shadow = ScriptRuntime::New<OrrinEngine::UI::Shadow>();
        shadow->m_UseGraphicAlpha = c.useGraphicAlpha;
        VertexList* verts = Quad(c.vertexAlpha);
        shadow->ApplyShadow(verts, Color32(0, 0, 0, 128), 0, 4, 2, -3);
        ASSERT_EQ(verts->get_Count(), 8);
        for (int i = 0; i < 4; ++i)
        {
            const UIVertex shaded = verts->get_Item(i);
            const UIVertex original = verts->get_Item(i + 4);
            EXPECT_FLOAT_EQ(shaded.position.x, float(i) + 2);
            EXPECT_FLOAT_EQ(shaded.position.y, float(10 * i) - 3);
            EXPECT_EQ(shaded.color.r, 0);
            EXPECT_EQ(shaded.color.a, c.shadowAlpha);
            EXPECT_FLOAT_EQ(original.position.x, float(i));
            EXPECT_EQ(original.color.r, 200);
            EXPECT_EQ(original.color.a, c.vertexAlpha);
        }
    }
}

// An outline is four shadows, one per diagonal, each shading the copies the one before moved to the end: a
// quad becomes 20 vertices with the unshaded quad last.
TEST_F(VertexEffectTest, OutlineShadesFourDiagonals)
{
    auto* outline = ScriptRuntime::New<OrrinEngine::UI::Outline>();
    outline->m_EffectDistance = OrrinEngine::Vector2(1, 2);
    VertexList* verts = Quad();
    outline->ApplyOutline(verts);
    ASSERT_EQ(verts->get_Count(), 20);
    const float offsets[4][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
    for (int pass = 0; pass < 4; ++pass)
    {
        const UIVertex first = verts->get_Item(pass * 4);
        EXPECT_FLOAT_EQ(first.position.x, offsets[pass][0]) << pass;
        EXPECT_FLOAT_EQ(first.position.y, offsets[pass][1]) << pass;
        EXPECT_EQ(first.color.r, 0) << pass;
    }
    const UIVertex last = verts->get_Item(19);
    EXPECT_FLOAT_EQ(last.position.x, 3);
    EXPECT_EQ(last.color.r, 200);
}
} // namespace
