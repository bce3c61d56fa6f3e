#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
class TypeTreeTestManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TypeTreeTestManager, GlobalGameManager, 234)
    TypeTreeTestManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
};
} // namespace

IMPLEMENT_OBJECT_CLASS(TypeTreeTestManager)

namespace
{
class TypeTreeTest : public testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses<SampleObject, TypeTreeTestManager>(); }

    static void Build(Object& object, TypeTree& root, uint32_t flags = 0)
    {
        const ClassRecord* record = ClassRegistry::FindClass(object.GetClassIDOfInstance());
        TypeTreeBuilder builder(root, flags, &object, record ? record->instanceSize : 0);
        object.BuildTypeTree(builder);
        EXPECT_EQ(builder.GetCurrentNode(), nullptr);
    }

    static void ExpectRows(const TypeTree& root, const std::vector<TypeTreeRow>& expected)
    {
        std::vector<TypeTreeRow> actual;
        FlattenTypeTree(root, 0, actual);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const TypeTreeRow& a = actual[i];
            const TypeTreeRow& e = expected[i];
            EXPECT_EQ(a.depth, e.depth) << "row " << i;
            EXPECT_STREQ(a.name, e.name) << "row " << i;
            EXPECT_STREQ(a.type, e.type) << "row " << i;
            EXPECT_EQ(a.byteSize, e.byteSize) << "row " << i << " " << e.name;
            EXPECT_EQ(a.metaFlags, e.metaFlags) << "row " << i << " " << e.name;
            EXPECT_EQ(a.isArray, e.isArray) << "row " << i << " " << e.name;
        }
    }
};
} // namespace

// The tree of the sample class, field by field: types, sizes, alignment marks, inherited meta flags and
// the array nodes of containers and strings.
TEST_F(TypeTreeTest, SampleObjectFieldTable)
{
    SampleObject* object = CreateObjectFromCode<SampleObject>();
    TypeTree root;
    Build(*object, root);
    const std::vector<TypeTreeRow> expected = {
        {0, "Base", "SampleObject", -1, 0x8000, 0},
        {1, "m_Flag", "bool", 1, 0x4000, 0},
        {1, "m_Count", "int", 4, 0, 0},
        {1, "m_Name", "string", -1, 0x8000, 0},
        {2, "Array", "Array", -1, 0x4000, 1},
        {3, "size", "int", 4, 0, 0},
        {3, "data", "char", 1, 0, 0},
        {1, "m_Bytes", "vector", -1, 0x4000, 0},
        {2, "Array", "Array", -1, 0, 1},
        {3, "size", "int", 4, 0, 0},
        {3, "data", "UInt8", 1, 0, 0},
        {1, "m_Values", "vector", -1, 0, 0},
        {2, "Array", "Array", -1, 0, 1},
        {3, "size", "int", 4, 0, 0},
        {3, "data", "int", 4, 0, 0},
        {1, "m_Point", "SamplePoint", 12, 0, 0},
        {2, "x", "float", 4, 0, 0},
        {2, "y", "float", 4, 0, 0},
        {2, "z", "float", 4, 0, 0},
        {1, "m_Target", "PPtr<EditorExtension>", 8, 0x40, 0},
        {2, "m_FileID", "int", 4, 0x41, 0},
        {2, "m_PathID", "int", 4, 0x41, 0},
        {1, "m_Targets", "vector", -1, 0x10, 0},
        {2, "Array", "Array", -1, 0x10, 1},
        {3, "size", "int", 4, 0x10, 0},
        {3, "data", "PPtr<EditorExtension>", 8, 0x10, 0},
        {4, "m_FileID", "int", 4, 0x11, 0},
        {4, "m_PathID", "int", 4, 0x11, 0},
        {1, "m_Table", "map", -1, 0x8000, 0},
        {2, "Array", "Array", -1, 0x8000, 1},
        {3, "size", "int", 4, 0, 0},
        {3, "data", "pair", -1, 0x8000, 0},
        {4, "first", "int", 4, 0, 0},
        {4, "second", "string", -1, 0x8000, 0},
        {5, "Array", "Array", -1, 0x4000, 1},
        {6, "size", "int", 4, 0, 0},
        {6, "data", "char", 1, 0, 0},
        {1, "m_Short", "UInt16", 2, 0x4000, 0},
        {1, "m_Double", "double", 8, 0, 0},
        {1, "m_Big", "SInt64", 8, 0, 0},
    };
    ExpectRows(root, expected);

    // Fields stored in the object know their offset; temporaries (sizes, element templates) do not.
    const TypeTree* count = root.FindChildByPath("m_Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->m_ByteOffset, int(reinterpret_cast<const char*>(&object->m_Count) -
                                       reinterpret_cast<const char*>(object)));
    EXPECT_EQ(root.m_ByteOffset, 0);
    EXPECT_EQ(root.FindChildByPath("m_Values.Array.size")->m_ByteOffset, -1);
    EXPECT_EQ(root.FindChildByPath("m_Target.m_PathID")->m_ByteOffset, -1);
    EXPECT_EQ(root.FindChildByPath("m_Target.m_FileID")->m_ByteOffset,
              int(reinterpret_cast<const char*>(object->m_Target.GetIDAddress()) -
                  reinterpret_cast<const char*>(object)));
    EXPECT_EQ(root.FindChildByPath("m_Point.nope"), nullptr);
    DestroyObjectNow(object);
}

// Managers add no fields: the tree is a root named "Base" typed with the concrete class (so every
// manager's tree names its own class), size 0, no children. EditorExtension keeps Object's operation,
// which describes nothing at all.
TEST_F(TypeTreeTest, FieldlessClassesHaveAnEmptyRoot)
{
    TypeTreeTestManager* manager = CreateObjectFromCode<TypeTreeTestManager>();
    TypeTree root;
    Build(*manager, root);
    ExpectRows(root, {{0, "Base", "TypeTreeTestManager", 0, 0, 0}});
    EXPECT_EQ(root.m_Index, 0);
    DestroyObjectNow(manager);

    EditorExtension* object = CreateObjectFromCode<EditorExtension>();
    TypeTree untouched;
    Build(*object, untouched);
    EXPECT_TRUE(untouched.IsSameLayout(TypeTree()));
    DestroyObjectNow(object);
}

// Two trees of one class have the same layout though built for different objects; a copy keeps the
// layout and its parents point into the copy.
TEST_F(TypeTreeTest, TreesCompareAndCopyDeeply)
{
    SampleObject* a = CreateObjectFromCode<SampleObject>();
    SampleObject* b = CreateObjectFromCode<SampleObject>();
    TypeTree treeA, treeB;
    Build(*a, treeA);
    Build(*b, treeB);
    EXPECT_TRUE(treeA.IsSameLayout(treeB));
    TypeTree copy = treeA;
    EXPECT_TRUE(copy.IsSameLayout(treeA));
    const TypeTree* child = copy.FindChildByPath("m_Name.Array");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_Parent, copy.FindChildByPath("m_Name"));
    EXPECT_EQ(copy.FindChildByPath("m_Name")->m_Parent, &copy);
    copy = *copy.FindChildByPath("m_Point");
    EXPECT_EQ(copy.m_Type, "SamplePoint");
    EXPECT_EQ(copy.m_Children.size(), 3u);
    EXPECT_FALSE(copy.IsSameLayout(treeA));
    DestroyObjectNow(a);
    DestroyObjectNow(b);
}

// Builder edge cases: alignment before any child changes nothing; a typeless blob's nodes; an unbalanced
// end stops at the root.
TEST_F(TypeTreeTest, BuilderEdgeCases)
{
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    builder.BeginField("Base", "Blob", nullptr, 0);
    builder.Align();
    EXPECT_EQ(root.m_MetaFlag, 0u);
    builder.SetVersion(4);
    int32_t length = 0;
    builder.TransferTypelessDataHeader(length, "image data", 0);
    builder.TransferTypelessData(0u, nullptr);
    builder.EndField();
    builder.EndField();
    EXPECT_EQ(builder.GetCurrentNode(), nullptr);
    EXPECT_EQ(root.m_Version, 4);
    ExpectRows(root, {{0, "Base", "Blob", -1, 0x8000, 0},
                      {1, "image data", "TypelessData", -1, 0x4000, 1},
                      {2, "size", "int", 4, 0, 0},
                      {2, "data", "UInt8", 1, 0, 0}});
}

// A reference type's name is built from the class name.
TEST_F(TypeTreeTest, ReferenceTypeNames)
{
    EXPECT_STREQ(PPtr<EditorExtension>::GetTypeString(), "PPtr<EditorExtension>");
    EXPECT_STREQ(PPtr<GameManager>::GetTypeString(), "PPtr<GameManager>");
    EXPECT_EQ(PPtr<Object>::GetTypeString(), PPtr<Object>::GetTypeString());
}

// The engine's vector, quaternion and colour records carry the vector node flag on their own node only; other
// records and the floats inside do not.
TEST_F(TypeTreeTest, VectorRecordsCarryTheNodeFlag)
{
    struct
    {
        Vector2f v2;
        Vector3f v3;
        Vector4f v4;
        Quaternionf rotation;
        ColorRGBAf color;
        ColorRGBA32 color32;
    } values = {};
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    builder.BeginField("Base", "Values", nullptr, 0);
    builder.Transfer(values.v2, "v2");
    builder.Transfer(values.v3, "v3");
    builder.Transfer(values.v4, "v4");
    builder.Transfer(values.rotation, "rotation");
    builder.Transfer(values.color, "color");
    builder.Transfer(values.color32, "color32");
    builder.EndField();

    EXPECT_EQ(root.m_NodeFlags, 0u);
    for (const TypeTree& record : root.m_Children)
    {
        SCOPED_TRACE(record.m_Name);
        EXPECT_EQ(record.m_NodeFlags, record.m_Name == "color32" ? 0u : kTypeTreeVectorNodeFlag);
        EXPECT_EQ(record.m_MetaFlag & kTypeTreeVectorNodeFlag, 0u);
        for (const TypeTree& field : record.m_Children)
            EXPECT_EQ(field.m_NodeFlags, 0u) << field.m_Name;
    }
    // The flag is part of the layout: a record without it is another layout.
    TypeTree unflagged = root;
    unflagged.m_Children.front().m_NodeFlags = 0;
    EXPECT_FALSE(unflagged.IsSameLayout(root));
}
