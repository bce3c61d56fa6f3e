/*
 * Turns the nested field calls of a transfer function into nodes under the caller's root.
 * m_Current is the open node: BeginField descends into a new child, and EndField closes it and
 * climbs back to its parent. Inherited meta flags travel down as nodes open, while byte sizes and
 * the aligned-descendant mark travel up as they close, so begin and end calls must pair up.
 */
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"

#include "Runtime/Core/PPtr.h"

TypeTreeBuilder::TypeTreeBuilder(TypeTree& root, uint32_t flags, const void* objectBase, uint32_t objectSize)
    : m_Flags(flags),
      m_Root(&root),
      m_Current(nullptr),
      m_ObjectBase(static_cast<const uint8_t*>(objectBase)),
      m_ObjectSize(objectSize),
      m_NextIndex(0)
{
}

void TypeTreeBuilder::BeginField(const char* name, const char* type, const void* dataAddress, uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Current == nullptr)
    {
        node = m_Root;
        node->m_Parent = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        m_Current->m_Children.emplace_back();
        // Children live in a std::list, so this pointer and the children's m_Parent stay valid
        // while siblings are added.
        node = &m_Current->m_Children.back();
        node->m_Parent = m_Current;
        // The aligned-descendant mark describes what lies below a node, so it is not inherited;
        // otherwise fields begun after an Align would carry it with nothing aligned below them.
        node->m_MetaFlag = (m_Current->m_MetaFlag | metaFlags) & ~uint32_t(kHasAlignedDescendantMetaFlag);
    }
    node->m_Type = type;
    node->m_Name = name;
    node->m_ByteSize = 0;
    node->m_Index = m_NextIndex++;
    node->m_DataAddress = dataAddress;
    if (m_ObjectBase != nullptr && dataAddress != nullptr)
    {
        const uint8_t* address = static_cast<const uint8_t*>(dataAddress);
        // In a 64-byte object, a field at base + 12 gets offset 12. Addresses outside the object,
        // such as container elements or locals, leave a new node at -1.
        if (address >= m_ObjectBase && address < m_ObjectBase + m_ObjectSize)
            node->m_ByteOffset = int32_t(address - m_ObjectBase);
    }
    m_Current = node;
}

void TypeTreeBuilder::EndField()
{
    // An unbalanced class function must not walk off the root.
    if (m_Current == nullptr)
        return;
    TypeTree* closed = m_Current;
    TypeTree* parent = closed->m_Parent;
    m_Current = parent;
    if (parent == nullptr)
        return;
    // A variable size is sticky: closing children of 4, -1 and 4 bytes takes the parent from 0 to
    // 4, then to -1, where it stays.
    if (closed->m_ByteSize == -1)
        parent->m_ByteSize = -1;
    else if (parent->m_ByteSize != -1)
        parent->m_ByteSize += closed->m_ByteSize;
    if (closed->m_MetaFlag & kHasAlignedDescendantMetaFlag)
        parent->m_MetaFlag |= kHasAlignedDescendantMetaFlag;
}

void TypeTreeBuilder::BeginArray(const char* name, const char* type, const void* countAddress, uint32_t metaFlags)
{
    BeginField(name, type, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginField("size", "int", countAddress, 0);
    m_Current->m_ByteSize = 4;
    EndField();
}

void TypeTreeBuilder::EndArray()
{
    if (m_Current == nullptr)
        return;
    // By now the count and one sample element have been summed, which is no real size for an
    // array, so it is replaced by -1 before EndField passes it up.
    m_Current->m_ByteSize = -1;
    EndField();
}

void TypeTreeBuilder::SetVersion(int version)
{
    if (m_Current != nullptr)
        m_Current->m_Version = version;
}

void TypeTreeBuilder::Align()
{
    if (m_Current == nullptr || m_Current->m_Children.empty())
        return;
    m_Current->m_Children.back().m_MetaFlag |= kFollowedByAlignMetaFlag;
    m_Current->m_MetaFlag |= kHasAlignedDescendantMetaFlag;
}

void TypeTreeBuilder::TransferTypelessData(const void*, const char* name, uint32_t metaFlags)
{
    int32_t count = 0;
    uint8_t element = 0;
    BeginArray(name, "TypelessData", &count, metaFlags);
    BeginField("data", "UInt8", &element, metaFlags);
    m_Current->m_ByteSize = 1;
    EndField();
    m_Current->m_ByteSize = -1;
    EndField();
    // The blob's node is already closed, so it is the last child of the current node and receives
    // the alignment mark itself.
    Align();
}

void TypeTreeBuilder::TransferPPtr(PPtrBase& reference)
{
    int32_t pathID = 0;
    // Only the first of the two four-byte fields has an address inside the reference; the second
    // describes a local, whose address must not be read after the return.
    BeginField("m_FileID", "int", reference.GetIDAddress(), kReferenceFieldMetaFlag);
    m_Current->m_ByteSize = 4;
    EndField();
    BeginField("m_PathID", "int", &pathID, kReferenceFieldMetaFlag);
    m_Current->m_ByteSize = 4;
    EndField();
}
