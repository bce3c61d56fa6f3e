/*
 * Checks materials from the outside: a shader is built from source text, a material is made on it,
 * values are set, and the results are read back from two places, the runtime sheet that drawing
 * uses and the saved properties that get serialized. Much of the file turns on the difference
 * between those two stores. Further tests cover helpers that need no material, such as colour
 * curves, property lists, compute buffers and extension strings. Colour space, global keywords and
 * the extension query outlive a single statement, so tests set them before use, and some put them
 * back.
 */
#include <cmath>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Shaders/FogAndAmbient.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"

namespace
{
// The Color and Vector properties share the default 0.5, so a difference between their sheet
// values can only come from the property type.
const std::string kColorShader = "Shader \"Colored\" { Properties { _Color (\"C\", Color) = (0.5,0.5,0.5,0.5) "
                                 "_Dir (\"D\", Vector) = (0.5,0.5,0.5,0.5) _Gloss (\"G\", Float) = 1 "
                                 "_MainTex (\"T\", 2D) = \"white\" {} } SubShader { " +
                                 ProgramPass() + " } }";
} // namespace

TEST(ColorSpaceConversion, SrgbAndLinearCurves)
{
    struct Case
    {
        float gamma;
        float linear;
    };
    // One case per branch of the sRGB curve: 0.5 takes the offset power segment, 0.04 lies below
    // the 0.04045 threshold and is divided by 12.92, and 1.5 is above 1, where a plain power of
    // 2.4 applies without the offset.
    const Case cases[] = {{0.5f, 0.214041f}, {0.04f, 0.04f / 12.92f}, {1.5f, std::pow(1.5f, 2.4f)}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-5f) << c.gamma;
    EXPECT_NEAR(LinearToGammaSpace(0.214041f), 0.5f, 1e-4f);
    // Negative input is clamped to 0 instead of following the linear segment below zero.
    EXPECT_EQ(LinearToGammaSpace(-1), 0);
    EXPECT_FLOAT_EQ(LinearToGammaSpace(0.002f), 12.92f * 0.002f);
}

TEST_F(ShaderTest, ColorsConvertOnlyForColorPropertiesInLinearSpace)
{
    const FastPropertyName color("_Color"), dir("_Dir");
    struct Case
    {
        bool linear;
        FastPropertyName name;
        float sheet;
    };
    // The third case is the control: in linear space a Vector property must still reach the sheet
    // as 0.5.
    const Case cases[] = {{true, color, 0.214041f}, {false, color, 0.5f}, {true, dir, 0.5f}};
    for (const Case& c : cases)
    {
        // The colour space has to be chosen before the material is made, because the defaults are
        // converted while its sheet is being built.
        SetLinear(c.linear);
        Orrin::Material* material = MakeMaterial(MakeShader(kColorShader, false));
        // The saved default is converted when it is laid over the sheet, and so is a colour set at run time.
        EXPECT_NEAR(material->GetProperties()->GetVector(c.name.index).x, c.sheet, 1e-5f);
        material->SetColor(c.name, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
        EXPECT_NEAR(material->GetProperties()->GetVector(c.name.index).x, c.sheet, 1e-5f);
        // Alpha is never gamma encoded, so w stays 0.5 even where x became 0.214.
        EXPECT_FLOAT_EQ(material->GetProperties()->GetVector(c.name.index).w, 0.5f);
        // Only the sheet holds the converted number. GetColor and the saved map both give back the
        // 0.5 that was set, so saving a material does not depend on the colour space.
        EXPECT_NEAR(material->GetColor(c.name).r, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(material->GetSavedProperties().m_Colors.at(c.name).r, 0.5f);
        material->SetColorComponent(c.name, 3, 0.25f);
        EXPECT_FLOAT_EQ(material->GetProperties()->GetVector(c.name.index).w, 0.25f);
    }
    // The last case leaves linear space on, so it is switched off here for whatever runs next.
    SetLinear(false);
}

TEST_F(ShaderTest, SavedValuesSurviveRebuildsRuntimeOnlyValuesDoNot)
{
    Shader* shader = MakeShader(kColorShader, false);
    Orrin::Material* material = MakeMaterial(shader);
    const FastPropertyName gloss("_Gloss"), extra("_Extra");
    material->SetFloat(gloss, 3);
    // The shader declares no _Extra, so this value exists only in the runtime sheet.
    material->SetFloat(extra, 7);
    EXPECT_EQ(material->GetFloat(extra), 7);
    // Assigning the same shader again is enough to rebuild the sheet. _Gloss comes back as the
    // saved 3, not the declared default 1, while _Extra is lost and reads 0.
    material->SetShader(shader);
    EXPECT_EQ(material->GetFloat(gloss), 3);
    EXPECT_EQ(material->GetFloat(extra), 0);
    material->SetTextureOffset(FastPropertyName("_Other"), 0.25f, 0.5f);
    EXPECT_EQ(material->GetTextureOffset(FastPropertyName("_Other")).y, 0.5f);
    // A name nobody has set answers with the neutral placement, scale 1 and offset 0.
    EXPECT_EQ(material->GetTextureScale(FastPropertyName("_Nothing")).x, 1);
    EXPECT_EQ(material->GetTextureOffset(FastPropertyName("_Nothing")).x, 0);
    // Defaults reach the saved maps, but not the texture's companion vectors.
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.count(FastPropertyName("_MainTex")), 1u);
    EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_MainTex_ST")), 0u);
}

TEST_F(ShaderTest, QueueTagsAndEmptyShaderReference)
{
    Shader* shader = MakeShader("Shader \"Q\" { SubShader { Tags { \"Queue\"=\"Transparent\" \"Kind\"=\"Glass\" } " +
                                    ProgramPass() + ProgramPass() + " } }",
                                false);
    Orrin::Material* material = MakeMaterial(shader);
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    // Zero is a real override and not a marker for "unset": the queue becomes 0 instead of staying
    // at the shader's 3000.
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(material->GetRenderQueue(), 0);
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetPassCount(), 2);
    // The tag was declared as "Kind", so this lookup also shows that tag names ignore case.
    EXPECT_EQ(material->GetTag("kind", true, "none"), "Glass");
    Orrin::Material* empty = Orrin::CreateMaterialFromCode();
    Own(empty);
    // Without a shader the material falls back to the error shader, which supplies the single pass
    // and the queue of 2000 below.
    EXPECT_EQ(empty->GetShader(), errorShader);
    EXPECT_EQ(empty->GetPassCount(), 1);
    EXPECT_EQ(empty->GetRenderQueue(), 2000);
    EXPECT_EQ(empty->GetTag("Kind", false, "none"), "none");
}

TEST_F(ShaderTest, KeywordsOnlyWhileThePassIsSetUp)
{
    Orrin::Material* material = MakeMaterial(MakeShader(kColorShader, false));
    material->EnableKeyword("MY_ON");
    material->EnableKeyword("MY_ON");
    material->EnableKeyword("my_on");
    // Enabling MY_ON twice counts once, but my_on is a separate keyword, since names are case
    // sensitive: three calls leave two entries.
    EXPECT_EQ(material->GetShaderKeywords().size(), 2u);
    SetGlobalShaderKeywords(1);
    // Cleared after the setup, so the counts below cover SetPass alone.
    device.ClearCalls();
    EXPECT_NE(material->SetPass(0), nullptr);
    // The global mask must read 1 again after the pass is applied, so the material's own keywords
    // do not leak into later draws.
    EXPECT_EQ(GetGlobalShaderKeywords(), 1u);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetShaders), 1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetBlendState), 1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetDepthState), 1);
}

TEST_F(ShaderTest, InstantiatedMaterialsBelongToTheirRenderer)
{
    Orrin::Material* source = MakeMaterial(MakeShader(kColorShader, false));
    source->SetName("Shared");
    Orrin::Material* other = Orrin::CreateMaterialFromCode();
    Own(other);
    Orrin::Material* copy = Orrin::Material::GetInstantiatedMaterial(source, *other, true);
    Own(copy);
    EXPECT_STREQ(copy->GetName(), "Shared (Instance)");
    // Asking again for the same owner returns the existing instance, so there is no new object to
    // pass to Own.
    EXPECT_EQ(Orrin::Material::GetInstantiatedMaterial(copy, *other, true), copy);
    // A different owner forces another copy even though the input is already an instance, and the
    // name suffix stacks.
    Orrin::Material* again = Orrin::Material::GetInstantiatedMaterial(copy, *source, true);
    Own(again);
    EXPECT_STREQ(again->GetName(), "Shared (Instance) (Instance)");
    EXPECT_NE(copy->GetProperties(), source->GetProperties());
    // Each instance has its own sheet, and that sheet's owner pointer must name the copy, not the
    // source it was made from.
    EXPECT_EQ(copy->GetProperties()->GetOwner(), copy);
}

TEST_F(ShaderTest, SavedNamesAreWrittenInByteOrder)
{
    Orrin::Material* material = MakeMaterial(MakeShader(kColorShader, false));
    OrrinPropertySheet& saved = material->GetSavedProperties();
    // The shader's defaults have already filled the saved maps; clearing them leaves just the
    // three names added below.
    saved.m_Colors.clear();
    saved.m_Floats.clear();
    saved.m_TexEnvs.clear();
    // Added in an order that differs from the expected one. In bytes 'C' (0x43) < 'T' (0x54) < 'a'
    // (0x61), whereas an order that ignored case would put _alpha first.
    saved.GetOrAddColor(FastPropertyName("_TintColor"));
    saved.GetOrAddColor(FastPropertyName("_Color"));
    saved.GetOrAddColor(FastPropertyName("_alpha"));
    std::vector<uint8_t> bytes;
    {
        MemoryCacheWriter cache(bytes);
        BinaryWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(cache);
        saved.Transfer(writer);
        writer.GetCachedWriter().CompleteWriting();
    }
    const std::string text(bytes.begin(), bytes.end());
    // Searching for "_Color" cannot hit inside "_TintColor", because there the letter before
    // "Color" is a 't'.
    const size_t color = text.find("_Color"), tint = text.find("_TintColor"), alpha = text.find("_alpha");
    EXPECT_LT(color, tint);
    EXPECT_LT(tint, alpha);
}

// The saved properties describe themselves as version 2 of their type, three maps in order: a reader of older
// data tells the layouts apart by it.
TEST(OrrinPropertySheetTypeTree, IsVersionTwoWithItsThreeMaps)
{
    OrrinPropertySheet sheet;
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    builder.Transfer(sheet, "m_SavedProperties");
    EXPECT_EQ(root.m_Type, "OrrinPropertySheet");
    EXPECT_EQ(root.m_Version, 2);
    std::vector<std::string> maps;
    for (const TypeTree& child : root.m_Children)
        maps.push_back(child.m_Name);
    EXPECT_EQ(maps, (std::vector<std::string>{"m_TexEnvs", "m_Floats", "m_Colors"}));
}

TEST(PropertyValueListShapes, CheckedSettersKeepShapes)
{
    LogCapture log;
    PropertyValueList list;
    const float vector[4] = {1, 2, 3, 4};
    list.SetVector(1, vector);
    // The arguments after the name are value, component count and index: element 2 of a four-float
    // entry becomes 9 and its neighbours stay.
    list.SetComponent(1, 9, 4, 2);
    EXPECT_EQ(list.FindVector(1)[2], 9);
    EXPECT_EQ(list.FindVector(1)[1], 2);
    // A count of 1 does not match the stored four floats, so the mismatch is logged.
    list.SetComponent(1, 5, 1, 0);
    EXPECT_TRUE(log.Contains("The material property is different from already stored property."));
    list.SetFloat(2, 1.5f);
    // A float and a vector under the same name are separate entries; neither replaces the other.
    list.SetVector(2, vector);
    EXPECT_EQ(*list.FindFloat(2), 1.5f);
    EXPECT_EQ(list.FindVector(2)[3], 4);
    // Name 3 has no entry yet, so setting one component creates the whole four-float vector.
    list.SetColorComponent(3, 0.5f, 4, 3);
    EXPECT_EQ(list.FindVector(3)[3], 0.5f);
    list.SetTexture(4, 2, 77);
    list.SetTexture(4, 2, 78);
    // Name 1 gives one entry, name 2 gives two, name 3 one and name 4 one, as the second texture
    // replaces the first.
    EXPECT_EQ(list.GetEntryCount(), 5);
}

TEST(ComputeBuffers, DataSizesHandlesAndCounters)
{
    TextureTestDevice device;
    // The device is declared first, so it is destroyed after both buffers.
    ComputeBuffer buffer(10, 12, 0);
    EXPECT_NE(buffer.GetBufferHandle(), 0);
    ComputeBuffer second(1, 4, 2);
    EXPECT_GT(second.GetBufferHandle(), buffer.GetBufferHandle());
    EXPECT_EQ(ComputeBuffer::GetLiveCount(), 2);
}

TEST(ExtensionStrings, WholeWordsOnly)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    // "GL_" is only a prefix of listed words, and "GL_A GL_AB" equals the full list but is not a
    // single word, so a plain substring search would wrongly accept both.
    const Case cases[] = {{"GL_AB", true}, {"GL_A", true}, {"GL_", false}, {"GL_A GL_AB", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsExtensionInString("GL_A GL_AB", c.name), c.found) << c.name;
    EXPECT_FALSE(IsExtensionInString("GL_OES_depth_texture_cube_map", "GL_OES_depth_texture"));
    EXPECT_FALSE(IsExtensionInString(nullptr, "GL_A"));
    SetGLExtensionStringQuery([]() -> const char* { return nullptr; });
    EXPECT_FALSE(IsGLExtensionSupported("GL_A"));
    // The new query takes effect at once, so the null answer before it must not be remembered.
    SetGLExtensionStringQuery([]() -> const char* { return "GL_X GL_Y"; });
    EXPECT_TRUE(IsGLExtensionSupported("GL_Y"));
    SetGLExtensionStringQuery(nullptr);
}

TEST_F(ShaderTest, ShadersAreWrittenAsBaked)
{
    Shader* shader = MakeShader(kColorShader, false);
    EXPECT_FALSE(shader->IsBaked());
    std::vector<uint8_t> bytes;
    {
        MemoryCacheWriter cache(bytes);
        BinaryWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(cache);
        shader->WriteBinary(writer);
        writer.GetCachedWriter().CompleteWriting();
    }
    // Stops the test here if the output is too short, since stepping back 8 bytes from the end
    // would otherwise be out of range.
    ASSERT_GE(bytes.size(), 8u);
    // The empty dependency list, then the baked flag padded to four bytes.
    const std::vector<uint8_t> tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(ShaderTest, TextureDimensionMismatchIsLoggedAndStillBound)
{
    Shader* shader = MakeShader("Shader \"Cube\" { Properties { _Cube (\"C\", CUBE) = \"\" {} } SubShader { " +
                                    ProgramPass() + " } }",
                                false);
    Orrin::Material* material = MakeMaterial(shader);
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    Own(texture);
    // Drops messages from the setup, so the matches below can only come from SetTexture.
    log.Clear();
    material->SetTexture(FastPropertyName("_Cube"), texture);
    // A texture that holds no image yet has no dimension of its own.
    EXPECT_TRUE(log.Contains("Error assigning NONE texture to cubemap texture property: Dimensions must match"));
    // The mismatch is reported in two wordings, one without and one with the property's name.
    EXPECT_TRUE(
        log.Contains("Error assigning NONE texture to cubemap texture property '_Cube': Dimensions must match"));
    EXPECT_EQ(material->GetProperties()->FindTexEnv(FastPropertyName("_Cube").index)->GetTexture(), texture);
}
