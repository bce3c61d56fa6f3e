#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"

using namespace FieldGame;

namespace
{

class ScriptFieldTypeTreeTest : public ScriptFieldTest
{
protected:
    template <class T>
    TypeTree Build(T* object)
    {
        TypeTree root;
        TypeTreeBuilder builder(root, 0);
        builder.BeginField("Base", "ScriptBehaviour", object, 0);
        BuildScriptFieldsTypeTree(builder, reinterpret_cast<ScriptingObjectPtr>(object), ScriptRuntime::ClassOf<T>(),
                                  nullptr);
        builder.EndField();
        return root;
    }
};

const TypeTree& Child(const TypeTree& node, const std::string& name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return child;
    static TypeTree s_Missing;
    ADD_FAILURE() << "no child " << name << " under " << node.m_Name;
    return s_Missing;
}

// "name type size flags" of a node and, indented, its children.
void Describe(const TypeTree& node, std::string& out, int depth = 0)
{
    out += std::string(size_t(depth) * 2, ' ') + node.m_Name + " " + node.m_Type + " " +
           std::to_string(node.m_ByteSize) + " " + std::to_string(node.m_MetaFlag) +
           (node.m_Version != 1 ? " v" + std::to_string(node.m_Version) : "") +
           (node.m_NodeFlags != 0 ? " node " + std::to_string(node.m_NodeFlags) : "") + "\n";
    for (const TypeTree& child : node.m_Children)
        Describe(child, out, depth + 1);
}

std::string Describe(const TypeTree& node)
{
    std::string out;
    Describe(node, out);
    return out;
}

}

// The children of "Base" are exactly the serialized fields, in declaration order.
TEST_F(ScriptFieldTypeTreeTest, ChildrenAreTheSerializedFieldsInOrder)
{
    TypeTree root = Build(NewScriptObject<AllKinds>());
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children)
        names.push_back(child.m_Name);
    const std::vector<std::string> expected = {
        "flag",     "byteValue",  "sbyteValue",   "intValue",    "floatValue",    "doubleValue", "text",
        "byteEnum", "intEnum",    "v2",           "v3",          "v4",            "rect",        "rotation",
        "matrix",   "bounds",     "color",        "color32",     "mask",          "curve",       "gradient",
        "offsets",  "texture",    "nestedStruct", "nestedClass", "flags",         "bytes",       "sbytes",
        "ints",     "floats",     "doubles",      "texts",       "byteEnums",     "intEnums",    "v2s",
        "v3s",      "v4s",        "rects",        "rotations",   "matrices",      "boundsArray", "colors",
        "colors32", "masks",      "curves",       "gradients",   "offsetsArray",  "textures",    "nestedStructs",
        "nestedClasses", "shorts", "ushorts",     "chars",       "uints",         "longs",       "ulongs",
        "intList",  "v3List",     "textList",     "textureList", "nestedList",    "self",        "privateSerialized"};
    EXPECT_EQ(names, expected);
}

// Node shapes of the kinds that matter: flags (0x800 script field, 0x100 bool, 0x4000 followed by an align,
// 0x8000 an aligned node below), sizes, versions.
TEST_F(ScriptFieldTypeTreeTest, NodeShapes)
{
    AllKinds* object = NewScriptObject<AllKinds>();
    TypeTree root = Build(object);
    struct Case
    {
        const char* field;
        const char* description;
    };
    const Case cases[] = {
        {"intValue", "intValue int 4 2048\n"},
        {"flag", "flag UInt8 1 18688\n"}, // 0x800 | 0x100 | followed by an align
        {"byteEnum", "byteEnum UInt8 1 18432\n"},
        {"intEnum", "intEnum int 4 2048\n"},
        {"text", "text string -1 34816\n  Array Array -1 18433\n    size int 4 2049\n    data char 1 2049\n"},
        // The vector flag marks the record's own node; its floats do not inherit it.
        {"v3", "v3 Vector3f 12 2048 node 2097152\n  x float 4 2048\n  y float 4 2048\n  z float 4 2048\n"},
        {"color", "color ColorRGBA 16 2048 node 2097152\n  r float 4 2049\n  g float 4 2049\n  b float 4 2049\n"
                  "  a float 4 2049\n"},
        {"bounds", "bounds AABB 24 2048\n  m_Center Vector3f 12 2048 node 2097152\n    x float 4 2048\n"
                   "    y float 4 2048\n    z float 4 2048\n  m_Extent Vector3f 12 2048 node 2097152\n"
                   "    x float 4 2048\n    y float 4 2048\n    z float 4 2048\n"},
        {"rect", "rect Rectf 16 2048 v2\n  x float 4 2048\n  y float 4 2048\n  width float 4 2048\n"
                 "  height float 4 2048\n"},
        {"color32", "color32 ColorRGBA 4 2048 v2\n  rgba unsigned int 4 2049\n"},
        {"mask", "mask BitField 4 2048 v2\n  m_Bits unsigned int 4 4196353\n"},
        {"texture", "texture PPtr<$Texture> 8 2048\n  m_FileID int 4 2049\n  m_PathID int 4 2049\n"},
        {"floats", "floats vector -1 2048\n  Array Array -1 2048\n    size int 4 2048\n    data float 4 2048\n"},
        {"bytes", "bytes vector -1 51200\n  Array Array -1 18432\n    size int 4 2048\n    data UInt8 1 2048\n"},
        {"nestedStruct", "nestedStruct NestedStruct 9 34816\n  a int 4 2048\n  flag UInt8 1 18432\n"
                         "  b float 4 2048\n"},
        {"nestedClasses", "nestedClasses NestedClass -1 34816\n  Array Array -1 34816\n    size int 4 2048\n"
                          "    data Generic Script -1 34816\n      value int 4 2048\n"
                          "      label string -1 34816\n        Array Array -1 18433\n          size int 4 2049\n"
                          "          data char 1 2049\n"
                          "      texture PPtr<$Texture> 8 2048\n        m_FileID int 4 2049\n"
                          "        m_PathID int 4 2049\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Describe(Child(root, c.field)), c.description);
    }
}

// A list of Vector3 and an array of Vector3 give the same nodes; a matrix names its elements row by row over
// the column-major storage.
TEST_F(ScriptFieldTypeTreeTest, ListsMatchArraysAndMatricesNameRows)
{
    AllKinds* object = NewScriptObject<AllKinds>();
    TypeTree root = Build(object);
    TypeTree list = Child(root, "v3List");
    TypeTree array = Child(root, "v3s");
    list.m_Name = array.m_Name;
    EXPECT_TRUE(list.IsSameLayout(array));

    const TypeTree& matrix = Child(root, "matrix");
    ASSERT_EQ(matrix.m_Children.size(), 16u);
    const auto* base = reinterpret_cast<const uint8_t*>(&object->matrix);
    EXPECT_EQ(std::next(matrix.m_Children.begin(), 1)->m_Name, "e01");
    EXPECT_EQ(std::next(matrix.m_Children.begin(), 1)->m_DataAddress, base + 16);
}

// Building a type tree fills null nested class fields, and runs no serialization callback.
TEST_F(ScriptFieldTypeTreeTest, NullNestedClassesAreFilledAndCallbacksDoNotRun)
{
    AllKinds* object = NewScriptObject<AllKinds>();
    TypeTree root = Build(object);
    ASSERT_NE(object->nestedClass, nullptr);
    EXPECT_EQ(object->nestedClass->value, 7);
    EXPECT_EQ(Child(root, "nestedClass").m_Type, "NestedClass");

    auto* holder = NewScriptObject<CallbackHolder>();
    Build(holder);
    EXPECT_TRUE(CallbackClass::s_Calls.empty());
}
