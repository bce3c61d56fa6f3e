#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

class PPtrBase;

// Maps the instance IDs of the references a remap transfer visits.
class GenerateIDFunctor
{
public:
    virtual int MapInstanceID(int instanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor() {}
};

// Visits every object reference an object holds, in transfer order, and passes its instance ID through
// the functor with the effective meta flags; in read mode a changed ID is stored back (unresolved form).
class PPtrRemapTransfer
{
public:
    PPtrRemapTransfer(uint32_t flags, bool readMode);

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return m_ReadMode; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return true; }
    bool IsBuildingTypeTree() const { return false; }
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return (m_Flags & kSerializedFileReferences) != 0; }

    void PushMetaFlag(uint32_t flags);
    void PopMetaFlag();
    uint32_t GetMetaFlags() const { return m_CurrentMetaFlags; }
    // Depth of the meta-flag stack; 1 (the bottom 0) between fields.
    size_t GetMetaFlagDepth() const { return m_MetaFlagStack.size(); }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        (void)name;
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferBasicData(T&)
    {
    }
    void SetVersion(int) {}
    void Align() {}

    template <class Container>
    void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if constexpr (SerializeTraits<Element>::kMightContainPPtr)
            for (auto& element : data)
                SerializeTraits<Element>::Transfer(const_cast<Element&>(element), *this);
    }
    template <class Map>
    void TransferSTLStyleMap(Map& data)
    {
        if constexpr (SerializeTraits<typename Map::mapped_type>::kMightContainPPtr)
            for (auto& element : data)
                SerializeTraits<typename Map::mapped_type>::Transfer(element.second, *this);
    }

    void TransferPPtr(PPtrBase& reference);
    // For classes that hold an ID outside a PPtr: the mapped ID (stored by the caller in read mode).
    int RemapInstanceID(int instanceID);

    void TransferTypelessDataHeader(int32_t&, const char*, uint32_t = 0) {}
    void TransferTypelessData(uint32_t, const void*, uint32_t = 0) {}

private:
    uint32_t m_Flags;
    GenerateIDFunctor* m_Functor;
    std::vector<uint32_t, StlAllocator<uint32_t, kMemTempAlloc>> m_MetaFlagStack;
    uint32_t m_CurrentMetaFlags;
    bool m_ReadMode;
};

// In a table of (source instance ID, copy instance ID) pairs sorted by source ID (pair-like elements
// with `first` and `second`, such as the instantiation's remap table): the pair with that source ID, or end.
template <class Iterator>
Iterator FindRemapTableEntry(Iterator begin, Iterator end, int sourceID)
{
    Iterator low = begin;
    auto count = end - begin;
    while (count > 0)
    {
        auto half = count / 2;
        Iterator middle = low + half;
        if (middle->first < sourceID)
        {
            low = middle + 1;
            count -= half + 1;
        }
        else
            count = half;
    }
    return (low != end && low->first == sourceID) ? low : end;
}
