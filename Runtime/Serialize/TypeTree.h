#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "Runtime/Allocator/MemoryManager.h"

// The node flag of the engine's vector, quaternion and colour records (Vector2f, Vector3f, Vector4f, Quaternionf,
// ColorRGBA), native or script.
constexpr uint32_t kTypeTreeVectorNodeFlag = 0x200000;

// One node of a type tree: the serialized layout of a field, with its fields as children in transfer
// order. A node owns its children; copying copies the subtree and points the copies' parents into it.
class TypeTree
{
public:
    using ChildList = std::list<TypeTree, StlAllocator<TypeTree, kMemTypeTree>>;

    TypeTree();
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);
    ~TypeTree() = default;

    // Back to the state of a new node.
    void Clear();

    // Same layout: names, types, sizes, flags and versions of the whole subtree (indices, offsets
    // and data addresses are not compared).
    bool IsSameLayout(const TypeTree& other) const;
    // The node at a path of field names separated by '.', below this node; null when absent.
    const TypeTree* FindChildByPath(const char* path) const;
    // Over what IsSameLayout compares, so two layouts that differ in it hash differently but for collisions.
    uint32_t HashLayout(uint32_t seed = 0) const;

    ChildList m_Children;
    TypeTree* m_Parent;
    std::string m_Type;
    std::string m_Name;
    // Bytes as the binary transfers store the field, alignment not counted; -1 when variable.
    int32_t m_ByteSize;
    // Pre-order position in which the nodes were begun, the root being 0.
    int32_t m_Index;
    int32_t m_IsArray;
    int32_t m_Version;
    uint32_t m_MetaFlag;
    // Flags of this node alone; unlike meta flags, children do not inherit them.
    uint32_t m_NodeFlags;
    // Offset of the field inside the object's own storage; -1 otherwise.
    int32_t m_ByteOffset;
    // Address of the described value; only fields stored in long-lived objects keep a usable one.
    const void* m_DataAddress;

private:
    void FixParents();
};
