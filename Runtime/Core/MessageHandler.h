#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/EngineMessages.h"

class Object;

// A class's answer to one message: (receiver, message index, payload).
using MessageHandlerFunction = void (*)(Object* receiver, int messageIndex, MessagePayload& payload);
// Whether this receiver will really handle the message (scripts define only some methods).
using MessageCheckerFunction = bool (*)(Object* receiver, int messageIndex, MessagePayload& payload);

struct ClassMessageEntry
{
    std::vector<MessageHandlerFunction> handlers;
    std::vector<int32_t> parameterTypes;
    MessageHandlerFunction scriptHandler = nullptr;
    MessageCheckerFunction scriptChecker = nullptr;

    bool HasHandler(int index) const
    {
        return index >= 0 && size_t(index) < handlers.size() && handlers[index] != nullptr;
    }
    void Dispatch(Object* receiver, int index, MessagePayload& payload) const;
    bool WillHandle(Object* receiver, const EngineMessage& message) const;
    // Fills every index without a handler from the base's entry, and the script pair when unset.
    void InheritFrom(const ClassMessageEntry& base);
};

class MessageDispatchTable
{
public:
    // Indexes the defined messages: byte-wise name order gives the indices.
    void Initialize();
    // Copies the resolved entries in and builds the handled-by bits.
    void BuildHandledBits(std::vector<ClassMessageEntry>& entries);

    bool HasBit(int messageIndex, int classID) const
    {
        if (uint32_t(classID) >= uint32_t(m_ClassCount) || uint32_t(messageIndex) >= uint32_t(m_MessageCount))
            return false;
        uint32_t bit = uint32_t(messageIndex) * uint32_t(m_ClassCount) + uint32_t(classID);
        return (m_HandledBits[bit >> 5] >> (bit & 31)) & 1u;
    }
    const ClassMessageEntry& GetEntry(int classID) const { return m_Entries[classID]; }
    bool WillHandle(Object* receiver, const EngineMessage& message) const;

    int GetMessageCount() const { return int(m_Messages.size()); }
    int GetClassCount() const { return m_ClassCount; }
    // Null for an index outside the table.
    const char* GetMessageName(int index) const;
    // 0 for an index outside the table.
    int GetParameterType(int index) const;
    // A copy of the record; an index outside the table gives a record with a null name and index -1.
    EngineMessage GetEngineMessage(int index) const;
    // -1, with an error, for a name that is not an indexed message.
    int GetMessageIndex(const char* name) const;

private:
    std::vector<uint32_t> m_HandledBits;
    std::vector<ClassMessageEntry> m_Entries;
    int32_t m_ClassCount = 0;
    int32_t m_MessageCount = 0;
    std::vector<EngineMessage> m_Messages;
    std::map<std::string, int> m_NameToIndex;
};

// Start-up, after the class registrations: the table, the empty scratch table, and the indexing.
void CreateMessageDispatchTable();
// Frees the table and the scratch table (the game object class's clean-up).
void DestroyMessageDispatchTable();
// Null before CreateMessageDispatchTable.
MessageDispatchTable* GetMessageDispatchTablePtr();
MessageDispatchTable& GetMessageDispatchTable();

// Class initialise hooks register here, after indexing and before the resolution.
void AddMessageCallback(int classID, const EngineMessage& message, MessageHandlerFunction handler,
                        int parameterType);
void SetScriptMessageHandlers(int classID, MessageHandlerFunction handler, MessageCheckerFunction checker);
// Inherits handlers down the class tree, builds the bits, empties the scratch table.
void ResolveClassMessageHandlers();

void SendEngineMessageToObject(Object* object, const EngineMessage& message, MessagePayload& payload);

// Handler adaptors for member functions that take the payload or nothing.
template <class T, void (T::*Method)(MessagePayload&)>
void MessageHandlerWithPayload(Object* receiver, int, MessagePayload& payload)
{
    (static_cast<T*>(receiver)->*Method)(payload);
}
template <class T, void (T::*Method)()>
void MessageHandlerNoPayload(Object* receiver, int, MessagePayload&)
{
    (static_cast<T*>(receiver)->*Method)();
}
