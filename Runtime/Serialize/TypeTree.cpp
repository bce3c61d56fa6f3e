/*
 * Copies, compares, hashes and searches trees of layout nodes. Each node holds its children by
 * value and they point back to it, so whatever gives a node a new child list must relink them
 * through FixParents. IsSameLayout and HashLayout read the same fields and have to change
 * together, or equal layouts could hash apart.
 */
#include "Runtime/Serialize/TypeTree.h"

#include <cstring>

#include "Runtime/Utilities/MurmurHash.h"

TypeTree::TypeTree()
    : m_Parent(nullptr),
      m_ByteSize(-1),
      m_Index(-1),
      m_IsArray(0),
      m_Version(1),
      m_MetaFlag(0),
      m_NodeFlags(0),
      m_ByteOffset(-1),
      m_DataAddress(nullptr)
{
}

TypeTree::TypeTree(const TypeTree& other)
    : m_Children(other.m_Children),
      m_Parent(nullptr),
      m_Type(other.m_Type),
      m_Name(other.m_Name),
      m_ByteSize(other.m_ByteSize),
      m_Index(other.m_Index),
      m_IsArray(other.m_IsArray),
      m_Version(other.m_Version),
      m_MetaFlag(other.m_MetaFlag),
      m_NodeFlags(other.m_NodeFlags),
      m_ByteOffset(other.m_ByteOffset),
      m_DataAddress(other.m_DataAddress)
{
    // One level is enough: copying the list ran this constructor for each child, which linked its
    // own children in turn. The copied top node itself has no parent.
    FixParents();
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    // Copy first: the source may be one of this node's own descendants.
    ChildList children(other.m_Children);
    // m_Parent is left out of the assignments because this node keeps its place in its own tree.
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_NodeFlags = other.m_NodeFlags;
    m_ByteOffset = other.m_ByteOffset;
    m_DataAddress = other.m_DataAddress;
    // The old children move into the local list and die only at the return, so a source among them
    // stays alive while its fields are read above.
    m_Children.swap(children);
    FixParents();
    return *this;
}

void TypeTree::FixParents()
{
    for (TypeTree& child : m_Children)
        child.m_Parent = this;
}

void TypeTree::Clear()
{
    m_Children.clear();
    m_Parent = nullptr;
    m_Type.clear();
    m_Name.clear();
    m_ByteSize = -1;
    m_Index = -1;
    m_IsArray = 0;
    m_Version = 1;
    m_MetaFlag = 0;
    m_NodeFlags = 0;
    m_ByteOffset = -1;
    m_DataAddress = nullptr;
}

bool TypeTree::IsSameLayout(const TypeTree& other) const
{
    if (m_Type != other.m_Type || m_Name != other.m_Name || m_ByteSize != other.m_ByteSize ||
        m_IsArray != other.m_IsArray || m_Version != other.m_Version || m_MetaFlag != other.m_MetaFlag ||
        m_NodeFlags != other.m_NodeFlags ||
        m_Children.size() != other.m_Children.size())
        return false;
    // The counts are known to be equal here, so the second iterator needs no end check. Children
    // are compared by position, so the same fields in another order are a different layout.
    ChildList::const_iterator b = other.m_Children.begin();
    for (const TypeTree& child : m_Children)
        if (!child.IsSameLayout(*b++))
            return false;
    return true;
}

uint32_t TypeTree::HashLayout(uint32_t seed) const
{
    // Strings end in their terminator so that "ab"+"c" and "a"+"bc" hash apart.
    uint32_t hash = MurmurHash2A(m_Type.c_str(), m_Type.size() + 1, seed);
    hash = MurmurHash2A(m_Name.c_str(), m_Name.size() + 1, hash);
    // The child count keeps the shape in the hash: without it, a node with children B and C would
    // feed in the same data as one whose child B holds C.
    const int32_t numbers[] = {m_ByteSize, m_IsArray, m_Version, int32_t(m_MetaFlag), int32_t(m_NodeFlags),
                               int32_t(m_Children.size())};
    hash = MurmurHash2A(numbers, sizeof(numbers), hash);
    // Each result seeds the next call, which makes the hash depend on the order of the children.
    for (const TypeTree& child : m_Children)
        hash = child.HashLayout(hash);
    return hash;
}

// Takes one name per pass: for "a.b" the first pass matches child "a" over length 1, and the
// second looks for "b" below it. A null or empty path gives this node, and a missing name ends the
// loop with null. Among children of the same name the first wins.
const TypeTree* TypeTree::FindChildByPath(const char* path) const
{
    const TypeTree* node = this;
    while (node != nullptr && path != nullptr && *path != '\0')
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot ? size_t(dot - path) : std::strlen(path);
        const TypeTree* found = nullptr;
        // The segment is not terminated at the dot, so lengths are compared first; this also keeps
        // "pos" from matching "position".
        for (const TypeTree& child : node->m_Children)
            if (child.m_Name.size() == length && std::memcmp(child.m_Name.data(), path, length) == 0)
            {
                found = &child;
                break;
            }
        node = found;
        path = dot ? dot + 1 : nullptr;
    }
    return node;
}
