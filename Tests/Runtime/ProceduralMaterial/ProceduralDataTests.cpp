/*
 * Checks how procedural materials and textures are stored: the field names and types of their type
 * trees, what a write and a read change, the order in which references are remapped, and what
 * happens with cut or altered bytes. The worker stays paused, so the objects hold just what a test
 * put in them. A typical test fills one object, writes it to a byte buffer, reads that into a
 * second object and compares the two. Some tests alter the buffer at offsets worked out from the
 * field order, so a change to the stored layout must be followed here too.
 */
#include <algorithm>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/ProceduralMaterial/ProceduralTestFixture.h"

namespace
{
class ProceduralDataTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        // Nothing here is linked or generated.
        queue->PauseWorker(true);
    }
    // Gives a material that has only been reset. No AwakeFromLoad call is made here, so each test
    // sets the package, textures and inputs it needs. The material is passed to Own, and the tests
    // here do not destroy it themselves.
    ProceduralMaterial* Blank()
    {
        ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>();
        material->Reset();
        Own(material);
        return material;
    }
    // Fills an input with values that mostly differ from those of a new one (type 7 instead of 1,
    // bounds -1 and 5 instead of the whole float range), so a field lost on the way shows up as
    // its default. MakeInput's numbers are the internal type, identifier and index, in that order:
    // 4, 77, 3.
    ProcKitInput RichInput()
    {
        ProcKitInput input = MakeInput("roughness", 4, 77, 3);
        input.label = "Roughness";
        input.group = "Surface";
        input.type = 7;
        input.value = Value(2, 0, 0, 0);
        input.value.texture = PPtr<Texture2D>::FromInstanceID(0);
        input.componentLabels = {"x"};
        input.minimum = -1.0f;
        input.maximum = 5.0f;
        input.step = 0.5f;
        input.enumValues = {{2, "two"}, {5, "five"}};
        // Bit 0x8 is left clear on purpose: reading sets it, and the round trip could not show
        // that if it were already set.
        input.flags = 0x10 | 0x2;
        // Given out of order; the set holds them as 3, 9, which is what the round trip expects.
        input.alteredTexturesUID = {9, 3};
        return input;
    }
};

// Notes each ID before it is mapped and returns a different one, so a test can check both the
// order of the visits and that the new ID was put back into the reference.
class RemapRecorder : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t) override
    {
        seen.push_back(instanceID);
        // Zero stays zero so that an empty reference does not turn into one to object 2; any other
        // ID moves by two, as 100 to 102.
        return instanceID == 0 ? 0 : instanceID + 2;
    }
    std::vector<int> seen;
};

// Lists the direct children as "name:type" in stored order. It does not go deeper: a vector shows
// up as one entry, and its element has to be looked up by a path ending in "Array.data".
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name + ":" + child.m_Type);
    return names;
}
} // namespace

// The stored field names and types other tools read the files by.
TEST_F(ProceduralDataTest, MaterialTypeTree)
{
    ProceduralMaterial* material = Blank();
    material->GetInputs().push_back(RichInput());
    TypeTree tree;
    BuildObjectTypeTree(*material, tree, 0);
    EXPECT_EQ(tree.m_Type, "ProceduralMaterial");
    std::vector<std::string> names = ChildNames(tree);
    const std::vector<std::string> own = {
        "m_Width:int",         "m_Height:int",           "m_GenerateMipmaps:bool",
        "m_Textures:vector",   "m_Flags:unsigned int",   "m_LoadingBehavior:int",
        "m_ProcKitPackage:PPtr<ProcKitArchive>",         "m_Inputs:vector",
        "m_PrototypeName:string", "m_AnimationUpdateRate:int", "m_Hash:Hash128"};
    // Needed before the next line, which steps back from the end by the size of the expected list
    // and would leave the vector if there were fewer names.
    ASSERT_GE(names.size(), own.size());
    // Only the tail is compared, because the fields of the base class come before these. The order
    // counts as well as the names.
    EXPECT_EQ(std::vector<std::string>(names.end() - long(own.size()), names.end()), own);
    const TypeTree* input = FindTypeTreeChildByPath(tree, "m_Inputs.Array.data");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_Type, "ProcKitInput");
    EXPECT_EQ(ChildNames(*input),
              (std::vector<std::string>{"name:string", "label:string", "group:string", "type:int",
                                        "value:ProcKitValue", "internalType:int", "internalIndex:unsigned int",
                                        "internalIdentifier:unsigned int", "componentLabels:vector",
                                        "minimum:float", "maximum:float", "step:float", "flags:unsigned int",
                                        "alteredTexturesUID:set", "enumValues:vector"}));
    // Child 4, counted from zero, is the "value" field. Its four scalars are stored as separate
    // named floats, not as an array.
    EXPECT_EQ(ChildNames(*std::next(input->m_Children.begin(), 4)),
              (std::vector<std::string>{"scalar[0]:float", "scalar[1]:float", "scalar[2]:float", "scalar[3]:float",
                                        "texture:PPtr<Texture2D>"}));
    const TypeTree* hash = FindTypeTreeChildByPath(tree, "m_Hash");
    // The hash is stored as sixteen single-byte fields, bytes[0] to bytes[15].
    ASSERT_EQ(hash->m_Children.size(), 16u);
    EXPECT_EQ(ChildNames(*hash).back(), "bytes[15]:UInt8");
    const TypeTree* texture = FindTypeTreeChildByPath(tree, "m_Textures.Array.data");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_Type, "PPtr<ProceduralTexture>");
}

// Everything stored comes back; the fix-ups of reading apply (flag bits cleared, inputs re-sent), and an
// empty prototype name is stored empty but reads as the object's name.
TEST_F(ProceduralDataTest, MaterialRoundTripWithFixUps)
{
    ProcKitArchive* package = MakePackage();
    ProceduralTexture* texture = MakeTexture(10);
    ProceduralMaterial* material = Blank();
    material->SetName("Lava");
    material->SetPackageReference(package->GetInstanceID());
    material->GetTextureReferences().push_back(PPtr<ProceduralTexture>::FromInstanceID(texture->GetInstanceID()));
    material->GetInputs() = {RichInput(), MakeInput("$time", 0, 4, 0)};
    material->GetInputs()[1].flags = 0x14;
    // Three bits with different fates: writing clears 0x10000 in the source object itself, leaving
    // 0x5, and the copy that is read ends with 0x4, so 0x1 is gone as well.
    material->SetFlags(0x10005);
    material->SetLoadingBehavior(4);
    material->SetAnimationUpdateRate(100);
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*material, bytes, 0);
    EXPECT_EQ(material->GetFlags(), 0x5u) << "the inputs-changed bit is cleared once written";
    EXPECT_EQ(material->GetPrototypeName(), "Lava");

    ProceduralMaterial* copy = Blank();
    // A different name beforehand shows that the prototype name falls back to the name that came
    // with the bytes, not to the one the copy had.
    copy->SetName("Other");
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Console();
    EXPECT_EQ(copy->GetFlags(), 0x4u);
    EXPECT_EQ(copy->GetLoadingBehavior(), 4);
    EXPECT_EQ(copy->GetAnimationUpdateRate(), 100);
    EXPECT_EQ(copy->GetPrototypeName(), "Lava") << "the empty stored name takes the object's name";
    ASSERT_EQ(copy->GetTextureReferences().size(), 1u);
    EXPECT_EQ(copy->GetTextureReferences()[0].GetInstanceID(), texture->GetInstanceID());
    ASSERT_EQ(copy->GetInputs().size(), 2u);
    const ProcKitInput& in = copy->GetInputs()[0];
    const ProcKitInput expected = RichInput();
    EXPECT_EQ(in.name, expected.name);
    EXPECT_EQ(in.label, expected.label);
    EXPECT_EQ(in.group, expected.group);
    EXPECT_EQ(in.type, 7);
    EXPECT_EQ(in.value.scalar[0], 2.0f);
    EXPECT_EQ(in.internalType, 4);
    EXPECT_EQ(in.internalIndex, 3u);
    EXPECT_EQ(in.internalIdentifier, 77u);
    EXPECT_EQ(in.componentLabels, expected.componentLabels);
    EXPECT_EQ(in.minimum, -1.0f);
    EXPECT_EQ(in.maximum, 5.0f);
    EXPECT_EQ(in.step, 0.5f);
    ASSERT_EQ(in.enumValues.size(), 2u);
    EXPECT_EQ(in.enumValues[1].text, "five");
    EXPECT_EQ(in.alteredTexturesUID, (std::set<uint32_t>{3, 9}));
    // Reading sets 0x8 and clears 0x4, and keeps 0x10 and 0x2. So 0x12 gains 0x8 and gives 0x1A,
    // while the second input's 0x14 loses 0x4, gains 0x8 and gives 0x18.
    EXPECT_EQ(in.flags, 0x1Au) << "0x12 reads as 0x1A";
    EXPECT_EQ(copy->GetInputs()[1].flags, 0x18u) << "0x14 reads as 0x18";

    // The written prototype name is the empty string the material held.
    ProceduralMaterial* unnamed = Blank();
    std::vector<uint8_t> blank;
    WriteObjectToBuffer(*unnamed, blank, 0);
    // Counted from the end: the hash takes 16 bytes and the update rate 4, so the four bytes
    // before those 20 are the length of the prototype name, zero for an empty string. A field
    // added after the name moves this position.
    EXPECT_EQ(std::vector<uint8_t>(blank.end() - 24, blank.end() - 20), std::vector<uint8_t>(4, 0));
}

// The references the remapping visits, in order: textures, the package, each input's texture.
TEST_F(ProceduralDataTest, RemapVisitsReferencesInOrder)
{
    ProceduralMaterial* material = Blank();
    // The IDs are plain numbers with no objects behind them; remapping works on the numbers alone.
    material->GetTextureReferences() = {PPtr<ProceduralTexture>::FromInstanceID(100),
                                        PPtr<ProceduralTexture>::FromInstanceID(102)};
    material->SetPackageReference(104);
    material->GetInputs() = {RichInput(), RichInput()};
    material->GetInputs()[0].value.texture = PPtr<Texture2D>::FromInstanceID(106);
    material->GetInputs()[1].value.texture = PPtr<Texture2D>::FromInstanceID(108);
    PPtrRemapTransfer remap(0, true);
    RemapRecorder recorder;
    remap.SetGenerateIDFunctor(&recorder);
    material->RemapReferences(remap);
    ASSERT_GE(recorder.seen.size(), 5u) << "the material's own references come first";
    // The last five are compared, since references of the base class may be visited earlier. The
    // recorder holds the old IDs, while the checks below look at the new ones: 102 became 104 and
    // 108 became 110.
    EXPECT_EQ(std::vector<int>(recorder.seen.end() - 5, recorder.seen.end()), (std::vector<int>{100, 102, 104, 106, 108}));
    EXPECT_EQ(material->GetTextureReferences()[1].GetInstanceID(), 104);
    EXPECT_EQ(material->GetInputs()[1].value.texture.GetInstanceID(), 110);
    // A read would have turned 0x12 into 0x1A.
    EXPECT_EQ(material->GetInputs()[1].flags, 0x12u) << "remapping is not a read";
}

// A new element of a read array has the values of a new input; a damaged blob is refused without
// allocating for its counts.
TEST_F(ProceduralDataTest, ReadArraysAndDamagedBlobs)
{
    const ProcKitInput fresh;
    EXPECT_EQ(fresh.type, 1);
    EXPECT_EQ(fresh.flags, 8u);
    EXPECT_EQ(fresh.minimum, -3.4028235e38f);
    EXPECT_EQ(fresh.maximum, 3.4028235e38f);

    ProceduralMaterial* material = Blank();
    material->GetInputs() = {RichInput(), RichInput()};
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*material, bytes, 0);
    // Cuts off the last byte, then half of the data, then all but the first nine bytes, so the
    // data ends in different fields.
    for (size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t(9)})
    {
        SCOPED_TRACE(cut);
        // Cleared for each cut, or the message from an earlier one would satisfy the check below.
        log.Clear();
        ProceduralMaterial* copy = Blank();
        ReadObjectFromBuffer(*copy, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)), 0);
        EXPECT_TRUE(log.Contains("Error while reading serialized data."));
        // A cut may leave some inputs read, but never more than the two that were written.
        EXPECT_LE(copy->GetInputs().size(), 2u);
    }
    // An input count far past the data reads as no inputs.
    std::vector<uint8_t> huge = bytes;
    const std::string name = "roughness";
    auto at = std::search(huge.begin(), huge.end(), name.begin(), name.end());
    ASSERT_NE(at, huge.end());
    // The first match is the name of the first input, its first field. Before its characters come
    // four bytes of name length, and before those the four bytes of the input count, hence 8.
    const long inputCount = long(at - huge.begin()) - 8;
    const uint32_t big = 0x40000000;
    std::memcpy(&huge[size_t(inputCount)], &big, 4);
    ProceduralMaterial* copy = Blank();
    ReadObjectFromBuffer(*copy, huge, 0);
    EXPECT_TRUE(copy->GetInputs().empty());
}

// Procedural textures: the stored form, an out-of-range output format read as 0, and the formats it yields.
TEST_F(ProceduralDataTest, TextureRoundTripAndFormat)
{
    ProceduralTexture* texture = MakeTexture(10);
    // The halves differ, 10 above and 11 below, so a lost or swapped half would be noticed.
    texture->SetProcKitTextureUID(0x0000000A0000000Bull);
    texture->SetAlphaSourceUID(0x0000000C00000000ull);
    texture->SetUsageType(2);
    texture->SetAlphaSource(3);
    texture->SetAlphaSourceIsGrayscale(false);
    texture->SetMipmapsRequested(4);
    texture->SetBakedData({1, 2, 3, 4}, {1, 1, 1, 4});
    TypeTree tree;
    BuildObjectTypeTree(*texture, tree, 0);
    std::vector<std::string> names = ChildNames(tree);
    // Some stored names, such as "Type" and "Format", have no m_ prefix. They are compared exactly
    // as stored, so renaming them changes the format.
    const std::vector<std::string> own = {"m_ProcKitMaterial:PPtr<ProceduralMaterial>",
                                          "m_ProcKitTextureUID:UInt64",
                                          "Type:int",
                                          "AlphaSource:int",
                                          "m_AlphaSourceUID:UInt64",
                                          "AlphaSourceIsGrayscale:bool",
                                          "m_Mipmaps:int",
                                          "Format:int",
                                          "m_TextureSettings:GLTextureSettings",
                                          "m_BakedData:vector",
                                          "m_BakedParameters:TextureParameters",
                                          "m_LightmapFormat:int",
                                          "m_ColorSpace:int"};
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - long(own.size()), names.end()), own);

    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*texture, bytes, 0);
    ProceduralTexture* copy = MakeTexture(1);
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_EQ(copy->GetProcKitTextureUID(), 0x0000000A0000000Bull);
    EXPECT_EQ(copy->GetAlphaSourceUID(), 0x0000000C00000000ull);
    EXPECT_EQ(copy->GetAlphaSource(), 3);
    EXPECT_FALSE(copy->GetAlphaSourceIsGrayscale());
    EXPECT_EQ(copy->GetMipmapsRequested(), 4);
    EXPECT_EQ(copy->GetBakedData(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(copy->GetBakedParameters(), (TextureParameters{1, 1, 1, 4}));

    // "Format" is the int just before the texture settings: 7 there reads as 0, PVRTC RGBA 4 bits.
    const size_t settingsSize = 16, formatAt = bytes.size() - 8 - 16 - 8 - settingsSize - 4;
    int32_t seven = 7;
    std::memcpy(&bytes[formatAt], &seven, 4);
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_EQ(copy->GetOutputFormat(), 0);
    copy->UpdateTextureFormat();
    EXPECT_EQ(int(copy->GetTextureFormat()), 33);
}
