#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "Runtime/Serialize/CachedStreamReader.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

class PPtrBase;

// Binary reading, field by field in transfer order. A read past the object's range is reported by the
// reader and yields zeros; the class's function still runs to its end.
class BinaryReadTransfer
{
public:
    explicit BinaryReadTransfer(uint32_t flags = 0) : m_Flags(flags) {}

    // The driver positions it with InitRead before calling the object's ReadBinary.
    CachedStreamReader& GetCachedReader() { return m_Reader; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return (m_Flags & kSerializedFileReferences) != 0; }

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
        if constexpr (std::is_same_v<T, bool>)
        {
            // A stored byte other than 0 or 1 would be an invalid bool: any non-zero byte reads as true.
            uint8_t byte = 0;
            m_Reader.ReadValue(byte);
            data = byte != 0;
        }
        else
            m_Reader.ReadValue(data);
    }
    void SetVersion(int) {}
    void Align() { m_Reader.Align(); }
    void ReadDirect(void* destination, uint32_t size) { m_Reader.Read(destination, size); }

    template <class Container>
    void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if (m_Reader.GetActiveResourceImage() != nullptr)
        {
            // The stream holds (count, offset) into the image instead of the elements.
            int32_t imageCount = 0;
            const uint8_t* source = ReadResourceImageArray(uint32_t(sizeof(Element)), imageCount);
            data.clear();
            if constexpr (SerializeTraits<Element>::kIsBasicType && requires { data.data(); })
            {
                if (source != nullptr && imageCount > 0)
                {
                    data.resize(size_t(imageCount));
                    std::memcpy(&data[0], source, size_t(imageCount) * sizeof(Element));
                }
            }
            return;
        }
        int32_t count = ReadElementCount(MinimumStoredSize<Element>());
        if constexpr (requires { data.resize(size_t(0)); })
        {
            data.resize(size_t(count));
            if constexpr (SerializeTraits<Element>::kIsBasicType && requires { data.data(); })
            {
                if (count > 0)
                    m_Reader.Read(&data[0], uint32_t(count * sizeof(Element)));
            }
            else
                for (auto& element : data)
                    SerializeTraits<Element>::Transfer(element, *this);
        }
        else
        {
            data.clear();
            for (int32_t i = 0; i < count; ++i)
            {
                Element element{};
                SerializeTraits<Element>::Transfer(element, *this);
                data.insert(data.end(), std::move(element));
            }
        }
    }
    template <class Map>
    void TransferSTLStyleMap(Map& data)
    {
        int32_t count = ReadElementCount(MinimumStoredSize<typename Map::key_type>() +
                                         MinimumStoredSize<typename Map::mapped_type>());
        data.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            typename Map::key_type key{};
            typename Map::mapped_type value{};
            SerializeTraits<typename Map::key_type>::Transfer(key, *this);
            SerializeTraits<typename Map::mapped_type>::Transfer(value, *this);
            data.insert(data.end(), typename Map::value_type(std::move(key), std::move(value)));
        }
    }

    void TransferPPtr(PPtrBase& reference);

    void TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t metaFlags = 0)
    {
        (void)name;
        (void)metaFlags;
        m_Reader.ReadValue(length);
    }
    // Length 0 reads nothing and does not align; a null destination skips the bytes.
    void TransferTypelessData(uint32_t length, void* destination, uint32_t metaFlags = 0);
    // Skips a byte array and tells where its bytes lie in the file being read, for a class that reads them only
    // when it needs them. False, with nothing read, when the stream is not a file on disk or the array lies in
    // a resource image; a count that does not fit the object gives 0 bytes, as an array read does.
    bool SkipByteArrayInFile(std::string& path, uint32_t& position, uint32_t& size);

    // A count whose elements cannot fit in what is left of the object is refused as 0, so corrupt data never
    // makes a container allocate for it.
    int32_t ReadElementCount(uint32_t minimumElementSize);

private:
    // The fewest bytes one stored element can take: raw values their size, a reference its two words, a
    // string or container its count, a pair both halves; a record at least one byte.
    template <class T>
    static constexpr uint32_t MinimumStoredSize()
    {
        if constexpr (SerializeTraits<T>::kIsBasicType)
            return uint32_t(sizeof(T));
        else if constexpr (std::is_base_of_v<PPtrBase, T>)
            return 8;
        else if constexpr (requires(T& t) { t.size(); })
            return 4;
        else if constexpr (requires(T& t) { t.first; t.second; })
            return MinimumStoredSize<std::remove_const_t<decltype(std::declval<T&>().first)>>() +
                   MinimumStoredSize<decltype(std::declval<T&>().second)>();
        else
            return 1;
    }
    // Reads the (count, byte offset) pair of an array stored in the active resource image and clears the
    // image: the checked address of the elements, or null (count 0) when they do not lie inside it.
    const uint8_t* ReadResourceImageArray(uint32_t elementSize, int32_t& count);

    uint32_t m_Flags;
    CachedStreamReader m_Reader;
};
