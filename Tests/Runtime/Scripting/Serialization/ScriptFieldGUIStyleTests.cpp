#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

// GUIStyle fields move through the exchange a module above the serializer installs: a single field and the
// elements of an array, null slots, the after-deserialize hook, the references of a remap and the type tree.

namespace ScriptFieldGUIStyleTestsLocal
{
// The child at that place of a node's list.
inline const TypeTree& NthChild(const TypeTree& node, int index)
{
    return *std::next(node.m_Children.begin(), index);
}
using FieldEngine::GUIStyle;
using FieldEngine::NativeTestStyle;
using FieldGame::StyleHolder;

// One reference of the stand-in style.
struct StyleReference
{
    PPtrBase reference;
    static const char* GetTypeString() { return "PPtr<Texture2D>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(reference);
    }
};

template <class TransferFunction>
void TransferTestStyle(NativeTestStyle& style, TransferFunction& transfer)
{
    transfer.Transfer(style.name, "m_Name");
    transfer.Align();
    for (auto [id, name] : {std::pair{&style.background, "m_Background"}, std::pair{&style.font, "m_Font"}})
    {
        StyleReference reference;
        reference.reference.SetInstanceID(*id);
        transfer.Transfer(reference, name);
        *id = reference.reference.GetInstanceID();
    }
    transfer.Transfer(style.size, "m_FontSize");
}

NativeTestStyle& AsTestStyle(void* style)
{
    return *static_cast<NativeTestStyle*>(style);
}

const ScriptGUIStyleExchange kTestStyleExchange = {
    .create = []() -> void* { return new NativeTestStyle(); },
    .destroy = [](void* style) { delete static_cast<NativeTestStyle*>(style); },
    .copy = [](void* to, const void* from) { AsTestStyle(to) = *static_cast<const NativeTestStyle*>(from); },
    .writeBinary = [](void* style, BinaryWriteTransfer& transfer) { TransferTestStyle(AsTestStyle(style), transfer); },
    .readBinary = [](void* style, BinaryReadTransfer& transfer) { TransferTestStyle(AsTestStyle(style), transfer); },
    .remapReferences = [](void* style,
                          PPtrRemapTransfer& transfer) { TransferTestStyle(AsTestStyle(style), transfer); },
    .buildTypeTree = [](void* style, TypeTreeBuilder& transfer) { TransferTestStyle(AsTestStyle(style), transfer); },
    .minimumStoredBytes = 24,
};

GUIStyle* NewStyle(const char* name, int32_t background, int32_t font, int32_t size)
{
    auto* style = ScriptRuntime::New<GUIStyle>();
    AsTestStyle(style->m_Ptr) = {name, background, font, size};
    return style;
}

const NativeTestStyle& Native(GUIStyle* style)
{
    return *static_cast<const NativeTestStyle*>(style->m_Ptr);
}

ExpectedBytes& TestStyleBytes(ExpectedBytes& bytes, const char* name, int32_t background, int32_t font, int32_t size)
{
    return bytes.String(name).Reference(background).Reference(font).I32(size);
}

class ScriptFieldGUIStyleTest : public ScriptFieldTest
{
protected:
    void SetUp() override
    {
        ScriptFieldTest::SetUp();
        ScriptFieldServices services = GetScriptFieldServices();
        services.guiStyle = &kTestStyleExchange;
        SetScriptFieldServices(services);
    }
    ScriptTransferCacheSlot m_Slot;
};

// Without a module's exchange there is no native style to move: the fields around a style follow each other.
TEST_F(ScriptFieldTest, WithoutAnExchangeGUIStyleFieldsAreNotSerialized)
{
    StyleHolder* holder = NewScriptObject<StyleHolder>();
    holder->before = 1;
    holder->style = ScriptRuntime::New<GUIStyle>();
    holder->after = 2;
    ScriptTransferCacheSlot slot;
    EXPECT_EQ(WriteScriptObject(holder, &slot), ExpectedBytes().I32(1).I32(2).Get());
}

// A style and an array of them are written in the style's own layout; a null field or element is written as a
// new style and stays null.
TEST_F(ScriptFieldGUIStyleTest, WritesTheNativeLayoutAndNullsAsDefaultStyles)
{
    StyleHolder* holder = NewScriptObject<StyleHolder>();
    holder->before = 1;
    holder->style = NewStyle("button", 10, 20, 14);
    holder->styles = MakeArray<GUIStyle*>({NewStyle("custom", 0, 0, 9), nullptr});
    holder->after = 2;
    ExpectedBytes expected;
    expected.I32(1);
    TestStyleBytes(expected, "button", 10, 20, 14).I32(2);
    TestStyleBytes(expected, "custom", 0, 0, 9);
    TestStyleBytes(expected, "", 0, 0, 11).I32(2);
    EXPECT_EQ(WriteScriptObject(holder, &m_Slot), expected.Get());
    EXPECT_EQ(holder->styles->Data()[1], nullptr);

    holder->style = nullptr;
    ExpectedBytes defaults;
    defaults.I32(1);
    TestStyleBytes(defaults, "", 0, 0, 11).I32(0).I32(2);
    holder->styles = nullptr;
    EXPECT_EQ(WriteScriptObject(holder, &m_Slot), defaults.Get());
    EXPECT_EQ(holder->style, nullptr);
}

// Reading fills the style a field holds in place, gives a null field or element a new style holding the stored
// value, and runs the after-deserialize hook once per style, the array's once every element has its data.
TEST_F(ScriptFieldGUIStyleTest, ReadsIntoWrappersCreatingMissingOnes)
{
    ExpectedBytes stored;
    stored.I32(1);
    TestStyleBytes(stored, "label", 10, 0, 12).I32(2);
    TestStyleBytes(stored, "a", 0, 0, 1);
    TestStyleBytes(stored, "b", 0, 0, 2).I32(3);

    StyleHolder* holder = NewScriptObject<StyleHolder>();
    GUIStyle* kept = ScriptRuntime::New<GUIStyle>();
    holder->style = kept;
    holder->styles = MakeArray<GUIStyle*>({nullptr, nullptr});
    ASSERT_EQ(ReadScriptObject(stored.Get(), holder, &m_Slot), uint32_t(stored.Get().size()));
    EXPECT_EQ(holder->style, kept);
    EXPECT_EQ(Native(kept).name, "label");
    EXPECT_EQ(Native(kept).background, 10);
    EXPECT_EQ(Native(kept).size, 12);
    ASSERT_NE(holder->styles->Data()[0], nullptr);
    ASSERT_NE(holder->styles->Data()[1], nullptr);
    EXPECT_EQ(Native(holder->styles->Data()[0]).name, "a");
    EXPECT_EQ(Native(holder->styles->Data()[1]).size, 2);
    EXPECT_EQ(holder->after, 3);
    EXPECT_EQ(GUIStyle::s_AfterDeserializeCount, 3);

    holder->style = nullptr;
    ReadScriptObject(stored.Get(), holder, &m_Slot);
    ASSERT_NE(holder->style, nullptr);
    EXPECT_EQ(Native(holder->style).name, "label");
}

// A stored style count that cannot fit in the bytes left is refused, and the fields after it read as zero.
TEST_F(ScriptFieldGUIStyleTest, AnImpossibleStyleCountIsRefused)
{
    ExpectedBytes stored;
    stored.I32(1);
    TestStyleBytes(stored, "label", 0, 0, 12).I32(1000000).I32(3);
    StyleHolder* holder = NewScriptObject<StyleHolder>();
    LogCapture errors;
    ReadScriptObject(stored.Get(), holder, &m_Slot);
    EXPECT_EQ(errors.Count("does not fit in the"), 1);
    ASSERT_NE(holder->styles, nullptr);
    EXPECT_EQ(holder->styles->get_Length(), 0);
}

// A remap reaches a style's references in its order, in the field and in every element, and sets the mapped
// ones; a null field receives a new style.
TEST_F(ScriptFieldGUIStyleTest, RemapsTheReferencesOfEveryStyle)
{
    class Functor : public GenerateIDFunctor
    {
    public:
        int MapInstanceID(int instanceID, uint32_t) override
        {
            seen.push_back(instanceID);
            return instanceID == 0 ? 0 : instanceID + 100;
        }
        std::vector<int> seen;
    } functor;
    StyleHolder* holder = NewScriptObject<StyleHolder>();
    holder->style = NewStyle("box", 1, 2, 0);
    holder->styles = MakeArray<GUIStyle*>({NewStyle("x", 3, 0, 0), nullptr});
    PPtrRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    RemapScriptFieldPPtrs(transfer, reinterpret_cast<ScriptingObjectPtr>(holder),
                          ScriptRuntime::ClassOf<StyleHolder>(), &m_Slot);
    EXPECT_EQ(functor.seen, (std::vector<int>{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(Native(holder->style).background, 101);
    EXPECT_EQ(Native(holder->style).font, 102);
    EXPECT_EQ(Native(holder->styles->Data()[0]).background, 103);
    EXPECT_NE(holder->styles->Data()[1], nullptr);
    EXPECT_EQ(GUIStyle::s_AfterDeserializeCount, 3);

    holder->style = nullptr;
    RemapScriptFieldPPtrs(transfer, reinterpret_cast<ScriptingObjectPtr>(holder),
                          ScriptRuntime::ClassOf<StyleHolder>(), &m_Slot);
    EXPECT_NE(holder->style, nullptr);
}

// The type tree describes a field as a "GUIStyle" node holding the style's own fields, and an array as a vector
// of them.
TEST_F(ScriptFieldGUIStyleTest, TypeTreeNodesHoldTheStylesFields)
{
    StyleHolder* holder = NewScriptObject<StyleHolder>();
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    int base = 0;
    builder.BeginField("Base", "Base", &base, 0);
    BuildScriptFieldsTypeTree(builder, reinterpret_cast<ScriptingObjectPtr>(holder),
                              ScriptRuntime::ClassOf<StyleHolder>(), &m_Slot);
    builder.EndField();
    ASSERT_EQ(root.m_Children.size(), 4u);
    const TypeTree& style = NthChild(root, 1);
    EXPECT_EQ(style.m_Name, "style");
    EXPECT_EQ(style.m_Type, "GUIStyle");
    std::vector<std::string> names;
    for (const TypeTree& child : style.m_Children)
        names.push_back(child.m_Name + " " + child.m_Type);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name string", "m_Background PPtr<Texture2D>",
                                               "m_Font PPtr<Texture2D>", "m_FontSize int"}));
    const TypeTree& styles = NthChild(root, 2);
    EXPECT_EQ(styles.m_Type, "vector");
    ASSERT_EQ(styles.m_Children.size(), 1u);
    ASSERT_EQ(NthChild(styles, 0).m_Children.size(), 2u);
    EXPECT_EQ(NthChild(NthChild(styles, 0), 1).m_Type, "GUIStyle");
    EXPECT_EQ(NthChild(NthChild(styles, 0), 1).m_Children.size(), 4u);
}

} // namespace ScriptFieldGUIStyleTestsLocal
