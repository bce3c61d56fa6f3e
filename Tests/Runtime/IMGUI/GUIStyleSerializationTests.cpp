/*
 * Checks the byte layout of a stored GUI style against one written out by hand, so a change to the
 * order, width or padding of a member shows up as a byte difference. One filled style feeds both
 * directions: it is written and compared with the expected bytes, and those same bytes are read
 * into a new style. Another test compares the type tree from the same Transfer method by member
 * name and type. The last one drives the create, copy and destroy functions that the script
 * serializer receives, and puts the earlier services back at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

// The stored layout of a native style, which a skin's script fields hold: every member in its place, the
// references as instance IDs, and the type tree the data builder's text conversion walks.

namespace GUIStyleSerializationTestsLocal
{
// The child at that place of a node's list.
inline const TypeTree& NthChild(const TypeTree& node, int index)
{
    // The index must be below the number of children, since nothing here checks it.
    return *std::next(node.m_Children.begin(), index);
}
class StyleBytes
{
public:
    // Appends the value's bytes as they lie in memory, so the argument's type decides the stored
    // width. That is why callers cast: a flag passed as uint8_t takes one byte, as an int it would
    // take four.
    template <class T>
    StyleBytes& Add(T value)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    StyleBytes& Align()
    {
        // Pads relative to the start of the buffer: 10 bytes grow to 12, and 12 stay 12.
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

GUIStyle MakeStyle()
{
    GUIStyle style;
    style.m_Name = "button";
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        // Hover has ID 0 while the others get 100 + i, so the layout is checked with an unset
        // reference among set ones.
        style.m_States[i].background.SetInstanceID(i == GUIStyle::kHover ? 0 : 100 + i);
        style.m_States[i].textColor = ColorRGBAf(0.1f * float(i), 0.5f, 1, 1);
    }
    style.m_Border = {1, 2, 3, 4};
    style.m_Margin = {5, 6, 7, 8};
    style.m_Padding = {9, 10, 11, 12};
    style.m_Overflow = {-1, -2, -3, -4};
    style.m_Font.SetInstanceID(77);
    style.m_FontSize = 14;
    style.m_FontStyle = 1;
    style.m_Alignment = 4;
    // These two flags and the two stretch flags are the opposite of a new style's defaults, so a
    // read that skipped one would leave the wrong value.
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = kImageAbove;
    style.m_ContentOffset = Vector2f(2, -3);
    style.m_FixedWidth = 60;
    style.m_FixedHeight = 20;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

std::vector<uint8_t> ExpectedStyleBytes()
{
    StyleBytes bytes;
    // The name is its length, its characters and zeros up to a multiple of four: 4 + 6 + 2 = 12
    // bytes.
    bytes.Add(int32_t(6));
    for (char c : std::string("button"))
        bytes.Add(c);
    bytes.Align();
    // Each state takes 24 bytes: the ID, a zero int32 and four colour floats. Red repeats the
    // exact expression from MakeStyle because the bytes must match bit for bit.
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        bytes.Add(int32_t(i == GUIStyle::kHover ? 0 : 100 + i)).Add(int32_t(0)).Add(0.1f * float(i)).Add(0.5f)
            .Add(1.0f).Add(1.0f);
    for (int32_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -2, -3, -4})
        bytes.Add(v);
    bytes.Add(int32_t(77)).Add(int32_t(0));
    bytes.Add(int32_t(14)).Add(int32_t(1)).Add(int32_t(4));
    // Both flags share one four-byte slot. Aligning after each of them would move everything
    // behind by four bytes.
    bytes.Add(uint8_t(1)).Add(uint8_t(0)).Align();
    bytes.Add(int32_t(1)).Add(int32_t(kImageAbove)).Add(2.0f).Add(-3.0f).Add(60.0f).Add(20.0f);
    bytes.Add(uint8_t(0)).Add(uint8_t(1)).Align();
    return bytes.Get();
}

// Every member in its stored place (312 bytes and the name's), and read back whole.
TEST(GUIStyleSerialization, WritesAndReadsTheStoredLayout)
{
    GUIStyle style = MakeStyle();
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& transfer) { style.Transfer(transfer); });
    EXPECT_EQ(bytes, ExpectedStyleBytes());
    // 312 is 4 for the name's length, 192 for eight states, 64 for four offsets, 8 for the font,
    // 12 for size, style and alignment, 4 for two flags, 24 for clipping to fixed height and 4 for
    // the stretch flags. The other 8 are "button" padded.
    EXPECT_EQ(bytes.size(), 312u + 8u);

    GUIStyle read;
    // The returned count must equal the whole size, so a read that stops early fails even if the
    // members look right.
    EXPECT_EQ(ReadBytes(bytes, 0, [&](BinaryReadTransfer& transfer) { read.Transfer(transfer); }), bytes.size());
    EXPECT_EQ(read.m_Name, "button");
    EXPECT_EQ(read.m_States[GUIStyle::kOnFocused].background.GetInstanceID(), 107);
    EXPECT_FLOAT_EQ(read.m_States[GUIStyle::kOnFocused].textColor.r, 0.7f);
    EXPECT_EQ(read.m_Overflow.bottom, -4);
    EXPECT_EQ(read.m_Font.GetInstanceID(), 77);
    EXPECT_EQ(read.m_ImagePosition, kImageAbove);
    EXPECT_EQ(read.m_ContentOffset.y, -3.0f);
    EXPECT_FALSE(read.m_StretchWidth);
    EXPECT_TRUE(read.m_StretchHeight);
}

// The type tree names the members as the stored layout has them; the data builder's text sources use these
// names.
TEST(GUIStyleSerialization, TypeTreeNamesTheMembers)
{
    GUIStyle style;
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    builder.BeginField("Base", "GUIStyle", &style, 0);
    style.Transfer(builder);
    builder.EndField();
    std::vector<std::string> members;
    for (const TypeTree& child : root.m_Children)
        members.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(members, (std::vector<std::string>{
                           "m_Name:string",
                           "m_Normal:GUIStyleState",
                           "m_Hover:GUIStyleState",
                           "m_Active:GUIStyleState",
                           "m_Focused:GUIStyleState",
                           "m_OnNormal:GUIStyleState",
                           "m_OnHover:GUIStyleState",
                           "m_OnActive:GUIStyleState",
                           "m_OnFocused:GUIStyleState",
                           "m_Border:RectOffset",
                           "m_Margin:RectOffset",
                           "m_Padding:RectOffset",
                           "m_Overflow:RectOffset",
                           "m_Font:PPtr<Font>",
                           "m_FontSize:int",
                           "m_FontStyle:int",
                           "m_Alignment:int",
                           "m_WordWrap:bool",
                           "m_RichText:bool",
                           "m_TextClipping:int",
                           "m_ImagePosition:int",
                           "m_ContentOffset:Vector2f",
                           "m_FixedWidth:float",
                           "m_FixedHeight:float",
                           "m_StretchWidth:bool",
                           "m_StretchHeight:bool",
                       }));
    // Child 0 is the name and 1 to 8 are the states, so 1 is the normal state and 9 the border.
    const TypeTree& normal = NthChild(root, 1);
    ASSERT_EQ(normal.m_Children.size(), 2u);
    EXPECT_EQ(NthChild(normal, 0).m_Name + ":" + NthChild(normal, 0).m_Type, "m_Background:PPtr<Texture2D>");
    EXPECT_EQ(NthChild(normal, 1).m_Name + ":" + NthChild(normal, 1).m_Type, "m_TextColor:ColorRGBA");
    EXPECT_EQ(NthChild(root, 9).m_Children.size(), 4u);
    EXPECT_EQ(NthChild(NthChild(root, 9), 0).m_Name, "m_Left");
}

// The serializer gets the module's exchange: a temporary style starts with a new style's defaults and copies
// whole.
TEST(GUIStyleSerialization, TheInstalledExchangeMakesAndCopiesStyles)
{
    // Saved before installing, because the installation replaces the style exchange in the shared
    // services.
    const ScriptFieldServices before = GetScriptFieldServices();
    InstallGUIStyleSerialization();
    const ScriptGUIStyleExchange* exchange = GetScriptFieldServices().guiStyle;
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->minimumStoredBytes, 312u) << "the size of a default style's layout";
    void* made = exchange->create();
    const GUIStyle defaults;
    EXPECT_TRUE(static_cast<GUIStyle*>(made)->m_StretchWidth);
    EXPECT_EQ(static_cast<GUIStyle*>(made)->m_States[0].textColor.a, defaults.m_States[0].textColor.a);
    const GUIStyle source = MakeStyle();
    exchange->copy(made, &source);
    EXPECT_EQ(static_cast<GUIStyle*>(made)->m_Name, "button");
    EXPECT_EQ(static_cast<GUIStyle*>(made)->m_Padding.right, 10);
    // The style came from the exchange as a void pointer, so it goes back through the exchange's
    // own destroy function.
    exchange->destroy(made);
    SetScriptFieldServices(before);
}
} // namespace GUIStyleSerializationTestsLocal
