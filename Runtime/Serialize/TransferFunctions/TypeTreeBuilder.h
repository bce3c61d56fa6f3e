#pragma once

#include <cstdint>
#include <map>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

class PPtrBase;

// The type-tree transfer kind: describes the fields a class transfers as nodes under a caller's root.
class TypeTreeBuilder
{
public:
    TypeTreeBuilder(TypeTree& root, uint32_t flags, const void* objectBase = nullptr, uint32_t objectSize = 0);

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return true; }
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return (m_Flags & kSerializedFileReferences) != 0; }

    void BeginField(const char* name, const char* type, const void* dataAddress, uint32_t metaFlags);
    void EndField();
    // Opens the "Array" part of a container with its "size" child; the element node follows.
    void BeginArray(const char* name, const char* type, const void* countAddress, uint32_t metaFlags);
    void EndArray();
    void SetVersion(int version);
    // Marks the last closed field as followed by an alignment step.
    void Align();
    // Null before the root is begun and after it is closed.
    TypeTree* GetCurrentNode() { return m_Current; }
    // Sets node flags on the current node only (children do not inherit them).
    void MarkCurrentNode(uint32_t nodeFlags)
    {
        if (m_Current != nullptr)
            m_Current->m_NodeFlags |= nodeFlags;
    }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        BeginField(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndField();
    }
    template <class T>
    void TransferBasicData(T&)
    {
        SetByteSize(int32_t(sizeof(T)));
    }

    template <class Container>
    void TransferSTLStyleArray(Container&)
    {
        using Element = typename Container::value_type;
        int32_t count = 0;
        BeginArray("Array", "Array", &count, 0);
        Element element{};
        Transfer(element, "data");
        EndArray();
    }
    template <class Map>
    void TransferSTLStyleMap(Map&)
    {
        int32_t count = 0;
        BeginArray("Array", "Array", &count, 0);
        std::pair<typename Map::key_type, typename Map::mapped_type> element{};
        Transfer(element, "data");
        EndArray();
    }

    void TransferPPtr(PPtrBase& reference);

    void TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t metaFlags = 0)
    {
        TransferTypelessData(&length, name, metaFlags);
    }
    // The type-tree side of a typeless blob: its nodes come from the header call, the payload adds none.
    void TransferTypelessData(const void* lengthAddress, const char* name, uint32_t metaFlags);
    void TransferTypelessData(uint32_t, const void*, uint32_t = 0) {}
    void TransferTypelessDataPayload(uint32_t, const void*, uint32_t = 0) {}

private:
    void SetByteSize(int32_t size) { m_Current->m_ByteSize = size; }

    uint32_t m_Flags;
    TypeTree* m_Root;
    TypeTree* m_Current;
    const uint8_t* m_ObjectBase;
    uint32_t m_ObjectSize;
    int32_t m_NextIndex;
};
