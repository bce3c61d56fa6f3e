/*
 * Serializes an object's fields into a CachedStreamWriter as a bare byte sequence. A class's
 * Transfer calls back into Transfer for each field, SerializeTraits picks the layout for the
 * field's type, and the call ends in TransferBasicData or one of the container and typeless-data
 * methods. Names and meta flags are dropped here, so a reader has to visit the same fields in the
 * same order. The writer must be bound with InitWrite before the first value and finished with
 * CompleteWriting after the last.
 */
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Serialize/CachedStreamWriter.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

class PPtrBase;

// Binary writing: fields as plain little-endian bytes in transfer order, no names, no tags.
class BinaryWriteTransfer
{
public:
    BinaryWriteTransfer(uint32_t flags = 0, int targetPlatform = kNoTargetPlatform)
        : m_Flags(flags), m_TargetPlatform(targetPlatform)
    {
    }

    // The driver binds it with InitWrite before calling the object's WriteBinary.
    CachedStreamWriter& GetCachedWriter() { return m_Writer; }
    uint32_t GetFlags() const { return m_Flags; }
    int GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return (m_Flags & kSerializedFileReferences) != 0; }
    // The streamed-resource image ("resS") of the data file being written, or null where no image goes with
    // the bytes (clones, memory writes): objects that stream from it then write their data in place.
    std::vector<uint8_t>* GetStreamedResourceImage() const { return m_StreamedResourceImage; }
    void SetStreamedResourceImage(std::vector<uint8_t>* image) { m_StreamedResourceImage = image; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        (void)name;
        (void)metaFlags;
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferBasicData(T& data)
    {
        m_Writer.WriteValue(data);
    }
    // Versions leave no trace in the bytes.
    void SetVersion(int) {}
    void Align() { m_Writer.Align(); }

    template <class Container>
    void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        int32_t count = int32_t(data.size());
        m_Writer.WriteValue(count);
        // Contiguous basic elements go out as one block of raw memory: three int32_t values give
        // the count 3 and then 12 bytes, 16 in all. Containers without data(), such as std::set,
        // take the loop below.
        if constexpr (SerializeTraits<Element>::kIsBasicType && requires { data.data(); })
            m_Writer.Write(data.data(), uint32_t(count * sizeof(Element)));
        else
            for (auto& element : data)
                SerializeTraits<Element>::Transfer(const_cast<Element&>(element), *this);
    }
    template <class Map>
    void TransferSTLStyleMap(Map& data)
    {
        int32_t count = int32_t(data.size());
        m_Writer.WriteValue(count);
        for (auto& element : data)
        {
            // Map keys are const, while the traits take a mutable reference; the cast only
            // satisfies that signature, since writing does not change the key.
            SerializeTraits<typename Map::key_type>::Transfer(const_cast<typename Map::key_type&>(element.first),
                                                              *this);
            SerializeTraits<typename Map::mapped_type>::Transfer(element.second, *this);
        }
    }

    void TransferPPtr(PPtrBase& reference);

    void TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t metaFlags = 0)
    {
        (void)name;
        (void)metaFlags;
        m_Writer.WriteValue(length);
    }
    void TransferTypelessData(uint32_t length, const void* source, uint32_t metaFlags = 0)
    {
        (void)metaFlags;
        m_Writer.Write(source, length);
        // Padding follows the data here, so callers need no Align of their own after it.
        m_Writer.Align();
    }

private:
    uint32_t m_Flags;
    int m_TargetPlatform;
    // Not owned; null until a driver sets it.
    std::vector<uint8_t>* m_StreamedResourceImage = nullptr;
    CachedStreamWriter m_Writer;
};
