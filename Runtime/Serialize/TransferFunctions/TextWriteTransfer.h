#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

class BinaryFieldBlock;
class PPtrBase;
class TextNode;

// Names the object an instance ID refers to as reference text ("asset#object").
class TextReferenceNamer
{
public:
    virtual ~TextReferenceNamer() {}
    // False when the object has no name in the text sources.
    virtual bool NameReference(int instanceID, std::string& reference) = 0;
};

// Writes an object's fields as a mapping of text nodes, named as its transfer function names them: records as
// mappings, containers as sequences (map elements as "first"/"second" records), strings and numbers as
// scalars that read back to the same bits, references as "!ref" scalars named by the namer (null for none).
class TextWriteTransfer
{
public:
    TextWriteTransfer(TextNode& fields, TextReferenceNamer* namer, uint32_t flags = 0);
    ~TextWriteTransfer();
    TextWriteTransfer(const TextWriteTransfer&) = delete;
    TextWriteTransfer& operator=(const TextWriteTransfer&) = delete;

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return false; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        (void)metaFlags;
        EnterField(name);
        SerializeTraits<T>::Transfer(data, *this);
        LeaveField();
    }
    template <class T>
    void TransferBasicData(T& data)
    {
        WriteValue(data);
    }
    void SetVersion(int) {}
    void Align() {}

    template <class Container>
    void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if constexpr (std::is_same_v<std::remove_cv_t<Element>, char>)
            WriteText(std::string(data.begin(), data.end()));
        else
        {
            BeginSequence();
            for (auto& element : data)
            {
                EnterItem();
                SerializeTraits<Element>::Transfer(const_cast<Element&>(element), *this);
                LeaveItem();
            }
        }
    }
    template <class Map>
    void TransferSTLStyleMap(Map& data)
    {
        BeginSequence();
        for (auto& element : data)
        {
            EnterItem();
            EnterField("first");
            SerializeTraits<typename Map::key_type>::Transfer(const_cast<typename Map::key_type&>(element.first),
                                                              *this);
            LeaveField();
            EnterField("second");
            SerializeTraits<typename Map::mapped_type>::Transfer(element.second, *this);
            LeaveField();
            LeaveItem();
        }
    }

    void TransferPPtr(PPtrBase& reference);

    void TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(uint32_t length, const void* source, uint32_t metaFlags = 0);
    // The block's fields join the current mapping.
    void TransferBinaryFieldBlock(const BinaryFieldBlock& block);

    // References the namer could not name (written as null), and blocks that could not be converted.
    const std::vector<std::string>& GetErrors() const { return m_Errors; }
    void AddError(const std::string& message) { m_Errors.push_back(message); }
    TextReferenceNamer* GetNamer() const { return m_Namer; }

private:
    void EnterField(const char* name);
    void LeaveField();
    void BeginSequence();
    void EnterItem();
    void LeaveItem();
    TextNode& Current();

    void WriteText(const std::string& text);
    void WriteValue(bool value);
    void WriteValue(char value);
    void WriteValue(int8_t value);
    void WriteValue(uint8_t value);
    void WriteValue(int16_t value);
    void WriteValue(uint16_t value);
    void WriteValue(int32_t value);
    void WriteValue(uint32_t value);
    void WriteValue(int64_t value);
    void WriteValue(uint64_t value);
    void WriteValue(float value);
    void WriteValue(double value);

    TextNode* m_Root;
    TextReferenceNamer* m_Namer;
    uint32_t m_Flags;
    std::vector<TextNode*> m_Stack;
    std::vector<std::string> m_Errors;
    int32_t m_PendingBlobLength;
    std::string m_PendingBlobName;
};
