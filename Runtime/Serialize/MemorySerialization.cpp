/*
 * Serializes objects to and from byte buffers, and builds on that to copy one object's data into
 * another of the same type. It also builds, compares and searches type trees, and gathers the
 * objects reachable from a given one. Copying checks the types first, then writes, reads and wakes
 * the destination, all with the clone flag.
 */
#include "Runtime/Serialize/MemorySerialization.h"

#include <cstring>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Logging.h"

void WriteObjectToBuffer(Object& object, std::vector<uint8_t>& buffer, uint32_t flags)
{
    // Swapping with an empty vector drops the old capacity as well as the contents, so writing
    // starts from nothing.
    std::vector<uint8_t>().swap(buffer);
    MemoryCacheWriter cache(buffer);
    BinaryWriteTransfer transfer(flags, kNoTargetPlatform);
    transfer.GetCachedWriter().InitWrite(cache);
    object.WriteBinary(transfer);
    const uint32_t written = transfer.GetCachedWriter().GetPosition();
    // Completing the write cuts the buffer from whole blocks to the written size, so it must come
    // before the comparison; the && order and the earlier read of the position see to that.
    if (!transfer.GetCachedWriter().CompleteWriting() || written != buffer.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromBuffer(Object& object, const std::vector<uint8_t>& buffer, uint32_t flags)
{
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer(flags);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, uint32_t(buffer.size()));
    object.ReadBinary(transfer);
    // The reader stops at the end of the range and flags the overrun; either way the data was too short.
    const bool overran = reader.HasError();
    if (reader.EndRead() > buffer.size() || overran)
        ErrorString("Error while reading serialized data.");
}

void CopyObjectSerializedData(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    // For such objects the same class ID does not prove the same layout, so the two trees are
    // compared before any bytes are read into the destination.
    if (source.HasPerObjectTypeTree())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        BuildObjectTypeTree(source, sourceTree, kCloneTransfer);
        BuildObjectTypeTree(destination, destinationTree, kCloneTransfer);
        if (!TypeTreesEqual(sourceTree, destinationTree))
        {
            ErrorString("Source and Destination Types do not match");
            return;
        }
    }
    std::vector<uint8_t> buffer;
    WriteObjectToBuffer(source, buffer, kCloneTransfer);
    ReadObjectFromBuffer(destination, buffer, kCloneTransfer);
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void BuildObjectTypeTree(Object& object, TypeTree& tree, uint32_t flags)
{
    tree = TypeTree();
    const ClassRecord* record = ClassRegistry::FindClass(object.GetClassIDOfInstance());
    // A class without a record gives the builder an instance size of 0.
    TypeTreeBuilder builder(tree, flags, &object, record != nullptr ? record->instanceSize : 0);
    object.BuildTypeTree(builder);
}

bool TypeTreesEqual(const TypeTree& a, const TypeTree& b)
{
    // Of the meta flags only the alignment one counts, as it changes where the following bytes
    // lie. Equal child counts, checked here, let the loop below advance both lists without a
    // second end test.
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version ||
        ((a.m_MetaFlag ^ b.m_MetaFlag) & kFollowedByAlignMetaFlag) != 0 || a.m_Children.size() != b.m_Children.size())
        return false;
    TypeTree::ChildList::const_iterator other = b.m_Children.begin();
    for (const TypeTree& child : a.m_Children)
        if (!TypeTreesEqual(child, *other++))
            return false;
    return true;
}

// Walks one name per level: "a.b" finds child "a" of the root, then child "b" of that. The root's
// own name is not part of the path, and among siblings of the same name the first wins.
const TypeTree* FindTypeTreeChildByPath(const TypeTree& root, const char* path)
{
    if (path == nullptr)
        return nullptr;
    const TypeTree* node = &root;
    for (;;)
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot != nullptr ? size_t(dot - path) : std::strlen(path);
        const TypeTree* found = nullptr;
        // A path segment ends at a dot and not at a null, so length and bytes are compared.
        for (const TypeTree& child : node->m_Children)
            if (child.m_Name.size() == length && std::memcmp(child.m_Name.data(), path, length) == 0)
            {
                found = &child;
                break;
            }
        if (found == nullptr)
            return nullptr;
        node = found;
        if (dot == nullptr)
            return node;
        path = dot + 1;
    }
}

void CollectReferencedObjects(Object& object, std::set<int>& ids)
{
    IDCollectorFunctor collector(ids);
    // The starting object goes through the same functor as its references, so its own ID is
    // collected too.
    collector.MapInstanceID(object.GetInstanceID(), kCollectReferenceMetaFlag);
}

// Returns the ID it was given on every path, since this functor only collects. References without
// the collect flag, or that resolve to no object, are left out of the set.
int IDCollectorFunctor::MapInstanceID(int instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kCollectReferenceMetaFlag) == 0)
        return instanceID;
    Object* object = ResolveObjectPPtr(instanceID);
    if (object == nullptr)
        return instanceID;
    // The set test before the recursion ends cycles and expands every object once.
    if (!m_IDs->insert(instanceID).second)
        return instanceID;
    PPtrRemapTransfer transfer(kNoTransferFlags, false);
    // Passing this functor on brings the object's references back into this method, which is how
    // the walk goes deeper.
    transfer.SetGenerateIDFunctor(this);
    object->RemapReferences(transfer);
    return instanceID;
}
