#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

class Object;
class TypeTree;

// Serialization of objects into memory: whole-state copies between objects of one class, type trees of live
// objects, and the set of objects reachable through strong references. The same per-class transfer functions
// as file reading run here, with other transfer kinds and targets.

// Empties the buffer, then holds exactly the bytes of the object's binary transfer.
void WriteObjectToBuffer(Object& object, std::vector<uint8_t>& buffer, uint32_t flags);
void ReadObjectFromBuffer(Object& object, const std::vector<uint8_t>& buffer, uint32_t flags);
// Replaces the destination's serialized state with the source's and awakes it with mode 4. Refused (logged,
// nothing changed) unless both are of exactly one class with one layout.
void CopyObjectSerializedData(Object& source, Object& destination);

void BuildObjectTypeTree(Object& object, TypeTree& tree, uint32_t flags);
// Sizes, names, types, versions and the align bit of the meta flags, over the whole subtree.
bool TypeTreesEqual(const TypeTree& a, const TypeTree& b);
// "a.b.c" below the root (the root's own name is not part of the path); null when absent.
const TypeTree* FindTypeTreeChildByPath(const TypeTree& root, const char* path);

// The object's ID and those of every object reachable from it through strong references (meta flag 0x40);
// objects are loaded from their files as the walk reaches them.
void CollectReferencedObjects(Object& object, std::set<int>& ids);

// The remapping functor of the collector: expands each strongly referenced object once, depth-first in
// field order, and returns every ID unchanged.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int>& ids) : m_IDs(&ids) {}
    int MapInstanceID(int instanceID, uint32_t metaFlags) override;

private:
    std::set<int>* m_IDs;
};
