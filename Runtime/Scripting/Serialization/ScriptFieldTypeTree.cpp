/*
 * Describes a script's serialized fields as type-tree nodes, by running a compiled command list
 * whose callbacks come from the table built at the end. ScalarNode and ArrayNode let ValueNode lay
 * out the type, size and children of one value; ClassArrayNode and NestedNode open a node and run
 * their sub-commands inside it. The layout depends on a field's kind and class rather than its
 * contents, so containers are described through a single placeholder element. Begin and End calls
 * must stay paired, since children are added to the builder's current node. The order and padding
 * have to match what the write kind stores.
 */
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldKindsPrivate.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"

#include <string>

// The type-tree kind: every serialized field as a node under the behaviour's root, in command order.

namespace
{

constexpr uint32_t kBitsMetaFlag = 0x400001;

// Adds a node without children. The size is set between BeginField and EndField because only then
// is the new node the builder's current one.
void Leaf(TypeTreeBuilder& builder, const char* name, const char* type, const void* address, int32_t size,
          uint32_t metaFlags = 0)
{
    builder.BeginField(name, type, address, metaFlags);
    builder.GetCurrentNode()->m_ByteSize = size;
    builder.EndField();
}

// Keeps a null base null. A class array's element is described from no instance, and plain
// arithmetic would turn that into a small bogus address such as 12 for the second half of an AABB.
const uint8_t* At(const uint8_t* base, int32_t offset)
{
    return base ? base + offset : nullptr;
}

void FloatLeaves(TypeTreeBuilder& builder, const uint8_t* address, std::initializer_list<const char*> names,
                 uint32_t metaFlags = 0)
{
    // The offset grows by 4 for each name, so the names must be listed in memory order: for x, y,
    // z the addresses are base, base + 4 and base + 8.
    int32_t offset = 0;
    for (const char* name : names)
    {
        Leaf(builder, name, "float", At(address, offset), 4, metaFlags);
        offset += 4;
    }
}

void StringNode(TypeTreeBuilder& builder, const char* name, uint32_t metaFlags)
{
    static const std::string s_Empty;
    // The count, the character and the empty string only provide addresses for the nodes; the
    // script's own string is not looked at.
    int32_t count = 0;
    char character = 0;
    builder.BeginField(name, "string", &s_Empty, metaFlags);
    builder.BeginArray("Array", "Array", &count, kReferenceFieldMetaFlag);
    Leaf(builder, "data", "char", &character, 1);
    builder.EndArray();
    // The characters are stored unpadded and the padding follows the whole array, as in
    // WriteNativeString: a 3-byte text takes 4 bytes of count, 3 of characters and 1 of padding.
    builder.Align();
    builder.EndField();
}

// The node of one value of the kind, without the alignment a single field adds after it.
void ValueNode(TypeTreeBuilder& builder, const ScriptTransferCommandData& data, const char* name,
               const uint8_t* address, uint32_t metaFlags)
{
    // A kind without a case adds no node. The type names and child names are part of the described
    // layout, so changing one changes the tree of every script that has such a field.
    switch (data.kind)
    {
    case ScriptFieldKind::UInt8: Leaf(builder, name, "UInt8", address, 1, metaFlags); break;
    case ScriptFieldKind::UInt16: Leaf(builder, name, "UInt16", address, 2, metaFlags); break;
    case ScriptFieldKind::SInt8: Leaf(builder, name, "SInt8", address, 1, metaFlags); break;
    case ScriptFieldKind::SInt16: Leaf(builder, name, "SInt16", address, 2, metaFlags); break;
    case ScriptFieldKind::Int: Leaf(builder, name, "int", address, 4, metaFlags); break;
    case ScriptFieldKind::UnsignedInt: Leaf(builder, name, "unsigned int", address, 4, metaFlags); break;
    case ScriptFieldKind::SInt64: Leaf(builder, name, "SInt64", address, 8, metaFlags); break;
    case ScriptFieldKind::UInt64: Leaf(builder, name, "UInt64", address, 8, metaFlags); break;
    case ScriptFieldKind::Float: Leaf(builder, name, "float", address, 4, metaFlags); break;
    case ScriptFieldKind::Double: Leaf(builder, name, "double", address, 8, metaFlags); break;
    case ScriptFieldKind::String: StringNode(builder, name, metaFlags); break;
    case ScriptFieldKind::Vector3f:
        builder.BeginField(name, "Vector3f", address, metaFlags);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, address, {"x", "y", "z"});
        builder.EndField();
        break;
    case ScriptFieldKind::Vector2f:
        builder.BeginField(name, "Vector2f", address, metaFlags);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, address, {"x", "y"});
        builder.EndField();
        break;
    // Both are four floats in the same order, so only the type name tells them apart.
    case ScriptFieldKind::Vector4f:
    case ScriptFieldKind::Quaternionf:
        builder.BeginField(name, data.kind == ScriptFieldKind::Vector4f ? "Vector4f" : "Quaternionf", address,
                           metaFlags);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, address, {"x", "y", "z", "w"});
        builder.EndField();
        break;
    case ScriptFieldKind::Rectf:
        builder.BeginField(name, "Rectf", address, metaFlags);
        builder.SetVersion(2);
        FloatLeaves(builder, address, {"x", "y", "width", "height"});
        builder.EndField();
        break;
    case ScriptFieldKind::Matrix4x4f:
    {
        builder.BeginField(name, "Matrix4x4f", address, metaFlags);
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // The names run row by row while the managed matrix is stored column by column. e01 (row
        // 0, column 1) therefore lies at (1 * 4 + 0) * 4 = 16 and e10 at (0 * 4 + 1) * 4 = 4. The
        // write kind transposes the floats, so the stored order is that of the names.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                Leaf(builder, kNames[row * 4 + column], "float", At(address, (column * 4 + row) * 4), 4);
        builder.EndField();
        break;
    }
    case ScriptFieldKind::AABB:
        builder.BeginField(name, "AABB", address, metaFlags);
        builder.BeginField("m_Center", "Vector3f", address, 0);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, address, {"x", "y", "z"});
        builder.EndField();
        // The extent follows the three floats of the centre, hence offset 12; together they make
        // the 24 bytes that ExpectedValueSize demands of the struct.
        builder.BeginField("m_Extent", "Vector3f", At(address, 12), 0);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, At(address, 12), {"x", "y", "z"});
        builder.EndField();
        builder.EndField();
        break;
    case ScriptFieldKind::ColorRGBA:
        builder.BeginField(name, "ColorRGBA", address, metaFlags);
        builder.MarkCurrentNode(kTypeTreeVectorNodeFlag);
        FloatLeaves(builder, address, {"r", "g", "b", "a"}, kReferenceFieldMetaFlag);
        builder.EndField();
        break;
    // Shares the type name "ColorRGBA" with the four-float colour. Version 2 and the single packed
    // child are what distinguish the two layouts.
    case ScriptFieldKind::Color32:
        builder.BeginField(name, "ColorRGBA", address, metaFlags);
        builder.SetVersion(2);
        Leaf(builder, "rgba", "unsigned int", address, 4, kReferenceFieldMetaFlag);
        builder.EndField();
        break;
    case ScriptFieldKind::BitField:
        builder.BeginField(name, "BitField", address, metaFlags);
        builder.SetVersion(2);
        Leaf(builder, "m_Bits", "unsigned int", address, 4, kBitsMetaFlag);
        builder.EndField();
        break;
    case ScriptFieldKind::AnimationCurve:
    {
        // A default native curve describes the layout, so a null or filled script curve gives the
        // same nodes and the field's address is not needed.
        AnimationCurve curve;
        builder.BeginField(name, "AnimationCurve", &curve, metaFlags);
        curve.GenerateTypeTree(builder);
        builder.EndField();
        break;
    }
    case ScriptFieldKind::Gradient:
    {
        Gradient gradient;
        builder.BeginField(name, "GradientNEW", &gradient, metaFlags);
        gradient.TransferTypeTree(builder);
        builder.EndField();
        break;
    }
    case ScriptFieldKind::RectOffset:
    {
        NativeRectOffset offsets;
        builder.BeginField(name, "RectOffset", &offsets, metaFlags);
        Leaf(builder, "m_Left", "int", &offsets.m_Left, 4);
        Leaf(builder, "m_Right", "int", &offsets.m_Right, 4);
        Leaf(builder, "m_Top", "int", &offsets.m_Top, 4);
        Leaf(builder, "m_Bottom", "int", &offsets.m_Bottom, 4);
        builder.EndField();
        break;
    }
    case ScriptFieldKind::GUIStyle:
    {
        // The layout of a default style.
        ScriptGUIStyleTemporary style;
        // Without a native style there is no node at all. WriteSpecial writes no bytes in the same
        // case, which keeps the tree and the data in step.
        if (style.Get() == nullptr)
            break;
        builder.BeginField(name, "GUIStyle", style.Get(), metaFlags);
        style.Exchange().buildTypeTree(style.Get(), builder);
        builder.EndField();
        break;
    }
    case ScriptFieldKind::ObjectReference:
    {
        int32_t fileID = 0;
        int32_t pathID = 0;
        // The target class becomes part of the type name: a field of class Door gives
        // "PPtr<$Door>", and a missing class gives "PPtr<$>". The reference itself is not
        // followed; the two zero IDs only lend their addresses.
        const char* className = data.valueClass ? ScriptingClassGetName(data.valueClass) : "";
        const std::string type = std::string("PPtr<$") + className + ">";
        builder.BeginField(name, type.c_str(), &fileID, metaFlags);
        Leaf(builder, "m_FileID", "int", &fileID, 4, kReferenceFieldMetaFlag);
        Leaf(builder, "m_PathID", "int", &pathID, 4, kReferenceFieldMetaFlag);
        builder.EndField();
        break;
    }
    default: break;
    }
}

void ScalarNode(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& builder = context.Transfer<TypeTreeBuilder>();
    ValueNode(builder, data, data.name, ScriptFieldAddress(data, context), data.metaFlags);
    // Only a single 1- or 2-byte value needs padding after it, as in WriteScalar: a bool takes 1
    // byte and 3 of padding. Kinds without a fixed size report 0 here, and a string has already
    // aligned itself.
    const int32_t size = ScriptFixedValueSize(data.kind);
    if (size == 1 || size == 2)
        builder.Align();
}

void ArrayNode(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& builder = context.Transfer<TypeTreeBuilder>();
    static const std::vector<uint8_t> s_EmptyVector;
    int32_t count = 0;
    // Placeholder for the one described element, so the array itself is never fetched. Its 64
    // bytes cover the largest fixed value, a Matrix4x4f.
    alignas(16) uint8_t element[64] = {};
    builder.BeginField(data.name, "vector", &s_EmptyVector, data.metaFlags);
    builder.BeginArray("Array", "Array", &count, 0);
    ValueNode(builder, data, "data", element, 0);
    builder.EndArray();
    // UInt8 arrays, which include bool, are aligned here while the vector node is still open and
    // again after it; the other small kinds are aligned only after it. The data is padded once in
    // either case, since a second alignment adds no bytes.
    if (data.kind == ScriptFieldKind::UInt8)
        builder.Align();
    builder.EndField();
    if (data.kind == ScriptFieldKind::UInt8 || data.kind == ScriptFieldKind::SInt8 ||
        data.kind == ScriptFieldKind::UInt16 || data.kind == ScriptFieldKind::SInt16)
        builder.Align();
}

// Hands straight on to ArrayNode or ClassArrayNode. Unlike the write kind it does not set
// context.array, so the element callbacks of this table must not read it.
void ArrayFieldNode(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    data.elementCallback(data, context);
}

void ClassArrayNode(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& builder = context.Transfer<TypeTreeBuilder>();
    // Takes the element's commands off the outer cursor. Left there, they would be run by the
    // outer loop as fields of the enclosing class.
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    int32_t count = 0;
    // The element's class name goes on the container node, while each element is typed "Generic
    // Script".
    builder.BeginField(data.name, data.elementClassName, nullptr, data.metaFlags);
    builder.BeginArray("Array", "Array", &count, 0);
    builder.BeginField("data", "Generic Script", nullptr, 0);
    // The element class is described once, from no instance: the array's elements are not visited.
    const ScriptInstanceContext none{!ScriptingClassIsValueType(data.valueClass), nullptr, data.valueClass};
    RunScriptTransferCommands(sub, context.transfer, none);
    builder.EndField();
    builder.EndArray();
    builder.EndField();
}

void NestedNode(const ScriptTransferCommandData& data, ScriptTransferContext& context)
{
    auto& builder = context.Transfer<TypeTreeBuilder>();
    ScriptTransferCommandCursor sub = TakeScriptSubCommands(context, data.subCommandCount);
    // Resolved before the node is opened because the node records the nested instance's address.
    // This is the step where a null class field receives its new object.
    ScriptInstanceContext nested = ResolveNestedScriptInstance(data, context.instance);
    builder.BeginField(data.name, data.typeName, nested.instance, data.metaFlags);
    RunScriptTransferCommands(sub, context.transfer, nested);
    builder.EndField();
}

// Building a tree calls neither serialization callback. The table entry is not null, so the
// commands are still compiled into the list and simply do nothing when run.
void NoCallback(const ScriptTransferCommandData&, ScriptTransferContext&)
{
}

SCRIPT_FIELD_KIND_STEPS(TypeTree, GetScriptTypeTreeKindTable)

ScriptTransferKindTable MakeTypeTreeTable()
{
    ScriptTransferKindTable table{};
    // Starts at 1, which leaves the first entry null from the value-initialized table.
    for (int kind = 1; kind < kScriptFieldKindCount; ++kind)
    {
        table.scalar[kind] = &ScalarNode;
        table.element[kind] = &ArrayNode;
    }
    table.arrayField = &ArrayFieldNode;
    table.nested = &NestedNode;
    table.classArray = &ClassArrayNode;
    table.serializationCallback = &NoCallback;
    SCRIPT_FIELD_KIND_STEP_ENTRIES(table, TypeTree);
    return table;
}

}

const ScriptTransferKindTable& GetScriptTypeTreeKindTable()
{
    // Built on the first call; the language makes that initialization thread-safe, and the table
    // is constant afterwards.
    static const ScriptTransferKindTable s_Table = MakeTypeTreeTable();
    return s_Table;
}
