#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

class BinaryFieldBlock;
class PPtrBase;
class TextNode;
template <class T>
class PPtr;

// Turns the text of a reference ("asset#object") into the instance ID of the object it names.
class TextReferenceResolver
{
public:
    virtual ~TextReferenceResolver() {}
    // False with the reason in error when the reference names nothing or an object of a class that does not
    // derive from the expected one (0 takes any object).
    virtual bool ResolveReference(const std::string& reference, int expectedClassID, int& instanceID,
                                  std::string& error) = 0;
};

// Reads an object's fields from a mapping of its text source, by the names its transfer function gives them.
// A field the text does not give keeps the value the object had; a container the text gives is replaced by
// the text's elements, each starting from a default element. References are "!ref" scalars resolved through
// the resolver, or null. Every fault is collected with its source position; whatever the object's transfer
// never asked for can be reported afterwards as an unknown field.
class TextReadTransfer
{
public:
    TextReadTransfer(const TextNode& fields, std::string sourceName, TextReferenceResolver* resolver,
                     uint32_t flags = 0);
    ~TextReadTransfer();
    TextReadTransfer(const TextReadTransfer&) = delete;
    TextReadTransfer& operator=(const TextReadTransfer&) = delete;

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    // Hierarchy links come from the nesting of a source, so they are left out as a copy leaves them out.
    bool IsCloning() const { return (m_Flags & kCloneTransfer) != 0; }
    bool UsesSerializedFileReferences() const { return false; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        (void)metaFlags;
        if (!EnterField(name, RecordTypeName<T>()))
            return;
        SerializeTraits<T>::Transfer(data, *this);
        LeaveField();
    }
    template <class T>
    void TransferBasicData(T& data)
    {
        ReadValue(data);
    }
    void SetVersion(int) {}
    void Align() {}

    template <class Container>
    void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if constexpr (std::is_same_v<std::remove_cv_t<Element>, char>)
        {
            std::string text;
            if (ReadText(text))
                data.assign(text.begin(), text.end());
        }
        else
        {
            const int count = EnterSequence();
            if (count < 0)
                return;
            data.clear();
            for (int i = 0; i < count; ++i)
            {
                Element element{};
                EnterItem(i, RecordTypeName<Element>());
                SerializeTraits<Element>::Transfer(element, *this);
                LeaveItem();
                data.insert(data.end(), std::move(element));
            }
            LeaveSequence();
        }
    }
    // Map elements are "pair" records of "first" then "second", as in the binary form.
    template <class Map>
    void TransferSTLStyleMap(Map& data)
    {
        const int count = EnterSequence();
        if (count < 0)
            return;
        data.clear();
        for (int i = 0; i < count; ++i)
        {
            std::pair<typename Map::key_type, typename Map::mapped_type> element{};
            EnterItem(i, nullptr);
            SerializeTraits<decltype(element)>::Transfer(element, *this);
            LeaveItem();
            data.insert(data.end(), typename Map::value_type(std::move(element.first), std::move(element.second)));
        }
        LeaveSequence();
    }

    // A typed reference must name an object of its class.
    template <class T>
    void TransferPPtr(PPtr<T>& reference)
    {
        TransferReference(reference, T::kClassID);
    }
    void TransferPPtr(PPtrBase& reference) { TransferReference(reference, 0); }

    // A typeless blob is one text field holding its bytes.
    void TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(uint32_t length, void* destination, uint32_t metaFlags = 0);
    // Fields that only a binary transfer and a type tree describe, read in place of the current mapping's
    // remaining fields.
    void TransferBinaryFieldBlock(const BinaryFieldBlock& block);

    // Reports every key of the source mapping that no transfer asked for.
    void ReportUnknownFields();
    // The type whose fields the source's top mapping holds (an object's class name): with it, a field that
    // the source gives under a former name (see RegisterFieldNameConversion) is still read.
    void SetRootTypeName(const char* typeName) { m_Stack.front().typeName = typeName; }
    // The field of a mapping under its name, or under a former name registered for the type (which may be null).
    static const TextNode* FindField(const TextNode& mapping, const char* typeName, const char* name);
    const std::vector<std::string>& GetErrors() const { return m_Errors; }
    bool HasErrors() const { return !m_Errors.empty(); }
    void AddError(const TextNode& at, const std::string& message);
    const std::string& GetSourceName() const { return m_SourceName; }
    TextReferenceResolver* GetResolver() const { return m_Resolver; }

private:
    struct Frame
    {
        const TextNode* node;
        const char* name;
        int index;
        // The record type the node holds when it is known, for the former names of its fields.
        const char* typeName;
    };

    template <class T>
    static const char* RecordTypeName()
    {
        if constexpr (requires { SerializeTraits<T>::GetTypeString(); })
            return SerializeTraits<T>::GetTypeString();
        else
            return nullptr;
    }

    void TransferReference(PPtrBase& reference, int expectedClassID);
    bool EnterField(const char* name, const char* typeName);
    void LeaveField();
    // The element count, or -1 (with an error) when the current node is no sequence.
    int EnterSequence();
    void EnterItem(int index, const char* typeName);
    void LeaveItem();
    void LeaveSequence();
    const TextNode& Current() const;
    // "m_Axes[2].m_Name": where the current node sits in the object.
    std::string CurrentPath() const;

    bool ReadText(std::string& text);
    void ReadValue(bool& value);
    void ReadValue(char& value);
    void ReadValue(int8_t& value);
    void ReadValue(uint8_t& value);
    void ReadValue(int16_t& value);
    void ReadValue(uint16_t& value);
    void ReadValue(int32_t& value);
    void ReadValue(uint32_t& value);
    void ReadValue(int64_t& value);
    void ReadValue(uint64_t& value);
    void ReadValue(float& value);
    void ReadValue(double& value);
    // The current node's scalar as an integer within [minimum, maximum]; false (with an error) otherwise.
    bool ReadInteger(int64_t minimum, uint64_t maximum, bool isSigned, int64_t& signedValue, uint64_t& unsignedValue);
    bool ReadReal(double& value);

    const TextNode* m_Root;
    std::string m_SourceName;
    TextReferenceResolver* m_Resolver;
    uint32_t m_Flags;
    std::vector<Frame> m_Stack;
    std::vector<std::string> m_Errors;
    std::string m_PendingBlob;
    const TextNode* m_LastShapeError = nullptr;
};
