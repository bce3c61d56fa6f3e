/*
 * Drives the animation bindings with ids 20, 21 and 22 through the steps an animation takes.
 * ParseAttribute turns a property path into a GenericBinding, BindAttribute resolves that against
 * a renderer into a BoundProperty, and the read and write calls then need nothing but the
 * BoundProperty. Id 22 handles material values, 21 material references and 20 blend-shape weights.
 * The fixture registers the bindings on top of the shared renderer world and takes them down in
 * reverse order.
 */
#include <string>

#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
class RendererAnimationBindingTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        CreateRendererAnimationBindings();
        RegisterBlendshapePropertyBinding();
    }
    void TearDown() override
    {
        ReleaseBlendshapePropertyBinding();
        DestroyRendererAnimationBindings();
        RendererTest::TearDown();
    }
    // Dereferences the lookup without a check, so the id must be one that SetUp has registered.
    static IAnimationBinding& Binding(int id) { return *GetRendererAnimationBinding(id); }
};

TEST_F(RendererAnimationBindingTest, MaterialAttributesParseToKindComponentAndName)
{
    const uint32_t crc = CRCOfPropertyName("_Color");
    struct Case
    {
        const char* attribute;
        bool reference;
        bool parsed;
        uint32_t expected;
    };
    // The top two bits give the kind (1 for r/g/b/a, 0 for x/y/z/w, 2 for no component) and the
    // next two the component index. So ".a" is kind 1, component 3, which makes 0x70000000 | crc,
    // and ".z" is 0x20000000 | crc.
    for (const Case& c : {Case{"material._Color.a", false, true, (1u << 30) | (3u << 28) | crc},
                          Case{"material._Color.z", false, true, (0u << 30) | (2u << 28) | crc},
                          Case{"material._Color", false, true, 0x80000000u | crc},
                          Case{"material._Color.q", false, false, 0}, Case{"material._Color.rg", false, false, 0},
                          Case{"material._Color.r", true, false, 0}, Case{"materials._Color", false, false, 0}})
    {
        GenericBinding binding;
        EXPECT_EQ(Binding(22).ParseAttribute(c.attribute, c.reference, binding), c.parsed) << c.attribute;
        if (c.parsed)
        {
            EXPECT_EQ(binding.attribute, c.expected) << c.attribute;
        }
    }
}

// Animating one colour component writes the renderer's own block (never a material), reads back from it, and
// refreshes the block's hash.
TEST_F(RendererAnimationBindingTest, AnimatedColourComponentGoesToTheRenderersBlock)
{
    MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh());
    const FastPropertyName color("_Color");
    GenericBinding binding;
    ASSERT_TRUE(Binding(22).ParseAttribute("material._Color.r", false, binding));
    BoundProperty bound;
    // The reads and writes below receive only this struct, so the renderer they act on has to be
    // stored in it.
    bound.targetObject = renderer;
    EXPECT_EQ(Binding(22).BindAttribute(*renderer, binding, bound), kBindValueFloat);
    // Nothing has been written yet and the renderer's single slot holds no material, so the read
    // yields zero.
    EXPECT_EQ(Binding(22).ReadFloat(bound), 0.0f);

    Binding(22).WriteFloat(bound, 0.25f);
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    ColorRGBAf written;
    ASSERT_TRUE(renderer->GetCustomProperties()->GetColor(color.index, written));
    EXPECT_EQ(written.r, 0.25f);
    EXPECT_EQ(Binding(22).ReadFloat(bound), 0.25f);
    EXPECT_NE(renderer->GetCustomPropertiesHash(), 0u);
}

// A material slot past the renderer's materials binds, but writing it changes nothing.
TEST_F(RendererAnimationBindingTest, MaterialReferencePastTheSlotsChangesNothing)
{
    MeshRenderer* renderer = MakeMeshObject(nullptr);
    renderer->SetMaterialCount(2);
    GenericBinding binding;
    ASSERT_TRUE(Binding(21).ParseAttribute("m_Materials.Array.data[2]", true, binding));
    // The same path is refused when the curve is not a reference curve; the flag decides as much
    // as the text.
    EXPECT_FALSE(Binding(21).ParseAttribute("m_Materials.Array.data[2]", false, binding));
    BoundProperty bound;
    bound.targetObject = renderer;
    // A reference binding answers with its own id, where the float bindings answer
    // kBindValueFloat.
    EXPECT_EQ(Binding(21).BindAttribute(*renderer, binding, bound), 21);
    Binding(21).WriteReference(bound, 4242);
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(Binding(21).ReadReference(bound), 0);
    // The value field holds the slot index. Changing it from 2 to 1 aims the same bound property
    // at the last valid slot, with no new bind.
    bound.value = 1;
    Binding(21).WriteReference(bound, 4242);
    EXPECT_EQ(renderer->GetMaterialID(1), 4242);
}

// A blend-shape attribute binds only to a channel of that name.
TEST_F(RendererAnimationBindingTest, BlendShapeAttributeNeedsItsChannel)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(0.0f);
    GenericBinding binding;
    ASSERT_TRUE(Binding(20).ParseAttribute("blendShape.Smile", false, binding));
    BoundProperty bound;
    // The bar mesh has no channels yet, so the parsed attribute finds nothing to bind to and the
    // result is -1.
    EXPECT_EQ(Binding(20).BindAttribute(*renderer, binding, bound), -1);
    MeshBlendShapeChannel channel;
    channel.name = "Smile";
    // Taking the hash from the parsed attribute ensures that the channel matches what the second
    // bind looks for.
    channel.nameHash = binding.attribute;
    renderer->GetCachedMesh()->GetBlendShapeData().channels.push_back(channel);
    EXPECT_EQ(Binding(20).BindAttribute(*renderer, binding, bound), kBindValueFloat);
    EXPECT_EQ(bound.value, 0);
    // Both conversions go through the channel index: data[0] is Smile, while data[1] lies past the
    // only channel.
    EXPECT_EQ(Binding(20).PathToAttribute(*renderer, "m_BlendShapeWeights.Array.data[0]"), "blendShape.Smile");
    EXPECT_EQ(Binding(20).PathToAttribute(*renderer, "m_BlendShapeWeights.Array.data[1]"), "");
    EXPECT_EQ(Binding(20).AttributeToPath(bound), "m_BlendShapeWeights.Array.data[0]");

    const BlendShapeData& shapes = renderer->GetCachedMesh()->GetBlendShapeData();
    EXPECT_EQ(shapes.FindChannelByName("Smile"), 0);
    EXPECT_EQ(shapes.FindChannelByName("Frown"), -1);
    // One more than the stored hash must miss, which shows that the lookup wants an exact match.
    EXPECT_EQ(shapes.FindChannelByNameHash(binding.attribute + 1), -1);
    EXPECT_EQ(shapes.GetChannelName(0), "Smile");
    EXPECT_EQ(shapes.GetChannelName(1), "");
}
} // namespace
