#include <gtest/gtest.h>

#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/TextMesh/TextMesh.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/BitmapFontSupport.h"

namespace
{
// Text meshes over a bitmap font of fixed metrics (pixel scale 0.1) on the null device.
class TextMeshTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        TextMesh::InitializeClass();
        ResolveClassMessageHandlers();
        font = MakeFixedBitmapFont();
    }
    void TearDown() override
    {
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        TextGeometryCache::Clear();
        DestroyObjectImmediately(font);
        TextMesh::CleanupClass();
        RendererTest::TearDown();
    }

    // A game object with a text mesh and, when asked, a mesh renderer added before it.
    TextMesh* MakeTextMesh(const char* text, bool withRenderer = true, bool active = true)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Text", active);
        m_Made.push_back(go);
        if (withRenderer)
            AddComponentToGameObject(go, MeshRenderer::kClassID);
        auto* textMesh = static_cast<TextMesh*>(AddComponentToGameObject(go, TextMesh::kClassID));
        textMesh->SetFont(font);
        textMesh->SetText(text);
        return textMesh;
    }
    static MeshRenderer* RendererOf(TextMesh& textMesh)
    {
        return static_cast<MeshRenderer*>(
            textMesh.GetGameObject().FindComponentOfExactClass(MeshRenderer::kClassID));
    }
    // The width and height of the text's layout, in layout units.
    Vector2f LayoutSize(const char* text, int anchor, int alignment)
    {
        CachedTextGeometry& geometry = GetCachedTextGeometry(UTF16String(text), font, anchor, alignment, 0.0f, 4.0f,
                                                             1.0f, true, false, ColorRGBA32(255, 255, 255, 255));
        return Vector2f(geometry.GetRect().width, geometry.GetRect().height);
    }

    Font* font = nullptr;

private:
    std::vector<Orrin::GameObject*> m_Made;
};

// Guards the placement: the anchor offset from the layout's rectangle (0, 0, -W, 2H) with the alignment's shift
// back, the scale by character size times pixel scale with y turned upwards, and the depth offset. The layout
// itself aligns lines about the origin, so whatever the alignment the block lands where its anchor puts it: each
// case's mesh box is the upper-left one moved by the anchor's column (0, -W/2, -W) and row (0, H/2, H), scaled.
TEST_F(TextMeshTest, AnchorAndAlignmentPlaceTheLayout)
{
    TextMesh* reference = MakeTextMesh("Grum");
    const AABB upperLeft = reference->GetMesh()->GetBounds();
    const float s = 0.1f;
    const Vector2f size = LayoutSize("Grum", 0, 0);
    const float W = size.x, H = size.y;
    ASSERT_GT(W, 0);
    ASSERT_GT(H, 0);
    // The layout's y runs down, the mesh's up: the upper-left block lies right of and below the origin.
    EXPECT_NEAR(upperLeft.GetMin().x, 0.0f, 1e-4f);
    EXPECT_LE(upperLeft.GetMax().y, 1e-4f);
    EXPECT_NEAR(upperLeft.GetExtent().x * 2, W * s, 1e-4f);

    struct Case
    {
        const char* name;
        int anchor, alignment;
        Vector2f shift;
    } cases[] = {
        {"upper left, left", 0, 0, {0, 0}},
        {"upper left, centre", 0, 1, {0, 0}},
        {"upper centre, left", 1, 0, {-W / 2, 0}},
        {"lower centre, centre", 7, 1, {-W / 2, H}},
        {"middle right, left", 5, 0, {-W, H / 2}},
        {"lower right, right", 8, 2, {-W, H}},
        // No anchor offset, so the block keeps its place as with the upper-left anchor.
        {"anchor out of range, right", 12, 2, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextMesh* textMesh = MakeTextMesh("");
        textMesh->SetAnchor(c.anchor);
        textMesh->SetAlignment(c.alignment);
        textMesh->SetOffsetZ(0.5f);
        textMesh->SetText("Grum");
        const AABB box = textMesh->GetMesh()->GetBounds();
        EXPECT_NEAR(box.GetCenter().x, upperLeft.GetCenter().x + c.shift.x * s, 1e-4f);
        EXPECT_NEAR(box.GetCenter().y, upperLeft.GetCenter().y + c.shift.y * s, 1e-4f);
        EXPECT_NEAR(box.GetCenter().z, 0.5f, 1e-4f);
        EXPECT_NEAR(box.GetExtent().x, upperLeft.GetExtent().x, 1e-4f);
    }

    // The character size scales the whole block about the origin.
    TextMesh* doubled = MakeTextMesh("");
    doubled->SetCharacterSize(2);
    doubled->SetText("Grum");
    EXPECT_NEAR(doubled->GetMesh()->GetBounds().GetExtent().x, upperLeft.GetExtent().x * 2, 1e-4f);
    EXPECT_NEAR(doubled->GetMesh()->GetBounds().GetCenter().y, upperLeft.GetCenter().y * 2, 1e-4f);
}

// A rebuild costs a layout only when something changed: the same text again does nothing, a new text and a font
// change (every text mesh of the world) rebuild. The renderer a text mesh requires, added with it, shows its mesh.
TEST_F(TextMeshTest, RebuildsOnlyOnChange)
{
    TextMesh* first = MakeTextMesh("one");
    TextMesh* second = MakeTextMesh("two", false);
    const int built = first->GetRebuildCount();
    EXPECT_EQ(RendererOf(*first)->GetSharedMeshID(), first->GetMesh()->GetInstanceID());
    ASSERT_NE(RendererOf(*second), nullptr);
    EXPECT_EQ(RendererOf(*second)->GetSharedMeshID(), second->GetMesh()->GetInstanceID());
    first->SetText("one");
    EXPECT_EQ(first->GetRebuildCount(), built);
    first->SetText("one!");
    EXPECT_EQ(first->GetRebuildCount(), built + 1);

    const int secondBuilt = second->GetRebuildCount();
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(first->GetRebuildCount(), built + 2);
    EXPECT_EQ(second->GetRebuildCount(), secondBuilt + 1);
}

// On an inactive object loading builds nothing and the renderer gets no mesh; setting the text builds it.
TEST_F(TextMeshTest, InactiveObjectBuildsWhenTheTextIsSet)
{
    TextMesh* textMesh = MakeTextMesh("", true, false);
    textMesh->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(textMesh->GetRebuildCount(), 0);
    EXPECT_EQ(RendererOf(*textMesh)->GetSharedMeshID(), 0);
    textMesh->SetText("shown later");
    EXPECT_EQ(textMesh->GetRebuildCount(), 1);
    EXPECT_FALSE(textMesh->GetMesh()->GetBounds().GetExtent().x == 0);
}
} // namespace
