/*
 * Checks how the GUI text, texture and layer components are serialized. A configured object is
 * written to bytes, read into a second object and written again, and the two byte streams must
 * match. Type trees built from live objects are compared row by row with the expected layout, and
 * remapping transfers show which references an element reports and when a new ID is stored. The
 * small helpers below wrap the transfer support so that each test deals in byte vectors and trees.
 * The fixture supplies the device, shader and textures; the elements themselves are destroyed by
 * the tests.
 */
#include <cstring>

#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Tests/Runtime/GUI/GUITestFixture.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
using GUISerializationTest = GUIDrawingTest;

// Creates an element and calls Reset before any setter runs, so the values a test sets are not
// overwritten. The result is not handed to Own, so the caller must destroy it.
template <class T>
T* MakeElement()
{
    T* object = CreateObjectFromCode<T>();
    object->Reset();
    return object;
}

// Serializes through WriteBinary into a byte vector. ReadElement passes the same 0 argument, so
// both directions run under matching settings.
template <class T>
std::vector<uint8_t> WriteElement(T& object)
{
    return WriteBytes(0, [&](BinaryWriteTransfer& t) { object.WriteBinary(t); });
}

// Overwrites the object's fields from bytes made by WriteElement; the object must already exist
// and be of the type that was written.
template <class T>
void ReadElement(T& object, const std::vector<uint8_t>& bytes)
{
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { object.ReadBinary(t); });
}

// Appends the value's own memory, in the host's byte order. The argument's type decides how many
// bytes go in: int16_t(4) adds two, while a plain 4 would add four, hence the explicit casts at
// the calls.
template <class T>
void AppendBytes(std::vector<uint8_t>& out, T value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Builds the tree from a live object; the builder fills root, which is then returned by value and
// no longer depends on the object.
TypeTree TreeOf(Object& object)
{
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    object.BuildTypeTree(builder);
    return root;
}

} // namespace

// Every field of a text survives a write and a read into a fresh object, and the bytes after the behaviour's
// fields are laid out field by field: the string aligned, the rest packed, nothing after the last bool.
TEST_F(GUISerializationTest, TextRoundTrip)
{
    Orrin::Material* material = MakeMaterial(guiShader);
    GUIText* source = MakeElement<GUIText>();
    source->SetText("Grum");
    source->SetAnchor(4);
    source->SetAlignment(2);
    source->SetPixelOffset(Vector2f(1.5f, -2));
    source->SetLineSpacing(1.25f);
    source->SetTabSize(8);
    source->SetMaterial(material);
    source->SetFontSize(14);
    source->SetFontStyle(3);
    // Four different channel values make a swapped channel visible in the bytes.
    source->SetColor(ColorRGBA32(1, 2, 3, 4));
    source->SetPixelCorrect(false);
    source->SetRichText(false);
    const std::vector<uint8_t> bytes = WriteElement(*source);

    // No Reset here: the read is expected to supply the fields.
    GUIText* copy = CreateObjectFromCode<GUIText>();
    ReadElement(*copy, bytes);
    EXPECT_EQ(copy->GetText(), "Grum");
    EXPECT_EQ(copy->GetAnchor(), 4);
    EXPECT_EQ(copy->GetAlignment(), 2);
    EXPECT_EQ(copy->GetPixelOffset(), Vector2f(1.5f, -2));
    EXPECT_EQ(copy->GetColor(), ColorRGBA32(1, 2, 3, 4));
    EXPECT_FALSE(copy->GetPixelCorrect());
    // Writing the copy again also covers the fields without a check of their own above, such as
    // line spacing, tab size, material, font size and style.
    EXPECT_EQ(WriteElement(*copy), bytes);

    const int32_t materialID = material->GetInstanceID();
    std::vector<uint8_t> tail;
    // A string is its length, then its characters. Four characters already end on a four-byte
    // boundary, so no padding follows; a text of five would need three more bytes.
    AppendBytes(tail, int32_t(4));
    tail.insert(tail.end(), {'G', 'r', 'u', 'm'});
    AppendBytes(tail, int16_t(4));
    AppendBytes(tail, int16_t(2));
    // Pixel offset x and y, line spacing, then the tab size, which is set as 8 but stored as a
    // float.
    for (float f : {1.5f, -2.0f, 1.25f, 8.0f})
        AppendBytes(tail, f);
    // No font; the material's instance ID and 0, as a stream of no serialized file holds a reference.
    for (int32_t i : {0, 0, materialID, 0, 14, 3})
        AppendBytes(tail, i);
    // The colour's four bytes, then pixel-correct and rich-text, both false.
    tail.insert(tail.end(), {1, 2, 3, 4, 0, 0});
    // Stops the test if the stream is shorter than the 58-byte tail, because the subtraction below
    // would then step before the start of the vector.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - ptrdiff_t(tail.size()), bytes.end()), tail);
    DestroyObjectNow(source);
    DestroyObjectNow(copy);
}

// A texture's fields survive a write and a read, references too; its colour stays four floats.
TEST_F(GUISerializationTest, TextureRoundTrip)
{
    Texture2D* texture = MakeTexture(8, 8);
    GUITexture* source = MakeElement<GUITexture>();
    source->SetTexture(texture);
    // 1.5 and -0.25 lie outside 0 to 1, so a colour squeezed into bytes on the way would not come
    // back equal.
    source->SetColor(ColorRGBAf(1.5f, -0.25f, 0, 1));
    source->SetPixelInset(Rectf(-32, -16, 64, 32));
    // Left, right, top and bottom get different values, so exchanged borders fail the checks
    // below.
    source->SetBorders(1, 2, 3, 4);
    const std::vector<uint8_t> bytes = WriteElement(*source);

    GUITexture* copy = CreateObjectFromCode<GUITexture>();
    ReadElement(*copy, bytes);
    EXPECT_EQ(copy->GetTexture(), texture);
    EXPECT_EQ(copy->GetColor(), ColorRGBAf(1.5f, -0.25f, 0, 1));
    EXPECT_EQ(copy->GetPixelInset(), Rectf(-32, -16, 64, 32));
    EXPECT_EQ(copy->GetLeftBorder(), 1);
    EXPECT_EQ(copy->GetRightBorder(), 2);
    EXPECT_EQ(copy->GetTopBorder(), 3);
    EXPECT_EQ(copy->GetBottomBorder(), 4);
    EXPECT_EQ(WriteElement(*copy), bytes);
    // 12 for the behaviour (an 8-byte reference and a one-byte flag padded to 4), 8 for the
    // texture reference, 16 for the colour, 16 for the inset and 16 for four integer borders: 68
    // in total.
    EXPECT_EQ(bytes.size(), 12u + 8u + 16u + 16u + 16u);
    DestroyObjectNow(source);
    DestroyObjectNow(copy);
}

// A layer holds only the behaviour's fields: its enabled flag survives, nothing else is written.
TEST_F(GUISerializationTest, LayerRoundTrip)
{
    GUILayer* source = CreateObjectFromCode<GUILayer>();
    source->SetEnabled(false);
    const std::vector<uint8_t> bytes = WriteElement(*source);
    EXPECT_EQ(bytes.size(), 12u);
    GUILayer* copy = CreateObjectFromCode<GUILayer>();
    // A new layer starts enabled, so the false seen after the read must have come from the bytes.
    EXPECT_TRUE(copy->GetEnabled());
    ReadElement(*copy, bytes);
    EXPECT_FALSE(copy->GetEnabled());
    // The tree gives the layer 9 bytes, 8 + 1, although 12 are written: the padding after the flag
    // is not counted in the size.
    ExpectTypeTreeRows(TreeOf(*copy), {{0, "Base", "GUILayer", 9, 0x8000, 0},
                                       {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041, 0},
                                       {2, "m_FileID", "int", 4, 0x10041, 0},
                                       {2, "m_PathID", "int", 4, 0x10041, 0},
                                       {1, "m_Enabled", "UInt8", 1, 0x4101, 0}});
    DestroyObjectNow(source);
    DestroyObjectNow(copy);
}

// The text's and the texture's type trees: field order, types, sizes and meta flags as stored files describe
// them (the text at version 3, its colour a one-word version 2 record, the texture's colour four floats).
TEST_F(GUISerializationTest, TypeTrees)
{
    // Rows shared by both elements: depth, name, type, byte size, meta flags and whether the node
    // is an array. They follow each root row because the behaviour's fields come first.
    const std::vector<TypeTreeRow> base = {{1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041, 0},
                                           {2, "m_FileID", "int", 4, 0x10041, 0},
                                           {2, "m_PathID", "int", 4, 0x10041, 0},
                                           {1, "m_Enabled", "UInt8", 1, 0x4101, 0}};
    GUIText* text = MakeElement<GUIText>();
    const TypeTree textTree = TreeOf(*text);
    EXPECT_EQ(textTree.m_Version, 3);
    // The size is -1 because the text's length varies; the string and its array carry the same
    // mark.
    std::vector<TypeTreeRow> rows = {{0, "Base", "GUIText", -1, 0x8000, 0}};
    rows.insert(rows.end(), base.begin(), base.end());
    rows.insert(rows.end(), {{1, "m_Text", "string", -1, 0x8800, 0},
                             {2, "Array", "Array", -1, 0x4800, 1},
                             {3, "size", "int", 4, 0x800, 0},
                             {3, "data", "char", 1, 0x800, 0},
                             {1, "m_Anchor", "SInt16", 2, 0x800, 0},
                             {1, "m_Alignment", "SInt16", 2, 0x800, 0},
                             {1, "m_PixelOffset", "Vector2f", 8, 0, 0},
                             {2, "x", "float", 4, 0, 0},
                             {2, "y", "float", 4, 0, 0},
                             {1, "m_LineSpacing", "float", 4, 0, 0},
                             {1, "m_TabSize", "float", 4, 0, 0},
                             {1, "m_Font", "PPtr<Font>", 8, 0, 0},
                             {2, "m_FileID", "int", 4, 1, 0},
                             {2, "m_PathID", "int", 4, 1, 0},
                             {1, "m_Material", "PPtr<Material>", 8, 0, 0},
                             {2, "m_FileID", "int", 4, 1, 0},
                             {2, "m_PathID", "int", 4, 1, 0},
                             {1, "m_FontSize", "int", 4, 0, 0},
                             {1, "m_FontStyle", "int", 4, 0, 0},
                             {1, "m_Color", "ColorRGBA", 4, 0, 0},
                             {2, "rgba", "unsigned int", 4, 1, 0},
                             {1, "m_PixelCorrect", "bool", 1, 0, 0},
                             {1, "m_RichText", "bool", 1, 0, 0}});
    ExpectTypeTreeRows(textTree, rows);
    // The rows hold neither versions nor node flags, so these two children are looked up by name
    // and checked separately.
    const TypeTree* offset = nullptr;
    const TypeTree* color = nullptr;
    for (const TypeTree& child : textTree.m_Children)
    {
        if (child.m_Name == "m_PixelOffset")
            offset = &child;
        if (child.m_Name == "m_Color")
            color = &child;
    }
    // Both pointers stay null if no child has the name, so the test must stop here before they are
    // dereferenced.
    ASSERT_NE(offset, nullptr);
    ASSERT_NE(color, nullptr);
    EXPECT_NE(offset->m_NodeFlags & 0x200000u, 0u);
    EXPECT_EQ(color->m_Version, 2);

    GUITexture* image = MakeElement<GUITexture>();
    // 65 is 9 for the behaviour, 8 for the texture and three groups of 16; the written form has 68
    // bytes because of the three padding bytes.
    rows = {{0, "Base", "GUITexture", 65, 0x8000, 0}};
    rows.insert(rows.end(), base.begin(), base.end());
    rows.insert(rows.end(), {{1, "m_Texture", "PPtr<Texture>", 8, 0x800, 0},
                             {2, "m_FileID", "int", 4, 0x801, 0},
                             {2, "m_PathID", "int", 4, 0x801, 0},
                             {1, "m_Color", "ColorRGBA", 16, 0x800, 0},
                             {2, "r", "float", 4, 0x801, 0},
                             {2, "g", "float", 4, 0x801, 0},
                             {2, "b", "float", 4, 0x801, 0},
                             {2, "a", "float", 4, 0x801, 0},
                             {1, "m_PixelInset", "Rectf", 16, 0, 0},
                             {2, "x", "float", 4, 0, 0},
                             {2, "y", "float", 4, 0, 0},
                             {2, "width", "float", 4, 0, 0},
                             {2, "height", "float", 4, 0, 0},
                             {1, "m_LeftBorder", "int", 4, 0, 0},
                             {1, "m_RightBorder", "int", 4, 0, 0},
                             {1, "m_TopBorder", "int", 4, 0, 0},
                             {1, "m_BottomBorder", "int", 4, 0, 0}});
    const TypeTree imageTree = TreeOf(*image);
    ExpectTypeTreeRows(imageTree, rows);
    // The row comparison above already requires this child to exist, so the loop needs no check
    // that it was found.
    for (const TypeTree& child : imageTree.m_Children)
        if (child.m_Name == "m_PixelInset")
            EXPECT_EQ(child.m_Version, 2);
    DestroyObjectNow(text);
    DestroyObjectNow(image);
}

// Instantiation remaps the references: the texture's with meta flag 2048, the text's font and material without
// one; the remapped IDs are stored only in read-back mode.
TEST_F(GUISerializationTest, ReferenceRemapping)
{
    // Stands in for the ID generator of a real instantiation: it logs what it is asked to map and
    // answers with a predictable new ID.
    struct Recorder : GenerateIDFunctor
    {
        int MapInstanceID(int instanceID, uint32_t metaFlags) override
        {
            // Null references are left out of the log and stay 0, so the text's unset font adds no
            // entry to the expected list.
            if (instanceID != 0)
                seen.push_back({instanceID, metaFlags});
            // The fixed shift makes a mapped ID easy to recognise: 50 becomes 1050.
            return instanceID == 0 ? 0 : instanceID + 1000;
        }
        std::vector<std::pair<int, uint32_t>> seen;
    };
    Texture2D* texture = MakeTexture(8, 8);
    Orrin::Material* material = MakeMaterial(guiShader);
    GUITexture* image = MakeElement<GUITexture>();
    image->SetTexture(texture);
    GUIText* text = MakeElement<GUIText>();
    text->SetMaterial(material);

    Recorder recorder;
    // With false the functor is still asked about each reference, but its answers are not written
    // back, so the image keeps its texture.
    PPtrRemapTransfer looking(0, false);
    looking.SetGenerateIDFunctor(&recorder);
    image->RemapReferences(looking);
    text->RemapReferences(looking);
    // The order matters: the image is remapped before the text.
    const std::vector<std::pair<int, uint32_t>> expected = {{texture->GetInstanceID(), 2048u},
                                                            {material->GetInstanceID(), 0u}};
    EXPECT_EQ(recorder.seen, expected);
    EXPECT_EQ(image->GetTexture(), texture);

    // The same recorder is used again and its log keeps growing, which is why the log is compared
    // before this pass.
    PPtrRemapTransfer storing(0, true);
    storing.SetGenerateIDFunctor(&recorder);
    text->RemapReferences(storing);
    std::vector<uint8_t> bytes = WriteElement(*text);
    int32_t storedMaterial = 0;
    // Counting from the end avoids depending on the text's length: 6 bytes of colour and bools, 24
    // of six integers, then 8 forward over the font reference, which lands on the material's ID 22
    // bytes before the end.
    std::memcpy(&storedMaterial, bytes.data() + bytes.size() - 6 - 24 + 8, 4);
    // The bytes are inspected instead of the material pointer, since the shifted ID need not
    // belong to a live object.
    EXPECT_EQ(storedMaterial, material->GetInstanceID() + 1000);
    DestroyObjectNow(image);
    DestroyObjectNow(text);
}
