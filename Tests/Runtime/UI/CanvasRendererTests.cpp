#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
using UI::Canvas;
using UI::CanvasRenderer;

class CanvasRendererTest : public CanvasTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override
    {
        world.Clear();
        Stop();
    }
    Orrin::Material* UIMaterial()
    {
        if (m_Material == nullptr)
            m_Material = MakeMaterial(MakeShader(ContentSource("BuiltinShaders/UI-Default.shader")));
        return m_Material;
    }
    static Transform* Of(Orrin::Component* component) { return component->GetGameObject().GetTransformComponent(); }
    static int BatchCount(const Canvas& canvas)
    {
        int n = 0;
        for (const auto& [key, group] : canvas.GetBatches())
            n += group.GetBatchCount();
        return n;
    }

private:
    Orrin::Material* m_Material = nullptr;
};

// Guards the way from renderer to batches: attaching on re-collection, the flagged changes written once per
// synchronisation, the drawing depth, and an unchanged material queuing nothing while a repeated colour does.
TEST_F(CanvasRendererTest, RenderersReachTheirCanvasOnSynchronisation)
{
    Canvas* canvas = world.MakeCanvas("Canvas");
    CanvasRenderer* a = world.MakeQuad("A", Of(canvas), 0, 0, 10, 7);
    CanvasRenderer* b = world.MakeQuad("B", Of(canvas), 100, 0, 10, 7);
    CanvasRenderer* outside = world.MakeQuad("Outside", nullptr, 0, 0, 10, 7);
    EXPECT_EQ(a->GetAbsoluteDepth(), -1);
    ASSERT_TRUE(canvas->SyncBatches());
    EXPECT_EQ(BatchCount(*canvas), 1);
    EXPECT_EQ(a->GetAbsoluteDepth(), 0);
    EXPECT_EQ(b->GetAbsoluteDepth(), 1);
    EXPECT_EQ(outside->GetAbsoluteDepth(), -1);
    EXPECT_EQ(canvas->GetBatches().at(0).mesh->GetVertexCount(), 8u);

    a->SetMaterial(7, 0);
    EXPECT_EQ(a->GetPendingChanges(), 0);
    a->SetColor(ColorRGBAf(1, 1, 1, 1));
    EXPECT_NE(a->GetPendingChanges(), 0);
    EXPECT_EQ(UI::GetCanvasManager()->GetDirtyRendererCount(canvas), 1u);
    canvas->SyncBatches();
    EXPECT_EQ(a->GetPendingChanges(), 0);
}

// Guards the alpha rules at canvas level: a canvas of inherited alpha 0 has no batches, and a renderer on an
// inactive object keeps its flags until it is synchronised active or cleared.
TEST_F(CanvasRendererTest, TransparentCanvasesAndInactiveRenderers)
{
    Canvas* canvas = world.MakeCanvas("Canvas");
    CanvasRenderer* a = world.MakeQuad("A", Of(canvas), 0, 0, 10, 7);
    CanvasWorld::Add<UI::CanvasGroup>(Of(canvas))->SetAlpha(0);
    EXPECT_FALSE(canvas->SyncBatches());

    Canvas* second = world.MakeCanvas("Second");
    CanvasRenderer* hidden = world.MakeQuad("Hidden", Of(second), 0, 0, 10, 7);
    second->SyncBatches();
    hidden->GetGameObject().Deactivate(kNormalDeactivate);
    hidden->SetColor(ColorRGBAf(1, 0, 0, 1));
    second->SyncBatches();
    EXPECT_NE(hidden->GetPendingChanges() & UI::kChangeColor, 0);
    hidden->Clear();
    second->SyncBatches();
    EXPECT_EQ(hidden->GetPendingChanges(), 0);
    (void)a;
}

// Guards the mask copies: at top level (stencil 0) and inside one mask (stencil 1) the push and pop materials
// take the reference, masks and operation that make nested masks count in bits.
TEST_F(CanvasRendererTest, MaskMaterialsCarryTheStencilValues)
{
    struct Expected
    {
        float baseStencil;
        float pushStencil, pushRead, pushWrite;
        float popStencil, popRead, popWrite;
    };
    const FastPropertyName stencil("_Stencil"), read("_StencilReadMask"), write("_StencilWriteMask"),
        op("_StencilOp"), colorMask("_ColorMask");
    for (const Expected& e : {Expected{0, 1, 0, 1, 1, 1, 1}, Expected{1, 3, 1, 2, 3, 3, 2}})
    {
        Orrin::Material* base = Orrin::Material::CreateMaterialCopy(*UIMaterial(), 0);
        Own(base);
        base->SetFloat(stencil, e.baseStencil);
        CanvasRenderer* mask = world.MakeQuad("Mask", nullptr, 0, 0, 10, base->GetInstanceID());
        mask->SetIsMask(true);
        Orrin::Material* push = PPtr<Orrin::Material>::FromInstanceID(mask->GetStencilPushMaterial()).Get();
        Orrin::Material* pop = PPtr<Orrin::Material>::FromInstanceID(mask->GetStencilPopMaterial()).Get();
        ASSERT_NE(push, nullptr);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(push->GetFloat(stencil), e.pushStencil);
        EXPECT_EQ(push->GetFloat(read), e.pushRead);
        EXPECT_EQ(push->GetFloat(write), e.pushWrite);
        EXPECT_EQ(push->GetFloat(op), 2);
        EXPECT_EQ(pop->GetFloat(stencil), e.popStencil);
        EXPECT_EQ(pop->GetFloat(read), e.popRead);
        EXPECT_EQ(pop->GetFloat(write), e.popWrite);
        EXPECT_EQ(pop->GetFloat(op), 1);
        EXPECT_EQ(pop->GetFloat(colorMask), 0);
        mask->SetIsMask(false);
        EXPECT_EQ(mask->GetStencilPushMaterial(), 0);
        EXPECT_EQ(PPtr<Orrin::Material>::FromInstanceID(push->GetInstanceID()).Get(), nullptr);
    }
}

// Guards the records of masks and nested canvases: a mask opens before its children and closes after the last
// of them, each with its own stencil copy; a nested canvas is one placeholder batch in its parent.
TEST_F(CanvasRendererTest, MasksAndNestedCanvasesInTheBatches)
{
    const int material = UIMaterial()->GetInstanceID();
    Canvas* canvas = world.MakeCanvas("Canvas");
    CanvasRenderer* mask = world.MakeQuad("Mask", Of(canvas), 0, 0, 50, material);
    mask->SetIsMask(true);
    world.MakeQuad("Child", Of(mask), 10, 10, 10, material);
    world.MakeQuad("After", Of(canvas), 0, 0, 50, material);
    ASSERT_TRUE(canvas->SyncBatches());
    const std::vector<UI::ElementRecord>& records = canvas->GetElementList().elements;
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, UI::kElementMaskOpen);
    EXPECT_EQ(records[1].kind, UI::kElementOrdinary);
    EXPECT_EQ(records[2].kind, UI::kElementMaskClose);
    EXPECT_EQ(records[2].ownerIndex, 0);
    EXPECT_EQ(records[0].material, mask->GetStencilPushMaterial());
    EXPECT_EQ(records[2].material, mask->GetStencilPopMaterial());
    EXPECT_EQ(BatchCount(*canvas), 4);

    Canvas* nested = world.MakeCanvas("Nested", UI::kWorldSpace, Of(canvas));
    world.MakeQuad("InNested", Of(nested), 0, 0, 5, material);
    ASSERT_TRUE(canvas->SyncBatches());
    EXPECT_EQ(canvas->GetNestedCanvases(), (std::vector<Canvas*>{nested}));
    int markers = 0;
    for (const auto& [key, group] : canvas->GetBatches())
        for (uint8_t marker : group.nestedMarkers)
            markers += marker;
    EXPECT_EQ(markers, 1);
    ASSERT_TRUE(nested->SyncBatches());
    EXPECT_EQ(BatchCount(*nested), 1);
}

// Guards the default materials: made once over the canvas shaders, the same object on every request.
TEST_F(CanvasRendererTest, DefaultMaterialsAreMadeOnce)
{
    MakeShader(ContentSource("BuiltinShaders/UI-Default.shader"));
    MakeShader(ContentSource("BuiltinShaders/UI-DefaultFont.shader"));
    Orrin::Material* first = Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(first, nullptr);
    Own(first);
    EXPECT_EQ(first->GetName(), std::string("Default UI Material"));
    EXPECT_EQ(Canvas::GetDefaultCanvasMaterial(), first);
    Orrin::Material* text = Canvas::GetDefaultCanvasTextMaterial();
    ASSERT_NE(text, nullptr);
    Own(text);
    EXPECT_NE(text, first);
    EXPECT_EQ(text->GetName(), std::string("Default Text Material"));
}
} // namespace

// Guards the element list's operations: an added slot names its record and entry and raises both change flags,
// removing a detached slot only raises the flags, and a rebuild of the batches clears its own flag.
TEST_F(CanvasRendererTest, ElementListMarksEveryChange)
{
    Canvas* canvas = world.MakeCanvas("Canvas");
    canvas->SyncBatches();
    UI::CanvasElementList& list = canvas->GetElementList();
    EXPECT_EQ(list.changedForBatches, 0);
    const size_t records = list.elements.size();
    UI::ElementSlot slot;
    list.Add(slot, *canvas);
    EXPECT_EQ(slot.canvas, canvas);
    EXPECT_EQ(slot.elementIndex, int32_t(records));
    EXPECT_EQ(slot.slotIndex, int32_t(list.slots.size()) - 1);
    EXPECT_EQ(list.changedForBatches, 1);
    EXPECT_EQ(list.changedForBounds, 1);
    const UI::ElementRecord& record = list.elements.back();
    EXPECT_EQ(record.boundsMin.x, INFINITY);
    EXPECT_EQ(record.boundsMax.x, -INFINITY);
    EXPECT_EQ(record.color[3], 1.0f);

    canvas->SyncBatches();
    EXPECT_EQ(list.changedForBatches, 0);
    const size_t entry = size_t(slot.slotIndex);
    list.Remove(slot);
    EXPECT_FALSE(slot.IsAttached());
    EXPECT_EQ(slot.slotIndex, -1);
    EXPECT_EQ(list.slots[entry], nullptr);
    list.changedForBatches = list.changedForBounds = 0;
    list.Remove(slot);
    EXPECT_EQ(list.changedForBatches, 1);
    EXPECT_EQ(list.changedForBounds, 1);
    canvas->GetBounds();
    EXPECT_EQ(list.changedForBounds, 0);
}
